#include "development/engine/recompute_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "conditions/engine/column_values.h"
#include "conditions/engine/condition_inputs.h"
#include "core/program_state.h"
#include "core/scoped_hook.h"
#include "core/shared_tables.h"
#include "core/text_file.h"
#include "development/cover_lookahead.h"
#include "development/difference_reduction.h"
#include "engine/family_fixture.h"
#include "system/system_file.h"
#include "../support/stopped_runs.h"
#include "../support/temp_home.h"

namespace kvt {
namespace {

class RecomputeHooks : public ShellHooks {
 public:
  std::map<int, std::string> counters;
  std::map<int, std::string> panels;
  std::vector<long> widths;
  std::vector<std::string> labels;
  void SetBoardCounter(int index, const std::string& text) override { counters[index] = text; }
  void SetStatusPanel(int panel, const std::string& text) override { panels[panel] = text; }
  void SetRunProgress(int, long width, const std::string& label) override {
    widths.push_back(width);
    labels.push_back(label);
  }
  std::vector<std::string> messages;
  int ShowMessage(const MessageRequest& m) override {
    messages.push_back(m.caption + "|" + m.lines[0]);
    return 1;
  }
};

ColumnNumbers Col(int a, int b, int c, int d, int e) {
  return {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c),
          static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(e)};
}

// Distinct columns spread over 1..55, in a fixed order that is not sorted.
std::vector<ColumnNumbers> SpreadColumns(int count) {
  std::vector<ColumnNumbers> out;
  std::uint32_t x = 12345;
  while (static_cast<int>(out.size()) < count) {
    std::uint64_t seen = 0;
    ColumnNumbers c{};
    for (int k = 0; k < 5;) {
      x = x * 1103515245u + 12345u;
      const int n = 1 + static_cast<int>((x >> 16) % 55);
      if ((seen >> n) & 1u) continue;
      seen |= 1ull << n;
      c[static_cast<std::size_t>(k++)] = static_cast<std::uint8_t>(n);
    }
    std::sort(c.begin(), c.end());
    out.push_back(c);
  }
  return out;
}

class RecomputeRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(home / "kvt");
    Prepare();
  }
  void Prepare() {
    s->home = home;
    FillStartupTables(s->tables);
    FillStartupSystemTables(*s);
    s->hooks = &hooks;
    s->columns.StoreCapacity = 100000;
    for (int n = 1; n <= 10; ++n) s->system.Prediction[n] = 1;
    s->system.CurrentSystemName = "prova";
    s->system.RecomputeRequest = 1;
  }

  // Every number of 1..numbers in play, reduced by the cover of factor 2;
  // PrepareCover on a new state.
  void CoverNumbers(int numbers) {
    for (int n = 1; n <= numbers; ++n) s->system.Prediction[n] = 1;
    s->system.ReductionFactor = 2;
    s->system.ReductionPercent = 100.0f;
  }
  void PrepareCover(int numbers) {
    s = std::make_unique<ProgramState>();
    Prepare();
    CoverNumbers(numbers);
  }

  // The columns file as the system save writes it (" 1  5  12 33 41").
  void WriteColumnsFile(const std::vector<ColumnNumbers>& columns) {
    std::string text;
    for (const ColumnNumbers& c : columns) {
      for (std::uint8_t n : c) {
        std::string field = Str(n);
        field.resize(3, ' ');
        text += field;
      }
      text += "\r\n";
    }
    WriteText(text);
  }
  void WriteText(const std::string& text) {
    std::ofstream(home / "kvt" / "prova.cna", std::ios::binary) << text;
  }
  void Recompute(const RunProgress& progress = {}) {
    RecomputeEngine engine(home, &hooks);
    RedevelopSystem(*s, engine, progress);
    ApplyDevelopmentOutcome(*s, engine.Outcome());
    outcome = engine.Outcome();
  }
  std::vector<ColumnNumbers> Stored() const {
    const auto rows = s->columns.ColumnsStore.Rows();
    return {rows.begin() + 1, rows.begin() + 1 + s->columns.StoredColumnCount};
  }
  std::string Overflow() const {
    std::ifstream f(home / "kvt" / "kvt.kvt", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  const std::vector<std::string>& Messages() const { return hooks.messages; }

  kvt::testing::TempHome folder_;
  std::filesystem::path home = folder_.path();
  std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
  RecomputeHooks hooks;
  DevelopmentOutcome outcome;
};

TEST_F(RecomputeRunTest, NothingInPlayKeepsEveryColumnInFileOrderAndOverflowsBeyondTheStore) {
  std::vector<ColumnNumbers> columns = SpreadColumns(300);
  columns[100] = Col(1, 5, 12, 33, 41);
  WriteColumnsFile(columns);
  Recompute();
  EXPECT_EQ(Stored(), columns);
  EXPECT_EQ(s->columns.PassedColumnCount, 300);
  EXPECT_EQ(s->columns.TotalColumnCount, 300);
  EXPECT_EQ(hooks.panels[4], "Colonne finali =  300");
  EXPECT_EQ(s->system.SystemTitle, "Sistema Rielaborato");
  EXPECT_EQ(s->columns.ColumnsToSave, -1);
  EXPECT_EQ(Overflow(), "");

  s->columns.StoreCapacity = 100;
  Recompute();
  EXPECT_EQ(Stored(), std::vector<ColumnNumbers>(columns.begin(), columns.begin() + 100));
  std::string expected;
  for (std::size_t i = 100; i < columns.size(); ++i) AppendOverflowLine(expected, columns[i]);
  const std::string overflow = Overflow();
  EXPECT_EQ(overflow, expected);
  EXPECT_EQ(overflow.substr(0, 20), " 1  5  12  33  41 \r\n");
  EXPECT_EQ(s->columns.TotalColumnCount, 300);
}

TEST_F(RecomputeRunTest, AStopDiscardsTheRunAndAnEmptyFileGivesNoColumn) {
  WriteColumnsFile(SpreadColumns(6000));
  Recompute([this](std::int64_t, std::int64_t, Long) { s->run.StopRequest = true; });
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(s->columns.StoredColumnCount, 0);
  EXPECT_EQ(s->columns.PassedColumnCount, 0);
  EXPECT_EQ(s->columns.FinalColumnCount, 0);
  EXPECT_EQ(s->columns.TotalColumnCount, 0);
  EXPECT_EQ(hooks.panels[4], "Colonne finali = 0");

  WriteText("");
  Recompute();
  EXPECT_FALSE(outcome.stopped);
  EXPECT_EQ(s->columns.TotalColumnCount, 0);
  EXPECT_EQ(hooks.panels[4], "Colonne finali =  0");
}

TEST_F(RecomputeRunTest, AFileThatHoldsNoColumnsEndsTheRunWithTheErrorBox) {
  const struct {
    const char* text;
    int error;
  } cases[] = {
      {"1 2 3 4 56\r\n", 9},          {"1 2 3 4 0\r\n", 9},   {"1 2 3 4 4\r\n", 9},
      {"1 2 3 4 5\r\n6 7\r\n", 62},   {"1 2 x 4 5\r\n", 13},
  };
  for (const auto& c : cases) {
    WriteText(c.text);
    hooks.messages.clear();
    s->run.CloseRequest = 0;
    Recompute();
    EXPECT_TRUE(outcome.stopped) << c.text;
    EXPECT_EQ(s->columns.StoredColumnCount, 0) << c.text;
    // The failure ends the run as a stop and asks the windows to close it:
    // no live recount starts again after it.
    EXPECT_EQ(s->run.CloseRequest, kCloseDuringRun) << c.text;
    EXPECT_TRUE(s->run.StopRequest.load()) << c.text;
    EXPECT_EQ(Messages(), std::vector<std::string>{"Errore!|Errore  imprevisto  N° = " + Str(c.error)}) << c.text;
  }
  std::filesystem::remove(home / "kvt" / "prova.cna");
  hooks.messages.clear();
  Recompute();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Errore!|Errore  imprevisto  N° =  53"});

  // Separators at the end are no column; a line's numbers are taken sorted.
  WriteText("41 3 30 10 17\r\n1,2,3,4,5\r\n\r\n   \r\n");
  hooks.messages.clear();
  s->run.CloseRequest = 0;
  Recompute();
  EXPECT_TRUE(hooks.messages.empty());
  EXPECT_EQ(s->run.CloseRequest, 0);
  EXPECT_FALSE(s->run.StopRequest.load());
  EXPECT_EQ(Stored(), (std::vector<ColumnNumbers>{Col(3, 10, 17, 30, 41), Col(1, 2, 3, 4, 5)}));
}

TEST_F(RecomputeRunTest, CoverReductionKeepsTheColumnThatStandsForTheMost) {
  s->system.ReductionFactor = 2;
  s->system.ReductionPercent = 100.0f;
  WriteColumnsFile({Col(1, 2, 3, 4, 5), Col(1, 2, 3, 4, 6), Col(1, 2, 3, 5, 7)});
  Recompute();
  EXPECT_EQ(Stored(), std::vector<ColumnNumbers>{Col(1, 2, 3, 4, 5)});
  EXPECT_EQ(s->columns.FinalColumnCount, 1);
  EXPECT_EQ(s->columns.PassedColumnCount, 3);

  // Ten passed columns in three groups of near columns: three kept.
  WriteColumnsFile({Col(1, 2, 3, 4, 5), Col(1, 2, 3, 4, 6), Col(1, 2, 3, 4, 7), Col(1, 2, 3, 4, 8),
                    Col(10, 11, 12, 13, 14), Col(10, 11, 12, 13, 15), Col(10, 11, 12, 13, 16),
                    Col(20, 21, 22, 23, 24), Col(20, 21, 22, 23, 25), Col(20, 21, 22, 23, 26)});
  Recompute();
  EXPECT_EQ(s->columns.FinalColumnCount, 3);
  EXPECT_EQ(s->columns.RepresentedColumnCount, 10);
  EXPECT_EQ(hooks.counters[8], "3,33 ");
  EXPECT_EQ(hooks.counters[9], " 10");
  EXPECT_EQ(hooks.panels[4], "Colonne finali =  3");
}

TEST_F(RecomputeRunTest, CoverReductionInBatchesLeavesNoPassedColumnUncovered) {
  // More than a batch of pending columns: every passed column shares at
  // least 6 - R numbers with a kept one among the last kept.
  s->system.ReductionFactor = 3;
  s->system.ReductionPercent = 100.0f;
  const std::vector<ColumnNumbers> columns = SpreadColumns(9000);
  WriteColumnsFile(columns);
  Recompute();
  const std::vector<ColumnNumbers> kept = Stored();
  ASSERT_GT(kept.size(), 1u);
  EXPECT_EQ(static_cast<Long>(kept.size()), s->columns.FinalColumnCount);
  EXPECT_LT(kept.size(), columns.size());
  for (const ColumnNumbers& c : columns) {
    bool covered = false;
    for (const ColumnNumbers& k : kept) covered = covered || SharedNumbers(ColumnMask(c), ColumnMask(k)) >= 3;
    ASSERT_TRUE(covered);
  }
}

// Every column of the numbers 1..numbers, in the order of a development.
std::vector<ColumnNumbers> EveryColumnOf(int numbers) {
  std::vector<ColumnNumbers> out;
  for (int a = 1; a <= numbers - 4; ++a)
    for (int b = a + 1; b <= numbers - 3; ++b)
      for (int c = b + 1; c <= numbers - 2; ++c)
        for (int d = c + 1; d <= numbers - 1; ++d)
          for (int e = d + 1; e <= numbers; ++e) out.push_back(Col(a, b, c, d, e));
  return out;
}

// One recompute engine for every run, as the program keeps one: every column
// of `numbers` numbers as the save writes them, reduction factor 2, a full
// run and then one stopped at a chosen moment (on a thread of its own, the
// stop pressed there or from the window's thread), round after round, with
// the crews' leaders held now and then. Every full run keeps `kept` columns,
// the same in the same order.
class RecomputeStopsTest : public RecomputeRunTest {
 protected:
  void RoundTrips(int numbers, int rounds, std::size_t kept) {
    WriteColumnsFile(EveryColumnOf(numbers));
    CoverNumbers(numbers);
    const testing::HeldCrewLeaders held;
    RecomputeEngine engine(home, &hooks);
    testing::FullAndStoppedRounds(*s, engine, [&]() -> const DevelopmentOutcome& { return engine.Outcome(); }, rounds,
                                  static_cast<std::uint32_t>(numbers), static_cast<Long>(kept));
  }
};

TEST_F(RecomputeStopsTest, EveryFullRunAfterAStopKeepsTheSameColumns) {
  RoundTrips(30, 12, 3263);
}

// The whole of 55 numbers (3,478,761 columns) keeps 60,918. KVT_STOP_ROUNDS
// asks for more rounds than the two of the test command.
TEST_F(RecomputeStopsTest, EveryColumnOfFiftyFiveKeeps60918ColumnsAfterEveryStop) {
  const char* asked = std::getenv("KVT_STOP_ROUNDS");
  const int rounds = asked && std::atoi(asked) >= 1 ? std::atoi(asked) : 2;
  RoundTrips(55, rounds, 60918);
}

// The greedy cover keeps the same columns in the same order on one worker
// and on many: every column of 24 numbers, in the order of a development,
// through many batches.
TEST_F(RecomputeRunTest, TheCoverKeepsTheSameColumnsOnOneWorkerAndOnMany) {
  const char* old = std::getenv("KVT_THREADS");
  const std::string saved = old ? old : "";
  WriteColumnsFile(EveryColumnOf(24));
  std::vector<std::vector<ColumnNumbers>> kept;
  for (const char* threads : {"1", "8"}) {
    setenv("KVT_THREADS", threads, 1);
    PrepareCover(24);
    Recompute();
    kept.push_back(Stored());
    // A stop seen at the first progress ends the run with nothing kept.
    Recompute([this](std::int64_t, std::int64_t, Long) { s->run.StopRequest = true; });
    EXPECT_TRUE(outcome.stopped) << threads;
    EXPECT_EQ(s->columns.TotalColumnCount, 0) << threads;
    s->run.StopRequest = false;
  }
  if (saved.empty()) unsetenv("KVT_THREADS");
  else setenv("KVT_THREADS", saved.c_str(), 1);
  ASSERT_GT(kept[0].size(), 1000u);
  EXPECT_EQ(kept[1], kept[0]);
}

// KVT_THREADS set for the life of a scope.
class ScopedThreads {
 public:
  explicit ScopedThreads(int threads) {
    const char* old = std::getenv("KVT_THREADS");
    had_ = old != nullptr;
    if (had_) saved_ = old;
    setenv("KVT_THREADS", std::to_string(threads).c_str(), 1);
  }
  ~ScopedThreads() {
    if (had_) setenv("KVT_THREADS", saved_.c_str(), 1);
    else unsetenv("KVT_THREADS");
  }

 private:
  bool had_ = false;
  std::string saved_;
};

// The parts of a file ahead are read by workers while the columns before
// are kept: the columns kept, the columns read before a fault, its error,
// and a stop while parts are still being read, are the same on any count
// of workers and for parts of any size, also when parts begin inside a
// column.
TEST_F(RecomputeRunTest, ReadingAheadWhileKeepingKeepsTheSameColumnsAndFaults) {
  std::string lines;  // the save's layout, five numbers a line
  for (const ColumnNumbers& c : SpreadColumns(3000)) {
    for (std::uint8_t n : c) {
      std::string field = Str(n);
      field.resize(3, ' ');
      lines += field;
    }
    lines += "\r\n";
  }
  std::string loose;  // columns over lines, and lines of seven numbers
  int item = 0;
  for (const ColumnNumbers& c : SpreadColumns(3000))
    for (std::uint8_t n : c) loose += std::to_string(n) + (++item % 7 == 0 ? "\n" : n % 3 == 0 ? "," : " ");
  const std::string half = lines.substr(0, lines.size() / 2);
  const std::string texts[] = {lines,
                               loose,
                               half + " 1  2  3  4 60\r\n" + lines,  // a fault in the middle
                               loose.substr(0, loose.size() / 2) + " x " + loose,
                               lines + " 1  2  3",                  // the file ends inside a column
                               loose + "1 2 3 4\n",
                               half + half + " 7  7  8  9 10\r\n"};
  for (const std::string& text : texts) {
    const ColumnList expected = ReadColumnList(text, 1);
    WriteText(text);
    for (const std::size_t partBytes : {std::size_t{1} << 20, std::size_t{64}, std::size_t{1001}}) {
      const ScopedHook parts(SetRecomputePartBytes, partBytes);
      for (const int threads : {1, 2, 3, 8}) {
        const ScopedThreads scoped(threads);
        s = std::make_unique<ProgramState>();
        Prepare();
        // A reduction by percentage: every column is kept as it passes.
        s->system.ReductionFactor = 2;
        s->system.ReductionPercent = 50.0f;
        hooks.messages.clear();
        RecomputeEngine engine(home, &hooks);
        RedevelopSystem(*s, engine, {});
        const std::string where = std::to_string(text.size()) + " / " + std::to_string(partBytes) + " / " +
                                  std::to_string(threads);
        EXPECT_EQ(engine.ColumnsRead(), static_cast<Long>(expected.columns.size())) << where;
        if (expected.error == 0) {
          EXPECT_TRUE(hooks.messages.empty()) << where;
          EXPECT_EQ(Stored(), expected.columns) << where;
        } else {
          EXPECT_EQ(Messages(), std::vector<std::string>{"Errore!|Errore  imprevisto  N° = " + Str(expected.error)})
              << where;
          EXPECT_EQ(s->columns.StoredColumnCount, 0) << where;
        }
      }
    }
  }

  // The cover over parts of a few lines: the same columns in the same
  // order on every count of workers, and a stop while parts are still
  // being read keeps nothing.
  WriteColumnsFile(EveryColumnOf(22));
  std::vector<ColumnNumbers> first;
  for (const std::size_t partBytes : {std::size_t{1} << 20, std::size_t{170}, std::size_t{4099}}) {
    const ScopedHook parts(SetRecomputePartBytes, partBytes);
    for (const int threads : {1, 2, 3, 8}) {
      const ScopedThreads scoped(threads);
      PrepareCover(22);
      Recompute();
      if (first.empty()) first = Stored();
      EXPECT_EQ(Stored(), first) << partBytes << " / " << threads;
      Recompute([this](std::int64_t, std::int64_t, Long) { s->run.StopRequest = true; });
      EXPECT_TRUE(outcome.stopped) << partBytes << " / " << threads;
      EXPECT_EQ(s->columns.TotalColumnCount, 0) << partBytes << " / " << threads;
      s->run.StopRequest = false;
    }
  }
  EXPECT_GT(first.size(), 500u);
}

// The cover by factor 2 of a file read in parts on more threads is looked
// at ahead by a worker, whose keys most blocks' scorings take: the columns
// kept and their order are those of one thread, also when reductions keep
// more columns than the look may count on (the looks are then void), and
// a stop while looking keeps nothing.
TEST_F(RecomputeRunTest, TheCoverLookedAtAheadKeepsTheColumnsOfOneThread) {
  WriteColumnsFile(EveryColumnOf(30));  // 142,506 columns, in parts of 256 KB
  const ScopedHook parts(SetRecomputePartBytes, std::size_t{1} << 18);
  const auto run = [&](int threads, Long& made) {
    const ScopedThreads scoped(threads);
    PrepareCover(30);
    RecomputeEngine engine(home, &hooks);
    RedevelopSystem(*s, engine, {});
    made = engine.ScoringsWithMadeKeys();
    return Stored();
  };
  Long made = -1;
  const std::vector<ColumnNumbers> expected = run(1, made);
  EXPECT_EQ(made, 0);
  ASSERT_GT(expected.size(), 2000u);
  {
    // The keeping waiting for every look, so that the looks are used
    // whatever the machine runs late.
    const ScopedHook waits(SetCoverLookaheadWaits, true);
    // A spare of the whole 2,000: no kept column is sure to stay.
    for (const std::size_t spare : {std::size_t{256}, std::size_t{3}, std::size_t{2000}}) {
      const ScopedHook spareHook(SetCoverLookaheadSpare, spare);
      for (const int threads : {2, 3}) {
        const std::string where = std::to_string(spare) + " / " + std::to_string(threads);
        EXPECT_EQ(run(threads, made), expected) << where;
        // Blocks of some 2,500 columns in parts of some 15,000: most lie in
        // one part, where the look has them whole.
        if (spare == 256) {
          EXPECT_GT(made, 20) << where;
        }
      }
    }
  }
  // Going on without the looks that come late, as the program does.
  EXPECT_EQ(run(3, made), expected);
  // A stop in the middle of the looks.
  const ScopedThreads scoped(3);
  PrepareCover(30);
  Recompute([this](std::int64_t read, std::int64_t, Long) {
    if (read > 60000) s->run.StopRequest = true;
  });
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(s->columns.TotalColumnCount, 0);
  s->run.StopRequest = false;
}

TEST_F(RecomputeRunTest, DifferenceModeRejectsColumnsSharingTooMuchWithStoredOnes) {
  s->system.ColumnDifference = 3;
  WriteColumnsFile({Col(1, 2, 3, 4, 5), Col(1, 2, 3, 6, 7), Col(1, 2, 6, 7, 8)});
  Recompute();
  EXPECT_EQ(Stored(), (std::vector<ColumnNumbers>{Col(1, 2, 3, 4, 5), Col(1, 2, 6, 7, 8)}));
  EXPECT_EQ(s->columns.FinalColumnCount, 2);
  EXPECT_EQ(s->system.SystemTitle, "Differ. tra Colonne 3");

  s->system.ColumnDifference = 0;
  s->system.GuaranteeSetting = 23;
  Recompute();
  EXPECT_EQ(s->system.ColumnDifference, 3);
  EXPECT_EQ(s->system.SystemTitle, "Differ. tra Colonne 3");
}

TEST_F(RecomputeRunTest, DevelopedAndRecomputedUnderAColumnDifferenceKeepTheSameColumns) {
  for (int n = 11; n <= 16; ++n) s->system.Prediction[n] = 1;
  s->system.ColumnDifference = 3;
  s->system.RecomputeRequest = 0;
  s->columns.ColumnsStore.Allocate(s->columns.StoreCapacity);
  DevelopmentEngine developer(home, &hooks);
  RedevelopSystem(*s, developer);
  const std::vector<ColumnNumbers> developed = Stored();
  ASSERT_GT(developed.size(), 5u);

  std::vector<ColumnNumbers> integral;
  for (int a = 1; a <= 16; ++a)
    for (int b = a + 1; b <= 16; ++b)
      for (int c = b + 1; c <= 16; ++c)
        for (int d = c + 1; d <= 16; ++d)
          for (int e = d + 1; e <= 16; ++e) integral.push_back(Col(a, b, c, d, e));
  WriteColumnsFile(integral);
  s->system.RecomputeRequest = 1;
  s->system.ColumnDifference = 3;
  Recompute();
  EXPECT_EQ(Stored(), developed);
}

TEST_F(RecomputeRunTest, ConditionsJudgeTheColumnsAndDelaySumsBeyondTheTableAreNotJudged) {
  // "Somma" 111 from 100 to 120, and "Somma Ritardi" 114 with every cell
  // accepted only up to 100: the delay sum of every column is 5 * 60 = 300.
  s->conditions.ConditionActive[111] = 1;
  for (int v = 100; v <= 120; ++v) s->conditions.SumTable(1, v) = 1;
  s->conditions.ConditionActive[114] = 1;
  for (int v = 0; v <= 100; ++v) s->conditions.SumTable(4, v) = 1;
  for (int n = 1; n <= 55; ++n) s->archive.RecomputedDelays[n] = 60;
  const std::vector<ColumnNumbers> columns = SpreadColumns(3000);
  WriteColumnsFile(columns);
  Recompute();
  std::vector<ColumnNumbers> expected;
  for (const ColumnNumbers& c : columns) {
    const int sum = c[0] + c[1] + c[2] + c[3] + c[4];
    if (sum >= 100 && sum <= 120) expected.push_back(c);
  }
  ASSERT_FALSE(expected.empty());
  EXPECT_FALSE(outcome.stopped);
  EXPECT_EQ(Stored(), expected);
}

TEST_F(RecomputeRunTest, ACurrentDelaySumOf211OrMoreIsNotJudged) {
  // Id 141 accepts only the sums up to 50; a column of 1..5 whose delays add
  // up to 211 passes it, one adding up to 60 is rejected.
  s->conditions.ConditionActive[141] = 1;
  for (int v = 0; v <= 50; ++v) s->conditions.AmbataDelaySumState[v] = 1;
  for (int n = 1; n <= 55; ++n) s->archive.CurrentDelays[n] = 12;
  s->archive.CurrentDelays[1] = 211 - 4 * 12;
  WriteColumnsFile({Col(1, 2, 3, 4, 5), Col(2, 3, 4, 5, 6), Col(6, 7, 8, 9, 10)});
  Recompute();
  EXPECT_FALSE(outcome.stopped);
  EXPECT_EQ(Stored(), std::vector<ColumnNumbers>{Col(1, 2, 3, 4, 5)});
}

TEST_F(RecomputeRunTest, ProgressFollowsTheColumnsReadOfTheSourceCount) {
  WriteColumnsFile(SpreadColumns(2500));
  s->columns.RecomputeSourceCount = 10000;
  Recompute();
  // The board's bar: a quarter of 4,290 twips after 2,500 of 10,000.
  ASSERT_GE(hooks.widths.size(), 2u);
  EXPECT_EQ(hooks.widths[0], 30);
  EXPECT_EQ(hooks.widths[1], 1072);

  hooks.widths.clear();
  hooks.labels.clear();
  s->run.RecountOwner = 1;
  s->system.ColumnDifference = 0;
  Recompute();
  ASSERT_FALSE(hooks.widths.empty());
  EXPECT_EQ(hooks.widths[0], 600);
  EXPECT_EQ(hooks.labels[0], "Sistema 2500");
}

TEST_F(RecomputeRunTest, ReElaboratingASavedSystemWithItsConditionsKeepsOnlyThePassingColumns) {
  // A saved system: 400 columns and a sum range in play.
  const std::vector<ColumnNumbers> columns = SpreadColumns(400);
  s->columns.ColumnsStore.Allocate(s->columns.StoreCapacity);
  for (const ColumnNumbers& c : columns) s->columns.ColumnsStore.Rows()[static_cast<std::size_t>(++s->columns.StoredColumnCount)] = c;
  s->columns.TotalColumnCount = s->columns.StoredColumnCount;
  s->columns.ColumnsToSave = -1;
  s->system.SaveColumnsWithSystem = 1;
  s->system.RecomputeRequest = 0;
  s->conditions.ConditionActive[111] = 1;
  for (int v = 90; v <= 130; ++v) s->conditions.SumTable(1, v) = 1;
  ASSERT_TRUE(WriteSystemFile(*s));

  // The systems manager's "with its own conditions": an ordinary read, then
  // the re-elaboration mode; the next development re-filters the columns.
  s = std::make_unique<ProgramState>();
  Prepare();
  s->system.RecomputeRequest = 0;
  ASSERT_TRUE(ReadSystemFile(*s));
  s->system.RecomputeRequest = 1;
  s->columns.RecomputeSourceCount = s->columns.TotalColumnCount;
  ASSERT_EQ(s->columns.TotalColumnCount, 400);
  Recompute();
  std::vector<ColumnNumbers> expected;
  for (const ColumnNumbers& c : columns) {
    const int sum = c[0] + c[1] + c[2] + c[3] + c[4];
    if (sum >= 90 && sum <= 130) expected.push_back(c);
  }
  ASSERT_FALSE(expected.empty());
  ASSERT_LT(expected.size(), columns.size());
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(s->columns.TotalColumnCount, static_cast<Long>(expected.size()));
}

TEST(ColumnListTest, ReadingInPartsGivesWhatOnePartGives) {
  std::string big;
  for (const ColumnNumbers& c : SpreadColumns(500)) {
    for (std::uint8_t n : c) big += std::to_string(n) + (n % 3 == 0 ? "," : " ");
    big += (c[0] % 2 == 0 ? "\r\n" : "\n");
  }
  const std::string texts[] = {big, big + "1 2 3", big + "4 5 6 7 x\r\n", big.substr(0, big.size() / 2) + " 60 " + big,
                               "41 3 30 10 17\r\n1,2,3,4,5\r\n\r\n  ", "", "  \r\n"};
  for (const std::string& text : texts) {
    const ColumnList one = ReadColumnList(text, 1);
    for (int threads : {2, 3, 7}) {
      const ColumnList parts = ReadColumnList(text, threads);
      EXPECT_EQ(parts.columns, one.columns) << threads;
      EXPECT_EQ(parts.error, one.error) << threads;
    }
  }
  EXPECT_EQ(ReadColumnList(big, 4).columns.size(), 500u);
  EXPECT_EQ(ReadColumnList(big + "1 2 3", 4).error, 62);
  EXPECT_EQ(ReadColumnList(big + "4 5 6 7 x\r\n", 4).error, 13);
  EXPECT_EQ(ReadColumnList(big.substr(0, big.size() / 2) + " 60 " + big, 4).error, 9);
  EXPECT_EQ(ReadColumnList("41 3 30 10 17\r\n1,2,3,4,5\r\n\r\n  ", 3).columns,
            (std::vector<ColumnNumbers>{Col(3, 10, 17, 30, 41), Col(1, 2, 3, 4, 5)}));
}

// Items of one, two and more digits, the program's own line layout and
// items split between parts of a few characters each.
TEST(ColumnListTest, ItemFormsAndTinyParts) {
  struct Case {
    std::string text;
    std::vector<ColumnNumbers> columns;
    int error;
  };
  const Case cases[] = {
      {" 1  2 12 45 55\r\n 7 13 22 31 40\r\n", {Col(1, 2, 12, 45, 55), Col(7, 13, 22, 31, 40)}, 0},
      {"1  2  12 45 55 \r\n9  8  7  6  5  \r\n", {Col(1, 2, 12, 45, 55), Col(5, 6, 7, 8, 9)}, 0},
      {" 1234  5  6  7 \r\n", {}, 9},                      // fields run together
      {" 1  2  3  4  5\r\n\r\n 6  7  8  9 10\r\n 0 11 12 13 14\r\n", {Col(1, 2, 3, 4, 5), Col(6, 7, 8, 9, 10)}, 9},
      {"055 001 2 3 4", {Col(1, 2, 3, 4, 55)}, 0},          // leading zeros
      {"1 2 3 4 5 0 6 7 8 9", {Col(1, 2, 3, 4, 5)}, 9},     // 0 is out of range
      {"1 2 3 4 56", {}, 9},                                // so is 56
      {"1 2 3 4 100", {}, 9},                               // and three digits
      {"1 2 3 4 5a", {}, 13},                               // not a number
      {"1 2 3 4 4", {}, 9},                                 // repeated
      {"9 8 7 6 5 4 3", {Col(5, 6, 7, 8, 9)}, 62},          // ends inside a column
      {"5\n4\n3\n2\n1\n10\n20", {Col(1, 2, 3, 4, 5)}, 62},  // a column over lines
  };
  for (const Case& c : cases)
    for (int threads : {1, 2, 5, 16}) {
      const ColumnList list = ReadColumnList(c.text, threads);
      EXPECT_EQ(list.columns, c.columns) << c.text << " / " << threads;
      EXPECT_EQ(list.error, c.error) << c.text << " / " << threads;
    }
}

TEST(RecomputeEvaluatorTest, ValuesOfTheCellStateConditionsAndFilterColumns) {
  ProgramState s;
  FillStartupTables(s.tables);
  FillStartupSystemTables(s);
  const ColumnEvaluator evaluator(FillConditionInputs(s));
  const ColumnValues v = evaluator.Evaluate(Col(1, 2, 3, 4, 5));
  const int expected[20] = {2, 1, 3, 1, 2, 3, 4, 2, 2, 0, 2, 1, 0, 0, 4, 2, 2, 4, 0, 4};
  for (int id = 1; id <= 20; ++id) EXPECT_EQ(v.value[id], expected[id - 1]) << "id " << id;

  const FilterColumnScore score =
      ScoreOnFilterColumn(Col(3, 5, 10, 12, 20), (1ull << 3) | (1ull << 10) | (1ull << 20));
  EXPECT_EQ(score.points, 3);
  EXPECT_EQ(score.consecutives, 3);
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

// Every family of conditions through the recompute: for each case the saved
// columns are re-filtered with that condition alone in play, and exactly the
// columns the run's column tester passes remain, in file order.
TEST_F(RecomputeRunTest, EveryConditionFamilyKeepsExactlyTheColumnsTheTesterPasses) {
  const std::vector<ColumnNumbers> columns = SpreadColumns(700);
  using Setup = std::function<void(ProgramState&)>;
  struct Case {
    std::string name;
    Setup setup;
  };
  std::vector<Case> cases;
  std::vector<std::string> constant;  // ids whose value is one for every column
  // The cell-state conditions 21 to 64 (the sequelae 23 to 33 and the parity
  // patterns 51 to 61 with a pattern set): the value most columns have is
  // excluded, every other value accepted.
  for (int id = 21; id <= 64; ++id) {
    cases.push_back({"id " + std::to_string(id), [id, &columns, &constant](ProgramState& st) {
                       auto& k = st.conditions;
                       if (id >= 23 && id <= 33) {
                         k.SequelaPatterns(id - 22, 0) = 2;  // odd then even
                         k.SequelaPatterns(id - 22, 1) = 0;
                         k.SequelaPatterns(id - 22, 2) = 1;
                       }
                       // Patterns are judged in order, as far as the last one set:
                       // those before it accept every value.
                       for (int pattern = 1; id >= 51 && pattern <= std::min(id - 50, 11); ++pattern) {
                         for (int place = 1; place <= 5; ++place)
                           k.ParityPatterns(pattern, place) = static_cast<Byte>((place + pattern) % 2);
                         for (int v = 0; v <= 5; ++v) k.ConditionCellState(50 + pattern, v) = 1;
                       }
                       k.ConditionActive[id] = 1;
                       const ColumnEvaluator evaluator{FillConditionInputs(st)};
                       std::array<int, 6> seen{};
                       for (const ColumnNumbers& c : columns) {
                         const int v = evaluator.Evaluate(c).value[id];
                         if (v >= 0 && v <= 5) ++seen[static_cast<std::size_t>(v)];
                       }
                       // The commonest value that not every column has; a value
                       // every column shares cannot part them.
                       int cut = -1;
                       for (int v = 0; v <= 5; ++v)
                         if (seen[static_cast<std::size_t>(v)] < static_cast<int>(columns.size()) &&
                             (cut < 0 || seen[static_cast<std::size_t>(v)] > seen[static_cast<std::size_t>(cut)]))
                           cut = v;
                       if (seen[static_cast<std::size_t>(cut)] == 0) constant.push_back("id " + std::to_string(id));
                       for (int v = 0; v <= 5; ++v) k.ConditionCellState(id, v) = v == cut ? 0 : 1;
                     }});
  }
  cases.push_back({"sum 111", [](ProgramState& st) {
                     st.conditions.ConditionActive[111] = 1;
                     for (int v = 0; v <= 265; ++v) st.conditions.SumTable(1, v) = v % 3 == 0 ? 0 : 1;
                   }});
  cases.push_back({"gap 115", [](ProgramState& st) {
                     st.conditions.ConditionActive[115] = 1;
                     for (int v = 0; v <= 55; ++v) st.conditions.GapTable(1, v) = v > 12 ? 0 : 1;
                   }});
  cases.push_back({"centre 125", [](ProgramState& st) {
                     st.conditions.ConditionActive[125] = 1;
                     for (int v = 0; v <= 55; ++v) st.conditions.CentreTable(1, v) = v % 2;
                   }});
  cases.push_back({"box 119", [](ProgramState& st) {
                     st.conditions.ConditionActive[119] = 1;
                     for (int v = 0; v <= 55; ++v) st.conditions.BoxTable(1, v) = v <= 8 ? 1 : 0;
                   }});
  cases.push_back({"pair distance 145", [](ProgramState& st) {
                     st.conditions.ConditionActive[145] = 1;
                     for (int v = 0; v <= 55; ++v) st.conditions.PairDistanceTable(1, v) = v >= 4 ? 1 : 0;
                   }});
  cases.push_back({"different digits 110", [](ProgramState& st) {
                     st.conditions.ConditionActive[110] = 1;
                     for (int v = 0; v <= 10; ++v) st.conditions.DigitCountState[v] = v >= 7 ? 1 : 0;
                   }});
  cases.push_back({"remainders 100", [](ProgramState& st) {
                     st.conditions.ConditionActive[100] = 1;
                     for (int v = 0; v <= 10; ++v) st.conditions.RemainderTable(0, v) = v == 0 ? 0 : 1;
                   }});
  cases.push_back({"tens-units sum 128", [](ProgramState& st) {
                     st.conditions.ConditionActive[128] = 1;
                     for (int v = 0; v <= 59; ++v) st.conditions.TensUnitsSumState(0, v) = v % 2;
                   }});

  std::vector<std::string> unfiltered;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s = std::make_unique<ProgramState>();
    Prepare();
    // A prediction with gaps, so that the values read in it vary.
    for (int n = 1; n <= 55; ++n) s->system.Prediction[n] = n % 3 == 0 ? 0 : 1;
    c.setup(*s);
    WriteColumnsFile(columns);
    s->columns.RecomputeSourceCount = static_cast<Long>(columns.size());
    Recompute();
    ASSERT_TRUE(Messages().empty());

    const auto tester = testing_families::TesterOf(*s);
    ColumnTester::PrefixCounts prefix = tester->MakePrefixCounts();
    ColumnValues values;
    ColumnRuleCounters counters;
    std::vector<ColumnNumbers> expected;
    for (const ColumnNumbers& col : columns)
      if (tester->Test(col, values, counters, prefix)) expected.push_back(col);
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(s->columns.TotalColumnCount, static_cast<Long>(expected.size()));
    if (expected.empty() || expected.size() == columns.size()) unfiltered.push_back(c.name);
  }
  // Each condition kept some columns and cut others, but for those whose
  // value these columns all share.
  EXPECT_EQ(unfiltered, constant);
  // (41 to 44 and 46 to 48 read the draws and runs this folder has none of.)
  EXPECT_LE(constant.size(), 7u) << ::testing::PrintToString(constant);
}

}  // namespace
}  // namespace kvt

