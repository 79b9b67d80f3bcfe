/*
 * Edits ten tables of 55 values through a grid that shows one table at a time. The grid is the
 * working copy of the shown table: StoreShownPicchetto must bring it back to PicchettoTable before
 * shown_ changes or the file is written, and ShowPicchetto fills it again afterwards. Typing goes
 * from the event filter into a floating box, whose text changes are committed straight to the
 * current grid cell. Closing runs through done, where changed_ and restoreOnClose_ decide between
 * restoring the opening tables, leaving things as they are, and compacting and writing.
 */
#include "conditions/editors/ui/picchetto_s.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>

#include "archive/statistics_archive.h"
#include "archive/value_statistics.h"
#include "conditions/editors/interval_ranges.h"
#include "conditions/editors/picchetto_tables.h"
#include "core/program_state.h"
#include "core/user_files.h"
#include "platform/flex_grid.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"
#include "platform/units.h"

namespace kvt {

namespace {

constexpr int kRows = 10, kCols = 12;
constexpr int kRowHeight = 350, kNumberWidth = 500, kValueWidth = 900;
constexpr std::int32_t kValueText = 255;            // red
constexpr std::int32_t kCurrentValueBack = 16776960;  // light cyan
constexpr int kLeftSlot = 99, kTopSlot = 100;
constexpr int kCriticalOk = 16;

}  // namespace

PicchettoS::PicchettoS(ProgramState& state, QWidget* parent, std::function<void()> openSearch)
    : QDialog(parent), state_(state), openSearch_(std::move(openSearch)) {
  setObjectName("PicchettoS");
  setWindowTitle("Generazione e inserimento Picchetto");
  // Copied before the table is zeroed and read from file below, so "Annulla" brings back what was
  // in memory, which may differ from the file.
  tableAtOpening_ = state_.conditions.PicchettoTable;

  tabs_ = new QTabBar(this);
  tabs_->setObjectName("TabStrip1");
  // The tab handler gets the picchetto number back by trimming and parsing this label, so the
  // label must stay a plain number.
  for (int p = 1; p <= kPicchettoCount; ++p) tabs_->addTab(QString::number(p).rightJustified(3, ' '));
  grid_ = new FlexGrid(this);
  grid_->setObjectName("Picchetto90");
  grid_->SetRows(kRows);
  grid_->SetCols(kCols);
  grid_->SetFixedRows(0);
  grid_->SetFixedCols(0);
  grid_->installEventFilter(this);
  text1_ = new QLineEdit(this);
  text1_->setObjectName("Text1");
  text1_->hide();
  text1_->installEventFilter(this);
  TypePastesAsKeys(text1_);

  auto* frame = new QGroupBox("Generazione del picchetto:", this);
  frame->setObjectName("FrameGenerazione");
  const char* optionNames[] = {"Usciti", "Frequenza", "Ritardo", "Ritardo Massimo", "Ciclo"};
  for (int i = 0; i < 5; ++i) {
    auto* o = new QRadioButton(optionNames[i], frame);
    o->setObjectName(QString("OptGenerazione%1").arg(i));
    o->setGeometry(TwipsRect(120, 300 + i * 330, 2000, 300));
    options_[static_cast<std::size_t>(i)] = o;
  }
  options_[0]->setChecked(true);
  for (int i = 0; i < 5; ++i)
    connect(options_[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      // toggled fires both for the button going off and for the one coming on; the test keeps just
      // the second. Option 0 was checked before connecting, which agrees with the initial mode_ of
      // 0.
      if (on) mode_ = i;
    });
  // The index is the slot in buttons_ as well as part of the object name. Slots 4 and 5 are never
  // filled and stay null. Auto-default is off so that Enter in the dialog does not press one of
  // these buttons.
  auto button = [this](int index, const QString& caption, const QString& tip, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString("Cancella%1").arg(index));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    buttons_[static_cast<std::size_t>(index)] = b;
    return b;
  };
  QPushButton* insert = button(2, "Inserisci", "", frame);
  insert->setGeometry(TwipsRect(120, 300 + 5 * 330 + 60, 2000, 375));
  QPushButton* clear = button(3, "", "  Azzera picchetto  ", this);
  clear->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  QPushButton* search = button(6, "", "  Impostazione di ricerca dell'archivio  ", this);
  search->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  QPushButton* cancel = button(0, "Annulla", "  Annulla modifiche apportate  ", this);
  QPushButton* ok = button(1, "OK", "  Salva modifiche apportate  ", this);

  // Tabs over the grid on the left, the generation frame and buttons right.
  const int gridWidth = 6 * kNumberWidth + 6 * kValueWidth, gridHeight = kRows * kRowHeight;
  tabs_->setGeometry(TwipsRect(120, 120, gridWidth, 400));
  grid_->setGeometry(TwipsRect(120, 540, gridWidth + 60, gridHeight + 60));
  // With six columns of 500 and six of 900 the grid is 8400 twips wide, which puts the right-hand
  // block at 120 + 8400 + 240 = 8760.
  const int right = 120 + gridWidth + 240;
  frame->setGeometry(TwipsRect(right, 120, 2300, 2500));
  clear->setGeometry(TwipsRect(right, 2700, 1100, 500));
  search->setGeometry(TwipsRect(right + 1200, 2700, 1100, 500));
  cancel->setGeometry(TwipsRect(right, 3300, 1100, 400));
  ok->setGeometry(TwipsRect(right + 1200, 3300, 1100, 400));
  setFixedSize(TwipsSize(right + 2300 + 120, std::max(540 + gridHeight + 60, 3700) + 120));

  // Both flags must be set before done, because done runs SaveOnClose, which reads them.
  connect(cancel, &QPushButton::clicked, this, [this] {
    changed_ = 0;
    restoreOnClose_ = true;
    done(QDialog::Rejected);
  });
  // OK counts as a change in itself, so the file is written even when no value was edited.
  connect(ok, &QPushButton::clicked, this, [this] {
    changed_ = 1;
    done(QDialog::Accepted);
  });
  connect(insert, &QPushButton::clicked, this, [this] {
    changed_ = 1;
    GeneratePicchetto();
  });
  connect(clear, &QPushButton::clicked, this, [this] { ClearShownPicchetto(); });
  connect(search, &QPushButton::clicked, this, [this] {
    if (openSearch_) openSearch_();
    GeneratePicchetto();
  });
  // The order matters: the grid still holds the old picchetto, so it is stored under the old
  // shown_ before the new number is taken. Connecting after the tabs were added keeps the signal
  // of the first addTab from storing an empty grid.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (index < 0) return;
    HideBox();
    StoreShownPicchetto();
    shown_ = tabs_->tabText(index).trimmed().toInt();
    ShowPicchetto();
  });
  connect(grid_, &FlexGrid::RowColChange, this, [this] { OnCellChanged(); });
  // The box is placed over its cell once, when it opens, and does not follow the grid, so
  // scrolling closes it.
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { HideBox(); });
  connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { HideBox(); });
  // Edits in the visible box reach the grid at once; text set while it is hidden commits nothing.
  connect(text1_, &QLineEdit::textChanged, this, [this] {
    if (text1_->isVisible()) CommitCellText();
  });

  RestoreFormPosition(this, state_.positions, kLeftSlot, kTopSlot);
  state_.conditions.PicchettoTable.Fill(0);
  shown_ = 1;
  LayoutPicchettoGrid();
  // A file that does not read whole is told and nothing of it is shown.
  damage_ = ReadPicchetti(state_.Path(kPicchettoFileName), state_.conditions);
  if (!damage_.empty()) TellFileDamaged(state_, kPicchettiCaption, kPicchettoFileName, damage_);
  ShowPicchetto();
  // Row 0, column 1 is the value cell of number 1. OnCellChanged is called directly so that the
  // highlight does not depend on the cursor having moved.
  grid_->SetRow(0);
  grid_->SetCol(1);
  OnCellChanged();
}

QPushButton* PicchettoS::Cancella(int index) const {
  return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[static_cast<std::size_t>(index)]
                                                                  : nullptr;
}

void PicchettoS::LayoutPicchettoGrid() {
  for (int r = 0; r < kRows; ++r) grid_->SetRowHeight(r, kRowHeight);
  for (int c = 0; c < kCols; ++c) {
    const bool numbers = c % 2 == 0;
    grid_->SetColWidth(c, numbers ? kNumberWidth : kValueWidth);
    grid_->SetColAlignment(c, numbers ? FlexGrid::AlignCenterCenter : FlexGrid::AlignLeftCenter);
    for (int r = 0; r < kRows; ++r)
      if (!numbers) grid_->SetCellForeColorAt(r, c, kValueText);
  }
  // The numbers are written once here, and later refreshes touch just the value columns. Number 37
  // goes to row 36 % 10 = 6 and column 6, with its value in column 2 * 3 + 1 = 7.
  for (int n = 1; n <= 55; ++n) grid_->SetTextMatrix(RowOf(n), ValueColOf(n) - 1, QString::number(n));
}

bool PicchettoS::IsValueCell(int row, int col) const {
  return row >= 0 && row < kRows && col >= 0 && col < kCols && col % 2 == 1;
}

// The last value column serves 51 to 55 in rows 0 to 4; its rows 5 to 9 are value cells with no
// number beside them.
bool PicchettoS::HoldsNumber(int row, int col) const { return IsValueCell(row, col) && (col < 11 || row < 5); }

void PicchettoS::ShowPicchetto() {
  for (int n = 1; n <= 55; ++n)
    grid_->SetTextMatrix(RowOf(n), ValueColOf(n),
                         QString::fromStdString(PicchettoValueText(state_.conditions.PicchettoTable(shown_, n))));
}

void PicchettoS::StoreShownPicchetto() {
  for (int n = 1; n <= 55; ++n)
    state_.conditions.PicchettoTable(shown_, n) =
        PicchettoTextValue(grid_->TextMatrix(RowOf(n), ValueColOf(n)).toStdString());
}

// Clears grid and table together, so the two agree without a later store, and marks the change so
// that closing saves it.
void PicchettoS::ClearShownPicchetto() {
  HideBox();
  for (int n = 1; n <= 55; ++n) {
    grid_->SetTextMatrix(RowOf(n), ValueColOf(n), "0");
    state_.conditions.PicchettoTable(shown_, n) = 0;
  }
  changed_ = 1;
}

// Fills just the grid; the table receives the values at the next tab change or on saving. The cast
// needs the radio buttons to keep the order of the PicchettoGeneration values, and the returned
// texts must cover 55 entries, number n at index n - 1.
void PicchettoS::GeneratePicchetto() {
  std::vector<ValueStat> stats;
  std::string notice;
  const bool read = PicchettoArchiveStatistics(state_, stats, notice);
  TellStatisticsArchiveNotice(*state_.hooks, notice, archiveNoticeTold_);
  // An archive that cannot be read leaves the shown values as they are.
  if (!read) return;
  const auto texts = PicchettoTextsOf(stats, static_cast<PicchettoGeneration>(mode_));
  HideBox();
  for (int n = 1; n <= 55; ++n)
    grid_->SetTextMatrix(RowOf(n), ValueColOf(n), QString::fromStdString(texts[static_cast<std::size_t>(n - 1)]));
}

// Takes the colour off the previous cell before marking the new one. On a number column nothing is
// marked, and the -1 pair records that there is no colour to remove next time.
void PicchettoS::OnCellChanged() {
  if (highlightRow_ >= 0) grid_->SetCellBackColorAt(highlightRow_, highlightCol_, 0);
  highlightRow_ = highlightCol_ = -1;
  const int row = grid_->Row(), col = grid_->Col();
  if (!IsValueCell(row, col)) return;
  grid_->SetCellBackColorAt(row, col, kCurrentValueBack);
  highlightRow_ = row;
  highlightCol_ = col;
}

// visualRect is relative to the grid's viewport while the box is a child of the dialog, hence the
// mapping. The box also opens on the five value cells without a number, where the event filter
// swallows typing. Selecting the text lets the first key replace the old value.
void PicchettoS::OpenCellEditor() {
  const int row = grid_->Row(), col = grid_->Col();
  if (!IsValueCell(row, col)) return;
  const QRect cell = grid_->visualRect(grid_->model()->index(row, col));
  text1_->setGeometry(QRect(grid_->viewport()->mapTo(this, cell.topLeft()), cell.size()));
  {
    const QSignalBlocker quiet(text1_);  // taking the cell's text commits nothing
    text1_->setText(grid_->Text());
  }
  text1_->show();
  text1_->raise();
  text1_->setFocus();
  text1_->selectAll();
}

// Writes to the grid's current cell, so the cursor must still be on the cell the box was opened
// for.
void PicchettoS::CommitCellText() {
  const int row = grid_->Row(), col = grid_->Col();
  // The cells beside no number take nothing.
  if (!HoldsNumber(row, col)) return;
  const CommittedBound c = CommitBoundText(text1_->text().toStdString(), 100);
  grid_->SetTextMatrix(row, col, QString::fromStdString(c.cellText));
}

void PicchettoS::HideBox() {
  if (text1_->isVisible()) text1_->hide();
}

bool PicchettoS::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    // A typed character opens the box on a value cell and is its first key
    // (a blank only opens it: in the box it commits).
    auto* ke = static_cast<QKeyEvent*>(event);
    // Arrows, Enter and the like carry no printable text and stay with the grid.
    if (!ke->text().isEmpty() && ke->text()[0].isPrint()) {
      OpenCellEditor();
      if (ke->key() != Qt::Key_Space) TypeKeyInto(text1_, *ke);
      return true;
    }
  }
  if (watched == text1_) {
    if (event->type() == QEvent::KeyPress) {
      auto* ke = static_cast<QKeyEvent*>(event);
      const bool dead = !HoldsNumber(grid_->Row(), grid_->Col());
      switch (ke->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
          // Committed explicitly, because the text signal does not fire when the box is confirmed
          // unchanged.
          CommitCellText();
          HideBox();
          grid_->setFocus();
          if (!dead) changed_ = 1;
          return true;
        // Consumed here so that it closes just the box; passed on to the dialog, Escape would
        // cancel the whole window. Text already committed while typing stays in the grid.
        case Qt::Key_Escape:
          HideBox();
          grid_->setFocus();
          return true;
        case Qt::Key_Backspace:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
          // On a cell with a number this is false, and the line edit handles the key itself.
          return dead;
        default:
          break;
      }
      if (dead) return true;  // the cells beside no number take nothing
      const QString t = ke->text();
      if (t.size() == 1 && t[0] >= '0' && t[0] <= '9') changed_ = 1;
      // Digits and one decimal sign, the comma or the point alike.
      return FilterNumberKey(text1_, *ke, true);
    }
    if (event->type() == QEvent::FocusOut) HideBox();
  }
  return QDialog::eventFilter(watched, event);
}

void PicchettoS::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Goes through the button because QDialog's own Escape handling would call done without asking
    // for the opening tables to be restored.
    Cancella(0)->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

// The position is stored however the window closes. Without "Annulla" and without changes, memory
// keeps the values read from the file and moved_ stays the identity.
void PicchettoS::SaveOnClose() {
  StoreFormPosition(this, state_.positions, kLeftSlot, kTopSlot);
  if (restoreOnClose_) {
    state_.conditions.PicchettoTable = tableAtOpening_;
    return;
  }
  if (changed_ <= 0) return;
  // Edits to the shown picchetto may exist just in the grid, so they are stored first. Declining
  // the replacement below leaves them in memory, uncompacted and unwritten.
  StoreShownPicchetto();
  // A file that did not read whole is replaced only when the user says so.
  if (!damage_.empty() && !MayReplaceDamagedFile(state_, kPicchettiCaption, kPicchettoFileName,
                                                 "sarà riscritto con i picchetti che la finestra mostra."))
    return;
  // Entries refer to picchetti by number, so they are moved right after the compaction and before
  // writing. If the write fails, memory is already compacted and moved_ still tells the caller
  // where things went.
  moved_ = CompactPicchetti(state_.conditions);
  FollowMovedPicchetti(state_.conditions, moved_);
  const WriteResult written = WritePicchetti(state_.Path(kPicchettoFileName), state_.conditions);
  if (written != WriteResult::Ok)
    state_.Message(kCriticalOk, written == WriteResult::DiskFull ? "Disco pieno:" : "Picchetti non salvati:",
                   "Non è stato possibile scrivere il file picchetto\\picchetto.txt.",
                   "I picchetti restano in memoria: il file non è stato modificato.");
}

// OK, "Annulla" and the title bar's close all arrive here; closing_ makes the saving run once even
// if done is called again.
void PicchettoS::done(int result) {
  if (!closing_) {
    closing_ = true;
    HideBox();
    SaveOnClose();
  }
  QDialog::done(result);
}

std::array<int, 10> OpenPicchettoS(ProgramState& state, QWidget* parent, std::function<void()> openSearch) {
  PicchettoS window(state, parent, std::move(openSearch));
  window.exec();
  return window.Moved();
}

}  // namespace kvt
