// The colour frame "Nuovi Colori:" of the receipts: option buttons naming
// the receipt elements, the 8 × 5 palette grid MSFlexColore and its own
// "Chiudi". The frame keeps ColourTarget (the option last clicked) and, on
// a click or a change of the palette's current cell, reports the current
// cell's colour for that target through ColourChosen; the window gives it
// to its elements. While the palette is filled the target is 100 and
// nothing is reported.
//
// Built once; each window configures it with ColourFrameLayout:
//   - the shop receipt (InposCedolina): options 0..11, ReceiptFrameLayout();
//   - the receipts on slips: options 0, 1, 3..9, the frame 3315 × 2940;
//   - the pyramid window: its options 0..10 and palette.firstRow =
//     kPyramidPaletteFirstRow;
//   - the crossword receipt's panel: its options 0..10.
// A code the window does not list is never reported.
#pragma once

#include <QGroupBox>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class QPushButton;
class QRadioButton;

namespace kvt {

class FlexGrid;

struct ColourOption {
  int code;
  QString caption;
  QRect place;  // twips inside the frame
};

struct ColourFrameLayout {
  QString caption = "Nuovi Colori:";
  QRect frame;  // twips in the parent
  std::vector<ColourOption> options;
  QRect closeButton{120, 3120, 735, 270};
  QRect palette{1755, 120, 1515, 2750};
  std::optional<std::array<std::int32_t, 5>> firstRow;  // a palette's own first row
};

// The shop receipt's frame: 12 options at 240 + 240 × code.
ColourFrameLayout ReceiptFrameLayout();

class ReceiptColourFrame : public QGroupBox {
  Q_OBJECT
 public:
  ReceiptColourFrame(const ColourFrameLayout& layout, QWidget* parent);

  FlexGrid* MSFlexColore() const { return grid_; }
  QRadioButton* OptColora(int code) const;
  QPushButton* ComChiudi() const { return close_; }
  int ColourTarget() const { return target_; }
  void SetColourTarget(int code);

  // Sizes and paints the palette; the target ends at 0, the current cell
  // at row 7, column 4.
  void FillColourPalette();
  // Reports the current cell's colour for the target, when the window
  // offers it.
  void ApplyChosenColour();
  // Enables or disables the option of a code.
  void SetOptionEnabled(int code, bool enabled);

 signals:
  void ColourChosen(int target, std::int32_t colour);

 private:
  ColourFrameLayout layout_;
  FlexGrid* grid_ = nullptr;
  QPushButton* close_ = nullptr;
  std::map<int, QRadioButton*> options_;
  int target_ = 0;
};

}  // namespace kvt
