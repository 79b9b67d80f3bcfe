// What the condition windows built on the interval range editor share: the
// framed grid, the activation box, the "Azzera condizione" / "Analisi
// statistica" / help / "Annulla" / "OK" commands, the live recount, the
// sortable statistics grid, and the copy of the table that "Annulla" puts
// back. Each window adds its own statistics panel through the hooks below.
#pragma once

#include <QSize>

#include <array>
#include <cstdint>
#include <vector>

#include "conditions/editors/interval_ranges.h"
#include "conditions/editors/ui/editor_frame_parts.h"
#include "conditions/editors/ui/rule_editor_dialog.h"
#include "conditions/engine/recount_controller.h"
#include "core/state/basic_types.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace kvt {

class FlexGrid;
class IntervalRangeEditor;
class RuleEditorServices;
struct ProgramState;

class IntervalRangeWindow : public RuleEditorDialog {
 public:
  ~IntervalRangeWindow() override;

  // Controls, by their names.
  IntervalRangeEditor* Intervals() const { return intervals_; }
  QCheckBox* CheckCol() const { return checkCol_; }
  QPushButton* Cancella(int i) const { return cancella_[static_cast<std::size_t>(i)]; }
  QGroupBox* Frame1() const { return frame1_; }
  FlexGrid* MSFlexGrid3() const { return stats_; }
  QFrame* FramSviluppo() const { return progress_.frame; }
  QLabel* PictCalcolo() const { return progress_.pictCalcolo; }
  QLabel* LabSegno() const { return progress_.labSegno; }
  QToolButton* ImageHelp() const { return imageHelp_; }

  // --- live recount ---
  Byte RecountOwnerCode() const override { return ownerCode_; }
  void PrepareRun() override;
  void ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) override;
  void RunFinished() override;

 protected:
  static constexpr int kSortNumericAscending = 3;
  static constexpr int kSortNumericDescending = 4;

  // `rows` interval rows of eight bounds in `table_`, which the window fills
  // in before it builds its controls.
  IntervalRangeWindow(ProgramState& state, RuleEditorServices& services, int conditionId, Byte recountOwner,
                      int rows, int leftSlot, int topSlot, QWidget* parent);

  // --- building, in this order ---
  // Frame3 at the top left holding the grid; returns the grid's size, twips.
  QSize BuildIntervalFrame(const IntervalGridConfig& config);
  // "Attivazione", "Azzera condizione" and "Analisi statistica" on the row
  // at `top`.
  void BuildActivationAndClear(int top);
  // The help button, "Annulla" and "OK" (1260 twips to its right) on the row
  // at `top`, and the live-recount frame under the row.
  void BuildHelpAndClose(int top, int helpLeft, int annullaLeft, int progressTop);
  // The hidden statistics frame Frame1 with its grid MSFlexGrid3; a click on
  // the grid's header sorts it.
  void BuildStatisticsGrid(const char* title);

  // Opening: the window's place, the copy for "Annulla", the activation and
  // the grid, the live recount when it is on, the statistics when asked.
  void Load();

  // --- what each window adds ---
  // Set while the opening sets its controls (their handlers stay quiet).
  virtual void LoadControls() {}
  // After the interval grid is filled at opening.
  virtual void AfterGridLoaded() {}
  // At opening when the statistics are asked for and there are columns.
  virtual void StatisticsAtOpening() = 0;
  // "Analisi statistica": shows or hides the statistics panel.
  virtual void ToggleStatistics() = 0;
  // The shown statistics again, after "Azzera condizione".
  virtual void RefreshStatistics() = 0;
  // After a live recount was asked for and after each run.
  virtual void AfterRecount() {}
  // Places the statistics frame for the window's height.
  virtual void LayOut() = 0;

  void RecountIfChanged();
  bool AnyBound() const;
  void SortStatistics(int col, int code);

  void resizeEvent(QResizeEvent* event) override;
  bool AllowClose(bool ok) override;
  void Closing(bool ok) override;
  bool SettlePendingRecount(bool ok) override;

  IntervalTableAccess table_;
  IntervalRangeEditor* intervals_ = nullptr;
  QGroupBox* frame3_ = nullptr;
  QCheckBox* checkCol_ = nullptr;
  std::array<QPushButton*, 7> cancella_{};
  QGroupBox* frame1_ = nullptr;
  FlexGrid* stats_ = nullptr;
  RecountProgressFrame progress_;
  QToolButton* imageHelp_ = nullptr;
  bool loading_ = false;
  int sortOrder_ = 0;

 private:
  void OnOk();
  void OnClear();
  void OnActivation(bool checked);
  void OnStatisticsHeaderClick();
  bool AnyMaxBound() const;

  int conditionId_;
  Byte ownerCode_;
  int rows_;
  // The copies "Annulla" puts back: eight bounds a row, and the levels.
  std::vector<std::array<std::int64_t, 8>> savedRanges_;
  std::vector<int> savedLevels_;
  Byte savedActive_ = 0;
  bool changesPending_ = false;
  bool liveRecount_ = false;
};

}  // namespace kvt
