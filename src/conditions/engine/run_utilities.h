// Small routines around a development that need none of the condition
// tables: the shuffle of the developed columns, the extra values for
// printing, the recovery-level question and the chosen-file deletion.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "conditions/engine/column_values.h"
#include "core/bounded_array.h"
#include "core/state/columns_store.h"

namespace kvt {

struct ProgramState;

// Systems above this many columns keep their order.
inline constexpr std::int32_t kShuffleColumnLimit = 20000;

// The generator of the shuffle: SplitMix64 from one fixed seed, restarted at
// every shuffle so that the same columns always come out in the same order.
// Uniform() draws r in [0, 1) with 32 bits; Below(count) is the integer part
// of r × count, computed exactly.
class ShuffleGenerator {
 public:
  static constexpr std::uint64_t kSeed = 0x4B56545345524F56ull;  // "KVTSEROV"
  std::uint64_t Next();
  double Uniform() { return static_cast<double>(Next() >> 32) * 0x1.0p-32; }
  std::uint32_t Below(std::uint32_t count) {
    return static_cast<std::uint32_t>(((Next() >> 32) * count) >> 32);
  }

 private:
  std::uint64_t state_ = kSeed;
};

// Reorders stored columns 1..storedColumnCount of `store` (row 0 is never
// touched) in three passes: each column j in turn swaps with a column drawn
// uniformly from 1..storedColumnCount. Does nothing above kShuffleColumnLimit
// columns, or when the store holds fewer rows than the count says.
void ShuffleStoredColumns(std::span<ColumnNumbers> store, std::int32_t storedColumnCount);

// The same over the program's store (position-major), column by column
// exactly as above, so both give the same order.
void ShuffleStoredColumns(ColumnMatrix& store, std::int32_t storedColumnCount);
// The store of the state, StoredColumnCount columns.
void ShuffleStoredColumns(ProgramState& state);

// Appends Str(v) and "," to `text` for each extra value v = 1..10 chosen
// (EuroNumberChoice(v) = 1), in ascending order, and sets `chosen` to 1 when
// there is one. Neither is reset first.
void ListExtraValues(const Bounded<std::int16_t, 0, 10>& EuroNumberChoice, std::string& text,
                     std::int32_t& chosen);

// The caption of the distribution panels.
std::string DistributionTitle();

// Asks whether to give a level to a recovery cell that has none; the answer
// stays in MessageCode (1 yes, 2 no) and is returned.
int AskMissingLevel(ProgramState& state);

// Deletes the file named by ChosenFileName; failures (empty name, no such
// file, a folder, a file in use) are ignored.
void DeleteChosenFile(ProgramState& state);

// After a condition table changed (an editor closing): marks the system
// modified; when no live re-development will follow (RecalcMode or
// ImmediateRecount not 1), marks the developed columns out of date and shows
// "Condizioni Modificate:" exactly when ConditionsModified is 1; then
// recolours the conditions board.
void MarkConditionsChanged(ProgramState& state);

// The platform-box style of the notice below: information icon, OK.
inline constexpr int kInformationOkStyle = 64;
inline constexpr const char* kSystemNotDevelopedTitle = "Il sistema può essere non Sviluppato:";
// Tells the user that the statistics of the system need a development.
// Leaves the box's text, style and title in MsgText, MsgStyle, MsgTitle and
// the answer in MsgAnswer.
void WarnSystemNotDeveloped(ProgramState& state);

}  // namespace kvt
