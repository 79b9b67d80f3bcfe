#include "platform/focus_keys.h"
#include "platform/app_event_filter.h"
#include "platform/focus_mark.h"
#include "platform/stand_in_hold.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QWidget>

#include <map>
#include <utility>

namespace kvt {

namespace {

constexpr const char* kWholeNumbers = "kvtWholeNumbers";
constexpr const char* kTypesPastes = "kvtTypesPastes";

// Keys that move through a control: the current cell, row or caret.
bool IsCursorKey(int key) {
  switch (key) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

bool IsEnterKey(const QKeyEvent& key) {
  if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
  return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool IsDecimalSign(const QKeyEvent& key) {
  const QString text = key.text();
  return text.size() == 1 && (text[0] == QLatin1Char('.') || text[0] == QLatin1Char(','));
}

bool IsDigit(const QKeyEvent& key) {
  const QString text = key.text();
  return text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
}

// `text` typed into `box`, a key for each character, through the box's own
// key handling; the characters a paste types are printable ones only (no
// Enter, no Tab) and no blanks: Space is a command in some of these boxes
// (back a digit, clear, close the box). Ends early when a key closed or
// locked the box.
void TypeInto(QLineEdit* box, const QString& text) {
  QPointer<QLineEdit> guard(box);
  for (const QChar ch : text) {
    if (!guard || !box->isVisible() || !box->isEnabled() || box->isReadOnly()) return;
    if (!ch.isPrint() || ch.isSpace()) continue;
    const int key = static_cast<int>(ch.toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(box, &press);
    if (!guard) return;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(box, &release);
  }
}

PrimarySelectionSource& SelectionSource() {
  static PrimarySelectionSource source;
  return source;
}

// Whether a middle-button paste has a selection to take.
bool HasPrimarySelection() {
  return SelectionSource() || QGuiApplication::clipboard()->supportsSelection();
}

QString PrimarySelectionText() {
  if (const PrimarySelectionSource& source = SelectionSource()) return source();
  return QGuiApplication::clipboard()->text(QClipboard::Selection);
}

// A box whose pastes are typed, as it takes one now.
QLineEdit* PasteTypingBox(QObject* watched) {
  if (!watched->isWidgetType() || !watched->property(kTypesPastes).toBool()) return nullptr;
  auto* box = qobject_cast<QLineEdit*>(watched);
  return box && box->isEnabled() && !box->isReadOnly() ? box : nullptr;
}

// The pastes of such a box that come by no key: the context menu's, the
// middle button's and a drop. True when the event was dealt with here.
bool TypeOtherPaste(QLineEdit* box, QEvent* event) {
  switch (event->type()) {
    case QEvent::ContextMenu: {
      // The box's own menu, its paste typed.
      if (box->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
      QMenu* menu = box->createStandardContextMenu();
      const QString paste = QLineEdit::tr("&Paste");
      for (QAction* action : menu->actions()) {
        const QString text = action->text();
        if (action->objectName() != QLatin1String("edit-paste") && text != paste && !text.startsWith(paste + '\t'))
          continue;
        QObject::disconnect(action, &QAction::triggered, box, nullptr);
        QObject::connect(action, &QAction::triggered, box,
                         [box] { TypeInto(box, QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
      }
      menu->setAttribute(Qt::WA_DeleteOnClose);
      menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
    case QEvent::MouseButtonPress: {
      // The box would put its caret under the pointer, dropping what is
      // selected there (a value put back selected): kept, so that the paste
      // replaces it as the keys typed would; with nothing selected, the
      // paste goes in under the pointer.
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::MiddleButton || !HasPrimarySelection()) return false;
      if (!box->hasSelectedText()) box->setCursorPosition(box->cursorPositionAt(mouse->position().toPoint()));
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton || !HasPrimarySelection()) return false;
      TypeInto(box, PrimarySelectionText());
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (!drop->mimeData()->hasText()) return false;
      box->setCursorPosition(box->cursorPositionAt(drop->position().toPoint()));
      box->deselect();
      TypeInto(box, drop->mimeData()->text());
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      return true;
    }
    default:
      return false;
  }
}

// A button that Enter presses as Space does (not a check box or an option).
QAbstractButton* CommandButton(QWidget* w) {
  if (auto* b = qobject_cast<QPushButton*>(w)) return b;
  if (auto* b = qobject_cast<QToolButton*>(w)) return b;
  return nullptr;
}

// Seen before every control's own handlers. A key event goes first to the
// control with the focus, then, while nobody takes it, up its parents: the
// trail tells the first delivery from those that follow it.
class FocusKeys : public QObject {
 public:
  // Where the press of the release being delivered went, while it is.
  const QEvent* release = nullptr;
  int releaseKey = 0;
  QPointer<QWidget> pressedOn;
  // The box whose decimal sign was just refused: the digits typed after it
  // are a fraction, refused as well, until another key or a click.
  QPointer<QLineEdit> fractionBox;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (fractionBox && watched == fractionBox && (type == QEvent::FocusOut || type == QEvent::MouseButtonPress))
      fractionBox = nullptr;
    if (type == QEvent::ContextMenu || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
        type == QEvent::Drop) {
      QLineEdit* box = PasteTypingBox(watched);
      return box && TypeOtherPaste(box, event);
    }
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool passedOn = trail_ == event && trailType_ == type && trailKey_ == key->key() && first_ &&
                          first_ != w && w->isAncestorOf(first_);
    if (!passedOn) {
      trail_ = event;
      trailType_ = type;
      trailKey_ = key->key();
      first_ = w;
    }
    if (type == QEvent::KeyRelease) {
      if (!passedOn) {
        const auto at = pressed_.find(key->key());
        release = event;
        releaseKey = key->key();
        pressedOn = at == pressed_.end() ? nullptr : at->second;
        if (at != pressed_.end()) pressed_.erase(at);
      }
      return false;
    }
    if (!passedOn) {
      pressed_[key->key()] = w;
      if (fractionBox && w == fractionBox) {
        if (IsDigit(*key)) {
          TellWholeNumbersOnly(fractionBox);
          return true;
        }
        if (!IsFocusOrModifierKey(key->key())) fractionBox = nullptr;
      }
      if (key->matches(QKeySequence::Paste)) {
        if (QLineEdit* box = PasteTypingBox(w)) {
          TypeInto(box, QGuiApplication::clipboard()->text(QClipboard::Clipboard));
          return true;
        }
      }
      if (IsDecimalSign(*key) && w->property(kWholeNumbers).toBool()) {
        auto* box = static_cast<QLineEdit*>(w);
        if (box->isReadOnly()) return false;
        TellWholeNumbersOnly(box);
        return true;
      }
      return false;
    }
    // The focused button let Enter go by: it presses the button.
    if (IsEnterKey(*key)) {
      QAbstractButton* button = CommandButton(first_);
      if (button && button->isEnabled() && button->isVisible()) {
        if (!HeldAfterRun(button)) button->click();
        return true;
      }
    }
    return false;
  }

 private:
  const QEvent* trail_ = nullptr;
  QEvent::Type trailType_ = QEvent::None;
  int trailKey_ = 0;
  QPointer<QWidget> first_;
  std::map<int, QPointer<QWidget>> pressed_;
};

QPointer<FocusKeys>& Route() {
  static QPointer<FocusKeys> route;
  return route;
}

}  // namespace

bool IsMovingKey(int key) { return IsCursorKey(key) || IsFocusOrModifierKey(key); }

bool IsFocusOrModifierKey(int key) { return key == Qt::Key_Tab || key == Qt::Key_Backtab || IsModifierKey(key); }

bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta:
    case Qt::Key_Super_L: case Qt::Key_Super_R: case Qt::Key_Hyper_L: case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch: case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_ScrollLock:
      return true;
    default:
      return false;
  }
}

bool ReleaseActs(const QWidget* control, const QKeyEvent& release, MovingKeys moving) {
  if (!control || release.type() != QEvent::KeyRelease || release.isAutoRepeat()) return false;
  const int key = release.key();
  if (moving == MovingKeys::Move ? IsMovingKey(key) : IsFocusOrModifierKey(key)) return false;
  const FocusKeys* route = Route();
  if (!route) return true;
  if (route->release != &release || route->releaseKey != key) return false;
  const QWidget* pressed = route->pressedOn;
  return pressed && (pressed == control || control->isAncestorOf(pressed));
}

bool TypesNoCharacter(const QKeyEvent& press) {
  const QString text = press.text();
  return text.isEmpty() || !text[0].isPrint();
}

void RefillEmptiedBox(QLineEdit* box, const QString& value) {
  if (!box) return;
  box->setText(value);
  box->selectAll();
}

void ReachByKeys(QToolBar* bar, QAction* action, const QKeySequence& keys) {
  if (!action) return;
  if (!keys.isEmpty()) {
    action->setShortcut(keys);
    // The keys go inside the hint's own margin of blanks.
    const QString hint = action->toolTip().isEmpty() ? action->text() : action->toolTip();
    const QString core = hint.trimmed();
    const qsizetype lead = core.isEmpty() ? 0 : hint.indexOf(core);
    action->setToolTip(hint.left(lead) + core + " (" + keys.toString(QKeySequence::NativeText) + ")" +
                       hint.mid(lead + core.size()));
  }
  if (bar)
    if (QWidget* button = bar->widgetForAction(action)) button->setFocusPolicy(Qt::TabFocus);
}

void MarkWholeNumberBox(QLineEdit* box) {
  if (!box) return;
  box->setProperty(kWholeNumbers, true);
  TypePastesAsKeys(box);
}

void TypePastesAsKeys(QLineEdit* box) {
  if (box) box->setProperty(kTypesPastes, true);
}

PrimarySelectionSource SetPrimarySelectionSource(PrimarySelectionSource source) {
  return std::exchange(SelectionSource(), std::move(source));
}

void TellWholeNumbersOnly(QLineEdit* box) {
  QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), kWholeNumbersOnlyTip, box);
  // "4.5" is no 45: the digits after the refused sign are refused too.
  if (FocusKeys* route = Route()) route->fractionBox = box;
}

void RouteFocusKeys() {
  if (!InstallAppEventFilter(Route())) return;
  MarkFocusedViews();  // where the keys go, seen
}

}  // namespace kvt
