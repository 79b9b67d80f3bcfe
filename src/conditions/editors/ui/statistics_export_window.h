// The window side of the statistics exports: the save dialog, the error
// message, the print device and its preview. `routinePrefix` names the
// window in the error title ("CondizioneDue" gives
// "CondizioneDue.ExportGridToText").
#pragma once

#include <functional>
#include <string>

#include "conditions/editors/statistics_export.h"

class QWidget;

namespace kvt {

class EasyPrint;
class FlexGrid;
struct ProgramState;

// The texts of the grid's eight columns, every row.
StatisticsGridTexts ReadStatisticsGrid(const FlexGrid& grid);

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
