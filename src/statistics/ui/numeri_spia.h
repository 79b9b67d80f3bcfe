// " I primi 10 numeri Spia:" (`NumeriSpia`): for every number, the ten
// numbers that come out most (or least) often in the chosen draws after a
// draw holding it.
#pragma once

#include <array>
#include <vector>

#include "statistics/spy_numbers.h"
#include "statistics/ui/statistics_window.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kvt {

class NumeriSpia : public StatisticsWindow {
  Q_OBJECT
 public:
  NumeriSpia(ProgramState& state, StatisticsLinks links);

  FlexGrid* Grid() const { return grid_; }
  QCheckBox* CheckQaleEstr(int k) const { return checks_[static_cast<std::size_t>(k - 1)]; }
  QRadioButton* OptionPiu() const { return optionPiu_; }
  QRadioButton* Option2Meno() const { return option2Meno_; }
  QLabel* Label(int i) const { return labels_[static_cast<std::size_t>(i)]; }
  QPushButton* Com() const { return com_; }
  QPushButton* ComAttesa() const { return comAttesa_; }
  int SpyDrawCount() const { return static_cast<int>(draws_.size()); }

  void LoadSpyDraws();
  void ComputeSpyNumbers();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowResult(const SpyResult& r, bool mostFrequent);

  std::vector<StatDraw> draws_;
  FlexGrid* grid_ = nullptr;
  QGroupBox* frameChecks_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  std::array<QCheckBox*, 5> checks_{};
  QRadioButton* optionPiu_ = nullptr;
  QRadioButton* option2Meno_ = nullptr;
  std::array<QLabel*, 5> labels_{};  // Label1..Label4 (0 unused)
  QPushButton* com_ = nullptr;
  QPushButton* comAttesa_ = nullptr;
  QPushButton* cancella_ = nullptr;
};

void OpenNumeriSpia(ProgramState& state, QMdiArea* area, const StatisticsLinks& links);

}  // namespace kvt
