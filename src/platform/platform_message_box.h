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
#include <string>

class QWidget;

namespace kvt {

struct ShellState;

// The box for the current MsgText/MsgStyle/MsgTitle, not shown.
std::unique_ptr<QMessageBox> BuildPlatformMessageBox(const ShellState& shell, QWidget* owner);
// The Windows result of a pressed standard button.
int PlatformAnswerOf(QMessageBox::StandardButton button);
// Shows the box modally, stores the result in MsgAnswer and returns it.
int ShowPlatformMessage(ShellState& shell, QWidget* owner);

// The window a message box asks for, kept on the box so that F1 there opens
// that window's page, which tells the question. Boxes come up from code the
// user set going: the newest of the window being opened by name (while it
// opens) and the control the user last pressed a key, a button or a
// shortcut in (while its window shows) asks; with neither, the window the
// user works in as the box comes up (its focus, else the modal or active
// window). So a window's load, which asks before the window shows, a window
// asking after a window it opened has closed, and a menu entry run with the
// focus on a board each ask for their own page.
void NoteAskingWindow(QWidget* box);
// The window `box` asks for; nullptr for a window that is no message box, or
// when that window is gone. For a main window's menu, shortcut or toolbar:
// the menu bar or the toolbar of that window.
QWidget* AskingWindowOf(const QWidget* box);
// The form whose page `box` asks for when no window of it was open (see
// AskingFor(HelpPage)); empty otherwise.
std::string AskingPageOf(const QWidget* box);

// Installs, once on the application at start-up, the note of the control
// each key press, mouse press and shortcut goes to; it also widens a dialog
// or a box narrower than its title as it shows (see TitleBarWidth).
void NoteControlsActedIn();

// The width (pixels) a window of its own needs for the window system to
// show `title` whole in its title bar: the title in the title bar's bold
// font, beside the bar's icon and buttons.
int TitleBarWidth(const QString& title);
// Widens `window` (a dialog or a box, before it shows) to its title's width.
void WidenToTitle(QWidget* window);

// While it lives, boxes that come up before the user acts in another window
// ask for what it names: the window whose form name is `form`, being opened
// (its load asks before it shows, and it is found by its name then), or
// `control`, whose command runs (a menu bar's entry, a toolbar's button).
// The page of a window that has closed: a command goes on after its own
// window (the name prompt of "Salva col nome") and its boxes tell on that
// window's page.
struct HelpPage {
  std::string form;
};

class AskingFor {
 public:
  explicit AskingFor(std::string form);
  explicit AskingFor(QWidget* control);
  // Boxes ask for the page of `page.form` when no window of it is open.
  explicit AskingFor(HelpPage page);
  ~AskingFor();
  AskingFor(const AskingFor&) = delete;
  AskingFor& operator=(const AskingFor&) = delete;
};

}  // namespace kvt
