// Where Tab goes round a window, and the toolbar commands the keyboard
// reaches: by Tab and by their own keys, named in their tooltips.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QTest>
#include <QToolBar>
#include <QWidget>
#include <QWidgetAction>

#include <algorithm>
#include <string>
#include <vector>

namespace kvt::testing {

// The controls Tab stops at, from the one with the focus, pressed at most
// `most` times; Tab must come back to where it began.
inline std::vector<QWidget*> TabStops(QWidget& window, int most) {
  std::vector<QWidget*> round;
  for (int i = 0; i < most && (round.empty() || window.focusWidget() != round.front()); ++i) {
    round.push_back(window.focusWidget());
    QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(window.focusWidget(), round.front());  // no control keeps Tab
  return round;
}

// Expects the widget of each enabled command of `bar` (widgets put in the
// bar aside) among the Tab stops; gives how many were looked at.
inline int ExpectBarCommandsAmong(QToolBar* bar, const std::vector<QWidget*>& stops) {
  int seen = 0;
  for (QAction* a : bar->actions()) {
    if (a->isSeparator() || !a->isEnabled() || qobject_cast<QWidgetAction*>(a)) continue;
    ++seen;
    EXPECT_NE(std::find(stops.begin(), stops.end(), bar->widgetForAction(a)), stops.end())
        << a->objectName().toStdString() << " " << a->text().toStdString();
  }
  return seen;
}

// Expects the command `name` to have the key `sequence`, named in its tooltip.
inline void ExpectCommandKey(const QAction* a, const QKeySequence& sequence, const std::string& name) {
  ASSERT_NE(a, nullptr) << name;
  EXPECT_EQ(a->shortcut(), sequence) << name;
  EXPECT_TRUE(a->toolTip().contains(sequence.toString(QKeySequence::NativeText))) << a->toolTip().toStdString();
}

}  // namespace kvt::testing
