// "Somma + Somma Picchetto" (id 143): a list of entries, each a set of
// numbers picked on the pad, summed plainly or by their values in one of the
// ten picchetti, with five OR rows of accepted and recovery intervals typed
// in the interval range editor. The list goes into the condition's tables on
// "OK" (after its checks) and for each live recount; "Annulla" puts back the
// tables found at opening. Panels are saved to and appended from
// picchetto\<name>.txt.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "conditions/editors/picchetto_panels.h"
#include "conditions/editors/picchetto_sum_list.h"
#include "conditions/editors/ui/editor_frame_parts.h"
#include "conditions/editors/ui/rule_editor_dialog.h"
#include "conditions/engine/recount_controller.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kvt {

class FlexGrid;
class IntervalRangeEditor;

class PicchettoSomma : public RuleEditorDialog {
 public:
  PicchettoSomma(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);
  ~PicchettoSomma() override;

  // The windows it opens; tests replace them.
  // The picchetto window hands back where each picchetto went.
  std::function<std::array<int, 10>()> openPicchettoTables;
  std::function<std::optional<std::string>()> pickPanel;

  FlexGrid* MSFGrande() const { return list_; }
  FlexGrid* MSFQuadrante() const { return pad_; }
  FlexGrid* Picchetto90() const { return values_; }
  IntervalRangeEditor* Intervals() const { return intervals_; }
  QCheckBox* CheckCol() const { return checkCol_; }
  QPushButton* Cancella(int i) const { return cancella_[static_cast<std::size_t>(i)]; }
  QRadioButton* Option1(int i) const { return option1_[static_cast<std::size_t>(i)]; }
  QRadioButton* Option2(int i) const { return option2_[static_cast<std::size_t>(i)]; }
  QGroupBox* Frame1() const { return frame1_; }
  QGroupBox* Frame2() const { return frame2_; }
  QLabel* Texstat() const { return texstat_; }
  QFrame* FramSviluppo() const { return progress_.frame; }
  int CurrentEntry() const { return currentEntry_; }
  const PicchettoSumList& EntryList() const { return entries_; }

  // Pad actions on number n: 0 toggle, 1 remove, 2 add (as a click or key).
  void PadClick(int n);
  void DeleteEntries(int lo, int hi, bool ask = true);
  void SavePanel();
  void OpenPanel();

  // --- live recount ---
  Byte RecountOwnerCode() const override;
  void PrepareRun() override;
  void ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) override;
  void RunFinished() override;

 protected:
  bool AllowClose(bool ok) override;
  void Closing(bool ok) override;
  bool SettlePendingRecount(bool ok) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void Load();
  void FillPanelGrids();
  void WriteListRow(int row);
  void LoadEntry();
  void StoreEntryNumbers();
  void ShowEntryIntervals();
  void PaintPad();
  void ShowPicchettoValues();
  void LayoutPicchettoGrid();
  void ApplyPadAction(int n, int action);
  void AfterPadEdit();
  void SetMode(int mode);
  void MoveListCursor(int row);
  void RecountIfChanged();
  bool CommitEntryList();
  std::vector<int> EntrySet() const;

  FlexGrid* list_ = nullptr;
  FlexGrid* pad_ = nullptr;
  FlexGrid* values_ = nullptr;
  IntervalRangeEditor* intervals_ = nullptr;
  QCheckBox* checkCol_ = nullptr;
  std::array<QPushButton*, 8> cancella_{};
  std::array<QRadioButton*, 2> option1_{};
  std::array<QRadioButton*, 11> option2_{};
  QGroupBox* frame1_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  QLabel* texstat_ = nullptr;
  RecountProgressFrame progress_;

  PicchettoSumList entries_;
  int currentEntry_ = 1;
  int lastEntryRow_ = 0;
  std::array<Byte, 57> entryNumbers_{};
  int shownMode_ = 1;
  int chosenPicchetto_ = 1;
  bool internalChange_ = false;
  bool movingEntryRow_ = false;
  bool changesPending_ = false;
  bool liveRecount_ = false;
  bool padPainted_ = false;
  int highlightRow_ = -1;
  // The tables at opening, for "Annulla".
  PicchettoPanel atOpening_;
  std::string lastPanelName_;
};

void OpenPicchettoSomma(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

}  // namespace kvt
