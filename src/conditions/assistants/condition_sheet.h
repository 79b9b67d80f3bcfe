// Condition sheets: which groups of the do-it-all assistant are switched on,
// kept under a name as giocate\<name>.cne, 40 lines " 0 " (on) or " 1 " (off).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "conditions/assistants/do_it_all_groups.h"
#include "core/safe_file.h"

namespace kvt {

struct ProgramState;

// The program path of a sheet ("giocate\scheda0.cne").
std::string ConditionSheetPath(std::string_view name);
bool ConditionSheetExists(const ProgramState& s, std::string_view name);

// Why the sheet does not read whole, in words; empty when it does or when
// there is no such file (a new sheet). Whole: 40 ended lines, each one whole
// number 0..255.
std::string ConditionSheetDamage(const ProgramState& s, std::string_view name);
// Clears every flag (all groups on), then, when the sheet reads whole, takes
// each line's flag (above 1 counts as 1). A sheet that does not read whole
// gives nothing of it (every group on) and its damage in words; a missing
// file gives every group on and no damage.
std::string ReadConditionSheetFile(const ProgramState& s, std::string_view name, GroupFlags& disabled);
// Writes the 40 flags whole (the folder giocate is made when missing).
WriteResult WriteConditionSheetFile(const ProgramState& s, std::string_view name, const GroupFlags& disabled);

// The first "scheda<N>" (N = 0, 1, ...) that has no sheet file.
std::string ChooseNewSheetName(const ProgramState& s);

// The sheets of giocate, lower-case names without extension, in name order.
std::vector<std::string> ListConditionSheets(const ProgramState& s);
// Deletes the sheet's file; an empty or unusable name deletes nothing.
void DeleteConditionSheetFile(const ProgramState& s, std::string_view name);

}  // namespace kvt
