/*
 * Writes numbers picked in a statistics window into the prediction or the last filter column.
 * ExportRowsToPrediction and PutOnlyInPlay each build a complete new prediction and hand it to
 * ChangeNumbersInPlay instead of writing to the state's own. PassPredictionToBoard does the
 * board's closing steps, while AddToLastFilterColumn leaves the prediction alone and marks the
 * developed columns out of date.
 */
#include "statistics/prediction_export.h"

#include <algorithm>
#include <string>

#include "core/program_state.h"
#include "core/text_file.h"
#include "system/current_system.h"

namespace kvt {

void ExportRowsToPrediction(ProgramState& state, const std::vector<std::string>& column0, int first, int last,
                            bool add) {
  Bounded<Long, 0, 55> prediction = state.system.Prediction;
  if (!add)
    for (int n = 1; n <= 55; ++n) prediction[n] = 0;
  // Row 0 is the header, so a `first` of 0 starts at row 1, and a `last` beyond the grid stops at
  // its end.
  for (int r = std::max(first, 1); r <= last && r < static_cast<int>(column0.size()); ++r) {
    const std::string text = Trim(column0[static_cast<std::size_t>(r)]);
    // At most two digits reach std::stoi, so it can't throw: "07" gives 7, "00" gives 0 and fails
    // the range test, and "1-2" is skipped.
    if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const int n = std::stoi(text);
    if (n >= 1 && n <= 55) prediction[n] = 1;
  }
  ChangeNumbersInPlay(state, prediction);
}

void PassPredictionToBoard(ProgramState& state, const std::function<void()>& boardSteps) {
  state.system.SystemOriginTag = "1x";
  state.system.RecomputeRequest = 0;
  if (state.hooks) state.hooks->SetPredictionFrameCaption("Pronostico:");
  if (boardSteps) boardSteps();
  if (state.hooks) state.hooks->RefreshPredictionBoard();
}

void PutOnlyInPlay(ProgramState& state, const std::vector<int>& numbers) {
  Bounded<Long, 0, 55> prediction{};
  for (int n : numbers)
    if (n >= 1 && n <= 55) prediction[n] = 1;
  ChangeNumbersInPlay(state, prediction);
}

void AddToLastFilterColumn(ProgramState& state, const std::vector<int>& numbers) {
  auto& f = state.filters;
  if (f.FilterColumnCount == 0) f.FilterColumnCount = 1;
  // Looking up number 55 in the last column tells whether the table reaches that far, which the
  // writes below rely on.
  if (!f.FilterColumnNumbers.InRange(f.FilterColumnCount, 55)) {
    // The table always holds the filter columns it counts; a shorter one is
    // grown keeping what it holds.
    DynamicByteTable grown(0, f.FilterColumnCount, 0, 55);
    for (int r = f.FilterColumnNumbers.RowLo(); r <= f.FilterColumnNumbers.RowHi(); ++r)
      for (int c = 0; c <= 55; ++c) grown(r, c) = f.FilterColumnNumbers.At(r, c);
    f.FilterColumnNumbers = std::move(grown);
  }
  for (int n : numbers)
    if (n >= 1 && n <= 55) f.FilterColumnNumbers(f.FilterColumnCount, n) = 1;
  state.conditions.ConditionActive[0] = 1;
  // The filter columns are conditions of the system: whatever the filter
  // column window does next, the change is marked.
  MarkColumnsOutOfDate(state);
}

}  // namespace kvt
