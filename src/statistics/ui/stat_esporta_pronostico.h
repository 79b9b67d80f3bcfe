// "Esporta sul Pronostico:" (`StatEsportaPronostico`): puts the numbers of
// a run of rows of a statistics grid (the cycles' or the 55 numbers', as
// the caller chose in MsgStyle) in play in the prediction.
#pragma once

#include <QDialog>
#include <array>

#include "statistics/prediction_export.h"
#include "statistics/ui/statistics_window.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kvt {

// The grid's column 0 (row 0 the header) of the source window, opening it
// when `mode` asks for a window that is closed; empty: no grid.
using ExportSourceReader = std::function<std::vector<std::string>(ExportSourceMode mode)>;

class StatEsportaPronostico : public QDialog {
  Q_OBJECT
 public:
  StatEsportaPronostico(ProgramState& state, StatisticsLinks links, ExportSourceReader source, QWidget* parent);

  QComboBox* Combo1(int i) const { return combo1_[static_cast<std::size_t>(i)]; }
  QCheckBox* Check1() const { return check1_; }
  QPushButton* ComandiF(int i) const { return comandiF_[static_cast<std::size_t>(i)]; }
  void ExportRowsToPrediction();

 private:
  void OnComboClick(int index);

  ProgramState& s_;
  StatisticsLinks links_;
  ExportSourceReader source_;
  std::array<QComboBox*, 2> combo1_{};
  QCheckBox* check1_ = nullptr;
  std::array<QPushButton*, 2> comandiF_{};
  bool syncing_ = false;
};

// The reader of the program: the open window of the mode, `StatAnalisi4`
// opened (and its count waited for) when mode 2 finds it closed.
ExportSourceReader StatisticsGridReader(QMdiArea* area, const StatisticsLinks& links);

// Shows the dialog modally; the source mode is read from MsgStyle.
void ShowStatEsportaPronostico(ProgramState& state, QMdiArea* area, const StatisticsLinks& links, QWidget* parent);

}  // namespace kvt
