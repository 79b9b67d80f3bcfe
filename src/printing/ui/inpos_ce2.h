// The receipts-on-slips window "Anteprima Cedolina Schedine:" (InposCe2):
// the receipt printed straight onto a betting slip in the printer. It holds
// two copies of the receipt, a portrait one for slips fed vertically and a
// landscape one for slips fed horizontally (SlipPrintFlag picks one), shown
// over a picture of the slip; two offset bars per copy move it until it
// matches the slip, and the offsets are kept with the picture choice
// (nomefoto.txt). "Stampa Cedoline" prints the window's image, one receipt a
// page, on the printer SlipReceiptPrinterName.
#pragma once


#include <array>
#include <memory>

#include "printing/receipt_content.h"
#include "printing/ui/receipt_dialog.h"
#include "printing/receipt_colours.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace kvt {

struct ProgramState;
class PrinterSurface;
class PrintUi;
class PictureChoice;
class ReceiptColourFrame;

class InposCe2 : public ReceiptDialog {
  Q_OBJECT
 public:
  InposCe2(ProgramState& state, QWidget* parent = nullptr, PrinterSurface* printer = nullptr,
           PrintUi* printUi = nullptr);
  ~InposCe2() override;

  // One copy of the receipt: the landscape copy's controls, or with the
  // final X those of the portrait copy.
  struct Copy {
    QWidget* FramSchedina = nullptr;
    QLabel* ImagSchedina = nullptr;
    QWidget* Frame1 = nullptr;
    QWidget* Frame2 = nullptr;
    std::array<QLabel*, 56> LabSqadraPro{};
    std::array<QLabel*, 11> LabCondiz{};
    QLabel* LabQSana = nullptr;
    QLabel* LabQuot = nullptr;
    QLabel* LabQuota1 = nullptr;
    QLabel* LabQuota2 = nullptr;
    QFrame* Line1 = nullptr;
    QLabel* LabCosto = nullptr;
    QLabel* LabCondCosto = nullptr;
    QScrollBar* HScr = nullptr;  // HScrDS / HScrDSX
    QScrollBar* VScr = nullptr;  // VScroSG / VScroSGX
  };
  const Copy& Landscape() const { return copies_[1]; }
  const Copy& Portrait() const { return copies_[0]; }

  QWidget* FramControlli() const { return controls_; }
  QPushButton* StampaSinglSistemi() const { return print_; }
  QComboBox* Combo1() const { return printers_; }
  QPushButton* ComPropieta() const { return properties_; }
  ReceiptColourFrame* Frame7() const { return colours_; }
  PictureChoice* Pictures() const { return pictures_; }
  const ReceiptData& Data() const { return data_; }

  // The slip layout: 0 the portrait copy and its bars, 1 the landscape copy
  // and its bars; any other kind only sets SlipPrintFlag.
  void SetSlipLayout(int kind);
  void ShowReceiptLayout();
  // "Stampa Cedoline": asks, then prints on "Sì".
  void PrintCommand();
  void PrintReceiptOnSlip();
  // False (told) when the colours file could not be written, or when it did
  // not read whole and the user kept it.
  bool SaveReceiptColours();
  void LoadReceiptColours();
  bool PrintsAtOnce() const;

 private:
  void BuildCopy(int which);
  void BuildControls();
  void Load();
  void PlaceBars();
  void ShowReceiptNumbers();
  void FillReceiptTexts();
  QRect CostBand(const Copy& c) const;
  void ApplyColour(int target, std::int32_t colour);
  void ApplyColourLine(int line, std::int32_t colour);
  void SetBarsOf(int which, bool visible);
  void SetBackground(bool white);

  ProgramState& s_;
  ColourFileRead coloursRead_;  // the colours file as the window read it
  ReceiptData data_;

  std::array<Copy, 2> copies_;  // 0 portrait (X), 1 landscape
  QWidget* controls_ = nullptr;
  QPushButton* print_ = nullptr;
  QComboBox* printers_ = nullptr;
  QPushButton* properties_ = nullptr;
  PictureChoice* pictures_ = nullptr;
};

// Opens the window modally; with MsgTitle "1" the receipt is printed at
// once, the window closes and MsgTitle is emptied.
void ShowInposCe2(ProgramState& state, QWidget* parent, PrinterSurface* printer = nullptr, PrintUi* printUi = nullptr);

}  // namespace kvt
