// The work a user starts from the windows that once held their thread: the
// save of the system of every column of 55 numbers, its columns written to a
// text file, the import of 20,000 filter columns from that system, and the
// opening of "Condizioni sul sistema". Reported for each: the longest time
// the event loop went without serving a 5 ms timer while it ran, the whole
// operation's time, and its floor measured in the same run (the bare write
// or read of the same bytes).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../every_column.h"
#include "../timing.h"
#include "conditions/analysis/view/ui/video.h"
#include "conditions/editors/filtercolumns/filter_column_rows.h"
#include "conditions/editors/filtercolumns/ui/filter_column_grid.h"
#include "conditions/editors/filtercolumns/ui/filter_import_dialogs.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/shared_tables.h"
#include "platform/flex_grid.h"
#include "platform/qt_shell_hooks.h"
#include "system/columns_text.h"
#include "system/item_reader.h"
#include "system/current_system.h"

namespace {

using namespace kvt;

constexpr Long kEveryColumn = 3478761;

// The longest wait of the event loop between two ticks of a 5 ms timer,
// from Start to Stop.
class EventGapWatch {
 public:
  EventGapWatch() {
    QObject::connect(&ticks_, &QTimer::timeout, [this] {
      longestMs_ = std::max(longestMs_, static_cast<double>(sinceTick_.nsecsElapsed()) / 1e6);
      sinceTick_.restart();
    });
  }
  void Start() {
    longestMs_ = 0;
    sinceTick_.start();
    ticks_.start(5);
  }
  double Stop() {
    // The wait from the last tick to the end counts too.
    longestMs_ = std::max(longestMs_, static_cast<double>(sinceTick_.nsecsElapsed()) / 1e6);
    ticks_.stop();
    return longestMs_;
  }

 private:
  QTimer ticks_;
  QElapsedTimer sinceTick_;
  double longestMs_ = 0;
};

// The system of every column of 55 numbers in its own program folder, with
// the windows' hooks.
struct EveryColumnSystem {
  QTemporaryDir dir;
  std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
  QtShellHooks hooks;
  EveryColumnSystem() {
    s->home = dir.path().toStdString();
    for (const char* d : {"kvt", "zemo", "andor"}) std::filesystem::create_directories(s->home / d);
    s->hooks = &hooks;
    FillStartupSystemTables(*s);
    ColumnsState& c = s->columns;
    c.StoreCapacity = kEveryColumn + 5;
    c.ColumnsStore.Allocate(c.StoreCapacity);
    Long n = 0;
    bench::ForEveryColumnOf55(
        [&](const ColumnNumbers& col) { c.ColumnsStore.SetColumn(++n, col[0], col[1], col[2], col[3], col[4]); });
    c.StoredColumnCount = c.TotalColumnCount = c.PassedColumnCount = c.FinalColumnCount = n;
    for (int k = 1; k <= 55; ++k) s->system.Prediction[k] = 1;
    s->system.CurrentSystemName = "integrale";
    s->system.SaveColumnsWithSystem = 1;
  }
  std::filesystem::path File(const std::string& rel) const { return s->home / rel; }
};

EveryColumnSystem& System() {
  static EveryColumnSystem sys;
  return sys;
}

// The floor of a write: as many bytes, written and put in place as the
// program's files are (synced and renamed).
double WriteFloorMs(const std::filesystem::path& like) {
  const std::string same(std::filesystem::file_size(like), 'x');
  const auto t0 = bench::Clock::now();
  if (WriteFileReplacing(like.parent_path() / "floor.bin", same) != WriteResult::Ok) return -1;
  return bench::Milliseconds(bench::Clock::now() - t0);
}

// The floor of a read: the file's bytes read whole.
double ReadFloorMs(const std::filesystem::path& file) {
  const auto t0 = bench::Clock::now();
  std::string bytes;
  if (!ReadWholeFile(file, bytes)) return -1;
  benchmark::DoNotOptimize(bytes.data());
  return bench::Milliseconds(bench::Clock::now() - t0);
}

void Report(benchmark::State& st, double gapMs, double workMs, double floorMs) {
  st.counters["longest_event_gap_ms"] = gapMs;
  st.counters["work_ms"] = workMs;
  st.counters["floor_ms"] = floorMs;
  st.counters["ratio_to_floor"] = floorMs > 0 ? workMs / floorMs : 0;
}

void BM_SaveEveryColumnSystem(benchmark::State& st) {
  EveryColumnSystem& sys = System();
  EventGapWatch watch;
  double gap = 0, work = 0, floor = 0;
  for (auto _ : st) {
    sys.s->columns.ColumnsToSave = -1;
    MarkSystemChanged(*sys.s);
    watch.Start();
    const auto t0 = bench::Clock::now();
    const bool saved = SaveCurrentSystem(*sys.s);
    work = bench::Milliseconds(bench::Clock::now() - t0);
    gap = watch.Stop();
    if (!saved) st.SkipWithError("not saved");
    floor = WriteFloorMs(sys.File("kvt/integrale.cna"));
  }
  Report(st, gap, work, floor);
}
BENCHMARK(BM_SaveEveryColumnSystem)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportEveryColumnAsText(benchmark::State& st) {
  EveryColumnSystem& sys = System();
  EventGapWatch watch;
  double gap = 0, work = 0, floor = 0;
  const std::filesystem::path text = sys.File("kvt/integrale.txt");
  for (auto _ : st) {
    bool written = false;
    watch.Start();
    const auto t0 = bench::Clock::now();
    // As "Salva colonne su file di testo" runs it.
    sys.s->hooks->RunLongJob([&] { written = ExportColumnsText(*sys.s, text); });
    work = bench::Milliseconds(bench::Clock::now() - t0);
    gap = watch.Stop();
    if (!written) st.SkipWithError("not written");
    floor = WriteFloorMs(text);
  }
  Report(st, gap, work, floor);
}
BENCHMARK(BM_ExportEveryColumnAsText)->Unit(benchmark::kMillisecond)->Iterations(3);

void Click(QWidget* w, QPoint at) {
  const QPointF local(at), global(w->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// 20,000 filter columns of the AND editor from the saved system of every
// column: the import window opened on it (it counts the file's lines), its
// OK, and the editor's grid shown again.
void BM_ImportFilterColumnsFromSystem(benchmark::State& st) {
  EveryColumnSystem& sys = System();
  const std::filesystem::path cna = sys.File("kvt/integrale.cna");
  if (!std::filesystem::exists(cna)) {
    sys.s->columns.ColumnsToSave = -1;
    MarkSystemChanged(*sys.s);
    if (!SaveCurrentSystem(*sys.s)) st.SkipWithError("not saved");
  }
  // The windows' hooks, "Troppe Colonne" answered at once.
  struct : QtShellHooks {
    int ShowMessage(const MessageRequest& r) override { return EscAnswerOfStyle(r.style); }
  } quiet;
  sys.s->hooks = &quiet;
  LettereLivello(sys.s->tables);
  EventGapWatch watch;
  double gap = 0, work = 0, floor = 0, rangeRead = 0;
  for (auto _ : st) {
    FilterColumnList rows;
    FilterColumnGrid grid(rows);
    grid.resize(800, 400);
    grid.show();
    watch.Start();
    const auto t0 = bench::Clock::now();
    {
      FilterImportDialog d(*sys.s, rows, FilterImportMode::SystemColumns, 0, cna, nullptr);
      d.show();
      FlexGrid* preset = d.Preset()->MSFColFilRis();
      Click(preset->viewport(), preset->visualRect(preset->model()->index(0, 1)).center());
      d.TextColUsc(0)->setText("1");
      d.TextColUsc(1)->setText("20000");
      d.Command1(0)->click();
      if (d.DialogFilterColumnCount() != 20000) st.SkipWithError("not imported");
    }
    grid.FitAllRowHeights();
    grid.Model()->AllRowsChanged();
    grid.SetRow(20000);
    work = bench::Milliseconds(bench::Clock::now() - t0);
    gap = watch.Stop();
    // The floor: the file's bytes read once (the window names its count of
    // lines), and apart the 20,000 lines' own bytes.
    floor = ReadFloorMs(cna);
    const std::filesystem::path part = sys.File("kvt/parte.cna");
    {
      std::ofstream out(part, std::ios::binary);
      out << std::string(20000 * 17, 'x');
    }
    rangeRead = ReadFloorMs(part);
  }
  sys.s->hooks = &sys.hooks;
  Report(st, gap, work, floor);
  st.counters["range_read_ms"] = rangeRead;
}
BENCHMARK(BM_ImportFilterColumnsFromSystem)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Condizioni sul sistema" opened in the main window's area, until shown.
void BM_OpenSystemConditionsView(benchmark::State& st) {
  EveryColumnSystem& sys = System();
  QMdiArea area;
  area.resize(1200, 800);
  area.show();
  EventGapWatch watch;
  double gap = 0, work = 0, built = 0;
  for (auto _ : st) {
    watch.Start();
    const auto t0 = bench::Clock::now();
    OpenVideo(*sys.s, &area, {});
    built = bench::Milliseconds(bench::Clock::now() - t0);
    QApplication::processEvents();
    work = bench::Milliseconds(bench::Clock::now() - t0);
    gap = watch.Stop();
    area.closeAllSubWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  Report(st, gap, work, 0);
  st.counters["built_ms"] = built;
}
BENCHMARK(BM_OpenSystemConditionsView)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
