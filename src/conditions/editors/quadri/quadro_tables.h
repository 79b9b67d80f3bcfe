// The quadri editor's moves between its rows (one quadro's filter columns,
// numbers and accepted points) and the quadri tables: the checked commit
// of "OK" and of a quadro switch, the store without checks before a live
// recount, the fill of the rows from the tables; the Min/Max limits that
// follow the number of filter columns; the copy of every quadri table kept
// at opening and put back when the editor is left without "OK".
#pragma once

#include <array>
#include <memory>

#include "conditions/editors/filtercolumns/filter_column_commit.h"
#include "conditions/editors/filtercolumns/filter_column_rows.h"
#include "core/state/filters_state.h"

namespace kvt {

struct ProgramState;

// Filter column i of quadro q := the numbers (entries 1..55) and the hit
// counts (0..5) whose flags are not 0.
void StoreFilterColumn(FiltersState& f, int q, int i, const std::array<Byte, 56>& numbers,
                       const std::array<Byte, 6>& hits);

// Checks the rows and rebuilds quadro q from rows 1.. up to the first empty
// one. False, with the message shown, the faulty row handed to the view and
// no table changed, when an empty row comes before a filled one or a filter
// column accepts no points.
bool CommitQuadro(ProgramState& state, int q, const FilterColumnList& rows, FilterCommitView& view);
// Rebuilds quadro q from rows 1..lastUsedRow without checks.
void StoreGridInQuadro(FiltersState& f, int q, const FilterColumnList& rows, int lastUsedRow);
// Quadro q into the rows (the others emptied); returns its count.
int LoadQuadroIntoGrid(const FiltersState& f, int q, FilterColumnList& rows);

// N of the Min/Max lists: rows from 1 whose points cell is not empty, up
// to the first whose is.
int QuadroLimitColumns(const FilterColumnList& rows);
// Lowers the limits of quadro q that lie above their list's top (N for
// the accepted filter columns, 5N for the hits).
void LowerQuadroLimits(FiltersState& f, int q, int n);
// A choice in a Min/Max list of quadro q: kind 0 accepted, 1 hits; which 0
// Min, 1 Max. A Min above the Max raises the Max, a Max below the Min lowers
// the Min.
void ChooseQuadroLimit(FiltersState& f, int q, int kind, int which, int value);

// Closing through "OK": quadri without filter columns leave play, targets
// above the active OR quadri are cleared. Returns the number k of active OR
// quadri, and whether some target 0..k is set (always so when k is 0).
struct OrTargetCheck {
  int activeOr = 0;
  bool targetSet = true;
};
OrTargetCheck SettleOrTargets(FiltersState& f);

// Every quadri table.
struct QuadriTablesCopy {
  decltype(FiltersState::QuadroActive) active;
  decltype(FiltersState::QuadriOrToGuess) orToGuess;
  decltype(FiltersState::QuadroLogic) logic;
  decltype(FiltersState::QuadroAcceptedMin) acceptedMin;
  decltype(FiltersState::QuadroAcceptedMax) acceptedMax;
  decltype(FiltersState::QuadroHitsMin) hitsMin;
  decltype(FiltersState::QuadroHitsMax) hitsMax;
  decltype(FiltersState::QuadroColumnCount) count;
  decltype(FiltersState::QuadroColumns) columns;
  std::unique_ptr<decltype(FiltersState::QuadroPoints)> points;
};
QuadriTablesCopy CopyQuadriTables(const FiltersState& f);
void PutBackQuadriTables(FiltersState& f, const QuadriTablesCopy& copy);

// The backup "andor\AndOr.txt", written at the editor's opening.
inline constexpr const char* kQuadriBackupFile = "andor\\AndOr.txt";
[[nodiscard]] bool SaveQuadriBackup(const ProgramState& state);

}  // namespace kvt
