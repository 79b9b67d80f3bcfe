// The reduced-table lookup: the key in ReducedKey names a table of the
// catalogue or of the table files; the lookup puts the fixed numbers'
// positions in front of every row and hands back the positions each row
// uses. Nothing is kept between lookups.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/shell_hooks.h"
#include "core/state/reduced_state.h"
#include "reduced/position_mapper.h"

namespace kvt {

struct ProgramState;

// The no-table keys: every lookup answers them with the row "1 2 3 4 5".
inline constexpr const char* kNoTableKeyR = "R0N00F0G00V00";
inline constexpr const char* kNoTableKeyO = "O0N00F0G00V00";

// What a lookup needs besides the key: the program folder (table files) and
// where its message boxes go (shown at once on the user interface thread,
// gathered by an engine to be shown after its run).
struct LookupContext {
  std::filesystem::path home;
  std::function<void(const MessageRequest&)> show;
  // A table file whose row count differs from the ready-made catalogue's is
  // refused; off only for the tool that makes the catalogue from the files.
  bool checkCatalogueCounts = true;
};
// The context of the running program: boxes through ProgramState::Message.
LookupContext ProgramLookupContext(ProgramState& s);

// A lookup's answer: with Found, one entry of marks per table row (at
// least one row).
struct ReducedLookup {
  ReducedTableStatus status = ReducedTableStatus::NoTable;
  std::vector<RowMarks> marks;
  std::int32_t Count() const { return static_cast<std::int32_t>(marks.size()); }
};

// The marks of rows 1..count: the positions of each row's 2-character
// fields. A position outside 1..55 ends the marking (that row's later
// fields and the rows after it stay unmarked).
std::vector<RowMarks> MarkReducedPositions(const std::vector<std::string>& rows, std::int32_t count);

// Row fixed-number shift: the fixed prefix 1..f, then the first 5 - f
// fields of the row moved up by f (a missing field counts 0).
std::string ShiftRowByFixedNumbers(const std::string& row, int fixedCount);

// Reduced keys ("R..."): asks FindTableR5, R4, R3, W2, Single with the first
// 13 characters of ReducedKey ("V01" appended when 10 or fewer); ReducedKey
// changes only through the file reader. A table file cut short or damaged
// shows "Ridotto manomesso:" with the key and answers NoTable. FixedCount 6
// or more with a table of rows shows "Ridotto non compatibile:" and answers
// NotCompatible.
ReducedLookup ApriRidProgramma(ReducedState& state, const LookupContext& context);
// Orthogonal keys ("O..."): completes ReducedKey itself with "V01", asks
// FindTableO5, O4, O3, and when none knows the key asks ApriRidProgramma for
// its "R" twin (ReducedKey keeps the "R" key).
ReducedLookup ApriRidProgramma2(ReducedState& state, const LookupContext& context);

ReducedLookup ApriRidProgramma(ProgramState& s);
ReducedLookup ApriRidProgramma2(ProgramState& s);

// The columns of a found table on the prediction: positions mapped by
// MapPositionsToNumbers (fixed positions first). A table that does not fit
// shows "Ridotto manomesso:" with `reducedKey` and gives no columns.
// `singleRow`: a one-row table is the fixed numbers and the smallest in play.
bool MapReducedPositionsToNumbers(const ReducedLookup& table, const NumberMarks& prediction,
                                  const std::string& reducedKey, const LookupContext& context,
                                  std::vector<ColumnNumbers>& columns, bool singleRow = true);

}  // namespace kvt
