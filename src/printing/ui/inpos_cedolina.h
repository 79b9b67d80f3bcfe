// The receipt window "Anteprima Cedolina:" (InposCedolina): the receipt of
// the current play laid out in twips as it will be printed, with its
// picture, colours, personal line and advertising lines; "Stampa" prints a
// capture of the receipt on an A4 sheet through EasyPrint. Opened with
// MsgTitle "1" it prints at once without preview and closes.
#pragma once


#include <array>
#include <memory>

#include "printing/receipt_content.h"
#include "printing/ui/receipt_dialog.h"
#include "printing/receipt_colours.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kvt {

struct ProgramState;
class PrinterSurface;
class PrintUi;
class PictureChoice;
class ReceiptColourFrame;

class InposCedolina : public ReceiptDialog {
  Q_OBJECT
 public:
  // Without a printer the window prints on the program's printer and shows
  // the program's preview.
  InposCedolina(ProgramState& state, QWidget* parent = nullptr, PrinterSurface* printer = nullptr,
                PrintUi* printUi = nullptr);
  ~InposCedolina() override;

  // The receipt.
  QWidget* FramSchedinaX() const { return receipt_; }
  QLineEdit* TexScritta() const { return texScritta_; }
  QLabel* LabSqadraProX(int n) const { return cells_[static_cast<std::size_t>(n)]; }
  QLabel* LabCondizX(int i) const { return condiz_[static_cast<std::size_t>(i)]; }
  QWidget* Frame4X() const { return frame4_; }
  QLabel* LabQSanaX() const { return labQSana_; }
  QLabel* LabQuotX() const { return labQuot_; }
  QLabel* LabQuota1X() const { return labQuota1_; }
  QLabel* LabQuota2X() const { return labQuota2_; }
  QFrame* Line1X() const { return line1_; }
  QLabel* LabCostoX() const { return labCosto_; }
  QLabel* LabCondCostoX() const { return labCondCosto_; }
  QLabel* LabNomeGioco() const { return labNomeGioco_; }
  QLabel* Image1(int i) const { return image1_[static_cast<std::size_t>(i)]; }
  QLineEdit* TextPublicita(int i) const { return publicita_[static_cast<std::size_t>(i)]; }
  // The window's own controls.
  QToolButton* StampaSinglSistemi() const { return print_; }
  ReceiptColourFrame* Frame1() const { return colours_; }
  PictureChoice* Pictures() const { return pictures_; }
  const ReceiptData& Data() const { return data_; }

  // The text and cell colours of a receipt element, as red + 256·green +
  // 65536·blue.
  static std::int32_t TextColour(const QWidget* w);
  static std::int32_t BackColour(const QWidget* w);

  void PrintReceipt();
  // False (told) when the colours file could not be written, or when it did
  // not read whole and the user kept it.
  bool SaveReceiptColours();
  void LoadReceiptColours();
  // True when the window was opened to print at once.
  bool PrintsAtOnce() const;

 private:
  void BuildReceipt();
  void BuildControls();
  void Load();
  void ShowReceiptNumbers();
  void FillReceiptTexts();
  void LoadLinePictures();
  void ApplyColour(int target, std::int32_t colour);
  void ApplyColourLine(int line, std::int32_t colour);
  void SetPrintControlsVisible(bool visible);

  ProgramState& s_;
  ColourFileRead coloursRead_;  // the colours file as the window read it
  ReceiptData data_;

  QWidget* receipt_ = nullptr;
  QLineEdit* texScritta_ = nullptr;
  QGroupBox* frame1X_ = nullptr;
  QWidget* frame2X_ = nullptr;
  std::array<QLabel*, 56> cells_{};
  std::array<QLabel*, 11> condiz_{};
  QWidget* frame4_ = nullptr;
  QLabel* labQSana_ = nullptr;
  QLabel* labQuot_ = nullptr;
  QLabel* labQuota1_ = nullptr;
  QLabel* labQuota2_ = nullptr;
  QFrame* line1_ = nullptr;
  QLabel* labCosto_ = nullptr;
  QLabel* labCondCosto_ = nullptr;
  QLabel* labNomeGioco_ = nullptr;
  QLabel* labConvalida_ = nullptr;
  std::array<QFrame*, 2> shape1_{};
  std::array<QLabel*, 2> image1_{};
  std::array<QLineEdit*, 3> publicita_{};

  QToolButton* print_ = nullptr;
  PictureChoice* pictures_ = nullptr;
  QLabel* pictureAntePrima_ = nullptr;
};

// Opens the receipt window modally; with MsgTitle "1" the receipt is
// printed at once, the window closes and MsgTitle is emptied.
void ShowInposCedolina(ProgramState& state, QWidget* parent, PrinterSurface* printer = nullptr,
                       PrintUi* printUi = nullptr);

}  // namespace kvt
