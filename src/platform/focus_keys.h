// Keys that move the focus, and keys pressed on the control that has it.
//
// A release lands on the control that has the focus when the key comes up,
// which is not always the one it went down on: Tab and Shift+Tab move the
// focus on their press, Enter or Esc may open or close a window. So a
// handler that acts on a key's release asks `ReleaseActs` first: only the
// release of a key pressed on its own control, neither a key that moves
// (the focus, the current cell, the caret) nor a bare modifier, is one it
// acts on.
//
// Enter on a focused button presses it, as Space does, in every window;
// boxes and grids keep their own Enter, and so does a default button when
// the focus is on no button.
//
// A box that puts a value back when it is emptied shows it selected, so
// that the next key typed replaces it ("1" and 3 typed is 3, not 13).
//
// A box of whole numbers refuses the decimal sign in words, under the box,
// and the digits typed after it with it: "4.5" leaves 4, never 45.
#pragma once

#include <QString>

#include <functional>

class QAction;
class QKeyEvent;
class QKeySequence;
class QLineEdit;
class QToolBar;
class QWidget;

namespace kvt {

// Whether the keys that move through the control (the arrows, PageUp and
// PageDown, Home and End: the current cell, the current row, the caret)
// only move, or are keys its handler acts on as any other (a grid whose
// every cell arrived at is chosen).
enum class MovingKeys { Move, Act };

// Whether `release`, seen on `control`, is a release its handler acts on:
// not a repeat, not Tab or Shift+Tab, not a bare modifier (Shift, Ctrl, Alt,
// AltGr, the logo keys, the locks), not a key that moves where those move,
// and pressed on `control` or a control inside it.
bool ReleaseActs(const QWidget* control, const QKeyEvent& release, MovingKeys moving = MovingKeys::Move);

// The one list of the keys that change nothing by themselves: the keys that
// move through a control (arrows, PageUp/PageDown, Home/End), Tab and
// Shift+Tab, and the bare modifiers.
bool IsMovingKey(int key);
// Of those, Tab, Shift+Tab and the bare modifiers.
bool IsFocusOrModifierKey(int key);
// Of those, the bare modifiers (Shift, Ctrl, Alt, AltGr, the logo keys, the
// locks).
bool IsModifierKey(int key);

// Whether `press` types no character: Tab, Shift+Tab, Esc, Enter, Delete,
// the keys that move, the function keys, the bare modifiers. A box that
// refuses characters lets these through, so that they keep their meaning.
bool TypesNoCharacter(const QKeyEvent& press);

// Puts `value` back in `box`, emptied (or left with no value it takes),
// selected: the next key typed replaces it instead of following it. The
// box's change handlers run for the new text as for any other.
void RefillEmptiedBox(QLineEdit* box, const QString& value);

// Makes the toolbar command `action` of `bar` reachable by keys: `keys`
// press it anywhere in its window, its tooltip names them, and Tab stops on
// its button, where Space or Enter press it.
void ReachByKeys(QToolBar* bar, QAction* action, const QKeySequence& keys);

// Marks `box` as a box of whole numbers: a decimal sign typed there, and
// the digits that follow it until another key, are refused, and told. Its
// pastes are typed (TypePastesAsKeys).
void MarkWholeNumberBox(QLineEdit* box);

// Marks `box`, whose keys are filtered, as one whose pastes are typed: the
// text of Ctrl+V, Shift+Insert, the context menu's paste, the middle button
// or a drop goes in character by character (its blanks left out) through
// the box's own key handling, so that a paste puts in only what typing the
// same text would: where the box shows a value selected (one it put back),
// the paste replaces it, by the middle button as well.
void TypePastesAsKeys(QLineEdit* box);

// What a middle-button paste takes: the window system's primary selection,
// where it keeps one. A test stands in for it (and for a window system that
// keeps none) with `source`, the text selected elsewhere; an empty function
// puts the window system's back. Returns the source it replaces.
using PrimarySelectionSource = std::function<QString()>;
PrimarySelectionSource SetPrimarySelectionSource(PrimarySelectionSource source);

// The tip that tells, under `box`, that it takes whole numbers only; the
// digits typed next in the box are refused with the sign.
void TellWholeNumbersOnly(QLineEdit* box);
inline constexpr const char* kWholeNumbersOnlyTip =
    "Qui si scrivono solo numeri interi: la virgola e il punto non sono accettati.";

// Installs, once on the application at start-up, what follows the keys
// above: where each key went down, Enter on a focused button, the decimal
// sign in a box of whole numbers, the pastes typed; and the mark of the
// list or grid that has the focus (focus_mark.h).
void RouteFocusKeys();

}  // namespace kvt
