/*
 * Checks the column viewer from its row text and in-memory list out to the saved files and the
 * current system's store. A saved system is a pair: the .sse holds the column count, the
 * prediction and the title, the .cna one column per line, and loading compares the two. The tests
 * write such pairs by hand, damaged ones included, and read back what saving produces. Rows count
 * from 1 in the list and in the store, and counts and predictions are indexed by the number
 * itself, 1 to 55.
 */
#include "analysis/column_viewer.h"

#include <gtest/gtest.h>

#include "../system/system_fixture.h"
#include "system/current_system.h"
#include "system/saved_systems.h"

namespace kvt::testing {
namespace {

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

class ColumnViewerTest : public SystemTest {
 protected:
  // A columnar system with the given columns file lines and header count.
  void WriteColumnar(const std::string& name, Long count, const std::string& cna, const std::string& title = "Sistema Colonnare") {
    // The column count is the ninth of twenty values, the rest being 0; the loader must find it
    // there.
    std::string first;
    for (int i = 1; i <= 20; ++i) first += i == 9 ? " " + std::to_string(count) + " " : " 0 ";
    // Three different values, 1 for numbers 1 to 3, 2 for number 4 and 0 above, so a prediction
    // read one place off is noticed.
    std::string pred;
    for (int n = 1; n <= 55; ++n) pred += n <= 3 ? " 1 " : (n == 4 ? " 2 " : " 0 ");
    Write(File("kvt/" + name + ".sse"), first + "\r\n" + pred + "\r\n 0  0 \r\n" + title + "\r\n");
    Write(File("kvt/" + name + ".cna"), cna);
  }
};

TEST(ViewerColumnText, WritesAndReadsBackTheRowText) {
  const ColumnNumbers c{5, 12, 33, 41, 50};
  const std::string text = ViewerColumnText(c);
  EXPECT_EQ(text, "   5     12   33   41   50  ");
  EXPECT_EQ(text.size(), 28u);
  EXPECT_EQ(ReadViewerColumnText(text), c);
  for (const ColumnNumbers& other : {ColumnNumbers{1, 2, 3, 4, 5}, ColumnNumbers{51, 52, 53, 54, 55},
                                     ColumnNumbers{9, 10, 19, 20, 55}})
    EXPECT_EQ(ReadViewerColumnText(ViewerColumnText(other)), other);
  // An empty text gives a column of zeros instead of an error, so a caller has to recognise that
  // as no column.
  EXPECT_EQ(ReadViewerColumnText(""), (ColumnNumbers{}));
}

TEST(ViewerColumns, DeletesSortsAndCountsCapogiochi) {
  ViewerColumns list;
  std::vector<ColumnNumbers> cols;
  for (std::uint8_t i = 1; i <= 8; ++i) cols.push_back({1, 2, static_cast<std::uint8_t>(10 + i), 30, 40});
  list.Assign(cols);
  // The numbers found in every column; the third number differs in each of the eight, so it drops
  // out.
  EXPECT_EQ(list.Capogiochi(), (std::vector<int>{1, 2, 30, 40}));
  // The bounds may come in either order: rows 3 to 5 go, those with 13, 14 and 15, and the rows
  // below move up.
  list.DeleteRows(5, 3);
  ASSERT_EQ(list.Count(), 5);
  const std::uint8_t expected[] = {11, 12, 16, 17, 18};
  for (Long r = 1; r <= 5; ++r) EXPECT_EQ(list.At(r)[2], expected[r - 1]);
  EXPECT_EQ(list.NumberCount(13), 0);
  EXPECT_EQ(list.NumberCount(1), 5);

  list.Modify(1, {3, 4, 11, 30, 40});
  // Row 1 no longer holds 1 and 2, which leaves them in four columns of five, while 30 and 40 are
  // still in all five.
  EXPECT_EQ(list.Capogiochi(), (std::vector<int>{30, 40}));
  list.DeleteRows(1, 5);
  EXPECT_EQ(list.Count(), 0);
  // With no columns each number's count equals the column count, 0, but the answer must be an
  // empty list and not all 55 numbers.
  EXPECT_TRUE(list.Capogiochi().empty());
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(list.NumberCount(n), 0);

  // Text order: the column beginning with 12 before the one with 5.
  list.Assign({{5, 6, 7, 8, 9}, {12, 20, 30, 40, 50}, {1, 2, 3, 4, 5}});
  list.SortRows(1, 3);
  EXPECT_EQ(list.At(1)[0], 1);
  EXPECT_EQ(list.At(2)[0], 12);
  EXPECT_EQ(list.At(3)[0], 5);
}

TEST_F(ColumnViewerTest, LoadsAColumnarSystemCheckingEveryLine) {
  WriteColumnar("uno", 2, " 1  2  3  4  5 \r\n 5  12 33 41 50\r\n", "Mio");
  ViewerLoad load = LoadViewerFromFiles(s_, "uno");
  ASSERT_EQ(load.outcome, ViewerLoad::Outcome::Loaded);
  ASSERT_EQ(load.columns.size(), 2u);
  EXPECT_EQ(load.columns[1], (ColumnNumbers{5, 12, 33, 41, 50}));
  EXPECT_EQ(load.title, "Mio");
  EXPECT_EQ(load.prediction[4], 2);
  EXPECT_EQ(load.prediction[5], 0);

  // Each case breaks one thing. The four numbers case has as many lines as its count says, so the
  // line's content alone must make it fail.
  struct Case {
    const char* what;
    Long count;
    std::string cna;
  } bad[] = {
      {"short file", 3, " 1  2  3  4  5 \r\n 5  12 33 41 50\r\n"},
      {"empty columns file", 2, ""},  // maps to no bytes at all
      {"number out of range", 1, " 1  2  3  4  56\r\n"},
      {"repeated number", 1, " 1  2  3  4  4 \r\n"},
      {"four numbers", 2, " 1  2  3  4 \r\n 5  6  7  8  9 \r\n"},
  };
  for (const Case& c : bad) {
    WriteColumnar("due", c.count, c.cna);
    load = LoadViewerFromFiles(s_, "due");
    EXPECT_EQ(load.outcome, ViewerLoad::Outcome::Failed) << c.what;
    // The message has to name the damaged file, and no columns are handed on even when the lines
    // before the bad one were good.
    EXPECT_NE(load.failure.find("due.cna"), std::string::npos) << c.what;
    EXPECT_TRUE(load.columns.empty()) << c.what;
  }
  // A count below 0 over four whole columns: the head is damaged, nothing
  // of the system is handed on.
  const std::string four = " 1  2  3  4  5 \r\n 6  7  8  9  10\r\n 11 12 13 14 15\r\n 16 17 18 19 20\r\n";
  WriteColumnar("neg", -5, four);
  load = LoadViewerFromFiles(s_, "neg");
  EXPECT_EQ(load.outcome, ViewerLoad::Outcome::Failed);
  EXPECT_EQ(load.failure, "Il file kvt\\neg.sse dà un numero di colonne non valido (-5).");
  EXPECT_TRUE(load.columns.empty());
  // A refused load leaves the columns file as it was.
  EXPECT_EQ(Read(File("kvt/neg.cna")), four);
  EXPECT_EQ(LoadViewerFromFiles(s_, "manca").outcome, ViewerLoad::Outcome::Failed);
  // An .sse of no bytes, with no .cna beside it, loads as a system without columns, while a system
  // with no .sse at all fails.
  Write(File("kvt/vuoto.sse"), "");
  load = LoadViewerFromFiles(s_, "vuoto");
  EXPECT_EQ(load.outcome, ViewerLoad::Outcome::Loaded);
  EXPECT_TRUE(load.columns.empty());
}

TEST_F(ColumnViewerTest, RefusesMoreThanAHundredThousandColumns) {
  std::string cna;
  // Exactly the limit is still accepted; one column more is refused, and the count from the header
  // comes back with the refusal.
  for (Long i = 0; i < kViewerMaxColumns; ++i) cna += " 1  2  3  4  5 \r\n";
  WriteColumnar("max", kViewerMaxColumns, cna);
  ViewerLoadProgress progress;
  ViewerLoad load = LoadViewerFromFiles(s_, "max", &progress);
  EXPECT_EQ(load.outcome, ViewerLoad::Outcome::Loaded);
  EXPECT_EQ(load.columns.size(), static_cast<std::size_t>(kViewerMaxColumns));
  EXPECT_EQ(progress.rows.load(), kViewerMaxColumns);

  WriteColumnar("troppe", kViewerMaxColumns + 1, cna + " 1  2  3  4  5 \r\n");
  load = LoadViewerFromFiles(s_, "troppe");
  EXPECT_EQ(load.outcome, ViewerLoad::Outcome::TooMany);
  EXPECT_EQ(load.headerCount, kViewerMaxColumns + 1);

  // Raised before loading starts, but the row figure stands at 100 when the load gives up, so a
  // stop doesn't act at the first row.
  ViewerLoadProgress stop;
  stop.stop = true;
  load = LoadViewerFromFiles(s_, "max", &stop);
  EXPECT_EQ(load.outcome, ViewerLoad::Outcome::Stopped);
  EXPECT_EQ(stop.rows.load(), 100);
}

TEST_F(ColumnViewerTest, SavesAColumnarSystemAndKeepsAFullSystemsFirstRecord) {
  ViewerPredictionValues pred{};
  pred[5] = 1;
  ASSERT_TRUE(SaveColumnarSystem(s_, "nuovo", {{5, 12, 33, 41, 50}}, pred, false));
  EXPECT_EQ(Read(File("kvt/nuovo.cna")), " 5  12 33 41 50\r\n");
  const std::vector<std::string> lines = Lines(Read(File("kvt/nuovo.sse")));
  ASSERT_EQ(lines.size(), 4u);
  // For a new system of one column the count goes into the sixth, eighth and ninth values; the
  // others are 0.
  EXPECT_EQ(lines[0], " 0  0  0  0  0  1  0  1  1  0  0  0  0  0  0  0  0  0  0  0 ");
  // Each value takes three characters, so the first fifteen cover numbers 1 to 5 and end with the
  // 1 set for number 5.
  EXPECT_EQ(lines[1].substr(0, 15), " 0  0  0  0  1 ");
  EXPECT_EQ(lines[2], " 0  0  0  0  0  0  0  0  0  0 ");
  EXPECT_EQ(lines[3], "Sistema Colonnare");

  // A full system's first record keeps its other numbers.
  Write(File("kvt/pieno.sse"), " 7  1  2  3  9  9  4  9  9  5  6  7  8  9  1  2  3  4  5  6 \r\n" +
                                   Repeat(" 0 ", 55) + "\r\n x\r\nMio\r\nresto\r\n");
  // With the last argument true the old first record is reused: the fifth value becomes 0, the
  // sixth, eighth and ninth become the new count, 2, and the rest keep their places. The seventh,
  // 4, lies between replaced values and must survive.
  ASSERT_TRUE(SaveColumnarSystem(s_, "pieno", {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}, pred, true));
  EXPECT_EQ(Lines(Read(File("kvt/pieno.sse")))[0],
            " 7  1  2  3  0  2  4  2  2  5  6  7  8  9  1  2  3  4  5  6 ");
  // The line after the title is not carried over.
  EXPECT_EQ(Lines(Read(File("kvt/pieno.sse"))).size(), 4u);

  ASSERT_TRUE(SaveColumnarSystem(s_, "vuoto", {}, pred, false));
  EXPECT_EQ(Read(File("kvt/vuoto.cna")), "");
  // A name that leads out of the kvt folder is refused.
  EXPECT_FALSE(SaveColumnarSystem(s_, "../fuori", {}, pred, false));

  // A full disk keeps the old files.
  SimulateDiskFullAfter(0);
  // Tells a full disk from the other reasons for a false result.
  bool full = false;
  EXPECT_FALSE(SaveColumnarSystem(s_, "nuovo", {{1, 2, 3, 4, 5}}, pred, false, &full));
  EXPECT_TRUE(full);
  SimulateDiskFullAfter(-1);
  EXPECT_EQ(Read(File("kvt/nuovo.cna")), " 5  12 33 41 50\r\n");
}

TEST_F(ColumnViewerTest, SavingIntoTheStoreMakesTheCurrentColumnSet) {
  FillStore(20);
  s_.columns.FinalColumnCount = 0;
  s_.columns.EraseWinResults();
  s_.columns.NumberOccurrences[3] = 9;
  s_.conditions.ConditionsModified = 1;
  // Drawn from the columns that go: no count of the ones that come.
  s_.columns.RepresentedColumnCount = 40;
  // Seven columns, unlike the 20 in the store and the 40 represented, so any count left from
  // before shows.
  std::vector<ColumnNumbers> cols(7, ColumnNumbers{1, 2, 3, 4, 5});
  cols[6] = {10, 20, 30, 40, 50};
  ASSERT_TRUE(TakeColumnsIntoStore(s_, cols));
  EXPECT_EQ(s_.columns.StoredColumnCount, 7);
  EXPECT_EQ(s_.columns.TotalColumnCount, 7);
  EXPECT_EQ(s_.columns.PassedColumnCount, 7);
  EXPECT_EQ(s_.columns.FinalColumnCount, 0);
  // Row and position both count from 1: the fifth number of the seventh column.
  EXPECT_EQ(s_.columns.ColumnsStore(7, 5), 50);
  EXPECT_EQ(s_.columns.ColumnsToSave, -1);
  // Cleared, not recounted: six of the new columns hold a 3, yet its occurrences read 0
  // afterwards.
  EXPECT_EQ(s_.columns.NumberOccurrences[3], 0);
  EXPECT_EQ(s_.conditions.ConditionsModified, 0);
  EXPECT_EQ(s_.columns.RepresentedColumnCount, 0);
  EXPECT_EQ(s_.system.SystemModified, 1);
}

TEST_F(ColumnViewerTest, TheSelectionStepCopiesOnceAndCreatesNoFile) {
  ViewerColumns list;
  list.Assign({{1, 2, 3, 4, 5}, {1, 6, 7, 8, 9}, {1, 10, 11, 12, 13}, {2, 3, 4, 5, 6}});
  ViewerResultMarks marks;
  ViewerSelection sel;
  // Equal bounds mean no real range, so the whole list of four rows is taken.
  ASSERT_TRUE(CopySelectedColumns(s_, list, "altro", 3, 3, marks, sel));
  EXPECT_EQ(sel.firstRow, 1);
  EXPECT_EQ(sel.lastRow, 4);
  EXPECT_FALSE(std::filesystem::exists(File("kvt/altro.sse")));
  // Bounds given backwards are accepted: rows 1 to 3 are copied, and number 1 is in all three.
  ASSERT_TRUE(CopySelectedColumns(s_, list, "altro", 3, 1, marks, sel));
  EXPECT_EQ(sel.columns.size(), 3u);
  EXPECT_EQ(sel.numberCounts[1], 3);
  marks.marks[0] = "CalcoloProbabilita";
  // With a mark set, asking for rows 1 to 3, already copied, gives false; the different range 1 to
  // 2 is copied and leaves no mark.
  EXPECT_FALSE(CopySelectedColumns(s_, list, "altro", 1, 3, marks, sel));
  EXPECT_TRUE(CopySelectedColumns(s_, list, "altro", 1, 2, marks, sel));
  EXPECT_FALSE(marks.Any());
  s_.system.Prediction[7] = 2;
  // For the current system the prediction comes from memory, so the 2 just set for number 7 is in
  // the selection without any save.
  ASSERT_TRUE(CopySelectedColumns(s_, list, s_.system.CurrentSystemName, 1, 1, marks, sel));
  EXPECT_EQ(sel.prediction[7], 2);
}

TEST_F(ColumnViewerTest, ListsColumnarSystemsAndPicchettoFiles) {
  WriteColumnar("beta", 3, "");
  WriteColumnar("alfa", 1, "", "");
  Write(File("kvt/senza.cna"), "");  // no system file: left out
  Write(File("kvt/solo.sse"), "");   // no columns file: not a columnar system
  // The current system is listed though it has no .sse here: its count and title come from memory.
  s_.system.CurrentSystemName = "corrente";
  Write(File("kvt/corrente.cna"), "");
  s_.columns.TotalColumnCount = 42;
  s_.system.SystemTitle = "In memoria";
  const std::vector<SavedSystem> list = ListColumnarSystems(s_);
  ASSERT_EQ(list.size(), 3u);
  // Sorted by name, not in the order written; an empty title is replaced by a fixed text.
  EXPECT_EQ(list[0].name, "alfa");
  EXPECT_EQ(list[0].title, "Sistema Sconosciuto");
  EXPECT_EQ(list[1].name, "beta");
  EXPECT_EQ(list[1].total, 3);
  EXPECT_EQ(list[2].name, "corrente");
  EXPECT_EQ(list[2].total, 42);
  EXPECT_EQ(list[2].title, "In memoria");

  std::filesystem::create_directories(File("picchetto"));
  for (const char* f : {"Picchetto.TXT", "SALVPICCHETTO.txt", "PROVA.TXT", "altro.txt", "nota.doc"})
    Write(File(std::string("picchetto/") + f), "");
  // Extensions match in either case and names come back in lower case. The two picchetto names are
  // left out however they are spelled, and so is the .doc.
  EXPECT_EQ(ListSavedPicchettoFiles(s_), (std::vector<std::string>{"altro", "prova"}));
  DeleteSavedPicchettoFile(s_, "picchetto");
  EXPECT_TRUE(std::filesystem::exists(File("picchetto/Picchetto.TXT")));
  DeleteSavedPicchettoFile(s_, "altro");
  EXPECT_FALSE(std::filesystem::exists(File("picchetto/altro.txt")));
}

}  // namespace
}  // namespace kvt::testing
