// The "Stampante" list and the program's printer: choosing by name, the
// default printer, and the failures a print job reports.
#include <QComboBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../print_fakes.h"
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

TEST(PrinterList, AnUnwritablePdfIsErrorFiftyThree) {
  QTemporaryDir dir;
  QtPrinter printer(kPdfPrinterName);
  printer.SetPdfOutputFile((dir.path() + "/manca/stampa.pdf").toStdString());
  printer.Print("prova");
  EXPECT_EQ(printer.LastFailure(), PrintFailure::FileNotWritable);
  EXPECT_EQ(PrintFailureNumber(printer.LastFailure()), 53);
  printer.EndDoc();

  printer.SetPdfOutputFile((dir.path() + "/stampa.pdf").toStdString());
  printer.Print("prova");
  EXPECT_EQ(printer.LastFailure(), PrintFailure::None);  // the next job starts afresh
  printer.EndDoc();
}

}  // namespace
}  // namespace kvt
