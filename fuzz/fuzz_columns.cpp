// The columns file and the overflow file: a load never changes the columns
// file; columns that load save, load and save again to the same bytes; a
// damaged overflow file never yields a columns file that does not load. The
// percentage reduction reads the store and the overflow file as found: what
// it keeps fills the store first and the new overflow file after it, which
// the columns file then takes as it is. The scrutiny and the numbers'
// distribution count the same columns from the overflow file, or both
// refuse it.
#include <atomic>
#include <cstring>

#include "analysis/number_distribution.h"
#include "analysis/scrutiny.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "development/percentage_reduction.h"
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

// The store holds min(total, 100) columns; `total` passed columns make the
// rest come from the overflow file.
void PercentReduction(int pick, std::int32_t total, ShellHooks& hooks) {
  ProgramState s;
  Fresh(s, hooks, total);
  ColumnsState& c = s.columns;
  c.ColumnsStore.Allocate(c.StoreCapacity);
  c.StoredColumnCount = std::min(total, c.StoreCapacity);
  for (Long r = 1; r <= c.StoredColumnCount; ++r) {
    const auto b = static_cast<std::uint8_t>(r * 7 % 50);
    c.ColumnsStore.Rows()[static_cast<std::size_t>(r)] = {static_cast<std::uint8_t>(b + 1), static_cast<std::uint8_t>(b + 2),
                                                          static_cast<std::uint8_t>(b + 3), static_cast<std::uint8_t>(b + 4),
                                                          static_cast<std::uint8_t>(b + 6)};
  }
  c.PassedColumnCount = total;
  PercentReductionSettings settings;
  settings.home = Home();
  settings.Prediction.Fill(1);
  // Columns sharing 2 numbers or 1 stand for each other: small indexes, quick runs.
  settings.ReductionFactor = 4 + pick % 2;
  settings.ReductionPercent = static_cast<Single>(10 + pick / 4 % 10 * 10);
  const std::atomic<bool> stop{false};
  const PercentReductionOutcome out = SwiluppoRid(settings, c, s.developmentStatistics, stop);
  const long long overflowLines = CountFileLines(Home() / "kvt/kvt.kvt");
  if (!out.stopped) {
    FUZZ_CHECK(c.StoredColumnCount == std::min(c.FinalColumnCount, c.StoreCapacity));
    FUZZ_CHECK(overflowLines == std::max<Long>(0, c.FinalColumnCount - c.StoreCapacity));
  }
  const bool overflow = std::filesystem::exists(Home() / "kvt/kvt.kvt");
  const std::string kept = Get(Home() / "kvt/kvt.kvt");
  FUZZ_CHECK((CopyOverflowToColumnsFile(s) == WriteResult::Ok) == overflow);
  FUZZ_CHECK(std::filesystem::exists(Home() / "kvt/f.cna") == overflow);
  if (overflow) FUZZ_CHECK(Get(Home() / "kvt/f.cna") == kept);
}

// The store empty: all `total` columns come from the overflow file.
void CountOverflowColumns(std::int32_t total, ShellHooks& hooks) {
  ProgramState s;
  Fresh(s, hooks, total);
  s.columns.ColumnsStore.Allocate(s.columns.StoreCapacity);
  s.columns.StoredColumnCount = 0;
  Marks marks{};
  for (int n = 1; n <= 5; ++n) marks[n] = 1;
  const std::atomic<bool> stop{false};
  const ScrutinyResult scrutiny = ScrutinizeColumns(s, marks, stop, nullptr);
  const NumberDistributionResult spread =
      CountNumberOccurrences(s.columns.ColumnsStore, 0, total, Home() / "kvt/kvt.kvt", stop, nullptr);
  const bool scrutinized = scrutiny.end == ScrutinyEnd::Finished;
  FUZZ_CHECK(scrutiny.end != ScrutinyEnd::Stopped && spread.end != NumberDistributionEnd::Stopped);
  FUZZ_CHECK(scrutinized == (spread.end == NumberDistributionEnd::Finished));
  FUZZ_CHECK(scrutinized || !scrutiny.failure.empty());
  if (!scrutinized) return;
  Long hits = 0;
  for (const Long h : scrutiny.hitCounts) hits += h;
  long long numbers = 0;
  for (const long long c : spread.counts) numbers += c;
  FUZZ_CHECK(hits == total && scrutiny.columnsRead == total && spread.columns == total);
  FUZZ_CHECK(spread.counts[0] == 0 && numbers == 5LL * total);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3 || size > 100000) return 0;
  std::uint16_t count;
  std::memcpy(&count, data, 2);
  const std::int32_t total = count % 400;
  const int mode = data[2] % 3;
  const auto parts = Split(std::string_view(reinterpret_cast<const char*>(data) + 3, size - 3), 2);
  ClearHome();
  ShellHooks hooks;

  if (mode == 0) {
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

  Put(Home() / "kvt/kvt.kvt", parts[0]);
  if (mode == 2) {
    PercentReduction(data[2] / 3, total, hooks);
    return 0;
  }
  CountOverflowColumns(total, hooks);
  // Columns beyond the store come from the overflow file as it is found.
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
