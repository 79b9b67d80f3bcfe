// The greedy packing and completion with rows narrower than five numbers,
// which the table tool (tools/ridotti) uses for the tables of three and four
// numbers a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "reduced/catalogue/guarantee_check.h"
#include "reduced/orthogonal_development.h"

namespace kvt {
namespace {

// Runs the packing and then the completion over the numbers 1..n with rows of w numbers, so that
// every draw of m should meet some row in at least k. Returns the rows in stored order, cut to
// their first w places.
std::vector<std::vector<int>> Narrow(int w, int n, int k, int m) {
  OrthogonalGreedy::Setup setup;
  for (int p = 1; p <= n; ++p) setup.numbers.push_back(static_cast<std::uint8_t>(p));
  // Two rows sharing k numbers would serve the same k-subset twice; for k = 2 a pair of rows may
  // have one number in common.
  setup.MaxSharedNumbers = k - 1;
  setup.m = m;
  setup.width = w;
  ColumnsState c;
  c.StoreCapacity = 100000;
  c.ColumnsStore.Allocate(c.StoreCapacity);
  std::atomic<bool> stop{false};
  OrthogonalGreedy g(setup, c, stop, {});
  EXPECT_TRUE(g.Pack());
  EXPECT_TRUE(g.CompleteOrthogonalGuarantee());
  EXPECT_EQ(c.StoredColumnCount, c.FinalColumnCount);
  std::vector<std::vector<int>> rows;
  // Stored columns count from 1, so the last index equals the count.
  for (Long r = 1; r <= c.StoredColumnCount; ++r) {
    const ColumnNumbers& col = c.ColumnsStore.Rows()[static_cast<std::size_t>(r)];
    for (int i = w; i < 5; ++i) EXPECT_EQ(col[static_cast<std::size_t>(i)], 0) << "place after the width";
    rows.emplace_back(col.begin(), col.begin() + w);
  }
  return rows;
}

// Seven triples hold 7 * 3 = 21 pairs, exactly the pairs of seven numbers, so each pair occurs
// once.
TEST(NarrowGreedy, SevenNumbersInTriplesPackToTheFanoPlane) {
  EXPECT_EQ(Narrow(3, 7, 2, 2), (std::vector<std::vector<int>>{
                                    {1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}}));
}

TEST(NarrowGreedy, EveryWidthKeepsItsGuarantee) {
  struct Case {
    int w, n, k, m;
  } cases[] = {
      {3, 9, 2, 2}, {3, 13, 2, 2}, {4, 10, 3, 3}, {4, 16, 3, 3}, {4, 12, 3, 5},
      {4, 11, 2, 3}, {3, 8, 3, 5}, {2, 7, 2, 5}, {4, 15, 3, 4}, {3, 12, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << " of " << c.n << ", " << c.k << " if " << c.m);
    const auto rows = Narrow(c.w, c.n, c.k, c.m);
    std::set<std::vector<int>> distinct(rows.begin(), rows.end());
    // A repeated row would not break the guarantee, so the check below could not reveal it.
    EXPECT_EQ(distinct.size(), rows.size());
    std::vector<std::uint64_t> masks;
    for (const auto& r : rows) {
      EXPECT_TRUE(std::is_sorted(r.begin(), r.end()));
      EXPECT_EQ(std::adjacent_find(r.begin(), r.end()), r.end());
      // With the row ascending, its two ends bound every number in it.
      EXPECT_GE(r.front(), 1);
      EXPECT_LE(r.back(), c.n);
      std::uint64_t mask = 0;
      for (int p : r) mask |= std::uint64_t{1} << p;
      masks.push_back(mask);
    }
    EXPECT_FALSE(CheckGuarantee(masks, c.n, c.k, c.m));
    EXPECT_EQ(Narrow(c.w, c.n, c.k, c.m), rows) << "the same rows every run";
  }
}

}  // namespace
}  // namespace kvt
