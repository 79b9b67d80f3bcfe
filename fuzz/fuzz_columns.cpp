// The columns file and the overflow file: a load never changes the columns
// file; columns that load save, load and save again to the same bytes; a
// damaged overflow file never yields a columns file that does not load.
#include <cstring>

#include "core/program_state.h"
#include "fuzz_support.h"
#include "system/columns_file.h"

using namespace kvt;
using namespace kvt::fuzz;

namespace {

void Fresh(ProgramState& s, ShellHooks& hooks, std::int32_t total) {
  s.home = Home();
  s.hooks = &hooks;
  s.columns.StoreCapacity = 100;
  s.columns.TotalColumnCount = total;
  s.system.CurrentSystemName = "f";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3 || size > 100000) return 0;
  std::uint16_t count;
  std::memcpy(&count, data, 2);
  const std::int32_t total = count % 400;
  const bool overflowCase = data[2] & 1;
  const auto parts = Split(std::string_view(reinterpret_cast<const char*>(data) + 3, size - 3), 2);
  ClearHome();
  ShellHooks hooks;

  if (!overflowCase) {
    Put(Home() / "kvt/f.cna", parts[0]);
    ProgramState s;
    Fresh(s, hooks, total);
    const bool ok = LoadColumnsFile(s);
    FUZZ_CHECK(Get(Home() / "kvt/f.cna") == parts[0]);
    if (!ok) return 0;
    FUZZ_CHECK(s.columns.StoredColumnCount == std::min(total, s.columns.StoreCapacity));
    s.columns.ColumnsToSave = -1;
    FUZZ_CHECK(SaveColumnsFile(s));
    const std::string once = Get(Home() / "kvt/f.cna");
    ProgramState t;
    Fresh(t, hooks, total);
    FUZZ_CHECK(LoadColumnsFile(t));
    t.columns.ColumnsToSave = -1;
    FUZZ_CHECK(SaveColumnsFile(t));
    FUZZ_CHECK(Get(Home() / "kvt/f.cna") == once);
    return 0;
  }

  // Columns beyond the store come from the overflow file as it is found.
  Put(Home() / "kvt/kvt.kvt", parts[0]);
  ProgramState s;
  Fresh(s, hooks, total);
  s.columns.ColumnsStore.Allocate(s.columns.StoreCapacity);
  s.columns.StoredColumnCount = 0;
  s.columns.ColumnsToSave = -1;
  if (!SaveColumnsFile(s)) {
    FUZZ_CHECK(!std::filesystem::exists(Home() / "kvt/f.cna"));
    return 0;
  }
  ProgramState t;
  Fresh(t, hooks, total);
  FUZZ_CHECK(LoadColumnsFile(t));
  return 0;
}
