// A step of a longer sequence whose failure is passed over: the sequence
// goes on with the next step.
#pragma once

namespace kvt {

template <class F>
void PassOver(F&& step) {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace kvt
