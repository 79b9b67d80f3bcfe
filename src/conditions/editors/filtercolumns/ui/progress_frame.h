// The progress frame "FramSviluppo" of the filter-column windows: the bar
// "PictCalcolo" over its track "LabelCalcolo" and the column label
// "LabSegno" that a live recount fills.
#pragma once

#include <QFrame>
#include <cstdint>

#include "core/state/basic_types.h"

class QLabel;

namespace kvt {

class EditorProgressFrame : public QFrame {
  Q_OBJECT
 public:
  // `barTwips`: the full width of the bar.
  EditorProgressFrame(int barTwips, QWidget* parent);

  QLabel* PictCalcolo() const { return pict_; }
  QLabel* LabSegno() const { return label_; }
  // The bar at its starting width (30 twips) before a run.
  void StartRun();
  void ShowProgress(std::int64_t done, std::int64_t total, Long columns);
  void ShowColumns(Long columns);

 private:
  int barTwips_;
  QLabel* track_ = nullptr;
  QLabel* pict_ = nullptr;
  QLabel* label_ = nullptr;
};

}  // namespace kvt
