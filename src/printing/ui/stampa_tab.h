// The listing window "Stampa tabulato:": the sections of the listing, the
// font size, the printer and the number of copies; "Anteprima.." records the
// listing into the listing preview "Anteprima Tabulato:", "Stampa..." prints
// its copies. Opened with MsgAnswer 99 it prints the columns alone, previews
// them and closes itself.
#pragma once

#include <QDialog>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

#include "core/state/basic_types.h"
#include "printing/listing_printer.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QComboBox;
class QScrollBar;
class QToolButton;

namespace kvt {

struct ProgramState;
class PrinterSurface;
class PrintUi;
class Frm_P2;

class StampaTab : public QDialog {
  Q_OBJECT
 public:
  // Without a printer the window prints on the program's printer (by
  // CurrentPrinterName) and asks through the program's message boxes.
  StampaTab(ProgramState& state, QWidget* parent = nullptr, PrinterSurface* printer = nullptr,
            PrintUi* printUi = nullptr);
  ~StampaTab() override;

  QCheckBox* ChStampa(int i) const { return chStampa_[static_cast<std::size_t>(i)]; }
  QCheckBox* ChStampaSelez() const { return chStampaSelez_; }
  QLineEdit* TextCopie() const { return textCopie_; }
  QScrollBar* HScroll1() const { return hScroll1_; }
  QToolButton* ImageHelp() const { return imageHelp_; }
  QRadioButton* OptionCarattere(int i) const { return optionCarattere_[static_cast<std::size_t>(i)]; }
  QComboBox* Combo1() const { return combo1_; }
  QPushButton* ComPropieta() const { return comPropieta_; }
  QPushButton* AnteprimaStampa() const { return anteprimaStampa_; }
  QPushButton* PulsanteGiu(int i) const { return pulsanteGiu_[static_cast<std::size_t>(i)]; }
  QGroupBox* FrameS() const { return frameS_; }
  QGroupBox* FrameSS() const { return frameSS_; }
  QGroupBox* FrameSSS() const { return frameSSS_; }
  QGroupBox* Frame2() const { return frame2_; }
  QLineEdit* TextSched(int i) const { return textSched_[static_cast<std::size_t>(i)]; }

  Long ListingSections(int i) const { return sections_[static_cast<std::size_t>(i)]; }
  int ListingFontSize() const { return font_.fontSize; }
  int ListingColumnsPerLine() const { return font_.columnsPerLine; }
  Long ListingCopies() const { return copies_; }
  // Pages of the last run's document (0 before any).
  int RecordedPages() const { return lastPages_; }

  // The print run of "Anteprima.." (also run by "Stampa..." and, in
  // columns-only mode, by the first activation).
  void RunListing();
  void OptionCarattere_Click(int index);

  // Test hook: called with the listing preview instead of showing it.
  static std::function<void(Frm_P2&)>& PreviewHook();

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void SelectAll(bool ticked);
  void OnCopiesText();
  void OnPrint();
  void SetRunning(bool running);
  void ShowPreview();
  bool CanClose() const;
  // The failure path of a listing: the report, the document dropped, the
  // job name cleared, the window closed.
  void EndWithFailure(int number);

  ProgramState& s_;
  std::unique_ptr<PrinterSurface> ownPrinter_;
  std::unique_ptr<PrintUi> ownUi_;
  PrinterSurface& printer_;
  PrintUi& printUi_;
  std::unique_ptr<Frm_P2> preview_;

  std::array<Long, 6> sections_{};
  ListingFontChoice font_ = *ListingFontChoiceOf(1);
  Long copies_ = 1;
  Byte trimFlag_ = 0;
  int lastPages_ = 0;
  bool running_ = false;
  bool activated_ = false;
  bool copiesGuard_ = false;
  std::atomic<bool> stop_{false};

  QGroupBox* frameSS_ = nullptr;
  std::array<QCheckBox*, 6> chStampa_{};
  QCheckBox* chStampaSelez_ = nullptr;
  std::array<QLabel*, 2> label2_{};
  QLineEdit* textCopie_ = nullptr;
  QScrollBar* hScroll1_ = nullptr;
  QToolButton* imageHelp_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  std::array<QRadioButton*, 3> optionCarattere_{};
  QGroupBox* frameSSS_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QPushButton* comPropieta_ = nullptr;
  QPushButton* anteprimaStampa_ = nullptr;
  std::array<QPushButton*, 3> pulsanteGiu_{};
  QGroupBox* frameS_ = nullptr;
  std::array<QLineEdit*, 2> textSched_{};
  std::array<QLabel*, 3> lab_{};
};

// Shows the listing window modally, as the print menu and the toolbar do
// (MsgAnswer left as it is: 99 prints the columns alone).
void ShowStampaTab(ProgramState& state, QWidget* parent);
// The columns-only opening of the other windows: MsgAnswer 99 while the
// window is open, 0 afterwards.
void ShowStampaTabColumnsOnly(ProgramState& state, QWidget* parent);

}  // namespace kvt
