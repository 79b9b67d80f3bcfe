// The system compared with the archive "Confronta Sistema Archivio:"
// (`Confrontiamo`): every draw of the working archive against every column,
// with live counters per points value, the draws with a hit, a table per
// year, the statistics per points value and the win amounts. The run goes on
// a worker thread (archive_comparison.h); a stop keeps the window open with
// the rows listed so far and the statistics of the run before.
#pragma once

#include <array>
#include <functional>

#include "analysis/archive_comparison.h"
#include "analysis/ui/analysis_run_window.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace kvt {

class FlexGrid;
struct ProgramState;

class Confrontiamo : public AnalysisRunWindow {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 59;
  static constexpr int kTopSlot = 60;
  static constexpr int kWidthTwips = 12555;  // at least; wider when the figures need it
  static constexpr int kMinHeightTwips = 8985;
  static constexpr int kProgressFullTwips = 2900;

  explicit Confrontiamo(ProgramState& state, QWidget* parent = nullptr);
  ~Confrontiamo() override;

  // 0 stops or closes, 1 starts, 2 opens the search settings then starts.
  void Esci_Click(int index);
  QPushButton* Esci(int index) const { return esci_[static_cast<std::size_t>(index)]; }
  QLabel* Counter(int points) const { return labConfronto_[static_cast<std::size_t>(points)]; }
  QLabel* WinAmount(int index) const { return labConfr_[static_cast<std::size_t>(index)]; }
  FlexGrid* DrawList() const { return msFlexGrid6_; }
  FlexGrid* YearTable() const { return msFlexGrid1_; }
  FlexGrid* Statistics() const { return statistics_; }
  QLabel* ProgressStrip() const { return pictCalcolo_; }
  // Tests: called on the worker as the run starts; the search settings.
  std::function<void()> openSearch;

 protected:
  bool OnEscape() override {
    Esci_Click(0);
    return true;
  }
  void resizeEvent(QResizeEvent* event) override;
  void Compute() override;
  bool RefuseClose() override;

 private:
  void BuildWindow();
  void SetUpStatisticsGrid();
  void FitFramesToTheWidestFigures();
  void Run();
  void ShowCounters(const std::array<long long, 6>& tally);
  void ShowProgress(long long draws, long long total);
  void ShowBadArchiveLine(const ComparisonResult& result);

  ComparisonProgress progress_;
  std::array<QPushButton*, 3> esci_{};
  std::array<QLabel*, 6> labConfronto_{};
  std::array<QLabel*, 5> labConfr_{};
  QToolButton* imageHelp_ = nullptr;
  QGroupBox* frameConfronto_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  QGroupBox* frame3_ = nullptr;
  FlexGrid* statistics_ = nullptr;
  FlexGrid* msFlexGrid6_ = nullptr;
  FlexGrid* msFlexGrid1_ = nullptr;
  QLabel* pictCalcolo_ = nullptr;
  QLabel* labelCarica_ = nullptr;
  int widthTwips_ = kWidthTwips;  // widened to the widest figures
  int drawListTwips_ = 8100;      // the lists, as wide as their widest lines
  int yearTableTwips_ = 3940;
};

// Shows the window modally over `parent`.
void ShowConfrontiamo(ProgramState& state, QWidget* parent);

}  // namespace kvt
