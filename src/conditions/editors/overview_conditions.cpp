/*
 * Sets up one grid for many conditions by filling in the settings of ValueCellCondition and
 * overriding its row queries. Grid rows lead to condition ids, and ids lead to slots of the
 * distribution statistics. Both mappings are fixed and have gaps, so a row number, an id and a
 * slot are not interchangeable.
 */
#include "conditions/editors/overview_conditions.h"

#include "core/program_state.h"
#include "core/state/run_state.h"

namespace kvt {

namespace {

// Indexed by row from 0, in the same order as RowToConditionId: entry 22, "Decine differenti",
// belongs to row number 23 and so to id 45. Moving a caption without its id would mislabel a
// condition.
constexpr std::array<const char*, kOverviewRows> kCaptions = {
    "Pari",           "Pari consecutivi",     "Dispari",           "Dispari consecutivi",
    "Consecutivi 4",  "Consecutivi 3",        "Consecutivi 2",     "Consecutivi 2  P.n",
    "Simmetrie totali", "Simmetrie dirette",  "Simmetrie inverse", "Gemelli",
    "Ponte",          "Ponte Passo n",        "Interruzioni",      "Interruzioni pari",
    "Interruzioni dispari", "Interr. consecutivi", "Distanze pari", "Distanze dispari",
    "Gruppi pari",    "Gruppi dispari",       "Decine differenti", "Cons. Pronostico 4",
    "Cons. Pronostico 3", "Cons. Pronostico 2", "Consecutivi Totali", "Consecutivi Max"};

// Ids of row numbers 23 to 28, where row number and id stop being equal.
constexpr std::array<int, 6> kLastRowIds = {45, 48, 49, 50, 63, 64};

// Red sits in the lowest byte and blue in the highest, the reverse of the usual RRGGBB order.
constexpr std::int32_t kLightRed = 12632319;     // RGB 255, 192, 192
constexpr std::int32_t kLightOrange = 12640511;  // RGB 255, 224, 192

}  // namespace

OverviewConditions::OverviewConditions() {
  windowName = "Sequele1";
  caption = "Condizioni uno:";
  recountOwner = recount_owner::Sequele1;
  leftSlot = 3;
  topSlot = 4;
  helpTopic = 1;
  firstValue = 0;
  lastValue = 5;
  cellWidthTwips = 480;
  valueLabelSuffix = " =";
  width = 15360;
  closedHeight = 10890;
  openHeight = 10890;
  yearFrameInset = 5800;
  yearGridInset = 6150;
  statisticsRowHeightTwips = 420;
  percentColumn = false;
  rowLabelColumn = true;
  rowLabelWidthTwips = 1500;
  firstCursorColumn = 1;
  activationCells = true;
  activationCellWidthTwips = 1000;
  openingActivationWords = true;
  levelBoxesBesideGrid = true;
  levelBoxStepTwips = 560;
  gridRowHeightTwips = 360;
  sideColumnLeftTwips = 9400;
  gridStatisticsTopTwips = 2300;
  // The cells cycle through recovery; the switches reach ConditionActive
  // only at "OK" and before each live run; "OK" reports any difference.
  recoveryCycle = true;
  workingActivation = true;
  markOnAnyDifference = true;
  levelSelectsRow = true;
  levelRefreshesStatistics = true;
  clearRecomputesArchiveStatistics = true;
  annullaAsCancella0 = true;
}

// Takes row numbers from 1, unlike the row parameters of RowLabel and the colour methods, which
// start at 0. Row number 24 reads entry 1 and gives 48; anything outside 1 to 28 gives 0.
int OverviewConditions::RowToConditionId(int rowNumber) {
  if (rowNumber >= 1 && rowNumber <= 22) return rowNumber;
  if (rowNumber >= 23 && rowNumber <= kOverviewRows) return kLastRowIds[static_cast<std::size_t>(rowNumber - 23)];
  return 0;
}

// The ids above 22 are packed into other slots: 45 goes to 34, 48 to 50 go to 37 to 39, and 63 and
// 64 go to 41 and 42. An id that has no slot gives 0.
int OverviewConditions::DistributionSlot(int id) {
  if (id >= 1 && id <= 22) return id;
  if (id == 45) return 34;
  if (id >= 48 && id <= 50) return id - 11;
  if (id == 63 || id == 64) return id - 22;
  return 0;
}

std::vector<int> OverviewConditions::RowIds(ProgramState&) const {
  std::vector<int> ids;
  for (int n = 1; n <= kOverviewRows; ++n) ids.push_back(RowToConditionId(n));
  return ids;
}

std::optional<std::int32_t> OverviewConditions::Distribution(const ProgramState& state, int id, int v) const {
  const int slot = DistributionSlot(id);
  // An empty result sets "no statistics for this id" apart from a count of zero.
  if (slot == 0) return std::nullopt;
  return state.developmentStatistics.ConditionDistribution(slot, v);
}

std::string OverviewConditions::RowLabel(int row) const {
  if (row < 0 || row >= kOverviewRows) return {};
  return kCaptions[static_cast<std::size_t>(row)];
}

// Rows start at 0 here, so the first row on screen is even and gets light red.
std::int32_t OverviewConditions::RowLabelColour(int row) const { return row % 2 == 0 ? kLightRed : kLightOrange; }

// Swapped against RowLabelColour, so a row's level boxes differ in colour from its caption.
std::int32_t OverviewConditions::LevelBoxColour(int row) const { return row % 2 == 0 ? kLightOrange : kLightRed; }

}  // namespace kvt
