/*
 * Builds a modal window that shows one receipt, lets the user change its texts, colours and
 * picture, and prints it from an image of the receipt area. The constructor lays out the receipt,
 * then the controls, and Load fills both from the program state and the saved files. Chosen
 * colours live in the widgets' palettes: ApplyColour writes them there and SaveReceiptColours
 * reads them back into a file of 16 lines, whose order ApplyColourLine must mirror. PrintJobName
 * in the shared state marks a print under way, and both a second print and "Chiudi" are refused
 * until it is empty again.
 */
#include "printing/ui/inpos_cedolina.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/units.h"
#include "printing/easy_print.h"
#include "printing/printer_choice.h"
#include "printing/receipt_colours.h"
#include "printing/ui/colour_palette.h"
#include "printing/ui/per_anteprima.h"
#include "printing/ui/picture_choice.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"

namespace kvt {

namespace {

// Colours are held as 0xBBGGRR, with red in the lowest byte, so 0xCD882C is red 2C, green 88, blue
// CD. Writing a constant in the usual RGB order would swap red and blue.
constexpr std::int32_t kPersonalTextColour = 0xCD882C;  // RGB 2C88CD
constexpr std::int32_t kCaptionGreen = 0x008000;        // RGB 008000
constexpr std::int32_t kRed = 0x0000FF;                 // RGB FF0000
// Any non-empty PrintJobName counts as a print under way; the checks here test for emptiness, not
// for this text.
constexpr const char* kPrintingJob = "In Stampa";

using receipt_ui::LineTops;
using receipt_ui::SetBack;
using receipt_ui::SetLabel;
using receipt_ui::SetText;
using receipt_ui::TextLabel;
using receipt_ui::WhiteArea;

QFrame* Shape(QWidget* parent, const char* name, QRect twips) {
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  f->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  f->setFrameStyle(QFrame::Box | QFrame::Plain);
  f->setLineWidth(1);
  SetText(f, 0x80FF80);  // RGB 80FF80
  // Without this the outline would take the clicks that fall inside its box, since a frame covers
  // its whole rectangle and not just its border.
  f->setAttribute(Qt::WA_TransparentForMouseEvents);
  return f;
}

}  // namespace

// A line edit paints its text with the Text role and a label with WindowText, so the role has to
// be picked by widget type; reading the wrong one would save a colour that is not on screen.
std::int32_t InposCedolina::TextColour(const QWidget* w) {
  const bool edit = qobject_cast<const QLineEdit*>(w) != nullptr;
  return LongFromColor(w->palette().color(edit ? QPalette::Text : QPalette::WindowText));
}

std::int32_t InposCedolina::BackColour(const QWidget* w) { return LongFromColor(w->palette().color(QPalette::Window)); }

// The order of the three build steps matters: BuildControls hands receipt_ and texScritta_ to the
// picture chooser, and Load touches widgets made by both. The state is kept by reference and must
// outlive the window.
InposCedolina::InposCedolina(ProgramState& state, QWidget* parent, PrinterSurface* printer, PrintUi* printUi)
    : ReceiptDialog(state, parent, printer, printUi), s_(state) {
  setObjectName("InposCedolina");
  setWindowTitle("Anteprima Cedolina:");
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(TwipsSize(11415, 7845));
  SetBack(this, 0xFFFFFF);
  BuildReceipt();
  BuildControls();
  Load();
}

InposCedolina::~InposCedolina() = default;

// Positions are in twips relative to the parent widget. Siblings made later are drawn over earlier
// ones, and the cost labels below depend on that.
void InposCedolina::BuildReceipt() {
  receipt_ = WhiteArea(this, "FramSchedinaX", 120, 0, 11265, 6825);

  texScritta_ = new QLineEdit(receipt_);
  texScritta_->setObjectName("TexScritta");
  texScritta_->setGeometry(TwipsRect(240, 480, 5055, 510));
  texScritta_->setFont(WindowsFont("Arial", 18, true));
  texScritta_->setAlignment(Qt::AlignCenter);
  texScritta_->setMaxLength(40);
  SetBack(texScritta_, 0xFFFFFF);
  SetText(texScritta_, kPersonalTextColour);

  frame1X_ = new QGroupBox("Numeri in Gioco:", receipt_);
  frame1X_->setObjectName("Frame1X");
  frame1X_->setGeometry(TwipsRect(360, 1100, 4440, 3870));
  frame1X_->setFont(WindowsFont("Arial", 9.75, true));
  SetBack(frame1X_, 0xFFFFFF);
  SetText(frame1X_, kCaptionGreen);
  // Rows are placed by hand at slightly uneven steps, so the tops come from a table and not from a
  // fixed pitch.
  static constexpr int kRowTop[6] = {200, 470, 730, 1000, 1280, 1560};
  for (int n = 1; n <= 55; ++n) {
    // Ten numbers to a row, both counts starting at 1. For n = 23, c = 22 % 10 + 1 = 3 and r = 22
    // / 10 + 1 = 3, so the cell stands at left 120 + 420 * 2 = 960 and top kRowTop[2] = 730.
    const int c = (n - 1) % 10 + 1, r = (n - 1) / 10 + 1;
    const int top = (n >= 7 && n <= 9) ? 195 : kRowTop[r - 1];
    auto* cell = new QLabel(frame1X_);
    cell->setObjectName(QString("LabSqadraProX%1").arg(n));
    // Cells are 430 wide on a pitch of 420, so neighbours overlap by 10 twips and their borders
    // fall together instead of doubling.
    cell->setGeometry(TwipsRect(120 + 420 * (c - 1), top, 430, 280));
    cell->setFont(WindowsFont("MS Sans Serif", 9.75));
    cell->setAlignment(Qt::AlignCenter);
    cell->setFrameStyle(QFrame::Box | QFrame::Plain);
    SetText(cell, 0);
    // Indexed by the number itself, 1 to 55; slot 0 gets no cell and must not be used.
    cells_[static_cast<std::size_t>(n)] = cell;
  }
  frame2X_ = WhiteArea(frame1X_, "Frame2X", 80, 2445, 4250, 1365);  // tall enough for its last line
  SetText(frame2X_, 0);  // the caption's green is the frame's alone
  const QFont system = WindowsFont("Arial", 12, true);
  // These five indexes and the six in kShopLines together cover 0 to 10 once each.
  // FillReceiptTexts writes all eleven labels, so an index dropped from both lists would leave it
  // without a label.
  static constexpr int kSystemLines[5] = {1, 2, 3, 7, 10};
  static constexpr int kSystemTops[5] = {10, 270, 530, 775, 1080};
  for (int k = 0; k < 5; ++k)
    condiz_[kSystemLines[k]] = TextLabel(frame2X_, QString("LabCondizX%1").arg(kSystemLines[k]), 120, kSystemTops[k], system);

  // The large total lies inside the area of frame4_, which is created after it and so covers it.
  // Hiding frame4_ is what brings this label into view on a receipt without shares.
  labCondCosto_ = TextLabel(receipt_, "LabCondCostoX", 6720, 600, WindowsFont("Times New Roman", 48, true));
  labCondCosto_->setAlignment(Qt::AlignCenter);
  SetText(labCondCosto_, kRed);
  SetBack(labCondCosto_, 0xFFFFFF);

  frame4_ = WhiteArea(receipt_, "Frame4X", 5520, 0, 5655, 2100);
  labQSana_ = TextLabel(frame4_, "LabQSanaX", 1320, 0, WindowsFont("Arial", 12, true));
  labQuot_ = TextLabel(frame4_, "LabQuotX", 1180, 340, WindowsFont("Arial", 20.25, true), "Quota:");
  labQuota1_ = TextLabel(frame4_, "LabQuota1X", 3000, 0, WindowsFont("Times New Roman", 27.75, true), "1");
  line1_ = new QFrame(frame4_);
  line1_->setObjectName("Line1X");
  // The bar is 6 pixels high and starts 3 pixels above 600 twips, so it is centred on that height.
  // It is a filled frame, which is why its colour is set and read as a background.
  line1_->setGeometry(TwipsToPixelsX(2520), TwipsToPixelsY(600) - 3, TwipsToPixelsX(1440), 6);
  SetBack(line1_, 0);
  labQuota2_ = TextLabel(frame4_, "LabQuota2X", 2865, 600, WindowsFont("Times New Roman", 27.75, true));
  labQuota2_->setAlignment(Qt::AlignCenter);
  labCosto_ = TextLabel(frame4_, "LabCostoX", 1560, 950, WindowsFont("Times New Roman", 48, true));
  labCosto_->setAlignment(Qt::AlignCenter);
  SetText(labCosto_, kRed);

  image1_[1] = new QLabel(receipt_);
  image1_[1]->setObjectName("Image1_1");
  image1_[1]->setGeometry(TwipsRect(1680, 75, 2355, 255));
  image1_[0] = new QLabel(receipt_);
  image1_[0]->setObjectName("Image1_0");
  image1_[0]->setGeometry(TwipsRect(1080, 6315, 8250, 315));

  const QFont small = WindowsFont("Arial", 8.25);
  // The credit and shop lines a line of their font apart, which takes more
  // room than the designed 140 twips: they stand right of the numbers' frame
  // and end above the game's name.
  static constexpr int kShopLines[6] = {0, 4, 5, 6, 8, 9};
  const std::vector<int> shopTops = LineTops({4650, 4790, 4930, 5070, 5210, 5350}, small);
  for (int k = 0; k < 6; ++k)
    condiz_[kShopLines[k]] = TextLabel(receipt_, QString("LabCondizX%1").arg(kShopLines[k]), 4860,
                                       shopTops[static_cast<std::size_t>(k)], small);
  labNomeGioco_ = TextLabel(receipt_, "LabNomeGioco", 4455, 5850, WindowsFont("Arial", 20.25, true), "Serovanta");
  shape1_[0] = Shape(receipt_, "Shape1_0", QRect(7320, 5270, 3630, 1335));
  labConvalida_ = TextLabel(receipt_, "LabConvalida", 7360, 5280, small, "Convalida:");
  shape1_[1] = Shape(receipt_, "Shape1_1", QRect(550, 5380, 3885, 840));
  static constexpr int kAdTops[3] = {5400, 5660, 5920};
  for (int i = 0; i < 3; ++i) {
    auto* t = new QLineEdit(receipt_);
    t->setObjectName(QString("TextPublicita%1").arg(i));
    t->setGeometry(TwipsRect(570, kAdTops[i], 3855, 240));
    t->setFont(WindowsFont("Arial", 9.75));
    // No border, so that the advertising lines print as plain text.
    t->setFrame(false);
    t->setAlignment(Qt::AlignCenter);
    SetBack(t, 0xFFFFFF);
    SetText(t, 0);
    publicita_[static_cast<std::size_t>(i)] = t;
  }
  publicita_[0]->setText("Spazio Pubblicitario:");
}

void InposCedolina::BuildControls() {
  print_ = new QToolButton(this);
  print_->setObjectName("StampaSinglSistemi");
  print_->setGeometry(TwipsRect(7800, 7200, 1095, 555));
  print_->setIcon(QIcon::fromTheme("document-print", style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
  print_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  print_->setText("Stampa");
  print_->setToolTip("  Anteprima di Stampa  ");
  connect(print_, &QToolButton::clicked, this, &InposCedolina::PrintReceipt);

  // The index is the slot in buttons_. Slot 2 gets no button here, so code that walks the buttons
  // must name 0, 1 and 3.
  static const struct {
    int index;
    const char* caption;
    QRect place;
  } kButtons[] = {{1, "Annulla", QRect(9000, 7200, 1095, 555)},
                  {0, "Chiudi", QRect(10200, 7200, 1095, 555)},
                  // just under the receipt area, not over its foot
                  {3, "Cambia Colori", QRect(8520, 6825, 1275, 360)}};
  for (const auto& b : kButtons) {
    auto* button = new QPushButton(b.caption, this);
    button->setObjectName(QString("ComChiudi%1").arg(b.index));
    button->setGeometry(TwipsRect(b.place.x(), b.place.y(), b.place.width(), b.place.height()));
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter typed in one of
    // the receipt's text fields could then press one of these.
    button->setAutoDefault(false);
    buttons_[static_cast<std::size_t>(b.index)] = button;
  }
  // The picture choice is saved first and its result kept, and SaveReceiptColours stands on the
  // left of &&, so both saves are tried even when the first fails. The window closes only if both
  // succeed.
  connect(buttons_[0], &QPushButton::clicked, this, [this] {
    if (!s_.system.PrintJobName.empty()) return;
    const bool pictureSaved = pictures_->SavePictureChoice();
    // Either not written is told, and the window stays open on what it shows.
    if (SaveReceiptColours() && pictureSaved) accept();
  });
  connect(buttons_[1], &QPushButton::clicked, this, &QDialog::reject);
  // isHidden tells whether this frame itself was hidden, whatever the state of its parent, so each
  // click flips it.
  connect(buttons_[3], &QPushButton::clicked, this, [this] { colours_->setVisible(colours_->isHidden()); });

  colours_ = new ReceiptColourFrame(ReceiptFrameLayout(), this);
  colours_->hide();
  connect(colours_, &ReceiptColourFrame::ColourChosen, this, &InposCedolina::ApplyColour);

  PictureChoiceLayout layout;
  layout.list = QRect(120, 6960, 2040, 270);
  layout.combo = QRect(2280, 6960, 900, 315);
  layout.modeFrame = QRect(3360, 6840, 4320, 960);
  layout.image = QRect(7080, 2160, 2250, 2220);
  pictures_ = new PictureChoice(s_, layout, this, receipt_, texScritta_);
  pictures_->List3()->setToolTip("Categoria dei disegni");
  pictures_->CombFoto()->setToolTip("Disegno");
  // A tall fitted picture reaches down behind the validation box: the box
  // and its caption stay drawn over it.
  shape1_[0]->raise();
  labConvalida_->raise();

  pictureAntePrima_ = new QLabel(this);
  pictureAntePrima_->setObjectName("PictureAntePrima");
  pictureAntePrima_->setGeometry(TwipsRect(0, 0, 1215, 495));
  pictureAntePrima_->hide();
}

bool InposCedolina::PrintsAtOnce() const { return s_.shell.MsgTitle == "1"; }

// The receipt data must be read before the numbers and texts that show it. The saved colours come
// after ShowReceiptNumbers, because that step sets every cell's background and would wipe out the
// colour of the played numbers.
void InposCedolina::Load() {
  pictures_->state().PictureLoading = 1;
  ReadReceiptData(s_, data_);
  pictures_->FillPictureCategories();
  pictures_->ReadPictureChoice();
  pictures_->ListCategoryPictures();
  pictures_->ShowReceiptPicture();
  LoadLinePictures();
  ShowReceiptNumbers();
  FillReceiptTexts();
  pictures_->ChoosePicture();
  colours_->FillColourPalette();
  LoadReceiptColours();
  SelectPrinterByName(printer_, s_.settings.ReceiptPrinterName);
}

// Each call moves the cells a further 30 twips down from where they stand, so it is meant to run
// once, after BuildReceipt.
void InposCedolina::ShowReceiptNumbers() {
  for (int n = 1; n <= 55; ++n) {
    QLabel* cell = cells_[static_cast<std::size_t>(n)];
    cell->move(cell->x(), cell->y() + TwipsToPixelsY(30));
    cell->resize(TwipsSize(430, 280));
    cell->setFont(WindowsFont("Arial", 9.75, true));
    cell->setAutoFillBackground(true);
    const ReceiptCell look = ReceiptCellOf(n, data_.ReceiptNumbers[n]);
    cell->setText(QString::fromStdString(look.text));
    // A cell whose look carries no background takes the window's Base colour.
    SetBack(cell, look.background ? *look.background : LongFromColor(palette().color(QPalette::Base)));
  }
}

void InposCedolina::FillReceiptTexts() {
  // The kvt:: prefix is needed: inside the class the plain name finds this method, which hides the
  // free function.
  const ReceiptTexts t = kvt::FillReceiptTexts(s_, data_, ReceiptLayout::Paper);
  SetLabel(labCondCosto_, t.totalCost);
  // With shares, frame4_ covers the large total, so the total is repeated in labQSana_ and the big
  // figure becomes the cost of one share. Both labels get their text before KeepAmountClearOfCount
  // compares them.
  if (t.shareBox) {
    SetLabel(labQuota2_, t.shareCount);
    receipt_ui::FitCountUnderBar(labQuota2_, line1_);
    SetLabel(labCosto_, t.shareCost);
    SetLabel(labQSana_, t.totalCost);
    receipt_ui::KeepAmountClearOfCount(labQuota2_, labCosto_);
    frame4_->show();
  } else {
    frame4_->hide();
  }
  // Colour options 6 to 9 act on elements that stand only in the share box. Option 5 stays enabled
  // because it also colours the total shown without shares.
  for (int code = 6; code <= 9; ++code) colours_->SetOptionEnabled(code, t.shareBox);
  for (int i = 0; i <= 10; ++i) SetLabel(condiz_[static_cast<std::size_t>(i)], t.lines[static_cast<std::size_t>(i)]);
}

void InposCedolina::LoadLinePictures() {
  static constexpr const char* kLines[2] = {"zemo\\Na_line20.gif", "zemo\\Na_line2.gif"};
  for (int i = 0; i < 2; ++i) {
    QPixmap pm;
    // A picture that does not load leaves its label empty, and the receipt is shown without that
    // line.
    if (pm.load(QString::fromStdString(ResolvePath(s_.home, kLines[i]).string()))) image1_[static_cast<std::size_t>(i)]->setPixmap(pm);
    image1_[static_cast<std::size_t>(i)]->setScaledContents(true);
  }
}

// --------------------------------------------------------------- colours

void InposCedolina::ApplyColour(int target, std::int32_t colour) {
  // The target is the option code sent by the colour frame; an unknown code changes nothing.
  switch (target) {
    case 0:
    case 1:
      // Targets 0 and 1 reach only cells whose entry in ReceiptNumbers is 1, so with no such
      // number the choice has no effect.
      for (int n = 1; n <= 55; ++n)
        if (data_.ReceiptNumbers[n] == 1) {
          if (target == 0) SetText(cells_[static_cast<std::size_t>(n)], colour);
          else SetBack(cells_[static_cast<std::size_t>(n)], colour);
        }
      break;
    case 2: SetText(texScritta_, colour); break;
    case 3:
      for (int i : {0, 4, 5, 6, 8, 9}) SetText(condiz_[static_cast<std::size_t>(i)], colour);
      break;
    case 4:
      for (int i : {1, 2, 3, 7, 10}) SetText(condiz_[static_cast<std::size_t>(i)], colour);
      break;
    case 5:
      // Both cost labels are coloured, though only one is in view, so the colour holds with or
      // without shares.
      SetText(labCosto_, colour);
      SetText(labCondCosto_, colour);
      break;
    case 6:
      SetText(labQuota1_, colour);
      SetText(labQuota2_, colour);
      break;
    case 7: SetBack(line1_, colour); break;
    case 8: SetText(labQuot_, colour); break;
    case 9: SetText(labQSana_, colour); break;
    case 10: SetText(labNomeGioco_, colour); break;
    case 11:
      for (QLineEdit* t : publicita_) SetText(t, colour);
      break;
    default: break;
  }
}

// Line `line` (1..13) of the colours file given to its elements.
void InposCedolina::ApplyColourLine(int line, std::int32_t colour) {
  static constexpr int kTargetOfLine[14] = {-1, 0, 1, 3, 4, 5, -1, -1, 7, 8, 9, 10, 2, 11};
  if (line == 6) SetText(labQuota1_, colour);
  else if (line == 7) SetText(labQuota2_, colour);
  else if (line >= 1 && line <= 13) ApplyColour(kTargetOfLine[line], colour);
}

bool InposCedolina::SaveReceiptColours() {
  const auto num = [](std::int32_t c) { return ColourNumberText(ReceiptColourForm::Receipt, c); };
  std::vector<std::string> lines;
  int first = 0;
  // Played cells are coloured together, so the first one found can stand for them all.
  for (int n = 1; n <= 55 && !first; ++n)
    if (data_.ReceiptNumbers[n] == 1) first = n;
  if (first) {
    lines.push_back(num(TextColour(cells_[static_cast<std::size_t>(first)])));
    lines.push_back(num(BackColour(cells_[static_cast<std::size_t>(first)])));
  } else {
    lines.push_back(kNoNumberTextColour);
    lines.push_back(num(kNoNumberCellColour));
  }
  for (const QWidget* w : std::initializer_list<const QWidget*>{condiz_[0], condiz_[1], labCosto_, labQuota1_, labQuota2_})
    lines.push_back(num(TextColour(w)));
  lines.push_back(num(BackColour(line1_)));
  for (const QWidget* w : std::initializer_list<const QWidget*>{labQuot_, labQSana_, labNomeGioco_, texScritta_, publicita_[0]})
    lines.push_back(num(TextColour(w)));
  for (QLineEdit* t : publicita_) lines.push_back(t->text().toStdString());
  // A file that did not read whole is replaced only when the user says so;
  // "No" keeps it as it is and the window open.
  if (!MayReplaceColourFile(s_, ReceiptColourForm::Receipt, coloursRead_)) return false;
  WriteResult why = WriteResult::Ok;
  if (WriteColourFileLines(s_.home, kReceiptColoursFile, lines, &why)) {
    // The file on disk is now the one just written, so what was noted about the earlier reading no
    // longer applies to later saves.
    coloursRead_ = ColourFileRead{};
    return true;
  }
  ReportColoursNotSaved(s_, kReceiptColoursFile, why);
  return false;
}

void InposCedolina::LoadReceiptColours() {
  coloursRead_ = ReadColourFile(s_.home, ReceiptColourForm::Receipt);
  const std::vector<std::string>& lines = coloursRead_.lines;
  TellColourFileDamaged(s_, ReceiptColourForm::Receipt, coloursRead_);
  // A short file leaves the remaining elements as they are, and lines past the sixteenth are
  // ignored.
  for (std::size_t i = 0; i < lines.size() && i < 16; ++i) {
    const int line = static_cast<int>(i) + 1;
    if (line <= 13) {
      // A line that yields no colour is skipped by itself; the lines after it keep their places.
      if (const auto c = ReadColourLine(ReceiptColourForm::Receipt, lines[i])) ApplyColourLine(line, *c);
    } else {
      publicita_[static_cast<std::size_t>(line - 14)]->setText(QString::fromStdString(lines[i]));
    }
  }
}

// ----------------------------------------------------------------- print

void InposCedolina::SetPrintControlsVisible(bool visible) {
  // The personal text stays on the receipt and loses only its border, while the other controls
  // vanish from the window.
  texScritta_->setFrame(visible);
  print_->setVisible(visible);
  for (int i : {0, 1, 3}) buttons_[static_cast<std::size_t>(i)]->setVisible(visible);
  // The colour frame is closed for printing and not reopened afterwards; the user shows it again
  // with "Cambia Colori".
  if (!visible) colours_->hide();
  pictures_->CombFoto()->setVisible(visible);
  pictures_->Frame3()->setVisible(visible);
  pictures_->List3()->setVisible(visible);
}

void InposCedolina::PrintReceipt() {
  // Events are processed while printing, so a second request can arrive before the first has
  // ended; it is dropped here.
  if (!s_.system.PrintJobName.empty()) return;
  pictures_->KeepPersonalText();
  s_.system.PrintJobName = kPrintingJob;
  bool shown = false;
  try {
    EasyPrint doc(printer_, printUi_);
    doc.SetPrintQuality(-4);
    doc.SetColorMode(2);  // in colour: the receipt carries the shop's chosen colours
    doc.SetPaperSize(9);
    doc.SetOrientation(1);
    // Passes false when MsgTitle is "1". MsgTitle is read again here, so it must still hold its
    // value when printing starts.
    doc.Anteprima(!PrintsAtOnce());
    SetPrintControlsVisible(false);
    pictures_->DrawNextPicture();
    // Lets the hidden controls and the newly drawn picture be repainted before the window is
    // captured.
    QApplication::processEvents();
    pictureAntePrima_->resize(size());
    // The receipt area alone: the window's own background around it is no
    // part of the receipt.
    const auto capture = CaptureWindowArea(this, true, receipt_->x(), receipt_->y(), receipt_->width(), receipt_->height());
    doc.PrintPicture(2, 5, capture, 0, 0);
    doc.EndDoc();
    // Reached only when the whole document went through, so a failed print skips ShowDrawnPicture
    // below.
    shown = true;
  } catch (const std::exception&) {
    // The print device has told its own failure.
  }
  if (shown) pictures_->ShowDrawnPicture();
  // Runs after success and after a caught failure alike; otherwise the window would stay without
  // its buttons and refuse to print again.
  s_.system.PrintJobName.clear();
  SetPrintControlsVisible(true);
}

// --------------------------------------------------------------- opening

void ShowInposCedolina(ProgramState& state, QWidget* parent, PrinterSurface* printer, PrintUi* printUi) {
  // The window lives on the stack and the lambda holds a reference to it, so the print action must
  // not be kept beyond this call.
  InposCedolina window(state, parent, printer, printUi);
  RunReceiptWindow(state, window, window.PrintsAtOnce(), [&window] { window.PrintReceipt(); });
}

}  // namespace kvt
