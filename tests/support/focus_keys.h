// Keys as a keyboard sends them when they move the focus: the press goes
// to the control that has the focus, the release to the one that has it
// when the key comes up.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace kvt::testing {

// Tab (or, with `back`, Shift+Tab) pressed on `from`; the keys are let go
// on the control that then has the focus, Shift last.
inline void TabFrom(QWidget* from, bool back = false) {
  QWidget* window = from->window();
  const auto focused = [window, from] {
    QWidget* w = window->focusWidget();
    return w ? w : from;
  };
  if (back) {
    QTest::keyPress(from, Qt::Key_Shift);
    QTest::keyPress(from, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyRelease(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyRelease(focused(), Qt::Key_Shift);
  } else {
    QTest::keyPress(from, Qt::Key_Tab);
    QTest::keyRelease(focused(), Qt::Key_Tab);
  }
}

// Tab pressed `times` times in `window` from the control that has the
// focus, then Shift+Tab `back` times.
inline void TabRound(QWidget* window, int times, int back = 0) {
  for (int i = 0; i < times + back; ++i)
    if (QWidget* w = window->focusWidget()) TabFrom(w, i >= times);
}

}  // namespace kvt::testing
