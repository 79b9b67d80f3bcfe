// The program's printers by device name: the printer every print job draws
// on is made current from a stored name (slips, receipts, listings); the
// "Stampante" lists of the print windows are filled and answered here; the
// printer's own properties dialog is opened by name.
#pragma once

#include <string>
#include <vector>

namespace kvt {

class PrinterSurface;

// Makes the first installed printer whose device name equals `name` (same
// characters, case and length) the current printer. A name that none bears
// (stale, blank-padded or empty) falls back to the platform's default
// printer, which is the PDF printer when no printer is installed, so that a
// print job never lands on an arbitrary printer.
void SelectPrinterByName(PrinterSurface& printer, const std::string& name);

// Opens the printer driver's document properties for the installed printer
// with that device name (blanks around it are dropped). A blank name or one
// that no installed printer bears shows nothing; the current printer stays
// current. False when nothing was confirmed.
bool ShowPrinterProperties(PrinterSurface& printer, const std::string& deviceName);

// What a "Stampante" list shows: the device names in the platform's order
// and the entry shown (-1 when the stored name is not installed). An empty
// stored name takes the first entry, and the stored name is set to it.
struct PrinterListFill {
  std::vector<std::string> names;
  int shown = -1;
};
PrinterListFill FillPrinterList(const PrinterSurface& printer, std::string& storedName);

// A choice in a "Stampante" list: the chosen printer becomes current
// through SelectPrinterByName and its name is stored.
void ChoosePrinter(PrinterSurface& printer, std::string& storedName, const std::string& chosen);

}  // namespace kvt
