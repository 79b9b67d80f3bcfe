// The sum editor "Somma" (ids 111..114): the value-table editor window
// configured by the sum conditions.
#pragma once

class QWidget;

namespace kvt {

class RuleEditorServices;
struct ProgramState;

// Shows it modally on kind CurrentConditionId; returns when it has closed.
void OpenCondizioneDue(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

}  // namespace kvt
