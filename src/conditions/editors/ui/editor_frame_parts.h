// The progress frame of a condition editor's live recount, shared by the
// value editors, the filter-column windows and the quadri window; the style
// of the editors' level boxes.
#pragma once

#include <cstdint>

#include <QString>

#include "core/state/basic_types.h"

class QComboBox;
class QFrame;
class QLabel;
class QWidget;

namespace kvt {

// A level box with a narrow arrow, so that "----" shows whole in a box as
// wide as the value cell over it; `background`, when not empty, is the
// box's colour.
void NarrowLevelBox(QComboBox* box, const QString& background = {});

// `FramSviluppo`, hidden until the editor finds "Calcolo Immediato:" on, with
// the bar `PictCalcolo` (its width is the progress) over its track, the
// column count `LabSegno` and the fixed label `LabelCalcolo`.
struct RecountProgressFrame {
  QFrame* frame = nullptr;
  QLabel* pictCalcolo = nullptr;
  QLabel* labSegno = nullptr;
  QLabel* labelCalcolo = nullptr;

  // The value editors' frame: the bar over its track, the column count and
  // the fixed label `LabelCalcolo` under them.
  static RecountProgressFrame Build(QWidget* parent, int leftTwips, int topTwips);
  // The filter-column and quadri windows' framed panel: the track itself is
  // `LabelCalcolo`, the column count is bold Arial on light orange.
  static RecountProgressFrame BuildPanel(QWidget* parent, int leftTwips, int topTwips);
  // Before each run: the bar back to 30 twips.
  void StartRun();
  // During a run: the bar at done / total of its track, the columns so far.
  void ShowProgress(Byte recountOwner, std::int64_t done, std::int64_t total, Long columns);
  // "Sistema" and the column count.
  void ShowColumns(Long columns);
};

}  // namespace kvt
