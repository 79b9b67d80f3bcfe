/*
 * Configures two one-row value-cell editors and finds the distribution figures for their cells.
 * Both constructors only fill fields of the base class. The two RowIds treat the shared
 * CurrentConditionId in opposite ways: the twins editor follows it, while the digit count
 * overwrites it.
 */
#include "conditions/editors/twins_digit_count_conditions.h"

#include "core/program_state.h"
#include "core/state/run_state.h"

namespace kvt {

TwinsCondition::TwinsCondition() {
  windowName = "CondizSola";
  percentHeldToFourDecimals = true;
  caption = "Gemelli";
  recountOwner = recount_owner::CondizSola;
  leftSlot = 43;
  topSlot = 44;
  helpTopic = kTwinsConditionId;
  firstValue = 0;
  lastValue = 5;
  cellWidthTwips = 700;
  valueLabelSuffix = " =";
  width = 10635;
  closedHeight = 3675;
  openHeight = 6780;
  yearFrameInset = 3500;
  yearGridInset = 3500 + 400;
  statisticsRowHeightTwips = 420;
  markOnAnyDifference = false;
  activationRefreshesStatistics = false;
  levelRefreshesDistribution = false;
  clearRecomputesArchiveStatistics = true;
}

// An id within 1..64 is kept, so 45 gives the row of id 45; an id outside, such as 110, falls back
// to 12.
std::vector<int> TwinsCondition::RowIds(ProgramState& state) const {
  const int id = state.shell.CurrentConditionId;
  // Only the generic conditions have rows of six cells.
  return {id >= 1 && id <= 64 ? id : kTwinsConditionId};
}

std::optional<std::int32_t> TwinsCondition::Distribution(const ProgramState& state, int id, int v) const {
  // Ids and slots are numbered differently, and 0 marks an id that has no distribution. The pairs
  // for 45 and 62 match those in TensUnitsDiffCondition.
  const int slot = id == 12 ? 12 : id == 45 ? 34 : id == 62 ? 40 : 0;
  if (slot == 0) return std::nullopt;
  return state.developmentStatistics.ConditionDistribution(slot, v);
}

DigitCountCondition::DigitCountCondition() {
  windowName = "CondizCifree";
  percentHeldToFourDecimals = true;
  caption = "Numero di Cifre";
  recountOwner = recount_owner::CondizCifree;
  leftSlot = 43;
  topSlot = 44;
  helpTopic = kDigitCountConditionId;
  firstValue = 0;
  lastValue = 10;
  cellWidthTwips = 680;
  valueLabelSuffix = "";
  width = 13335;
  closedHeight = 3825;
  openHeight = 7730;
  yearFrameInset = 3510;
  yearGridInset = 3850;
  statisticsRowHeightTwips = 320;
  markOnAnyDifference = true;
  activationRefreshesStatistics = true;
  levelRefreshesDistribution = true;
  clearRecomputesArchiveStatistics = false;
}

// Changes the state although it looks like a query: a caller that still needs the earlier id must
// read it before this call.
std::vector<int> DigitCountCondition::RowIds(ProgramState& state) const {
  state.shell.CurrentConditionId = kDigitCountConditionId;
  return {kDigitCountConditionId};
}

// The id is ignored because RowIds gives only one.
std::optional<std::int32_t> DigitCountCondition::Distribution(const ProgramState& state, int, int v) const {
  return state.developmentStatistics.DigitDistribution(10, v);
}

}  // namespace kvt
