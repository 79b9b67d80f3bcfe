/*
 * Shows and edits the prediction: a grid of the numbers 1 to 55, counters, command buttons,
 * statistics panels and a MIDI panel. The state is s_.system.Prediction (0 out, 1 in play, 2
 * fixed); the grid only displays it. eventFilter passes mouse and key events to the OnGrid
 * handlers, which hand a changed copy of the prediction to ChangeNumbersInPlay and then ask for a
 * recount through redevelopPending_. Runs are started with the board itself as argument, and
 * PrepareRun, ShowRunProgress and RunFinished are its side of them. Windows named in CommandWindow
 * open through links_, so those commands stay disabled until SetLinks supplies them.
 */
#include "system/ui/pronostico.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/stand_in_hold.h"
#include "platform/units.h"
#include "statistics/ui/statistics_window.h"
#include "system/columns_file.h"
#include "system/reduced_load.h"
#include "system/new_system.h"
#include "system/ui/sviluppatore.h"
#include "archive/archive_files.h"
#include "archive/statistics_archive.h"
#include "system/current_system.h"

namespace kvt {

namespace {

constexpr std::int32_t kInPlayColour = RgbLong(255, 0, 0);
constexpr std::int32_t kFixedColour = RgbLong(255, 255, 0);
constexpr std::int32_t kEmptyCellColour = RgbLong(0, 255, 0);
// The width is a rule of the board and is imposed again after every resize; the height may grow
// but not fall below the minimum.
constexpr int kBoardWidthTwips = 8130;
constexpr int kMinHeightTwips = 7530;
constexpr int kLeftSlot = 5, kTopSlot = 6;
constexpr int kHelpBoard = 2097, kHelpMusic = 2096;

// The position in kCommands is the command's number everywhere: in commands_, CommandWindow and
// RunCommand. Inserting an entry would shift them all, which is why the blank entry 12 keeps its
// place.
struct CommandInfo {
  const char* caption;
  const char* tooltip;
};
// Captions stand for the pictures of the buttons that have one.
constexpr std::array<CommandInfo, 17> kCommands{{
    {"Sviluppa", " Sviluppa Le Colonne  "},
    {"Rid. pers.", " Inserisci ridotto personale "},
    {"Stop", " Interrompi Elaborazione "},
    {"Apri", " Apri "},
    {"Imposta", " Imposta sistema "},
    {"Rid. imm.", "  Ridotti Immediati  "},
    {"St.S", " Statistiche sul pronostico "},
    {"Cruciverba", "Cruciverba"},
    {"Stat.+Cas.", " Pronostico statistico + casuale "},
    {"Sequele", " Sequele sul sistema "},
    {"St.A", " Statistiche sull'archivio  "},
    {"Musica Midi", " Statistiche sull'archivio  "},
    {"", ""},
    {"Tutti", ""},
    {"Nessuno", ""},
    {"?", "  Non si Sente ? "},
    {"Ricerca", "  Impostazione di ricerca dell'archivio  "},
}};

// The window each command opens when it has one of another subsystem.
const char* CommandWindow(int index) {
  // A command without a name here is carried out by the board itself, and SetLinks leaves its
  // button as it is.
  switch (index) {
    case 1: return "GestRidottiP";
    case 3: return "GestioneSistemi";
    case 5: return "GestRidotti";
    case 7: return "Cruciverba";
    case 8: return "StatComputer";
    case 9: return "video";
    case 16: return "Ricerca";
    default: return nullptr;
  }
}

// Only F6 to F12 are listed: RunFunctionKey deals with F2 to F5 before it asks here.
const char* FunctionKeyWindow(int key) {
  switch (key) {
    case Qt::Key_F6: return "ColonneSulVideo";
    case Qt::Key_F7: return "spoglio";
    // The slips of the current system, with its receipt data written first.
    case Qt::Key_F8: return "StampaSchedine";
    case Qt::Key_F9: return "ColonneUscite";
    case Qt::Key_F10: return "livellazione";
    case Qt::Key_F11: return "Sequele1";
    case Qt::Key_F12: return "Cruciverba";
    default: return nullptr;
  }
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Borders and title bar of the subwindow around the board.
QMargins FrameMargins(const QMdiSubWindow* sub) {
  // The same sum is added to the board's size to get the frame's, and taken from the frame's
  // height to get the board's, so both directions must use this function.
  QMargins m = sub->contentsMargins();
  if (const QLayout* l = sub->layout()) m += l->contentsMargins();
  return m;
}

}  // namespace

// The widgets are built first because everything after works on them. The event filters go on
// last, since findChildren sees only the widgets that exist by then.
Pronostico::Pronostico(ProgramState& state, QWidget* parent) : QWidget(parent), s_(state) {
  setObjectName("Pronostico");
  setWindowTitle("Pronostico:");
  BuildWindow();
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  SetBoardHeight(kMinHeightTwips);
  RefreshPredictionBoard();
  FillMusicList();
  PreparePredictionStatistics();
  text1_->setText("1");
  // Setting the value from code passes through no event filter, so it does not count as the user
  // moving the volume.
  slider1_->setValue(1);
  // With empty links no window is available, so every command that needs one starts disabled.
  SetLinks(PredictionBoardLinks{});
  // The board's function keys win over the main menu while it has the focus.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// The recount service may still know this board from a run, and must not report to it once it is
// gone.
Pronostico::~Pronostico() {
  if (s_.run.Recount) s_.run.Recount->Forget(*this);
}

// May be called again whenever the set of available windows changes: each button's state and
// tooltip are worked out afresh.
void Pronostico::SetLinks(PredictionBoardLinks links) {
  links_ = std::move(links);
  for (int i = 0; i <= 16; ++i) {
    const char* window = CommandWindow(i);
    // Passes over the commands the board handles itself, and number 12, which has no button.
    if (!window || !commands_[static_cast<std::size_t>(i)]) continue;
    const bool there = links_.windowAvailable && links_.windowAvailable(window);
    QPushButton* b = commands_[static_cast<std::size_t>(i)];
    b->setEnabled(there);
    // Built from the table rather than from the present tooltip, so that the suffix is not added
    // twice by repeated calls.
    b->setToolTip(Q(kCommands[static_cast<std::size_t>(i)].tooltip) +
                  (there ? QString() : QStringLiteral(" (non ancora disponibile)")));
  }
  commands_[0]->setEnabled(true);
}

// Gives null for a number outside 0 to 16, and for 12, so the result needs a test before use.
QPushButton* Pronostico::CommandButton(int index) const {
  return index >= 0 && index <= 16 ? commands_[static_cast<std::size_t>(index)] : nullptr;
}

// The command buttons must be made before BuildMusicPanel runs, because that panel takes in button
// 15.
void Pronostico::BuildWindow() {
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(4, 4, 4, 4);
  auto* upper = new QHBoxLayout;
  top->addLayout(upper);

  frame1_ = new QGroupBox("Pronostico:", this);
  frame1_->setObjectName("Frame1");
  auto* f1 = new QVBoxLayout(frame1_);
  grid_ = new FlexGrid(frame1_);
  grid_->setObjectName("MSFlexGrid3");
  grid_->SetFixedRows(0);
  grid_->SetFixedCols(0);
  // Six rows of ten make 60 cells for 55 numbers. The last five, row 5 from column 5 on, carry no
  // number and are painted in their own colour.
  grid_->SetRows(6);
  grid_->SetCols(10);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setShowGrid(true);
  grid_->setMouseTracking(true);
  grid_->viewport()->setMouseTracking(true);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  QPalette pal = grid_->palette();
  pal.setColor(QPalette::Base, Qt::black);
  pal.setColor(QPalette::Text, Qt::white);
  grid_->setPalette(pal);
  for (int c = 0; c < 10; ++c) {
    grid_->SetColWidth(c, 420);
    grid_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  for (int r = 0; r < 6; ++r) grid_->SetRowHeight(r, 480);
  for (int c = 5; c < 10; ++c) {
    grid_->SetRow(5);
    grid_->SetCol(c);
    grid_->SetCellBackColor(kEmptyCellColour);
  }
  grid_->setFixedSize(TwipsToPixelsX(4300), TwipsToPixelsY(2960));
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  f1->addWidget(grid_);
  euro_ = new FlexGrid(frame1_);
  euro_->setObjectName("MSFlEuroNumP");
  euro_->SetFixedRows(0);
  euro_->SetFixedCols(0);
  // One row of ten cells; RefreshPredictionBoard colours them from EuroNumberChoice.
  euro_->SetRows(1);
  euro_->SetCols(10);
  euro_->horizontalHeader()->hide();
  euro_->verticalHeader()->hide();
  euro_->setPalette(pal);
  for (int c = 0; c < 10; ++c) euro_->SetColWidth(c, 420);
  euro_->setFixedSize(TwipsToPixelsX(4300), TwipsToPixelsY(300));
  euro_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  euro_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  f1->addWidget(euro_);
  labRicalcolo_ = new QLabel("Rielaborazione Sistema:", frame1_);
  labRicalcolo_->setObjectName("LabRicalcolo");
  labRicalcolo_->hide();
  f1->addWidget(labRicalcolo_);
  upper->addWidget(frame1_);

  // Counters.
  auto* frame2 = new QGroupBox(this);
  frame2->setObjectName("Frame2_0");
  auto* counters = new QGridLayout(frame2);
  counters->setVerticalSpacing(1);
  counters->setContentsMargins(6, 4, 6, 4);
  // The lines appear in this order, but each label is stored under its own number: "Capogiochi:"
  // is the second line and is reached as labba_[6].
  struct Row { int labba; const char* caption; };
  const Row rows[] = {{0, "In gioco"},          {6, "Capogiochi:"},     {1, "Col.  integrali"},
                      {2, "Lire, Euro"},        {4, "Col. condizionate"}, {3, "Col. ridotte"},
                      {5, "Col. Eliminate"},    {7, "Gar."},            {10, "Su."},
                      {8, "Fatt. Riduz."},      {9, "Col. Rappr."}};
  int line = 0;
  for (const Row& r : rows) {
    auto* cap = new QLabel(r.caption, frame2);
    auto* val = new QLabel("0", frame2);
    val->setObjectName(QString("Labba%1").arg(r.labba));
    val->setFrameShape(QFrame::Panel);
    val->setFrameShadow(QFrame::Sunken);
    val->setAutoFillBackground(true);
    // What the engines write never widens the panel over the grid: the
    // column keeps the room the board gives it.
    val->setMinimumWidth(TwipsToPixelsX(900));
    val->setSizePolicy(QSizePolicy::Ignored, val->sizePolicy().verticalPolicy());
    for (QLabel* l : {cap, val}) l->setMinimumHeight(l->fontMetrics().height() + 2 * l->frameWidth());
    counters->addWidget(cap, line, 0);
    counters->addWidget(val, line, 1);
    labba_[static_cast<std::size_t>(r.labba)] = val;
    ++line;
  }
  labba_[8]->setToolTip("  Numero di colonne scartate per ogni una Accettata  ");
  labba_[9]->setToolTip("  Numero di colonne rappresentate sul sistema ridotto  ");
  auto* contestCaption = new QLabel("Concorso N.", frame2);
  labNumConcorso_ = new QLabel(Q(std::to_string(s_.system.ContestNumber)), frame2);
  labNumConcorso_->setObjectName("LabNumConcorso");
  labNumConcorso_->setSizePolicy(QSizePolicy::Ignored, labNumConcorso_->sizePolicy().verticalPolicy());
  counters->addWidget(contestCaption, line, 0);
  counters->addWidget(labNumConcorso_, line, 1);
  ++line;
  auto* progressCaption = new QLabel(frame2);
  progressCaption->setObjectName("Label1_2");
  counters->addWidget(progressCaption, line, 0);
  // The progress bar is a plain coloured widget; SetProgressWidth shows progress by changing its
  // fixed width.
  pictCalcolo_ = new QWidget(frame2);
  pictCalcolo_->setObjectName("PictCalcolo");
  pictCalcolo_->setAutoFillBackground(true);
  QPalette pp = pictCalcolo_->palette();
  pp.setColor(QPalette::Window, Qt::blue);
  pictCalcolo_->setPalette(pp);
  pictCalcolo_->setFixedHeight(8);
  pictCalcolo_->setFixedWidth(TwipsToPixelsX(30));
  counters->addWidget(pictCalcolo_, line, 1, Qt::AlignLeft);
  upper->addWidget(frame2, 1);
  // The grid and the counters keep their room; the panels below take what is
  // left. The grid's frame never gives up width: the counters take the rest.
  frame1_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  frame2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  SetReducedCounterColour(kReducedCounterPink);

  // Command buttons, in two rows so that the board keeps its width.
  auto* firstRow = new QHBoxLayout;
  auto* buttons = new QHBoxLayout;
  firstRow->setSpacing(2);
  buttons->setSpacing(2);
  top->addLayout(firstRow);
  top->addLayout(buttons);
  for (int i = 0; i <= 16; ++i) {
    // Leaves commands_[12] without a button, so loops over the commands have to test the pointer.
    if (i == 12) continue;
    auto* b = new QPushButton(kCommands[static_cast<std::size_t>(i)].caption, this);
    b->setObjectName(QString("CalcSviluppo%1").arg(i));
    b->setToolTip(kCommands[static_cast<std::size_t>(i)].tooltip);
    b->setAutoDefault(false);
    commands_[static_cast<std::size_t>(i)] = b;
    connect(b, &QPushButton::clicked, this, [this, i] { RunCommand(i); });
    // Commands 0 to 7 go to the first row and the rest to the second. Number 15 is left out of
    // both because it belongs in the music panel.
    if (i != 15) (i <= 7 ? firstRow : buttons)->addWidget(b);
  }
  comRossoNero_ = new QPushButton("Blocca", this);
  comRossoNero_->setObjectName("ComRossoNero");
  comRossoNero_->setToolTip("  Blocca Pronostico  ");
  comRossoNero_->setAutoDefault(false);
  connect(comRossoNero_, &QPushButton::clicked, this, [this] { ToggleLock(); });
  buttons->addWidget(comRossoNero_);
  auto* help = new QPushButton("?", this);
  help->setObjectName("ImageHelp");
  help->setToolTip(" Help ");
  connect(help, &QPushButton::clicked, this, [this] {
    if (links_.openHelp) links_.openHelp(kHelpBoard);
  });
  help->setFixedWidth(help->fontMetrics().horizontalAdvance("?") + 16);  // a picture button
  firstRow->addWidget(help);
  // Three buttons appear only at their time: Stop during a run, number 9 through
  // ShowStatisticsViewButton, and number 16 beside the frequency panel.
  commands_[2]->hide();
  commands_[9]->hide();
  commands_[16]->hide();

  // Statistics panels.
  fram_ = new QGroupBox("Statistiche sul Pronostico:", this);
  fram_->setObjectName("Fram");
  auto* fl = new QVBoxLayout(fram_);
  statistics_ = new FlexGrid(fram_);
  statistics_->setObjectName("MSFLStatistiche");
  fl->addWidget(statistics_);
  fram_->hide();
  top->addWidget(fram_);
  framFrequenza_ = new QGroupBox("Frequenza Numeri:", this);
  framFrequenza_->setObjectName("FramFrequenza");
  auto* ffl = new QVBoxLayout(framFrequenza_);
  frequency_ = new FlexGrid(framFrequenza_);
  frequency_->setObjectName("MSFrequenza");
  frequency_->setMinimumHeight(1);
  ffl->addWidget(frequency_);
  framFrequenza_->hide();
  connect(frequency_, &FlexGrid::Click, this, [this] { OnFrequencyHeaderClick(); });
  top->addWidget(framFrequenza_);

  BuildMusicPanel(this);
  top->addWidget(frame3_);
  top->addStretch(1);
  // The board's size is its own rule, not its contents' wish.
  top->setSizeConstraint(QLayout::SetNoConstraint);
  setFixedWidth(TwipsToPixelsX(kBoardWidthTwips));
  setMinimumHeight(TwipsToPixelsY(kMinHeightTwips));
  // A scroll area's mouse events go to its viewport, not to the grid object, so the viewport needs
  // the filter as well.
  grid_->viewport()->installEventFilter(this);
}

void Pronostico::BuildMusicPanel(QWidget* parent) {
  frame3_ = new QGroupBox("Musica Midi:", parent);
  frame3_->setObjectName("Frame3");
  auto* l = new QHBoxLayout(frame3_);
  musicList_ = new FlexGrid(frame3_);
  musicList_->setObjectName("MSFGestioneS");
  musicList_->SetFixedRows(0);
  musicList_->SetFixedCols(0);
  musicList_->setMinimumHeight(TwipsToPixelsY(1200));
  l->addWidget(musicList_);
  auto* side = new QVBoxLayout;
  l->addLayout(side);
  slider1_ = new QSlider(Qt::Horizontal, frame3_);
  slider1_->setObjectName("Slider1");
  slider1_->setRange(0, 100);  // the design range: no mixer is ever opened
  side->addWidget(slider1_);
  text1_ = new QLineEdit(frame3_);
  text1_->setObjectName("Text1");
  text1_->setReadOnly(true);
  side->addWidget(text1_);
  musicStatus_ = new QLabel(frame3_);
  musicStatus_->setObjectName("LabAudio");
  musicStatus_->setWordWrap(true);
  side->addWidget(musicStatus_);
  side->addWidget(commands_[15]);
  closeMid_ = new QPushButton("Close Midi", frame3_);
  closeMid_->setObjectName("CloseMid");
  side->addWidget(closeMid_);
  // Undoes what command 11 did: stops the tune, hides the panel, lets the board shrink and gives
  // the menu entry back. The 6900 asked for ends as 7530, the least SetBoardHeight allows.
  connect(closeMid_, &QPushButton::clicked, this, [this] {
    CloseMusic();
    frame3_->hide();
    SetBoardHeight(6900);
    if (links_.setMusicMenuEnabled) links_.setMusicMenuEnabled(true);
  });
  // A click plays the row under the mouse, a key press the current row.
  connect(musicList_, &FlexGrid::Click, this, [this] { PlayMusicRow(musicList_->MouseRow()); });
  connect(musicList_, &FlexGrid::KeyPress, this, [this](int) { PlayMusicRow(musicList_->Row()); });
  slider1_->installEventFilter(this);
  // The panel's volume keeps its own setting; the system mixer is not ours.
  s_.board.MixerResult = 1;
  frame3_->hide();
}

// --- the grid ---

int Pronostico::NumberAt(int row, int col) const {
  const double v = Val(grid_->TextMatrix(row, col).toStdString());
  return static_cast<int>(v);
}

// The upper limits are not tested here: the mouse handlers pass cells found by indexAt, and
// OnGridKey the grid's current cell. The grid handlers ask this first, so the cells without a
// number do nothing.
bool Pronostico::CellHasNumber(int row, int col) const {
  return row >= 0 && col >= 0 && !grid_->TextMatrix(row, col).trimmed().isEmpty();
}

// Colours one number's cell from the state. Numbers start at 1 and cells at 0: 37 gives row 3,
// column 6, and 40 gives row 3, column 9.
void Pronostico::PaintCell(int n) {
  if (n < 1 || n > 55) return;
  // Painting goes through the grid's current cell, so the user's cell is noted and put back.
  // ApplyCellChange reads the current cell to know which number it acts on.
  const int keepRow = grid_->Row(), keepCol = grid_->Col();
  grid_->SetRow((n - 1) / 10);
  grid_->SetCol((n - 1) % 10);
  const Long v = s_.system.Prediction[n];
  // 0 gives the grid's own background, which is black.
  grid_->SetCellBackColor(v == 2 ? kFixedColour : (v == 1 ? kInPlayColour : 0));
  // Text on a coloured cell is one step away from plain 0, which is what a number out of play
  // gets.
  grid_->SetCellForeColor(v > 0 ? RgbLong(0, 0, 1) : 0);
  grid_->SetRow(keepRow);
  grid_->SetCol(keepCol);
}

// Rebuilds the whole board from the state, for when the system was changed elsewhere. After a
// change of single numbers, UpdatePredictionCounts and PaintCell are enough.
void Pronostico::RefreshPredictionBoard() {
  s_.system.PredictionFixedCount = 0;
  // Some hundred cell changes follow; drawing stays off until the last one so that the grid does
  // not flicker. No path leaves between the two calls.
  grid_->SetRedraw(false);
  for (int n = 1; n <= 55; ++n) grid_->SetTextMatrix((n - 1) / 10, (n - 1) % 10, Q(Str(n)));
  // EuroNumberChoice counts from 1 and the grid's columns from 0.
  for (int j = 1; j <= 10; ++j) {
    euro_->SetRow(0);
    euro_->SetCol(j - 1);
    euro_->SetCellBackColor(s_.system.EuroNumberChoice[j] == 1 ? kFixedColour : 0);
  }
  int inPlay = 0;
  for (int n = 1; n <= 55; ++n) {
    // A fixed number is in play too: with seven numbers at 1 and two at 2, inPlay is 9 and the
    // fixed count is 2.
    if (s_.system.Prediction[n] > 0) ++inPlay;
    if (s_.system.Prediction[n] == 2) ++s_.system.PredictionFixedCount;
    PaintCell(n);
  }
  labba_[6]->setText(Q(std::to_string(s_.system.PredictionFixedCount)));
  labba_[0]->setText(Q(Str(inPlay)));
  labba_[1]->setText(Q(Str(IntegralColumnCount(s_.tables, inPlay))));
  labba_[10]->setText(Q(DrawnCountLabelText(s_.system)));
  labba_[7]->setText(Q(GuaranteeLabelText(s_.system)));
  s_.system.SystemCostText =
      FormatSystemCostText(s_.system.ColumnPrice, s_.system.DrawsToPlay, IntegralColumnCount(s_.tables, inPlay));
  labba_[2]->setText(Q(s_.system.SystemCostText));
  grid_->SetRow(0);
  grid_->SetCol(0);
  // Comes after the texts above because it writes the integral count and the cost again, with the
  // values that suit the columns now held.
  RefreshColumnCounters(inPlay);
  grid_->SetRedraw(true);
}

void Pronostico::RefreshColumnCounters(int numbersInPlay) {
  labba_[4]->setText("0");
  labba_[3]->setText("0");
  labba_[5]->setText("0");
  s_.hooks->SetStatusPanel(4, "Colonne finali = 0");
  const ColumnCounterTexts t = RefreshColumnCounterTexts(s_, numbersInPlay);
  labba_[1]->setText(Q(t.integral));
  labba_[4]->setText(Q(t.passed));
  labba_[3]->setText(Q(t.finalCount));
  s_.hooks->SetStatusPanel(4, t.status);
  labba_[9]->setText(Q(t.represented));
  labba_[8]->setText(Q(t.ratio));
  labba_[2]->setText(Q(t.cost));
}

// Refreshes only what depends on the prediction: fixed and in-play counts, integral columns and
// cost. It recounts from the state each time, so it does not matter how many numbers changed.
void Pronostico::UpdatePredictionCounts() {
  const PredictionCounts c = CountPrediction(s_.system);
  s_.system.PredictionFixedCount = c.fixed;
  labba_[6]->setText(Q(std::to_string(c.fixed)));
  labba_[0]->setText(Q(Str(c.inPlay)));
  labba_[1]->setText(Q(Str(IntegralColumnCount(s_.tables, c.inPlay))));
  s_.system.SystemCostText =
      FormatSystemCostText(s_.system.ColumnPrice, s_.system.DrawsToPlay, IntegralColumnCount(s_.tables, c.inPlay));
  labba_[2]->setText(Q(s_.system.SystemCostText));
}

void Pronostico::ApplyCellChange() {
  // DragDone means OnGridMove has already changed the number and painted its cell; only the counts
  // and statistics are left to refresh.
  if (cellChangeMode_ != cell_mode::DragDone) {
    // This value is used up by one change: it is cleared, and the change is dropped before the
    // state or the counts are touched.
    if (s_.shell.MsgStyle == 981) {
      s_.shell.MsgStyle = 0;
      return;
    }
    commands_[0]->setDefault(true);
    const int n = NumberAt(grid_->Row(), grid_->Col());
    if (n <= 55) {
      Bounded<Long, 0, 55> next = s_.system.Prediction;
      // The mode is tried on a copy, so s_ still holds the old numbers when ChangeNumbersInPlay
      // receives the new ones. When ApplyCellMode returns false the system keeps its columns.
      if (ApplyCellMode(next, n, cellChangeMode_)) ChangeNumbersInPlay(s_, next);
      PaintCell(n);
    }
  }
  UpdatePredictionCounts();
  if (fram_->isVisible()) FillPredictionStatistics();
  grid_->setFocus();
}

// Turns any number of changes into one recount: the handlers set the flag and this spends it.
void Pronostico::RedevelopIfPending() {
  if (!redevelopPending_) return;
  // Cleared before the recount starts, so that an event handled in the meantime does not start the
  // same one again.
  redevelopPending_ = false;
  RecountAfterChange(s_, *this);
}

// The conditions board is closed to changes while a run lasts, and RunFinished opens it again.
void Pronostico::PrepareRun() {
  if (links_.setConditionsBoardEnabled) links_.setConditionsBoardEnabled(false);
  SetProgressWidth(30);
}

void Pronostico::ShowRunProgress(std::int64_t done, std::int64_t total, Long /*columns*/) {
  SetProgressWidth(static_cast<int>(ProgressWidthTwips(recount_owner::Pronostico, done, total)));
}

// Called at the end of every run, whoever began it.
void Pronostico::RunFinished() {
  if (links_.setConditionsBoardEnabled) links_.setConditionsBoardEnabled(true);
  // Only command 0 sets this flag. A recount that follows a changed cell stops here, since it took
  // neither the cursor nor the grid.
  if (!commandDevelopment_) return;
  commandDevelopment_ = false;
  QApplication::restoreOverrideCursor();
  // A lock set by the user outlasts the run: the numbers stay disabled until ToggleLock frees
  // them.
  if (!locked_) SetNumbersEnabled(true);
  // The system condition view shows the new system.
  if ((s_.system.StatisticsSwitch == 1 || s_.system.StatisticsSwitch == 3) && !s_.run.StopRequest.load() &&
      s_.system.OrthogonalChoice == 0 && links_.openWindow && links_.windowAvailable &&
      links_.windowAvailable("video"))
    links_.openWindow("video");
}

// Ends either a click or a drag. The left button toggles the number, any other button cycles it;
// after a drag only the counts are refreshed. Both ways finish with a recount.
void Pronostico::OnGridRelease(Qt::MouseButton button, QPoint pos) {
  lastGridButton_ = button == Qt::LeftButton ? 1 : (button == Qt::RightButton ? 2 : 4);
  const QModelIndex idx = grid_->indexAt(pos);
  if (!idx.isValid() || !CellHasNumber(idx.row(), idx.column())) return;
  // dragApplied_ says that the last move changed a cell. Without this test, releasing the button
  // would toggle back the number the drag had just set.
  if (!dragApplied_ && cellChangeMode_ != cell_mode::DragDone) {
    grid_->SetRow(idx.row());
    grid_->SetCol(idx.column());
    cellChangeMode_ = lastGridButton_ == 1 ? cell_mode::Toggle : cell_mode::Cycle;
  } else {
    cellChangeMode_ = cell_mode::NoChange;
  }
  ApplyCellChange();
  dragApplied_ = false;
  // Cycle is the resting value; DragDone left in place would make the next click look like the end
  // of a drag.
  cellChangeMode_ = cell_mode::Cycle;
  redevelopPending_ = true;
  RedevelopIfPending();
}

// With the left button held each number passed over goes into play, with the right one it goes
// out. With no button held the move only makes the cell current and tidies up after a drag.
void Pronostico::OnGridMove(Qt::MouseButtons buttons, QPoint pos) {
  const QModelIndex idx = grid_->indexAt(pos);
  if (!idx.isValid() || !CellHasNumber(idx.row(), idx.column())) return;
  grid_->SetRow(idx.row());
  grid_->SetCol(idx.column());
  dragApplied_ = false;
  const int n = NumberAt(idx.row(), idx.column());
  // -1 means that no button asks for a change.
  int target = -1;
  if (buttons & Qt::LeftButton)
    target = 1;
  else if (buttons & Qt::RightButton)
    target = 0;
  if (target >= 0) {
    // A number already as wanted is left alone, so moving about inside one cell does not clear the
    // columns again and again.
    if (n < 1 || n > 55 || s_.system.Prediction[n] == target || (target == 1 && s_.system.Prediction[n] == 1))
      return;
    if (target == 0 && s_.system.Prediction[n] == 0) return;
    // Each changed cell clears the developed columns, as a click does.
    Bounded<Long, 0, 55> next = s_.system.Prediction;
    ApplyCellMode(next, n, target == 1 ? cell_mode::InPlay : cell_mode::Out);
    ChangeNumbersInPlay(s_, next);
    // Must be set before ApplyCellChange, which would otherwise change the cell a second time.
    cellChangeMode_ = cell_mode::DragDone;
    PaintCell(n);
    dragApplied_ = true;
    // The recount waits for the release or for a move without buttons, so a drag over ten numbers
    // costs one recount and not ten.
    redevelopPending_ = true;
    ApplyCellChange();
    return;
  }
  // Catches a recount still owed because the button was released away from the numbers, where
  // OnGridRelease returns early.
  if (redevelopPending_ || s_.system.SystemModified == 1) RedevelopIfPending();
  cellChangeMode_ = cell_mode::Cycle;
}

// A key acts on the current number and then steps to the next one, so a row of numbers can be set
// by typing. A key without a mode (negative) only steps.
void Pronostico::OnGridKey(int keyAscii) {
  const int row = grid_->Row(), col = grid_->Col();
  if (!CellHasNumber(row, col)) return;
  const int mode = CellModeOfKey(keyAscii);
  if (mode >= 0) {
    cellChangeMode_ = mode;
    ApplyCellChange();
    cellChangeMode_ = cell_mode::Cycle;
  }
  // From 30 at row 2, column 9 the next column would be 10, so the step goes to row 3, column 0,
  // which is 31.
  int nr = row, nc = col + 1;
  if (nc > 9) {
    nc = 0;
    nr = row + 1 > 5 ? 0 : row + 1;
  }
  grid_->SetRow(nr);
  grid_->SetCol(nc);
  redevelopPending_ = true;
  RedevelopIfPending();
}

// Locking closes the number frame and the two buttons that set the whole prediction at once.
void Pronostico::ToggleLock() {
  if (!locked_) {
    locked_ = true;
    comRossoNero_->setText("Sblocca");
    comRossoNero_->setStyleSheet("background-color: rgb(255, 255, 0);");
    SetNumbersEnabled(false);
    SetWholePredictionButtonsEnabled(false);
  } else {
    locked_ = false;
    comRossoNero_->setText("Blocca");
    comRossoNero_->setStyleSheet(QString());
    SetNumbersEnabled(true);
    // While a re-elaboration is requested the two buttons stay disabled even after unlocking,
    // because the numbers of such a system are not to be replaced.
    if (s_.system.RecomputeRequest == 0) SetWholePredictionButtonsEnabled(true);
  }
}

// --- what the others write ---

void Pronostico::SetCounter(int index, const QString& text) {
  // A number outside 0 to 10 is ignored, and Counter answers it with an empty text.
  if (index >= 0 && index <= 10) labba_[static_cast<std::size_t>(index)]->setText(text);
}
QString Pronostico::Counter(int index) const {
  return index >= 0 && index <= 10 ? labba_[static_cast<std::size_t>(index)]->text() : QString();
}
void Pronostico::SetReducedCounterColour(long colour) {
  QPalette p = labba_[3]->palette();
  p.setColor(QPalette::Window, ColorFromLong(static_cast<std::int32_t>(colour)));
  labba_[3]->setPalette(p);
}
void Pronostico::SetFrameCaption(const QString& caption) { frame1_->setTitle(caption); }
void Pronostico::SetRecomputeLabelVisible(bool visible) { labRicalcolo_->setVisible(visible); }
void Pronostico::SetContestNumberText(const QString& text) { labNumConcorso_->setText(text); }
void Pronostico::SetDevelopmentButtonsRunning(bool running) {
  // isHidden tells whether the button itself was hidden. isVisible would also be false when the
  // whole board is out of sight, and the hold below would be missed.
  const bool stopShown = !commands_[2]->isHidden();
  for (int i : {0, 1, 3, 4, 5, 7}) {
    const char* window = CommandWindow(i);
    // A command with no window of its own counts as available; the others return to what the links
    // allow, not simply to enabled.
    const bool there = !window || (links_.windowAvailable && links_.windowAvailable(window));
    commands_[static_cast<std::size_t>(i)]->setEnabled(!running && there);
  }
  // "Stat.+Cas." is shown exactly when Stop is not.
  commands_[8]->setVisible(!running);
  commands_[2]->setVisible(running);
  // The buttons after Stop move back into its place, and "Stat.+Cas." comes
  // back in the row below: a click aimed at Stop as a short run ends is none
  // of theirs.
  if (!running && stopShown) {
    std::vector<QAbstractButton*> moved{comRossoNero_};
    for (int i = 3; i <= 16; ++i)
      if (commands_[static_cast<std::size_t>(i)]) moved.push_back(commands_[static_cast<std::size_t>(i)]);
    HoldAfterRun(moved);
  }
}
void Pronostico::ShowStatisticsViewButton(bool visible) { commands_[9]->setVisible(visible); }
void Pronostico::EnableNumbersUnlessLocked() {
  if (!locked_) SetNumbersEnabled(true);
}
void Pronostico::SetNumbersEnabled(bool enabled) {
  // The numbers, disabled while a run lasts, lose the focus to nobody: when
  // they had it, they get it back.
  QWidget* focus = window()->focusWidget();
  // Noted only on the step from enabled to disabled. A second call to disable finds the focus
  // already gone and would overwrite the note with false.
  if (!enabled && frame1_->isEnabled()) numbersHadFocus_ = focus && frame1_->isAncestorOf(focus);
  frame1_->setEnabled(enabled);
  // The exchange also clears the note, so the focus is given back once and not at some later
  // enabling.
  if (enabled && std::exchange(numbersHadFocus_, false)) grid_->setFocus();
}
void Pronostico::SetWholePredictionButtonsEnabled(bool enabled) {
  commands_[13]->setEnabled(enabled);
  commands_[14]->setEnabled(enabled);
}
void Pronostico::SetProgressWidth(int twips) {
  // The full bar is 4290 twips wide; drawn to scale in the counters' value
  // column, so that it never widens the panel over the grid.
  constexpr int kFullBarTwips = 4290;
  // Before the first layout the label has no real width yet, so the minimum it was given in
  // BuildWindow stands in.
  const int room = labba_[0]->width() > 1 ? labba_[0]->width() : TwipsToPixelsX(900);
  const int clamped = std::clamp(twips, 0, kFullBarTwips);
  // With room for 60 pixels, 2145 twips is half of 4290 and gives 30. The 30 twips of PrepareRun
  // come to 0 and are raised to 1, so the bar never vanishes. The product is made in long long to
  // keep it from overflowing.
  pictCalcolo_->setFixedWidth(std::max(1, static_cast<int>(static_cast<long long>(room) * clamped / kFullBarTwips)));
}

// --- commands ---

void Pronostico::SetWholePrediction(int state) {
  // Puts all 55 numbers in the same state with a single call to ChangeNumbersInPlay, so the
  // columns are cleared and recounted once. Fixed marks are overwritten as well.
  Bounded<Long, 0, 55> next = s_.system.Prediction;
  for (int n = 1; n <= 55; ++n) next[n] = state;
  // Columns of the numbers before go with them.
  ChangeNumbersInPlay(s_, next);
  for (int n = 1; n <= 55; ++n) PaintCell(n);
  UpdatePredictionCounts();
  if (fram_->isVisible()) FillPredictionStatistics();
  redevelopPending_ = true;
  RedevelopIfPending();
}

void Pronostico::LoadChosenPersonalReduced() {
  // RunCommand empties the key before opening the window, so an empty key here means that nothing
  // was chosen.
  if (s_.reduced.ReducedKey.empty()) return;
  // Any result but 1 leaves the counters, the title and the flags of the present system as they
  // are.
  if (LoadPersonalReducedSystem(s_) != 1) return;
  s_.system.DevelopmentDone = -1;
  s_.columns.ColumnsToSave = -1;
  SetReducedCounterColour(kReducedCounterCyan);
  s_.system.SystemTitle = "Ridotto Personale";
  labRicalcolo_->hide();
  // The loaded system is no re-elaboration, so its label is hidden, and the grid and the two
  // whole-prediction buttons become usable again.
  s_.system.RecomputeRequest = 0;
  grid_->setEnabled(true);
  SetWholePredictionButtonsEnabled(true);
  s_.hooks->EnableToolbarButton(20, false);
  EnableColumnCommands(s_);
}

// Carries out a command by its button number; the function keys and the buttons both come here.
void Pronostico::RunCommand(int index) {
  // Without a link this answers false, just as when the window reports no result, so the cases
  // below need only one test.
  auto openWindow = [this](const char* name) { return links_.openWindow && links_.openWindow(name); };
  switch (index) {
    case 0: {
      if (s_.system.StatisticsSwitch > 0) {
        s_.hooks->EnableSystemConditionsEntry(true);
        s_.hooks->EnableToolbarButton(22, true);
      }
      // A column has five numbers, so fewer than five in play cannot form one.
      if (CountPrediction(s_.system).inPlay < 5) {
        s_.Message(113, "Sviluppo:", "per poter andare allo sviluppo", "Inserire Min 5 Numeri");
        break;
      }
      s_.shell.FormArgument = "Blocca";
      // With both settings on, the development goes the same way as the recount after a changed
      // cell; otherwise it is started openly, with the wait cursor and the grid closed.
      if (s_.system.RecalcMode == 1 && s_.system.ImmediateRecount == 1) {
        redevelopPending_ = true;
        RedevelopIfPending();
      } else if (s_.run.Recount) {
        // The grid stays disabled until the development has returned.
        SetNumbersEnabled(false);
        // Set before Develop is called, because the run may end within that call and RunFinished
        // must already find the flag and the cursor to undo.
        commandDevelopment_ = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        s_.run.Recount->Develop(*this);
        // A development refused at once has already finished.
        if (commandDevelopment_ && !s_.run.Recount->Running()) RunFinished();
        // Leaves at once: the lines after the switch clear FormArgument, which was set for this
        // development and may still be wanted.
        return;
      }
      break;
    }
    case 1:
      // Emptied first, so that closing the window without a choice does not load the reduced
      // system picked the time before.
      s_.reduced.ReducedKey.clear();
      if (openWindow("GestRidottiP")) LoadChosenPersonalReduced();
      break;
    case 2:
      // Only asks the run to stop. The reason is stored before the flag that the run watches, so
      // it is in place when the run sees the request; the board is restored in RunFinished.
      s_.run.CloseRequest = kCloseDuringRun;
      s_.run.StopRequest.store(true);
      break;
    case 3: {
      // An answer of 1 from the question about saving means that no other system is to be opened.
      if (links_.salvareIlFile && links_.salvareIlFile() == 1) break;
      if (!openWindow("GestioneSistemi")) break;
      labba_[7]->setText(Q(GuaranteeLabelText(s_.system)));
      s_.hooks->SetStatusPanel(1, "Previsione Colonne = 0");
      break;
    }
    case 4: {
      s_.shell.FormArgument.clear();
      {
        // The inner block destroys the dialog before the recount below begins. The dialog answers
        // through FormArgument, which is emptied first so that an old "Ok" is not taken for a new
        // one.
        Sviluppatore dialog(s_, this, this);
        dialog.exec();
      }
      if (s_.shell.FormArgument == "Ok" && s_.system.ImmediateRecount == 1 && s_.system.RecalcMode == 1) {
        redevelopPending_ = true;
        RedevelopIfPending();
      }
      break;
    }
    case 5:
      if (!openWindow("GestRidotti")) break;
      if (s_.system.SystemOriginTag == "1x") {
        RefreshPredictionBoard();
        SetReducedCounterColour(kReducedCounterCyan);
        s_.hooks->SetConditionsModifiedLabelVisible(false);
        s_.hooks->EnableToolbarButton(20, false);
        EnableColumnCommands(s_);
      }
      break;
    case 6:
      // The two statistics panels take turns in the same room: opening one hides the other, and
      // button 16 goes with the frequencies.
      commands_[16]->hide();
      if (fram_->isVisible()) {
        fram_->hide();
        if (!frame3_->isVisible()) SetBoardHeight(6900);
      } else {
        FillPredictionStatistics();
        framFrequenza_->hide();
        fram_->show();
        if (heightTwips_ < 7000) SetBoardHeight(7400);
      }
      break;
    case 7:
      openWindow("Cruciverba");
      break;
    case 8:
      openWindow("StatComputer");
      // The window may have changed the prediction, so figures on show are worked out again.
      if (fram_->isVisible()) FillPredictionStatistics();
      break;
    case 9: {
      // As the toolbar's "Statistiches": the view is loaded, and one already
      // open, minimised or behind another window, stays as it is.
      auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
      // A board outside an MDI area has no place to look for an open view, so the window is asked
      // for directly.
      if (!frame || !FindStatisticsWindow(frame->mdiArea(), QStringLiteral("video"))) openWindow("video");
      break;
    }
    case 10:
      if (framFrequenza_->isVisible()) {
        commands_[16]->hide();
        framFrequenza_->hide();
        if (!frame3_->isVisible()) SetBoardHeight(6900);
      } else {
        commands_[16]->show();
        fram_->hide();
        framFrequenza_->show();
        // The rule gives the frequency frame a height only while it is visible, so it has to run
        // after show.
        ApplyResizeRule();
        if (heightTwips_ < 7000) SetBoardHeight(7400);
        FillNumberFrequencies();
      }
      break;
    case 11:
      FillMusicList();  // the folder as it stands now
      showNormal();
      frame3_->show();
      SetBoardHeight(8800);
      if (links_.setMusicMenuEnabled) links_.setMusicMenuEnabled(false);
      break;
    case 13:
      SetWholePrediction(1);
      break;
    case 14:
      SetWholePrediction(0);
      break;
    case 15:
      if (links_.openHelp) links_.openHelp(kHelpMusic);
      break;
    case 16:
      openWindow("Ricerca");
      // The figures are read again after the window closes, as its settings may have altered what
      // is counted.
      FillNumberFrequencies();
      break;
    default:
      break;
  }
  while (QApplication::overrideCursor() && !commandDevelopment_) QApplication::restoreOverrideCursor();
  s_.shell.FormArgument.clear();
}

void Pronostico::RunFunctionKey(int key) {
  switch (key) {
    case Qt::Key_F2:
      if (links_.closeMainWindow) links_.closeMainWindow();
      return;
    case Qt::Key_F3: RunCommand(3); return;
    case Qt::Key_F4:
      // F4 respects the state of its button, so it does nothing while a run has that button
      // disabled.
      if (commands_[5]->isEnabled()) RunCommand(5);
      return;
    case Qt::Key_F5: RunCommand(0); return;
    default: break;
  }
  const char* window = FunctionKeyWindow(key);
  if (!window) return;
  if (!links_.windowAvailable || !links_.windowAvailable(window)) {
    s_.Message(113, "Pronostico:", "Questa finestra non e ancora disponibile.");
    return;
  }
  links_.openWindow(window);
}

// --- statistics panels ---

void Pronostico::PreparePredictionStatistics() {
  // One heading row and six rows for 0 to 5 numbers hit: row 1 reads "0 =" and row 6 reads "5 =".
  FlexGrid* g = statistics_;
  g->SetRows(7);
  g->SetCols(6);
  g->SetFixedRows(1);
  g->SetFixedCols(0);
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  const char* heads[] = {"Valore", "Usciti", "Frequenza", "Ritardo", "Rit.Max", "Ciclo"};
  const int widths[] = {550, 700, 850, 650, 650, 500};
  for (int c = 0; c < 6; ++c) {
    g->SetTextMatrix(0, c, heads[c]);
    g->SetColWidth(c, widths[c]);
    if (c <= 4) g->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  for (int r = 0; r <= 6; ++r) {
    g->SetRowHeight(r, 300);
    if (r >= 1) g->SetTextMatrix(r, 0, QString("%1 =").arg(r - 1));
  }
}

namespace {
void FillStatisticsRow(FlexGrid* g, int row, const StatisticsRow& r) {
  g->SetTextMatrix(row, 1, Q(r.occurrences));
  g->SetTextMatrix(row, 2, Q(r.averageInterval));
  g->SetTextMatrix(row, 3, Q(r.drawsSince));
  g->SetTextMatrix(row, 4, Q(r.longestGap));
  g->SetTextMatrix(row, 5, Q(r.cycle));
  // Colour and bold apply to the current cell, so the current cell is kept and put back around
  // them.
  const int keepRow = g->Row(), keepCol = g->Col();
  g->SetRow(row);
  g->SetCol(5);
  // Tone 2 is red, tone 1 orange and anything else the plain colour; both tones are also set in
  // bold.
  g->SetCellForeColor(r.cycleTone == 2 ? RgbLong(255, 0, 0) : (r.cycleTone == 1 ? RgbLong(255, 128, 0) : 0));
  g->SetCellFontBold(r.cycleTone > 0);
  g->SetRow(keepRow);
  g->SetCol(keepCol);
}
}  // namespace

void Pronostico::FillPredictionStatistics() {
  KeyStatistics st;
  const Long count = s_.archive.ArchiveDrawCount;
  std::string notice;
  const bool read =
      ComputeKeyStatistics(s_.Path(kWorkingArchive), count, StatisticsKind::PredictionHits, s_.system, st, &notice);
  // archiveNoticeTold_ is shared with FillNumberFrequencies, so the notice about the archive is
  // not repeated by the other panel.
  TellStatisticsArchiveNotice(*s_.hooks, notice, archiveNoticeTold_);
  if (!read) {
    // The notice comes once; no figure of the numbers before may stay under
    // the new ones meanwhile.
    for (int r = 1; r < statistics_->Rows(); ++r)
      for (int c = 1; c < statistics_->Cols(); ++c) statistics_->SetTextMatrix(r, c, QString());
    return;
  }
  // Key k goes to row k + 1, below the heading.
  for (int k = 0; k <= 5; ++k) FillStatisticsRow(statistics_, k + 1, FormatStatisticsRow(st, k, count));
}

void Pronostico::FillNumberFrequencies() {
  FlexGrid* g = frequency_;
  // Hidden while its 56 rows are filled. If the archive cannot be read the method returns with the
  // grid still hidden, so figures from an earlier reading are not shown as present ones.
  g->hide();
  g->SetRows(56);
  g->SetCols(6);
  g->SetFixedRows(1);
  g->SetFixedCols(0);
  for (int n = 1; n <= 55; ++n) g->SetTextMatrix(n, 0, Q(Str(n)));
  KeyStatistics st;
  const Long count = s_.archive.ArchiveDrawCount;
  std::string notice;
  const bool read =
      ComputeKeyStatistics(s_.Path(kWorkingArchive), count, StatisticsKind::Numbers, s_.system, st, &notice);
  TellStatisticsArchiveNotice(*s_.hooks, notice, archiveNoticeTold_);
  if (!read) return;
  for (int n = 1; n <= 55; ++n) FillStatisticsRow(g, n, FormatStatisticsRow(st, n, count));
  g->show();
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  const char* heads[] = {"Val", "Usciti", "Frequenza", "Ritardo", "Rit.Max", "Ciclo"};
  const int widths[] = {350, 650, 850, 650, 650, 520};
  for (int r = 0; r < 56; ++r) g->SetRowHeight(r, 210);
  for (int c = 0; c < 6; ++c) {
    g->SetColAlignment(c, FlexGrid::AlignCenterCenter);
    g->SetColWidth(c, widths[c]);
    g->SetTextMatrix(0, c, heads[c]);
  }
}

void Pronostico::OnFrequencyHeaderClick() {
  FlexGrid* g = frequency_;
  // Only a click on the heading row sorts; clicks on the numbers do nothing.
  if (g->MouseRow() != 0) return;
  const int col = g->MouseCol();
  if (col < 0 || col > 6) return;
  int& state = s_.board.FrequencySortState[col];
  // The selection covers the clicked column from row 1 down to the last row, which keeps the
  // heading out of the sort.
  g->SetRow(1);
  g->SetRowSel(g->Rows() - 1);
  g->SetCol(col);
  g->SetColSel(col);
  // Each column remembers its own state, so clicks on the same heading alternate between the two
  // orders, starting with 4 when the state is 0.
  g->Sort(state == 0 ? 4 : 3);
  state = state == 0 ? 1 : 0;
}

// --- window ---

void Pronostico::SetBoardHeight(int twips) {
  // Requests below the minimum are raised to it, so callers may ask for less without cutting the
  // board.
  heightTwips_ = std::max(twips, kMinHeightTwips);
  ApplyResizeRule();
}

// Brings the frequency panel, the board and the frame around it into line with heightTwips_. It
// may be called at any time, and changes nothing when the sizes already agree.
void Pronostico::ApplyResizeRule() {
  if (framFrequenza_ && framFrequenza_->isVisible()) {
    // The music panel below takes its own room out of the frequencies'.
    const int music = frame3_ && !frame3_->isHidden() ? PixelsToTwipsY(frame3_->sizeHint().height()) : 0;
    // At 7530 twips without music the frame gets 7530 - 5050 = 2480. At 8800 with a music panel of
    // 2000 it gets 1750. It never gets less than 600.
    const int frame = std::max(600, heightTwips_ - 5050 - music);
    // The grid takes the frame's room less its caption, never more.
    framFrequenza_->setFixedHeight(TwipsToPixelsY(frame));
  }
  const QSize target(TwipsToPixelsX(kBoardWidthTwips), TwipsToPixelsY(heightTwips_));
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  // Without an MDI frame the board is resized by itself.
  if (!sub) {
    resize(target);
    return;
  }
  // A maximised or minimised frame has its size from the main area; resizing it here would break
  // that state.
  if (sub->isMaximized() || sub->isMinimized()) return;
  // The frame around the board: borders and title bar.
  const QMargins m = FrameMargins(sub);
  const QSize extra(m.left() + m.right(), m.top() + m.bottom());
  // Only a real difference causes a resize. The frame's resize event leads back to this rule, and
  // the test is what ends the circle.
  if (sub->size() != target + extra) sub->resize(target + extra);
  if (size() != target) resize(target);
}

void Pronostico::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Takes over the height the board really got, so that the next use of the rule does not undo it.
  heightTwips_ = std::max(kMinHeightTwips, PixelsToTwipsY(height()));
}

void Pronostico::WatchFrame() {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  // Called at every show, but the filter is installed only when the frame is a new one.
  if (!sub || sub == watchedFrame_) return;
  watchedFrame_ = sub;
  sub->installEventFilter(this);
}

void Pronostico::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The constructor runs before the board is put in a frame, so the frame's position is restored
  // at the first show. Later shows leave the frame where the user moved it.
  if (!placed_) {
    placed_ = true;
    // In the main area the frame is what has a place.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
      RestoreFormPosition(sub, s_.positions, kLeftSlot, kTopSlot);
  }
  WatchFrame();
  ApplyResizeRule();
  if (fram_->isVisible()) FillPredictionStatistics();
}

void Pronostico::closeEvent(QCloseEvent* event) {
  // The board closes only when the program shuts down; any other request to close it is refused.
  if (s_.run.CloseRequest != kCloseAtShutDown) {
    event->ignore();
    return;
  }
  // Stores the place of the frame when there is one, matching what showEvent restores.
  QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
  StoreFormPosition(frame, s_.positions, kLeftSlot, kTopSlot);
  if (links_.setMusicMenuEnabled) links_.setMusicMenuEnabled(true);
  CloseMusic();
  event->accept();
}

bool Pronostico::event(QEvent* e) {
  // The archive or the system may have changed while another window was active, so visible figures
  // are refreshed.
  if (e->type() == QEvent::WindowActivate && fram_ && fram_->isVisible()) FillPredictionStatistics();
  return QWidget::event(e);
}

// Sees the events of the board's child widgets and of the frame before they do. Returning true
// keeps an event from its widget.
bool Pronostico::eventFilter(QObject* watched, QEvent* e) {
  const auto isFunctionKey = [](int key) { return key >= Qt::Key_F2 && key <= Qt::Key_F12; };
  if (watched == watchedFrame_) {
    // A frame stretched by the user gets the width back; the height keeps
    // what the user gave, never below the minimum.
    if (e->type() == QEvent::Resize && !applyingRule_) {
      // Stretching sends a burst of resize events. The flag lets the first one book the correction
      // and the others pass; the correction runs from the event loop, once the current resize has
      // been handled.
      applyingRule_ = true;
      QTimer::singleShot(0, this, [this] {
        applyingRule_ = false;
        if (watchedFrame_) {
          const QMargins m = FrameMargins(watchedFrame_);
          heightTwips_ = std::max(kMinHeightTwips, PixelsToTwipsY(watchedFrame_->height() - m.top() - m.bottom()));
          ApplyResizeRule();
        }
      });
    }
    return QWidget::eventFilter(watched, e);
  }
  // While the prediction is locked, nothing on the number grid changes it.
  const bool gridLocked = !grid_->isEnabled();
  // isEnabled is also false when the enclosing frame1_ is disabled, which is how SetNumbersEnabled
  // locks the grid.
  if (gridLocked && (watched == grid_ || watched == grid_->viewport())) {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::KeyPress:
        return true;
      default: break;
    }
  }
  switch (e->type()) {
    case QEvent::ShortcutOverride: {
      auto* k = static_cast<QKeyEvent*>(e);
      if (isFunctionKey(k->key())) {
        // Accepting the override makes Qt deliver the key as an ordinary press instead of running
        // a menu shortcut bound to it.
        e->accept();
        return true;
      }
      break;
    }
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      // The press is swallowed and the command runs on release, so that holding the key down does
      // not repeat it.
      if (isFunctionKey(k->key())) return true;
      if (watched == grid_) {
        const QString t = k->text();
        // Backspace is given as 8, a key with a single character as that character's code, and
        // everything else as 0.
        int ascii = k->key() == Qt::Key_Backspace ? 8 : (t.size() == 1 ? t.at(0).unicode() : 0);
        // Arrows and Tab are left to the grid, which moves its current cell by itself.
        if (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right || k->key() == Qt::Key_Up ||
            k->key() == Qt::Key_Down || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
          break;
        // Only a key that gives a character acts on the cell: a bare Shift,
        // Ctrl or Alt neither changes nor moves it.
        if (ascii == 0) return true;
        OnGridKey(ascii);
        return true;
      }
      if (watched == slider1_) {
        int v = slider1_->value();
        // Left and keypad minus lower the volume by 10, Right and keypad plus raise it by 10. The
        // result is kept in the slider's range, so 95 and one step up gives 100.
        if (k->key() == Qt::Key_Left || (k->key() == Qt::Key_Minus && (k->modifiers() & Qt::KeypadModifier)))
          v -= 10;
        else if (k->key() == Qt::Key_Right || (k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)))
          v += 10;
        slider1_->setValue(std::clamp(v, slider1_->minimum(), slider1_->maximum()));
        text1_->setText(QString::number(slider1_->value()));
        volumeTouched_ = true;
        ApplyVolume();
        return true;
      }
      break;
    }
    case QEvent::KeyRelease: {
      auto* k = static_cast<QKeyEvent*>(e);
      // Repeats of a held key also send releases, marked as auto repeat; only the real one counts.
      if (isFunctionKey(k->key()) && !k->isAutoRepeat()) {
        RunFunctionKey(k->key());
        return true;
      }
      if (k->key() == Qt::Key_F1 && links_.openHelp) {
        // The help page depends on where the key was pressed: the music page inside the music
        // panel, the board's page elsewhere.
        links_.openHelp(frame3_->isAncestorOf(qobject_cast<QWidget*>(watched)) ? kHelpMusic : kHelpBoard);
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      if (watched == grid_->viewport()) {
        auto* m = static_cast<QMouseEvent*>(e);
        // The release is not swallowed, so the grid still receives it after the handler; moves
        // over the grid end here instead.
        OnGridRelease(m->button(), m->position().toPoint());
      }
      break;
    case QEvent::MouseMove:
      if (watched == grid_->viewport()) {
        auto* m = static_cast<QMouseEvent*>(e);
        OnGridMove(m->buttons(), m->position().toPoint());
        return true;
      }
      if (watched == slider1_) {
        text1_->setText(QString::number(slider1_->value()));
        volumeTouched_ = true;
        ApplyVolume();
      }
      if (watched == this || watched == frame1_)
        setCursor(s_.run.DevelopmentRunning == 1 ? Qt::WaitCursor : Qt::ArrowCursor);
      break;
    default: break;
  }
  return QWidget::eventFilter(watched, e);
}

// --- music ---

void Pronostico::FillMusicList() {
  FlexGrid* g = musicList_;
  g->SetCols(1);
  g->SetColWidth(0, 2500);
  g->SetColAlignment(0, FlexGrid::AlignCenterCenter);
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  const QDir dir(QString::fromStdString(s_.Path("midi").string()));
  // A missing folder gives an empty list, and the text below then explains where to put the files.
  const QStringList files = dir.exists() ? dir.entryList(QDir::Files, QDir::Name) : QStringList();
  musicFileCount_ = static_cast<int>(files.size());
  g->SetRows(0);
  for (const QString& f : files) {
    const QString lower = f.toLower();
    if (!lower.endsWith("mid")) continue;
    // Only the name is shown: "valzer.mid" appears as "valzer", and PlayMusicRow adds the folder
    // and the ending back.
    g->AddItem(lower.left(lower.size() - 4));
    g->SetRowHeight(g->Rows() - 1, 225);
  }
  for (int r = 0; r < g->Rows(); ++r) {
    g->SetRow(r);
    g->SetCol(0);
    g->SetCellBackColor(r % 2 ? RgbLong(255, 192, 192) : RgbLong(255, 224, 192));
  }
  if (g->Rows() > 0) g->SetRow(0);
  // An empty list says where the tunes go.
  const bool none = g->Rows() == 0;
  musicStatus_->setText(none ? "Nessun brano: copiare i file MIDI (.mid) nella cartella midi del programma"
                             : QString());
  musicStatus_->setToolTip(none ? QDir::toNativeSeparators(dir.absolutePath()) : QString());
}

MidiOutput& Pronostico::MusicOutput() {
  // Created at first use and kept until the program ends, so it outlasts any player that was built
  // on it.
  static MidiOutput output;
  return output;
}

void Pronostico::PlayMusicRow(int row) {
  if (row < 0 || row >= musicList_->Rows()) return;
  // The player is made only when a tune is first asked for. A volume chosen before that has had no
  // player to act on, so it is applied now.
  if (!player_) {
    player_ = std::make_unique<MidiPlayer>(MusicOutput());
    ApplyVolume();
  }
  // The clicked file, or the next one when the clicked one cannot be played.
  std::string error;
  bool playing = false;
  // Tries at most two rows: a click on row 3 tries 3, then 4 if that fails, and stops earlier at
  // the end of the list or at the first success.
  for (int r = row; r <= row + 1 && r < musicList_->Rows() && !playing; ++r) {
    s_.board.MusicFileName = "midi\\" + musicList_->TextMatrix(r, 0).toStdString() + ".mid";
    playing = player_->Play(s_.Path(s_.board.MusicFileName).string(), error);
    if (!playing && error == "no audio output") break;  // no next file would fare better
  }
  if (playing) {
    musicStatus_->clear();
  } else if (musicStatus_->text() != kAudioUnavailable) {
    musicStatus_->setText(kAudioUnavailable);
  }
}

void Pronostico::CloseMusic() {
  // The player is kept after stopping, so the next tune reuses it along with its volume.
  if (player_) player_->Stop();
}

void Pronostico::ApplyVolume() {
  // The slider sets the program's own player; the system mixer is never touched.
  if (!player_ || slider1_->maximum() <= slider1_->minimum()) return;
  if (!volumeTouched_) return;  // full volume until the user moves the slider
  // The volume is the slider's share of its range: 25 on a range from 0 to 100 gives 0.25.
  player_->SetVolume(static_cast<double>(slider1_->value() - slider1_->minimum()) /
                     (slider1_->maximum() - slider1_->minimum()));
}

}  // namespace kvt
