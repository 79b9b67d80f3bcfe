// The slip print window "Stampa schedine:" (ImpostaStampa): the slip
// printer, the receipt choice, the draw, the number of draws, Extra, the
// slip label and the range of slips; a preview job or a direct print job of
// the current system's slips, one page per slip, recorded on a worker
// thread while the window shows its progress and offers the stop.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "printing/print_settings_files.h"
#include "printing/receipt_page.h"
#include "printing/slip_print_job.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolButton;

namespace kvt {

struct ProgramState;
class PrinterSurface;
class PrintUi;
class frm_PrinterPreview;
class cPrinterPreview;

// What the window asks of the main window: the windows of the receipt, the
// calibrations and the listing, opened by name; and the page that stands in
// for the system's receipt page ("Con Cedolina") when another window's
// columns are printed (none: the system page).
struct SlipPrintLinks {
  std::function<bool(const std::string&)> openWindow;
  std::function<bool(const std::string&)> windowAvailable;
  ReceiptStandInPage receiptPage;
};

class ImpostaStampa : public QDialog {
  Q_OBJECT
 public:
  ImpostaStampa(ProgramState& state, PrinterSurface& printer, PrintUi& ui, SlipPrintLinks links,
                QWidget* parent = nullptr);
  ~ImpostaStampa() override;

  // False when the load found nothing to print (the message was shown):
  // the window is not to be shown.
  bool Loaded() const { return loaded_; }

  // Test hook: runs in place of the modal preview window of a preview job.
  using PreviewHook = std::function<void(frm_PrinterPreview&)>;
  static PreviewHook& TestPreviewHook();
  // Test hook: called on the worker after each slip is recorded.
  using SlipHook = std::function<void(long long slip)>;
  static SlipHook& TestSlipHook();

  // The window's state (as the print loop and the receipt page take it).
  std::int32_t PrintSlipNumber() const { return settings_.options.PrintSlipNumber; }
  std::int32_t PrintMode() const { return settings_.options.PrintMode; }
  long long FirstSlip() const { return firstSlip_; }
  long long LastSlip() const { return lastSlip_; }
  long long SlipCount() const { return slipCount_; }
  int ColumnsPerSlip() const { return columnsPerSlip_; }
  int PrintJobKind() const { return printJobKind_; }
  const PrintSettings& Settings() const { return settings_; }
  const std::string& SlipLabel() const { return slipLabel_; }
  // The document of the last job (nullptr before the first).
  cPrinterPreview* Device() const;
  // The preview window of the last job, until the next job or the window's close.
  frm_PrinterPreview* PreviewWindow() const { return preview_.get(); }

  QComboBox* Combo1() const { return combo1_; }
  QPushButton* ComPropieta() const { return comPropieta_; }
  QRadioButton* OpCedola(int i) const { return opCedola_[static_cast<std::size_t>(i)]; }
  QPushButton* PulsanteGiu(int i) const { return pulsanteGiu_[static_cast<std::size_t>(i)]; }
  QComboBox* Combo3() const { return combo3_; }
  QComboBox* Combo4() const { return combo4_; }
  QComboBox* Combo6() const { return combo6_; }
  QCheckBox* NumProgressivo() const { return numProgressivo_; }
  QScrollBar* HScrollOrizz(int i) const { return i == 5 ? scrollFirst_ : scrollLast_; }
  QLineEdit* Textboxx(int i) const { return i == 5 ? textFirst_ : textLast_; }
  QToolButton* ImageHelp() const { return imageHelp_; }
  QPushButton* PulsStampa(int i) const { return pulsStampa_[static_cast<std::size_t>(i)]; }
  QPushButton* ComStampaTab() const { return comStampaTab_; }
  QGroupBox* Frames(int i) const;
  QGroupBox* Frame1() const { return frame1_; }
  QGroupBox* Frame4() const { return frame4_; }
  QGroupBox* Frame7() const { return frame7_; }
  QLineEdit* TextSched(int i) const { return textSched_[static_cast<std::size_t>(i)]; }
  QLabel* Lab(int i) const { return lab_[static_cast<std::size_t>(i)]; }

  // The handlers, as the buttons run them.
  void DirectPrint();
  void PreviewPrint();
  void ChoosePrintMode(int index);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void LoadWindow();
  void LoadSettings();
  void SaveSettings();
  void Count();
  void StartSlipDocument();
  // The receipt page (from slip 1) and the slips; false when the job failed.
  void RunJob();
  void ReleasePreview();
  void OnPulsanteGiu(int index);
  void OnTabulato();
  void OnPropieta();
  void OnFirstChanged(int value);
  void OnLastChanged(int value);
  void SetJobControlsEnabled(bool enabled);
  void UpdateLinkedButtons();

  ProgramState& s_;
  PrinterSurface& printer_;
  PrintUi& ui_;
  SlipPrintLinks links_;
  bool loaded_ = false;
  bool closing_ = false;

  PrintSettings settings_;
  long long firstSlip_ = 0, lastSlip_ = 0, slipCount_ = 0;
  int columnsPerSlip_ = 0;
  int printJobKind_ = 0;
  std::string slipLabel_;
  std::unique_ptr<frm_PrinterPreview> preview_;
  std::shared_ptr<cPrinterPreview> device_;
  SlipJobControl* running_ = nullptr;

  QComboBox* combo1_ = nullptr;
  QPushButton* comPropieta_ = nullptr;
  std::array<QRadioButton*, 3> opCedola_{};
  std::array<QPushButton*, 5> pulsanteGiu_{};
  QComboBox* combo3_ = nullptr;
  QComboBox* combo4_ = nullptr;
  QComboBox* combo6_ = nullptr;
  QCheckBox* numProgressivo_ = nullptr;
  QScrollBar* scrollFirst_ = nullptr;
  QScrollBar* scrollLast_ = nullptr;
  QLineEdit* textFirst_ = nullptr;
  QLineEdit* textLast_ = nullptr;
  QToolButton* imageHelp_ = nullptr;
  std::array<QPushButton*, 2> pulsStampa_{};
  QPushButton* comStampaTab_ = nullptr;
  std::array<QGroupBox*, 9> frames_{};
  QGroupBox* frame1_ = nullptr;
  QGroupBox* frame4_ = nullptr;
  QGroupBox* frame7_ = nullptr;
  std::array<QLineEdit*, 2> textSched_{};
  std::array<QLabel*, 3> lab_{};
};

// Shows the window modally on the slip printer (closes at once when there is
// nothing to print).
void ShowImpostaStampa(ProgramState& state, QWidget* parent, SlipPrintLinks links);

}  // namespace kvt
