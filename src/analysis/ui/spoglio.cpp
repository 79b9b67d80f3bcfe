#include "analysis/ui/spoglio.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <memory>
#include <optional>

#include "core/settings_files.h"
#include "analysis/winning_column_check.h"
#include "conditions/engine/condition_catalogue.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "platform/flex_grid.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"
#include "platform/serve_events.h"
#include "platform/shell_open.h"
#include "platform/units.h"
#include "printing/ui/qt_printer.h"

namespace kvt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr std::int32_t kLightRed = RgbLong(255, 0, 0);
constexpr std::int32_t kLightYellow = RgbLong(255, 255, 0);
constexpr std::int32_t kGrey = RgbLong(159, 159, 159);
constexpr std::int32_t kLightGreen = RgbLong(0, 255, 0);
constexpr std::int32_t kSeparatorWhite = RgbLong(255, 255, 255);

// The chart's area of the window, in twips: room above the 100 % line
// (y 1100) for the bars' counts, which so never meet a bar.
constexpr int kChartLeft = 3300, kChartTop = 750, kChartWidth = 6900, kChartHeight = 4250;
constexpr int kCountTop = 800, kCountHeight = 300;

constexpr bool kCheckPanelAvailable = true;

// The condition panel: the grid, and the two print buttons at its right.
constexpr int kPanelTop = 5300, kGridWidth = 7500, kPrintLeft = 7750, kPrintWidth = 2350;

const char* const kButtonCaptions[10] = {"Cancella", "Inizia", "Interrompi", "Esci", "Tutti",
                                         "Grafico", "Vincite", "Debug", "<P>", "<>"};
const char* const kButtonTips[10] = {" Cancella colonna ", " Inizia spoglio ", " Interrompi lo spoglio ",
                                     " Esci ", " Spoglia tutti i sistemi ", " Grafico ", " Vincite ",
                                     " Debug ", " Colonna casuale ", " Solo condizioni non rispettate "};

}  // namespace

// The bar chart's lines and fixed labels; the bars and their count labels
// are its children.
class HitChart : public QWidget {
 public:
  explicit HitChart(QWidget* parent) : QWidget(parent) {}
  bool axes = true;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!axes) return;
    QPainter p(this);
    p.setPen(Qt::gray);
    auto x = [](double t) { return TwipsToPixelsX(t - kChartLeft); };
    auto y = [](double t) { return TwipsToPixelsY(t - kChartTop); };
    for (int i = 0; i <= 10; ++i) p.drawLine(x(3600), y(1100 + 350 * i), x(9600), y(1100 + 350 * i));
    for (int i = 11; i <= 17; ++i) p.drawLine(x(3590 + 1000 * (i - 11)), y(4620), x(3590 + 1000 * (i - 11)), y(1120));
    p.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < 10; ++i)
      p.drawText(QRect(x(3300), y(1100 + 350 * i) - 8, x(3580) - x(3300), 16), Qt::AlignRight | Qt::AlignVCenter,
                 QString::number(100 - 10 * i));
    for (int k = 0; k <= 5; ++k)
      p.drawText(QRect(x(3590 + 1000 * k), y(4640), TwipsToPixelsX(1000), 16), Qt::AlignCenter, QString::number(k));
  }
};

Spoglio::Spoglio(ProgramState& state, bool reduced, QWidget* parent)
    : QDialog(parent), s_(state), marks_(state.system.WinningMarks), reduced_(reduced) {
  setObjectName("spoglio");
  setWindowTitle("Spoglio:");
  BuildWindow(reduced);
  // Window load.
  if (s_.system.PredictionFixedCount > 0) {
    check1_->show();
    check1_->setChecked(true);
  }
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  LoadWinningMarks(s_, marks_, &marksDamage_);
  if (!marksDamage_.empty())
    TellFileDamaged(s_, UserFileRuleOf(UserFileKind::WinningColumn).refusal, kWinningMarksFileRelPath, marksDamage_);
  PaintNumberGrid();
  msfSpoglio_->SetRow(0);
  msfSpoglio_->SetCol(0);
  s_.system.ScrutinyPointsCap = 5;
  hscroll2_->setValue(5);
  label3_->setText("5");
  if (LoadArchiveTail(s_, tail_) && !tail_.empty()) {
    archivePos_ = static_cast<int>(tail_.size());
    // The date names the drawn column only when the marks are that draw:
    // the column kept from the last scrutiny (or none) is not the newest
    // draw, and a date over it would say the scrutiny was of that draw.
    Marks newest;
    MarkDrawOfLine(tail_.back(), newest);
    bool same = true;
    for (int n = 1; n <= 55; ++n) same = same && ((marks_[n] == 1) == (newest[n] == 1));
    labArch_->setText(same ? Q(Cp1252ToUtf8(ArchiveDateLabel(tail_.back()))) : QString());
  }
}

Spoglio::~Spoglio() = default;

void Spoglio::BuildWindow(bool reduced) {
  setFixedWidth(TwipsToPixelsX(kWidthTwips));
  setMinimumHeight(TwipsToPixelsY(kHeightTwips));
  resize(TwipsToPixelsX(kWidthTwips), TwipsToPixelsY(kHeightTwips));

  msfSpoglio_ = new FlexGrid(this);
  msfSpoglio_->setObjectName("MSFSpoglio");
  msfSpoglio_->setGeometry(TwipsRect(120, 120, 3060, 1860));
  msfSpoglio_->SetRows(6);
  msfSpoglio_->SetCols(10);
  msfSpoglio_->SetFixedRows(0);
  msfSpoglio_->SetFixedCols(0);
  // A drawn number stays red under the current cell.
  msfSpoglio_->SetHighlightCurrentCell(false);
  for (int c = 0; c < 10; ++c) {
    msfSpoglio_->SetColWidth(c, 300);
    msfSpoglio_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  for (int r = 0; r < 6; ++r) msfSpoglio_->SetRowHeight(r, 300);
  for (int n = 1; n <= 55; ++n) msfSpoglio_->SetTextMatrix((n - 1) / 10, (n - 1) % 10, QString::number(n));
  for (int c = 5; c < 10; ++c) msfSpoglio_->SetCellBackColorAt(5, c, kLightGreen);
  msfSpoglio_->installEventFilter(this);
  connect(msfSpoglio_, &FlexGrid::Click, this, [this] { OnNumberRelease(); });

  const int rowsY[3] = {2040, 2440, 2840};
  for (int i = 0; i < 10; ++i) {
    auto* b = new QPushButton(kButtonCaptions[i], this);
    b->setObjectName(QString("SpoglioVai_%1").arg(i));
    b->setToolTip(kButtonTips[i]);
    b->setAutoDefault(false);
    const int row = i < 3 ? 0 : i < 6 ? 1 : 2;
    const int col = i < 3 ? i : i < 6 ? i - 3 : i - 6;
    const int width = row < 2 ? 1000 : 750;
    b->setGeometry(TwipsRect(120 + col * (width + 20), rowsY[row], width, 360));
    connect(b, &QPushButton::clicked, this, [this, i] { SpoglioVai_Click(i); });
    b->installEventFilter(this);
    buttons_[static_cast<std::size_t>(i)] = b;
  }
  buttons_[2]->setEnabled(true);
  if (reduced) {
    buttons_[4]->hide();
    buttons_[7]->hide();
    buttons_[9]->hide();
  }
  buttons_[7]->setEnabled(false);

  check1_ = new QCheckBox("<--  Con fisse", this);
  check1_->setObjectName("Check1");
  check1_->setGeometry(TwipsRect(120, 3260, 1650, 300));
  check1_->hide();
  hscroll2_ = new QScrollBar(Qt::Horizontal, this);
  hscroll2_->setObjectName("HScroll2");
  hscroll2_->setRange(1, 5);
  hscroll2_->setPageStep(1);  // five values: a thumb of a fifth, told from its groove
  hscroll2_->setGeometry(TwipsRect(1800, 3270, 1000, 260));
  label3_ = new QLabel(this);
  label3_->setObjectName("Label3");
  label3_->setGeometry(TwipsRect(2860, 3260, 300, 300));
  connect(hscroll2_, &QScrollBar::valueChanged, this, [this](int v) {
    s_.system.ScrutinyPointsCap = static_cast<Byte>(v);
    label3_->setText(QString::number(v));
  });

  frame1_ = new QGroupBox("Spoglio dell'archivio:", this);
  frame1_->setObjectName("Frame1");
  frame1_->setGeometry(TwipsRect(120, 3620, 3060, 1380));
  const char* const arc[4] = {"<---", "-->", "<<", ">>"};
  const int arcOrder[4] = {2, 0, 1, 3};  // left to right: << <--- --> >>
  for (int pos = 0; pos < 4; ++pos) {
    const int i = arcOrder[pos];
    auto* b = new QPushButton(arc[i], frame1_);
    b->setObjectName(QString("CommArc_%1").arg(i));
    b->setAutoDefault(false);
    b->setGeometry(TwipsRect(100 + pos * 720, 320, 680, 360));
    connect(b, &QPushButton::clicked, this, [this, i] { CommArc_Click(i); });
    commArc_[static_cast<std::size_t>(i)] = b;
  }
  labArch_ = new QLabel(frame1_);
  labArch_->setObjectName("LabArch");
  labArch_->setGeometry(TwipsRect(100, 800, 2860, 400));
  labArch_->setAlignment(Qt::AlignCenter);

  chart_ = new HitChart(this);
  chart_->setGeometry(TwipsRect(kChartLeft, kChartTop, kChartWidth, kChartHeight));
  for (int k = 0; k <= 5; ++k) {
    auto* bar = new QFrame(chart_);
    bar->setObjectName(QString("Picture1_%1").arg(k));
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, k >= 2 ? QColor(255, 0, 0) : QColor(0, 0, 255));
    bar->setPalette(pal);
    bar->setFrameShape(QFrame::Box);
    bars_[static_cast<std::size_t>(k)] = bar;
    auto* label = new QLabel("000", chart_);
    label->setObjectName(QString("SpogRis_%1").arg(k));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(TwipsToPixelsX(3590 + 1000 * k - kChartLeft), TwipsToPixelsY(kCountTop - kChartTop),
                       TwipsToPixelsX(1000), TwipsToPixelsY(kCountHeight));
    spogRis_[static_cast<std::size_t>(k)] = label;
    SetBar(k, 15, kBarBaseTwips - 15);
  }

  msfVincite_ = new FlexGrid(this);
  msfVincite_->setObjectName("MSFVincite");
  msfVincite_->setGeometry(TwipsRect(kChartLeft + 50, 300, 6700, 4600));
  InitWinGrid();
  msfVincite_->hide();

  msflCondizion_ = new FlexGrid(this);
  msflCondizion_->setObjectName("MSFlCondizion");
  msflCondizion_->setGeometry(TwipsRect(120, kPanelTop, kGridWidth, 2800));
  msflCondizion_->SetCols(3);
  msflCondizion_->SetFixedCols(0);
  msflCondizion_->SetFixedRows(0);
  msflCondizion_->SetColWidth(0, 2500);
  msflCondizion_->SetColWidth(1, 680);
  msflCondizion_->hide();
  msflCondizion_->TrackMouse(true);
  msflCondizion_->installEventFilter(this);
  msflCondizion_->viewport()->installEventFilter(this);

  const char* const printCaptions[2] = {"Stampa Debug", "Stampa Debug Errori"};
  for (int i = 0; i < 2; ++i) {
    auto* b = new QPushButton(printCaptions[i], this);
    b->setObjectName(QString("ComStampaDebug_%1").arg(i));
    b->setAutoDefault(false);
    b->setGeometry(TwipsRect(kPrintLeft, kPanelTop + i * 460, kPrintWidth, 400));
    connect(b, &QPushButton::clicked, this, [this, i] { ComStampaDebug_Click(i); });
    b->hide();
    comStampaDebug_[static_cast<std::size_t>(i)] = b;
  }

  imageHelp_ = new QToolButton(this);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setText("?");
  imageHelp_->setGeometry(TwipsRect(9800, 60, 360, 360));
  // The help picture sends F1 to this window (the focus may be in another).
  connect(imageHelp_, &QToolButton::clicked, this, [this] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(this, &press);
  });
}

// ------------------------------------------------------------- number grid

void Spoglio::PaintCell(int n) {
  std::int32_t colour = 0;  // the grid's own colour outside the prediction
  if (marks_[n] == 1) colour = kLightRed;
  else if (marks_[n] == 2) colour = kLightYellow;
  else if (s_.system.Prediction[n] > 0) colour = kGrey;
  msfSpoglio_->SetCellBackColorAt((n - 1) / 10, (n - 1) % 10, colour);
}

void Spoglio::PaintNumberGrid() {
  for (int n = 1; n <= 55; ++n) PaintCell(n);
  EnableCheckButton();
}

void Spoglio::EnableCheckButton() {
  buttons_[7]->setEnabled(kCheckPanelAvailable && CountMarked(marks_) == 5);
}

void Spoglio::MarkCurrentNumber(MarkMode mode) {
  const int n = msfSpoglio_->Row() * 10 + msfSpoglio_->Col() + 1;
  if (n < 1 || n > 55) return;
  MarkNumber(marks_, n, mode);
  PaintCell(n);
  EnableCheckButton();
}

void Spoglio::OnNumberRelease() {
  const int row = msfSpoglio_->MouseRow(), col = msfSpoglio_->MouseCol();
  if (row < 0 || col < 0 || row * 10 + col + 1 > 55) return;
  msfSpoglio_->SetRow(row);
  msfSpoglio_->SetCol(col);
  MarkCurrentNumber(MarkMode::Toggle);
}

void Spoglio::OnNumberKey(int ascii) {
  const int row = msfSpoglio_->Row(), col = msfSpoglio_->Col();
  if (row * 10 + col + 1 > 55) return;
  buttons_[1]->setDefault(true);
  const PadKey key = PadKeyOf(ascii);
  if (key == PadKey::TakeOut) {
    MarkCurrentNumber(MarkMode::Unmark);
  } else if (key == PadKey::PutIn) {
    MarkCurrentNumber(MarkMode::Mark);
  } else if (ascii == 'P' || ascii == 'p') {
    RandomColumn();
  }
  if (col < 9) {
    msfSpoglio_->SetCol(col + 1);
  } else if (row < 4) {
    msfSpoglio_->SetRow(row + 1);
    msfSpoglio_->SetCol(0);
  } else {
    msfSpoglio_->SetRow(0);
    msfSpoglio_->SetCol(0);
  }
}

bool Spoglio::eventFilter(QObject* watched, QEvent* event) {
  FlexGrid* grid = msflCondizion_;
  if (grid != nullptr && watched == grid->viewport()) {
    if (event->type() == QEvent::MouseMove) {
      // The current cell follows the pointer.
      const auto* me = static_cast<QMouseEvent*>(event);
      const QModelIndex idx = grid->indexAt(me->position().toPoint());
      grid->setFocus();
      if (idx.isValid() && (idx.row() != grid->Row() || idx.column() != grid->Col())) {
        grid->SetCol(idx.column());
        grid->SetRow(idx.row());
      }
    } else if (event->type() == QEvent::MouseButtonRelease && grid->isEnabled()) {
      const auto* me = static_cast<QMouseEvent*>(event);
      const int button = me->button() == Qt::LeftButton ? 1 : me->button() == Qt::RightButton ? 2 : 4;
      OnGridMouseUp(button);  // the grid's own handling of the release follows
    }
  } else if (grid != nullptr && watched == grid && event->type() == QEvent::KeyRelease && grid->isEnabled()) {
    if (ReleaseActs(grid, *static_cast<QKeyEvent*>(event))) OnGridKeyUp();
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(event);
    if (watched == msfSpoglio_) {
      switch (ke->key()) {
        case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
        case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Escape: case Qt::Key_F1:
          return false;
        case Qt::Key_Return: case Qt::Key_Enter:
          if (buttons_[1]->isDefault() && buttons_[1]->isEnabled()) buttons_[1]->click();
          return true;
        case Qt::Key_Backspace: OnNumberKey(8); return true;
        default:
          if (!ke->text().isEmpty() && ke->text().front().unicode() >= 32) {
            OnNumberKey(ke->text().front().unicode());
            return true;
          }
          return false;
      }
    }
    for (QPushButton* b : buttons_)
      if (watched == b && runState_ != "Avvio" && (ke->text() == "P" || ke->text() == "p")) {
        RandomColumn();
        msfSpoglio_->setFocus();
        return true;
      }
  }
  return QDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------- buttons

void Spoglio::SpoglioVai_Click(int index) {
  uniform_ = injectedUniform_ ? injectedUniform_ : ClockSeededUniform();
  switch (index) {
    case 0:
      for (int n = 1; n <= 55; ++n) marks_[n] = 0;
      PaintNumberGrid();
      buttons_[7]->setEnabled(false);
      break;
    case 1: StartScrutiny(); break;
    case 2:
      if (runState_ == "Avvio") {
        runState_ = "Stop";
        stop_ = true;
      }
      break;
    case 3:
      if (runState_ != "Avvio") {
        close();
      } else {
        runState_ = "Esci";
        stop_ = true;
      }
      break;
    case 4: StartAllSystems(); break;
    case 5: ShowChart(true); break;
    case 6: ShowChart(false); break;
    case 7:
      if (!kCheckPanelAvailable) break;
      if (msflCondizion_->isVisible()) {
        if (windowState() == Qt::WindowNoState) resize(width(), TwipsToPixelsY(kHeightTwips));
        msflCondizion_->hide();
        for (QPushButton* b : comStampaDebug_) b->hide();
      } else {
        if (windowState() == Qt::WindowNoState) resize(width(), TwipsToPixelsY(kCheckHeightTwips));
        msflCondizion_->show();
        for (QPushButton* b : comStampaDebug_) b->show();
        CheckWinningColumnConditions();
        msflCondizion_->SetRow(0);
        msflCondizion_->SetCol(0);
      }
      break;
    case 8: RandomColumn(); break;
    case 9:
      failedRowsOnly_ = failedRowsOnly_ == 1 ? 0 : 1;
      CheckWinningColumnConditions();
      break;
    default: break;
  }
}

void Spoglio::ShowChart(bool chart) {
  msfVincite_->setVisible(!chart);
  for (int k = 0; k <= 5; ++k) {
    bars_[static_cast<std::size_t>(k)]->setVisible(chart);
    spogRis_[static_cast<std::size_t>(k)]->setVisible(chart);
  }
}

void Spoglio::RandomColumn() {
  if (!uniform_) uniform_ = injectedUniform_ ? injectedUniform_ : ClockSeededUniform();
  const RandomColumnOutcome o = DrawRandomColumn(s_.system.Prediction, marks_, s_.system.ScrutinyPointsCap,
                                                 check1_->isVisible() && check1_->isChecked(), uniform_);
  PaintNumberGrid();
  buttons_[7]->setEnabled(kCheckPanelAvailable && o.enableCheck);
  if (o.runScrutiny) StartScrutiny();
}

// ------------------------------------------------------------- runs

void Spoglio::RunJob(const std::function<void()>& job, const std::function<void()>& tick) {
  if (atRunStart) atRunStart();
  RunServingEvents(job, 200, tick);
}

void Spoglio::SetBar(int k, double heightTwips, double topTwips) {
  QFrame* bar = bars_[static_cast<std::size_t>(k)];
  bar->setProperty("heightTwips", static_cast<int>(std::lround(heightTwips)));
  bar->setProperty("topTwips", static_cast<int>(std::lround(topTwips)));
  bar->setGeometry(TwipsToPixelsX(3590 + 1000 * k + 250 - kChartLeft), TwipsToPixelsY(topTwips - kChartTop),
                   TwipsToPixelsX(500), std::max(1, TwipsToPixelsY(heightTwips)));
}

int Spoglio::BarHeightTwips(int k) const { return bars_[static_cast<std::size_t>(k)]->property("heightTwips").toInt(); }
int Spoglio::BarTopTwips(int k) const { return bars_[static_cast<std::size_t>(k)]->property("topTwips").toInt(); }

void Spoglio::CollapseBars() {
  for (int k = 0; k <= 5; ++k) SetBar(k, 10, 4620);
}

void Spoglio::UpdateHitBar(int hits, Long count, Long total) {
  if (hits <= 2) {
    if (total <= 0) return;  // a system without columns has no proportions
    const double h = kvt::BarHeightTwips(count, total);
    SetBar(hits, h, kBarBaseTwips - h);
  } else {
    static constexpr int tops[3] = {1840, 1440, 1130};
    static constexpr int heights[3] = {2790, 3190, 3490};
    if (count > 0) SetBar(hits, heights[hits - 3], tops[hits - 3]);
  }
  spogRis_[static_cast<std::size_t>(hits)]->setText(QString::number(count));
}

void Spoglio::InitWinGrid() {
  msfVincite_->Clear();
  msfVincite_->SetCols(6);
  msfVincite_->SetRows(2);
  msfVincite_->SetFixedRows(1);
  msfVincite_->SetFixedCols(0);
  const char* const headers[6] = {"Nome Sist.", "Punti 2", "Punti 3", "Punti 4", "Punti 5", "N° Sch."};
  const int widths[6] = {1100, 1100, 1000, 1000, 1000, 1100};
  for (int c = 0; c < 6; ++c) {
    msfVincite_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
    msfVincite_->SetColWidth(c, widths[c]);
    msfVincite_->SetTextMatrix(0, c, QString::fromUtf8(headers[c]));
  }
}

void Spoglio::EnableRunControls(bool on, bool allSystems) {
  for (int i : {0, 1, 4, 8}) buttons_[static_cast<std::size_t>(i)]->setEnabled(on);
  if (allSystems) {
    buttons_[5]->setEnabled(on);
    buttons_[6]->setEnabled(on);
  }
  if (on) EnableCheckButton();
  else buttons_[7]->setEnabled(false);
  check1_->setEnabled(on);
  msflCondizion_->setEnabled(on);
  msfSpoglio_->setEnabled(on);
  for (QPushButton* b : commArc_) b->setEnabled(on);
}

void Spoglio::StartScrutiny() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  CollapseBars();
  if (runState_ == "Avvio") {
    msfSpoglio_->setFocus();
    QApplication::restoreOverrideCursor();
    return;
  }
  EnableRunControls(false, false);
  buttons_[2]->setFocus();
  ScrutinizeColumns();
  if (runState_ != "Esci" && msflCondizion_->isVisible()) CheckWinningColumnConditions();
  EnableRunControls(true, false);
  QApplication::restoreOverrideCursor();
  if (runState_ == "Esci") FinishClose();
  else msfSpoglio_->setFocus();
}

void Spoglio::ScrutinizeColumns() {
  InitWinGrid();
  msfVincite_->SetTopRow(1);
  runState_ = "Avvio";
  stop_ = false;
  for (int k = 0; k <= 5; ++k) {
    SetBar(k, 15, kBarBaseTwips - 15);
    spogRis_[static_cast<std::size_t>(k)]->setText("0");
  }
  chart_->axes = true;
  chart_->update();
  runTotal_ = s_.columns.TotalColumnCount;
  barStep_ = BarStep(runTotal_);

  ScrutinyResult result;
  const Marks marks = marks_;
  RunJob([&] { result = kvt::ScrutinizeColumns(s_, marks, stop_, &live_); },
         [&] {
           for (int k = 0; k <= 5; ++k) {
             const Long c = live_.hitCounts[static_cast<std::size_t>(k)].load();
             if (c > 0) UpdateHitBar(k, c, runTotal_);  // a count not seen keeps its bar at 15
           }
         });

  if (result.end == ScrutinyEnd::Failed) {
    s_.Message(16, "Spoglio:", "Spoglio interrotto:", result.failure);
    runState_ = "Esci";
    return;
  }
  msfVincite_->SetRows(static_cast<int>(result.rows.size()) + 1);
  for (std::size_t r = 0; r < result.rows.size(); ++r)
    for (int c = 0; c < 6; ++c)
      if (!result.rows[r][static_cast<std::size_t>(c)].empty())
        msfVincite_->SetTextMatrix(static_cast<int>(r) + 1, c, Q(result.rows[r][static_cast<std::size_t>(c)]));
  if (result.end == ScrutinyEnd::Finished && runTotal_ > 0) {
    for (int k = 0; k <= 2; ++k) {
      const Long c = result.hitCounts[static_cast<std::size_t>(k)];
      if (c <= 0) continue;
      const double h = std::nearbyint(kvt::BarHeightTwips(c, runTotal_));
      SetBar(k, h, kBarBaseTwips - h);
      spogRis_[static_cast<std::size_t>(k)]->setText(QString::number(c));
    }
  }
  for (int k = 3; k <= 5; ++k) UpdateHitBar(k, result.hitCounts[static_cast<std::size_t>(k)], runTotal_);
  const int winRow = static_cast<int>(result.rows.size());
  if (winRow > 14) msfVincite_->SetTopRow(winRow - 13);
  if (runState_ != "Esci") {
    if (runState_ == "Stop") {
      chart_->axes = false;
      chart_->update();
    }
    runState_.clear();
  }
}

void Spoglio::StartAllSystems() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (int k = 0; k <= 5; ++k) SetBar(k, 15, kBarBaseTwips - 15);
  ShowChart(false);
  EnableRunControls(false, true);
  buttons_[2]->setFocus();
  runState_ = "Avvio";
  stop_ = false;

  msfVincite_->Clear();
  InitWinGrid();
  msfVincite_->SetTopRow(1);
  AllSystemsResult result;
  const Marks marks = marks_;
  RunJob([&] { result = ScrutinizeAllSystems(s_, marks, stop_, &live_); }, [] {});
  msfVincite_->SetRows(static_cast<int>(result.rows.size()) + 1);
  for (std::size_t r = 0; r < result.rows.size(); ++r) {
    const int row = static_cast<int>(r) + 1;
    if (r % 2 == 1) {  // the separator after each system
      for (int c = 1; c <= 5; ++c) msfVincite_->SetCellBackColorAt(row, c, kSeparatorWhite);
      continue;
    }
    msfVincite_->SetRowHeight(row, 450);
    for (int c = 0; c < 6; ++c)
      if (!result.rows[r][static_cast<std::size_t>(c)].empty())
        msfVincite_->SetTextMatrix(row, c, Q(result.rows[r][static_cast<std::size_t>(c)]));
  }
  if (!result.rows.empty()) msfVincite_->SetTextMatrix(0, 5, "Colonne");
  const bool leave = runState_ == "Esci";
  runState_.clear();
  if (!leave && msflCondizion_->isVisible()) CheckWinningColumnConditions();
  EnableRunControls(true, true);
  QApplication::restoreOverrideCursor();
  if (leave) FinishClose();
}

// ------------------------------------------------------------- condition check

void Spoglio::CheckWinningColumnConditions() {
  FlexGrid* g = msflCondizion_;
  g->Clear();
  g->SetRow(0);
  g->SetCol(1);
  rowKind_.assign(1, 0);
  WinningColumnCheck check;
  try {
    check = kvt::CheckWinningColumnConditions(s_, marks_);
  } catch (const std::exception&) {
    g->hide();  // a check that cannot finish closes the panel
    return;
  }
  if (check.tooManyMarks) return;
  g->SetTextMatrix(0, 0, "Pronostico");
  g->SetTextMatrix(0, 1, Q(check.headValue));
  if (check.headFailed) g->SetCellBackColorAt(0, 1, kLightRed);
  if (!check.judged) return;
  // Hidden while it fills, so that it repaints once.
  const bool shown = g->isVisible();
  g->hide();
  // A check that ended early shows the rows it wrote, the unjudged last one
  // included, in place of the failed-rows view.
  if (failedRowsOnly_ == 1 && !check.endedEarly) {
    PaintFailedRowsView(check);
  } else {
    const int needed = static_cast<int>(check.rows.size()) + 1;
    if (g->Rows() < needed) g->SetRows(needed);
    for (std::size_t i = 0; i < check.rows.size(); ++i) {
      const CheckRow& r = check.rows[i];
      const int row = static_cast<int>(i) + 1;
      rowKind_.push_back(r.kind);
      if (r.verdict == RowVerdict::Empty) continue;
      g->SetTextMatrix(row, 0, Q(r.label));
      g->SetTextMatrix(row, 1, Q(r.value));
      if (r.Failed()) {
        g->SetCellBackColorAt(row, 1, kLightRed);
        g->SetTextMatrix(row, 2, "1");
      }
    }
  }
  if (shown) g->show();
}

void Spoglio::PaintFailedRowsView(const WinningColumnCheck& check) {
  FlexGrid* g = msflCondizion_;
  const std::vector<CheckRow> failed = FailedRows(check);
  g->Clear();
  g->SetRow(0);
  g->SetCol(1);
  g->SetTextMatrix(0, 0, "Pronostico");
  g->SetTextMatrix(0, 1, Q(check.headValue));
  if (check.headFailed) g->SetCellBackColorAt(0, 1, kLightRed);
  g->SetRows(static_cast<int>(failed.size()) + 2);
  rowKind_.assign(1, 0);
  for (std::size_t i = 0; i < failed.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    g->SetTextMatrix(row, 0, Q(failed[i].label));
    g->SetTextMatrix(row, 1, Q(failed[i].value));
    g->SetCellBackColorAt(row, 1, kLightRed);
    rowKind_.push_back(failed[i].kind);
  }
}

// ------------------------------------------------------------- condition grid

void Spoglio::OpenConditionEditorOfRow() {
  if (lastGridInput_ == 1) return;  // a left click only selects the row
  s_.run.CloseRequest = 0;
  const int row = msflCondizion_->Row();
  const Long kind = row >= 0 && static_cast<std::size_t>(row) < rowKind_.size()
                        ? rowKind_[static_cast<std::size_t>(row)]
                        : 0;
  const std::optional<RowEditor> editor = EditorOfRowKind(kind);
  if (!editor || !openWindow_) return;
  if (editor->conditionId != kKeepCurrentConditionId) s_.shell.CurrentConditionId = editor->conditionId;
  if (!openWindow_(editor->window)) return;  // a window the program lacks opens nothing
  if (kind == kRowKindLevels) {
    // The board shows the levels as the editor left them.
    s_.shell.CurrentConditionId = kConditionIdAfterLevels;
    s_.hooks->RefreshConditionBoard();
  }
}

void Spoglio::RestoreGridCell(int row, int col) {
  FlexGrid* g = msflCondizion_;
  if (row >= 0 && row < g->Rows()) g->SetRow(row);
  if (col >= 0 && col < g->Cols()) g->SetCol(col);
  g->setFocus();
}

void Spoglio::OnGridKeyUp() {
  lastGridInput_ = 2;
  const int col = msflCondizion_->Col(), row = msflCondizion_->Row();
  OpenConditionEditorOfRow();
  if (closed_) return;
  StartScrutiny();
  if (closed_) return;
  RestoreGridCell(row, col);
}

void Spoglio::OnGridMouseUp(int button) {
  const int col = msflCondizion_->Col(), row = msflCondizion_->Row();
  lastGridInput_ = button;
  OpenConditionEditorOfRow();
  if (closed_) return;
  if (button == 2) {
    StartScrutiny();
    if (closed_) return;
  }
  RestoreGridCell(row, col);
}

// ------------------------------------------------------------- print

void Spoglio::ComStampaDebug_Click(int index) {
  std::unique_ptr<QtPrinter> own;
  PrinterSurface* printer = &InjectedOrNamedPrinter(injectedPrinter_, s_.printing.CurrentPrinterName, own);
  PrepareDebugPrinter(*printer, s_.printing.CurrentPrinterName);
  const int answer = s_.Message(105, "Stampante in corso... " + printer->DeviceName(), "",
                                "Accettarsi che la carta sia inserita", "è che la stampante sia accesa.",
                                "Premere 'Sì' Per Procedere con la Stampa.");
  if (answer != 1) return;
  const FlexGrid* g = msflCondizion_;
  std::vector<std::string> lines;
  for (int row = 0; row < g->Rows(); ++row) {
    const std::string label = g->TextMatrix(row, 0).toStdString();
    const bool print = index == 0 ? !TrimBlanks(label).empty() : g->CellBackColorAt(row, 1) == kLightRed;
    if (print) lines.push_back(DebugListingLine(label, g->TextMatrix(row, 1).toStdString()));
  }
  printedLines_ = lines;
  try {
    PrintDebugListing(*printer, lines);
  } catch (const std::exception&) {
    // A printer that fails keeps what it printed; the window goes on.
  }
}

// ------------------------------------------------------------- archive

void Spoglio::CommArc_Click(int index) {
  if (runState_ == "Avvio" || tail_.empty()) return;
  const int last = static_cast<int>(tail_.size());
  switch (index) {
    case 0: if (archivePos_ > 1) --archivePos_; break;
    case 1: if (archivePos_ < last) ++archivePos_; break;
    case 2: archivePos_ = 1; break;
    case 3: archivePos_ = last; break;
    default: return;
  }
  const std::string& line = tail_[static_cast<std::size_t>(archivePos_ - 1)];
  frame1_->setTitle(Q("Archivio" + Str(archivePos_)));
  labArch_->setText(Q(Cp1252ToUtf8(ArchiveDateLabel(line))));
  MarkDrawOfLine(line, marks_);
  PaintNumberGrid();
  StartScrutiny();
  if (closed_) return;
  commArc_[static_cast<std::size_t>(index)]->setFocus();
}

// ------------------------------------------------------------- closing

bool Spoglio::RequestClose() {
  if (windowState() != Qt::WindowNoState) setWindowState(Qt::WindowNoState);
  if (isVisible() && width() > TwipsToPixelsX(2400)) StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  if (runState_ == "Avvio") {
    runState_ = "Esci";
    stop_ = true;
    return false;
  }
  runState_.clear();
  s_.system.ScrutinyPointsCap = 0;
  WriteResult why = WriteResult::Ok;
  // A drawn column's file that did not read whole is replaced only when the user says so.
  const bool replace = marksDamage_.empty() ||
                       MayReplaceDamagedFile(s_, UserFileRuleOf(UserFileKind::WinningColumn).refusal, kWinningMarksFileRelPath);
  if (replace && !SaveWinningMarks(s_, marks_, &why))
    ReportFileNotWritten(s_, why, "La colonna vincente ( " + std::string(kWinningMarksFileRelPath) + " ) non è stata salvata:",
                         "Alla prossima apertura torna quella di prima.");
  else if (replace)
    marksDamage_.clear();
  closed_ = true;
  return true;
}

void Spoglio::FinishClose() {
  runState_.clear();
  close();
}

void Spoglio::done(int result) {
  if (closed_ || RequestClose()) QDialog::done(result);
}

void Spoglio::closeEvent(QCloseEvent* event) {
  if (closed_ || RequestClose()) {
    QDialog::closeEvent(event);
  } else {
    event->ignore();
  }
}

void Spoglio::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The condition panel takes what the window gives below its fixed part.
  const int below = PixelsToTwipsY(height()) - 5500;
  msflCondizion_->setGeometry(TwipsRect(120, kPanelTop, kGridWidth, std::max(0, below)));
}

// Every activation repeats the scrutiny until the user has once finished a
// key or a click on the condition grid: a freshly opened window scrutinises
// at once. The activation of the first showing is the showing itself.
void Spoglio::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_) return;
  activated_ = true;
  ScheduleActivationRun();
}

bool Spoglio::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    if (firstActivationSeen_) ScheduleActivationRun();
    firstActivationSeen_ = true;
  }
  return QDialog::event(event);
}

void Spoglio::ScheduleActivationRun() {
  if (activationPending_) return;
  activationPending_ = true;
  QTimer::singleShot(0, this, [this] {
    activationPending_ = false;
    if (lastGridInput_ == 0 && !closed_ && runState_.empty()) StartScrutiny();
  });
}

void ShowSpoglio(ProgramState& state, QWidget* parent, bool reduced, SpoglioWindowOpener open) {
  Spoglio window(state, reduced, parent);
  window.SetWindowOpener(std::move(open));
  if (!reduced) PointCursorAtScrutinyButton(window.Button(1));
  window.exec();
}

}  // namespace kvt
