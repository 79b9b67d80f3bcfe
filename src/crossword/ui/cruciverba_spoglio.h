// The crossword scrutiny window "Spoglio Cruciverba:": the crossword with
// the drawn numbers coloured, the 55 numbers on which the drawn column is
// marked or picked at random, the run (on a worker thread, slowed down on
// request) and its two result grids, and the highlight of a result row's
// line in the crossword.
#pragma once

#include <QDialog>
#include <array>
#include <atomic>
#include <functional>
#include <string>

#include "analysis/scrutiny.h"
#include "crossword/crossword_scrutiny.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace kvt {

class FlexGrid;
struct ProgramState;

class CruciverbaSpoglio : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 103;
  static constexpr int kTopSlot = 104;

  CruciverbaSpoglio(ProgramState& state, QWidget* parent = nullptr);
  ~CruciverbaSpoglio() override;

  FlexGrid* MSFSpoglio() const { return msfSpoglio_; }
  FlexGrid* MsCruc() const { return msCruc_; }
  FlexGrid* MSPunti() const { return msPunti_; }
  FlexGrid* MSFPunT() const { return msfPunT_; }
  QPushButton* SpoglioVai(int i) const { return buttons_[static_cast<std::size_t>(i)]; }
  QScrollBar* HScroll1() const { return hScroll1_; }
  QScrollBar* HScroll2() const { return hScroll2_; }
  QLabel* Label3() const { return label3_; }
  QLabel* Labe() const { return labe_; }
  QLabel* Label2() const { return label2_; }
  const std::string& RunState() const { return runState_; }
  double SlowDownSeconds() const { return slowDown_; }

  void SpoglioVai_Click(int index);
  // The marking at the number grid's cursor (mode 0 toggle, 1 mark, 2 unmark).
  void ToggleMarkAtCursor(int mode);
  void ClearScrutinyResults();
  void ColourMarkGrid();
  void ColourCrosswordByMarks();
  void HighlightSelectedLine();
  // The random pick's source (tests give their own).
  void SetUniform(UniformSource uniform) { uniform_ = std::move(uniform); }
  // Called on the user interface thread a few times a second during a run.
  std::function<void()> onProgress;

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  void ShowCrosswordGrid();
  // Places the result grids and the line text around the crossword, and
  // sets the window's width and least height from them.
  void PlaceResultGrids();
  void StartRun();
  void RandomPick();
  // Close request: false when refused (a run is going on).
  bool RequestClose();
  void ShowRunProgress();
  void OnNumberKey(int keyAscii);
  void OnNumberRelease();
  std::int32_t MarkColour(int n) const;

  ProgramState& s_;
  std::string runState_;
  double slowDown_ = 0;
  bool activated_ = false;
  bool closed_ = false;
  bool highlightGuard_ = false;
  int layoutWidth_ = 0;
  int minimumHeight_ = 0;
  std::atomic<bool> stop_{false};
  CrosswordScrutinyProgress progress_;
  CrosswordIndex index_;
  std::size_t rowsShown_ = 0;
  std::vector<CrosswordLineHits> rows_;
  UniformSource uniform_;

  FlexGrid* msfSpoglio_ = nullptr;
  FlexGrid* msCruc_ = nullptr;
  FlexGrid* msPunti_ = nullptr;
  FlexGrid* msfPunT_ = nullptr;
  QGroupBox* framSpoglio_ = nullptr;
  std::array<QPushButton*, 9> buttons_{};
  QScrollBar* hScroll1_ = nullptr;
  QScrollBar* hScroll2_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* labe_ = nullptr;
  QLabel* label2_ = nullptr;
};

void ShowCruciverbaSpoglio(ProgramState& state, QWidget* parent);

}  // namespace kvt
