// The prize poster window "Prospetto Montepremio:" (Montepremi): the
// poster's texts in boxes laid out like the poster, kept in
// zemo\montepremi.txt by "OK:", and "Anteprima.." that draws the poster on
// one page and shows it in the print preview.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

#include "printing/prize_poster.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kvt {

struct ProgramState;
class PrinterSurface;
class PrintUi;
class frm_PrinterPreview;

class Montepremi : public QDialog {
  Q_OBJECT
 public:
  Montepremi(ProgramState& state, QWidget* parent = nullptr, PrinterSurface* printer = nullptr,
             PrintUi* printUi = nullptr);
  ~Montepremi() override;

  // Text1(0) date, (1) headline, (2) slogan, (3) winning column.
  QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
  QLineEdit* TextQ(int i) const { return textQ_[static_cast<std::size_t>(i)]; }  // counts, 1..4
  QLineEdit* TextT(int i) const { return textT_[static_cast<std::size_t>(i)]; }  // amounts, 1..4
  QPushButton* PulsanteGiu(int i) const { return buttons_[static_cast<std::size_t>(i)]; }
  int PosterSaveFlag() const { return saveFlag_; }

  // The twelve texts in the file's order.
  PosterTexts Texts() const;
  void PrintPrizePoster();

  // Tests look at the preview instead of waiting on it.
  using PreviewHook = std::function<void(frm_PrinterPreview&)>;
  static PreviewHook& TestPreviewHook();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Build();
  void Load();
  std::array<QLineEdit*, 12> Boxes() const;
  // True when every count and amount is a number; else the first that is
  // not is told and given the focus.
  bool BoxesWellFormed();

  ProgramState& s_;
  std::unique_ptr<PrinterSurface> ownPrinter_;
  std::unique_ptr<PrintUi> ownUi_;
  PrinterSurface& printer_;
  PrintUi& printUi_;
  std::array<QLineEdit*, 4> text1_{};
  std::array<QLineEdit*, 5> textQ_{};
  std::array<QLineEdit*, 5> textT_{};
  std::array<QLabel*, 7> label1_{};
  std::array<QPushButton*, 3> buttons_{};
  int saveFlag_ = 0;
  bool written_ = false;
  std::string damage_;  // why the poster's file did not read whole (empty when it did)
};

// Shows the window modally.
void ShowMontepremi(ProgramState& state, QWidget* parent);

}  // namespace kvt
