/*
 * Draws the analysis charts over the column viewer and runs the commands behind them: scrutiny,
 * win chart, sign distribution and win tables. ViewerChart is a passive surface whose boxes,
 * lines, bars and labels, held in twips, are filled in by ViewerAnalyses and then painted. A
 * command sets up its chart, copies the selection, counts on a worker through RunWorker while
 * ticks redraw live bars, and finally restores the viewer's controls. The stop word and its flag
 * stop_ are shared by all commands. Events are served during a count, so each command checks
 * closing_ afterwards before touching the viewer again.
 */
#include "analysis/ui/viewer_charts.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QToolTip>

#include "analysis/subset_counts.h"
#include "analysis/ui/colonne_sul_video.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/serve_events.h"
#include "platform/units.h"

namespace kvt {

namespace {

constexpr std::int32_t kGrey = RgbLong(159, 159, 159);
// Interval handed to RunServingEvents for the live redraws during a count.
constexpr int kTickMs = 150;
// Labels are 270 twips wide, so they end at 5090, just left of the first axis line at 5100.
constexpr int kScaleLabelLeft = 4820;
// The sign chart's scale stands left of its frame, clear of the list.
constexpr int kSignScaleLabelLeft = 4300;
constexpr const char* kCategoryCaption = "     0          1          2          3          4          5";
// Three characters stand for one number, and number n has its tick at index 3n: index 3 is number
// 1, index 15 is number 5. Adding or dropping one character shifts all ticks after it.
constexpr const char* kRulerTicks =
    "   |  '  '  '  |  '  '  '  '  |  '  '  '  '  |  '  '  '  '  |  '  '  '  '  |  '  '  '  '  |  '  '  '  '  |  '"
    "  '  '  '  |  '  '  '  '  |  '  '  '  '  |";
// On screen the spaces here only separate the words, because DrawRuler places each number by its
// value.
constexpr const char* kRulerNumbers =
    " 1         5          10          15         20         25          30         35          40         45     "
    "    50";
// Where the buttons of the charts and the compact number grid of the
// scrutiny view stand: clear of the bars and of the range frame.
constexpr int kButtonsTop = 2280;
constexpr int kCompactGridLeft = 8820, kCompactGridTop = 3420;

// Label grounds and grid cells take their colour as a 32-bit value instead of a QColor.
std::int32_t QB(int n) { return LongFromColor(PaletteColor(n)); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// ------------------------------------------------------------- the surface

ViewerChart::ViewerChart(QWidget* viewer) : QWidget(viewer) {
  setObjectName("ViewerChart");
  // Clicks and the pointer go to the controls beneath; the viewer shows the
  // sign bars' tooltips.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  static const char* kScale[10] = {"100", "90", "80", "70", "60", "50", "40", "30", "20", "10"};
  for (int i = 0; i < 6; ++i) {
    Label& l = labspoglio[static_cast<std::size_t>(i)];
    l.left = 5100 + 540 * i;
    l.top = 2960;
    l.width = 540;
    l.height = 220;
  }
  for (int j = 0; j < 10; ++j) {
    Label& l = labspoglio[static_cast<std::size_t>(10 + j)];
    l.text = kScale[j];
    l.left = kScaleLabelLeft;
    // The label is 200 high and starts 100 above its line, which centres it there: "100" on 3180,
    // "90" on 3390, down to "10" on 5070.
    l.top = 3180 + 210 * j - 100;
    l.width = 270;
    l.height = 200;
  }
  // The -1 means no background; paintEvent fills a ground only for values from 0 up.
  labspog = Label{{false, 5100, 5310, 3300, 220}, {}, -1};
  inserisciModifica = Label{{false, 6240, 2700, 2300, 260}, {}, -1};
  quadrato = Box{false, 4800, 3180, 6100, 2110};
}

// Bars are kept in twips, so the pixel position is converted first. The right and bottom edges do
// not belong to a bar, and 0 means that no visible bar was hit.
int ViewerChart::SignBarAt(const QPoint& p) const {
  const int x = PixelsToTwipsX(p.x()), y = PixelsToTwipsY(p.y());
  for (int n = 1; n <= 55; ++n) {
    const Bar& b = pictNome[static_cast<std::size_t>(n)];
    if (b.visible && x >= b.left && x < b.left + b.width && y >= b.top && y < b.top + b.height) return n;
  }
  return 0;
}

// The order sets what covers what: box and dotted lines first, then the bars over them, then the
// labels on top.
void ViewerChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A height of zero is raised to one twip before the conversion.
  auto rect = [](const Box& b) { return TwipsRect(b.left, b.top, b.width, std::max(1, b.height)); };
  if (quadrato.visible) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect(quadrato));
  }
  p.setPen(QPen(PaletteColor(8), 1, Qt::DotLine));
  for (const Line& l : linee)
    if (l.visible)
      p.drawLine(TwipsToPixelsX(l.x1), TwipsToPixelsY(l.y1), TwipsToPixelsX(l.x2), TwipsToPixelsY(l.y2));
  p.setPen(Qt::black);
  for (const Bar& b : picture1)
    if (b.visible) p.fillRect(rect(b), PaletteColor(9));
  for (int n = 1; n <= 55; ++n) {
    const Bar& b = pictNome[static_cast<std::size_t>(n)];
    if (b.visible) p.fillRect(rect(b), PaletteColor(12));
  }
  auto label = [&](const Label& l, int flags) {
    if (!l.visible) return;
    if (l.back >= 0) p.fillRect(rect(l), ColorFromLong(l.back));
    p.drawText(rect(l), flags, l.text);
  };
  for (const Label& l : labspoglio) label(l, Qt::AlignCenter);
  label(labspog, Qt::AlignLeft | Qt::AlignVCenter);
  label(inserisciModifica, Qt::AlignCenter);
  // DrawRuler reads the last two entries of printed without checking, so it must not run with
  // fewer.
  if (printed.size() >= 2) DrawRuler(p);
}

// The ruler printed under the sign bars: one character of the tick line
// every third of a bar's step, so that the tick of number n stands under
// bar n, and each number of the second line centred under its tick.
void ViewerChart::DrawRuler(QPainter& p) const {
  const QString& ticks = printed[printed.size() - 2];
  const QString& numbers = printed[printed.size() - 1];
  const QFontMetrics fm(font());
  const int top = TwipsToPixelsY(kViewerChartBase + 20);
  // Centre of the bar of number n. For 0 it gives the point one step left of bar 1, where the
  // first character of the tick line belongs.
  auto tickX = [](int n) { return SignBarLeft(n) + kSignBarWidth / 2; };
  for (int i = 0; i < ticks.size(); ++i) {
    if (ticks[i] == ' ') continue;
    const QString ch(ticks[i]);
    // The characters stand 40 twips apart, so three of them cover 120: index 15 lands 600 twips
    // from the origin, under bar 5. Half the glyph's width is taken off to centre it.
    const int x = TwipsToPixelsX(tickX(0) + 40 * i) - fm.horizontalAdvance(ch) / 2;
    p.drawText(x, top + fm.ascent(), ch);
  }
  for (const QString& word : numbers.split(' ', Qt::SkipEmptyParts)) {
    const int n = word.toInt();
    // A word that is not a number converts to 0 and is dropped here too.
    if (n < 1 || n > 55) continue;
    const int x = TwipsToPixelsX(tickX(n)) - fm.horizontalAdvance(word) / 2;
    p.drawText(x, top + fm.lineSpacing() + fm.ascent(), word);
  }
}

// ------------------------------------------------------------- the commands

ViewerAnalyses::ViewerAnalyses(ColonneSulVideo& viewer) : uniform(ClockSeededUniform()), v_(viewer) {
  chart_ = new ViewerChart(&v_);
  chart_->setGeometry(0, 0, v_.width(), v_.height());
  // The surface covers the whole viewer, so it must lie beneath the other controls. Its origin is
  // the viewer's own, which lets ShowSignTip pass viewer pixels on unchanged.
  chart_->lower();
  auto button = [this](const char* caption, const char* name, int left, int index) {
    auto* b = new QPushButton(caption, &v_);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setGeometry(TwipsRect(left, kButtonsTop, 840, 360));
    b->hide();
    // A click goes through the viewer's Pron_Click and does not call this class directly.
    QObject::connect(b, &QPushButton::clicked, &v_, [this, index] { v_.Pron_Click(index); });
    return b;
  };
  pronInser_ = button("Inser.", "Pron0", 3900, 0);
  pronStop_ = button("Stop", "Pron3", 4800, 3);
  pronCan_ = button("Can.", "Pron5", 5700, 5);
  pronInser_->setEnabled(false);
  pronCan_->setEnabled(false);
}

ViewerAnalyses::~ViewerAnalyses() = default;

// Only 0, 3 and 5 have a button here. Any other index gives a null pointer, which the caller has
// to expect.
QPushButton* ViewerAnalyses::Pron(int index) const {
  switch (index) {
    case 0: return pronInser_;
    case 3: return pronStop_;
    case 5: return pronCan_;
    default: return nullptr;
  }
}

// The word is read by the window's own code, the flag by the workers. Only "Esci" raises the flag,
// and any other word lowers it again, so a command must set its word before it starts a worker and
// not while a stop is still awaited. "Avvio" marks a running scrutiny.
void ViewerAnalyses::SetStopWord(const std::string& word) {
  stopWord_ = word;
  stop_.store(word == "Esci");
}

void ViewerAnalyses::StopForClose() { SetStopWord("Esci"); }

// Events are served while the work runs, so clicks and even closing can arrive before this
// returns. The callers therefore disable commands beforehand and check closing_ afterwards. They
// also hand over references to their locals, which need the work to be finished on return. An
// empty tick is allowed and means no live redraw.
void ViewerAnalyses::RunWorker(const std::function<void()>& work, const std::function<void()>& tick) {
  running_ = true;
  if (onCountStarted) onCountStarted();
  RunServingEvents(work, kTickMs, tick);
  running_ = false;
}

void ViewerAnalyses::SetCommandsEnabled(int from, int to, bool on) {
  for (int i = from; i <= to; ++i) v_.Command(i)->setEnabled(on);
}

// Commands 7 and 8 stay disabled while the viewer shows the system in use; the other commands from
// 0 to 10 are enabled again.
void ViewerAnalyses::EnableCommandsAfterRun() {
  for (int i = 0; i <= 10; ++i)
    v_.Command(i)->setEnabled(!((i == 7 || i == 8) && v_.ShowsSystemInUse()));
}

void ViewerAnalyses::Run(int command) {
  // Every analysis works on a selection of rows, so an empty list ends here.
  if (v_.Columns().Count() < 1) return;
  switch (command) {
    case 3: WinChartCommand(); break;
    case 4: SignsCommand(); break;
    case 9: SpoglioCommand(); break;
    case 10: WinTablesCommand(); break;
    default: break;
  }
}

void ViewerAnalyses::Pron_Click(int index) {
  switch (index) {
    case 0:
      // Tested because Pron_Click can be called without a real click on the button.
      if (pronInser_->isEnabled()) RandomDrawnColumn();
      break;
    case 3:
      // During a scrutiny the first press only stops the count and leaves the chart on view; the
      // next press closes it. The other commands do not use "Avvio", so one press closes their
      // chart, and the "Esci" set by CloseViewerChart also stops their worker.
      if (stopWord_ != "Avvio") {
        CloseViewerChart();
        v_.unsetCursor();
        v_.busy_ = false;
      } else {
        SetStopWord("Esci");
      }
      if (!v_.framCV_->isVisible()) v_.ShowCapogiochiFrame();
      break;
    case 4: CloseViewerChart(); break;
    case 5:
      if (pronCan_->isEnabled()) ClearMarks();
      break;
    default: break;
  }
}

// Puts all bars back to the resting height, then places the six category bars. Each slot is 540
// wide and its bar 360, with 90 free on both sides: bar 2 starts at 5100 + 1080 + 90 = 6270.
void ViewerAnalyses::ResetPictures() {
  for (ViewerChart::Bar& b : chart_->picture1) {
    b.left = 0;
    b.top = kViewerBarResetTop;
    b.height = kViewerBarResetHeight;
  }
  for (int i = 0; i < 6; ++i) {
    ViewerChart::Bar& b = chart_->picture1[static_cast<std::size_t>(i)];
    b.left = 5100 + 540 * i + 90;
    b.width = 360;
    b.visible = true;
  }
  chart_->Refresh();
}

void ViewerAnalyses::ApplyBars(const ViewerBars& bars, bool withLabels) {
  for (int i = 0; i < 6; ++i) {
    const ViewerBar& from = bars[static_cast<std::size_t>(i)];
    ViewerChart::Bar& b = chart_->picture1[static_cast<std::size_t>(i)];
    // A bar that is not marked as drawn keeps the geometry it had, which after ResetPictures is
    // the resting one.
    if (from.drawn) {
      b.top = from.top;
      b.height = from.height;
      b.visible = true;
    }
    // A label may carry text although its bar is not drawn, so the text is tested by itself.
    if (withLabels && (from.drawn || !from.label.empty()))
      chart_->labspoglio[static_cast<std::size_t>(i)].text = Q(WithDecimalComma(from.label));
  }
  chart_->Refresh();
}

void ViewerAnalyses::ShowScaleLabels(int left) {
  for (int i = 10; i < 20; ++i) {
    chart_->labspoglio[static_cast<std::size_t>(i)].left = left;
    chart_->labspoglio[static_cast<std::size_t>(i)].visible = true;
  }
}

// Undoes what the chart on view has set up. signChartShown_ picks the branch, so it must still
// describe the old chart when this is called. Both branches set "Esci", which stops a running
// count, so a command that closes the old chart first has to set its own stop word before
// counting.
void ViewerAnalyses::CloseViewerChart() {
  for (ViewerChart::Bar& b : chart_->picture1) b.visible = false;
  for (ViewerChart::Bar& b : chart_->pictNome) b.visible = false;
  chart_->quadrato.visible = false;
  v_.frame2_->hide();
  pronStop_->hide();
  if (signChartShown_) {
    chart_->printed.clear();
    SetStopWord("Esci");
    signChartShown_ = false;
    for (int i = 10; i < 20; ++i) {
      // SignsCommand moved the scale labels left of its frame; the other charts expect them back
      // here.
      chart_->labspoglio[static_cast<std::size_t>(i)].left = kScaleLabelLeft;
      chart_->labspoglio[static_cast<std::size_t>(i)].visible = false;
    }
    for (int i = 7; i < 20; ++i) chart_->linee[static_cast<std::size_t>(i)].visible = false;
    chart_->inserisciModifica.text.clear();
    chart_->inserisciModifica.back = -1;
  } else {
    numberGridMode_ = 0;
    SetStopWord("Esci");
    chart_->labspog.visible = false;
    for (ViewerChart::Label& l : chart_->labspoglio) l.visible = false;
    v_.Command(3)->setEnabled(true);
    v_.Command(4)->setEnabled(true);
    v_.Command(10)->setEnabled(true);
    // The number grid serves both the scrutiny and the entry of marks. It is hidden and brought
    // back to full size only when no entry is open.
    if (v_.framCV_->isVisible() && !v_.EntryOpen()) {
      v_.framCV_->hide();
      LayOutNumberGrid(false);
    }
    pronStop_->hide();
    pronCan_->setEnabled(false);
    pronInser_->setEnabled(false);
    pronCan_->hide();
    pronInser_->hide();
    for (ViewerChart::Line& l : chart_->linee) l.visible = false;
    chart_->printed.clear();
    chart_->inserisciModifica.text.clear();
    chart_->inserisciModifica.back = -1;
    chart_->inserisciModifica.visible = false;
  }
  chart_->Refresh();
}

// ------------------------------------------------------------- scrutiny

void ViewerAnalyses::LayOutNumberGrid(bool compact) {
  FlexGrid* g = v_.msfcv_;
  const int colWidth = compact ? 220 : 440, rowHeight = compact ? 260 : 450;
  for (int c = 0; c < 10; ++c) g->SetColWidth(c, colWidth);
  for (int r = 0; r < 6; ++r) g->SetRowHeight(r, rowHeight);
  if (compact) {
    v_.framCV_->setGeometry(TwipsRect(kCompactGridLeft, kCompactGridTop, 2340, 1860));
    g->setGeometry(TwipsRect(60, 240, 2220, 1580));
  } else {
    v_.framCV_->setGeometry(TwipsRect(3900, 1560, 4800, 3420));
    g->setGeometry(TwipsRect(120, 270, 4500, 2760));
  }
}

void ViewerAnalyses::RepaintScrutinyGrid() {
  for (int n = 1; n <= 55; ++n) v_.PaintNumber(n);
}

// Action 5 toggles a number, 1 marks it and 2 clears it; others change nothing but still repaint
// the cell. The ones are counted before the change, so with five already set, marking a sixth
// unmarked number has no effect.
void ViewerAnalyses::ApplyScrutinyMark(int n, int action) {
  Marks& marks = v_.s_.system.WinningMarks;
  int ones = 0;
  for (int m = 1; m <= 55; ++m) ones += marks[m] == 1;
  switch (action) {
    case 5:
      if (marks[n] == 1 || marks[n] == 2) marks[n] = 0;
      else if (ones < 5) marks[n] = 1;
      break;
    case 1:
      if (!(marks[n] == 0 && ones >= 5)) marks[n] = 1;
      break;
    case 2: marks[n] = 0; break;
    default: break;
  }
  v_.PaintNumber(n);
}

void ViewerAnalyses::SpoglioCommand() {
  v_.CopySelectedColumns();
  // Running the scrutiny again keeps its chart in place. Only a change from another chart closes
  // the old one, and the events are processed so that it vanishes before the new one is drawn.
  if (viewerMode_ != "Spoglio") {
    CloseViewerChart();
    QApplication::processEvents();
  }
  v_.Command(9)->setDefault(true);
  v_.HideCapogiochiFrame();
  viewerMode_ = "Spoglio";
  v_.framCV_->setTitle("Spoglio");
  numberGridMode_ = 1;
  v_.Command(3)->setEnabled(false);
  v_.Command(4)->setEnabled(false);
  v_.Command(10)->setEnabled(false);
  chart_->labspog.text = kCategoryCaption;
  chart_->labspog.visible = true;
  for (int i = 0; i < 20; ++i)
    if (i <= 5 || i >= 8) chart_->labspoglio[static_cast<std::size_t>(i)].visible = true;
  pronStop_->show();
  pronInser_->show();
  pronCan_->show();
  pronCan_->setEnabled(true);
  pronInser_->setEnabled(true);
  v_.s_.system.WinningMarkZero = v_.s_.system.WinningMarks[0];
  // The grid is laid out and repainted before it is shown, so it never appears in its old size or
  // with old marks.
  if (!v_.framCV_->isVisible()) {
    LayOutNumberGrid(true);
    RepaintScrutinyGrid();
    v_.framCV_->show();
  }
  DrawScrutinyAxes();
  for (int i = 0; i < 20; ++i) chart_->linee[static_cast<std::size_t>(i)].visible = i != 7 && i != 8;
  v_.list_->setEnabled(false);
  v_.setCursor(Qt::WaitCursor);
  v_.busy_ = true;
  RunViewerScrutiny();
  // A viewer that is closing gets none of its controls restored.
  if (v_.closing_) return;
  v_.busy_ = false;
  v_.unsetCursor();
  // A stopped count leaves no text behind for printing.
  if (stopWord_ == "Esci") chart_->printed.clear();
  v_.list_->setEnabled(true);
  v_.Command(3)->setEnabled(true);
  v_.Command(4)->setEnabled(true);
  v_.Command(10)->setEnabled(true);
  v_.msfcv_->setFocus();
  chart_->Refresh();
}

void ViewerAnalyses::RunViewerScrutiny() {
  scrutinyHits_ = {};
  for (int i = 0; i <= 7; ++i) chart_->labspoglio[static_cast<std::size_t>(i)].text = "0";
  v_.framCV_->setEnabled(false);
  pronCan_->setEnabled(false);
  pronInser_->setEnabled(false);
  chart_->quadrato.visible = false;
  // Commands 3 and 4 are left out here and below, because SpoglioCommand disables them before this
  // run and enables them after it.
  for (int i = 0; i <= 9; ++i)
    if (i != 3 && i != 4) v_.Command(i)->setEnabled(false);
  SetStopWord("Avvio");
  const ViewerSelection& sel = v_.Selection();
  // Both ends belong to the selection: rows 11 to 20 give 10.
  const Long total = sel.lastRow - sel.firstRow + 1;
  ResetPictures();
  DrawScrutinyAxes();

  ViewerLiveCounts live;
  ViewerScrutinyResult result;
  // The worker gets its own marks, apart from those in the system state.
  const Marks marks = v_.s_.system.WinningMarks;
  RunWorker([&] { result = CountViewerScrutiny(sel.columns, marks, stop_, &live); },
            [&] {
              if (stop_) return;  // the bars stay as they were at the stop
              std::array<Long, 6> now{};
              for (int h = 0; h <= 5; ++h) now[static_cast<std::size_t>(h)] = live.counts[static_cast<std::size_t>(h)];
              scrutinyHits_ = now;
              ApplyBars(ScrutinyBarsOf(now, total, false), true);
            });
  // After a stop this is skipped, so the last live bars and hits remain.
  if (result.end == ViewerRunEnd::Finished) {
    scrutinyHits_ = result.hits;
    ApplyBars(ScrutinyBarsOf(result.hits, total, true), true);
    DrawScrutinyAxes();
  }
  // The stop word is cleared and the controls of the closing viewer are left alone.
  if (v_.closing_) {
    SetStopWord("");
    return;
  }
  for (int i = 0; i <= 9; ++i)
    if (i != 3 && i != 4) v_.Command(i)->setEnabled(!((i == 7 || i == 8) && v_.ShowsSystemInUse()));
  v_.framCV_->setEnabled(true);
  pronCan_->setEnabled(true);
  pronInser_->setEnabled(true);
}

void ViewerAnalyses::DrawScrutinyAxes() {
  chart_->printed.clear();
  for (int i = 0; i <= 8; ++i)
    chart_->linee[static_cast<std::size_t>(i)] = {chart_->linee[static_cast<std::size_t>(i)].visible, 5100 + 540 * i,
                                                  5270, 5100 + 540 * i, 3175};
  for (int i = 9; i <= 19; ++i)
    chart_->linee[static_cast<std::size_t>(i)] = {chart_->linee[static_cast<std::size_t>(i)].visible, 5100,
                                                  1290 + 210 * i, 8350, 1290 + 210 * i};
  chart_->Refresh();
}

void ViewerAnalyses::RandomDrawnColumn() {
  v_.entryMarks_.fill(false);
  Marks& marks = v_.s_.system.WinningMarks;
  // DrawRandomColumn works on an array from 0 to 55, so the viewer's prediction is copied by
  // number and index 0 stays 0.
  Bounded<Long, 0, 55> prediction;
  prediction.Fill(0);
  for (int n = 1; n <= 55; ++n) prediction[n] = v_.ViewerPrediction()[static_cast<std::size_t>(n)];
  // Every number of the prediction may be drawn; the fixed ones first with
  // the capogiochi option. The scrutiny runs whatever was drawn.
  DrawRandomColumn(prediction, marks, 55, v_.CompareWithCapogiochi(), uniform);
  RepaintScrutinyGrid();
  v_.TastiColViveo_Click(9);
}

void ViewerAnalyses::ClearMarks() {
  // The grid is hidden while its cells are repainted, so the numbers change in one go.
  v_.msfcv_->hide();
  v_.entryMarks_.fill(false);
  for (int n = 1; n <= 55; ++n) v_.s_.system.WinningMarks[n] = 0;
  RepaintScrutinyGrid();
  v_.msfcv_->show();
}

// ------------------------------------------------------------- win chart

bool ViewerAnalyses::RefuseTooManyRows() {
  const Long last = v_.Selection().lastRow;
  if (last <= kViewerMaxColumns) return false;
  v_.s_.Message(113, "Colonne N°= " + Str(last), "", "Troppe colonne", "Max 100.000 colonne");
  SetStopWord("Esci");
  return true;
}

void ViewerAnalyses::WinChartCommand() {
  v_.ShowCapogiochiFrame();
  v_.frame3_->setEnabled(false);
  if (viewerMode_ != "Probabilita") {
    CloseViewerChart();
    QApplication::processEvents();
  }
  viewerMode_ = "Probabilita";
  chart_->labspog.text = kCategoryCaption;
  chart_->labspog.visible = true;
  chart_->inserisciModifica.text = "Grafico vincite";
  chart_->inserisciModifica.back = QB(11);
  chart_->inserisciModifica.visible = true;
  chart_->labspoglio[7].text.clear();
  for (int i = 0; i < 20; ++i) chart_->labspoglio[static_cast<std::size_t>(i)].visible = i != 9;
  DrawWinChartAxes();
  for (int i = 0; i < 20; ++i) chart_->linee[static_cast<std::size_t>(i)].visible = i <= 18 && i != 7;
  pronStop_->show();
  pronStop_->setFocus();
  v_.setCursor(Qt::WaitCursor);
  v_.busy_ = true;
  QApplication::processEvents();
  v_.CopySelectedColumns();
  // This selection has already been counted to the end, so the kept bars are drawn without a
  // worker. The commands are not disabled yet at this point, which is why only the cursor, the
  // busy flag and frame3_ are put back.
  if (v_.ResultMarks().marks[0] == "CalcoloProbabilita") {
    ResetPictures();
    ApplyBars(winChartCache_, true);
    v_.unsetCursor();
    v_.busy_ = false;
    v_.frame3_->setEnabled(true);
    return;
  }
  SetCommandsEnabled(0, 10, false);
  v_.list_->setEnabled(false);
  QApplication::processEvents();
  CalcoloProbabilita();
  if (v_.closing_) return;
  v_.unsetCursor();
  v_.busy_ = false;
  if (stopWord_ == "Esci") chart_->printed.clear();
  v_.list_->setEnabled(true);
  v_.frame3_->setEnabled(true);
  chart_->Refresh();
}

void ViewerAnalyses::CalcoloProbabilita() {
  DrawWinChartAxes();
  chart_->quadrato.visible = false;
  SetStopWord("");
  ResetPictures();
  // Emptied first, so that a stopped count leaves no older bars behind. The mark that allows reuse
  // is set only with a finished result.
  winChartCache_ = {};
  if (!RefuseTooManyRows()) {
    for (int i = 0; i <= 6; ++i) chart_->labspoglio[static_cast<std::size_t>(i)].text.clear();
    const ViewerSelection& sel = v_.Selection();
    const WinChartSetup setup =
        ViewerWinChartSetup(sel, v_.CapogiochiCount() > 0 && v_.CompareWithCapogiochi());
    WinChartProgress progress;
    WinChartResult result;
    RunWorker(
        [&] {
          auto counts = CountSelection(sel.columns, stop_, &v_.s_.columns.SubsetCountsKept);
          // No counts come back when the counting was stopped. The second stage is then left out
          // and result keeps its initial state.
          if (counts) result = ViewerWinChart(*counts, setup, stop_, &progress);
        },
        [&] {
          if (stop_) return;
          std::array<long long, 6> now{};
          for (int p = 0; p <= 5; ++p) now[static_cast<std::size_t>(p)] = progress.best[static_cast<std::size_t>(p)];
          ApplyBars(WinChartBarsOf(now, progress.expected, false), true);
        });
    if (result.end == WinChartEnd::Finished) {
      v_.ResultMarks().marks[0] = "CalcoloProbabilita";
      winChartCache_ = WinChartBarsOf(result.best, result.counted, true);
      ApplyBars(winChartCache_, true);
    }
  }
  if (v_.closing_) {
    SetStopWord("");
    return;
  }
  DrawWinChartAxes();
  EnableCommandsAfterRun();
}

void ViewerAnalyses::DrawWinChartAxes() {
  chart_->printed.clear();
  for (int i = 0; i <= 7; ++i)
    chart_->linee[static_cast<std::size_t>(i)] = {chart_->linee[static_cast<std::size_t>(i)].visible, 5100 + 540 * i,
                                                  5270, 5100 + 540 * i, 3180};
  for (int i = 8; i <= 18; ++i)
    chart_->linee[static_cast<std::size_t>(i)] = {chart_->linee[static_cast<std::size_t>(i)].visible, 5100,
                                                  1500 + 210 * i, 8350, 1500 + 210 * i};
  chart_->Refresh();
}

// ------------------------------------------------------------- signs

void ViewerAnalyses::SignsCommand() {
  v_.ShowCapogiochiFrame();
  if (viewerMode_ != "Torta") {
    CloseViewerChart();
    QApplication::processEvents();
  }
  viewerMode_ = "Torta";
  // Set only after CloseViewerChart, which reads the flag to know what to undo and would otherwise
  // take the old chart for a sign chart.
  signChartShown_ = true;
  SetStopWord("");
  chart_->labspog.text.clear();
  chart_->quadrato = {true, 4800, 3180, 6100, 2110};
  chart_->inserisciModifica.text = "Distribuzione dei segni:";
  chart_->inserisciModifica.back = QB(11);
  chart_->inserisciModifica.visible = true;
  chart_->labspoglio[7].text.clear();
  for (int i = 0; i <= 9; ++i) chart_->labspoglio[static_cast<std::size_t>(i)].visible = false;
  ShowScaleLabels(kSignScaleLabelLeft);
  DrawSignRuler();
  for (int i = 0; i < 20; ++i)
    if (i <= 18) chart_->linee[static_cast<std::size_t>(i)].visible = i >= 7 && i <= 15;
  pronStop_->show();
  pronStop_->setFocus();
  QApplication::processEvents();
  v_.setCursor(Qt::WaitCursor);
  v_.busy_ = true;
  v_.CopySelectedColumns();
  // The bars keep their left edge and width from the earlier count, so redrawing needs only
  // heights and tips.
  if (v_.ResultMarks().marks[1] == "CalcoloTorta") {
    const ViewerSelection& sel = v_.Selection();
    DrawSignBars(signCounts_, sel.lastRow - sel.firstRow + 1, true);
    signBarsShown_ = true;
    v_.unsetCursor();
    v_.busy_ = false;
    return;
  }
  SetCommandsEnabled(0, 10, false);
  QApplication::processEvents();
  CalcoloTorta();
  if (v_.closing_) return;
  v_.unsetCursor();
  v_.busy_ = false;
}

// Bars stand on kViewerChartBase: the height comes from the count's share of the total, and the
// top is worked out from it. Numbers with no hits are skipped and keep their state. Live redraws
// pass no tips, so a tooltip never shows an unfinished count.
void ViewerAnalyses::DrawSignBars(const std::array<Long, 56>& counts, Long total, bool withTips) {
  for (int n = 1; n <= 55; ++n) {
    const Long count = counts[static_cast<std::size_t>(n)];
    if (count <= 0) continue;
    ViewerChart::Bar& b = chart_->pictNome[static_cast<std::size_t>(n)];
    b.visible = true;
    b.height = SignBarHeight(count, total);
    b.top = kViewerChartBase - b.height;
    if (withTips) b.tip = Q(SignBarTip(count));
  }
  chart_->Refresh();
}

void ViewerAnalyses::CalcoloTorta() {
  signCounts_ = {};
  signBarsShown_ = true;
  v_.list_->setEnabled(false);
  DrawSignRuler();
  SetStopWord("");
  // Hides each bar and places it anew, also removing the tip of an earlier selection; DrawSignBars
  // then shows only the numbers that were found.
  for (int n = 1; n <= 55; ++n) {
    ViewerChart::Bar& b = chart_->pictNome[static_cast<std::size_t>(n)];
    b.visible = false;
    b.top = kSignBarResetTop;
    b.height = kViewerBarResetHeight;
    b.left = SignBarLeft(n);
    b.width = kSignBarWidth;
    b.tip.clear();
  }
  QApplication::processEvents();
  const ViewerSelection& sel = v_.Selection();
  const Long total = sel.lastRow - sel.firstRow + 1;
  ViewerLiveCounts live;
  ViewerSignResult result;
  RunWorker([&] { result = CountViewerSigns(sel.columns, stop_, &live); },
            [&] {
              if (stop_) return;
              std::array<Long, 56> now{};
              for (int n = 1; n <= 55; ++n) now[static_cast<std::size_t>(n)] = live.counts[static_cast<std::size_t>(n)];
              DrawSignBars(now, total, false);
            });
  // The flag is tested as well, because the stop button may have closed the chart just as the
  // count finished. Drawing then would bring the hidden bars back.
  if (result.end == ViewerRunEnd::Finished && !stop_) {
    signCounts_ = result.counts;
    DrawSignBars(signCounts_, total, true);
    DrawSignRuler();
    v_.ResultMarks().marks[1] = "CalcoloTorta";
  }
  if (v_.closing_) {
    SetStopWord("");
    return;
  }
  v_.list_->setEnabled(true);
  EnableCommandsAfterRun();
}

void ViewerAnalyses::DrawSignRuler() {
  chart_->printed.clear();
  // The empty entries put the ruler on entries 28 and 29 of the printed text. DrawRuler reads the
  // last two, so nothing may be added after them.
  for (int i = 0; i < 27; ++i) chart_->printed << QString();
  chart_->printed << kRulerTicks << kRulerNumbers;
  chart_->printColumn = 65;
  // The nine lines lie inside the box, from 3410 to 5090, and span its width: 4800 + 6100 = 10900.
  for (int i = 7; i <= 15; ++i)
    chart_->linee[static_cast<std::size_t>(i)] = {chart_->linee[static_cast<std::size_t>(i)].visible, 4800,
                                                  1940 + 210 * i, 10900, 1940 + 210 * i};
  chart_->quadrato.visible = true;
  chart_->Refresh();
}

bool ViewerAnalyses::ShowSignTip(const QPoint& viewerPixels, const QPoint& globalPos) {
  if (!signChartShown_) return false;
  const int n = chart_->SignBarAt(viewerPixels);
  // Tips are empty until a count has finished, so during the run a bar behaves like empty ground.
  // False tells the caller that no tip was shown.
  if (n == 0 || chart_->pictNome[static_cast<std::size_t>(n)].tip.isEmpty()) {
    QToolTip::hideText();
    return false;
  }
  QToolTip::showText(globalPos, chart_->pictNome[static_cast<std::size_t>(n)].tip, &v_);
  return true;
}

// ------------------------------------------------------------- win tables

void ViewerAnalyses::WinTablesCommand() {
  v_.frame3_->setEnabled(false);
  v_.ShowCapogiochiFrame();
  if (viewerMode_ != "Vincite") {
    CloseViewerChart();
    QApplication::processEvents();
  }
  viewerMode_ = "Vincite";
  pronStop_->show();
  v_.setCursor(Qt::WaitCursor);
  v_.busy_ = true;
  v_.CopySelectedColumns();
  FlexGrid* grid = v_.msflexGrid2_;
  // The grid still holds the rows of the finished run, so showing its frame is enough.
  if (v_.ResultMarks().marks[2] == "VinciteGarantite") {
    v_.frame2_->show();
    v_.unsetCursor();
    v_.busy_ = false;
    v_.frame3_->setEnabled(true);
    return;
  }
  // Only the heading row is kept; the sections add their rows below it.
  grid->SetRows(1);
  v_.frame2_->show();
  SetCommandsEnabled(0, 10, false);
  QApplication::processEvents();
  v_.list_->setEnabled(false);

  // The selection is counted once for the three sections.
  std::shared_ptr<const SubsetCounts> counts;
  SetStopWord("");
  if (!RefuseTooManyRows()) {
    RunWorker([&] { counts = CountSelection(v_.Selection().columns, stop_, &v_.s_.columns.SubsetCountsKept); }, {});
    // A missing count is turned into the stop word, so it ends like a stop by the user.
    if (!counts) SetStopWord("Esci");
  }
  bool whole = counts != nullptr;
  // The sections for 3, 4 and 5 run in this order because each is added below the one before.
  // Closing or a stop ends the loop.
  for (int k = 3; k <= 5 && whole; ++k) {
    ViewerWinDistributionSection(k, *counts);
    if (k == 3) grid->setFocus();
    if (v_.closing_) {
      SetStopWord("");
      return;
    }
    if (stopWord_ == "Esci") whole = false;
  }
  if (v_.closing_) {
    SetStopWord("");
    return;
  }
  // A partly filled table is not left on view. Without the mark, the next command counts again.
  if (!whole) v_.frame2_->hide();
  else v_.ResultMarks().marks[2] = "VinciteGarantite";
  v_.unsetCursor();
  v_.busy_ = false;
  EnableCommandsAfterRun();
  v_.list_->setEnabled(true);
  v_.frame3_->setEnabled(true);
}

// Works out one section on the worker and adds its rows in the window's thread after the run. If
// it is stopped, no row is added and "Esci" tells WinTablesCommand to give up the whole table.
void ViewerAnalyses::ViewerWinDistributionSection(int k, const SubsetCounts& counts) {
  if (k == 3) SetStopWord("");
  const ViewerSelection& sel = v_.Selection();
  const WinChartSetup setup = ViewerWinChartSetup(sel, v_.CapogiochiCount() > 0 && v_.CompareWithCapogiochi());
  std::optional<WinGridTexts> rows;
  WinDistributionProgress progress;
  RunWorker([&] { rows = ViewerWinSectionRows(counts, setup.numbers, setup.fixed, k, stop_, &progress); }, {});
  if (!rows || stop_) {
    SetStopWord("Esci");
    return;
  }
  FlexGrid* grid = v_.msflexGrid2_;
  auto addRow = [&] {
    ++winTableLastRow_;
    // Row 0 is the heading, so the grid needs one row more than the last index.
    grid->SetRows(winTableLastRow_ + 1);
    grid->SetRowHeight(winTableLastRow_, 300);
  };
  // The first section starts again below the heading; later ones first add a coloured dividing
  // row. With 10 rows in the first section, these fill 1 to 10, the divider is 11 and the next
  // section starts at 12.
  if (k == 3) {
    winTableLastRow_ = 0;
  } else {
    addRow();
    for (int c = 1; c <= 6; ++c) grid->SetCellBackColorAt(winTableLastRow_, c, QB(11));
  }
  for (const WinGridRow& row : *rows) {
    addRow();
    for (int c = 0; c < 7; ++c) grid->SetTextMatrix(winTableLastRow_, c, Q(row[static_cast<std::size_t>(c)]));
  }
  grid->SetCol(1);
}

}  // namespace kvt
