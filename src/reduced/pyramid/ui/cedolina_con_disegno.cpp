#include "reduced/pyramid/ui/cedolina_con_disegno.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPixmap>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <cmath>
#include <optional>

#include "core/program_state.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "platform/flex_grid.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "platform/up_down_bar.h"
#include "printing/printer_choice.h"
#include "printing/receipt_colours.h"
#include "printing/ui/colour_palette.h"
#include "printing/ui/printer_combo.h"
#include "printing/ui/qt_printer.h"
#include "reduced/ready_catalogue.h"
#include "printing/easy_print.h"
#include "printing/ui/per_anteprima.h"
#include "printing/ui/picture_choice.h"
#include "printing/ui/qt_print_ui.h"
#include "reduced/pyramid/ui/cedolina_con_dis_apri.h"
#include "reduced/ready_made.h"
#include "core/user_names.h"
#include "system/columns_file.h"
#include "system/ui/gestione_salva.h"
#include "system/current_system.h"

namespace kvt {

namespace {

constexpr double kCellWidthMm = 12.312;
constexpr double kCellHeightMm = 8.908;
constexpr double kRowShiftMm = 6.5;
constexpr double kFramesLeftMm = 133;
constexpr int kRowStarts[10] = {0, 1, 10, 19, 28, 37, 46, 55, 64, 73};
constexpr const char* kNoTable = "Seleziona Ridotto";
constexpr const char* kTotalCaption = "Costo Totale";
constexpr int kInformationBox = 64;

constexpr std::int32_t kMarkOut = FlexGrid::kBlack;
constexpr std::int32_t kMarkInPlay = RgbLong(255, 0, 0);
constexpr std::int32_t kMarkFixed = RgbLong(255, 255, 0);
constexpr std::int32_t kFiller = RgbLong(0, 255, 0);
constexpr std::int32_t kRed = RgbLong(255, 0, 0);

struct ToolbarKey {
  const char* key;  // empty: a separator
  const char* tip;
  QStyle::StandardPixmap icon;
};
constexpr ToolbarKey kToolbar[CedolinaConDisegno::kToolbarButtons] = {
    {"Nuovo", "  Nuovo ", QStyle::SP_FileIcon},
    {"Apri", "  Apri Disegno  ", QStyle::SP_DialogOpenButton},
    {"Salva", "  Salva Disegno  ", QStyle::SP_DialogSaveButton},
    {"SalvaColNome", "  Salva Col Nome  ", QStyle::SP_DriveFDIcon},
    {"", "", QStyle::SP_CustomBase},
    {"DistribuzioneSegni", "  Distribuzione Segni  ", QStyle::SP_FileDialogInfoView},
    {"ConfrontoSistema", "  Confronto Sistema  ", QStyle::SP_FileDialogListView},
    {"GraficoVincite", "  Grafico  Vincite  ", QStyle::SP_FileDialogContentsView},
    {"DistribuzioneVincite", "  Distribuzione Vincite  ", QStyle::SP_FileDialogDetailedView},
    {"Spoglio", "  Spoglio  ", QStyle::SP_DialogApplyButton},
    {"", "", QStyle::SP_CustomBase},
    {"StampaSchedine", "  Stampa Schedine  ", QStyle::SP_DesktopIcon},
    {"StampaTabulato", "  Stampa Tabulato  ", QStyle::SP_ComputerIcon},
    {"StampaCedolina", "  Anteprima Cedolina  ", QStyle::SP_FileDialogStart},
    {"", "", QStyle::SP_CustomBase},
    {"SelezionaNumeri", "  Selezione del Sistema  ", QStyle::SP_ArrowRight},
    {"", "", QStyle::SP_CustomBase},
    {"CambiaColori", "  Modifica Colori  ", QStyle::SP_DesktopIcon},
    {"Chiudi", "  Chiudi  ", QStyle::SP_DialogCloseButton},
};
// The keys that work on the table's columns, and what each opens.
constexpr const char* kTableKeys[] = {"DistribuzioneSegni", "ConfrontoSistema", "GraficoVincite",
                                      "DistribuzioneVincite", "Spoglio", "StampaSchedine",
                                      "StampaTabulato", "StampaCedolina"};
const char* WindowOfKey(const std::string& key) {
  if (key == "DistribuzioneSegni") return "Tortaa";
  if (key == "ConfrontoSistema") return "Confrontiamo";
  if (key == "GraficoVincite") return "Comfronto";
  if (key == "DistribuzioneVincite") return "Comfronto2";
  if (key == "Spoglio") return "spoglio";
  if (key == "StampaSchedine") return "ImpostaStampa";
  if (key == "StampaTabulato") return "StampaTab";
  return nullptr;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

QRect MmRect(double left, double top, double width, double height) {
  return QRect(MillimetresToPixelsX(left), MillimetresToPixelsY(top), MillimetresToPixelsX(width),
               MillimetresToPixelsY(height));
}

void SetTextColour(QWidget* w, std::int32_t colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, ColorFromLong(colour));
  p.setColor(QPalette::Text, ColorFromLong(colour));
  w->setPalette(p);
}

// A label grown, where its designed box is a little short for its font
// here, to hold its text whole.
void FitToText(QLabel* l) {
  const QFontMetrics fm(l->font());
  const QString text = l->text();
  const int width = std::max(l->width(), fm.horizontalAdvance(text) + 2);
  const int height = std::max(l->height(), fm.height());
  l->resize(width, height);
}

QLabel* Label(QWidget* parent, const char* name, const QString& text, QRect place, const QFont& font) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(place);
  l->setFont(font);
  FitToText(l);
  return l;
}

}  // namespace

CedolinaConDisegno::CedolinaConDisegno(ProgramState& state, CedolinaConDisegnoLinks links, QWidget* parent,
                                       PrinterSurface* printer, PrintUi* printUi)
    : QDialog(parent),
      s_(state),
      links_(std::move(links)),
      ownPrinter_(printer ? nullptr : std::make_unique<QtPrinter>(state.printing.CurrentPrinterName)),
      printer_(printer ? *printer : *ownPrinter_),
      ownUi_(printUi ? nullptr : std::make_unique<QtPrintUi>(this)),
      printUi_(printUi ? printUi : ownUi_.get()) {
  setObjectName("CedolinaConDisegno");
  // The current system is set aside: the pyramid's columns live only while
  // the window is open.
  borrowed_ = std::make_unique<BorrowedColumnSet>(s_);
  catalogue_ = ReadReducedCatalogue(s_.home);
  BuildWindow();
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  schemeName_ = NewPyramidSchemeName(s_);
  ResetPyramid();
  SetSchemeCaption();
  vScQuote_->setValue(1);
  labQuota2_->setText("1");
  colours_->FillColourPalette();
  pictures_->state().PictureLoading = 1;
  pictures_->FillPictureCategories();
  pictures_->ReadPictureChoice();
  pictures_->ListCategoryPictures();
  LoadReceiptLinePictures();
  FillPrinterCombo(combo1_, printer_, s_.printing.CurrentPrinterName);
  frameChoice_ = 0;
  cornice_[0]->setChecked(true);
  OptCornice_Click(0);
}

CedolinaConDisegno::~CedolinaConDisegno() = default;

// ------------------------------------------------------------ the face

void CedolinaConDisegno::BuildWindow() {
  setFixedSize(MillimetresToPixelsX(kPyramidWindowWidthMm), MillimetresToPixelsY(137.9));
  setAutoFillBackground(true);
  QPalette back = palette();
  back.setColor(QPalette::Window, Qt::white);
  setPalette(back);

  const QFont arialBold12 = WindowsFont("Arial", 12, true);
  const QFont times = WindowsFont("Times New Roman", 27.75, true);

  texScritta_ = new QLineEdit(this);
  texScritta_->setObjectName("TexScritta");
  texScritta_->setGeometry(MmRect(12.7, 10.6, 99.7, 9.0));
  texScritta_->setFont(WindowsFont("Arial", 18, true));
  texScritta_->setFrame(false);
  texScritta_->setAlignment(Qt::AlignCenter);

  labQSana_ = Label(this, "LabQSana", kTotalCaption, MmRect(122.0, 0, 25.9, 5.0), arialBold12);
  labelQ_ = Label(this, "LabelQ", "Quota:", MmRect(122.8, 6.4, 20.1, 7.7), WindowsFont("Arial", 18, true));
  labQuota1_ = Label(this, "LabQuota1", "1", MmRect(155.0, 0, 5.0, 11.1), times);
  labQuota2_ = Label(this, "LabQuota2", "1", MmRect(154.5, 9.9, 5.3, 11.1), times);
  line1_ = new QFrame(this);
  line1_->setObjectName("Line1");
  line1_->setFrameShape(QFrame::HLine);
  line1_->setFrameShadow(QFrame::Plain);
  line1_->setGeometry(MmRect(143.9, 10.6, 171.5 - 143.9, 0.4));
  vScQuote_ = new QScrollBar(Qt::Vertical, this);
  vScQuote_->setObjectName("VScQuote");
  vScQuote_->setRange(1, 1000);
  MakeUpDownBar(vScQuote_);  // the upper arrow raises the count
  vScQuote_->setGeometry(MmRect(167.2, 11.5, 6.6, 8.7));
  connect(vScQuote_, &QScrollBar::valueChanged, this, &CedolinaConDisegno::OnShareChange);
  labCosto_ = Label(this, "LabCosto", "Costo", MmRect(135.5, 16.9, 41.3, 19.3),
                    WindowsFont("Times New Roman", 48, true));
  SetTextColour(labCosto_, kRed);
  // The cost's tall label reaches down over the spinner's lower arrow: the
  // spinner stands above it, so that its arrow takes the clicks.
  vScQuote_->raise();

  frame3_ = new QGroupBox("Cornice:", this);
  frame3_->setObjectName("Frame3");
  frame3_->setGeometry(MmRect(175.2, 0, 25.7, 15.1));
  const char* cornice[] = {"Si", "No"};
  for (int i = 0; i < 2; ++i) {
    auto* b = new QRadioButton(cornice[i], frame3_);
    b->setObjectName(QString("OptCornice%1").arg(i));
    b->setGeometry(MmRect(2 + 11.5 * i, 6, 11, 6));
    connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) OptCornice_Click(i);
    });
    cornice_[static_cast<std::size_t>(i)] = b;
  }

  labNT_ = Label(this, "LabNT", QString::fromUtf8("N\u00b0 0"), MmRect(1.4, 98.8, 12, 3.4), font());
  labNomeGioco_ = Label(this, "LabNomeGioco", "Serovanta", MmRect(80.4, 97.9, 36.2, 8.5),
                        WindowsFont("Arial", 20.25, true));
  shape1_[0] = new QFrame(this);
  shape1_[0]->setGeometry(MmRect(135.5, 99.5, 63.9, 25.7));
  shape1_[1] = new QFrame(this);
  shape1_[1]->setGeometry(MmRect(5.1, 102.1, 68.4, 14.7));
  for (QFrame* f : shape1_) {
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  convalida_ = Label(this, "Label1", "Convalida:", MmRect(136.2, 99.8, 13.2, 3.4), font());
  const double pubTops[] = {102.5, 107.1, 112.0}, pubHeights[] = {4.2, 4.8, 4.8};
  for (int i = 0; i < 3; ++i) {
    auto* t = new QLineEdit(this);
    t->setObjectName(QString("TextPublicita%1").arg(i));
    t->setGeometry(MmRect(5.3, pubTops[i], 68.0, pubHeights[i]));
    t->setFont(WindowsFont("Arial", 9.75));
    t->setFrame(false);
    publicita_[static_cast<std::size_t>(i)] = t;
  }
  publicita_[0]->setText("Spazio Pubblicitario:");
  condizIns_[0] = Label(this, "LabCondizIns0", "", MmRect(76.2, 107.2, 58.9, 5.0), arialBold12);
  const double condLefts[] = {75.0, 76.2, 76.2}, condTops[] = {111.5, 115.7, 119.9};
  for (int i = 1; i <= 3; ++i)
    condizIns_[static_cast<std::size_t>(i)] =
        Label(this, "", "", MmRect(condLefts[i - 1], condTops[i - 1], 56.9, 5.0), arialBold12);
  for (int i = 1; i <= 3; ++i) condizIns_[static_cast<std::size_t>(i)]->setObjectName(QString("LabCondizIns%1").arg(i));
  // The receipt shows the address without its scheme; a longer one grows
  // to the left, clear of the system data.
  QString web = Q(s_.internet.HomePageAddress);
  web.remove(QRegularExpression("^[a-zA-Z]+://"));
  condizIns_[4] = Label(this, "LabCondizIns4", web, MmRect(21.2, 118.5, 39.2, 5.0), arialBold12);
  const int webRight = MillimetresToPixelsX(21.2 + 39.2);
  condizIns_[4]->move(std::max(MillimetresToPixelsX(5.1), webRight - condizIns_[4]->width()), condizIns_[4]->y());
  SetTextColour(condizIns_[4], kRed);

  const QFont cellFont = WindowsFont("Arial", 24, true);
  for (int i = 1; i <= kPyramidCells; ++i) {
    const int r = (i - 1) / 9, c = (i - 1) % 9;
    auto* l = new QLabel("0", this);
    l->setObjectName(QString("LabNumeri%1").arg(i));
    l->setFont(cellFont);
    l->setAlignment(Qt::AlignCenter);
    l->installEventFilter(this);
    l->setFocusPolicy(Qt::ClickFocus);  // the digits typed after a click go into it
    cellLeft_[static_cast<std::size_t>(i)] = 8.47 + 12.35 * c;
    l->setGeometry(MmRect(cellLeft_[static_cast<std::size_t>(i)], 21.17 + 8.47 * r, kCellWidthMm, kCellHeightMm));
    // The number needs the font's whole height, within the border a cell in
    // play gets (a pixel each side): the cell grows about its middle.
    const int extra = QFontMetrics(cellFont).height() + 2 - l->height();
    if (extra > 0) l->setGeometry(l->x(), l->y() - extra / 2, l->width(), l->height() + extra);
    cells_[static_cast<std::size_t>(i)] = l;
  }
  for (int k = 1; k <= 9; ++k) {
    auto* b = new QPushButton("<>", this);
    b->setObjectName(QString("ComSinDest%1").arg(k));
    const QRect r = MmRect(0, 25.4 + 8.47 * (k - 1), 5.3, 3.4);
    // Tall enough for "<>" at the dialog font, about the designed middle.
    const int h = std::max(r.height(), QFontMetrics(b->font()).height() + 4);
    b->setGeometry(r.x(), r.y() - (h - r.height()) / 2, r.width(), h);
    connect(b, &QPushButton::clicked, this, [this, k] { ComSinDest_Click(k); });
    rowButtons_[static_cast<std::size_t>(k)] = b;
  }

  commChiudi_ = new QPushButton("Chiudi", this);
  commChiudi_->setObjectName("CommChiudi");
  commChiudi_->setGeometry(MmRect(175.7, 129.1, 19.3, 6.6));
  connect(commChiudi_, &QPushButton::clicked, this, &CedolinaConDisegno::CommChiudi_Click);

  frames_ = new QGroupBox("Stampante", this);
  frames_->setObjectName("Frames");
  frames_->setGeometry(MmRect(135.5, 88.0, 63.9, 11.0));
  // In front of the fitted picture that reaches down behind it: filled, so
  // that its caption and buttons read clear of the picture's lines.
  frames_->setAutoFillBackground(true);
  combo1_ = new QComboBox(frames_);
  combo1_->setObjectName("Combo1");
  combo1_->setGeometry(MmRect(1.5, 4.0, 38.0, 6.0));
  comPropieta_ = new QPushButton(QString::fromUtf8("Propiet\u00e0."), frames_);
  comPropieta_->setObjectName("ComPropieta");
  comPropieta_->setGeometry(MmRect(41.0, 4.0, 15.0, 6.0));
  connect(comPropieta_, &QPushButton::clicked, this, &CedolinaConDisegno::ComPropieta_Click);
  imageHelp_ = new QToolButton(frames_);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setText("?");
  imageHelp_->setGeometry(MmRect(57.0, 4.0, 6.0, 6.0));
  connect(imageHelp_, &QToolButton::clicked, this, [this] {
    if (links_.showHelp) links_.showHelp();
  });

  BuildSelectionFrame();
  BuildPictures();

  ColourFrameLayout layout;
  layout.frame = QRect(static_cast<int>(kFramesLeftMm * kTwipsPerMillimetre), 0, 3700, 3420);
  layout.palette = QRect(2100, 240, 1515, 2750);
  static const char* const kTargets[11] = {"Numeri",        "Scritta in Alto:", "Spazio Pubbliciario:",
                                           "Convalida:",    "Dati Sistema:",    "Costo:",
                                           "Quota numeri",  "Quota Linea:",     "Quota Scritta:",
                                           "Quota Totale:", "Nome Gioco:"};
  for (int code = 0; code < 11; ++code)
    layout.options.push_back({code, kTargets[code], QRect(120, 240 + 240 * code, 1900, 255)});
  layout.closeButton = QRect(120, 3000, 735, 270);
  layout.firstRow = kPyramidPaletteFirstRow;
  colours_ = new ReceiptColourFrame(layout, this);
  colours_->hide();
  connect(colours_, &ReceiptColourFrame::ColourChosen, this, &CedolinaConDisegno::ApplyPaletteColour);
  connect(colours_->ComChiudi(), &QPushButton::clicked, this, &CedolinaConDisegno::ComChiudi_Click);

  BuildToolbar();
}

void CedolinaConDisegno::BuildSelectionFrame() {
  frame2_ = new QGroupBox("Selezione del sistema:", this);
  frame2_->setObjectName("Frame2");
  frame2_->setGeometry(MmRect(kFramesLeftMm, 0, 66, 56));
  frame2_->setAutoFillBackground(true);
  frame2_->hide();
  numbers_ = new FlexGrid(frame2_);
  numbers_->setObjectName("MsCasuale");
  numbers_->setGeometry(MmRect(2, 5, 62, 28));
  numbers_->SetRows(6);
  numbers_->SetCols(10);
  numbers_->SetFixedRows(0);
  numbers_->SetFixedCols(0);
  numbers_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  numbers_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The numbers 1..55 by rows of ten; the cells after 55 stay empty.
  const int colTwips = PixelsToTwipsX(numbers_->width()) / 10;
  const int rowTwips = PixelsToTwipsY(numbers_->height()) / 6;
  for (int c = 0; c < 10; ++c) {
    numbers_->SetColWidth(c, colTwips);
    numbers_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  for (int r = 0; r < 6; ++r) numbers_->SetRowHeight(r, rowTwips);
  for (int n = 1; n <= 55; ++n) {
    numbers_->SetTextMatrix((n - 1) / 10, (n - 1) % 10, QString::number(n));
    numbers_->SetCellForeColorAt((n - 1) / 10, (n - 1) % 10, RgbLong(255, 255, 255));
  }
  numbers_->SetRow(0);
  numbers_->SetCol(0);
  connect(numbers_, &FlexGrid::Click, this, [this] { NumberGridClick(numbers_->Row(), numbers_->Col(), 1); });
  connect(numbers_, &FlexGrid::MouseDown, this, [this](Qt::MouseButton b, int row, int col) {
    if (b == Qt::RightButton) NumberGridClick(row, col, 2);
    if (b == Qt::MiddleButton) NumberGridClick(row, col, 4);
  });
  connect(numbers_, &FlexGrid::KeyPress, this, &CedolinaConDisegno::NumberGridKey);

  combRid_ = new QComboBox(frame2_);
  combRid_->setObjectName("CombRid");
  combRid_->setGeometry(MmRect(2, 35, 62, 6));
  connect(combRid_, &QComboBox::currentIndexChanged, this, [this](int) { CombRid_Click(); });
  commInserisci_ = new QPushButton("Inserisci", frame2_);
  commInserisci_->setObjectName("commInserisci");
  commInserisci_->setGeometry(MmRect(2, 44, 20, 7));
  commInserisci_->setEnabled(false);  // until the marks fit a shape
  connect(commInserisci_, &QPushButton::clicked, this, &CedolinaConDisegno::CommInserisci_Click);
  commAzzera_ = new QPushButton("Azzera", frame2_);
  commAzzera_->setObjectName("CommAzzera");
  commAzzera_->setGeometry(MmRect(23, 44, 20, 7));
  connect(commAzzera_, &QPushButton::clicked, this, &CedolinaConDisegno::CommAzzera_Click);
  comChiudi0_ = new QPushButton("Chiudi", frame2_);
  comChiudi0_->setObjectName("ComChiudi0");
  comChiudi0_->setGeometry(MmRect(44, 44, 20, 7));
  connect(comChiudi0_, &QPushButton::clicked, this, &CedolinaConDisegno::ComChiudi_Click);
}

void CedolinaConDisegno::BuildToolbar() {
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName("Toolbar2");
  toolbar_->setGeometry(MmRect(0, 127.3, 201.1 - 26, 10.6));
  for (const ToolbarKey& k : kToolbar) {
    if (!*k.key) {
      toolbar_->addSeparator();
      continue;
    }
    QAction* a = toolbar_->addAction(style()->standardIcon(k.icon), "");
    a->setObjectName(k.key);
    a->setToolTip(k.tip);
    connect(a, &QAction::triggered, this, [this, key = std::string(k.key)] { Toolbar2_ButtonClick(key); });
    // The window has no menu: the keyboard reaches every command by Tab,
    // and the scheme's commands by their usual keys.
    const std::string_view key = k.key;
    QKeySequence keys;
    if (key == "Nuovo") keys = QKeySequence(Qt::CTRL | Qt::Key_N);
    else if (key == "Apri") keys = QKeySequence(Qt::CTRL | Qt::Key_O);
    else if (key == "Salva") keys = QKeySequence(Qt::CTRL | Qt::Key_S);
    else if (key == "SalvaColNome") keys = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    ReachByKeys(toolbar_, a, keys);
  }
  SetTableButtons(false);
}

QAction* CedolinaConDisegno::ToolbarButton(const std::string& key) const {
  return toolbar_->findChild<QAction*>(Q(key), Qt::FindDirectChildrenOnly);
}

bool CedolinaConDisegno::CommandAvailable(const std::string& key) const {
  if (key == "StampaCedolina") return true;
  const char* window = WindowOfKey(key);
  if (!window) return false;
  if (key == "StampaTabulato") return static_cast<bool>(links_.openListingColumnsOnly);
  if (key == "Spoglio") return static_cast<bool>(links_.openReducedScrutiny);
  return links_.windowAvailable && links_.openWindow && links_.windowAvailable(window);
}

void CedolinaConDisegno::SetTableButtons(bool on) {
  tableButtonsOn_ = on;
  for (const char* key : kTableKeys)
    if (QAction* a = ToolbarButton(key)) a->setEnabled(on && CommandAvailable(key));
}

// ------------------------------------------------------------ the cells

std::int32_t CedolinaConDisegno::TextColour(const QWidget* w) {
  const bool edit = qobject_cast<const QLineEdit*>(w) != nullptr;
  return LongFromColor(w->palette().color(edit ? QPalette::Text : QPalette::WindowText));
}

bool CedolinaConDisegno::HasBorder(int cell) const {
  return cells_[static_cast<std::size_t>(cell)]->frameShape() != QFrame::NoFrame;
}

double CedolinaConDisegno::CellLeftMm(int cell) const { return cellLeft_[static_cast<std::size_t>(cell)]; }

void CedolinaConDisegno::SetCellLook(int cell, std::int32_t colour, bool border) {
  QLabel* l = cells_[static_cast<std::size_t>(cell)];
  SetTextColour(l, colour);
  l->setFrameStyle(border ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
}

void CedolinaConDisegno::LabNumeri_Click(int cell) {
  if (cell < 1 || cell > kPyramidCells) return;
  shapeChanged_ = true;
  columnsBuilt_ = false;
  QLabel* l = cells_[static_cast<std::size_t>(cell)];
  l->setText("0");
  pinned_[static_cast<std::size_t>(cell)] = 0;
  typed_.clear();
  typedMarked_ = false;
  if (TextColour(l) == kPyramidCellOffColour) {
    SetCellLook(cell, inPlayColour_, cornice_[0]->isChecked());
    states_[static_cast<std::size_t>(cell)] = 1;
    // The keys go to the cell just lit, not to the heading line.
    typingCell_ = cell;
    l->setFocus(Qt::MouseFocusReason);
  } else {
    SetCellLook(cell, kPyramidCellOffColour, false);
    states_[static_cast<std::size_t>(cell)] = 0;
    typingCell_ = 0;
  }
  CountPyramidCells();
  SetTableButtons(false);
}

void CedolinaConDisegno::CountPyramidCells() {
  labNT_->setText(QString::fromUtf8("N\u00b0") + Q(Str(CountShapeCells(states_))));
  commInserisci_->setEnabled(false);
  commInserisci_->setStyleSheet("");
}

void CedolinaConDisegno::OptCornice_Click(int index) {
  frameChoice_ = index;
  for (int i = 1; i <= kPyramidCells; ++i) {
    QLabel* l = cells_[static_cast<std::size_t>(i)];
    const bool border = index == 0 && states_[static_cast<std::size_t>(i)] != 0;
    l->setFrameStyle(border ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  }
}

void CedolinaConDisegno::ComSinDest_Click(int row) {
  if (row < 1 || row > 9) return;
  const int first = kRowStarts[row];
  const double step = cellLeft_[static_cast<std::size_t>(first)] < 6 ? kRowShiftMm : -kRowShiftMm;
  for (int i = first; i <= first + 8; ++i) {
    double& left = cellLeft_[static_cast<std::size_t>(i)];
    left += step;
    QLabel* l = cells_[static_cast<std::size_t>(i)];
    l->move(MillimetresToPixelsX(left), l->y());
  }
}

void CedolinaConDisegno::TypeIntoCell(int digit) {
  const auto at = static_cast<std::size_t>(typingCell_);
  if (typingCell_ < 1 || typingCell_ > kPyramidCells || states_[at] == 0) return;
  // One or two digits make a number of the game; a further digit starts a
  // new one, and a digit that makes no number of the game is not taken.
  QString digits = typed_.size() >= 2 ? QString() : typed_;
  digits += QChar(u'0' + digit);
  int n = digits.toInt();
  if (n < 1 || n > 55) {
    digits = QString(QChar(u'0' + digit));
    n = digit;
    if (n < 1) return;
  }
  // The number typed before in this cell leaves the marks it joined.
  const int before = pinned_[at];
  if (typedMarked_ && before >= 1 && before <= 55 && before != n) marks_[static_cast<std::size_t>(before)] = 0;
  for (int& other : pinned_)
    if (other == n) other = 0;
  pinned_[at] = 0;
  typedMarked_ = false;
  if (marks_[static_cast<std::size_t>(n)] == 0) {
    GridAction action = GridAction::InPlay;
    if (!MarkGridNumber(marks_, states_, n, action)) return;
    typedMarked_ = marks_[static_cast<std::size_t>(n)] != 0;
  }
  typed_ = digits;
  if (marks_[static_cast<std::size_t>(n)] != 0) pinned_[at] = n;
  shapeChanged_ = true;
  columnsBuilt_ = false;
  for (int k = 1; k <= 55; ++k) {
    const std::uint8_t m = marks_[static_cast<std::size_t>(k)];
    numbers_->SetCellBackColorAt((k - 1) / 10, (k - 1) % 10, m == 2 ? kMarkFixed : m == 1 ? kMarkInPlay : kMarkOut);
  }
  RefreshTableChoice();
  InsertPyramidNumbers();
}

void CedolinaConDisegno::InsertPyramidNumbers() {
  // A number taken off the marks, or a cell taken off the shape, frees its pin.
  for (int i = 1; i <= kPyramidCells; ++i) {
    int& n = pinned_[static_cast<std::size_t>(i)];
    if (n != 0 && (states_[static_cast<std::size_t>(i)] == 0 || marks_[static_cast<std::size_t>(n)] == 0)) n = 0;
  }
  const PyramidPlacement p = PlaceMarkedNumbers(states_, marks_, pinned_);
  states_ = p.states;
  for (int i = 1; i <= kPyramidCells; ++i) {
    const auto at = static_cast<std::size_t>(i);
    QLabel* l = cells_[at];
    l->setText(p.numbers[at] ? QString::number(p.numbers[at]) : QString("0"));
    if (states_[at] == 0) continue;
    const bool fixedNumber = p.numbers[at] && states_[at] == 2;
    SetTextColour(l, fixedNumber ? kPyramidFixedColour : inPlayColour_);
  }
}

void CedolinaConDisegno::ResetPyramid() {
  pinned_ = {};
  typingCell_ = 0;
  typed_.clear();
  for (int i = 1; i <= kPyramidCells; ++i) {
    cells_[static_cast<std::size_t>(i)]->setText("0");
    SetCellLook(i, kPyramidCellOffColour, false);
    states_[static_cast<std::size_t>(i)] = 0;
  }
  for (int k = 1; k <= 9; ++k)
    if (cellLeft_[static_cast<std::size_t>(kRowStarts[k])] < 3) ComSinDest_Click(k);
  for (int n = 1; n <= 55; ++n) {
    marks_[static_cast<std::size_t>(n)] = 0;
    numbers_->SetCellBackColorAt((n - 1) / 10, (n - 1) % 10, kMarkOut);
  }
  for (int c = 5; c <= 9; ++c) numbers_->SetCellBackColorAt(5, c, kFiller);
  {
    const QSignalBlocker quiet(combRid_);
    combRid_->clear();
    combRid_->addItem(kNoTable, QString());
    combRid_->setCurrentIndex(0);
  }
  CombRid_Click();
}

// ------------------------------------------------------- number marks

void CedolinaConDisegno::ApplyMark(GridAction action) {
  const int n = numbers_->Row() * 10 + numbers_->Col() + 1;
  if (n < 1 || n > 55) return;
  gridAction_ = action;
  if (!MarkGridNumber(marks_, states_, n, gridAction_)) {
    s_.hooks->ShowPlatformMessage(kInformationBox, "Crea la Forma da voler giocare:",
                                  "Premi sui zeri per dare la forma al\nridotto che vuoi creare.");
    return;
  }
  const std::uint8_t m = marks_[static_cast<std::size_t>(n)];
  numbers_->SetCellBackColorAt((n - 1) / 10, (n - 1) % 10, m == 2 ? kMarkFixed : m == 1 ? kMarkInPlay : kMarkOut);
  RefreshTableChoice();
}

void CedolinaConDisegno::RefreshTableChoice() {
  int inPlay = 0, fixed = 0;
  for (int n = 1; n <= 55; ++n) {
    inPlay += marks_[static_cast<std::size_t>(n)] == 1;
    fixed += marks_[static_cast<std::size_t>(n)] == 2;
  }
  const bool fits = MarksFitShape(marks_, states_);
  commInserisci_->setEnabled(fits);
  commInserisci_->setStyleSheet(fits ? "background-color: rgb(0, 255, 0);" : "");
  {
    const QSignalBlocker quiet(combRid_);
    combRid_->clear();
    combRid_->addItem(kNoTable, QString());
    combRid_->setCurrentIndex(0);
    // The item keeps its catalogue entry: its text slips a character for
    // ten or more wins.
    for (const PyramidTableItem& item : FittingPyramidTables(catalogue_, inPlay, fixed))
      combRid_->addItem(Q(item.text), Q(item.entry));
  }
  CombRid_Click();
}

void CedolinaConDisegno::NumberGridClick(int row, int col, int button) {
  if (row < 0 || row > 5 || col < 0 || col > 9 || numbers_->TextMatrix(row, col).isEmpty()) return;
  shapeChanged_ = true;
  columnsBuilt_ = false;
  numbers_->SetRow(row);
  numbers_->SetCol(col);
  ApplyMark(button == 2 || button == 4 ? GridAction::FixedOrOut : GridAction::Toggle);
  InsertPyramidNumbers();
}

void CedolinaConDisegno::NumberGridKey(int ascii) {
  if (numbers_->Text().isEmpty()) return;
  std::optional<GridAction> action;
  switch (ascii) {
    case 8: case '-': case 'C': case 'c': action = GridAction::Out; break;
    case ' ': case '+': case 'S': case 's': action = GridAction::InPlay; break;
    case 'F': case 'f': action = GridAction::Fixed; break;
    default: break;
  }
  if (action) {
    ApplyMark(*action);
    InsertPyramidNumbers();
  }
  int row = numbers_->Row(), col = numbers_->Col();
  if (col < 9) {
    ++col;
  } else {
    col = 0;
    row = row < 5 ? row + 1 : 0;
  }
  numbers_->SetRow(row);
  numbers_->SetCol(col);
}

void CedolinaConDisegno::CommAzzera_Click() {
  numbers_->hide();
  for (int n = 1; n <= 55; ++n) {
    marks_[static_cast<std::size_t>(n)] = 0;
    numbers_->SetRow((n - 1) / 10);
    numbers_->SetCol((n - 1) % 10);
    numbers_->SetCellBackColor(kMarkOut);
  }
  numbers_->show();
}

// ------------------------------------------------------ table and cost

void CedolinaConDisegno::CombRid_Click() {
  columnsBuilt_ = false;
  condizIns_[1]->setText(Q(PyramidNumbersText(marks_)));
  condizIns_[3]->setText(Q("Nome          = " + schemeName_));
  const int index = combRid_->currentIndex();
  const std::string entry = index > 0 ? combRid_->itemData(index).toString().toStdString() : std::string();
  if (!entry.empty()) {
    const PyramidTableItem item = PyramidTableItemOf(entry);
    condizIns_[0]->setText(Q("Ridotto " + item.description));
    columnCount_ = item.columns;
    if (commInserisci_->isEnabled()) SetTableButtons(true);
  } else {
    condizIns_[0]->setText(kNoTable);
    columnCount_ = 0;
    SetTableButtons(false);
  }
  condizIns_[2]->setText(Q("Colonne     =" + Str(columnCount_)));
  s_.system.SystemCostText = FormatSystemCostText(s_.system.ColumnPrice, s_.system.DrawsToPlay, columnCount_);
  labQSana_->setText(QString::fromUtf8("\u20ac ") + Q(s_.system.SystemCostText));
  ShowShareCost();
}

void CedolinaConDisegno::ShowShareCost() {
  s_.settings.ReceiptQuotaCount =
      static_cast<std::int32_t>(RoundHalfEven(LeadingNumber(labQuota2_->text().toStdString())));
  labCosto_->setText(Q(PyramidShareCostText(s_.system.ColumnPrice, s_.system.DrawsToPlay, columnCount_,
                                            s_.settings.ReceiptQuotaCount, labQSana_->text().toStdString())));
}

void CedolinaConDisegno::ShowShareCount(int value) {
  labQuota2_->setText(Q(Str(std::clamp(value, 1, 1000))));
  // As wide as its text, "1000" too, and never under the spinner beside it:
  // a longer count grows to the left, under the fraction's line.
  const QRect designed = MmRect(154.5, 9.9, 5.3, 11.1);
  const int width = std::max(designed.width(), labQuota2_->fontMetrics().horizontalAdvance(labQuota2_->text()) + 2);
  const int left = std::min(designed.x(), vScQuote_->x() - width);
  labQuota2_->setGeometry(left, labQuota2_->y(), width, labQuota2_->height());
}

void CedolinaConDisegno::OnShareChange(int value) {
  ShowShareCount(value);
  if (labQSana_->text() != kTotalCaption) ShowShareCost();
}

void CedolinaConDisegno::CommInserisci_Click() {
  InsertPyramidNumbers();
  shapeChanged_ = false;
  columnsBuilt_ = false;
  if (combRid_->currentIndex() <= 0) {
    ShowSelectionFrame();
    combRid_->setFocus();
    return;
  }
  SetTableButtons(true);
}

void CedolinaConDisegno::ComChiudi_Click() {
  colours_->hide();
  frame2_->hide();
}

// ------------------------------------------------------------- palette

void CedolinaConDisegno::ApplyPaletteColour(int target, std::int32_t colour) {
  switch (target) {
    case 0:
      inPlayColour_ = colour;
      for (int i = 1; i <= kPyramidCells; ++i)
        if (states_[static_cast<std::size_t>(i)] == 1) SetTextColour(cells_[static_cast<std::size_t>(i)], colour);
      break;
    case 1: SetTextColour(texScritta_, colour); break;
    case 2:
      for (QLineEdit* t : publicita_) SetTextColour(t, colour);
      break;
    case 3: SetTextColour(convalida_, colour); break;
    case 4:
      for (int i = 0; i <= 3; ++i) SetTextColour(condizIns_[static_cast<std::size_t>(i)], colour);
      break;
    case 5: SetTextColour(labCosto_, colour); break;
    case 6:
      SetTextColour(labQuota1_, colour);
      SetTextColour(labQuota2_, colour);
      break;
    case 7: SetTextColour(line1_, colour); break;
    case 8: SetTextColour(labelQ_, colour); break;
    case 9: SetTextColour(labQSana_, colour); break;
    case 10: SetTextColour(labNomeGioco_, colour); break;
    default: break;
  }
}

// ------------------------------------------------------------- toolbar

void CedolinaConDisegno::ShowSelectionFrame() {
  frame2_->move(MillimetresToPixelsX(kFramesLeftMm), frame2_->y());
  frame2_->show();
  frame2_->raise();
}

void CedolinaConDisegno::Toolbar2_ButtonClick(const std::string& key) {
  if (QAction* a = ToolbarButton(key); !a || !a->isEnabled()) return;
  if (key == "CambiaColori") {
    frame2_->hide();
    colours_->move(MillimetresToPixelsX(kFramesLeftMm), colours_->y());
    colours_->setVisible(!colours_->isVisible());
    colours_->raise();
  } else if (key == "SelezionaNumeri") {
    colours_->hide();
    if (frame2_->isVisible())
      frame2_->hide();
    else
      ShowSelectionFrame();
  } else if (key == "Chiudi") {
    reject();
  } else if (key == "StampaCedolina") {
    SelectPrinterByName(printer_, s_.printing.CurrentPrinterName);
    PrintPyramidReceipt();
  } else if (key == "Nuovo") {
    shapeChanged_ = true;
    columnsBuilt_ = false;
    schemeName_ = NewPyramidSchemeName(s_);
    ResetPyramid();
    SetSchemeCaption();
    OptCornice_Click(frameChoice_);
  } else if (key == "Apri") {
    const bool built = columnsBuilt_;
    columnsBuilt_ = false;
    if (ReadPyramidScheme() == SchemeOpen::Refused) {
      columnsBuilt_ = built;  // a refused scheme leaves the window as it was
      return;
    }
    shapeChanged_ = false;
    OptCornice_Click(frameChoice_);
  } else if (key == "Salva") {
    (void)WritePyramidScheme();  // a failure is told inside
  } else if (key == "SalvaColNome") {
    std::string& name = s_.shell.FormArgument;
    name = schemeName_;
    if (links_.askSchemeName)
      links_.askSchemeName();
    else
      ShowGestioneSalva(s_, this);
    ConfirmSchemeOverwrite(s_);
    if (!name.empty()) {
      const std::string kept = schemeName_;
      schemeName_ = name;
      if (WritePyramidScheme(true))
        SetSchemeCaption();
      else
        schemeName_ = kept;
    }
    name.clear();
  } else if (WindowOfKey(key)) {
    RunSystemCommand(key);
  }
}

void CedolinaConDisegno::RunSystemCommand(const std::string& key) {
  if (shapeChanged_) {
    ShowSelectionFrame();
    s_.shell.MsgText = "Per procedere al calcolo premere il pulsante\n ''Inserisci'' nella finestra ''Seleziona il Sistema''.";
    s_.hooks->ShowPlatformMessage(kInformationBox, "Pronostico Modificato:", s_.shell.MsgText);
    SetTableButtons(false);
    return;
  }
  if (!columnsBuilt_) {
    const int index = combRid_->currentIndex();
    const std::string entry = index > 0 ? combRid_->itemData(index).toString().toStdString() : std::string();
    if (entry.empty() || BuildPyramidColumns(s_, entry, marks_) != PyramidBuild::Built) {
      // Nothing is analysed or printed without the table's columns.
      SetTableButtons(false);
      return;
    }
    columnsBuilt_ = true;
  }
  if (key == "StampaSchedine") {
    PrintPyramidSlips();
  } else if (key == "StampaTabulato") {
    PrintPyramidListing();
  } else if (key == "Spoglio") {
    if (links_.openReducedScrutiny) links_.openReducedScrutiny();
  } else if (links_.openWindow) {
    links_.openWindow(WindowOfKey(key));
  }
}

void CedolinaConDisegno::PrintPyramidSlips() {
  if (!links_.openWindow) return;
  const std::string keptTag = s_.system.SystemOriginTag;
  const std::string keptName = s_.system.CurrentSystemName;
  const Long keptQuota = s_.system.QuotaCount;
  s_.system.SystemOriginTag = "Piramide";
  s_.system.QuotaCount = static_cast<Long>(RoundHalfEven(LeadingNumber(labQuota2_->text().toStdString())));
  s_.system.CurrentSystemName = schemeName_;
  s_.system.SystemTitle = condizIns_[0]->text().toStdString();
  links_.openWindow("ImpostaStampa");
  s_.system.QuotaCount = keptQuota;
  s_.system.CurrentSystemName = keptName;
  s_.system.SystemOriginTag = keptTag;
}

void CedolinaConDisegno::PrintPyramidListing() {
  if (!links_.openListingColumnsOnly) return;
  const std::string keptName = s_.system.CurrentSystemName;
  s_.system.CurrentSystemName = schemeName_;
  s_.columns.PassedColumnCount = columnCount_;
  s_.columns.FinalColumnCount = columnCount_;
  links_.openListingColumnsOnly();
  s_.system.CurrentSystemName = keptName;
}

// ------------------------------------------------------------- printer

void CedolinaConDisegno::ComPropieta_Click() {
  const std::string& name = s_.printing.CurrentPrinterName;
  if (name.find_first_not_of(' ') == std::string::npos) return;
  ShowPrinterProperties(printer_, name);
}

// --------------------------------------------------------------- events

bool CedolinaConDisegno::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (int i = 1; i <= kPyramidCells; ++i)
      if (watched == cells_[static_cast<std::size_t>(i)]) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) LabNumeri_Click(i);
        return true;
      }
  }
  if (event->type() == QEvent::KeyPress && typingCell_ >= 1 && watched == cells_[static_cast<std::size_t>(typingCell_)]) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (text.size() == 1 && text.front().isDigit()) {
      TypeIntoCell(text.front().digitValue());
      return true;
    }
  }
  if (event->type() == QEvent::FocusOut && typingCell_ >= 1 && watched == cells_[static_cast<std::size_t>(typingCell_)]) {
    typingCell_ = 0;
    typed_.clear();
  }
  return QDialog::eventFilter(watched, event);
}

void CedolinaConDisegno::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (links_.showHelp) links_.showHelp();
    return;
  }
  QDialog::keyPressEvent(event);
}

void CedolinaConDisegno::done(int result) {
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  // The pyramid's columns go; the system of before comes back whole.
  borrowed_.reset();
  QDialog::done(result);
}

// --------------------------------------------------------- the scheme

void CedolinaConDisegno::SetSchemeCaption() {
  setWindowTitle(Q("Ridotti a Piramide  -  Nome Sistema   = " + schemeName_ + ".psc"));
}

PyramidScheme CedolinaConDisegno::CurrentScheme() const {
  PyramidScheme p;
  p.states = states_;
  for (int i = 1; i <= kPyramidCells; ++i) {
    const auto at = static_cast<std::size_t>(i);
    p.captions[at] = cells_[at]->text().toStdString();
    p.lefts[at] = static_cast<float>(cellLeft_[at]);
  }
  p.inPlayColour = inPlayColour_;
  const QWidget* coloured[8] = {convalida_,  condizIns_[0], condizIns_[1], condizIns_[2],
                                condizIns_[3], labCosto_,   labQuota1_,    labQuota2_};
  for (std::size_t k = 0; k < 8; ++k) p.labelColours[k] = TextColour(coloured[k]);
  p.shareCaption = labQuota2_->text().toStdString();
  p.lineColour = TextColour(line1_);
  p.quotaLabelColour = TextColour(labelQ_);
  p.totalColour = TextColour(labQSana_);
  for (int n = 1; n <= 55; ++n) p.marks[static_cast<std::size_t>(n - 1)] = marks_[static_cast<std::size_t>(n)];
  p.tableIndex = static_cast<std::int16_t>(std::max(0, combRid_->currentIndex()));
  p.gameNameColour = TextColour(labNomeGioco_);
  p.topTextColour = TextColour(texScritta_);
  p.topText = texScritta_->text().toStdString();
  p.advertColour = TextColour(publicita_[0]);
  for (std::size_t k = 0; k < 3; ++k) p.adverts[k] = publicita_[k]->text().toStdString();
  return p;
}

bool CedolinaConDisegno::WritePyramidScheme(bool asked) {
  const std::string file = PyramidSchemePath(schemeName_);
  std::string why;
  if (!IsValidUserFileName(schemeName_, &why)) {
    s_.Message(113, "Salvataggio non riuscito:", "", file, why);
    return false;
  }
  if (!asked && !PyramidSchemeDamage(s_.Path(file)).empty() &&
      !MayReplaceDamagedFile(s_, UserFileRuleOf(UserFileKind::PyramidScheme).refusal, file))
    return false;
  const WriteResult r = WritePyramidSchemeFile(s_.Path(file), CurrentScheme());
  if (r == WriteResult::Ok) return true;
  // The file of before, if any, is still whole.
  s_.Message(113, "Salvataggio non riuscito:", "", file,
             r == WriteResult::DiskFull ? "Disco pieno." : "Impossibile scrivere il file.");
  return false;
}

CedolinaConDisegno::SchemeOpen CedolinaConDisegno::ReadPyramidScheme() {
  const std::string name = links_.chooseScheme ? links_.chooseScheme() : ChoosePyramidScheme(s_, this);
  if (name.empty()) return SchemeOpen::NoneChosen;
  return ReadPyramidSchemeNamed(name) ? SchemeOpen::Opened : SchemeOpen::Refused;
}

bool CedolinaConDisegno::ReadPyramidSchemeNamed(const std::string& name) {
  PyramidScheme p = CurrentScheme();
  const PyramidSchemeRead read = ReadPyramidSchemeFile(s_.Path(PyramidSchemePath(name)), p);
  if (read.unreadable) {
    s_.Message(113, "Schema non leggibile:", "", "Schema non leggibile:", PyramidSchemePath(name));
    return false;
  }
  if (read.damaged) {
    // Nothing of a damaged scheme is shown: the window keeps its design and name.
    TellFileDamaged(s_, UserFileRuleOf(UserFileKind::PyramidScheme).refusal, PyramidSchemePath(name), read.damage);
    return false;
  }
  schemeName_ = name;
  SetSchemeCaption();
  const auto colour = [](double v) {
    return static_cast<std::int32_t>(std::clamp(std::nearbyint(v), -2147483648.0, 2147483647.0));
  };
  inPlayColour_ = colour(p.inPlayColour);
  states_ = p.states;
  pinned_ = {};
  typingCell_ = 0;
  typed_.clear();
  for (int i = 1; i <= kPyramidCells; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const std::uint8_t st = states_[at];
    SetTextColour(cells_[at], st == 0 ? kPyramidCellOffColour : st == 1 ? inPlayColour_ : kPyramidFixedColour);
  }
  CountPyramidCells();
  for (int i = 1; i <= kPyramidCells; ++i) {
    const auto at = static_cast<std::size_t>(i);
    cells_[at]->setText(Q(p.captions[at]));
    cellLeft_[at] = p.lefts[at];
    cells_[at]->move(MillimetresToPixelsX(cellLeft_[at]), cells_[at]->y());
  }
  QWidget* coloured[8] = {convalida_,  condizIns_[0], condizIns_[1], condizIns_[2],
                          condizIns_[3], labCosto_,   labQuota1_,    labQuota2_};
  for (std::size_t k = 0; k < 8; ++k) SetTextColour(coloured[k], colour(p.labelColours[k]));
  if (read.shareCount) {
    vScQuote_->setValue(*read.shareCount);
    ShowShareCount(vScQuote_->value());
    ShowShareCost();
  }
  SetTextColour(line1_, colour(p.lineColour));
  SetTextColour(labelQ_, colour(p.quotaLabelColour));
  SetTextColour(labQSana_, colour(p.totalColour));
  for (int i = 0; i < kPyramidMarkCells; ++i) {
    const std::uint8_t m = p.marks[static_cast<std::size_t>(i)];
    if (i < 55) marks_[static_cast<std::size_t>(i + 1)] = m;
    numbers_->SetCellBackColorAt(i / 10, i % 10, m == 0 ? kMarkOut : m == 1 ? kMarkInPlay : kMarkFixed);
  }
  RefreshTableChoice();
  if (read.tableIndex && *read.tableIndex >= 0 && *read.tableIndex < combRid_->count())
    combRid_->setCurrentIndex(*read.tableIndex);
  SetTextColour(labNomeGioco_, colour(p.gameNameColour));
  SetTextColour(texScritta_, colour(p.topTextColour));
  texScritta_->setText(Q(p.topText));
  for (std::size_t k = 0; k < 3; ++k) {
    SetTextColour(publicita_[k], colour(p.advertColour));
    publicita_[k]->setText(Q(p.adverts[k]));
  }
  return true;
}

// ------------------------------------------------- pictures and receipt

void CedolinaConDisegno::BuildPictures() {
  PictureChoiceLayout layout;
  layout.form = kPyramidChoiceForm;
  layout.fit = kPyramidPictureFit;
  layout.twipsPerUnit = kTwipsPerMillimetre;
  const auto twips = [](double mm) { return static_cast<int>(std::lround(mm * kTwipsPerMillimetre)); };
  layout.list = QRect(twips(135.5), twips(80.5), twips(38), twips(5));
  layout.combo = QRect(twips(175), twips(80.5), twips(15), twips(5.6));
  layout.image = QRect(twips(143.9), twips(38.1), twips(30.2), twips(48.2));
  pictures_ = new PictureChoice(s_, layout, this, this);
  pictures_->List3()->setToolTip("Categoria dei disegni");
  pictures_->CombFoto()->setToolTip("Disegno");
  // The fitted picture, 55 mm high or more from its fixed top, reaches down
  // over the category list, the picture number, the printer frame and the
  // validation box: these stay in front of it, so that they can be reached
  // and read.
  pictures_->List3()->raise();
  pictures_->CombFoto()->raise();
  frames_->raise();
  shape1_[0]->raise();
  convalida_->raise();
  // The star line at the foot stands below the system lines and the web
  // address, not through them (on screen the toolbar covers its lower edge).
  const double places[2][4] = {{6.4, 125.0, 145.0, 4.4}, {40.2, 2.1, 41.0, 5.6}};
  for (int i = 0; i < 2; ++i) {
    auto* l = new QLabel(this);
    l->setObjectName(QString("Image1_%1").arg(i));
    l->setGeometry(MmRect(places[i][0], places[i][1], places[i][2], places[i][3]));
    l->setScaledContents(true);
    l->lower();
    lines_[static_cast<std::size_t>(i)] = l;
  }
}

void CedolinaConDisegno::LoadReceiptLinePictures() {
  const char* files[2] = {"zemo\\Na_line20.gif", "zemo\\Na_line2.gif"};
  for (int i = 0; i < 2; ++i) {
    QPixmap pm;
    // A missing picture leaves the line as it was.
    if (pm.load(QString::fromStdString(s_.Path(files[i]).string())) && !pm.isNull())
      lines_[static_cast<std::size_t>(i)]->setPixmap(pm);
  }
}

void CedolinaConDisegno::CommChiudi_Click() {
  if (pictures_->SavePictureChoice()) reject();  // else told, and the window stays open on the choice
}

void CedolinaConDisegno::SetReceiptOnly(bool on) {
  for (int k = 1; k <= 9; ++k) rowButtons_[static_cast<std::size_t>(k)]->setVisible(!on);
  for (int i = 1; i <= kPyramidCells; ++i)
    if (states_[static_cast<std::size_t>(i)] == 0) cells_[static_cast<std::size_t>(i)]->setVisible(!on);
  if (on) {
    colours_->hide();
    frame2_->hide();
  }
  texScritta_->setFrame(!on);
  for (QWidget* w : std::initializer_list<QWidget*>{frames_, toolbar_, pictures_->List3(), pictures_->CombFoto(),
                                                    vScQuote_, labNT_, commChiudi_, imageHelp_, frame3_})
    w->setVisible(!on);
}

void CedolinaConDisegno::PrintPyramidReceipt() {
  try {
    EasyPrint doc(printer_, *printUi_);
    doc.SetPrintQuality(-4);
    doc.SetColorMode(2);  // in colour: the receipt carries the shop's chosen colours
    doc.SetPaperSize(9);
    doc.SetOrientation(1);
    doc.Anteprima(true);
    SetReceiptOnly(true);
    publicita_[2]->setFocus();
    QApplication::processEvents();
    doc.PrintPicture(3, 10, CaptureFormPicture(this), 0, 0);
    doc.EndDoc();
  } catch (const std::exception&) {
    // The print device has told its own failure; the window comes back all the same.
  }
  SetReceiptOnly(false);
}

void ShowCedolinaConDisegno(ProgramState& state, QWidget* parent, CedolinaConDisegnoLinks links) {
  CedolinaConDisegno w(state, std::move(links), parent);
  w.exec();
}

}  // namespace kvt
