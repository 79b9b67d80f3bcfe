/*
 * Shows how often each number from 1 to 55 occurs in the stored columns. The window works out the
 * bar geometry and hands it to the chart widget, which paints and hit-tests the bars with the same
 * millimetre rectangles. On opening, saved counts are drawn straight away and the first automatic
 * count is skipped. Otherwise Compute runs the count on a worker, reads progress_ for the live
 * bars and stores the counts only after a finished run. Stop requests travel through stop_, which
 * the first button and a refused close both set while a count is running.
 */
#include "analysis/ui/tortaa.h"

#include <QApplication>
#include <QGroupBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>

#include "analysis/ui/chart_page_print.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/stand_in_hold.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "printing/ui/per_anteprima.h"
#include "system/columns_file.h"

namespace kvt {

namespace {

constexpr double kChartLeftMm = 11.5;
constexpr double kChartRightMm = 143.8;
// Ten steps of 6.9 mm make the 69 mm between the base line and 100 %. ScaleLabelRect and
// paintEvent repeat the 6.9, so the three have to change together.
constexpr double kTopLineMm = kNumberBarBaselineMm - 69;  // 100 %

// Painted as one left-aligned string, so the spaces alone decide where each number falls. Another
// font or size shifts the whole ruler against the bars.
const char* const kNumbersRuler =
    "  1          5            10           15           20           25           30          35            40  "
    "         45           50           55";
const char* const kTicksRuler =
    "  |  '  '  '   |   '  '  '  '   |   '  '  '  '   |   '  '  '  '   |  '  '  '  '   |   '  '  '  '   |   '  '  '"
    "  '  |   '  '  '  '   |  '  '  '  '   |   '  '  '  '   |   '  '  '  '   |";

// The window's own palette of 55 bar colours.
QColor BarColour(int n) { return QColor::fromHsv((n * 47) % 360, 190, 210); }

// The look of a bar before its count is known: a stub 1 mm high whose top lies on the base line.
NumberBar FlatBar() { return NumberBar{kNumberBarBaselineMm, 1}; }

}  // namespace

// ------------------------------------------------------------- the chart

NumberDistributionView::NumberDistributionView(QWidget* parent) : QWidget(parent) {
  setObjectName("Grafico");
  // Wide enough for the right-hand scale's widest label, "100", whole.
  QRect area = MillimetresRect(0, 0, 148, 82);
  // Only the left edge of the label rectangle is used here. Its right edge depends on width(),
  // which is not settled until setGeometry below.
  area.setWidth(std::max(area.width(), ScaleLabelRect(10, true).left() +
                                           QFontMetrics(ScaleFont()).horizontalAdvance(QStringLiteral("100")) + 1));
  setGeometry(area);
}

QFont NumberDistributionView::ScaleFont() { return WindowsFont(kDefaultFontFamily, 7); }

// The label's top lies 0.3 mm below its scale line: step 10 starts at base line - 69 + 0.3. Left
// labels end before the chart's left edge, while right ones reach at least the widget's last
// pixel, so the space the constructor adds for "100" is really used.
QRect NumberDistributionView::ScaleLabelRect(int step, bool right) const {
  const double top = kNumberBarBaselineMm - step * 6.9 + 0.3;
  if (!right) return MillimetresRect(2, top, kChartLeftMm - 3, 3);
  QRect r = MillimetresRect(kChartRightMm + 0.8, top, 6, 3);
  r.setRight(std::max(r.right(), width() - 1));
  return r;
}

// The number itself is the index, so n must lie within 0 to 55; slot 0 exists but is neither
// painted nor hit. This changes the geometry alone, and a hidden bar stays hidden until
// SetBarVisible.
void NumberDistributionView::SetBar(int n, const NumberBar& bar) {
  bars_[static_cast<std::size_t>(n)] = bar;
  update();
}

void NumberDistributionView::SetBarVisible(int n, bool visible) {
  visible_[static_cast<std::size_t>(n)] = visible;
  update();
}

void NumberDistributionView::SetBarToolTip(int n, const std::string& tip) { tips_[static_cast<std::size_t>(n)] = tip; }

void NumberDistributionView::SetPrintLook(bool on) {
  printLook_ = on;
  update();
}

// Tests the same rectangle that paintEvent fills, so the two must stay alike. Hidden bars are
// skipped, and 0 can mean "none" because the numbering starts at 1.
int NumberDistributionView::BarAt(QPoint point) const {
  for (int n = 1; n <= 55; ++n) {
    const NumberBar& bar = bars_[static_cast<std::size_t>(n)];
    if (visible_[static_cast<std::size_t>(n)] &&
        MillimetresRect(NumberBarLeftMm(n), bar.topMm, kNumberBarWidthMm, bar.heightMm).contains(point))
      return n;
  }
  return 0;
}

bool NumberDistributionView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int n = BarAt(help->pos());
    // A bar without a tip is treated like empty ground: the tip still showing from a neighbouring
    // bar is taken away.
    if (n > 0 && !tips_[static_cast<std::size_t>(n)].empty())
      QToolTip::showText(help->globalPos(), QString::fromStdString(tips_[static_cast<std::size_t>(n)]), this);
    else
      QToolTip::hideText();
    return true;
  }
  return QWidget::event(event);
}

void NumberDistributionView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(ScaleFont());
  const int x0 = MillimetresToPixelsX(kChartLeftMm);
  const int x1 = MillimetresToPixelsX(kChartRightMm);
  // Eleven horizontal lines every 10 %, two vertical ones, and the scale
  // labels on both sides just under their line.
  painter.setPen(QColor(128, 128, 128));
  // The base line (i = 0) gets a line but no label. The pen goes black for the text and must
  // return to grey before the next line is drawn.
  for (int i = 0; i <= 10; ++i) {
    const int y = MillimetresToPixelsY(kNumberBarBaselineMm - i * 6.9);
    painter.drawLine(x0, y, x1, y);
    if (i == 0) continue;
    const QString scale = QString::number(i * 10);
    painter.setPen(Qt::black);
    const QRect left = ScaleLabelRect(i, false);
    const QRect right = ScaleLabelRect(i, true);
    // The white ground has to be filled before the text, or it would cover the label.
    if (printLook_) {
      painter.fillRect(left, Qt::white);
      painter.fillRect(right, Qt::white);
    }
    painter.drawText(left, Qt::AlignRight | Qt::AlignTop, scale);
    painter.drawText(right, Qt::AlignLeft | Qt::AlignTop, scale);
    painter.setPen(QColor(128, 128, 128));
  }
  const int yTop = MillimetresToPixelsY(kTopLineMm);
  const int yBase = MillimetresToPixelsY(kNumberBarBaselineMm);
  painter.drawLine(x0, yTop, x0, yBase);
  painter.drawLine(x1, yTop, x1, yBase);
  // Bars are painted after the grid, so they cover the scale lines behind them.
  for (int n = 1; n <= 55; ++n) {
    if (!visible_[static_cast<std::size_t>(n)]) continue;
    const NumberBar& bar = bars_[static_cast<std::size_t>(n)];
    painter.fillRect(MillimetresRect(NumberBarLeftMm(n), bar.topMm, kNumberBarWidthMm, bar.heightMm), BarColour(n));
  }
  // The rulers under the bars: the numbers, then their ticks.
  painter.setPen(Qt::black);
  painter.setFont(WindowsFont(kDefaultFontFamily, 6));
  const double rulerWidth = kChartRightMm - kChartLeftMm + 4;
  const QRect numbers = MillimetresRect(kChartLeftMm - 1.5, kNumberBarBaselineMm + 1.2, rulerWidth, 3.2);
  const QRect ticks = MillimetresRect(kChartLeftMm - 1.5, kNumberBarBaselineMm + 4.2, rulerWidth, 3.2);
  if (printLook_) {
    painter.fillRect(numbers, Qt::white);
    painter.fillRect(ticks, Qt::white);
  }
  painter.drawText(numbers, Qt::AlignLeft | Qt::AlignVCenter, kNumbersRuler);
  painter.drawText(ticks, Qt::AlignLeft | Qt::AlignVCenter, kTicksRuler);
}

// ------------------------------------------------------------- the window

Tortaa::Tortaa(ProgramState& state, QWidget* parent) : AnalysisRunWindow(state, parent) {
  setObjectName("Tortaa");
  setWindowTitle("Distribuzione segni:");
  setModal(true);
  BuildWindow();
  // The widgets already exist at this point; the steps below write to chart_ and grid_, which
  // BuildWindow creates.
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  for (int n = 1; n <= 55; ++n) {
    // At first a bar is shown for each number in the system's prediction. The saved counts below
    // may add bars for further numbers, but hide none.
    chart_->SetBarVisible(n, s_.system.Prediction[n] > 0);
    chart_->SetBar(n, NumberBar{});
  }
  const ColumnsState& c = s_.columns;
  bool saved = false;
  // One number above zero is enough to treat the counts as saved. If all are zero, the count cells
  // stay unfilled here and the automatic count is not skipped.
  for (int n = 1; n <= 55; ++n) saved = saved || c.NumberOccurrences[n] > 0;
  SetUpDistributionGrid();
  if (saved) {
    for (int n = 1; n <= 55; ++n) {
      if (c.NumberOccurrences[n] == 0) continue;
      chart_->SetBarVisible(n, true);
      chart_->SetBar(n, NumberBarOf(c.NumberOccurrences[n], c.TotalColumnCount, 0.1));
      chart_->SetBarToolTip(n, Str(c.NumberOccurrences[n]) + " ");
    }
    FillCountCells();
    skipAutoCompute_ = 1;  // drawn from the saved counts: no count at the first showing
  }
}

Tortaa::~Tortaa() = default;

void Tortaa::BuildWindow() {
  chart_ = new NumberDistributionView(this);
  // The chart's scale may need a little more than the designed width.
  const QSize least(std::max(TwipsSize(kMinWidthTwips, kMinHeightTwips).width(), chart_->width()),
                    TwipsSize(kMinWidthTwips, kMinHeightTwips).height());
  setMinimumSize(least);
  resize(least);

  // A button shows either its icon or its text: with a text the icon argument is ignored and the
  // width is 24 mm instead of 12. Without auto-default, Enter does not press whichever button has
  // the focus.
  auto button = [this](QStyle::StandardPixmap icon, const QString& text, const char* tip, double left) {
    auto* b = new QPushButton(this);
    if (text.isEmpty()) b->setIcon(style()->standardIcon(icon));
    else b->setText(text);
    if (*tip) b->setToolTip(tip);
    b->setGeometry(MillimetresRect(left, 84, text.isEmpty() ? 12 : 24, 8));
    b->setAutoDefault(false);
    return b;
  };
  comStampa_ = button(QStyle::SP_FileDialogContentsView, "", "  Anteprima di Stampa  ", 6);
  comStampa_->setObjectName("ComStampa");
  esci_[1] = button(QStyle::SP_MediaPlay, "", " Avvia  elaborazione ", 60);
  esci_[1]->setObjectName("Esci1");
  esci_[2] = button(QStyle::SP_FileDialogListView, "Distribuzione", "", 74);
  esci_[2]->setObjectName("Esci2");
  esci_[0] = button(QStyle::SP_DialogCloseButton, "Chiudi", "", 100);
  esci_[0]->setObjectName("Esci0");
  // The index in esci_ is the command number that Esci_Click expects, so the two must keep the
  // same order.
  for (int i = 0; i < 3; ++i)
    connect(esci_[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { Esci_Click(i); });
  connect(comStampa_, &QPushButton::clicked, this, [this] { ComStampa_Click(); });
  imageHelp_ = new QToolButton(this);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setText("?");
  imageHelp_->setToolTip(" Help ");
  imageHelp_->setGeometry(MillimetresRect(130, 84, 8, 8));
  // The help picture sends F1 to the window, which opens its help.
  connect(imageHelp_, &QToolButton::clicked, this, [this] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(this, &press);
  });

  // The frame covers the same area as the chart and is created after it, so it lies on top and
  // hides the bars when shown. It starts hidden.
  frame1_ = new QGroupBox("Distribuzione Segni:", this);
  frame1_->setObjectName("Frame1");
  frame1_->setGeometry(MillimetresRect(0, 0, 148, 82));
  frame1_->hide();
  grid_ = new FlexGrid(frame1_);
  grid_->setObjectName("MSFLStatistiche");
  // At about 56.7 twips to the millimetre, the grid's 8340 twips are some 147 mm, which fits
  // inside the 148 mm frame.
  grid_->setGeometry(TwipsRect(20, 240, 8340, 4300));
}

// Fills the headings and the even columns, whose text is written once. The odd columns hold the
// counts and are left to FillCountCells, which can then refresh them without rebuilding the grid.
void Tortaa::SetUpDistributionGrid() {
  grid_->SetRows(kDistributionGridRows);
  grid_->SetCols(kDistributionGridCols);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  for (int col = 0; col < kDistributionGridCols; ++col) {
    grid_->SetTextMatrix(0, col, QString::fromStdString(DistributionGridText(0, col, s_.columns.NumberOccurrences)));
    if (col % 2 == 0)
      for (int row = 1; row < kDistributionGridRows; ++row)
        grid_->SetTextMatrix(row, col,
                             QString::fromStdString(DistributionGridText(row, col, s_.columns.NumberOccurrences)));
  }
  for (int col = 0; col <= 3; ++col) grid_->SetColAlignment(col, FlexGrid::AlignCenterCenter);
  grid_->SetRowHeight(0, 300);
  for (int row = 1; row < kDistributionGridRows; ++row) grid_->SetRowHeight(row, 370);
  for (int col = 0; col < kDistributionGridCols; col += 2) grid_->SetColWidth(col, 480);
  grid_->SetColWidth(1, 930);
  grid_->SetColWidth(3, 930);
  for (int col = 5; col < kDistributionGridCols; col += 2) grid_->SetColWidth(col, 920);
}

void Tortaa::FillCountCells() {
  for (int row = 1; row < kDistributionGridRows; ++row)
    for (int col = 1; col < kDistributionGridCols; col += 2)
      grid_->SetTextMatrix(row, col,
                           QString::fromStdString(DistributionGridText(row, col, s_.columns.NumberOccurrences)));
}

// Button 0 has two meanings: during a count it merely asks the worker to stop, and Compute closes
// the window after the run; otherwise it closes at once.
void Tortaa::Esci_Click(int index) {
  switch (index) {
    case 1:
      Compute();
      break;
    case 2:
      frame1_->setVisible(!frame1_->isVisible());
      break;
    default:
      if (running_) stop_ = true;
      else close();
      break;
  }
}

// Called repeatedly while the worker counts. Shares are taken of the full column total, not of the
// columns read so far, so the bars grow towards their final height. Numbers not met yet keep their
// flat stub.
void Tortaa::ShowLiveBars() {
  const long long total = s_.columns.TotalColumnCount;
  for (int n = 1; n <= 55; ++n) {
    const long long count = progress_.counts[static_cast<std::size_t>(n)];
    if (count > 0) chart_->SetBar(n, NumberBarOf(count, total));
  }
}

void Tortaa::ShowFailure() {
  const std::string file = s_.system.CurrentSystemName + ".cna";
  s_.Message(113, "Sistema senza sviluppato = " + file, "", "Il sistema  =  " + file,
             "non e sviluppato, sviluppa il sistema prima!", "");
}

void Tortaa::Compute() {
  // A second start during a run would share progress_ and stop_ with the first, and a closed
  // window must not begin a new count.
  if (running_ || closed_) return;
  ColumnsState& c = s_.columns;
  esci_[1]->setEnabled(false);
  esci_[0]->setText("Annulla calcolo");
  for (int n = 1; n <= 55; ++n) chart_->SetBar(n, FlatBar());
  auto finish = [this] {
    esci_[1]->setEnabled(true);
    esci_[0]->setText("Chiudi");
    HoldAfterRun({esci_[0]});  // a stop aimed at "Annulla calcolo" closes nothing
  };
  if (c.TotalColumnCount == 0) {
    // Nothing to count: the bars stay flat, the table shows the saved counts.
    FillCountCells();
    finish();
    return;
  }

  // Without this, the live bars of a repeated count would start from the figures of the run
  // before.
  for (auto& count : progress_.counts) count = 0;
  NumberDistributionResult result;
  const std::filesystem::path overflow = s_.Path(kOverflowFileRelPath);
  // The worker writes result through a reference to this local, and it is read right below, so the
  // call must not return before the work is done.
  RunOnWorker(
      [&] {
        result = CountNumberOccurrences(c.ColumnsStore, c.StoredColumnCount, c.TotalColumnCount, overflow, stop_,
                                        &progress_);
      },
      [this] { ShowLiveBars(); });

  if (result.end != NumberDistributionEnd::Finished) {
    // A stop or a failure: nothing is stored and the window closes.
    if (result.end == NumberDistributionEnd::Failed) ShowFailure();
    finish();
    CloseNow();
    return;
  }
  // Zeros are stored too, replacing older counts, but such a number keeps its flat bar.
  for (int n = 1; n <= 55; ++n) {
    const long long count = result.counts[static_cast<std::size_t>(n)];
    c.NumberOccurrences[n] = static_cast<Long>(count);
    if (count == 0) continue;
    chart_->SetBarToolTip(n, Str(count) + " ");
    chart_->SetBar(n, NumberBarOf(count, c.TotalColumnCount));
  }
  FillCountCells();
  finish();
}

void Tortaa::ComStampa_Click() {
  if (running_) return;
  const QPalette before = palette();
  QPalette white = before;
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  white.setColor(QPalette::Button, Qt::white);
  setPalette(white);
  frame1_->setPalette(white);
  grid_->setPalette(white);
  const std::array<QWidget*, 5> commands{esci_[0], esci_[1], esci_[2], imageHelp_, comStampa_};
  for (QWidget* w : commands) w->hide();
  chart_->SetPrintLook(true);
  // Lets the hiding and the white repaint take effect before the picture is taken. The buttons and
  // the palette come back only after PrintChartPage returns.
  QApplication::processEvents();
  const auto picture = CaptureFormPicture(this);
  PrintChartPage(s_, this, picture);
  chart_->SetPrintLook(false);
  setPalette(before);
  frame1_->setPalette(before);
  grid_->setPalette(before);
  for (QWidget* w : commands) w->show();
}

// ------------------------------------------------------------- closing

bool Tortaa::RefuseClose() {
  if (running_) {
    stop_ = true;  // the count ends, then the window closes
    return true;
  }
  if (isVisible()) StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  closed_ = true;
  return false;
}

void ShowTortaa(ProgramState& state, QWidget* parent) {
  Tortaa window(state, parent);
  window.exec();
}

}  // namespace kvt
