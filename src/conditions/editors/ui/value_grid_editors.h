// The editors of the value-grid conditions, each the value-table editor
// window configured by its condition (value_grid_conditions.h): "Casella"
// (Condizioni3), "Distanza" (CondizioniTre), "Baricentro" (CondBaricentro)
// and "Distanza Tra Numeri" (Condizioni4). Each shows itself modally on
// the kind CurrentConditionId and returns when it has closed.
#pragma once

class QWidget;

namespace kvt {

class RuleEditorServices;
struct ProgramState;

void OpenCondizioni3(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);
void OpenCondizioniTre(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);
void OpenCondBaricentro(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);
void OpenCondizioni4(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

}  // namespace kvt
