// The column viewer's analyses on screen: the chart surface that draws the
// bars, grid lines, labels and the printed ruler in twips of the viewer
// window, and the commands that fill it (in-view scrutiny, win chart,
// distribution of signs) or the win tables' grid. The counts run on a
// worker thread; "Stop", Esc and closing reach them through the stop word.
#pragma once

#include <QWidget>
#include <array>
#include <atomic>
#include <functional>
#include <string>

#include "analysis/viewer_analyses.h"

class QPainter;
class QPushButton;

namespace kvt {

class ColonneSulVideo;

// Everything the charts draw, in twips of the viewer window.
class ViewerChart : public QWidget {
 public:
  struct Box {
    bool visible = false;
    int left = 0, top = 0, width = 0, height = 0;
  };
  struct Bar : Box {
    QString tip;
  };
  struct Line {
    bool visible = false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  };
  struct Label : Box {
    QString text;
    std::int32_t back = -1;  // -1: no background
  };

  explicit ViewerChart(QWidget* viewer);

  std::array<Bar, 6> picture1;   // the bars of the hit and score categories
  std::array<Bar, 56> pictNome;  // the sign bars, numbers 1..55
  std::array<Line, 20> linee;
  std::array<Label, 20> labspoglio;
  Label labspog;            // the category captions
  Label inserisciModifica;  // the title
  Box quadrato;
  // The window's printed lines, blank lines included; the last two are the
  // sign ruler, drawn under the bars.
  QStringList printed;
  int printColumn = 0;

  // The sign bar under a point of the viewer (pixels), 0 for none.
  int SignBarAt(const QPoint& viewerPixels) const;
  void Refresh() { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void DrawRuler(QPainter& p) const;
};

class ViewerAnalyses {
 public:
  explicit ViewerAnalyses(ColonneSulVideo& viewer);
  ~ViewerAnalyses();

  // Commands 3 (win chart), 4 (signs), 9 (scrutiny) and 10 (win tables).
  void Run(int command);
  // "Inser." (0), "Stop" (3), closing the chart (4), "Can." (5).
  void Pron_Click(int index);
  void CloseViewerChart();

  bool Running() const { return running_; }
  // Asks a running count to stop (the window is closing).
  void StopForClose();
  int NumberGridMode() const { return numberGridMode_; }
  bool SignBarsShown() const { return signBarsShown_; }
  void ForgetSignBars() { signBarsShown_ = false; }
  // The number grid's action on the drawn column (scrutiny view).
  void ApplyScrutinyMark(int n, int action);

  const std::string& ViewerMode() const { return viewerMode_; }
  const std::string& ViewerStopWord() const { return stopWord_; }
  const std::array<Long, 6>& ScrutinyHitCounts() const { return scrutinyHits_; }
  const std::array<Long, 56>& SignCounts() const { return signCounts_; }
  ViewerChart* Chart() const { return chart_; }
  QPushButton* Pron(int index) const;
  // The tooltip of a sign bar under the pointer.
  bool ShowSignTip(const QPoint& viewerPixels, const QPoint& globalPos);

  // Test hooks: the random source of "Inser.", and a call on the window's
  // thread just before a count starts on its worker.
  UniformSource uniform;
  std::function<void()> onCountStarted;

 private:
  void SetStopWord(const std::string& word);
  void RunWorker(const std::function<void()>& work, const std::function<void()>& tick);
  void EnableCommandsAfterRun();
  void SetCommandsEnabled(int from, int to, bool on);
  void ResetPictures();
  void ApplyBars(const ViewerBars& bars, bool withLabels);
  void ShowScaleLabels(int left);
  void LayOutNumberGrid(bool compact);
  void RepaintScrutinyGrid();

  void SpoglioCommand();
  void RunViewerScrutiny();
  void DrawScrutinyAxes();
  void RandomDrawnColumn();
  void ClearMarks();

  void WinChartCommand();
  void CalcoloProbabilita();
  void DrawWinChartAxes();

  void SignsCommand();
  void CalcoloTorta();
  void DrawSignRuler();
  void DrawSignBars(const std::array<Long, 56>& counts, Long total, bool withTips);

  void WinTablesCommand();
  void ViewerWinDistributionSection(int k, const SubsetCounts& counts);
  bool RefuseTooManyRows();

  ColonneSulVideo& v_;
  ViewerChart* chart_ = nullptr;
  QPushButton* pronInser_ = nullptr;  // Pron(0)
  QPushButton* pronStop_ = nullptr;   // Pron(3)
  QPushButton* pronCan_ = nullptr;    // Pron(5)

  std::string viewerMode_;
  std::string stopWord_;
  std::atomic<bool> stop_{false};
  bool running_ = false;
  int numberGridMode_ = 0;
  bool signChartShown_ = false;
  bool signBarsShown_ = false;
  std::array<Long, 6> scrutinyHits_{};
  std::array<Long, 56> signCounts_{};
  ViewerBars winChartCache_{};
  int winTableLastRow_ = 0;
};

}  // namespace kvt
