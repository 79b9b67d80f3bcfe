// "Apri" (Gestione sistemi) with three saved systems, until the window is
// shown with its list: three systems of every column of 55 numbers
// (3,478,761 each, columns files of 59 MB) against three of 252 columns,
// measured in the same run. The list reads no system through: a system not
// judged yet shows as being checked, and its check on the worker pool fills
// it in. Reported: the medians in ms and their ratio (kept_ratio), with the
// verdicts kept; the first opening of a session with nothing judged
// (first_*); and "Apri" pressed as the program's window shows, its judging
// ahead of every saved system just begun (start_*), the whole folder holding
// a damaged copy too, with the time until every row has its verdict
// (start_filled_ms). Each first one is against the first opening with three
// systems of 252 columns in the same way.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/program_state.h"
#include "core/shared_tables.h"
#include "platform/flex_grid.h"
#include "system/new_system.h"
#include "system/saved_systems.h"
#include "system/system_file.h"
#include "system/ui/gestione_sistemi.h"
#include "timing.h"
#include "../../tests/support/temp_home.h"

namespace {

using namespace kvt;

void PrepareState(ProgramState& s, const std::filesystem::path& home) {
  s.home = home;
  FillStartupSystemTables(s);
  ResetSystemSettings(s);
}

// kvt\uno, due, tre: the first `columns` columns of 55 numbers each.
void SaveThreeSystems(const std::filesystem::path& home, Long columns) {
  std::filesystem::create_directories(home / "kvt");
  ProgramState s;
  PrepareState(s, home);
  s.columns.ColumnsStore.Allocate(s.columns.StoreCapacity);
  Long c = 0;
  for (int a = 1; a <= 51 && c < columns; ++a)
    for (int b = a + 1; b <= 52 && c < columns; ++b)
      for (int d = b + 1; d <= 53 && c < columns; ++d)
        for (int e = d + 1; e <= 54 && c < columns; ++e)
          for (int f = e + 1; f <= 55 && c < columns; ++f) s.columns.ColumnsStore.SetColumn(++c, a, b, d, e, f);
  s.columns.StoredColumnCount = s.columns.TotalColumnCount = s.columns.PassedColumnCount = c;
  s.system.SaveColumnsWithSystem = 1;
  for (const char* name : {"uno", "due", "tre"}) {
    s.system.CurrentSystemName = name;
    s.columns.ColumnsToSave = -1;
    if (!WriteSystemFile(s)) return;
  }
}

// Milliseconds from "Apri" to the window shown with its list; then, once
// every row has its verdict, the counts are checked (whole ones `expected`,
// "rotto" none) and `filledMs` gets the time until then.
double OpenShown(ProgramState& s, Long expected, double* filledMs = nullptr) {
  const auto t0 = bench::Clock::now();
  auto w = std::make_unique<GestioneSistemi>(s, SystemsManagerLinks{});
  w->show();
  QApplication::processEvents();
  const double ms = bench::Milliseconds(bench::Clock::now() - t0);
  // Waited for as the program's event loop waits: asleep between events,
  // leaving the cores to the checks.
  while (w->Checking()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    QApplication::processEvents();
  }
  if (filledMs) *filledMs = bench::Milliseconds(bench::Clock::now() - t0);
  for (int r = 0; r < w->List()->Rows(); ++r) {
    const QString count = w->List()->TextMatrix(r, 2).trimmed();
    const bool damaged = w->List()->TextMatrix(r, 1) == "rotto";
    if (count != (damaged ? QString() : QString::number(expected))) return -1;
  }
  w->close();
  return ms;
}

// "Apri" as the program's window shows: its judging ahead just begun.
double OpenAsTheProgramStarts(const std::filesystem::path& home, Long expected, double& filledMs) {
  ProgramState s;
  PrepareState(s, home);
  const SavedSystemsJudgedAhead judged(s);
  return OpenShown(s, expected, &filledMs);
}

void BM_ApriWithThreeSavedSystems(benchmark::State& bs) {
  kvt::testing::TempHome small, whole;
  SaveThreeSystems(small.path(), 252);
  SaveThreeSystems(whole.path(), 3478761);
  // A damaged copy beside them: its columns file one column short.
  for (const char* ext : {".sse", ".cna"})
    std::filesystem::copy_file(whole.path() / "kvt" / (std::string("uno") + ext),
                               whole.path() / "kvt" / (std::string("rotto") + ext));
  std::filesystem::resize_file(whole.path() / "kvt/rotto.cna",
                               std::filesystem::file_size(whole.path() / "kvt/rotto.cna") - 17);
  double firstSmall = 0, firstWhole = 0, startSmall = 0, startWhole = 0, filledSmall = 0, filledWhole = 0;
  std::vector<double> keptSmall, keptWhole;
  for (auto _ : bs) {
    startSmall = OpenAsTheProgramStarts(small.path(), 252, filledSmall);
    startWhole = OpenAsTheProgramStarts(whole.path(), 3478761, filledWhole);
    // A new session: nothing kept yet.
    ProgramState s1, s2;
    PrepareState(s1, small.path());
    PrepareState(s2, whole.path());
    firstSmall = OpenShown(s1, 252);
    firstWhole = OpenShown(s2, 3478761);
    for (int k = 0; k < 5; ++k) {
      keptSmall.push_back(OpenShown(s1, 252));
      keptWhole.push_back(OpenShown(s2, 3478761));
    }
    if (firstSmall < 0 || firstWhole < 0 || startSmall < 0 || startWhole < 0)
      bs.SkipWithError("a system listed without its count, or a damaged one with one");
  }
  const double smallMs = bench::Median(keptSmall), wholeMs = bench::Median(keptWhole);
  bs.counters["small_ms"] = smallMs;
  bs.counters["whole_ms"] = wholeMs;
  bs.counters["kept_ratio"] = smallMs > 0 ? wholeMs / smallMs : 0;
  bs.counters["first_small_ms"] = firstSmall;
  bs.counters["first_whole_ms"] = firstWhole;
  bs.counters["first_ratio"] = firstSmall > 0 ? firstWhole / firstSmall : 0;
  bs.counters["start_small_ms"] = startSmall;
  bs.counters["start_whole_ms"] = startWhole;
  bs.counters["start_ratio"] = startSmall > 0 ? startWhole / startSmall : 0;
  bs.counters["start_filled_ms"] = filledWhole;
}
BENCHMARK(BM_ApriWithThreeSavedSystems)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
