#include "statistics/statistical_prediction.h"

#include "core/program_state.h"
#include "system/columns_file.h"

namespace kvt {

NumberChoice ChoiceFromPrediction(const ProgramState& state) {
  NumberChoice choice{};
  for (int n = 1; n <= 55; ++n) {
    const Long v = state.system.Prediction[n];
    choice[static_cast<std::size_t>(n)] = v == 2 ? 2 : v == 1 ? 1 : 0;
  }
  return choice;
}

int CountInPlay(const ProgramState& state) {
  int count = 0;
  for (int n = 1; n <= 55; ++n) count += state.system.Prediction[n] == 1 ? 1 : 0;
  return count;
}

void ApplyToPredictionBoard(ProgramState& state, const NumberChoice& choice, const std::function<void()>& boardSteps) {
  if (state.columns.UnsavedColumns != 0 && state.system.RecalcMode != 1) ClearDevelopedColumns(state);
  state.system.RecomputeRequest = 0;
  state.hooks->EnablePredictionNumbersUnlessLocked();
  state.hooks->SetPredictionFrameCaption("Pronostico:");
  if (boardSteps) boardSteps();
  state.system.SystemModified = 1;
  for (int n = 1; n <= 55; ++n) {
    auto& v = state.system.Prediction[n];
    if (v < 2) v = choice[static_cast<std::size_t>(n)] == 1 ? 1 : 0;
  }
  state.hooks->RefreshPredictionBoard();
}

NumberChoice FrequencyBandChoice(const ProgramState& state, const std::vector<StatDraw>& draws, int middle, int most,
                                 int least) {
  NumberChoice choice{};
  for (int n = 1; n <= 55; ++n)
    if (state.system.Prediction[n] == 2) choice[static_cast<std::size_t>(n)] = 2;
  PickFrequencyBands(CountNumberFrequencies(draws), state.archive.ArchiveDrawCount, middle, most, least, choice);
  return choice;
}

}  // namespace kvt
