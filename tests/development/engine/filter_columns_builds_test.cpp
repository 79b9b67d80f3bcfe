// The filter columns' counts judged by the plain build and by the AVX2 one:
// the same verdict and the same recovery counts on every column.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "conditions/engine/conditions_in_play.h"
#include "core/cpu_features.h"
#include "core/state/conditions_state.h"
#include "core/state/filters_state.h"
#include "development/engine/filter_columns.h"

namespace kvt {
namespace {

TEST(FilterColumnBuilds, PlainAndAvx2JudgeEveryColumnAlike) {
  if (!ProcessorHasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(77);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // Counts that leave a part of the last group of four words empty, and
  // one that fills it.
  for (const int count : {70, 300, 512}) {
    auto k = std::make_unique<ConditionsState>();
    auto f = std::make_unique<FiltersState>();
    k->ConditionActive[0] = 1;
    for (int v = 0; v <= 5; ++v) {
      f->EqualPointsMin[v] = f->EqualConsecutivesMin[v] = 0;
      f->EqualPointsMax[v] = f->EqualConsecutivesMax[v] = kNoLimit;
    }
    if (count == 300) f->EqualPointsMax[1] = 120;  // an equal-points limit in play
    f->FilterColumnCount = count;
    f->FilterColumnNumbers.Redim(0, count, 0, 55);
    f->FilterColumnPoints.Redim(0, count, 0, 5);
    f->FilterColumnConsecutives.Redim(0, count, 0, 5);
    for (int fc = 1; fc <= count; ++fc) {
      for (int i = pick(3, 8); i > 0; --i) f->FilterColumnNumbers(fc, pick(1, 40)) = 1;
      // Few excluded cells in all, so that columns fall on both sides.
      for (int v = 0; v <= 5; ++v) {
        const int roll = pick(1, 100 * count);
        const bool rare = v >= 2 && roll <= 1500;
        f->FilterColumnPoints(fc, v) = static_cast<Byte>(!rare ? 1 : roll <= 1000 ? 0 : 2);
        f->FilterColumnConsecutives(fc, v) = static_cast<Byte>(v < 2 || pick(1, 100 * count) > 800 ? 1 : pick(0, 2));
        f->FilterColumnLevels(0, fc, v) = static_cast<Byte>(pick(1, 4));
        f->FilterColumnLevels(1, fc, v) = static_cast<Byte>(pick(1, 4));
      }
    }
    // One filter column allowing one shared number: whole prefixes go.
    for (int n = 1; n <= 55; ++n) f->FilterColumnNumbers(1, n) = n % 4 == 3 && n < 24 ? 1 : 0;
    for (int v = 0; v <= 5; ++v) f->FilterColumnPoints(1, v) = v <= 1 ? 1 : 0;
    const ConditionsInPlay lists = ListConditionsInPlay(*k, *f, 0);
    FilterColumnSet plain(*f, lists, false), wide(*f, lists, false);
    plain.UseAvx2(false);
    wide.UseAvx2(true);
    FilterColumnSet::Counts pc = plain.MakeCounts(), wc = wide.MakeCounts();
    int passed = 0, rejectedEarly = 0, columns = 0;
    ColumnNumbers c{};
    // Every column of 1..24, entered position by position as a run does.
    for (int a = 1; a <= 20; ++a) {
      c[0] = static_cast<std::uint8_t>(a);
      const bool e1 = plain.Enter(1, a, pc);
      ASSERT_EQ(e1, wide.Enter(1, a, wc));
      if (!e1) continue;
      for (int b = a + 1; b <= 21; ++b) {
        c[1] = static_cast<std::uint8_t>(b);
        const bool e2 = plain.Enter(2, b, pc);
        ASSERT_EQ(e2, wide.Enter(2, b, wc));
        if (!e2) continue;
        for (int d = b + 1; d <= 22; ++d) {
          c[2] = static_cast<std::uint8_t>(d);
          const bool e3 = plain.Enter(3, d, pc);
          ASSERT_EQ(e3, wide.Enter(3, d, wc));
          if (!e3) continue;
          for (int e = d + 1; e <= 23; ++e) {
            c[3] = static_cast<std::uint8_t>(e);
            const bool e4 = plain.Enter(4, e, pc);
            ASSERT_EQ(e4, wide.Enter(4, e, wc));
            rejectedEarly += !e4;
            if (!e4) continue;
            for (int g = e + 1; g <= 24; ++g) {
              c[4] = static_cast<std::uint8_t>(g);
              plain.Enter(5, g, pc);
              wide.Enter(5, g, wc);
              ColumnRuleCounters cp, cw;
              const bool p = plain.Judge(c, pc, cp), w = wide.Judge(c, wc, cw);
              ASSERT_EQ(p, w) << count << ": " << a << " " << b << " " << d << " " << e << " " << g;
              if (p) {
                ASSERT_EQ(cp.ColumnLevelHits, cw.ColumnLevelHits);
              }
              passed += p;
              ++columns;
            }
          }
        }
      }
    }
    EXPECT_GT(passed, 0) << count;
    EXPECT_GT(rejectedEarly, 0) << count;
    EXPECT_LT(passed, columns) << count;
  }
}

}  // namespace
}  // namespace kvt
