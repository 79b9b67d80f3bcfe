// The columns section of a listing of every column of 55 numbers
// (3,478,761 columns) recorded at 9 points on the metafile device, and a
// listing of 20,000 AND filter columns and 20 quadri of 1,000 filter columns.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>

#include "core/program_state.h"
#include "every_column.h"
#include "record_listing.h"
#include "printing/listing_printer.h"
#include "printing/listing_sections.h"
#include "printing/meta_page.h"
#include "printing/printer_preview.h"

namespace {

using namespace kvt;

double PeakResidentMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

class FlatMeasurer : public FontMeasurer {
 public:
  double TextWidth(const FontFace&, std::string_view text, double cell) override { return 0.5 * cell * text.size(); }
  double AverageCharWidth(const FontFace&, double cell) override { return 0.5 * cell; }
  double ExternalLeading(const FontFace&, double) override { return 0; }
};

// An A4 printer at 600 dpi that keeps nothing.
class NullPrinter : public PrinterSurface {
 public:
  explicit NullPrinter(FontMeasurer& m) : PrinterSurface(m) {}
  std::vector<std::string> InstalledPrinters() const override { return {"Nulla"}; }
  std::string DeviceName() const override { return "Nulla"; }
  bool SelectPrinter(const std::string&) override { return true; }
  int Orientation() const override { return 1; }
  void SetOrientation(int) override {}
  int PaperSize() const override { return 9; }
  bool SetPaperSize(int) override { return true; }
  int Copies() const override { return 1; }
  void SetCopies(int) override {}
  int PrintQuality() const override { return -4; }
  void SetPrintQuality(int) override {}
  int ColorMode() const override { return 1; }
  void SetColorMode(int) override {}
  double PhysicalOffsetXMm() const override { return 5; }
  double PhysicalOffsetYMm() const override { return 5; }
  double PaperWidthMm() const override { return 210; }
  double PaperHeightMm() const override { return 297; }
  double DotsPerInch() const override { return 600; }
  double WidthMm() const override { return 200; }
  double HeightMm() const override { return 287; }
  void EndDoc() override {}
  void KillDoc() override {}
  void DrawMetaPage(const MetaPage&) override {}

 protected:
  void DoText(double, double, std::string_view, const TextLook&) override {}
  void DoLine(double, double, double, double, const PenLook&) override {}
  void DoArc(double, double, double, double, double, const PenLook&) override {}
  void DoPicture(double, double, double, double, const PrintImage&) override {}
};

class NullUi : public PrintUi {
 public:
  int MsgBox(const std::string&, int, const std::string&) override { return msg::kOk; }
};

ProgramState& EveryColumnState() {
  static ProgramState* s = [] {
    auto* st = new ProgramState;
    st->columns.ColumnsStore.Allocate(kFullStoreCapacity);
    Long c = 0;
    bench::ForEveryColumnOf55([&](const ColumnNumbers& col) {
      st->columns.ColumnsStore.SetColumn(++c, col[0], col[1], col[2], col[3], col[4]);
    });
    st->columns.PassedColumnCount = c;
    st->columns.TotalColumnCount = c;
    st->system.CurrentSystemName = "integrale";
    return st;
  }();
  return *s;
}

void BM_ListingColumnsOfEveryColumn(benchmark::State& bs) {
  ProgramState& s = EveryColumnState();
  FlatMeasurer measurer;
  NullPrinter printer(measurer);
  NullUi ui;
  ListingRequest request;
  request.columnsOnly = true;
  int pages = 0;
  double storedBytes = 0;
  bool onDisk = false;
  for (auto _ : bs) {
    cPrinterPreview device(printer, ui, s);
    bench::RecordWholeListing(s, device, 0, request);
    pages = device.Pages();
    // The preview reads one page back to show it.
    benchmark::DoNotOptimize(device.RecordedPage(pages - 1).ops.size());
    storedBytes = static_cast<double>(device.Store().StoredBytes());
    onDisk = device.Store().OnDisk();
  }
  bs.counters["pages"] = pages;
  // The recorded pages' compact form, in the temporary file (on_disk 1) or
  // in memory; the process's peak resident memory, the column store included.
  bs.counters["stored_MB"] = storedBytes / (1024.0 * 1024.0);
  bs.counters["on_disk"] = onDisk ? 1 : 0;
  bs.counters["peak_RSS_MB"] = PeakResidentMb();
}
BENCHMARK(BM_ListingColumnsOfEveryColumn)->Unit(benchmark::kMillisecond)->Iterations(2);

ProgramState& FilterColumnsState() {
  static ProgramState* s = [] {
    auto* st = new ProgramState;
    st->system.CurrentSystemName = "filtri";
    st->system.SystemTitle = "Sistema Condizionato";
    for (int l = 0; l <= 40; ++l) st->tables.LevelLabels[l] = l == 0 ? "--" : "A ";
    FiltersState& f = st->filters;
    st->conditions.ConditionActive[0] = 1;
    f.FilterColumnCount = kMaxFilterColumns;
    f.FilterColumnNumbers.Redim(0, static_cast<int>(kMaxFilterColumns), 0, 55);
    f.FilterColumnPoints.Redim(0, static_cast<int>(kMaxFilterColumns), 0, 5);
    f.FilterColumnConsecutives.Redim(0, static_cast<int>(kMaxFilterColumns), 0, 5);
    for (int c = 1; c <= kMaxFilterColumns; ++c) {
      for (int i = 0; i < 5; ++i) f.FilterColumnNumbers(c, 1 + (c + i * 11) % 55) = 1;
      f.FilterColumnPoints(c, c % 6) = 1;
      f.FilterColumnConsecutives(c, (c + 1) % 6) = 2;
      f.FilterColumnLevels(1, c, (c + 1) % 6) = 1;
    }
    for (int q = 1; q <= 20; ++q) {
      f.QuadroActive[q] = 1;
      f.QuadroLogic[q] = q % 2;
      f.QuadroColumnCount[q] = kMaxQuadroColumns;
      f.QuadroColumns[q].Redim(1, static_cast<int>(kMaxQuadroColumns), 1, 55);
      for (int k = 1; k <= kMaxQuadroColumns; ++k) {
        for (int i = 0; i < 5; ++i) f.QuadroColumns[q](k, 1 + (k * q + i * 7) % 55) = 1;
        f.QuadroPoints(q, k, k % 6) = 1;
      }
    }
    return st;
  }();
  return *s;
}

void BM_ListingFilterColumnsAndQuadri(benchmark::State& bs) {
  ProgramState& s = FilterColumnsState();
  FlatMeasurer measurer;
  NullPrinter printer(measurer);
  NullUi ui;
  ListingRequest request;
  request.sections = {0, 0, 1, 1, 0, 0};
  int pages = 0;
  for (auto _ : bs) {
    cPrinterPreview device(printer, ui, s);
    if (bench::RecordWholeListing(s, device, 1, request).failure != 0) bs.SkipWithError("the listing failed");
    pages = device.Pages();
  }
  bs.counters["pages"] = pages;
}
BENCHMARK(BM_ListingFilterColumnsAndQuadri)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
