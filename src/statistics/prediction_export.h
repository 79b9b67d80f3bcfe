// What the statistics windows write: the rows of a statistics grid or the
// numbers to play put in the prediction, the numbers to play added to the
// last filter column, and the closing steps once the prediction changed.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

// Which grid the export dialog reads (the caller sets it just before
// opening the dialog).
enum class ExportSourceMode { None = 0, Cycles = 1, Numbers = 2 };

// `column0[r]` is the text of column 0 of grid row r (row 0 the header).
// Unticked (`add` false) the prediction is cleared first, fixed numbers
// included; then the number of every row first..last is put in play (a
// fixed one becomes a plain one). A row without a number 1..55 is skipped.
// New numbers take the developed columns away (ChangeNumbersInPlay).
void ExportRowsToPrediction(ProgramState& state, const std::vector<std::string>& column0, int first, int last,
                            bool add);

// The prediction was set by another window: the origin tag, the board out
// of its re-filtering mode (`boardSteps` does the window side: caption,
// label, frame), then the board redrawn with the counters of the columns
// left (none once the numbers changed).
void PassPredictionToBoard(ProgramState& state, const std::function<void()>& boardSteps);

// Only the given numbers (1..55) in play, nothing fixed; new numbers take
// the developed columns away (ChangeNumbersInPlay).
void PutOnlyInPlay(ProgramState& state, const std::vector<int>& numbers);
// The numbers join the last filter column (the first is made when there is
// none) and the filter columns are put in play.
void AddToLastFilterColumn(ProgramState& state, const std::vector<int>& numbers);

}  // namespace kvt
