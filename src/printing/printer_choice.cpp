#include "printing/printer_choice.h"

#include "core/text_file.h"
#include "printing/print_surface.h"

namespace kvt {

void SelectPrinterByName(PrinterSurface& printer, const std::string& name) {
  try {
    for (const std::string& installed : printer.InstalledPrinters())
      if (installed == name && printer.SelectPrinter(installed)) return;
    const std::string fallback = printer.DefaultPrinterName();
    if (!fallback.empty() && fallback != printer.DeviceName()) printer.SelectPrinter(fallback);
  } catch (const std::exception&) {
    // A printer that cannot be asked leaves the current one; the print job
    // tells its own failure.
  }
}

bool ShowPrinterProperties(PrinterSurface& printer, const std::string& deviceName) {
  const std::string name = TrimBlanks(deviceName);
  if (name.empty()) return false;
  try {
    const auto names = printer.InstalledPrinters();
    bool installed = false;
    for (const std::string& n : names) installed = installed || n == name;
    if (!installed) return false;
    const std::string current = printer.DeviceName();
    const bool confirmed = printer.ShowSetupDialog(name);
    if (printer.DeviceName() != current) printer.SelectPrinter(current);
    return confirmed;
  } catch (const std::exception&) {
    return false;
  }
}

PrinterListFill FillPrinterList(const PrinterSurface& printer, std::string& storedName) {
  PrinterListFill out;
  try {
    out.names = printer.InstalledPrinters();
  } catch (const std::exception&) {
    return out;
  }
  if (storedName.empty() && !out.names.empty()) storedName = out.names.front();
  for (std::size_t i = 0; i < out.names.size(); ++i)
    if (out.names[i] == storedName) {
      out.shown = static_cast<int>(i);
      break;
    }
  return out;
}

void ChoosePrinter(PrinterSurface& printer, std::string& storedName, const std::string& chosen) {
  SelectPrinterByName(printer, chosen);
  storedName = chosen;
}

}  // namespace kvt
