#include "crossword/ui/cruciverba.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

#include "core/numeric.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "crossword/cell_codes.h"
#include "platform/flex_grid.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "system/current_system.h"

namespace kvt {

namespace {

constexpr int kLeftSlot = 103;
constexpr int kTopSlot = 104;
// The frames under the grid stand between it at its tallest (rows of whole
// pixels make an 18- or 24-line grid end at 7270 twips) and the frame of the
// statistical filling at 8480.
constexpr int kFramesUnderGridTop = 7280;
constexpr int kFramesUnderGridHeight = 1200;

constexpr std::int32_t kBlackBack = RgbLong(2, 2, 2);
constexpr std::int32_t kLightYellow = RgbLong(255, 255, 0);
constexpr std::int32_t kLightRed = RgbLong(255, 0, 0);
constexpr std::int32_t kOrange = RgbLong(255, 128, 0);
constexpr std::int32_t kGreen = RgbLong(0, 128, 0);
constexpr std::int32_t kLightGreen = RgbLong(0, 255, 0);  // colour 10 of the 16
constexpr std::int32_t kTableCurrent = RgbLong(255, 255, 192);
constexpr std::int32_t kTableVisited = RgbLong(128, 255, 255);
constexpr std::int32_t kLightCyan = RgbLong(0, 255, 255);

// Mouse buttons by their classic codes.
int ButtonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

bool IsDigitKey(int key) { return key >= Qt::Key_0 && key <= Qt::Key_9; }

// The buttons' faces (their tool tips say the whole command).
const char* const kButtonTexts[23] = {"",       "Nuovo",  "Apri",    "Salva",  "Nome",  "",      "Segni",  "Confr.",
                                      "Grafico", "Distr.", "SpCruc",  "Spoglio", "",      "Schede", "Tabul.", "Prosp.",
                                      "",       "Svil.",  "Imp.",    "",       "Quote", "Ced.",  "Chiudi"};

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The keys of the toolbar's commands that have one.
QKeySequence ToolbarKeys(std::string_view key) {
  if (key == "Nuovo") return QKeySequence(Qt::CTRL | Qt::Key_N);
  if (key == "Apri") return QKeySequence(Qt::CTRL | Qt::Key_O);
  if (key == "Salva") return QKeySequence(Qt::CTRL | Qt::Key_S);
  if (key == "SalvaColNome") return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
  if (key == "SviluppaCruciverba") return QKeySequence(Qt::Key_F5);
  return {};
}

QLabel* MakeLabel(QWidget* parent, const QString& text, QRect place) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(place);
  return l;
}

QGroupBox* MakeFrame(QWidget* parent, const QString& title, QRect place) {
  auto* f = new QGroupBox(title, parent);
  f->setGeometry(place);
  return f;
}

QPushButton* MakeButton(QWidget* parent, const QString& text, QRect place) {
  auto* b = new QPushButton(text, parent);
  b->setGeometry(place);
  b->setAutoDefault(false);
  return b;
}

void SetBackColour(QPushButton* b, std::int32_t rgb) {
  b->setProperty("backColour", rgb);
  b->setStyleSheet(QString("background-color: rgb(%1, %2, %3)").arg(rgb & 0xFF).arg((rgb >> 8) & 0xFF).arg((rgb >> 16) & 0xFF));
}

}  // namespace

const std::array<CrosswordToolDef, 23>& CrosswordToolbarTable() {
  static const std::array<CrosswordToolDef, 23> table{{
      {"", "", false, false, ""},
      {"Nuovo", "  Nuovo ", false, false, ""},
      {"Apri", "  Apri Crucivrba  ", false, false, ""},
      {"Salva", "  Salva Cruciverba  ", true, false, ""},
      {"SalvaColNome", "  Salva Col Nome  ", true, false, ""},
      {"", "", false, false, ""},
      {"DistribuzioneSegni", "  Distribuzione Segni  ", true, true, "Tortaa"},
      {"ConfrontoSistema", "  Confronto Sistema  ", true, true, "Confrontiamo"},
      {"GraficoVincite", "  Grafico  Vincite  ", true, true, "Comfronto"},
      {"DistribuzioneVincite", "  Distribuzione Vincite  ", true, true, "Comfronto2"},
      {"CruciverbaSpoglio", "  Spoglio Cruciverba  ", true, true, "CruciverbaSpoglio"},
      {"Spoglio", "  Spoglio  ", true, true, "spoglio"},
      {"", "", false, false, ""},
      {"StampaSchedine", "  Stampa Schedine  ", true, true, "ImpostaStampa"},
      {"StampaTabulato", "  Stampa Tabulato  ", true, true, "StampaTab"},
      {"AnteprimaProspetto", "  Anteprima  Prospetto  ", true, true, "DrawCrosswordProspectus"},
      {"", "", false, false, ""},
      {"SviluppaCruciverba", "  Sviluppa Cruciverba  ", true, false, ""},
      {"ImpostaSviluppo", "  Imposta Sviluppo  ", false, false, ""},
      {"", "", false, false, ""},
      {"Quote", " Dividi in Quote ", true, false, "Quote"},
      {"Informazioni", "  Cedolina Cruciverba  ", true, true, "CruciverbaInformazioni"},
      {"Chiudi", "  Chiudi  ", false, false, ""},
  }};
  return table;
}

Cruciverba::Cruciverba(ProgramState& state, CruciverbaLinks links, QWidget* parent)
    : QDialog(parent), s_(state), cw_(state.crossword), editor_(state), links_(std::move(links)) {
  BuildWindow();
  // A load that fails unloads the window without a message.
  try {
    Form_Load();
    loaded_ = true;
  } catch (const std::exception&) {
    Form_QueryUnload();
  }
}

Cruciverba::~Cruciverba() = default;

// ------------------------------------------------------------------ layout

void Cruciverba::BuildWindow() {
  setObjectName("Cruciverba");
  setWindowTitle("KVT-Cruciverba:");
  // Taller than the grid's area by the strip of the random filling.
  setFixedSize(TwipsSize(11420, 9650));
  BuildToolbar();

  msCruc_ = new FlexGrid(this);
  msCruc_->setObjectName("MsCruc");
  msCruc_->SetFixedRows(0);
  msCruc_->SetFixedCols(0);
  msCruc_->setGeometry(TwipsRect(120, 720, 6400, 6300));
  // A selection the user makes repaints and recounts; moves made by code
  // only run the leave handling of the cell left.
  connect(msCruc_, &FlexGrid::SelChange, this, [this] { RefreshGridAndCounts(); });
  connect(msCruc_, &FlexGrid::RowColChange, this, [this] {
    if (!leaving_) MsCruc_LeaveCell(leftRow_, leftCol_);
    leftRow_ = msCruc_->Row();
    leftCol_ = msCruc_->Col();
  });
  msCruc_->installEventFilter(this);
  msCruc_->viewport()->installEventFilter(this);

  texNum_ = new QLineEdit(this);
  texNum_->setObjectName("TexNum");
  texNum_->setAlignment(Qt::AlignCenter);
  texNum_->hide();
  texNum_->installEventFilter(this);
  TypePastesAsKeys(texNum_);

  // Size of the grid: columns, then rows.
  frame2_[2] = MakeFrame(this, "", TwipsRect(120, kFramesUnderGridTop, 2640, kFramesUnderGridHeight));
  const char* arrows[4] = {"<", ">", "<", ">"};
  for (int i = 0; i < 4; ++i)
    commSposta_[static_cast<std::size_t>(i)] =
        MakeButton(frame2_[2], arrows[i], TwipsRect(i % 2 == 0 ? 100 : 1500, 200 + (i / 2) * 500, 450, 400));
  for (int i = 0; i < 4; ++i)
    connect(commSposta_[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { CommSposta_Click(i); });
  label_[0] = MakeLabel(frame2_[2], "", TwipsRect(650, 250, 800, 350));
  label_[1] = MakeLabel(frame2_[2], "", TwipsRect(650, 750, 800, 350));
  MakeLabel(frame2_[2], "Colonne", TwipsRect(1980, 250, 650, 350));
  MakeLabel(frame2_[2], "Righe", TwipsRect(1980, 750, 650, 350));

  frame2_[1] = MakeFrame(this, "", TwipsRect(2800, kFramesUnderGridTop, 2220, kFramesUnderGridHeight));
  check1_[0] = new QCheckBox("Diagonali  Principali", frame2_[1]);
  check1_[0]->setGeometry(TwipsRect(80, 250, 2100, 350));
  check1_[1] = new QCheckBox("Diag.  Secondarie", frame2_[1]);
  check1_[1]->setGeometry(TwipsRect(80, 700, 2100, 350));
  for (int i = 0; i < 2; ++i)
    connect(check1_[static_cast<std::size_t>(i)], &QCheckBox::toggled, this, [this, i](bool) { Check1_Click(i); });

  frame2_[0] = MakeFrame(this, "N° in Gioco:", TwipsRect(5060, kFramesUnderGridTop, 1460, kFramesUnderGridHeight));
  label_[2] = MakeLabel(frame2_[0], "0", TwipsRect(200, 400, 1000, 500));

  framImpost_ = MakeFrame(this, "Impostazione:", TwipsRect(6720, 720, 4580, 560));
  const char* modes[4] = {"", "Globale", "Normale", "Avanzata"};
  for (int k = 1; k <= 3; ++k) {
    auto* o = new QRadioButton(modes[k], framImpost_);
    o->setGeometry(TwipsRect(100 + (k - 1) * 1500, 220, 1400, 300));
    option1_[static_cast<std::size_t>(k)] = o;
    // Also when code selects it, as the load and a scheme's opening do.
    connect(o, &QRadioButton::toggled, this, [this, k](bool on) {
      if (on) Option1_Click(k);
    });
  }

  frame4_ = MakeFrame(this, "Impostazione Globale:", TwipsRect(6720, 1320, 4580, 800));
  fram4Imp_ = MakeFrame(this, "Normale Impostazione:", TwipsRect(6720, 1320, 4580, 1500));
  for (int k = 1; k <= 5; ++k) {
    QGroupBox* f = k == 5 ? frame4_ : fram4Imp_;
    const int top = k == 5 ? 250 : 220 + (k - 1) * 300;
    labSistemi_[static_cast<std::size_t>(k)] = MakeLabel(f, "", TwipsRect(80, top, 1700, 290));
    auto* c = new QComboBox(f);
    c->setGeometry(TwipsRect(1800, top, 1700, 290));
    for (int code = 0; code <= 6; ++code) c->addItem(GuaranteeComboText(code));
    combImp_[static_cast<std::size_t>(k)] = c;
    labSistCol_[static_cast<std::size_t>(k)] = MakeLabel(f, "", TwipsRect(3550, top, 950, 290));
    connect(c, &QComboBox::currentIndexChanged, this, [this, k](int) { CountFamilyColumns(k); });
    c->installEventFilter(this);  // leaving it marks the crossword changed
  }

  flxGd_ = new FlexGrid(this);
  flxGd_->setObjectName("FlxGd");
  flxGd_->setGeometry(TwipsRect(6850, 2870, 4300, 2900));
  flxGd_->hide();
  connect(flxGd_, &FlexGrid::RowColChange, this, [this] { FlxGd_RowColChange(); });
  connect(flxGd_, &FlexGrid::Click, this, [this] { OpenGuaranteeList(); });
  flxGd_->installEventFilter(this);
  list3_ = new QListWidget(this);
  list3_->setObjectName("List3");
  list3_->setFont(WindowsFont("MS Sans Serif", 7));
  list3_->hide();
  list3_->installEventFilter(this);
  list3_->viewport()->installEventFilter(this);
  for (QScrollBar* bar : {flxGd_->verticalScrollBar(), flxGd_->horizontalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, list3_, &QWidget::hide);

  label1_[0] = MakeLabel(this, "Colonne:", TwipsRect(6720, 5850, 2600, 300));
  label1_[1] = MakeLabel(this, "Euro:", TwipsRect(6720, 6150, 2600, 300));
  msflQuantita_ = new FlexGrid(this);
  msflQuantita_->setObjectName("MSFlQuantita");
  msflQuantita_->setGeometry(TwipsRect(9900, 5850, 1400, 1600));
  connect(msflQuantita_, &FlexGrid::Click, this, [this] { HighlightNumberCells(); });
  connect(msflQuantita_, &FlexGrid::RowColChange, this, [this] { HighlightNumberCells(); });
  connect(msflQuantita_, &FlexGrid::KeyDown, this, [this](int, Qt::KeyboardModifiers) { HighlightNumberCells(); });

  hscrQuota_ = new QScrollBar(Qt::Horizontal, this);
  hscrQuota_->setGeometry(TwipsRect(6720, 6480, 2400, 250));
  hscrQuota_->setRange(1, 1000);
  hscrQuota_->setValue(1);
  labQuota_ = MakeLabel(this, "1", TwipsRect(9200, 6450, 250, 300));
  connect(hscrQuota_, &QScrollBar::valueChanged, this, [this](int v) {
    labQuota_->setText(QString::number(v));
    s_.system.QuotaCount = v;
  });

  msfQua_ = new FlexGrid(this);
  msfQua_->setObjectName("MSFQua");
  msfQua_->setGeometry(TwipsRect(6720, 6850, 3100, 1600));
  msfQua_->SetFixedRows(0);
  msfQua_->SetFixedCols(0);
  msfQua_->SetRows(6);
  msfQua_->SetCols(10);
  msfQua_->TrackMouse(true);
  connect(msfQua_, &FlexGrid::MouseMove, this, [this](Qt::MouseButtons, int row, int col) { MSFQua_MouseMove(row, col); });
  connect(msfQua_, &FlexGrid::Click, this, [this] { MSFQua_Click(); });
  msfQua_->installEventFilter(this);
  msfQua_->viewport()->installEventFilter(this);

  // Under "Impostazione Globale", above "Imposta Sviluppo".
  frame1_ = MakeFrame(this, "Selezione dei numeri casuali + Fisse:", TwipsRect(6720, 2160, 4580, 2200));
  frame1_->hide();
  msCasuale_ = new FlexGrid(frame1_);
  msCasuale_->setObjectName("MsCasuale");
  msCasuale_->setGeometry(TwipsRect(100, 250, 3100, 1600));
  msCasuale_->SetFixedRows(0);
  msCasuale_->SetFixedCols(0);
  msCasuale_->SetRows(6);
  msCasuale_->SetCols(10);
  msCasuale_->TrackMouse(true);
  connect(msCasuale_, &FlexGrid::MouseMove, this,
          [this](Qt::MouseButtons buttons, int row, int col) { MsCasuale_MouseMove(buttons, row, col); });
  connect(msCasuale_, &FlexGrid::Click, this, [this] { MsCasuale_Click(); });
  msCasuale_->installEventFilter(this);
  msCasuale_->viewport()->installEventFilter(this);
  const char* poolTexts[9] = {"", "", "", "OK", "", "", "Tutti", "Azzera", "Annulla"};
  for (int i : {3, 6, 7, 8})
    commComputer_[static_cast<std::size_t>(i)] =
        MakeButton(frame1_, poolTexts[i], TwipsRect(3300, 250 + 400 * (i == 3 ? 0 : i - 5), 1100, 350));

  BuildStatisticsFrame();

  frame5_ = MakeFrame(this, "Imposta Sviluppo:", TwipsRect(6720, 4400, 4580, 900));
  frame5_->hide();
  checkElimina_ = new QCheckBox("Elimina le colonne uguali !", frame5_);
  checkElimina_->setGeometry(TwipsRect(100, 300, 3000, 350));
  // Also when the window's own code ticks it, as the load does.
  connect(checkElimina_, &QCheckBox::toggled, this, [this](bool on) {
    cw_.CrosswordDuplicatesRemoved = 0;
    cw_.CrosswordRemoveDuplicates = on ? 1 : 0;
    cw_.CrosswordChanged = 1;
    if (commComputer_[12]) commComputer_[12]->setFocus();
  });
  commComputer_[12] = MakeButton(frame5_, "OK", TwipsRect(3300, 280, 900, 400));
  for (int i = 0; i <= 12; ++i)
    if (QPushButton* b = commComputer_[static_cast<std::size_t>(i)])
      connect(b, &QPushButton::clicked, this, [this, i] { commComputer_Click(i); });

  // Beside the quota, clear of the quantities table.
  comRossoNero_ = MakeButton(this, "bl", TwipsRect(9480, 6450, 400, 300));
  SetBackColour(comRossoNero_, RgbLong(0, 255, 0));
  connect(comRossoNero_, &QPushButton::clicked, this, [this] {
    const bool wasGreen = comRossoNero_->property("backColour").toInt() == RgbLong(0, 255, 0);
    SetBackColour(comRossoNero_, wasGreen ? RgbLong(255, 0, 0) : RgbLong(0, 255, 0));
    for (int i : {0, 1, 5, 9, 10}) commComputer_[static_cast<std::size_t>(i)]->setEnabled(!wasGreen);
    for (int i = 1; i <= 3; ++i) {
      slider1_[static_cast<std::size_t>(i)]->setEnabled(!wasGreen);
      labelPro_[static_cast<std::size_t>(i)]->setEnabled(!wasGreen);
    }
  });

  imageHelp_ = new QToolButton(this);
  imageHelp_->setText("?");
  imageHelp_->setGeometry(TwipsRect(11000, 8100, 300, 300));
  connect(imageHelp_, &QToolButton::clicked, this, [this] {
    if (links_.showHelp) links_.showHelp();
  });
}

void Cruciverba::BuildToolbar() {
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName("Toolbar2");
  toolbar_->setGeometry(TwipsRect(0, 0, 11420, 600));
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  toolbar_->setFont(WindowsFont("MS Sans Serif", 7));
  toolbar_->setStyleSheet("QToolButton { padding: 0px 1px; margin: 0px; font-size: 7pt; }");
  toolbar_->setContentsMargins(0, 0, 0, 0);
  if (toolbar_->layout()) toolbar_->layout()->setSpacing(0);
  const auto& table = CrosswordToolbarTable();
  for (int pos = 1; pos <= 22; ++pos) {
    const CrosswordToolDef& def = table[static_cast<std::size_t>(pos)];
    if (!*def.key) {
      toolbar_->addSeparator();
      continue;
    }
    QAction* a = toolbar_->addAction(kButtonTexts[pos]);
    a->setObjectName(def.key);
    a->setToolTip(def.toolTip);
    buttons_[static_cast<std::size_t>(pos)] = a;
    const std::string key = def.key;
    connect(a, &QAction::triggered, this, [this, key] { Toolbar2_ButtonClick(key); });
    // The window has no menu: the keyboard reaches every command by Tab,
    // and the files' commands by their usual keys.
    ReachByKeys(toolbar_, a, ToolbarKeys(key));
  }
}

QAction* Cruciverba::ToolbarButton(int position) const {
  return position >= 1 && position <= 22 ? buttons_[static_cast<std::size_t>(position)] : nullptr;
}

QAction* Cruciverba::ToolbarButton(std::string_view key) const {
  const auto& table = CrosswordToolbarTable();
  for (int pos = 1; pos <= 22; ++pos)
    if (key == table[static_cast<std::size_t>(pos)].key && *table[static_cast<std::size_t>(pos)].key)
      return buttons_[static_cast<std::size_t>(pos)];
  return nullptr;
}

bool Cruciverba::Available(std::string_view name) const {
  if (name == "spoglio" && links_.openReducedScrutiny) return true;
  return links_.windowAvailable && links_.windowAvailable(name);
}

bool Cruciverba::OpenByName(std::string_view name) {
  return links_.openWindow && links_.openWindow(name);
}

void Cruciverba::RefreshToolbar() {
  const auto& table = CrosswordToolbarTable();
  for (int pos = 1; pos <= 22; ++pos) {
    QAction* a = buttons_[static_cast<std::size_t>(pos)];
    if (!a) continue;
    const CrosswordToolDef& def = table[static_cast<std::size_t>(pos)];
    bool on = !(toolbarLocked_ && def.lockedWhileIncomplete);
    // Commands of windows the program does not have yet stay off, and so
    // does everything that needs the development window.
    if (*def.window) on = on && Available(def.window);
    if (def.develops || std::string_view(def.key) == "SviluppaCruciverba") on = on && Available("Cruciverba3");
    const std::string_view key = def.key;
    if (key == "SalvaColNome") on = on && static_cast<bool>(links_.askSchemeName);
    a->setEnabled(on);
  }
}

void Cruciverba::LockToolbar() {
  toolbarLocked_ = true;
  RefreshToolbar();
}

void Cruciverba::UnlockToolbar() {
  toolbarLocked_ = false;
  RefreshToolbar();
}

void Cruciverba::CheckGridFull() {
  if (editor_.GridBusy == 1) return;
  if (CrosswordGridFull(cw_)) UnlockToolbar();
  else LockToolbar();
}

// ------------------------------------------------------------ load, close

void Cruciverba::Form_Load() {
  editor_.BeginSession();  // steps 1 to 3, the size and the mode raised, the columns table
  editor_.LoadingFlag = 1;
  checkElimina_->setChecked(cw_.CrosswordRemoveDuplicates == 1);
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  PrepareEditorTables();
  label_[0]->setText(Q(Str(cw_.CrosswordColumns)));
  label_[1]->setText(Q(Str(cw_.CrosswordRows)));
  SizeGridFonts();
  ApplyGridSize();
  ShowFamilyCounts();
  editor_.EditState = 5;
  if (cw_.CrosswordGuarantees[1] != 0) combImp_[1]->setCurrentIndex(cw_.CrosswordGuarantees[1]);
  SelectModeOption(std::clamp<int>(cw_.CrosswordMode, 1, 3));
  check1_[0]->setChecked(cw_.CrosswordMainDiagonals == 1);
  check1_[1]->setChecked(cw_.CrosswordSecondaryDiagonals == 1);
  combImp_[3]->setEnabled(cw_.CrosswordMainDiagonals == 1);
  combImp_[4]->setEnabled(cw_.CrosswordSecondaryDiagonals == 1);
  ShowGuaranteesAndGrid();
  CountLineSystems();
  RecountCrosswordColumns();
  editor_.LoadingFlag = 0;
  editor_.EditState = 0;
  const int answer = s_.Message(106, "Numeri casuali:", "", "Usare la stessa sequenza di numeri casuali,",
                                "per i numeri inseriti dal computer sul cruciverba ?");
  if (answer == 1) s_.random.SeedFixed();
  else s_.random.SeedFromClock();
  if (cw_.CrosswordName.empty()) NewScheme();
  else setWindowTitle(Q(editor_.SchemeCaption()));
  editor_.LendQuotaCount();
  msCruc_->SetRow(0);
  msCruc_->SetCol(0);
  ReadRandomFile();
  for (FlexGrid* g : {msCasuale_, msfQua_})
    for (int c = 5; c <= 9; ++c) g->SetCellBackColorAt(5, c, kLightGreen);
  RefreshDisplay();
}

void Cruciverba::Form_QueryUnload() {
  if (closed_) return;
  closed_ = true;
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  editor_.EndSession();
  WriteRandomFile();
}

void Cruciverba::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (links_.showHelp) links_.showHelp();
    return;
  }
  QDialog::keyPressEvent(event);
}

void Cruciverba::closeEvent(QCloseEvent* event) {
  Form_QueryUnload();
  QDialog::closeEvent(event);
}

void Cruciverba::done(int result) {
  Form_QueryUnload();
  QDialog::done(result);
}

// ----------------------------------------------------------------- toolbar

void Cruciverba::Toolbar2_ButtonClick(std::string_view key) {
  frame1_->hide();
  const auto& table = CrosswordToolbarTable();
  const CrosswordToolDef* def = nullptr;
  for (int pos = 1; pos <= 22; ++pos)
    if (*table[static_cast<std::size_t>(pos)].key && key == table[static_cast<std::size_t>(pos)].key)
      def = &table[static_cast<std::size_t>(pos)];
  if (def && !def->develops) {
    RunCommand(key);
    return;
  }
  // A developing command, or a key of no command: the develop step first,
  // with the crossword's name lent to the system while it runs.
  const std::string systemName = s_.system.CurrentSystemName;
  if (DevelopStep(true, false) && def) RunCommand(key);
  s_.system.CurrentSystemName = systemName;
  cw_.CrosswordGuarantees[6] = 0;
}

bool Cruciverba::DevelopStep(bool swapName, bool developOnly) {
  if (!editor_.FitsTheStore()) {
    editor_.ShowMemoryMessage();
    return false;
  }
  cw_.CrosswordGuarantees[6] = 1;
  if (swapName) s_.system.CurrentSystemName = cw_.CrosswordName;
  if (cw_.CrosswordChanged == 1) {
    cw_.CrosswordDevelopOnly = developOnly;
    // Without a development window nothing can be developed.
    if (!OpenByName("Cruciverba3")) cw_.CrosswordGuarantees[6] = 0;
    cw_.CrosswordDevelopOnly = false;
  }
  if (cw_.CrosswordGuarantees[6] != 1) return false;
  editor_.ShowDevelopedCount();
  ShowColumnCaptions();
  labSistCol_[5]->setText(Q(cw_.editorCounts.FamilyColumnTexts[5]));
  if (!editor_.RebuildPredictionFromGrid()) return false;
  msCruc_->setFocus();
  return true;
}

void Cruciverba::ShowCrosswordColumns() {
  const std::string name = s_.system.CurrentSystemName;
  DevelopStep(false, true);
  s_.system.CurrentSystemName = name;
  cw_.CrosswordGuarantees[6] = 0;
}

void Cruciverba::RunCommand(std::string_view key) {
  if (key == "Nuovo") {
    NewScheme();
    cw_.CrosswordChanged = 1;
    CheckGridFull();
  } else if (key == "Apri") {
    OpenScheme();
    msCruc_->SetRow(0);
    msCruc_->SetCol(0);
    msCruc_->setFocus();
  } else if (key == "Salva" || key == "SalvaColNome") {
    s_.shell.FormArgument = cw_.CrosswordName;
    const bool asked = key == "SalvaColNome";
    if (asked) {
      if (links_.askSchemeName) links_.askSchemeName();
      ConfirmSchemeOverwrite();
    }
    if (!s_.shell.FormArgument.empty()) WriteSchemeFile(asked);
    s_.shell.FormArgument.clear();
  } else if (key == "Spoglio") {
    if (links_.openReducedScrutiny) links_.openReducedScrutiny();
    else OpenByName("spoglio");
  } else if (key == "StampaTabulato") {
    s_.shell.MsgAnswer = 99;  // the listing asked for by another window
    OpenByName("StampaTab");
    s_.shell.MsgAnswer = 0;
  } else if (key == "SviluppaCruciverba") {
    ShowCrosswordColumns();
  } else if (key == "ImpostaSviluppo") {
    frame5_->setVisible(frame5_->isHidden());
    if (!frame5_->isHidden()) checkElimina_->setFocus();
  } else if (key == "Quote") {
    ShowShares();
  } else if (key == "Chiudi") {
    close();
  } else {
    for (const CrosswordToolDef& def : CrosswordToolbarTable())
      if (*def.key && key == def.key && *def.window) OpenByName(def.window);
  }
}

void Cruciverba::ShowShares() {
  const Long kept = s_.columns.FinalColumnCount;
  const QString caption = label1_[0]->text();
  const std::string digits = caption.mid(10, 25).trimmed().toStdString();
  long long count = 0;
  try {
    count = digits.empty() ? 0 : RoundHalfEven(std::stod(digits));
  } catch (const std::exception&) {
    count = 0;
  }
  s_.columns.FinalColumnCount = static_cast<Long>(std::clamp<long long>(count, 0, 2147483647));
  if (s_.columns.FinalColumnCount > 0) OpenByName("Quote");
  s_.columns.FinalColumnCount = kept;
}

// -------------------------------------------------------------- new scheme

void Cruciverba::NewScheme() {
  cw_.CrosswordName = editor_.PickNewSchemeName();
  ResetCrossword();
  setWindowTitle(Q(editor_.SchemeCaption()));
}

void Cruciverba::ResetCrossword() {
  editor_.ResetCrosswordState();
  // Rewritten unseen and drawn once (hiding would take the focus away).
  msCruc_->setUpdatesEnabled(false);
  msCruc_->Clear();
  msCruc_->setUpdatesEnabled(true);
  editor_.LoadingFlag = 1;
  editor_.EditState = 5;
  check1_[0]->setChecked(false);
  check1_[1]->setChecked(false);
  combImp_[3]->setEnabled(false);
  combImp_[4]->setEnabled(false);
  editor_.LoadingFlag = 0;
  msfQua_->setUpdatesEnabled(false);
  for (int r = 0; r <= 5; ++r)
    for (int c = 0; c <= 9; ++c) msfQua_->SetCellBackColorAt(r, c, 0);
  label_[2]->setText("0");
  msfQua_->setUpdatesEnabled(true);
  for (int k = 1; k <= 4; ++k) labSistCol_[static_cast<std::size_t>(k)]->setText("0");
  for (int r = 0; r < flxGd_->Rows(); ++r) {
    flxGd_->SetTextMatrix(r, 1, "0");
    flxGd_->SetTextMatrix(r, 3, "");
  }
  PrepareEditorTables();
  ShowGuaranteesAndGrid();
  // No line system is left: the captions and counts say so.
  ShowFamilyCounts();
  RecountCrosswordColumns();
  editor_.EditState = 0;
  hscrQuota_->setValue(1);
}

void Cruciverba::ShowLoadedScheme() {
  msCruc_->setUpdatesEnabled(false);
  msCruc_->Clear();
  msCruc_->setUpdatesEnabled(true);
  RepaintPool();
  editor_.LoadingFlag = 1;
  editor_.EditState = 5;
  editor_.SizeColumns = cw_.CrosswordColumns;
  editor_.SizeRows = cw_.CrosswordRows;
  label_[0]->setText(Q(Str(cw_.CrosswordColumns)));
  label_[1]->setText(Q(Str(cw_.CrosswordRows)));
  check1_[0]->setChecked(cw_.CrosswordMainDiagonals == 1);
  check1_[1]->setChecked(cw_.CrosswordSecondaryDiagonals == 1);
  combImp_[3]->setEnabled(cw_.CrosswordMainDiagonals == 1);
  combImp_[4]->setEnabled(cw_.CrosswordSecondaryDiagonals == 1);
  checkElimina_->setChecked(cw_.CrosswordRemoveDuplicates == 1);
  hscrQuota_->setValue(std::clamp<int>(s_.system.QuotaCount, 1, 1000));
  SizeGridFonts();
  ApplyGridSize();
  PrepareEditorTables();
  ShowGuaranteesAndGrid();
  CountLineSystems();
  ShowFamilyCounts();
  RefreshDisplay();
  editor_.LoadingFlag = 0;
  editor_.EditState = 0;
}

// ----------------------------------------------------------------- display

void Cruciverba::RefreshDisplay() {
  CheckGridFull();
  const int paletteRow = msfQua_->Row();
  const int paletteCol = msfQua_->Col();
  editor_.MarkRunsThroughCell(msCruc_->Row(), msCruc_->Col());
  if (cw_.CrosswordMode == 0) return;
  msfQua_->setUpdatesEnabled(false);
  editor_.CountGridNumbers();
  const auto& counts = cw_.editorCounts;
  for (int n = 1; n <= 55; ++n) msflQuantita_->SetTextMatrix(n, 1, QString::number(counts.GridNumberCounts[n]));
  label_[2]->setText(QString::number(counts.NumbersInPlay));
  for (int n = 1; n <= 55; ++n) {
    const int mark = editor_.CurrentLineNumbers[n];
    msfQua_->SetCellBackColorAt((n - 1) / 10, (n - 1) % 10, mark == 1 ? kLightRed : mark == 2 ? kLightYellow : 0);
  }
  msfQua_->setUpdatesEnabled(true);
  msfQua_->SetRow(paletteRow);
  msfQua_->SetCol(paletteCol);
}

void Cruciverba::CountLineSystems() {
  if (editor_.CountLineSystems() != LineCountOutcome::Complete) return;
  WriteAdvancedCounts();
  ShowFamilyCaptions();
}

void Cruciverba::WriteAdvancedCounts() {
  const auto& counts = cw_.editorCounts;
  for (int r = 1; r <= kAdvancedTableRows && r < flxGd_->Rows(); ++r) {
    const int len = AdvancedRowLength(r);
    const int f = AdvancedRowFixed(r);
    const std::int64_t n = counts.LineLengthCounts(len, f);
    flxGd_->SetTextMatrix(r, 1, Q(Str(n)));
    const int code = cw_.CrosswordAdvancedTable[r] <= 6 ? cw_.CrosswordAdvancedTable[r] : 0;
    flxGd_->SetTextMatrix(r, 3, n > 0 ? Q(Str(n * counts.LineSystemColumns(len, code, f))) : QString());
  }
}

void Cruciverba::ShowFamilyCounts() {
  editor_.ShowFamilyCounts();
  ShowFamilyCaptions();
}

void Cruciverba::ShowFamilyCaptions() {
  for (int k = 1; k <= 5; ++k)
    labSistemi_[static_cast<std::size_t>(k)]->setText(Q(cw_.editorCounts.FamilyCaptions[k]));
}

std::array<int, 6> Cruciverba::FamilyCodes(int index) const {
  // The stored codes, with the clicked combo's choice in its place. While a
  // scheme is being shown the combos may still hold the codes of the one
  // before: only a combo's own click hands its choice to the scheme.
  std::array<int, 6> codes{};
  for (int k = 1; k <= 5; ++k) codes[static_cast<std::size_t>(k)] = std::clamp<int>(cw_.CrosswordGuarantees[k], 0, 6);
  if (index >= 1 && index <= 5)
    codes[static_cast<std::size_t>(index)] = std::max(0, combImp_[static_cast<std::size_t>(index)]->currentIndex());
  return codes;
}

void Cruciverba::CountFamilyColumns(int index) {
  if (!editor_.CountFamilyColumns(FamilyCodes(index), index)) return;
  for (int k = 1; k <= 5; ++k)
    labSistCol_[static_cast<std::size_t>(k)]->setText(Q(cw_.editorCounts.FamilyColumnTexts[k]));
  ShowColumnCaptions();
}

void Cruciverba::CountAdvancedColumns() {
  const AdvancedColumnCounts ac = editor_.CountAdvancedColumns();
  for (int r = 1; r <= kAdvancedTableRows && r < flxGd_->Rows(); ++r) {
    const auto& v = ac.row[static_cast<std::size_t>(r)];
    flxGd_->SetTextMatrix(r, 3, v ? Q(Str(*v)) : QString());
  }
  ShowColumnCaptions();
}

void Cruciverba::RecountCrosswordColumns() {
  // A recount is no choice of a combo: it stores no code.
  if (cw_.CrosswordMode == 1 || cw_.CrosswordMode == 2) CountFamilyColumns(0);
  else CountAdvancedColumns();
}

void Cruciverba::ShowColumnCaptions() {
  label1_[0]->setText(Q(cw_.editorCounts.ColumnCaption));
  label1_[1]->setText(Q(cw_.editorCounts.CostCaption));
}

void Cruciverba::Option1_Click(int index) {
  cw_.CrosswordChanged = 1;
  cw_.CrosswordMode = static_cast<Integer>(index);
  flxGd_->setVisible(index == 3);
  fram4Imp_->setVisible(index == 2);
  frame4_->setVisible(index == 1);
  if (index == 3) CountAdvancedColumns();
  else CountFamilyColumns(0);
}

void Cruciverba::PrepareEditorTables() {
  // The number table.
  msflQuantita_->setFont(WindowsFont("MS Sans Serif", 7));
  msflQuantita_->SetCols(2);
  msflQuantita_->SetRows(56);
  msflQuantita_->SetFixedRows(1);
  msflQuantita_->SetFixedCols(0);
  msflQuantita_->SetColAlignment(0, FlexGrid::AlignCenterCenter);
  msflQuantita_->SetColAlignment(1, FlexGrid::AlignCenterCenter);
  msflQuantita_->SetTextMatrix(0, 0, "Pres.");
  msflQuantita_->SetTextMatrix(0, 1, "Quant.");
  for (int n = 1; n <= 55; ++n) msflQuantita_->SetTextMatrix(n, 0, Q(Str(n) + " ="));
  msflQuantita_->SetColWidth(0, 570);
  msflQuantita_->SetColWidth(1, 570);
  // The two pickers.
  msfQua_->setUpdatesEnabled(false);
  for (FlexGrid* g : {msfQua_, msCasuale_}) {
    g->setFont(WindowsFont("MS Sans Serif", 7));
    // The cells share the grid's room inside its frame: widths rounded
    // from twips would push the tenth column past the edge.
    g->SetCellsFillGrid(true);
    for (int n = 1; n <= 55; ++n) g->SetTextMatrix((n - 1) / 10, (n - 1) % 10, Q(Str(n)));
    for (int c = 0; c < 10; ++c) g->SetColAlignment(c, FlexGrid::AlignCenterCenter);
    g->SetRow(0);
    g->SetCol(0);
  }
  msfQua_->setUpdatesEnabled(true);
  // The Avanzata table.
  flxGd_->setFont(WindowsFont("MS Sans Serif", 7));
  flxGd_->SetCols(4);
  flxGd_->SetRows(85);
  flxGd_->SetFixedRows(1);
  flxGd_->SetFixedCols(0);
  const char* headings[4] = {"Lung.Fissa", "Quantita", "Garanzia", "Combinazioni"};
  const int widths[4] = {850, 700, 1250, 1100};
  for (int c = 0; c < 4; ++c) {
    flxGd_->SetTextMatrix(0, c, headings[c]);
    flxGd_->SetColWidth(c, widths[c]);
  }
  flxGd_->SetColAlignment(0, FlexGrid::AlignCenterCenter);
  flxGd_->SetColAlignment(1, FlexGrid::AlignCenterCenter);
  flxGd_->SetColAlignment(2, FlexGrid::AlignLeftCenter);
  for (int r = 1; r <= kAdvancedTableRows; ++r) {
    flxGd_->SetTextMatrix(r, 0, Q(Str(AdvancedRowLength(r)) + "    " + Str(AdvancedRowFixed(r))));
    flxGd_->SetRowHeight(r, 300);
    const int code = cw_.CrosswordAdvancedTable[r] <= 6 ? cw_.CrosswordAdvancedTable[r] : 0;
    flxGd_->SetTextMatrix(r, 2, GuaranteeTableText(code));
  }
  flxGd_->SetRow(1);
  flxGd_->SetCol(2);
  flxGd_->SetCellBackColor(kTableCurrent);
}

void Cruciverba::ShowGuaranteesAndGrid() {
  for (int k = 1; k <= 5; ++k) {
    QComboBox* c = combImp_[static_cast<std::size_t>(k)];
    const int code = std::clamp<int>(cw_.CrosswordGuarantees[k], 0, 6);
    if (c->currentIndex() == code) CountFamilyColumns(k);  // the click runs also when nothing changes
    else c->setCurrentIndex(code);
  }
  RepaintGrid();
}

void Cruciverba::RepaintGrid() {
  msCruc_->setUpdatesEnabled(false);
  for (int c = 0; c < cw_.CrosswordColumns && c < msCruc_->Cols(); ++c)
    for (int r = 0; r < cw_.CrosswordRows && r < msCruc_->Rows(); ++r) {
      const int v = cw_.CrosswordGrid(r, c);
      if (v >= 100 && v <= 199) {
        msCruc_->SetCellBackColorAt(r, c, kLightYellow);
        msCruc_->SetTextMatrix(r, c, QString::number(v - 100));
      } else if (v >= 200) {
        msCruc_->SetCellBackColorAt(r, c, kBlackBack);
      } else if (v >= 1) {
        msCruc_->SetTextMatrix(r, c, QString::number(v));
        msCruc_->SetCellBackColorAt(r, c, 0);
      } else {
        msCruc_->SetCellBackColorAt(r, c, 0);
      }
    }
  msCruc_->setUpdatesEnabled(true);
}

void Cruciverba::HighlightNumberCells() {
  msCruc_->setUpdatesEnabled(false);
  const int n = msflQuantita_->Row();
  editor_.GridBusy = 1;
  for (int c = 0; c < cw_.CrosswordColumns && c < msCruc_->Cols(); ++c)
    for (int r = 0; r < cw_.CrosswordRows && r < msCruc_->Rows(); ++r) {
      bool ok = false;
      const int shown = msCruc_->TextMatrix(r, c).trimmed().toInt(&ok);
      const std::int32_t back = msCruc_->CellBackColorAt(r, c);
      if (ok && shown == n) {
        const int v = cw_.CrosswordGrid(r, c);
        msCruc_->SetCellBackColorAt(r, c, v >= 101 && v <= 198 ? kGreen : kOrange);
      } else if (back == kOrange) {
        msCruc_->SetCellBackColorAt(r, c, 0);
      } else if (back == kGreen) {
        msCruc_->SetCellBackColorAt(r, c, kLightYellow);
      }
    }
  msCruc_->setUpdatesEnabled(true);
  editor_.GridBusy = 0;
}

void Cruciverba::SizeGridFonts() {
  const GridFontSizes g = kvt::SizeGridFonts(cw_.CrosswordColumns, cw_.CrosswordRows);
  msCruc_->setFont(WindowsFont("MS Sans Serif", g.gridFont, g.gridBold));
  texNum_->setFont(WindowsFont("MS Sans Serif", g.boxFont, true));
  cw_.editorCounts.ProspectusFontSize = static_cast<Byte>(g.prospectusFont);
}

void Cruciverba::ApplyGridSize() {
  const int rows = cw_.CrosswordRows;
  const int cols = cw_.CrosswordColumns;
  msCruc_->SetRows(rows);
  msCruc_->SetCols(cols);
  const int rowHeight = GridLineTwips(rows);
  const int colWidth = GridLineTwips(cols);
  for (int r = 0; r < rows; ++r) msCruc_->SetRowHeight(r, rowHeight);
  for (int c = 0; c < cols; ++c) {
    msCruc_->SetColWidth(c, colWidth);
    msCruc_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  const QPoint at = msCruc_->pos();
  // From the width and height the grid gives its cells (whole pixels), so
  // that the last column and row lie inside the control.
  msCruc_->resize(TwipsSize(msCruc_->ColWidth(0) * cols + 70, msCruc_->RowHeight(0) * rows + 70));
  msCruc_->move(at);
  // The cells outside the size are emptied.
  bool rowsCleared = false;
  for (int r = rows; r <= 24; ++r)
    for (int c = 0; c <= 24; ++c) {
      cw_.CrosswordGrid(r, c) = 0;
      rowsCleared = true;
    }
  if (rowsCleared) cw_.CrosswordChanged = 1;
  for (int c = cols; c <= 24; ++c)
    for (int r = 0; r <= 24; ++r) cw_.CrosswordGrid(r, c) = 0;
  RefreshDisplay();
  CountLineSystems();
}

bool Cruciverba::ConfirmGridReset(const char* caption, const char* line2, const char* line3) {
  editor_.EditState = 0;
  if (!editor_.GridHoldsNumbers()) return true;
  if (cw_.CrosswordNoticeMuted[1] != 1) {
    editor_.EditState = 1;
    const int answer = s_.Message(101, caption, "", line2, line3, "Confermare.");
    editor_.EditState = 0;
    if (answer > 10) cw_.CrosswordNoticeMuted[1] = 1;  // ticked, whichever button
    if (!IsYes(answer)) return false;
  }
  editor_.EmptyNumberedCells();
  for (int c = 0; c < cw_.CrosswordColumns; ++c)
    for (int r = 0; r < cw_.CrosswordRows; ++r)
      if (!IsBlackCell(cw_.CrosswordGrid(r, c))) msCruc_->SetTextMatrix(r, c, QString());
  RefreshGridAndCounts();
  return true;
}

void Cruciverba::ConfirmResetForResize() {
  if (editor_.LoadingFlag == 1) return;
  if (!ConfirmGridReset("Diagonali:", "Attenzione:.. Avendo inserito le diagonali.",
                        "Verrà azzerato tutto il cruciverba."))
    editor_.EditState = 10;
}

void Cruciverba::ConfirmResetForBlackCell() {
  // Its subject is the numbers already placed, the prediction.
  if (!ConfirmGridReset("Pronostico:", "Avvertenza:.. Avendo inserito già un pronostico.",
                        "Verrà azzerato tutto il cruciverba."))
    editor_.EditState = 10;
}

void Cruciverba::CommSposta_Click(int index) {
  bool checked = false;
  if (cw_.CrosswordMainDiagonals == 1 || cw_.CrosswordSecondaryDiagonals == 1) {
    checked = editor_.LoadingFlag != 1;
    ConfirmResetForResize();
  }
  cw_.CrosswordChanged = 1;
  // Only a refusal of this click's own check keeps the size.
  if (checked && editor_.EditState == 10) {
    editor_.SizeColumns = cw_.CrosswordColumns;
    editor_.SizeRows = cw_.CrosswordRows;
    return;
  }
  editor_.StepGridSize(index);
  label_[0]->setText(Q(Str(cw_.CrosswordColumns)));
  label_[1]->setText(Q(Str(cw_.CrosswordRows)));
  SizeGridFonts();
  ApplyGridSize();
  ShowFamilyCounts();
  // The column count follows the new summary, so the captions never show
  // the columns of the old size.
  RecountCrosswordColumns();
}

void Cruciverba::Check1_Click(int index) {
  if (editor_.EditState == 5) return;
  if (!ConfirmGridReset("Diagonali:", "Attenzione:.. Aggiungendo o togliendo questa",
                        "funzione verrà azzerato tutto il cruciverba.")) {
    editor_.EditState = 5;
    QCheckBox* box = check1_[static_cast<std::size_t>(index)];
    box->setChecked(!box->isChecked());
    editor_.EditState = 0;
  }
  combImp_[3]->setEnabled(check1_[0]->isChecked());
  combImp_[4]->setEnabled(check1_[1]->isChecked());
  cw_.CrosswordMainDiagonals = check1_[0]->isChecked() ? 1 : 0;
  cw_.CrosswordSecondaryDiagonals = check1_[1]->isChecked() ? 1 : 0;
  RefreshDisplay();
}

void Cruciverba::RefreshGridAndCounts() {
  const int r0 = msCruc_->Row();
  const int c0 = msCruc_->Col();
  if (r0 < 0 || c0 < 0 || r0 >= cw_.CrosswordRows || c0 >= cw_.CrosswordColumns ||
      IsBlackCell(cw_.CrosswordGrid(r0, c0))) {
    CountLineSystems();
    RecountCrosswordColumns();
    return;
  }
  msCruc_->setUpdatesEnabled(false);
  for (int c = 0; c < cw_.CrosswordColumns && c < msCruc_->Cols(); ++c)
    for (int r = 0; r < cw_.CrosswordRows && r < msCruc_->Rows(); ++r) {
      const int v = cw_.CrosswordGrid(r, c);
      msCruc_->SetCellBackColorAt(r, c, IsBlackCell(v) ? kBlackBack : IsFixedCell(v) ? kLightYellow : 0);
    }
  msCruc_->SetCellBackColorAt(r0, c0, IsFixedCell(cw_.CrosswordGrid(r0, c0)) ? kGreen : kLightCyan);
  RefreshDisplay();
  CountLineSystems();
  RecountCrosswordColumns();
  msCruc_->setUpdatesEnabled(true);
  if (editor_.LoadingFlag != 1) msCruc_->setFocus();
}

void Cruciverba::SelectModeOption(int mode) {
  QRadioButton* o = option1_[static_cast<std::size_t>(mode)];
  // Selecting an option runs its click; one already selected is run by hand.
  if (o->isChecked()) Option1_Click(mode);
  else o->setChecked(true);
}

// ------------------------------------------------------- events by hand

bool Cruciverba::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Events may come while the window is still being built.
  if (!msCruc_ || !texNum_ || !msfQua_ || !flxGd_ || !list3_) return QDialog::eventFilter(watched, event);
  if (msCasuale_ && watched == msCasuale_ && type == QEvent::KeyPress) {
    // Keys that type a character act on the pool; the others move in it.
    const QString t = static_cast<QKeyEvent*>(event)->text();
    if (t.isEmpty() || !(t.front().isPrint() || t.front() == QChar(8))) return false;
    MsCasuale_KeyPress(t.front());
    return true;
  }
  if (msCasuale_ && watched == msCasuale_->viewport() && type == QEvent::MouseButtonRelease) {
    const int code = ButtonCode(static_cast<QMouseEvent*>(event)->button());
    MsCasuale_MouseUp(code);
    // The grid reports a click of the left button itself.
    if (code == 2 || code == 4) MsCasuale_Click();
    return false;
  }
  if (msCasuale_ && watched == msCasuale_->viewport() && type == QEvent::ContextMenu) return true;
  if (watched == msCruc_ && type == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(event);
    return MsCruc_KeyDown(ke->key(), ke->text());
  }
  if (watched == msCruc_->viewport()) {
    // The right and middle buttons make a cell black and move no selection.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
        type == QEvent::MouseButtonRelease) {
      auto* me = static_cast<QMouseEvent*>(event);
      const int code = ButtonCode(me->button());
      if (code == 2 || code == 4) {
        if (type == QEvent::MouseButtonRelease) {
          const QModelIndex idx = msCruc_->indexAt(me->position().toPoint());
          if (idx.isValid()) MsCruc_MouseUp(code, idx.row(), idx.column());
        }
        return true;
      }
    }
    if (type == QEvent::ContextMenu) return true;
  }
  if (watched == texNum_) {
    if (type == QEvent::KeyPress) {
      auto* ke = static_cast<QKeyEvent*>(event);
      return TexNum_KeyDown(ke->key(), ke->text());
    }
    if (type == QEvent::MouseButtonRelease) {
      NumberBoxCommit();
      return false;
    }
    if (type == QEvent::FocusOut) {
      // Another window coming up (a message) is no move of the user's.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) TexNum_LostFocus();
      return false;
    }
  }
  if (watched == msfQua_ && type == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(event);
    const QString t = ke->text();
    const QChar ch = t.isEmpty() ? QChar() : t.front();
    if (ch == ' ' || ch == '+' || ch == 'S' || ch == 's') {
      editor_.PickAction = 0;
      PlacePaletteNumber();
      return true;
    }
    if (ch == 'F' || ch == 'f') {
      editor_.PickAction = 2;
      PlacePaletteNumber();
      return true;
    }
    // Other characters do nothing (no search among the numbers).
    return !t.isEmpty() && ch.isPrint();
  }
  if (watched == msfQua_->viewport() && type == QEvent::MouseButtonRelease) {
    const int code = ButtonCode(static_cast<QMouseEvent*>(event)->button());
    editor_.PickButton = code;
    // The grid reports a click of the left button itself.
    if (code == 2 || code == 4) MSFQua_Click();
    return false;
  }
  if (watched == flxGd_ && type == QEvent::KeyPress) return FlxGd_KeyDown(static_cast<QKeyEvent*>(event)->key());
  if (watched == list3_ || watched == list3_->viewport()) {
    if (watched == list3_ && type == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        ApplyAdvancedChoice();
        return true;
      }
    }
    if (watched == list3_->viewport() && type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      ApplyAdvancedChoice();
      return true;
    }
    if (watched == list3_ && type == QEvent::FocusOut) list3_->hide();
    return false;
  }
  if (type == QEvent::FocusOut) {
    for (int k = 1; k <= 5; ++k)
      if (watched == combImp_[static_cast<std::size_t>(k)]) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) cw_.CrosswordChanged = 1;
      }
  }
  return QDialog::eventFilter(watched, event);
}

// ------------------------------------------------------ number placing

void Cruciverba::MovePaletteTo(int number) {
  if (number < 1 || number > 55) return;
  msfQua_->SetRow((number - 1) / 10);
  msfQua_->SetCol((number - 1) % 10);
}

void Cruciverba::MSFQua_MouseMove(int row, int col) {
  msfQua_->setFocus();
  msfQua_->SetRow(row);
  msfQua_->SetCol(col);
  const int r = msCruc_->Row();
  const int c = msCruc_->Col();
  // Shows where the number will go.
  if (r < cw_.CrosswordRows && c < cw_.CrosswordColumns && cw_.CrosswordGrid(r, c) < kFixedOffset)
    msCruc_->SetCellBackColorAt(r, c, kLightCyan);
}

void Cruciverba::MSFQua_Click() {
  editor_.PickAction = editor_.PickButton == 2 || editor_.PickButton == 4 ? 2 : 0;
  PlacePaletteNumber();
  editor_.PickButton = 0;
}

void Cruciverba::PlacePaletteNumber() {
  const int pr = msfQua_->Row();
  const int pc = msfQua_->Col();
  if (pr < 0 || pr > 5 || pc < 0 || pc > 9) return;
  const int n = 10 * pr + pc + 1;
  if (n > 55) return;  // the empty places after 55
  const int r0 = msCruc_->Row();
  const int c0 = msCruc_->Col();
  const int textValue = CrosswordEditor::NumberBoxValue(msCruc_->TextMatrix(r0, c0).toStdString());
  using P = CrosswordEditor::Placement;
  const CrosswordEditor::PlacementResult result = editor_.PlaceNumber(n, r0, c0, textValue);
  const int pRow = (n - 1) / 10;
  const int pCol = (n - 1) % 10;
  switch (result.placement) {
    case P::Refused: return;
    case P::BlackTarget: break;
    case P::Plain:
      msCruc_->SetTextMatrix(r0, c0, QString::number(n));
      msfQua_->SetCellBackColorAt(pRow, pCol, kLightRed);
      break;
    case P::Fixed:
      msCruc_->SetTextMatrix(r0, c0, QString::number(n));
      msCruc_->SetCellBackColorAt(r0, c0, kLightYellow);
      msfQua_->SetCellBackColorAt(pRow, pCol, kLightYellow);
      break;
    case P::MadeFixed:
      msCruc_->SetCellBackColorAt(r0, c0, kLightYellow);
      msfQua_->SetCellBackColorAt(pRow, pCol, kLightYellow);
      break;
    case P::MadePlain:
      msCruc_->SetCellBackColorAt(r0, c0, 0);
      msfQua_->SetCellBackColorAt(pRow, pCol, kLightRed);
      break;
  }
  // From the keys the palette goes on to the next number (not past a black
  // target, where nothing was placed).
  if (editor_.PickButton == 0 && result.placement != P::BlackTarget) MovePaletteTo(n == 55 ? 1 : n + 1);
  msCruc_->SetRow(result.nextRow);
  msCruc_->SetCol(result.nextCol);
  if (editor_.GridBusy == 0) RefreshGridAndCounts();
  RefreshDisplay();
  if (msfQua_->isVisible()) msfQua_->setFocus();
  editor_.PickAction = 0;
}

// -------------------------------------------------------- cell editing

bool Cruciverba::MsCruc_KeyDown(int key, const QString& text) {
  const int r = msCruc_->Row();
  const int c = msCruc_->Col();
  const bool inside = r >= 0 && c >= 0 && r < cw_.CrosswordRows && c < cw_.CrosswordColumns;
  if (key == Qt::Key_Delete) {
    MsCruc_KeyPress('.');
    return true;
  }
  if (key == Qt::Key_Backspace) {
    MsCruc_KeyPress(8);
    return true;
  }
  if (IsMovingKey(key)) return false;
  const QChar ch = text.isEmpty() ? QChar() : text.front();
  if (ch == '.' || ch == 'C' || ch == 'c' || ch == 'N' || ch == 'n') {
    MsCruc_KeyPress(ch.unicode());
    return true;
  }
  // A digit opens the number box with the digit in it; Enter opens it as it is.
  const bool black = !inside || IsBlackCell(cw_.CrosswordGrid(r, c));
  if (IsDigitKey(key)) {
    if (!black) OpenNumberBox(ch);
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (!black) OpenNumberBox(QString());
    return true;
  }
  // Other characters name no action.
  return !text.isEmpty() && ch.isPrint();
}

void Cruciverba::MsCruc_KeyPress(int keyAscii) {
  const int r = msCruc_->Row();
  const int c = msCruc_->Col();
  if (r < 0 || c < 0 || r >= cw_.CrosswordRows || c >= cw_.CrosswordColumns) return;
  if (keyAscii == 8 || keyAscii == '.' || keyAscii == 'C' || keyAscii == 'c') {
    if (IsBlackCell(cw_.CrosswordGrid(r, c))) {
      ConfirmResetForBlackCell();
      if (editor_.EditState == 10) return;
    }
    msCruc_->SetCellBackColorAt(r, c, 0);
    editor_.ClearCell(r, c);
    msCruc_->SetTextMatrix(r, c, QString());
    RefreshDisplay();
  } else if (keyAscii == 'N' || keyAscii == 'n') {
    if (!editor_.BlackenCell(r, c)) return;
    ShowCellBlackened(r, c);
    // The counts catch up at the next selection or placement.
    RefreshDisplay();
  }
}

void Cruciverba::ShowCellBlackened(int row, int col) {
  msCruc_->SetCellBackColorAt(row, col, kBlackBack);
  msCruc_->SetTextMatrix(row, col, QString());
}

void Cruciverba::MsCruc_MouseUp(int button, int row, int col) {
  if (button != 2 && button != 4) return;
  msCruc_->SetRow(row);
  msCruc_->SetCol(col);
  if (row >= cw_.CrosswordRows || col >= cw_.CrosswordColumns) return;
  if (!editor_.BlackenCell(row, col)) return;
  ShowCellBlackened(row, col);
  RefreshDisplay();
  CountLineSystems();
  RecountCrosswordColumns();
}

void Cruciverba::MsCruc_LeaveCell(int row, int col) {
  if (editor_.GridBusy == 1) return;
  if (!texNum_->text().isEmpty()) {
    // The box's number belongs to the cell being left.
    const int newRow = msCruc_->Row();
    const int newCol = msCruc_->Col();
    leaving_ = true;
    msCruc_->SetRow(row);
    msCruc_->SetCol(col);
    leaving_ = false;
    leftRow_ = row;
    leftCol_ = col;
    NumberBoxCommit();
    leaving_ = true;
    msCruc_->SetRow(newRow);
    msCruc_->SetCol(newCol);
    leaving_ = false;
  }
  texNum_->clear();
  if (row >= 0 && col >= 0 && row < cw_.CrosswordRows && col < cw_.CrosswordColumns &&
      cw_.CrosswordGrid(row, col) < kFixedOffset)
    msCruc_->SetCellBackColorAt(row, col, 0);
}

QRect Cruciverba::CellRectInWindow(FlexGrid* grid, int row, int col) const {
  const QRect cell = grid->visualRect(grid->model()->index(row, col));
  return QRect(grid->viewport()->mapTo(this, cell.topLeft()), cell.size());
}

void Cruciverba::OpenNumberBox(const QString& typed) {
  const int r = msCruc_->Row();
  const int c = msCruc_->Col();
  texNum_->setGeometry(CellRectInWindow(msCruc_, r, c));
  texNum_->setText(msCruc_->TextMatrix(r, c));
  texNum_->setSelection(0, 2);
  texNum_->show();
  texNum_->raise();
  texNum_->setFocus();
  // The key that opened the box is typed into it, over the selection.
  if (!typed.isEmpty()) texNum_->insert(typed);
}

bool Cruciverba::TexNum_KeyDown(int key, const QString& text) {
  if (IsModifierKey(key)) return false;
  const int v = CrosswordEditor::NumberBoxValue(texNum_->text().toStdString());
  if (v == 0) texNum_->clear();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    NumberBoxCommit();
    msCruc_->setFocus();
    return true;
  }
  // No number yet: only digits (and Backspace, to mend one) go into the box.
  if (v < 1 || v > 55) return !(IsDigitKey(key) || key == Qt::Key_Backspace);
  if (IsDigitKey(key)) return false;
  if (key == Qt::Key_Backspace || key == Qt::Key_Left || key == Qt::Key_Right) {
    MovePaletteTo(v);
    return false;
  }
  (void)text;
  // Any other key ends the entry and hands the number to the placing, which
  // turns a fixed v in this very cell back into a plain one.
  MovePaletteTo(v);
  const int r = msCruc_->Row();
  const int c = msCruc_->Col();
  if (editor_.CurrentLineNumbers[v] == 0 && !IsBlackCell(cw_.CrosswordGrid(r, c)))
    msCruc_->SetTextMatrix(r, c, texNum_->text());
  texNum_->clear();
  texNum_->hide();
  RefreshDisplay();
  editor_.PickButton = 1;
  MSFQua_Click();
  msCruc_->setFocus();
  return true;
}

void Cruciverba::NumberBoxCommit() {
  if (committing_) return;
  committing_ = true;
  const int v = CrosswordEditor::NumberBoxValue(texNum_->text().toStdString());
  if (v < 1 || v > 55 || editor_.CurrentLineNumbers[v] > 0) {
    texNum_->hide();
    committing_ = false;
    return;
  }
  MovePaletteTo(v);
  const int r = msCruc_->Row();
  const int c = msCruc_->Col();
  if (!IsBlackCell(cw_.CrosswordGrid(r, c))) msCruc_->SetTextMatrix(r, c, texNum_->text());
  texNum_->clear();
  texNum_->hide();
  RefreshDisplay();
  editor_.PickButton = 1;
  MSFQua_Click();
  committing_ = false;
}

void Cruciverba::TexNum_LostFocus() {
  NumberBoxCommit();
  texNum_->hide();
}

// --------------------------------------------------- the Avanzata table

void Cruciverba::FlxGd_RowColChange() {
  // Visited cells stay marked; the current one shows where the choice goes.
  if (flxRow_ >= 1 && flxRow_ < flxGd_->Rows() && flxCol_ >= 0 && flxCol_ < flxGd_->Cols())
    flxGd_->SetCellBackColorAt(flxRow_, flxCol_, kTableVisited);
  flxRow_ = flxGd_->Row();
  flxCol_ = flxGd_->Col();
  if (flxRow_ >= 1) flxGd_->SetCellBackColor(kTableCurrent);
}

bool Cruciverba::FlxGd_KeyDown(int key) {
  if (key == Qt::Key_Delete) {
    // The text only: the row keeps its code.
    flxGd_->SetText(QString());
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
    OpenGuaranteeList();
    return true;
  }
  return false;
}

void Cruciverba::FillGuaranteeList() {
  list3_->hide();
  list3_->clear();
  const int width = TwipsToPixelsX(flxGd_->ColWidth(flxGd_->Col()) + 370);
  for (int code = 0; code <= 6; ++code) list3_->addItem(GuaranteeTableText(code));
  list3_->resize(width, TwipsToPixelsY(1720));
}

void Cruciverba::OpenGuaranteeList() {
  FillGuaranteeList();
  const int row = flxGd_->Row();
  const int col = flxGd_->Col();
  if (col != 2 || row < 1) return;
  const QRect cell = CellRectInWindow(flxGd_, row, col);
  list3_->move(cell.topLeft());
  list3_->resize(cell.width() + TwipsToPixelsX(370), list3_->height());
  const QString text = flxGd_->TextMatrix(row, col);
  list3_->setCurrentRow(-1);
  list3_->clearSelection();
  for (int i = 0; i < list3_->count(); ++i)
    if (list3_->item(i)->text() == text) list3_->setCurrentRow(i);
  list3_->show();
  list3_->raise();
  list3_->setFocus();
}

void Cruciverba::ApplyAdvancedChoice() {
  const QListWidgetItem* chosen = list3_->currentItem();
  const std::string text = chosen && chosen->isSelected() ? chosen->text().toStdString() : std::string();
  list3_->hide();
  flxGd_->setFocus();
  bool applied = false;
  const int row = flxGd_->Row();
  const int code = editor_.ApplyAdvancedChoice(row, flxGd_->Col(), text, &applied);
  if (!applied) return;
  if (code >= 0) flxGd_->SetTextMatrix(row, 2, GuaranteeTableText(code));
  CountAdvancedColumns();
}

void ShowCruciverba(ProgramState& state, CruciverbaLinks links, QWidget* parent) {
  // The editor starts a new scheme and develops in the columns store: the
  // current system is lent away while it is open and comes back whole.
  BorrowedColumnSet lent(state);
  Cruciverba w(state, std::move(links), parent);
  if (w.loaded()) w.exec();
}

}  // namespace kvt
