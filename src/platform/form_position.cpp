#include "platform/form_position.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

#include "core/state/positions_state.h"
#include "platform/units.h"

namespace kvt {

namespace {

bool FitsOnScreen(QSize screen, QPoint place) {
  return screen.width() - 1500 > place.x() && screen.height() - 2000 > place.y();
}

WindowFrameSource& FrameSource() {
  static WindowFrameSource source;
  return source;
}

// The frame the window system draws around a window's client area; none
// before it has framed the window.
QMargins OwnFrame(const QWidget* window) {
  if (const WindowFrameSource& source = FrameSource()) return source(window);
  const QRect frame = window->frameGeometry(), client = window->geometry();
  return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                  frame.bottom() - client.bottom());
}

// The window's frame, or before it has one, that of another framed window
// of the program: one window manager frames them alike.
QMargins FrameOf(const QWidget* window) {
  if (const QMargins own = OwnFrame(window); !own.isNull()) return own;
  for (const QWidget* other : QApplication::topLevelWidgets())
    if (other != window && other->isVisible() && !(other->windowFlags() & Qt::FramelessWindowHint))
      if (const QMargins m = OwnFrame(other); !m.isNull()) return m;
  return {};
}

// The free area (without panels and docks) of the screen the window lies on.
QRect FreeAreaOf(const QWidget* window) {
  const QScreen* screen = QGuiApplication::screenAt(window->frameGeometry().center());
  if (!screen) screen = window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Where `rect` goes to lie inside `bounds`: moved in where it fits, its left
// or top at the bounds' edge along a side where it is larger.
QPoint PlaceInside(const QRect& rect, const QRect& bounds) {
  const int x = std::max(bounds.left(), std::min(rect.left(), bounds.left() + bounds.width() - rect.width()));
  const int y = std::max(bounds.top(), std::min(rect.top(), bounds.top() + bounds.height() - rect.height()));
  return QPoint(x, y);
}

// The room a child window has in its area: in a scrolling area, less the
// scroll bar that shows once the window is taller (or wider) than the view.
QRect RoomFor(const QWidget* window, const QWidget* view) {
  QRect room = view->rect();
  const auto* scrolling = qobject_cast<const QAbstractScrollArea*>(view->parentWidget());
  if (!scrolling || scrolling->viewport() != view) return room;
  const int extent = scrolling->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrolling);
  const bool tall = window->height() > room.height() &&
                    scrolling->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
                    !scrolling->verticalScrollBar()->isVisible();
  if (tall) room.setWidth(room.width() - extent);
  const bool wide = window->width() > room.width() &&
                    scrolling->horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
                    !scrolling->horizontalScrollBar()->isVisible();
  if (wide) room.setHeight(room.height() - extent);
  return room;
}

void FitChild(QWidget* window) {
  const QWidget* view = window->parentWidget();
  if (!view) return;
  const QPoint place = PlaceInside(window->geometry(), RoomFor(window, view));
  if (place != window->pos()) window->move(place);
}

// Moves a window of its own so that its frame lies inside its screen's free
// area, where it fits; with `cut`, a size larger than that area is cut first.
void FitTopLevel(QWidget* window, bool cut) {
  const QMargins frame = FrameOf(window);
  const QRect free = FreeAreaOf(window);
  const QSize room = free.size().shrunkBy(frame);
  if (cut && (window->width() > room.width() || window->height() > room.height()))
    window->resize(window->size().boundedTo(room));
  const QRect client = window->geometry();
  const QRect framed = client.marginsAdded(frame);
  const QPoint target = PlaceInside(framed, free) + QPoint(frame.left(), frame.top());
  // A move places the frame once there is one, the client area before.
  if (target != client.topLeft()) window->move(target - (client.topLeft() - window->pos()));
}

// A window not yet framed when it was fitted is fitted again once the
// window system has framed it (its frame may differ from the one guessed);
// the window system tells no event of its own for that, so the frame is
// looked at a few times a second, for a few seconds after the window shows.
class FitWhenFramed : public QObject {
 public:
  static constexpr const char* kName = "kvtFitWhenFramed";
  // Whether `window` is still to be fitted once framed.
  static bool Pending(const QWidget* window) {
    return window->findChild<FitWhenFramed*>(kName, Qt::FindDirectChildrenOnly) != nullptr;
  }

  FitWhenFramed(QWidget* window, bool cut) : QObject(window), window_(window), cut_(cut) {
    setObjectName(kName);
    window->installEventFilter(this);
    look_.setInterval(50);
    connect(&look_, &QTimer::timeout, this, [this] {
      if (!window_ || ++looks_ > 60) {
        deleteLater();
      } else if (window_->isVisible() && !OwnFrame(window_).isNull()) {
        Fit();
      }
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || event->type() != QEvent::Show || look_.isActive() || queued_) return false;
    if (OwnFrame(window_).isNull()) {
      look_.start();
      return false;
    }
    // Framed already (shown before): fitted once the window has handled its
    // showing, where a dialog centres itself.
    queued_ = true;
    QMetaObject::invokeMethod(
        this, [this] { window_ ? Fit() : deleteLater(); }, Qt::QueuedConnection);
    return false;
  }

 private:
  void Fit() {
    look_.stop();
    window_->removeEventFilter(this);
    if (window_->isVisible() && window_->windowState() == Qt::WindowNoState) FitTopLevel(window_, cut_);
    deleteLater();
  }

  QPointer<QWidget> window_;
  bool cut_;
  QTimer look_;
  int looks_ = 0;
  bool queued_ = false;
};

// Child windows fitted once their main window lies where it stays on the
// screen: shown (a main window that opens maximised gets its size from the
// window system only as it shows), and fitted itself once framed (a main
// window restored from a larger screen is cut to this one only then). Before
// that, their area has not its final size.
class FitOnceShown : public QObject {
 public:
  static void Fit(QWidget* child) {
    QWidget* top = child->window();
    QWindow* handle = top->windowHandle();
    if (handle && handle->isExposed() && !FitWhenFramed::Pending(top)) {
      FitChild(child);
      return;
    }
    auto* waiting = top->findChild<FitOnceShown*>(kName, Qt::FindDirectChildrenOnly);
    if (!waiting) waiting = new FitOnceShown(top);
    waiting->children_ << child;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && watched == handle_ && handle_->isExposed() && !shown_) {
      shown_ = true;
      // Once the resizes that came with the showing are through.
      QTimer::singleShot(0, this, [this] { FitWhenSettled(); });
    }
    return false;
  }

 private:
  static constexpr const char* kName = "kvtFitOnceShown";
  explicit FitOnceShown(QWidget* top) : QObject(top), top_(top) {
    setObjectName(kName);
    top->winId();
    handle_ = top->windowHandle();
    if (handle_) handle_->installEventFilter(this);
    if (handle_ && handle_->isExposed()) {
      shown_ = true;
      QTimer::singleShot(0, this, [this] { FitWhenSettled(); });
    }
  }

  void FitWhenSettled() {
    if (auto* fitting = top_->findChild<FitWhenFramed*>(FitWhenFramed::kName, Qt::FindDirectChildrenOnly)) {
      // Looked at again once the main window's own fitting is through (and
      // the resize it made has reached the area).
      connect(fitting, &QObject::destroyed, this,
              [this] { QTimer::singleShot(0, this, [this] { FitWhenSettled(); }); });
      return;
    }
    for (const QPointer<QWidget>& child : children_)
      if (child && child->isVisible()) FitChild(child);
    deleteLater();
  }

  QWidget* top_;
  QPointer<QWindow> handle_;
  QList<QPointer<QWidget>> children_;
  bool shown_ = false;
};

// Fits a child window of the main area once, as it first shows: the area
// has placed it by then, and a window that keeps its place has restored it.
class ChildWindowsWhole : public QObject {
 public:
  explicit ChildWindowsWhole(QMdiArea* area) : QObject(area), viewport_(area->viewport()) {
    viewport_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A child is told while it is being made, before it is a child window
    // yet: which it is shows when it shows.
    if (watched == viewport_ && event->type() == QEvent::ChildAdded) {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType() && !child->property(kWatched).toBool()) {
        child->setProperty(kWatched, true);
        child->installEventFilter(this);
      }
    } else if (event->type() == QEvent::Show && watched != viewport_) {
      watched->removeEventFilter(this);
      if (auto* sub = qobject_cast<QMdiSubWindow*>(watched)) FitOnceShown::Fit(sub);
    }
    return false;
  }

 private:
  static constexpr const char* kWatched = "kvtFitAsItShows";
  QWidget* viewport_;
};

void FitWindow(QWidget* window, bool cut) {
  if (!window) return;
  if (!window->isWindow()) {
    FitOnceShown::Fit(window);
    return;
  }
  FitTopLevel(window, cut);
  if (!window->isVisible() || OwnFrame(window).isNull()) new FitWhenFramed(window, cut);
}

}  // namespace

// One rule for every window: the place kept is the top-left corner of its
// client area. A window of its own is created first: before the window
// system has framed it, a move places the client area (not yet the frame),
// and once framed, the frame goes where the client area lands on the place.
// Read back and written as the same corner, a place never creeps.
QPoint FormPlaceTwips(const QWidget* window) {
  const QPoint px = window->isWindow() ? window->geometry().topLeft() : window->pos();
  return QPoint(PixelsToTwipsX(px.x()), PixelsToTwipsY(px.y()));
}

void MoveFormToTwips(QWidget* window, QPoint twips) {
  const QPoint place(TwipsToPixelsX(twips.x()), TwipsToPixelsY(twips.y()));
  if (!window->isWindow()) {
    window->move(place);
    return;
  }
  window->winId();
  window->move(place - (window->geometry().topLeft() - window->pos()));
}

QSize ScreenSizeTwips(const QWidget* window) {
  const QScreen* screen = window ? window->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QSize px = screen ? screen->geometry().size() : QSize(1024, 768);
  return QSize(PixelsToTwipsX(px.width()), PixelsToTwipsY(px.height()));
}

bool RestoreFormPosition(QWidget* window, const PositionsState& positions, int leftSlot, int topSlot,
                         bool cutToScreen) {
  const QPoint saved(positions.FormPositions[leftSlot], positions.FormPositions[topSlot]);
  // Nothing stored yet: a window of its own opens where the toolkit puts it
  // (a dialog centred over its owner), not at the screen's corner.
  const bool takes =
      !(saved.isNull() && window->isWindow()) && FitsOnScreen(ScreenSizeTwips(window), saved);
  if (takes) {
    MoveFormToTwips(window, saved);
    FitWindow(window, cutToScreen);
  } else if (!window->isWindow()) {
    // A child saved beyond a smaller screen's edge is pulled in from there,
    // as one saved on the screen is, rather than left at the area's corner.
    if (!saved.isNull()) MoveFormToTwips(window, saved);
    FitOnceShown::Fit(window);
  } else if (qobject_cast<QDialog*>(window) && !window->isVisible()) {
    // Where the toolkit centres it, as it shows.
    new FitWhenFramed(window, false);
  }
  return takes;
}

bool StoreFormPosition(const QWidget* window, PositionsState& positions, int leftSlot, int topSlot) {
  const QPoint place = FormPlaceTwips(window);
  if (!FitsOnScreen(ScreenSizeTwips(window), place)) return false;
  positions.FormPositions[leftSlot] = place.x();
  positions.FormPositions[topSlot] = place.y();
  return true;
}

void KeepFormWhole(QWidget* window) { FitWindow(window, true); }

WindowFrameSource SetWindowFrameSource(WindowFrameSource source) {
  return std::exchange(FrameSource(), std::move(source));
}

void KeepChildWindowsWhole(QMdiArea* area) {
  if (area) new ChildWindowsWhole(area);
}

}  // namespace kvt
