/*
 * Builds the slip print dialog, loads its settings and slip range, and turns a click on print or
 * preview into a recorded document. Both print paths release the last document, start a new one,
 * let RunJob record the receipt page and the slips, then end it and either send it to the printer
 * or show it in the preview window. Recording runs beside the event loop, so the window stays
 * alive and shares the stop flag, the label choice and the progress with the job through one
 * control object. A non-empty PrintJobName in the program state marks a running job: closing is
 * refused and the linked buttons are disabled while it is set.
 */
#include "printing/ui/imposta_stampa.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QAction>

#include <algorithm>

#include "core/program_state.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "platform/form_position.h"
#include "platform/serve_events.h"
#include "platform/stand_in_hold.h"
#include "platform/units.h"
#include "printing/print_errors.h"
#include "printing/printer_choice.h"
#include "printing/printer_preview.h"
#include "printing/receipt_page.h"
#include "printing/ui/frm_printer_preview.h"
#include "printing/ui/printer_combo.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"

namespace kvt {

namespace {

// Slots of the window position in the program's position store. LoadWindow reads and closeEvent
// writes the same pair, so both must use these constants.
constexpr int kLeftSlot = 17;
constexpr int kTopSlot = 18;
constexpr int kProgressTop = 2140;  // twips

QString SignBlank(long long v) { return QString::fromStdString(Str(v)); }

// The parent owns the new widget, as Qt does for children, so the raw pointers kept in the members
// are never deleted by this class. The same holds for Button below.
QGroupBox* Frame(QWidget* parent, const char* name, const QString& title, const QRect& place) {
  auto* f = new QGroupBox(title, parent);
  f->setObjectName(name);
  f->setGeometry(place);
  return f;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(place);
  return b;
}

// The calibration window of each slip type.
const char* CalibrationWindow(int slipType) {
  // An unknown slip type gives an empty name rather than null. Callers test the first character,
  // so such a type leaves the calibration button disabled and opens nothing.
  switch (slipType) {
    case 0: return "ImpostaStampante5";
    case 1: return "ImpostaStampante";
    case 2: return "PannelloCreazone";
    default: return "";
  }
}

// These two tags allow "Con Disegno". DirectPrint changes "Cedolina" to "Stampato", which still
// passes here, so the option stays available after a direct print.
bool IsSlipTag(const std::string& tag) { return tag == "Cedolina" || tag == "Stampato"; }

// CurrentPrinterName as it was when a print button was pressed, given back
// when its handler ends, whatever happened meanwhile.
class KeptPrinterName {
 public:
  // Takes a copy of the name, not a reference, because the handler overwrites the original. It
  // must be created before that write, and the state must outlive it.
  explicit KeptPrinterName(ProgramState& s) : s_(s), name_(s.printing.CurrentPrinterName) {}
  ~KeptPrinterName() { s_.printing.CurrentPrinterName = name_; }
  KeptPrinterName(const KeptPrinterName&) = delete;
  KeptPrinterName& operator=(const KeptPrinterName&) = delete;

 private:
  ProgramState& s_;
  std::string name_;
};

}  // namespace

// One hook shared by all windows of the class. While it is empty, PreviewPrint runs the real modal
// preview.
ImpostaStampa::PreviewHook& ImpostaStampa::TestPreviewHook() {
  static PreviewHook hook;
  return hook;
}

// RunJob copies this hook into the job's control object when recording starts, so a hook set later
// takes effect with the next job.
ImpostaStampa::SlipHook& ImpostaStampa::TestSlipHook() {
  static SlipHook hook;
  return hook;
}

// BuildControls must come first, since LoadWindow uses the widgets without null checks. The
// printer and the print interface are held by reference and must outlive the window.
ImpostaStampa::ImpostaStampa(ProgramState& state, PrinterSurface& printer, PrintUi& ui, SlipPrintLinks links,
                             QWidget* parent)
    : QDialog(parent), s_(state), printer_(printer), ui_(ui), links_(std::move(links)) {
  setObjectName("ImpostaStampa");
  setWindowTitle("Stampa schedine:");
  BuildControls();
  LoadWindow();
}

// The preview window is also a Qt child of this dialog. Deleting it here takes it off the parent's
// child list, so Qt does not delete it a second time.
ImpostaStampa::~ImpostaStampa() { ReleasePreview(); }

// Indexes 1, 5, 6 and 7 are inside the array but have no frame, so the result can be null even for
// a valid index.
QGroupBox* ImpostaStampa::Frames(int i) const {
  return i >= 0 && i < static_cast<int>(frames_.size()) ? frames_[static_cast<std::size_t>(i)] : nullptr;
}

cPrinterPreview* ImpostaStampa::Device() const { return device_.get(); }

void ImpostaStampa::BuildControls() {
  setFixedSize(TwipsSize(9000, 6600));

  frames_[2] = Frame(this, "Frames2", "Stampante", TwipsRect(120, 60, 5400, 720));
  combo1_ = new QComboBox(frames_[2]);
  combo1_->setObjectName("Combo1");
  combo1_->setGeometry(TwipsRect(120, 270, 3900, 315));
  comPropieta_ = Button(frames_[2], "ComPropieta", "Propietà.", TwipsRect(4140, 240, 1140, 375));
  connect(comPropieta_, &QPushButton::clicked, this, [this] { OnPropieta(); });

  // The preview button of "Con Disegno" stands under the three options, whole.
  frames_[8] = Frame(this, "Frames8", "Stampa:", TwipsRect(5640, 60, 3240, 1800));
  static const char* kModes[] = {"Solo Schedine", "Con Cedolina", "Con Disegno"};
  // The loop index is the PrintMode value, so the order of the captions must not change. The
  // options stand at tops 240, 570 and 900 twips; the last ends at 1200, just above the preview
  // button at 1230.
  for (int i = 0; i < 3; ++i) {
    auto* o = new QRadioButton(kModes[i], frames_[8]);
    o->setObjectName(QString("OpCedola%1").arg(i));
    o->setGeometry(TwipsRect(120, 240 + 330 * i, 1800, 300));
    // A switch of option fires toggled twice, once for the button going off and once for the one
    // going on. Only the second may set the mode.
    connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) ChoosePrintMode(i);
    });
    opCedola_[static_cast<std::size_t>(i)] = o;
  }
  pulsanteGiu_[0] = Button(frames_[8], "PulsanteGiu0", "Anteprima e Stampa Cedolina", TwipsRect(120, 1230, 3000, 420));
  pulsanteGiu_[0]->setVisible(false);

  frame1_ = Frame(this, "Frame1", "Vuoi giocare per più estrazioni", TwipsRect(120, 840, 2700, 720));
  combo3_ = new QComboBox(frame1_);
  combo3_->setObjectName("Combo3");
  combo3_->setGeometry(TwipsRect(120, 270, 1200, 315));
  frame4_ = Frame(this, "Frame4", "Quale estrazione vuoi Giocare:", TwipsRect(2880, 840, 2640, 720));
  combo4_ = new QComboBox(frame4_);
  combo4_->setObjectName("Combo4");
  combo4_->setGeometry(TwipsRect(120, 270, 2400, 315));
  combo4_->addItems({"", "Ore 13:00", "Ore 20:30", "Ore 20:30 Ore 12:30"});
  // Connected after the items are added, so filling the list does not write to the settings. An
  // index of -1, no selection, is stored as 0.
  connect(combo4_, &QComboBox::currentIndexChanged, this, [this](int i) { settings_.drawChoice = i < 0 ? 0 : i; });
  frame7_ = Frame(this, "Frame7", "Extra:", TwipsRect(5640, 1920, 1500, 720));
  combo6_ = new QComboBox(frame7_);
  combo6_->setObjectName("Combo6");
  combo6_->setGeometry(TwipsRect(120, 270, 1200, 315));
  combo6_->addItems({" No", " Si"});

  numProgressivo_ = new QCheckBox("Stampa N° Schedina:", this);
  numProgressivo_->setObjectName("NumProgressivo");
  numProgressivo_->setGeometry(TwipsRect(5760, 2700, 3120, 300));
  // This box is not among the controls that SetJobControlsEnabled turns off, so it can change
  // during a job. running_ is null outside the recording.
  connect(numProgressivo_, &QCheckBox::toggled, this, [this](bool on) {
    settings_.options.PrintSlipNumber = on ? 1 : 0;
    // The slips still to come take the new choice.
    if (running_) running_->printSlipNumber.store(settings_.options.PrintSlipNumber);
  });

  frames_[0] = Frame(this, "Frames0", "Schedine", TwipsRect(120, 1620, 5400, 1140));
  auto* from = new QLabel("Stampa dal  N°", frames_[0]);
  from->setGeometry(TwipsRect(120, 270, 1300, 300));
  textFirst_ = new QLineEdit(frames_[0]);
  textFirst_->setObjectName("Textboxx5");
  textFirst_->setReadOnly(true);
  textFirst_->setGeometry(TwipsRect(1440, 240, 900, 315));
  scrollFirst_ = new QScrollBar(Qt::Horizontal, frames_[0]);
  scrollFirst_->setObjectName("HScrollOrizz5");
  scrollFirst_->setGeometry(TwipsRect(2400, 270, 2880, 255));
  auto* to = new QLabel("al N°", frames_[0]);
  to->setGeometry(TwipsRect(120, 690, 1300, 300));
  textLast_ = new QLineEdit(frames_[0]);
  textLast_->setObjectName("Textboxx6");
  textLast_->setReadOnly(true);
  textLast_->setGeometry(TwipsRect(1440, 660, 900, 315));
  scrollLast_ = new QScrollBar(Qt::Horizontal, frames_[0]);
  scrollLast_->setObjectName("HScrollOrizz6");
  scrollLast_->setGeometry(TwipsRect(2400, 690, 2880, 255));
  // The range stays 1 to 1 until Count knows the slips. The bars need keyboard and click focus
  // because eventFilter puts the two values in order when a bar loses focus.
  for (QScrollBar* bar : {scrollFirst_, scrollLast_}) {
    bar->setRange(1, 1);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->installEventFilter(this);
  }
  connect(scrollFirst_, &QScrollBar::valueChanged, this, [this](int v) { OnFirstChanged(v); });
  connect(scrollLast_, &QScrollBar::valueChanged, this, [this](int v) { OnLastChanged(v); });

  frames_[3] = Frame(this, "Frames3", "", TwipsRect(120, 2820, 2700, 900));
  pulsStampa_[0] = Button(frames_[3], "PulsStampa0", "Stampa", TwipsRect(120, 240, 1200, 540));
  pulsStampa_[0]->setToolTip(" Stampa schedine ");
  pulsStampa_[1] = Button(frames_[3], "PulsStampa1", "Anteprima", TwipsRect(1380, 240, 1200, 540));
  pulsStampa_[1]->setToolTip(" Anteprima di stampa ");
  connect(pulsStampa_[0], &QPushButton::clicked, this, [this] { DirectPrint(); });
  connect(pulsStampa_[1], &QPushButton::clicked, this, [this] { PreviewPrint(); });

  comStampaTab_ = Button(this, "ComStampaTab", "Tabulato", TwipsRect(2940, 2880, 1500, 420));
  connect(comStampaTab_, &QPushButton::clicked, this, [this] { OnTabulato(); });
  pulsanteGiu_[4] = Button(this, "PulsanteGiu4", "Taratura Stampante", TwipsRect(2940, 3360, 1980, 420));
  pulsanteGiu_[1] = Button(this, "PulsanteGiu1", "Chiudi", TwipsRect(7560, 5940, 1320, 420));
  imageHelp_ = new QToolButton(this);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setText("?");
  imageHelp_->setAutoRaise(true);
  imageHelp_->setGeometry(TwipsRect(8400, 3060, 420, 420));
  connect(imageHelp_, &QToolButton::clicked, this, [this] { s_.hooks->ShowHelp(); });

  // The progress of a job.
  frames_[4] = Frame(this, "Frames4", "", TwipsRect(120, kProgressTop, 8760, 1500));
  // This frame lies over the lower controls and stays hidden until RunJob raises it.
  lab_[0] = new QLabel("Stampa del sistema,", frames_[4]);
  lab_[0]->setObjectName("Lab0");
  lab_[0]->setGeometry(TwipsRect(120, 240, 2400, 300));
  lab_[1] = new QLabel(frames_[4]);
  lab_[1]->setObjectName("Lab1");
  lab_[1]->setGeometry(TwipsRect(2640, 240, 3000, 300));
  lab_[2] = new QLabel("N° Schedine", frames_[4]);
  lab_[2]->setObjectName("Lab2");
  lab_[2]->setGeometry(TwipsRect(120, 660, 1400, 300));
  for (int i = 0; i < 2; ++i) {
    auto* t = new QLineEdit(frames_[4]);
    t->setObjectName(QString("TextSched%1").arg(i));
    t->setReadOnly(true);
    t->setGeometry(TwipsRect(1560 + 1200 * i, 630, 1080, 315));
    textSched_[static_cast<std::size_t>(i)] = t;
  }
  pulsanteGiu_[3] = Button(frames_[4], "PulsanteGiu3", "Annulla Stampa ", TwipsRect(4200, 600, 1800, 420));
  frames_[4]->setVisible(false);

  // Index 2 has no button and stays null, so the loop names the indexes that exist.
  for (int i : {0, 1, 3, 4})
    connect(pulsanteGiu_[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { OnPulsanteGiu(i); });
}

// Prepares the window in a fixed order: reset the job state, restore the position, refuse a full
// column store, load the settings, then fill the lists. The slips are counted last, even when an
// earlier step threw.
void ImpostaStampa::LoadWindow() {
  SettingsState& st = s_.settings;
  const bool universal = st.SlipType == 2;
  try {
    if (universal) {
      frame1_->setVisible(false);
      frame4_->setVisible(false);
      frame7_->setVisible(false);
    }
    combo3_->setCurrentIndex(combo3_->count() > 0 ? 0 : -1);
    combo6_->setCurrentIndex(0);
    combo4_->setCurrentIndex(0);
    s_.printing.PrintAborted = 0;
    s_.system.PrintJobName.clear();
    RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
    const ColumnsState& c = s_.columns;
    // A full column store ends the load before any settings are read. loaded_ stays false and
    // ShowImpostaStampa then returns without showing the window.
    if (c.StoredColumnCount >= c.StoreCapacity) {
      s_.Message(113, "Colonne N°= " + Str(c.TotalColumnCount), "", "Troppe colonne!",
                 "Max colonne." + Str(c.StoredColumnCount));
      loaded_ = false;
      return;
    }
    LoadSettings();
    FillPrinterCombo(combo1_, printer_, st.SlipPrinterName);
    combo3_->clear();
    // The list depends on the slip type: nine entries for type 1, five for type 0. For type 2 it
    // stays empty, and RunJob then passes -1 as the draws index.
    if (st.SlipType == 1) combo3_->addItems({"1", "2", "3", "4", "5", "6", "7", "10", "20"});
    if (st.SlipType == 0) combo3_->addItems({"1", "2", "3", "4", "5"});
    if (combo3_->count() > 0) combo3_->setCurrentIndex(0);
  } catch (...) {
    // A failing step skips the rest of the preparation; the checks follow.
  }
  // Runs after LoadSettings so that it overrides the stored mode. With a stored mode of 2,
  // LoadSettings first falls back to 1 because this tag is no slip tag, and the check here then
  // sets 0 through the toggled signal.
  if (s_.system.SystemOriginTag == "Piramide") {
    opCedola_[0]->setChecked(true);
    opCedola_[2]->setEnabled(false);
  }
  Count();
  // PrintAborted was cleared early in the load, so a 1 here was raised by a later step, and the
  // window is then not shown.
  loaded_ = s_.printing.PrintAborted != 1;
  UpdateLinkedButtons();
}

// Runs at the start and again after the calibration window closes, so it must also work on widgets
// that already hold values.
void ImpostaStampa::LoadSettings() {
  LoadPrintSettings(s_, settings_);
  const int mode = settings_.options.PrintMode;
  if (mode >= 0 && mode <= 2) {
    opCedola_[static_cast<std::size_t>(mode)]->setChecked(true);
    // Called directly as well, because checking an option that is already checked sends no signal
    // and the receipt preview button would keep its old visibility.
    ChoosePrintMode(mode);
  }
  if (IsSlipTag(s_.system.SystemOriginTag)) {
    opCedola_[2]->setEnabled(true);
  } else {
    opCedola_[2]->setEnabled(false);
    // A stored mode of 2 cannot stay on a disabled option. Checking option 1 also sets PrintMode
    // to 1 through its signal.
    if (settings_.options.PrintMode == 2) opCedola_[1]->setChecked(true);
  }
  numProgressivo_->setChecked(settings_.options.PrintSlipNumber == 1);
  const int draw = settings_.drawChoice;
  if (draw >= 0 && draw <= 3) combo4_->setCurrentIndex(draw);
  if (scrollFirst_->value() <= 0) scrollFirst_->setValue(1);
  if (scrollLast_->value() <= 0) scrollLast_->setValue(1);
}

// Writes the settings the window shows. A refusal or a failed write does not stop the caller: the
// window still closes, or the calibration still opens.
void ImpostaStampa::SaveSettings() {
  settings_.drawChoice = std::max(combo4_->currentIndex(), 0);
  // Files that did not read whole (told at the start, read as the shipped
  // copies) are replaced only when the user says so; "No" writes none of them.
  if (!settings_.damagedFiles.empty()) {
    std::string files;
    // Joins the names with a comma and a blank, so two files read "first, second" in the question.
    for (const std::string& f : settings_.damagedFiles) files += (files.empty() ? "" : ", ") + f;
    if (!MayReplaceDamagedFile(s_, UserFileRuleOf(UserFileKind::PrintOptions).refusal, files,
                               "sarà riscritto con le impostazioni che la finestra mostra."))
      return;
  }
  const WriteResult saved = SavePrintSettings(s_, settings_);
  // Once written, the files count as whole and the next save asks nothing. After a failed write
  // the list stays, so the question comes again.
  if (saved == WriteResult::Ok) settings_.damagedFiles.clear();
  if (saved == WriteResult::DiskFull)
    s_.Message(113, "Disco pieno:", "", "Spazio sul disco esaurito:", "le impostazioni di stampa non sono state salvate.");
  else if (saved != WriteResult::Ok)
    s_.Message(113, "Avviso:", "", "Le impostazioni di stampa non sono state salvate:",
               "i file della cartella zemo non si possono scrivere.");
}

// Sets the slip range to everything there is to print. An abort with no slips keeps the earlier
// numbers; an abort with some slips takes the counts but leaves the range and the bars alone.
void ImpostaStampa::Count() {
  const SlipCountResult r = CountSlips(s_);
  if (r.aborted && r.slipCount == 0) return;
  columnsPerSlip_ = r.columnsPerSlip;
  slipCount_ = r.slipCount;
  if (r.aborted) return;
  firstSlip_ = 1;
  lastSlip_ = slipCount_;
  const int max = static_cast<int>(slipCount_);
  for (QScrollBar* bar : {scrollFirst_, scrollLast_}) {
    bar->setMaximum(max);
    // A page of ten slips at most, never more than the bar can move: with a
    // few slips a larger page would fill the groove with the thumb, and the
    // groove left over at the far end would pass for it.
    bar->setPageStep(std::clamp(max - bar->minimum(), 1, 10));
  }
  // The maximum must be set before this, since a bar cuts a value above its maximum down to it.
  scrollLast_->setValue(max);
  scrollFirst_->setValue(1);
  // valueChanged is not sent when the value stays the same. The first bar usually stands at 1
  // already, so without these direct calls its text box would remain empty.
  OnFirstChanged(scrollFirst_->value());
  OnLastChanged(scrollLast_->value());
}

// The index must be 0 to 2, as it is used on the array unchecked. Checking the option calls this
// method again through toggled, but the option is checked by then, so it goes no deeper.
void ImpostaStampa::ChoosePrintMode(int index) {
  settings_.options.PrintMode = index;
  pulsanteGiu_[0]->setVisible(index == 2);
  if (!opCedola_[static_cast<std::size_t>(index)]->isChecked()) opCedola_[static_cast<std::size_t>(index)]->setChecked(true);
}

void ImpostaStampa::OnFirstChanged(int value) {
  firstSlip_ = value;
  textFirst_->setText(SignBlank(value));
}

void ImpostaStampa::OnLastChanged(int value) {
  lastSlip_ = value;
  textLast_->setText(SignBlank(value));
}

// The bar just left wins and the other one follows it. With first 8 and last 5, leaving the first
// bar moves the last to 8, while leaving the last bar moves the first to 5. The event is passed on
// in either case. While a bar still has focus the two may be out of order.
bool ImpostaStampa::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    // Leaving a bar keeps the first slip no later than the last.
    if (watched == scrollFirst_ && scrollLast_->value() < scrollFirst_->value())
      scrollLast_->setValue(scrollFirst_->value());
    if (watched == scrollLast_ && scrollLast_->value() < scrollFirst_->value())
      scrollFirst_->setValue(scrollLast_->value());
  }
  return QDialog::eventFilter(watched, event);
}

// A linked button is enabled only when the window has a name, the link is set and the link reports
// the window as available. The receipt button ignores the idle state because its frame is disabled
// as a whole during a job.
void ImpostaStampa::UpdateLinkedButtons() {
  auto available = [this](const char* name) {
    return *name && links_.windowAvailable && links_.windowAvailable(name);
  };
  const bool idle = s_.system.PrintJobName.empty();
  pulsanteGiu_[0]->setEnabled(available("InposCedolina"));
  pulsanteGiu_[4]->setEnabled(idle && available(CalibrationWindow(s_.settings.SlipType)));
  comStampaTab_->setEnabled(idle && available("StampaTab"));
}

void ImpostaStampa::SetJobControlsEnabled(bool enabled) {
  // Frame 4, the progress frame, is left out on purpose: it holds the stop button, which must work
  // while the rest is disabled.
  for (int i : {0, 2, 3, 8}) frames_[static_cast<std::size_t>(i)]->setEnabled(enabled);
  frame1_->setEnabled(enabled);
  frame4_->setEnabled(enabled);
  frame7_->setEnabled(enabled);
  pulsanteGiu_[1]->setEnabled(enabled);
  UpdateLinkedButtons();
}

void ImpostaStampa::OnPulsanteGiu(int index) {
  switch (index) {
    case 0:
      s_.shell.MsgTitle.clear();
      if (links_.openWindow) links_.openWindow("InposCedolina");
      // Selects the slip printer again after the receipt window, whatever printer was selected
      // meanwhile.
      SelectPrinterByName(printer_, s_.settings.SlipPrinterName);
      break;
    case 1:
      // The settings are saved here and before a calibration. Esc and the close box go to
      // closeEvent, which stores the window position but not the print settings.
      SaveSettings();
      closing_ = true;
      close();
      break;
    case 3:
      // Sets the stop both in the program state and in the control object that the recording was
      // given. The click can arrive during a job because RunJob serves events while it records.
      s_.system.PrintStop = 1;
      printJobKind_ = 0;
      if (running_) running_->stop.store(true);
      break;
    case 4: {
      // Saving comes before the calibration window opens and loading after it, so edits made here
      // are not lost to the reload and the new calibration is taken up. Count then sets the range
      // back to all slips.
      ReleasePreview();
      SaveSettings();
      const char* window = CalibrationWindow(s_.settings.SlipType);
      if (*window && links_.openWindow) links_.openWindow(window);
      LoadSettings();
      Count();
      UpdateLinkedButtons();
      break;
    }
    default: break;
  }
}

void ImpostaStampa::OnTabulato() {
  // 99 tells the listing it prints the columns for another window.
  s_.shell.MsgAnswer = 99;
  // The mark is cleared as soon as this call returns, so the listing must read it before then.
  if (links_.openWindow) links_.openWindow("StampaTab");
  s_.shell.MsgAnswer = 0;
}

void ImpostaStampa::OnPropieta() {
  const std::string name = Trim(s_.settings.SlipPrinterName);
  if (name.empty()) return;
  ShowPrinterProperties(printer_, name);
}

// Afterwards Device() and PreviewWindow() give null until the next job. The document reference
// goes first, then the window that supplied it.
void ImpostaStampa::ReleasePreview() {
  device_.reset();
  preview_.reset();
}

// Creates a new preview window and opens its document, so the scale, font and colours are in place
// before RunJob draws. The document is left open: the caller must call EndDoc after RunJob.
void ImpostaStampa::StartSlipDocument() {
  preview_ = std::make_unique<frm_PrinterPreview>(printer_, ui_, s_, this);
  preview_->SetSystemOriginTag(&s_.system.SystemOriginTag);
  device_ = preview_->Preview();
  cPrinterPreview& d = *device_;
  d.SetOrientation(1);
  d.StartDoc();
  d.ScaleMode(0, 0, 20000, 28700);
  d.SetFontName("Courier New");
  d.SetFontSize(14);
  d.SetForeColor(kBlack);
  d.SetBackColor(kWhite);
  d.SetFontItalic(false);
  d.SetFontStrikethru(false);
  d.SetLineStyle(0);
}

// Records into the document that StartSlipDocument opened, and returns only when recording is
// over. printJobKind_ must be set before, since it picks the captions.
void ImpostaStampa::RunJob() {
  // The receipt page belongs to the start of the system: a range of 5 to 9 prints slips alone.
  if (firstSlip_ == 1) {
    ReceiptPageOptions receipt;
    receipt.printMode = settings_.options.PrintMode;
    receipt.standIn = links_.receiptPage;
    DrawSystemReceiptPage(*device_, s_, receipt);
  }
  // The widgets are read here, before recording starts, because Qt widgets may be used only from
  // the GUI thread.
  SlipJob job = MakeSlipJob(s_, columnsPerSlip_, firstSlip_, lastSlip_);
  job.drawsIndex = combo3_->count() > 0 ? combo3_->currentIndex() : -1;
  job.drawChoice = std::max(combo4_->currentIndex(), 0);
  job.extraIndex = std::max(combo6_->currentIndex(), 0);
  job.inkLevel = settings_.options.InkLevel;
  job.calibration = settings_.calibration;

  const std::string& name = s_.system.CurrentSystemName;
  s_.printing.PrintAborted = 0;
  // A system without a name gets a single blank, since an empty PrintJobName would mean that no
  // job is running and the window could be closed during the recording.
  s_.system.PrintJobName = name.empty() ? std::string(" ") : name;
  lab_[1]->setText(QString::fromStdString(name));
  textSched_[0]->setText(SignBlank(lastSlip_));
  textSched_[1]->clear();
  if (printJobKind_ == 1) {
    lab_[0]->setText("Anteprima di stampa");
    pulsanteGiu_[3]->setText("Annulla Anteprima");
  } else {
    lab_[0]->setText("Stampa del sistema");
    pulsanteGiu_[3]->setText("Annulla stampa");
  }
  frames_[4]->setVisible(true);
  frames_[4]->raise();
  s_.system.PrintStop = 0;
  // Must follow the setting of PrintJobName, which UpdateLinkedButtons reads to disable the
  // calibration and listing buttons.
  SetJobControlsEnabled(false);
  setCursor(Qt::BusyCursor);

  // The control object lives on this stack frame. running_ points to it only for the recording and
  // is cleared right after, as the stop button and the label box test it for null.
  SlipJobControl control;
  control.printSlipNumber.store(settings_.options.PrintSlipNumber);
  control.afterSlip = TestSlipHook();
  running_ = &control;
  SlipJobResult result;
  cPrinterPreview& device = *device_;
  // The first function records the slips; the second shows the last slip drawn, read from an
  // atomic value because the recording runs on another thread.
  RunServingEvents([&] { result = RecordSlips(job, device, control); }, 100,
                   [&] { textSched_[1]->setText(SignBlank(control.lastDrawn.load())); });
  running_ = nullptr;

  // A job stopped before its first slip keeps the cost text and label of the one before.
  if (result.slipsDrawn > 0) {
    s_.system.SystemCostText = result.costText;
    slipLabel_ = result.label;
  }
  // Cleared before the controls are enabled again, or the linked buttons would still see a running
  // job and stay disabled.
  s_.system.PrintJobName.clear();
  s_.system.PrintStop = 0;
  unsetCursor();
  SetJobControlsEnabled(true);
  // A click aimed at "Annulla stampa" as a short job ends presses nothing under it.
  HoldButtonsUnder(pulsanteGiu_[3]);
  frames_[4]->setVisible(false);
  // The error is shown after the progress frame is gone. PreviewPrint reads PrintAborted
  // afterwards and then opens no preview window.
  if (result.failed) {
    ShowSlipPrintError(s_, result.errorNumber);
    s_.printing.PrintAborted = 1;
  }
}

// Records the slips and sends them to the slip printer. The mark and paper checks come before the
// document is created, so a refusal leaves nothing to undo except the printer name, which
// KeptPrinterName gives back.
void ImpostaStampa::DirectPrint() {
  ReleasePreview();
  const KeptPrinterName kept(s_);
  try {
    // A first slip of 0 means that no range was set. Raising it to 1 also makes RunJob draw the
    // receipt page.
    if (firstSlip_ == 0) firstSlip_ = 1;
    const std::string& slipPrinter = s_.settings.SlipPrinterName;
    s_.printing.CurrentPrinterName = slipPrinter;
    // A direct print never prints the drawn receipt: it has its own button.
    if (settings_.options.PrintMode == 2) ChoosePrintMode(0);
    SelectPrinterByName(printer_, slipPrinter);
    if (!SlipMarksHaveArea(s_, settings_.calibration)) return;
    if (!ConfirmPrintPaper(s_, printer_.DeviceName())) return;
    if (IsSlipTag(s_.system.SystemOriginTag)) s_.system.SystemOriginTag = "Stampato";
    // Selected a second time because the paper question lies in between and the document must
    // start on the slip printer.
    SelectPrinterByName(printer_, slipPrinter);
    StartSlipDocument();
    printJobKind_ = 2;
    RunJob();
    // The order matters: the document is closed, then laid out for viewing, and only then are its
    // recorded pages printed.
    device_->EndDoc();
    device_->ShowReport();
    PrintRecordedPages(s_, *device_);
  } catch (...) {
    // A failure ends the handler; the printer name is restored.
  }
}

// Follows the same path as DirectPrint but selects no printer and asks nothing about the paper.
// The preview window stays in memory after it is closed, until the next job, a calibration or the
// closing of this dialog.
void ImpostaStampa::PreviewPrint() {
  ReleasePreview();
  const KeptPrinterName kept(s_);
  try {
    if (firstSlip_ == 0) firstSlip_ = 1;
    if (!SlipMarksHaveArea(s_, settings_.calibration)) return;
    StartSlipDocument();
    printJobKind_ = 1;
    RunJob();
    device_->EndDoc();
    device_->ShowReport();
    if (s_.printing.PrintAborted == 1) return;
    // The drawn receipt is printed from its own window: no single page here.
    if (settings_.options.PrintMode == 2)
      if (QAction* a = preview_->Button("StampaPagina")) a->setEnabled(false);
    // The hook gets the finished preview window in place of the modal run, which would block a
    // test.
    if (TestPreviewHook())
      TestPreviewHook()(*preview_);
    else
      preview_->exec();
  } catch (...) {
  }
}

void ImpostaStampa::closeEvent(QCloseEvent* event) {
  // A running job still uses the document and this window's widgets, so the close is refused until
  // RunJob clears the name.
  if (!s_.system.PrintJobName.empty()) {
    event->ignore();
    return;
  }
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  s_.system.PrintJobName.clear();
  s_.shell.MsgTitle.clear();
  s_.printing.PrintAborted = 0;
  ReleasePreview();
  event->accept();
  // Ends the modal run without passing through reject() again.
  QDialog::done(QDialog::Rejected);
}

void ImpostaStampa::reject() {
  // Esc closes as the close box does, never during a job.
  if (!s_.system.PrintJobName.empty()) return;
  // Goes through closeEvent, so Esc also stores the position and releases the preview.
  close();
}

void ImpostaStampa::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Keeps the progress frame at its fixed top after a resize. The pointer is null until
  // BuildControls has created the frame.
  if (frames_[4]) frames_[4]->move(frames_[4]->x(), TwipsRect(0, kProgressTop, 1, 1).y());
}

void ShowImpostaStampa(ProgramState& state, QWidget* parent, SlipPrintLinks links) {
  // The printer and the interface are declared before the window, so they are destroyed after it,
  // as its references need.
  QtPrinter printer(state.settings.SlipPrinterName);
  QtPrintUi ui(parent);
  ImpostaStampa window(state, printer, ui, std::move(links), parent);
  if (!window.Loaded()) return;
  window.exec();
}

}  // namespace kvt
