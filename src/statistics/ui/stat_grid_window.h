// The statistics windows with one result grid `MSFrequenza` in the frame
// `FramFrequenza` and the six picture buttons of `Frame4`: the workbook,
// the export to the prediction, the text file, the printed report, the
// search settings and close. The outputs read the grid as it stands.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "statistics/statistics_report.h"
#include "statistics/ui/statistics_window.h"

class QGroupBox;
class QPushButton;

namespace kvt {

struct ValueStat;

class StatGridWindow : public StatisticsWindow {
  Q_OBJECT
 public:
  FlexGrid* Grid() const { return grid_; }
  QPushButton* ComandiF(int i) const { return comandiF_[static_cast<std::size_t>(i)]; }
  void ComandiF_Click(int index);
  // A click on the header of `col` (only the sortable windows sort).
  void HeaderClick(int col);
  std::uint8_t SortState(int col) const { return sortState_[static_cast<std::size_t>(col)]; }
  // The texts of column 0, row 0 the header.
  std::vector<std::string> NumberColumn() const;
  StatGridTexts GridTexts() const;
  // Runs the window's computation again.
  virtual void Compute() = 0;

 protected:
  StatGridWindow(ProgramState& state, StatisticsLinks links, std::string routineName, bool sortable,
                 int naturalSortCode);
  // Frame, grid and buttons; the window sizes them.
  void BuildGridFrame(const QString& frameCaption);
  void PlaceGridFrame(int frameLeft, int frameTop, int frameWidth, int frameHeight, int gridInset,
                      int buttonsTop);
  virtual StatReportInfo ReportInfo() const = 0;
  virtual void ExportToPrediction() {}
  // Columns 1 to 5 of a statistics row: count, frequency, delay, longest
  // absence and the coloured cycle.
  void WriteStatRow(int row, const std::string& label, const ValueStat& v);
  // The header row and the layout of a six-column statistics grid.
  void LayOutStatGrid(int rows, const std::array<const char*, 6>& headers, const std::array<int, 6>& widths,
                      bool allRowHeights);
  // An empty grid (header row only) after a read that failed.
  void ShowEmptyGrid();

  std::string routine_;
  QGroupBox* framFrequenza_ = nullptr;
  FlexGrid* grid_ = nullptr;
  QGroupBox* frame4_ = nullptr;
  std::array<QPushButton*, 6> comandiF_{};

 private:
  bool sortable_;
  int naturalSortCode_;
  std::array<std::uint8_t, 7> sortState_{};
};

}  // namespace kvt
