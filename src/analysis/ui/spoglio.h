// The scrutiny window "Spoglio:": the drawn column on a grid of the 55
// numbers (by hand, at random from the prediction or from the draw archive),
// the scrutiny of the current system or of every saved system against it,
// with the wins per slip in a list and the hit counts in a bar chart. Runs go
// on a worker thread; "Interrompi", the leave button and the close box stop
// them through the run state. Its condition panel shows the winning-column
// check, whole or only its failed rows ("<>"), prints it ("Stampa Debug",
// "Stampa Debug Errori") and opens the editor of a row's condition on a
// right click or a key; the scrutiny and the check then run again.
#pragma once

#include <QDialog>
#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/scrutiny.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace kvt {

struct ProgramState;
class FlexGrid;
class HitChart;
class PrinterSurface;
struct WinningColumnCheck;

// Opens a window of the program by name, modally; false when the program
// has no such window.
using SpoglioWindowOpener = std::function<bool(std::string_view)>;

class Spoglio : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 87;
  static constexpr int kTopSlot = 88;
  static constexpr int kWidthTwips = 10320;
  static constexpr int kHeightTwips = 5600;
  static constexpr int kCheckHeightTwips = 8390;

  // `reduced`: the window as the reduced-systems tool, the crossword editor
  // and the receipt designer open it, without buttons 4, 7 and 9.
  explicit Spoglio(ProgramState& state, bool reduced = false, QWidget* parent = nullptr);
  ~Spoglio() override;

  void SpoglioVai_Click(int index);
  void CommArc_Click(int index);
  void ComStampaDebug_Click(int index);
  // How the window opens the condition editors (the main window's opener).
  void SetWindowOpener(SpoglioWindowOpener open) { openWindow_ = std::move(open); }
  // Tests: the printer of the listing instead of the program's printer.
  void SetPrinter(PrinterSurface* printer) { injectedPrinter_ = printer; }
  void RandomColumn();
  // Tests: a fixed random source instead of the clock-seeded one.
  void SetRandomSource(UniformSource source) { injectedUniform_ = std::move(source); }

  const std::string& RunState() const { return runState_; }
  QPushButton* Button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
  QPushButton* ArchiveButton(int index) const { return commArc_[static_cast<std::size_t>(index)]; }
  QPushButton* PrintButton(int index) const { return comStampaDebug_[static_cast<std::size_t>(index)]; }
  FlexGrid* NumberGrid() const { return msfSpoglio_; }
  FlexGrid* WinList() const { return msfVincite_; }
  FlexGrid* ConditionGrid() const { return msflCondizion_; }
  QCheckBox* FixedBox() const { return check1_; }
  QScrollBar* PointsScroll() const { return hscroll2_; }
  QLabel* ArchiveLabel() const { return labArch_; }
  QGroupBox* ArchiveFrame() const { return frame1_; }
  QLabel* BarLabel(int k) const { return spogRis_[static_cast<std::size_t>(k)]; }
  // Height and top of bar k, in twips.
  int BarHeightTwips(int k) const;
  int BarTopTwips(int k) const;
  int ArchivePosition() const { return archivePos_; }
  // RowKind of each condition-grid row the last check wrote (row 0 has none).
  const std::vector<Long>& RowKinds() const { return rowKind_; }
  int ArchiveCount() const { return static_cast<int>(tail_.size()); }
  bool FailedRowsOnly() const { return failedRowsOnly_ == 1; }
  // The last input the user finished on the condition grid: 0 none yet,
  // 1 left, 2 right button or a key, 4 middle button.
  int LastGridInput() const { return lastGridInput_; }
  // The lines the last print sent to the printer.
  const std::vector<std::string>& PrintedLines() const { return printedLines_; }
  // Tests: called as each run starts, before its worker does any work.
  std::function<void()> atRunStart;

 public slots:
  void done(int result) override;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow(bool reduced);
  void PaintNumberGrid();
  void PaintCell(int n);
  void MarkCurrentNumber(MarkMode mode);
  void OnNumberKey(int ascii);
  void OnNumberRelease();
  void StartScrutiny();           // SpoglioVai(1)
  void ScrutinizeColumns();
  void StartAllSystems();         // SpoglioVai(4)
  // Rebuilds the condition grid from the check of the drawn column.
  void CheckWinningColumnConditions();
  // The grid with the failed rows only, each keeping its kind.
  void PaintFailedRowsView(const WinningColumnCheck& check);
  // A right click, a middle click or a key on a row: its condition's editor.
  void OpenConditionEditorOfRow();
  void OnGridKeyUp();
  void OnGridMouseUp(int button);
  void RestoreGridCell(int row, int col);
  void ScheduleActivationRun();
  void InitWinGrid();
  void CollapseBars();
  void SetBar(int k, double heightTwips, double topTwips);
  void UpdateHitBar(int hits, Long count, Long total);
  void ShowChart(bool chart);
  void EnableRunControls(bool on, bool allSystems);
  void EnableCheckButton();
  void FinishClose();
  bool RequestClose();
  // Runs `job` on a worker thread, calling `tick` a few times a second.
  void RunJob(const std::function<void()>& job, const std::function<void()>& tick);

  ProgramState& s_;
  Marks& marks_;
  std::string marksDamage_;  // why the drawn column's file did not read whole (empty when it did)
  std::string runState_;
  std::atomic<bool> stop_{false};
  ScrutinyLive live_;
  UniformSource injectedUniform_;
  UniformSource uniform_;
  bool activated_ = false;
  bool closed_ = false;
  bool reduced_ = false;
  int failedRowsOnly_ = 0;
  int lastGridInput_ = 0;
  bool activationPending_ = false;
  bool firstActivationSeen_ = false;
  std::vector<Long> rowKind_;
  SpoglioWindowOpener openWindow_;
  PrinterSurface* injectedPrinter_ = nullptr;
  std::vector<std::string> printedLines_;
  std::vector<std::string> tail_;
  int archivePos_ = 0;
  Long runTotal_ = 0;
  Long barStep_ = 0;

  FlexGrid* msfSpoglio_ = nullptr;
  FlexGrid* msfVincite_ = nullptr;
  FlexGrid* msflCondizion_ = nullptr;
  HitChart* chart_ = nullptr;
  std::array<QFrame*, 6> bars_{};      // Picture1
  std::array<QLabel*, 6> spogRis_{};   // SpogRis
  std::array<QPushButton*, 10> buttons_{};
  std::array<QPushButton*, 4> commArc_{};
  std::array<QPushButton*, 2> comStampaDebug_{};
  QCheckBox* check1_ = nullptr;
  QScrollBar* hscroll2_ = nullptr;
  QLabel* label3_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  QLabel* labArch_ = nullptr;
  QToolButton* imageHelp_ = nullptr;
};

// Shows the window modally over `parent`; `open` opens the condition editors.
void ShowSpoglio(ProgramState& state, QWidget* parent, bool reduced = false, SpoglioWindowOpener open = {});

}  // namespace kvt
