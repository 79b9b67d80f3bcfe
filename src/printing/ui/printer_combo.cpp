#include "printing/ui/printer_combo.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "core/program_state.h"
#include "platform/common_dialogs.h"
#include "printing/printer_choice.h"
#include "printing/ui/qt_printer.h"

namespace kvt {

namespace {
constexpr const char* kLinkName = "printerChoiceLink";
}  // namespace

void FillPrinterCombo(QComboBox* list, PrinterSurface& printer, std::string& storedName,
                      std::function<void()> afterChoice) {
  if (!list) return;
  // The link of an earlier fill goes with its connection: one choice, one
  // selection. The window's own handlers of the list stay.
  delete list->findChild<QObject*>(kLinkName, Qt::FindDirectChildrenOnly);
  auto* link = new QObject(list);
  link->setObjectName(kLinkName);
  const PrinterListFill fill = FillPrinterList(printer, storedName);
  {
    const QSignalBlocker quiet(list);
    list->clear();
    for (const std::string& name : fill.names) list->addItem(QString::fromStdString(name));
    list->setCurrentIndex(fill.shown);
  }
  // The printer shown is the one the window prints on.
  if (fill.shown >= 0) SelectPrinterByName(printer, storedName);
  QObject::connect(list, &QComboBox::currentIndexChanged, link,
                   [list, &printer, &storedName, afterChoice](int index) {
                     if (index < 0) return;
                     ChoosePrinter(printer, storedName, list->itemText(index).toStdString());
                     if (afterChoice) afterChoice();
                   });
}

bool ChooseProgramPrinter(ProgramState& state, QWidget* owner) {
  // The printer the next print would use: the stored one, or the default.
  const QtPrinter next(state.printing.CurrentPrinterName);
  const std::optional<std::string> chosen = ShowPrintSetupDialog(owner, next.InstalledPrinters(), next.DeviceName());
  if (!chosen || chosen->empty()) return false;
  state.printing.CurrentPrinterName = *chosen;
  return true;
}

}  // namespace kvt
