// The statistics panels of both filter-column editors: "Frequenza Numeri:",
// "Statistiche sulla colonna evidenziata:" (a summary grid and a by-year
// grid in one place) and "Sistema:", the split of the stored columns by the
// score of the filter column being edited. One component; the editors
// differ only in its shape.
#pragma once

#include <QObject>
#include <array>
#include <string>
#include <vector>

#include "conditions/editors/filtercolumns/filter_column_statistics.h"

class QGroupBox;
class QLabel;
class QWidget;

namespace kvt {

class FilterColumnKit;
class FlexGrid;
struct ProgramState;

struct FilterPanelShape {
  bool andEditor;
  const char* highlightedFrame;   // Fram / Framm
  const char* distributionFrame;  // Frame1 / Frame3
  int yearColWidth;
  int summaryRowHeight;
  std::array<int, 6> summaryWidths;
  int distributionRowHeight;
  int distributionWidth;  // of the count column
};
extern const FilterPanelShape kAndFilterPanels;
extern const FilterPanelShape kQuadroFilterPanels;

class FilterStatisticsPanels : public QObject {
  Q_OBJECT
 public:
  // The frames go into `parent`, hidden; the window places them. `label1`
  // (AND editor) names the score in use.
  FilterStatisticsPanels(ProgramState& state, const FilterPanelShape& shape, FilterColumnKit& kit, QWidget* parent,
                         QLabel* label1);

  QGroupBox* FramFrequenza() const { return framFrequenza_; }
  QGroupBox* HighlightedFrame() const { return highlighted_; }
  QGroupBox* DistributionFrame() const { return distribution_; }
  FlexGrid* MSFrequenza() const { return frequency_; }
  FlexGrid* MSFLStatistiche() const { return summary_; }
  FlexGrid* MSFlexGrid2() const { return years_; }
  FlexGrid* MSFLStatistiche2() const { return distributionGrid_; }

  // The button that last opened the highlighted-column panel: 2 shows the
  // summary, any other the by-year grid.
  int StatisticsView = 0;

  void ShowNumberFrequency();
  void ShowHighlightedColumnStatistics();
  void ShowSystemDistribution();
  // The panels' frames (and the score's label) hidden.
  void HideAll();
  bool AnyShown() const;
  // A press on `surface` itself (not on one of its controls) hides the
  // panels.
  void HideOnSurfaceClick(QWidget* surface);
  // AND editor: the presence grid's row 0 scores points, row 1 consecutives.
  FilterScoreKind ScoreKind() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetUpSummaryGrid();
  void SetUpDistributionGrid();
  void NameScore(FilterScoreKind kind);
  void SortFrequencyGrid();
  void SortYearGrid();
  void SortOnClick(FlexGrid& grid);

  ProgramState& state_;
  const FilterPanelShape& shape_;
  FilterColumnKit& kit_;
  QLabel* label1_ = nullptr;
  std::vector<QWidget*> surfaces_;
  QGroupBox* framFrequenza_ = nullptr;
  QGroupBox* highlighted_ = nullptr;
  QGroupBox* distribution_ = nullptr;
  FlexGrid* frequency_ = nullptr;
  FlexGrid* summary_ = nullptr;
  FlexGrid* years_ = nullptr;
  FlexGrid* distributionGrid_ = nullptr;
  // One toggle per column index, shared by both sortable grids.
  std::array<int, 7> ColumnSortState{};
  // The damaged archive line last told: told once, not at every refresh.
  std::string archiveNoticeTold_;
};

}  // namespace kvt
