// What the receipt windows share: the printer and print dialogs they print
// through (their own on the current printer unless handed others), the four
// command buttons and the colour panel; while a print job of the program
// runs (PrintJobName set) the window refuses to close; Escape is "Annulla"
// and Enter presses no button (the text boxes take it).
#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QFont;
class QLabel;
class QPushButton;

namespace kvt {

struct ProgramState;
class PrinterSurface;
class PrintUi;
class ReceiptColourFrame;

class ReceiptDialog : public QDialog {
 public:
  ReceiptDialog(ProgramState& state, QWidget* parent, PrinterSurface* printer, PrintUi* printUi);
  ~ReceiptDialog() override;

  void done(int result) override;
  // The command buttons 0 to 3; button 2 is the colour panel's "Chiudi".
  QPushButton* ComChiudi(int i) const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ProgramState& jobState_;
  std::unique_ptr<PrinterSurface> ownPrinter_;
  std::unique_ptr<PrintUi> ownUi_;

 protected:
  PrinterSurface& printer_;
  PrintUi& printUi_;
  std::array<QPushButton*, 4> buttons_{};
  ReceiptColourFrame* colours_ = nullptr;
};

// Shows a receipt window; opened to print at once (MsgTitle "1") it prints
// through `print`, closes and leaves MsgTitle empty.
void RunReceiptWindow(ProgramState& state, QDialog& window, bool printsAtOnce, const std::function<void()>& print);

// The receipt areas' controls, coloured and placed in twips.
namespace receipt_ui {
void SetText(QWidget* w, std::int32_t colour);
void SetBack(QWidget* w, std::int32_t colour);
// A white area at its place.
QWidget* WhiteArea(QWidget* parent, const QString& name, int left, int top, int width, int height);
// A label placed at its corner and sized to its text.
QLabel* TextLabel(QWidget* parent, const QString& name, int left, int top, const QFont& font, const QString& text = {});
void SetLabel(QLabel* l, const std::string& text);
// The share count stands under its fraction bar: its digits centred on the
// bar and no wider than it, the designed size kept while the count fits and
// made smaller until it does (four digits under a short bar).
void FitCountUnderBar(QLabel* count, const QWidget* bar);
// The share box's amount stands clear of the share count over it: when the
// ink of the two would meet (a long count, the fonts' metrics), the amount
// moves down by what they would share.
void KeepAmountClearOfCount(const QLabel* count, QLabel* amount);

// How far from the paper's edges a printed receipt keeps its ink: the
// unprintable margin of common printers.
inline constexpr double kPaperMarginMm = 5.0;
// Where a label's text leaves ink, in its parent's coordinates (a label
// sized to its text, which it centres).
QRect InkRect(const QLabel* label);
// The share block of a receipt printed on a slip: the total over "Quota:",
// the fraction ("1" over the bar over the share count) beside it and the
// share amount beside that, their ink all inside `band` (pixels of the
// receipt area), each centred on the bar's height. A count too wide for the
// bar and an amount too long for the band's end are drawn smaller, so that
// every count and amount stays whole inside the band.
struct ShareBlock {
  QLabel* total;
  QLabel* quota;
  QLabel* one;
  QWidget* bar;
  QLabel* count;
  QLabel* amount;
};
void LayOutShareBlock(const ShareBlock& block, const QRect& band);
// The total alone (no shares): its ink centred in `band`, drawn smaller when
// it would not fit.
void LayOutTotalAlone(QLabel* total, const QRect& band);
// The tops of lines designed at `designedTops` (twips), each moved down as
// far as needed to stand a line of `font` below the one before it.
std::vector<int> LineTops(const std::vector<int>& designedTops, const QFont& font);
}  // namespace receipt_ui

}  // namespace kvt
