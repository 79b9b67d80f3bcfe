// The system file kvt\<name>.sse: the counts, the prediction, the title and
// the tables of every condition, the links, points and levels, the filter
// columns, the quadri, the picchetto tables and the current delays. Files of
// the previous version hold fewer condition ids in a few records; columnar
// systems keep only the header, the prediction, the extra values and the title.
#pragma once

#include <string>

#include "core/state/basic_types.h"
#include "system/columns_file.h"
#include "system/saved_systems.h"

namespace kvt {

struct ProgramState;
struct RulesState;

// Saves the current system to kvt\<CurrentSystemName>.sse and, when
// ColumnsToSave is -1 and SaveColumnsWithSystem is 1, its columns file. Both
// files are replaced only once both new ones are whole; on any failure the
// old files and the columns in memory stay and the user is told. Refuses the
// name "archivio" with its message. True when saved (SystemModified 0).
// The current system is saved through SaveCurrentSystem (the keeper), which
// asks first when 0 columns would go over saved ones.
// With `replacingDamaged` (the saved files of the name did not read whole,
// and the user said they may go), the two files are replaced as one set
// whatever the columns to save say: the columns file is written from the
// columns in memory, or removed when the system file states none.
[[nodiscard]] bool WriteSystemFile(ProgramState& s, const ColumnsProgressFn& progress = {},
                                   bool replacingDamaged = false);

// Opens the saved system `name` (kvt\<name>.sse and its columns file) in
// the layout given and the mode of RecomputeRequest: 0 (and 2..9) ordinary,
// 1 columns only, 10 and above conditions only. A conditions-only load takes
// the file's conditions alone: the numbers, the counts, the columns, the
// development settings, the shares and the title in memory stay (those of
// the columnar system to re-elaborate), and the system is marked changed
// when the conditions read differ from those it had.
// Both files are read whole apart from the current system (OpenedSystem);
// only a whole read takes its place. A missing or damaged file, or one of
// the other version, is refused in words ("Non esiste o e stato
// manomesso!", or the columns beyond the store that could not be written)
// and leaves the current system, its columns, name, marks and counters as
// they were; false then. "Annulla" during the column load opens the system
// without its columns.
bool OpenSystemFile(ProgramState& s, const std::string& name, SystemFileLayout layout,
                    const ColumnsProgressFn& progress = {});
// The same for kvt\<CurrentSystemName>.sse, in the current layout and in
// that of the previous version.
bool ReadSystemFile(ProgramState& s, const ColumnsProgressFn& progress = {});
bool ReadPreviousSystemFile(ProgramState& s, const ColumnsProgressFn& progress = {});

// Whether `bytes`, a system file's whole content, read as the open reads it
// in `layout` (every record there and each value in its range); nothing of
// `s` is touched.
bool SystemFileBytesReadWhole(const ProgramState& s, const std::string& bytes, SystemFileLayout layout);

// The whole text of the system file of the current state, in either layout.
// Throws std::length_error, with the Italian reason, when a count is beyond
// what the file can hold (filter columns, picchetto sums, a quadro's columns).
std::string BuildSystemFile(ProgramState& s, SystemFileLayout layout = SystemFileLayout::Current);

// Links and points quadri in use renumbered from 1 without gaps, carrying
// their members, ranges and the links named in LinkOfCondition.
void CompactLinksAndPointQuadri(RulesState& r);

// The text of record 7: Str of the percentage, "100" outside 1..100.
std::string ReductionPercentText(Single percent);

}  // namespace kvt
