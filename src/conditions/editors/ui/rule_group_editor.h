// The one window of the links ("Link:", form Links) and of the points quadri
// ("Punti tra Condizioni:", form LinksPunti): one group shown at a time, the
// conditions in play beside its members, its range, the overall limits, the
// statistics over the working archive, and "OK"/"Annulla" over copies taken
// at opening. The kind picks the tables, the texts and the statistics.
#pragma once

#include <array>
#include <string>

#include "conditions/editors/rule_groups.h"
#include "conditions/editors/ui/rule_editor_dialog.h"
#include "conditions/engine/recount_controller.h"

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

class RuleGroupEditor : public RuleEditorDialog {
  Q_OBJECT
 public:
  RuleGroupEditor(RuleGroupKind kind, ProgramState& state, RuleEditorServices& services,
                  QWidget* parent = nullptr);

  static constexpr int kLeftSlot = 111;
  static constexpr int kTopSlot = 112;

  RuleGroupKind Kind() const { return kind_; }
  int ShownGroup() const { return shown_; }
  int MemberCount() const { return memberCount_; }
  bool StatisticsShown() const { return statisticsShown_; }
  const std::array<std::string, 201>& ConditionNames() const { return names_; }

  FlexGrid* MSFLink1() const { return grid1_; }
  FlexGrid* MSFLink2() const { return grid2_; }
  FlexGrid* MSFColFilRis() const { return stats_; }
  QComboBox* Combo1(int i) const { return combo1_[static_cast<std::size_t>(i)]; }
  QComboBox* CombTra(int i) const { return combTra_[static_cast<std::size_t>(i)]; }  // links only
  QComboBox* CombTraL(int i) const { return combTraL_[static_cast<std::size_t>(i)]; }
  QPushButton* ComTogAgg(int i) const { return buttons_[static_cast<std::size_t>(i)]; }
  QPushButton* CommOkAnn(int i) const { return i == 0 ? cancel_ : ok_; }
  QLabel* LabLinkNum() const { return labLinkNum_; }
  QLabel* Label1(int i) const { return label1_[static_cast<std::size_t>(i)]; }
  QLabel* LabSt() const { return labSt_; }  // points only
  QGroupBox* Frame1(int i) const { return frames_[static_cast<std::size_t>(i)]; }
  QFrame* FramSviluppo() const { return progressFrame_; }
  QLabel* LabSegno() const { return labSegno_; }
  QToolButton* ImageHelp() const { return help_; }

  // The routines of the condition lists.
  void FillGrids();
  void MoveConditionIntoGroup();
  void MoveConditionOutOfGroup();
  void ShowStatistics();
  void OpenEditorOfCondition(int id);
  ~RuleGroupEditor() override;

  // The live re-development's steps for this window: each run starts from
  // the in-use flags and the per-condition index rebuilt from the members.
  Byte RecountOwnerCode() const override;
  void PrepareRun() override;
  void ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) override;

 protected:
  int HelpTopic() const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsLinks() const { return kind_ == RuleGroupKind::Links; }
  void BuildControls();
  void Load();
  void PrepareStatisticsGrid();
  void Compact();
  void RangeRefresh();
  void Move(bool intoGroup);
  void ButtonClicked(int index);
  void Step(int delta);
  void Sort();
  void ToggleStatistics();
  void ComboChosen(int pair, int box);
  void RecountIfPending();
  void SetComboNumber(QComboBox* box, long long value);
  void PaintCurrent(FlexGrid* grid, bool highlight);
  void OnRowColChange(FlexGrid* grid);
  void CloseWithButton(bool ok);
  void Closing(bool ok) override;
  bool SettlePendingRecount(bool ok) override;

  RuleGroupKind kind_;
  std::array<std::string, 201> names_;
  RuleGroupCopy copy_;

  FlexGrid* grid1_ = nullptr;
  FlexGrid* grid2_ = nullptr;
  FlexGrid* stats_ = nullptr;
  std::array<QComboBox*, 2> combo1_{};
  std::array<QComboBox*, 2> combTra_{};
  std::array<QComboBox*, 2> combTraL_{};
  std::array<QPushButton*, 7> buttons_{};
  std::array<QLabel*, 5> label1_{};
  std::array<QGroupBox*, 6> frames_{};
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QLabel* labLinkNum_ = nullptr;
  QLabel* labSt_ = nullptr;
  QFrame* progressFrame_ = nullptr;
  QLabel* pict_ = nullptr;
  QLabel* labSegno_ = nullptr;
  QToolButton* help_ = nullptr;

  int shown_ = 1;
  int memberCount_ = 0;
  int moveSource_ = 1;
  int rangeComboState_ = 0;
  std::array<long long, 6> recountedRanges_{};
  bool recountPending_ = false;
  bool statisticsShown_ = false;
  std::string archiveNoticeTold_;  // the damaged archive, told once
  bool liveRecount_ = false;
  bool painting_ = false;
};

// Show the editors modally; each returns when its window has closed.
void OpenLinkEditor(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);
void OpenPointsEditor(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

}  // namespace kvt
