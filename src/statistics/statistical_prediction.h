// The statistical prediction's changes to the current prediction: the
// chosen numbers put in play beside the fixed ones, the board taken out of
// its re-filtering mode and redrawn.
#pragma once

#include <functional>

#include "statistics/prediction_bands.h"

namespace kvt {

struct ProgramState;

// The choices of every number from the prediction: 2 fixed, 1 in play.
NumberChoice ChoiceFromPrediction(const ProgramState& state);
// Numbers in play (value 1) and fixed (value 2) of the prediction.
int CountInPlay(const ProgramState& state);

// Writes the chosen numbers (1) into the prediction; fixed numbers keep
// their value, every other number goes out. New numbers take the developed
// columns away (ChangeNumbersInPlay). In a re-elaboration of a loaded system
// (RecomputeRequest 1), which re-filters its columns, the prediction cannot
// change: the user is told and false returned.
// `boardSteps` does the board's window side (its re-filtering notice hidden,
// grid enabled); the board is then redrawn with its counters.
bool ApplyToPredictionBoard(ProgramState& state, const NumberChoice& choice, const std::function<void()>& boardSteps);

// The frequency bands of "Inserisci" over `draws` (the first ArchiveDrawCount
// lines): the fixed numbers stay, the rest of the prediction is replaced.
NumberChoice FrequencyBandChoice(const ProgramState& state, const std::vector<StatDraw>& draws, int middle, int most,
                                 int least);

}  // namespace kvt
