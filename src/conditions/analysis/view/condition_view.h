// The texts, bar geometry and editor choices of the system condition view,
// read from the distributions the developments gather.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvt {

struct DevelopmentStatistics;

// "3 =" and the count with its blank: "3 = 12".
std::string CountText(int value, std::int32_t count);
// "5 =  -" with no count, else "5 = 12"; the sum grid writes the sum with
// its blank (" 5 =  -").
std::string ValueCellText(int value, std::int32_t count);
std::string SumCellText(int sum, std::int32_t count);

// --- the value chart ---
inline constexpr double kChartBottomMm = 47.5;
inline constexpr double kBarWidthMm = 2.7;
double BarLeftMm(int k);                           // bar of value k, 0..55
double BarHeightMm(std::int32_t count, std::int32_t largest);  // 42 mm for the largest
std::int32_t BarColour(int k);                     // red + 256 green + 65536 blue
std::string BarReadout(int k, std::int32_t count); // "N° =  7 Quantita =  12"
std::string BarTooltip(std::int32_t count);        // " 12 "
const std::string& ChartRuler();
const std::string& ChartAxis();
// The title of value-grid row `row`; nullopt for a row without one.
std::optional<std::string> ChartTitle(int row);

// --- the count grids ---
struct CountGridDef {
  int grid;
  const char* header;
  int conditionId;
  int index;  // row of ConditionDistribution
};
const std::array<CountGridDef, 24>& GenericConditionGrids();
const std::array<CountGridDef, 13>& VortexGrids();
// The header of a pattern grid: symbols 0 "D", 1 "P", 2 " - " (parity) or
// " * " (sequela), 3 " - " (sequela), blanks at both ends removed.
std::string PatternHeader(const std::array<std::uint8_t, 5>& symbols, bool sequela);

// The sum in row r, column k at scroll position p.
inline constexpr int kSumScrollMax = 90;
constexpr int SumAt(int p, int r, int k) { return p + r + 25 * k; }

// --- right click ---
inline constexpr int kKeepConditionId = -1;
struct ViewEditor {
  std::string_view window;
  int conditionId = kKeepConditionId;
};
// The editor of grid `grid` in the panel state; nullopt where none opens.
std::optional<ViewEditor> EditorOfGrid(int buttonSetMode, int selectedDistribution, int sumKind, int grid);

// The check box: ticked sets the view's part of the switch, cleared clears it.
std::int32_t SwitchAfterCheck(std::int32_t statisticsSwitch, bool ticked);

}  // namespace kvt
