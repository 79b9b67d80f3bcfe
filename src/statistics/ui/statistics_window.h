// What the archive statistics windows share: a child window of the main
// window (one instance each; opening it again brings it to the front), its
// saved place, F1, and the run of its engine on a worker thread with a
// progress bar. A close while the engine runs stops it and the window
// closes once the engine has returned.
#pragma once

#include <QWidget>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

class QMdiArea;
class QProgressBar;
class QPushButton;
class QTimer;

namespace kvt {

struct ProgramState;
class FlexGrid;

// What the windows reach through the main window.
struct StatisticsLinks {
  std::function<void()> openSearchSettings;               // "Ricerca", modally
  std::function<void()> showHelp;                         // F1
  std::function<bool(std::string_view)> openWindow;       // a window by name
  std::function<void()> boardSteps;                       // the board out of re-filtering
  std::function<void()> openFilterColumns;                // "ColonneFiltro", modally
  std::function<void()> pointAtDevelopButton;             // the pointer to the board's develop button
};

class StatisticsWindow : public QWidget {
  Q_OBJECT
 public:
  ~StatisticsWindow() override;

  bool Running() const { return running_; }
  // Tests: lets events run until no engine runs (false on time-out).
  bool WaitIdle(int milliseconds = 20000);
  // The window as the window system sees it (the MDI frame when a child).
  QWidget* FormWindow();
  QProgressBar* ProgressBar() const { return progress_; }

 protected:
  StatisticsWindow(ProgramState& state, StatisticsLinks links, int leftSlot, int topSlot);

  // Runs `work` on a worker thread, then `done` with its result on the
  // window's thread. A run already going is stopped first (its result is
  // dropped). `work` gets the stop flag and a progress value 0..1000.
  template <class Result>
  void RunEngine(std::function<Result(const std::atomic<bool>& stop, std::atomic<int>& progress)> work,
                 std::function<void(Result&)> done) {
    auto result = std::make_shared<Result>();
    StartEngine([work = std::move(work), result](const std::atomic<bool>& stop, std::atomic<int>& progress) {
      *result = work(stop, progress);
    }, [done = std::move(done), result] { done(*result); });
  }
  // The window's place and the progress bar, after the controls exist.
  void FinishLayout(int progressLeftTwips, int progressTopTwips, int progressWidthTwips);
  // Asks the running engine to stop; its result so far still reaches `done`.
  void RequestStop() { stop_ = true; }
  // A message box with the given text over an empty result.
  void TellReadFailure(const std::string& message);

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  ProgramState& s_;
  StatisticsLinks links_;

 private:
  void StartEngine(std::function<void(const std::atomic<bool>&, std::atomic<int>&)> work,
                   std::function<void()> done);
  void StopAndJoin();

  int leftSlot_, topSlot_;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::atomic<int> progressValue_{0};
  std::uint64_t generation_ = 0;
  bool running_ = false;
  bool closeWhenIdle_ = false;
  bool placed_ = false;
  bool restored_ = false;
  QProgressBar* progress_ = nullptr;
  QTimer* progressTimer_ = nullptr;
};

// Shows the window `name` as a child of `area` (on its own when area is
// null), or brings the open one to the front; `make` builds a new one.
QWidget* ShowStatisticsWindow(QMdiArea* area, const QString& name, const std::function<QWidget*()>& make);
// The open window of that name, or null.
QWidget* FindStatisticsWindow(QMdiArea* area, const QString& name);

// Sorts the data rows of a statistics grid by a header click: numerically,
// descending at the first click of a column and ascending at the next; equal
// values keep number order: the rows are first put back in the order of
// column 0 (sort code 3 for numbers, 7 for zero-padded labels).
// `sortState` is the column's toggle: 0 next descending, 1 next ascending.
void SortStatisticsByHeader(FlexGrid& grid, int col, std::uint8_t& sortState, int naturalCode);

// The help image `ImageHelp` (" Help "): a click asks for the F1 help.
QWidget* StatisticsHelpImage(QWidget* parent, int xTwips, int yTwips, const std::function<void()>& help);

// A picture button of the statistics windows' command frames.
QPushButton* StatisticsButton(QWidget* parent, int index, const char* tip, int xTwips, int yTwips);

}  // namespace kvt
