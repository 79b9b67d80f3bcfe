// The percentage reduction: its target, blocks, ring and spill file, the
// overflow file it reads and rewrites, and a stop or a full disk.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include <unistd.h>

#include "conditions/engine/development_statistics.h"
#include "conditions/engine/redevelopment.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "development/difference_reduction.h"
#include "development/engine/development_run.h"
#include "development/overlap_index.h"
#include "development/percentage_reduction.h"
#include "scan_reference.h"
#include "core/scoped_hook.h"
#include "../support/engine_home.h"
#include "../support/temp_home.h"

namespace kvt {
namespace {

using testing::AllColumns;
using testing::Col;
using testing::Range;

// A file that cannot be opened reads as an empty string, so a comparison with "" holds for a
// missing file as well as for an empty one.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Reads the numbers loosely with sscanf, then writes them again with AppendOverflowLine and
// compares, so a stray blank or other spacing fails. The last line needs its line end too: the
// search must find one for each line.
std::vector<Col> ParseLines(const std::string& bytes) {
  std::vector<Col> out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t e = bytes.find("\r\n", at);
    EXPECT_NE(e, std::string::npos);
    const std::string line = bytes.substr(at, e - at);
    Col c{};
    int n[5];
    EXPECT_EQ(std::sscanf(line.c_str(), "%d %d %d %d %d", &n[0], &n[1], &n[2], &n[3], &n[4]), 5);
    for (int k = 0; k < 5; ++k) c[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(n[k]);
    std::string expect;
    AppendOverflowLine(expect, c);
    EXPECT_EQ(line + "\r\n", expect);  // the line form, byte for byte
    out.push_back(c);
    at = e + 2;
  }
  return out;
}

// The tests go in the order Develop, Reduce, System: Develop lays out the store and the overflow
// file, Reduce changes both in place, System reads them back. Develop may be called again in the
// same test, as it refills the store and the file, but stop_ and shown_ carry over.
class PercentReductionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = folder_.path();
    std::filesystem::create_directories(home_ / "kvt");
    settings_.home = home_;
    EraseDevelopmentStatistics(stats_);
  }

  // The percentage path of a run: every passed column kept, the store first
  // and the overflow file beyond its capacity.
  void Develop(const std::vector<Col>& passed, Long capacity) {
    c_.StoreCapacity = capacity;
    c_.ColumnsStore.Allocate(capacity);
    c_.StoredColumnCount = 0;
    std::string lines;
    for (const Col& col : passed) {
      if (c_.StoredColumnCount < capacity) c_.ColumnsStore.Rows()[static_cast<std::size_t>(++c_.StoredColumnCount)] = col;
      else AppendOverflowLine(lines, col);
    }
    c_.PassedColumnCount = static_cast<Long>(passed.size());
    ASSERT_EQ(WriteFileReplacing(home_ / "kvt" / "kvt.kvt", lines), WriteResult::Ok);
    settings_.Prediction.Fill(0);
    for (const Col& col : passed)
      for (auto n : col) settings_.Prediction[n] = 1;
  }
  PercentReductionOutcome Reduce(Long R, Single percent) {
    settings_.ReductionFactor = R;
    settings_.ReductionPercent = percent;
    return SwiluppoRid(settings_, c_, stats_, stop_, [this](const PercentProgress& p) { shown_.push_back(p); });
  }
  // The system: store rows, then the overflow file's lines.
  std::vector<Col> System() const {
    std::vector<Col> v;
    for (Long r = 1; r <= c_.StoredColumnCount; ++r) v.push_back(c_.ColumnsStore.Rows()[static_cast<std::size_t>(r)]);
    for (const Col& col : ParseLines(ReadFile(home_ / "kvt" / "kvt.kvt"))) v.push_back(col);
    return v;
  }
  void ExpectEmptySystem() {
    EXPECT_EQ(c_.FinalColumnCount, 0);
    EXPECT_EQ(c_.PassedColumnCount, 0);
    EXPECT_EQ(c_.StoredColumnCount, 0);
    EXPECT_EQ(c_.TotalColumnCount, 0);
    EXPECT_EQ(c_.RepresentedColumnCount, 0);
    EXPECT_EQ(ReadFile(home_ / "kvt" / "kvt.kvt"), "");
  }

  kvt::testing::TempHome folder_;
  std::filesystem::path home_;
  PercentReductionSettings settings_;
  ColumnsState c_;
  DevelopmentStatistics stats_;
  std::atomic<bool> stop_{false};
  std::vector<PercentProgress> shown_;
};

TEST(PercentTarget, RoundsHalvesToEven) {
  struct Case {
    Long passed;
    Single percent;
    Long target;
  };
  // 999 at 50 per cent is 499.5, a half, and goes to the even 500. 252 at 10 per cent is 25.2 and
  // simply drops to 25.
  for (const Case& k : {Case{999, 50, 500}, Case{100, 10, 10}, Case{252, 50, 126}, Case{252, 10, 25},
                        Case{0, 50, 0}, Case{4, 50, 2}})
    EXPECT_EQ(PercentTarget(k.passed, k.percent), k.target) << k.passed << " " << k.percent;
}

TEST_F(PercentReductionTest, OneToTenAtFiftyAndTenPerCent) {
  Develop(AllColumns(Range(1, 10)), 5000);
  auto out = Reduce(2, 50);
  EXPECT_FALSE(out.stopped);
  // The target is a floor: six columns stand for 140 of the 252, past the 126 asked for. A column
  // near two kept ones counts once, or six times 26 would make 156.
  EXPECT_EQ(out.RepresentedTarget, 126);
  EXPECT_EQ(c_.FinalColumnCount, 6);
  EXPECT_EQ(c_.RepresentedColumnCount, 140);
  EXPECT_EQ(c_.StoredColumnCount, 6);
  EXPECT_EQ(c_.TotalColumnCount, 6);
  EXPECT_EQ(System().front(), (Col{1, 2, 3, 4, 5}));
  EXPECT_EQ(out.ratioText, "23,33");  // the board's own text of 140 / 6

  Develop(AllColumns(Range(1, 10)), 5000);
  out = Reduce(2, 10);
  // {1, 2, 3, 4, 5} alone is enough: under R = 2 it stands for itself and the 25 columns that
  // share four of its numbers (5 to drop times 5 to put in), 26 in all, which passes the target of
  // 25.
  EXPECT_EQ(out.RepresentedTarget, 25);
  EXPECT_EQ(c_.FinalColumnCount, 1);
  EXPECT_EQ(c_.RepresentedColumnCount, 26);
}

TEST_F(PercentReductionTest, KeepsAndRepresentsAsTheScanOnRandomInputs) {
  std::mt19937 rng(1729);
  for (int trial = 0; trial < 16; ++trial) {
    const Long R = 2 + trial % 4;
    auto passed = AllColumns(Range(1, 14 + static_cast<int>(rng() % 4)));
    std::shuffle(passed.begin(), passed.end(), rng);
    passed.resize(std::min<std::size_t>(passed.size(), 2500 + rng() % 4000));
    // Some repeats, which the ring or the store marks must catch.
    for (int d = 0; d < 50; ++d) passed.push_back(passed[rng() % passed.size()]);
    // In odd trials everything fits the store and the overflow file is empty; in even ones the
    // capacity is 500 to 3499, so that as a rule part of the columns goes to the file.
    const Long capacity = trial % 2 ? static_cast<Long>(passed.size()) + 5 : 500 + static_cast<Long>(rng() % 3000);
    const Single percent = static_cast<Single>(5 + rng() % 95);
    Develop(passed, capacity);
    // Copies for the scan, taken before Reduce, which rewrites the store and the file. The store
    // copy includes the unused row 0, hence the + 1; the overflow copy is the rest of `passed`.
    const std::vector<Col> store(c_.ColumnsStore.Rows().begin(), c_.ColumnsStore.Rows().begin() + c_.StoredColumnCount + 1);
    const std::vector<Col> overflow(passed.begin() + c_.StoredColumnCount, passed.end());
    testing::PercentScan scan;
    scan.Run(store, c_.StoredColumnCount, overflow, c_.PassedColumnCount, static_cast<int>(R), percent,
             PercentTarget(c_.PassedColumnCount, percent));
    const auto out = Reduce(R, percent);
    ASSERT_FALSE(out.stopped);
    ASSERT_EQ(out.RepresentedCount, scan.represented) << "trial " << trial;
    ASSERT_EQ(c_.FinalColumnCount, static_cast<Long>(scan.kept.size())) << "trial " << trial;
    ASSERT_EQ(System(), scan.systemOrder) << "trial " << trial;
  }
}

// Columns of 1..55 that pairwise share at most three numbers: under R = 2
// none is near another, so each one kept represents itself only.
std::vector<Col> FarColumns(std::size_t count) {
  // Goes through the columns in order and takes each one that shares fewer than four numbers with
  // those taken so far, which is what Reset(4) makes SharesWith test. Stops at count; if the
  // columns ran out first, fewer would come back.
  std::vector<Col> out;
  SubsetCountIndex index;
  index.Reset(4);
  for (const Col& c : AllColumns(Range(1, 55))) {
    if (index.SharesWith(c)) continue;
    index.Add(c);
    out.push_back(c);
    if (out.size() == count) break;
  }
  return out;
}

TEST_F(PercentReductionTest, MoreThanTenThousandKeptPassThroughTheSpillFile) {
  auto passed = FarColumns(12500);
  std::mt19937 rng(3);
  std::shuffle(passed.begin(), passed.end(), rng);
  // Repeats in the overflow lines of columns kept long before: compared
  // only with ring rows 1..KeptRingLength once the ring has wrapped.
  for (int d = 0; d < 300; ++d) passed.push_back(passed[rng() % 11000]);
  // Of the 12800 columns 11000 fill the store. The other 1500 far ones and the 300 repeats make
  // 1800 lines in the overflow file, and each repeat has its first copy in the store.
  Develop(passed, 11000);
  const std::vector<Col> store(c_.ColumnsStore.Rows().begin(), c_.ColumnsStore.Rows().begin() + c_.StoredColumnCount + 1);
  const std::vector<Col> overflow(passed.begin() + 11000, passed.end());
  testing::PercentScan scan;
  scan.Run(store, c_.StoredColumnCount, overflow, c_.PassedColumnCount, 2, 99.5f,
           PercentTarget(c_.PassedColumnCount, 99.5f));

  const auto out = Reduce(2, 99.5f);
  ASSERT_FALSE(out.stopped);
  ASSERT_GT(c_.FinalColumnCount, 11000);
  EXPECT_EQ(c_.FinalColumnCount, static_cast<Long>(scan.kept.size()));
  EXPECT_EQ(out.RepresentedCount, scan.represented);
  // The spilled columns come first, in the spill file's form.
  const auto spilled = ParseLines(ReadFile(home_ / "kvt" / "kvt2.kvt"));
  EXPECT_EQ(static_cast<Long>(spilled.size()), c_.FinalColumnCount - kKeptRingRows);
  const auto system = System();
  ASSERT_EQ(system, scan.systemOrder);
  EXPECT_TRUE(std::equal(spilled.begin(), spilled.end(), system.begin()));
  // Every kept column is in the system once; those beyond the store's
  // capacity make the new overflow file.
  std::vector<Col> sortedKept = scan.kept, sortedSystem = system;
  std::sort(sortedKept.begin(), sortedKept.end());
  std::sort(sortedSystem.begin(), sortedSystem.end());
  EXPECT_EQ(sortedKept, sortedSystem);
  EXPECT_EQ(c_.StoredColumnCount, 11000);
  EXPECT_EQ(c_.TotalColumnCount, c_.FinalColumnCount);
}

TEST_F(PercentReductionTest, OverflowFileHoldsOnlyKeptColumnsAfterwards) {
  Develop(AllColumns(Range(1, 12)), 300);  // 792 conditioned columns, 492 in the overflow file
  ASSERT_FALSE(ReadFile(home_ / "kvt" / "kvt.kvt").empty());
  const auto out = Reduce(3, 90);
  ASSERT_FALSE(out.stopped);
  // The kept columns fit the capacity of 300, so the 492 lines from before must be gone and the
  // store alone makes up the system.
  EXPECT_LE(c_.FinalColumnCount, 300);
  EXPECT_EQ(ReadFile(home_ / "kvt" / "kvt.kvt"), "");
  EXPECT_EQ(c_.TotalColumnCount, c_.StoredColumnCount);
}

TEST_F(PercentReductionTest, StopAfterABlockLeavesAnEmptySystem) {
  auto passed = AllColumns(Range(1, 16));  // 4368
  Develop(passed, 3000);
  int blocks = 0;
  // Called directly, since Reduce passes its own progress function. Only calls with `bar` set
  // count as blocks; a count of 1 shows that the stop was seen before a second block was reported.
  // The 1368 columns beyond the store sit in the file, so both have to be emptied.
  const auto out = SwiluppoRid(settings_, c_, stats_, stop_, [&](const PercentProgress& p) {
    if (p.bar) {
      ++blocks;
      stop_ = true;
    }
  });
  EXPECT_EQ(blocks, 1);
  EXPECT_TRUE(out.stopped);
  EXPECT_FALSE(out.message.has_value());
  ExpectEmptySystem();
}

TEST_F(PercentReductionTest, StopBeforeStartingKeepsNothing) {
  Develop(AllColumns(Range(1, 16)), 5000);
  stop_ = true;
  const auto out = Reduce(2, 50);
  EXPECT_TRUE(out.stopped);
  ExpectEmptySystem();
}

TEST_F(PercentReductionTest, FullDiskOnTheSpillFileStopsWithItsMessage) {
  Develop(FarColumns(10300), 20000);
  // The hook lives only inside the lambda, so the disk is full during the reduction alone. Develop
  // has to come before it, as it writes a file itself. Far columns represent only themselves, so
  // 99.9 per cent of 10300 needs 10290 kept, enough to overflow the ring and write the spill file.
  const auto out = [&] {
    ScopedHook diskFull(SimulateDiskFullAfter, 0LL);
    return Reduce(2, 99.9f);
  }();
  EXPECT_TRUE(out.stopped);
  ASSERT_TRUE(out.message.has_value());
  EXPECT_EQ(out.message->caption, "Disco pieno:");
  ExpectEmptySystem();
}

TEST_F(PercentReductionTest, MissingOverflowFileChangesNothing) {
  Develop(AllColumns(Range(1, 11)), 100);
  std::filesystem::remove(home_ / "kvt" / "kvt.kvt");
  const auto out = Reduce(2, 50);
  // A message without `stopped` means that nothing was changed: the store keeps its 100 rows and
  // the passed count its 462, unlike after a stop, where all goes to 0.
  EXPECT_FALSE(out.stopped);
  ASSERT_TRUE(out.message.has_value());
  EXPECT_EQ(c_.StoredColumnCount, 100);
  EXPECT_EQ(c_.PassedColumnCount, 462);
}

TEST_F(PercentReductionTest, ProgressAfterEachBlockAndStatistics) {
  settings_.StatisticsSwitch = 1;
  Develop(AllColumns(Range(1, 15)), 5000);  // 3003: one block of 2000, then the rest
  const auto out = Reduce(2, 100.0f - 0.5f);
  ASSERT_FALSE(out.stopped);
  ASSERT_FALSE(shown_.empty());
  const PercentProgress& last = shown_.back();
  EXPECT_TRUE(last.bar);
  EXPECT_EQ(last.total, 3003);
  EXPECT_EQ(last.systemCount, c_.FinalColumnCount);
  long numbers = 0;
  // Each kept column adds one count for each of its five numbers, so the row sums to five times
  // the columns kept.
  for (int n = 0; n <= 55; ++n) numbers += stats_.ValueGridDistribution(0, n);
  EXPECT_EQ(numbers, 5L * c_.FinalColumnCount);
}

TEST_F(PercentReductionTest, AsTheEngineAfterADevelopment) {
  Develop(AllColumns(Range(1, 15)), 1000);
  RunSnapshot snap;
  snap.system.Prediction = settings_.Prediction;
  snap.system.ReductionPercent = 50;
  snap.system.ReductionFactor = 2;
  std::vector<std::int64_t> done;
  EngineRun run{snap, c_, stats_, stop_,
                [&](std::int64_t d, std::int64_t total, Long) {
                  EXPECT_EQ(total, 3003);
                  done.push_back(d);
                },
                false, false, {}};
  RunPercentReduction(run, home_);
  EXPECT_TRUE(run.producedColumns);
  EXPECT_FALSE(run.failed);
  EXPECT_TRUE(run.messages.empty());
  ASSERT_FALSE(done.empty());
  // The target is 1502, as 50 per cent of 3003 is 1501.5 and goes to the even number. The last
  // figure reported must be the final represented count, not that of an earlier block.
  EXPECT_GE(c_.RepresentedColumnCount, PercentTarget(3003, 50));
  EXPECT_EQ(done.back(), c_.RepresentedColumnCount);

  Develop(FarColumns(10300), 20000);
  snap.system.ReductionPercent = 99.9f;
  // Develop has marked other numbers by now, 1 to 15 giving way to those of the far columns, so
  // the snapshot needs its copy renewed.
  snap.system.Prediction = settings_.Prediction;
  EngineRun failing{snap, c_, stats_, stop_, {}, false, false, {}};
  {
    ScopedHook diskFull(SimulateDiskFullAfter, 0LL);
    RunPercentReduction(failing, home_);
  }
  EXPECT_FALSE(failing.producedColumns);
  EXPECT_TRUE(failing.failed);
  ASSERT_EQ(failing.messages.size(), 1u);
  EXPECT_EQ(failing.messages[0].caption, "Disco pieno:");
}

struct BoardHooks : ShellHooks {
  std::map<int, std::string> counters;
  std::string status;
  void SetBoardCounter(int index, const std::string& text) override { counters[index] = text; }
  void SetStatusPanel(int panel, const std::string& text) override {
    if (panel == 4) status = text;
  }
};

TEST(ShowPercentReductionEnd, BoardAfterAReductionAndAfterAStop) {
  ProgramState s;
  BoardHooks hooks;
  s.hooks = &hooks;
  s.system.ColumnPrice = Currency::FromUnits(1);
  PercentReductionOutcome out;
  out.conditioned = 252;
  out.reduced = 6;
  out.shownCount = 6;
  out.RepresentedCount = 140;
  out.ratioText = "23,33";
  ShowPercentReductionEnd(s, out);
  EXPECT_EQ(hooks.counters[4], " 252");
  EXPECT_EQ(hooks.counters[3], " 6");
  EXPECT_EQ(hooks.counters[9], " 140");
  EXPECT_EQ(hooks.counters[8], "23,33");
  EXPECT_EQ(hooks.status, "Colonne finali =  6");

  PercentReductionOutcome stopped;
  stopped.stopped = true;
  ShowPercentReductionEnd(s, stopped);
  // An index never written would come back from the map as an empty string and fail against "0",
  // so the stop must set all five, and over the figures left by the call before.
  for (int i : {3, 4, 5, 8, 9}) EXPECT_EQ(hooks.counters[i], "0") << i;
  EXPECT_EQ(hooks.status, "Colonne finali = 0");
}

// Every counter the board was given, in order.
struct CounterLog : ShellHooks {
  std::vector<std::pair<int, std::string>> counters;
  std::string status;
  void SetBoardCounter(int index, const std::string& text) override { counters.emplace_back(index, text); }
  void SetStatusPanel(int panel, const std::string& text) override {
    if (panel == 4) status = text;
  }
  // Searches from the end, so it gives the text still showing when the run is over, or an empty
  // string for a counter that was never set.
  std::string Last(int index) const {
    for (auto it = counters.rbegin(); it != counters.rend(); ++it)
      if (it->first == index) return it->second;
    return "";
  }
};

TEST(PercentReductionAfterADevelopment, TheBoardShowsWhatItRemovedAndFollowsItWhileItRuns) {
  kvt::testing::TempHome folder;
  auto s = std::make_unique<ProgramState>();
  CounterLog hooks;
  testing::PrepareEngineState(*s, folder.path(), &hooks, 200000);
  for (int n = 1; n <= 20; ++n) s->system.Prediction[n] = 1;
  s->system.ReductionFactor = 2;
  s->system.ReductionPercent = 90;
  s->system.ColumnPrice = Currency::FromUnits(1);
  s->system.DrawsToPlay = 1;
  DevelopmentEngine engine(folder.path(), &hooks);
  RedevelopSystem(*s, engine);
  // 15,504 conditioned columns, 298 kept standing for 13,968 of them.
  EXPECT_EQ(hooks.Last(4), " 15504");
  EXPECT_EQ(hooks.Last(3), " 298");
  EXPECT_EQ(hooks.Last(9), " 13968");
  EXPECT_EQ(hooks.Last(8), "46,87");  // 46.872482, as the board's refresh shows it
  // The 13670 removed columns are the 13968 represented less the 298 kept. 13968 passes the target
  // of 13954, which is 90 per cent of 15504.
  EXPECT_EQ(hooks.Last(5), " 13670");
  EXPECT_EQ(hooks.status, "Colonne finali =  298");
  // While it ran, "Col. ridotte" grew block by block past the development's figure.
  std::vector<std::string> reduced;
  // Counter 3 also carries figures from the development itself, so the log counts only from the
  // point where counter 4 shows the 15504 conditioned columns.
  bool developed = false;
  for (const auto& [index, text] : hooks.counters) {
    if (index == 4 && text == " 15504") developed = true;
    if (developed && index == 3 && (reduced.empty() || reduced.back() != text)) reduced.push_back(text);
  }
  EXPECT_GE(reduced.size(), 3u);
}

}  // namespace
}  // namespace kvt
