#include "app/startup.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "core/program_folder.h"
#include "core/program_state.h"

namespace kvt {

void PrepareProgramState(ProgramState& s) {
  if (s.home.empty()) s.home = DefaultProgramHome();
  EnsureProgramFolder(s.home, DefaultsFolder());
}

namespace {

// The platform message box for MsgText/MsgStyle/MsgTitle: buttons in the
// low bits (0 OK, 1 OK/Cancel, 3 Yes/No/Cancel, 4 Yes/No), icon 16/32/48/64;
// answers 1 OK, 2 Cancel, 6 Yes, 7 No.
int ShowPlatformMessageBox(ProgramState& state, QWidget* owner) {
  ShellState& sh = state.shell;
  QMessageBox box(owner);
  box.setWindowTitle(QString::fromStdString(sh.MsgTitle));
  box.setText(QString::fromStdString(sh.MsgText));
  switch (sh.MsgStyle & 0x70) {
    case 16: box.setIcon(QMessageBox::Critical); break;
    case 32: box.setIcon(QMessageBox::Question); break;
    case 48: box.setIcon(QMessageBox::Warning); break;
    case 64: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  switch (sh.MsgStyle & 0x7) {
    case 1: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case 3: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case 4: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
  }
  box.exec();
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: sh.MsgAnswer = 1; break;
    case QMessageBox::Yes: sh.MsgAnswer = 6; break;
    case QMessageBox::No: sh.MsgAnswer = 7; break;
    default: sh.MsgAnswer = 2; break;
  }
  return sh.MsgAnswer;
}

}  // namespace

ShellServices DefaultShellServices() {
  ShellServices s;
  s.ShowPlatformMessage = ShowPlatformMessageBox;
  s.EndProcess = [] { QCoreApplication::exit(0); };
  return s;
}

}  // namespace kvt
