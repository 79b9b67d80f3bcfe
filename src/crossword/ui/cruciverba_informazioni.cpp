/*
 * Builds a modal window holding a printable receipt of the crossword in the program state, lets
 * the user recolour it and choose its picture, and prints a capture of the receipt area. The
 * constructor builds the receipt first, then the controls that lie on or around it, and then loads
 * texts, picture and colours into them. From then on the colours in shown_ are the shared state: a
 * palette choice changes one entry and repaints just the part that uses it, and OK writes them to
 * disk. A non-empty PrintJobName in the program state marks a print under way and holds back a
 * second print, OK and the storing of the window's place.
 */
#include "crossword/ui/cruciverba_informazioni.h"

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

#include "conditions/editors/statistics_export.h"
#include "core/numeric.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "printing/easy_print.h"
#include "printing/receipt_colours.h"
#include "printing/receipt_content.h"
#include "printing/ui/colour_palette.h"
#include "printing/ui/per_anteprima.h"
#include "printing/ui/picture_choice.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"

namespace kvt {

namespace {

// The two slots of the stored form positions that hold this window's left and top. Form_Load reads
// and KeepPlace writes the same pair, so they have to change together.
constexpr int kLeftSlot = 103;
constexpr int kTopSlot = 104;
// The text matters less than its being non-empty: the handlers here test PrintJobName for
// emptiness to know whether a print is running.
constexpr const char* kPrintingJob = "In Stampa";
// Colours are packed with red in the lowest byte and blue in the highest, the reverse of the usual
// RGB notation: 0x0000FF is red and 0x00FFFF is yellow.
constexpr std::int32_t kCaptionGreen = 0x008000;
constexpr std::int32_t kCaptionBlue = 0xCD882C;  // RGB 2C88CD
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kYellow = 0x00FFFF;
constexpr std::int32_t kBlackCellColour = 1;  // black that is not the grid's default colour

using receipt_ui::SetBack;
using receipt_ui::SetLabel;
using receipt_ui::SetText;
using receipt_ui::TextLabel;
using receipt_ui::WhiteArea;

// A label of fixed size, its text aligned as given.
QLabel* BoxLabel(QWidget* parent, int index, QRect twips, const QFont& font, const QString& text,
                 Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString("Label1_%1").arg(index));
  l->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  l->setFont(font);
  l->setAlignment(align);
  return l;
}

// Describes the colour panel in twips. The option codes 0 to 10 are the same numbers
// ApplyPaletteColour takes as its target, so the order of the captions is fixed by that method and
// by the layout of shown_.
ColourFrameLayout PanelLayout() {
  ColourFrameLayout l;
  l.frame = QRect(8040, 2040, 3315, 3180);
  l.closeButton = QRect(120, 2880, 735, 270);
  static const char* const kCaptions[11] = {"Numeri:",        "Casella Numeri", "Numeri:",       "Casella Numeri:",
                                            "Scritta Personale:", "Costo:",   "Quota numeri",  "Quota Linea:",
                                            "Quota Scritta:", "Quota Totale:",  "Diagonali:"};
  for (int code = 0; code < 11; ++code) {
    // Codes 1 to 4 get a wider option, 1575 twips against 1455. Rows are 240 twips apart, so code
    // 3 stands at 240 + 720 = 960.
    const bool wide = code >= 1 && code <= 4;
    l.options.push_back({code, kCaptions[code], QRect(120, 240 + 240 * code, wide ? 1575 : 1455, 255)});
  }
  return l;
}

}  // namespace

CruciverbaInformazioni::CruciverbaInformazioni(ProgramState& state, QWidget* parent, PrinterSurface* printer,
                                               PrintUi* printUi)
    : ReceiptDialog(state, parent, printer, printUi), s_(state) {
  setObjectName("CruciverbaInformazioni");
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(TwipsSize(11490, 8700));
  // The design colours, kept while no colours file says otherwise.
  shown_.element = {0, kReceiptInPlayColour, 0, 0xFFFFFF, kCaptionBlue, kRed, 0, 0, 0, 0};
  shown_.diagonal = kYellow;
  // The order is binding: BuildControls hands the picture frame and the caption field made by
  // BuildReceipt to the picture chooser, and Form_Load writes into widgets from both. The design
  // colours are set before all three because loading paints with them when there is no colours
  // file.
  BuildReceipt();
  BuildControls();
  Form_Load();
}

// The widgets created with new in this class are given a parent, and Qt deletes children together
// with their parent, so there is nothing to free here.
CruciverbaInformazioni::~CruciverbaInformazioni() = default;

// Creates the receipt with empty or placeholder texts; ShowTexts fills them in later. Labels with
// a fixed caption made by a bare BoxLabel call are not kept in label1_, so Label1(12), for
// example, stays null.
void CruciverbaInformazioni::BuildReceipt() {
  picture1_ = WhiteArea(this, "Picture1", 0, 0, 11160, 7920);
  const QFont small = WindowsFont("Arial", 8.25);
  label1_[7] = BoxLabel(picture1_, 7, QRect(600, 0, 6135, 255), small, "");
  SetBack(label1_[7], 0xFFFFFF);

  msCruc_ = new FlexGrid(picture1_);
  msCruc_->setObjectName("MsCruc");
  msCruc_->setGeometry(TwipsRect(600, 240, 6200, 4850));
  // Without fixed rows and columns there are no header cells, so row 0, column 0 is the first
  // square of the crossword.
  msCruc_->SetFixedRows(0);
  msCruc_->SetFixedCols(0);
  // With the scroll bars off, a square outside the widget could not be reached or printed, so
  // DrawReceiptGrid resizes the grid to its cells.
  msCruc_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  msCruc_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  frame1_ = new QGroupBox("Numeri in Gioco", picture1_);
  frame1_->setObjectName("Frame1");
  frame1_->setGeometry(TwipsRect(7080, 120, 4085, 2500));
  frame1_->setFont(WindowsFont("Arial", 9.75, true));
  SetBack(frame1_, 0xFFFFFF);
  SetText(frame1_, kCaptionGreen);
  msCasuale_ = new FlexGrid(frame1_);
  msCasuale_->setObjectName("MsCasuale");
  msCasuale_->setGeometry(TwipsRect(150, 240, 3750, 2160));
  msCasuale_->SetFixedRows(0);
  msCasuale_->SetFixedCols(0);
  // Six rows of ten give 60 cells for the numbers 1 to 55; the last five cells of the bottom row
  // stay empty.
  msCasuale_->SetRows(6);
  msCasuale_->SetCols(10);
  msCasuale_->setFont(WindowsFont("MS Sans Serif", 8.25));
  msCasuale_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  msCasuale_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  msCasuale_->setProperty("GridLines", 2);

  framImmagine_ = new QFrame(picture1_);
  framImmagine_->setObjectName("FramImmagine");
  framImmagine_->setGeometry(TwipsRect(7080, 2630, 4085, 2735));
  framImmagine_->setFrameStyle(QFrame::Box | QFrame::Plain);
  SetBack(framImmagine_, 0xFFFFFF);

  frame2_ = WhiteArea(picture1_, "Frame2", 600, 5350, 10565, 2535);
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  BoxLabel(frame2_, 1, QRect(480, 240, 1215, 255), small, "Cruciverba:", right);
  label1_[6] = BoxLabel(frame2_, 6, QRect(1800, 240, 1215, 255), small, "");
  texScritta_ = new QLineEdit(frame2_);
  texScritta_->setObjectName("TexScritta");
  texScritta_->setGeometry(TwipsRect(2520, 240, 4095, 510));
  texScritta_->setFont(WindowsFont("Arial", 18, true));
  texScritta_->setAlignment(Qt::AlignCenter);
  SetBack(texScritta_, 0xFFFFFF);
  // A little wider to the left than designed, so that the font's captions fit.
  BoxLabel(frame2_, 12, QRect(0, 480, 1695, 255), small, "Diagonali Principali:", right);
  label1_[14] = BoxLabel(frame2_, 14, QRect(1800, 480, 1335, 255), small, "");
  BoxLabel(frame2_, 13, QRect(0, 720, 1695, 255), small, "Diagonali Secondarie:", right);
  label1_[15] = BoxLabel(frame2_, 15, QRect(1800, 720, 1335, 255), small, "");
  BoxLabel(frame2_, 4, QRect(480, 1080, 1215, 255), small, "Sviluppo:", right);
  // The dashes are what the receipt shows when the crossword supplies no text for this line,
  // because ShowTexts then leaves the label alone. The four family lines below work the same way.
  label1_[11] = TextLabel(frame2_, "Label1_11", 1800, 1080, small, "----");
  static const char* const kFamilies[4] = {"Sistemi Orizzontali:", "Sistemi Verticali:", "Sistemi Diagonali:",
                                           "Sist. Diag. Secondari"};
  for (int k = 0; k < 4; ++k) {
    const int top = 1320 + 240 * k;
    BoxLabel(frame2_, 24 + 2 * k, QRect(120, top, 1575, 255), small, kFamilies[k], right);
    // Captions take the even numbers 24 to 30 and their values the odd ones 25 to 31. ShowTexts
    // reaches the same slots as 23 + 2 * k with k from 1 to 4, so both formulas must change
    // together.
    label1_[static_cast<std::size_t>(25 + 2 * k)] = TextLabel(frame2_, QString("Label1_%1").arg(25 + 2 * k), 1800, top, small, "----");
  }
  label1_[8] = BoxLabel(frame2_, 8, QRect(4000, 1450, 3015, 1050), small, "", Qt::AlignLeft | Qt::AlignTop);
  label1_[3] = TextLabel(frame2_, "Label1_3", 7920, 165, small, "Sistemi:");
  label1_[10] = TextLabel(frame2_, "Label1_10", 8580, 150, small);
  label1_[32] = TextLabel(frame2_, "Label1_32", 6705, 345, small, "Colonne Uguali Eliminate:");
  label1_[5] = TextLabel(frame2_, "Label1_5", 8580, 345, small);
  label1_[17] = TextLabel(frame2_, "Label1_17", 7230, 555, small, "Numero Colonne:");
  label1_[16] = TextLabel(frame2_, "Label1_16", 8580, 555, small);
  // The cost a little higher than designed, clear of the share's numerator.
  label1_[19] = TextLabel(frame2_, "Label1_19", 7705, 780, WindowsFont("Times New Roman", 15.75));
  label1_[20] = TextLabel(frame2_, "Label1_20", 6780, 1370, WindowsFont("MS Sans Serif", 13.5), "Quote:");
  // Numerator of the share, drawn as a fraction over Line1 with label 21 as the denominator.
  // ShowTexts leaves the numerator at 1.
  label1_[0] = TextLabel(frame2_, "Label1_0", 8280, 1185, WindowsFont("MS Sans Serif", 18, true), "1");
  line1_ = new QFrame(frame2_);
  line1_->setObjectName("Line1");
  // The rule is two pixels high and starts one pixel above its twips position, so it straddles
  // that position whatever the scaling.
  line1_->setGeometry(TwipsToPixelsX(7750), TwipsToPixelsY(1600) - 1, TwipsToPixelsX(1490), 2);
  label1_[21] = TextLabel(frame2_, "Label1_21", 8280, 1590, WindowsFont("MS Sans Serif", 18, true), "1");
  label1_[21]->setAlignment(Qt::AlignCenter);
  label1_[22] = TextLabel(frame2_, "Label1_22", 7250, 1900, WindowsFont("Times New Roman", 27.75, true));

  comStampa_ = new QToolButton(frame2_);
  comStampa_->setObjectName("ComStampa");
  comStampa_->setGeometry(TwipsRect(9600, 120, 900, 615));
  comStampa_->setIcon(QIcon::fromTheme("document-print", style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
  comStampa_->setToolTip("  Stampa Cedolina  ");
  connect(comStampa_, &QToolButton::clicked, this, &CruciverbaInformazioni::ComStampa_Click);
  imageHelp_ = new QToolButton(frame2_);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setGeometry(TwipsRect(10200, 1680, 315, 315));
  imageHelp_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
  imageHelp_->setToolTip(" Help ");
  connect(imageHelp_, &QToolButton::clicked, this, [this] {
    if (s_.hooks) s_.hooks->ShowHelp();
  });
  image1_ = new QLabel(frame2_);
  image1_->setObjectName("Image1");
  image1_->setGeometry(TwipsRect(9420, 2140, 1170, 315));
  image1_->setScaledContents(true);
}

// Creates what belongs to the window and not to the receipt. OK and Annulla still lie over the
// receipt area, so they must be created after it to be stacked above it, and
// SetPrintControlsVisible has to hide them before a capture.
void CruciverbaInformazioni::BuildControls() {
  PictureChoiceLayout layout;
  layout.form = kCrosswordChoiceForm;
  layout.fit = kCrosswordPictureFit;
  // The picture, as high as its frame, leaves no room below it: the picture
  // controls stand in the strip left of the frame, between the crossword and
  // the personal text, so that none lies over the picture or "Sistemi:".
  layout.list = QRect(5400, 5220, 1575, 270);
  // The strip is tight: the Cambia Colori button ends at 4575, this box runs from 4680 to 5355,
  // the list from 5400 to 6975, and the picture frame starts at 7080.
  layout.combo = QRect(4680, 5220, 675, 315);
  // Leaves 120 twips free on each side of the 4085 by 2735 picture frame: 120 + 3845 + 120 and 120
  // + 2495 + 120.
  layout.image = QRect(120, 120, 3845, 2495);
  layout.remembersShownPicture = false;
  pictures_ = new PictureChoice(s_, layout, this, framImmagine_, texScritta_);
  pictures_->List3()->setFont(WindowsFont("MS Sans Serif", 9.75));
  SetBack(pictures_->List3(), 0xC0FFFF);  // RGB FFFFC0
  pictures_->CombFoto()->setFont(WindowsFont("MS Sans Serif", 8.25, true));
  pictures_->List3()->setToolTip("Categoria dei disegni");
  pictures_->CombFoto()->setToolTip("Disegno");

  // The index is both the slot in buttons_ and the end of the object name. Slot 2 is left out
  // because that number belongs to the colour panel's own button.
  static const struct {
    int index;
    const char* caption;
    QRect place;
  } kButtons[] = {{3, "Cambia Colori", QRect(3180, 5220, 1395, 300)},
                  {0, "OK", QRect(10320, 6240, 800, 375)},
                  {1, "Annulla", QRect(10320, 6600, 795, 360)}};
  for (const auto& b : kButtons) {
    auto* button = new QPushButton(b.caption, this);
    button->setObjectName(QString("ComChiudi%1").arg(b.index));
    button->setGeometry(TwipsRect(b.place.x(), b.place.y(), b.place.width(), b.place.height()));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // whichever has the focus. Switching that off leaves Enter to OK, made the default below.
    button->setAutoDefault(false);
    buttons_[static_cast<std::size_t>(b.index)] = button;
  }
  buttons_[0]->setDefault(true);
  connect(buttons_[0], &QPushButton::clicked, this, [this] {
    if (!s_.system.PrintJobName.empty()) return;
    pictures_->KeepPersonalText();
    // The result is kept so that the picture choice is still saved when the colours are not.
    // Testing SaveReceiptColours first in the condition would skip SavePictureChoice after a
    // failure.
    const bool coloursSaved = SaveReceiptColours();
    // Either not written is told, and the window stays open on what it shows.
    if (pictures_->SavePictureChoice() && coloursSaved) accept();
  });
  connect(buttons_[1], &QPushButton::clicked, this, &QDialog::reject);
  // The panel does not exist yet at this point; the lambda reads colours_ when clicked, by which
  // time it has been assigned.
  connect(buttons_[3], &QPushButton::clicked, this, [this] { colours_->setVisible(colours_->isHidden()); });

  colours_ = new ReceiptColourFrame(PanelLayout(), this);
  colours_->setObjectName("Frame7");
  colours_->hide();
  connect(colours_, &ReceiptColourFrame::ColourChosen, this, &CruciverbaInformazioni::ApplyPaletteColour);

  pictureAntePrima_ = new QLabel(this);
  pictureAntePrima_->setObjectName("PictureAntePrima");
  pictureAntePrima_->hide();
}

// Loads everything the window shows. The texts must be made before ShowTexts and before the
// colours are loaded, since PaintNumbersInPlay reads the marks in texts_.
void CruciverbaInformazioni::Form_Load() {
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  pictures_->state().PictureLoading = 1;
  pictures_->FillPictureCategories();
  pictures_->ReadPictureChoice();
  pictures_->ListCategoryPictures();
  pictures_->ShowReceiptPicture();
  texts_ = MakeCrosswordReceiptTexts(s_, ProgramVersionText());
  label1_[8]->setVisible(texts_.shopShown);
  setWindowTitle(QString::fromStdString("Cedolina Cruciverba:  " + s_.crossword.CrosswordName + ".sck"));
  QPixmap strip;
  if (strip.load(QString::fromStdString(ResolvePath(s_.home, "zemo\\Ln_snail3.gif").string()))) image1_->setPixmap(strip);
  pictures_->RestoreRememberedPicture();
  ShowTexts();
  // Has to come before LoadReceiptColours: that call paints the board and overwrites the numbers
  // not in play with a dash, which a later fill would undo.
  FillNumbersGrid();
  colours_->FillColourPalette();
  LoadReceiptColours();
  DrawReceiptGrid();
}

// Copies the prepared texts into the labels. Optional texts that are absent leave the label as
// built: dashes for the mode and the families, 1 for the share's denominator.
void CruciverbaInformazioni::ShowTexts() {
  const CrosswordReceiptTexts& t = texts_;
  frame1_->setTitle(QString::fromStdString(t.numbersCaption));
  label1_[6]->setText(QString::fromStdString(t.size));
  SetLabel(label1_[10], t.systems);
  label1_[14]->setText(QString::fromStdString(t.mainDiagonals));
  label1_[15]->setText(QString::fromStdString(t.secondaryDiagonals));
  if (t.mode) SetLabel(label1_[11], *t.mode);
  SetLabel(label1_[16], t.columns);
  SetLabel(label1_[19], t.cost);
  if (t.shareCount) SetLabel(label1_[21], *t.shareCount);
  SetLabel(label1_[22], t.shareCost);
  for (int k = 1; k <= 4; ++k)
    if (const auto& line = t.families[static_cast<std::size_t>(k)]) SetLabel(label1_[static_cast<std::size_t>(23 + 2 * k)], *line);
  SetLabel(label1_[5], t.removed);
  label1_[7]->setText(QString::fromStdString(t.header));
  label1_[8]->setText(QString::fromStdString(t.shop));
}

// ------------------------------------------------------------------ grids

void CruciverbaInformazioni::DrawReceiptGrid() {
  const CrosswordState& cw = s_.crossword;
  const int rows = cw.CrosswordRows, cols = cw.CrosswordColumns;
  // Hidden while it is rebuilt, so the user does not see the cells change one by one.
  msCruc_->hide();
  // Squares without a number get no text in the loop below, so text from an earlier drawing has to
  // be cleared first.
  msCruc_->Clear();
  msCruc_->SetRows(rows);
  msCruc_->SetCols(cols);
  const CrosswordReceiptGrid size = CrosswordReceiptGridSize(rows, cols);
  for (int r = 0; r < rows; ++r) msCruc_->SetRowHeight(r, size.rowHeight);
  for (int c = 0; c < cols; ++c) {
    msCruc_->SetColWidth(c, size.colWidth);
    msCruc_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  // From the width and height the grid gives its cells (whole pixels), so
  // that the last column and row are never cut, on screen or on paper.
  if (rows > 0 && cols > 0)
    msCruc_->resize(TwipsSize(msCruc_->ColWidth(0) * cols + 70, msCruc_->RowHeight(0) * rows + 70));
  // Diagonals are coloured on square grids alone, where the test r == rows - 1 - c meets the
  // opposite corner. On a 5 by 5 grid the square in row 1, column 3 qualifies, because 5 - 1 - 3 =
  // 1.
  const bool diagonals = cw.CrosswordMainDiagonals == 1 && rows == cols;
  const auto diagonal = static_cast<std::int32_t>(RoundHalfEven(shown_.diagonal));
  // Painting stops after index 44 in both directions, so at most 45 by 45 squares get colours and
  // numbers.
  for (int c = 0; c < cols && c <= 44; ++c)
    for (int r = 0; r < rows && r <= 44; ++r) {
      msCruc_->SetCellForeColorAt(r, c, shown_.element[2]);
      std::int32_t back = shown_.element[3];
      if (diagonals && (r == c || r == rows - 1 - c)) back = diagonal;
      int v = cw.CrosswordGrid(r, c);
      // Values below 200 are open squares and those from 200 up are black. An open value above 55
      // is shown less 100: 7 and 107 both print 7. A result of zero or less, such as 0, 100 or 60,
      // leaves the square without a number.
      if (v < 200) {
        if (v > 55) v -= 100;
        if (v > 0) msCruc_->SetTextMatrix(r, c, QString::number(v));
      } else {
        // Set after the diagonal test, so a black square on a diagonal stays black.
        back = kBlackCellColour;
      }
      msCruc_->SetCellBackColorAt(r, c, back);
    }
  msCruc_->show();
}

// Writes all 55 numbers, in play or not; PaintNumbersInPlay then decides which remain.
void CruciverbaInformazioni::FillNumbersGrid() {
  // A board of numbers: its cells share the grid's inside in whole pixels
  // (a tenth of the whole grid's width for each overran its frame).
  msCasuale_->SetCellsFillGrid(true);
  for (int c = 0; c < 10; ++c) msCasuale_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  // Ten numbers to a row, counted from zero: 10 goes to row 0, column 9, 11 to row 1, column 0,
  // and 55 to row 5, column 4.
  for (int n = 1; n <= 55; ++n) msCasuale_->SetTextMatrix((n - 1) / 10, (n - 1) % 10, QString::fromStdString(Str(n)));
}

// Colours the numbers in play and replaces the others with a dash. It does not put numbers back,
// so it relies on FillNumbersGrid having run and on the marks staying as they were since loading.
// Repeating it after a colour change is harmless.
void CruciverbaInformazioni::PaintNumbersInPlay() {
  msCasuale_->hide();
  for (int n = 1; n <= 55; ++n) {
    const int r = (n - 1) / 10, c = (n - 1) % 10;
    // Here 0 means the grid's default background rather than black, which is why the black squares
    // of the crossword use 1.
    msCasuale_->SetCellBackColorAt(r, c, 0);
    if (texts_.InPlayMarks[n] == 0) {
      msCasuale_->SetTextMatrix(r, c, "-");
    } else {
      msCasuale_->SetCellBackColorAt(r, c, shown_.element[1]);
      msCasuale_->SetCellForeColorAt(r, c, shown_.element[0]);
    }
  }
  msCasuale_->show();
}

// ---------------------------------------------------------------- colours

void CruciverbaInformazioni::ApplyElementColours() {
  // Applies elements 4 to 9, the ones shown by plain widgets. Elements 0 to 3 and the diagonal
  // colour live in grid cells and are painted by PaintNumbersInPlay and DrawReceiptGrid.
  SetText(texScritta_, shown_.element[4]);
  SetText(label1_[22], shown_.element[5]);
  SetText(label1_[0], shown_.element[6]);
  // The same element as the line above, so that numerator and denominator of the share keep one
  // colour.
  SetText(label1_[21], shown_.element[6]);
  // The rule is a thin frame, so its visible colour is its background.
  SetBack(line1_, shown_.element[7]);
  SetText(label1_[20], shown_.element[8]);
  SetText(label1_[19], shown_.element[9]);
}

// Stores the colour in shown_ and repaints the part that uses it: targets 0 and 1 the numbers
// board, 2, 3 and 10 the crossword, 4 to 9 the labels. The change stays in memory until
// SaveReceiptColours writes it.
void CruciverbaInformazioni::ApplyPaletteColour(int target, std::int32_t colour) {
  // Keeps the index below inside the element array. Target 10 is valid but has a field of its own,
  // outside that array.
  if (target < 0 || target > 10) return;
  if (target == 10) shown_.diagonal = colour;
  else shown_.element[static_cast<std::size_t>(target)] = colour;
  if (target <= 1) PaintNumbersInPlay();
  else if (target <= 3 || target == 10) DrawReceiptGrid();
  else ApplyElementColours();
}

// Reads the colours file twice for two purposes: once to judge and remember its condition, which
// SaveReceiptColours needs later, and once for the values themselves.
void CruciverbaInformazioni::LoadReceiptColours() {
  // The values as the receipt has always read them; whether the file read
  // whole is judged by the rule of every colours file, and told.
  coloursRead_ = ReadColourFile(s_.home, ReceiptColourForm::Crossword);
  TellColourFileDamaged(s_, ReceiptColourForm::Crossword, coloursRead_);
  // Without a colours file the receipt keeps its design colours.
  if (const auto read = LoadCrosswordReceiptColours(s_.home)) shown_ = *read;
  // These three calls together cover all eleven colours, so a reload leaves no part of the receipt
  // in an old one.
  ApplyElementColours();
  PaintNumbersInPlay();
  DrawReceiptGrid();
}

// Returns false both when the user declines to replace a damaged file and when writing fails; the
// OK handler then keeps the window open.
bool CruciverbaInformazioni::SaveReceiptColours() {
  // A file that did not read whole is replaced only when the user says so;
  // "No" keeps it as it is and the window open.
  if (!MayReplaceColourFile(s_, ReceiptColourForm::Crossword, coloursRead_)) return false;
  WriteResult why = WriteResult::Ok;
  if (SaveCrosswordReceiptColours(s_.home, shown_, &why)) {
    // Forgets the earlier damage, since the file now holds what was just written. If the picture
    // choice fails to save and OK is pressed again, the user is not asked about replacing the file
    // a second time.
    coloursRead_ = ColourFileRead{};
    return true;
  }
  ReportColoursNotSaved(s_, kCrosswordColoursFile, why);
  return false;
}

// ----------------------------------------------------------------- print

void CruciverbaInformazioni::SetPrintControlsVisible(bool visible) {
  // The personal text is part of the receipt, so its field stays visible and merely loses its
  // border. The buttons and pickers below are hidden altogether.
  texScritta_->setFrame(visible);
  for (int i : {0, 1, 3}) buttons_[static_cast<std::size_t>(i)]->setVisible(visible);
  // Hiding goes one way: a colour panel open at the time of printing stays closed when the
  // controls return.
  if (!visible) colours_->hide();
  pictures_->CombFoto()->setVisible(visible);
  imageHelp_->setVisible(visible);
  comStampa_->setVisible(visible);
  pictures_->List3()->setVisible(visible);
  framImmagine_->setFrameStyle(visible ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  // Flat grid lines on paper, inset on screen.
  msCasuale_->setProperty("GridLines", visible ? 2 : 1);
  msCasuale_->setShowGrid(true);
  msCasuale_->setStyleSheet(visible ? QString() : QString("QTableView { gridline-color: black; }"));
  // Paper shows no selected cell, as it shows no caret.
  for (FlexGrid* grid : {msCasuale_, msCruc_}) {
    grid->SetHighlightCurrentCell(visible);
    if (!visible) grid->clearSelection();
  }
}

// Prints what the window itself shows: controls hidden, receipt area captured, controls put back.
void CruciverbaInformazioni::ComStampa_Click() {
  if (!s_.system.PrintJobName.empty()) return;
  pictures_->KeepPersonalText();
  // Set before any event can run. The processEvents call below may deliver further clicks, and
  // with the name set a second print or an OK returns at once.
  s_.system.PrintJobName = kPrintingJob;
  SetPrintControlsVisible(false);
  try {
    EasyPrint doc(printer_, printUi_);
    doc.SetPrintQuality(-4);
    doc.SetColorMode(2);  // in colour: the receipt carries the shop's chosen colours
    doc.SetPaperSize(9);
    doc.SetOrientation(1);
    doc.Anteprima(true);
    // Lets the pending hides and repaints take place, so that the capture does not still contain
    // the buttons.
    QApplication::processEvents();
    pictureAntePrima_->resize(size());
    // The receipt area alone: the window's own background around it is no
    // part of the receipt.
    const auto capture =
        CaptureWindowArea(this, true, picture1_->x(), picture1_->y(), picture1_->width(), picture1_->height());
    doc.PrintPicture(2, 7, capture, 0, 0);
    doc.EndDoc();
  } catch (const std::exception&) {
    // The print device has told its own failure; the window is put back.
  }
  // Reached after a successful print and after a caught exception alike. Leaving the name set
  // would keep printing and OK blocked from then on.
  s_.system.PrintJobName.clear();
  SetPrintControlsVisible(true);
}

// ---------------------------------------------------------------- closing

void CruciverbaInformazioni::KeepPlace() {
  // Both done and closeEvent come here, and one closing can pass through both; the flag lets the
  // first call alone store the position.
  if (placeKept_) return;
  placeKept_ = true;
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
}

void CruciverbaInformazioni::done(int result) {
  // The place is stored before the base class closes the window. While a print is running it is
  // not stored.
  if (s_.system.PrintJobName.empty()) KeepPlace();
  ReceiptDialog::done(result);
}

void CruciverbaInformazioni::closeEvent(QCloseEvent* event) {
  ReceiptDialog::closeEvent(event);
  // A refused close leaves the window open and movable. Storing the place then would set
  // placeKept_ and lose any later move.
  if (event->isAccepted()) KeepPlace();
}

void CruciverbaInformazioni::keyPressEvent(QKeyEvent* event) {
  // F1 does the same as the help button and is not passed on; the other keys go to the base class.
  if (event->key() == Qt::Key_F1) {
    if (s_.hooks) s_.hooks->ShowHelp();
    return;
  }
  ReceiptDialog::keyPressEvent(event);
}

// The window lives on the stack and exec blocks until it closes, so state, printer and printUi
// need to stay valid just for this call. The dialog result is not used, because OK has already
// saved what it keeps.
void ShowCruciverbaInformazioni(ProgramState& state, QWidget* parent, PrinterSurface* printer, PrintUi* printUi) {
  CruciverbaInformazioni window(state, parent, printer, printUi);
  window.exec();
}

}  // namespace kvt
