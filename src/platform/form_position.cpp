#include "platform/form_position.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/state/positions_state.h"
#include "platform/units.h"

namespace kvt {

namespace {

bool FitsOnScreen(QSize screen, QPoint place) {
  return screen.width() - 1500 > place.x() && screen.height() - 2000 > place.y();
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

bool RestoreFormPosition(QWidget* window, const PositionsState& positions, int leftSlot, int topSlot) {
  const QPoint saved(positions.FormPositions[leftSlot], positions.FormPositions[topSlot]);
  // Nothing stored yet: a window of its own opens where the toolkit puts it
  // (a dialog centred over its owner), not at the screen's corner.
  if (saved.isNull() && window->isWindow()) return false;
  if (!FitsOnScreen(ScreenSizeTwips(window), saved)) return false;
  MoveFormToTwips(window, saved);
  return true;
}

bool StoreFormPosition(const QWidget* window, PositionsState& positions, int leftSlot, int topSlot) {
  const QPoint place = FormPlaceTwips(window);
  if (!FitsOnScreen(ScreenSizeTwips(window), place)) return false;
  positions.FormPositions[leftSlot] = place.x();
  positions.FormPositions[topSlot] = place.y();
  return true;
}

}  // namespace kvt
