// The listing of a large system printed to the PDF printer as the listing
// window does: the pages recorded, then drawn off the window's thread while
// the event loop is served (a long run in parts over the workers, joined
// into the one PDF). Reported: the drawing's ratio to one write of the PDF's
// bytes measured in the same run, and the longest time the event loop went
// without serving a timer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "../every_column.h"
#include "../record_listing.h"
#include "../timing.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/worker_pool.h"
#include "printing/listing_printer.h"
#include "printing/listing_sections.h"
#include "printing/printer_preview.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"

namespace {

using namespace kvt;

// The first `count` columns of the integral system of 55 numbers.
ProgramState& SystemOf(Long count) {
  static std::map<Long, std::unique_ptr<ProgramState>> states;
  auto& s = states[count];
  if (!s) {
    s = std::make_unique<ProgramState>();
    s->columns.ColumnsStore.Allocate(count + 5);
    s->columns.StoreCapacity = count + 5;
    Long c = 0;
    bench::ForEveryColumnOf55([&](const ColumnNumbers& col) {
      if (c < count) s->columns.ColumnsStore.SetColumn(++c, col[0], col[1], col[2], col[3], col[4]);
    });
    s->columns.PassedColumnCount = c;
    s->columns.TotalColumnCount = c;
    s->system.CurrentSystemName = "integrale";
    for (int n = 1; n <= 55; ++n) s->system.Prediction[n] = 1;
  }
  return *s;
}

void BM_ListingToPdf(benchmark::State& bs) {
  ProgramState& s = SystemOf(bs.range(0));
  QTemporaryDir dir;
  const std::filesystem::path pdf = dir.filePath("tabulato.pdf").toStdString();
  QtPrinter printer(kPdfPrinterName);
  printer.SetPdfOutputFile(pdf.string());
  QtPrintUi ui;
  double drawMs = 0, writeMs = 0, keptWriteMs = 0, longestGapMs = 0;
  int pages = 0;
  std::uintmax_t bytes = 0;
  for (auto _ : bs) {
    cPrinterPreview device(printer, ui, s);
    // "Numeri in gioco" and "Stampa Colonne" at the "Normale" size.
    ListingRequest request;
    request.sections = {1, 0, 0, 0, 1, 0};
    bench::RecordWholeListing(s, device, 1, request);
    pages = device.Pages();
    std::atomic<bool> stop{false};
    // The event loop's longest wait between two ticks of a 10 ms timer.
    QElapsedTimer sinceTick;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
      longestGapMs = std::max(longestGapMs, static_cast<double>(sinceTick.restart()));
    });
    device.SetJobWatch(PrintJobWatch{[](int, int) {}, &stop});
    longestGapMs = 0;
    sinceTick.start();
    ticks.start(10);
    const auto t0 = bench::Clock::now();
    device.PrintReport();
    drawMs = bench::Milliseconds(bench::Clock::now() - t0);
    ticks.stop();
    if (printer.LastFailure() != PrintFailure::None) bs.SkipWithError("the PDF was not written");

    // The floor: one write of as many bytes into a new file of the same
    // folder (and, apart, the same written to be kept: synced and renamed).
    bytes = std::filesystem::file_size(pdf);
    // Kept apart on request, to compare the printed pages between builds.
    if (const QString keep = qEnvironmentVariable("KVT_BENCH_KEEP_PDF"); !keep.isEmpty()) {
      std::error_code ec;
      std::filesystem::copy_file(pdf, keep.toStdString(), std::filesystem::copy_options::overwrite_existing, ec);
    }
    std::string same(bytes, 'x');
    {
      const auto w0 = bench::Clock::now();
      std::ofstream copy(pdf.parent_path() / "copia.bin", std::ios::binary);
      copy.write(same.data(), static_cast<std::streamsize>(same.size()));
      copy.close();
      writeMs = bench::Milliseconds(bench::Clock::now() - w0);
      if (!copy) bs.SkipWithError("no write");
    }
    const auto k0 = bench::Clock::now();
    if (WriteFileReplacing(pdf.parent_path() / "copia_tenuta.bin", same) != WriteResult::Ok)
      bs.SkipWithError("no write");
    keptWriteMs = bench::Milliseconds(bench::Clock::now() - k0);
  }
  bs.counters["pages"] = pages;
  bs.counters["pdf_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
  bs.counters["draw_ms"] = drawMs;
  bs.counters["write_ms"] = writeMs;
  bs.counters["ratio_to_write"] = writeMs > 0 ? drawMs / writeMs : 0;
  bs.counters["kept_write_ms"] = keptWriteMs;
  bs.counters["longest_event_gap_ms"] = longestGapMs;
}
// 100,000 columns, then every column of 55 numbers (3,478,761).
BENCHMARK(BM_ListingToPdf)->Arg(100000)->Arg(3478761)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The pool's threads that drew pages let go of their fonts while the
  // application lives.
  kvt::WorkerPool::Shared().Retire();
  return 0;
}
