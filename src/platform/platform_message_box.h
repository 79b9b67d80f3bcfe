// The platform's own message box, reached through MsgText, MsgStyle and
// MsgTitle, with the result in MsgAnswer. Styles and results keep the
// Windows numbers the callers test: buttons 0 OK, 1 OK/Cancel, 2 Abort/
// Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel; icons 16 stop,
// 32 question, 48 exclamation, 64 information; 256/512 the second/third
// button is the default. Results 1 OK, 2 Cancel, 3 Abort, 4 Retry,
// 5 Ignore, 6 Yes, 7 No.
#pragma once

#include <QMessageBox>
#include <memory>

class QWidget;

namespace kvt {

struct ShellState;

// The box for the current MsgText/MsgStyle/MsgTitle, not shown.
std::unique_ptr<QMessageBox> BuildPlatformMessageBox(const ShellState& shell, QWidget* owner);
// The Windows result of a pressed standard button.
int PlatformAnswerOf(QMessageBox::StandardButton button);
// Shows the box modally, stores the result in MsgAnswer and returns it.
int ShowPlatformMessage(ShellState& shell, QWidget* owner);

// The window a message box asks for: the one the user works in as the box
// comes up (its focus, else the modal or active window). Kept on the box, so
// that F1 on the box opens that window's page, which tells the question.
void NoteAskingWindow(QWidget* box);
// The window `box` asks for; nullptr for a window that is no message box, or
// when that window is gone.
QWidget* AskingWindowOf(const QWidget* box);

}  // namespace kvt
