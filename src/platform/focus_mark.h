// A list or a grid that has the focus shows it: a frame in the highlight
// colour around the whole view, over its fixed rows and its scroll bars, so
// that a keyboard user sees where the keys go whatever colours the cells
// have of their own (grids of values colour their cells, and most of them
// keep their current cell unhighlighted).
#pragma once

class QAbstractItemView;
class QWidget;

namespace kvt {

// Gives `view` its mark, shown while the view has the focus.
void ShowFocusMark(QAbstractItemView* view);
// The mark of `view`, or null when it has none (tests look at it).
QWidget* FocusMarkOf(const QAbstractItemView* view);

// Gives every list and grid its mark the first time it takes the focus
// (a view inside a popup, a combo's list, keeps none), and has every other
// control show the style's focus mark from its window's opening on (a check
// box, a button), not only after a Tab. Installed once on the application,
// at start-up.
void MarkFocusedViews();

}  // namespace kvt
