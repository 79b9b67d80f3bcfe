/*
 * Runs the modal listing window: its controls fill the sections, font and copy count, and
 * RunListing records the listing and then prints or previews it. The shared PrintStop picks the
 * route, with 999 for printing, 100 for a stop and 0 for the preview. Recording is done on a
 * worker while the window keeps serving events, so running_ bars a second run and any closing, and
 * the atomic stop_ carries the stop across threads. Closing passes through done, which stores the
 * position and the font size.
 */
#include "printing/ui/stampa_tab.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <limits>

#include "core/settings_files.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"
#include "platform/serve_events.h"
#include "platform/stand_in_hold.h"
#include "platform/units.h"
#include "printing/listing_sections.h"
#include "printing/print_errors.h"
#include "printing/printer_choice.h"
#include "printing/printer_preview.h"
#include "printing/ui/frm_printer_preview.h"
#include "printing/ui/printer_combo.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"

namespace kvt {

namespace {

// The pair of places in the shared position table for this window; restoring and storing must use
// the same pair.
constexpr int kLeftSlot = 17;
constexpr int kTopSlot = 18;
// This and the next constant are values of PrintStop, compared by equality only.
constexpr Long kStopAsked = 100;
constexpr Long kPrintRun = 999;

const char* const kSectionCaptions[6] = {
    "Numeri in gioco",        "Condizioni",     "Colonne filtro AND", "Colonne filtro  AND OR",
    "Stampa Colonne", "Link Condizioni, e Punti tra Condizioni",
};

}  // namespace

// One hook serves all windows of this class, and the returned reference lets a caller set or clear
// it.
std::function<void(Frm_P2&)>& StampaTab::PreviewHook() {
  static std::function<void(Frm_P2&)> hook;
  return hook;
}

// The owned printer and message object are declared before the references, so they exist when the
// references bind to them. Objects passed in are used but not owned.
StampaTab::StampaTab(ProgramState& state, QWidget* parent, PrinterSurface* printer, PrintUi* printUi)
    : QDialog(parent),
      s_(state),
      ownPrinter_(printer ? nullptr : std::make_unique<QtPrinter>(state.printing.CurrentPrinterName)),
      ownUi_(printUi ? nullptr : std::make_unique<QtPrintUi>(this)),
      printer_(printer ? *printer : *ownPrinter_),
      printUi_(printUi ? *printUi : *ownUi_) {
  setObjectName("StampaTab");
  setWindowTitle("Stampa tabulato:");
  setModal(true);
  // The controls must exist first, as the steps below write into them.
  BuildControls();

  // Load.
  s_.printing.PreviewWindowSelector = 1;
  s_.printing.PrintAborted = 0;
  s_.system.PrintJobName.clear();
  s_.system.PrintStop = 0;
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  copies_ = 1;
  textCopie_->setText("1");
  // With more columns than the store can hold, the columns box starts unticked and greyed. That
  // bars only the user's click: SelectAll and the columns-only opening can still tick it.
  if (s_.columns.TotalColumnCount > s_.columns.StoreCapacity) {
    chStampa_[kSectionColumns]->setChecked(false);
    chStampa_[kSectionColumns]->setEnabled(false);
  }
  // A stored setting that matches no font choice changes nothing, and font_ stays at choice 1.
  OptionCarattere_Click(LoadListingCharSetting(s_.home));
  FillPrinterCombo(combo1_, printer_, s_.printing.CurrentPrinterName);
}

StampaTab::~StampaTab() { s_.printing.PreviewWindowSelector = 0; }

void StampaTab::BuildControls() {
  setFixedSize(TwipsSize(6810, 5520));

  frameSS_ = new QGroupBox(this);
  frameSS_->setObjectName("FrameSS");
  frameSS_->setGeometry(TwipsRect(120, 60, 4215, 3360));
  label2_[1] = new QLabel("Imposta  prospetto:", frameSS_);
  label2_[1]->setObjectName("Label2_1");
  label2_[1]->setGeometry(TwipsRect(120, 180, 2400, 255));
  for (int i = 0; i < 6; ++i) {
    auto* box = new QCheckBox(kSectionCaptions[i], frameSS_);
    box->setObjectName(QString("ChStampa_%1").arg(i));
    box->setGeometry(TwipsRect(240, 480 + 330 * i, 3855, 285));
    // Follows toggled rather than clicked, so ticks set by code reach sections_ as well.
    connect(box, &QCheckBox::toggled, this,
            [this, i](bool on) { sections_[static_cast<std::size_t>(i)] = on ? 1 : 0; });
    chStampa_[static_cast<std::size_t>(i)] = box;
  }
  chStampaSelez_ = new QCheckBox("Seleziona Tutto", frameSS_);
  chStampaSelez_->setObjectName("ChStampaSelez");
  chStampaSelez_->setGeometry(TwipsRect(240, 2520, 2000, 285));
  connect(chStampaSelez_, &QCheckBox::toggled, this, [this](bool on) { SelectAll(on); });
  label2_[0] = new QLabel("Numero copie", frameSS_);
  label2_[0]->setObjectName("Label2_0");
  label2_[0]->setGeometry(TwipsRect(240, 2940, 1200, 255));
  textCopie_ = new QLineEdit(frameSS_);
  textCopie_->setObjectName("TextCopie");
  textCopie_->setGeometry(TwipsRect(1500, 2900, 600, 315));
  textCopie_->setAlignment(Qt::AlignCenter);
  textCopie_->installEventFilter(this);
  MarkWholeNumberBox(textCopie_);
  connect(textCopie_, &QLineEdit::textChanged, this, [this] { OnCopiesText(); });
  hScroll1_ = new QScrollBar(Qt::Horizontal, frameSS_);
  hScroll1_->setObjectName("HScroll1");
  hScroll1_->setGeometry(TwipsRect(2160, 2930, 900, 255));
  hScroll1_->setRange(1, 99);
  hScroll1_->setValue(1);
  hScroll1_->setSingleStep(1);
  hScroll1_->setPageStep(1);
  // The text change runs OnCopiesText, which arrives at the same number. A typed number does not
  // move the bar, and the bar's range of 1 to 99 does not bind what is typed.
  connect(hScroll1_, &QScrollBar::valueChanged, this, [this](int v) {
    copies_ = v;
    textCopie_->setText(QString::number(v));
  });
  imageHelp_ = new QToolButton(frameSS_);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setGeometry(TwipsRect(3600, 2880, 360, 360));
  imageHelp_->setText("?");
  imageHelp_->setAutoRaise(true);
  imageHelp_->setToolTip(" Help ");
  imageHelp_->setFocusPolicy(Qt::NoFocus);
  connect(imageHelp_, &QToolButton::clicked, this, [this] { s_.hooks->ShowHelp(); });

  frame2_ = new QGroupBox("Carattere:", this);
  frame2_->setObjectName("Frame2");
  frame2_->setGeometry(TwipsRect(4455, 60, 2175, 1380));
  const char* const fontCaptions[3] = {"Piccolo", "Normale", "Grande"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(fontCaptions[i], frame2_);
    b->setObjectName(QString("OptionCarattere_%1").arg(i));
    b->setGeometry(TwipsRect(240, 300 + 330 * i, 1700, 285));
    // Uses clicked, which setChecked does not raise, so the handler can tick its own button
    // without running again.
    connect(b, &QRadioButton::clicked, this, [this, i] { OptionCarattere_Click(i); });
    optionCarattere_[static_cast<std::size_t>(i)] = b;
  }

  frameSSS_ = new QGroupBox("Stampante", this);
  frameSSS_->setObjectName("FrameSSS");
  frameSSS_->setGeometry(TwipsRect(4455, 1560, 2175, 1860));
  combo1_ = new QComboBox(frameSSS_);
  combo1_->setObjectName("Combo1");
  combo1_->setGeometry(TwipsRect(120, 360, 1935, 315));
  comPropieta_ = new QPushButton("Propietà.", frameSSS_);
  comPropieta_->setObjectName("ComPropieta");
  comPropieta_->setGeometry(TwipsRect(120, 900, 1935, 400));
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the copies box
  // could then press one.
  comPropieta_->setAutoDefault(false);
  connect(comPropieta_, &QPushButton::clicked, this, [this] {
    if (!TrimBlanks(s_.printing.CurrentPrinterName).empty())
      ShowPrinterProperties(printer_, s_.printing.CurrentPrinterName);
  });

  anteprimaStampa_ = new QPushButton("Anteprima..", this);
  anteprimaStampa_->setObjectName("AnteprimaStampa");
  anteprimaStampa_->setGeometry(TwipsRect(240, 4800, 1935, 495));
  anteprimaStampa_->setAutoDefault(false);
  // PrintStop is left untouched here, and its resting value of 0 leads RunListing to the preview.
  connect(anteprimaStampa_, &QPushButton::clicked, this, [this] { RunListing(); });
  const char* const buttonCaptions[3] = {"Stampa...", "Chiudi", "Annulla:"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(buttonCaptions[i], this);
    b->setObjectName(QString("PulsanteGiu_%1").arg(i));
    b->setAutoDefault(false);
    pulsanteGiu_[static_cast<std::size_t>(i)] = b;
  }
  pulsanteGiu_[0]->setGeometry(TwipsRect(2415, 4800, 1935, 495));
  pulsanteGiu_[1]->setGeometry(TwipsRect(4575, 4800, 1935, 495));
  connect(pulsanteGiu_[0], &QPushButton::clicked, this, [this] { OnPrint(); });
  connect(pulsanteGiu_[1], &QPushButton::clicked, this, [this] { close(); });

  frameS_ = new QGroupBox(this);
  frameS_->setObjectName("FrameS");
  frameS_->setGeometry(TwipsRect(120, 3480, 6510, 1200));
  lab_[0] = new QLabel("Numero fogli:", frameS_);
  lab_[0]->setObjectName("Lab_0");
  lab_[0]->setGeometry(TwipsRect(120, 240, 1300, 255));
  lab_[2] = new QLabel("N° Foglio", frameS_);
  lab_[2]->setObjectName("Lab_2");
  lab_[2]->setGeometry(TwipsRect(120, 720, 1300, 255));
  for (int i = 0; i < 2; ++i) {
    auto* t = new QLineEdit(frameS_);
    t->setObjectName(QString("TextSched_%1").arg(i));
    t->setGeometry(TwipsRect(1500, 200 + 480 * i, 1000, 315));
    t->setReadOnly(true);
    t->setAlignment(Qt::AlignCenter);
    textSched_[static_cast<std::size_t>(i)] = t;
  }
  // Inside the progress frame the stop button shows only during a run, and it stays enabled while
  // SetRunning disables the other groups.
  pulsanteGiu_[2]->setParent(frameS_);
  pulsanteGiu_[2]->setGeometry(TwipsRect(3960, 360, 1935, 495));
  connect(pulsanteGiu_[2], &QPushButton::clicked, this, [this] {
    // The print loop on this thread looks at PrintStop, while the recording worker and the job
    // watch look at stop_, so both are set.
    s_.system.PrintStop = kStopAsked;
    stop_ = true;
  });
  frameS_->hide();
}

// ------------------------------------------------------------- handlers

void StampaTab::SelectAll(bool ticked) {
  // Each box that changes raises toggled, which is what updates sections_.
  chStampaSelez_->setText(ticked ? "Deseleziona Tutto" : "Seleziona Tutto");
  // A disabled box follows as well: its section is chosen all the same.
  for (QCheckBox* box : chStampa_) box->setChecked(ticked);
}

// Serves both the radio buttons and the stored setting. An index with no choice behind it returns
// before the button array is touched.
void StampaTab::OptionCarattere_Click(int index) {
  const ListingFontChoice* choice = ListingFontChoiceOf(index);
  if (!choice) return;
  optionCarattere_[static_cast<std::size_t>(index)]->setChecked(true);
  font_ = *choice;
}

void StampaTab::OnCopiesText() {
  if (copiesGuard_) return;
  const QString text = textCopie_->text();
  if (text.isEmpty() || text == "0") {
    // The second pass finds "1" in the box and sets copies_, so nothing more is done here.
    RefillEmptiedBox(textCopie_, "1");  // runs this handler again
    return;
  }
  const double value = Val(text.toStdString());
  // Written as a negated comparison so that a value that is not a number is caught together with
  // one too large for Long. Both fall back to one copy.
  if (!(value <= static_cast<double>(std::numeric_limits<Long>::max()))) {
    copies_ = 1;
    // copies_ is already set, so the guard keeps the refill from running the handler's body again.
    copiesGuard_ = true;
    RefillEmptiedBox(textCopie_, "1");
    copiesGuard_ = false;
    return;
  }
  // Pasted text does not pass the key filter, so the value may carry a fraction and is rounded.
  copies_ = static_cast<Long>(RoundHalfEven(value));
}

// Swallows printable characters other than 0 to 9. Keys without printable text, such as the arrows
// or Ctrl+V, go on to the box.
bool StampaTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == textCopie_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString t = key->text();
    if (key->key() == Qt::Key_Backspace) return false;
    if (!t.isEmpty() && t[0].isPrint() && !(t[0] >= u'0' && t[0] <= u'9')) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void StampaTab::OnPrint() {
  // Comes first so that the device name tested and shown below belongs to the chosen printer.
  SelectPrinterByName(printer_, s_.printing.CurrentPrinterName);
  // A PDF file needs no paper: only a real printer asks for it.
  if (printer_.DeviceName() != kPdfPrinterName) {
    const int answer = s_.Message(105, "Stampante in corso... " + printer_.DeviceName(), "",
                                  "Accettarsi che la carta sia inserita", " a sufficienza nella stampante.",
                                  "Premere 'Sì' Per Procedere con la Stampa.:");
    // Any answer but 1 leaves before PrintStop is set, so the next preview is not taken for a
    // print run.
    if (answer != 1) return;
  }
  // Must be set before the call, as RunListing picks its route by this value once the recording is
  // done.
  s_.system.PrintStop = kPrintRun;
  RunListing();
}

// ------------------------------------------------------------- the run

void StampaTab::SetRunning(bool running) {
  // A click aimed at the stop as a short job ends presses nothing under it.
  if (!running && !frameS_->isHidden()) HoldButtonsUnder(pulsanteGiu_[2]);
  // Events are served during a run, so both the flag and the disabled controls are needed: the
  // flag stops closing and re-entry, the controls stop changes to the choices.
  running_ = running;
  frameS_->setVisible(running);
  for (QWidget* w : std::initializer_list<QWidget*>{anteprimaStampa_, frameSS_, frameSSS_, pulsanteGiu_[0],
                                                     pulsanteGiu_[1], frame2_})
    w->setEnabled(!running);
}

void StampaTab::RunListing() {
  // Serving events can bring a second call while the first is still at work.
  if (running_) return;
  const bool columnsOnly = s_.shell.MsgAnswer == 99;
  s_.printing.PrintAborted = 0;
  // Clears the flag of an earlier run, but keeps a stop already noted in PrintStop.
  stop_ = s_.system.PrintStop == kStopAsked;
  // A fresh preview window and device for every run.
  preview_.reset();
  // The old window is gone before this one is built; a plain assignment would build the new one
  // first.
  preview_ = std::make_unique<Frm_P2>(printer_, printUi_, s_, this);
  std::shared_ptr<cPrinterPreview> device = preview_->Preview2();
  device->SetOrientation(1);
  device->StartDoc();
  ListingPrinter out(*device, font_);
  // The trim flag outlives the printer object: it is handed in here and taken back after the
  // recording, so the next run starts with it.
  out.ListingTrimFlag = trimFlag_;
  out.SetUpPage();

  SetRunning(true);
  textSched_[0]->clear();
  textSched_[1]->clear();
  // Lets the progress frame paint, and a first click on the stop button arrive, before the listing
  // is prepared.
  QApplication::processEvents();

  ListingRequest request;
  request.sections = sections_;
  request.columnsOnly = columnsOnly;
  const ListingPlan plan = PrepareListing(s_, request);
  // Carries a stop noted in the shared state over to the flag that the worker reads.
  if (s_.system.PrintStop == kStopAsked) stop_ = true;

  // The recording runs on a worker; the page counter follows on a timer.
  ListingOutcome outcome;
  // The lambdas hold references to locals of this function, so the call must not return before the
  // worker has ended; outcome is read only afterwards.
  RunServingEvents([&] { outcome = RecordListing(s_, out, plan, request, stop_); }, 150, [&] {
    if (out.ListingPageNumber.load() > 0)
      textSched_[1]->setText(QString::fromStdString(Str(out.ListingPageNumber.load())));
  });
  trimFlag_ = out.ListingTrimFlag;
  s_.system.PrintJobName.clear();

  if (outcome.failure != 0) {
    // The window is closed in there, so nothing of the normal ending below may follow.
    EndWithFailure(outcome.failure);
    return;
  }
  device->EndDoc();
  device->ShowReport();
  lastPages_ = device->Pages();
  // The pages go to the printer on a worker: the sheets sent show in the
  // counter and "Annulla:" drops the copy being sent.
  device->SetJobWatch(PrintJobWatch{[this](int drawn, int pages) {
                                      textSched_[0]->setText(QString::fromStdString(Str(pages)));
                                      textSched_[1]->setText(QString::fromStdString(Str(drawn)));
                                    },
                                    &stop_});
  if (s_.system.PrintStop == kStopAsked || outcome.stopped) {
    // Stopped: nothing is shown or printed.
  } else if (s_.system.PrintStop == kPrintRun) {
    Long copy = 0;
    // The count is tested after a copy, so a run that is not stopped prints at least one.
    do {
      if (s_.system.PrintStop == kStopAsked) break;
      QApplication::processEvents();
      // Tested again because a click on the stop button is delivered inside processEvents.
      if (s_.system.PrintStop == kStopAsked) break;
      ++copy;
      // The job watch writes page numbers into the same two boxes while a copy is sent. Showing
      // the copy before and after puts the copy count back: for the first of three copies, 3 and
      // 1.
      auto showCopy = [&] {
        textSched_[0]->setText(QString::number(copies_));
        textSched_[1]->setText(QString::number(copy));
      };
      showCopy();
      device->PrintReport();
      showCopy();
      if (s_.printing.PrintAborted == 1) break;  // cancelled, or the failure was told
    } while (copy < copies_);
  } else if (s_.printing.PrintAborted == 0) {
    // Gives up this function's hold on the device before the modal preview starts.
    device.reset();
    ShowPreview();
  }
  out.ListingY = 0;
  // Reached only after the preview has been closed, so the window counts as running for as long as
  // the preview is open.
  SetRunning(false);
  // Back to 0, so that the next run is a preview unless OnPrint says otherwise.
  s_.system.PrintStop = 0;
}

void StampaTab::ShowPreview() {
  if (!preview_) return;
  // With a hook set, the modal loop is never entered and the caller gets the recorded window at
  // once.
  if (PreviewHook()) {
    PreviewHook()(*preview_);
    return;
  }
  preview_->exec();
}

void StampaTab::EndWithFailure(int number) {
  ShowPrinterError(s_, number, ListingPrinterErrorTexts());
  preview_.reset();  // the document is dropped
  // The job name and the running flag must both be cleared before done, which returns without
  // closing while CanClose is false.
  s_.system.PrintJobName.clear();
  s_.system.PrintStop = 0;
  SetRunning(false);
  done(QDialog::Rejected);
}

// ------------------------------------------------------------- open and close

void StampaTab::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A window can be shown more than once, but the automatic run belongs to the first time.
  if (activated_) return;
  activated_ = true;
  if (s_.shell.MsgAnswer == 99) {
    // Deferred to the event loop so that the window is fully shown before the run starts.
    QTimer::singleShot(0, this, [this] {
      RunListing();
      // After a failure the window has already been closed by done.
      if (isVisible()) close();
    });
  }
}

// A job name still set blocks closing even when no run is going on.
bool StampaTab::CanClose() const { return !running_ && s_.system.PrintJobName.empty(); }

void StampaTab::closeEvent(QCloseEvent* e) {
  if (!CanClose()) {
    e->ignore();
    return;
  }
  // The base class rejects the dialog, which leads to done, where the position and font size are
  // stored.
  QDialog::closeEvent(e);
}

void StampaTab::done(int result) {
  // Tested here too, because Escape reaches done without a close event.
  if (!CanClose()) return;
  s_.printing.PrintAborted = 0;
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  s_.printing.PreviewWindowSelector = 0;
  // A setting that cannot be saved is reported, but the window still closes.
  if (!SaveListingCharSetting(s_.home, font_.fontSize)) ReportSettingsNotSaved(s_, kListingCharFile);
  preview_.reset();
  QDialog::done(result);
}

void ShowStampaTab(ProgramState& state, QWidget* parent) {
  StampaTab w(state, parent);
  w.exec();
}

void ShowStampaTabColumnsOnly(ProgramState& state, QWidget* parent) {
  StampaTab w(state, parent);
  // The tick reaches sections_ through the toggled signal, even when the constructor has disabled
  // the box.
  w.ChStampa(kSectionColumns)->setChecked(true);
  // Must be set before exec, since the first showEvent reads it to start the run.
  state.shell.MsgAnswer = 99;
  w.exec();
  // Left at 99, the next ShowStampaTab would start a columns-only run by itself.
  state.shell.MsgAnswer = 0;
}

}  // namespace kvt
