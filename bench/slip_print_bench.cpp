// Recording the slips of the largest job the slip print window allows:
// 32,750 five-play slips (163,750 columns), one page each, with labels.
#include <benchmark/benchmark.h>

#include "../tests/printing/print_fakes.h"
#include "core/program_state.h"
#include "printing/printer_preview.h"
#include "printing/slip_print_job.h"

namespace {

struct SlipJobSetup {
  kvt::ProgramState state;
  kvt::SlipJob job;
  SlipJobSetup() {
    const int columns = 163750;
    state.columns.ColumnsStore.Allocate(columns + 1);
    for (int c = 1; c <= columns; ++c) {
      // The step of 11 keeps a column's five numbers distinct, but they are not in ascending
      // order: column 1 gets 8, 19, 30, 41, 52 and column 2 gets 15, 26, 37, 48, 4.
      auto n = [c](int k) { return static_cast<std::uint8_t>((c * 7 + k * 11) % 55 + 1); };
      state.columns.ColumnsStore.SetColumn(c, n(0), n(1), n(2), n(3), n(4));
    }
    state.columns.StoredColumnCount = columns;
    state.system.CurrentSystemName = "grande";
    state.system.ColumnPrice = kvt::Currency{10000};
    state.system.DrawsToPlay = 1;
    for (int c = 1; c <= 60; ++c)
      for (int p = 1; p <= 5; ++p) {
        // With c up to 60 the product peaks at 12,000, so the modulo never wraps; the largest Y is
        // 4000 * 5 + 60 = 20,060. Both fit the 16-bit cells.
        state.settings.Slip5CellX(p, c) = static_cast<std::int16_t>(200 * c % 18000);
        state.settings.Slip5CellY(p, c) = static_cast<std::int16_t>(4000 * p + c);
      }
    // Made last, since the job is built from the state filled above.
    job = kvt::MakeSlipJob(state, 5, 1, kvt::kMaxSlips);
    job.calibration.MarkWidth = 150;
    job.calibration.MarkHeight = 120;
    job.extraIndex = 1;
    job.drawChoice = 3;
  }
};

void BM_RecordLargestSlipJob(benchmark::State& st) {
  // Static, so the 163,750 columns are filled once, outside the timed loop, however often the
  // library calls this function.
  static SlipJobSetup setup;
  kvt::test::FixedMeasurer measurer;
  kvt::test::FakePrinter printer{measurer};
  kvt::test::FakeUi ui;
  for (auto _ : st) {
    // A new device for each pass, so the page count below is that of one job and not a running
    // total.
    kvt::cPrinterPreview device(printer, ui, setup.state);
    device.StartDoc();
    device.ScaleMode(0, 0, 20000, 28700);
    kvt::SlipJobControl control;
    control.printSlipNumber = 1;
    const kvt::SlipJobResult r = kvt::RecordSlips(setup.job, device, control);
    device.EndDoc();
    benchmark::DoNotOptimize(r.slipsDrawn);
    st.counters["pages"] = static_cast<double>(device.RecordedPages().size());
  }
}
BENCHMARK(BM_RecordLargestSlipJob)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
