// The value-cell condition editor window: a row of value cells per
// condition (excluded black, accepted light cyan, recovery light red) with a
// level box under each cell, an "Attivazione" box per row, the clear, OK,
// Annulla, statistics and search-settings buttons, the live re-development
// after each edit, and the statistics of the selected row over the working
// archive per value and per calendar year (with "Media"), beside the
// distribution of the system in development. One window serves every
// value-cell condition: what differs is the ValueCellCondition it is given
// (see value_cell_condition.h); the twins and number-of-digits editors are
// OpenCondizSola and OpenCondizCifree (condiz_sola.h).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "conditions/editors/ui/editor_frame_parts.h"
#include "conditions/editors/ui/rule_editor_dialog.h"
#include "conditions/editors/value_cell_model.h"
#include "conditions/engine/recount_controller.h"
#include "platform/scrolling_page.h"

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

class ValueCellEditor : public RuleEditorDialog {
  Q_OBJECT
 public:
  ValueCellEditor(ProgramState& state, RuleEditorServices& services, const ValueCellCondition& condition,
                  QWidget* parent = nullptr);
  ~ValueCellEditor() override;

  // Controls, by their names.
  // With rows spread over several grids, grid g and its frame.
  QGroupBox* FramCondizione(int g = 0) const {
    return static_cast<std::size_t>(g) < gridFrames_.size() ? gridFrames_[static_cast<std::size_t>(g)]
                                                             : framCondizione_;
  }
  FlexGrid* MSFColFilRis(int g = 0) const { return grids_[static_cast<std::size_t>(g)]; }
  int GridCount() const;
  QComboBox* CombRec(int v, int row = 0) const;
  // None when the activation is a cell of the value grid.
  QCheckBox* CheckCol(int row = 0) const {
    return checks_.empty() ? nullptr : checks_[static_cast<std::size_t>(row)];
  }
  QPushButton* Cancella(int i) const { return cancella_[static_cast<std::size_t>(i)]; }
  // The same buttons in a window that names them Comm(i).
  QPushButton* Comm(int i) const { return Cancella(i); }
  QGroupBox* Frame1() const { return frame1_; }
  QGroupBox* Frame3() const { return frame3_; }
  FlexGrid* MSFlexGrid2() const { return stats_; }
  FlexGrid* MSFlexGrid1() const { return years_; }
  QFrame* FramSviluppo() const { return progress_.frame; }
  QLabel* PictCalcolo() const { return progress_.pictCalcolo; }
  QLabel* LabSegno() const { return progress_.labSegno; }
  QLabel* LabelCalcolo() const { return progress_.labelCalcolo; }
  QToolButton* ImageHelp() const { return imageHelp_; }
  // The "<--Canc." grid, when the condition clears row by row.
  FlexGrid* MSFlCancella() const { return clearCells_; }
  // The caption over level boxes that stand beside the grid, or the name of
  // the row under the pointer.
  QLabel* Label1() const { return label1_; }

  ValueCellEditorModel& Model() { return model_; }
  // The background of value v's cell in `row`.
  std::int32_t CellColour(int v, int row = 0) const;

  // --- live recount ---
  Byte RecountOwnerCode() const override;
  void PrepareRun() override;
  void ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) override;
  void RunFinished() override;

 protected:
  // --- what a window with its own grids beside the value grid extends ---
  // Before each live run (default: the rows without a marked value out of
  // play for the run).
  virtual void BeforeRun();
  // "OK" accepted (default: the confirmed close of the model and, on a
  // change, MarkConditionsChanged); "Annulla" after the copies are back.
  virtual void Confirmed();
  virtual void Cancelled() {}
  // The selected row's statistics or distribution were just shown.
  virtual void SelectedRowShown() {}
  // The archive statistics of the row of `id` (default: every draw of the
  // working archive, valued by the condition's DrawValue).
  virtual ValueCellStatistics ArchiveStatistics(int id);
  // The search settings have just closed, before the statistics follow.
  virtual void AfterSearchSettings() {}
  // After an edit of the window's own: the live recount when one is due,
  // then the statistics when they are shown.
  void RefreshAfterEdit();
  void MarkPending() { changesPending_ = true; }
  int SelectedRow() const { return selectedRow_; }
  void SelectRow(int row) { selectedRow_ = row; }
  bool StatisticsShown() const { return statisticsShown_; }
  // Repaints the value cells, activation cells and level boxes from the model.
  void RepaintValueGrid() {
    for (int r = 0; r < model_.RowCount(); ++r) SetSwitch(r, model_.Active(r));
    FillValueCells();
  }
  QGroupBox* ConditionFrame() const { return framCondizione_; }
  // The row's activation as the window shows it (its box, cell or switch)
  // and set from code without the handler of a user's change.
  bool SwitchOn(int row) const;
  void SetSwitch(int row, bool on);
  // The live recount when an edit is pending ("Distr.Sistema" after it).
  void RecountIfChanged();
  bool ChangesPending() const { return changesPending_; }
  void RefreshStatisticsIfShown();
  // The archive statistics of the selected row, shown or not.
  void ComputeArchiveStatistics();
  void ShowSystemDistribution();
  bool Editable(int row, int v) const { return v <= model_.Last(row); }

  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool KeepOpen(bool ok) override;
  void Closing(bool ok) override;
  bool SettlePendingRecount(bool ok) override;
  int HelpTopic() const override;

 private:
  void BuildControls();
  void Load();
  void FillValueCells();
  void SetupStatisticsGrids();
  void PaintCell(int row, int v);
  void PaintActivationCell(int row);
  int FirstValueColumn() const { return condition_.rowLabelColumn ? 1 : 0; }
  int ValueColumn(int v) const { return v - condition_.firstValue + FirstValueColumn(); }
  // The value of a column of `row`; none for the label and activation
  // columns and past the row's last value.
  std::optional<int> ValueOfColumn(int row, int col) const;
  // Rows spread over grids: each grid holds RowsPerGrid consecutive rows.
  int RowsPerGrid() const;
  // The last value column of grid g: that of its longest row (the cells of
  // a shorter row read "--" past its last value).
  int LastOfGrid(int g) const;
  FlexGrid* GridOfRow(int row) const;
  int GridRow(int row) const { return row % RowsPerGrid(); }
  // The row of grid g's current cell.
  int CurrentRow(int g) const;
  void ShowRowName(int row);
  int ActivationColumn() const { return FirstValueColumn() + condition_.ValueCount(); }
  void OnClearRow(int row);
  void ShowLevel(int row, int v);
  void MoveCursor(int row, int col);
  void ApplyCellAction(int g, CellAction action);
  void OnCellClick(int g);
  void OnCellKey(int g, int ascii);
  void OnCellMouseMove(int g, Qt::MouseButtons buttons, int gridRow, int col);
  void OnCellRowChange(int g);
  void OnLevelChosen(int row, int v, int index);
  void OnActivation(int row, bool on);
  void OnClear();
  void ToggleStatistics();
  void OnSearchSettings();
  void OnYearGridClick();
  void LayOut();

  const ValueCellCondition& condition_;
  ValueCellEditorModel model_;

  QGroupBox* framCondizione_ = nullptr;
  std::vector<QGroupBox*> gridFrames_;
  FlexGrid* cells_ = nullptr;  // the first grid
  std::vector<FlexGrid*> grids_;
  std::vector<std::vector<QComboBox*>> combos_;  // [row][v - firstValue]
  std::vector<QCheckBox*> checks_;
  std::vector<bool> activationCells_;  // what the activation cells show
  std::vector<bool> activationToggled_;  // the user switched the row since opening
  std::array<QPushButton*, 7> cancella_{};
  QGroupBox* frame1_ = nullptr;
  QGroupBox* frame3_ = nullptr;
  FlexGrid* stats_ = nullptr;
  FlexGrid* years_ = nullptr;
  RecountProgressFrame progress_;
  QToolButton* imageHelp_ = nullptr;
  FlexGrid* clearCells_ = nullptr;
  QLabel* label1_ = nullptr;

  int selectedRow_ = 0;       // the row whose statistics are shown
  int rowLabelTwips_ = 0;     // the row names' column, wide enough for each
  bool changesPending_ = false;  // an edit the live recount has not taken yet
  bool fillingCombos_ = false;   // the program sets the level boxes
  bool loading_ = false;
  bool moving_ = false;          // the program moves the current cell
  bool dragPainted_ = false;     // a drag painted cells: the click that ends it does nothing
  bool liveRecount_ = false;     // "Calcolo Immediato:" was on at opening
  bool statisticsShown_ = false;
  std::string archiveNoticeTold_;  // the damaged archive, told once
  int sortOrder_ = 0;            // the year grid's last sort code
  // A window taller than a small screen: its controls on a page that scrolls.
  ScrollingPage page_;
  int pageWindowWidth_ = 0;  // the window's width for the page and its bar
  bool gridsInARow_ = false;  // the value grids put one after the other in the Tab order
};

}  // namespace kvt
