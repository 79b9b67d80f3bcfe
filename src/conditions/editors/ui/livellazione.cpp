/*
 * Runs the modal window for 40 levels and 40 mixed groups of levels, each with a Min and a Max.
 * Both grids share their handlers, where a `mixed` flag picks the grid, the edit box and the
 * columns. A key or double click leads to OpenEdit, Commit corrects and stores the limit in
 * state_.rules, and a changed limit goes on to RecountIfPending. cells_, counted while loading,
 * decides which levels can join a group and how high a level's Max may go. Load keeps copies of
 * the rules, which Closing compares or puts back.
 */
#include "conditions/editors/ui/livellazione.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "conditions/editors/level_cells.h"
#include "conditions/editors/rule_editor_services.h"
#include "conditions/engine/condition_catalogue.h"
#include "core/program_state.h"
#include "platform/flex_grid.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"
#include "platform/units.h"

namespace kvt {
namespace {

constexpr std::int32_t kOrange = RgbLong(0xFF, 0xE0, 0xC0);
constexpr std::int32_t kPink = RgbLong(0xFF, 0xC0, 0xC0);
constexpr std::int32_t kYellow = RgbLong(0xFF, 0xFF, 0xC0);
constexpr std::int32_t kLevelInUse = RgbLong(0x80, 0xFF, 0xFF);
constexpr std::int32_t kMember = RgbLong(0x00, 0xFF, 0xFF);  // palette colour 11
constexpr std::int32_t kBlack = FlexGrid::kBlack;

// These are outer sizes. The code takes 120 off the width and 465 off the height to get the inner
// size, so the minimum height of 7935 becomes the 7470 used in the constructor.
constexpr int kWidthTwips = 15450;
constexpr int kMinHeightTwips = 7935;

// J and K are left out, so level 10 is L. Levels 21 to 40 use the same letters doubled through
// (level - 1) % 20: level 21 is AA and level 40 is VV.
const char* const kLetters[20] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "L",
                                  "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V"};

QString Digits(long long v) { return QString::number(v); }
Long ReadCell(const QString& text) { return ReadLeadingNumber(text.toStdString()); }

}  // namespace

Livellazione::Livellazione(ProgramState& state, RuleEditorServices& services, QWidget* parent)
    : RuleEditorDialog(state, services, kLeftSlot, kTopSlot, parent) {
  setObjectName("livellazione");
  setWindowTitle("Imposta livelli:");
  setModal(true);
  resize(TwipsSize(kWidthTwips - 120, 7470));

  level_ = new FlexGrid(this);
  level_->setObjectName("MSFLivello");
  level_->setGeometry(TwipsRect(20, 120, 3165, 6000));
  mixed_ = new FlexGrid(this);
  mixed_->setObjectName("MSFLiv2");
  mixed_->setGeometry(TwipsRect(3200, 120, 12070, 6000));

  auto makeBox = [this](const char* name) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    // Eight digits allow at most 99999999, which fits easily in a 32-bit number.
    box->setMaxLength(8);
    // The pattern also accepts an empty box; Commit turns that into 0.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), box));
    box->setStyleSheet("background-color: #C0FFC0;");
    box->hide();
    box->installEventFilter(this);
    MarkWholeNumberBox(box);
    return box;
  };
  listUna_ = makeBox("ListUna");
  listDue_ = makeBox("ListDue");

  frame1_ = new QFrame(this);
  frame1_->setObjectName("Frame1");
  frame1_->setGeometry(TwipsRect(2760, 6360, 8655, 975));
  progressFrame_ = new QFrame(frame1_);
  progressFrame_->setObjectName("FramSviluppo");
  progressFrame_->setGeometry(TwipsRect(120, 0, 2515, 855));
  progressFrame_->hide();
  track_ = new QLabel(progressFrame_);
  track_->setObjectName("LabelCalcolo");
  track_->setGeometry(TwipsRect(60, 150, 2400, 160));
  track_->setStyleSheet("background-color: #80FFFF;");
  pict_ = new QLabel(progressFrame_);
  pict_->setObjectName("PictCalcolo");
  // The bar lies at the same place as its track and is created after it, so it is drawn on top and
  // its width alone shows the progress.
  pict_->setGeometry(TwipsRect(60, 150, 15, 160));
  pict_->setStyleSheet("background-color: #0000C0;");
  labSegno_ = new QLabel(progressFrame_);
  labSegno_->setObjectName("LabSegno");
  labSegno_->setGeometry(TwipsRect(60, 330, 2400, 230));
  labSegno_->setAlignment(Qt::AlignCenter);
  labSegno_->setFont(WindowsFont("Arial", 9.75, true));
  labSegno_->setStyleSheet("background-color: #FFE0C0;");
  labSegno9Piu_ = new QLabel(progressFrame_);
  labSegno9Piu_->setObjectName("LabSegno9Piu");
  labSegno9Piu_->setGeometry(TwipsRect(60, 600, 2400, 225));
  labSegno9Piu_->setAlignment(Qt::AlignCenter);
  labSegno9Piu_->setFont(WindowsFont("Arial", 9.75, true));
  labSegno9Piu_->setStyleSheet("background-color: #80FF80;");
  label1_ = new QLabel("Inserire per primo il valore Max, dopo il valore Min.", frame1_);
  label1_->setObjectName("Label1");
  label1_->setGeometry(TwipsRect(2760, 360, 3800, 195));  // room for the whole line
  help_ = new QToolButton(frame1_);
  help_->setObjectName("ImageHelp");
  help_->setText("?");
  help_->setToolTip(" Help ");
  help_->setGeometry(TwipsRect(5640, 600, 315, 315));
  cancel_ = new QPushButton("Annulla", frame1_);
  cancel_->setObjectName("ComButt0");
  cancel_->setGeometry(TwipsRect(6600, 240, 975, 375));
  // Keeps Enter from pressing a button of the dialog, since Enter is the key that opens and
  // commits a limit.
  cancel_->setAutoDefault(false);
  ok_ = new QPushButton("OK", frame1_);
  ok_->setObjectName("ComButt1");
  ok_->setGeometry(TwipsRect(7620, 240, 975, 375));
  ok_->setAutoDefault(false);

  connect(cancel_, &QPushButton::clicked, this, [this] { CloseWith(false); });
  connect(ok_, &QPushButton::clicked, this, [this] { CloseWith(true); });
  connect(help_, &QToolButton::clicked, this, [this] { services_.ShowHelp(kHelpTopic); });

  // The lambdas capture g, box and mixed by value, because these loop variables are gone by the
  // time a signal arrives.
  for (bool mixed : {false, true}) {
    FlexGrid* g = mixed ? mixed_ : level_;
    QLineEdit* box = mixed ? listDue_ : listUna_;
    connect(g, &FlexGrid::RowColChange, this, [this, mixed] { OnGridCellChange(mixed); });
    connect(g, &FlexGrid::SelChange, this, [this, mixed] { OnGridSelChange(mixed); });
    g->installEventFilter(this);  // keys: see eventFilter
    connect(g, &FlexGrid::Click, this, [this, g, box, mixed] {
      if (!mixed) {
        if (!IsLimitCell(false, g->Row(), g->Col())) return;
        if (g->MouseRow() >= 0) g->SetRow(g->MouseRow());
        if (g->MouseCol() >= 0) g->SetCol(g->MouseCol());
        box->hide();
        return;
      }
      if (g->MouseRow() >= 0) g->SetRow(g->MouseRow());
      if (g->MouseCol() >= 0) g->SetCol(g->MouseCol());
      // The heading row and the sum column do not react. Columns 1 to 40 toggle a level, column 0
      // only has its group's sum refreshed by the same call, and a click on 41 or 42 closes the
      // edit box.
      if (g->Col() == 43 || g->Row() == 0) return;
      if (g->Col() <= 40) {
        ToggleLevelInMixedGroup();
      } else {
        box->hide();
      }
    });
    connect(g, &FlexGrid::DblClick, this, [this, g, box, mixed] {
      if (!IsLimitCell(mixed, g->Row(), g->Col())) return;
      if (g->MouseRow() >= 0) g->SetRow(g->MouseRow());
      if (g->MouseCol() >= 0) g->SetCol(g->MouseCol());
      // The button release that ends the double click can reach the box just opened. The flag
      // makes eventFilter ignore that one release instead of committing and closing at once.
      doubleClickOpened_ = true;
      box->hide();
      OpenEdit(mixed);
    });
    // The boxes are children of the window and do not scroll with the cells, so an open one would
    // end up over the wrong row.
    connect(g->verticalScrollBar(), &QAbstractSlider::valueChanged, box, &QWidget::hide);
    connect(g->horizontalScrollBar(), &QAbstractSlider::valueChanged, box, &QWidget::hide);
  }
  // Comes last because it moves the current cells, and the handlers connected above need the grids
  // and boxes to exist.
  Load();
}

// Given the column counts set in Load, this leaves columns 1 and 2 of the level grid and 41 and 42
// of the mixed grid, the Min and Max cells.
bool Livellazione::IsLimitCell(bool mixed, int row, int col) const {
  if (row == 0) return false;
  return mixed ? (col > 40 && col != 43) : (col != 0 && col != 3);
}

// Positions outside the grid are ignored, so OnGridCellChange can pass a remembered cell without
// testing it.
void Livellazione::PaintCell(FlexGrid* g, int row, int col, std::int32_t colour) {
  if (row < 0 || col < 0 || row >= g->Rows() || col >= g->Cols()) return;
  g->SetCellBackColorAt(row, col, colour);
}

void Livellazione::Load() {
  RestoreFormPosition(this, state_.positions, kLeftSlot, kTopSlot);
  level_->SetRows(41);
  level_->SetCols(4);
  mixed_->SetRows(41);
  mixed_->SetCols(44);
  auto& r = state_.rules;
  // Copied before CountLevelCellsIntoGrids fits the limits to the cells. "Annulla" therefore
  // restores the limits as they were before the fitting, and on OK a limit altered by the fitting
  // counts as a change.
  savedLevelMin_ = r.LevelMin;
  savedLevelMax_ = r.LevelMax;
  savedMixedMin_ = r.MixedLevelMin;
  savedMixedMax_ = r.MixedLevelMax;
  savedMatrix_ = r.MixedLevelMatrix;

  // The level grid.
  for (int c = 0; c < 4; ++c) level_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  level_->SetColWidth(0, 400);
  for (int c = 1; c <= 3; ++c) level_->SetColWidth(c, 800);
  level_->SetRowHeight(0, 450);
  for (int row = 1; row <= 40; ++row) level_->SetRowHeight(row, 280);
  level_->SetTextMatrix(0, 1, "Min");
  level_->SetTextMatrix(0, 2, "Max");
  level_->SetTextMatrix(0, 3, "Liv. inser.");
  PaintCell(level_, 0, 1, kPink);
  PaintCell(level_, 0, 2, kPink);
  PaintCell(level_, 0, 3, kOrange);
  for (int row = 0; row <= 40; ++row) {
    if (row >= 1) {
      const QString letter = kLetters[(row - 1) % 20];
      level_->SetTextMatrix(row, 0, row <= 20 ? letter : letter + letter);
    }
    PaintCell(level_, row, 0, row % 2 == 0 ? kOrange : kPink);
    PaintCell(mixed_, row, 0, row % 2 == 0 ? kOrange : kPink);
    if (row >= 1) {
      level_->SetTextMatrix(row, 1, "0");
      level_->SetTextMatrix(row, 2, "0");
      mixed_->SetTextMatrix(row, 41, "0");
      mixed_->SetTextMatrix(row, 42, "0");
    }
  }
  // The count must come first, as LayoutMixedGrid reads cells_ to decide which columns get
  // letters. LayoutMixedGrid also blanks the sum column, so the sums are written only at the end.
  CountLevelCellsIntoGrids();
  LayoutMixedGrid();
  level_->SetRow(1);
  level_->SetCol(1);
  mixed_->SetRow(1);
  mixed_->SetCol(1);
  // The handlers repaint the cell remembered here when the user moves on. Cell 1, 1 is a limit in
  // the level grid and gets its yellow mark below; in the mixed grid it is a level, so nothing is
  // marked.
  prevLevelRow_ = prevMixedRow_ = prevLevelCol_ = prevMixedCol_ = 1;
  PaintCell(level_, 1, 1, kYellow);
  // Records the limits of both current rows, against which the first commit is compared.
  OnGridSelChange(false);
  OnGridSelChange(true);
  if (state_.system.ImmediateRecount == 1) {
    liveRecount_ = true;
    progressFrame_->show();
    recountPending_ = false;
    labSegno_->setText("Sistema " + Digits(state_.columns.SystemColumnCount()));
  }
  RefreshMixedSums();
}

void Livellazione::CountLevelCellsIntoGrids() {
  // Hidden while up to 1600 cells are painted, so the grid is redrawn once at the end.
  mixed_->hide();
  cells_ = CountLevelCells(state_);
  for (int l = 1; l <= 40; ++l) {
    level_->SetTextMatrix(l, 3, "---");
    if (cells_[l] >= 1) {
      PaintCell(level_, l, 3, kLevelInUse);
      level_->SetTextMatrix(l, 3, Digits(cells_[l]));
    }
  }
  // Runs between the count and the writing of the limits, because it needs the count and the cells
  // must show the limits it leaves.
  FitLevelsToCells(state_, cells_);
  auto& r = state_.rules;
  for (int l = 1; l <= 40; ++l) {
    level_->SetTextMatrix(l, 1, Digits(r.LevelMin[l]));
    level_->SetTextMatrix(l, 2, Digits(r.LevelMax[l]));
  }
  for (int l = 1; l <= 40; ++l)
    for (int g = 1; g <= 40; ++g) {
      // The matrix is indexed by level and then group, the grid by group row and then level
      // column: level 3 in group 5 is MixedLevelMatrix(3, 5) but row 5, column 3. A level without
      // cells is painted black whatever the matrix holds.
      if (cells_[l] < 1) {
        PaintCell(mixed_, g, l, kBlack);
      } else if (r.MixedLevelMatrix(l, g) == 1) {
        PaintCell(mixed_, g, l, kMember);
      }
    }
  for (int g = 1; g <= 40; ++g) {
    mixed_->SetTextMatrix(g, 41, Digits(r.MixedLevelMin[g]));
    mixed_->SetTextMatrix(g, 42, Digits(r.MixedLevelMax[g]));
  }
  mixed_->show();
}

void Livellazione::LayoutMixedGrid() {
  for (int c = 0; c <= 43; ++c) mixed_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  // Colours the headings in pairs. The last pass, with c = 40, also reaches the Min heading in
  // column 41, so only 42 and 43 are left to paint.
  for (int c = 0; c <= 40; c += 2) {
    PaintCell(mixed_, 0, c, kOrange);
    PaintCell(mixed_, 0, c + 1, kPink);
  }
  PaintCell(mixed_, 0, 42, kPink);
  PaintCell(mixed_, 0, 43, kOrange);
  mixed_->SetTextMatrix(0, 41, "Min");
  mixed_->SetTextMatrix(0, 42, "Max");
  mixed_->SetTextMatrix(0, 43, "Somma Liv.");
  mixed_->SetColWidth(0, 320);
  for (int c = 1; c <= 43; ++c) mixed_->SetColWidth(c, 220);
  // Must follow the loop above, which has just given these three columns the narrow width of the
  // level columns.
  for (int c = 41; c <= 43; ++c) mixed_->SetColWidth(c, 800);
  mixed_->SetRowHeight(0, 450);
  // The double letters and "Somma Liv." on two lines in the high heading row.
  mixed_->SetWordWrap(true);
  for (int row = 1; row <= 40; ++row) mixed_->SetRowHeight(row, 280);
  for (int l = 1; l <= 40; ++l) {
    const QString letter = kLetters[(l - 1) % 20];
    // The blank between the two letters gives word wrap a place to break the line.
    mixed_->SetTextMatrix(0, l, l <= 20 ? letter : letter + " " + letter);
  }
  for (int row = 1; row <= 40; ++row)
    for (int l = 1; l <= 40; ++l)
      if (cells_[l] > 0) mixed_->SetTextMatrix(row, l, kLetters[(l - 1) % 20]);
  mixed_->SetTextMatrix(0, 0, "N°");
  for (int g = 1; g <= 40; ++g) {
    mixed_->SetTextMatrix(g, 0, Digits(g));
    mixed_->SetTextMatrix(g, 43, QString());
  }
}

// A negative sum writes nothing. After a toggle the cell must be cleared first, or a group that
// has lost its sum would keep showing the old one and keep its limits; at loading the column is
// already blank.
void Livellazione::RefreshMixedSum(int g, bool clearFirst) {
  if (clearFirst) mixed_->SetTextMatrix(g, 43, QString());
  const Long sum = MixedGroupCellSum(state_, cells_, g);
  if (sum >= 0) mixed_->SetTextMatrix(g, 43, Digits(sum));
  // A group without a sum can have no limits, so both are set to 0 in the rules and in the grid
  // together.
  if (mixed_->TextMatrix(g, 43).isEmpty()) {
    state_.rules.MixedLevelMin[g] = 0;
    state_.rules.MixedLevelMax[g] = 0;
    mixed_->SetTextMatrix(g, 41, "0");
    mixed_->SetTextMatrix(g, 42, "0");
  }
}

void Livellazione::RefreshMixedSums() {
  for (int g = 1; g <= 40; ++g) RefreshMixedSum(g, false);
}

void Livellazione::ToggleLevelInMixedGroup() {
  const int g = mixed_->Row(), l = mixed_->Col();
  if (l > 40 || g < 1) return;
  // The group number column and levels without cells cannot be toggled; they only get the sum
  // written afresh. No change is noted and no recount follows.
  if (l < 1 || cells_[l] < 1) {
    RefreshMixedSum(g, true);
    return;
  }
  Byte& m = state_.rules.MixedLevelMatrix(l, g);
  m = m == 0 ? 1 : 0;
  PaintCell(mixed_, g, l, m == 1 ? kMember : kBlack);
  RefreshMixedSum(g, true);
  // A toggle always alters the matrix, so unlike a typed limit it needs no comparison before the
  // recount.
  recountPending_ = true;
  RecountIfPending();
}

void Livellazione::OnGridCellChange(bool mixed) {
  FlexGrid* g = mixed ? mixed_ : level_;
  // These are references, so the assignments below update the remembered position itself. The old
  // cell has to be repainted before they are overwritten.
  int& pr = mixed ? prevMixedRow_ : prevLevelRow_;
  int& pc = mixed ? prevMixedCol_ : prevLevelCol_;
  if (IsLimitCell(mixed, pr, pc)) PaintCell(g, pr, pc, 0);  // LeaveCell
  pr = g->Row();
  pc = g->Col();
  if (IsLimitCell(mixed, pr, pc)) PaintCell(g, pr, pc, kYellow);  // EnterCell
  OnGridSelChange(mixed);
}

// Remembers the current row's limits as they stand before an edit. The commit in eventFilter
// compares with them to tell whether a recount is needed.
void Livellazione::OnGridSelChange(bool mixed) {
  FlexGrid* g = mixed ? mixed_ : level_;
  const int row = g->Row();
  if (mixed) {
    selectedMixedMin_ = ReadCell(g->TextMatrix(row, 41));
    selectedMixedMax_ = ReadCell(g->TextMatrix(row, 42));
  } else {
    selectedLevelMin_ = ReadCell(g->TextMatrix(row, 1));
    selectedLevelMax_ = ReadCell(g->TextMatrix(row, 2));
  }
}

void Livellazione::OpenLevelEdit() { OpenEdit(false); }
void Livellazione::OpenMixedEdit() { OpenEdit(true); }

void Livellazione::OpenEdit(bool mixed) {
  FlexGrid* g = mixed ? mixed_ : level_;
  QLineEdit* box = mixed ? listDue_ : listUna_;
  box->hide();
  const int c = g->Col();
  // In any other column the box simply stays hidden, so callers need not test the column first.
  if (mixed ? (c != 41 && c != 42) : (c != 1 && c != 2)) return;
  const QRect cell = g->visualRect(g->model()->index(g->Row(), c));
  const QPoint topLeft = g->viewport()->mapTo(this, cell.topLeft());
  // One line over the cell, leaving the rows below it in sight.
  box->setGeometry(topLeft.x(), topLeft.y(), cell.width(), cell.height());
  box->setText(g->Text());
  box->show();
  box->raise();
  box->setFocus();
  box->selectAll();
}

void Livellazione::HideEdit(QLineEdit* box) {
  box->hide();
}

void Livellazione::CommitLevelEdit() { Commit(false); }
void Livellazione::CommitMixedEdit() { Commit(true); }

// Works on the grid's current cell and keeps Min <= Max by correcting the stored values, without
// refusing the entry. lo and hi are references into state_.rules, so assigning to them stores the
// limit.
void Livellazione::Commit(bool mixed) {
  FlexGrid* g = mixed ? mixed_ : level_;
  QLineEdit* box = mixed ? listDue_ : listUna_;
  const int minCol = mixed ? 41 : 1, maxCol = mixed ? 42 : 2, limitCol = mixed ? 43 : 3;
  const int r = g->Row();
  if (r < 1 || r > 40) return;
  Long& lo = mixed ? state_.rules.MixedLevelMin[r] : state_.rules.LevelMin[r];
  Long& hi = mixed ? state_.rules.MixedLevelMax[r] : state_.rules.LevelMax[r];
  auto orZero = [](const QString& t) { return t.trimmed().isEmpty() ? QString("0") : t; };
  if (g->Col() == minCol) {
    g->SetText(orZero(box->text()));
    lo = ReadCell(g->Text());
    // A Min above the Max is lowered to it: with a Max of 5, typing 8 gives 5. While the Max is 0,
    // any Min becomes 0, which is why the label asks for the Max first.
    if (lo > hi) {
      lo = hi;
      box->setText(Digits(lo));
      g->SetText(Digits(lo));
    }
  } else if (g->Col() == maxCol) {
    // Kept within the cells placed: the count as a number, 0 for a level
    // without cells ("---"), which the Max cell shows as the value it holds.
    const Long limit = ReadCell(g->TextMatrix(r, limitCol));
    // With 12 in the count column, typing 20 gives 12.
    if (limit < ReadCell(box->text())) box->setText(Digits(limit));
    g->SetText(orZero(box->text()));
    hi = ReadCell(g->Text());
    // A Max below the Min pulls the Min down with it: with a Min of 4, a Max of 3 makes both 3.
    if (hi < lo) {
      lo = hi;
      g->SetTextMatrix(r, minCol, box->text());
      g->SetText(box->text());
    }
  }
}

void Livellazione::RecountIfPending() {
  // When live recount is off the flag is left set, so SettlePendingRecount can still see the
  // change at closing.
  if (recountPending_ && liveRecount_) {
    recountPending_ = false;
    RunLiveRecount();
  }
}

void Livellazione::RunLiveRecount() {
  services_.RecountAfterChange(*this);
}

// The services were given a reference to this window for the recount and must let go of it before
// it is destroyed.
Livellazione::~Livellazione() { services_.ForgetWindow(*this); }

Byte Livellazione::RecountOwnerCode() const { return kLevelEditorOwner; }

void Livellazione::PrepareRun() { pict_->setFixedWidth(TwipsToPixelsX(30)); }

void Livellazione::ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) {
  // 2400 twips is the width of the track: 50 done of 200 gives 600. A total of 0 gives width 0,
  // which avoids a division by zero, and the bar is still drawn one pixel wide.
  const double w = total > 0 ? 2400.0 * static_cast<double>(done) / static_cast<double>(total) : 0;
  pict_->setFixedWidth(std::max(1, TwipsToPixelsX(w)));
  labSegno_->setText("Sistema " + Digits(columns));
}

bool Livellazione::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == level_ || watched == mixed_) && event->type() == QEvent::KeyPress) {
    // Handled here, before the grid's own key handling, which would search
    // the cells for the typed digit and move the current cell.
    const bool mixed = watched == mixed_;
    FlexGrid* g = mixed ? mixed_ : level_;
    auto* ke = static_cast<QKeyEvent*>(event);
    const int key = ke->key();
    const bool enterOrSpace = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (key == Qt::Key_Delete) {
      g->SetText(QString());
      return true;
    }
    if (enterOrSpace || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
      // Both calls can be made without looking at the column: the toggle ignores columns above 40,
      // and OpenEdit opens only on 41 and 42.
      if (mixed && enterOrSpace) ToggleLevelInMixedGroup();
      OpenEdit(mixed);
      // A digit is the box's first typed key.
      if (!enterOrSpace) TypeKeyInto(mixed ? listDue_ : listUna_, *ke);
      return true;
    }
    return QDialog::eventFilter(watched, event);
  }
  if (watched != listUna_ && watched != listDue_) return QDialog::eventFilter(watched, event);
  const bool mixed = watched == listDue_;
  auto* box = static_cast<QLineEdit*>(watched);
  FlexGrid* g = mixed ? mixed_ : level_;
  // Shared by the keys and the mouse. The cell is compared after Commit has corrected it, so
  // retyping 5 over 5, or a value cut back to the old limit, causes no recount. After a real
  // change, OnGridSelChange makes the new limits the basis of the next comparison.
  auto commit = [&] {
    Commit(mixed);
    box->hide();
    g->setFocus();
    const int c = g->Col(), r = g->Row();
    const int minCol = mixed ? 41 : 1;
    const Long selMin = mixed ? selectedMixedMin_ : selectedLevelMin_;
    const Long selMax = mixed ? selectedMixedMax_ : selectedLevelMax_;
    if (c == minCol && ReadCell(g->TextMatrix(r, c)) == selMin) return;
    if (c == minCol + 1 && ReadCell(g->TextMatrix(r, c)) == selMax) return;
    recountPending_ = true;
    RecountIfPending();
    OnGridSelChange(mixed);
  };
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* ke = static_cast<QKeyEvent*>(event);
      if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter || ke->key() == Qt::Key_Space) {
        commit();
        return true;
      }
      // Nothing is stored while typing here, so hiding the box is enough to drop the entry.
      if (ke->key() == Qt::Key_Escape) {
        box->hide();
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(event);
      // The flag is read and cleared at the first release, so it spares only the one belonging to
      // the double click. Any later left click in the box commits the entry.
      const bool opened = doubleClickOpened_;
      doubleClickOpened_ = false;
      if (me->button() == Qt::LeftButton && !opened) commit();
      break;
    }
    case QEvent::FocusOut:
      // The commit hides the box before it focuses the grid, so the loss of focus that follows is
      // not treated as an abandoned edit.
      if (box->isVisible()) EditLostFocus(mixed);
      break;
    default: break;
  }
  return QDialog::eventFilter(watched, event);
}

// Closes the box without storing what was typed. If the row's Min cell stands above its Max cell,
// it is made to show the Max; the rules are not touched here.
void Livellazione::EditLostFocus(bool mixed) {
  FlexGrid* g = mixed ? mixed_ : level_;
  QLineEdit* box = mixed ? listDue_ : listUna_;
  const int r = g->Row(), minCol = mixed ? 41 : 1;
  if (r >= 1 && ReadCell(g->TextMatrix(r, minCol)) > ReadCell(g->TextMatrix(r, minCol + 1)))
    g->SetTextMatrix(r, minCol, g->TextMatrix(r, minCol + 1));
  box->hide();
}

bool Livellazione::SettlePendingRecount(bool ok) {
  return SettleWaitingEdit(recountPending_, liveRecount_, ok, [this] { RecountIfPending(); });
}

void Livellazione::Closing(bool ok) {
  // This and the call below happen for "OK" and "Annulla" alike, before the rules are settled.
  state_.shell.CurrentConditionId = kConditionIdLevelEditorClosed;
  services_.LevelEditorClosed();
  auto& r = state_.rules;
  // Whole tables are put back, which also undoes the fitting done at opening and the limits that
  // RefreshMixedSum set to 0.
  if (!ok) {
    r.LevelMin = savedLevelMin_;
    r.LevelMax = savedLevelMax_;
    r.MixedLevelMin = savedMixedMin_;
    r.MixedLevelMax = savedMixedMax_;
    r.MixedLevelMatrix = savedMatrix_;
  } else if (!(r.LevelMin == savedLevelMin_ && r.LevelMax == savedLevelMax_ &&
               r.MixedLevelMin == savedMixedMin_ && r.MixedLevelMax == savedMixedMax_ &&
               r.MixedLevelMatrix == savedMatrix_)) {
    // Reached only when at least one of the five tables differs from its copy, so a limit that was
    // changed and then set back leaves the conditions unmarked.
    services_.MarkConditionsChanged();
  }
}

// The width is fixed and the height has a minimum. The constructor's resize is delivered only when
// the window is shown, by which time the controls used here exist.
void Livellazione::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int w = TwipsToPixelsX(kWidthTwips - 120);
  const int minH = TwipsToPixelsY(kMinHeightTwips - 465);
  if (width() != w || height() < minH) {
    // This resize brings a new event with sizes that pass the test, and that one does the layout;
    // hence the return.
    resize(w, std::max(height(), minH));
    return;
  }
  const int hT = PixelsToTwipsY(height()) + 465;  // the outer height the layout is given in
  // At the minimum outer height of 7935 twips the button frame stands at 6285 and both grids are
  // 6185 high; any extra height goes to the grids.
  frame1_->move(frame1_->x(), TwipsToPixelsY(hT - 1650));
  level_->setFixedHeight(TwipsToPixelsY(hT - 1750));
  mixed_->setFixedHeight(TwipsToPixelsY(hT - 1750));
}

void OpenLevelEditor(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  // The window lives on the stack and exec() returns only once it is closed, so `state` and
  // `services` need to last just for this call.
  Livellazione window(state, services, parent);
  window.exec();
}

}  // namespace kvt
