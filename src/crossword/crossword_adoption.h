// What a crossword development leaves behind: the columns handed back to the
// editor, a stopped run undone, or, when the main window asked for it, the
// columns adopted as the current system ("Sistema Cruciverba") and prepared
// for a recompute.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/bounded_array.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ProgramState;

// The prediction board's look that the shell hooks do not cover.
struct CrosswordBoardEffects {
  // Locked: the recompute caption on the number frame, its label shown,
  // the number grid and the whole-prediction buttons disabled; unlocked:
  // "Pronostico:" and everything enabled again.
  std::function<void(bool locked)> lockForRecompute;
  // The development window's count of columns (its Label1(4)).
  std::function<void(const std::string&)> showStoredCount;
};

struct CrosswordFinishInput {
  bool runAtOnce = false;  // opened by one of the editor's commands
  bool stopped = false;
  Bounded<Long, 0, 55> savedPrediction{};
  std::array<std::uint8_t, 56> played{};
};

inline constexpr const char* kRecomputeFrameCaption = "Nel Ricalcolo non e possibile modificare il pronostico:";

// Runs once at the end of every development run.
void FinishCrosswordDevelopment(ProgramState& s, const CrosswordFinishInput& in, const CrosswordBoardEffects& fx);

// The rest of undoing a stopped run, when the development window closes.
void UndoStoppedCrosswordRun(ProgramState& s, const CrosswordBoardEffects& fx);

}  // namespace kvt
