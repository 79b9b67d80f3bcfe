/*
 * Checks the count of winning columns against the drawn numbers, for the system in use and for the
 * systems saved on disk. The fixture lays a program state over a temporary home: MakeSystem splits
 * the columns between the store and the overflow file, Write adds saved systems, and MarkDrawn
 * sets the drawn numbers. This has to be done before ScrutinizeColumns or ScrutinizeAllSystems is
 * called, as they take the state, the marks and the files as they stand. The remaining tests cover
 * the slip size, the marking rules, the random column, the marks file and the draw archive.
 */
#include "analysis/scrutiny.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/scoped_hook.h"
#include "system/columnar_header.h"
#include "../support/temp_home.h"

namespace kvt {
namespace {

class ScrutinyTest : public ::testing::Test {
 protected:
  // The two folders are made here because an output stream creates a file but not its parent
  // folder. The name prova is what the first cell of the result rows must show.
  void SetUp() override {
    s.home = home.path();
    std::filesystem::create_directories(home / "kvt");
    std::filesystem::create_directories(home / "zemo");
    s.system.CurrentSystemName = "prova";
  }
  // The system file of a columnar system of `columns` columns.
  static std::string SystemFile(long long columns) {
    return ColumnarHeaderText(columns, ColumnarPrediction{}, ColumnarExtra{}, "Sistema");
  }
  // Binary mode keeps the \r\n of the text as written on any platform. An existing file is
  // replaced, which lets a test swap the overflow file after MakeSystem.
  void Write(const std::string& rel, const std::string& text) {
    std::ofstream(home / rel, std::ios::binary) << text;
  }
  // `columns` columns in the store (capacity `capacity`), the rest in the
  // overflow file.
  void MakeSystem(const std::vector<ColumnNumbers>& columns, Long capacity) {
    s.columns.StoreCapacity = capacity;
    s.columns.ColumnsStore.Allocate(capacity);
    const Long n = static_cast<Long>(columns.size());
    s.columns.TotalColumnCount = n;
    // The three counts have to agree with where the columns go: 250 columns with a capacity of 100
    // give 100 stored and 150 lines in the overflow file.
    s.columns.StoredColumnCount = std::min(n, capacity);
    std::string overflow;
    for (Long c = 1; c <= n; ++c) {
      const ColumnNumbers& col = columns[static_cast<std::size_t>(c - 1)];
      if (c <= capacity) {
        s.columns.ColumnsStore.SetColumn(c, col[0], col[1], col[2], col[3], col[4]);
      } else {
        for (auto v : col) overflow += " " + std::to_string(v) + " ";
        overflow += "\r\n";
      }
    }
    // Written even when the store holds all the columns: the empty file then replaces the one left
    // by an earlier call in the same test.
    Write("kvt/kvt.kvt", overflow);
  }
  // Clears the marks first, the fixed ones (2) included, so the numbers given here are the only
  // ones that count as drawn.
  void MarkDrawn(std::initializer_list<int> numbers) {
    for (int n = 0; n <= 55; ++n) marks[n] = 0;
    for (int n : numbers) marks[n] = 1;
  }
  testing::TempHome home;
  ProgramState s;
  Marks marks;
  std::atomic<bool> stop{false};
};

// Holds none of the numbers 1 to 5 that these tests draw, so it scores no hits and gives no row.
constexpr ColumnNumbers kMiss{40, 41, 42, 43, 44};

TEST_F(ScrutinyTest, SlipRowsCountWinsPerSlipAndTheTotalsFollow) {
  // Twelve columns, only column 12 hits two numbers: a partial third slip.
  std::vector<ColumnNumbers> cols(12, kMiss);
  cols[11] = {1, 2, 30, 31, 32};
  cols[3] = {1, 40, 41, 42, 43};  // one hit: no row
  MakeSystem(cols, 1000);
  MarkDrawn({1, 2, 3, 4, 5});
  // Slip type 0 puts five columns on a slip, so column 12 falls on slip 3, after 1 to 5 and 6 to
  // 10. A row holds the name, the wins with 2, 3, 4 and 5 hits, and the slip; a zero is blank
  // there but printed in the totals row.
  s.settings.SlipType = 0;
  const ScrutinyResult r = ScrutinizeColumns(s, marks, stop);
  ASSERT_EQ(r.end, ScrutinyEnd::Finished);
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0], (ResultRow{"prova", "1", "", "", "", "3"}));
  EXPECT_EQ(r.rows[1], (ResultRow{"Vincite", "1", "0", "0", "0", ""}));
  // Of the twelve columns one has two hits and one has a single hit, which leaves ten with none.
  EXPECT_EQ(r.hitCounts[0], 10);
  EXPECT_EQ(r.hitCounts[1], 1);

  // A fixed-number mark (2) never scores; several wins in one slip share a row.
  cols[10] = {1, 2, 3, 4, 30};
  MakeSystem(cols, 1000);
  marks[5] = 2;
  const ScrutinyResult r2 = ScrutinizeColumns(s, marks, stop);
  EXPECT_EQ(r2.rows[0], (ResultRow{"prova", "1", "", "1", "", "3"}));
  EXPECT_EQ(r2.hitCounts[5], 0);
}

TEST_F(ScrutinyTest, AFullListKeepsCountingAndOverwritesItsLastRow) {
  // With slip type 1 each column is a slip of its own, so 20002 winning columns ask for 20002
  // rows. The list takes 20000, the next row becomes the notice that there are too many, and the
  // totals row still counts 20002.
  std::vector<ColumnNumbers> cols(20002, ColumnNumbers{1, 2, 30, 31, 32});
  cols.push_back(kMiss);
  MakeSystem(cols, 30000);
  MarkDrawn({1, 2, 3, 4, 5});
  s.settings.SlipType = 1;
  const ScrutinyResult r = ScrutinizeColumns(s, marks, stop);
  ASSERT_EQ(r.rows.size(), 20002u);
  EXPECT_EQ(r.rows[19999], (ResultRow{"prova", "1", "", "", "", "20000"}));
  EXPECT_EQ(r.rows[20000], (ResultRow{"prova", "Troppe", "vincite", "fine...!", "avanzamento", ""}));
  EXPECT_EQ(r.rows[20001], (ResultRow{"Vincite", "20002", "0", "0", "0", ""}));
}

TEST_F(ScrutinyTest, OverflowColumnsFollowTheStoreInOrder) {
  std::vector<ColumnNumbers> cols(250, kMiss);
  cols[100] = {1, 2, 3, 50, 51};   // column 101: first overflow column
  cols[249] = {1, 2, 3, 4, 5};     // column 250
  MakeSystem(cols, 100);
  MarkDrawn({1, 2, 3, 4, 5});
  // One column per slip makes the slip number equal the column number. A slip of 101 therefore
  // shows that the first overflow line is counted on from the 100 stored columns and does not
  // start again at 1.
  s.settings.SlipType = 1;
  const ScrutinyResult r = ScrutinizeColumns(s, marks, stop);
  ASSERT_EQ(r.end, ScrutinyEnd::Finished);
  EXPECT_EQ(r.columnsRead, 250);
  ASSERT_EQ(r.rows.size(), 3u);
  EXPECT_EQ(r.rows[0][5], "101");
  EXPECT_EQ(r.rows[0][2], "1");
  EXPECT_EQ(r.rows[1][5], "250");
  EXPECT_EQ(r.rows[1][4], "1");
}

TEST_F(ScrutinyTest, AShortOrDamagedOverflowFileFailsWithAReason) {
  std::vector<ColumnNumbers> cols(20, kMiss);
  // The state now expects 20 columns, 10 of them from the overflow file. The writes below replace
  // that file but leave the counts as they are.
  MakeSystem(cols, 10);
  Write("kvt/kvt.kvt", " 1  2  3  4  5 \r\n");  // 1 of 10 lines
  EXPECT_EQ(ScrutinizeColumns(s, marks, stop).end, ScrutinyEnd::Failed);
  Write("kvt/kvt.kvt", std::string(" 1  2  3  4  5 \r\n") + " 1  1  3  4  5 \r\n");
  const ScrutinyResult r = ScrutinizeColumns(s, marks, stop);
  EXPECT_EQ(r.end, ScrutinyEnd::Failed);
  EXPECT_FALSE(r.failure.empty());
}

TEST_F(ScrutinyTest, NoColumnsGivesOnlyTheTotalsAndAStopKeepsWhatWasFound) {
  // With nothing to count the totals row is still there, so a caller can read the last row without
  // checking for an empty list.
  MakeSystem({}, 10);
  ScrutinyResult r = ScrutinizeColumns(s, marks, stop);
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0], (ResultRow{"Vincite", "0", "0", "0", "0", ""}));

  MakeSystem(std::vector<ColumnNumbers>(10000, ColumnNumbers{1, 2, 3, 4, 5}), 20000);
  MarkDrawn({1, 2, 3, 4, 5});
  // Raised before the call, so the stop does not hang on timing. Each column here has five hits,
  // so the five-hit total must equal the number of columns read, wherever the count stopped.
  stop = true;
  r = ScrutinizeColumns(s, marks, stop);
  EXPECT_EQ(r.end, ScrutinyEnd::Stopped);
  EXPECT_LT(r.columnsRead, 10000);
  EXPECT_EQ(r.rows.back()[0], "Vincite");
  EXPECT_EQ(r.rows.back()[4], std::to_string(r.columnsRead));
}

TEST(ScrutinyPacing, BarStepAndSlipSize) {
  EXPECT_EQ(BarStep(2000), 0);
  EXPECT_EQ(BarStep(2500), 2);
  EXPECT_EQ(BarStep(3500), 4);
  ProgramState s;
  // Type 0 is five columns a slip, type 1 is one, and type 2 is the panels across times down, 3 *
  // 4 = 12. Only the first entry spells out std::tuple: it fixes the element type to which the
  // other brace lists convert.
  for (auto [type, across, down, want] : {std::tuple{0, 0, 0, 5}, {1, 0, 0, 1}, {2, 3, 4, 12}}) {
    s.settings.SlipType = static_cast<std::int16_t>(type);
    s.settings.PanelsAcross = across;
    s.settings.PanelsDown = down;
    EXPECT_EQ(ColumnsPerSlip(s), want);
  }
}

TEST_F(ScrutinyTest, AllSavedSystemsInNameOrderWithSeparators) {
  Write("kvt/beta.sse", SystemFile(2));
  Write("kvt/beta.cna", " 1  2  3  4  5\r\n 1  2 40 41 42\r\n");
  // Written after beta yet expected before it, so the order comes from the names and not from when
  // the files were made. The columns file is in capitals, so the pair must be matched without
  // regard to case.
  Write("kvt/alfa.sse", SystemFile(4000));
  std::string cna;
  // Every second line holds 1, 2 and 3, so 4000 columns give 2000 wins with three hits.
  for (int i = 0; i < 4000; ++i) cna += i % 2 ? " 1  2  3 40 41\r\n" : "40 41 42 43 44\r\n";
  Write("kvt/ALFA.CNA", cna);
  // A columns file cut short of the count its system file states gives no
  // row: its columns are not all there to be counted.
  Write("kvt/corto.sse", SystemFile(5000));
  Write("kvt/corto.cna", cna);
  // An empty system file states no count, so the whole column beside it is not enough to give a
  // row.
  Write("kvt/vuoto.sse", "");
  Write("kvt/vuoto.cna", " 1  2  3  4  5\r\n");
  // The ninth field is the column count. It says 2 and there are two lines, but the second repeats
  // the number 2 and so is no valid column.
  Write("kvt/rotto.sse", "0,0,0,0,0,0,0,0,2,0\r\n");
  Write("kvt/rotto.cna", " 1  2  3  4  5\r\n 1  2  2  4  5\r\n");
  // Counts that do not read as a count of columns give no row (not zeros).
  for (const char* absurd : {"99999999999999999999", "-3", "3000000000", "abc"}) {
    const std::string name = std::string("kvt/assurdo") + absurd;
    Write(name + ".sse", std::string("0,0,0,0,0,0,0,0,") + absurd + ",0\r\n");
    Write(name + ".cna", " 1  2  3  4  5\r\n");
  }
  MarkDrawn({1, 2, 3, 4, 5});
  const AllSystemsResult r = ScrutinizeAllSystems(s, marks, stop);
  // Only alfa and beta can be counted. Each gives its row and an empty one after it, hence four.
  ASSERT_EQ(r.rows.size(), 4u);
  EXPECT_EQ(r.rows[0], (ResultRow{"alfa", "0", "2000", "0", "0", "4000"}));
  EXPECT_EQ(r.rows[1], ResultRow{});
  EXPECT_EQ(r.rows[2], (ResultRow{"beta", "1", "0", "0", "1", "2"}));
  EXPECT_FALSE(r.tooMany);
}

TEST_F(ScrutinyTest, TheListHolds4999SystemsThenSaysTooMany) {
  for (int i = 0; i < 5001; ++i) {
    char name[16];
    // Five digits with leading zeros make the order by name the same as the order by number.
    std::snprintf(name, sizeof name, "s%05d", i);
    Write(std::string("kvt/") + name + ".sse", SystemFile(1));
    Write(std::string("kvt/") + name + ".cna", " 1  2  3  4  5\r\n");
  }
  MarkDrawn({1, 2, 3, 4, 5});
  const AllSystemsResult r = ScrutinizeAllSystems(s, marks, stop);
  // System i, counted from 0, stands at row 2 * i with a blank row after it. The 4999 pairs fill
  // rows 0 to 9997, so s04998 is at 9996 and the notice is at 9998.
  ASSERT_EQ(r.rows.size(), 9999u);
  EXPECT_TRUE(r.tooMany);
  EXPECT_EQ(r.rows[9996][0], "s04998");
  EXPECT_EQ(r.rows[9998], (ResultRow{"", "Troppi", "sistemi...", "", "", ""}));
}

TEST_F(ScrutinyTest, MarksFileRoundTripAndOddValues) {
  MarkDrawn({3, 9, 17, 40, 55});
  marks[20] = 2;
  ASSERT_TRUE(SaveWinningMarks(s, marks));
  std::string text;
  {
    // The block closes this stream before the same file is written again below. The file has one
    // line of five bytes for each number from 1 to 55; index 0 is not saved.
    std::ifstream in(home / "zemo/colonnavincente.txt", std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_EQ(text.substr(0, 10), " 0 \r\n 0 \r\n");
  EXPECT_EQ(text.size(), 55u * 5);
  Marks back;
  LoadWinningMarks(s, back);
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(back[n], marks[n]) << n;

  // A 7 stays and never scores; 60 and -1 become 0; unread lines keep 1..55.
  Write("zemo/colonnavincente.txt", " 7 \r\n 60 \r\n-1\r\n");
  // The file has three lines, so numbers 4 and 5 keep what the caller passed in: the 1 is in range
  // and stays, the 99 is not and becomes 0.
  back[4] = 1;
  back[5] = 99;
  LoadWinningMarks(s, back);
  EXPECT_EQ(back[1], 7);
  EXPECT_EQ(back[2], 0);
  EXPECT_EQ(back[3], 0);
  EXPECT_EQ(back[4], 1);
  EXPECT_EQ(back[5], 0);

  // The old file stays when the new one cannot be written whole.
  ScopedHook full(SimulateDiskFullAfter, 0LL);
  EXPECT_FALSE(SaveWinningMarks(s, marks));
}

TEST(ScrutinyMarks, MarkingCapsAtFiveAndTogglesFixedMarks) {
  Marks m;
  for (int n = 1; n <= 5; ++n) MarkNumber(m, n, MarkMode::Mark);
  // Five numbers are marked already, so neither Mark nor Toggle may add a sixth.
  MarkNumber(m, 6, MarkMode::Mark);
  MarkNumber(m, 7, MarkMode::Toggle);
  EXPECT_EQ(CountMarked(m), 5);
  EXPECT_EQ(m[6] + m[7], 0);
  m[9] = 2;
  MarkNumber(m, 9, MarkMode::Toggle);  // five marked: 2 becomes 0
  EXPECT_EQ(m[9], 0);
  // Frees one of the five places, which is what lets the fixed mark below turn into a drawn one.
  MarkNumber(m, 1, MarkMode::Unmark);
  m[9] = 2;
  MarkNumber(m, 9, MarkMode::Toggle);  // four marked: 2 becomes 1
  EXPECT_EQ(m[9], 1);
  MarkNumber(m, 9, MarkMode::Toggle);
  EXPECT_EQ(m[9], 0);
}

TEST(ScrutinyRandomColumn, SizeFixedNumbersAndAnEmptyPrediction) {
  Bounded<Long, 0, 55> prediction;
  // Eight numbers are in the prediction, and 8 and 41 are then made fixed with a 2. The rest stay
  // at zero and must never be drawn.
  for (int n : {3, 8, 12, 20, 25, 33, 41, 50}) prediction[n] = 1;
  prediction[8] = 2;
  prediction[41] = 2;
  Marks m;
  const UniformSource uniform = ClockSeededUniform();
  // The marks are shared by the successive calls, so the expected count holds only if each draw
  // clears the one before.
  auto check = [&](int cap, bool withFixed, int want, bool enable) {
    const RandomColumnOutcome o = DrawRandomColumn(prediction, m, cap, withFixed, uniform);
    EXPECT_EQ(CountMarked(m), want);
    EXPECT_EQ(o.enableCheck, enable);
    EXPECT_TRUE(o.runScrutiny);
    for (int n = 1; n <= 55; ++n) {
      if (m[n]) {
        EXPECT_GT(prediction[n], 0) << n;
      }
    }
  };
  check(5, true, 5, true);
  EXPECT_EQ(m[8], 1);
  EXPECT_EQ(m[41], 1);
  check(3, false, 3, false);
  // More fixed numbers than the size: all fixed, nothing random.
  for (int n : {3, 12, 20, 25}) prediction[n] = 2;
  check(3, true, 6, false);  // size 3 - 6 fixed + 6 is not above 4
  // A scripted source: the draws follow it.
  Bounded<Long, 0, 55> few;
  few[10] = 1;
  few[11] = 1;
  // A value u stands for the number 1 + int(u * 55), so these give 1, 10 and 11. The 1 is not in
  // the prediction and is passed over. Drawing ends after three values, once both candidates are
  // marked, although the size asked for is five.
  std::vector<double> seq{0.0, 9.5 / 55, 10.5 / 55};
  std::size_t i = 0;
  DrawRandomColumn(few, m, 5, false, [&] { return seq[i++]; });
  EXPECT_EQ(i, 3u);
  EXPECT_EQ(m[10] + m[11], 2);
  Bounded<Long, 0, 55> none;
  const RandomColumnOutcome o = DrawRandomColumn(none, m, 5, false, uniform);
  EXPECT_EQ(CountMarked(m), 0);
  EXPECT_TRUE(o.runScrutiny);
}

TEST_F(ScrutinyTest, ArchiveTailKeepsTheLast5000Lines) {
  std::string text;
  for (int i = 1; i <= 7000; ++i) {
    char line[40];
    std::snprintf(line, sizeof line, "01-02-03-04-%02d    %02d-01-2020\r\n", 5 + i % 50, 1 + i % 28);
    text += line;
  }
  Write("zemo/archivio.cna", text);
  std::vector<std::string> tail;
  ASSERT_TRUE(LoadArchiveTail(s, tail));
  ASSERT_EQ(tail.size(), 5000u);
  EXPECT_EQ(tail.back().size(), 29u);
  EXPECT_EQ(ArchiveDateLabel(tail.back()), "Del 01-01-2020");  // 7000 % 28 = 0
  EXPECT_EQ(tail.front().substr(0, 14), "01-02-03-04-06");  // line 2001
  // A mark left over from before, which taking the draw of a line has to clear: 1, 2, 3, 4 and 6
  // are what remains.
  marks[30] = 1;
  MarkDrawOfLine(tail.front(), marks);
  EXPECT_EQ(CountMarked(marks), 5);
  EXPECT_EQ(marks[6], 1);
  EXPECT_EQ(marks[30], 0);
  std::filesystem::remove(home / "zemo/archivio.cna");
  // A missing archive also empties the list, so the 5000 lines read before do not pass for its
  // content.
  EXPECT_FALSE(LoadArchiveTail(s, tail));
  EXPECT_TRUE(tail.empty());
}

}  // namespace
}  // namespace kvt
