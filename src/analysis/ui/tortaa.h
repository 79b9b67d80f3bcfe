// The number distribution "Distribuzione segni:" (`Tortaa`): 55 bars, one per
// number, with the share of the system's columns that hold it, and the table
// of the counts. The count runs on a worker thread (number_distribution.h);
// a stop closes the window. The counts are kept in `NumberOccurrences` and
// shown again at the next opening without counting.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "analysis/number_distribution.h"
#include "analysis/ui/analysis_run_window.h"

class QGroupBox;
class QPushButton;
class QToolButton;

namespace kvt {

class FlexGrid;
struct ProgramState;

// The chart, painted at millimetre coordinates: scale lines and labels, the
// two rulers under the bars and the 55 bars with their tooltips.
class NumberDistributionView : public QWidget {
  Q_OBJECT
 public:
  explicit NumberDistributionView(QWidget* parent = nullptr);
  void SetBar(int n, const NumberBar& bar);
  const NumberBar& Bar(int n) const { return bars_[static_cast<std::size_t>(n)]; }
  void SetBarVisible(int n, bool visible);
  bool BarVisible(int n) const { return visible_[static_cast<std::size_t>(n)]; }
  void SetBarToolTip(int n, const std::string& tip);
  const std::string& BarToolTip(int n) const { return tips_[static_cast<std::size_t>(n)]; }
  // The number whose bar lies under the point (pixels), 0 for none.
  int BarAt(QPoint point) const;
  void SetPrintLook(bool on);
  // The font of the percent scales and where the label of `step` x 10 %
  // stands on the left or the right of the chart.
  static QFont ScaleFont();
  QRect ScaleLabelRect(int step, bool right) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  std::array<NumberBar, 56> bars_{};
  std::array<bool, 56> visible_{};
  std::array<std::string, 56> tips_{};
  bool printLook_ = false;
};

class Tortaa : public AnalysisRunWindow {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 47;
  static constexpr int kTopSlot = 48;
  static constexpr int kMinWidthTwips = 8400;
  static constexpr int kMinHeightTwips = 5500;

  explicit Tortaa(ProgramState& state, QWidget* parent = nullptr);
  ~Tortaa() override;

  // 0 stops or closes, 1 counts, 2 shows or hides the table.
  void Esci_Click(int index);
  void ComStampa_Click();
  QPushButton* Esci(int index) const { return esci_[static_cast<std::size_t>(index)]; }
  QPushButton* PrintButton() const { return comStampa_; }
  NumberDistributionView* Chart() const { return chart_; }
  FlexGrid* Table() const { return grid_; }
  QGroupBox* TableFrame() const { return frame1_; }
  int DrawnState() const { return skipAutoCompute_; }

 protected:
  bool OnEscape() override {
    Esci_Click(0);
    return true;
  }
  void Compute() override;
  bool RefuseClose() override;

 private:
  void BuildWindow();
  void SetUpDistributionGrid();
  void FillCountCells();
  void ShowLiveBars();
  void ShowFailure();

  NumberDistributionProgress progress_;
  NumberDistributionView* chart_ = nullptr;
  std::array<QPushButton*, 3> esci_{};
  QPushButton* comStampa_ = nullptr;
  QToolButton* imageHelp_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  FlexGrid* grid_ = nullptr;
};

// Shows the window modally over `parent`.
void ShowTortaa(ProgramState& state, QWidget* parent);

}  // namespace kvt
