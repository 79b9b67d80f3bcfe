/*
 * Edits a list of number sets, each tied to a mode (0 for "Somma", 1 to 10 for a picchetto) and to
 * interval ranges. The list texts live in entries_, while the ranges are kept in the condition
 * tables. LoadEntry copies the cursor's row to the pad, the mode buttons and the interval grid,
 * and StoreEntryNumbers writes the pad back to the row. RebuildTablesFromList or CommitEntryList
 * must then bring the list to the tables before they are used. Edits set changesPending_, and
 * RecountIfChanged turns that into a recount when live recounting is on; closing without OK puts
 * back the opening snapshot.
 */
#include "conditions/editors/ui/picchetto_somma.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>

#include "conditions/editors/interval_ranges.h"
#include "conditions/editors/picchetto_tables.h"
#include "conditions/editors/rule_editor_services.h"
#include "conditions/editors/ui/interval_range_editor.h"
#include "conditions/editors/ui/picchetto_s.h"
#include "conditions/editors/ui/statistics_grid.h"
#include "core/program_state.h"
#include "core/user_files.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "system/ui/gestione_unione.h"

namespace kvt {

namespace {

constexpr int kId = 143;
constexpr int kLeftSlot = 27, kTopSlot = 28;
constexpr std::int32_t kCursorCell = 16776960;                 // light cyan
constexpr std::int32_t kInSet = 255;                           // red
constexpr std::int32_t kInPrediction = 159 + 256 * 159 + 65536 * 159;  // grey
constexpr std::int32_t kEmptyPadCell = 256 * 255;              // green
// Two message calls with different answer codes are used here: state_.Message is compared with kNo
// (2), ShowPlatformMessage with kAnswerNo (7). The constants must not be swapped.
constexpr int kOkOnly = 0, kYesNoExclamation = 52, kAnswerNo = 7, kQuestionStyle = 100, kNo = 2;

// The pad has ten numbers to a row: 55 falls on row 5, column 4, so cells 5 to 9 of the last row
// carry no number.
int PadRow(int n) { return (n - 1) / 10; }
int PadCol(int n) { return (n - 1) % 10; }

}  // namespace

PicchettoSomma::PicchettoSomma(ProgramState& state, RuleEditorServices& services, QWidget* parent)
    : RuleEditorDialog(state, services, kLeftSlot, kTopSlot, parent) {
  setObjectName("PicchettoSomma");
  setWindowTitle("Somma + Somma Picchetto");
  setModal(true);
  // Both dialogs are reached through replaceable functions, and their callers test for an empty
  // one. BuildControls must come before Load, which fills the widgets it creates.
  openPicchettoTables = [this] { return OpenPicchettoS(state_, this, [this] { services_.OpenSearchSettings(); }); };
  pickPanel = [this] { return PickColumnarFile(state_, PickerMode::Picchetto, this); };
  BuildControls();
  Load();
}

PicchettoSomma::~PicchettoSomma() { services_.ForgetWindow(*this); }

void PicchettoSomma::BuildControls() {
  setFixedSize(TwipsSize(14370, 9360));
  list_ = new FlexGrid(this);
  list_->setObjectName("MSFGrande");
  list_->SetRows(kPicchettoSumRows + 1);
  list_->SetCols(3);
  list_->SetFixedRows(1);
  list_->SetFixedCols(0);
  list_->SetColWidth(0, 500);
  list_->SetColWidth(1, 4670);
  list_->SetColWidth(2, 800);
  list_->SetColAlignment(0, FlexGrid::AlignCenterCenter);
  list_->SetColAlignment(2, FlexGrid::AlignCenterCenter);
  list_->SetTextMatrix(0, 1, "Numeri");
  list_->SetTextMatrix(0, 2, "N° Picc.");
  list_->setGeometry(TwipsRect(120, 120, 6300, 9360 - 4180));
  list_->installEventFilter(this);

  pad_ = new FlexGrid(this);
  pad_->setObjectName("MSFQuadrante");
  pad_->SetRows(6);
  pad_->SetCols(10);
  pad_->SetFixedRows(0);
  pad_->SetFixedCols(0);
  pad_->setGeometry(TwipsRect(6600, 120, 4000, 1800));
  for (int c = 0; c < 10; ++c) {
    pad_->SetColWidth(c, 390);
    pad_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  for (int r = 0; r < 6; ++r) pad_->SetRowHeight(r, 290);
  pad_->installEventFilter(this);
  texstat_ = new QLabel("0", this);
  texstat_->setObjectName("texstat");
  texstat_->setGeometry(TwipsRect(10700, 120, 600, 300));

  frame1_ = new QGroupBox(this);
  frame1_->setObjectName("Frame1");
  frame1_->setGeometry(TwipsRect(6600, 2000, 7600, 600));
  option1_[0] = new QRadioButton("Picchetto", frame1_);
  option1_[1] = new QRadioButton("Somma", frame1_);
  option1_[0]->setObjectName("Option1_0");
  option1_[1]->setObjectName("Option1_1");
  option1_[0]->setGeometry(TwipsRect(120, 250, 1400, 300));
  option1_[1]->setGeometry(TwipsRect(1600, 250, 1400, 300));
  option1_[0]->setChecked(true);

  frame2_ = new QGroupBox("Picchetto N°:", this);
  frame2_->setObjectName("Frame2");
  frame2_->setGeometry(TwipsRect(6600, 2650, 7600, 4400));
  for (int i = 1; i <= 10; ++i) {
    auto* o = new QRadioButton(QString::number(i), frame2_);
    o->setObjectName(QString("Option2_%1").arg(i));
    o->setGeometry(TwipsRect(120 + (i - 1) * 700, 240, 650, 300));
    // clicked is not emitted by setChecked, so loading an entry does not land here;
    // internalChange_ guards the same case. The pad is stored first because that may move the set
    // to another row, and SetMode writes to currentEntry_.
    connect(o, &QRadioButton::clicked, this, [this, i] {
      if (internalChange_) return;
      StoreEntryNumbers();
      SetMode(i);
      changesPending_ = true;
      RecountIfChanged();
    });
    option2_[static_cast<std::size_t>(i)] = o;
  }
  option2_[1]->setChecked(true);
  values_ = new FlexGrid(frame2_);
  values_->setObjectName("Picchetto90");
  values_->SetRows(10);
  values_->SetCols(12);
  values_->SetFixedRows(0);
  values_->SetFixedCols(0);
  values_->setGeometry(TwipsRect(120, 600, 6280, 3560));
  cancella_[2] = new QPushButton("Modifica Picchetti", this);
  cancella_[2]->setObjectName("Cancella2");
  cancella_[2]->setAutoDefault(false);
  cancella_[2]->setGeometry(TwipsRect(8400, 8600, 2000, 400));

  connect(option1_[1], &QRadioButton::clicked, this, [this] {
    if (internalChange_) return;
    StoreEntryNumbers();
    SetMode(0);
    changesPending_ = true;
    RecountIfChanged();
  });
  // The picchetto button keeps its check while its frame is hidden, so coming back from "Somma"
  // finds the last choice, with 1 as the fallback.
  connect(option1_[0], &QRadioButton::clicked, this, [this] {
    if (internalChange_) return;
    StoreEntryNumbers();
    int p = 1;
    for (int i = 1; i <= 10; ++i)
      if (option2_[static_cast<std::size_t>(i)]->isChecked()) {
        p = i;
        break;
      }
    SetMode(p);
    changesPending_ = true;
    RecountIfChanged();
  });

  auto* frameCol = new QGroupBox(this);
  frameCol->setObjectName("FramCol");
  frameCol->setGeometry(TwipsRect(120, 9360 - 4100, 6300, 4000));
  intervals_ = new IntervalRangeEditor(state_, PicchettoSumConfig(), PicchettoSumTableOf(state_.conditions, currentEntry_),
                                       frameCol);
  intervals_->move(TwipsToPixelsX(60), TwipsToPixelsY(120));
  // A change just marks the edit; the recount waits until the interval box is left, so typing a
  // bound does not start one at each key.
  intervals_->changed = [this] { changesPending_ = true; };
  intervals_->editorLeft = [this] { RecountIfChanged(); };
  intervals_->clickOpensBox = [] { return true; };
  // The filter sees the interval grid gain focus and stores the pad first.
  intervals_->MSFPunti()->installEventFilter(this);

  checkCol_ = new QCheckBox("Attivazione", this);
  checkCol_->setObjectName("CheckCol");
  checkCol_->setGeometry(TwipsRect(6600, 7200, 1500, 375));
  connect(checkCol_, &QCheckBox::clicked, this, [this] {
    changesPending_ = true;
    RecountIfChanged();
  });
  auto button = [this](int i, const char* caption, int x) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString("Cancella%1").arg(i));
    b->setGeometry(TwipsRect(x, 8600, 1100, 400));
    b->setAutoDefault(false);
    cancella_[static_cast<std::size_t>(i)] = b;
  };
  cancella_[0] = PictureButton(this, QStyle::SP_TrashIcon, "Cancella0", " Elimina la colonnina evidenziata ", 6600, 8000);
  cancella_[6] = PictureButton(this, QStyle::SP_DialogOpenButton, "Cancella6", " Importa colonne ", 7200, 8000);
  cancella_[7] = PictureButton(this, QStyle::SP_DialogSaveButton, "Cancella7", "Salva le colonne del quadro ", 7800, 8000);
  button(5, "Annulla", 11800);
  button(1, "OK", 13000 - 100);
  progress_ = RecountProgressFrame::Build(this, 8500, 7200);

  connect(cancella_[0], &QPushButton::clicked, this, [this] {
    // The selection may run upwards, so Row and RowSel are ordered: 7 and 3 give 3 to 7. The floor
    // of 1 keeps the header out.
    const int lo = std::max(1, std::min(list_->Row(), list_->RowSel()));
    const int hi = std::max(list_->Row(), list_->RowSel());
    DeleteEntries(lo, hi);
  });
  // The list is brought to the tables before the order check. A true result from the check keeps
  // the window open.
  connect(cancella_[1], &QPushButton::clicked, this, [this] {
    RebuildTablesFromList(entries_, state_.conditions);
    if (intervals_->CheckIntervalOrder()) return;
    CloseWith(true);
  });
  connect(cancella_[5], &QPushButton::clicked, this, [this] { CloseWith(false); });
  connect(cancella_[2], &QPushButton::clicked, this, [this] {
    if (!openPicchettoTables) return;
    const std::array<int, 10> moved = openPicchettoTables();
    // The picchetto window told a file that did not read whole: read again
    // in silence, it leaves the tables as that window left them.
    (void)ReadPicchetti(state_.Path(kPicchettoFileName), state_.conditions);
    // Saving compacts the picchetti: the listed entries and the copy kept
    // for "Annulla" follow theirs to their new places.
    const auto follow = [&moved](int mode) { return mode >= 1 && mode <= 10 ? moved[static_cast<std::size_t>(mode - 1)] : mode; };
    // List rows hold the mode as text, so it is parsed, moved and written back, while the snapshot
    // holds it as a number. If moved[2] is 2, an entry on picchetto 3 becomes 2; mode 0 has no
    // picchetto and passes unchanged.
    for (int e = 1; e <= kPicchettoSumRows; ++e)
      if (!entries_.IsEmpty(e)) entries_.Row(e).mode = ModeText(follow(ModeOfText(entries_.Row(e).mode)));
    for (PicchettoSumEntry& entry : atOpening_.entries) entry.mode = static_cast<Byte>(follow(entry.mode));
    for (int e = 1; e <= kPicchettoSumRows; ++e) WriteListRow(e);
    LoadEntry();
    changesPending_ = true;
    RecountIfChanged();
  });
  connect(cancella_[6], &QPushButton::clicked, this, [this] { OpenPanel(); });
  connect(cancella_[7], &QPushButton::clicked, this, [this] { SavePanel(); });
  connect(list_, &FlexGrid::RowColChange, this, [this] {
    // Cursor moves made by the code itself set this flag and call LoadEntry themselves where
    // needed.
    if (movingEntryRow_) return;
    LoadEntry();
    RecountIfChanged();
  });
  connect(pad_, &FlexGrid::MouseDown, this, [this](Qt::MouseButton button, int row, int col) {
    // Row 5, column 5 gives 56, the first of the unnumbered cells, which are ignored.
    const int n = row * 10 + col + 1;
    if (n > 55) return;
    if (button == Qt::LeftButton) PadClick(n);
  });
  // Painting changes just the pad. The entry is stored and recounted once, at the first move over
  // a numbered cell with no button held, instead of at each cell crossed.
  connect(pad_, &FlexGrid::MouseMove, this, [this](Qt::MouseButtons buttons, int row, int col) {
    const int n = row * 10 + col + 1;
    if (n > 55) return;
    // Dragging paints: the left button adds, the right one removes.
    if (buttons & Qt::LeftButton) {
      ApplyPadAction(n, 2);
      padPainted_ = true;
    } else if (buttons & Qt::RightButton) {
      ApplyPadAction(n, 1);
      padPainted_ = true;
    } else if (padPainted_) {
      padPainted_ = false;
      AfterPadEdit();
    }
  });
}

// The snapshot is taken before anything here can change the tables, since "Annulla" returns to it.
// The picchetti are read before LayoutPicchettoGrid, which shows their values.
void PicchettoSomma::Load() {
  ConditionsState& c = state_.conditions;
  atOpening_ = PanelOfTables(c);
  // The backup on disk too; a failed write never touches the tables.
  (void)WritePanelFile(state_.Path(kPicchettoPanelBackup), atOpening_);
  entries_ = ListOfTables(c);
  for (int r = 1; r <= kPicchettoSumRows; ++r) list_->SetTextMatrix(r, 0, QString::fromStdString(Str(r)));
  for (int n = 1; n <= 55; ++n) pad_->SetTextMatrix(PadRow(n), PadCol(n), QString::fromStdString(Str(n)));
  for (int col = 5; col <= 9; ++col) pad_->SetCellBackColorAt(5, col, kEmptyPadCell);
  movingEntryRow_ = true;
  FillPanelGrids();
  movingEntryRow_ = false;
  // An empty list starts with the activation ticked, whatever the stored flag says.
  checkCol_->setChecked(c.ConditionActive[kId] == 1 || entries_.IsEmpty(1));
  if (state_.system.ImmediateRecount == 1) {
    liveRecount_ = true;
    progress_.frame->show();
    progress_.ShowColumns(state_.columns.SystemColumnCount());
  }
  // A file that does not read whole is told; the tables stay as they were.
  if (const std::string damage = ReadPicchetti(state_.Path(kPicchettoFileName), c); !damage.empty())
    TellFileDamaged(state_, kPicchettiCaption, kPicchettoFileName, damage);
  LayoutPicchettoGrid();
  // More than 20 entries open on the last one: a count of 25 starts at row 25, a count of 20 at
  // row 1. MoveListCursor silences the signal handler, hence the explicit LoadEntry.
  MoveListCursor(c.PicchettoSumCount > 20 ? c.PicchettoSumCount : 1);
  LoadEntry();
}

// lastEntryRow_ starts as the number of stored entries, which works as the last filled row because
// the list keeps no holes.
void PicchettoSomma::FillPanelGrids() {
  for (int r = 1; r <= kPicchettoSumRows; ++r) WriteListRow(r);
  lastEntryRow_ = std::clamp<Long>(state_.conditions.PicchettoSumCount, 0, kPicchettoSumRows);
}

// A row without numbers shows no mode even if one is still stored in it. The height follows the
// count of numbers.
void PicchettoSomma::WriteListRow(int row) {
  const PicchettoListRow& r = entries_.Row(row);
  list_->SetTextMatrix(row, 1, QString::fromStdString(r.numbers));
  list_->SetTextMatrix(row, 2, r.numbers.empty() ? QString() : QString::fromStdString(r.mode));
  list_->SetRowHeight(row, EntryRowHeight(ReadNumberList(r.numbers).size()));
}

// Moves the cursor without loading the entry: the caller must call LoadEntry or bring
// currentEntry_ and the highlight in line itself.
void PicchettoSomma::MoveListCursor(int row) {
  movingEntryRow_ = true;
  list_->SetRow(std::clamp(row, 1, kPicchettoSumRows));
  if (list_->Col() < 1) list_->SetCol(1);
  movingEntryRow_ = false;
}

std::vector<int> PicchettoSomma::EntrySet() const {
  std::vector<int> set;
  for (int n = 1; n <= 55; ++n)
    if (entryNumbers_[static_cast<std::size_t>(n)] == 1) set.push_back(n);
  return set;
}

// currentEntry_ has to be set before the interval grid is refilled. The pad is emptied and then
// marked from the row's text, and edits not yet stored in the row are lost, so StoreEntryNumbers
// has to run before this.
void PicchettoSomma::LoadEntry() {
  if (list_->Row() < 1) MoveListCursor(1);
  if (highlightRow_ >= 1) list_->SetCellBackColorAt(highlightRow_, 1, 0);
  currentEntry_ = list_->Row();
  highlightRow_ = currentEntry_;
  list_->SetCellBackColorAt(currentEntry_, 1, kCursorCell);
  entryNumbers_.fill(0);
  for (int n : ReadNumberList(entries_.Row(currentEntry_).numbers)) entryNumbers_[static_cast<std::size_t>(n)] = 1;
  PaintPad();
  ShowEntryIntervals();
  const std::string& mode = entries_.Row(currentEntry_).mode;
  // Marks the button changes below as made by the code. A mode that is neither "Somma" nor a
  // picchetto leaves the previous choice standing, so a new entry starts with the mode last shown.
  internalChange_ = true;
  if (mode == "Somma") {
    option1_[1]->setChecked(true);
    frame2_->hide();
    shownMode_ = 0;
  } else if (const int p = ModeOfText(mode); p > 0) {
    option1_[0]->setChecked(true);
    option2_[static_cast<std::size_t>(p)]->setChecked(true);
    frame2_->show();
    chosenPicchetto_ = shownMode_ = p;
  }
  internalChange_ = false;
  ShowPicchettoValues();
}

// Membership in the set wins over the prediction colour: a predicted number that is in the set is
// red, not grey.
void PicchettoSomma::PaintPad() {
  for (int n = 1; n <= 55; ++n) {
    const bool in = entryNumbers_[static_cast<std::size_t>(n)] == 1;
    const Byte p = n <= 55 ? state_.system.Prediction[n] : 0;
    pad_->SetCellForeColorAt(PadRow(n), PadCol(n), in ? kInSet : (p == 1 || p == 2) ? kInPrediction : 0);
  }
  texstat_->setText(QString::number(EntrySet().size()));
}

void PicchettoSomma::ShowEntryIntervals() { intervals_->FillIntervalGrid(); }

// chosenPicchetto_ survives a switch to "Somma". An empty entry gets no mode here;
// StoreEntryNumbers gives it one when its first numbers arrive.
void PicchettoSomma::SetMode(int mode) {
  shownMode_ = mode;
  if (mode > 0) chosenPicchetto_ = mode;
  frame2_->setVisible(mode > 0);
  if (!entries_.IsEmpty(currentEntry_)) {
    entries_.Row(currentEntry_).mode = ModeText(mode);
    WriteListRow(currentEntry_);
  }
  ShowPicchettoValues();
}

// In "Somma" mode the value grid is left alone, but the reachable minimum and maximum are still
// worked out. They come from the pad's set, so they follow what was just stored or loaded.
void PicchettoSomma::ShowPicchettoValues() {
  if (shownMode_ >= 1 && shownMode_ <= 10)
    for (int n = 1; n <= 55; ++n)
      values_->SetTextMatrix((n - 1) % 10, 2 * ((n - 1) / 10) + 1,
                             QString::fromStdString(PicchettoValueText(state_.conditions.PicchettoTable(shownMode_, n))));
  const ReachableSum s = ReachableSumOf(state_.conditions, EntrySet(), shownMode_);
  frame1_->setTitle(QString::fromStdString(" Somma Ammessa:    Min = " + StrReal(s.min) + "    Max = " + StrReal(s.max)));
}

void PicchettoSomma::LayoutPicchettoGrid() {
  for (int r = 0; r < 10; ++r) values_->SetRowHeight(r, 350);
  for (int c = 0; c < 12; ++c) {
    const bool numbers = c % 2 == 0;
    values_->SetColWidth(c, numbers ? 310 : 720);
    values_->SetColAlignment(c, numbers ? FlexGrid::AlignCenterCenter : FlexGrid::AlignLeftCenter);
    if (!numbers)
      for (int r = 0; r < 10; ++r) values_->SetCellForeColorAt(r, c, 255);
  }
  for (int n = 1; n <= 55; ++n) values_->SetTextMatrix((n - 1) % 10, 2 * ((n - 1) / 10), QString::number(n));
  ShowPicchettoValues();
}

// Action 0 toggles, 1 removes and 2 adds. Just the pad's copy changes; AfterPadEdit has to follow
// for the entry itself to be updated.
void PicchettoSomma::ApplyPadAction(int n, int action) {
  if (n < 1 || n > 55) return;
  Byte& in = entryNumbers_[static_cast<std::size_t>(n)];
  in = action == 0 ? static_cast<Byte>(in == 1 ? 0 : 1) : action == 2 ? 1 : 0;
  changesPending_ = true;
  PaintPad();
}

void PicchettoSomma::PadClick(int n) {
  ApplyPadAction(n, 0);
  AfterPadEdit();
}

// Emptying an entry that has others below would leave a hole, so its row is deleted without
// asking. With five entries, emptying the third brings the last row down to 4. Emptying the last
// entry deletes nothing, and its row is reused for the next set.
void PicchettoSomma::AfterPadEdit() {
  StoreEntryNumbers();
  if (entries_.IsEmpty(currentEntry_) && currentEntry_ < lastEntryRow_) {
    DeleteEntries(currentEntry_, currentEntry_, false);
  }
  RecountIfChanged();
}

void PicchettoSomma::StoreEntryNumbers() {
  const std::vector<int> set = EntrySet();
  // With no entries yet, row 1 counts as the last row, so a first set typed at row 6 goes to row
  // 1. With rows 1 to 4 filled, a set typed at row 9 goes to row 5, or to row 4 if that one has
  // been emptied meanwhile.
  if (lastEntryRow_ == 0) lastEntryRow_ = 1;
  // The list keeps no holes: a set typed far below goes to the first free row.
  if (lastEntryRow_ < currentEntry_ && lastEntryRow_ < kPicchettoSumRows && !set.empty())
    currentEntry_ = entries_.IsEmpty(lastEntryRow_) ? lastEntryRow_ : lastEntryRow_ + 1;
  PicchettoListRow& row = entries_.Row(currentEntry_);
  const bool wasEmpty = row.numbers.empty();
  row.numbers = NumberListText(set);
  // The mode is taken from the buttons when the entry is new or has none; an entry that already
  // has numbers keeps its own.
  if (!set.empty() && (wasEmpty || row.mode.empty())) row.mode = ModeText(option1_[1]->isChecked() ? 0 : chosenPicchetto_);
  WriteListRow(currentEntry_);
  if (!set.empty()) lastEntryRow_ = std::max(lastEntryRow_, currentEntry_);
  // The set was moved to another row. The pad already holds it, so just the cursor, the highlight
  // and the interval grid follow.
  if (list_->Row() != currentEntry_) {
    MoveListCursor(currentEntry_);
    if (highlightRow_ >= 1) list_->SetCellBackColorAt(highlightRow_, 1, 0);
    highlightRow_ = currentEntry_;
    list_->SetCellBackColorAt(currentEntry_, 1, kCursorCell);
    ShowEntryIntervals();
  }
  ShowPicchettoValues();
}

void PicchettoSomma::DeleteEntries(int lo, int hi, bool ask) {
  if (ask) {
    const std::string line = lo == hi ? "Eliminare la colonne N°= " + Str(hi)
                                      : "Eliminare le colonne dalla= " + Str(lo) + " Alla= " + Str(hi);
    if (state_.Message(kQuestionStyle, "Elimina Colonne:", "", line) == kNo) return;
  }
  // Counted before the deletion, which changes the rows being tested.
  int filled = 0;
  for (int r = lo; r <= hi; ++r)
    if (!entries_.IsEmpty(r)) ++filled;
  DeleteEntryRows(entries_, state_.conditions, lo, hi);
  // Empty rows inside a range do not lower the last row, but a single row counts as one even when
  // empty, because AfterPadEdit deletes a row it has already cleared. Deleting 2 to 4, all filled,
  // from a last row of 6 leaves 3.
  lastEntryRow_ = std::max(0, lastEntryRow_ - std::max(filled, lo == hi ? 1 : 0));
  for (int r = 1; r <= kPicchettoSumRows; ++r) WriteListRow(r);
  MoveListCursor(std::min(lo, kPicchettoSumRows));
  LoadEntry();
  changesPending_ = true;
  RecountIfChanged();
}

// Checks the list and copies it to the tables just when no problem is found; end, set by the
// check, tells how far to commit. On a problem it returns false with the cursor on the entry
// concerned, so the user can correct it.
bool PicchettoSomma::CommitEntryList() {
  int end = 0;
  const EntryListProblem p = CheckEntryList(entries_, state_.conditions, end, [this](int entry, int) {
    MoveListCursor(entry);
    LoadEntry();
    // The answer 6 is Yes: the user wants to type the missing level.
    return state_.hooks->ShowPlatformMessage(
               20, "inserito Recupero Senza Livello:",
               "Si e inserito un recupero (Casella Rossa), ma si e\n"
               "dimenticato di inserire un livello, se non si inserisce un\n"
               "livello la condizione verra processata come se fosse stata\n"
               " inserita normalmente (di Colore blu). Inserire il Livello?") == 6;
  });
  switch (p.kind) {
    case EntryListProblem::None:
      CommitEntryRows(entries_, state_.conditions, end);
      return true;
    case EntryListProblem::OutOfOrder:
      MoveListCursor(p.entry);
      LoadEntry();
      state_.hooks->ShowPlatformMessage(kOkOnly, "Il valore Max. e Minore del valore Min:",
                                        "Nella colonna N°" + Str(p.orRow) +
                                            "\nIl valore Min. e superiore a quello Max.\n"
                                            "Il valore Max deve essere superiore o uguale a quello Min.\n");
      return false;
    // No message here, since the callback has already loaded the entry and asked.
    case EntryListProblem::LevelWanted:
      return false;
    case EntryListProblem::NoValue:
      MoveListCursor(p.entry);
      LoadEntry();
      state_.hooks->ShowPlatformMessage(kOkOnly, "Punti mancanti:",
                                        "Nella colonna N°" + Str(p.entry) +
                                            "\nNon e inserito alcun valore. O e inserito solo il valore Min.\n"
                                            "Bisogna inserire la somma ammessa da voler\n"
                                            "conseguire nella colonna filtro N°" + Str(p.entry));
      return false;
    case EntryListProblem::Gap:
      MoveListCursor(p.entry);
      LoadEntry();
      state_.hooks->ShowPlatformMessage(kOkOnly, "tra una colonna filtro e l'altra:",
                                        "Nella colonna N°" + Str(p.orRow) +
                                            "\nNon e inserito nessuna colonna filtro.\n"
                                            "Non si devono lasciare spazi vuoti" + Str(p.entry));
      return false;
  }
  return false;
}

void PicchettoSomma::SavePanel() {
  if (entries_.IsEmpty(1)) {
    state_.hooks->ShowPlatformMessage(kOkOnly, "Colonne filtro mancante:",
                                      "Non ci sono colonne filtro\ninserite nel quadro da salvare!\n");
    return;
  }
  // FormArgument carries the name both ways: the last panel name goes in as the proposal, the
  // answer comes back in the same field, and it is then cleared. An empty answer ends the save.
  state_.shell.FormArgument = lastPanelName_;
  services_.AskName();
  const std::string name = state_.shell.FormArgument;
  state_.shell.FormArgument.clear();
  if (name.empty()) return;
  std::string why;
  const std::filesystem::path path = PanelPath(state_.home, name, &why);
  if (path.empty()) {
    state_.hooks->ShowPlatformMessage(kOkOnly, "Nome non valido:", why);
    return;
  }
  if (std::filesystem::exists(path) &&
      state_.hooks->ShowPlatformMessage(kYesNoExclamation, "Nome sistema = " + name + ".txt",
                                        "File gia esistente  = " + name + ".txt\nSostituire il file?") == kAnswerNo)
    return;
  // The panel is built from the tables, not from the list, so the list must pass its checks and be
  // committed first. A list with a problem leaves the file untouched.
  if (!CommitEntryList()) return;
  PicchettoPanel panel = PanelOfTables(state_.conditions);
  // The tick box is read directly because ConditionActive is brought up to date just before a run
  // or on closing.
  panel.activation = checkCol_->isChecked() ? 1 : 0;
  if (WritePanelFile(path, panel) != WriteResult::Ok)
    state_.hooks->ShowPlatformMessage(16, "Quadro non salvato:", "Non è stato possibile scrivere " + name + ".txt");
  else
    lastPanelName_ = name;
}

// Adds the chosen panel's entries after the present ones instead of replacing them. The panel's
// own activation is not taken over.
void PicchettoSomma::OpenPanel() {
  const std::optional<std::string> name = pickPanel ? pickPanel() : std::nullopt;
  if (!name || name->empty()) return;
  std::string why;
  const std::filesystem::path path = PanelPath(state_.home, *name, &why);
  PicchettoPanel panel;
  // An empty path stops before the read. The reason shown comes from whichever of the two steps
  // failed.
  if (path.empty() || !ReadPanelFile(path, panel, why)) {
    state_.hooks->ShowPlatformMessage(kOkOnly, "Quadro non aperto:", why);
    return;
  }
  // List edits must be in the tables before they are counted and merged, otherwise the rebuilt
  // list below would lose them. The total is checked before anything is appended, so a panel that
  // does not fit adds no entries.
  RebuildTablesFromList(entries_, state_.conditions);
  const int base = state_.conditions.PicchettoSumCount;
  if (base + static_cast<int>(panel.entries.size()) > kPicchettoSumRows) {
    state_.hooks->ShowPlatformMessage(kOkOnly, "Quadro non aperto:",
                                      "Le colonne del quadro non entrano nella lista (al massimo " +
                                          std::to_string(kPicchettoSumRows) + ").");
    return;
  }
  PicchettoPanel all = PanelOfTables(state_.conditions);
  all.entries.insert(all.entries.end(), panel.entries.begin(), panel.entries.end());
  SetTablesToPanel(state_.conditions, all);
  entries_ = ListOfTables(state_.conditions);
  FillPanelGrids();
  lastPanelName_ = *name;
  LoadEntry();
  changesPending_ = true;
  RecountIfChanged();
}

bool PicchettoSomma::eventFilter(QObject* watched, QEvent* event) {
  // The pad is stored before bounds are typed, because storing may move the set to another row and
  // the bounds have to belong to that row.
  if (watched == intervals_->MSFPunti() && event->type() == QEvent::FocusIn) StoreEntryNumbers();
  if (event->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(event);
    if (watched == list_ && ke->key() == Qt::Key_Delete) {
      // Uses the button so that the key asks the same question and takes the same selection.
      cancella_[0]->click();
      return true;
    }
    if (watched == pad_) {
      const QString t = ke->text();
      // Stays -1 for other keys, which then go on to the base class. Backspace, "-" and "c"
      // remove, a blank, "+" and "s" add; there is no toggle from the keyboard.
      int action = -1;
      if (ke->key() == Qt::Key_Backspace || t == "-" || t == "c" || t == "C") action = 1;
      if (t == " " || t == "+" || t == "s" || t == "S") action = 2;
      const int n = pad_->Row() * 10 + pad_->Col() + 1;
      if (action >= 0 && n <= 55) {
        ApplyPadAction(n, action);
        // The cursor moves on, wrapping to the first cell.
        int next = n % 55 + 1;
        // From 10 the next number is 11, at row 1, column 0; from 55 it is 55 % 55 + 1 = 1.
        pad_->SetRow(PadRow(next));
        pad_->SetCol(PadCol(next));
        AfterPadEdit();
        return true;
      }
    }
  }
  return RuleEditorDialog::eventFilter(watched, event);
}

// The flag is cleared before the call, so an edit made while the recount runs is marked anew. With
// live recounting off it stays set, for SettlePendingRecount to deal with on closing.
void PicchettoSomma::RecountIfChanged() {
  if (!changesPending_ || !liveRecount_) return;
  changesPending_ = false;
  services_.RecountAfterChange(*this);
}

Byte PicchettoSomma::RecountOwnerCode() const { return recount_owner::PicchettoSomma; }

// Brings the list and the tick box into the state that the recount works from. Here the box alone
// decides the activation; Closing also looks at the bounds.
void PicchettoSomma::PrepareRun() {
  RebuildTablesFromList(entries_, state_.conditions);
  state_.conditions.ConditionActive[kId] = checkCol_->isChecked() ? 1 : 0;
  progress_.StartRun();
}

void PicchettoSomma::ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) {
  progress_.ShowProgress(recount_owner::PicchettoSomma, done, total, columns);
}

void PicchettoSomma::RunFinished() {}

// Leaving without OK needs no valid list. When the commit fails, the OK mark is taken back, so a
// later close is not treated as confirmed.
bool PicchettoSomma::AllowClose(bool ok) {
  if (!ok) return true;
  if (!CommitEntryList()) {
    SetClosingWithOk(false);
    return false;
  }
  return true;
}

bool PicchettoSomma::SettlePendingRecount(bool ok) {
  return SettleWaitingEdit(changesPending_, liveRecount_, ok, [this] { RecountIfChanged(); });
}

void PicchettoSomma::Closing(bool ok) {
  ConditionsState& c = state_.conditions;
  if (ok) {
    // Just the first entry is examined: with its bounds all at zero the condition ends inactive
    // even if the box is ticked.
    bool anyBound = false;
    for (int r = 1; r <= 5; ++r)
      for (int b = 1; b <= 4; ++b) anyBound = anyBound || c.PicchettoSumRanges(1, r, b) > 0;
    c.ConditionActive[kId] = anyBound && checkCol_->isChecked() ? 1 : 0;
    services_.MarkConditionsChanged();
    return;
  }
  // Undoes the entries that live edits and recounts have already written to the tables. Picchetti
  // saved from the other window stay saved, which is why the snapshot's modes were moved along
  // with them.
  SetTablesToPanel(c, atOpening_);
  c.ConditionActive[kId] = static_cast<Byte>(atOpening_.activation);
}

// Returns nothing, because the window leaves its result in the state when it closes.
void OpenPicchettoSomma(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  PicchettoSomma window(state, services, parent);
  window.exec();
}

}  // namespace kvt
