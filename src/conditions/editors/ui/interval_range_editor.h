// The interval range editor: the grid MSFPunti of interval rows, the one
// floating edit box Text1 laid over the bound cell being typed, and a level
// box CombRec per row over the level column. Every keystroke is committed
// to the owner's table at once (CommitCellText); the owner's "OK" runs
// CheckIntervalOrder and its confirmed close CheckRowsOnClose.
//
// An owner gives the grid's shape and rules (IntervalGridConfig, see
// interval_ranges.h for the pair-delay sums, the ambata and various-delays
// editors and the picchetto-sum panel), its table (IntervalTableAccess) and
// three hooks: `changed` (ChangesPending := 1), `editorLeft` (the box lost
// the focus: the owner's live recount) and `clickOpensBox` (false while the
// live-recount frame is shown: a click then opens no box, a key still does).
// `orderError` lets an owner show the refused row of its own lists.
#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "conditions/editors/interval_ranges.h"

class QComboBox;
class QLineEdit;

namespace kvt {

class FlexGrid;
struct ProgramState;

// Header colours of the accepted and the recovery bounds.
inline constexpr std::int32_t kAcceptedBoundHeader = 16776960;  // cyan
inline constexpr std::int32_t kRecoveryBoundHeader = 255;       // red

class IntervalRangeEditor : public QWidget {
 public:
  IntervalRangeEditor(ProgramState& state, const IntervalGridConfig& config, IntervalTableAccess table,
                      QWidget* parent);

  std::function<void()> changed;
  std::function<void()> editorLeft;
  std::function<bool()> clickOpensBox;
  std::function<void(int row)> orderError;

  FlexGrid* MSFPunti() const { return grid_; }
  QLineEdit* Text1() const { return text1_; }
  // By the owner's index (firstComboIndex for the first interval row).
  QComboBox* CombRec(int i) const;

  // Headers, row names, level texts, colours, sizes.
  void LayoutIntervalGrid();
  // Every bound of the table into its cell, every level into its box.
  void FillIntervalGrid();
  void OpenCellEditor();
  void CommitCellText();
  // True when a pair is out of order: "Errore:" was shown (the owner's
  // IntervalErrorMark 666).
  bool CheckIntervalOrder();
  // True when the close must be refused (the owner's OkPressed cleared).
  bool CheckRowsOnClose();
  // The grid's size in twips (every column and row).
  QSize GridSizeTwips() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool IsBoundColumn(int col) const;
  void OnGridClick();
  void HideBox();
  void PlaceCombos();
  // The level box of interval row r.
  QComboBox* Combo(int row) const { return combos_[static_cast<std::size_t>(row)]; }

  ProgramState& state_;
  const IntervalGridConfig config_;
  IntervalTableAccess table_;
  FlexGrid* grid_ = nullptr;
  QLineEdit* text1_ = nullptr;
  std::vector<QComboBox*> combos_;
  bool filling_ = false;
};

}  // namespace kvt
