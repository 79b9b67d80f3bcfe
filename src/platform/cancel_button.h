// Esc closes a window as its cancel button does, whatever control has the
// focus. A dialog's Esc rejects it; a window given a cancel button (one whose
// closing button does more than a plain close, or a child window of the main
// area, where Esc would otherwise reach no one) has that button pressed. A
// control that takes Esc itself (an edit box over a cell, an open list)
// keeps it; a button, a grid, a slider or a scroll bar never does, so from
// them the key goes straight to the window, whatever their own handlers do.
#pragma once

class QAbstractButton;
class QWidget;

namespace kvt {

// Esc in `window` (the dialog, or the content of a child window) clicks
// `button` while the button is visible and enabled.
void SetCancelButton(QWidget* window, QAbstractButton* button);

// Sends Esc pressed on a button, grid, slider or scroll bar to the dialog or
// the window with a cancel button that holds it. Installed once on the
// application, at start-up.
void RouteEscapeToCancel();

}  // namespace kvt
