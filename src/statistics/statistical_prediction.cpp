/*
 * Carries a selection of numbers between the current prediction and the board. FrequencyBandChoice
 * builds a selection around the fixed numbers, and ApplyToPredictionBoard writes one back, then
 * runs the board steps and redraws. ChoiceFromPrediction reads the present prediction in the same
 * form.
 */
#include "statistics/statistical_prediction.h"

#include "core/program_state.h"
#include "system/current_system.h"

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
  // Counts the value 1 alone; fixed numbers (2) are left out.
  for (int n = 1; n <= 55; ++n) count += state.system.Prediction[n] == 1 ? 1 : 0;
  return count;
}

bool ApplyToPredictionBoard(ProgramState& state, const NumberChoice& choice, const std::function<void()>& boardSteps) {
  // A re-elaboration re-filters the loaded columns: their numbers stay, as
  // the board says.
  if (state.system.RecomputeRequest == 1) {
    state.Message(113, "Pronostico statistico:", "Nella Rielaborazione non e possibile modificare il pronostico.",
                  "Aprire il sistema senza ''Rielabora Sistema'' o crearne uno nuovo.");
    return false;
  }
  // New numbers take the developed columns away.
  Bounded<Long, 0, 55> next = state.system.Prediction;
  for (int n = 1; n <= 55; ++n)
    if (next[n] < 2) next[n] = choice[static_cast<std::size_t>(n)] == 1 ? 1 : 0;
  ChangeNumbersInPlay(state, next);
  state.system.RecomputeRequest = 0;
  state.hooks->EnablePredictionNumbersUnlessLocked();
  state.hooks->SetPredictionFrameCaption("Pronostico:");
  if (boardSteps) boardSteps();
  MarkSystemChanged(state);
  state.hooks->RefreshPredictionBoard();
  return true;
}

NumberChoice FrequencyBandChoice(const ProgramState& state, const std::vector<StatDraw>& draws, int middle, int most,
                                 int least) {
  NumberChoice choice{};
  for (int n = 1; n <= 55; ++n)
    if (state.system.Prediction[n] == 2) choice[static_cast<std::size_t>(n)] = 2;
  // Numbers now in play enter as free, so they can be picked again or dropped. The archive's draw
  // count must match `draws`, since the bands take it as the count of a number out in every draw.
  PickFrequencyBands(CountNumberFrequencies(draws), state.archive.ArchiveDrawCount, middle, most, least, choice);
  return choice;
}

}  // namespace kvt
