// "Confronta colonne vincenti" (CondizUguVerticale) on the value-cell frame:
// conditions 46 and 47 in two rows with their level boxes and "Attivazione"
// boxes, the choice of how many last draws they compare with (HScroll1),
// the stretch "Da:"/"A:" of the archive that the statistics cover, and the
// viewer of the consecutive winning columns ending at "A:", whose count is
// the depth of the statistics' groups.
#pragma once

#include <array>

#include "conditions/editors/recent_draw_conditions.h"
#include "conditions/editors/ui/value_cell_editor.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace kvt {

class CondizUguVerticale : public ValueCellEditor {
 public:
  CondizUguVerticale(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

  // Controls, by their names.
  QComboBox* CombRec2(int v) const { return CombRec(v, 1); }
  QScrollBar* HScroll1() const { return hScroll1_; }
  QLabel* Label1() const { return label1_; }
  QLabel* Label2() const { return label2_; }
  QGroupBox* Frame2() const { return frame2_; }
  QGroupBox* Frame4() const { return frame4_; }
  QLineEdit* TextColUsc2(int i) const { return boxes_[static_cast<std::size_t>(i)]; }
  QScrollBar* Scrol1(int i) const { return scrolls_[static_cast<std::size_t>(i)]; }
  QPushButton* CommVai() const { return commVai_; }
  FlexGrid* MSFlCVincenti() const { return viewer_; }
  int ViewerCount() const { return viewerCount_; }

  void ShowWinningColumns();

 protected:
  void BeforeRun() override;
  void Confirmed() override;
  void Cancelled() override;
  ValueCellStatistics ArchiveStatistics(int id) override;
  void AfterSearchSettings() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildOwnControls();
  void OnScroll(int i, int value);
  void OnBoxChanged(int i);
  // Leaving "Da:" or "A:" puts them in order.
  void OnLeave(int i);
  std::int32_t BoxValue(int i) const;
  // The recent numbers from the last draws up to VerticalCompareLast.
  void RebuildRecentNumbers();

  QScrollBar* hScroll1_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  QGroupBox* frame4_ = nullptr;
  std::array<QLineEdit*, 2> boxes_{};
  std::array<QScrollBar*, 3> scrolls_{};
  QPushButton* commVai_ = nullptr;
  FlexGrid* viewer_ = nullptr;

  int viewerCount_ = 0;
  std::string viewerCountDamage_;  // why the count file did not read whole (empty when it did)
  bool opening_ = true;      // HScroll1 set by the opening starts no recount
  std::array<bool, 2> checkTyped_{true, true};  // a discarded key stops the box's check
  bool settingBox_ = false;  // the program writes a box
  std::array<Long, 57> openingRecent_{};
  Integer openingCompared_ = 0;
};

// Shows CondizUguVerticale modally.
void OpenCondizUguVerticale(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

}  // namespace kvt
