/*
 * Checks the lookup tables that the fill functions write, comparing picked entries with fixed
 * values. Each test starts from fresh tables, fills them and reads the result. The combination
 * test keeps one state through several fills, so its order of calls matters.
 */
#include "core/shared_tables.h"

#include <gtest/gtest.h>

#include "core/state/tables_state.h"

namespace kvt {
namespace {

TEST(SharedTables, LevelLabelsQuadroLettersAndParity) {
  TablesState t;
  LettereLivello(t);
  FillStartupTables(t);
  struct { int i; const char* code; } labels[] = {{0, "--"}, {1, "A "}, {9, "I "}, {10, "L "},
                                                  {20, "V "}, {21, "AA"}, {30, "LL"}, {40, "VV"}};
  for (auto c : labels) EXPECT_EQ(t.LevelLabels[c.i], c.code) << c.i;
  for (int i = 0; i <= 40; ++i) {
    EXPECT_EQ(t.LevelLabels[i].size(), 2u);
    EXPECT_EQ(t.LevelLabels[i].find_first_of("JK"), std::string::npos);
  }
  EXPECT_EQ(t.QuadroLetters[1], "A");
  EXPECT_EQ(t.QuadroLetters[10], "J");
  EXPECT_EQ(t.QuadroLetters[11], "K");
  EXPECT_EQ(t.QuadroLetters[20], "T");
  EXPECT_EQ(t.QuadroLetters[0], "");
  for (int n = 0; n <= 55; ++n) EXPECT_EQ(t.ParityTable[n], n % 2 == 0 ? 1 : 0) << n;
}

TEST(SharedTables, CombinationCountsForEachColumnSize) {
  TablesState t;
  FillCombinationCountsOfFive(t);
  for (int n = 0; n <= 4; ++n) EXPECT_EQ(t.CombinationCounts[n], 1);
  EXPECT_EQ(t.CombinationCounts[5], 1);
  EXPECT_EQ(t.CombinationCounts[6], 6);
  EXPECT_EQ(t.CombinationCounts[10], 252);
  EXPECT_EQ(t.CombinationCounts[55], 3478761);

  // Size 3 gives C(55,3) = 26235. Entries 1 and 2 held ones from the fill before and must now be
  // 0.
  FillCombinationCounts(t, 3);
  EXPECT_EQ(t.CombinationCounts[0], 1);
  EXPECT_EQ(t.CombinationCounts[1], 0);
  EXPECT_EQ(t.CombinationCounts[2], 0);
  EXPECT_EQ(t.CombinationCounts[3], 1);
  EXPECT_EQ(t.CombinationCounts[55], 26235);

  FillCombinationCounts(t, 4);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(t.CombinationCounts[n], 1);
  EXPECT_EQ(t.CombinationCounts[5], 5);
  EXPECT_EQ(t.CombinationCounts[55], 341055);

  FillCombinationCounts(t, 2);
  EXPECT_EQ(t.CombinationCounts[1], 0);
  EXPECT_EQ(t.CombinationCounts[55], 1485);

  // Sizes 7 and 0 must leave the table holding the pairs of the fill before.
  auto before = t.CombinationCounts;
  FillCombinationCounts(t, 7);
  FillCombinationCounts(t, 0);
  EXPECT_EQ(t.CombinationCounts, before);
}

TEST(SharedTables, ShiftedBinomialTables) {
  CountTable a, b, c, d;
  FillShiftedBinomialTables(a, b, c, d);
  for (int n = 0; n <= 6; ++n) EXPECT_TRUE(a[n] == 1 && b[n] == 1 && c[n] == 1 && d[n] == 1) << n;
  // The columns follow C(n-4,2), C(n-3,3), C(n-2,4) and C(n-1,5): at 7, C(3,2) = 3; at 55, C(51,2)
  // = 1275.
  EXPECT_EQ(a[7], 3);
  EXPECT_EQ(b[7], 4);
  EXPECT_EQ(c[7], 5);
  EXPECT_EQ(d[7], 6);
  EXPECT_EQ(a[55], 1275);
  EXPECT_EQ(b[55], 22100);
  EXPECT_EQ(c[55], 292825);
  EXPECT_EQ(d[55], 3162510);
}

}  // namespace
}  // namespace kvt
