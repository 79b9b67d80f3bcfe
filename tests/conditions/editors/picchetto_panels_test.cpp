// The picchetto-sum panel files: their layout, a round trip through the
// tables, files refused whole when a value does not fit, and panel names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "conditions/editors/picchetto_panels.h"
#include "core/state/conditions_state.h"
#include "../../support/temp_home.h"

using namespace kvt;

namespace {

// Member order matters: dir is initialised from folder_.path(), so folder_ has to be declared
// first. The constructor body runs after both and makes the subfolder that panel paths point into.
struct PicchettoPanelTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  std::filesystem::path dir = folder_.path();
  PicchettoPanelTest() { std::filesystem::create_directories(dir / "picchetto"); }
  void WriteRaw(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
};

// Cuts at CR LF. A closing CR LF adds no empty line at the end, and a last piece without one is
// still kept: "a\r\nb" gives a and b. In that case end is npos and substr stops at the end of the
// text.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> out;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", pos);
    out.push_back(bytes.substr(pos, end - pos));
    if (end == std::string::npos) break;
    pos = end + 2;
  }
  return out;
}

}  // namespace

TEST_F(PicchettoPanelTest, OnePlainEntryIsEightyTwoLines) {
  PicchettoPanel p;
  p.activation = 1;
  PicchettoSumEntry e;
  e.bounds[0] = {700, 700, 0, 0};
  e.numbers[6] = 1;
  p.entries.push_back(e);
  const std::vector<std::string> lines = Lines(PanelFileBytes(p));
  ASSERT_EQ(lines.size(), 82u);
  EXPECT_EQ(lines[0], " 1" + std::string(12, ' ') + " 1 ");
  EXPECT_EQ(lines[1], " 700 ");
  EXPECT_EQ(lines[2], " 700 ");
  for (int i = 3; i <= 25; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], " 0 ") << i;
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(lines[static_cast<std::size_t>(25 + n)], n == 7 ? " 1 " : " 0 ") << n;
  EXPECT_EQ(lines[81], " 0 ");
}

TEST_F(PicchettoPanelTest, RoundTripThroughTablesAndFile) {
  ConditionsState c;
  c.ConditionActive[143] = 1;
  c.PicchettoSumCount = 3;
  // The values differ from entry to entry, so swapped entries would show. Levels run 38, 39, 40,
  // ending on the highest one a file may hold.
  for (int e = 1; e <= 3; ++e) {
    c.PicchettoSumRanges(e, 2, 1) = 150 * e;
    c.PicchettoSumRanges(e, 5, 4) = 2000 + e;
    c.PicchettoSumLevels(e, 5) = static_cast<Byte>(e + 37);
    c.PicchettoSumNumbers(e, e) = c.PicchettoSumNumbers(e, 55) = 1;
    c.PicchettoSumMode[e] = static_cast<Byte>(e * 3);
  }
  c.PicchettoSumNumbers(4, 1) = 1;  // beyond the count: not saved
  ASSERT_EQ(WritePanelFile(dir / "p.txt", PanelOfTables(c)), WriteResult::Ok);
  PicchettoPanel back;
  std::string why;
  ASSERT_TRUE(ReadPanelFile(dir / "p.txt", back, why)) << why;
  EXPECT_EQ(back.activation, 1);
  ConditionsState r;
  // An entry left over from before, beyond the three of the panel: setting the tables has to clear
  // it, not just write over entries 1 to 3.
  r.PicchettoSumNumbers(9, 9) = 1;
  SetTablesToPanel(r, back);
  EXPECT_EQ(r.PicchettoSumCount, 3);
  EXPECT_EQ(r.PicchettoSumNumbers(9, 9), 0);
  EXPECT_EQ(r.PicchettoSumNumbers(4, 1), 0);
  for (int e = 1; e <= 3; ++e) {
    EXPECT_EQ(r.PicchettoSumRanges(e, 2, 1), 150 * e);
    EXPECT_EQ(r.PicchettoSumRanges(e, 5, 4), 2000 + e);
    EXPECT_EQ(r.PicchettoSumLevels(e, 5), e + 37);
    EXPECT_EQ(r.PicchettoSumNumbers(e, e), 1);
    EXPECT_EQ(r.PicchettoSumNumbers(e, 55), 1);
    EXPECT_EQ(r.PicchettoSumMode[e], e * 3);
  }
}

TEST_F(PicchettoPanelTest, FileThatDoesNotFitIsRefusedWhole) {
  PicchettoPanel good;
  good.entries.resize(1);
  const std::vector<std::string> lines = Lines(PanelFileBytes(good));
  // Rebuilds the good file with one line exchanged, so a refusal can come from that line alone.
  const auto with = [&](std::size_t line, const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) bytes += (i == line ? text : lines[i]) + "\r\n";
    return bytes;
  };
  const std::pair<std::string, std::string> cases[] = {
      {"count", with(0, " 56  0 ")},   {"flag", with(0, " 1  2 ")},       {"level", with(5, " 41 ")},
      {"number", with(30, " 2 ")},     {"mode", with(81, " 11 ")},        {"text", with(3, " x ")},
      {"short", with(81, "")},          {"negative count", with(0, "-1  0 ")},
  };
  for (const auto& [what, bytes] : cases) {
    WriteRaw("bad.txt", bytes);
    PicchettoPanel p;
    // No file could give 7, since the flag 2 is already refused; finding it afterwards shows that
    // p was not written to.
    p.activation = 7;
    std::string why;
    EXPECT_FALSE(ReadPanelFile(dir / "bad.txt", p, why)) << what;
    EXPECT_FALSE(why.empty()) << what;
    EXPECT_EQ(p.activation, 7) << what;  // untouched
  }
  PicchettoPanel p;
  std::string why;
  EXPECT_FALSE(ReadPanelFile(dir / "missing.txt", p, why));
}

TEST_F(PicchettoPanelTest, PanelNamesStayInsideThePicchettoFolder) {
  for (const char* bad : {"../x", "a/b", "a\\b", "", "..", "picchetto", "SalvPicchetto"}) {
    std::string why;
    // A refused name gives an empty path and a reason. The last two names hold no separator and
    // are refused all the same, while a blank inside a name is accepted.
    EXPECT_TRUE(PanelPath(dir, bad, &why).empty()) << bad;
    EXPECT_FALSE(why.empty()) << bad;
  }
  EXPECT_EQ(PanelPath(dir, "mio quadro"), dir / "picchetto" / "mio quadro.txt");
}
