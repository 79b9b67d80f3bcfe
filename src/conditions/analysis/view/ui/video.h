// "Condizioni sul sistema in corso:": how the developed columns spread over
// the values of the conditions, one panel at a time, from the distributions
// the developments gathered.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <string_view>

class QCheckBox;
class QGroupBox;
class QLabel;
class QMdiArea;
class QPushButton;
class QScrollBar;

namespace kvt {

class FlexGrid;
struct ProgramState;

struct VideoLinks {
  // Opens a condition editor (modal) by its window name; false when absent.
  std::function<bool(std::string_view)> openWindow;
  // The main window's "Condizioni sul sistema" entry and toolbar button.
  std::function<void(bool)> setStatisticsCommands;
};

// The bars of the chart, painted at their millimetre places.
class DistributionChart : public QWidget {
 public:
  explicit DistributionChart(QWidget* parent);
  // Counts of values 0..55; all 0 draws no bar.
  void SetCounts(const std::array<std::int32_t, 56>& counts);
  bool BarShown(int k) const;
  QRect BarRect(int k) const;  // in the chart's pixels
  int BarAt(QPoint p) const;   // -1 outside every bar
  std::function<void(int)> onHover;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  std::array<std::int32_t, 56> counts_{};
  std::int32_t largest_ = 0;
};

class Video : public QWidget {
 public:
  Video(ProgramState& state, VideoLinks links, QWidget* parent = nullptr);

  void Statvideo_Click(int i);
  void Commvid_Click(int k);
  void RightClickGrid(int i);
  QWidget* FormWindow();

  // Grid i, made at its first use.
  FlexGrid* Grid(int i);
  QPushButton* PanelButton(int i) const { return statvideo_[static_cast<std::size_t>(i)]; }
  QPushButton* SubButton(int k) const { return commvid_[static_cast<std::size_t>(k)]; }
  QLabel* Label(int i) const { return labels_[static_cast<std::size_t>(i)]; }
  QCheckBox* Check1() const { return check1_; }
  QScrollBar* Scrol() const { return scrol_; }
  DistributionChart* Chart() const { return chart_; }
  QPushButton* ComStampa() const { return comStampa_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  FlexGrid* MakeGrid(int i);
  void ShowColumnCount();
  void RefreshDistributionGrid();
  void ShowGenericConditions();
  void ShowVortexPanel();
  void ShowRemainderDistribution();
  void ShowPatternDistribution(bool sequela);
  void ShowSumDistribution();
  void SetTitle(const std::string& title);
  void WriteCounts(int grid, const char* header, int index);
  void PrintView();

  ProgramState& s_;
  VideoLinks links_;
  QGroupBox* frame1_ = nullptr;
  std::array<QPushButton*, 12> statvideo_{};
  std::array<QPushButton*, 11> commvid_{};
  std::array<FlexGrid*, 36> msFlex_{};
  std::array<QLabel*, 7> labels_{};
  QCheckBox* check1_ = nullptr;
  QScrollBar* scrol_ = nullptr;
  QPushButton* comStampa_ = nullptr;
  QWidget* imageHelp_ = nullptr;
  DistributionChart* chart_ = nullptr;
  std::array<QWidget*, 8> lines_{};
  int selectedDistribution_ = 0, sumKind_ = 0, buttonSetMode_ = 0, lastPanel_ = 0;
  bool placed_ = false, stored_ = false;
};

void OpenVideo(ProgramState& state, QMdiArea* area, VideoLinks links);

}  // namespace kvt
