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

QPoint FormPlaceTwips(const QWidget* window) {
  const QPoint px = window->pos();
  return QPoint(PixelsToTwipsX(px.x()), PixelsToTwipsY(px.y()));
}

void MoveFormToTwips(QWidget* window, QPoint twips) {
  window->move(TwipsToPixelsX(twips.x()), TwipsToPixelsY(twips.y()));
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
