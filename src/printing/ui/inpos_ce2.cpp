#include "printing/ui/inpos_ce2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/units.h"
#include "printing/printer_choice.h"
#include "printing/receipt_colours.h"
#include "printing/receipt_pictures.h"
#include "printing/ui/colour_palette.h"
#include "printing/ui/per_anteprima.h"
#include "printing/ui/picture_choice.h"
#include "printing/ui/printer_combo.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"

namespace kvt {

namespace {

constexpr int kPortrait = 0, kLandscape = 1;
constexpr std::int32_t kRed = 0x0000FF;          // RGB FF0000
constexpr std::int32_t kPortraitRed = 0x0000FB;  // RGB FB0000
constexpr std::int32_t kTarget = 0x0000C0;       // RGB C00000
constexpr const char* kPrintingJob = "In Stampa";
// The landscape copy's picture stands from here down, right of the cells.
constexpr int kLandscapePictureTop = 1680;

// Offsets in SlipOffsets: top, left, top X, left X.
constexpr int kTop = 0, kLeft = 1, kTopX = 2, kLeftX = 3;

using receipt_ui::LineTops;
using receipt_ui::SetBack;
using receipt_ui::SetLabel;
using receipt_ui::SetText;
using receipt_ui::TextLabel;
using receipt_ui::WhiteArea;

std::int32_t TextColour(const QWidget* w) { return LongFromColor(w->palette().color(QPalette::WindowText)); }
std::int32_t BackColour(const QWidget* w) { return LongFromColor(w->palette().color(QPalette::Window)); }

// The picture of a betting slip behind the receipt while it is aligned: a
// pink sheet with its boxes of numbers, drawn here rather than kept as a file.
QPixmap SlipPicture(int widthPx, int heightPx, bool portrait) {
  QPixmap pm(widthPx, heightPx);
  pm.fill(QColor(255, 228, 236));
  QPainter p(&pm);
  p.setPen(QColor(220, 60, 110));
  p.drawRect(0, 0, widthPx - 1, heightPx - 1);
  const int cols = portrait ? 10 : 11, rows = portrait ? 11 : 10;
  const double cw = widthPx / (cols + 2.0), ch = heightPx / (rows + 2.0);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      p.drawRect(QRectF(cw * (c + 1) + cw * 0.15, ch * (r + 1) + ch * 0.2, cw * 0.7, ch * 0.6));
  return pm;
}

QScrollBar* Bar(QWidget* parent, const QString& name, Qt::Orientation o, int min, int max, QRect twips) {
  auto* b = new QScrollBar(o, parent);
  b->setObjectName(name);
  b->setRange(min, max);
  b->setSingleStep(15);
  b->setPageStep(150);
  b->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  return b;
}

}  // namespace

InposCe2::InposCe2(ProgramState& state, QWidget* parent, PrinterSurface* printer, PrintUi* printUi)
    : ReceiptDialog(state, parent, printer, printUi), s_(state) {
  setObjectName("InposCe2");
  setWindowTitle("Anteprima Cedolina Schedine:");
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(TwipsSize(11490, 9090));
  SetBackground(false);
  BuildCopy(kLandscape);
  BuildCopy(kPortrait);
  BuildControls();
  Load();
}

InposCe2::~InposCe2() = default;

void InposCe2::SetBackground(bool white) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, white ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button));
  setPalette(p);
}

// The two copies differ in places and sizes only; the tables below hold them.
void InposCe2::BuildCopy(int which) {
  const bool x = which == kPortrait;
  const QString sfx = x ? "X" : "";
  Copy& c = copies_[static_cast<std::size_t>(which)];
  c.FramSchedina = x ? WhiteArea(this, "FramSchedinaX", 0, 0, 5175, 8865) : WhiteArea(this, "FramSchedina", 0, 0, 8985, 4755);
  c.ImagSchedina = new QLabel(c.FramSchedina);
  c.ImagSchedina->setObjectName("ImagSchedina" + sfx);
  const QRect slip = x ? TwipsRect(-195, -105, 5250, 8880) : TwipsRect(0, 0, 8925, 4695);
  const QPixmap picture = x ? SlipPicture(247, 383, true) : SlipPicture(390, 249, false);
  // The portrait slip starts above and left of its copy: the label holds the
  // part of the stretched picture that the copy shows, so it stays inside.
  const QRect shown = slip.intersected(QRect(QPoint(0, 0), slip.bottomRight()));
  c.ImagSchedina->setGeometry(shown);
  c.ImagSchedina->setPixmap(picture.scaled(slip.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .copy(shown.translated(-slip.topLeft())));

  c.Frame1 = x ? WhiteArea(c.FramSchedina, "Frame1X", 200, 1200, 3840, 4395) : WhiteArea(c.FramSchedina, "Frame1", 1410, 120, 3550, 4400);
  // Six rows of ten, the last holding 51 to 55, above the text lines.
  for (int n = 1; n <= 55; ++n) {
    const int col = (n - 1) % 10 + 1, row = (n - 1) / 10 + 1;
    static constexpr int kTops[6] = {200, 430, 670, 920, 1160, 1400};
    static constexpr int kTopsX[6] = {10, 265, 530, 785, 1040, 1295};
    auto* cell = new QLabel(c.Frame1);
    cell->setObjectName(QString("LabSqadraPro%1%2").arg(sfx).arg(n));
    if (x)
      cell->setGeometry(TwipsRect(80 + 370 * (col - 1), kTopsX[row - 1], 390, 265));
    else
      cell->setGeometry(TwipsRect(120 + 330 * (col - 1), n >= 16 && n <= 20 ? 440 : kTops[row - 1], 340, 255));
    cell->setFont(WindowsFont("MS Sans Serif", 9.75));
    cell->setAlignment(Qt::AlignCenter);
    cell->setFrameStyle(QFrame::Box | QFrame::Plain);
    SetText(cell, 0);
    c.LabSqadraPro[static_cast<std::size_t>(n)] = cell;
  }
  // The text area starts at its first line's top, so that no line is cut by
  // it; the lines stand where they always stood on the slip.
  c.Frame2 = x ? WhiteArea(c.Frame1, "Frame2X", 120, 1755, 3350, 2400) : WhiteArea(c.Frame1, "Frame2", 80, 2115, 3350, 2280);
  static constexpr int kSystemLines[5] = {1, 2, 3, 7, 10};
  static constexpr int kSystemTops[2][5] = {{0, 240, 480, 705, 915}, {0, 240, 480, 705, 925}};
  static constexpr int kShopLines[6] = {0, 4, 5, 6, 8, 9};
  static constexpr int kShopTops[2][6] = {{1245, 1375, 1505, 1635, 1765, 1905}, {1245, 1375, 1505, 1635, 1765, 1895}};
  for (int k = 0; k < 5; ++k)
    c.LabCondiz[static_cast<std::size_t>(kSystemLines[k])] =
        TextLabel(c.Frame2, QString("LabCondiz%1%2").arg(sfx).arg(kSystemLines[k]), 120, kSystemTops[which][k],
                  WindowsFont("Arial", 12, true));
  // The credit and shop lines a line apart, however tall the screen's font;
  // the text area, and the frame around it, grow to hold the last.
  const QFont shop = WindowsFont("Arial", 8.25);
  const std::vector<int> shopTops =
      LineTops(std::vector<int>(std::begin(kShopTops[which]), std::end(kShopTops[which])), shop);
  for (int k = 0; k < 6; ++k)
    c.LabCondiz[static_cast<std::size_t>(kShopLines[k])] =
        TextLabel(c.Frame2, QString("LabCondiz%1%2").arg(sfx).arg(kShopLines[k]), 0,
                  shopTops[static_cast<std::size_t>(k)], shop);
  const int textBottom = TwipsToPixelsY(shopTops.back()) + QFontMetrics(shop).height();
  c.Frame2->resize(c.Frame2->width(), std::max(c.Frame2->height(), textBottom));
  c.Frame1->resize(c.Frame1->width(), std::max(c.Frame1->height(), c.Frame2->geometry().bottom() + 1));

  QWidget* f = c.FramSchedina;
  const QFont quota = WindowsFont("Times New Roman", 26.25, true);
  // The portrait copy's large cost stands above the number cells.
  c.LabCondCosto = TextLabel(f, "LabCondCosto" + sfx, x ? 960 : 5520, x ? 60 : 0,
                             WindowsFont("Times New Roman", 48, true));
  c.LabCondCosto->setAlignment(Qt::AlignCenter);
  SetText(c.LabCondCosto, x ? kPortraitRed : kRed);
  c.LabCondCosto->hide();
  c.LabQSana = TextLabel(f, "LabQSana" + sfx, x ? 960 : 5520, x ? -45 : 0, WindowsFont("Arial", 12, true));
  c.LabQuot = TextLabel(f, "LabQuot" + sfx, x ? 780 : 5400, x ? 280 : 240,
                        x ? WindowsFont("Arial", 15.75, true) : WindowsFont("Times New Roman", 18, true), "Quota:");
  c.LabQuota1 = TextLabel(f, "LabQuota1" + sfx, x ? 2280 : 6960, x ? -70 : -75, quota, "1");
  c.Line1 = new QFrame(f);
  c.Line1->setObjectName("Line1" + sfx);
  c.Line1->setGeometry(TwipsToPixelsX(x ? 1800 : 6480), TwipsToPixelsY(480) - 3, TwipsToPixelsX(1200), 6);
  SetBack(c.Line1, 0);
  c.LabQuota2 = TextLabel(f, "LabQuota2" + sfx, x ? 2295 : 6840, x ? 405 : 480, quota);
  c.LabQuota2->setAlignment(Qt::AlignCenter);
  c.LabCosto = TextLabel(f, "LabCosto" + sfx, x ? 1200 : 5760, 720, WindowsFont("Times New Roman", 36, true));
  c.LabCosto->setAlignment(Qt::AlignCenter);
  SetText(c.LabCosto, x ? kPortraitRed : kRed);
}

void InposCe2::BuildControls() {
  Copy& land = copies_[kLandscape];
  Copy& port = copies_[kPortrait];
  land.FramSchedina->hide();
  // Each pair lies one bar over the other, the portrait copy's in front.
  land.HScr = Bar(this, "HScrDS", Qt::Horizontal, -2000, 2000, QRect(3600, 5000, 750, 280));
  land.VScr = Bar(this, "VScroSG", Qt::Vertical, -1000, 4000, QRect(4350, 4750, 280, 760));
  port.HScr = Bar(this, "HScrDSX", Qt::Horizontal, -2000, 7000, QRect(3600, 5000, 750, 280));
  port.VScr = Bar(this, "VScroSGX", Qt::Vertical, -600, 600, QRect(4350, 4750, 280, 760));
  auto follow = [this](QScrollBar* bar, int offset, QWidget* copy, bool left) {
    connect(bar, &QScrollBar::valueChanged, this, [this, offset, copy, left](int v) {
      pictures_->state().SlipOffsets[static_cast<std::size_t>(offset)] = v;
      if (left) copy->move(TwipsToPixelsX(v), copy->y());
      else copy->move(copy->x(), TwipsToPixelsY(v));
    });
  };
  follow(land.VScr, kTop, land.FramSchedina, false);
  follow(land.HScr, kLeft, land.FramSchedina, true);
  follow(port.VScr, kTopX, port.FramSchedina, false);
  follow(port.HScr, kLeftX, port.FramSchedina, true);

  buttons_[0] = new QPushButton("Chiudi", this);
  buttons_[0]->setObjectName("ComChiudi0");
  buttons_[0]->setGeometry(TwipsRect(9900, 7440, 900, 375));

  controls_ = new QWidget(this);
  controls_->setObjectName("FramControlli");
  // Right of the portrait slip's picture, so that no caption lies over it.
  controls_->setGeometry(TwipsRect(5100, 4800, 5770, 3135));
  // "Chiudi" lies on the frame's area: above it, so that it can be clicked.
  buttons_[0]->raise();
  auto* taratura = new QLabel(
      "Per stampare queste cedoline assieme alle schedine, fare prima la Taratura da qui attraverso le due barre "
      "accanto:",
      controls_);
  taratura->setObjectName("LabTaratura");
  taratura->setWordWrap(true);
  taratura->setGeometry(TwipsRect(60, 120, 3015, 615));
  SetText(taratura, kTarget);
  auto* help = new QToolButton(controls_);
  help->setObjectName("ImageHelp");
  help->setGeometry(TwipsRect(5400, 120, 315, 315));
  help->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
  help->setToolTip(" Help ");
  connect(help, &QToolButton::clicked, this, [this] { s_.hooks->ShowHelp(); });
  auto* pointer = new QLabel("cambia Disegno -->", controls_);
  pointer->setObjectName("Label1");
  // At the frame's left margin, so that its text ends before the list it points at.
  pointer->move(TwipsToPixelsX(120), TwipsToPixelsY(960));
  pointer->adjustSize();

  buttons_[3] = new QPushButton("Cambia Colori", controls_);
  buttons_[3]->setObjectName("ComChiudi3");
  buttons_[3]->setGeometry(TwipsRect(4200, 1200, 1450, 360));
  print_ = new QPushButton("Stampa Cedoline", controls_);
  print_->setObjectName("StampaSinglSistemi");
  print_->setGeometry(TwipsRect(4200, 1680, 1450, 360));
  print_->setToolTip("  Stampa cedoline  ");
  buttons_[1] = new QPushButton("Annulla", controls_);
  buttons_[1]->setObjectName("ComChiudi1");
  buttons_[1]->setGeometry(TwipsRect(4800, 2160, 900, 375));
  for (QPushButton* b : {buttons_[0], buttons_[1], buttons_[3], print_}) b->setAutoDefault(false);

  auto* frame5 = new QGroupBox("Stampante:", controls_);
  frame5->setObjectName("Frame5");
  frame5->setGeometry(TwipsRect(120, 2160, 4560, 855));
  printers_ = new QComboBox(frame5);
  printers_->setObjectName("Combo1");
  printers_->setGeometry(TwipsRect(270, 320, 3225, 315));
  properties_ = new QPushButton("Propietà.", frame5);
  properties_->setObjectName("ComPropieta");
  properties_->setGeometry(TwipsRect(3480, 300, 1000, 315));
  properties_->setAutoDefault(false);

  connect(buttons_[0], &QPushButton::clicked, this, [this] {
    if (!s_.system.PrintJobName.empty()) return;
    const bool pictureSaved = pictures_->SavePictureChoice();
    // Either not written is told, and the window stays open on what it shows.
    if (SaveReceiptColours() && pictureSaved) accept();
  });
  connect(buttons_[1], &QPushButton::clicked, this, &QDialog::reject);
  connect(buttons_[3], &QPushButton::clicked, this, [this] { colours_->setVisible(colours_->isHidden()); });
  connect(print_, &QPushButton::clicked, this, &InposCe2::PrintCommand);
  connect(properties_, &QPushButton::clicked, this, [this] {
    const std::string name = Trim(s_.settings.SlipReceiptPrinterName);
    if (!name.empty()) ShowPrinterProperties(printer_, name);
  });

  ColourFrameLayout frame;
  frame.frame = QRect(7200, 1920, 3315, 2940);
  frame.closeButton = QRect(120, 2640, 735, 270);
  const ColourFrameLayout receipt = ReceiptFrameLayout();
  int k = 0;
  for (const ColourOption& o : receipt.options) {
    if (o.code == 2 || o.code > 9) continue;
    frame.options.push_back({o.code, o.caption, QRect(120, 240 + 240 * k++, 1455, 255)});
  }
  colours_ = new ReceiptColourFrame(frame, this);
  colours_->setObjectName("Frame7");
  colours_->hide();
  connect(colours_, &ReceiptColourFrame::ColourChosen, this, &InposCe2::ApplyColour);

  PictureChoiceLayout layout;
  layout.form = kSlipReceiptChoiceForm;
  layout.fit = kSlipPortraitPictureFit;
  layout.list = QRect(1560, 900, 1560, 280);
  layout.combo = QRect(3240, 900, 840, 315);
  layout.modeFrame = QRect(120, 1260, 3960, 840);
  layout.image = QRect(600, 6000, 2790, 660);
  pictures_ = new PictureChoice(s_, layout, controls_, port.FramSchedina);
  pictures_->ImagCheVoglio()->setObjectName("ImmagineX");
  pictures_->AddSecondImage(land.FramSchedina, QRect(5160, kLandscapePictureTop, 2790, 660), kSlipLandscapePictureFit,
                            [this] { return s_.settings.SlipPrintFlag != 0; });
  pictures_->SecondImage()->setObjectName("Immagine");
  pictures_->List3()->setToolTip("Categoria dei disegni");
  pictures_->CombFoto()->setToolTip("Disegno");
}

bool InposCe2::PrintsAtOnce() const { return s_.shell.MsgTitle == "1"; }

void InposCe2::Load() {
  pictures_->state().PictureLoading = 1;
  // Placed over its owner by the window system: at the screen's corner, with
  // its caption above the screen, it could not be moved.
  ReadReceiptData(s_, data_);
  pictures_->FillPictureCategories();
  pictures_->ReadPictureChoice();
  pictures_->ListCategoryPictures();
  pictures_->ShowReceiptPicture();
  PlaceBars();
  ShowReceiptNumbers();
  FillReceiptTexts();
  pictures_->ChoosePicture();
  ShowReceiptLayout();
  FillPrinterCombo(printers_, printer_, s_.settings.SlipReceiptPrinterName);
  colours_->FillColourPalette();
  LoadReceiptColours();
  SelectPrinterByName(printer_, s_.settings.SlipReceiptPrinterName);
}

// A saved offset moves its bar, and so its copy, only when the bar can hold
// it; the offset itself stays as read until the bar is moved.
void InposCe2::PlaceBars() {
  const auto& saved = pictures_->state().SlipOffsets;
  const struct {
    QScrollBar* bar;
    int offset;
  } bars[] = {{copies_[kPortrait].HScr, kLeftX}, {copies_[kPortrait].VScr, kTopX}, {copies_[kLandscape].VScr, kTop},
              {copies_[kLandscape].HScr, kLeft}};
  for (const auto& b : bars) {
    const std::int32_t v = saved[static_cast<std::size_t>(b.offset)];
    if (v >= b.bar->minimum() && v <= b.bar->maximum()) b.bar->setValue(v);
  }
}

void InposCe2::ShowReceiptNumbers() {
  for (Copy& c : copies_)
    for (int n = 1; n <= 55; ++n) {
      QLabel* cell = c.LabSqadraPro[static_cast<std::size_t>(n)];
      cell->setFont(WindowsFont("Arial", 9.75, true));
      cell->setAutoFillBackground(true);
      const ReceiptCell look = ReceiptCellOf(n, data_.ReceiptNumbers[n]);
      cell->setText(QString::fromStdString(look.text));
      SetBack(cell, look.background ? *look.background : LongFromColor(palette().color(QPalette::Base)));
    }
}

// Where a copy's cost or share block goes: inside the paper's margin, above
// the portrait copy's number cells, right of the landscape copy's and above
// its picture.
QRect InposCe2::CostBand(const Copy& c) const {
  const bool portrait = &c == &copies_[kPortrait];
  // Two pixels more: drawn glyphs can run a pixel past their measured ink.
  const int mx = MillimetresToPixelsX(receipt_ui::kPaperMarginMm) + 2;
  const int my = MillimetresToPixelsY(receipt_ui::kPaperMarginMm) + 2;
  const QRect area = c.FramSchedina->rect();
  const int gap = 3;
  if (portrait) {
    const int cellsTop = c.LabSqadraPro[1]->mapTo(c.FramSchedina, QPoint(0, 0)).y();
    return QRect(QPoint(mx, my), QPoint(area.right() - mx, cellsTop - gap));
  }
  const int tableRight = c.Frame1->geometry().right();
  return QRect(QPoint(tableRight + mx, my), QPoint(area.right() - mx, TwipsToPixelsY(kLandscapePictureTop) - gap));
}

void InposCe2::FillReceiptTexts() {
  const ReceiptTexts t = kvt::FillReceiptTexts(s_, data_, ReceiptLayout::OnSlip);
  for (Copy& c : copies_) {
    SetLabel(c.LabCondCosto, t.totalCost);
    if (t.shareBox) {
      SetLabel(c.LabQuota2, t.shareCount);
      SetLabel(c.LabCosto, t.shareCost);
      SetLabel(c.LabQSana, t.totalCost);
      receipt_ui::LayOutShareBlock({c.LabQSana, c.LabQuot, c.LabQuota1, c.Line1, c.LabQuota2, c.LabCosto}, CostBand(c));
    } else {
      receipt_ui::LayOutTotalAlone(c.LabCondCosto, CostBand(c));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{c.LabQSana, c.LabQuot, c.LabQuota1, c.LabQuota2, c.Line1, c.LabCosto})
      w->setVisible(t.shareBox);
    c.LabCondCosto->setVisible(!t.shareBox);
    for (int i = 0; i <= 10; ++i) SetLabel(c.LabCondiz[static_cast<std::size_t>(i)], t.lines[static_cast<std::size_t>(i)]);
  }
  for (int code = 6; code <= 9; ++code) colours_->SetOptionEnabled(code, t.shareBox);
}

void InposCe2::SetBarsOf(int which, bool visible) {
  copies_[static_cast<std::size_t>(which)].HScr->setVisible(visible);
  copies_[static_cast<std::size_t>(which)].VScr->setVisible(visible);
}

void InposCe2::ShowReceiptLayout() {
  const int flag = s_.settings.SlipPrintFlag;
  if (flag != 0 && flag != 1) return;
  const int shown = flag == 0 ? kPortrait : kLandscape;
  // Only the bars of the copy shown move anything the user sees.
  SetBarsOf(shown, true);
  SetBarsOf(1 - shown, false);
  if (shown == kLandscape) pictures_->ShowReceiptPicture();
  copies_[static_cast<std::size_t>(1 - shown)].FramSchedina->hide();
  copies_[static_cast<std::size_t>(shown)].FramSchedina->show();
  if (shown == kPortrait) pictures_->ShowReceiptPicture();
}

void InposCe2::SetSlipLayout(int kind) {
  s_.settings.SlipPrintFlag = static_cast<std::int32_t>(kind);
  ShowReceiptLayout();
}

// --------------------------------------------------------------- colours

void InposCe2::ApplyColour(int target, std::int32_t colour) {
  for (Copy& c : copies_) {
    switch (target) {
      case 0:
      case 1:
        for (int n = 1; n <= 55; ++n)
          if (data_.ReceiptNumbers[n] == 1) {
            if (target == 0) SetText(c.LabSqadraPro[static_cast<std::size_t>(n)], colour);
            else SetBack(c.LabSqadraPro[static_cast<std::size_t>(n)], colour);
          }
        break;
      case 3:
        for (int i : {0, 4, 5, 6, 8, 9}) SetText(c.LabCondiz[static_cast<std::size_t>(i)], colour);
        break;
      case 4:
        for (int i : {1, 2, 3, 7, 10}) SetText(c.LabCondiz[static_cast<std::size_t>(i)], colour);
        break;
      case 5:
        SetText(c.LabCosto, colour);
        SetText(c.LabCondCosto, colour);
        break;
      case 6:
        SetText(c.LabQuota1, colour);
        SetText(c.LabQuota2, colour);
        break;
      case 7: SetBack(c.Line1, colour); break;
      case 8: SetText(c.LabQuot, colour); break;
      case 9: SetText(c.LabQSana, colour); break;
      default: return;  // not offered here
    }
  }
}

void InposCe2::ApplyColourLine(int line, std::int32_t colour) {
  static constexpr int kTargetOfLine[11] = {-1, 0, 1, 3, 4, 5, -1, -1, 7, 8, 9};
  if (line == 6 || line == 7) {
    for (Copy& c : copies_) SetText(line == 6 ? c.LabQuota1 : c.LabQuota2, colour);
  } else if (line >= 1 && line <= 10) {
    ApplyColour(kTargetOfLine[line], colour);
  }
}

// Written from the portrait copy, whichever copy is shown.
bool InposCe2::SaveReceiptColours() {
  const auto num = [](std::int32_t c) { return ColourNumberText(ReceiptColourForm::SlipReceipt, c); };
  const Copy& x = copies_[kPortrait];
  std::vector<std::string> lines;
  int first = 0;
  for (int n = 1; n <= 55 && !first; ++n)
    if (data_.ReceiptNumbers[n] == 1) first = n;
  if (first) {
    lines.push_back(num(TextColour(x.LabSqadraPro[static_cast<std::size_t>(first)])));
    lines.push_back(num(BackColour(x.LabSqadraPro[static_cast<std::size_t>(first)])));
  } else {
    lines.push_back(kNoNumberTextColour);
    lines.push_back(num(kNoNumberCellColour));
  }
  for (const QWidget* w : std::initializer_list<const QWidget*>{x.LabCondiz[0], x.LabCondiz[1], x.LabCosto, x.LabQuota1, x.LabQuota2})
    lines.push_back(num(TextColour(w)));
  lines.push_back(num(BackColour(x.Line1)));
  lines.push_back(num(TextColour(x.LabQuot)));
  lines.push_back(num(TextColour(x.LabQSana)));
  // A file that did not read whole is replaced only when the user says so;
  // "No" keeps it as it is and the window open.
  if (!MayReplaceColourFile(s_, ReceiptColourForm::SlipReceipt, coloursRead_)) return false;
  WriteResult why = WriteResult::Ok;
  if (WriteColourFileLines(s_.home, kSlipReceiptColoursFile, lines, &why)) {
    coloursRead_ = ColourFileRead{};
    return true;
  }
  ReportColoursNotSaved(s_, kSlipReceiptColoursFile, why);
  return false;
}

void InposCe2::LoadReceiptColours() {
  coloursRead_ = ReadColourFile(s_.home, ReceiptColourForm::SlipReceipt);
  const std::vector<std::string>& lines = coloursRead_.lines;
  TellColourFileDamaged(s_, ReceiptColourForm::SlipReceipt, coloursRead_);
  for (std::size_t i = 0; i < lines.size() && i < 10; ++i)
    if (const auto c = ReadColourLine(ReceiptColourForm::SlipReceipt, lines[i])) ApplyColourLine(static_cast<int>(i) + 1, *c);
}

// ----------------------------------------------------------------- print

void InposCe2::PrintCommand() {
  const int answer = s_.Message(105, "Stampante in corso... " + printer_.DeviceName(),
                                "Accettarsi che le schedine siano inserite",
                                "nella stampante nel verso che si e selezionato.", "(Orizzontale o Verticale).",
                                "Premere 'Sì' Per Procedere con la Stampa.:");
  if (IsYes(answer)) PrintReceiptOnSlip();
}

void InposCe2::PrintReceiptOnSlip() {
  if (!s_.system.PrintJobName.empty()) return;
  s_.system.PrintJobName = kPrintingJob;
  const int inUse = s_.settings.SlipPrintFlag != 0 ? kLandscape : kPortrait;
  SetBackground(true);
  controls_->hide();
  buttons_[0]->hide();
  for (Copy& c : copies_) c.ImagSchedina->hide();
  pictures_->List3()->hide();
  colours_->hide();
  SetBarsOf(inUse, false);
  pictures_->DrawNextPicture();
  try {
    QApplication::processEvents();
    const auto capture = CaptureFormPicture(this);
    // One page a job: whatever was left open goes without printing.
    printer_.KillDoc();
    printer_.SetScaleMode(6);
    if (capture && capture->Picture) printer_.PaintPicture(*capture->Picture, 0, 0);
    printer_.EndDoc();
  } catch (const std::exception&) {
    // The printer has told its own failure; the window comes back all the same.
  }
  pictures_->ShowDrawnPicture();
  SetBarsOf(inUse, true);
  SetBackground(false);
  s_.system.PrintJobName.clear();
  for (Copy& c : copies_) c.ImagSchedina->show();
  controls_->show();
  buttons_[0]->show();
  pictures_->List3()->show();
}

// --------------------------------------------------------------- opening

void ShowInposCe2(ProgramState& state, QWidget* parent, PrinterSurface* printer, PrintUi* printUi) {
  InposCe2 window(state, parent, printer, printUi);
  RunReceiptWindow(state, window, window.PrintsAtOnce(), [&window] { window.PrintReceiptOnSlip(); });
}

}  // namespace kvt
