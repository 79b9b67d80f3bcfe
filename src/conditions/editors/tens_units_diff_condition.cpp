/*
 * Configures a value-cell editor of three rows and looks up the distribution figure for each cell.
 * The constructor only fills fields of the base class; the overrides then answer by condition id
 * or by row. RowIds fixes the row order, and RowLabel and StatisticsCaption index their texts in
 * that same order, so the three must change together.
 */
#include "conditions/editors/tens_units_diff_condition.h"

#include "core/program_state.h"
#include "core/state/run_state.h"

namespace kvt {

namespace {

// First index into ConditionDistribution. TwinsCondition::Distribution pairs the same ids and
// slots, 45 with 34 and 62 with 40, so a change here concerns that method too.
constexpr int kTensSlot = 34, kUnitsSlot = 40;

}  // namespace

TensUnitsDiffCondition::TensUnitsDiffCondition() {
  windowName = "ConDecPiuUniDiff";
  percentHeldToFourDecimals = true;
  caption = "Decine + Unita Differenti";
  recountOwner = recount_owner::ConDecPiuUniDiff;
  leftSlot = 43;
  topSlot = 44;
  helpTopic = kDifferentTensId;
  firstValue = 0;
  lastValue = 10;
  cellWidthTwips = 700;
  cellRowHeightTwips = 360;
  valueLabelSuffix = "";
  width = 13380;
  closedHeight = 5445;
  openHeight = 9570;
  yearFrameInset = 5350;
  yearGridInset = 5700;
  statisticsRowHeightTwips = 320;
  statisticsTopTwips = 4680;
  rowLabelColumn = true;
  rowLabelWidthTwips = 1000;
  rowsPerGrid = 1;
  buttonsBelowFrame = true;
  firstCursorColumn = 1;
  // No question about recoveries without a level: they stay, as accepted.
  askMissingLevels = false;
  clearsAllRows = true;
  clearRecomputesArchiveStatistics = true;
  dragAlwaysPending = true;
  plainMoveKeepsDragMark = true;
  activationRefreshesStatistics = true;
  levelRefreshesStatistics = true;
  // The statistics change only when the pointer enters another grid.
  selectionByPointerOnly = true;
}

std::vector<int> TensUnitsDiffCondition::RowIds(ProgramState&) const {
  return {kDifferentTensId, kDifferentUnitsId, kTensUnitsDiffSumId};
}

// The range test comes first, so neither table is read past the row's own values: with v = 6, id
// 62 gives no value, while id 79 reads element 6 of the sum's distribution.
std::optional<std::int32_t> TensUnitsDiffCondition::Distribution(const ProgramState& state, int id, int v) const {
  if (v < firstValue || v > LastEditableValue(id)) return std::nullopt;
  if (id == kTensUnitsDiffSumId) return state.developmentStatistics.TensUnitsDiffSumDistribution[v];
  return state.developmentStatistics.ConditionDistribution(id == kDifferentTensId ? kTensSlot : kUnitsSlot, v);
}

// Five numbers have at most five different digits in one place, and two such counts add up to at
// most 10.
int TensUnitsDiffCondition::LastEditableValue(int id) const { return id == kTensUnitsDiffSumId ? 10 : 5; }

std::string TensUnitsDiffCondition::RowLabel(int row) const {
  static const char* const kLabels[3] = {"Decine", "Unità", "Tot.Uni.Dec."};
  return row >= 0 && row < 3 ? kLabels[row] : std::string();
}

std::int32_t TensUnitsDiffCondition::RowLabelColour(int) const { return 12632319; }

std::string TensUnitsDiffCondition::StatisticsCaption(int row) const {
  static const char* const kCaptions[3] = {"Decine", "Unità", "Totale Unità + Decine"};
  return row >= 0 && row < 3 ? kCaptions[row] : std::string();
}

}  // namespace kvt
