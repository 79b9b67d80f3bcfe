/*
 * Sets up a bare main window around an MDI area; the state is held by reference and must outlive
 * it.
 */
#include "app/main_window.h"

#include <QMdiArea>

#include "core/program_state.h"

namespace kvt {

Serovanta::Serovanta(ProgramState& state, QWidget* parent)
    : QMainWindow(parent), state_(state), mdi_(new QMdiArea(this)) {
  setObjectName("Serovanta");
  setWindowTitle(QStringLiteral("Programma del Serovanta"));
  setCentralWidget(mdi_);
  resize(1024, 720);
}

}  // namespace kvt
