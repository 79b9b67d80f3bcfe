#include "analysis/ui/comfronto.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

#include "analysis/ui/chart_page_print.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/form_position.h"
#include "platform/stand_in_hold.h"
#include "platform/units.h"
#include "printing/ui/per_anteprima.h"
#include "system/columns_file.h"

namespace kvt {

namespace {

constexpr double kBarLeftMm[6] = {11.6, 27.3, 42.9, 58.5, 74.1, 89.7};
constexpr double kBarWidthMm = 15.3;
constexpr double kChartRightMm = 105.0;
constexpr double kTopLineMm = kWinChartBaselineMm - 100 * kWinChartMmPerPercent;  // 3.5

}  // namespace

// ------------------------------------------------------------- the chart

WinChartView::WinChartView(QWidget* parent) : QWidget(parent) {
  setObjectName("Grafico");
  setGeometry(MillimetresRect(0, 0, 114, 78));
}

void WinChartView::SetBar(int p, const WinChartBar& bar) {
  bars_[static_cast<std::size_t>(p)] = bar;
  update();
}

void WinChartView::ClearBars() {
  bars_.fill(WinChartBar{});
  update();
}

void WinChartView::SetPrintLook(bool on) {
  printLook_ = on;
  update();
}

void WinChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(WindowsFont(kDefaultFontFamily, 7));
  const int x0 = MillimetresToPixelsX(kBarLeftMm[0]);
  const int x1 = MillimetresToPixelsX(kChartRightMm);
  // Eleven horizontal lines (the baseline, every 10 %, the 100 % line) and
  // seven vertical ones.
  painter.setPen(QColor(128, 128, 128));
  for (int i = 0; i <= 10; ++i) {
    const int y = MillimetresToPixelsY(kWinChartBaselineMm - i * 10 * kWinChartMmPerPercent);
    painter.drawLine(x0, y, x1, y);
    if (i == 0) continue;
    const QString scale = QString::number(i * 10);
    painter.drawText(QRect(MillimetresToPixelsX(3), y - 7, MillimetresToPixelsX(8) - 2, 14),
                     Qt::AlignRight | Qt::AlignVCenter, scale);
    painter.drawText(QRect(x1 + 3, y - 7, MillimetresToPixelsX(8), 14), Qt::AlignLeft | Qt::AlignVCenter, scale);
  }
  const int yTop = MillimetresToPixelsY(kTopLineMm);
  const int yBase = MillimetresToPixelsY(kWinChartBaselineMm);
  for (int i = 0; i < 6; ++i) {
    const int x = MillimetresToPixelsX(kBarLeftMm[i]);
    painter.drawLine(x, yTop, x, yBase);
  }
  painter.drawLine(x1, yTop, x1, yBase);
  // Bars, "Punti" labels and percentage labels.
  for (int p = 0; p < 6; ++p) {
    const WinChartBar& bar = bars_[static_cast<std::size_t>(p)];
    const QRect r = MillimetresRect(kBarLeftMm[p] + 0.8, bar.topMm, kBarWidthMm - 1.6, bar.heightMm);
    painter.fillRect(r, QColor(0, 0, 192));
    painter.setPen(Qt::black);
    painter.drawText(MillimetresRect(kBarLeftMm[p], kWinChartBaselineMm + 0.5, kBarWidthMm, 4), Qt::AlignCenter,
                     QString("Punti  %1").arg(p));
    const QRect labelRect = MillimetresRect(kBarLeftMm[p] + 0.5, 0, kBarWidthMm - 1, 3.3);
    if (printLook_) painter.fillRect(labelRect, Qt::white);
    painter.drawText(labelRect, Qt::AlignCenter, QString::fromStdString(WithDecimalComma(bar.label)));
  }
}

// ------------------------------------------------------------- the window

Comfronto::Comfronto(ProgramState& state, QWidget* parent) : AnalysisRunWindow(state, parent) {
  setObjectName("Comfronto");
  setWindowTitle("Grafico vincite:");
  setModal(true);
  BuildWindow();
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  check1_->show();
  if (s_.system.PredictionFixedCount > 0) check1_->setChecked(true);
  std::array<WinChartBar, 6> saved;
  if (RestoredWinChart(s_.columns, saved)) {
    for (int p = 0; p < 6; ++p) chart_->SetBar(p, saved[static_cast<std::size_t>(p)]);
    skipAutoCompute_ = 1;
  }
}

Comfronto::~Comfronto() = default;

void Comfronto::BuildWindow() {
  setFixedSize(TwipsSize(kWidthTwips, kHeightTwips));
  chart_ = new WinChartView(this);

  auto button = [this](QStyle::StandardPixmap icon, const QString& text, const char* tip, double top) {
    auto* b = new QPushButton(this);
    if (text.isEmpty()) b->setIcon(style()->standardIcon(icon));
    else b->setText(text);
    b->setToolTip(tip);
    b->setGeometry(MillimetresRect(118, top, 20, 8));
    b->setAutoDefault(false);
    return b;
  };
  esci_[1] = button(QStyle::SP_MediaPlay, "", " Avvia  elaborazione ", 10);
  esci_[1]->setObjectName("Esci1");
  esci_[0] = button(QStyle::SP_DialogCloseButton, "Chiudi", "", 22);
  esci_[0]->setObjectName("Esci0");
  connect(esci_[1], &QPushButton::clicked, this, [this] { Esci_Click(1); });
  connect(esci_[0], &QPushButton::clicked, this, [this] { Esci_Click(0); });
  imageHelp_ = new QToolButton(this);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setText("?");
  imageHelp_->setToolTip(" Help ");
  imageHelp_->setGeometry(MillimetresRect(124, 34, 8, 8));
  connect(imageHelp_, &QToolButton::clicked, this, [this] {
    if (s_.hooks) s_.hooks->ShowHelp();
  });

  comStampa_ = new QPushButton(this);
  comStampa_->setObjectName("ComStampa");
  comStampa_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  comStampa_->setToolTip("  Anteprima di Stampa  ");
  comStampa_->setGeometry(MillimetresRect(6, 82, 10, 9));
  comStampa_->setAutoDefault(false);
  connect(comStampa_, &QPushButton::clicked, this, [this] { ComStampa_Click(); });

  check1_ = new QCheckBox("Confronta il sistema con i capogiochi", this);
  check1_->setObjectName("Check1");
  check1_->setGeometry(MillimetresRect(20, 84, 62, 6));
  check1_->hide();
  connect(check1_, &QCheckBox::toggled, this, [this](bool on) { useCapogiochi_ = on ? 1 : 0; });

  frame1_ = new QGroupBox(this);
  frame1_->setObjectName("Frame1");
  frame1_->setGeometry(MillimetresRect(84, 80, 52, 12));
  frame1_->hide();
  labelCarica_ = new QLabel(frame1_);
  labelCarica_->setObjectName("LabelCarica");
  labelCarica_->setGeometry(TwipsRect(120, 240, 2205, 180));
  labelCarica_->setStyleSheet("background-color: #FFFFFF; border: 1px solid #808080;");
  pictCalcolo_ = new QLabel(frame1_);
  pictCalcolo_->setObjectName("PictCalcolo");
  pictCalcolo_->setGeometry(TwipsRect(120, 240, 30, 180));
  pictCalcolo_->setStyleSheet("background-color: #0000C0;");
}

void Comfronto::Esci_Click(int index) {
  if (index == 1) {
    Compute();
    return;
  }
  if (running_) stop_ = true;
  else close();
}

void Comfronto::ShowProgress(long long counted, long long expected) {
  const double share = expected > 0 ? std::min(1.0, static_cast<double>(counted) / static_cast<double>(expected)) : 0;
  progressTwips_ = std::max(30, static_cast<int>(share * kProgressFullTwips));
  pictCalcolo_->setGeometry(TwipsRect(120, 240, progressTwips_, 180));
}

void Comfronto::ShowLiveBars() {
  // The bars grow towards their share of every draw to be counted.
  const long long expected = progress_.expected;
  if (expected <= 0) return;
  for (int p = 0; p < 6; ++p) {
    const long long hits = progress_.best[static_cast<std::size_t>(p)];
    if (hits > 0) chart_->SetBar(p, WinChartBarOf(hits, expected));
  }
}

void Comfronto::Compute() {
  ColumnsState& c = s_.columns;
  if (running_ || closed_ || c.StoredColumnCount == 0) return;
  esci_[0]->setText("Annulla calcolo");
  esci_[1]->setEnabled(false);
  check1_->setEnabled(false);
  frame1_->show();
  ShowProgress(0, 1);
  auto finish = [this] {
    frame1_->hide();
    esci_[0]->setText("Chiudi");
    HoldAfterRun({esci_[0]});  // a stop aimed at "Annulla calcolo" closes nothing
    esci_[1]->setEnabled(true);
    check1_->setEnabled(true);
  };
  if (c.TotalColumnCount > c.StoreCapacity) {
    // Part of the system lies outside the store: nothing is computed.
    s_.Message(113, "Colonne N°= " + Str(c.TotalColumnCount), "", "Troppe colonne,", "troppo tempo per il calcolo!",
               "Max colonne." + Str(c.StoredColumnCount));
    finish();
    CloseNow();
    return;
  }
  chart_->ClearBars();
  const WinChartSetup setup = WinChartSetupOf(s_.system.Prediction, useCapogiochi_ == 1);
  if (setup.fixed.size() > 4) {
    s_.Message(113, "Troppi capogiochi:", "", "", "Troppe Fisse: Max 4 fisse !", "");
    finish();
    CloseNow();
    return;
  }

  for (auto& hits : progress_.best) hits = 0;
  WinChartResult result;
  progress_.indexed = 0;
  progress_.toIndex = 0;
  RunOnWorker(
      [&] {
        result = BestPointsHistogram(c.ColumnsStore, c.StoredColumnCount, setup, stop_, &progress_,
                                     &c.SubsetCountsKept);
      },
      [this] {
        // The columns counted first, then the draws.
        if (progress_.counted == 0 && progress_.indexed < progress_.toIndex)
          ShowProgress(progress_.indexed, progress_.toIndex);
        else
          ShowProgress(progress_.counted, progress_.expected);
        ShowLiveBars();
      });

  if (result.end == WinChartEnd::Damaged) ShowSystemDamagedMessage(s_);
  if (result.end != WinChartEnd::Finished) {
    // A stop, damaged columns or no draw at all: the saved chart stays.
    finish();
    CloseNow();
    return;
  }
  std::array<WinChartBar, 6> bars;
  for (int p = 0; p < 6; ++p) {
    bars[static_cast<std::size_t>(p)] = WinChartBarOf(result.best[static_cast<std::size_t>(p)], result.counted);
    chart_->SetBar(p, bars[static_cast<std::size_t>(p)]);
  }
  SaveWinChart(c, bars);
  ShowProgress(result.counted, progress_.expected);
  finish();
}

void Comfronto::ComStampa_Click() {
  if (running_) return;
  // The window's picture without its commands, on white.
  const bool checkShown = check1_->isVisible();
  const QPalette before = palette();
  QPalette white = before;
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  frame1_->setPalette(white);
  for (QWidget* w : {static_cast<QWidget*>(esci_[0]), static_cast<QWidget*>(esci_[1]),
                     static_cast<QWidget*>(comStampa_), static_cast<QWidget*>(imageHelp_),
                     static_cast<QWidget*>(check1_)})
    w->hide();
  chart_->SetPrintLook(true);
  QApplication::processEvents();
  const auto picture = CaptureFormPicture(this);
  PrintChartPage(s_, this, picture);
  chart_->SetPrintLook(false);
  setPalette(before);
  frame1_->setPalette(before);
  for (QWidget* w : {static_cast<QWidget*>(esci_[0]), static_cast<QWidget*>(esci_[1]),
                     static_cast<QWidget*>(comStampa_), static_cast<QWidget*>(imageHelp_)})
    w->show();
  check1_->setVisible(checkShown);
  skipAutoCompute_ = 10;
}

// ------------------------------------------------------------- closing

bool Comfronto::RefuseClose() {
  if (running_) {
    stop_ = true;  // the count ends, then the window closes
    return true;
  }
  if (windowState() != Qt::WindowNoState) setWindowState(Qt::WindowNoState);
  if (isVisible() && PixelsToTwipsX(width()) > 2400) StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  closed_ = true;
  return false;
}

void ShowComfronto(ProgramState& state, QWidget* parent) {
  Comfronto window(state, parent);
  window.exec();
}

}  // namespace kvt
