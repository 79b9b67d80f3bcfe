/*
 * Checks how a table key becomes rows of positions and then columns of numbers. ApriRidProgramma
 * and ApriRidProgramma2 take the key and the fixed count from s.reduced, answer some keys with no
 * file present and others from a .cna file in ridotti, and may write a completed or different key
 * back. A test therefore sets the key again before repeating a lookup. CompactRowMarks turns the
 * marks of the result into positions, and MapReducedPositionsToNumbers applies the prediction to
 * them. Messages are recorded, so silence can be checked as well as a refusal.
 */
#include "reduced/reduced_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "core/text_file.h"
#include "reduced/table_file.h"
#include "../support/temp_home.h"

namespace kvt {
namespace {

// Keeps each message request in order and answers 1 at once, so a lookup that reports something
// does not wait for a user.
class RecordingHooks : public ShellHooks {
 public:
  std::vector<MessageRequest> shown;
  int ShowMessage(const MessageRequest& m) override {
    shown.push_back(m);
    return 1;
  }
};

class ReducedLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = folder_.path();
    std::filesystem::create_directories(home / "ridotti");
    s.home = home;
    s.hooks = &hooks;
  }

  // Binary mode keeps line ends and odd bytes exactly as given. The temporary stream closes at the
  // end of the statement, so the file is complete before the next lookup, and a second call
  // replaces the earlier content.
  void WriteTable(const std::string& name, const std::string& bytes) {
    std::ofstream(home / "ridotti" / (name + ".cna"), std::ios::binary) << bytes;
  }
  std::vector<ColumnNumbers> Positions(const ReducedLookup& t) { return CompactRowMarks(t.marks); }
  // Uses the key as the lookup left it, so call it after the lookup and before setting another
  // key.
  std::vector<ColumnNumbers> Columns(const ReducedLookup& t) {
    std::vector<ColumnNumbers> out;
    MapReducedPositionsToNumbers(t, MarksOfPrediction(s.system.Prediction), s.reduced.ReducedKey,
                                 ProgramLookupContext(s), out, false);
    return out;
  }

  kvt::testing::TempHome folder_;
  std::filesystem::path home;
  // Declared before s, which holds a pointer to it, so it is destroyed after s.
  RecordingHooks hooks;
  ProgramState s;
};

using Cols = std::vector<ColumnNumbers>;

TEST_F(ReducedLookupTest, ShortKeysAreAskedWithTheVariantAndKeepTheirText) {
  // Each fixed number takes one off the width and off both guarantee digits: with two, 5 becomes 3
  // and G35 becomes G13. The two fixed positions then fill the row up to five.
  s.reduced.ReducedKey = "R5N30F2G35";  // answered by the twin R3N30F0G13 of the catalogue
  s.reduced.FixedCount = 2;
  const ReducedLookup t = ApriRidProgramma(s);
  EXPECT_EQ(t.status, ReducedTableStatus::Found);
  EXPECT_EQ(t.Count(), 10);
  EXPECT_EQ(s.reduced.ReducedKey, "R5N30F2G35");
  for (const ColumnNumbers& row : Positions(t)) {
    // The fixed numbers hold the first positions of each row.
    EXPECT_EQ(row[0], 1);
    EXPECT_EQ(row[1], 2);
    EXPECT_GT(row[4], 2);
  }
  EXPECT_TRUE(s.reduced.ReducedTableRows.empty());  // released

  // 11 or 12 characters match nothing; more than 13 are cut.
  for (const char* key : {"R5N10F0G35V", "R5N10F0G35V0"}) {
    s.reduced.ReducedKey = key;
    s.reduced.FixedCount = 0;
    EXPECT_EQ(ApriRidProgramma(s).status, ReducedTableStatus::NoTable) << key;
  }
  // Cut to its first 13 characters this is R5N10F0G35V01, the table of two rows.
  s.reduced.ReducedKey = "R5N10F0G35V01XYZ";
  EXPECT_EQ(ApriRidProgramma(s).Count(), 2);
  s.reduced.ReducedKey = "";
  EXPECT_EQ(ApriRidProgramma(s).status, ReducedTableStatus::NoTable);
  EXPECT_TRUE(hooks.shown.empty());
}

TEST_F(ReducedLookupTest, TheNoTableKeyGivesOneRowShiftedByTheFixedNumbers) {
  s.reduced.ReducedKey = kNoTableKeyR;
  s.reduced.FixedCount = 0;
  ReducedLookup t = ApriRidProgramma(s);
  ASSERT_EQ(t.Count(), 1);
  EXPECT_EQ(Positions(t), (Cols{{1, 2, 3, 4, 5}}));
  s.reduced.FixedCount = 2;
  t = ApriRidProgramma(s);
  // Shifting by two puts 1 and 2 in front and raises 1, 2, 3 to 3, 4, 5, so the row looks
  // unchanged.
  EXPECT_EQ(Positions(t), (Cols{{1, 2, 3, 4, 5}}));
  s.reduced.ReducedKey = kNoTableKeyO;
  t = ApriRidProgramma2(s);
  EXPECT_EQ(Positions(t), (Cols{{1, 2, 3, 4, 5}}));
}

TEST_F(ReducedLookupTest, FixedShiftOfARow) {
  struct Case {
    const char* row;
    int fixed;
    const char* shifted;
  } cases[] = {
      {"8 9 1011", 2, "1 2 101112"},  // only the first three fields count: 1, 2, 10, 11, 12
      {"1 2 ", 2, "1 2 3 4 2 "},        // the missing third field counts 0
      {"1 2 3 4 5", 5, "1 2 3 4 5 "},
      {"1 2 3 4 5", 1, "1 2 3 4 5 "},
      {"3 7 9 1220", 1, "1 4 8 1013"},
  };
  // A row has two characters per field. The fixed positions come first, then the first 5 - fixed
  // fields raised by that count: 3 7 9 12 20 with one fixed gives 1, 4, 8, 10, 13, and the 20 is
  // dropped.
  for (const Case& c : cases) EXPECT_EQ(ShiftRowByFixedNumbers(c.row, c.fixed), c.shifted) << c.row;
  // Marked, the short row uses four positions only.
  const std::vector<std::string> rows{"", "1 2 3 4 2 ", "8 9 1011", "1 2 3 6099", "4 5 6 7 8"};
  // Rows count from 1, hence the empty text in front. Marks cannot repeat, so the second 2 of the
  // first row adds nothing, and 60 and 99 leave no mark; unused places read 0.
  const std::vector<RowMarks> marks = MarkReducedPositions(rows, 4);
  EXPECT_EQ(CompactRowMarks(marks), (Cols{{1, 2, 3, 4, 0}, {8, 9, 10, 11, 0}, {1, 2, 3, 0, 0}, {0, 0, 0, 0, 0}}));
}

TEST_F(ReducedLookupTest, TooManyFixedNumbersAreNotCompatibleOnce) {
  s.reduced.ReducedKey = "R5N10F0G35";
  // Six fixed numbers cannot fit in a column of five.
  s.reduced.FixedCount = 6;
  EXPECT_EQ(ApriRidProgramma(s).status, ReducedTableStatus::NotCompatible);
  ASSERT_EQ(hooks.shown.size(), 1u);
  EXPECT_EQ(hooks.shown[0].caption, "Ridotto non compatibile:");
  EXPECT_EQ(hooks.shown[0].style, 113);
  EXPECT_EQ(hooks.shown[0].lines[1], "Ridotto non compatibile al");
  EXPECT_EQ(hooks.shown[0].lines[2], "pronostico inserito!");
  // The orthogonal lookup's own wording.
  s.reduced.ReducedKey = "O5N07F0G33";
  EXPECT_EQ(ApriRidProgramma2(s).status, ReducedTableStatus::NotCompatible);
  ASSERT_EQ(hooks.shown.size(), 2u);
  EXPECT_EQ(hooks.shown[1].lines[1], "Ridotto non compatibile ");
  EXPECT_EQ(hooks.shown[1].lines[2], "al pronostico inserito!");
  // A table of no rows says nothing.
  s.reduced.ReducedKey = "R4N27F0G34";
  // There is no file for this key, and that answer comes before the check of the fixed count, so
  // no third message appears.
  EXPECT_EQ(ApriRidProgramma(s).status, ReducedTableStatus::NoTable);
  EXPECT_EQ(hooks.shown.size(), 2u);
}

TEST_F(ReducedLookupTest, AnOrthogonalKeyUnknownToTheOrthogonalListsAnswersItsReducedTwin) {
  s.reduced.ReducedKey = "O5N10F0G35";
  const ReducedLookup t = ApriRidProgramma2(s);
  // The key itself changes from O to R, so a caller that reads it afterwards sees the table
  // actually used. A key the orthogonal lists know, as below, only gains its V01.
  EXPECT_EQ(s.reduced.ReducedKey, "R5N10F0G35V01");
  EXPECT_EQ(Positions(t), (Cols{{1, 5, 6, 7, 9}, {2, 3, 4, 8, 10}}));
  s.reduced.ReducedKey = "O5N07F0G33";
  EXPECT_EQ(ApriRidProgramma2(s).Count(), 5);
  EXPECT_EQ(s.reduced.ReducedKey, "O5N07F0G33V01");
  s.reduced.ReducedKey = "";
  EXPECT_EQ(ApriRidProgramma2(s).status, ReducedTableStatus::NoTable);
}

TEST_F(ReducedLookupTest, TableFileNamesFollowTheTwinWithoutFixedNumbers) {
  // The name is that of the table with the fixed numbers taken out: with one fixed, 5 becomes 4
  // and G45 becomes G34.
  EXPECT_EQ(TableFileName("R5N30F1G45V01"), "R4N30F0G34V01");
  EXPECT_EQ(TableFileName("O5N21F1G44V01"), "O4N21F0G33V01");
  EXPECT_EQ(TableFileName("R5N43F0G35V01"), "R5N43F0G35V01");
  EXPECT_EQ(TableFileName("R5N43F5G35V01"), "R5N43F0G35V01");  // F5 is not lowered
  // A name is given only for a well-formed key of 13 characters. The path-like text has that
  // length but not the form; in the last key four fixed numbers would take the 3 of G35 below
  // zero.
  for (const char* key : {"R5N43F0G35V0", "X5N43F0G35V01", "R5N43F0G3XV01", "R../../../etc", "R5N30F4G35V01"})
    EXPECT_EQ(TableFileName(key), "") << key;
}

TEST_F(ReducedLookupTest, TableFilesAreReadThroughTheDispatchers) {
  // The blank line is skipped, the quotes are dropped and the comma splits one line into two rows,
  // which makes five rows. The one fixed number then turns 5 6 7 8 into 1, 6, 7, 8, 9.
  WriteTable("R4N30F0G34V01", "1 2 3 4 \r\n\r\n5 6 7 8\r\n\"9 101112\"\r\n1 2 3 4 ,5 6 7 8\r\n");
  s.reduced.ReducedKey = "R5N30F1G45";
  s.reduced.FixedCount = 1;
  const ReducedLookup t = ApriRidProgramma(s);
  EXPECT_EQ(s.reduced.ReducedKey, "R5N30F1G45V01");  // completed by the file reader
  ASSERT_EQ(t.status, ReducedTableStatus::Found);
  EXPECT_EQ(Positions(t),
            (Cols{{1, 2, 3, 4, 5}, {1, 6, 7, 8, 9}, {1, 10, 11, 12, 13}, {1, 2, 3, 4, 5}, {1, 6, 7, 8, 9}}));

  // A bare line feed ends a row as well.
  WriteTable("O4N21F0G33V01", "1 2 3 4\n");
  s.reduced.ReducedKey = "O5N21F1G44";
  EXPECT_EQ(ApriRidProgramma2(s).Count(), 1);

  // A 10-character key is completed in place.
  WriteTable("R4N27F0G34V01", "1 2 3 4\r\n5 6 7 8\r\n9 101112\r\n");
  s.reduced.ReducedKey = "R4N27F0G34";
  s.reduced.FixedCount = 0;
  EXPECT_EQ(ApriRidProgramma(s).Count(), 3);
  EXPECT_EQ(s.reduced.ReducedKey, "R4N27F0G34V01");
  EXPECT_TRUE(hooks.shown.empty());
}

TEST_F(ReducedLookupTest, MissingEmptyOrOversizedTableFilesAreNoTable) {
  const auto lookup = [&] {
    // Set on each call, because a successful lookup leaves the key completed with V01.
    s.reduced.ReducedKey = "R4N27F0G34";
    return ApriRidProgramma(s);
  };
  EXPECT_EQ(lookup().status, ReducedTableStatus::NoTable);  // no file
  WriteTable("R4N27F0G34V01", "");
  EXPECT_EQ(lookup().status, ReducedTableStatus::NoTable);
  WriteTable("R4N27F0G34V01", "\r\n  \r\n");
  EXPECT_EQ(lookup().status, ReducedTableStatus::NoTable);
  std::string big;
  // One row above the limit refuses the whole file; it is not cut down to 120000. Each row is 9
  // bytes, so the resize below removes exactly one.
  for (int i = 0; i < 120001; ++i) big += "1 2 3 4\r\n";
  WriteTable("R4N27F0G34V01", big);
  EXPECT_EQ(lookup().status, ReducedTableStatus::NoTable);
  big.resize(big.size() - 9);  // exactly 120000 rows
  WriteTable("R4N27F0G34V01", big);
  EXPECT_EQ(lookup().Count(), 120000);
  std::filesystem::remove_all(home / "ridotti");
  EXPECT_EQ(lookup().status, ReducedTableStatus::NoTable);
  EXPECT_TRUE(hooks.shown.empty());
}

TEST_F(ReducedLookupTest, ADamagedTableFileIsReportedAndGivesNoColumns) {
  // With 27 numbers in play and 40 fixed, a sound table would give columns, so an empty result
  // comes from the damage. Each file also holds a good row, which must not be used either.
  for (int n = 1; n <= 27; ++n) s.system.Prediction[n] = 1;
  struct Case {
    const char* bytes;
  } cases[] = {{"1 2 3 4\r\nab cd\r\n"}, {"1 2 3 4\r\n1 2 3\r\n"}, {"1 2 3 4\r\n1 2 3 99\r\n"},
               {"1 2 3 4\r\n\"1 2 3\r\n"}, {"\x01\x02\x03\xff\r\n1 2 3 4\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    WriteTable("R4N27F0G34V01", c.bytes);
    s.reduced.ReducedKey = "R5N27F1G45";
    s.reduced.FixedCount = 1;
    s.system.Prediction[40] = 2;
    hooks.shown.clear();
    const ReducedLookup t = ApriRidProgramma(s);
    EXPECT_TRUE(Columns(t).empty());
    // Counted after both the lookup and the mapping, so the two together report the damage once.
    ASSERT_EQ(hooks.shown.size(), 1u);
    EXPECT_EQ(hooks.shown[0].caption, "Ridotto manomesso:");
    EXPECT_EQ(hooks.shown[0].style, 114);
    // The message names the key that was asked for, not the R4N27F0G34V01 file that was read.
    EXPECT_EQ(hooks.shown[0].lines[3], "Nome ridotto = R5N27F1G45V01");
  }
}

// The largest tables are files: one cut short (a full disk, an older
// install) would name a guarantee it no longer gives. Cut at a row's end or
// inside a row, it is refused by name and never used.
TEST_F(ReducedLookupTest, ATableFileCutShortIsRefusedByNameAndNeverUsed) {
  const std::filesystem::path shipped = std::filesystem::path(KVT_DEFAULTS_DIR);
  std::string whole, catalogue;
  ASSERT_TRUE(ReadFileBytes(shipped / "ridotti" / "O5N48F0G44V01.cna", whole));
  ASSERT_TRUE(ReadFileBytes(shipped / "zemo" / "nomir.rid", catalogue));
  std::filesystem::create_directories(home / "zemo");
  // Catalogue lines carry a column count beside the key. The earlier tests have no catalogue in
  // their home folder, and there files of a few rows are accepted.
  std::ofstream(home / "zemo" / "nomir.rid", std::ios::binary) << catalogue;
  // The end of row n.
  auto rowsEnd = [&](int n) {
    std::size_t at = 0;
    for (int r = 0; r < n; ++r) at = whole.find("\r\n", at) + 2;
    return at;
  };
  const auto lookup = [&] {
    s.reduced.ReducedKey = "O5N48F0G44";
    s.reduced.FixedCount = 0;
    hooks.shown.clear();
    return ApriRidProgramma2(s);
  };
  // The whole file is read first, to show that the refusals below come from the cut alone.
  WriteTable("O5N48F0G44V01", whole);
  const ReducedLookup full = lookup();
  EXPECT_EQ(full.status, ReducedTableStatus::Found);
  EXPECT_EQ(full.Count(), 52965);
  EXPECT_TRUE(hooks.shown.empty());

  // Four more bytes are two positions of two characters each, so the second cut ends inside a row.
  const std::string cuts[] = {whole.substr(0, rowsEnd(40279)),        // whole rows, too few of them
                              whole.substr(0, rowsEnd(40279) + 4)};  // the last row of two positions
  for (const std::string& cut : cuts) {
    SCOPED_TRACE(cut.size());
    WriteTable("O5N48F0G44V01", cut);
    const ReducedLookup t = lookup();
    // The status is the same as for a missing file, but here a message goes with it.
    EXPECT_EQ(t.status, ReducedTableStatus::NoTable);
    EXPECT_EQ(t.Count(), 0);
    ASSERT_EQ(hooks.shown.size(), 1u);
    EXPECT_EQ(hooks.shown[0].caption, "Ridotto manomesso:");
    EXPECT_EQ(hooks.shown[0].lines[3], "Nome ridotto = O5N48F0G44V01");
    EXPECT_TRUE(Columns(t).empty());
  }
}

}  // namespace
}  // namespace kvt
