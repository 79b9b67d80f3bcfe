#include "platform/stand_in_hold.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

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

// The places held, one filter of the application's for all of them.
class PlaceHold : public QObject {
 public:
  static PlaceHold& Of() {
    static PlaceHold* hold = new PlaceHold(qApp);
    return *hold;
  }
  void Hold(const QWidget* standIn, bool keys) {
    auto* place = new Place(this);
    place->rect = QRect(standIn->mapToGlobal(QPoint(0, 0)), standIn->size());
    place->standIn = const_cast<QWidget*>(standIn);
    place->window = standIn->window();
    // The focus its window keeps, whether or not that window is active now.
    const QWidget* focus = standIn->window()->focusWidget();
    place->keys = keys && focus && (focus == standIn || standIn->isAncestorOf(focus));
    place->timer.setSingleShot(true);
    QObject::connect(&place->timer, &QTimer::timeout, place, [this, place] { Drop(place); });
    places_.push_back(place);
    if (places_.size() == 1) qApp->installEventFilter(this);
    place->timer.start(holdMs);
  }
  void LetAllGo() { DropAll(); }
  bool HeldAt(const QPoint& global, const QWidget* receiver) const {
    for (const Place* p : places_) {
      if (!p->timer.isActive() || !p->rect.contains(global)) continue;
      const QWidget* standIn = p->standIn.data();
      if (standIn && standIn->isVisible() && receiver && (receiver == standIn || standIn->isAncestorOf(receiver)))
        continue;
      return true;
    }
    return false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease: {
        if (!watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (event->type() == QEvent::MouseButtonRelease) {
          // The release of a press held goes with it, even once the hold
          // is over: a view would take it for a click on its last cell. So
          // does one there whose press went to the stand-in, now gone: a
          // board that acts on the release would take it.
          if (pressHeld_ == watched) {
            pressHeld_ = nullptr;
            return true;
          }
          return HeldAt(global, widget);
        }
        // A press let through is the one whose release follows.
        pressHeld_ = HeldAt(global, widget) ? watched : nullptr;
        return pressHeld_ != nullptr;
      }
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape &&
            key != Qt::Key_Select)
          return false;
        if (!watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        for (const Place* p : places_) {
          if (!p->keys || !p->timer.isActive() || widget->window() != p->window) continue;
          const QWidget* standIn = p->standIn.data();
          if (standIn && standIn->isVisible() && (widget == standIn || standIn->isAncestorOf(widget))) continue;
          return true;
        }
        return false;
      }
      default:
        return false;
    }
  }

 private:
  struct Place : QObject {
    explicit Place(QObject* parent) : QObject(parent) {}
    QRect rect;
    QPointer<QWidget> standIn;
    QPointer<QWidget> window;  // where its keys went
    bool keys = false;
    QTimer timer{this};
  };
  explicit PlaceHold(QObject* parent) : QObject(parent) {}
  void DropAll() {
    while (!places_.empty()) Drop(places_.back());
  }
  void Drop(Place* place) {
    std::erase(places_, place);
    place->deleteLater();
    if (places_.empty()) qApp->removeEventFilter(this);
  }
  std::vector<Place*> places_;
  QPointer<QObject> pressHeld_;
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

void HoldPlaceOf(const QWidget* standIn, bool keys) {
  if (!standIn || !qApp) return;
  PlaceHold::Of().Hold(standIn, keys);
}

void LetHeldPlacesGo() {
  if (qApp) PlaceHold::Of().LetAllGo();
}

bool PlaceHeldAt(const QPoint& globalPos) { return qApp && PlaceHold::Of().HeldAt(globalPos, nullptr); }

bool HeldAfterRun(const QAbstractButton* button) {
  const StandInHold* hold = HoldOf(button);
  return hold && hold->Held();
}

int SetStandInHoldMs(int ms) {
  const int previous = holdMs;
  holdMs = ms;
  // The places held under the length before are let go: a test's long hold
  // never outlives the test.
  if (qApp) PlaceHold::Of().LetAllGo();
  return previous;
}

}  // namespace kvt
