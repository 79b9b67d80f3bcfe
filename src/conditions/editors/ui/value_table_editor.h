// The value-table condition editor window: a kind list with activations and
// levels, a value grid marked with the mouse and the keyboard, the bulk
// buttons, the live re-development after each edit, and the statistics
// panel (archive statistics of every value beside the distribution of the
// system in development) with its exports. One window serves every
// value-table condition: what differs is the ValueTableCondition it is
// given (see value_table_condition.h); the sum editor is
// OpenCondizioneDue (condizione_due.h).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "conditions/editors/ui/editor_frame_parts.h"
#include "conditions/editors/ui/rule_editor_dialog.h"
#include "conditions/editors/value_table_model.h"
#include "conditions/engine/recount_controller.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace kvt {

class FlexGrid;
class RuleEditorServices;
struct ProgramState;

// Colours of the value-table editors (red + 256·green + 65536·blue).
inline constexpr std::int32_t kValueAcceptedColour = 16776960;  // light cyan
inline constexpr std::int32_t kValueRecoveryColour = 255;       // light red
inline constexpr std::int32_t kValueFreeColour = 16777215;      // white
inline constexpr std::int32_t kHeaderColourA = 12640511;
inline constexpr std::int32_t kHeaderColourB = 12632319;

class ValueTableEditor : public RuleEditorDialog {
  Q_OBJECT
 public:
  ValueTableEditor(ProgramState& state, RuleEditorServices& services, const ValueTableCondition& condition,
                   QWidget* parent = nullptr);
  ~ValueTableEditor() override;

  // Controls, by their names.
  FlexGrid* MSFlexGrid1() const { return kinds_; }
  FlexGrid* MSFlexGrid2() const { return values_; }
  FlexGrid* MSFlexGrid3() const { return stats_; }
  QCheckBox* CheckCol(int i) const { return checks_[static_cast<std::size_t>(i)]; }
  QComboBox* Combos() const { return combos_; }
  QPushButton* ComConRec(int i) const { return comConRec_[static_cast<std::size_t>(i)]; }
  QPushButton* Cancella(int i) const { return cancella_[static_cast<std::size_t>(i)]; }
  QPushButton* ComandiF(int i) const { return comandiF_[static_cast<std::size_t>(i)]; }
  QGroupBox* Frame1() const { return frame1_; }
  QGroupBox* Frame4() const { return frame4_; }
  QFrame* FramSviluppo() const { return progress_.frame; }
  QLabel* PictCalcolo() const { return progress_.pictCalcolo; }
  QLabel* LabSegno() const { return progress_.labSegno; }
  QLabel* LabelCalcolo() const { return progress_.labelCalcolo; }
  QToolButton* ImageHelp() const { return imageHelp_; }

  ValueTableEditorModel& Model() { return model_; }
  int CurrentKind() const { return kinds_ ? currentKind_ : 1; }
  // The colour a value cell shows.
  std::int32_t ValueCellColour(int v) const;
  // The grid cell of a value.
  std::pair<int, int> CellOf(int v) const;

  // --- live recount ---
  Byte RecountOwnerCode() const override;
  void PrepareRun() override;
  void ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) override;
  void RunFinished() override;

 protected:
  std::string archiveNoticeTold_;  // the damaged archive, told once
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool KeepOpen(bool ok) override;
  void Closing(bool ok) override;
  bool SettlePendingRecount(bool ok) override;

  // The archive statistics of the statistics panel; an editor whose
  // condition counts its own way replaces it.
  virtual void ComputeArchiveStatistics();
  // The panel has just been closed.
  virtual void StatisticsPanelClosed() {}
  // Writes `values` into the statistics grid, its rows put back in value
  // order first.
  void WriteArchiveStatistics(const std::vector<ValueStat>& values);

 private:
  void BuildControls();
  void Load();
  void OnKindSelected();
  void ShowKind();
  void HighlightKindRow();
  void ComputeReachableRange();
  void RepaintValueGrid(bool full);
  void PaintValue(int v);
  std::int32_t ExcludedColour(int v) const;
  void ApplyCellOperation(CellOperation op);
  void ApplyPendingEdit();
  void RunEditorRecount();
  void RefreshStatistics();
  void LayOutStatisticsGrid();
  void ShowSystemDistribution();
  void ToggleStatistics();
  void OnBulk(BulkButton button);
  void OnModeButton();
  void OnReachableButton(bool only);
  void OnLevelChosen(int index);
  void OnActivation(int i, bool checked);
  void OnReset();
  void OnValueMouseDown(Qt::MouseButton button, int row, int col);
  void OnValueMouseMove(Qt::MouseButtons buttons, int row, int col);
  void OnValueKey(int ascii);
  void OnStatisticsHeaderClick();
  void SortStatistics(int col, int code);
  void SetValueGridShown(bool shown);
  void MoveCursor(int row, int col);
  // The window without the statistics.
  QSize ClosedSize() const;
  int StatisticsLeftTwips() const;
  int StatisticsRightTwips() const;
  void LayOut();

  const ValueTableCondition& condition_;
  ValueTableEditorModel model_;

  FlexGrid* kinds_ = nullptr;
  FlexGrid* values_ = nullptr;
  FlexGrid* stats_ = nullptr;
  std::vector<QCheckBox*> checks_;
  QComboBox* combos_ = nullptr;
  std::array<QPushButton*, 8> comConRec_{};
  std::array<QPushButton*, 4> cancella_{};
  std::array<QPushButton*, 5> comandiF_{};
  QGroupBox* frame1_ = nullptr;
  QGroupBox* frame4_ = nullptr;
  RecountProgressFrame progress_;
  QToolButton* imageHelp_ = nullptr;

  int currentKind_ = 1;
  int lastKindRow_ = 0;
  bool editPending_ = false;
  bool loading_ = false;
  bool moving_ = false;  // the program moves the current cell
  bool liveRecount_ = false;
  bool statisticsShown_ = false;
  int sortOrder_ = 0;  // 0 none, else the last sort code (numeric descending or ascending)
};

}  // namespace kvt
