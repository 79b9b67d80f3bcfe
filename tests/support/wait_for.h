// Runs the event loop of a window test until a condition holds.
#pragma once

#include <QApplication>
#include <QElapsedTimer>

#include <functional>

namespace kvt::testing {

// Runs the event loop until `done` holds or `ms` have gone; says whether it holds.
inline bool WaitFor(const std::function<bool()>& done, int ms = 60000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

}  // namespace kvt::testing
