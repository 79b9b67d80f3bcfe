/*
 * Checks how BuildArchiveSystem turns the archive in use under zemo into two files under kvt: one
 * line of columns per draw, and a header carrying the draw count. Expected texts are spelled out
 * to the last blank, since the layout is positional. On failure both earlier files must stay as
 * they were.
 */
#include "archive/archive_system.h"

#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "core/safe_file.h"
#include "core/scoped_hook.h"

namespace kvt {
namespace {

using testing_archive::TempHome;

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The tail shared by every header: the prediction, the extra numbers, the title.
const std::string kHeaderTail = Repeat(" 1 ", 55) + "\r\n" + Repeat(" 0 ", 10) + "\r\n" +
                                "Sistema Colonnare\r\n";

TEST(ArchiveSystem, FourThousandFiveHundredDraws) {
  TempHome h;
  std::vector<std::string> lines(4500, "03-17-22-41-55    12-05-2021");
  lines[0] = "01-02-03-04-05    01-01-2009";
  h.WriteLines("zemo/archivio.cna", lines);
  ASSERT_TRUE(BuildArchiveSystem(h.s));
  auto columns = h.ReadLines("kvt/archivio.cna");
  ASSERT_EQ(columns.size(), 4500u);
  EXPECT_EQ(columns[0], "01 02 03 04 05 ");
  for (std::size_t i = 1; i < columns.size(); ++i) ASSERT_EQ(columns[i], "03 17 22 41 55 ") << i;
  // A column line is five two-digit numbers, each followed by a blank, plus CR LF: 15 + 2 = 17
  // bytes.
  EXPECT_EQ(h.ReadBytes("kvt/archivio.cna").size(), 4500u * 17);
  // Ten values (39 characters), three blanks to column 43, ten more.
  EXPECT_EQ(h.ReadBytes("kvt/archivio.sse"),
            " 0  0  0  0  0  4500  0  4500  4500  0     0  0  0  0  0  0  0  0  0  0 \r\n" + kHeaderTail);
}

// The second ten values start at the next print zone, zones being 14 characters wide. For 45 the
// first ten take 7 * 3 + 3 * 4 = 33 characters, so 9 blanks lead to column 43. For 12345 they fill
// exactly 42, and a whole zone of 14 is skipped.
TEST(ArchiveSystem, PrintZonePaddingOfTheHeaderLine) {
  struct Case { std::int64_t count; int blanks; } cases[] = {
      {0, 12}, {7, 12}, {45, 9}, {999, 6}, {4500, 3}, {12345, 14}, {1000000, 8}};
  for (const auto& c : cases) {
    std::string n = " " + std::to_string(c.count) + " ";
    std::string expected = Repeat(" 0 ", 5) + n + " 0 " + n + n + " 0 " + std::string(c.blanks, ' ') +
                           Repeat(" 0 ", 10) + "\r\n" + kHeaderTail;
    EXPECT_EQ(ArchiveSystemHeader(c.count), expected) << c.count;
  }
}

TEST(ArchiveSystem, EmptyAndShortLines) {
  TempHome h;
  h.WriteBytes("zemo/archivio.cna", "");
  ASSERT_TRUE(BuildArchiveSystem(h.s));
  EXPECT_EQ(h.ReadBytes("kvt/archivio.cna"), "");
  EXPECT_EQ(h.ReadBytes("kvt/archivio.sse"), ArchiveSystemHeader(0));

  // Numbers are cut by position, two characters at offsets 0, 3, 6, 9 and 12, and padded with
  // blanks. Hence "1-2-3-4-5" gives "1-", "-3" and "4-", and an empty line gives 15 blanks.
  h.WriteLines("zemo/archivio.cna", {"03-17-2", "", "1-2-3-4-5"});
  ASSERT_TRUE(BuildArchiveSystem(h.s));
  EXPECT_EQ(h.ReadLines("kvt/archivio.cna"),
            (std::vector<std::string>{"03 17 2        ", "               ", "1- -3 4-       "}));
}

TEST(ArchiveSystem, FailuresKeepThePreviousFiles) {
  TempHome h;
  h.WriteBytes("kvt/archivio.cna", "old columns");
  h.WriteBytes("kvt/archivio.sse", "old header");
  EXPECT_FALSE(BuildArchiveSystem(h.s));  // no archive in use
  EXPECT_EQ(h.ReadBytes("kvt/archivio.cna"), "old columns");
  EXPECT_EQ(h.ReadBytes("kvt/archivio.sse"), "old header");

  h.WriteLines("zemo/archivio.cna", std::vector<std::string>(100, "03-17-22-41-55    12-05-2021"));
  {
    // The hook lives only to the end of this block, so the later build fails because of its
    // missing folder and not a full disk.
    ScopedHook diskFull(SimulateDiskFullAfter, 200LL);
    EXPECT_FALSE(BuildArchiveSystem(h.s));
  }
  EXPECT_EQ(h.ReadBytes("kvt/archivio.cna"), "old columns");
  EXPECT_EQ(h.ReadBytes("kvt/archivio.sse"), "old header");

  std::filesystem::remove_all(h.File("kvt"));
  EXPECT_FALSE(BuildArchiveSystem(h.s));
  EXPECT_FALSE(std::filesystem::exists(h.File("kvt")));  // no folder is created
}

}  // namespace
}  // namespace kvt
