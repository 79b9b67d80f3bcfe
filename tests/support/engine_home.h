// A program state ready for an engine run in a test's own folder: the kvt
// folder, the start-up tables, the message hooks and, when asked, a columns
// store of the given capacity.
#pragma once

#include <filesystem>

#include "core/program_state.h"
#include "core/shared_tables.h"

namespace kvt::testing {

inline void PrepareEngineState(ProgramState& s, const std::filesystem::path& home, ShellHooks* hooks,
                               Long storeCapacity = 0, bool allocateStore = true) {
  std::filesystem::create_directories(home / "kvt");
  s.home = home;
  FillStartupTables(s.tables);
  FillStartupSystemTables(s);
  s.hooks = hooks;
  if (storeCapacity > 0) {
    s.columns.StoreCapacity = storeCapacity;
    if (allocateStore) s.columns.ColumnsStore.Allocate(storeCapacity);
  }
}

}  // namespace kvt::testing
