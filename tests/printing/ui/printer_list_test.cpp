// The "Stampante" list and the program's printer: choosing by name, the
// default printer, and the failures a print job reports.
#include <QComboBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "../../support/read_only_folder.h"
#include "../print_fakes.h"
#include "core/safe_file.h"
#include "core/scoped_hook.h"
#include "printing/print_errors.h"
#include "printing/printer_choice.h"
#include "printing/ui/printer_combo.h"
#include "printing/ui/qt_printer.h"

namespace kvt {
namespace {

TEST(PrinterList, ShowsTheStoredPrinterAndAChoiceSelectsAndStoresIt) {
  test::FixedMeasurer m;
  test::FakePrinter printer(m);
  printer.names = {"Laser", "Getto", "PDF"};
  std::string stored = "Getto";
  int after = 0;
  QComboBox list;
  FillPrinterCombo(&list, printer, stored, [&after] { ++after; });
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.currentText(), "Getto");
  EXPECT_EQ(printer.DeviceName(), "Getto");  // the printer shown is current

  FillPrinterCombo(&list, printer, stored, [&after] { ++after; });  // filled again
  EXPECT_EQ(list.count(), 3);
  const int before = printer.selections;
  list.setCurrentIndex(2);
  EXPECT_EQ(stored, "PDF");
  EXPECT_EQ(printer.DeviceName(), "PDF");
  EXPECT_EQ(printer.selections, before + 1);  // one choice, one selection
  EXPECT_EQ(after, 1);

  std::string empty;
  QComboBox other;
  FillPrinterCombo(&other, printer, empty);
  EXPECT_EQ(empty, "Laser");  // an empty name takes the first printer
  EXPECT_EQ(other.currentIndex(), 0);
}

TEST(PrinterList, AStaleNameFallsBackToTheDefaultPrinter) {
  QtPrinter printer;
  const auto names = printer.InstalledPrinters();
  const std::string fallback = printer.DefaultPrinterName();
  EXPECT_NE(std::find(names.begin(), names.end(), fallback), names.end());
  EXPECT_EQ(names.back(), kPdfPrinterName);
  SelectPrinterByName(printer, "Stampante rimossa da tempo");
  EXPECT_EQ(printer.DeviceName(), fallback);
  if (names.size() == 1) {
    EXPECT_EQ(fallback, kPdfPrinterName);  // no printer: a PDF
  }
}

std::string FileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A PDF that cannot be written is a write failure, told with its cause and
// the file; the PDF already there is kept whole.
TEST(PrinterList, AnUnwritablePdfIsAWriteFailureAndKeepsTheOldFile) {
  enum class Where { MissingFolder, ReadOnlyFolder, FullDisk };
  struct Case {
    Where where;
    PrintFailure failure;
    int number;
  };
  // The read-only folder last: where it cannot be made, the test stops there.
  const Case cases[] = {{Where::MissingFolder, PrintFailure::FileNotWritable, 75},
                        {Where::FullDisk, PrintFailure::DiskFull, 61},
                        {Where::ReadOnlyFolder, PrintFailure::FileNotWritable, 75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.where));
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    const std::filesystem::path pdf =
        c.where == Where::MissingFolder ? folder / "manca" / "stampa.pdf" : folder / "stampa.pdf";
    if (c.where != Where::MissingFolder) std::ofstream(pdf, std::ios::binary) << "%PDF-1.4 vecchia stampa";
    QtPrinter printer(kPdfPrinterName);
    printer.SetPdfOutputFile(pdf.string());
    {
      std::optional<testing::ReadOnlyFolder> readOnly;
      if (c.where == Where::ReadOnlyFolder) {
        readOnly.emplace(folder);
        if (!readOnly->Holds()) GTEST_SKIP() << "the folder cannot be made read-only here";
      }
      ScopedHook full(SimulateDiskFullAfter, c.where == Where::FullDisk ? 0LL : -1LL);
      printer.Print("prova");
      printer.EndDoc();
    }
    EXPECT_EQ(printer.LastFailure(), c.failure);
    EXPECT_EQ(printer.FailedFile(), pdf.string());
    EXPECT_EQ(PrintFailureNumber(printer.LastFailure()), c.number);
    const PrinterErrorReport report = PrintFailureReportOf(printer.LastFailure(), printer.FailedFile());
    EXPECT_EQ(report.lines[1], "Impossibile scrivere il file stampa.pdf");
    EXPECT_EQ(report.lines[2], "nella cartella " + pdf.parent_path().string() + ".");
    if (c.where != Where::MissingFolder) {
      EXPECT_EQ(FileText(pdf), "%PDF-1.4 vecchia stampa");
    }
    // Nothing of the job is left behind: no temporary beside the file.
    if (c.where != Where::MissingFolder) {
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    }

    // The next job, where it can be written, starts afresh and replaces the file.
    const std::filesystem::path good = folder / "nuova.pdf";
    printer.SetPdfOutputFile(good.string());
    printer.Print("prova");
    printer.EndDoc();
    EXPECT_EQ(printer.LastFailure(), PrintFailure::None);
    EXPECT_TRUE(printer.FailedFile().empty());
    const std::string written = FileText(good);
    EXPECT_EQ(written.substr(0, 5), "%PDF-");
    EXPECT_NE(written.find("%%EOF"), std::string::npos);
  }
}

}  // namespace
}  // namespace kvt
