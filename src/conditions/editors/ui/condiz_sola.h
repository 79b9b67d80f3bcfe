// The twins editor "Gemelli" (CondizSola, the generic id CurrentConditionId
// names, 12 from every opener) and the number-of-digits editor "Numero di
// Cifre" (CondizCifree, id 110 whatever the opener hands over): the
// value-cell editor window configured by their conditions.
#pragma once

class QWidget;

namespace kvt {

class RuleEditorServices;
struct ProgramState;

// Each shows its window modally and returns when it has closed.
void OpenCondizSola(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);
void OpenCondizCifree(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);
// "Presenza Cifra:" (CondizCifre), ids 131..140.
void OpenCondizCifre(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

}  // namespace kvt
