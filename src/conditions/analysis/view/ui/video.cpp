/*
 * Shows the gathered distributions as a bar chart and text grids, and opens condition editors from
 * them. A side button runs Statvideo_Click, which hides everything, sets the button mode and
 * selected distribution, and calls the panel's show routine, for some panels through
 * Commvid_Click, which turns a sub-button into a chart row or sum kind. Grids are created on first
 * use and shared between panels, so each panel rewrites the texts it needs. A right click on a
 * grid picks an editor from that same state and then redraws the panel. Counts are read afresh
 * from the program state at each redraw.
 */
#include "conditions/analysis/view/ui/video.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

#include "analysis/ui/chart_page_print.h"
#include "conditions/analysis/view/condition_view.h"
#include "conditions/editors/ui/statistics_grid.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/cancel_button.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "printing/ui/per_anteprima.h"
#include "statistics/ui/statistics_window.h"

namespace kvt {

namespace {

// The slots in the stored positions for left and top; showEvent reads and closeEvent writes the
// same pair.
constexpr int kLeftSlot = 83, kTopSlot = 84;
constexpr std::int32_t kCellGrey = RgbLong(224, 224, 224);
constexpr std::int32_t kFixedSilver = RgbLong(192, 192, 192);

QString Q(const std::string& s) { return QString::fromStdString(s); }

double MmToPxX(double mm) { return mm * kTwipsPerMillimetre / TwipsPerPixelX(); }
double MmToPxY(double mm) { return mm * kTwipsPerMillimetre / TwipsPerPixelY(); }

const DevelopmentStatistics& Stats(const ProgramState& s) { return s.developmentStatistics; }

// The chart's frame, in twips of the window: y1, y2 and x1, x2.
struct FrameLine {
  int x1, y1, x2, y2;
};
// The first four lines form the border, the last four the levels between. The border's top at 300
// twips is about 5.3 mm, just above the tallest bar, whose top lies at 47.5 - 42 = 5.5 mm.
constexpr std::array<FrameLine, 8> kFrame{{{1100, 300, 10650, 300},
                                           {1100, 2710, 10650, 2710},
                                           {1180, 300, 1180, 2710},
                                           {10540, 300, 10540, 2710},
                                           {1100, 800, 10650, 800},
                                           {1100, 1300, 10650, 1300},
                                           {1100, 1780, 10650, 1780},
                                           {1100, 2250, 10650, 2250}}};

// A count grid shows its one column and every row whole, with no scroll bar:
// the column as wide as the grid's inside, the heading on `headingLines`
// lines (a long heading wraps), the values sharing what is left.
void FitCountGrid(FlexGrid* g, int headingLines) {
  g->SetWordWrap(headingLines > 1);
  const QRect room = g->contentsRect();
  const QFontMetrics fm(g->font());
  const int values = g->Rows() - 1;
  // A value row is never lower than the font. With 113 pixels inside, two heading lines of 14 and
  // six values, (113 - 28 - 2) / 6 gives 13, so a font 14 high wins with 14.
  const int each = std::max(fm.height(), (room.height() - headingLines * fm.lineSpacing() - 2) / std::max(values, 1));
  g->setColumnWidth(0, room.width());
  for (int r = 1; r <= values; ++r) g->setRowHeight(r, each);
  // The heading takes what the values leave over, 113 - 84 = 29 in that case, so rounding leaves
  // no empty strip at the bottom.
  g->setRowHeight(0, std::max(room.height() - each * values, fm.height()));
}

}  // namespace

// ------------------------------------------------------------- chart

DistributionChart::DistributionChart(QWidget* parent) : QWidget(parent) {
  // Without tracking, move events would come only while a button is held, and the readout would
  // not follow the mouse.
  setMouseTracking(true);
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void DistributionChart::SetCounts(const std::array<std::int32_t, 56>& counts) {
  counts_ = counts;
  // BarRect scales by this maximum, so it must be renewed together with the counts.
  largest_ = *std::max_element(counts_.begin(), counts_.end());
  update();
}

// With every count at zero no bar is shown, and a single zero count hides its own bar. k must lie
// in 0 to 55.
bool DistributionChart::BarShown(int k) const { return largest_ > 0 && counts_[static_cast<std::size_t>(k)] != 0; }

QRect DistributionChart::BarRect(int k) const {
  const double h = BarHeightMm(counts_[static_cast<std::size_t>(k)], largest_);
  const double left = BarLeftMm(k), top = kChartBottomMm - h;
  // Both edges are rounded from their own millimetre position, so rounding errors do not add up
  // along the chart. A QRect built from two points includes its lower right corner, hence the - 1.
  return QRect(QPoint(qRound(MmToPxX(left)), qRound(MmToPxY(top))),
               QPoint(qRound(MmToPxX(left + kBarWidthMm)) - 1, qRound(MmToPxY(kChartBottomMm)) - 1));
}

// Tests the rectangles that are painted, so hover and tooltip agree with the picture. The gap
// between bars and the space above a short bar give -1.
int DistributionChart::BarAt(QPoint p) const {
  for (int k = 0; k <= 55; ++k)
    if (BarShown(k) && BarRect(k).contains(p)) return k;
  return -1;
}

void DistributionChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  // The frame is drawn first so that the bars cover its level lines.
  for (const FrameLine& l : kFrame)
    painter.drawLine(TwipsToPixelsX(l.x1), TwipsToPixelsY(l.y1), TwipsToPixelsX(l.x2), TwipsToPixelsY(l.y2));
  for (int k = 0; k <= 55; ++k) {
    if (!BarShown(k)) continue;
    const std::int32_t c = BarColour(k);
    // Unpacks red from the low byte, then green, then blue, the order in which BarColour packs
    // them.
    painter.fillRect(BarRect(k), QColor(c & 255, (c >> 8) & 255, (c >> 16) & 255));
    painter.drawRect(BarRect(k));
  }
}

void DistributionChart::mouseMoveEvent(QMouseEvent* event) {
  const int k = BarAt(event->position().toPoint());
  // Nothing is called off a bar, so the last readout stays until another bar is hit or the grid is
  // refreshed.
  if (k >= 0 && onHover) onHover(k);
  QWidget::mouseMoveEvent(event);
}

bool DistributionChart::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int k = BarAt(help->pos());
    // The text is worked out at the moment of the request, because one widget holds all the bars
    // and a fixed tooltip could not tell them apart.
    if (k >= 0) QToolTip::showText(help->globalPos(), Q(BarTooltip(counts_[static_cast<std::size_t>(k)])), this);
    else QToolTip::hideText();
    // Handled in both cases, so QWidget does not add its own tooltip treatment.
    return true;
  }
  return QWidget::event(event);
}

// ------------------------------------------------------------- window

Video::Video(ProgramState& state, VideoLinks links, QWidget* parent)
    : QWidget(parent), s_(state), links_(std::move(links)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Condizioni sul sistema in corso:"));
  setMinimumSize(TwipsSize(11145, 6825));
  resize(TwipsSize(11145, 6825));

  chart_ = new DistributionChart(this);
  chart_->setObjectName("Chart");
  chart_->setGeometry(TwipsRect(0, 0, 11145, 2760));
  // The row is read when the mouse moves, not when the handler is set, so the readout follows the
  // distribution selected by then.
  chart_->onHover = [this](int k) {
    labels_[2]->setText(Q(BarReadout(k, Stats(s_).ValueGridDistribution(selectedDistribution_, k))));
  };

  frame1_ = new QGroupBox(this);
  frame1_->setObjectName("Frame1");
  frame1_->setGeometry(TwipsRect(0, 0, 1000, 6735));
  // Long captions take two lines, as the narrow strip wraps them.
  static const char* const kPanels[] = {"Picchetto", "Sequele", "Resti", "Somma", "Baricentro", "Distanze",
                                        "Casella", "Pari\ndispari", "Sequele\npari disp.", "Vortice +\nsequenze",
                                        "", "Distanza\nNumeri"};
  // Entry 11 has a smaller top than entry 10, so the last panel button sits above the exit button
  // despite its higher number.
  static const int kTops[] = {200, 720, 1200, 1680, 2160, 2640, 3120, 3600, 4080, 4560, 5520, 5040};
  for (int i = 0; i < 12; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(kPanels[i]), frame1_);
    b->setObjectName(QStringLiteral("Statvideo%1").arg(i));
    b->setGeometry(TwipsRect(90, kTops[i], 840, i == 10 ? 540 : 440));
    if (i == 10) b->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(b, &QPushButton::clicked, this, [this, i] { Statvideo_Click(i); });
    statvideo_[static_cast<std::size_t>(i)] = b;
  }
  SetCancelButton(this, statvideo_[10]);  // the exit button
  comStampa_ = PictureButton(frame1_, QStyle::SP_FileDialogDetailedView, "ComStampa", "  Anteprima di Stampa  ", 90,
                             6120);
  comStampa_->setGeometry(TwipsRect(90, 6120, 840, 540));
  connect(comStampa_, &QPushButton::clicked, this, [this] { PrintView(); });

  for (int k = 1; k <= 10; ++k) {
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("Commvid%1").arg(k));
    // Buttons 1 to 5 form the upper row and 6 to 10 the lower one, which starts 40 twips further
    // left: button 7 lies at 1440 + 960 = 2400.
    const int left = k <= 5 ? 1480 + 960 * (k - 1) : 1440 + 960 * (k - 6);
    b->setGeometry(TwipsRect(left, k <= 5 ? 5450 : 5760, 900, 250));
    b->hide();
    connect(b, &QPushButton::clicked, this, [this, k] { Commvid_Click(k); });
    commvid_[static_cast<std::size_t>(k)] = b;
  }

  // The grids of the first panel; those of the other panels are made when
  // first shown, so that the window shows at once.
  for (const CountGridDef& d : GenericConditionGrids()) Grid(d.grid);

  scrol_ = new QScrollBar(Qt::Horizontal, this);
  scrol_->setObjectName("Scrol");
  scrol_->setGeometry(TwipsRect(5400, 5400, 1935, 375));
  // The upper limit keeps the largest sum in sight at 90 + 25 + 25 * 6 = 265, the last one
  // ShowSumDistribution looks up.
  scrol_->setRange(0, kSumScrollMax);
  scrol_->setSingleStep(1);
  connect(scrol_, &QScrollBar::valueChanged, this, [this] { ShowSumDistribution(); });

  check1_ = new QCheckBox(QStringLiteral("Visualizza le condizioni del sistema elaborato:"), this);
  check1_->setObjectName("Check1");
  check1_->setGeometry(TwipsRect(7440, 5424, 3700, 260));
  check1_->setChecked(true);
  // Bound to clicked, which setChecked does not raise, so setting the box from code leaves the
  // switch alone.
  connect(check1_, &QCheckBox::clicked, this, [this](bool ticked) {
    if (links_.setStatisticsCommands) links_.setStatisticsCommands(ticked);
    s_.system.StatisticsSwitch = SwitchAfterCheck(s_.system.StatisticsSwitch, ticked);
  });

  for (int i = 1; i <= 6; ++i) {
    auto* l = new QLabel(this);
    l->setObjectName(QStringLiteral("Label%1").arg(i));
    labels_[static_cast<std::size_t>(i)] = l;
  }
  labels_[1]->setGeometry(TwipsRect(4080, 20, 3900, 240));
  labels_[1]->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
  labels_[5]->setGeometry(TwipsRect(1200, 0, 2775, 255));
  labels_[2]->setGeometry(TwipsRect(4080, 3100, 3900, 240));
  labels_[6]->setGeometry(TwipsRect(1200, 3100, 1500, 240));
  // A fixed-pitch font keeps the ruler's four characters per value evenly spaced.
  const QFont small = WindowsFont("Courier New", 6);
  labels_[3]->setFont(small);
  labels_[4]->setFont(small);
  labels_[3]->setGeometry(QRect(qRound(MmToPxX(21)), qRound(MmToPxY(48.5)), TwipsToPixelsX(10000), TwipsToPixelsY(150)));
  labels_[4]->setGeometry(QRect(qRound(MmToPxX(21)), qRound(MmToPxY(50.5)), TwipsToPixelsX(10000), TwipsToPixelsY(150)));
  labels_[3]->setText(Q(ChartRuler()));
  labels_[4]->setText(Q(ChartAxis()));

  auto* help = new QPushButton(QStringLiteral("?"), this);
  help->setObjectName("ImageHelp");
  help->setGeometry(TwipsRect(10700, 5760, 315, 315));  // below the whole caption of Check1
  connect(help, &QPushButton::clicked, this, [this] {
    // The button goes through keyPressEvent, so mouse and key share one path to the help.
    // sendEvent delivers at once and takes no ownership, which allows an event on the stack.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(this, &f1);
  });
  imageHelp_ = help;

  // Load.
  ShowColumnCount();
  // Child widgets made before the window is shown would appear with it unless hidden explicitly.
  for (int i = 1; i <= 22; ++i) Grid(i)->hide();
  static const char* const kHeaders1[] = {"Pari", "Pari Consecut.", "Dispari", "Dispari Consec.", "Consecutivi 4",
                                          "Consecutivi 3", "Consecutivi 2", "Consecutivi 2  P.n", "Simm. totale",
                                          "Simm. diretta", "Simm. inversa", "Gemelli", "Ponte", "Ponte. Pn",
                                          "Interruzioni", "Interruz. pari", "Interr. dispari", "Interr. consecut.",
                                          "Distanze pari", "Distanze dispari", "Gruppi Pari", "Gruppi dispari"};
  // For grids 16 and 22 this is the only place that writes a heading; the panel tables pass null
  // for them.
  for (int i = 1; i <= 22; ++i) Grid(i)->SetTextMatrix(0, 0, QString::fromUtf8(kHeaders1[i - 1]));
  Grid(34)->SetTextMatrix(0, 0, QStringLiteral("Decine Differenti"));
  Grid(35)->SetTextMatrix(0, 0, QString::fromUtf8("Unità Differenti"));
  // Must follow the creation of labels, scroll bar, chart and sub-buttons, since the click handler
  // hides or fills them all.
  Statvideo_Click(1);
  if (s_.run.DevelopmentRunning == 1) check1_->setEnabled(false);
  // Holds 1 while the window is open; closeEvent sets it back to 0.
  s_.system.ScrutinyPointsCap = 1;
}

// Makes grid i, 0 to 35, as a child owned by the window. The number alone decides place and shape:
// 0 holds the chart values, 1 to 22 and 34 to 35 the condition counts, 23 to 32 the remainders, 33
// the sums.
FlexGrid* Video::MakeGrid(int i) {
  static const int kLefts[] = {1080, 2310, 3540, 4770, 6010, 7240, 8470, 9700};
  auto* g = new FlexGrid(this);
  g->setObjectName(QStringLiteral("MSFlex%1").arg(i));
  g->SetCellBackColorAt(0, 0, kCellGrey);
  // Mouse events of a scrolling view arrive at its viewport, so the filter that catches right
  // clicks has to sit there.
  g->viewport()->installEventFilter(this);
  msFlex_[static_cast<std::size_t>(i)] = g;
  if (i == 0) {
    g->setGeometry(TwipsRect(1080, 3360, 9465, 1965));
    g->SetRows(10);
    g->SetCols(6);
    g->SetFixedRows(0);
    g->SetFixedCols(0);
  } else if (i <= 22 || i >= 34) {
    // The first of the two right-hand grids is a little wider: its
    // heading is "Decine Differenti".
    const int left = i >= 34 ? (i == 34 ? 8480 : 9750) : kLefts[(i - 1) % 8];
    const int top = i >= 34 ? 3720 : i <= 8 ? 240 : i <= 16 ? 1970 : 3700;
    const int width = i == 34 ? 1255 : 1215;
    g->setGeometry(TwipsRect(left, top, width, 1695));
    g->SetRows(7);
    g->SetCols(1);
    g->SetFixedRows(1);
    g->SetFixedCols(0);
    g->SetColAlignment(0, FlexGrid::AlignLeftTop);
    // Comes after geometry and rows, from which the row heights are computed.
    FitCountGrid(g, 2);
  } else if (i <= 32) {
    // Five to a row: grid 30 takes column 7 % 5 = 2 of the lower row, at 1200 + 2460 = 3660 twips.
    const int col = (i - 23) % 5;
    g->setGeometry(TwipsRect(1200 + 1230 * col, i <= 27 ? 360 : 2800, 1215, i <= 27 ? 2325 : 2535));
    g->SetRows(i <= 27 ? 11 : 12);
    g->SetCols(1);
    g->SetFixedRows(1);
    g->SetFixedCols(0);
  } else {
    // Only 33 gets here, because the earlier branches take every other number.
    g->setGeometry(TwipsRect(1320, 360, 9255, 4890));
    g->SetRows(26);
    g->SetCols(7);
    g->SetFixedRows(0);
    g->SetFixedCols(0);
    for (int c = 0; c < 7; ++c) g->SetColAlignment(c, FlexGrid::AlignLeftTop);
    // Its 26 sums of seven columns all in sight, with no scroll bar.
    g->SetCellsFillGrid(true);
  }
  g->SetBackColorFixed(kFixedSilver);
  // Grid 23 is headed "Diviso 2" and grid 30 "Diviso 9", in step with the 21 + d used when the
  // remainders are written.
  if (i >= 23 && i <= 32) g->SetTextMatrix(0, 0, QStringLiteral("Diviso %1").arg(i - 21));
  // Made when first shown: in the stack where the load made the others.
  if (scrol_) g->stackUnder(scrol_);
  return g;
}

// Use this rather than the array wherever a grid is required, as a slot stays null until its grid
// is first asked for.
FlexGrid* Video::Grid(int i) {
  FlexGrid*& g = msFlex_[static_cast<std::size_t>(i)];
  if (!g) g = MakeGrid(i);
  return g;
}

// Inside an MDI area the frame around this widget is what moves and closes, so position and close
// calls must go to it; standing alone, the widget is its own window.
QWidget* Video::FormWindow() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
  return this;
}

void Video::ShowColumnCount() {
  // The final count takes over once it is at least 1; until then the columns passed so far are
  // shown.
  const auto count = s_.columns.FinalColumnCount >= 1 ? s_.columns.FinalColumnCount : s_.columns.PassedColumnCount;
  labels_[5]->setText(Q("Col.Elaborate =" + Str(count)));
}

void Video::SetTitle(const std::string& title) { labels_[1]->setText(Q(title)); }

void Video::Statvideo_Click(int i) {
  // The exit button leaves before any panel state changes.
  if (i == 10) {
    FormWindow()->close();
    return;
  }
  ShowColumnCount();
  // Remembered apart from selectedDistribution_, which a sub-button may replace with a chart row;
  // the redraw after a right click needs the panel itself.
  lastPanel_ = i;
  labels_[6]->hide();
  for (FlexGrid* g : msFlex_)
    if (g) g->hide();
  labels_[3]->hide();
  labels_[4]->hide();
  for (int k = 1; k <= 10; ++k) commvid_[static_cast<std::size_t>(k)]->hide();
  scrol_->hide();
  static const std::array<std::vector<const char*>, 12> kSub{{
      {}, {}, {}, {"S.Totale", "S.Pari", "S.Dispari", "S.Ritardi"}, {"B.Totale", "B.Pari", "B.Dispari"},
      {"D.estrema", "D. Min.", "D. Max.", "D. media"}, {"Casella 1", "Casella 2", "Casella 3", "Casella 4", "Casella 5"},
      {}, {}, {}, {},
      {"Dist. 1 2", "Dist. 1 3", "Dist. 1 4", "Dist. 1 5", "Dist. 2 3", "Dist. 2 4", "Dist. 2 5", "Dist. 3 4",
       "Dist. 3 5", "Dist. 4 5"}}};
  // Gives each panel the mode that tells Commvid_Click and EditorOfGrid how to read the selection.
  // It must be set before the Commvid_Click(1) calls below. Mode 0 marks panels without
  // sub-buttons.
  static const int kModes[] = {0, 0, 0, 1, 3, 4, 2, 0, 0, 0, 0, 5};
  buttonSetMode_ = kModes[i];
  const auto& captions = kSub[static_cast<std::size_t>(i)];
  for (std::size_t k = 0; k < captions.size(); ++k) {
    // Captions count from 0 but sub-buttons from 1. The unused buttons stay hidden from the step
    // above.
    commvid_[k + 1]->setText(QString::fromUtf8(captions[k]));
    commvid_[k + 1]->show();
  }
  labels_[2]->hide();
  chart_->hide();
  // For panels with a chart and sub-buttons this is provisional: on panel 6 Commvid_Click(1)
  // replaces it with row 4.
  selectedDistribution_ = i;
  switch (i) {
    case 0: RefreshDistributionGrid(); break;
    case 1: ShowGenericConditions(); break;
    case 2: ShowRemainderDistribution(); break;
    case 3:
      scrol_->show();
      Grid(33)->show();
      // Each visit to the sum panel starts with the total, whatever kind was chosen before.
      sumKind_ = 0;
      ShowSumDistribution();
      break;
    case 4: Commvid_Click(1); break;
    case 5: Commvid_Click(1); break;
    case 6: Commvid_Click(1); break;
    case 7: ShowPatternDistribution(false); break;
    case 8: ShowPatternDistribution(true); break;
    case 9: ShowVortexPanel(); break;
    case 11: Commvid_Click(1); break;
    default: break;
  }
}

void Video::Commvid_Click(int k) {
  switch (buttonSetMode_) {
    case 1:
      if (k <= 4) {
        // Sums have a grid of their own and no bar chart, so this mode redraws and returns without
        // reaching the chart refresh.
        sumKind_ = k - 1;
        ShowSumDistribution();
      }
      return;
    case 2:
      // Buttons 1 to 5 select chart rows 4 to 8.
      if (k <= 5) selectedDistribution_ = k + 3;
      else return;
      break;
    case 3:
      if (k > 3) return;
      selectedDistribution_ = 11 + k;
      // The count of value 0 is shown for the second and third button, rows 13 and 14, and hidden
      // for row 12.
      labels_[6]->setVisible(k != 1);
      break;
    case 4: {
      // Button 1 selects row 2, 2 row 3, 3 row 1 and 4 row 10; EditorOfGrid holds the reverse
      // mapping and must stay in step. Entry 0 is padding.
      static const int kRows[] = {0, 2, 3, 1, 10};
      if (k > 4) return;
      selectedDistribution_ = kRows[k];
      break;
    }
    // Ten buttons select rows 15 to 24, which ChartTitle names by pairs.
    case 5: selectedDistribution_ = k + 14; break;
    default: return;
  }
  RefreshDistributionGrid();
}

// Fills chart and value grid from one row of the distribution. A row without a title leaves the
// previous title standing.
void Video::RefreshDistributionGrid() {
  const int r = selectedDistribution_;
  if (const auto title = ChartTitle(r)) SetTitle(*title);
  FlexGrid* g = Grid(0);
  for (int c = 0; c < 6; ++c) g->SetColAlignment(c, FlexGrid::AlignLeftTop);
  // The 55 values all in sight, with no scroll bar.
  g->SetCellsFillGrid(true);
  // Clears the readout of the previous distribution, which would otherwise stay until the mouse
  // meets a bar.
  labels_[2]->setText(QString());
  labels_[2]->show();
  std::array<std::int32_t, 56> counts{};
  for (int v = 0; v <= 55; ++v) counts[static_cast<std::size_t>(v)] = Stats(s_).ValueGridDistribution(r, v);
  chart_->SetCounts(counts);  // a row of zeros hides every bar
  chart_->show();
  // The chart spans the full width of the window, so it goes to the back to keep the button strip
  // and labels in front.
  chart_->lower();
  // Value 0 has a bar but no grid cell, as the grid starts at 1. This label carries its count,
  // though only Commvid_Click makes it visible.
  labels_[6]->setText(Q(" 0 = " + Str(counts[0])));
  // Values run down the columns in tens: 23 goes to row 2, column 2. The last column holds just 51
  // to 55.
  for (int v = 1; v <= 55; ++v)
    g->SetTextMatrix((v - 1) % 10, (v - 1) / 10, Q(ValueCellText(v, counts[static_cast<std::size_t>(v)])));
  g->show();
  labels_[3]->show();
  labels_[4]->show();
}

// Writes the counts of values 0 to 5 below the heading, which fills the seven rows these grids
// have. Zero counts are written as numbers, not as a dash.
void Video::WriteCounts(int grid, const char* header, int index) {
  FlexGrid* g = Grid(grid);
  if (header) g->SetTextMatrix(0, 0, QString::fromUtf8(header));
  for (int v = 0; v <= 5; ++v) g->SetTextMatrix(v + 1, 0, Q(CountText(v, Stats(s_).ConditionDistribution(index, v))));
}

// Headings are rewritten on every visit because the pattern and vortex panels use some of the same
// grids.
void Video::ShowGenericConditions() {
  for (const CountGridDef& d : GenericConditionGrids()) {
    WriteCounts(d.grid, d.header, d.index);
    Grid(d.grid)->show();
  }
  SetTitle("  Condizioni uno:");
}

void Video::ShowVortexPanel() {
  for (const CountGridDef& d : VortexGrids()) {
    WriteCounts(d.grid, d.header, d.index);
    Grid(d.grid)->show();
  }
  SetTitle("  Vortice  + Sequenze + Consecutivita");
}

void Video::ShowRemainderDistribution() {
  SetTitle("  Resti  ");
  const DevelopmentStatistics& st = Stats(s_);
  // Picks the table of divisor d. Anything outside 2 to 8 falls to divisor 9, so callers must keep
  // d within 2 to 9.
  const auto count = [&st](int d, int v) -> std::int32_t {
    switch (d) {
      case 2: return st.RemainderDistribution2[v];
      case 3: return st.RemainderDistribution3[v];
      case 4: return st.RemainderDistribution4[v];
      case 5: return st.RemainderDistribution5[v];
      case 6: return st.RemainderDistribution6[v];
      case 7: return st.RemainderDistribution7[v];
      case 8: return st.RemainderDistribution8[v];
      default: return st.RemainderDistribution9[v];
    }
  };
  for (int i = 23; i <= 32; ++i) {
    FlexGrid* g = Grid(i);
    g->SetColAlignment(0, FlexGrid::AlignLeftTop);
    // A one-line heading leaves more height for the values. Refitting here also corrects the
    // default row heights these grids are made with.
    FitCountGrid(g, 1);
  }
  for (int d = 2; d <= 9; ++d) {
    // Dividing by d leaves remainders 0 to d - 1, so "Diviso 2" fills two rows and "Diviso 9"
    // nine; the other rows stay blank.
    for (int v = 0; v < d; ++v) Grid(21 + d)->SetTextMatrix(v + 1, 0, Q(CountText(v, count(d, v))));
    Grid(21 + d)->show();
  }
}

void Video::ShowPatternDistribution(bool sequela) {
  const DevelopmentStatistics& st = Stats(s_);
  // The eleven patterns borrow grids 1 to 11 and overwrite their headings. Patterns and places
  // count from 1 in the program state, while the array passed to PatternHeader counts from 0.
  for (int i = 1; i <= 11; ++i) {
    std::array<std::uint8_t, 5> symbols{};
    for (int k = 1; k <= 5; ++k)
      symbols[static_cast<std::size_t>(k - 1)] =
          sequela ? s_.conditions.SequelaPatterns(i, k) : s_.conditions.ParityPatterns(i, k);
    Grid(i)->SetTextMatrix(0, 0, Q(PatternHeader(symbols, sequela)));
    for (int v = 0; v <= 5; ++v)
      Grid(i)->SetTextMatrix(v + 1, 0,
                             Q(CountText(v, sequela ? st.OddEvenSequeleDistribution(i, v)
                                                    : st.OddEvenPatternDistribution(i, v))));
    Grid(i)->show();
  }
  SetTitle(sequela ? " Condizioni Pari Dispari" : "  Pari Dispari  ");
}

void Video::ShowSumDistribution() {
  FlexGrid* g = Grid(33);
  // isVisible is false as long as the window itself is not on screen, so the panel number is
  // tested as well; otherwise the grid would stay hidden during an early fill.
  const bool shown = g->isVisible() || lastPanel_ == 3;
  g->hide();
  // Keeps the index within the four titles.
  if (sumKind_ > 3) sumKind_ = 0;
  static const char* const kTitles[] = {"  Somma totale  ", "  Somma pari  ", "  Somma dispari  ", "  Somma ritardi  "};
  SetTitle(kTitles[sumKind_]);
  const int p = scrol_->value();
  for (int r = 0; r <= 25; ++r)
    for (int k = 0; k <= 6; ++k) {
      // Columns step by 25 over 26 rows, so the last sum of a column is repeated at the top of the
      // next. At scroll position 10, row 3 of column 2 holds 10 + 3 + 50 = 63.
      const int sum = SumAt(p, r, k);
      // Sums above 265 are not looked up and would show a dash.
      g->SetTextMatrix(r, k, Q(SumCellText(sum, sum <= 265 ? Stats(s_).SumDistribution(sumKind_, sum) : 0)));
    }
  g->SetRow(25);
  g->SetCol(0);
  if (shown) g->show();
}

void Video::RightClickGrid(int i) {
  // No editor opens while a development is running.
  if (s_.run.DevelopmentRunning == 1) return;
  s_.run.CloseRequest = 0;
  if (i == 0 && buttonSetMode_ == 0) return;  // the "Picchetto" chart names no condition
  const auto editor = EditorOfGrid(buttonSetMode_, selectedDistribution_, sumKind_, i);
  if (!editor) return;
  // Set before the window opens, so the id is already in place when the editor starts. Editors
  // that carry no id leave the current one untouched.
  if (editor->conditionId != kKeepConditionId) s_.shell.CurrentConditionId = editor->conditionId;
  if (links_.openWindow) links_.openWindow(editor->window);
  // Panels without sub-buttons are rebuilt by a full click. For panels 3 to 6 that would jump back
  // to the first sub-button, so only their current content is redrawn.
  switch (lastPanel_) {
    case 1: case 2: case 7: case 8: case 9: Statvideo_Click(lastPanel_); break;
    case 3: ShowSumDistribution(); break;
    case 4: case 5: case 6: RefreshDistributionGrid(); break;
    default: break;  // "Distanza Numeri" stays as it is
  }
}

bool Video::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    // Slots not yet filled are skipped. A match consumes the release, so the grid does not handle
    // it too.
    for (int i = 0; i <= 35; ++i)
      if (msFlex_[static_cast<std::size_t>(i)] && watched == msFlex_[static_cast<std::size_t>(i)]->viewport()) {
        RightClickGrid(i);
        return true;
      }
  }
  return QWidget::eventFilter(watched, event);
}

void Video::PrintView() {
  std::vector<QWidget*> hiddenButtons;
  // Only the buttons now visible are noted, so the restore does not bring up those the current
  // panel keeps hidden.
  for (int k = 1; k <= 10; ++k)
    if (commvid_[static_cast<std::size_t>(k)]->isVisible()) hiddenButtons.push_back(commvid_[static_cast<std::size_t>(k)]);
  const QString before = styleSheet();
  std::vector<std::pair<FlexGrid*, QString>> grids;
  // Each grid's own style sheet is saved, because the white background set next replaces it.
  // Grid() also creates grids not made so far; they stay hidden.
  for (int i = 1; i <= 35; ++i) grids.emplace_back(Grid(i), Grid(i)->styleSheet());
  for (auto& [g, sheet] : grids) g->setStyleSheet(QStringLiteral("QTableView { background: white; }"));
  for (QWidget* w : hiddenButtons) w->hide();
  frame1_->hide();
  check1_->hide();
  imageHelp_->hide();
  setStyleSheet(QStringLiteral("Video, QLabel { background: white; }"));
  // Lets the hiding and the new colours reach the screen before the picture is taken.
  QApplication::processEvents();
  try {
    PrintChartPage(s_, this, CaptureFormPicture(this));
  } catch (const std::exception&) {
    // A printer that fails still leaves the window as it was.
  }
  // Runs after success and after a caught exception alike, putting back what was saved above.
  setStyleSheet(before);
  for (auto& [g, sheet] : grids) g->setStyleSheet(sheet);
  for (QWidget* w : hiddenButtons) w->show();
  frame1_->show();
  check1_->show();
  imageHelp_->show();
}

void Video::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    s_.hooks->ShowHelp();
    // F1 ends here and is not passed on to the parent.
    return;
  }
  QWidget::keyPressEvent(event);
}

void Video::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events also come when a window is shown again; the stored position is applied just once,
  // so a window the user has moved stays put. By the first show the MDI frame exists, which
  // FormWindow needs.
  if (placed_) return;
  placed_ = true;
  RestoreFormPosition(FormWindow(), s_.positions, kLeftSlot, kTopSlot);
}

void Video::closeEvent(QCloseEvent* event) {
  // A second close event must not store the position or reset the state again.
  if (!stored_) {
    stored_ = true;
    // A window of 2400 twips or less, as when shrunk to its title, would store a useless position.
    if (width() > TwipsToPixelsX(2400)) StoreFormPosition(FormWindow(), s_.positions, kLeftSlot, kTopSlot);
    s_.system.ScrutinyPointsCap = 0;
  }
  QWidget::closeEvent(event);
}

void OpenVideo(ProgramState& state, QMdiArea* area, VideoLinks links) {
  // The factory moves the links out, so it serves for one window, and it holds references to this
  // call's arguments, so it must run before OpenVideo returns.
  ShowStatisticsWindow(area, QStringLiteral("video"), [&] { return new Video(state, std::move(links)); });
}

}  // namespace kvt
