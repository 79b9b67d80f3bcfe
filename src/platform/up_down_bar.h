// A vertical scroll bar that stands for an up-down control: its top end is
// its maximum, and everything that moves it upwards raises the value, by
// one step or by a page: the upper arrow, a click above the thumb, the Up
// and PageUp keys, the wheel turned away from the user; Home goes to the
// top end. Downwards lowers it the same way. Tab stops on it. The bar's own drawing (the
// thumb's place) follows with it.
#pragma once

class QScrollBar;

namespace kvt {

void MakeUpDownBar(QScrollBar* bar);

}  // namespace kvt
