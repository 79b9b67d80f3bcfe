// A window's cancel button: Esc pressed in the window presses it, as a
// dialog's Esc rejects it. For windows whose closing button does more than a
// plain close, and for the main window's child windows, where Esc would
// otherwise reach no one. A control that takes Esc itself (an edit box over
// a cell, an open list) keeps it: only an Esc that reaches the window counts.
#pragma once

class QAbstractButton;
class QWidget;

namespace kvt {

// Esc in `window` (the dialog, or the content of a child window) clicks
// `button` while the button is visible and enabled.
void SetCancelButton(QWidget* window, QAbstractButton* button);

}  // namespace kvt
