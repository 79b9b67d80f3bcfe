// The recompute's column list: whatever the bytes, the columns read are
// valid and ascending, and reading in several parts gives what one part
// gives (columns and error number alike). The same bytes as the columns file
// of a recompute with nothing in play: a whole list becomes the system in
// its order, the store first and the overflow file after it. Kept by column
// difference, the list read ahead in small parts on three threads keeps
// what it keeps read whole on one.
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "conditions/engine/redevelopment.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "development/difference_reduction.h"
#include "development/engine/development_run.h"
#include "development/engine/recompute_run.h"
#include "fuzz_support.h"

using namespace kvt;
using namespace kvt::fuzz;

namespace {

// A recompute of `bytes` as the columns file of the system "prova" of ten
// numbers, through `engine`; the columns file is left as it was.
std::unique_ptr<ProgramState> Recomputed(std::string_view bytes, int columnDifference, ShellHooks& hooks,
                                         RecomputeEngine& engine) {
  ClearHome();
  Put(Home() / "kvt/prova.cna", bytes);
  auto s = std::make_unique<ProgramState>();
  s->home = Home();
  s->hooks = &hooks;
  FillStartupTables(s->tables);
  FillStartupSystemTables(*s);
  s->columns.StoreCapacity = 1 + static_cast<Long>(bytes.size() % 64);
  for (int n = 1; n <= 10; ++n) s->system.Prediction[n] = 1;
  s->system.CurrentSystemName = "prova";
  s->system.RecomputeRequest = 1;
  s->system.ColumnDifference = columnDifference;
  RedevelopSystem(*s, engine);
  ApplyDevelopmentOutcome(*s, engine.Outcome());
  FUZZ_CHECK(Get(Home() / "kvt/prova.cna") == bytes);
  return s;
}

void Recompute(std::string_view bytes, const ColumnList& list) {
  ShellHooks hooks;
  RecomputeEngine engine(Home(), &hooks);
  const auto s = Recomputed(bytes, 0, hooks, engine);
  if (list.error != 0 || list.columns.empty() || engine.Outcome().stopped) return;
  const auto count = static_cast<Long>(list.columns.size());
  FUZZ_CHECK(s->columns.TotalColumnCount == count);
  FUZZ_CHECK(s->columns.StoredColumnCount == std::min(count, s->columns.StoreCapacity));
  std::string overflow;
  for (Long i = 0; i < count; ++i) {
    const ColumnNumbers& c = list.columns[static_cast<std::size_t>(i)];
    if (i < s->columns.StoreCapacity) FUZZ_CHECK(s->columns.ColumnsStore.Rows()[static_cast<std::size_t>(i + 1)] == c);
    else AppendOverflowLine(overflow, c);
  }
  FUZZ_CHECK(Get(Home() / "kvt/kvt.kvt") == overflow);
}

// The same list kept by column difference on `threads` threads, read in
// parts of `partBytes` (more than one thread reads parts ahead while the
// columns before are kept): the stored columns, the overflow file, the
// total and whether the run ended.
struct Kept {
  std::vector<ColumnNumbers> stored;
  std::string overflow;
  Long total = 0;
  bool stopped = false;
  bool operator==(const Kept&) const = default;
};

Kept KeptByDifference(std::string_view bytes, const char* threads, std::size_t partBytes) {
  const char* before = std::getenv("KVT_THREADS");
  const std::string saved = before ? before : "";
  setenv("KVT_THREADS", threads, 1);
  const std::size_t parts = SetRecomputePartBytes(partBytes);
  ShellHooks hooks;
  RecomputeEngine engine(Home(), &hooks);
  const auto s = Recomputed(bytes, 1, hooks, engine);
  SetRecomputePartBytes(parts);
  if (saved.empty()) unsetenv("KVT_THREADS");
  else setenv("KVT_THREADS", saved.c_str(), 1);
  Kept k;
  const auto rows = s->columns.ColumnsStore.Rows();
  k.stored.assign(rows.begin() + 1, rows.begin() + 1 + s->columns.StoredColumnCount);
  k.overflow = Get(Home() / "kvt/kvt.kvt");
  k.total = s->columns.TotalColumnCount;
  k.stopped = engine.Outcome().stopped;
  return k;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 200000) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ColumnList one = ReadColumnList(bytes, 1);
  for (const ColumnNumbers& c : one.columns)
    for (std::size_t k = 0; k < c.size(); ++k) {
      FUZZ_CHECK(c[k] >= 1 && c[k] <= 55);
      FUZZ_CHECK(k == 0 || c[k] > c[k - 1]);
    }
  const ColumnList three = ReadColumnList(bytes, 3);
  FUZZ_CHECK(three.error == one.error);
  FUZZ_CHECK(three.columns == one.columns);
  Recompute(bytes, one);
  FUZZ_CHECK(KeptByDifference(bytes, "3", 37) == KeptByDifference(bytes, "1", 1 << 20));
  return 0;
}
