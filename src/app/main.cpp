#include <QApplication>

#include "app/main_window.h"
#include "app/startup.h"
#include "core/program_state.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("KVT-Serovanta");
  kvt::ProgramState state;
  kvt::PrepareProgramState(state);
  kvt::Serovanta window(state);
  window.show();
  if (qEnvironmentVariableIsSet("KVT_EXIT_AFTER_START")) return 0;
  return app.exec();
}
