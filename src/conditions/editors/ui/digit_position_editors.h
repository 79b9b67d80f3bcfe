// "Posizione Unita e Decina:" (CondizCifrePerCasella, ids 88..97) and
// "Decine + Unita Differenti" (ConDecPiuUniDiff, ids 45, 62, 79): the
// value-cell editor window with its rows spread over several grids,
// configured by their conditions.
#pragma once

class QWidget;

namespace kvt {

class RuleEditorServices;
struct ProgramState;

// Each shows its window modally and returns when it has closed.
void OpenCondizCifrePerCasella(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);
void OpenConDecPiuUniDiff(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

}  // namespace kvt
