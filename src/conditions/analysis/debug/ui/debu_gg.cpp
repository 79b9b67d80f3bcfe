/*
 * Lets the user mark up to five of the numbers 1..55 on a pad and shows, beside 82 condition
 * names, the values that column takes. The marks are the shared state: they are loaded on
 * construction, changed by clicks and typed characters through ToggleDebugNumber, and written back
 * when the window closes. After each such change the value grid is either filled, at exactly five
 * marks, or wiped. Printing and the text export read the grid's cells and compute nothing again,
 * so their buttons are enabled only at five marks.
 */
#include "conditions/analysis/debug/ui/debu_gg.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <memory>

#include "core/settings_files.h"
#include "analysis/winning_column_check.h"
#include "conditions/editors/ui/statistics_grid.h"
#include "conditions/engine/condition_inputs.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "platform/cancel_button.h"
#include "platform/common_dialogs.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "printing/ui/qt_printer.h"
#include "statistics/ui/statistics_window.h"

namespace kvt {

namespace {

// The places in the stored positions for this window's left and top; showEvent and closeEvent must
// use the same pair.
constexpr int kLeftSlot = 73, kTopSlot = 74;
constexpr int kWidth = 4275, kMinHeight = 8580;
constexpr std::int32_t kLightRed = RgbLong(255, 0, 0);
constexpr std::int32_t kLightGreen = RgbLong(0, 255, 0);
constexpr int kYesNoInformation = 4 + 64;
constexpr int kYes = 6;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The window keeps a reference to `state`, which must outlive it. Closing deletes the window, so
// whatever has to survive is saved in closeEvent.
DebuGG::DebuGG(ProgramState& state, QWidget* parent) : QWidget(parent), s_(state) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Debug della colonna Vincente.!"));

  msfSpoglio_ = new FlexGrid(this);
  msfSpoglio_->setObjectName("MSFSpoglio");
  msfSpoglio_->setGeometry(TwipsRect(120, 120, 3900, 1900));
  msfSpoglio_->SetRows(6);
  msfSpoglio_->SetCols(10);
  msfSpoglio_->SetFixedRows(0);
  msfSpoglio_->SetFixedCols(0);
  msfSpoglio_->SetCellsFillGrid(true);
  for (int c = 0; c < 10; ++c) msfSpoglio_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  // Number n sits in row (n - 1) / 10, column (n - 1) % 10: 37 goes to row 3, column 6. The last
  // number, 55, lands in row 5, column 4, so columns 5..9 of that row stay empty, and the picking
  // code knows them by their empty text.
  for (int n = 1; n <= 55; ++n) msfSpoglio_->SetTextMatrix((n - 1) / 10, (n - 1) % 10, Q(Str(n)));
  msfSpoglio_->installEventFilter(this);
  // Mouse events arrive at the grid's viewport and key events at the grid itself, so both need the
  // filter.
  msfSpoglio_->viewport()->installEventFilter(this);

  msfLink1_ = new FlexGrid(this);
  msfLink1_->setObjectName("MSFLink1");
  msfLink1_->SetRows(kDebugRowCount + 1);
  msfLink1_->SetCols(2);
  msfLink1_->SetFixedRows(1);
  msfLink1_->SetFixedCols(0);
  msfLink1_->SetColWidth(0, 2860);
  msfLink1_->SetColWidth(1, 600);
  msfLink1_->SetColAlignment(0, FlexGrid::AlignLeftCenter);
  msfLink1_->SetColAlignment(1, FlexGrid::AlignCenterCenter);
  for (int r = 1; r <= kDebugRowCount; ++r) msfLink1_->SetRowHeight(r, 300);
  msfLink1_->installEventFilter(this);

  spoglioVai_[0] = PictureButton(this, QStyle::SP_DialogResetButton, "SpoglioVai0", " Cancella la colonna ", 120, 2150);
  spoglioVai_[1] = PictureButton(this, QStyle::SP_DialogCloseButton, "SpoglioVai1", " Chiudi ", 700, 2150);
  spoglioVai_[2] = PictureButton(this, QStyle::SP_FileDialogDetailedView, "SpoglioVai2", " Stampa ", 1280, 2150);
  spoglioVai_[3] = new QPushButton(QStringLiteral("Salva in TXT"), this);
  spoglioVai_[3]->setObjectName("SpoglioVai3");
  spoglioVai_[3]->setGeometry(TwipsRect(1860, 2150, 1400, 420));
  for (int i = 0; i < 4; ++i) {
    spoglioVai_[static_cast<std::size_t>(i)]->installEventFilter(this);
    connect(spoglioVai_[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { SpoglioVai_Click(i); });
  }
  SetCancelButton(this, spoglioVai_[1]);

  // Fixed width, a least height; only the list grows.
  setFixedWidth(TwipsToPixelsX(kWidth));
  setMinimumHeight(TwipsToPixelsY(kMinHeight));
  resize(TwipsSize(kWidth, kMinHeight));
  // The order matters: ShowDebugColumnMarks computes the values at once when the file holds five
  // picks, and for that it needs the marks and the delays already in place.
  LoadDebugColumnFile(s_, marks_);
  EnablePickButtons();
  ComputeDebugNumberDelays(s_, delays_);
  ListConditionValueNames();
  ShowDebugColumnMarks();
  for (int c = 5; c < 10; ++c) msfSpoglio_->SetCellBackColorAt(5, c, kLightGreen);
  // The current cell starts on an empty one, where PickKey ignores every character until the user
  // moves to a number.
  msfSpoglio_->SetRow(5);
  msfSpoglio_->SetCol(9);
}

// Inside the main window's area the frame around this widget is what must be closed, placed and
// measured; without such a frame the widget is its own window.
QWidget* DebuGG::FormWindow() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
  return this;
}

void DebuGG::ListConditionValueNames() {
  const auto& names = ConditionValueNames();
  for (int r = 1; r <= kDebugRowCount; ++r) msfLink1_->SetTextMatrix(r, 0, Q(names[static_cast<std::size_t>(r - 1)]));
}

// Callers come here when five marks equal 1, but DebugWinningColumn takes every mark above 0, so
// it can still find a sixth and return nothing.
void DebuGG::FillValues() {
  const auto values = DebugWinningColumn(marks_, delays_, FillConditionInputs(s_));
  if (!values) return;  // a sixth number from an edited file: the grid keeps its text
  for (int r = 1; r <= kDebugRowCount; ++r)
    msfLink1_->SetTextMatrix(r, 1, QString::number((*values)[static_cast<std::size_t>(r - 1)]));
}

void DebuGG::PaintNumber(int n) {
  msfSpoglio_->SetCellBackColorAt((n - 1) / 10, (n - 1) % 10, marks_[n] == 1 ? kLightRed : 0);
}

void DebuGG::ShowDebugColumnMarks() {
  for (int n = 1; n <= 55; ++n) PaintNumber(n);
  if (CountDebugPicks(marks_) == 5) FillValues();
}

void DebuGG::EnablePickButtons() {
  const bool five = CountDebugPicks(marks_) == 5;
  spoglioVai_[2]->setEnabled(five);
  spoglioVai_[3]->setEnabled(five);
}

// Wipes the header row and the names too, not just the values; the names stay blank until
// ListConditionValueNames runs again.
void DebuGG::ClearValueGrid() {
  for (int r = 0; r < msfLink1_->Rows(); ++r)
    for (int c = 0; c < 2; ++c) msfLink1_->SetTextMatrix(r, c, QString());
}

// Acts on the grid's current cell, so callers set row, column and action first. Row 3, column 6
// gives 3 * 10 + 6 + 1 = 37; the empty cells give 56..60 and change no mark.
void DebuGG::ToggleDebugNumber() {
  const int n = msfSpoglio_->Row() * 10 + msfSpoglio_->Col() + 1;
  if (n >= 1 && n <= 55) {
    // Counted before the change: with four picked a fifth is accepted, with five a new number is
    // refused. Taking a number out has no such limit.
    const int picked = CountDebugPicks(marks_);
    switch (debugKeyAction_) {
      case kToggle:
        if (marks_[n] != 0) marks_[n] = 0;
        else if (picked < 5) marks_[n] = 1;
        break;
      case kSet:
        if (picked < 5) marks_[n] = 1;
        break;
      default: marks_[n] = 0; break;
    }
    PaintNumber(n);
  }
  // The action serves one call only; going back to toggling keeps a typed set or clear from
  // leaking into the next pick.
  debugKeyAction_ = kToggle;
  EnablePickButtons();
  // Counted again, because the switch may have changed the total.
  if (CountDebugPicks(marks_) == 5) {
    FillValues();
    ListConditionValueNames();
  } else {
    ClearValueGrid();
  }
}

void DebuGG::PickByMouse(int row, int col) {
  if (row < 0 || col < 0 || row >= 6 || col >= 10) return;
  // The cell becomes current before the toggle, which reads its number from there. An empty cell
  // also becomes current but picks nothing.
  msfSpoglio_->SetRow(row);
  msfSpoglio_->SetCol(col);
  if (msfSpoglio_->TextMatrix(row, col).isEmpty()) return;
  debugKeyAction_ = kToggle;
  ToggleDebugNumber();
  msfSpoglio_->SetRow(row);
  msfSpoglio_->SetCol(col);
}

// Sets or clears the current number, then steps to the next cell, so a whole row can be typed
// through. A character with no meaning here changes no mark but still steps on.
void DebuGG::PickKey(int ascii) {
  const int row = msfSpoglio_->Row(), col = msfSpoglio_->Col();
  if (msfSpoglio_->TextMatrix(row, col).isEmpty()) return;
  const PadKey key = PadKeyOf(ascii);
  if (key == PadKey::TakeOut) {
    debugKeyAction_ = kClear;
    ToggleDebugNumber();
  } else if (key == PadKey::PutIn) {
    debugKeyAction_ = kSet;
    ToggleDebugNumber();
  } else if (ascii == 'p') {
    FormWindow()->close();
    return;
  }
  // After column 9 comes column 0 of the next row: row 2, column 9 leads to row 3, column 0. In
  // the last cell of the pad the position stays.
  if (col < 9) {
    msfSpoglio_->SetCol(col + 1);
  } else if (row < 5) {
    msfSpoglio_->SetRow(row + 1);
    msfSpoglio_->SetCol(0);
  }
}

void DebuGG::SpoglioVai_Click(int index) {
  switch (index) {
    case 0:
      // Only the marks in memory are cleared here; the pick file changes when the window closes.
      for (int n = 1; n <= 55; ++n) {
        marks_[n] = 0;
        PaintNumber(n);
      }
      ClearValueGrid();
      EnablePickButtons();
      break;
    case 1: FormWindow()->close(); break;
    case 2: PrintDebugPage(); break;
    case 3: SaveDebugValuesText(); break;
    default: break;
  }
}

// Skips the header, so entry r - 1 holds row r, the layout that DebugValuesText and DebugPageLines
// read.
std::vector<std::string> DebuGG::GridColumn(int col) const {
  std::vector<std::string> out;
  for (int r = 1; r <= kDebugRowCount; ++r) out.push_back(msfLink1_->TextMatrix(r, col).toStdString());
  return out;
}

void DebuGG::SaveDebugValuesText() {
  ShowFileDialog(s_, this, 2, "Salva ", s_.system.CurrentSystemName, "File testo (*.txt)|*.txt", s_.home.string(),
                 "");
  // The dialog's answer comes through shared state; it is copied and emptied at once so that no
  // later reader takes it for its own. An empty name ends the export.
  const std::string chosen = s_.shell.ChosenFileName;
  s_.shell.ChosenFileName.clear();
  if (chosen.empty()) return;
  // Converted only after padding: the padding counts characters, so an accented letter of two
  // UTF-8 bytes still fills one column in the single-byte file.
  const std::string text = Utf8ToCp1252(DebugValuesText(GridColumn(0), GridColumn(1)));
  const WriteResult r = WriteFileReplacing(chosen, text);
  if (r == WriteResult::DiskFull)
    s_.Message(48, "Disco pieno:", "Spazio sul disco esaurito elaborazione interrotta");
  else if (r != WriteResult::Ok)
    s_.Message(48, " Salva ", "Impossibile scrivere il file:", chosen);
}

void DebuGG::PrintDebugPage() {
  // May own the printer that `printer` points to, so it has to live until printing is done.
  std::unique_ptr<QtPrinter> own;
  PrinterSurface* printer = &InjectedOrNamedPrinter(injectedPrinter_, s_.printing.CurrentPrinterName, own);
  PrepareDebugPrinter(*printer, s_.printing.CurrentPrinterName);
  printer->SetFontSize(10);
  const int answer = s_.hooks->ShowPlatformMessage(
      kYesNoInformation, " Stampa Debug:",
      "Stampante in corso... " + printer->DeviceName() +
          "\n Accettarsi che la carta sia inserita\n Premere 'Sì' Per Procedere con la Stampa.:");
  if (answer != kYes) return;
  std::vector<std::string> lines = DebugPageLines(marks_, GridColumn(0), GridColumn(1));
  try {
    PrintDebugListing(*printer, lines);
  } catch (const std::exception&) {
    // A printer that fails keeps what it printed; the window goes on.
  }
}

bool DebuGG::eventFilter(QObject* watched, QEvent* event) {
  if (watched == msfSpoglio_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const auto* me = static_cast<QMouseEvent*>(event);
    const QModelIndex idx = msfSpoglio_->indexAt(me->position().toPoint());
    if (idx.isValid()) PickByMouse(idx.row(), idx.column());
    // Consumed even when the release hits no cell, so the grid does not handle it as well.
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(event);
    if (watched == msfSpoglio_) {
      switch (ke->key()) {
        // Movement, focus, Escape and F1 keys pass through; they are not picks.
        case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
        case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Escape: case Qt::Key_F1:
          return false;
        // Needs its own case, because its character, 8, is below the limit of 32 tested in the
        // default branch.
        case Qt::Key_Backspace: PickKey(8); return true;
        default:
          if (!ke->text().isEmpty() && ke->text().front().unicode() >= 32) {
            PickKey(ke->text().front().unicode());
            return true;
          }
          return false;
      }
    }
    // On the number grid "p" goes through PickKey instead.
    if ((watched == msfLink1_ || qobject_cast<QPushButton*>(watched)) && ke->text() == QStringLiteral("p")) {
      FormWindow()->close();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void DebuGG::keyPressEvent(QKeyEvent* event) {
  if (event->text() == QStringLiteral("p")) {
    FormWindow()->close();
    return;
  }
  if (event->key() == Qt::Key_F1 && s_.hooks) {
    s_.hooks->ShowHelp();
    return;
  }
  QWidget::keyPressEvent(event);
}

void DebuGG::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window can be shown many times; placing it only the first time keeps a later move by the
  // user. The constructor would be too early, since the frame does not exist yet.
  if (placed_) return;
  placed_ = true;
  RestoreFormPosition(FormWindow(), s_.positions, kLeftSlot, kTopSlot);
}

void DebuGG::closeEvent(QCloseEvent* event) {
  // Guards against a second close event storing everything twice. A failed save is reported but
  // does not keep the window open.
  if (!stored_) {
    stored_ = true;
    StoreFormPosition(FormWindow(), s_.positions, kLeftSlot, kTopSlot);
    WriteResult why = WriteResult::Ok;
    if (!SaveDebugColumnFile(s_, marks_, &why))
      ReportFileNotWritten(s_, why, "La colonna scelta ( " + std::string(kDebugColumnFileRelPath) + " ) non è stata salvata:",
                           "Alla prossima apertura torna quella di prima.");
  }
  QWidget::closeEvent(event);
}

void DebuGG::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The list takes every twip the window grows by.
  const int h = std::max(kMinHeight, PixelsToTwipsY(height()));
  // 2820 is the list's top, 2700, plus a margin of 120 below: at the least height of 8580 the list
  // is 5760 twips high.
  msfLink1_->setGeometry(TwipsRect(120, 2700, 3900, h - 2820));
}

void OpenDebuGG(ProgramState& state, QMdiArea* area) {
  ShowStatisticsWindow(area, QStringLiteral("DebuGG"), [&] { return new DebuGG(state); });
}

}  // namespace kvt
