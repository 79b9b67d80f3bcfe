// The listing's line printer, its pattern texts and its font setting file.
#include <gtest/gtest.h>

#include <fstream>

#include "../support/temp_home.h"
#include "listing_fixture.h"
#include "printing/listing_texts.h"

namespace kvt::test {
namespace {

using ListingPrinterTest = ListingFixture;

// Moves the line position by hand to just around the page limit, so the break rule is checked
// without printing a whole page first.
TEST_F(ListingPrinterTest, PageBreaksFollowTheLastLineAndTheKeptBlock) {
  struct Case {
    int font;
    Long y, keep;
    bool newPage;
    long long drawnAt;
  };
  // With line heights of 3, 4 and 5 for fonts 0, 1 and 2, a break comes when y plus the kept lines
  // times the height passes 275. The line's own height is not counted: from 275 a line still lands
  // at 280, while from 276 it opens page 2 one line height down, at 5.
  const Case cases[] = {
      {2, 275, 0, false, 280},  // 14 points: drawn at 280 on the same page
      {2, 276, 0, true, 5},
      {1, 230, 12, true, 4},    // 230 + 48 passes 275
      {0, 257, 6, false, 260},  // 257 + 18 = 275 does not
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    Fresh();
    ListingPrinter& p = Start(c.font);
    p.ListingY = c.y;
    p.ListingKeepLines = c.keep;
    p.Line("riga");
    // ListingPageNumber counts breaks and stands at 0 on the first sheet, while the recorded page
    // numbers start at 1.
    EXPECT_EQ(p.ListingPageNumber.load(), c.newPage ? 1 : 0);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].page, c.newPage ? 2 : 1);
    EXPECT_EQ(lines[0].y, c.drawnAt);
  }
}

// The counts follow from the 275 limit: a further line prints while height times lines printed
// stays within it. At height 3, 91 lines reach 273 and the 92nd still fits; at 4, 68 reach 272; at
// 5, 55 reach 275 exactly.
TEST_F(ListingPrinterTest, APageHoldsAtMost92_69And56Lines) {
  const int expected[3] = {92, 69, 56};
  for (int font = 0; font < 3; ++font) {
    Fresh();
    ListingPrinter& p = Start(font);
    for (int i = 0; i < 200; ++i) p.Line("x");
    int onFirst = 0;
    for (const ListedLine& l : Lines()) onFirst += l.page == 1;
    EXPECT_EQ(onFirst, expected[font]) << font;
  }
}

TEST_F(ListingPrinterTest, RulesStylesAndTheTrim) {
  ListingPrinter& p = Start(0);
  p.PrintListingRule();
  p.Line("grassetto", kStyleBold);
  p.Line("centrato", kStyleBoldCentred);
  p.Line("rientro", kStyleIndented);
  p.Line("riquadro", kStyleRightBox);
  p.Line("rosso", kStyleBoldRed);
  p.Line("rosa", kStyleRed);
  // Ten calls leave nine recorded lines, because this one records no text.
  p.Line("invisibile", 7);
  p.ListingTrimFlag = 1;
  p.PrintListingRule();
  p.Line("abcdef");
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(CharCount(lines[0].text), 118u);
  EXPECT_EQ(lines[0].text.substr(0, 2), " -");
  EXPECT_TRUE(lines[1].bold);
  EXPECT_EQ(lines[2].format, dt::kCenter);
  EXPECT_EQ(lines[3].x, 6);
  EXPECT_EQ(lines[4].x, 148);
  EXPECT_TRUE(lines[5].bold);
  EXPECT_EQ(lines[5].colour, 255u);
  EXPECT_FALSE(lines[6].bold);
  EXPECT_EQ(lines[6].colour, 255u);
  // Style 7 draws nothing but takes its line: the rule stands two lines lower.
  EXPECT_EQ(lines[7].y, lines[6].y + 6);
  EXPECT_EQ(CharCount(lines[7].text), 115u);
  // At font 0 the trim flag cuts three characters from the left, so "abcdef" keeps "def" and the
  // rule shrinks from 118 to 115.
  EXPECT_EQ(lines[8].text, "def");
  EXPECT_EQ(lines[8].format, dt::kNoClip);
  EXPECT_EQ(lines[8].face, "Courier New");

  // At the two larger fonts the same flag leaves a line's text whole.
  for (int font : {1, 2}) {
    Fresh();
    ListingPrinter& q = Start(font);
    q.ListingTrimFlag = 1;
    q.PrintListingRule();
    q.Line("abcdef");
    const auto l = Lines();
    EXPECT_EQ(CharCount(l[0].text), font == 1 ? 83u : 74u);
    EXPECT_EQ(l[1].text, "abcdef");
  }
}

TEST(ListingPatternTexts, ParityAndSequelaSymbols) {
  ProgramState s;
  for (int i = 1; i <= 11; ++i)
    for (int j = 1; j <= 5; ++j) {
      // Parity 2 and sequela 3 are the values shown as a dash, so untouched rows read "-----".
      s.conditions.ParityPatterns(i, j) = 2;
      s.conditions.SequelaPatterns(i, j) = 3;
    }
  for (const auto& t : {BuildParityPatternTexts(s.conditions), BuildSequelaPatternTexts(s.conditions)})
    for (int i = 1; i <= 11; ++i) EXPECT_EQ(t[static_cast<std::size_t>(i)], "-----");
  const Byte parity[5] = {0, 1, 0, 1, 2};
  const Byte sequela[5] = {1, 1, 2, 3, 3};
  for (int j = 1; j <= 5; ++j) {
    s.conditions.ParityPatterns(4, j) = parity[j - 1];
    s.conditions.SequelaPatterns(4, j) = sequela[j - 1];
  }
  // A parity of 3 adds no character at all, so row 7 becomes four dashes instead of five.
  s.conditions.ParityPatterns(7, 3) = 3;
  const auto p = BuildParityPatternTexts(s.conditions);
  EXPECT_EQ(p[4], "DPDP-");
  EXPECT_EQ(p[7], "----");
  EXPECT_EQ(BuildSequelaPatternTexts(s.conditions)[4], "PP*--");
  const auto names = BuildListingConditionNames(s.conditions);
  // Row 4 of the sequela patterns supplies name 26 and row 4 of the parity patterns name 54, both
  // padded with blanks to 20 characters.
  EXPECT_EQ(names[26], "PP*--" + std::string(15, ' '));
  EXPECT_EQ(names[54], "DPDP-" + std::string(15, ' '));
  EXPECT_EQ(names[80], "Somma Unità+Decine D");
  EXPECT_EQ(CharCount(names[143]), 20u);
  EXPECT_EQ(names[100], std::string(20, ' '));
}

TEST(ListingCharSetting, FileBytesAndBadValues) {
  kvt::testing::TempHome home;
  std::filesystem::create_directories(home.path() / "andor");
  // The file holds the font's index, not its size: 12 points is written as 1, and 9 points,
  // further down, as 0.
  ASSERT_TRUE(SaveListingCharSetting(home.path(), 12));
  std::ifstream in(home.path() / "andor" / "caratt.txt", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, std::string("\x20\x31\x20\x0D\x0A"));
  EXPECT_EQ(LoadListingCharSetting(home.path()), 1);
  // Blanks and the line end are optional, but a value out of range, a fraction, plain text or an
  // empty file falls back to index 1, as does an absent file.
  const std::pair<const char*, int> cases[] = {{" 0 \r\n", 0}, {"2", 2},  {" 7 \r\n", 1}, {"-1\r\n", 1},
                                               {"", 1},         {"x\r\n", 1}, {"1.5", 1}};
  for (const auto& [text, index] : cases) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before it is loaded.
    std::ofstream(home.path() / "andor" / "caratt.txt", std::ios::binary) << text;
    EXPECT_EQ(LoadListingCharSetting(home.path()), index) << text;
  }
  std::filesystem::remove(home.path() / "andor" / "caratt.txt");
  EXPECT_EQ(LoadListingCharSetting(home.path()), 1);
  ASSERT_TRUE(SaveListingCharSetting(home.path(), 9));
  EXPECT_EQ(LoadListingCharSetting(home.path()), 0);
}

}  // namespace
}  // namespace kvt::test
