// The ways a user moves a spinner (a vertical scroll bar standing for an
// up-down control): its arrows and the page areas by the mouse, the keys,
// the wheel. Each presses once on the bar as it is shown; the keys go to
// the bar with the focus.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <string>
#include <vector>

#include "core/text_file.h"
#include "wait_for.h"

namespace kvt::testing {

enum class UpDownPress { UpperArrow, LowerArrow, UpKey, DownKey, PageUpKey, PageDownKey, HomeKey, EndKey, WheelUp, WheelDown };

inline const char* PressName(UpDownPress press) {
  switch (press) {
    case UpDownPress::UpperArrow: return "upper arrow";
    case UpDownPress::LowerArrow: return "lower arrow";
    case UpDownPress::UpKey: return "Up";
    case UpDownPress::DownKey: return "Down";
    case UpDownPress::PageUpKey: return "PageUp";
    case UpDownPress::PageDownKey: return "PageDown";
    case UpDownPress::HomeKey: return "Home";
    case UpDownPress::EndKey: return "End";
    case UpDownPress::WheelUp: return "wheel up";
    case UpDownPress::WheelDown: return "wheel down";
  }
  return "";
}

// Where the bar's part `part` stands on it as drawn.
inline QRect PartOfBar(QScrollBar* bar, QStyle::SubControl part) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.subControls = QStyle::SC_All;
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.upsideDown = bar->invertedAppearance();
  if (bar->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

inline void PressOnBar(QScrollBar* bar, UpDownPress press) {
  // The click lands on whatever stands at that place of the window, as a
  // mouse's does: a control laid over the arrow takes it.
  const auto click = [bar](QPoint at) {
    QWidget* window = bar->window();
    const QPoint inWindow = bar->mapTo(window, at);
    QWidget* under = window->childAt(inWindow);
    if (!under) under = window;
    const QPoint there = under->mapFrom(window, inWindow);
    QTest::mousePress(under, Qt::LeftButton, {}, there);
    QTest::mouseRelease(under, Qt::LeftButton, {}, there);
  };
  const auto wheel = [bar](int delta) {
    const QPointF at = QRectF(bar->rect()).center();
    QWheelEvent event(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &event);
  };
  // Keys go where the focus is, as a keyboard's do.
  const auto focused = [bar] {
    QWidget* w = QApplication::focusWidget();
    return w ? w : bar;
  };
  switch (press) {
    case UpDownPress::UpperArrow: click(PartOfBar(bar, QStyle::SC_ScrollBarSubLine).center()); break;
    case UpDownPress::LowerArrow: click(PartOfBar(bar, QStyle::SC_ScrollBarAddLine).center()); break;
    case UpDownPress::UpKey: QTest::keyClick(focused(), Qt::Key_Up); break;
    case UpDownPress::DownKey: QTest::keyClick(focused(), Qt::Key_Down); break;
    case UpDownPress::PageUpKey: QTest::keyClick(focused(), Qt::Key_PageUp); break;
    case UpDownPress::PageDownKey: QTest::keyClick(focused(), Qt::Key_PageDown); break;
    case UpDownPress::HomeKey: QTest::keyClick(focused(), Qt::Key_Home); break;
    case UpDownPress::EndKey: QTest::keyClick(focused(), Qt::Key_End); break;
    case UpDownPress::WheelUp: wheel(QWheelEvent::DefaultDeltasPerStep); break;
    case UpDownPress::WheelDown: wheel(-QWheelEvent::DefaultDeltasPerStep); break;
  }
}

// A press on a spinner standing at `from`, and where it leaves it.
struct UpDownCase {
  UpDownPress press;
  int from, to;
};

// Each case pressed on `bar`, its window active and the bar with the focus:
// the bar ends at the case's value and `shown` (what shows the value) says it.
inline void ExpectUpDownPresses(QScrollBar* bar, const std::vector<UpDownCase>& cases,
                                const std::function<std::string()>& shown) {
  for (const UpDownCase& c : cases) {
    bar->setValue(c.from);
    bar->window()->activateWindow();
    bar->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitFor([bar] { return bar->hasFocus(); }));
    PressOnBar(bar, c.press);
    EXPECT_EQ(bar->value(), c.to) << PressName(c.press) << " from " << c.from;
    EXPECT_EQ(shown(), Str(c.to)) << PressName(c.press) << " from " << c.from;
  }
}

}  // namespace kvt::testing
