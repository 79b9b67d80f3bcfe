/*
 * Takes a statistics grid out of its window as a text file, a workbook or a print job. The file
 * exports ask for a path first, build their content only once one is chosen, and pass a failed
 * write to the state's message hook; printing records a document and ends it. The grid functions
 * reduce the cells to plain texts and hand them to layout functions through callbacks. The preview
 * hook is shared by the whole process and stands in for the preview window while it is set.
 */
#include "conditions/editors/ui/statistics_export_window.h"

#include <QApplication>

#include "core/program_state.h"
#include "platform/common_dialogs.h"
#include "platform/flex_grid.h"
#include "printing/easy_print.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"

namespace kvt {

namespace {

// Built at the first call, so no other static depends on its order of construction; the reference
// lets SetStatisticsPreviewHook swap it in place.
StatisticsPreviewHook& PreviewHook() {
  static StatisticsPreviewHook hook;
  return hook;
}

// The save dialog of an export; the chosen path, empty after a cancel.
std::filesystem::path ChooseFile(ProgramState& state, QWidget* owner, std::string_view filter) {
  ShowFileDialog(state, owner, 0, "Salva ", state.system.CurrentSystemName, filter, state.home.string(), "");
  if (state.shell.ChosenFileName.empty()) return {};
  std::filesystem::path p(state.shell.ChosenFileName);
  return p.is_relative() ? state.home / p : p;
}

void ReportFailure(ProgramState& state, const std::string& title, const ExportError& error) {
  constexpr int kCriticalOk = 16;
  state.hooks->ShowPlatformMessage(kCriticalOk, title, error.Text());
}

}  // namespace

StatisticsGridTexts ReadStatisticsGrid(const FlexGrid& grid) {
  // A negative row count, cast to an unsigned size, would ask for an enormous table.
  StatisticsGridTexts rows(static_cast<std::size_t>(std::max(0, grid.Rows())));
  for (int r = 0; r < grid.Rows(); ++r)
    for (int c = 0; c < 8 && c < grid.Cols(); ++c)
      rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = grid.TextMatrix(r, c).toStdString();
  return rows;
}

void ExportTextWithDialog(ProgramState& state, QWidget* owner, const std::string& routine,
                          const std::function<std::string()>& text) {
  using namespace std::string_view_literals;
  // The filter holds embedded NULs: without the sv suffix the text would end at the first one.
  const std::filesystem::path path = ChooseFile(state, owner, "File testo (*.txt)\0*.txt\0"sv);
  if (path.empty()) return;
  ExportError error;
  if (!ExportTextFile(path, text(), error)) ReportFailure(state, routine, error);
}

void ExportXlsxWithDialog(ProgramState& state, QWidget* owner, const std::string& routine,
                          const std::function<XlsxTable()>& table) {
  using namespace std::string_view_literals;
  std::filesystem::path path = ChooseFile(state, owner, "File Excel (*.xlsx)\0*.xlsx\0"sv);
  if (path.empty()) return;
  // "stat" becomes "stat.xlsx"; a name that already has an extension, such as "stat.1", stays as
  // typed.
  if (!path.has_extension()) path += ".xlsx";  // so that the workbook opens with a double click
  ExportError error;
  if (!ExportXlsxTable(path, table(), error)) ReportFailure(state, routine, error);
}

void PrintWithPreview(ProgramState& state, QWidget* owner, const std::function<void(EasyPrint& doc)>& record) {
  // The preview window, or the test's hook in its place.
  class Ui : public QtPrintUi {
   public:
    using QtPrintUi::QtPrintUi;
    void ShowPreview(EasyPrint& doc) override {
      if (PreviewHook())
        PreviewHook()(doc);
      else
        QtPrintUi::ShowPreview(doc);
    }
  };
  QtPrinter printer(state.printing.CurrentPrinterName);
  Ui ui(owner);
  // Built from the printer and the ui, so declared after them and destroyed before them.
  EasyPrint doc(printer, ui);
  QApplication::processEvents();
  record(doc);
  doc.EndDoc();
}

void ExportGridToText(ProgramState& state, QWidget* owner, const FlexGrid& grid, const std::string& routinePrefix,
                      bool versionLine) {
  ExportTextWithDialog(state, owner, routinePrefix + ".ExportGridToText", [&] {
    return StatisticsText(ReadStatisticsGrid(grid),
                          versionLine ? StatisticsTextHead::VersionLine : StatisticsTextHead::EmptyLines);
  });
}

void ExportGridToExcel(ProgramState& state, QWidget* owner, const FlexGrid& grid, const std::string& routinePrefix) {
  ExportXlsxWithDialog(state, owner, routinePrefix + ".ExportGridToExcel",
                       [&] { return StatisticsXlsxTable(ReadStatisticsGrid(grid)); });
}

void PrintStatisticsGrid(ProgramState& state, QWidget* owner, const FlexGrid& grid, bool versionLine) {
  // Read before PrintWithPreview handles waiting events, so the print holds the figures of the
  // moment of the call.
  const StatisticsGridTexts texts = ReadStatisticsGrid(grid);
  PrintWithPreview(state, owner, [&](EasyPrint& doc) { PrintStatisticsTable(doc, texts, versionLine); });
}

StatisticsPreviewHook SetStatisticsPreviewHook(StatisticsPreviewHook hook) {
  // The caller gets the former hook back and can restore it; an empty one brings the preview
  // window back.
  std::swap(PreviewHook(), hook);
  return hook;
}

}  // namespace kvt
