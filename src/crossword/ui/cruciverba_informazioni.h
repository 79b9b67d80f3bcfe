// The crossword receipt "Cedolina Cruciverba:" (CruciverbaInformazioni): a
// one-page receipt of the crossword open in the editor, laid out in twips as
// it prints: header line, the grid MsCruc, the numbers in play, a picture
// with a personal caption, the summary of the crossword, the cost, one share
// and the shop. The colour panel "Nuovi Colori:" recolours eleven elements;
// "OK" keeps the colours (piramide\cedolac.txt) and the picture choice;
// the print button prints a capture of the receipt through EasyPrint.
#pragma once

#include <array>
#include <memory>

#include "crossword/crossword_receipt.h"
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
class FlexGrid;
class PictureChoice;
class PrinterSurface;
class PrintUi;
class ReceiptColourFrame;

class CruciverbaInformazioni : public ReceiptDialog {
  Q_OBJECT
 public:
  // Without a printer the window prints on the receipt's printer and shows
  // the program's preview.
  CruciverbaInformazioni(ProgramState& state, QWidget* parent = nullptr, PrinterSurface* printer = nullptr,
                         PrintUi* printUi = nullptr);
  ~CruciverbaInformazioni() override;

  // The receipt.
  QWidget* Picture1() const { return picture1_; }
  QLabel* Label1(int i) const { return label1_[static_cast<std::size_t>(i)]; }
  FlexGrid* MsCruc() const { return msCruc_; }
  FlexGrid* MsCasuale() const { return msCasuale_; }
  QGroupBox* Frame1() const { return frame1_; }
  QFrame* FramImmagine() const { return framImmagine_; }
  QWidget* Frame2() const { return frame2_; }
  QLineEdit* TexScritta() const { return texScritta_; }
  QFrame* Line1() const { return line1_; }
  QLabel* Image1() const { return image1_; }
  QToolButton* ComStampa() const { return comStampa_; }
  QToolButton* ImageHelp() const { return imageHelp_; }
  // The window's own controls; 2 is the colour panel's "Chiudi".
  ReceiptColourFrame* Frame7() const { return colours_; }
  PictureChoice* Pictures() const { return pictures_; }

  const CrosswordReceiptTexts& Texts() const { return texts_; }
  const CrosswordReceiptColours& Colours() const { return shown_; }

  void DrawReceiptGrid();
  void FillNumbersGrid();
  void PaintNumbersInPlay();
  void LoadReceiptColours();
  // False (told) when the colours file could not be written.
  bool SaveReceiptColours();
  // A colour of the palette given to element `target` (0..10).
  void ApplyPaletteColour(int target, std::int32_t colour);
  void ComStampa_Click();

  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildReceipt();
  void BuildControls();
  void Form_Load();
  void ShowTexts();
  void SetPrintControlsVisible(bool visible);
  void ApplyElementColours();
  void KeepPlace();

  ProgramState& s_;
  CrosswordReceiptTexts texts_;
  // The eleven colours as the window shows them; its design colours until
  // a colours file is read.
  CrosswordReceiptColours shown_;
  ColourFileRead coloursRead_;  // the colours file as the window read it
  bool placeKept_ = false;

  QWidget* picture1_ = nullptr;
  std::array<QLabel*, 33> label1_{};
  FlexGrid* msCruc_ = nullptr;
  FlexGrid* msCasuale_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  QFrame* framImmagine_ = nullptr;
  QWidget* frame2_ = nullptr;
  QLineEdit* texScritta_ = nullptr;
  QFrame* line1_ = nullptr;
  QLabel* image1_ = nullptr;
  QToolButton* comStampa_ = nullptr;
  QToolButton* imageHelp_ = nullptr;
  PictureChoice* pictures_ = nullptr;
  QLabel* pictureAntePrima_ = nullptr;
};

// Opens the receipt modally (the editor's "Informazioni").
void ShowCruciverbaInformazioni(ProgramState& state, QWidget* parent, PrinterSurface* printer = nullptr,
                                PrintUi* printUi = nullptr);

}  // namespace kvt
