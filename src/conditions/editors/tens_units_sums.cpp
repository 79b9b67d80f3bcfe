/*
 * Computes the digit sums of a draw and describes them to the value-table editor. TensUnitsSumOf
 * does the arithmetic for one draw, and DrawValues runs it over the archive draws. Distribution
 * instead reads figures already held in the development statistics. Kinds are 1..3 in all these
 * methods.
 */
#include "conditions/editors/tens_units_sums.h"

#include "core/column_formulas.h"
#include "core/program_state.h"
#include "core/state/run_state.h"

namespace kvt {

// For 7, 18, 23, 41 and 55 the tens give 0+1+2+4+5 = 12 and the units 7+8+3+1+5 = 24, so kinds 1,
// 2 and 3 return 12, 24 and 36.
int TensUnitsSumOf(const std::array<std::uint8_t, 5>& numbers, int kind) {
  colval::Five five{};
  // A number above 55 becomes 0, which has no digits to add, and the other four still count.
  for (std::size_t k = 0; k < 5; ++k) five[k] = numbers[k] <= 55 ? numbers[k] : 0;
  const colval::DigitProfile p = colval::ComputeDigitProfile(five);
  switch (kind) {
    case 1: return p.TensSum;
    case 2: return p.UnitsSum;
    case 3: return p.TensSum + p.UnitsSum;
    default: return 0;
  }
}

TensUnitsSumCondition::TensUnitsSumCondition() {
  windowName = "CondDecUnita";
  caption = "Somma Decine e Unità:";
  firstId = 128;
  kindCount = kTensUnitsKinds;
  kindCaptions = {"Somma Decine", "Somma Unità", "Somma Tot Dec. Uni."};
  recountOwner = recount_owner::CondDecUnita;
  leftSlot = 99;
  topSlot = 100;
  firstValue = 0;
  lastValue = kHighestTensUnitsSum;
  gridRows = 7;
  gridCols = 11;
  firstCellValue = 0;
  emptyCornerTest = true;
  columnHeaderSkipsZero = false;
  headerReturnsToHeader = true;
  kindListWidthTwips = 1730;
  kindRowHeightTwips = 350;
  minWidth = 7815;
  maxWidth = 13410;
  minHeight = 5190;
  statisticsShownHeight = 6960;
  statisticsShownWidth = 13410;
  statisticsHiddenHeight = 6960;
  statisticsHiddenWidth = 7815;
  statisticsRowOffset = 1;
  statisticsRowHeightTwips = 250;
  lastStatisticsTitle = "%Uscit";
  distributionLeadingBlank = false;
  statisticsCutWidth = 4;
  cycleHeldToFourDecimals = true;
  percentHeldToFourDecimals = true;
  // CurrentConditionId counts from 0 while the kinds count from 1: a 2 there means kind 3, id 130.
  currentIdOfFirstKind = 0;
  firstKindRowStopsAtZero = false;
  dragSkipsZero = false;
  reachableButtons = false;
  exportVersionLine = false;
  valueCellWidthTwips = 660;
  valueCellHeightTwips = 450;
  // 120 twips right of the form's 7800: "OK" ends at 7880 under it.
  statisticsLeftTwips = 7920;
  buttonRowTopTwips = 5100;
}

ReachableRange TensUnitsSumCondition::ReachableRangeOf(const ProgramState&, int) const {
  return {firstValue, lastValue};
}

// Gives one entry per draw, in the order of the draws, so out[i] belongs to draws[i]. A first
// number of 0 ends the pass with false, and out then holds only the rows of the draws before it.
bool TensUnitsSumCondition::DrawValues(const ProgramState&, int kind, std::span<const DrawNumbers> draws,
                                       std::vector<RowEntries>& out) const {
  out.clear();
  out.reserve(draws.size());
  for (const DrawNumbers& d : draws) {
    if (d[0] == 0) return false;  // not a valid draw
    RowEntries r;
    const int v = TensUnitsSumOf(d, kind);
    if (v >= firstValue && v <= lastValue) r.e[r.n++] = v;
    out.push_back(r);
  }
  return true;
}

// The table counts its kinds from 0, hence kind - 1; a kind or value out of range reads as 0.
std::int32_t TensUnitsSumCondition::Distribution(const ProgramState& s, int kind, int v) const {
  if (kind < 1 || kind > kTensUnitsKinds || v < firstValue || v > lastValue) return 0;
  return s.developmentStatistics.TensUnitsSumDistribution(kind - 1, v);
}

}  // namespace kvt
