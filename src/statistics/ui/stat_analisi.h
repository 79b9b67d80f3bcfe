// "Analisi sulle Combinazioni:" (`StatAnalisi`): the numbers marked on a
// quadrant of the 55 are analysed over the working archive after every
// change: their exits, the measures, the exits per year and the numbers
// drawn together with them.
#pragma once

#include <array>
#include <cstdint>

#include "statistics/chosen_analysis.h"
#include "statistics/ui/statistics_window.h"

class QPushButton;

namespace kvt {

class StatAnalisi : public StatisticsWindow {
  Q_OBJECT
 public:
  StatAnalisi(ProgramState& state, StatisticsLinks links);

  FlexGrid* MSFQuadrante() const { return quadrante_; }
  FlexGrid* MSFlUscite() const { return uscite_; }
  FlexGrid* MSFDettagli() const { return dettagli_; }
  FlexGrid* MSFlAnnoUscite() const { return anni_; }
  FlexGrid* MSFInsieme() const { return insieme_; }
  QPushButton* AggElim(int i) const { return aggElim_[static_cast<std::size_t>(i)]; }
  QPushButton* Com() const { return com_; }
  QPushButton* CommComputer() const { return close_; }
  bool Chosen(int n) const { return chosen_[static_cast<std::size_t>(n)]; }

  // A left click on the quadrant's cell (an empty cell does nothing).
  void ClickNumber(int row, int col);
  // A key on the quadrant's current cell.
  void QuadrantKey(int keyAscii);
  void AnalyseChosenNumbers();
  void AggElim_Click(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PrepareAnalysisGrids();
  void ColourCell(int n);
  void MarkChosenCell(int n, bool choose);

  std::array<bool, 56> chosen_{};
  std::array<std::uint8_t, 4> sortToggles_{};
  FlexGrid* quadrante_ = nullptr;
  FlexGrid* uscite_ = nullptr;
  FlexGrid* dettagli_ = nullptr;
  FlexGrid* anni_ = nullptr;
  FlexGrid* insieme_ = nullptr;
  std::array<QPushButton*, 4> aggElim_{};
  QPushButton* com_ = nullptr;
  QPushButton* close_ = nullptr;
  QWidget* help_ = nullptr;  // ImageHelp
};

void OpenStatAnalisi(ProgramState& state, QMdiArea* area, const StatisticsLinks& links);

}  // namespace kvt
