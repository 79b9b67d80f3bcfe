#include <QApplication>

#include "app/main_window.h"
#include "app/startup.h"
#include "core/program_state.h"
#include "platform/qt_shell_hooks.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("KVT-Serovanta");
  kvt::ProgramState state;
  kvt::QtShellHooks hooks;
  state.hooks = &hooks;
  kvt::PrepareProgramState(state);
  kvt::Serovanta window(state);
  hooks.SetOwner(&window);
  // Too little memory for the columns store: the program ends, saving nothing.
  if (!window.Form_Load()) return 0;
  window.show();
  if (qEnvironmentVariableIsSet("KVT_EXIT_AFTER_START")) return 0;
  return app.exec();
}
