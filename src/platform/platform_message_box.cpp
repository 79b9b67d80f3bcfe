#include "platform/platform_message_box.h"

#include <QApplication>
#include <QPointer>

#include "core/shell_hooks.h"
#include "core/state/shell_state.h"

namespace kvt {

std::unique_ptr<QMessageBox> BuildPlatformMessageBox(const ShellState& shell, QWidget* owner) {
  auto box = std::make_unique<QMessageBox>(owner);
  box->setWindowTitle(QString::fromStdString(shell.MsgTitle));
  QString text = QString::fromStdString(shell.MsgText);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  box->setText(text);

  const int style = shell.MsgStyle;
  using SB = QMessageBox::StandardButton;
  QList<SB> buttons;
  switch (style & 0x0F) {
    case 1: buttons = {SB::Ok, SB::Cancel}; break;
    case 2: buttons = {SB::Abort, SB::Retry, SB::Ignore}; break;
    case 3: buttons = {SB::Yes, SB::No, SB::Cancel}; break;
    case 4: buttons = {SB::Yes, SB::No}; break;
    case 5: buttons = {SB::Retry, SB::Cancel}; break;
    default: buttons = {SB::Ok}; break;
  }
  for (SB b : buttons) box->addButton(b);
  const int defaultIndex = (style & 0x300) == 0x200 ? 2 : (style & 0x300) == 0x100 ? 1 : 0;
  box->setDefaultButton(buttons[std::min<qsizetype>(defaultIndex, buttons.size() - 1)]);
  // Esc and the close box give the style's cancelling answer.
  const int escAnswer = PlatformEscAnswer(style);
  for (SB b : buttons)
    if (PlatformAnswerOf(b) == escAnswer) box->setEscapeButton(b);

  switch (style & 0xF0) {
    case 16: box->setIcon(QMessageBox::Critical); break;
    case 32: box->setIcon(QMessageBox::Question); break;
    case 48: box->setIcon(QMessageBox::Warning); break;
    case 64: box->setIcon(QMessageBox::Information); break;
    default: box->setIcon(QMessageBox::NoIcon); break;
  }
  return box;
}

int PlatformAnswerOf(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return 1;
    case QMessageBox::Cancel: return 2;
    case QMessageBox::Abort: return 3;
    case QMessageBox::Retry: return 4;
    case QMessageBox::Ignore: return 5;
    case QMessageBox::Yes: return 6;
    case QMessageBox::No: return 7;
    default: return 2;
  }
}

namespace {
constexpr const char* kAskingWindow = "kvtAskingWindow";
}  // namespace

void NoteAskingWindow(QWidget* box) {
  // The first shown of: the focus, the modal window, the active window; else
  // the window the box is over. Never the box itself (the shared box is
  // shown again and again).
  const auto shown = [box](QWidget* w) {
    return w && w->isVisible() && w != box && !box->isAncestorOf(w) ? w : nullptr;
  };
  QWidget* asker = shown(QApplication::focusWidget());
  if (!asker) asker = shown(QApplication::activeModalWidget());
  if (!asker) asker = shown(QApplication::activeWindow());
  if (!asker) asker = box->parentWidget();
  box->setProperty(kAskingWindow, QVariant::fromValue(QPointer<QWidget>(asker)));
}

QWidget* AskingWindowOf(const QWidget* box) {
  const QVariant asker = box ? box->property(kAskingWindow) : QVariant();
  return asker.isValid() ? asker.value<QPointer<QWidget>>().data() : nullptr;
}

int ShowPlatformMessage(ShellState& shell, QWidget* owner) {
  auto box = BuildPlatformMessageBox(shell, owner);
  NoteAskingWindow(box.get());
  box->exec();
  QAbstractButton* clicked = box->clickedButton();
  shell.MsgAnswer = clicked ? PlatformAnswerOf(box->standardButton(clicked)) : PlatformEscAnswer(shell.MsgStyle);
  return shell.MsgAnswer;
}

}  // namespace kvt
