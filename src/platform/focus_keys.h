// Keys that move the focus, and keys pressed on the control that has it.
//
// A release lands on the control that has the focus when the key comes up,
// which is not always the one it went down on: Tab and Shift+Tab move the
// focus on their press, Enter or Esc may open or close a window. So a
// handler that acts on a key's release asks `ReleaseActs` first: only the
// release of a key pressed on its own control, neither a key that moves the
// focus nor a bare modifier, is one it acts on.
//
// Enter on a focused button presses it, as Space does, in every window;
// boxes and grids keep their own Enter, and so does a default button when
// the focus is on no button.
//
// A box of whole numbers refuses the decimal sign in words, under the box,
// and the digits typed after it with it: "4.5" leaves 4, never 45.
#pragma once

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace kvt {

// Whether the arrow keys move through the control (the current cell, the
// current row) or are keys its handler acts on as any other.
enum class ArrowKeys { Move, Act };

// Whether `release`, seen on `control`, is a release its handler acts on:
// not a repeat, not Tab or Shift+Tab, not a bare modifier (Shift, Ctrl, Alt,
// AltGr, the logo keys, the locks), not an arrow where arrows move, and
// pressed on `control` or a control inside it.
bool ReleaseActs(const QWidget* control, const QKeyEvent& release, ArrowKeys arrows = ArrowKeys::Move);

// Keys that only move the focus or modify others: Tab, Shift+Tab and the
// bare modifiers.
bool IsFocusOrModifierKey(int key);

// Marks `box` as a box of whole numbers: a decimal sign typed there, and
// the digits that follow it until another key, are refused, and told.
void MarkWholeNumberBox(QLineEdit* box);

// The tip that tells, under `box`, that it takes whole numbers only; the
// digits typed next in the box are refused with the sign.
void TellWholeNumbersOnly(QLineEdit* box);
inline constexpr const char* kWholeNumbersOnlyTip =
    "Qui si scrivono solo numeri interi: la virgola e il punto non sono accettati.";

// Installs, once on the application at start-up, what follows the keys
// above: where each key went down, Enter on a focused button, the decimal
// sign in a box of whole numbers.
void RouteFocusKeys();

}  // namespace kvt
