#include "platform/cancel_button.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace kvt {

namespace {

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

}  // namespace

void SetCancelButton(QWidget* window, QAbstractButton* button) {
  if (!window || !button) return;
  window->installEventFilter(new CancelKey(window, button));
}

}  // namespace kvt
