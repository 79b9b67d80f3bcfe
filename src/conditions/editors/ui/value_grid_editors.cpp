/*
 * Opens the value-table window modally for one of four conditions: an opener passes its own
 * condition object to Show, which blocks in exec() until the window has closed.
 */
#include "conditions/editors/ui/value_grid_editors.h"

#include "conditions/editors/ui/value_table_editor.h"
#include "conditions/editors/value_grid_conditions.h"

namespace kvt {

namespace {

void Show(ProgramState& state, RuleEditorServices& services, const ValueTableCondition& condition, QWidget* parent) {
  ValueTableEditor window(state, services, condition, parent);
  window.exec();
}

}  // namespace

void OpenCondizioni3(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  // Static, so that the condition is built once, on the first opening, and outlives the window
  // that works from it.
  static const BoxCondition boxes;
  Show(state, services, boxes, parent);
}

void OpenCondizioniTre(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  static const GapCondition distances;
  Show(state, services, distances, parent);
}

void OpenCondBaricentro(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  static const CentreCondition centres;
  Show(state, services, centres, parent);
}

void OpenCondizioni4(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  static const PairDistanceCondition pairs;
  Show(state, services, pairs, parent);
}

}  // namespace kvt
