// The window side of the statistics exports: the save dialog, the error
// message, the print device and its preview. `routinePrefix` names the
// window in the error title ("CondizioneDue" gives
// "CondizioneDue.ExportGridToText").
#pragma once

#include <functional>
#include <string>

#include "conditions/editors/statistics_export.h"
#include "core/xlsx_table.h"

class QWidget;

namespace kvt {

class EasyPrint;
class FlexGrid;
struct ProgramState;

// The texts of the grid's eight columns, every row.
StatisticsGridTexts ReadStatisticsGrid(const FlexGrid& grid);

// What every grid export of a window does around its own layout: the save
// dialog ("Salva ", the system's name, the program folder; a cancel writes
// nothing), the file written whole, a failure told under the title
// `routine`; and the print job recorded then shown in the preview.
void ExportTextWithDialog(ProgramState& state, QWidget* owner, const std::string& routine,
                          const std::function<std::string()>& text);
void ExportXlsxWithDialog(ProgramState& state, QWidget* owner, const std::string& routine,
                          const std::function<XlsxTable()>& table);
void PrintWithPreview(ProgramState& state, QWidget* owner, const std::function<void(EasyPrint& doc)>& record);

// Without the version line the text starts with two empty lines and the
// print with its rule.
void ExportGridToText(ProgramState& state, QWidget* owner, const FlexGrid& grid, const std::string& routinePrefix,
                      bool versionLine = true);
void ExportGridToExcel(ProgramState& state, QWidget* owner, const FlexGrid& grid, const std::string& routinePrefix);
void PrintStatisticsGrid(ProgramState& state, QWidget* owner, const FlexGrid& grid, bool versionLine = true);

// Tests: takes the recorded document in place of the preview window.
using StatisticsPreviewHook = std::function<void(EasyPrint& doc)>;
StatisticsPreviewHook SetStatisticsPreviewHook(StatisticsPreviewHook hook);

}  // namespace kvt
