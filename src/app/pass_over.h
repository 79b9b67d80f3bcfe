// A step of a longer sequence (start-up, shut-down, a menu command) whose
// failure is passed over: the sequence goes on with the next step. The user
// sees nothing more, but the step's name and the exception's text go to
// standard error, so that a failing step can be found.
#pragma once

#include <exception>
#include <string_view>

namespace kvt {

// Writes "kvt-serovanta: step <step> failed: <what>" to standard error.
void ReportPassedOverStep(std::string_view step, std::string_view what);

template <class F>
void PassOver(std::string_view step, F&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    ReportPassedOverStep(step, e.what());
  } catch (...) {
    ReportPassedOverStep(step, "unknown exception");
  }
}

}  // namespace kvt
