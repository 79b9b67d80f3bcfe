// The tens and units sums editor "Somma Decine e Unità:" (ids 128..130): the
// value-table editor window configured by the tens and units sums.
#pragma once

class QWidget;

namespace kvt {

class RuleEditorServices;
struct ProgramState;

// Shows it modally on kind CurrentConditionId (0 tens, 1 units, 2 both);
// returns when it has closed.
void OpenCondDecUnita(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

}  // namespace kvt
