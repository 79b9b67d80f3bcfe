#include "platform/cancel_button.h"
#include "platform/app_event_filter.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTableView>
#include <QWidget>

namespace kvt {

namespace {

// Marks a window whose Esc presses its cancel button.
constexpr const char* kHasCancelButton = "kvtHasCancelButton";

class CancelKey : public QObject {
 public:
  CancelKey(QWidget* window, QAbstractButton* button) : QObject(window), button_(button) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
    if (!button_ || !button_->isVisible() || !button_->isEnabled()) return false;
    button_->click();
    return true;
  }

 private:
  QPointer<QAbstractButton> button_;
};

// Controls that have no use of their own for Esc.
bool LeavesEscToItsWindow(const QObject* control) {
  return qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QAbstractSlider*>(control) ||
         qobject_cast<const QTableView*>(control);
}

// The dialog, or the window given a cancel button, that holds `control`.
QWidget* CancellingWindowOf(QWidget* control) {
  for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
    if (qobject_cast<QDialog*>(w) || w->property(kHasCancelButton).toBool()) return w;
    if (w->isWindow()) break;
  }
  return nullptr;
}

// Seen before the control's own handlers (and any filter a window set on
// it), which may take every key: the price button that steps on each key,
// a grid whose window opens an edit box on a key.
class EscapeRoute : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
    if (!LeavesEscToItsWindow(watched)) return false;
    QWidget* window = CancellingWindowOf(static_cast<QWidget*>(watched));
    if (!window) return false;
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, key->text());
    QCoreApplication::sendEvent(window, &esc);
    return true;
  }
};

}  // namespace

void SetCancelButton(QWidget* window, QAbstractButton* button) {
  if (!window || !button) return;
  window->setProperty(kHasCancelButton, true);
  window->installEventFilter(new CancelKey(window, button));
}

void RouteEscapeToCancel() {
  static QPointer<EscapeRoute> route;
  InstallAppEventFilter(route);
}

}  // namespace kvt
