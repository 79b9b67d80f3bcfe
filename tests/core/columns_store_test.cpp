// The columns store starts every allocation with zero rows, whether it gets
// new memory (zeroed by the system) or keeps the memory it had.
#include "core/state/columns_store.h"

#include <gtest/gtest.h>

namespace kvt {
namespace {

TEST(ColumnMatrixTest, EveryAllocationStartsWithZeroRows) {
  ColumnMatrix m;
  for (const Long capacity : {Long{10}, Long{10}, Long{50000}, Long{50000}, Long{7}, kFullStoreCapacity}) {
    m.Allocate(capacity);
    ASSERT_EQ(m.Capacity(), capacity);
    for (const ColumnNumbers& row : m.Rows()) ASSERT_EQ(row, ColumnNumbers{});
    // Leave data behind for the next allocation.
    for (Long r = 0; r <= capacity; r += 3) m.SetColumn(r, 1, 2, 3, 4, 55);
  }
  m.Release();
  EXPECT_EQ(m.Capacity(), 0);
  EXPECT_EQ(m.Rows()[0], ColumnNumbers{});
  // A copy holds the same rows.
  m.Allocate(4);
  m.SetColumn(2, 5, 6, 7, 8, 9);
  const ColumnMatrix copy = m;
  EXPECT_EQ(copy(2, 5), 9);
  EXPECT_EQ(copy(3, 1), 0);
}

}  // namespace
}  // namespace kvt
