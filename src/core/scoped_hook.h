// Sets a process-wide hook (a test responder, a simulated disk limit) for the
// life of a scope and puts back what was there when the scope ends, also when
// a failed assertion leaves the scope early: a hook never outlives the test
// whose locals it may capture.
//
//   ScopedHook h(SetShellOpenResponder, [&](const std::string& url) { ... });
//   ScopedHook d(SimulateDiskFullAfter, 0LL);
//   ScopedHook p(QtPrintUi::TestResponder(), [](auto&&...) { return 1; });
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace kvt {

class ScopedHook {
 public:
  // A setter that installs a value and returns the one it replaces.
  template <class Setter, class Value>
    requires std::invocable<Setter&, Value&&>
  ScopedHook(Setter set, Value&& value) {
    auto previous = set(std::forward<Value>(value));
    restore_ = [set, previous = std::move(previous)]() mutable { set(std::move(previous)); };
  }
  // A hook held in a variable the caller can reach.
  template <class Slot>
    requires(!std::is_function_v<Slot>)
  ScopedHook(Slot& slot, std::type_identity_t<Slot> value) {
    Slot previous = std::exchange(slot, std::move(value));
    restore_ = [&slot, previous = std::move(previous)]() mutable { slot = std::move(previous); };
  }
  ~ScopedHook() {
    if (restore_) restore_();
  }
  ScopedHook(const ScopedHook&) = delete;
  ScopedHook& operator=(const ScopedHook&) = delete;

 private:
  std::function<void()> restore_;
};

}  // namespace kvt
