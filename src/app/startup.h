// Start-up steps that need no window: the program folder, the archive in use
// and the fixed tables.
#pragma once

namespace kvt {

struct ProgramState;

// Fills `s` as the program starts: program folder (created from the shipped
// defaults when missing), archive choice and draw count, fixed tables.
void PrepareProgramState(ProgramState& s);

}  // namespace kvt
