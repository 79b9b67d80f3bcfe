/*
 * Runs the poster window: the constructor builds the boxes with sample texts, then Load puts the
 * stored texts over them. The twelve boxes have one fixed order, given by Boxes(), which reading,
 * writing and fault reporting share. Preview and "OK:" both pass through BoxesWellFormed first.
 * The buttons do not write the file themselves: they set saveFlag_ and close, and closeEvent does
 * the writing. The preview draws the texts as they stand in the boxes, saved or not.
 */
#include "printing/ui/montepremi.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/program_state.h"
#include "core/settings_files.h"
#include "core/user_files.h"
#include "platform/units.h"
#include "printing/print_types.h"
#include "printing/ui/frm_printer_preview.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"

namespace kvt {

namespace {

// The rectangle just carries four values in twips (left, top, width, height); TwipsRect turns them
// into the widget's geometry. The parent owns the new box.
QLineEdit* Box(QWidget* parent, const QString& name, QRect twips, const QString& text, const QFont& font,
               Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, int maxLength = 32767) {
  auto* b = new QLineEdit(text, parent);
  b->setObjectName(name);
  b->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  b->setFont(font);
  b->setAlignment(align);
  b->setMaxLength(maxLength);
  return b;
}

QLabel* Caption(QWidget* parent, const QString& name, QRect twips, const QString& text, const QFont& font,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  l->setFont(font);
  l->setAlignment(align);
  return l;
}

}  // namespace

// One hook for the whole program, empty at first. It is returned by reference so that a caller can
// assign it; PrintPrizePoster tests it before calling.
Montepremi::PreviewHook& Montepremi::TestPreviewHook() {
  static PreviewHook hook;
  return hook;
}

// A printer or print UI passed in is borrowed and must outlive the window; a missing one is
// created and owned here. The owning pointers are declared before the references in the class, so
// they are already built when the references bind to them.
Montepremi::Montepremi(ProgramState& state, QWidget* parent, PrinterSurface* printer, PrintUi* printUi)
    : QDialog(parent),
      s_(state),
      ownPrinter_(printer ? nullptr : std::make_unique<QtPrinter>(state.printing.CurrentPrinterName)),
      ownUi_(printUi ? nullptr : std::make_unique<QtPrintUi>(this)),
      printer_(printer ? *printer : *ownPrinter_),
      printUi_(printUi ? *printUi : *ownUi_) {
  setObjectName("Montepremi");
  setWindowTitle("Prospetto Montepremio:");
  setModal(true);
  setFixedSize(TwipsSize(10275, 9420));
  Build();
  Load();
}

// Defined here because the header merely forward-declares the two types held by unique_ptr, and
// deleting them needs the complete types.
Montepremi::~Montepremi() = default;

void Montepremi::Build() {
  const QFont big = WindowsFont("Arial", 24, true);
  const Qt::Alignment centre = Qt::AlignCenter;
  label1_[2] = Caption(this, "Label1_2", QRect(360, 0, 9495, 1095), "Serovanta", WindowsFont("Arial", 48, true), centre);
  label1_[0] = Caption(this, "Label1_0", QRect(360, 1560, 2655, 615), "Vincite del", big);
  text1_[0] = Box(this, "Text1_0", QRect(3120, 1320, 2775, 855), "17-12-2026", big, Qt::AlignLeft | Qt::AlignVCenter, 10);

  static const char* const kButtons[3] = {"Anteprima..", "OK:", "Annulla"};
  // Positions follow the button index, not the order on screen: from the left stand 0 (preview,
  // 6240), 2 (cancel, 7440) and 1 (OK, 8640).
  static constexpr int kButtonLeft[3] = {6240, 8640, 7440};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(kButtons[i], this);
    b->setObjectName(QString("PulsanteGiu%1").arg(i));
    b->setGeometry(TwipsRect(kButtonLeft[i], 1560, 1095, 615));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter typed in a text
    // box could then press it.
    b->setAutoDefault(false);
    buttons_[static_cast<std::size_t>(i)] = b;
  }
  buttons_[0]->setToolTip(" Anteprima di stampa ");
  connect(buttons_[0], &QPushButton::clicked, this, [this] {
    if (BoxesWellFormed()) PrintPrizePoster();
  });
  connect(buttons_[1], &QPushButton::clicked, this, [this] {
    if (!BoxesWellFormed()) return;  // the window stays, with every text typed
    saveFlag_ = 1;
    close();
  });
  // With the flag at 0 closeEvent skips the file, so the typed texts are dropped.
  connect(buttons_[2], &QPushButton::clicked, this, [this] {
    saveFlag_ = 0;
    close();
  });

  text1_[1] = Box(this, "Text1_1", QRect(120, 2400, 9975, 735), "Realizzate in questa Ricevitoria!!!", big, centre, 39);
  static constexpr int kTops[4] = {3480, 4320, 5160, 6000};
  // The euro labels share the label1_ array with the other captions, so their indexes are not in a
  // row: the first category takes 6, the next ones 1, 3 and 4.
  static constexpr int kEuroLabel[4] = {6, 1, 3, 4};
  for (int k = 0; k < 4; ++k) {
    // The categories run from 5 down to 2 while the box index runs up: k = 0 shows "5" beside
    // TextQ1 and TextT1, k = 3 shows "2" beside TextQ4 and TextT4.
    Caption(this, QString("LabelN%1").arg(k), QRect(120, kTops[k], k == 3 ? 855 : 735, 615), QString::number(5 - k), big,
            centre);
    // Stored from index 1 on; slot 0 of textQ_ and textT_ stays null and must not be used.
    textQ_[static_cast<std::size_t>(k + 1)] =
        // Wide enough for "1.000" and "10.000" winners, up to the "€." label.
        Box(this, QString("TextQ%1").arg(k + 1), QRect(1200, kTops[k] - 120, 1740, 795), "0", big, centre);
    label1_[static_cast<std::size_t>(kEuroLabel[k])] =
        Caption(this, QString("Label1_%1").arg(kEuroLabel[k]), QRect(3000, kTops[k], 735, 615), "€.", big, centre);
    QFont amount = big;
    amount.setItalic(true);
    textT_[static_cast<std::size_t>(k + 1)] =
        Box(this, QString("TextT%1").arg(k + 1), QRect(3840, kTops[k] - 120, 6255, 795), "1.234.567", amount);
  }
  text1_[3] = Box(this, "Text1_3", QRect(1200, 6960, 7815, 615), "04-22-35-43-44", WindowsFont("Arial", 26.25, true),
                  Qt::AlignLeft | Qt::AlignVCenter, 36);
  text1_[2] = Box(this, "Text1_2", QRect(720, 7800, 7815, 615), "Per Vincere bisogna Giocare!!!",
                  WindowsFont("Arial", 21.75), Qt::AlignLeft | Qt::AlignVCenter, 36);

  // The tab order of the poster: date, buttons, headline, the categories, slogan, column.
  std::vector<QWidget*> order{text1_[0], buttons_[0], buttons_[2], buttons_[1], text1_[1]};
  for (int k = 1; k <= 4; ++k) {
    order.push_back(textQ_[static_cast<std::size_t>(k)]);
    order.push_back(textT_[static_cast<std::size_t>(k)]);
  }
  order.push_back(text1_[2]);
  order.push_back(text1_[3]);
  // Each call places one widget right after the one before it, so the pairs have to be linked from
  // first to last.
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

std::array<QLineEdit*, 12> Montepremi::Boxes() const {
  return {text1_[0], text1_[1], text1_[2], text1_[3], textT_[1], textT_[2], textT_[3], textT_[4],
          textQ_[1], textQ_[2], textQ_[3], textQ_[4]};
}

// An item the file did not give leaves the sample text in its box. The damage text is kept after
// the message, because closeEvent needs it to decide whether to ask before replacing the file.
void Montepremi::Load() {
  const auto items = ReadPrizePoster(s_.home, &damage_);
  if (!damage_.empty())
    TellFileDamaged(s_, UserFileRuleOf(UserFileKind::PrizePoster).refusal, kPrizePosterFile, damage_);
  const auto boxes = Boxes();
  for (std::size_t i = 0; i < boxes.size(); ++i)
    if (items[i]) boxes[i]->setText(QString::fromStdString(*items[i]));
}

// Stops at the first fault, so several wrong boxes are told one at a time, on successive presses.
// The message comes first, then the box gets the focus with its text selected for retyping.
bool Montepremi::BoxesWellFormed() {
  const auto fault = FirstPosterFault(Texts());
  if (!fault) return true;
  s_.hooks->ShowPlatformMessage(msg::kExclamation, "Prospetto Montepremio:", PosterFaultMessage(*fault));
  QLineEdit* box = Boxes()[static_cast<std::size_t>(fault->line)];
  box->setFocus();
  box->selectAll();
  return false;
}

PosterTexts Montepremi::Texts() const {
  PosterTexts t;
  const auto boxes = Boxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) t[i] = boxes[i]->text().toStdString();
  return t;
}

// Does not check the boxes; the preview button does that before calling. The poster is drawn on
// the preview's surface before the window is shown.
void Montepremi::PrintPrizePoster() {
  try {
    frm_PrinterPreview preview(printer_, printUi_, s_, this);
    const std::string about = AboutVersionText();  // "Versione x.y.z"
    // Keeps what follows the first blank: "Versione 1.2.3" gives "1.2.3". Without a blank, npos +
    // 1 wraps to 0 and the whole text is used.
    DrawPrizePoster(*preview.Preview(), s_.settings, Texts(), label1_[0]->text().toStdString(),
                    about.substr(about.find(' ') + 1));
    if (TestPreviewHook())
      TestPreviewHook()(preview);
    else
      preview.exec();
  } catch (const std::exception&) {
    // A failure while the poster is drawn ends the drawing; the window stays.
  }
}

void Montepremi::closeEvent(QCloseEvent* event) {
  if (saveFlag_ == 1 && !written_) {
    // Set before any message appears, so that a further close event cannot ask or write a second
    // time.
    written_ = true;
    // A file that did not read whole is replaced only when the user says so;
    // "No" leaves it as it is and the window goes.
    if (!damage_.empty() && !MayReplaceDamagedFile(s_, UserFileRuleOf(UserFileKind::PrizePoster).refusal, kPrizePosterFile)) {
      QDialog::closeEvent(event);
      return;
    }
    // Reached when the file had read whole or the user agreed to replace it. A failed write is
    // reported, but the window still closes.
    const WriteResult why = WritePrizePoster(s_.home, Texts());
    if (why != WriteResult::Ok)
      ReportFileNotWritten(s_, why, "I testi del montepremi ( " + std::string(kPrizePosterFile) + " ) non sono stati salvati:",
                           "Alla prossima apertura tornano quelli di prima.");
  }
  QDialog::closeEvent(event);
}

void ShowMontepremi(ProgramState& state, QWidget* parent) {
  Montepremi window(state, parent);
  window.exec();
}

}  // namespace kvt
