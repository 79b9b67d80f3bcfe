#include "crossword/ui/prospetto_cruciverba.h"

#include <memory>

#include "conditions/editors/statistics_export.h"
#include "core/program_state.h"
#include "crossword/crossword_prospectus.h"
#include "printing/printer_choice.h"
#include "printing/ui/frm_printer_preview.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"

namespace kvt {

CrosswordProspectusHook& CrosswordProspectusTestHook() {
  static CrosswordProspectusHook hook;
  return hook;
}

void ShowCrosswordProspectus(ProgramState& state, QWidget* parent, PrinterSurface* printer, PrintUi* printUi) {
  std::unique_ptr<PrinterSurface> ownPrinter;
  std::unique_ptr<PrintUi> ownUi;
  if (!printer) {
    ownPrinter = std::make_unique<QtPrinter>(state.printing.CurrentPrinterName);
    printer = ownPrinter.get();
  }
  if (!printUi) {
    ownUi = std::make_unique<QtPrintUi>(parent);
    printUi = ownUi.get();
  }
  SelectPrinterByName(*printer, state.printing.CurrentPrinterName);
  // A new window and a new device for every prospectus.
  frm_PrinterPreview preview(*printer, *printUi, state, parent);
  // The preview of the prospectus has its own page in the help.
  preview.setObjectName("DrawCrosswordProspectus");
  try {
    DrawCrosswordProspectus(*preview.Preview(), state, ProgramVersionText());
  } catch (const std::exception&) {
    return;
  }
  if (CrosswordProspectusTestHook())
    CrosswordProspectusTestHook()(preview);
  else
    preview.exec();
}

}  // namespace kvt
