// The prediction board "Pronostico:": the 55-number grid with its fixed
// numbers, the counters of the current system, the command buttons, the two
// statistics panels over the working archive and the music panel. A resident
// child of the main window: it closes only when the program closes.
#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "conditions/engine/recount_controller.h"
#include "core/state/run_state.h"
#include "platform/midi_player.h"
#include "system/board_logic.h"

class QLabel;
class QPushButton;
class QGroupBox;
class QSlider;
class QLineEdit;

namespace kvt {

struct ProgramState;
class FlexGrid;

// What the board asks of the main window. A link left empty means the target
// is not there yet: its buttons stay disabled. Developments go through the
// program's recount controller (state.run.Recount).
struct PredictionBoardLinks {
  // The main window's save prompt; 1 when the user cancelled.
  std::function<int()> salvareIlFile;
  // F2: the program's shut-down.
  std::function<void()> closeMainWindow;
  // The conditions board enabled or not around a development.
  std::function<void(bool)> setConditionsBoardEnabled;
  // The main menu entry "Musica midi".
  std::function<void(bool)> setMusicMenuEnabled;
  // Shows a window of another subsystem by its name ("GestRidottiP",
  // "GestioneSistemi", "GestRidotti", "Cruciverba", "StatComputer", "video",
  // "Ricerca", "ColonneSulVideo", "spoglio", "StampaSchedine" (the main
  // window's slip printing), "ColonneUscite", "livellazione", "Sequele1"),
  // modally unless the window is modeless; false when that window does not
  // exist yet.
  std::function<bool(const std::string&)> openWindow;
  // Which of those windows exist now.
  std::function<bool(const std::string&)> windowAvailable;
  // Opens the help at a topic (2096 music, 2097 board).
  std::function<void(int)> openHelp;
};

class Pronostico : public QWidget, public RecountClient {
  Q_OBJECT
 public:
  explicit Pronostico(ProgramState& state, QWidget* parent = nullptr);
  ~Pronostico() override;

  void SetLinks(PredictionBoardLinks links);

  // --- what other windows and the hooks write into the board ---
  void RefreshPredictionBoard();
  void RefreshColumnCounters(int numbersInPlay);
  void UpdatePredictionCounts();
  void SetCounter(int index, const QString& text);  // Labba(index)
  QString Counter(int index) const;
  void SetReducedCounterColour(long colour);        // back colour of Labba(3)
  void SetFrameCaption(const QString& caption);     // Frame1
  void SetRecomputeLabelVisible(bool visible);      // LabRicalcolo
  void SetContestNumberText(const QString& text);   // LabNumConcorso
  // While a development started with "Blocca" runs: buttons 0, 1, 3, 4, 5
  // and 7 disabled, 8 hidden, 2 (stop) shown; the reverse afterwards.
  void SetDevelopmentButtonsRunning(bool running);
  void ShowStatisticsViewButton(bool visible);  // CalcSviluppo(9)
  void EnableNumbersUnlessLocked();             // Frame1 unless ComRossoNero is on
  void SetNumbersEnabled(bool enabled);         // Frame1
  void SetWholePredictionButtonsEnabled(bool enabled);  // CalcSviluppo 13 and 14
  bool IsLocked() const { return locked_; }
  // Width of the progress strip PictCalcolo, in twips.
  void SetProgressWidth(int twips);

  // The board as a window that re-develops after its changes.
  Byte RecountOwnerCode() const override { return recount_owner::Pronostico; }
  bool LocksMainWindow() const override { return true; }
  void PrepareRun() override;
  void ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) override;
  void RunFinished() override;

  // The statistics panels.
  void FillNumberFrequencies();
  void FillPredictionStatistics();
  void PreparePredictionStatistics();

  // Command buttons (0..16) as a user clicks them; the function keys F2..F12.
  void RunCommand(int index);
  void RunFunctionKey(int key);
  // The rest of command 1 once the picking dialog left a name in ReducedKey.
  void LoadChosenPersonalReduced();
  // Commands 13 and 14.
  void SetWholePrediction(int state);

  // Read-backs for the main window and tests.
  FlexGrid* NumberGrid() const { return grid_; }
  // Where the music panel plays (tests choose a missing output).
  static MidiOutput& MusicOutput();
  QPushButton* CommandButton(int index) const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  void BuildMusicPanel(QWidget* parent);
  void ApplyCellChange();
  void RedevelopIfPending();
  void OnGridRelease(Qt::MouseButton button, QPoint pos);
  void OnGridMove(Qt::MouseButtons buttons, QPoint pos);
  void OnGridKey(int keyAscii);
  void PaintCell(int n);
  int NumberAt(int row, int col) const;
  bool CellHasNumber(int row, int col) const;
  void ToggleLock();
  void SetBoardHeight(int twips);
  void ApplyResizeRule();
  void OnFrequencyHeaderClick();
  // Music.
  void FillMusicList();
  void PlayMusicRow(int row);
  void CloseMusic();
  void ApplyVolume();
  // Follows the frame the board lives in (a subwindow of the main area).
  void WatchFrame();

  ProgramState& s_;
  PredictionBoardLinks links_;
  FlexGrid* grid_ = nullptr;   // MSFlexGrid3
  FlexGrid* euro_ = nullptr;   // MSFlEuroNumP
  QGroupBox* frame1_ = nullptr;
  QLabel* labRicalcolo_ = nullptr;
  QLabel* labNumConcorso_ = nullptr;
  QWidget* pictCalcolo_ = nullptr;
  std::array<QLabel*, 11> labba_{};
  std::array<QPushButton*, 17> commands_{};
  QPushButton* comRossoNero_ = nullptr;
  QGroupBox* fram_ = nullptr;           // "Statistiche sul Pronostico:"
  FlexGrid* statistics_ = nullptr;      // MSFLStatistiche
  QGroupBox* framFrequenza_ = nullptr;  // "Frequenza Numeri:"
  FlexGrid* frequency_ = nullptr;       // MSFrequenza
  QGroupBox* frame3_ = nullptr;         // "Musica Midi:"
  FlexGrid* musicList_ = nullptr;       // MSFGestioneS
  QSlider* slider1_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QLabel* musicStatus_ = nullptr;
  QPushButton* closeMid_ = nullptr;

  int cellChangeMode_ = cell_mode::Cycle;
  int lastGridButton_ = 0;
  bool dragApplied_ = false;
  bool redevelopPending_ = false;
  bool locked_ = false;
  bool numbersHadFocus_ = false;  // the numbers had the focus as they were disabled
  bool commandDevelopment_ = false;  // the running development came from command 0
  int musicFileCount_ = 0;
  int heightTwips_ = 7530;
  QPointer<QMdiSubWindow> watchedFrame_;
  bool applyingRule_ = false;
  std::unique_ptr<MidiPlayer> player_;
  bool volumeTouched_ = false;
  bool placed_ = false;
  std::string archiveNoticeTold_;  // the damaged archive, told once
};

}  // namespace kvt
