// A button that stands in for another while a run lasts (a "Stop" in the
// place of "Apri", "Annulla calcolo" in the caption of "Chiudi") gives the
// place back when the run ends, which a short run does before the click
// aimed at the stand-in arrives: that click must not press what came back.
//
// So, as a run ends, the buttons that come back are held: for a short
// moment they ignore a press of the mouse, and Space or Enter while one has
// the focus. The hold ends on a timer of the event loop, so a press given
// before the loop runs again is always ignored. A press begun on the
// stand-in is never one on them: the stand-in, hidden or renamed, keeps it.
// A click from code (`click()`) is no user's press and always acts.
#pragma once

#include <vector>

class QAbstractButton;
class QPoint;
class QWidget;

namespace kvt {

inline constexpr int kStandInHoldMs = 500;

// Holds each of `buttons` for the hold's length, from now.
void HoldAfterRun(const std::vector<QAbstractButton*>& buttons);
// Holds the buttons of `standIn`'s window that lie under it (any part of
// them), the stand-in itself left out: for a stand-in that shows over other
// controls while a run lasts, called before it goes.
void HoldButtonsUnder(const QWidget* standIn);
// Holds the place that `standIn` takes on the screen, for a stand-in that
// stands over another window and goes as its run ends (a progress window, a
// window that closes once its load is done): for the hold's length a press
// of the mouse there reaches nothing, whatever lies there once it has gone
// (a grid of the window under it, a box that comes up). With `keys`, when
// the focus was in the stand-in, Space, Enter and Esc given to the stand-in's
// window (the main window of a child window) reach nothing either. Called
// before the stand-in goes; presses on the stand-in itself, while it stays,
// are its own.
void HoldPlaceOf(const QWidget* standIn, bool keys = true);
// Lets every place held go: a stand-in shown again for the user to press
// (the next job's progress window, where the last one was) is no late
// click's.
void LetHeldPlacesGo();
// Whether a press of the mouse at `globalPos` would be held now.
bool PlaceHeldAt(const QPoint& globalPos);
// Whether `button` is held.
bool HeldAfterRun(const QAbstractButton* button);

// The hold's length in milliseconds (tests set a long one, through a
// ScopedHook, so that what they check never depends on timing); returns
// the one it replaces. The places held so far are let go.
int SetStandInHoldMs(int ms);

}  // namespace kvt
