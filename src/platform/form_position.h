// Saved window places: a window takes its saved left and top (twips) on
// loading, and stores them on closing, only while they lie well inside the
// screen (left < screen width − 1500, top < screen height − 2000). A window
// restored lies wholly on the screen it opens on (a child window: inside its
// area, where it fits): a size it restores larger than the screen's free
// area is cut first, then a place that would leave part of it off is moved
// back inside.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>

#include <functional>

class QMdiArea;
class QWidget;

namespace kvt {

struct PositionsState;

// The place of a window as the saved slots measure it, in twips: an MDI
// child within its area, a top-level window on the screen.
QPoint FormPlaceTwips(const QWidget* window);
void MoveFormToTwips(QWidget* window, QPoint twips);
// The screen the window is on (the primary one before it is shown), in twips.
QSize ScreenSizeTwips(const QWidget* window);

// Moves the window to its saved place when that place passes the test, and
// keeps it whole there: a window of its own with its frame inside its
// screen's free area where it fits (with `cutToScreen`, for a window that
// also restores its size, a size larger than that area is cut first), a
// child window inside its area where it fits. Returns whether it took the
// saved place. A window of its own with no place stored (0, 0), or one that
// fails the test, opens where the toolkit puts it (a dialog, centred over its
// owner, and kept whole on the screen); a child window, pulled from its
// saved place inside its area where it fits.
bool RestoreFormPosition(QWidget* window, const PositionsState& positions, int leftSlot, int topSlot,
                         bool cutToScreen = false);
// Stores the window's place when it passes the test; returns whether it did.
bool StoreFormPosition(const QWidget* window, PositionsState& positions, int leftSlot, int topSlot);

// A window of its own that restores its size: that size cut to the free
// area of its screen (its frame included), then its place moved so that the
// frame lies inside it. A child window: moved inside its area where it fits,
// along each side where it is larger than the area, to the area's edge. A
// window not yet framed by the window system is fitted again once it is.
void KeepFormWhole(QWidget* window);
// Every child window of `area` opens where it fits whole when it can: inside
// the area its main window has once that lies where it stays on its screen
// (shown, and fitted itself once the window system has framed it).
void KeepChildWindowsWhole(QMdiArea* area);

// The frame the window system has drawn around a window of its own (none
// before it has framed the window). A test stands in for a window manager,
// one that frames a window late, with `source`; an empty function puts the
// window system's back. Returns the source it replaces.
using WindowFrameSource = std::function<QMargins(const QWidget*)>;
WindowFrameSource SetWindowFrameSource(WindowFrameSource source);

// The tallest client area a window may take and still lie whole on a
// 1366 x 768 screen: its work area is 728 pixels high (a 40-pixel taskbar),
// less a 31-pixel title bar and an 8-pixel border.
inline constexpr int kSmallScreenClientHeight = 689;
// A window's height `wanted` (pixels) as it opens, whole on such a screen
// (its grids come out shorter and scroll).
inline int HeightThatFitsASmallScreen(int wanted) { return wanted < kSmallScreenClientHeight ? wanted : kSmallScreenClientHeight; }

}  // namespace kvt
