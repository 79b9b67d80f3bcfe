// A listing's head, summary, numbers in play, conditions table and columns.
#include <gtest/gtest.h>

#include <algorithm>

#include "listing_fixture.h"
#include "printing/listing_texts.h"

namespace kvt::test {
namespace {

using Listing = ListingFixture;

bool Has(const std::vector<std::string>& texts, const std::string& t) {
  return std::find(texts.begin(), texts.end(), t) != texts.end();
}
bool HasPrefix(const std::vector<std::string>& texts, const std::string& p) {
  // rfind with start position 0 can match at the very beginning and nowhere else, which makes it a
  // prefix test that does not search the whole text.
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(p, 0) == 0; });
}
// Gives texts.size() when the text is absent, so an index built on the result needs a bounds check
// before it is used.
std::size_t IndexOf(const std::vector<std::string>& texts, const std::string& t) {
  return static_cast<std::size_t>(std::find(texts.begin(), texts.end(), t) - texts.begin());
}

// ---- texts ----------------------------------------------------------------

TEST(ListingTexts, RatioShareAndSingleForms) {
  // The ratio is cut, not rounded (2.3456 gives 2,34), and padded to seven characters. A whole
  // ratio keeps its comma, as in "20,".
  EXPECT_EQ(RatioText(23456, 10000), "2,34   ");
  EXPECT_EQ(RatioText(25, 2), "12,5   ");
  EXPECT_EQ(RatioText(20, 1), "20,    ");
  EXPECT_EQ(RatioText(12345, 10), "1234,5 ");
  EXPECT_EQ(ListingShareText(Currency::FromUnits(10), 4), "2,50");
  EXPECT_EQ(ListingShareText(Currency::FromUnits(10), 3), "3,33");
  EXPECT_EQ(ListingShareText(Currency::FromUnits(100), 1), "100,00");
  // A number that is not negative gets a blank where the minus would stand, so both signs take the
  // same width.
  EXPECT_EQ(SignLedSingle(33.5f), " 33.5");
  EXPECT_EQ(SignLedSingle(100.0f), " 100");
  EXPECT_EQ(SignLedSingle(33.3f), " 33.3");
  // Under one with its zero: the listing printed "€ ,03" and ".5%".
  EXPECT_EQ(ListingShareText(Currency::FromDouble(0.12), 4), "0,03");
  EXPECT_EQ(SignLedSingle(0.5f), " 0.5");
  EXPECT_EQ(SignLedSingle(-0.25f), "-0.25");
  // A cell is three characters wide: the sign's blank, then the number, filled on the right when
  // it has one digit.
  EXPECT_EQ(NumberCell(7), " 7 ");
  EXPECT_EQ(NumberCell(12), " 12");
  // The label takes 26 characters and the value follows at once with its sign blank. The filling
  // before the closing bar shrinks as the value grows, so 12 and 730 both give a line of 51.
  const std::string line = SummaryBoxLine(" | Concorso N.------------", SignLed(12));
  EXPECT_EQ(line.size(), 51u);
  EXPECT_EQ(line.substr(26, 3), " 12");  // the digits end in column 28
  EXPECT_EQ(line.back(), '|');
  const std::string late = SummaryBoxLine(" | Concorso N.------------", SignLed(730));
  EXPECT_EQ(late.size(), 51u);
  EXPECT_EQ(late.substr(26, 4), " 730");  // a contest of December, whole
}

TEST(ListingTexts, StateRowsLevelRowsAndRanges) {
  ProgramState s;
  LettereLivello(s.tables);
  const std::string name = "  " + FitChars("Segni Pari", 20);
  // State 0 means the value is not chosen, 1 that it is accepted and 2 that it is accepted as a
  // recovery. The index in the array is the value printed.
  const Byte accepted[6] = {1, 1, 0, 1, 0, 0};
  const std::string row = ConditionStateRow(name, accepted, "   |");
  EXPECT_EQ(row, name + " 0 1 - 3 - -   |");
  EXPECT_EQ(row.size(), 38u);
  const Byte withRecovery[6] = {1, 1, 0, 1, 2, 0};
  const std::string row2 = ConditionStateRow(name, withRecovery, "   |");
  // A recovery value shows as a dash in the left half and as its digit in the right half, which is
  // added when at least one state is 2.
  EXPECT_EQ(row2, name + " 0 1 - 3 - -   |" + "    " + " - - - - 4 -");
  const long long levels[6] = {0, 0, 0, 0, 2, 0};
  const std::string lv = ConditionLevelRow(s.tables, 43, levels);
  // The margin of 43 matches the state row: there value v has its digit in column 43 + 2v, so
  // value 4 stands in column 51, and here its two-character label starts in the same column.
  EXPECT_EQ(lv, std::string(43, ' ') + "- - - - B - ");
  EXPECT_EQ(lv.substr(51, 2), "B ");
  EXPECT_EQ(row2.substr(51, 1), "4");  // the label stands under the digit
  const Byte allRecovery[6] = {2, 2, 2, 2, 2, 2};
  // With no plainly accepted value the left half, its bar and the gap become 20 blanks (12 + 4 +
  // 4), which keeps the recovery half in its columns.
  EXPECT_EQ(ConditionStateRow(name, allRecovery, "   |"), name + std::string(20, ' ') + " 0 1 2 3 4 5");
  const Byte none[6] = {0, 0, 0, 0, 0, 0};
  // An empty text tells the caller that the condition has no row to print.
  EXPECT_EQ(ConditionStateRow(name, none, "   |"), "");
  // 41 lies outside the level table and must raise the failure rather than read past its end.
  const long long bad[6] = {0, 41, 0, 0, 0, 0};
  EXPECT_THROW(ConditionLevelRow(s.tables, 43, bad), ListingFailure);

  // The vector is indexed by value, 0 to 210. Neighbouring values in the wanted state merge into
  // "(first-last)" and a value standing alone is written "[v]", so the gap at 13 and 14 separates
  // 15 from the first range.
  std::vector<long long> states(211, 0);
  for (int v = 0; v <= 12; ++v) states[static_cast<std::size_t>(v)] = 1;
  states[15] = 1;
  for (int v = 20; v <= 30; ++v) states[static_cast<std::size_t>(v)] = 1;
  EXPECT_EQ(ValueRangeList(states, 1), std::vector<std::string>{"  (0-12)[15](20-30)"});
  EXPECT_TRUE(ValueRangeList(states, 2).empty());
  std::vector<long long> runs(211, 0);
  // Makes eight pairs, 0-1 up to 70-71. Seven fit on the first line and the eighth opens a second
  // line with its own margin of two blanks.
  for (int r = 0; r < 8; ++r) runs[static_cast<std::size_t>(r * 10)] = runs[static_cast<std::size_t>(r * 10 + 1)] = 2;
  const auto lines = ValueRangeList(runs, 2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "  (0-1)(10-11)(20-21)(30-31)(40-41)(50-51)(60-61)");
  EXPECT_EQ(lines[1], "  (70-71)");
}

// ---- head and summary -----------------------------------------------------

TEST_F(Listing, NoSectionChosenGivesTheHeadAndTheSummaryAlone) {
  state.system.ContestNumber = 12;
  state.system.ColumnPrice = Currency::FromUnits(1);
  state.columns.PassedColumnCount = 10;
  // Six numbers in play give six full columns, the ways of choosing five out of six, which is the
  // 6 expected for both box lines below.
  for (int n = 1; n <= 6; ++n) state.system.Prediction[n] = 1;
  const ListingOutcome o = Record({});
  EXPECT_EQ(o.failure, 0);
  EXPECT_EQ(state.system.PrintJobName, "prova");
  EXPECT_EQ(state.system.GuaranteeSetting, 5);  // 0 becomes 5 and stays so
  // Comparing the whole vector also proves that the label was updated exactly once, with the text
  // that is printed.
  EXPECT_EQ(hooks.costLabels, std::vector<std::string>{state.system.SystemCostText});
  const auto lines = Lines();
  const auto texts = Texts();
  EXPECT_EQ(Dev().Pages(), 1);
  EXPECT_TRUE(Has(texts, std::string(21, ' ') + "€ " + state.system.SystemCostText));
  EXPECT_TRUE(Has(texts, "Prospetto:"));
  EXPECT_TRUE(Has(texts, "Serovanta"));
  EXPECT_TRUE(HasPrefix(texts, "  Serovanta. "));
  EXPECT_TRUE(Has(texts, SummaryBoxLine(" | Numeri in gioco:-------", " 6")));
  EXPECT_TRUE(Has(texts, SummaryBoxLine(" | Colonne integrali:-----", " 6")));
  EXPECT_TRUE(Has(texts, SummaryBoxLine(" | Copertura Sistema:-----", " 100%")));
  EXPECT_FALSE(HasPrefix(texts, " | Colonne Rappresentate"));
  // The cost line: 32 points bold red at 44 plus a line height.
  const ListedLine& cost = lines[0];
  EXPECT_EQ(cost.y, 48);
  EXPECT_TRUE(cost.bold);
  EXPECT_EQ(cost.colour, 255u);
  // The box is the last thing: its bottom rule closes the listing.
  EXPECT_EQ(texts.back(), SummaryBoxRule());
  EXPECT_FALSE(HasPrefix(texts, "      <<--  Numeri in gioco"));
  // Rectangles are not text lines, so they are counted in the page's raw drawing operations.
  const auto& ops = Dev().RecordedPages()[0].ops;
  EXPECT_EQ(std::count_if(ops.begin(), ops.end(), [](const MetaOp& op) { return op.kind == MetaOp::Kind::Rect; }), 2);
}

TEST_F(Listing, SharesTitlesRatioAndCoverage) {
  state.system.QuotaCount = 4;
  state.system.ColumnPrice = Currency::FromUnits(1);
  state.columns.FinalColumnCount = 10;
  state.columns.PassedColumnCount = 25;
  state.columns.RepresentedColumnCount = 25;
  state.system.GuaranteeSetting = 23;
  state.system.SystemTitle = "Sistema Ridotto Speciale1";  // 25 characters
  Record({});
  const auto texts = Texts();
  // Ten columns at 1 cost 10, and a quarter of that is 2,50. With shares in use this position
  // holds one share, and the full cost moves to column 58 above a dashed line and the number of
  // shares, like a fraction.
  EXPECT_TRUE(Has(texts, std::string(21, ' ') + "€ 2,50"));
  EXPECT_TRUE(Has(texts, std::string(58, ' ') + "€ " + state.system.SystemCostText));
  EXPECT_TRUE(Has(texts, std::string(34, ' ') + "---------"));
  EXPECT_TRUE(Has(texts, std::string(37, ' ') + " 4"));
  // The label takes 27 characters and the closing bar one, which leaves 23 of the 51 for the
  // value. The title has 25, so it breaks at a blank and its last word goes under a blank label.
  EXPECT_TRUE(Has(texts, SummaryBoxLine(" | Tipo di sistema:------- ", "Sistema Ridotto")));
  EXPECT_TRUE(Has(texts, SummaryBoxLine(" |" + std::string(25, ' '), "Speciale1")));
  EXPECT_TRUE(Has(texts, SummaryBoxLine(" | Colonne Rappresentate:-", " 25  Su  25")));
  // 25 passed columns over 10 final ones give 2.5, printed in the seven-character ratio form.
  EXPECT_TRUE(Has(texts, SummaryBoxLine(" | Fattore di riduzione:-- ", "2,5    ")));
  EXPECT_FALSE(HasPrefix(texts, " | Copertura Sistema"));
  // A setting that is already given survives the listing; it is 0 that gets replaced by 5.
  EXPECT_EQ(state.system.GuaranteeSetting, 23);

  Fresh();
  state.system.QuotaCount = 3;
  state.columns.FinalColumnCount = 10;
  state.system.SystemTitle = "Ortogonale 12345678901234567890";
  state.system.GuaranteeSetting = 0;
  // The conditions are requested here, yet the "Ortogonale" title keeps them out. In the box that
  // word is replaced by "Ridotto".
  Record({{1, 1, 1, 1, 0, 1}});
  const auto t2 = Texts();
  EXPECT_TRUE(Has(t2, std::string(21, ' ') + "€ 3,33"));
  EXPECT_TRUE(Has(t2, SummaryBoxLine(" | Tipo di sistema:------- ", "Ridotto")));
  EXPECT_TRUE(Has(t2, SummaryBoxLine(" |" + std::string(25, ' '), "12345678901234567890")));
  EXPECT_TRUE(HasPrefix(t2, "      <<--  Numeri in gioco"));
  EXPECT_FALSE(HasPrefix(t2, std::string(20, ' ') + "<<-- Condizioni"));  // orthogonal: no conditions
}

// The summary box holds its texts whole: a type of system, a name or a cost
// longer than the room left of the "|" runs on in the next line, inside the
// box, in the box's font and at its left edge; each line closes the box in
// column 51 ("Ridotto Gar.4  con 4 Nu|" lost "meri").
TEST_F(Listing, TheSummaryBoxHoldsLongTextsWhole) {
  // A row passes when the pieces found between the two box rules, joined again, give the text
  // expected; the exact place of the break is left open.
  struct Case {
    const char* title;
    const char* name;
    const char* typeShown;  // the type's text, its lines joined by one blank
  };
  // With 23 characters of room, "Ridotto Gar.4  con 4 Numeri" (27) must take a second line, and
  // "sistema di prova per la" fills a line exactly. The double blank after "Gar.4" has to survive,
  // since joining puts back a single blank per break.
  const Case cases[] = {
      {"Ortogonale Gar.4  con 4 Numeri", "orto", "Ridotto Gar.4  con 4 Numeri"},
      {"Sistema Ridotto Speciale1", "sistema di prova per la tabaccheria", "Sistema Ridotto Speciale1"},
      {"Ridotto Gar. di 1 '4' con 5", "x", "Ridotto Gar. di 1 '4' con 5"},
      {"Sistema Condizionato", "corto", "Sistema Condizionato"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Fresh();
    state.system.SystemTitle = c.title;
    state.system.CurrentSystemName = c.name;
    state.columns.FinalColumnCount = 51;
    Record({});
    const std::vector<ListedLine> lines = Lines();
    // The top and bottom rules have the same text, so the box lies between its first two
    // occurrences.
    std::size_t top = 0;
    while (top < lines.size() && lines[top].text != SummaryBoxRule()) ++top;
    ASSERT_LT(top, lines.size());
    std::size_t bottom = top + 1;
    while (bottom < lines.size() && lines[bottom].text != SummaryBoxRule()) ++bottom;
    ASSERT_LT(bottom, lines.size());
    std::string type, name;
    // Points at the text being collected, or is null while the lines belong to some other label.
    std::string* value = nullptr;
    for (std::size_t i = top + 1; i < bottom; ++i) {
      const ListedLine& l = lines[i];
      SCOPED_TRACE(l.text);
      // Counts characters, not bytes: a character of several bytes would make size() larger than
      // the printed width.
      EXPECT_EQ(CharCount(l.text), 51u);
      EXPECT_EQ(l.text.substr(l.text.size() - 1), "|");
      EXPECT_EQ(l.text.substr(0, 2), " |");
      EXPECT_EQ(l.x, lines[top].x);
      EXPECT_EQ(l.face, lines[top].face);
      const std::string label = l.text.substr(0, 27);
      // A known label selects its text, a blank label continues the current one, and any other
      // label clears the pointer. Without that clearing, the continuation of another entry would
      // be added to the type or the name.
      if (label == " | Tipo di sistema:------- ") value = &type;
      else if (label == " | Nome sistema:---------- ") value = &name;
      else if (label != " |" + std::string(25, ' ')) value = nullptr;
      if (!value) continue;
      // Drops the 27 characters of the label and the closing bar, and the loop below removes the
      // filling, so just the value's own words are joined.
      std::string part = l.text.substr(27, l.text.size() - 28);
      while (!part.empty() && part.back() == ' ') part.pop_back();
      *value += (value->empty() ? "" : " ") + part;
    }
    EXPECT_EQ(type, c.typeShown);
    EXPECT_EQ(name, c.name);
  }
}

TEST_F(Listing, CostOfThreeSharesOfTenIsCutNotRounded) {
  state.system.QuotaCount = 3;
  // Ten columns at 1 cost 10, and a third of it, 3.333..., keeps two decimals.
  state.system.ColumnPrice = Currency::FromUnits(1);
  state.columns.FinalColumnCount = 10;
  Record({});
  EXPECT_TRUE(Has(Texts(), std::string(21, ' ') + "€ 3,33"));
}

TEST_F(Listing, NumbersInPlayAndFixedNumbers) {
  for (int n = 1; n <= 55; ++n) state.system.Prediction[n] = 1;
  // State 2 marks a fixed number. It stays in the grid like a number of state 1 and is listed
  // again under the fixed ones, so 3 appears in both places.
  for (int n : {3, 17, 40}) state.system.Prediction[n] = 2;
  state.system.PredictionFixedCount = 3;
  Record({{1, 0, 0, 0, 0, 0}});
  const auto texts = Texts();
  const std::size_t head = IndexOf(texts, "      <<--  Numeri in gioco  -->>");
  ASSERT_LT(head + 9, texts.size());
  EXPECT_EQ(texts[head + 1], "     1  2  3  4  5  6  7  8  9  10");
  // Ten numbers to a row put 51 to 55 in the sixth row, directly before the part with the fixed
  // numbers.
  EXPECT_EQ(texts[head + 6], "     51 52 53 54 55");
  EXPECT_EQ(texts[head + 8], "     <<--  Fisse  -->>");
  EXPECT_EQ(texts[head + 9], "    Fisse:  3 17 40");

  Fresh();
  // Odd numbers are in play and even ones are not. A missing number prints as "--", so the others
  // keep their columns.
  for (int n = 1; n <= 55; ++n) state.system.Prediction[n] = n % 2;
  state.system.PredictionFixedCount = 0;
  Record({{1, 0, 0, 0, 0, 0}});
  const auto t2 = Texts();
  EXPECT_EQ(t2[IndexOf(t2, "      <<--  Numeri in gioco  -->>") + 1], "     1  -- 3  -- 5  -- 7  -- 9  --");
  EXPECT_FALSE(Has(t2, "     <<--  Fisse  -->>"));
}

TEST_F(Listing, StartFailurePrintsNothing) {
  // The abort is set before the listing starts. It counts as no failure, and it must leave the
  // state alone: no job name is stored and the setting of 0 is not turned into 5.
  state.printing.PrintAborted = 1;
  state.system.GuaranteeSetting = 0;
  const ListingOutcome o = Record({{1, 1, 1, 1, 1, 1}});
  EXPECT_EQ(o.failure, 0);
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(state.system.PrintJobName, "");
  EXPECT_EQ(state.system.GuaranteeSetting, 0);
}

// ---- conditions -----------------------------------------------------------

TEST_F(Listing, ConditionTableElevenValuesParityAndAmbata) {
  auto& c = state.conditions;
  c.ConditionActive[1] = 1;
  for (int v : {0, 1, 3}) c.ConditionCellState(1, v) = 1;
  c.ConditionActive[2] = 1;  // in play without a value: no row
  c.ConditionActive[5] = 1;
  // State 2 makes value 4 a recovery value, and its level of 2 prints as "B" in a row of its own
  // under the condition.
  c.ConditionCellState(5, 4) = 2;
  c.ConditionCellLevel(5, 4) = 2;
  c.ConditionCellState(3, 1) = 1;  // not in play
  c.ConditionActive[79] = 1;
  // This condition has eleven values, 0 to 10, with states and levels in arrays of their own
  // instead of the cell tables.
  c.TensUnitsDiffSumState[10] = 1;
  c.TensUnitsDiffSumState[2] = 2;
  c.TensUnitsDiffSumLevels[2] = 21;
  c.ConditionActive[51] = 1;
  c.ConditionCellState(51, 0) = 1;
  c.ConditionActive[141] = 1;
  for (int v = 0; v <= 12; ++v) c.AmbataDelaySumState[v] = 1;
  c.AmbataDelaySumState[15] = 1;
  // The condition has one level for all its values, so it is printed as a closing sentence, not as
  // a row of labels.
  c.ConditionLevel[141] = 1;
  Record({{0, 1, 0, 0, 0, 0}});
  const auto texts = Texts();
  const std::size_t head = IndexOf(texts, std::string(20, ' ') + "<<-- Condizioni -->>   <<- Recupero condizioni-->>");
  ASSERT_LT(head + 13, texts.size());
  const auto names = BuildListingConditionNames(c);
  EXPECT_EQ(texts[head + 1], "  " + names[1] + " 0 1 - 3 - -   |");
  // Condition 5 follows condition 1 directly: 2 is active without a value and 3 has a value
  // without being active, so neither prints a row.
  EXPECT_EQ(texts[head + 2], "  " + names[5] + std::string(20, ' ') + " - - - - 4 -");
  EXPECT_EQ(texts[head + 3], std::string(43, ' ') + "- - - - B - ");
  EXPECT_EQ(texts[head + 4].substr(0, 2), " -");  // the rule of id 79
  EXPECT_EQ(texts[head + 5], "  Somma Unità+Decine D - - - - - - - - - - 10| - - 2 - - - - - - - -");
  // The eleven-value row is wider, so its level margin is 46 instead of 43. Level 21 has the
  // two-letter label "AA", which fills columns 50 and 51, and the digit 2 stands above it in
  // column 51.
  EXPECT_EQ(texts[head + 6], std::string(46, ' ') + "- - AA- - - - - - - - ");
  EXPECT_EQ(texts[head + 8], "Pari Dispari");
  // The bar follows after one blank here, not after three as in the row of condition 1.
  EXPECT_EQ(texts[head + 9], "  " + names[51] + " 0 - - - - - |");
  EXPECT_EQ(texts[head + 11], "  Ritardo Somma Ambata");
  EXPECT_EQ(texts[head + 12], "  (0-12)[15]");
  EXPECT_EQ(texts[head + 13], "  Ritardo Somma Ambata, recupero livello =A ");
  // The levels of ids 5 and 141 open the level settings after a rule.
  EXPECT_EQ(texts[head + 15], "          <<--  Impostazioni Livelli  -->>");
}

TEST_F(Listing, ALevelOutsideItsTableEndsTheListing) {
  state.conditions.ConditionActive[4] = 1;
  state.conditions.ConditionCellState(4, 2) = 2;
  // The cell is a recovery value of an active condition, so its level is looked up while the table
  // prints. The failed lookup comes back as the outcome's failure code and does not escape from
  // Record as an exception.
  state.conditions.ConditionCellLevel(4, 2) = 41;
  const ListingOutcome o = Record({{0, 1, 0, 0, 1, 0}});
  EXPECT_EQ(o.failure, kListingIndexError);
}

// ---- columns --------------------------------------------------------------

TEST_F(Listing, ThirtySixColumnsAtNinePoints) {
  // One column more than the 35 that fit across at this font (seven slips of five), so a second
  // block with a single column must follow.
  FillColumns(36);
  ListingRequest r;
  r.sections[kSectionColumns] = 1;
  const ListingOutcome o = Record(r, 0);
  EXPECT_FALSE(o.stopped);
  const auto texts = Texts();
  std::size_t i = IndexOf(texts, std::string(111, '-'));
  ASSERT_LT(i + 14, texts.size());
  // The trim takes the blank, the bar and the blank of the first group.
  std::string header;
  // A slip's heading is 16 characters wide, and seven of them make 112. Taking off the first blank
  // gives 111, the length of the rules.
  for (int slip = 1; slip <= 7; ++slip) header += "  Sch. N° " + std::to_string(slip) + "    |";
  header.erase(0, 1);
  EXPECT_EQ(texts[i + 1], header);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(CharCount(texts[i + 1 + static_cast<std::size_t>(k)]), 111u);
    EXPECT_EQ(texts[i + 1 + static_cast<std::size_t>(k)].back(), '|');
  }
  // A column runs downwards, one number on each of the five lines, so the first line holds the
  // first numbers of columns 1 to 5 (2 to 6), followed by the bar that closes the slip.
  EXPECT_EQ(texts[i + 2].substr(0, 16), std::to_string(2) + "  3  4  5  6 | ");
  EXPECT_EQ(texts[i + 7], std::string(111, '-'));
  EXPECT_EQ(texts[i + 8], " Sch. N° 8    |");
  // The first number of the last column: 36 % 51 + 1 = 37, which stands alone on the first line of
  // the second block.
  const int a = 36 % 51 + 1;
  EXPECT_EQ(texts[i + 9], NumberCell(a).substr(1));
  EXPECT_EQ(texts[i + 14], std::string(111, '-'));
  // Two blocks of a heading and five lines, with three rules around them, make 15 lines, and
  // nothing follows the closing rule.
  EXPECT_EQ(texts.size(), i + 15);
  EXPECT_EQ(out->ListingTrimFlag, 1);
}

TEST_F(Listing, ColumnsCountedByTheReductionAndColumnsOnlyMode) {
  FillColumns(900);
  state.columns.FinalColumnCount = 40;
  // The final count is wanted when the reduction factor is 2, when the column difference is 3 or
  // when no column was passed. With a factor of 1, no difference and passed columns, the 900
  // passed ones count.
  state.system.ReductionFactor = 2;
  EXPECT_EQ(ListingColumnsWanted(state), 40);
  state.system.ReductionFactor = 1;
  EXPECT_EQ(ListingColumnsWanted(state), 900);
  state.system.ColumnDifference = 3;
  EXPECT_EQ(ListingColumnsWanted(state), 40);
  state.system.ColumnDifference = 0;
  state.columns.PassedColumnCount = 0;
  state.columns.FinalColumnCount = 12;
  EXPECT_EQ(ListingColumnsWanted(state), 12);

  state.system.CurrentSystemName = "kvt3";
  ListingRequest r;
  r.columnsOnly = true;
  Record(r, 0);
  const auto lines = Lines();
  ASSERT_FALSE(lines.empty());
  // In this mode the head and the summary box are left out: one centred title with name and count
  // comes first, then the columns.
  EXPECT_EQ(lines[0].text, "Nome = kvt3   Colonne N° = 12");
  EXPECT_EQ(lines[0].format, dt::kCenter);
  EXPECT_TRUE(lines[0].bold);
  EXPECT_EQ(state.system.PrintJobName, "kvt3");
  EXPECT_EQ(lines[1].text, std::string(111, '-'));
}

TEST_F(Listing, MoreColumnsThanTheStoreHoldsAreCappedAfterANotice) {
  FillColumns(50);
  // 70 columns are announced but the store has room for 40, so the smaller number must be used in
  // the plan, the notice and the title.
  state.columns.PassedColumnCount = 70;
  state.columns.StoreCapacity = 40;
  // The reply that the hooks give to the one notice this listing shows.
  hooks.answers = {1};
  ListingRequest r;
  r.columnsOnly = true;
  Record(r, 2);
  EXPECT_EQ(plan.columnCount, 40);
  ASSERT_EQ(hooks.shown.size(), 1u);
  EXPECT_EQ(hooks.shown[0].caption, "Troppe Colonne...!");
  EXPECT_EQ(hooks.shown[0].lines[1], "Verranno visualizzate solamente");
  EXPECT_EQ(hooks.shown[0].lines[2], "N° Colonne 40");
  EXPECT_EQ(Texts()[0], "Nome = prova   Colonne N° = 40");
}

TEST_F(Listing, AStopBetweenColumnBlocksEndsTheSection) {
  FillColumns(100);
  ListingRequest r;
  r.sections[kSectionColumns] = 1;
  // The stop is already set before the listing begins, and still one block is printed: the request
  // is honoured between blocks, not before the first. Of the five blocks that 100 columns need,
  // four are left out.
  stop = true;
  const ListingOutcome o = Record(r, 2);  // 20 columns a block
  EXPECT_TRUE(o.stopped);
  const auto texts = Texts();
  // One block (rule, header, five lines) and no closing rule.
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.find("Sch. N°") != std::string::npos; }), 1);
  EXPECT_NE(texts.back().substr(0, 2), " -");
}

}  // namespace
}  // namespace kvt::test
