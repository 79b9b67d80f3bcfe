// The progress frame of a condition editor's live recount, shared by the
// editor windows.
#pragma once

#include <cstdint>

#include "core/state/basic_types.h"

class QFrame;
class QLabel;
class QWidget;

namespace kvt {

// `FramSviluppo`, hidden until the editor finds "Calcolo Immediato:" on, with
// the bar `PictCalcolo` (its width is the progress) over its track, the
// column count `LabSegno` and the fixed label `LabelCalcolo`.
struct RecountProgressFrame {
  QFrame* frame = nullptr;
  QLabel* pictCalcolo = nullptr;
  QLabel* labSegno = nullptr;
  QLabel* labelCalcolo = nullptr;

  static RecountProgressFrame Build(QWidget* parent, int leftTwips, int topTwips);
  // Before each run: the bar back to 30 twips.
  void StartRun();
  // During a run: the bar at done / total of its track, the columns so far.
  void ShowProgress(Byte recountOwner, std::int64_t done, std::int64_t total, Long columns);
  // "Sistema" and the column count.
  void ShowColumns(Long columns);
};

}  // namespace kvt
