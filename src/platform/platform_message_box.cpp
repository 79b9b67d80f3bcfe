#include "platform/platform_message_box.h"
#include "platform/app_event_filter.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QSpacerItem>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <vector>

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
constexpr const char* kAskingPage = "kvtAskingPage";

// What a box may ask for: a control the user acted in, a window being
// opened by name, or a control whose command runs.
struct AskingNote {
  QPointer<QWidget> control;
  std::string form;
  const AskingFor* scope = nullptr;  // while it lives
  bool page = false;  // `form` asks with no window of its own open
};

// Oldest first; at most a few controls, each once.
std::vector<AskingNote>& Notes() {
  static std::vector<AskingNote> notes;
  return notes;
}
constexpr std::size_t kControlsKept = 32;

// The control a key, a press or a shortcut acts in. A popup menu stands for
// the control it drops from (the menu bar for the main menu), a shortcut for
// the menu or the control that shows its action.
QWidget* ActedInControl(QObject* target) {
  QWidget* w = qobject_cast<QWidget*>(target);
  if (!w) {
    if (auto* action = qobject_cast<QAction*>(target)) {
      for (QObject* o : action->associatedObjects()) {
        auto* shown = qobject_cast<QWidget*>(o);
        if (shown && (!w || w->isWindow())) w = shown;
      }
    } else if (auto* shortcut = qobject_cast<QShortcut*>(target)) {
      w = qobject_cast<QWidget*>(shortcut->parent());
    }
  }
  while (auto* menu = qobject_cast<QMenu*>(w)) w = menu->parentWidget();
  return w;
}

void NoteControl(QWidget* control) {
  std::vector<AskingNote>& notes = Notes();
  std::erase_if(notes, [control](const AskingNote& n) { return !n.scope && (!n.control || n.control == control); });
  notes.push_back({control, {}, nullptr});
  const auto controls = std::count_if(notes.begin(), notes.end(), [](const AskingNote& n) { return !n.scope; });
  if (static_cast<std::size_t>(controls) > kControlsKept)
    notes.erase(std::find_if(notes.begin(), notes.end(), [](const AskingNote& n) { return !n.scope; }));
}

// A box noted before it shows (the program's boxes, each time they ask).
bool Noted(const QWidget* dialog) {
  return dialog->property(kAskingWindow).isValid() || dialog->property(kAskingPage).isValid();
}

class ControlsActedIn : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Shortcut:
        if (QWidget* control = ActedInControl(watched)) {
          // A key or a press a control leaves goes on to its parents: the
          // control it first reached is the one acted in.
          const bool passedOn = event == last_ && lastControl_ && control->isAncestorOf(lastControl_);
          if (!passedOn) NoteControl(control);
          last_ = event;
          lastControl_ = passedOn ? lastControl_.data() : control;
        }
        break;
      case QEvent::Show:
        // Qt's own dialogs (files, page setup) and the boxes Qt asks in
        // them ask for whoever opened them, as the program's boxes do.
        if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow()) {
          if (!Noted(dialog)) NoteAskingWindow(dialog);
          WidenToTitle(dialog);
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  const QEvent* last_ = nullptr;
  QPointer<QWidget> lastControl_;
};

QPointer<ControlsActedIn>& ActedIn() {
  static QPointer<ControlsActedIn> filter;
  return filter;
}

// The window of form name `form`, a window of its own or a child window of
// a main window; shown or still loading.
QWidget* WindowNamed(const std::string& form) {
  const QString name = QString::fromStdString(form);
  QWidget* found = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() == name) found = top;
    for (QMdiSubWindow* sub : top->findChildren<QMdiSubWindow*>())
      if (sub->widget() && sub->widget()->objectName() == name) found = sub->widget();
  }
  return found;
}

}  // namespace

AskingFor::AskingFor(std::string form) { Notes().push_back({nullptr, std::move(form), this}); }

AskingFor::AskingFor(QWidget* control) { Notes().push_back({control, {}, this}); }

AskingFor::AskingFor(HelpPage page) { Notes().push_back({nullptr, std::move(page.form), this, true}); }

AskingFor::~AskingFor() {
  std::erase_if(Notes(), [this](const AskingNote& n) { return n.scope == this; });
}

void NoteControlsActedIn() {
  InstallAppEventFilter(ActedIn());
}

void NoteAskingWindow(QWidget* box) {
  // Never the box itself (the shared box is shown again and again).
  const auto other = [box](QWidget* w) { return w && w != box && !box->isAncestorOf(w) ? w : nullptr; };
  QWidget* asker = nullptr;
  std::string page;
  const std::vector<AskingNote>& notes = Notes();
  for (auto n = notes.rbegin(); n != notes.rend() && !asker && page.empty(); ++n) {
    if (!n->form.empty()) asker = other(WindowNamed(n->form));
    else if (n->control && (n->scope || n->control->isVisible())) asker = other(n->control);
    if (!asker && n->page) page = n->form;
  }
  box->setProperty(kAskingPage, page.empty() ? QVariant() : QVariant(QString::fromStdString(page)));
  if (!page.empty()) {
    box->setProperty(kAskingWindow, QVariant());
    return;
  }
  // Else the first shown of: the focus, the modal window, the active window;
  // else the window the box is over.
  const auto shown = [&other](QWidget* w) { return other(w) && w->isVisible() ? w : nullptr; };
  if (!asker) asker = shown(QApplication::focusWidget());
  if (!asker) asker = shown(QApplication::activeModalWidget());
  if (!asker) asker = shown(QApplication::activeWindow());
  if (!asker) asker = box->parentWidget();
  box->setProperty(kAskingWindow, QVariant::fromValue(QPointer<QWidget>(asker)));
}

QWidget* AskingWindowOf(const QWidget* box) {
  const QVariant asker = box ? box->property(kAskingWindow) : QVariant();
  return asker.isValid() ? asker.value<QPointer<QWidget>>().data() : nullptr;
}

std::string AskingPageOf(const QWidget* box) {
  return box ? box->property(kAskingPage).toString().toStdString() : std::string();
}

int TitleBarWidth(const QString& title) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  // The icon on the left, the close, minimise and maximise buttons on the
  // right, and the bar's margins, as the common window managers draw them.
  constexpr int kBarChrome = 112;
  return QFontMetrics(font).horizontalAdvance(title) + kBarChrome;
}

namespace {

// Set on a window widened to its title: the width it had before.
constexpr const char* kWidenedToTitle = "kvtWidenedToTitleFrom";

// A container whose children the program places by hand, and that nothing
// else places: a frame, a group box or a plain panel without a layout.
bool PlacesChildrenByHand(const QWidget* w) {
  if (w->layout()) return false;
  const QMetaObject* kind = w->metaObject();
  return qobject_cast<const QGroupBox*>(w) || kind == &QFrame::staticMetaObject || kind == &QWidget::staticMetaObject;
}

// Spreads the hand-placed children of `container`, `from` pixels wide until
// now and `to` from now on, over the new width: the margins at the sides of
// what shows stay as they were and every edge between them keeps its place
// in proportion, so rows of buttons and frames fill the width as they filled
// the old one; what stands beyond, hidden for now, moves with the right
// side. A small square control (an icon, a help button) and the program's
// own controls keep their size, beside the side they stood nearer; controls
// that stand over one another keep their places.
void SpreadChildren(QWidget* container, int from, int to) {
  constexpr int kSmallControl = 48;  // pixels: an icon, a "?" button
  if (from <= 0 || to <= from) return;
  std::vector<QWidget*> placed;
  int left = from, right = 0;
  for (QObject* object : container->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (!child || child->isWindow()) continue;
    placed.push_back(child);
    if (child->isHidden()) continue;
    left = std::min(left, child->x());
    right = std::max(right, child->x() + child->width());
  }
  if (right <= left) return;
  // Controls that stand over one another (a box over a grid's cell) are
  // placed together: they stay where they are.
  for (std::size_t i = 0; i < placed.size(); ++i)
    for (std::size_t j = i + 1; j < placed.size(); ++j)
      if (!placed[i]->isHidden() && !placed[j]->isHidden() && placed[i]->geometry().intersects(placed[j]->geometry()))
        return;
  const int extra = to - from;
  const auto at = [&](int x) {
    if (x <= left) return x;
    if (x >= right) return x + extra;
    return left + static_cast<int>((static_cast<long long>(x - left) * (right + extra - left) + (right - left) / 2) /
                                   (right - left));
  };
  for (QWidget* child : placed) {
    const QRect g = child->geometry();
    QRect spread = g;
    // The program's own controls (a grid, an editor of cells) place their
    // insides by their own size: they keep it, as small square ones do.
    const bool keepsSize = QString::fromLatin1(child->metaObject()->className()).startsWith(QLatin1String("kvt::")) ||
                           (g.width() <= g.height() + g.height() / 2 && g.width() <= kSmallControl);
    if (keepsSize) {
      if (2 * (g.left() + g.width() / 2) <= left + right) spread.moveLeft(at(g.left()));
      else spread.moveRight(at(g.left() + g.width()) - 1);
    } else {
      spread.setLeft(at(g.left()));
      spread.setRight(at(g.left() + g.width()) - 1);
    }
    if (spread.width() != g.width() && child->minimumWidth() == child->maximumWidth()) child->setFixedWidth(spread.width());
    child->setGeometry(spread);
    if (PlacesChildrenByHand(child)) SpreadChildren(child, g.width(), spread.width());
  }
}

}  // namespace

void WidenToTitle(QWidget* window) {
  if (!window || !window->isWindow() || window->windowTitle().isEmpty()) return;
  int need = TitleBarWidth(window->windowTitle());
  // Never wider than the screen, whose edge would cut more than the title.
  if (const QScreen* screen = window->screen()) need = std::min(need, screen->availableGeometry().width() - 16);
  if (auto* box = qobject_cast<QMessageBox*>(window)) {
    // A message box sizes itself from its layout as it shows: a strut across
    // its first row, once, as wide as the title it shows now.
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (!grid) return;
    constexpr const char* kStrut = "kvtTitleStrut";
    if (auto* strut = reinterpret_cast<QSpacerItem*>(box->property(kStrut).value<quintptr>())) {
      strut->changeSize(need, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
      grid->invalidate();
      return;
    }
    auto* strut = new QSpacerItem(need, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    grid->addItem(strut, 0, 0, 1, std::max(1, grid->columnCount()));
    box->setProperty(kStrut, QVariant::fromValue(reinterpret_cast<quintptr>(strut)));
    return;
  }
  // A window never sized takes its size hint as it shows.
  const int width = window->testAttribute(Qt::WA_Resized) ? window->width() : window->sizeHint().width();
  if (width >= need || window->minimumWidth() >= need) return;
  std::vector<std::pair<QPointer<QWidget>, QRect>> placed;
  for (QObject* object : window->children())
    if (auto* child = qobject_cast<QWidget*>(object); child && !child->isWindow()) placed.emplace_back(child, child->geometry());
  const QSize before = window->size();
  if (window->minimumWidth() == window->maximumWidth()) {
    window->setFixedWidth(need);
  } else {
    window->setMinimumWidth(need);
    if (window->testAttribute(Qt::WA_Resized)) window->resize(need, window->height());
  }
  // What a layout places follows the new width by itself, and so does what
  // a window places again as it is resized: its resize is delivered now, as
  // it would be as the window shows, to see whether it moved anything. What
  // the window placed once by hand is spread over the new width, so that no
  // empty band stays on the right.
  if (!window->testAttribute(Qt::WA_Resized) || window->layout()) return;
  if (window->testAttribute(Qt::WA_PendingResizeEvent)) {
    window->setAttribute(Qt::WA_PendingResizeEvent, false);
    QResizeEvent resized(window->size(), before);
    QApplication::sendEvent(window, &resized);
  }
  const bool placesItself = std::any_of(placed.begin(), placed.end(), [](const auto& p) {
    return !p.first || p.first->geometry() != p.second;
  });
  window->setProperty(kWidenedToTitle, width);
  if (placesItself) return;
  SpreadChildren(window, width, need);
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
