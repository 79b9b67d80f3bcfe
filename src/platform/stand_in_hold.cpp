#include "platform/stand_in_hold.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

namespace kvt {

namespace {

int holdMs = kStandInHoldMs;

// Kept as a child of its button: swallows the user's presses while its
// timer runs.
class StandInHold : public QObject {
 public:
  explicit StandInHold(QAbstractButton* button) : QObject(button) {
    setObjectName("StandInHold");
    timer_.setSingleShot(true);
    button->installEventFilter(this);
  }
  void Start() { timer_.start(holdMs); }
  bool Held() const { return timer_.isActive(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != parent() || !Held()) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        return true;
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
      }
      default:
        return false;
    }
  }

 private:
  QTimer timer_{this};
};

StandInHold* HoldOf(const QAbstractButton* button) {
  return button ? button->findChild<StandInHold*>("StandInHold", Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

void HoldAfterRun(const std::vector<QAbstractButton*>& buttons) {
  for (QAbstractButton* button : buttons) {
    if (!button) continue;
    StandInHold* hold = HoldOf(button);
    if (!hold) hold = new StandInHold(button);
    hold->Start();
  }
}

void HoldButtonsUnder(const QWidget* standIn) {
  if (!standIn) return;
  QWidget* window = standIn->window();
  const QRect place(standIn->mapTo(window, QPoint(0, 0)), standIn->size());
  std::vector<QAbstractButton*> under;
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (button == standIn || button->window() != window) continue;
    if (QRect(button->mapTo(window, QPoint(0, 0)), button->size()).intersects(place)) under.push_back(button);
  }
  HoldAfterRun(under);
}

bool HeldAfterRun(const QAbstractButton* button) {
  const StandInHold* hold = HoldOf(button);
  return hold && hold->Held();
}

int SetStandInHoldMs(int ms) {
  const int previous = holdMs;
  holdMs = ms;
  return previous;
}

}  // namespace kvt
