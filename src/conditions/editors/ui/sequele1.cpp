/*
 * Builds a window on the shared value-cell frame and overrides three of its hooks, so that
 * selecting a row, storing the position and focusing the grid get this window's own handling.
 */
#include "conditions/editors/ui/sequele1.h"

#include <QEvent>

#include "core/program_state.h"
#include "platform/flex_grid.h"
#include "platform/shell_open.h"
#include "platform/units.h"

namespace kvt {

namespace {

// Built on the first call and kept until the program ends, so it outlives each window constructed
// with it.
const OverviewConditions& Conditions() {
  static const OverviewConditions conditions;
  return conditions;
}

}  // namespace

Sequele1::Sequele1(ProgramState& state, RuleEditorServices& services, QWidget* parent)
    : ValueCellEditor(state, services, Conditions(), parent) {
  MSFlFines2()->setObjectName("MSFlFines2");
}

// Rows count from 0 and ids from 1, so row 27 writes 28.
void Sequele1::SelectedRowShown() { state_.shell.CurrentConditionId = SelectedRow() + 1; }

bool Sequele1::StoresPosition() const { return PixelsToTwipsX(width()) > 2400; }

bool Sequele1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == MSFlFines2() && event->type() == QEvent::FocusIn) RecountIfChanged();
  return ValueCellEditor::eventFilter(watched, event);
}

void OpenSequele1(ProgramState& state, RuleEditorServices& services, QWidget* parent, QWidget* developButton) {
  Sequele1 window(state, services, parent);
  window.exec();
  if (developButton != nullptr) PointCursorAtDevelopButton(developButton);
}

}  // namespace kvt
