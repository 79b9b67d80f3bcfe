// The ambata delay-sum editor "Ritardo Somma Ambata" (id 141): the
// value-table editor window configured by the delay sum, whose statistics
// panel also shows the last winning column of the working archive with the
// delays of its five numbers.
#pragma once

#include <array>

#include "conditions/editors/ambata_delay_sum.h"
#include "conditions/editors/ui/value_table_editor.h"

class QGroupBox;
class QLabel;

namespace kvt {

class CondizAmbata : public ValueTableEditor {
  Q_OBJECT
 public:
  CondizAmbata(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

  QGroupBox* Frame2() const { return frame2_; }
  QGroupBox* Frame5() const { return frame5_; }
  QLabel* Label1() const { return label1_; }
  QLabel* Label4() const { return label4_; }
  QLabel* LabelS(int i) const { return labelS_[static_cast<std::size_t>(i)]; }
  QLabel* ComAttesa() const { return comAttesa_; }

 protected:
  void ComputeArchiveStatistics() override;
  void StatisticsPanelClosed() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  static const AmbataDelaySumCondition& Condition();
  void PlaceOwnControls();

  QGroupBox* frame2_ = nullptr;
  QGroupBox* frame5_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label4_ = nullptr;
  std::array<QLabel*, 6> labelS_{};
  QLabel* comAttesa_ = nullptr;
};

// Shows it modally; returns when it has closed.
void OpenCondizAmbata(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

}  // namespace kvt
