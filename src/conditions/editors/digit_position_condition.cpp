#include "conditions/editors/digit_position_condition.h"

#include "core/program_state.h"
#include "core/state/run_state.h"

namespace kvt {

DigitPositionCondition::DigitPositionCondition() {
  windowName = "CondizCifrePerCasella";
  percentHeldToFourDecimals = true;
  caption = "Posizione Unita e Decina:";
  recountOwner = recount_owner::CondizCifrePerCasella;
  leftSlot = 99;
  topSlot = 100;
  helpTopic = kFirstDigitPositionId;
  firstValue = 0;
  lastValue = 9;
  cellWidthTwips = 660;
  cellRowHeightTwips = 240;
  valueGridLeftTwips = 90;
  valueLabelSuffix = "";
  width = 15360;
  closedHeight = 5640;
  // A pixel taller than the form's 8865 twips: the statistics grid then
  // holds its eleven rows of 270 twips inside its border.
  openHeight = 8880;
  yearFrameInset = 5500;
  yearGridInset = 5900;
  statisticsRowHeightTwips = 270;
  statisticsTopTwips = 5460;
  yearColumnWidthTwips = 450;
  // Five frames two by two; the buttons, the progress and Label1 take the
  // free place beside the fifth.
  rowsPerGrid = 2;
  framePerGrid = true;
  gridFramesPerLine = 2;
  activationCaption = "Attiv.";
  buttonsBelowFrame = true;
  buttonsLeftTwips = 7710;
  buttonsTopTwips = 3660;
  rowNameLabel = true;
  // The statistics follow the sub-condition of the cell made current, of the
  // box switched and of the level chosen.
  activationRefreshesStatistics = true;
  activationSelectsRow = true;
  levelSelectsRow = true;
  levelRefreshesStatistics = true;
  clearsAllRows = true;
  clearRecomputesArchiveStatistics = true;
  dragAlwaysPending = true;
  plainMoveKeepsDragMark = true;
  levelPerRow = true;
  percentColumn = false;
  plainCounts = true;
  distributionShowsColumnCount = true;
}

std::vector<int> DigitPositionCondition::RowIds(ProgramState&) const {
  std::vector<int> ids;
  for (int s = 0; s <= 9; ++s) ids.push_back(kFirstDigitPositionId + s);
  return ids;
}

std::optional<std::int32_t> DigitPositionCondition::Distribution(const ProgramState& state, int id, int v) const {
  return state.developmentStatistics.DigitPositionDistribution(id - kFirstDigitPositionId, v);
}

std::string DigitPositionCondition::GridCaption(int grid) const {
  static const char* const kCaptions[5] = {"Primo Numero:", "Secondo Numero:", "Terzo Numero:", "Quarto Numero:",
                                           "Quinto Numero:"};
  return grid >= 0 && grid < 5 ? kCaptions[grid] : std::string();
}

std::string DigitPositionCondition::RowName(int row) const {
  if (row < 0 || row > 9) return {};
  return std::to_string(row / 2 + 1) + "°  Numero - " + (row % 2 == 0 ? "Decina" : "Unita");
}

}  // namespace kvt
