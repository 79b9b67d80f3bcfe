// The interval range editor's core: the cleaning of a typed number, the
// commit of the edit box, the checks of "OK" and of a confirmed close, and
// the pair-delay table it writes as the engines judge it.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "conditions/editors/interval_ranges.h"
#include "conditions/engine/condition_verdicts.h"
#include "core/program_state.h"

using namespace kvt;

// Leading zeros go, a point becomes a comma, and a missing whole part becomes 0. Decimals after
// the second are cut and not rounded: 7.456 gives 7,45.
TEST(IntervalRanges, NormaliseNumberText) {
  const std::pair<const char*, const char*> cases[] = {
      {"007", "7"},      {"", "0"},       {"000", "0"},     {"12.345", "12,34"}, {",5", "0,5"},
      {"  42  ", "42"},  {"0,5", "0,5"},  {".05", "0,05"},  {"12,3", "12,3"},    {"7.456", "7,45"},
      {"10000", "10000"}, {"0.", "0,"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(NormaliseNumberText(in), out) << '"' << in << '"';
}

// The scale turns the text into the stored integer: at 100, "12,5" is kept as 1250, and at 1 the
// number is stored as it is.
TEST(IntervalRanges, CommitOfTheBox) {
  struct Case {
    const char* typed;
    int scale;
    const char* cell;
    std::int64_t stored;
  };
  // The limit looks at the whole part only. "10000,5" passes and is stored as 1000050, while
  // "10001,5" is replaced by 9999, decimals included, and stored as 999900.
  const Case cases[] = {
      {"0012", 1, "12", 12},         {"", 1, "0", 0},            {"10000", 1, "10000", 10000},
      {"10001", 1, "9999", 9999},    {"12345678", 1, "9999", 9999}, {"00000001", 1, "0", 0},
      {"000", 1, "0", 0},            {"12,5", 100, "12,5", 1250},   {"1,5", 100, "1,5", 150},
      {",05", 100, "0,05", 5},       {"0,00", 100, "0", 0},         {"10000,5", 100, "10000,5", 1000050},
      {"10001,5", 100, "9999", 999900},
  };
  for (const Case& c : cases) {
    const CommittedBound b = CommitBoundText(c.typed, c.scale);
    EXPECT_EQ(b.cellText, c.cell) << c.typed;
    EXPECT_EQ(b.stored, c.stored) << c.typed;
  }
}

// The way back from stored integer to text: 745 at scale 100 is 7,45. Decimal zeros at the end are
// dropped, so 1250 reads 12,5 and 1200 reads 12, and a negative bound shows as 0.
TEST(IntervalRanges, StoredBoundsAsCellTexts) {
  EXPECT_EQ(BoundCellText(0, 1), "0");
  EXPECT_EQ(BoundCellText(-3, 1), "0");
  EXPECT_EQ(BoundCellText(12, 1), "12");
  EXPECT_EQ(BoundCellText(1250, 100), "12,5");
  EXPECT_EQ(BoundCellText(745, 100), "7,45");
  EXPECT_EQ(BoundCellText(5, 100), "0,05");
  EXPECT_EQ(BoundCellText(1200, 100), "12");
}

namespace {

// The table reaches the conditions in s through references, so the checks under test read and
// change the same state that the tests inspect. Rows count from 0 and bounds from 1.
struct PairDelayTable : ::testing::Test {
  ProgramState s;
  IntervalTableAccess table;
  PairDelayTable() {
    auto& c = s.conditions;
    table.bound = [&c](int r, int b) -> std::int64_t { return c.PairDelayRanges(r, b); };
    table.setBound = [&c](int r, int b, std::int64_t v) { c.PairDelayRanges(r, b) = static_cast<Long>(v); };
    table.level = [&c](int r) { return static_cast<int>(c.PairDelayLevels[r]); };
    table.setLevel = [&c](int r, int l) { c.PairDelayLevels[r] = l; };
  }
  // Bounds 1 and 2 are the Min and Max of one interval, 3 and 4 those of another, and 7 and 8 the
  // recovery interval. The array counts from 0, hence the shift by one.
  void Set(int row, std::array<Long, 8> bounds, Long level = 0) {
    for (int b = 1; b <= 8; ++b) s.conditions.PairDelayRanges(row, b) = bounds[static_cast<std::size_t>(b - 1)];
    s.conditions.PairDelayLevels[row] = level;
  }
  std::array<std::int32_t, 8> Row(int row) const {
    std::array<std::int32_t, 8> r{};
    for (int b = 1; b <= 8; ++b) r[static_cast<std::size_t>(b - 1)] = s.conditions.PairDelayRanges(row, b);
    return r;
  }
};

}  // namespace

TEST_F(PairDelayTable, TheEnginesJudgeTheTypedIntervals) {
  Set(0, {10, 20, 30, 40, 0, 0, 0, 0});
  ColumnRuleCounters c;
  EXPECT_TRUE(IntervalVerdict(15, Row(0), 0, c));
  EXPECT_TRUE(IntervalVerdict(35, Row(0), 0, c));
  EXPECT_FALSE(IntervalVerdict(25, Row(0), 0, c));
  // 25 lies in neither accepted interval but falls within 21 to 29, so it passes as a recovery and
  // adds one hit at level 2. The counters carry over between calls, which is how the next check
  // shows that 15 adds none.
  Set(0, {10, 20, 30, 40, 0, 0, 21, 29}, 2);  // recovery at level B
  EXPECT_TRUE(IntervalVerdict(25, Row(0), 2, c));
  EXPECT_EQ(c.ColumnLevelHits[2], 1);
  EXPECT_TRUE(IntervalVerdict(15, Row(0), 2, c));
  EXPECT_EQ(c.ColumnLevelHits[2], 1);  // accepted, no recovery
  // A Min of 0 is a real bound as long as the Max is set, so 0 and 1 pass and 2 does not.
  Set(1, {0, 1, 0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(IntervalVerdict(0, Row(1), 0, c));
  EXPECT_TRUE(IntervalVerdict(1, Row(1), 0, c));
  EXPECT_FALSE(IntervalVerdict(2, Row(1), 0, c));
  Set(1, {0, 0, 0, 0, 0, 0, 0, 0});  // nothing in force: no filter
  EXPECT_TRUE(IntervalVerdict(4000, Row(1), 0, c));
}

TEST_F(PairDelayTable, OrderChecksOfOkAndOfTheClose) {
  const IntervalGridConfig& config = PairDelayConfig();
  EXPECT_EQ(FirstRowOutOfOrder(config, table), -1);
  EXPECT_EQ(FirstRowMaxBelowMin(config, table), -1);
  Set(0, {5, 0, 0, 0, 0, 0, 0, 0});  // Min 5, Max 0: only the close refuses it
  EXPECT_EQ(FirstRowOutOfOrder(config, table), -1);
  EXPECT_EQ(FirstRowMaxBelowMin(config, table), 0);
  // Here both bounds are set and 10 > 4, so the check of "OK" refuses the row as well; a Max of 0
  // had been let through.
  Set(4, {0, 0, 10, 4, 0, 0, 0, 0});
  EXPECT_EQ(FirstRowOutOfOrder(config, table), 4);
  // Row 4 is still wrong, but the search goes from the top and reports row 3.
  Set(3, {0, 0, 0, 0, 0, 0, 9, 8});  // the recovery pair counts too
  EXPECT_EQ(FirstRowOutOfOrder(config, table), 3);
}

TEST_F(PairDelayTable, RecoveriesWithoutLevelInRowOrder) {
  Set(2, {0, 0, 0, 0, 0, 0, 1, 5});
  Set(7, {0, 0, 0, 0, 0, 0, 0, 3});
  Set(5, {0, 0, 0, 0, 0, 0, 1, 5}, 4);  // has its level
  Set(9, {1, 5, 0, 0, 0, 0, 0, 0}, 6);  // no recovery: loses its level
  // This call also writes: it clears the level of a row without a recovery interval, as row 9
  // shows below. Row 7 counts as having one although its Min is 0, because its Max is 3.
  EXPECT_EQ(RowsWithRecoveryWithoutLevel(PairDelayConfig(), table), (std::vector<int>{2, 7}));
  EXPECT_EQ(s.conditions.PairDelayLevels[9], 0);
  EXPECT_EQ(s.conditions.PairDelayLevels[5], 4);
}
