#include "platform/focus_mark.h"
#include "platform/app_event_filter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>

namespace kvt {

namespace {

constexpr int kMarkPixels = 2;

// Lies over its view, takes no mouse and no focus, paints only its frame.
class FocusMark : public QWidget {
 public:
  explicit FocusMark(QAbstractItemView* view) : QWidget(view), view_(view) {
    setObjectName("FocusMark");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    view->installEventFilter(this);
    Follow();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == view_) {
      switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::EnabledChange:
        case QEvent::ChildAdded:
          Follow();
          break;
        default:
          break;
      }
    }
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QPen pen(palette().color(QPalette::Active, QPalette::Highlight), kMarkPixels);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const int half = kMarkPixels / 2;
    p.drawRect(rect().adjusted(half, half, -half, -half));
  }

 private:
  void Follow() {
    const bool focused = view_->hasFocus() && view_->isEnabled();
    if (focused) {
      setGeometry(view_->rect());
      raise();  // over the fixed rows' views and the scroll bars
    }
    setVisible(focused);
  }

  QAbstractItemView* view_;
};

// Marks a view as it first takes the focus; and in every window the
// control that has the focus shows the style's own mark from the opening
// on, not only once a key has moved the focus.
class FocusMarker : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      if (auto* control = qobject_cast<QWidget*>(watched)) {
        QWidget* window = control->window();
        if (window->windowType() != Qt::Popup && !window->testAttribute(Qt::WA_KeyboardFocusChange))
          window->setAttribute(Qt::WA_KeyboardFocusChange);
      }
      auto* view = qobject_cast<QAbstractItemView*>(watched);
      if (view && !FocusMarkOf(view) && view->window()->windowType() != Qt::Popup) {
        // The mark follows this focus as the next ones.
        ShowFocusMark(view);
      }
    }
    return false;
  }
};

}  // namespace

void ShowFocusMark(QAbstractItemView* view) {
  if (view && !FocusMarkOf(view)) new FocusMark(view);
}

QWidget* FocusMarkOf(const QAbstractItemView* view) {
  return view ? view->findChild<QWidget*>("FocusMark", Qt::FindDirectChildrenOnly) : nullptr;
}

void MarkFocusedViews() {
  static QPointer<FocusMarker> marker;
  InstallAppEventFilter(marker);
}

}  // namespace kvt
