/*
 * Runs the modal editor in which one quadro at a time is edited in the filter-column grid, while
 * logic, activation, limits and OR targets are written straight into the filter tables. Load
 * copies all the quadri tables first, so that Closing can put them back when the window is left
 * without OK. Edits set the kit's RecountPending and then call RefreshAfterEdit, which stores the
 * grid and asks the services for a recount when live recount is on. SelectQuadro and AllowClose
 * commit the grid with checks before it is replaced or the window closes. Flags such as loading_
 * and limitListsFilling_ separate program-made widget changes from the user's.
 */
#include "conditions/editors/quadri/ui/col_and_or.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

#include "conditions/editors/filtercolumns/filter_matrix_file.h"
#include "conditions/editors/filtercolumns/ui/filter_column_grid.h"
#include "conditions/editors/filtercolumns/ui/filter_column_kit.h"
#include "conditions/editors/filtercolumns/ui/filter_import_choosers.h"
#include "conditions/editors/filtercolumns/ui/filter_import_dialogs.h"
#include "conditions/editors/filtercolumns/ui/filter_range_dialogs.h"
#include "conditions/editors/filtercolumns/ui/filter_statistics_panels.h"
#include "conditions/editors/rule_editor_services.h"
#include "conditions/engine/run_utilities.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "system/current_system.h"
#include "system/ui/saved_files_list.h"

namespace kvt {

namespace {

// Positions and sizes in this window are in twips and are converted just before they reach Qt. The
// width is fixed and the height is a minimum; resizeEvent enforces both.
constexpr int kWidthTwips = 11275;
constexpr int kMinHeightTwips = 8685;
constexpr int kPanelLeft = 6150;
constexpr int kPanelWidth = 5000;
constexpr std::int32_t kRed = RgbLong(255, 0, 0);
constexpr std::int32_t kCyan = RgbLong(0, 255, 255);
constexpr std::int32_t kGrey = RgbLong(159, 159, 159);
constexpr std::int32_t kWhite = RgbLong(255, 255, 255);
constexpr std::int32_t kYellow = RgbLong(255, 255, 0);

// The first number is the button's slot in buttons_, which the connections use. The order of the
// rows is the order in which resizeEvent lays the buttons out, so moving a row moves the button
// without changing its command.
constexpr EditorButtonDef kButtons[] = {
    {0, "Elimina", " Elimina la colonnina evidenziata ", true},
    {13, "Elimina dalla alla..", "Elimina colonne dalla alla..", true},
    {14, "Sostituzione", "  Sostituzione dei Segni  ", true},
    {7, "Salva", "Salva le colonne del quadro ", true},
    {6, " Apri ", "", true},
    {12, "Punteggio", "  Modifica Punteggio  ", true},
    {2, "Statistiche", " Statistiche sulla colonna evidenziata ", true},
    {9, "Per Anno", " Analisi statistica per Anno  ", true},
    {8, "Frequenza", "  Frequenza Numeri  ", true},
    {3, "Ricerca", "  Impostazione di ricerca dell'archivio  ", true},
    {5, "Distribuzione", "  Distribuzione ò previsioni sul sistema in corso  ", true},
    {1, "OK", "", true},
    {4, "Annulla ", "", true},
};

// The entries "0".."top" of a frame's two lists; lists that hold them
// already are left as they are (a keypad click refills after every edit).
void FillLimitEntries(QComboBox* lo, QComboBox* hi, int top) {
  // A list up to `top` has top + 1 entries, so an entry's index equals the limit it stands for:
  // with top = 3 the entries are "0" to "3" and index 2 means 2. Callers rely on this when they
  // pass a stored limit to setCurrentIndex.
  if (lo->count() == top + 1 && hi->count() == top + 1) return;
  QStringList entries;
  for (int v = 0; v <= top; ++v) entries << QString::number(v);
  for (QComboBox* c : {lo, hi}) {
    c->clear();
    c->addItems(entries);
  }
}

}  // namespace

ColAndOr::ColAndOr(ProgramState& state, RuleEditorServices& services, QWidget* parent)
    : RuleEditorDialog(state, services, kLeftSlot, kTopSlot, parent) {
  setObjectName("ColAndOr");
  setModal(true);
  setSizeGripEnabled(true);

  panel_ = new QWidget(this);
  panel_->setObjectName("PannelloQuadri");
  kitOwner_ = std::make_unique<FilterColumnKit>(state, kQuadroFilterGrid, this, panel_);
  kit_ = kitOwner_.get();
  kit_->setParent(nullptr);  // owned here, deleted before the widgets go
  kit_->refreshAfterEdit = [this] { RefreshAfterEdit(); };
  // Writing a row can change how many columns the quadro has, and that number is the upper bound
  // of all four limit lists, so they are refilled after each write.
  kit_->afterRowWrite = [this] {
    FillHitsLimitLists();
    FillAcceptedLimitLists();
  };
  kit_->afterPresenceEdit = kit_->afterRowWrite;

  auto* presenceFrame = new QGroupBox("Presenze:", panel_);
  presenceFrame->setObjectName("Fram0");
  presenceFrame->setGeometry(TwipsRect(0, 2150, 3900, 660));
  // The frame is created after the kit, so without lower() it would stack above any overlapping
  // widget the kit has already put in the panel.
  presenceFrame->lower();
  kit_->CountLabel()->setGeometry(TwipsRect(4050, 2350, 900, 360));
  kit_->CountLabel()->setFont(WindowsFont("Arial", 12, true));

  // Limits: "Colonne Indovinate:" (lists 0, 1) and "Punti Tra:" (2, 3).
  const char* frames[2] = {"Colonne Indovinate:", "Punti Tra:"};
  const char* frameNames[2] = {"Frame11", "Frame2"};
  for (int f = 0; f < 2; ++f) {
    auto* box = new QGroupBox(frames[f], panel_);
    box->setObjectName(frameNames[f]);
    box->setGeometry(TwipsRect(2520 * f, 2880, 2460, 1080));
    for (int m = 0; m < 2; ++m) {
      // Lists are numbered by frame and then by Min/Max: the first frame gets 0 and 1, the second
      // 2 and 3. LimitChosen splits the number again with / 2 and % 2.
      const int i = (f == 0 ? 0 : 2) + m;
      auto* caption = new QLabel(m == 0 ? "Min:" : "Max:", box);
      caption->setGeometry(TwipsRect(90 + 1170 * m, 240, 600, 220));
      auto* combo = new QComboBox(box);
      combo->setObjectName(QString("Combo1%1").arg(i));
      combo->setGeometry(TwipsRect(90 + 1170 * m, 460, 1110, 300));
      combo->installEventFilter(this);
      connect(combo, &QComboBox::currentIndexChanged, this, [this, i](int pos) { LimitChosen(i, pos); });
      combos_[static_cast<std::size_t>(i)] = combo;
      // texstat11/texstat22 with the accepted lists, texstat1/texstat2 with the hits.
      auto* label = new QLabel(box);
      // The labels are stored the other way round from the lists: the first frame has labels 2 and
      // 3, the second 0 and 1. For example, list 1 (accepted, Max) sits above label 3.
      const int li = f == 0 ? 2 + m : m;
      label->setObjectName(f == 0 ? (m == 0 ? "texstat11" : "texstat22") : (m == 0 ? "texstat1" : "texstat2"));
      label->setGeometry(TwipsRect(90 + 1170 * m, 790, 1110, 240));
      limitLabels_[static_cast<std::size_t>(li)] = label;
    }
  }

  auto* logicFrame = new QGroupBox("Logica del quadro:", panel_);
  logicFrame->setObjectName("Fram1");
  logicFrame->setGeometry(TwipsRect(0, 4020, 2460, 560));
  for (int i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(i == 0 ? "AND" : "OR", logicFrame);
    option->setObjectName(QString("Option1%1").arg(i));
    option->setGeometry(TwipsRect(120 + 1150 * i, 250, 1000, 260));
    options_[static_cast<std::size_t>(i)] = option;
  }
  // The two radio buttons share a parent and so exclude each other. A change either way toggles
  // the AND button, and one connection reports it once; connecting both would recount twice.
  connect(options_[0], &QRadioButton::toggled, this, [this] {
    if (loading_) return;
    kit_->RecountPending = true;
    RefreshAfterEdit();
  });
  auto* activeFrame = new QGroupBox(panel_);
  activeFrame->setObjectName("Fram5");
  activeFrame->setGeometry(TwipsRect(2520, 4020, 2460, 560));
  checkCol_ = new QCheckBox("Attivazione", activeFrame);
  checkCol_->setObjectName("CheckCol");
  checkCol_->setGeometry(TwipsRect(120, 200, 1800, 300));
  connect(checkCol_, &QCheckBox::toggled, this, [this](bool on) {
    if (loading_) return;
    state_.filters.QuadroActive[currentQuadro_] = on ? 1 : 0;
    // The box stays disabled until the refresh has returned, so a second click cannot change the
    // activation in the middle of it.
    checkCol_->setEnabled(false);
    kit_->RecountPending = true;
    RefreshAfterEdit();
    checkCol_->setEnabled(true);
  });

  progress_ = RecountProgressFrame::BuildPanel(panel_, 0, 4640);
  help_ = new QToolButton(panel_);
  help_->setObjectName("ImageHelp");
  help_->setText("?");
  help_->setToolTip(" Help ");
  help_->setGeometry(TwipsRect(4600, 4700, 330, 330));
  connect(help_, &QToolButton::clicked, this, [this] { services_.ShowHelp(0); });

  frame4_ = new QGroupBox("Quadri in OR da indovinare:", this);
  frame4_->setObjectName("Frame4");
  orGrid_ = new FlexGrid(frame4_);
  orGrid_->setObjectName("MSFQuadro");
  orGrid_->viewport()->installEventFilter(this);
  // Tracking delivers mouse moves with no button held. eventFilter needs them to finish a drag for
  // which no Click arrived.
  orGrid_->viewport()->setMouseTracking(true);
  connect(orGrid_, &FlexGrid::Click, this, [this] { OrTargetClick(); });
  connect(orGrid_, &FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers modifiers) {
    if (!ListKeyOpens(key, modifiers)) return;
    ToggleOrTarget();
    kit_->RecountPending = true;
    RefreshAfterEdit();
  });

  framSelector_ = new QGroupBox(" quadro attivo:", this);
  framSelector_->setObjectName("Fram3");
  selector_ = new FlexGrid(framSelector_);
  selector_->setObjectName("MSFlQuadri");
  connect(selector_, &FlexGrid::Click, this, [this] { SelectQuadro(selector_->Col()); });
  // Any key may call this, because SelectQuadro ignores column 0 and the quadro already shown.
  connect(selector_, &FlexGrid::KeyDown, this, [this](int, Qt::KeyboardModifiers) { SelectQuadro(selector_->Col()); });

  MakeEditorButtons(this, kButtons, static_cast<int>(std::size(kButtons)), buttons_.data(),
                    static_cast<int>(buttons_.size()));
  connect(buttons_[1], &QPushButton::clicked, this, [this] { CloseWith(true); });
  connect(buttons_[4], &QPushButton::clicked, this, [this] { CloseWith(false); });
  connect(buttons_[0], &QPushButton::clicked, this, [this] {
    if (kit_->DeleteSelectedRows() == 2) return;
    kit_->RecountPending = true;
    FillHitsLimitLists();
    FillAcceptedLimitLists();
    RefreshAfterEdit();
  });
  connect(buttons_[7], &QPushButton::clicked, this, [this] { SaveMatrix(); });
  connect(buttons_[13], &QPushButton::clicked, this, [this] { OpenRangeDialog(false); });
  connect(buttons_[14], &QPushButton::clicked, this, [this] { OpenRangeDialog(true); });
  connect(buttons_[6], &QPushButton::clicked, this, [this] { ImportColumns(); });
  connect(buttons_[12], &QPushButton::clicked, this, [this] { ChangePoints(); });
  connect(buttons_[2], &QPushButton::clicked, this, [this] { ShowColumnStatistics(2); });
  connect(buttons_[9], &QPushButton::clicked, this, [this] { ShowColumnStatistics(9); });
  connect(buttons_[8], &QPushButton::clicked, this, [this] { ShowNumberFrequencyPanel(); });
  connect(buttons_[3], &QPushButton::clicked, this, [this] { OpenSearchSettings(); });
  connect(buttons_[5], &QPushButton::clicked, this, [this] { ShowDistributionPanel(); });
  buttons_[3]->hide();  // shown with the highlighted-column panel
  // The panels must exist before the window gets its size, since resizeEvent moves their frames
  // without testing panels_.
  panels_ = new FilterStatisticsPanels(state, kQuadroFilterPanels, *kit_, this, nullptr);
  panels_->HideOnSurfaceClick(this);

  resize(TwipsSize(kWidthTwips, kMinHeightTwips));
  // Load comes last because it fills widgets created throughout the constructor.
  Load();
}

// The services forget the window first, so they hold no reference to it while it is being taken
// apart. The kit goes next, while all other members are still whole, because its callbacks capture
// `this`.
ColAndOr::~ColAndOr() {
  services_.ForgetWindow(*this);
  kitOwner_.reset();
}

FilterColumnGrid* ColAndOr::MSFGrande() const { return kit_->MSFGrande(); }

std::string ColAndOr::QuadriModeTag() const { return "oror" + Str(currentQuadro_); }

void ColAndOr::Load() {
  // Setting the box and the radio buttons below emits toggled; with loading_ on, those handlers
  // return without writing to the tables or asking for a recount.
  loading_ = true;
  ProgramState& s = state_;
  if (s.system.OrthogonalChoice > 0) buttons_[5]->setEnabled(false);
  RestoreFormPosition(this, s.positions, kLeftSlot, kTopSlot);
  currentQuadro_ = 1;
  // Every quadri table as it is now comes back if the window is left
  // without OK; the backup file is written all the same.
  opening_ = CopyQuadriTables(s.filters);
  (void)SaveQuadriBackup(s);  // `opening_` is what comes back: a failed write loses nothing
  SetUpQuadriGrids();
  kit_->RowChangeSuppressed = true;
  LoadQuadro();
  PaintQuadroSelector();
  kit_->KeepCurrentRowVisible();
  kit_->ShowCurrentFilterColumn();
  // A first quadro whose row 1 has no accepted points starts out active, so columns typed into it
  // count without ticking the box. The copy in opening_ was taken before this, so leaving without
  // OK undoes it.
  if (s.filters.QuadroActive[1] != 1 && TrimLeft(kit_->Rows().Row(1).pointsAccepted).empty())
    s.filters.QuadroActive[1] = 1;
  checkCol_->setChecked(s.filters.QuadroActive[1] == 1);
  // Without immediate recount liveRecount_ stays false, and edits only leave RecountPending set.
  // Opening the window is not an edit, so the flag is cleared here.
  if (s.system.ImmediateRecount == 1) {
    liveRecount_ = true;
    progress_.frame->show();
    kit_->RecountPending = false;
    progress_.ShowColumns(s.columns.SystemColumnCount());
  }
  FillHitsLimitLists();
  FillAcceptedLimitLists();
  kit_->MSFQuadrante()->SetRow(0);
  kit_->MSFQuadrante()->SetCol(0);
  orGrid_->SetCol(0);
  kit_->RowChangeSuppressed = false;
  loading_ = false;
}

void ColAndOr::SetUpQuadriGrids() {
  kit_->SetUpGrids();
  kit_->PlacePads(QRect(kPanelLeft - kPanelLeft, 60, kPanelWidth - 20, 2040), QRect(90, 2400, 3720, 360));
  FilterColumnGrid* grid = kit_->MSFGrande();
  grid->SetColWidth(0, 500);
  grid->SetColWidth(1, 4400);
  grid->SetColWidth(2, 900);

  selector_->SetRows(1);
  // One column more than there are quadri, so that column q is quadro q. Column 0 stands for no
  // quadro, and resizeEvent shrinks it to one twip.
  selector_->SetCols(21);
  selector_->SetFixedRows(0);
  selector_->SetFixedCols(0);
  selector_->SetRowHeight(0, 370);
  selector_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  selector_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int q = 1; q <= 20; ++q) {
    selector_->SetTextMatrix(0, q, QString::fromStdString(state_.tables.QuadroLetters[q]));
    selector_->SetColAlignment(q, FlexGrid::AlignCenterCenter);
  }
  selector_->SetRow(0);
  selector_->SetCol(0);

  orGrid_->SetRows(1);
  // Here column 0 is a real choice: cell c stands for c quadri in OR to be guessed, from 0 to 20.
  orGrid_->SetCols(21);
  orGrid_->SetFixedRows(0);
  orGrid_->SetFixedCols(0);
  orGrid_->SetRowHeight(0, 380);
  orGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  orGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int c = 0; c <= 20; ++c) {
    orGrid_->SetTextMatrix(0, c, QString::number(c));
    orGrid_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  // All cells can be chosen until AllowClose lowers the limit to the number of active quadri in
  // OR.
  orTargetLimit_ = 20;
  PaintOrTargetGrid();
}

// The current quadro's tables into the grid.
void ColAndOr::LoadQuadro() {
  FilterColumnGrid* grid = kit_->MSFGrande();
  grid->hide();
  const int n = LoadQuadroIntoGrid(state_.filters, currentQuadro_, kit_->Rows());
  kit_->RowsReplaced();
  FilterColumnEdit& e = kit_->Edit();
  e.CurrentRow = e.LastUsedRow = n;
  // Both callers already have row changes suppressed, so the former value is restored instead of
  // false. Otherwise their later steps would run with row handling switched on too early. loading_
  // is treated the same way below.
  const bool suppressed = kit_->RowChangeSuppressed;
  kit_->RowChangeSuppressed = true;
  grid->SetCol(1);
  // An empty quadro gives n = 0, yet the grid still needs a selected row, so row 1 is taken while
  // CurrentRow and LastUsedRow stay 0.
  grid->SetRow(std::max(1, n));
  kit_->RowChangeSuppressed = suppressed;
  const bool loading = loading_;
  loading_ = true;
  checkCol_->setChecked(state_.filters.QuadroActive[currentQuadro_] == 1);
  ShowQuadroLogic();
  loading_ = loading;
  grid->show();
}

// The colour depends on the stored tables and not on the grid: 0 for a quadro without columns,
// white for one with columns but inactive, grey for an active one. Red for the quadro shown
// overrides all of these.
void ColAndOr::PaintQuadroSelector() {
  const FiltersState& f = state_.filters;
  for (int q = 1; q <= 20; ++q) {
    std::int32_t colour = 0;
    if (f.QuadroColumnCount[q] >= 1) colour = f.QuadroActive[q] == 0 ? kWhite : kGrey;
    if (q == currentQuadro_) colour = kRed;
    selector_->SetCellBackColorAt(0, q, colour);
  }
  setWindowTitle(QString::fromStdString("Quadro  = " + state_.tables.QuadroLetters[currentQuadro_] +
                                        "       colonne filtro AND OR"));
}

void ColAndOr::ShowQuadroLogic() {
  const bool loading = loading_;
  loading_ = true;
  // A stored logic of 1 is AND; any other value shows as OR. LogicChosen writes back 1 or 0
  // accordingly.
  options_[state_.filters.QuadroLogic[currentQuadro_] == 1 ? 0 : 1]->setChecked(true);
  loading_ = loading;
}

Byte ColAndOr::LogicChosen() const { return options_[0]->isChecked() ? 1 : 0; }

void ColAndOr::SelectQuadro(int q) {
  if (q < 1 || q > 20 || q == currentQuadro_) return;
  ProgramState& s = state_;
  selector_->hide();
  s.filters.QuadroLogic[currentQuadro_] = LogicChosen();
  // The commit must succeed before currentQuadro_ changes, because LoadQuadro overwrites the grid
  // and uncommitted rows exist only there. If it is refused, the same quadro stays open for
  // correction and the selector, hidden above, has to be shown again.
  if (!CommitQuadro(s, currentQuadro_, kit_->Rows(), *this)) {
    selector_->show();
    return;
  }
  // A run going on develops its own snapshot: one more run follows.
  if (liveRecount_ && services_.JobRunning()) services_.RecountAfterChange(*this);
  currentQuadro_ = q;
  kit_->RowChangeSuppressed = true;
  kit_->ClearQuadroGrids();
  LoadQuadro();
  PaintQuadroSelector();
  kit_->KeepCurrentRowVisible();
  // An empty quadro becomes active when it is opened, as in Load. The box is ticked under loading_
  // so that this does not count as a user's change.
  if (TrimLeft(kit_->Rows().Row(1).pointsAccepted).empty()) {
    s.filters.QuadroActive[q] = 1;
    loading_ = true;
    checkCol_->setChecked(true);
    loading_ = false;
  }
  kit_->RowChangeSuppressed = false;
  if (kit_->MSFGrande()->Row() == 1) {
    kit_->ShowCurrentFilterColumn();
    RefreshAfterEdit();
  }
  ShowQuadroLogic();
  selector_->show();
  selector_->setFocus();
  FillHitsLimitLists();
  FillAcceptedLimitLists();
  const int row = kit_->Edit().CurrentRow;
  // Puts the current row some way down the view: row 40 makes row 25 the top one, while rows up to
  // 25 leave the grid at its start.
  kit_->MSFGrande()->SetTopRow(row < 26 ? 1 : row - 15);
}

// ------------------------------------------------------------- limits

void ColAndOr::FillAcceptedLimitLists() {
  const int n = QuadroLimitColumns(kit_->Rows());
  FiltersState& f = state_.filters;
  // Clearing and refilling a list emits index changes. Without this flag LimitChosen would take
  // them for choices and overwrite the stored limits, for example with 0 when the first entry is
  // added.
  limitListsFilling_ = true;
  // The limits are adjusted to the present number of columns before the lists are set, so the
  // indexes chosen below come from the adjusted values.
  LowerQuadroLimits(f, currentQuadro_, n);
  FillLimitEntries(combos_[0], combos_[1], n);
  combos_[0]->setCurrentIndex(f.QuadroAcceptedMin[currentQuadro_]);
  combos_[1]->setCurrentIndex(f.QuadroAcceptedMax[currentQuadro_]);
  limitLabels_[2]->setText("Min= 0");
  limitLabels_[3]->setText(QString::fromStdString("Max=" + Str(n)));
  limitListsFilling_ = false;
}

void ColAndOr::FillHitsLimitLists() {
  // The hits run up to five for each column: with 4 columns t is 20 and each list has 21 entries,
  // "0" to "20".
  const int t = 5 * QuadroLimitColumns(kit_->Rows());
  FiltersState& f = state_.filters;
  limitListsFilling_ = true;
  LowerQuadroLimits(f, currentQuadro_, QuadroLimitColumns(kit_->Rows()));
  FillLimitEntries(combos_[2], combos_[3], t);
  combos_[2]->setCurrentIndex(f.QuadroHitsMin[currentQuadro_]);
  combos_[3]->setCurrentIndex(f.QuadroHitsMax[currentQuadro_]);
  limitLabels_[0]->setText("Min= 0");
  limitLabels_[1]->setText(QString::fromStdString("Max=" + Str(t)));
  limitListsFilling_ = false;
}

bool ColAndOr::LimitListFocused() const {
  for (QComboBox* c : combos_)
    if (c->hasFocus()) return true;
  return false;
}

void ColAndOr::LimitChosen(int i, int position) {
  // Qt reports index -1 when a list has no current entry; that is no limit and must not reach the
  // tables.
  if (limitListsFilling_ || position < 0) return;
  // For example, i = 3 gives kind 1 and which 1, the upper hits limit; i = 0 gives the lower
  // accepted limit.
  const int kind = i / 2, which = i % 2;
  FiltersState& f = state_.filters;
  (kind == 0 ? (which == 0 ? f.QuadroAcceptedMin : f.QuadroAcceptedMax)
             : (which == 0 ? f.QuadroHitsMin : f.QuadroHitsMax))[currentQuadro_] = static_cast<Integer>(position);
  QComboBox* lo = combos_[static_cast<std::size_t>(2 * kind)];
  QComboBox* hi = combos_[static_cast<std::size_t>(2 * kind + 1)];
  // Keeps Min at or below Max. With 2 and 4 set, choosing Min 5 moves Max to 5; that change
  // re-enters this method with the other list, finds 5 and 5, and asks for the recount. Returning
  // here avoids a second one.
  if (lo->currentIndex() > hi->currentIndex()) {
    // The other list follows; its own choice writes its entry and recounts.
    (which == 0 ? hi : lo)->setCurrentIndex(position);
    return;
  }
  // Only a choice made while one of the lists has the focus is treated as the user's and
  // recounted; a change made by code elsewhere just updates the table.
  if (LimitListFocused()) {
    kit_->RecountPending = true;
    RefreshAfterEdit();
  }
}

// ------------------------------------------------------------- OR targets

void ColAndOr::PaintOrTargetGrid() {
  for (int c = 0; c <= orTargetLimit_; ++c)
    orGrid_->SetCellBackColorAt(0, c, state_.filters.QuadriOrToGuess[c] == 1 ? kCyan : 0);
}

void ColAndOr::ToggleOrTarget() {
  const int c = orGrid_->Col();
  // After a refused OK the limit may be below 20, and cells beyond it no longer respond.
  if (c < 0 || c > orTargetLimit_) return;
  MarkSystemChanged(state_);
  Byte& target = state_.filters.QuadriOrToGuess[c];
  target = target == 1 ? 0 : 1;
  orGrid_->SetCellBackColorAt(0, c, target == 1 ? kCyan : 0);
}

void ColAndOr::OrTargetClick() {
  // A drag has already set or cleared the cell under the mouse. Toggling it again on the Click
  // that follows would undo the drag, so this click only clears the mark and refreshes; the drag
  // itself left RecountPending set.
  if (orTargetDragMark_) {
    orTargetDragMark_ = false;
  } else {
    ToggleOrTarget();
    kit_->RecountPending = true;
  }
  RefreshAfterEdit();
}

bool ColAndOr::eventFilter(QObject* watched, QEvent* event) {
  if (watched == orGrid_->viewport() && event->type() == QEvent::MouseMove) {
    const auto* m = static_cast<QMouseEvent*>(event);
    // Left of or beyond the columns there is no cell, and the negative result must not be used as
    // an index into the targets.
    const int c = orGrid_->columnAt(m->position().toPoint().x());
    if (c < 0) return false;
    orGrid_->SetCol(c);
    Byte& target = state_.filters.QuadriOrToGuess[c];
    if (m->buttons() & Qt::LeftButton) {
      // The mark is set only when a cell really changes. Dragging left from an unset cell 2 to
      // cell 4 sets the cells passed over and marks the drag; moving over cells already set leaves
      // the next click an ordinary toggle.
      if (target != 1) orTargetDragMark_ = true;
      target = 1;
      orGrid_->SetCellBackColorAt(0, c, kCyan);
      kit_->RecountPending = true;
    } else if (m->buttons() & Qt::RightButton) {
      if (target != 0) orTargetDragMark_ = true;
      target = 0;
      orGrid_->SetCellBackColorAt(0, c, 0);
      kit_->RecountPending = true;
    } else if (orTargetDragMark_) {
      // The button is up but the mark is still there, so no Click ended the drag. This first move
      // without a button does the refresh in its place.
      OrTargetClick();
    }
    // False lets the grid handle the move as well.
    return false;
  }
  return RuleEditorDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------- layout

void ColAndOr::resizeEvent(QResizeEvent* event) {
  RuleEditorDialog::resizeEvent(event);
  const int w = TwipsToPixelsX(kWidthTwips);
  const int minH = TwipsToPixelsY(kMinHeightTwips);
  // A wrong size is corrected by resizing again. That brings a new resize event, which does the
  // layout, so this one stops here.
  if (width() != w || height() < minH) {
    resize(w, std::max(height(), minH));
    return;
  }
  const int h = PixelsToTwipsY(height());
  kit_->MSFGrande()->setGeometry(TwipsRect(0, 0, kPanelLeft - 60, h - 2400));
  panel_->setGeometry(TwipsRect(kPanelLeft, 0, kPanelWidth, h - 2400));
  frame4_->setGeometry(TwipsRect(60, h - 2300, kWidthTwips - 180, 780));
  orGrid_->setGeometry(TwipsRect(90, 270, kWidthTwips - 360, 420));
  framSelector_->setGeometry(TwipsRect(60, h - 1450, 8400, 720));
  selector_->setGeometry(TwipsRect(90, 250, 8220, 400));
  // Twenty cells of 408 twips plus the one-twip column 0 take 8161 of the 8220 available, so
  // nothing has to scroll; the scroll bars are switched off. The OR cells below follow the same
  // idea: 21 of 516 take 10836 of 10915.
  const int cell = (8220 - 60) / 20;
  selector_->SetColWidth(0, 1);
  for (int q = 1; q <= 20; ++q) selector_->SetColWidth(q, cell);
  const int orCell = (kWidthTwips - 420) / 21;
  for (int c = 0; c <= 20; ++c) orGrid_->SetColWidth(c, orCell);
  buttons_[1]->setGeometry(TwipsRect(8580, h - 1300, 1260, 420));
  buttons_[4]->setGeometry(TwipsRect(9900, h - 1300, 1260, 420));
  // The other commands in rows under the limits, then along the bottom.
  const int rowH = 360, gap = 45;
  int x = kPanelLeft, y = 5320, right = kPanelLeft + kPanelWidth;
  bool bottom = false;
  // The buttons flow from left to right and wrap at `right`. Button 3 keeps its place even while
  // hidden, so showing it later moves nothing.
  for (const EditorButtonDef& d : kButtons) {
    if (d.index == 1 || d.index == 4) continue;
    QPushButton* b = buttons_[static_cast<std::size_t>(d.index)];
    const int bw = std::max(PixelsToTwipsX(b->sizeHint().width()), 900);
    if (x + bw > right) {
      x = kPanelLeft;
      y += rowH + gap;
    }
    // At the minimum height h is about 8685, so a row must end by 6355. Rows at 5320 and 5725 fit,
    // the next at 6130 would end at 6490, and the flow continues at the window's bottom edge, over
    // its whole width.
    if (!bottom && y + rowH > h - 2330) {  // no room left above the OR targets
      bottom = true;
      y = h - 690;
      x = 60;
      right = kWidthTwips - 120;
    }
    b->setGeometry(TwipsRect(x, y, bw, rowH));
    x += bw + gap;
  }
  // The panels lie over the big grid.
  panels_->HighlightedFrame()->move(TwipsToPixelsX(60), std::max(0, TwipsToPixelsY(h - 5100)));
  panels_->DistributionFrame()->move(TwipsToPixelsX(4500), std::max(0, TwipsToPixelsY(h - 5100)));
  panels_->FramFrequenza()->move(TwipsToPixelsX(60), std::max(0, TwipsToPixelsY(h - 6540)));
}

// ------------------------------------------------------------- recount

Byte ColAndOr::RecountOwnerCode() const { return recount_owner::ColAndOr; }

// For the length of a run, quadri without columns are switched off in the tables themselves. The
// user's own settings are kept in activeBeforeRun_, and RunFinished must put them back.
void ColAndOr::PrepareRun() {
  FiltersState& f = state_.filters;
  for (int q = 1; q <= 20; ++q) {
    activeBeforeRun_[static_cast<std::size_t>(q)] = f.QuadroActive[q];
    if (f.QuadroColumnCount[q] == 0) f.QuadroActive[q] = 0;
  }
  runPrepared_ = true;
  progress_.StartRun();
}

void ColAndOr::ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) {
  progress_.ShowProgress(RecountOwnerCode(), done, total, columns);
}

void ColAndOr::RunFinished() {
  FiltersState& f = state_.filters;
  // Without a preceding PrepareRun the saved array holds nothing current, and copying it would
  // overwrite the real activation flags.
  if (runPrepared_)
    for (int q = 1; q <= 20; ++q) f.QuadroActive[q] = activeBeforeRun_[static_cast<std::size_t>(q)];
  runPrepared_ = false;
  // A change of the box during the run is not lost.
  f.QuadroActive[currentQuadro_] = checkCol_->isChecked() ? 1 : 0;
}

void ColAndOr::RunLiveRecount() {
  // Only the quadro shown is rebuilt; a run going on develops the snapshot
  // taken at its start, so this asks for one more.
  state_.filters.QuadroLogic[currentQuadro_] = LogicChosen();
  StoreGridInQuadro(state_.filters, currentQuadro_, kit_->Rows(), kit_->Edit().LastUsedRow);
  services_.RecountAfterChange(*this);
}

// The common end of every edit. The flag is cleared before the recount is requested, so a change
// arriving meanwhile can set it again. Without live recount it stays set, and SettlePendingRecount
// passes it on when the window closes.
void ColAndOr::RefreshAfterEdit() {
  if (kit_->RecountPending && liveRecount_) {
    kit_->RecountPending = false;
    RunLiveRecount();
  }
  if (!services_.JobRunning() && !panels_->DistributionFrame()->isHidden()) panels_->ShowSystemDistribution();
  if (!panels_->HighlightedFrame()->isHidden()) panels_->ShowHighlightedColumnStatistics();
}

// ------------------------------------------------------------- statistics

void ColAndOr::ShowColumnStatistics(int view) {
  buttons_[3]->show();
  panels_->StatisticsView = view;
  // The frequency and highlighted-column panels both lie at the left edge over the grid and would
  // cover each other, so showing one hides the other.
  panels_->FramFrequenza()->hide();
  panels_->ShowHighlightedColumnStatistics();
  kit_->KeepCurrentRowVisible();
}

void ColAndOr::ShowNumberFrequencyPanel() {
  buttons_[3]->hide();
  panels_->HighlightedFrame()->hide();
  panels_->FramFrequenza()->show();
  panels_->FramFrequenza()->raise();
  panels_->ShowNumberFrequency();
}

void ColAndOr::OpenSearchSettings() {
  // The search settings may rebuild the working archive.
  services_.OpenSearchSettings();
  panels_->ShowHighlightedColumnStatistics();
  kit_->KeepCurrentRowVisible();
}

void ColAndOr::ShowDistributionPanel() {
  const SystemState& sys = state_.system;
  // The distribution needs a developed system: either immediate recount with a RecalcMode of at
  // least 2, or the statistics switch. Immediate recount with RecalcMode 1 and the switch at 0
  // gives only the warning.
  if ((sys.ImmediateRecount != 0 && sys.RecalcMode >= 2) || sys.StatisticsSwitch != 0) {
    panels_->DistributionFrame()->show();
    panels_->DistributionFrame()->raise();
    panels_->ShowSystemDistribution();
    kit_->KeepCurrentRowVisible();
  } else {
    WarnSystemNotDeveloped(state_);
  }
}

// ------------------------------------------------------------- commands

void ColAndOr::SaveMatrix() {
  ProgramState& s = state_;
  // An empty first row is taken to mean an empty quadro; later rows are not looked at.
  if (kit_->Rows().Row(1).IsEmpty()) {
    s.Message(113, "Colonne filtro mancanti:", "", "Non ci sono colonne", "filtro inserite nel quadro!");
    return;
  }
  SaveMatrixAskingName(s, kit_->Rows(), [this] { services_.AskName(); });
}

void ColAndOr::OpenRangeDialog(bool replace) {
  ProgramState& s = state_;
  const int count = kit_->Edit().LastUsedRow;
  // ChosenFileName carries the mode tag to the dialog for the length of the call. It is cleared
  // afterwards so that no later reader takes the tag for a file name.
  s.shell.ChosenFileName = QuadriModeTag();
  RunRangeDialog(s, kit_->Rows(), count, replace, this);
  s.shell.ChosenFileName.clear();
  RowsChangedByDialog();
}

void ColAndOr::TakeImportedCount(int count) {
  // An import that brought no rows leaves the row marks and the limits as they were.
  if (count < 1) return;
  FilterColumnEdit& e = kit_->Edit();
  e.CurrentRow = e.LastUsedRow = count;
  kit_->ShowImportedRows(count);
  FillHitsLimitLists();
  FillAcceptedLimitLists();
  RefreshAfterEdit();
}

void ColAndOr::ImportColumns() {
  FilterImportSteps steps;
  steps.matrixExtension = ".car";
  steps.takeCount = [this](int count) { TakeImportedCount(count); };
  steps.loadMatrix = [this](const std::string& name) {
    if (name.empty()) return;
    FilterColumnEdit& e = kit_->Edit();
    // CurrentRow serves as the result of the load: it is set to 0 first, and only a different
    // value afterwards means that columns were read and how many.
    e.CurrentRow = 0;
    state_.shell.ChosenFileName = name;
    LoadFilterMatrix(state_, kit_->Rows(), e);
    state_.shell.ChosenFileName.clear();
    kit_->RowsReplaced();
    if (e.CurrentRow != 0) TakeImportedCount(e.CurrentRow);
  };
  steps.afterTextImport = [this] {
    FillHitsLimitLists();
    FillAcceptedLimitLists();
  };
  ImportFilterColumns(state_, *kit_, services_, buttons_[6], steps, this);
}

void ColAndOr::ChangePoints() {
  ProgramState& s = state_;
  s.shell.ChosenFileName = QuadriModeTag();
  RunFilterImportDialog(s, kit_->Rows(), FilterImportMode::ChangePoints, kit_->Edit().LastUsedRow, {}, {}, this);
  s.shell.ChosenFileName.clear();
  // Unlike RowsChangedByDialog, this path keeps CurrentRow and LastUsedRow and only shows the rows
  // anew.
  kit_->RowsReplaced();
  kit_->ShowCurrentFilterColumn();
  kit_->RecountPending = true;
  FillAcceptedLimitLists();
  FillHitsLimitLists();
  RefreshAfterEdit();
}

void ColAndOr::RowsChangedByDialog() {
  FilterColumnList& rows = kit_->Rows();
  FilterColumnEdit& e = kit_->Edit();
  int last = 0;
  // The dialog may have emptied rows at the end, so the last used row is searched from the bottom.
  // If rows 4 and 5 of five were removed, last is 3 and a CurrentRow of 5 drops to 3; if none is
  // left both become 0.
  for (int r = rows.RowCount(); r >= 1 && last == 0; --r)
    if (!rows.Row(r).IsEmpty()) last = r;
  e.LastUsedRow = last;
  e.CurrentRow = std::min(e.CurrentRow, last);
  kit_->RowsReplaced();
  kit_->RowChangeSuppressed = true;
  // The grid's selected row never goes below 1, even when no column is left. The move is
  // suppressed because the current column is shown explicitly afterwards.
  kit_->MSFGrande()->SetRow(std::max(1, std::min(kit_->MSFGrande()->Row(), std::max(1, last))));
  kit_->RowChangeSuppressed = false;
  kit_->RecountPending = true;
  kit_->ShowCurrentFilterColumn();
  FillHitsLimitLists();
  FillAcceptedLimitLists();
  RefreshAfterEdit();
}

// ------------------------------------------------------------- closing

bool ColAndOr::AllowClose(bool ok) {
  if (!ok) return true;
  ProgramState& s = state_;
  s.filters.QuadroLogic[currentQuadro_] = LogicChosen();
  // The quadro shown may hold edits that were never committed, so OK runs the same checks as a
  // switch of quadro.
  if (!CommitQuadro(s, currentQuadro_, kit_->Rows(), *this)) {
    // The check told why; a later close without OK puts the tables back.
    SetClosingWithOk(false);
    return false;
  }
  const OrTargetCheck check = SettleOrTargets(s.filters);
  // From here on only cells 0 to activeOr can be toggled. With 3 active quadri in OR and no target
  // chosen, cells 0 to 3 turn yellow and the window stays open for a choice.
  orTargetLimit_ = check.activeOr;
  if (!check.targetSet) {
    s.Message(113, "Quadri in OR Inseriti:" + Str(check.activeOr), "Bisogna inserire un valore al",
              "(Quadri in OR da indovinare:)", "bisogna inserire quanti dei", "quadri in OR bisogna indovinarne!");
    for (int c = 0; c <= check.activeOr; ++c) orGrid_->SetCellBackColorAt(0, c, kYellow);
    orGrid_->SetCol(0);
    orGrid_->setFocus();
    return false;
  }
  return true;
}

bool ColAndOr::SettlePendingRecount(bool ok) {
  return SettleWaitingEdit(kit_->RecountPending, liveRecount_, ok, [this] { RefreshAfterEdit(); });
}

void ColAndOr::Closing(bool ok) {
  // With OK the tables already hold the result, since AllowClose committed the last quadro.
  // Otherwise the opening copy also takes back what live recounts and switches of quadro stored
  // along the way.
  if (ok) {
    services_.MarkConditionsChanged();
    return;
  }
  PutBackQuadriTables(state_.filters, opening_);
}

void ColAndOr::ShowRow(int row) { kit_->ShowRowQuietly(row); }

void OpenColAndOr(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  // The window lives on the stack and is destroyed on return, after exec() has ended its own event
  // loop. It must therefore not be set to delete itself on closing.
  ColAndOr window(state, services, parent);
  window.exec();
}

}  // namespace kvt
