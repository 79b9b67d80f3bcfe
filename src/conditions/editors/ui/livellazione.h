// "Imposta livelli:": the least and greatest hits of each recovery level and
// the mixed-level groups. Every edit goes into the program-wide tables at
// once; "Annulla" and the close box put back the copies taken at opening.
#pragma once

#include <cstdint>

#include "conditions/editors/ui/rule_editor_dialog.h"
#include "conditions/engine/recount_controller.h"
#include "core/bounded_array.h"
#include "core/state/basic_types.h"

// The header uses these Qt widgets only through pointers, so forward declarations are enough here;
// a source that calls methods on what an accessor returns must include the widget's own header.
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kvt {

class FlexGrid;
class RuleEditorServices;
struct ProgramState;

class Livellazione : public RuleEditorDialog {
  Q_OBJECT
 public:
  Livellazione(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

  static constexpr int kLeftSlot = 23;
  static constexpr int kTopSlot = 24;
  static constexpr int kHelpTopic = 2034;

  FlexGrid* MSFLivello() const { return level_; }
  FlexGrid* MSFLiv2() const { return mixed_; }
  QLineEdit* ListUna() const { return listUna_; }
  QLineEdit* ListDue() const { return listDue_; }
  // Only index 0 picks the cancel button. Every other value gives the OK button with no range
  // check, so ComButt(1) and ComButt(7) return the same pointer.
  QPushButton* ComButt(int i) const { return i == 0 ? cancel_ : ok_; }
  QFrame* FramSviluppo() const { return progressFrame_; }
  QLabel* LabSegno() const { return labSegno_; }
  QLabel* PictCalcolo() const { return pict_; }
  QToolButton* ImageHelp() const { return help_; }
  // Hands out a reference to the member, not a copy: later changes to the counts show through it,
  // and it must not be kept beyond the window's life.
  const Bounded<Long, 0, 40>& LevelCellCounts() const { return cells_; }
  bool RecountPending() const { return recountPending_; }

  ~Livellazione() override;

  // The live re-development's steps for this window.
  Byte RecountOwnerCode() const override;
  void PrepareRun() override;
  void ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) override;

  // The grid routines.
  void OpenLevelEdit();
  void OpenMixedEdit();
  void CommitLevelEdit();
  void CommitMixedEdit();
  void ToggleLevelInMixedGroup();
  void RefreshMixedSums();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  int HelpTopic() const override { return kHelpTopic; }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Load();
  void CountLevelCellsIntoGrids();
  void LayoutMixedGrid();
  void PaintCell(FlexGrid* grid, int row, int col, std::int32_t colour);
  void RefreshMixedSum(int group, bool clearFirst);
  void Commit(bool mixed);
  void RecountIfPending();
  void RunLiveRecount();
  // Private although it overrides a base virtual, as is the next method: both are reached through
  // RuleEditorDialog, not by code that holds a Livellazione.
  void Closing(bool ok) override;
  bool SettlePendingRecount(bool ok) override;
  // From here on, a single handler takes a flag for the grid concerned, where the public routines
  // have one method for each grid.
  void OnGridCellChange(bool mixed);
  void OnGridSelChange(bool mixed);
  void OpenEdit(bool mixed);
  void HideEdit(QLineEdit* box);
  void EditLostFocus(bool mixed);
  bool IsLimitCell(bool mixed, int row, int col) const;

  // Every widget pointer starts null, so the accessors above return null until the widget behind
  // them has been assigned.
  FlexGrid* level_ = nullptr;
  FlexGrid* mixed_ = nullptr;
  QLineEdit* listUna_ = nullptr;
  QLineEdit* listDue_ = nullptr;
  QFrame* frame1_ = nullptr;
  QFrame* progressFrame_ = nullptr;
  QLabel* track_ = nullptr;
  QLabel* pict_ = nullptr;
  QLabel* labSegno_ = nullptr;
  QLabel* labSegno9Piu_ = nullptr;
  QLabel* label1_ = nullptr;
  QToolButton* help_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* ok_ = nullptr;

  // Held by value, so edits to the program's tables leave them untouched. Limits and matrix share
  // the index range 0 to 40.
  Bounded<Long, 0, 40> savedLevelMin_, savedLevelMax_, savedMixedMin_, savedMixedMax_;
  Bounded2<Byte, 0, 40, 0, 40> savedMatrix_;
  Bounded<Long, 0, 40> cells_;
  // False on construction; code outside can read it through RecountPending() but not set it.
  bool recountPending_ = false;
  bool liveRecount_ = false;
  bool doubleClickOpened_ = false;
  Long selectedLevelMin_ = 0, selectedLevelMax_ = 0, selectedMixedMin_ = 0, selectedMixedMax_ = 0;
  int prevLevelRow_ = 1, prevLevelCol_ = 1, prevMixedRow_ = 1, prevMixedCol_ = 1;
};

// Shows the level editor modally; returns when it has closed.
void OpenLevelEditor(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

}  // namespace kvt
