// The listing's later sections: delay bound tables, digits, remainders and
// sums, picchetto and value tables, links and points, AND filter columns,
// quadri and level settings.
#include <gtest/gtest.h>

#include <algorithm>

#include "listing_fixture.h"
#include "printing/listing_blocks.h"
#include "printing/listing_texts.h"

namespace kvt::test {
namespace {

using Sections = ListingFixture;

// Returns texts.size() when the line is missing. The tests then assert that h + n is below the
// size, which proves both that the line was found and that n more lines follow it; that assertion
// has to come before the lines are indexed.
std::size_t IndexOf(const std::vector<std::string>& texts, const std::string& t) {
  return static_cast<std::size_t>(std::find(texts.begin(), texts.end(), t) - texts.begin());
}
bool Has(const std::vector<std::string>& texts, const std::string& t) { return IndexOf(texts, t) < texts.size(); }
std::size_t CountPrefix(const std::vector<std::string>& texts, const std::string& p) {
  // rfind with position 0 can match only at the start, so this is a prefix test that does not
  // search the rest of the line.
  return static_cast<std::size_t>(
      std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(p, 0) == 0; }));
}
bool EndsWith(const std::string& t, const std::string& tail) {
  // The length is compared first because the unsigned subtraction would wrap for a text shorter
  // than its tail.
  return t.size() >= tail.size() && t.compare(t.size() - tail.size(), tail.size(), tail) == 0;
}
std::size_t Occurrences(const std::string& t, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = t.find(part); at != std::string::npos; at = t.find(part, at + 1)) ++n;
  return n;
}
// The six switches choose the listing's parts. The second selects the conditions; other tests here
// set the third for AND filter columns, the fourth for quadri and the sixth for links and points.
const ListingRequest kConditions{{0, 1, 0, 0, 0, 0}};

// ---- delay bound tables -----------------------------------------------------

TEST_F(Sections, DelayBoundTables) {
  auto& c = state.conditions;
  // Index 142 puts the "Ritardo Ambi" table in play, and 78 further down the "Ritardi Vari" table.
  c.ConditionActive[142] = 1;
  // Row 0 is the total and rows 1 to 10 are the pairs from 1 2 to 4 5, so row r is printed at h +
  // 2 + r. Columns 1 to 8 are four Min and Max pairs, the last of them for recovery.
  c.PairDelayRanges(1, 7) = 10;
  c.PairDelayRanges(1, 8) = 20;
  c.PairDelayLevels[1] = 1;
  // Recovery bounds with level 0 print "---", while level 1 in the row above prints "-A".
  c.PairDelayRanges(2, 7) = 10;
  c.PairDelayRanges(2, 8) = 20;
  c.PairDelayRanges(3, 1) = 7;
  c.PairDelayLevels[4] = 3;  // no recovery Max: not shown
  // Five digits do not fit the four-character field. The value is printed whole and pushes the
  // rest of its row one place to the right.
  c.PairDelayRanges(0, 2) = 12000;
  Record(kConditions);
  auto texts = Texts();
  const std::size_t h = IndexOf(texts, "<<--  Ritardo Ambi  -->>");
  ASSERT_LT(h + 12, texts.size());
  EXPECT_EQ(texts[h + 1], std::string(22, ' ') + "| Min  Max  Min  Max  Min  Max  Min  Max  L |");
  EXPECT_EQ(texts[h + 2], "  Ritardo Totale Ambi | .... 12000 .... .... .... .... .... ....   |");
  EXPECT_EQ(texts[h + 3], "  Ritardo Ambo N° 1 2 | .... .... .... .... .... .... 10   20  -A |");
  EXPECT_EQ(texts[h + 4], "  Ritardo Ambo N° 1 3 | .... .... .... .... .... .... 10   20  ---|");
  EXPECT_EQ(texts[h + 5], "  Ritardo Ambo N° 1 4 | 7    .... .... .... .... .... .... ....   |");
  std::string unset;
  for (int i = 0; i < 7; ++i) unset += ".... ";
  EXPECT_EQ(texts[h + 6], "  Ritardo Ambo N° 1 5 | " + unset + "....   |");
  EXPECT_EQ(texts[h + 12], "  Ritardo Ambo N° 4 5 | " + unset + "....   |");
  EXPECT_FALSE(Has(texts, "<<--  Ritardi Vari  -->>"));  // not in play

  // Fresh replaces only the device and keeps the state, so the first table has to be switched off
  // by hand.
  Fresh();
  c.ConditionActive[142] = 0;
  c.ConditionActive[78] = 1;
  // The Currency values count ten-thousandths: 125000 is 12.5.
  c.NumberStatRanges(1, 1) = Currency{125000};  // 12.5
  c.NumberStatRanges(1, 2) = Currency{30000};   // 3
  Record(kConditions);
  texts = Texts();
  const std::size_t v = IndexOf(texts, "<<--  Ritardi Vari  -->>");
  ASSERT_LT(v + 7, texts.size());
  EXPECT_EQ(texts[v + 1], std::string(22, ' ') + "|  Min   Max   Min   Max   Min   Max   Min   Max  L |");
  EXPECT_EQ(texts[v + 3], "  Ritardo Frequenza   | 12.5  3     ..... ..... ..... ..... ..... .....   |");
  // The label with its bar takes 24 characters. Eight fields of 6 make 48, and two places for the
  // level and the closing bar bring the rest to 51.
  EXPECT_EQ(texts[v + 7].size(), 24u + 51u);
  EXPECT_FALSE(Has(texts, "<<--  Ritardo Ambi  -->>"));
}

// ---- digits, remainders and sums ---------------------------------------------

TEST_F(Sections, DigitRemainderAndSumRows) {
  auto& c = state.conditions;
  c.ConditionActive[90] = 1;  // accepted only: the row and an empty line
  c.DigitPositionState(2, 1) = 1;
  c.DigitPositionState(2, 9) = 1;
  c.ConditionActive[131] = 1;
  // State 1 is accepted and printed left of the bar, state 2 is recovery and printed right of it;
  // a dash marks each value not in that state.
  for (int v = 0; v <= 7; ++v) c.DigitPresenceState(0, v) = v < 4 ? 1 : 2;
  c.DigitPresenceLevels(0, 5) = 2;
  c.ConditionActive[101] = 1;  // "Resto Diviso 3" with recovery at level 0
  c.RemainderTable(1, 0) = 1;
  c.RemainderTable(1, 2) = 2;
  c.ConditionActive[102] = 1;  // in play with nothing: an empty line
  c.ConditionActive[111] = 1;
  // Neighbouring values are joined to a run in round brackets, so these 36 values print as one
  // "(230-265)". A value without neighbours gets square brackets.
  for (int v = 230; v <= 265; ++v) c.SumTable(1, v) = 1;
  c.ConditionActive[112] = 1;
  for (int v = 0; v <= 24; v += 2) c.SumTable(2, v) = 1;  // 13 single values
  c.ConditionActive[113] = 1;
  // Both values of each run are in recovery, so the list follows the "recupero livello" line and
  // no accepted list comes before it.
  for (int r = 0; r < 7; ++r) c.SumTable(3, r * 10) = c.SumTable(3, r * 10 + 1) = 2;  // 7 runs
  Record(kConditions);
  const auto texts = Texts();
  // The expected labels are built from the same conditions, so the checks below pin the layout and
  // not the wording of the names.
  const auto names = BuildListingConditionNames(c);

  const std::size_t d = IndexOf(texts, "  " + names[90] + " - 1 - - - - - - - 9|");
  ASSERT_LT(d + 1, texts.size());
  EXPECT_EQ(texts[d + 1], "");
  const std::size_t p = IndexOf(texts, "  " + names[131] + " 0 1 2 3 - - - -|    - - - - 4 5 6 7");
  ASSERT_LT(p + 1, texts.size());
  EXPECT_EQ(texts[p + 1], std::string(43, ' ') + "- - - - - B - ");  // seven labels
  // The row for id 101 is found under the name at index 71, not under the one at index 101.
  const auto remainder = std::find_if(texts.begin(), texts.end(),
                                      [&](const std::string& t) { return t.rfind("  " + names[71], 0) == 0; });
  ASSERT_NE(remainder, texts.end());
  EXPECT_TRUE(EndsWith(*remainder, "Liv=--"));
  EXPECT_EQ(remainder->find("Liv="), 67u);  // a full row needs no filling to 61
  EXPECT_EQ(*(remainder + 1), "");  // id 102 in play without values

  const std::size_t s1 = IndexOf(texts, "  " + names[111]);
  ASSERT_LT(s1 + 2, texts.size());
  EXPECT_EQ(texts[s1 + 1], "  (230-265)");
  EXPECT_EQ(texts[s1 + 2], "  " + names[111] + ", recupero livello =--");
  const std::size_t s2 = IndexOf(texts, "  " + names[112]);
  // The first line holds eleven single values; 22 and 24 go on to the next.
  EXPECT_EQ(texts[s2 + 1], "  [0][2][4][6][8][10][12][14][16][18][20]");
  EXPECT_EQ(texts[s2 + 2], "  [22][24]");
  const std::size_t s3 = IndexOf(texts, "  " + names[113] + ", recupero livello =--");
  ASSERT_LT(s3 + 2, texts.size());
  EXPECT_EQ(texts[s3 + 1], "  (0-1)(10-11)(20-21)(30-31)(40-41)(50-51)");
  EXPECT_EQ(texts[s3 + 2], "  (60-61)");
}

// ---- picchetto and value tables ----------------------------------------------

TEST_F(Sections, PicchettoBlockMatchesItsLayout) {
  auto& c = state.conditions;
  c.ConditionActive[143] = 1;
  c.PicchettoSumCount = 1;
  // A block has five number rows, 1 to 5. The sixth and seventh numbers, 41 and 55, go back to
  // rows 1 and 2 as a second column. Numbers below 10 are written with a dot, as in ".3".
  for (int n : {3, 8, 12, 20, 33, 41, 55}) c.PicchettoSumNumbers(1, n) = 1;
  // Bounds are stored in hundredths, so 10000 prints as 100 and 9900 as 99. The last index runs
  // over Min and Max, then the recovery Min and Max; a bound of 0 prints as dots.
  c.PicchettoSumRanges(1, 1, 1) = 10000;
  c.PicchettoSumRanges(1, 1, 2) = 15000;
  c.PicchettoSumRanges(1, 1, 3) = 9000;
  c.PicchettoSumRanges(1, 1, 4) = 9900;
  c.PicchettoSumLevels(1, 1) = 1;
  c.ConditionActive[126] = 1;
  for (int v = 20; v <= 30; ++v) c.CentreTable(2, v) = 1;
  c.CentreTable(2, 33) = 1;
  Record(kConditions);
  const auto texts = Texts();
  const std::size_t h = IndexOf(texts, "<<--  Somma Picchetto  -->>");
  ASSERT_LT(h + 9, texts.size());
  EXPECT_EQ(texts[h + 1], "");
  const std::vector<std::string> block = {
      "  |1Somma Min  Max  Min  Max  L |",     "0 |       ",
      "1 |.3 41  100  150  90   99  -A |",     "2 |.8 55  .... .... .... ....   |",
      "3 |12     .... .... .... ....   |",     "4 |20     .... .... .... ....   |",
      "5 |33     .... .... .... ....   |",
  };
  for (std::size_t i = 0; i < block.size(); ++i) EXPECT_EQ(texts[h + 2 + i], block[i]) << i;
  const auto names = BuildListingConditionNames(c);
  const std::size_t b = IndexOf(texts, "  " + names[126]);
  ASSERT_LT(b + 2, texts.size());
  EXPECT_EQ(texts[b - 1].substr(0, 2), " -");  // its rule
  EXPECT_EQ(texts[b + 1], "  (20-30)[33]");
  EXPECT_EQ(texts[b + 2], "  " + names[126] + ", recupero livello =--");
}

TEST_F(Sections, PicchettoLineBlocksAndEmptyTable) {
  auto& c = state.conditions;
  c.ConditionActive[143] = 1;
  c.PicchettoSumCount = 4;
  for (int e = 1; e <= 4; ++e) {
    // Mode 2 changes the word in the header from "Somma" to "Picch".
    c.PicchettoSumMode[e] = e == 3 ? 2 : 0;
    for (int n = 1; n <= 5; ++n) c.PicchettoSumNumbers(e, n * e) = 1;
    // The recovery Max alone is enough to fill the level column: level 0 then prints as "---"
    // instead of blanks.
    c.PicchettoSumRanges(e, 1, 4) = 2000;
  }
  // 1233 hundredths print as 12.33, one character wider than the field, and are not shortened.
  c.PicchettoSumRanges(2, 2, 1) = 1233;
  Record(kConditions);  // 12 points: two 27-character blocks to a line block
  auto texts = Texts();
  const std::size_t h = IndexOf(texts, "<<--  Somma Picchetto  -->>");
  ASSERT_LT(h + 17, texts.size());
  // A header longer than the number width is not cut.
  EXPECT_EQ(texts[h + 2], "  |1SommaMin  Max  Min  Max  L |2SommaMin  Max  Min  Max  L |");
  EXPECT_EQ(texts[h + 3], "0 |        ");
  EXPECT_EQ(texts[h + 4], "1 |.1  .... .... .... 20  ---|.2  .... .... .... 20  ---|");
  EXPECT_EQ(texts[h + 5], "2 |.2  .... .... .... ....   |.4  12.33 .... .... ....   |");
  // Header and rows 0 to 5 fill h + 2 to h + 8, so the rule falls on h + 9 and entries 3 and 4
  // start on the line after it.
  EXPECT_EQ(texts[h + 9].substr(0, 2), " -");  // the rule between the line blocks
  EXPECT_EQ(texts[h + 10], "  |3PicchMin  Max  Min  Max  L |4SommaMin  Max  Min  Max  L |");
  EXPECT_EQ(texts[h + 17].substr(0, 2), " -");

  Fresh();
  // With no entries only the heading and an empty line remain, and the listing ends there.
  c.PicchettoSumCount = 0;
  Record(kConditions);
  texts = Texts();
  const std::size_t e = IndexOf(texts, "<<--  Somma Picchetto  -->>");
  ASSERT_LT(e + 1, texts.size());
  EXPECT_EQ(texts[e - 1].substr(0, 2), " -");
  EXPECT_EQ(texts[e + 1], "");
  EXPECT_EQ(texts.size(), e + 2);

  Fresh();
  // A count that is too large comes back as a failure in the outcome; Record does not throw.
  c.PicchettoSumCount = 56;
  EXPECT_EQ(Record(kConditions).failure, kListingIndexError);
}

TEST_F(Sections, ALineBlockRuleKeepsTwelveOrSixteenLines) {
  // At 12 points (4 mm a line) the seven lines end at 220 mm: room for twelve
  // more lines below 275 mm but not for sixteen.
  for (Long keep : {12, 16}) {
    Fresh();
    // This local reference hides the fixture's pointer of the same name, which still owns the
    // printer.
    ListingPrinter& out = Start(1);
    // Seven lines of 4 mm lead from 192 to 220. Twelve more end at 268, within 275; sixteen would
    // end at 284, so the rule moves to page 2.
    out.ListingY = 192;
    ListingBlock lineBlock, block;
    block.header = "1";
    for (std::string& r : block.rows) r = "x";
    // Adding moves the block's text into the line block and leaves the block empty for reuse;
    // printing empties the line block in the same way.
    AddBlockToLineBlock(out, lineBlock, block, 78);
    EXPECT_TRUE(block.rows[1].empty());
    PrintLineBlock(out, lineBlock, keep);
    EXPECT_TRUE(lineBlock.rows[1].empty());
    EXPECT_EQ(out.ListingKeepLines, 0);
    const auto lines = Lines();
    // The header, the six rows 0 to 5 and the rule.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[6].text, "5 |x");
    EXPECT_EQ(lines[6].page, 1);
    EXPECT_EQ(lines[7].page, keep == 12 ? 1 : 2) << keep;
  }
}

// ---- links and points ----------------------------------------------------------

TEST_F(Sections, LinksAndPoints) {
  auto& r = state.rules;
  r.LinkInUse[1] = 1;
  // Members are printed two to a line, so the third name starts a second line.
  for (int id : {1, 12, 111}) r.LinkMembers(1, id) = 1;
  // The first index chooses the bound, 0 for Min and 1 for Max; the second is the number of the
  // link.
  r.LinkErrorRange(0, 1) = 0;
  r.LinkErrorRange(1, 1) = 1;
  r.AllLinksErrorsMin = 0;
  r.AllLinksErrorsMax = 1;
  r.PointQuadroInUse[1] = 1;
  r.PointQuadroMembers(1, 150) = 1;
  // A negative bound uses the place that is blank before a positive one: "Min.=-2" against "Min.=
  // 0".
  r.PointQuadroRange(0, 1) = -2;
  r.PointQuadroRange(1, 1) = 3;
  r.WrongPointQuadriMax = 2;
  Record({{0, 0, 0, 0, 0, 1}});
  const auto texts = Texts();
  const auto names = BuildListingConditionNames(state.conditions);
  const std::size_t h = IndexOf(texts, "           <<-- Link Condizione -->>");
  ASSERT_LT(h + 9, texts.size());
  const std::string rule = "    |-------------------------------------|";
  const std::vector<std::string> links = {
      " ",
      "               Link --> N° = 1",
      "  " + names[1] + "    " + names[12],
      "  " + names[111],
      "             Min.= 0   Max. 1",
      rule,
      "  ERRORI AMMESSI TRA TUTTE LE Link --> Da= 0 A= 1",
      "  Link SBAGLIATI --> Da= 0 A= 0",
      rule,
  };
  for (std::size_t i = 0; i < links.size(); ++i) EXPECT_EQ(texts[h + 1 + i], links[i]) << i;
  // Two leading blanks and four between the names leave 40 characters for the two name fields.
  EXPECT_EQ(texts[h + 3].size(), 46u);
  const std::size_t p = IndexOf(texts, "        <<-- Punti tra Condizione -->>");
  ASSERT_LT(p + 7, texts.size());
  EXPECT_EQ(texts[p + 2], "              Quadro --> N° = 1");
  EXPECT_EQ(texts[p + 3], "  " + names[150]);  // one member: the name field alone
  EXPECT_EQ(texts[p + 4], "             Min.=-2   Max. 3");
  EXPECT_EQ(texts[p + 6], "  Link SBAGLIATI --> Da= 0 A= 2");
  EXPECT_EQ(texts.size(), p + 8);
}

// ---- AND filter columns --------------------------------------------------------

void SetFilterColumns(FiltersState& f, Long count) {
  // Columns count from 1, though the tables start at 0. They must be sized here before a test
  // writes to them.
  f.FilterColumnCount = count;
  f.FilterColumnNumbers.Redim(0, static_cast<int>(count), 0, 55);
  f.FilterColumnPoints.Redim(0, static_cast<int>(count), 0, 5);
  f.FilterColumnConsecutives.Redim(0, static_cast<int>(count), 0, 5);
  // With no limit as the upper bound, a sum prints no line of its own; a test lowers only the
  // limits it wants to see listed.
  for (int v = 0; v <= 5; ++v) f.EqualPointsMax[v] = f.EqualConsecutivesMax[v] = kNoLimit;
}

TEST_F(Sections, FilterColumnBlockAndLimits) {
  state.conditions.ConditionActive[0] = 1;
  auto& f = state.filters;
  SetFilterColumns(f, 1);
  // The sixth number, 30, goes back to row 1 beside the 5.
  for (int n : {5, 10, 15, 20, 25, 30}) f.FilterColumnNumbers(1, n) = 1;
  // In the "pr" field an accepted value stands in the first place, "1...", and a recovery value in
  // the second, followed by its level: ".2B".
  f.FilterColumnPoints(1, 0) = f.FilterColumnPoints(1, 1) = 1;
  f.FilterColumnPoints(1, 2) = 2;
  f.FilterColumnLevels(0, 1, 2) = 2;
  for (int v = 0; v <= 2; ++v) f.FilterColumnConsecutives(1, v) = 1;
  f.FilterColumnConsecutives(1, 3) = 2;
  // The first index is 0 for points and 1 for consecutives. Single letters stand for the low
  // levels and 21 begins the doubled ones, so this prints as ".3AA".
  f.FilterColumnLevels(1, 1, 3) = 21;
  f.EqualPointsMin[2] = 1;
  f.EqualPointsMax[2] = 3;
  // A maximum of 0 is still a limit and gets its line, because only kNoLimit means none. The
  // consecutives are listed before the points.
  f.EqualConsecutivesMax[0] = 0;
  Record({{0, 0, 1, 0, 0, 0}});
  const auto texts = Texts();
  const std::size_t h = IndexOf(texts, "<<--  Colonne filtro AND  -->>");
  ASSERT_LT(h + 12, texts.size());
  const std::vector<std::string> block = {
      "  |1      pr   cr  |", "0 |       0... 0...|", "1 |.5 30  1... 1...|", "2 |10     .2B  2...|",
      "3 |15     .... .3AA|", "4 |20     .... ....|", "5 |25     .... ....|",
  };
  for (std::size_t i = 0; i < block.size(); ++i) EXPECT_EQ(texts[h + 2 + i], block[i]) << i;
  EXPECT_EQ(texts[h + 9].substr(0, 2), " -");
  EXPECT_EQ(texts[h + 10], "Somma Consecutivi Uguali 0 | Min: 0 Max  0 Colonne Filtro");
  EXPECT_EQ(texts[h + 11], "Somma Punti Uguali       2 | Min: 1 Max  3 Colonne Filtro");
  EXPECT_EQ(CountPrefix(texts, "Somma "), 2u);  // 111111 prints no line
}

TEST_F(Sections, SevenFilterColumnsAtFourteenPoints) {
  state.conditions.ConditionActive[0] = 1;
  auto& f = state.filters;
  SetFilterColumns(f, 7);
  // The largest number is 7 + 5 * 7 = 42, which stays inside the table's 55, and no two numbers in
  // a column are equal.
  for (int col = 1; col <= 7; ++col)
    for (int i = 1; i <= 5; ++i) f.FilterColumnNumbers(col, col + i * 7) = 1;
  Record({{0, 0, 1, 0, 0, 0}}, 2);
  const auto texts = Texts();
  const std::size_t h = IndexOf(texts, "<<--  Colonne filtro AND  -->>");
  ASSERT_LT(h + 17, texts.size());
  // At this font size four blocks fit side by side, so seven columns split into 4 and 3. A line is
  // the 3 characters of the row label plus 14 for each block.
  EXPECT_EQ(Occurrences(texts[h + 2], "pr   cr  |"), 4u);
  EXPECT_EQ(texts[h + 3].size(), 3u + 4 * 14);
  EXPECT_EQ(Occurrences(texts[h + 10], "pr   cr  |"), 3u);
  EXPECT_EQ(texts.size(), h + 18);

  Fresh();
  // Only the count is raised; the tables keep their seven columns.
  f.FilterColumnCount = 20001;
  EXPECT_EQ(Record({{0, 0, 1, 0, 0, 0}}).failure, kListingIndexError);
}

// ---- quadri --------------------------------------------------------------------

void SetQuadro(FiltersState& f, int q, int columns) {
  f.QuadroActive[q] = 1;
  f.QuadroColumnCount[q] = columns;
  // A quadro without columns still gets a table of one, because the range 1 to 0 would have no
  // element. Its column count stays 0.
  f.QuadroColumns[q].Redim(1, std::max(columns, 1), 1, 55);
}

TEST_F(Sections, QuadriBlocksAndClosingCounts) {
  auto& f = state.filters;
  SetQuadro(f, 1, 2);
  // Logic 1 is AND. Quadro 3 below keeps the default 0, which prints as OR.
  f.QuadroLogic[1] = 1;
  for (int n : {3, 14, 25, 36, 47}) f.QuadroColumns[1](1, n) = 1;
  for (int n : {1, 2, 10, 20, 55}) f.QuadroColumns[1](2, n) = 1;
  // The indexes are quadro, column and points. Column 1 accepts 0 and 1, column 2 only 2, and each
  // shows at the right edge of its block in the row of that number.
  f.QuadroPoints(1, 1, 0) = f.QuadroPoints(1, 1, 1) = 1;
  f.QuadroPoints(1, 2, 2) = 1;
  f.QuadroAcceptedMax[1] = 10000;
  f.QuadroHitsMax[1] = 10000;
  SetQuadro(f, 3, 0);  // OR, no filter columns
  f.QuadriOrToGuess[1] = f.QuadriOrToGuess[2] = 1;
  // Each active quadro adds to one closing count: quadro 1 to the AND total, quadro 3 to the OR
  // total even though it has no columns.
  Record({{0, 0, 0, 1, 0, 0}});
  const auto texts = Texts();
  const std::size_t h = IndexOf(texts, "<<--  Colonne Filtro OR  AND -->>");
  ASSERT_LT(h + 18, texts.size());
  EXPECT_EQ(texts[h + 1].substr(0, 2), " -");
  EXPECT_EQ(texts[h + 2], "(Quadro A) (N°Col = 2) (Logica Quadro=AND)");
  EXPECT_EQ(texts[h + 3], " (Col Indov. Min= 0 Max= 10000) (Punti Tra Min= 0 Max= 10000)");
  const std::vector<std::string> block = {
      "  |1     |2     |", "0 |     0|      |", "1 |.3   1|.1    |", "2 |14    |.2   2|",
      "3 |25    |10    |", "4 |36    |20    |", "5 |47    |55    |",
  };
  for (std::size_t i = 0; i < block.size(); ++i) EXPECT_EQ(texts[h + 4 + i], block[i]) << i;
  EXPECT_EQ(texts[h + 11].substr(0, 2), " -");
  EXPECT_EQ(texts[h + 12].substr(0, 2), " -");  // the next quadro's rule
  EXPECT_EQ(texts[h + 13], "(Quadro C) (N°Col = 0) (Logica Quadro=OR)");
  EXPECT_EQ(texts[h + 15], "  Quadri In AND Inseriti = 1");
  EXPECT_EQ(texts[h + 17], "  Quadri In OR Inseriti = 1");
  EXPECT_EQ(texts[h + 18], "  Quadri In OR da Indovinare =  1 2");
}

TEST_F(Sections, ThirtyQuadroColumnsAtTwelvePointsAndNoActiveQuadro) {
  auto& f = state.filters;
  // The part is requested but no quadro is active, so even its heading is left out.
  Record({{0, 0, 0, 1, 0, 0}});
  EXPECT_FALSE(Has(Texts(), "<<--  Colonne Filtro OR  AND -->>"));

  Fresh();
  SetQuadro(f, 2, 30);
  f.QuadroLogic[2] = 1;
  for (int k = 1; k <= 30; ++k)
    for (int i = 0; i < 5; ++i) f.QuadroColumns[2](k, 1 + (k + i * 11) % 55) = 1;
  Record({{0, 0, 0, 1, 0, 0}});
  const auto texts = Texts();
  const std::size_t h = IndexOf(texts, "(Quadro B) (N°Col = 30) (Logica Quadro=AND)");
  ASSERT_LT(h + 25, texts.size());
  // The first bar belongs to the row label, so it is taken off. The thirty columns split into 11,
  // 11 and 8, and each line block begins 8 lines after the one before.
  EXPECT_EQ(Occurrences(texts[h + 2], "|") - 1, 11u);
  EXPECT_EQ(Occurrences(texts[h + 10], "|") - 1, 11u);
  EXPECT_EQ(Occurrences(texts[h + 18], "|") - 1, 8u);
  EXPECT_EQ(texts[h + 25].substr(0, 2), " -");

  Fresh();
  f.QuadroColumnCount[2] = 1001;
  EXPECT_EQ(Record({{0, 0, 0, 1, 0, 0}}).failure, kListingIndexError);
}

// ---- level settings -----------------------------------------------------------

TEST_F(Sections, LevelSettingsAndMixedGroups) {
  auto& c = state.conditions;
  auto& r = state.rules;
  c.ConditionActive[4] = 1;
  // The "Ins." column counts the cells set to a level whose condition is in play: this one for A,
  // and the digit value with level 22 for BB.
  c.ConditionCellState(4, 2) = 2;
  c.ConditionCellLevel(4, 2) = 1;
  c.ConditionActive[131] = 1;
  c.DigitPresenceLevels(0, 3) = 22;
  c.ConditionCellLevel(6, 0) = 5;  // not in play: not counted
  // Level C has no cells, but its maximum of 2 is enough to give it a row with 0 under "Ins.".
  r.LevelMax[3] = 2;
  // The first index is the level and the second the group. Each level takes two characters, so 1
  // and 2 print as "A B" and 21 and 22 as "AABB".
  r.MixedLevelMatrix(1, 10) = r.MixedLevelMatrix(2, 10) = 1;
  r.MixedLevelMatrix(21, 12) = r.MixedLevelMatrix(22, 12) = 1;
  r.MixedLevelMin[12] = 1;
  r.MixedLevelMax[12] = 2;
  Record(kConditions);
  auto texts = Texts();
  const std::size_t h = IndexOf(texts, "          <<--  Impostazioni Livelli  -->>");
  ASSERT_LT(h + 10, texts.size());
  const std::vector<std::string> lines = {
      "                    Min.  Max.   Ins.",
      "            Liv. A   0     0      1",
      "            Liv. C   0     2      0",
      "            Liv. BB  0     0      1",
  };
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(texts[h + 1 + i], lines[i]) << i;
  EXPECT_EQ(texts[h + 6], "          <<--    Livelli Mescolati   -->>");
  // Group 10 is listed because it has members, though both its bounds are 0.
  EXPECT_EQ(texts[h + 8], "(10) A B" + std::string(12, ' ') + " 0     0");
  EXPECT_EQ(texts[h + 9], "( 12) AABB" + std::string(10, ' ') + " 1     2");
  EXPECT_EQ(texts[h + 10].substr(0, 2), " -");
  EXPECT_EQ(texts.size(), h + 11);

  // Only the links chosen: no level settings.
  Fresh();
  // The levels are still set in the state, so it is the request that leaves this part out.
  Record({{0, 0, 0, 0, 0, 1}});
  EXPECT_FALSE(Has(Texts(), "          <<--  Impostazioni Livelli  -->>"));

  // A stored level of 41 ends the listing.
  Fresh();
  c.DigitPresenceLevels(0, 3) = 41;
  EXPECT_EQ(Record(kConditions).failure, kListingIndexError);
}

}  // namespace
}  // namespace kvt::test
