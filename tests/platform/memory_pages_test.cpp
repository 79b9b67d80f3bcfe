#include "platform/memory_pages.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvt {
namespace {

// Prefaulting leaves the contents as they are, whatever the block's edges.
TEST(MemoryPagesTest, PrefaultKeepsTheContents) {
  std::vector<unsigned char> block(1 << 20);
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<unsigned char>(i * 7);
  PrefaultWritable(block.data() + 3, block.size() - 5);
  PrefaultWritable(block.data(), 1);
  PrefaultWritable(nullptr, 100);
  for (std::size_t i = 0; i < block.size(); ++i) ASSERT_EQ(block[i], static_cast<unsigned char>(i * 7)) << i;
}

}  // namespace
}  // namespace kvt
