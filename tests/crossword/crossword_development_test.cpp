/*
 * Runs whole crossword developments on small grids and checks the columns they store, the index
 * file they write and the way they end. The fixture supplies a temporary home, an empty store and
 * a grid, the tests fill the grid and set the codes, and Run passes it all to
 * RunCrosswordDevelopment. Results are then read back from the store and from the index file. The
 * last test leaves the fixture aside and develops each combination of line length, code and fixed
 * count on several threads, comparing the result with the editor's column table and proving the
 * guarantee by trying the draws.
 */
#include "crossword/crossword_development.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "../support/file_bytes.h"
#include "core/text_file.h"
#include "core/worker_pool.h"
#include "crossword/line_systems.h"
#include "../support/temp_home.h"
#include "crossword_fixture.h"

namespace kvt {
namespace {

using testing::FillCrossword;

constexpr int kBlack = 200;

class CrosswordDevelopmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    columns.StoreCapacity = 20000;
    // The rows are allocated once for this capacity, so a test may lower StoreCapacity afterwards
    // but must not raise it without allocating again.
    columns.ColumnsStore.Allocate(columns.StoreCapacity);
    // The index file goes into this directory, so it is made before the run.
    std::filesystem::create_directories(home.path() / "andor");
    cw.CrosswordMode = 2;  // Normale: every family integral unless a test says otherwise
  }
  // A grid whose only numbered cells are those `row0` gives in row 0
  // (0 for a black cell); 107 is the fixed 7.
  void OneRow(const std::vector<int>& row0, int rows = 5) {
    // The grid is never narrower than five cells. With the rows below all black, no column or
    // diagonal can form a system, and what the run stores comes from row 0 alone.
    const int cols = std::max<int>(5, static_cast<int>(row0.size()));
    FillCrossword(cw, rows, cols, [&](int r, int c) {
      if (r != 0 || c >= static_cast<int>(row0.size())) return kBlack;
      return row0[static_cast<std::size_t>(c)] == 0 ? kBlack : row0[static_cast<std::size_t>(c)];
    });
  }
  CrosswordRunResult Run() {
    return RunCrosswordDevelopment({cw, home.path(), home.path() / "andor" / "nomecruc.s2k"}, columns, reduced, stop,
                                   progress);
  }
  // Copies the stored columns in store order. The rows count from 1, so the loop ends at
  // StoredColumnCount itself.
  std::vector<std::vector<int>> Stored() const {
    std::vector<std::vector<int>> out;
    for (Long i = 1; i <= columns.StoredColumnCount; ++i) {
      const auto& c = columns.ColumnsStore.Rows()[static_cast<std::size_t>(i)];
      out.push_back({c[0], c[1], c[2], c[3], c[4]});
    }
    return out;
  }
  // Splits the index file at its CR LF line ends. Blanks are kept, since the tests compare the
  // fixed widths of the fields.
  std::vector<std::string> IndexLines() const {
    const std::string bytes = testing::ReadBytes(home.path() / "andor" / "nomecruc.s2k");
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t e = bytes.find("\r\n", at);
      lines.push_back(bytes.substr(at, e - at));
      at = e + 2;
    }
    return lines;
  }

  testing::TempHome home;
  CrosswordState cw;
  ColumnsState columns;
  ReducedState reduced;
  std::atomic<bool> stop{false};
  CrosswordRunProgress progress;
};

// The arguments are the kind of table, the plain numbers, the fixed numbers and the hits wanted.
// Fixed numbers are taken off the column size and off the hits: 12 plain numbers with 1 fixed and
// 4 hits ask for columns of 5 - 1 = 4 and a guarantee of 4 - 1 = 3, which gives O4 and G33.
TEST(CrosswordKeys, KeysOfTheTableLookups) {
  EXPECT_EQ(LineSystemKey(true, 12, 1, 4), "O4N12F0G33V01");
  EXPECT_EQ(LineSystemKey(false, 12, 0, 3), "R5N12F0G35");
  EXPECT_EQ(LineSystemKey(false, 7, 1, 2), "R4N07F0G14");
  // Five numbers only, or fixed numbers reaching k: the no-table keys.
  EXPECT_EQ(LineSystemKey(false, 5, 0, 4), "R0N00F0G00V00");
  EXPECT_EQ(LineSystemKey(true, 8, 2, 2), "O0N00F0G00V00");
}

TEST(CrosswordKeys, DescriptionOfOneSystem) {
  // The length given includes the fixed numbers, so 10 with 2 fixed reads as 8 + 2. The type text
  // is padded to 45 characters, and the word "Numeri" starts right after it.
  EXPECT_EQ(LineSystemDescription(0, 10, 2),
            "Sistema Integrale" + std::string(28, ' ') + "Numeri 8  +  2 Fisse     ");
  EXPECT_EQ(LineSystemDescription(5, 12, 0).substr(0, 46), "Sistema Ortogonale Garanzia 3 su 3 Numeri    N");
  EXPECT_EQ(LineSystemDescription(0, 14, 0).substr(45), "Numeri 14 +  0 Fisse     ");
}

TEST_F(CrosswordDevelopmentTest, FivePlainNumbersUnderAReducedCodeGiveOneAscendingColumn) {
  OneRow({30, 7, 22, 41, 15});
  // Code 2 asks for a reduced system, but five numbers make one column whatever the guarantee, so
  // the key that stands for no table is expected.
  cw.CrosswordGuarantees[1] = 2;
  const auto r = Run();
  EXPECT_EQ(r.end, CrosswordRunEnd::Completed);
  EXPECT_EQ(Stored(), (std::vector<std::vector<int>>{{7, 15, 22, 30, 41}}));
  EXPECT_EQ(reduced.ReducedKey, "R0N00F0G00V00");
  EXPECT_EQ(r.systems, 1);
  EXPECT_EQ(r.reductionFactor, 3);
}

TEST_F(CrosswordDevelopmentTest, TwoFixedUnderCodeThreeGiveTheFixedAndTheSmallestInPlay) {
  // 140 and 103 are the fixed 40 and 3. Two fixed numbers already give the two hits of code 3, so
  // one column is enough. It is filled up with 5, 10 and 20, the smallest of the rest, and sorted.
  OneRow({140, 103, 20, 10, 30, 5, 50});
  cw.CrosswordGuarantees[1] = 3;
  Run();
  EXPECT_EQ(Stored(), (std::vector<std::vector<int>>{{3, 5, 10, 20, 40}}));
}

TEST_F(CrosswordDevelopmentTest, AReducedTableIsMappedOntoTheRun) {
  // 12 plain numbers and the fixed 7 under code 2: the table R4N12F0G24.
  OneRow({107, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31});
  cw.CrosswordGuarantees[1] = 2;
  const auto r = Run();
  ASSERT_EQ(r.end, CrosswordRunEnd::Completed);
  // Code 2 stands for three hits. The fixed 7 supplies one of them, which leaves columns of four
  // with a guarantee of two. Only the first ten characters are compared, so the variant at the end
  // of the key is left open.
  EXPECT_EQ(reduced.ReducedKey.substr(0, 10), "R4N12F0G24");
  ASSERT_EQ(columns.StoredColumnCount, 3);
  for (const auto& c : Stored()) {
    // The fixed 7 comes first only because it is smaller than the numbers in play; the columns are
    // stored in ascending order.
    EXPECT_EQ(c[0], 7);
    EXPECT_TRUE(std::is_sorted(c.begin(), c.end()));
    for (int k = 1; k < 5; ++k) EXPECT_TRUE(c[static_cast<std::size_t>(k)] >= 20 && c[static_cast<std::size_t>(k)] <= 31);
  }
}

TEST_F(CrosswordDevelopmentTest, IntegralRunOfSevenWithOneFixedKeepsTheColumnsHoldingIt) {
  OneRow({1, 2, 103, 4, 5, 6, 7});
  const auto r = Run();
  // Seven numbers give 21 columns, of which C(6, 4) = 15 hold the fixed 3.
  EXPECT_EQ(columns.StoredColumnCount, 15);
  for (const auto& c : Stored()) EXPECT_NE(std::find(c.begin(), c.end(), 3), c.end());
  EXPECT_EQ(r.reductionFactor, 1);
  std::set<std::vector<int>> distinct;
  for (const auto& c : Stored()) distinct.insert(c);
  EXPECT_EQ(distinct.size(), 15u);
}

TEST_F(CrosswordDevelopmentTest, AvanzataChoosesByLengthAndFixedCount) {
  cw.CrosswordMode = 3;
  // 12 numbers of which 2 fixed: element 31; code 3 and two fixed give one column.
  cw.CrosswordAdvancedTable[31] = 3;
  OneRow({101, 102, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  Run();
  EXPECT_EQ(Stored(), (std::vector<std::vector<int>>{{1, 2, 10, 11, 12}}));

  // Four fixed numbers: integral whatever the table says.
  cw.CrosswordAdvancedTable.Fill(3);
  // Set back to 0 so that the count below is that of the second run alone.
  columns.StoredColumnCount = 0;
  OneRow({101, 102, 103, 104, 10, 11, 12, 13, 14});
  Run();
  EXPECT_EQ(columns.StoredColumnCount, 5);  // the four fixed and each of five others
}

TEST_F(CrosswordDevelopmentTest, OnlyRunsOfFiveOrMoreCellsAreSystems) {
  OneRow({5, 12, 18, 30, 41, 0, 7, 9, 22, 0, 3});
  const auto r = Run();
  // Five cells, then three, then one, parted by black cells: only the first run is long enough.
  EXPECT_EQ(r.systems, 1);
  EXPECT_EQ(Stored(), (std::vector<std::vector<int>>{{5, 12, 18, 30, 41}}));
}

TEST_F(CrosswordDevelopmentTest, IndexFileOfASquareGridWithMainDiagonals) {
  FillCrossword(cw, 10, 10);
  cw.CrosswordMainDiagonals = 1;
  cw.CrosswordGuarantees[1] = cw.CrosswordGuarantees[2] = cw.CrosswordGuarantees[3] = 3;
  Run();
  const auto lines = IndexLines();
  std::vector<std::string> markers;
  std::vector<std::string> records;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A family marker is four digits, ten blanks and a 0. The exact length of 15 keeps line
    // records and description texts from being taken for markers.
    if (lines[i].size() == 15 && lines[i].substr(4) == std::string(10, ' ') + "0") markers.push_back(lines[i].substr(0, 4));
  }
  EXPECT_EQ(markers, (std::vector<std::string>{"1000", "2000", "3000", "4000", "5000"}));
  EXPECT_EQ(lines[0], "1000" + std::string(10, ' ') + "0");
  // Every line added columns: its record, then its text.
  EXPECT_EQ(lines[5].substr(0, 14), " 3 " + std::string(11, ' '));
  EXPECT_EQ(lines[6].substr(0, 45), LineSystemTypeText(3));
  const auto diag = std::find(lines.begin(), lines.end(), "3000" + std::string(10, ' ') + "0");
  ASSERT_NE(diag, lines.end());
  EXPECT_EQ((diag + 1)->substr(0, 14), " 11 " + std::string(10, ' '));
  // Marker, record and text of the first main diagonal fill three lines, and the next marker
  // follows directly.
  EXPECT_EQ(*(diag + 3), "4000" + std::string(10, ' ') + "0");
  EXPECT_EQ((diag + 4)->substr(0, 14), " 11 " + std::string(10, ' '));
  // The marker of the next family is written although no secondary diagonal is walked, and it
  // closes the list.
  EXPECT_EQ(lines.back(), "5000" + std::string(10, ' ') + "0");
  // Five markers, and two lines for each of the 10 columns, 10 rows and 2 diagonals.
  EXPECT_EQ(lines.size(), 5u + 2u * 22u);
  // The last field of a record is the place in the store after the line's last column, so the
  // final record names the stored count plus one.
  EXPECT_EQ(*(diag + 4), " 11 " + std::string(10, ' ') + Str(columns.StoredColumnCount + 1) + " ");
}

TEST_F(CrosswordDevelopmentTest, LineRecordWidths) {
  // Line 3 ending before column 57: two number fields in zones.
  FillCrossword(cw, 5, 5, [](int, int c) { return c == 2 ? -1 : kBlack; });
  cw.CrosswordGrid(0, 2) = 1;
  Run();
  const auto lines = IndexLines();
  // One column was stored, so the second field is 2.
  EXPECT_EQ(lines[1], " 3 " + std::string(11, ' ') + " 2 ");
}

TEST_F(CrosswordDevelopmentTest, EqualColumnsOfLaterSystemsAreRemoved) {
  // Column 0 and row 0 hold the same five numbers; the row adds nothing.
  FillCrossword(cw, 5, 5, [](int r, int c) {
    if (c == 0) return 1 + r;
    if (r == 0) return 1 + c;
    return kBlack;
  });
  cw.CrosswordGrid(0, 0) = 1;
  // Without this option both systems would keep their column 1 2 3 4 5.
  cw.CrosswordRemoveDuplicates = 1;
  const auto r = Run();
  EXPECT_EQ(columns.StoredColumnCount, 1);
  EXPECT_EQ(r.removed, 1);
  // The row still counts as a system developed, even though its only column was dropped.
  EXPECT_EQ(r.systems, 2);
  const auto lines = IndexLines();
  // Only the column that added something is recorded.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[1], " 1 " + std::string(11, ' ') + " 2 ");
  // The marker of the rows is followed at once by the next marker: a line that added nothing
  // leaves neither record nor text.
  EXPECT_EQ(lines[3], "2000" + std::string(10, ' ') + "0");
  EXPECT_EQ(lines[4], "3000" + std::string(10, ' ') + "0");
}

TEST_F(CrosswordDevelopmentTest, AFullStoreStopsTheRunWithTheMemoryNotice) {
  // Only the limit is lowered, the rows stay allocated. The run must stop at the limit and keep
  // the ten columns it has already stored.
  columns.StoreCapacity = 10;
  OneRow({1, 2, 3, 4, 5, 6, 7});  // 21 columns
  const auto r = Run();
  EXPECT_EQ(r.end, CrosswordRunEnd::StoreFull);
  EXPECT_EQ(columns.StoredColumnCount, 10);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].caption, "Memoria Insufficiente:");
  EXPECT_EQ(r.messages[0].lines[3], "memorizzare Max =  10   Colonne");
}

TEST_F(CrosswordDevelopmentTest, AMissingTableStopsTheRun) {
  // 21 numbers under a guarantee of 4: no table has that many numbers.
  std::vector<int> row;
  for (int n = 1; n <= 21; ++n) row.push_back(n);
  OneRow(row);
  cw.CrosswordGuarantees[1] = 1;
  const auto r = Run();
  EXPECT_EQ(r.end, CrosswordRunEnd::MissingTable);
  // A search by rfind from position 0 can only match at the very start, so this checks how the
  // text begins. The key asks for four hits out of five among 21 numbers.
  EXPECT_EQ(r.missingTableText.rfind("Mancano dei Ridotti:R5N21F0G45", 0), 0u) << r.missingTableText;
  EXPECT_EQ(columns.StoredColumnCount, 0);
  // The columns are walked first and hold no system, so both markers are written before the row
  // fails. Nothing is recorded for the row itself.
  EXPECT_EQ(IndexLines(), (std::vector<std::string>{"1000" + std::string(10, ' ') + "0",
                                                    "2000" + std::string(10, ' ') + "0"}));
}

TEST_F(CrosswordDevelopmentTest, AStopEndsTheWalkWithoutRecordingTheLine) {
  FillCrossword(cw, 10, 10);
  // Set before the run starts, so the walk ends at its first line, with just the first marker
  // written.
  stop = true;
  const auto r = Run();
  EXPECT_EQ(r.end, CrosswordRunEnd::Stopped);
  EXPECT_EQ(IndexLines(), (std::vector<std::string>{"1000" + std::string(10, ' ') + "0"}));
}

TEST_F(CrosswordDevelopmentTest, SecondaryDiagonalsAreWalkedWithoutTheMainOnes) {
  FillCrossword(cw, 6, 6);
  cw.CrosswordSecondaryDiagonals = 1;
  cw.CrosswordGuarantees[4] = 0;
  cw.CrosswordGuarantees[1] = cw.CrosswordGuarantees[2] = 3;
  Run();
  const auto lines = IndexLines();
  std::vector<std::string> recorded;  // family marker, then the line numbers after it
  for (const auto& l : lines)
    if (l.size() == 15 && l.back() == '0' && l[4] == ' ') recorded.push_back(l.substr(0, 4));
  // The markers of the main diagonals appear although these are not walked, so a reader finds the
  // later families in the same order either way.
  EXPECT_EQ(recorded, (std::vector<std::string>{"1000", "2000", "3000", "4000", "5000", "6000", "7000", "8000"}));
  // Down-right from the first column: only s = 1 has five cells; s = 0 is the main diagonal.
  const auto at5 = std::find(lines.begin(), lines.end(), "5000" + std::string(10, ' ') + "0");
  EXPECT_EQ(at5[1].substr(0, 4), " 1  ");
}


// Every line system a crossword can hold: one line of each length 5..25,
// each code 0..6 and each fixed count 0..3 develops to the end into exactly
// the columns the editor counts, and the code's guarantee holds on the
// line's numbers (the fixed numbers taken as drawn). The tables are the
// program's own (the shipped catalogue and table files).
TEST(CrosswordLineSystems, EveryLineDevelopsIntoTheCountedColumnsAndKeepsItsGuarantee) {
  LineSystemColumnTable counted;
  FillLineSystemColumns(counted);
  struct Case {
    int n, c, f;
  };
  std::vector<Case> cases;
  for (int n = 5; n <= 25; ++n)
    for (int c = 0; c <= 6; ++c)
      for (int f = 0; f <= 3; ++f) cases.push_back({n, c, f});
  // One slot for each case. A worker writes only to the slots of the cases it took, so no lock is
  // needed, and the vector is never resized while they run.
  std::vector<std::string> faults(cases.size());
  std::atomic<std::size_t> next{0};
  const int workers = std::max(1, std::min(4, WorkerPool::Shared().Size()));
  WorkerPool::Shared().Run(workers, [&](int) {
    // Home, store and, further down, grid and progress belong to one worker, since parallel runs
    // must not write to the same index file or columns.
    testing::TempHome home;
    std::filesystem::create_directories(home.path() / "andor");
    ColumnsState columns;
    // Room for the largest case, the 53130 columns of an integral line of 25, so no run can end
    // for a full store.
    columns.StoreCapacity = 60000;
    columns.ColumnsStore.Allocate(columns.StoreCapacity);
    // The atomic step hands each index to one worker only. Quick and slow cases spread by
    // themselves, as a worker takes the next one when it is done.
    for (std::size_t at = next++; at < cases.size(); at = next++) {
      const auto [n, c, f] = cases[at];
      // Numbers spread over 1..55, falling; the fixed ones at places 2, 5, 3.
      std::vector<int> numbers, row;
      std::uint64_t fixedMask = 0, lineMask = 0;
      for (int i = 0; i < n; ++i) {
        // Steps of two keep the numbers apart: a line of 25 runs from 55 down to 7. None exceeds
        // 55, so each has its own bit in a 64-bit mask.
        const int x = 55 - 2 * i;
        const bool fixed = (i == 1 && f >= 1) || (i == 4 && f >= 2) || (i == 2 && f >= 3);
        numbers.push_back(x);
        row.push_back(fixed ? x + 100 : x);
        (fixed ? fixedMask : lineMask) |= std::uint64_t{1} << x;
      }
      CrosswordState cw;
      const int length = n;  // a structured binding is not captured by every compiler
      FillCrossword(cw, 5, std::max(5, n), [&](int r, int col) {
        return r == 0 && col < length ? row[static_cast<std::size_t>(col)] : kBlack;
      });
      cw.CrosswordMode = 2;
      cw.CrosswordGuarantees[1] = static_cast<Byte>(c);
      // The store is reused from case to case, and the comparison with the counted columns needs
      // it to start at 0.
      columns.StoredColumnCount = 0;
      ReducedState reduced;
      std::atomic<bool> stop{false};
      CrosswordRunProgress progress;
      const CrosswordRunResult r = RunCrosswordDevelopment(
          {cw, KVT_DEFAULTS_DIR, home.path() / "andor" / "nomecruc.s2k"}, columns, reduced, stop, progress);
      std::string& fault = faults[at];
      const std::string what = "n=" + std::to_string(n) + " c=" + std::to_string(c) + " f=" + std::to_string(f);
      if (r.end != CrosswordRunEnd::Completed || !r.missingTableText.empty()) {
        fault = what + ": the run did not end normally " + r.missingTableText;
        // The slot holds the first fault of the case. The later checks need a complete set of
        // columns and are skipped, while the worker goes on with the next case.
        continue;
      }
      if (columns.StoredColumnCount != counted(n, c, f)) {
        fault = what + ": " + std::to_string(columns.StoredColumnCount) + " columns, counted " +
                std::to_string(counted(n, c, f));
        continue;
      }
      // Every column: five of the line's numbers, the fixed ones included.
      std::unordered_set<std::uint64_t> covered;  // k-subsets of the columns
      static constexpr int kHits[7][2] = {{5, 5}, {5, 4}, {5, 3}, {5, 2}, {4, 4}, {3, 3}, {2, 2}};  // drawn, hits
      // Code 1, for instance, promises four hits when five numbers are drawn, and code 5 three
      // hits when three are drawn.
      const int drawn = kHits[c][0], hits = kHits[c][1];
      for (Long i = 1; i <= columns.StoredColumnCount && fault.empty(); ++i) {
        std::uint64_t m = 0;
        // Each number sets one bit, so a repeated number would leave fewer than five bits set and
        // be caught by the check that follows.
        for (int x : columns.ColumnsStore.Rows()[static_cast<std::size_t>(i)]) m |= std::uint64_t{1} << x;
        if (__builtin_popcountll(m) != 5 || (m & ~(lineMask | fixedMask)) || (m & fixedMask) != fixedMask)
          fault = what + ": column " + std::to_string(i) + " is not five of the line's numbers with the fixed ones";
        // Its subsets of `hits` numbers.
        for (std::uint64_t s = m; s; s = (s - 1) & m)
          if (__builtin_popcountll(s) == hits) covered.insert(s);
      }
      if (!fault.empty()) continue;
      // Every draw of the fixed numbers and drawn - f others meets a column
      // in `hits` numbers.
      std::vector<int> free;
      for (int x : numbers)
        if (!((fixedMask >> x) & 1)) free.push_back(x);
      // With 3 fixed numbers under code 6, which draws 2, nothing is left to pick. The loop then
      // runs once, with the fixed numbers alone as the draw.
      const int pick = std::max(0, drawn - f);
      std::vector<int> idx(static_cast<std::size_t>(pick));
      for (int i = 0; i < pick; ++i) idx[static_cast<std::size_t>(i)] = i;
      while (fault.empty()) {
        std::uint64_t draw = fixedMask;
        for (int i : idx) draw |= std::uint64_t{1} << free[static_cast<std::size_t>(i)];
        bool met = false;
        // The step (s - 1) & draw goes through the subsets of the draw from the largest down. A
        // subset of the right size that lies in some column means that this column has the
        // promised hits, so the search stops there.
        for (std::uint64_t s = draw; s && !met; s = (s - 1) & draw)
          met = __builtin_popcountll(s) == hits && covered.count(s);
        if (!met) fault = what + ": a draw meets no column in " + std::to_string(hits);
        // Moves on to the next combination: the rightmost index that can still grow is raised and
        // those after it are lined up behind it. With 6 free numbers and 2 picked, {0, 5} is
        // followed by {1, 2}.
        int j = pick - 1;
        while (j >= 0 && idx[static_cast<std::size_t>(j)] == static_cast<int>(free.size()) - pick + j) --j;
        // Each index stands at its last possible place, so the draws are used up.
        if (j < 0) break;
        ++idx[static_cast<std::size_t>(j)];
        for (int i = j + 1; i < pick; ++i) idx[static_cast<std::size_t>(i)] = idx[static_cast<std::size_t>(i - 1)] + 1;
      }
    }
  });
  // The faults are reported here, once the workers have finished, so that a failing case is named
  // by its length, code and fixed count and the others are still listed.
  for (const std::string& fault : faults)
    if (!fault.empty()) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace kvt
