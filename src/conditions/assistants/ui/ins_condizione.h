// The born-tired assistant "InsCondizione": the values of 37 condition
// families present in the developed system with their archive figures,
// listed with the values the system leans on most while the archive rarely
// shows them first; a double click (right click, Enter, Space) takes the
// row's value out of its condition, re-develops the system while the window
// shows the progress, and lists again.
#pragma once

#include <QDialog>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "conditions/assistants/born_tired_statistics.h"
#include "conditions/editors/ui/editor_frame_parts.h"
#include "conditions/engine/recount_controller.h"
#include "system/current_system.h"

class QFrame;
class QPushButton;
class QTimer;
class QToolButton;

namespace kvt {

class FlexGrid;
struct ProgramState;

struct InsCondizioneLinks {
  std::function<void()> openSearchSettings;  // "Ricerca", modally
  std::function<void()> openHelp;
};

class InsCondizione : public QDialog, public RecountClient {
 public:
  InsCondizione(ProgramState& state, InsCondizioneLinks links, QWidget* parent = nullptr);
  ~InsCondizione() override;

  // Controls, by their names.
  FlexGrid* MSFLStatistiche() const { return grid_; }
  QPushButton* AggElim(int i) const { return aggElim_[static_cast<std::size_t>(i)]; }
  QPushButton* ComAttesa() const { return comAttesa_; }
  QPushButton* ComAnnulla() const { return comAnnulla_; }
  QFrame* Frame4() const { return frame4_; }
  QToolButton* Cancella() const { return cancella_; }
  QPushButton* CommVai() const { return commVai_; }
  QPushButton* Command3() const { return command3_; }
  QFrame* FramSviluppo() const { return progress_.frame; }
  QLabel* PictCalcolo() const { return progress_.pictCalcolo; }
  QLabel* LabSegno() const { return progress_.labSegno; }
  QToolButton* ImageHelp() const { return imageHelp_; }

  // True while the re-development or the statistics run.
  bool Busy() const { return recountRunning_ || statisticsRunning_; }

  // --- live re-development (owner 20) ---
  Byte RecountOwnerCode() const override;
  void PrepareRun() override;
  void ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) override;
  void RunFinished() override;
  SystemAsFound* SystemToGiveBack() override { return &found_; }

  // The removal of the current row's value, as a double click runs it.
  void RemoveCurrentValue();
  // Escape and the close box: refused while Busy.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  void LayOut();
  void FirstActivation();
  // Re-develops first when the distribution no longer matches, then the
  // statistics on a worker; `after` runs once the grid is filled or emptied.
  void RunComputation(std::function<void()> after);
  // True when a re-development was started: its end starts the statistics.
  bool StartBornTiredRecount();
  bool RunBornTiredRecount();
  void StartStatistics();
  void PollStatistics();
  void ShowListing(const BornTiredResult& result);
  void StopRoad();
  void EndComputation();
  void OnCommVai();
  void OnCancella();
  void OnAnnulla();
  void OnSort(int index);
  void Highlight();
  void Unhighlight();
  bool MayClose();

  ProgramState& state_;
  InsCondizioneLinks links_;
  // The window only reads the system: unless a value was taken out of a
  // condition, the system is left as found on closing.
  SystemAsFound found_;

  FlexGrid* grid_ = nullptr;
  std::array<QPushButton*, 9> aggElim_{};
  QPushButton* comAttesa_ = nullptr;
  QPushButton* comAnnulla_ = nullptr;
  QFrame* frame4_ = nullptr;
  QToolButton* cancella_ = nullptr;
  QPushButton* commVai_ = nullptr;
  QPushButton* command3_ = nullptr;
  RecountProgressFrame progress_;
  QToolButton* imageHelp_ = nullptr;
  QTimer* poll_ = nullptr;

  bool firstActivationDone_ = false;
  bool distributionCurrent_ = false;
  bool recountPending_ = false;
  std::array<Byte, 9> sortToggle_{};
  bool recountRunning_ = false;
  bool statisticsRunning_ = false;
  Long savedStatisticsSwitch_ = 0;
  std::function<void()> afterComputation_;

  // The window's own stop, cleared when a computation starts.
  std::atomic<bool> stop_{false};
  std::atomic<bool> statisticsDone_{false};
  std::thread worker_;
  std::unique_ptr<BornTiredResult> result_;

  // The highlighted cell and the colour it had.
  int litRow_ = -1, litCol_ = -1;
  std::int32_t litColour_ = 0;
  bool quiet_ = false;  // the grid moves under the program: no highlight
  bool placed_ = false;
};

// "Sistema non Sviluppato" when the system was not developed as a
// conditioned system (a stopped development, an orthogonal guarantee, a
// difference between columns) unless it is open for recomputing; otherwise
// shows the window modally and returns when it has closed.
void OpenInsCondizione(ProgramState& state, QWidget* parent, InsCondizioneLinks links = {});

}  // namespace kvt
