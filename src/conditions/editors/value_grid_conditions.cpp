/*
 * Works out which values a column of five can reach with the numbers in play, for boxes,
 * distances, centres and pair distances, and configures the editor frame for each. The range
 * functions collect the positive prediction entries in ascending order and reason from their
 * places; each ReachableRangeOf only hands its state tables to one of them. The constructors fill
 * the parameters the frame reads, while DrawValues and Distribution are shared and rest on
 * firstId, the value span, kindCount and DistributionRow. A kind number must therefore mean the
 * same in the id, the caption, the range and the distribution row.
 */
#include "conditions/editors/value_grid_conditions.h"

#include <algorithm>
#include <array>
#include <string>

#include "conditions/engine/column_values.h"
#include "conditions/engine/condition_inputs.h"
#include "core/column_formulas.h"
#include "core/program_state.h"
#include "core/state/run_state.h"

namespace kvt {

namespace {

// The numbers in play, ascending.
struct InPlay {
  // Filled from index 0 up to count, the rest staying 0, so Smallest and Largest need k in
  // 1..count. The range functions check for five numbers before they ask for a place.
  std::array<int, 55> n{};
  int count = 0;
  explicit InPlay(const PredictionTable& prediction) {
    for (int x = 1; x <= 55; ++x)
      if (prediction[x] > 0) n[static_cast<std::size_t>(count++)] = x;
  }
  int Smallest(int k) const { return n[static_cast<std::size_t>(k - 1)]; }    // k-th smallest
  int Largest(int k) const { return n[static_cast<std::size_t>(count - k)]; }  // k-th largest
};

// The widest gap g for which five numbers in play keep at least g between
// neighbours: taking each time the smallest number far enough from the last
// fits the most numbers, so g is possible exactly when that walk reaches five.
int WidestMinimumGap(const InPlay& p) {
  // With 1, 3, 6, 10, 15, 21 in play, g = 4 takes 1, 6, 10, 15, 21 and succeeds; g = 5 takes only
  // 1, 6, 15, 21, so the result is 4.
  int best = 0;
  for (int g = 1; g <= 54; ++g) {
    int taken = 1, last = p.Smallest(1);
    for (int i = 2; i <= p.count && taken < 5; ++i)
      if (p.Smallest(i) - last >= g) {
        last = p.Smallest(i);
        ++taken;
      }
    // Five numbers that keep a gap of g + 1 also keep g, so after the first failure no wider gap
    // can succeed.
    if (taken < 5) break;
    best = g;
  }
  return best;
}

}  // namespace

ReachableRange BoxReachableRange(const PredictionTable& prediction, int box) {
  const InPlay p(prediction);
  if (p.count < 5 || box < 1 || box > 5) return {};
  // Place k needs k - 1 numbers below it and 5 - k above it. With 1, 3, 6, 10, 15, 21 in play, box
  // 2 runs from 3 to 6, the fourth largest.
  return {p.Smallest(box), p.Largest(6 - box)};
}

ReachableRange GapReachableRange(const PredictionTable& prediction, int kind) {
  const InPlay p(prediction);
  // Stays the answer below five numbers and for an unknown kind, so nothing in 0..55 is ruled out
  // there.
  ReachableRange r{0, 55};
  if (p.count < 5) return r;
  const int span = p.Largest(1) - p.Smallest(1);
  switch (kind) {
    case 1:
      r = {1, span};
      break;
    case 2: {
      int closest = 55;
      // Two neighbours in play can stand side by side in a column, so the closest pair gives the
      // lowest possible minimum.
      for (int i = 2; i <= p.count; ++i) closest = std::min(closest, p.Smallest(i) - p.Smallest(i - 1));
      r = {closest, WidestMinimumGap(p)};
      break;
    }
    case 3: {
      // The widest gap between places k and k + 1 of a column.
      const int m = p.count;
      // Place k is taken as low and place k + 1 as high as the other places allow. For 1, 3, 6,
      // 10, 15, 21 the candidates are 5, 7, 9 and 11, so the range becomes 1..11.
      const std::array<int, 4> candidates{p.Smallest(m - 3) - p.Smallest(1), p.Smallest(m - 2) - p.Smallest(2),
                                          p.Smallest(m - 1) - p.Smallest(3), p.Smallest(m) - p.Smallest(4)};
      int widest = 1;
      for (int c : candidates)
        if (c > widest) {
          widest = c;
          r = {1, c};
        }
      break;
    }
    case 4:
      // The four neighbour gaps of a column add up to its last number minus its first, so the
      // widest span also gives the highest mean.
      r = {1, colval::QuarterToEven(span)};
      break;
    default:
      break;
  }
  return r;
}

ReachableRange CentreReachableRange(const PredictionTable& prediction, const ParityTableBytes& parity, int kind) {
  const InPlay p(prediction);
  if (p.count < 5) return {0, 55};
  switch (kind) {
    case 1: {
      int low = 0, high = 0;
      for (int k = 1; k <= 5; ++k) {
        low += p.Smallest(k);
        high += p.Largest(k);
      }
      // Integer division drops the fraction of both means. For 1, 3, 6, 10, 15, 21 the sums are 35
      // and 55, giving 7..11.
      return {low / 5, high / 5};
    }
    case 2:
    case 3: {
      const bool even = kind == 2;
      // Walks down from the largest number, so the first match is the highest. A parity byte of 1
      // counts as even, any other value as odd.
      for (int k = 1; k <= p.count; ++k)
        if ((parity[p.Largest(k)] == 1) == even) return {0, p.Largest(k)};
      // No number of the wanted parity is in play. The 0..0 range makes Reachable refuse every
      // value, while Between still accepts 0.
      return {};
    }
    default:
      return {};
  }
}

int PairLaterPlace(int pair) {
  // Same pair order as kPlaces in PairDistanceCondition: pair 6 is places 2 and 4, so its entry is
  // 4. Changing one list alone would give a caption the range of another pair.
  static constexpr std::array<int, 10> kLater{2, 3, 4, 5, 3, 4, 5, 4, 5, 5};
  return pair >= 1 && pair <= 10 ? kLater[static_cast<std::size_t>(pair - 1)] : 5;
}

ReachableRange PairDistanceReachableRange(const PredictionTable& prediction, int pair) {
  const InPlay p(prediction);
  if (p.count < 5 || pair < 1 || pair > 10) return {};
  // The number in place j has 5 - j numbers above it, so it is at most the (6 - j)-th largest,
  // which bounds the distance. With 1, 3, 6, 10, 15, 21 in play, pair 6 gets 1..15.
  return {1, p.Largest(6 - PairLaterPlace(pair))};
}

// ------------------------------------------------------------- shared

bool ValueGridCondition::DrawValues(const ProgramState& state, int kind, std::span<const DrawNumbers> draws,
                                    std::vector<RowEntries>& out) const {
  // One entry goes out per draw, even an empty one, because ComputeArchiveStatistics matches
  // entries to draws by position.
  out.clear();
  out.reserve(draws.size());
  const int id = ConditionId(kind);
  const ColumnEvaluator evaluator(FillConditionInputs(state));
  const unsigned part = ColumnEvaluator::PartOf(id);
  ColumnValues values;
  for (const DrawNumbers& d : draws) {
    RowEntries r;
    // A draw without numbers (an empty line) has value 0: no row, every value ages.
    if (d[0] != 0) {
      evaluator.Evaluate(d, values, part);
      const std::int32_t v = values.value[id];
      // Ends the whole run, leaving in `out` the entries made so far; a caller must not use them
      // after false.
      if (v < 0 || v > 55) return false;
      // A value can be valid yet outside the editor's span: 0 for a distance, whose firstValue is
      // 1, leaves an empty entry.
      if (v >= firstValue && v <= lastValue) r.e[r.n++] = static_cast<int>(v);
    }
    out.push_back(r);
  }
  return true;
}

std::int32_t ValueGridCondition::Distribution(const ProgramState& state, int kind, int v) const {
  // Checked before DistributionRow, whose overrides mostly just add an offset. Distances use rows
  // 1, 2, 3 and 10, boxes 4..8, centres 12..14 and pairs 15..24 of the same table.
  if (kind < 1 || kind > kindCount || v < 0 || v > 55) return 0;
  return state.developmentStatistics.ValueGridDistribution(DistributionRow(kind), v);
}

// Counts include the headers, so CellValue gives 1 at cell (1, 1) and 4 * 11 + 10 + 1 = 55 at (5,
// 11). firstValue is left to each constructor, since it differs between the conditions.
void ValueGridCondition::UseFiveByElevenGrid() {
  gridRows = 6;
  gridCols = 12;
  firstCellValue = 1;
  lastValue = 55;
  emptyCornerTest = false;
  columnHeaderSkipsZero = false;
  firstKindRowStopsAtZero = false;
  leftSlot = 99;
  topSlot = 100;
  minWidth = 7845;
  maxWidth = 13575;
  minHeight = 6885;
  statisticsShownWidth = 13575;
  statisticsRowOffset = 0;  // row v holds value v
  statisticsRowHeightTwips = 250;
  lastStatisticsTitle = "%Uscit";
  distributionLeadingBlank = false;
  valueCellWidthTwips = 600;
}

// ------------------------------------------------------------- boxes

BoxCondition::BoxCondition() {
  UseFiveByElevenGrid();
  windowName = "Condizioni3";
  caption = "Casella";
  firstId = 119;
  kindCount = 5;
  for (int k = 1; k <= 5; ++k) kindCaptions.push_back(std::to_string(k) + "° Casella");
  recountOwner = recount_owner::Condizioni3;
  firstValue = 0;  // no cell, but the buttons, the reset and the checks walk it
  headerReturnsToHeader = false;
  kindListWidthTwips = 1400;
  kindRowHeightTwips = 330;
  statisticsShownHeight = 7650;
  statisticsHiddenHeight = 6720;
  statisticsHiddenWidth = 7680;
  kindLeftPaintedBlack = true;
  selectionAppliesEditAlways = true;
  valueGridTopTwips = 1980;
  valueCellHeightTwips = 650;
  buttonRowTopTwips = 6300;
}

ReachableRange BoxCondition::ReachableRangeOf(const ProgramState& state, int kind) const {
  return BoxReachableRange(state.system.Prediction, kind);
}

// ------------------------------------------------------------- distances

GapCondition::GapCondition() {
  UseFiveByElevenGrid();
  windowName = "CondizioniTre";
  caption = "Distanza";
  firstId = 115;
  kindCount = 4;
  kindCaptions = {"Distanza estrema", "Distanza minima", "Distanza massima", "Distanza Media"};
  recountOwner = recount_owner::CondizioniTre;
  firstValue = 1;
  // A walk from firstValue never meets value 0, so it needs this rule to be cleared.
  clearsValueZero = true;
  headerReturnsToHeader = true;
  reachableOnlyTooltip = " Solo Evidenziati ";
  kindListWidthTwips = 1730;
  statisticsShownHeight = 7650;
  statisticsHiddenHeight = 6885;
  statisticsHiddenWidth = 7755;
  valueCellHeightTwips = 700;
  buttonRowTopTwips = 6300;
}

ReachableRange GapCondition::ReachableRangeOf(const ProgramState& state, int kind) const {
  return GapReachableRange(state.system.Prediction, kind);
}

int GapCondition::DistributionRow(int kind) const {
  static constexpr std::array<int, 4> kRows{2, 3, 1, 10};  // extreme, minimum, maximum, mean
  // Distribution already turns away other kinds; the clamp keeps the index inside the array for
  // any other caller.
  return kRows[static_cast<std::size_t>(std::clamp(kind, 1, 4) - 1)];
}

// ------------------------------------------------------------- centres

CentreCondition::CentreCondition() {
  windowName = "CondBaricentro";
  caption = "Baricentro";
  firstId = 125;
  kindCount = 3;
  kindCaptions = {"Baricentro Totale", "Baricentro Pari", "Baricentro Dispari"};
  recountOwner = recount_owner::CondBaricentro;
  leftSlot = 99;
  topSlot = 100;
  firstValue = 0;
  lastValue = 55;
  // Here value 0 has a cell of its own: four rows of 14 hold the 56 values, from 0 at (1, 1) to 3
  // * 14 + 13 = 55 at (4, 14).
  gridRows = 5;
  gridCols = 15;
  firstCellValue = 0;
  emptyCornerTest = true;
  columnHeaderSkipsZero = false;
  firstKindRowStopsAtZero = false;
  headerReturnsToHeader = false;
  rowHeaderSetStays = true;
  filterByRange = true;
  // Matters for the even and odd kinds, whose range is empty when five or more numbers are in play
  // but none has that parity.
  recoveryNeedsRange = true;
  kindListWidthTwips = 1680;
  kindRowHeightTwips = 300;
  minWidth = 7725;
  maxWidth = 13455;
  minHeight = 6135;
  statisticsShownHeight = 7650;
  statisticsShownWidth = 13455;
  statisticsHiddenHeight = 6135;
  statisticsHiddenWidth = 7725;
  statisticsRowOffset = 1;  // row v + 1 holds value v
  statisticsRowHeightTwips = 250;
  lastStatisticsTitle = "%";
  distributionLeadingBlank = false;
  exportVersionLine = false;
  valueCellWidthTwips = 480;
  valueCellHeightTwips = 450;
  buttonRowTopTwips = 5500;
}

ReachableRange CentreCondition::ReachableRangeOf(const ProgramState& state, int kind) const {
  return CentreReachableRange(state.system.Prediction, state.tables.ParityTable, kind);
}

// ------------------------------------------------------------- pair distances

PairDistanceCondition::PairDistanceCondition() {
  UseFiveByElevenGrid();
  windowName = "Condizioni4";
  caption = "Distanza Tra Numeri";
  firstId = 145;
  kindCount = 10;
  // The position in this list fixes the kind, and with it the id: 1-2 is id 145, 4-5 is id 154.
  static constexpr std::array<std::array<int, 2>, 10> kPlaces{
      {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}}};
  for (const auto& [i, j] : kPlaces)
    kindCaptions.push_back("dal N° " + std::to_string(i) + " al N° " + std::to_string(j));
  recountOwner = recount_owner::Condizioni4;
  firstValue = 0;  // distance 0 has no cell, but the buttons set it and it counts as a mark
  headerReturnsToHeader = false;
  filterByRange = true;
  kindListWidthTwips = 1400;
  kindRowHeightTwips = 300;
  statisticsShownHeight = 7395;
  statisticsHiddenHeight = 7395;
  statisticsHiddenWidth = 7755;
  exportVersionLine = false;
  selectionAppliesEditAlways = true;
  outOfRangeKindOpensFirst = true;
  orthogonalSkipsRecount = true;
  forecastCaption = true;
  valueGridTopTwips = 3300;
  valueCellHeightTwips = 450;
  buttonRowTopTwips = 6350;
}

ReachableRange PairDistanceCondition::ReachableRangeOf(const ProgramState& state, int kind) const {
  return PairDistanceReachableRange(state.system.Prediction, kind);
}

}  // namespace kvt
