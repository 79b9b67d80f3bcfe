#include "crossword/ui/cruciverba_spoglio.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "core/program_state.h"
#include "core/user_files.h"
#include "crossword/crossword_development.h"
#include "crossword/cell_codes.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/serve_events.h"
#include "platform/units.h"

namespace kvt {

namespace {

constexpr std::int32_t kDrawn = RgbLong(0, 255, 255);
constexpr std::int32_t kFixedMark = RgbLong(0, 128, 0);
constexpr std::int32_t kInPrediction = RgbLong(159, 159, 159);
constexpr std::int32_t kBlackBack = RgbLong(2, 2, 2);
constexpr std::int32_t kFixedCell = RgbLong(255, 255, 0);
constexpr std::int32_t kLineDrawn = RgbLong(255, 0, 0);
constexpr std::int32_t kLineStraight = RgbLong(192, 192, 192);
constexpr std::int32_t kLineDiagonal = RgbLong(128, 128, 128);
constexpr std::int32_t kHitsColumn0 = RgbLong(255, 192, 192);
constexpr std::int32_t kHitsColumn1 = RgbLong(255, 224, 192);

const char* const kRunning = "Avvio";
const char* const kStopping = "Stop";
const char* const kLeaving = "Esci";

QString Num(long long v) { return QString::number(v); }

// The pause as the user's locale writes it (Italian: a comma).
QString PauseText(double seconds) { return QString::number(seconds, 'g', 10).replace('.', ','); }

constexpr int kGap = 6;  // pixels between neighbouring controls

}  // namespace

CruciverbaSpoglio::CruciverbaSpoglio(ProgramState& state, QWidget* parent) : QDialog(parent), s_(state) {
  setObjectName("CruciverbaSpoglio");
  setWindowTitle("Spoglio Cruciverba:");
  BuildWindow();
  ClearScrutinyResults();
  ShowCrosswordGrid();
  PlaceResultGrids();
  resize(layoutWidth_, minimumHeight_);
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  ColourMarkGrid();
  ColourCrosswordByMarks();
  hScroll1_->setValue(0);
  labe_->setText("0");
  Byte& cap = s_.system.ScrutinyPointsCap;
  if (cap == 0 || cap > 5) cap = 5;
  hScroll2_->setValue(cap);
  label3_->setText(Num(cap));
}

CruciverbaSpoglio::~CruciverbaSpoglio() = default;

void CruciverbaSpoglio::BuildWindow() {
  msfSpoglio_ = new FlexGrid(this);
  msfSpoglio_->setObjectName("MSFSpoglio");
  msfSpoglio_->setGeometry(TwipsRect(45, 100, 4665, 3345));
  msfSpoglio_->SetRows(6);
  msfSpoglio_->SetCols(10);
  msfSpoglio_->SetFixedRows(0);
  msfSpoglio_->SetFixedCols(0);
  for (int c = 0; c < 10; ++c) {
    msfSpoglio_->SetColWidth(c, static_cast<int>(std::lround(4665 / 10.0)));
    msfSpoglio_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  for (int r = 0; r < 6; ++r) msfSpoglio_->SetRowHeight(r, static_cast<int>(std::lround(3345 / 6.0)));
  for (int n = 1; n <= 55; ++n) msfSpoglio_->SetTextMatrix((n - 1) / 10, (n - 1) % 10, Num(n));
  msfSpoglio_->resize(msfSpoglio_->CellsSize());
  connect(msfSpoglio_, &FlexGrid::Click, this, [this] { OnNumberRelease(); });
  connect(msfSpoglio_, &FlexGrid::KeyPress, this, [this](int key) { OnNumberKey(key); });

  framSpoglio_ = new QGroupBox(this);
  framSpoglio_->setGeometry(TwipsRect(480, 3600, 3495, 1980));
  struct ButtonDef {
    int index;
    const char* text;
    const char* tip;
    int left, top, width, height;
  };
  // The picture buttons carry a word in place of a picture.
  const ButtonDef defs[] = {
      {8, "< P >", " Inserisci Sei Numeri A Pronostico ", 1420, 200, 605, 330},
      {0, "Cancella", " Cancella colonna ", 120, 600, 1000, 555},
      {1, "Spoglio", " Inizia spoglio ", 1250, 600, 1000, 555},
      {2, "Stop", " Interrompi lo spoglio ", 2400, 600, 1000, 555},
      {3, "Esci", "", 2400, 1320, 1000, 555},
  };
  for (const ButtonDef& d : defs) {
    auto* b = new QPushButton(d.text, framSpoglio_);
    b->setObjectName(QString("SpoglioVai_%1").arg(d.index));
    b->setToolTip(d.tip);
    b->setAutoDefault(false);
    b->setGeometry(TwipsRect(d.left, d.top, d.width, d.height));
    b->installEventFilter(this);
    const int i = d.index;
    connect(b, &QPushButton::clicked, this, [this, i] { SpoglioVai_Click(i); });
    buttons_[static_cast<std::size_t>(i)] = b;
  }
  buttons_[1]->setDefault(true);
  label3_ = new QLabel("5", framSpoglio_);
  label3_->setGeometry(TwipsRect(2250, 140, 455, 225));
  hScroll2_ = new QScrollBar(Qt::Horizontal, framSpoglio_);
  hScroll2_->setObjectName("HScroll2");
  hScroll2_->setGeometry(TwipsRect(2120, 360, 695, 200));
  hScroll2_->setRange(1, 5);
  connect(hScroll2_, &QScrollBar::valueChanged, this, [this](int v) {
    s_.system.ScrutinyPointsCap = static_cast<Byte>(v);
    label3_->setText(Num(v));
  });
  hScroll1_ = new QScrollBar(Qt::Horizontal, framSpoglio_);
  hScroll1_->setObjectName("HScroll1");
  hScroll1_->setGeometry(TwipsRect(1080, 1320, 1215, 255));
  hScroll1_->setRange(0, 9999);
  hScroll1_->setSingleStep(10);
  hScroll1_->setPageStep(10);
  connect(hScroll1_, &QScrollBar::valueChanged, this, [this](int v) {
    slowDown_ = v / 10000.0;
    progress_.pauseMicros = static_cast<long>(v) * 100;
    labe_->setText(PauseText(slowDown_));
  });
  label1_ = new QLabel("Rallenta Spoglio:", framSpoglio_);
  label1_->setGeometry(TwipsRect(30, 1680, 1280, 195));
  labe_ = new QLabel("0", framSpoglio_);
  labe_->setGeometry(TwipsRect(1320, 1605, 855, 315));

  msCruc_ = new FlexGrid(this);
  msCruc_->setObjectName("MsCruc");
  msCruc_->SetFixedRows(0);
  msCruc_->SetFixedCols(0);
  msCruc_->move(TwipsToPixelsX(4800), TwipsToPixelsY(45));

  msPunti_ = new FlexGrid(this);
  msPunti_->setObjectName("MSPunti");
  msPunti_->setGeometry(TwipsRect(120, 5640, 1275, 1850));
  msPunti_->SetRows(6);
  msPunti_->SetCols(2);
  msPunti_->SetFixedRows(0);
  msPunti_->SetFixedCols(0);
  msPunti_->SetColWidth(0, 400);
  msPunti_->SetColWidth(1, 1000);
  for (int c = 0; c < 2; ++c) msPunti_->SetColAlignment(c, FlexGrid::AlignLeftCenter);
  for (int r = 0; r < 6; ++r) {
    msPunti_->SetRowHeight(r, 280);
    msPunti_->SetTextMatrix(r, 0, Num(r));
    msPunti_->SetCellBackColorAt(r, 0, kHitsColumn0);
    msPunti_->SetCellBackColorAt(r, 1, kHitsColumn1);
  }
  msPunti_->resize(msPunti_->CellsSize().width(), std::max(msPunti_->height(), msPunti_->CellsSize().height()));

  msfPunT_ = new FlexGrid(this);
  msfPunT_->setObjectName("MSFPunT");
  msfPunT_->setGeometry(TwipsRect(1440, 5640, 3235, 1850));
  msfPunT_->SetCols(8);
  msfPunT_->SetRows(5);
  msfPunT_->SetFixedRows(1);
  msfPunT_->SetFixedCols(0);
  for (int c = 0; c < 7; ++c) {
    msfPunT_->SetColWidth(c, 500);
    msfPunT_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  msfPunT_->SetColWidth(7, 1490);
  msfPunT_->installEventFilter(this);
  connect(msfPunT_, &FlexGrid::RowColChange, this, [this] {
    if (highlightGuard_) return;
    // Leaving a cell removes the highlight; the selected row then gets its own.
    ColourCrosswordByMarks();
    if (msfPunT_->Col() > 5) {
      highlightGuard_ = true;
      msfPunT_->SetCol(5);
      highlightGuard_ = false;
    }
    HighlightSelectedLine();
  });

  label2_ = new QLabel(this);
  label2_->setObjectName("Label2_0");
  label2_->setGeometry(TwipsRect(4920, 6120, 6400, 255));
  label2_->setWordWrap(true);
  label2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void CruciverbaSpoglio::PlaceResultGrids() {
  // The line grid stands beside the totals, below the crossword when it
  // would reach under it, and as wide as its eight columns; the line text
  // follows it on the right.
  const QRect crossword = msCruc_->geometry();
  const int left = msPunti_->geometry().right() + 1 + kGap;
  const int width = msfPunT_->CellsSize(true).width();
  int top = TwipsToPixelsY(5640);
  if (left + width > crossword.left() - kGap) top = std::max(top, crossword.bottom() + 1 + kGap);
  msfPunT_->move(left, top);
  msfPunT_->resize(width, std::max(msfPunT_->height(), TwipsToPixelsY(280)));
  const int textLeft = std::max(TwipsToPixelsX(4920), msfPunT_->geometry().right() + 1 + 2 * kGap);
  const int textTop = std::max(TwipsToPixelsY(6120), crossword.bottom() + 1 + kGap);
  const int right = std::max({TwipsToPixelsX(11650) - 2 * kGap, crossword.right() + 1, textLeft + TwipsToPixelsX(3000)});
  label2_->setGeometry(textLeft, textTop, right - textLeft, TwipsToPixelsY(1000));
  layoutWidth_ = std::max(TwipsToPixelsX(11650), right + 2 * kGap);
  minimumHeight_ = std::max(TwipsToPixelsY(8620), std::max(label2_->geometry().bottom(), msPunti_->geometry().bottom()) +
                                                       2 * kGap);
  minimumHeight_ = std::max(minimumHeight_, top + TwipsToPixelsY(1850) + 2 * kGap);
}

// --------------------------------------------------------------- display

void CruciverbaSpoglio::ShowCrosswordGrid() {
  const CrosswordState& cw = s_.crossword;
  const int rows = std::max<int>(1, cw.CrosswordRows);
  const int cols = std::max<int>(1, cw.CrosswordColumns);
  msCruc_->SetRows(rows);
  msCruc_->SetCols(cols);
  const int rowHeight = static_cast<int>(std::lround(5900.0 / rows));
  const int colWidth = static_cast<int>(std::lround(6200.0 / cols));
  for (int r = 0; r < rows; ++r) msCruc_->SetRowHeight(r, rowHeight);
  for (int c = 0; c < cols; ++c) {
    msCruc_->SetColWidth(c, colWidth);
    msCruc_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  // From the width and height the grid gives its cells (whole pixels), so
  // that the last column and row are never cut.
  msCruc_->resize(msCruc_->CellsSize());
  for (int r = 0; r < cw.CrosswordRows; ++r)
    for (int c = 0; c < cw.CrosswordColumns; ++c) {
      const int v = cw.CrosswordGrid(r, c);
      if (IsBlackCell(v)) {
        msCruc_->SetTextMatrix(r, c, "");
        msCruc_->SetCellBackColorAt(r, c, kBlackBack);
      } else {
        msCruc_->SetTextMatrix(r, c, Num(v > 55 ? v - kFixedOffset : v));
        if (v > 55) msCruc_->SetCellBackColorAt(r, c, kFixedCell);
      }
    }
}

std::int32_t CruciverbaSpoglio::MarkColour(int n) const {
  const Long mark = s_.system.WinningMarks[n];
  if (mark == 1) return kDrawn;
  if (mark == 2) return kFixedMark;
  return s_.system.Prediction[n] >= 1 ? kInPrediction : 0;
}

void CruciverbaSpoglio::ColourMarkGrid() {
  for (int n = 1; n <= 55; ++n) msfSpoglio_->SetCellBackColorAt((n - 1) / 10, (n - 1) % 10, MarkColour(n));
  msfSpoglio_->SetRow(0);
  msfSpoglio_->SetCol(0);
}

void CruciverbaSpoglio::ColourCrosswordByMarks() {
  const CrosswordState& cw = s_.crossword;
  msCruc_->setUpdatesEnabled(false);
  for (int r = 0; r < cw.CrosswordRows; ++r)
    for (int c = 0; c < cw.CrosswordColumns; ++c) {
      const int v = cw.CrosswordGrid(r, c);
      if (IsBlackCell(v)) continue;
      const int n = CellNumber(v);
      std::int32_t colour = 0;
      if (n >= 1 && s_.system.WinningMarks[n] == 1) colour = kDrawn;
      else if (IsFixedCell(v)) colour = kFixedCell;
      msCruc_->SetCellBackColorAt(r, c, colour);
    }
  msCruc_->setUpdatesEnabled(true);
}

void CruciverbaSpoglio::HighlightSelectedLine() {
  const int row = msfPunT_->Row();
  if (row < 1 || row >= msfPunT_->Rows()) return;
  const QString familyText = msfPunT_->TextMatrix(row, 7).trimmed();
  if (familyText.isEmpty()) return;
  const int family = familyText.toInt();
  const Long lineNumber = msfPunT_->TextMatrix(row, 6).trimmed().toLong();
  const CrosswordState& cw = s_.crossword;
  msCruc_->setUpdatesEnabled(false);
  for (const auto& cell : CrosswordLineCells(family, lineNumber, cw.CrosswordRows, cw.CrosswordColumns)) {
    const int v = cw.CrosswordGrid(cell[0], cell[1]);
    if (IsBlackCell(v)) continue;
    const int n = CellNumber(v);
    if (n < 1) continue;
    const Long mark = s_.system.WinningMarks[n];
    if (mark == 2) continue;
    const std::int32_t colour = mark == 1 ? kLineDrawn : family <= 2 ? kLineStraight : kLineDiagonal;
    msCruc_->SetCellBackColorAt(cell[0], cell[1], colour);
  }
  msCruc_->setUpdatesEnabled(true);
  const std::size_t text = static_cast<std::size_t>(row);
  label2_->setText(text >= 1 && text <= index_.texts.size() ? QString::fromStdString(index_.texts[text - 1]) : "");
}

void CruciverbaSpoglio::ClearScrutinyResults() {
  for (auto& t : progress_.totals) t = 0;
  for (int r = 0; r < 6; ++r) msPunti_->SetTextMatrix(r, 1, "");
  msfPunT_->hide();
  msfPunT_->SetRows(5);
  msfPunT_->Clear();
  for (int c = 0; c <= 5; ++c) msfPunT_->SetTextMatrix(0, c, Num(c));
  msfPunT_->show();
  label2_->setText("");
}

// --------------------------------------------------------------- marking

void CruciverbaSpoglio::ToggleMarkAtCursor(int mode) {
  ClearScrutinyResults();
  const int n = msfSpoglio_->Row() * 10 + msfSpoglio_->Col() + 1;
  if (n >= 1 && n <= 55) {
    ApplyCrosswordMark(s_.system.WinningMarks, n, mode);
    msfSpoglio_->SetCellBackColorAt((n - 1) / 10, (n - 1) % 10, MarkColour(n));
  }
  ColourCrosswordByMarks();
}

void CruciverbaSpoglio::OnNumberRelease() {
  const int row = msfSpoglio_->MouseRow();
  const int col = msfSpoglio_->MouseCol();
  if (row < 0 || col < 0 || row * 10 + col + 1 > 55) return;
  msfSpoglio_->SetRow(row);
  msfSpoglio_->SetCol(col);
  ToggleMarkAtCursor(0);
  msfSpoglio_->SetRow(row);
  msfSpoglio_->SetCol(col);
}

void CruciverbaSpoglio::OnNumberKey(int key) {
  const int row = msfSpoglio_->Row();
  const int col = msfSpoglio_->Col();
  if (row * 10 + col + 1 > 55) return;
  if (key == 8 || key == '-' || key == 'C' || key == 'c') ToggleMarkAtCursor(2);
  else if (key == ' ' || key == '+' || key == 'S' || key == 's') ToggleMarkAtCursor(1);
  else if (key == 'P' || key == 'p') ToggleMarkAtCursor(0);
  if (col == 9) {
    msfSpoglio_->SetRow(std::min(row + 1, 5));
    msfSpoglio_->SetCol(0);
  } else {
    msfSpoglio_->SetCol(col + 1);
  }
}

void CruciverbaSpoglio::RandomPick() {
  ClearScrutinyResults();
  if (!uniform_) uniform_ = ClockSeededUniform();
  msfSpoglio_->hide();
  DrawRandomColumn(s_.system.Prediction, s_.system.WinningMarks, s_.system.ScrutinyPointsCap, false, uniform_);
  ColourMarkGrid();
  msfSpoglio_->show();
  ColourCrosswordByMarks();
  StartRun();
}

// ----------------------------------------------------------------- runs

void CruciverbaSpoglio::SpoglioVai_Click(int index) {
  switch (index) {
    case 0:
      if (runState_ == kRunning) return;
      ClearScrutinyResults();
      for (int n = 0; n <= 55; ++n) s_.system.WinningMarks[n] = 0;
      ColourMarkGrid();
      ColourCrosswordByMarks();
      break;
    case 1: StartRun(); break;
    case 2:
      runState_ = kStopping;
      stop_ = true;
      break;
    case 3: close(); break;
    case 8:
      if (runState_ != kRunning) RandomPick();
      break;
    default: break;
  }
}

void CruciverbaSpoglio::ShowRunProgress() {
  for (int m = 0; m < 6; ++m) {
    const Long t = progress_.totals[static_cast<std::size_t>(m)].load();
    msPunti_->SetTextMatrix(m, 1, t > 0 ? Num(t) : "");
  }
  {
    std::lock_guard<std::mutex> lock(progress_.rowsLock);
    rows_ = progress_.rows;
  }
  for (; rowsShown_ < rows_.size(); ++rowsShown_) {
    const CrosswordLineHits& line = rows_[rowsShown_];
    const int row = static_cast<int>(rowsShown_) + 1;
    if (msfPunT_->Rows() < row + 1) msfPunT_->SetRows(row + 1);
    for (int m = 0; m < 6; ++m) msfPunT_->SetTextMatrix(row, m, Num(line.hits[static_cast<std::size_t>(m)]));
    msfPunT_->SetTextMatrix(row, 6, Num(line.lineNumber));
    msfPunT_->SetTextMatrix(row, 7, Num(line.family));
  }
}

void CruciverbaSpoglio::StartRun() {
  if (runState_ == kRunning) return;
  const Long stored = s_.columns.StoredColumnCount;
  CrosswordIndex index = ReadCrosswordIndex(s_.Path(kCrosswordIndexRelPath));
  if (stored > 0 && !index.damage.empty()) {
    // Told, and nothing of it used; only a new development writes it again.
    TellFileDamaged(s_, UserFileRuleOf(UserFileKind::CrosswordIndex).refusal, kCrosswordIndexRelPath, index.damage);
    return;
  }
  if (stored > 0 && !CrosswordIndexFits(index, stored)) {
    // Columns and index of different developments would mislead.
    s_.Message(113, "Spoglio Cruciverba:", "", "Le colonne non corrispondono al cruciverba:",
               "sviluppare di nuovo il cruciverba", "prima dello spoglio.");
    return;
  }
  index_ = std::move(index);
  setCursor(Qt::WaitCursor);
  for (int i : {0, 1, 8}) buttons_[static_cast<std::size_t>(i)]->setEnabled(false);
  buttons_[2]->setFocus();
  msfSpoglio_->setEnabled(false);
  runState_ = kRunning;
  for (int r = 0; r < 6; ++r) msPunti_->SetTextMatrix(r, 1, "");
  {
    std::lock_guard<std::mutex> lock(progress_.rowsLock);
    progress_.rows.clear();
  }
  rowsShown_ = 0;
  stop_ = false;
  if (stored > 0) {
    RunServingEvents(
        [&] { RunCrosswordScrutiny(index_, s_.columns.ColumnsStore, stored, s_.system.WinningMarks, stop_, progress_); },
        200, [this] {
          ShowRunProgress();
          if (onProgress) onProgress();
        });
  }
  msfSpoglio_->setEnabled(true);
  const bool leaving = runState_ == kLeaving;
  if (!leaving) runState_.clear();
  for (int i : {0, 1, 8}) buttons_[static_cast<std::size_t>(i)]->setEnabled(true);
  unsetCursor();
  if (leaving) {
    runState_.clear();
    close();
  }
}

bool CruciverbaSpoglio::RequestClose() {
  if (closed_) return true;
  if (runState_ == kRunning || runState_ == kLeaving) {
    runState_ = kLeaving;
    stop_ = true;
    return false;
  }
  closed_ = true;
  runState_.clear();
  s_.system.ScrutinyPointsCap = 0;
  return true;
}

void CruciverbaSpoglio::done(int result) {
  if (RequestClose()) QDialog::done(result);
}

void CruciverbaSpoglio::closeEvent(QCloseEvent* event) {
  if (RequestClose()) QDialog::closeEvent(event);
  else event->ignore();
}

void CruciverbaSpoglio::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The width is the layout's; the height at least what the controls need.
  if (width() != layoutWidth_ || height() < minimumHeight_) {
    QTimer::singleShot(0, this, [this] {
      const int h = std::max(height(), minimumHeight_);
      if (width() != layoutWidth_ || height() != h) resize(layoutWidth_, h);
    });
  }
  const int top = msfPunT_->y();
  msfPunT_->resize(msfPunT_->width(), std::max(TwipsToPixelsY(280), height() - top - 2 * kGap));
}

void CruciverbaSpoglio::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_) return;
  activated_ = true;
  // A drawn column already marked is scrutinised at once.
  QTimer::singleShot(0, this, [this] {
    bool any = false;
    for (int n = 1; n <= 55; ++n) any = any || s_.system.WinningMarks[n] == 1;
    if (any && !closed_) StartRun();
  });
}

bool CruciverbaSpoglio::eventFilter(QObject* watched, QEvent* event) {
  if (watched == msfPunT_ && event->type() == QEvent::FocusOut) ColourCrosswordByMarks();
  if (event->type() == QEvent::KeyPress) {
    for (int i : {0, 1, 2, 3, 8}) {
      if (watched != buttons_[static_cast<std::size_t>(i)]) continue;
      const auto* key = static_cast<QKeyEvent*>(event);
      if ((key->text() == "P" || key->text() == "p") && runState_ != kRunning) {
        SpoglioVai_Click(8);
        msfSpoglio_->setFocus();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ShowCruciverbaSpoglio(ProgramState& state, QWidget* parent) {
  CruciverbaSpoglio window(state, parent);
  window.exec();
}

}  // namespace kvt
