// A "Stampante" list of a print window: the installed printers by device
// name in the platform's order, the stored printer shown (an empty stored
// name takes the first entry), and a choice that makes the printer current
// and stores its name.
#pragma once

#include <functional>
#include <string>

class QComboBox;
class QWidget;

namespace kvt {

class PrinterSurface;
struct ProgramState;

// Fills `list`, shows the stored printer and makes it current; from then on
// a choice in the list selects the printer and stores its name in
// `storedName`, which must outlive the list; `afterChoice`, when given, runs
// after each choice.
// Filling again replaces the entries (each printer is listed once).
void FillPrinterCombo(QComboBox* list, PrinterSurface& printer, std::string& storedName,
                      std::function<void()> afterChoice = {});

// The print menu's "Imposta stampa": the printer of the program's next
// prints, chosen among the installed ones and "PDF"; "OK" makes it
// CurrentPrinterName, which the print windows show and print on. True when
// a printer was chosen.
bool ChooseProgramPrinter(ProgramState& state, QWidget* owner);

}  // namespace kvt
