// Reduction by difference during a run: the block, the greedy cover, the
// check against kept rows (indexed) against a plain scan of the rows.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include <unistd.h>

#include "conditions/engine/development_statistics.h"
#include "core/safe_file.h"
#include "development/difference_reduction.h"
#include "scan_reference.h"
#include "core/scoped_hook.h"
#include "../support/temp_home.h"

namespace kvt {
namespace {

using testing::AllColumns;
using testing::Col;
using testing::Range;

// The ordinary path of a run with R >= 2 over `passed`, starting from the
// `given` store rows.
struct DifferenceRun {
  ColumnsState c;
  std::vector<Col> overflow;
  std::vector<long> rejectRows;
  std::atomic<bool> stop{false};

  struct Collect : OverflowColumns {
    std::vector<Col>* out;
    bool Append(const ColumnNumbers& column, int&) override {
      out->push_back(column);
      return true;
    }
  } sink;

  DifferenceRun(const std::vector<Col>& given, const std::vector<Col>& passed, Long R, Long capacity) {
    sink.out = &overflow;
    c.StoreCapacity = capacity;
    c.ColumnsStore.Allocate(capacity + 10);
    for (const Col& g : given) c.ColumnsStore.Rows()[static_cast<std::size_t>(++c.StoredColumnCount)] = g;
    c.FinalColumnCount = c.StoredColumnCount;
    DifferenceReductionRun run;
    run.columns = &c;
    run.overflow = &sink;
    run.StopRequest = &stop;
    DifferenceReduction red;
    red.Begin(run, R);
    for (const Col& col : passed) {
      ++c.PassedColumnCount;
      if (c.FinalColumnCount >= 1) {
        const auto near = red.CheckAgainstKeptRows(col);
        if (near.row != 0) {
          rejectRows.push_back(near.row);
          EXPECT_EQ(red.LastNearRow, near.row);
          continue;
        }
      }
      if (red.AddToBlock(col)) {
        red.MoreColumnsPending = 1;
        red.ReduceBlockByDifference();
        EXPECT_LE(red.ReductionBlockCount(), DifferenceReduction::kBlockFloor);
      }
    }
    red.FinishRun();
    EXPECT_EQ(red.ReductionBlockCount(), 0);
  }
  std::vector<Col> Stored() const {
    std::vector<Col> v;
    for (Long r = 1; r <= c.StoredColumnCount; ++r) v.push_back(c.ColumnsStore.Rows()[static_cast<std::size_t>(r)]);
    return v;
  }
};

TEST(DifferenceReduction, RunsOverSmallPredictions) {
  struct Case {
    int last;
    Long R;
    Long kept;
  };
  for (const Case& k : {Case{10, 2, 20}, Case{10, 3, 2}, Case{12, 2, 49}}) {
    DifferenceRun run({}, AllColumns(Range(1, k.last)), k.R, 5000);
    EXPECT_EQ(run.c.FinalColumnCount, k.kept) << k.last << " R " << k.R;
    EXPECT_EQ(run.c.StoredColumnCount, k.kept);
  }
  DifferenceRun run({}, AllColumns(Range(1, 10)), 2, 5000);
  const auto kept = run.Stored();
  ASSERT_GE(kept.size(), 3u);
  EXPECT_EQ(kept[0], (Col{1, 2, 3, 4, 5}));
  EXPECT_EQ(kept[1], (Col{6, 7, 8, 9, 10}));
  EXPECT_EQ(kept[2], (Col{3, 5, 8, 9, 10}));
  // No two kept columns are near each other.
  for (std::size_t i = 0; i < kept.size(); ++i)
    for (std::size_t j = i + 1; j < kept.size(); ++j) EXPECT_LT(testing::Common(kept[i], kept[j]), 4);
}

TEST(DifferenceReduction, FirstReductionAtTheSixHundredAndFirstColumn) {
  CoverBlock probe;
  ColumnsState c;
  c.StoreCapacity = 5000;
  c.ColumnsStore.Allocate(5000);
  DifferenceReductionRun run;
  run.columns = &c;
  DifferenceReduction red;
  red.Begin(run, 2);
  const auto columns = AllColumns(Range(1, 16));
  for (int i = 0; i < 600; ++i) EXPECT_FALSE(red.AddToBlock(columns[static_cast<std::size_t>(i)]));
  EXPECT_TRUE(red.AddToBlock(columns[600]));
  red.MoreColumnsPending = 1;
  red.ReduceBlockByDifference();
  EXPECT_LE(red.ReductionBlockCount(), 400);
  EXPECT_GT(c.FinalColumnCount, 0);
  EXPECT_EQ(c.FinalColumnCount, c.StoredColumnCount);
}

TEST(DifferenceReduction, EqualScoresKeepTheFirstRowOfTheBlock) {
  ColumnsState c;
  c.StoreCapacity = 10;
  c.ColumnsStore.Allocate(10);
  DifferenceReductionRun run;
  run.columns = &c;
  DifferenceReduction red;
  red.Begin(run, 2);
  // Three columns far from each other: equal scores of 1.
  red.AddToBlock(Col{20, 21, 22, 23, 24});
  red.AddToBlock(Col{1, 2, 3, 4, 5});
  red.AddToBlock(Col{30, 31, 32, 33, 34});
  red.ReduceBlockByDifference();
  ASSERT_EQ(c.StoredColumnCount, 3);
  EXPECT_EQ(c.ColumnsStore.Rows()[1], (Col{20, 21, 22, 23, 24}));
  // The last row moved into the freed first place.
  EXPECT_EQ(c.ColumnsStore.Rows()[2], (Col{30, 31, 32, 33, 34}));
  EXPECT_EQ(c.ColumnsStore.Rows()[3], (Col{1, 2, 3, 4, 5}));
}

TEST(DifferenceReduction, AnswersAndKeepsAsTheScanOnRandomRuns) {
  std::mt19937 rng(2026);
  for (int trial = 0; trial < 24; ++trial) {
    const Long R = 2 + trial % 4;
    const int top = 11 + static_cast<int>(rng() % 6);
    auto passed = AllColumns(Range(1, top));
    std::shuffle(passed.begin(), passed.end(), rng);
    passed.resize(std::min<std::size_t>(passed.size(), 1500 + rng() % 800));
    std::vector<Col> given;
    for (int g = static_cast<int>(rng() % 4); g > 0; --g) given.push_back(passed[rng() % passed.size()]);
    const Long capacity = static_cast<Long>(given.size()) + static_cast<Long>(rng() % 40);
    DifferenceRun mine(given, passed, R, capacity);
    testing::DifferenceRunScan scan;
    scan.Run(given, passed, static_cast<int>(R), capacity);
    ASSERT_EQ(mine.rejectRows, scan.rejectRows) << "trial " << trial;
    ASSERT_EQ(mine.c.FinalColumnCount, scan.final) << "trial " << trial;
    ASSERT_EQ(mine.Stored(), std::vector<Col>(scan.store.begin() + 1, scan.store.end())) << "trial " << trial;
    ASSERT_EQ(mine.overflow, scan.overflow) << "trial " << trial;
  }
}

TEST(DifferenceReduction, KeptRowRejectsEqualColumnAndOverflowIsNotConsulted) {
  ColumnsState c;
  c.StoreCapacity = 1;
  c.ColumnsStore.Allocate(5);
  c.ColumnsStore.Rows()[1] = Col{1, 2, 3, 4, 5};
  c.StoredColumnCount = 1;
  c.FinalColumnCount = 1;
  std::vector<Col> overflow;
  DifferenceRun::Collect sink;
  sink.out = &overflow;
  DifferenceReductionRun run;
  run.columns = &c;
  run.overflow = &sink;
  DifferenceReduction red;
  red.Begin(run, 1);  // R 1: only an equal row is near
  EXPECT_EQ(red.CheckAgainstKeptRows(Col{1, 2, 3, 4, 5}).row, 1);
  EXPECT_EQ(red.CheckAgainstKeptRows(Col{1, 2, 3, 4, 6}).row, 0);
  // The store is full: a kept column goes to the overflow, and is not
  // compared with later columns.
  EXPECT_TRUE(red.KeepReducedColumn(Col{7, 8, 9, 10, 11}));
  EXPECT_EQ(overflow.size(), 1u);
  EXPECT_EQ(red.CheckAgainstKeptRows(Col{7, 8, 9, 10, 11}).row, 0);
}

TEST(DifferenceReduction, StopDuringScoringKeepsNothing) {
  ColumnsState c;
  c.StoreCapacity = 5000;
  c.ColumnsStore.Allocate(5000);
  std::atomic<bool> stop{false};
  int yields = 0;
  DifferenceReductionRun run;
  run.columns = &c;
  run.StopRequest = &stop;
  run.yield = [&] {
    ++yields;
    stop = true;
  };
  DifferenceReduction red;
  red.Begin(run, 2);
  const auto columns = AllColumns(Range(1, 16));
  for (int i = 0; i <= 600; ++i) red.AddToBlock(columns[static_cast<std::size_t>(i)]);
  red.MoreColumnsPending = 1;
  red.ReduceBlockByDifference();
  EXPECT_EQ(yields, 1);
  EXPECT_EQ(red.ReductionBlockCount(), 601);
  EXPECT_EQ(c.FinalColumnCount, 0);
  EXPECT_EQ(c.StoredColumnCount, 0);
  // And the end of a stopped run does not reduce what is left.
  red.FinishRun();
  EXPECT_EQ(red.ReductionBlockCount(), 601);
}

TEST(DifferenceReduction, KeptColumnsAreCountedInTheStatistics) {
  ColumnsState c;
  c.StoreCapacity = 100;
  c.ColumnsStore.Allocate(100);
  DevelopmentStatistics stats;
  EraseDevelopmentStatistics(stats);
  ConditionInputs inputs;
  ColumnEvaluator evaluator(inputs);
  DifferenceReductionRun run;
  run.columns = &c;
  run.statistics = &stats;
  run.evaluator = &evaluator;
  DifferenceReduction red;
  red.Begin(run, 3);
  for (const Col& col : AllColumns(Range(1, 9))) red.AddToBlock(col);
  red.FinishRun();
  // Row 0 of the value grid counts each number of each counted column.
  long numbers = 0;
  for (int n = 0; n <= 55; ++n) numbers += stats.ValueGridDistribution(0, n);
  EXPECT_EQ(numbers, 5L * c.FinalColumnCount);
  EXPECT_GT(c.FinalColumnCount, 0);
}

TEST(DifferenceReduction, FullDiskWhileKeepingStopsTheRun) {
  struct FailingSink : OverflowColumns {
    int appended = 0;
    bool Append(const ColumnNumbers&, int& error) override {
      if (++appended < 3) return true;
      error = kErrorDiskFull;
      return false;
    }
  } sink;
  ColumnsState c;
  c.StoreCapacity = 2;
  c.ColumnsStore.Allocate(2);
  DifferenceReductionRun run;
  run.columns = &c;
  run.overflow = &sink;
  DifferenceReduction red;
  red.Begin(run, 2);
  for (const Col& col : AllColumns(Range(1, 14))) red.AddToBlock(col);
  red.FinishRun();
  EXPECT_TRUE(red.Failed());
  EXPECT_TRUE(red.Stopped());
  EXPECT_EQ(red.ErrorNumber(), kErrorDiskFull);
  EXPECT_EQ(sink.appended, 3);  // the selection ends at the failure
  EXPECT_EQ(c.StoredColumnCount, 2);

  const MessageRequest m = RunFailureMessage(red.ErrorNumber());
  EXPECT_EQ(m.caption, "Disco pieno:");
  EXPECT_EQ(m.lines[2], "Spazio sul disco esaurito elaborazione interrotta");
  const MessageRequest other = RunFailureMessage(9, "scrivere a chi cura il programma");
  EXPECT_EQ(other.caption, "Errore:");
  EXPECT_EQ(other.lines[0], "Errore  imprevisto  N° =  9");
  EXPECT_EQ(other.lines[1], "scrivere a chi cura il programma");
  EXPECT_EQ(other.lines[2], "con il numero dell'errore e Il nome");
  EXPECT_EQ(other.lines[3], "della finestra dove si e verificato grazie.");
}

TEST(DifferenceReduction, OverflowWriterOnAFullDisk) {
  kvt::testing::TempHome folder;
  const auto home = folder.path();
  {
    OverflowLineWriter writer(home / "kvt.kvt");
    int error = 0;
    EXPECT_TRUE(writer.Append(Col{1, 5, 12, 33, 41}, error));
    {
      ScopedHook diskFull(SimulateDiskFullAfter, 0LL);
      EXPECT_FALSE(writer.Commit(error));
    }
    EXPECT_EQ(error, kErrorDiskFull);
  }
}

TEST(DifferenceReduction, OverflowLineForm) {
  std::string line;
  AppendOverflowLine(line, Col{1, 5, 12, 33, 41});
  EXPECT_EQ(line, " 1  5  12  33  41 \r\n");
}

TEST(ColumnDifferenceCheck, RejectsAsTheScanOfKeptRows) {
  std::mt19937 rng(8);
  for (Long maxShared = 0; maxShared <= 3; ++maxShared) {
    ColumnMatrix store;
    store.Allocate(300);
    ColumnDifferenceCheck check;
    check.Begin(store, 0, maxShared);
    Long stored = 0;
    for (const Col& col : AllColumns(Range(1, 13))) {
      bool reject = false;
      for (Long r = 1; r <= stored && !reject; ++r)
        reject = testing::Common(store.Rows()[static_cast<std::size_t>(r)], col) > maxShared;
      ASSERT_EQ(check.Rejects(col), reject);
      if (!reject && stored < 300) {
        store.Rows()[static_cast<std::size_t>(++stored)] = col;
        check.NoteStoredRow(col);
      }
    }
  }
}

}  // namespace
}  // namespace kvt
