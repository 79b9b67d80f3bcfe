// The orthogonal development: the table route through the lookup and the one
// mapper, and the greedy route (packing, completion, fill) with its stops,
// its full store and its counts, checked against a plain model of the loops.
#include "reduced/orthogonal_development.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "conditions/engine/run_utilities.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "../support/temp_home.h"
#include "../support/engine_home.h"
#include "../support/stopped_runs.h"

namespace kvt {
namespace {

// Records what a run sends to the window. The maps keep the last text for each index and the
// vectors keep the calls in order. Develop assigns a fresh object before its run, so what a test
// reads afterwards belongs to that run alone.
class BoardHooks : public ShellHooks {
 public:
  std::map<int, std::string> counters;
  std::map<int, std::string> panels;
  // Stays at -1 until a run sets a colour; the table test relies on this to show that its route
  // sets none.
  long colour = -1;
  std::vector<long> widths;
  bool progressShown = false;
  std::vector<MessageRequest> shown;
  void SetBoardCounter(int index, const std::string& text) override { counters[index] = text; }
  void SetStatusPanel(int panel, const std::string& text) override { panels[panel] = text; }
  void SetReducedCounterColour(long c) override { colour = c; }
  void SetRunProgress(int owner, long width, const std::string&) override {
    if (owner == 0) widths.push_back(width);
  }
  // Once true it stays true: hiding the bar at the end of the run does not clear it, so a test can
  // ask afterwards whether it was ever shown.
  void SetBoardRunProgressVisible(bool visible) override { progressShown = progressShown || visible; }
  int ShowMessage(const MessageRequest& m) override {
    shown.push_back(m);
    return 1;
  }
};

// The program's engines as far as the orthogonal development goes; the
// outcome is applied after the run's end, as the program posts it.
class Engines : public DevelopmentEngines {
 public:
  Engines(const std::filesystem::path& home, ShellHooks* hooks) : engine(home, hooks) {}
  // Counts before handing the run on, so a test can tell that a development went through this
  // engine exactly once.
  void DevelopOrthogonal(EngineRun& run) override {
    ++orthogonalRuns;
    engine.DevelopOrthogonal(run);
  }
  OrthogonalEngine engine;
  int orthogonalRuns = 0;
};

class OrthogonalDevelopmentTest : public ::testing::Test {
 protected:
  // The home path comes first because the state and the engine are both built on it. Both are also
  // given the address of hooks, which stays valid since Develop assigns to that object in place.
  void SetUp() override {
    home = folder_.path();
    // No store is allocated here, so a test can still change StoreCapacity before it calls
    // Develop, as those with 100 rows and with the full capacity do.
    testing::PrepareEngineState(*s, home, &hooks, 200000, /*allocateStore=*/false);
    engines_ = std::make_unique<Engines>(home, &hooks);
    s->system.ColumnPrice = Currency::FromUnits(1);
  }

  // Marks the prediction: 0 is out of play, 1 in play, 2 fixed. The fixed marks are written last,
  // so a number given in both lists ends up fixed. The fixed count is set from the list and must
  // agree with the marks, hence no repeats in it.
  void Play(const std::vector<int>& numbers, const std::vector<int>& fixed = {}) {
    for (int n = 1; n <= 55; ++n) s->system.Prediction[n] = 0;
    for (int n : numbers) s->system.Prediction[n] = 1;
    for (int n : fixed) s->system.Prediction[n] = 2;
    s->system.PredictionFixedCount = static_cast<Long>(fixed.size());
  }
  // One complete development: fresh hooks, the run, then the outcome applied to the state. The
  // checks on columns, counts and panels read what the last step leaves, so it must come after the
  // run has returned.
  void Develop(Long choice) {
    s->system.OrthogonalChoice = choice;
    hooks = BoardHooks{};
    RedevelopSystem(*s, engines(), [this](std::int64_t done, std::int64_t total, Long columns) {
      // Most tests set no callback, and calling an empty std::function would throw.
      if (onProgress) onProgress(done, total, columns);
    });
    ApplyDevelopmentOutcome(*s, engines().engine.Outcome());
  }
  // Copies the kept columns out of the store. Row 0 is not a column: they occupy rows 1 to
  // StoredColumnCount, so a count of 3 gives rows 1, 2 and 3. A count below 1 gives an empty list
  // before any iterator is formed.
  std::vector<ColumnNumbers> Stored() const {
    const auto rows = s->columns.ColumnsStore.Rows();
    if (s->columns.StoredColumnCount < 1) return {};
    return {rows.begin() + 1, rows.begin() + 1 + s->columns.StoredColumnCount};
  }
  // The key is the file's name without its extension. Binary mode keeps the "\r\n" line ends
  // exactly as the test wrote them.
  void WriteTableFile(const std::string& key, const std::string& bytes) {
    std::filesystem::create_directories(home / "ridotti");
    std::ofstream(home / "ridotti" / (key + ".cna"), std::ios::binary) << bytes;
  }

  // Declared first and so destroyed last: the engine, the hooks and the state are gone before the
  // folder object is.
  kvt::testing::TempHome folder_;
  std::filesystem::path home;
  std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
  BoardHooks hooks;
  std::unique_ptr<Engines> engines_;
  Engines& engines() { return *engines_; }
  std::function<void(std::int64_t, std::int64_t, Long)> onProgress;
};

// Keeps the order given and does not sort, so expected columns must be written in ascending order.
ColumnNumbers Col(int a, int b, int c, int d, int e) {
  return {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c),
          static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(e)};
}

bool Holds(const ColumnNumbers& c, std::initializer_list<int> numbers) {
  for (int n : numbers)
    if (std::find(c.begin(), c.end(), n) == c.end()) return false;
  return true;
}

// Five different numbers of `inPlay`, ascending.
void ExpectColumnOf(const ColumnNumbers& c, const std::set<int>& inPlay) {
  // The ascending order is checked first because adjacent_find sees only neighbours: it finds
  // every repeated number only in a sorted column.
  EXPECT_TRUE(std::is_sorted(c.begin(), c.end()));
  EXPECT_EQ(std::adjacent_find(c.begin(), c.end()), c.end());
  for (auto n : c) EXPECT_TRUE(inPlay.count(n)) << int(n);
}

// The packing, completion and fill written as plainly as they read: every
// candidate against every kept column, every subset against every kept
// column and every partial column.
std::vector<ColumnNumbers> PlainGreedy(const std::vector<std::uint8_t>& a, std::uint64_t fixedMask, int fixedFilter,
                                       int k, int m) {
  const int n = static_cast<int>(a.size());
  // Two packed columns may share at most k - 1 numbers. With k = 2 a candidate that shares two
  // numbers with a kept column is rejected, one that shares a single number is kept.
  const int limit = k - 1;
  std::vector<ColumnNumbers> kept;
  // Counts equal pairs, which is the number of shared numbers because neither side repeats one.
  const auto shared = [](const ColumnNumbers& col, const std::uint8_t* s, int size) {
    int count = 0;
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < size; ++j)
        if (col[static_cast<std::size_t>(i)] == s[j]) ++count;
    return count;
  };
  // A filter of 0 lets everything through. Otherwise exactly fixedFilter of the numbers must be
  // fixed, where bit x of the mask stands for number x. The same test serves the columns of the
  // packing and the subsets of the completion.
  const auto passes = [&](const std::uint8_t* s, int size) {
    if (fixedFilter <= 0) return true;
    int f = 0;
    for (int i = 0; i < size; ++i)
      if (fixedMask >> s[i] & 1) ++f;
    return f == fixedFilter;
  };
  // Candidates come in ascending order of position, and the first that fits is kept. The order
  // decides the result, since each kept column bars later ones.
  for (int i1 = 0; i1 < n; ++i1)
    for (int i2 = i1 + 1; i2 < n; ++i2)
      for (int i3 = i2 + 1; i3 < n; ++i3)
        for (int i4 = i3 + 1; i4 < n; ++i4)
          for (int i5 = i4 + 1; i5 < n; ++i5) {
            const ColumnNumbers c{a[i1], a[i2], a[i3], a[i4], a[i5]};
            if (!passes(c.data(), 5)) continue;
            bool rejected = false;
            for (const ColumnNumbers& row : kept)
              if (shared(row, c.data(), 5) > limit) {
                rejected = true;
                break;
              }
            if (!rejected) kept.push_back(c);
          }
  // A column under construction: it starts with the m numbers of one subset and leaves the list as
  // soon as it holds five.
  struct Partial {
    int size;
    std::uint8_t places[5];
  };
  std::vector<Partial> partials;
  // Positions of the current subset, starting at 0 to m - 1. This needs m no larger than n, and no
  // larger than 4, the size of s below.
  std::vector<int> idx(static_cast<std::size_t>(m));
  for (int i = 0; i < m; ++i) idx[static_cast<std::size_t>(i)] = i;
  for (;;) {
    std::uint8_t s[4];
    for (int i = 0; i < m; ++i) s[i] = a[static_cast<std::size_t>(idx[static_cast<std::size_t>(i)])];
    bool covered = false;
    // A subset is covered once a kept column shares at least k numbers with it. Columns closed
    // during this stage are in kept too, so they cover later subsets.
    for (const ColumnNumbers& row : kept) covered = covered || shared(row, s, m) > limit;
    if (passes(s, m) && !covered) {
      bool placed = false;
      // No break after a placement: one subset is offered to each partial in turn and may grow
      // several. A partial that already holds the whole subset does not count as a placement, so
      // a2 a7 starts a new partial although a1 a6 a7 a2 holds both.
      for (std::size_t slot = 0; slot < partials.size(); ++slot) {
        Partial& p = partials[slot];
        std::vector<std::uint8_t> missing;
        for (int i = 0; i < m; ++i)
          if (std::find(p.places, p.places + p.size, s[i]) == p.places + p.size) missing.push_back(s[i]);
        if (!missing.empty() && p.size + static_cast<int>(missing.size()) <= 5) {
          for (auto x : missing) p.places[p.size++] = x;
          placed = true;
        }
        if (p.size == 5) {
          ColumnNumbers c{p.places[0], p.places[1], p.places[2], p.places[3], p.places[4]};
          std::sort(c.begin(), c.end());
          kept.push_back(c);
          // The last partial moves into the freed slot and the loop then steps past it, so it is
          // not offered the current subset. With seven numbers and k = m = 2, a5 a6 closes a2 a7
          // a4 a6, and a4 a7 moves up without growing. The order of the partials, and with it the
          // columns, depends on this.
          if (slot + 1 != partials.size()) partials[slot] = partials.back();
          partials.pop_back();
        }
      }
      if (!placed) {
        Partial p{m, {}};
        std::copy(s, s + m, p.places);
        partials.push_back(p);
      }
    }
    // Next subset in ascending order: find the rightmost position that can still rise, raise it
    // and restart those after it. With n = 7 and m = 2, positions 0 6 become 1 2; after 5 6 none
    // can rise and the loop ends.
    int i = m - 1;
    while (i >= 0 && idx[static_cast<std::size_t>(i)] == n - m + i) --i;
    if (i < 0) break;
    ++idx[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < m; ++j) idx[static_cast<std::size_t>(j)] = idx[static_cast<std::size_t>(j - 1)] + 1;
  }
  // A new generator in each call makes the draws repeat. One generator serves all the partials, so
  // their order decides which numbers each receives.
  ShuffleGenerator generator;
  for (const Partial& p : partials) {
    ColumnNumbers c{};
    std::copy(p.places, p.places + p.size, c.begin());
    for (int place = p.size; place < 5; ++place) {
      std::uint8_t x = 0;
      // A number already in the column is drawn again, and the rejected draw is used up too. The
      // loop can end only if a holds at least five different numbers.
      do {
        x = a[static_cast<std::size_t>(static_cast<int>(generator.Uniform() * n))];
      } while (std::find(c.begin(), c.begin() + place, x) != c.begin() + place);
      c[static_cast<std::size_t>(place)] = x;
    }
    std::sort(c.begin(), c.end());
    kept.push_back(c);
  }
  return kept;
}

// What one run of the two stages leaves: the columns in the order kept, how it ended, and how many
// came from the packing, from closed partials and from the fill.
struct StagesRun {
  std::vector<ColumnNumbers> columns;
  OrthogonalGreedy::End end;
  Long packed, closed, filled;
};
// Drives OrthogonalGreedy directly on a store of its own, without the prediction, the table lookup
// or the hooks. It takes k and passes k - 1, the most that two packed columns may share.
StagesRun RunStages(const std::vector<std::uint8_t>& a, std::uint64_t fixedMask, int fixedFilter, int k, int m,
                    Long capacity = 200000) {
  ColumnsState c;
  c.StoreCapacity = capacity;
  c.ColumnsStore.Allocate(capacity);
  std::atomic<bool> stop{false};
  OrthogonalGreedy g({a, fixedMask, fixedFilter, k - 1, m}, c, stop, {});
  // The completion works on what the packing kept, so it runs only if Pack reports success.
  if (g.Pack()) g.CompleteOrthogonalGuarantee();
  StagesRun out{{}, g.Ended(), g.Packed(), g.Closed(), g.Filled()};
  const auto rows = c.ColumnsStore.Rows();
  out.columns.assign(rows.begin() + 1, rows.begin() + 1 + c.StoredColumnCount);
  return out;
}

std::vector<std::uint8_t> Numbers(std::initializer_list<int> list) { return {list.begin(), list.end()}; }

// The packing keeps a1 to a5; any other five would share at least three numbers with it. The pairs
// with a6 or a7 are left. They close two columns, and a4 a7 remains as the one partial to be
// filled with draws.
TEST(OrthogonalGreedy, StagesOnSevenNumbersPackCloseAndFill) {
  const auto a = Numbers({3, 8, 11, 20, 31, 42, 50});  // a1..a7
  const StagesRun r = RunStages(a, 0, 0, 2, 2);
  ASSERT_EQ(r.columns.size(), 4u);
  EXPECT_EQ(r.columns[0], Col(3, 8, 11, 20, 31));
  EXPECT_EQ(r.columns[1], Col(3, 8, 11, 42, 50));  // a1 a6, grown by a7, a2 and a3
  EXPECT_EQ(r.columns[2], Col(8, 20, 31, 42, 50));
  EXPECT_TRUE(Holds(r.columns[3], {20, 50}));  // a4 a7 filled
  ExpectColumnOf(r.columns[3], {a.begin(), a.end()});
  EXPECT_EQ(r.packed, 1);
  EXPECT_EQ(r.closed, 2);
  EXPECT_EQ(r.filled, 1);
  // Every pair of the seven numbers lies in a column.
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = i + 1; j < a.size(); ++j)
      EXPECT_TRUE(std::any_of(r.columns.begin(), r.columns.end(),
                              [&](const ColumnNumbers& c) { return Holds(c, {a[i], a[j]}); }))
          << int(a[i]) << " " << int(a[j]);
}

// Compares 162 settings with the plain model: nine sizes, each with nine guarantees without fixed
// numbers, six with one and three with two.
TEST(OrthogonalGreedy, IndexedStagesGiveThePlainLoopsColumnsForEveryChoice) {
  struct Guarantee {
    int k, m;
  } const guarantees[] = {{4, 4}, {3, 3}, {2, 2}, {3, 4}, {2, 4}, {1, 4}, {2, 3}, {1, 3}, {1, 2}};
  for (int n = 8; n <= 16; ++n)
    for (int fixed = 0; fixed <= 2; ++fixed)
      for (const Guarantee& g : guarantees) {
        if (fixed >= g.k) continue;  // such a prediction takes the single column
        SCOPED_TRACE(::testing::Message() << "n " << n << " fixed " << fixed << " k " << g.k << " m " << g.m);
        std::vector<std::uint8_t> a;
        // The numbers are 2, 5, 8 and so on, up to 47 for n = 16, so a number differs from its
        // position and a mix-up of the two would show.
        for (int i = 0; i < n; ++i) a.push_back(static_cast<std::uint8_t>(2 + 3 * i));
        std::uint64_t fixedMask = 0;
        // Fixed numbers sit at positions 3 and 5, which are 11 and 17; both exist from n = 8 on.
        for (int f = 0; f < fixed; ++f) fixedMask |= 1ull << a[static_cast<std::size_t>(3 + 2 * f)];
        const StagesRun r = RunStages(a, fixedMask, fixed, g.k, g.m);
        EXPECT_EQ(r.end, OrthogonalGreedy::End::Running);
        // Exact equality: the order of the columns and the drawn numbers must agree, not just the
        // set.
        EXPECT_EQ(r.columns, PlainGreedy(a, fixedMask, fixed, g.k, g.m));
        EXPECT_EQ(static_cast<Long>(r.columns.size()), r.packed + r.closed + r.filled);
      }
}

TEST(OrthogonalGreedy, AStoreThatFillsInTheCompletionEndsTheStage) {
  std::vector<std::uint8_t> a;
  for (int i = 1; i <= 14; ++i) a.push_back(static_cast<std::uint8_t>(i));
  const std::size_t all = RunStages(a, 0, 0, 1, 2).columns.size();  // 2 packed, 3 more
  ASSERT_EQ(all, 5u);
  // Four rows are one short of the five columns. Five rows are just enough, and a store filled
  // exactly to its end does not count as full.
  EXPECT_EQ(RunStages(a, 0, 0, 1, 2, 4).end, OrthogonalGreedy::End::StoreFull);
  EXPECT_EQ(RunStages(a, 0, 0, 1, 2, 5).end, OrthogonalGreedy::End::Running);
}

// Guarantee 1 of 2 allows no shared number, so the packing keeps two columns and a11 to a14 are
// left. Their pairs grow three partials: a11 a12 a13 a14, then a12 a13 a14, then a13 a14. None
// reaches five, so draws fill all three.
TEST_F(OrthogonalDevelopmentTest, ChoiceNineOnFourteenAndTwelveNumbersPacksTwoAndCompletesTheRest) {
  std::vector<int> a;
  for (int i = 1; i <= 14; ++i) a.push_back(4 * i - 1);  // 3, 7, ..., 55
  Play(a);
  Develop(9);
  EXPECT_EQ(engines().orthogonalRuns, 1);
  EXPECT_EQ(s->system.SystemTitle, "Ortogonale Gar.1  con 2 Numeri");
  const auto first = Stored();
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(first[0], Col(a[0], a[1], a[2], a[3], a[4]));
  EXPECT_EQ(first[1], Col(a[5], a[6], a[7], a[8], a[9]));
  EXPECT_TRUE(Holds(first[2], {a[10], a[11], a[12], a[13]}));
  EXPECT_TRUE(Holds(first[3], {a[11], a[12], a[13]}));
  EXPECT_TRUE(Holds(first[4], {a[12], a[13]}));
  for (const ColumnNumbers& c : first) ExpectColumnOf(c, {a.begin(), a.end()});
  EXPECT_EQ(s->columns.FinalColumnCount, 5);
  EXPECT_EQ(s->columns.TotalColumnCount, 5);
  EXPECT_EQ(s->columns.PassedColumnCount, 0);
  EXPECT_EQ(hooks.colour, 12632319);
  EXPECT_TRUE(hooks.progressShown);
  EXPECT_EQ(hooks.counters[3], " 5");
  EXPECT_EQ(hooks.panels[4], "Colonne finali =  5");
  EXPECT_EQ(s->system.SystemCostText, FormatSystemCostText(s->system.ColumnPrice, 1, 5));
  EXPECT_EQ(hooks.counters[2], s->system.SystemCostText);
  EXPECT_EQ(s->system.DevelopmentDone, -1);
  EXPECT_EQ(s->columns.UnsavedColumns, -1);

  Develop(9);  // the same columns, drawn numbers included
  EXPECT_EQ(Stored(), first);

  // With twelve numbers only the pair a11 a12 is left after the two packed columns, which gives
  // one filled column and three in all.
  a.resize(12);
  Play(a);
  Develop(9);
  const auto twelve = Stored();
  ASSERT_EQ(twelve.size(), 3u);
  EXPECT_TRUE(Holds(twelve[2], {a[10], a[11]}));
  ExpectColumnOf(twelve[2], {a.begin(), a.end()});
}

// One column is enough when just five numbers are in play, as in the first two cases, or when the
// fixed numbers reach the guarantee, as in the third with two fixed for a guarantee of 2. Choice
// 10 has a bare title and takes the first five numbers.
TEST_F(OrthogonalDevelopmentTest, TheNoTableKeyGivesOneColumnMappedOntoThePrediction) {
  struct Case {
    std::vector<int> free, fixed;
    Long choice;
    ColumnNumbers column;
    const char* title;
  } const cases[] = {
      {{4, 9, 17, 30, 41}, {}, 4, Col(4, 9, 17, 30, 41), "Ortogonale Gar.3  con 4 Numeri"},
      {{2, 9}, {11, 20, 33}, 1, Col(2, 9, 11, 20, 33), "Ortogonale Gar.4  con 4 Numeri"},
      {{1, 2, 3, 4}, {50, 51}, 3, Col(1, 3, 4, 50, 51), "Ortogonale Gar.2  con 2 Numeri"},
      {{5, 6, 7, 8, 9, 10, 11, 12}, {}, 10, Col(5, 6, 7, 8, 9), "Ortogonale "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Play(c.free, c.fixed);
    Develop(c.choice);
    EXPECT_EQ(s->reduced.ReducedKey, "R0N00F0G00V00");
    EXPECT_EQ(s->system.SystemTitle, c.title);
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored()[0], c.column);
    EXPECT_EQ(s->columns.FinalColumnCount, 1);
    EXPECT_EQ(hooks.counters[3], " 1");
    EXPECT_FALSE(s->run.StopRequest.load());
  }
}

TEST_F(OrthogonalDevelopmentTest, SevenNumbersChoiceFourTakeTheTableAndResetTheSettingsItDoesNotUse) {
  Play({1, 2, 3, 4, 5, 6, 7});
  // Pairs of guarantee setting and the reduction factor expected after the run: 5, 3 and 2 give 1,
  // 3 and 4, and a setting of 0 gives 1. The other settings are put back in each round because the
  // run resets them.
  for (const auto& [guarantee, factor] : std::vector<std::pair<Long, Long>>{{3, 3}, {0, 1}, {5, 1}, {2, 4}}) {
    SCOPED_TRACE(guarantee);
    s->system.GuaranteeSetting = guarantee;
    s->system.ReductionPercent = 40.0f;
    s->system.ColumnDifferenceOn = 1;
    s->system.ColumnDifference = 2;
    Develop(4);
    EXPECT_EQ(s->reduced.ReducedKey, "O5N07F0G34V01");
    EXPECT_EQ(Stored(), (std::vector<ColumnNumbers>{Col(1, 2, 3, 4, 7), Col(1, 4, 5, 6, 7), Col(2, 3, 4, 5, 6)}));
    EXPECT_EQ(s->columns.FinalColumnCount, 3);
    EXPECT_EQ(s->columns.StoredColumnCount, 3);
    EXPECT_EQ(s->columns.TotalColumnCount, 3);
    EXPECT_EQ(s->columns.PassedColumnCount, 0);
    EXPECT_EQ(s->system.ReductionPercent, 100.0f);
    EXPECT_EQ(s->system.ReductionFactor, factor);
    EXPECT_EQ(s->system.ColumnDifferenceOn, 0);
    EXPECT_EQ(s->system.ColumnDifference, 0);
    EXPECT_EQ(s->system.SystemCostText, FormatSystemCostText(s->system.ColumnPrice, 1, 3));
    EXPECT_EQ(hooks.colour, -1);  // the table route leaves the counter's colour
  }
}

TEST_F(OrthogonalDevelopmentTest, ATableThatDoesNotFitIsReportedAndLeavesNoColumns) {
  std::vector<int> a;
  for (int n = 1; n <= 16; ++n) a.push_back(n);
  Play(a);
  // Twenty positions for sixteen numbers.
  WriteTableFile("O5N16F0G44V01", "1 2 3 4 5\r\n6 7 8 9 10\r\n1112131415\r\n1617181920\r\n");
  Develop(1);
  ASSERT_EQ(hooks.shown.size(), 1u);
  EXPECT_EQ(hooks.shown[0].caption, "Ridotto manomesso:");
  EXPECT_EQ(hooks.shown[0].lines[3], "Nome ridotto = O5N16F0G44V01");
  EXPECT_EQ(s->columns.StoredColumnCount, 0);
  EXPECT_EQ(s->columns.FinalColumnCount, 0);
  // A refused table leaves the stop request set; the second Develop below shows that the next run
  // starts with it cleared.
  EXPECT_TRUE(s->run.StopRequest.load());
  EXPECT_EQ(hooks.panels[4], "Colonne finali = 0");

  // The same file with rows that fit: its columns.
  WriteTableFile("O5N16F0G44V01", "1 2 3 4 5\r\n1 2 3 4 30\r\n");
  Develop(1);
  // The file has six different positions, 1 to 5 and 30, and 30 becomes number 6. A position above
  // 16 is thus accepted, while twenty different ones were not.
  EXPECT_EQ(Stored(), (std::vector<ColumnNumbers>{Col(1, 2, 3, 4, 5), Col(1, 2, 3, 4, 6)}));
  EXPECT_FALSE(s->run.StopRequest.load());
}

// A column has five places, so six fixed numbers cannot all lie in one.
TEST_F(OrthogonalDevelopmentTest, SixFixedNumbersAreNotCompatibleAndLeaveNoColumns) {
  Play({1, 2, 3}, {10, 11, 12, 13, 14, 15});
  Develop(3);
  ASSERT_FALSE(hooks.shown.empty());
  EXPECT_EQ(hooks.shown[0].caption, "Ridotto non compatibile:");
  EXPECT_EQ(s->columns.StoredColumnCount, 0);
  EXPECT_TRUE(s->run.StopRequest.load());
}

TEST_F(OrthogonalDevelopmentTest, AStopInThePackingOrTheCompletionLeavesNoColumns) {
  std::vector<int> a;
  for (int n = 1; n <= 20; ++n) a.push_back(n);
  Play(a);
  // Totals: C(20, 5) while packing, C(20, 4) while completing.
  for (const std::int64_t stage : {Binomial(20, 5), Binomial(20, 4)}) {
    SCOPED_TRACE(stage);
    Long keptBeforeStop = 0;
    onProgress = [&](std::int64_t, std::int64_t total, Long columns) {
      // The total tells the stages apart: 15504 candidates in the packing, 4845 subsets in the
      // completion. Reports of the other stage pass without a stop.
      if (total != stage) return;
      keptBeforeStop = columns;
      s->run.StopRequest.store(true);
    };
    Develop(1);
    // Shows that columns had been kept when the stop came, so the zeros below mean they were
    // dropped.
    EXPECT_GT(keptBeforeStop, 0);
    EXPECT_EQ(s->columns.StoredColumnCount, 0);
    EXPECT_EQ(s->columns.FinalColumnCount, 0);
    EXPECT_EQ(s->columns.TotalColumnCount, 0);
    EXPECT_EQ(hooks.counters[2], "0");
    EXPECT_EQ(hooks.counters[3], " 0");
    EXPECT_EQ(hooks.panels[4], "Colonne finali = 0");
    EXPECT_TRUE(s->run.StopRequest.load());
    // A stop by request ends silently, unlike a full store, which shows a message.
    EXPECT_TRUE(hooks.shown.empty());
  }
}

// One engine for every run, as the program keeps one: a finished run, one
// stopped at a chosen moment (on a thread of its own, the stop pressed there
// or from the window's thread) and a finished one again: every finished run
// keeps the same columns in the same order.
TEST_F(OrthogonalDevelopmentTest, EveryFullRunAfterAStopKeepsTheSameColumns) {
  std::vector<int> a;
  for (int n = 1; n <= 20; ++n) a.push_back(n);
  Play(a);
  // Set by hand because the rounds below start their runs without Develop.
  s->system.OrthogonalChoice = 1;
  testing::FullAndStoppedRounds(*s, engines(), [&]() -> const DevelopmentOutcome& { return engines().engine.Outcome(); },
                                6, 20);
}

TEST_F(OrthogonalDevelopmentTest, AFullStoreStopsThePackingWithItsMessage) {
  std::vector<int> a;
  for (int n = 1; n <= 20; ++n) a.push_back(n);
  Play(a);
  // Far fewer rows than the packing needs for twenty numbers at choice 1, so the run ends there
  // and its hundred columns are not kept.
  s->columns.StoreCapacity = 100;
  Develop(1);
  ASSERT_EQ(hooks.shown.size(), 1u);
  EXPECT_EQ(hooks.shown[0].caption, "Interruzione calcolo:");
  EXPECT_EQ(hooks.shown[0].lines[1], "E stato superato il numero di");
  EXPECT_EQ(hooks.shown[0].lines[2], "colonne accettate: 100");
  EXPECT_EQ(hooks.shown[0].lines[3], "Calcolo interrotto");
  EXPECT_EQ(s->columns.StoredColumnCount, 0);
  EXPECT_EQ(s->columns.FinalColumnCount, 0);
  EXPECT_TRUE(s->run.StopRequest.load());
}

TEST_F(OrthogonalDevelopmentTest, FiftyFiveNumbersWithoutTableFilesGiveTheGreedyCounts) {
  std::vector<int> a;
  for (int n = 1; n <= 55; ++n) a.push_back(n);
  Play(a);
  s->columns.StoreCapacity = kFullStoreCapacity;
  Develop(1);
  ASSERT_EQ(s->columns.StoredColumnCount, 84830);
  EXPECT_EQ(s->columns.FinalColumnCount, 84830);
  // Checks the guarantee itself: each of the 341055 sets of four numbers must lie whole in some
  // column. A column holds five such sets, so no fewer than 68211 columns could do it.
  SubsetCountIndex index;
  index.Reset(4);
  for (const ColumnNumbers& c : Stored()) index.Add(c);
  for (int i1 = 1; i1 <= 55; ++i1)
    for (int i2 = i1 + 1; i2 <= 55; ++i2)
      for (int i3 = i2 + 1; i3 <= 55; ++i3)
        for (int i4 = i3 + 1; i4 <= 55; ++i4) {
          const std::uint8_t q[4] = {static_cast<std::uint8_t>(i1), static_cast<std::uint8_t>(i2),
                                     static_cast<std::uint8_t>(i3), static_cast<std::uint8_t>(i4)};
          ASSERT_TRUE(index.SharesWithSubset(q, 4)) << i1 << " " << i2 << " " << i3 << " " << i4;
        }
  // The count 11 is 55 / 5: columns with no number in common use up all the numbers, and nothing
  // is left to complete.
  for (const auto& [choice, count] : std::vector<std::pair<Long, Long>>{{4, 2395}, {6, 11}, {8, 11}, {9, 11}}) {
    Develop(choice);
    EXPECT_EQ(s->columns.StoredColumnCount, count) << choice;
  }
}

// The three parts add up to 84830, the count that the full development gives for the same numbers.
TEST(OrthogonalGreedy, FiftyFiveNumbersChoiceOneSplitsIntoPackedClosedAndFilled) {
  std::vector<std::uint8_t> a;
  for (int n = 1; n <= 55; ++n) a.push_back(static_cast<std::uint8_t>(n));
  const StagesRun r = RunStages(a, 0, 0, 4, 4, kFullStoreCapacity);
  EXPECT_EQ(r.packed, 54547);
  EXPECT_EQ(r.closed, 30262);
  EXPECT_EQ(r.filled, 21);
}

}  // namespace
}  // namespace kvt
