// The ready-made catalogue file zemo\nomir.rid: its entry form and how the
// windows read it.
#include "reduced/ready_catalogue.h"

#include <gtest/gtest.h>

#include "../support/file_bytes.h"
#include "../support/temp_home.h"

namespace kvt {
namespace {

using testing::TempHome;
using testing::WriteBytes;

TEST(ReadyCatalogueFile, EntryForm) {
  EXPECT_EQ(FormatReadyCatalogueEntry({"O5N07F0G23V01", 2}), "O5N07F0G23V01      2");
  EXPECT_EQ(FormatReadyCatalogueEntry({"O5N55F0G44V01", 84691}), "O5N55F0G44V01  84691");
  EXPECT_EQ(ReadyCatalogueText({{"R5N07F0G15V01", 1}, {"O5N07F0G22V01", 3}}),
            "R5N07F0G15V01      1\r\nO5N07F0G22V01      3\r\n");
  // More entries than the windows read: nothing to write.
  std::vector<ReadyCatalogueEntry> many(static_cast<std::size_t>(kReadyCatalogueSlots) + 1, {"R5N10F0G35V01", 5});
  EXPECT_TRUE(ReadyCatalogueText(many).empty());
  many.pop_back();
  EXPECT_EQ(ReadyCatalogueText(many).size(), 22u * static_cast<std::size_t>(kReadyCatalogueSlots));
}

TEST(ReadyCatalogueFile, ReadsItemByItem) {
  TempHome home;
  EXPECT_TRUE(ReadReducedCatalogue(home.path()).empty());  // no file, no entries
  WriteBytes(home / "ZEMO/Nomir.rid",
             "R5N07F0G15V01      1\r\n  \"O5N07F0G22V01      3\"\r\nshort,O5N08F0G22V01      4 xx\n"
             "O5N09F0G22V01      5");
  EXPECT_EQ(ReadReducedCatalogue(home.path()),
            (std::vector<std::string>{"R5N07F0G15V01      1", "O5N07F0G22V01      3", "short",
                                      "O5N08F0G22V01      4 xx", "O5N09F0G22V01      5"}));
  EXPECT_EQ(ReadReducedCatalogue(home.path(), 2).size(), 2u);  // the slots end the read
}

}  // namespace
}  // namespace kvt
