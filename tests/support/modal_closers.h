// Closers for modal windows still to come: a window test arms one before the
// command that opens a window by exec(), and the closer answers the window
// once it shows.
//
// A closer waits against a wall-clock deadline (a minute: on a busy machine
// a window may show a good while after its command), never for a count of
// event-loop passes, and it belongs to the test that armed it: the test's
// fixture calls EndClosers() as it goes away, so that a closer whose window
// never showed fails its own test and none is left to answer a window of a
// later one.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace kvt::testing {

// The closers armed and not yet done, by ticket; the generation moves on at
// each EndClosers(), and a closer of an older generation does nothing.
struct PendingClosers {
  int generation = 0;
  int nextTicket = 0;
  std::map<int, std::string> waiting;  // ticket: the kind of window awaited
};
inline PendingClosers& Closers() {
  static PendingClosers closers;
  return closers;
}

template <class W>
void PollForModal(std::function<bool(W&)> ready, std::function<void(W&)> act, int ticket, int generation,
                  QDeadlineTimer deadline, int delay) {
  QTimer::singleShot(delay, [=] {
    PendingClosers& c = Closers();
    if (c.generation != generation) return;  // its test has ended
    if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()); w && ready(*w)) {
      c.waiting.erase(ticket);
      act(*w);
      return;
    }
    if (deadline.hasExpired()) {
      c.waiting.erase(ticket);
      ADD_FAILURE() << "no " << W::staticMetaObject.className() << " window showed";
      return;
    }
    PollForModal<W>(ready, act, ticket, generation, deadline, 10);
  });
}

// Runs `act` once the modal window is a W for which `ready` holds, looking
// from `delay` ms on, every 10 ms.
template <class W>
void ArmCloser(std::function<bool(W&)> ready, std::function<void(W&)> act, int delay) {
  PendingClosers& c = Closers();
  const int ticket = c.nextTicket++;
  c.waiting[ticket] = W::staticMetaObject.className();
  PollForModal<W>(std::move(ready), std::move(act), ticket, c.generation, QDeadlineTimer(60000), delay);
}

// Runs `act` on the next modal window of its kind once it shows.
template <class W>
void OnNextModal(std::function<void(W&)> act) {
  ArmCloser<W>([](W&) { return true; }, std::move(act), 0);
}

// Ends every closer armed so far: one whose window never showed fails the
// test running now, and none acts on a window of a later test.
inline void EndClosers() {
  PendingClosers& c = Closers();
  for (const auto& [ticket, kind] : c.waiting) ADD_FAILURE() << "no " << kind << " window showed for its closer";
  c.waiting.clear();
  ++c.generation;
}

// Runs `open`; every modal window that shows meanwhile is handed to `act`,
// again and again, until it closes.
inline void WithEveryModal(const std::function<void()>& open, const std::function<void(QWidget*)>& act) {
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) act(modal);
  });
  timer.start();
  open();
  timer.stop();
}

}  // namespace kvt::testing
