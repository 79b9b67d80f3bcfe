// Saved window places: a window takes its saved left and top (twips) on
// loading, and stores them on closing, only while they lie well inside the
// screen (left < screen width − 1500, top < screen height − 2000).
#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace kvt {

struct PositionsState;

// The place of a window as the saved slots measure it, in twips: an MDI
// child within its area, a top-level window on the screen.
QPoint FormPlaceTwips(const QWidget* window);
void MoveFormToTwips(QWidget* window, QPoint twips);
// The screen the window is on (the primary one before it is shown), in twips.
QSize ScreenSizeTwips(const QWidget* window);

// Moves the window to its saved place when that place passes the test;
// returns whether it moved. A window of its own with no place stored (0, 0)
// stays where the toolkit opens it: a dialog, centred over its owner.
bool RestoreFormPosition(QWidget* window, const PositionsState& positions, int leftSlot, int topSlot);
// Stores the window's place when it passes the test; returns whether it did.
bool StoreFormPosition(const QWidget* window, PositionsState& positions, int leftSlot, int topSlot);

}  // namespace kvt
