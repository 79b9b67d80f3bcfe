/*
 * Checks how stored columns go out to a text file and come back in, and what a refusal or failure
 * leaves behind. Import runs in two steps: ReadTextColumns parses the file against the store, the
 * present count and the capacity, and FinishTextImport turns that result into counters, numbers in
 * play, a save or a message. The cases share one system, s_, and the messages gathered in hooks_,
 * so a test that goes through several outcomes either clears the messages or counts them
 * cumulatively. Columns are numbered from 1, and StoredColumnCount decides which rows of the store
 * are valid.
 */
#include "system/columns_text.h"

#include <gtest/gtest.h>

#include "core/safe_file.h"
#include "core/scoped_hook.h"
#include "system/system_file.h"
#include "system_fixture.h"

namespace kvt::testing {
namespace {

class ColumnsTextTest : public SystemTest {
 protected:
  // The base set-up runs first because the allocation reads its size from s_. Without the
  // allocation the tests would have no rows to fill with SetColumn.
  void SetUp() override {
    SystemTest::SetUp();
    s_.columns.ColumnsStore.Allocate(s_.columns.StoreCapacity);
  }
  // Reads `text` as a text file into the current system, as the window does.
  bool Import(const std::string& text) {
    // Overwrites the same file at each call, so a test can import repeatedly without leftovers.
    // The result is that of the finishing step, which also receives failed reads.
    Write(File("colonne.txt"), text);
    const TextImportRead read = ReadTextColumns(File("colonne.txt"), s_.columns.ColumnsStore,
                                                s_.columns.StoredColumnCount, s_.columns.StoreCapacity);
    return FinishTextImport(s_, read);
  }
  // Copies the valid columns in store order, so comparisons check the sequence of the columns as
  // well as their numbers.
  std::vector<std::array<int, 5>> Stored() const {
    std::vector<std::array<int, 5>> out;
    for (Long c = 1; c <= s_.columns.StoredColumnCount; ++c)
      out.push_back({s_.columns.ColumnsStore(c, 1), s_.columns.ColumnsStore(c, 2), s_.columns.ColumnsStore(c, 3),
                     s_.columns.ColumnsStore(c, 4), s_.columns.ColumnsStore(c, 5)});
    return out;
  }
};

// The blank follows the fifth number too: a column takes 5 x 3 characters plus CR LF, 17 in all.
TEST_F(ColumnsTextTest, ExportWritesTwoDigitsAndABlankPerNumber) {
  s_.columns.ColumnsStore.SetColumn(1, 5, 7, 12, 33, 41);
  s_.columns.ColumnsStore.SetColumn(2, 1, 2, 3, 4, 55);
  s_.columns.StoredColumnCount = 2;
  ASSERT_TRUE(ExportColumnsText(s_, File("uscita.txt")));
  EXPECT_EQ(Read(File("uscita.txt")), "05 07 12 33 41 \r\n01 02 03 04 55 \r\n");
  // No columns: an empty file.
  s_.columns.StoredColumnCount = 0;
  ASSERT_TRUE(ExportColumnsText(s_, File("uscita.txt")));
  EXPECT_EQ(Read(File("uscita.txt")), "");
  EXPECT_TRUE(hooks_.messages.empty());
}

TEST_F(ColumnsTextTest, ExportRefusesAFullStoreAndKeepsTheOldFileOnAFailedWrite) {
  Write(File("uscita.txt"), "vecchio");
  // Raising the count alone is enough to be refused: a count equal to the capacity is already too
  // many.
  s_.columns.StoredColumnCount = s_.columns.StoreCapacity;
  EXPECT_FALSE(ExportColumnsText(s_, File("uscita.txt")));
  ASSERT_EQ(hooks_.messages.size(), 1u);
  EXPECT_EQ(hooks_.messages[0].caption, "Troppe Colonne:");
  EXPECT_EQ(hooks_.messages[0].lines[1], "Max Colonne =  5000");

  s_.columns.StoredColumnCount = 3;
  {
    // The hook lasts only for this block, so the reads below run under normal conditions.
    ScopedHook full(SimulateDiskFullAfter, 10LL);
    EXPECT_FALSE(ExportColumnsText(s_, File("uscita.txt")));
  }
  // The list was not cleared, so the message of the refusal above is still the first of the two.
  ASSERT_EQ(hooks_.messages.size(), 2u);
  EXPECT_EQ(hooks_.messages[1].caption, "Disco pieno:");
  EXPECT_EQ(Read(File("uscita.txt")), "vecchio");
  EXPECT_EQ(s_.columns.ProgressFormBusy.load(), 0);
}

TEST_F(ColumnsTextTest, LinesAreReadAsDigitPairs) {
  struct Case {
    const char* line;
    std::vector<int> numbers;
    bool outOfRange;
  };
  // At most two digits make a number, so "123" splits into 12 and 3, while other characters merely
  // separate. In the dated line the dashes part 01 to 05 and the date falls after the fifth
  // number. Zero is out of range just as 56 is, and a line with no digits is accepted with no
  // numbers.
  const std::vector<Case> cases = {
      {"123", {12, 3}, false},
      {"07 7", {7, 7}, false},
      {"01-02-03-04-05    12-03-2020", {1, 2, 3, 4, 5}, false},
      {" 1 2 3 4 5 6 7", {1, 2, 3, 4, 5}, false},
      {"1 2 3 4 5 99", {1, 2, 3, 4, 5}, false},  // after the fifth the rest is ignored
      {"  5  ", {5}, false},
      {"0", {}, true},
      {"12 00", {12}, true},
      {"12 56", {12}, true},
      {"abc", {}, false},
  };
  for (const Case& c : cases) {
    std::uint8_t n[5];
    int count = 0;
    bool outOfRange = false;
    EXPECT_EQ(ReadTextColumnsLine(c.line, n, count, outOfRange), !c.outOfRange) << c.line;
    EXPECT_EQ(outOfRange, c.outOfRange) << c.line;
    // Only the first `count` entries of n are compared, since n starts uninitialised. After an
    // out-of-range number the test relies on neither.
    if (!c.outOfRange) {
      EXPECT_EQ(std::vector<int>(n, n + count), c.numbers) << c.line;
    }
  }
}

TEST_F(ColumnsTextTest, ExportThenImportGivesTheSameColumnsAndPutsTheirNumbersInPlay) {
  s_.columns.ColumnsStore.SetColumn(1, 5, 7, 12, 33, 41);
  s_.columns.ColumnsStore.SetColumn(2, 1, 2, 3, 4, 55);
  s_.columns.ColumnsStore.SetColumn(3, 9, 10, 11, 12, 13);
  s_.columns.StoredColumnCount = 3;
  ASSERT_TRUE(ExportColumnsText(s_, File("colonne.txt")));
  const std::string text = Read(File("colonne.txt"));

  // A new, empty system reads them back.
  s_.columns.StoredColumnCount = 0;
  s_.system.Prediction.Fill(0);
  s_.system.Prediction[20] = 2;  // fixed before: stays fixed, not read
  s_.system.Prediction[9] = 2;   // fixed and read: in play
  ASSERT_TRUE(Import(text));
  EXPECT_EQ(Stored(), (std::vector<std::array<int, 5>>{{5, 7, 12, 33, 41}, {1, 2, 3, 4, 55}, {9, 10, 11, 12, 13}}));
  for (int n = 1; n <= 55; ++n) {
    const bool read = n == 5 || n == 7 || n == 12 || n == 33 || n == 41 || (n >= 1 && n <= 4) || n == 55 ||
                      (n >= 9 && n <= 13);
    EXPECT_EQ(s_.system.Prediction[n], read ? 1 : (n == 20 ? 2 : 0)) << n;
  }
  // Only 20 is still fixed: 9 went from 2 to 1 because it was read.
  EXPECT_EQ(s_.system.PredictionFixedCount, 1);
  const ColumnsState& c = s_.columns;
  EXPECT_EQ(c.TotalColumnCount, 3);
  EXPECT_EQ(c.PassedColumnCount, 3);
  EXPECT_EQ(c.FinalColumnCount, 3);
  EXPECT_EQ(c.RecomputeSourceCount, 3);
  EXPECT_EQ(s_.system.GuaranteeSetting, 5);
  EXPECT_EQ(s_.system.RecomputeRequest, 1);
  EXPECT_EQ(s_.system.DevelopmentDone, -1);
  // Saved with its columns for the recompute to read back.
  EXPECT_EQ(Read(File("kvt/prova.cna")), " 5  7  12 33 41\r\n 1  2  3  4  55\r\n 9  10 11 12 13\r\n");
  EXPECT_GE(hooks_.enableCommands, 1);
}

// The columns added to a saved system are re-filtered from its columns file:
// a save that fails on a full disk leaves no re-elaboration to read the
// older file of that name, and the added columns stay in memory.
TEST_F(ColumnsTextTest, AnImportNotSavedAsksForNoReelaborationOfTheOlderFile) {
  s_.columns.ColumnsStore.SetColumn(1, 1, 2, 3, 4, 5);
  s_.columns.StoredColumnCount = s_.columns.TotalColumnCount = 1;
  s_.columns.ColumnsToSave = -1;
  ASSERT_TRUE(WriteSystemFile(s_));
  const std::string savedCna = Read(File("kvt/prova.cna"));
  s_.system.RecomputeRequest = 0;
  {
    ScopedHook full(SimulateDiskFullAfter, 0LL);
    // Ten digits without blanks split into 05 06 07 12 33, one column. The import still returns
    // true: it reports that the column was taken into memory, not that it was saved.
    ASSERT_TRUE(Import("0506071233\r\n"));
  }
  ASSERT_FALSE(hooks_.messages.empty());
  EXPECT_EQ(hooks_.messages.back().caption, "Disco pieno:");
  EXPECT_EQ(s_.system.RecomputeRequest, 0);
  EXPECT_EQ(Read(File("kvt/prova.cna")), savedCna);
  EXPECT_EQ(s_.columns.TotalColumnCount, 2);
  // The mark stays set because the files do not hold the added column.
  EXPECT_EQ(s_.system.SystemModified, 1);
}

TEST_F(ColumnsTextTest, ImportAppendsSortsAndSkipsShortLines) {
  s_.columns.ColumnsStore.SetColumn(1, 1, 2, 3, 4, 5);
  s_.columns.StoredColumnCount = s_.columns.TotalColumnCount = 1;
  // Mixes a bare LF, CR LF and a last line with no ending. Numbers are sorted within their column,
  // but columns keep the file's order, so 10 20 30 40 50 stays ahead of 6 7 8 9 10. The short and
  // the blank line add no column, giving 1 + 2 = 3.
  ASSERT_TRUE(Import("30 20 10 40 50\n1 2 3 4\r\n\r\n6 7 8 9 10 11 12"));
  EXPECT_EQ(Stored(), (std::vector<std::array<int, 5>>{{1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}, {6, 7, 8, 9, 10}}));
  // The four numbers of the short line are in play all the same.
  EXPECT_EQ(s_.system.Prediction[4], 1);
  // 11 stands after the fifth number of its line, so it is not put in play.
  EXPECT_EQ(s_.system.Prediction[11], 0);
  EXPECT_EQ(s_.columns.TotalColumnCount, 3);
}

TEST_F(ColumnsTextTest, ARefusedImportChangesNeitherCountersNorPrediction) {
  struct Case {
    const char* text;
    const char* line3;
  };
  // Both texts begin with a valid column, so the refusal must also drop what was read before the
  // bad line. The first repeats 5 within a column; the second holds a 0, which gets the same
  // wording as a number above 55.
  const std::vector<Case> cases = {
      {"1 2 3 4 6\r\n5 9 5 20 30\r\n", "(qualche numero e uguale nel valore)"},
      {"1 2 3 4 6\r\n0\r\n", "(qualche numero e superiore a 55)"},
  };
  for (const Case& c : cases) {
    hooks_.messages.clear();
    s_.system.Prediction.Fill(0);
    s_.columns.StoredColumnCount = s_.columns.TotalColumnCount = 0;
    s_.system.RecomputeRequest = 0;
    EXPECT_FALSE(Import(c.text));
    ASSERT_EQ(hooks_.messages.size(), 1u) << c.text;
    EXPECT_EQ(hooks_.messages[0].caption, "Sistema non Idoneo:");
    EXPECT_EQ(hooks_.messages[0].lines[1], "Le colonne memorizzate non sono valide:");
    EXPECT_EQ(hooks_.messages[0].lines[2], c.line3);
    EXPECT_EQ(hooks_.messages[0].lines[3], "Le colonne non possono essere caricate.");
    EXPECT_EQ(s_.columns.StoredColumnCount, 0);
    EXPECT_EQ(s_.system.RecomputeRequest, 0);
    for (int n = 1; n <= 55; ++n) EXPECT_EQ(s_.system.Prediction[n], 0) << n;
  }
}

TEST_F(ColumnsTextTest, TheStoreTakesCapacityLessTwoColumnsCountingBlankLines) {
  const Long capacity = s_.columns.StoreCapacity;
  const Long stored = 10;
  for (Long c = 1; c <= stored; ++c) s_.columns.ColumnsStore.SetColumn(c, 1, 2, 3, 4, 5);
  s_.columns.StoredColumnCount = s_.columns.TotalColumnCount = stored;
  std::string text;
  // With a capacity of 5000, for example, this makes 4987 lines. The blank one brings them to
  // 4988, and the 10 stored columns to 4998, exactly capacity less two. One more line is too many.
  for (Long i = 0; i < capacity - 2 - stored - 1; ++i) text += "01 02 03 04 05 \r\n";
  text += "\r\n";  // a blank line counts
  Write(File("pieno.txt"), text + "01 02 03 04 05 \r\n");
  // Calls the reader directly, so the status can be checked before the finishing step turns it
  // into a message.
  TextImportRead over = ReadTextColumns(File("pieno.txt"), s_.columns.ColumnsStore, stored, capacity);
  EXPECT_EQ(over.status, TextImportStatus::TooMany);
  EXPECT_FALSE(FinishTextImport(s_, over));
  ASSERT_EQ(hooks_.messages.size(), 1u);
  EXPECT_EQ(hooks_.messages[0].caption, "Troppe Colonne:");
  EXPECT_EQ(s_.columns.StoredColumnCount, stored);

  ASSERT_TRUE(Import(text));
  // The blank line used up room but stored nothing, hence one column below the limit.
  EXPECT_EQ(s_.columns.StoredColumnCount, capacity - 3);
}

TEST_F(ColumnsTextTest, AnUnreadableFileLeavesTheSystemAsItWas) {
  s_.columns.ColumnsStore.SetColumn(1, 1, 2, 3, 4, 5);
  s_.columns.StoredColumnCount = s_.columns.TotalColumnCount = 1;
  const TextImportRead read =
      ReadTextColumns(File("manca.txt"), s_.columns.ColumnsStore, 1, s_.columns.StoreCapacity);
  EXPECT_EQ(read.status, TextImportStatus::Unreadable);
  EXPECT_FALSE(FinishTextImport(s_, read));
  // A file that cannot be read is reported only through the status and the false result; the
  // finishing step shows no message for it.
  EXPECT_TRUE(hooks_.messages.empty());
  EXPECT_EQ(s_.columns.StoredColumnCount, 1);
  EXPECT_EQ(s_.columns.ColumnsStore(1, 5), 5);
}

}  // namespace
}  // namespace kvt::testing
