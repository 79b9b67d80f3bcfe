#include "conditions/editors/digit_presence_condition.h"

#include "core/text_file.h"
#include "core/program_state.h"
#include "core/state/run_state.h"

namespace kvt {

DigitPresenceCondition::DigitPresenceCondition() {
  windowName = "CondizCifre";
  percentHeldToFourDecimals = true;
  caption = "Presenza Cifra:";
  recountOwner = recount_owner::CondizCifre;
  leftSlot = 51;
  topSlot = 52;
  helpTopic = kFirstDigitPresenceId;
  firstValue = 0;
  lastValue = 6;
  cellWidthTwips = 690;
  valueLabelSuffix = " =";
  width = 12735;
  closedHeight = 5865;
  openHeight = 9195;
  yearFrameInset = 5800;
  yearGridInset = 6160;
  statisticsRowHeightTwips = 380;
  activationCells = true;
  activationCellWidthTwips = 910;
  // OK reports any difference from the copies; the activation cell and the
  // clear cells refresh the statistics shown.
  markOnAnyDifference = true;
  activationRefreshesStatistics = true;
  levelRefreshesDistribution = false;
  clearRecomputesArchiveStatistics = true;
  rowLabelColumn = true;
  rowLabelWidthTwips = 1000;
  clearCellPerRow = true;
  // No clear button: the buttons are Comm(0) "Annulla", Comm(1) "OK",
  // Comm(2) the statistics and Comm(6) the search settings.
  annullaAsCancella0 = true;
  buttonsName = "Comm";
  annullaCaption = "Annulla";
  annullaTip = " Annulla cambiamenti ";
  statisticsTip = " Statistiche sulle colonne vincenti ";
  levelBoxesBesideGrid = true;
  levelBoxesCaption = "Livello -->    0          1           2            3           4            5           6";
  gridRowHeightTwips = 360;
  gridStatisticsTopTwips = 5200;
  keysStopAtLastValue = true;
  // A level choice leaves the cursor, and the statistics, on digit 1.
  rowAfterLevel = 1;
}

std::vector<int> DigitPresenceCondition::RowIds(ProgramState&) const {
  std::vector<int> ids;
  for (int d = 0; d <= 9; ++d) ids.push_back(kFirstDigitPresenceId + d);
  return ids;
}

std::optional<std::int32_t> DigitPresenceCondition::Distribution(const ProgramState& state, int id, int v) const {
  return state.developmentStatistics.DigitDistribution(id - kFirstDigitPresenceId, v);
}

std::string DigitPresenceCondition::RowLabel(int row) const { return "Segno" + Str(row); }

std::int32_t DigitPresenceCondition::RowLabelColour(int row) const { return row % 2 == 0 ? 12640511 : 12632319; }

}  // namespace kvt
