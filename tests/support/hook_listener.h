// Fails a test that ends with a process-wide hook still set (a responder, a
// simulated full disk) and puts the hook back, so that no later test runs
// with a lambda pointing at a finished test's locals. Tests set hooks through
// ScopedHook, which restores them even when an assertion ends the test early.
// It also fails a test in which a writer of the program named a file of the
// program folder that no kind of the list of user files names: the listener
// has such writes refused from its start, so every test that saves walks
// the list.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/safe_file.h"
#include "system/columns_file.h"
#include "system/saved_systems.h"

namespace kvt::testing {

// A hook's name and a check that puts the hook's default back and says
// whether it was there already.
struct HookCheck {
  std::string name;
  std::function<bool()> resetAndWasDefault;
};

class HookListener : public ::testing::EmptyTestEventListener {
 public:
  explicit HookListener(std::vector<HookCheck> checks) : checks_(std::move(checks)) {
    SetWritesOfNoKind(NoKindWrites::Refused);
    checks_.push_back({"SetWritesOfNoKind", [] { return SetWritesOfNoKind(NoKindWrites::Refused) == NoKindWrites::Refused; }});
  }
  void OnTestStart(const ::testing::TestInfo&) override { (void)TakeWritesOfNoKind(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const HookCheck& c : checks_)
      if (!c.resetAndWasDefault()) ADD_FAILURE() << "the test left the hook " << c.name << " set";
    for (const std::filesystem::path& p : TakeWritesOfNoKind())
      ADD_FAILURE() << "a write named a file of no kind of the list of user files: " << p.string();
  }

 private:
  std::vector<HookCheck> checks_;
};

// The hooks of the core library.
inline std::vector<HookCheck> CoreHookChecks() {
  return {{"SimulateDiskFullAfter", [] { return SimulateDiskFullAfter(-1) == -1; }},
          {"SetSavedSystemCheckHook", [] { return !SetSavedSystemCheckHook({}); }},
          {"SetSaveReportHook", [] { return !SetSaveReportHook({}); }}};
}

}  // namespace kvt::testing
