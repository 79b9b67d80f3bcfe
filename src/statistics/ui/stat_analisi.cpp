/*
 * Lets the user pick a set of numbers on a 6 by 10 board and shows when the set came out, its
 * details, its exits by year and the numbers drawn with it. A click or key changes chosen_ through
 * MarkChosenCell, and AnalyseChosenNumbers then reads the archive and refills the result grids.
 * This runs directly in the event handler, without RunEngine. The sort buttons only reorder the
 * year and companion grids, and the next analysis puts both back into their basic order.
 */
#include "statistics/ui/stat_analisi.h"

#include <QApplication>
#include <QPushButton>
#include <QResizeEvent>

#include "archive/archive_files.h"
#include "conditions/editors/ui/statistics_grid.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/cancel_button.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt {

namespace {

constexpr int kWidth = 11445;
constexpr int kMinHeight = 7200;
constexpr std::int32_t kGrey = RgbLong(159, 159, 159);
constexpr std::int32_t kRed = RgbLong(255, 0, 0);
constexpr std::int32_t kGreen = RgbLong(0, 255, 0);
constexpr std::int32_t kWhite = RgbLong(255, 255, 255);

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The row and column totals are set before the fixed ones, which have to fit inside them. The
// parent widget owns the grid, so callers keep a plain pointer and never delete it.
FlexGrid* MakeGrid(QWidget* parent, const char* name, int rows, int cols, int fixedRows, int fixedCols) {
  auto* g = new FlexGrid(parent);
  g->setObjectName(name);
  g->SetRows(rows);
  g->SetCols(cols);
  g->SetFixedRows(fixedRows);
  g->SetFixedCols(fixedCols);
  return g;
}

// Writes to row 0, so the grid must already have that row and at least as many columns as there
// are pairs in the list.
void SetHeaders(FlexGrid* g, std::initializer_list<std::pair<const char*, int>> columns) {
  int c = 0;
  for (const auto& [text, width] : columns) {
    g->SetTextMatrix(0, c, QString::fromUtf8(text));
    g->SetColWidth(c, width);
    g->SetColAlignment(c, FlexGrid::AlignCenterCenter);
    ++c;
  }
}

}  // namespace

StatAnalisi::StatAnalisi(ProgramState& state, StatisticsLinks links) : StatisticsWindow(state, std::move(links), 81, 82) {
  setWindowTitle(QStringLiteral("Analisi sulle Combinazioni:"));
  // Sixty cells for 55 numbers, none of them fixed, so row and column translate directly into a
  // number.
  quadrante_ = MakeGrid(this, "MSFQuadrante", 6, 10, 0, 0);
  quadrante_->setGeometry(TwipsRect(120, 120, 4600, 1860));
  quadrante_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  quadrante_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // This grid and the one for the years start with just their heading row and grow with each
  // analysis.
  uscite_ = MakeGrid(this, "MSFlUscite", 1, 4, 1, 0);
  dettagli_ = MakeGrid(this, "MSFDettagli", 10, 2, 0, 1);
  anni_ = MakeGrid(this, "MSFlAnnoUscite", 1, 2, 1, 0);
  insieme_ = MakeGrid(this, "MSFInsieme", 56, 2, 1, 1);
  com_ = StatisticsButton(this, 4, "  Impostazione di ricerca dell'archivio  ", 4900, 120);
  static const char* const kSorts[] = {"Anno <>", "<>", "N° <>", "<>"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(kSorts[i]), this);
    b->setObjectName(QStringLiteral("AggElim%1").arg(i));
    // The index is captured by value, since the loop variable is gone by the time the button is
    // clicked.
    connect(b, &QPushButton::clicked, this, [this, i] { AggElim_Click(i); });
    aggElim_[static_cast<std::size_t>(i)] = b;
  }
  close_ = new QPushButton(QStringLiteral("Chiudi"), this);
  close_->setObjectName("commComputer");
  connect(close_, &QPushButton::clicked, this, [this] { FormWindow()->close(); });
  SetCancelButton(this, close_);
  // A showHelp link takes precedence, and the program's general help hook is used only when none
  // is set. The test is made at each click.
  help_ = StatisticsHelpImage(this, 0, 0, [this] { if (links_.showHelp) links_.showHelp(); else s_.hooks->ShowHelp(); });
  connect(com_, &QPushButton::clicked, this, [this] {
    if (links_.openSearchSettings) links_.openSearchSettings();
    AnalyseChosenNumbers();
  });
  connect(quadrante_, &FlexGrid::Click, this, [this] { ClickNumber(quadrante_->Row(), quadrante_->Col()); });
  // The right and middle buttons repeat the analysis without changing the selection, for instance
  // after the archive has changed.
  connect(quadrante_, &FlexGrid::MouseDown, this, [this](Qt::MouseButton button, int, int) {
    if (button == Qt::RightButton || button == Qt::MiddleButton) AnalyseChosenNumbers();
  });
  connect(quadrante_, &FlexGrid::KeyPress, this, [this](int key) { QuadrantKey(key); });

  // The quadrant: every number black, those of the prediction grey.
  for (int c = 0; c < 10; ++c) {
    quadrante_->SetColWidth(c, 4600 / 10 - 10);
    quadrante_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  for (int r = 0; r < 6; ++r) quadrante_->SetRowHeight(r, 1860 / 6 - 10);
  for (int n = 1; n <= 55; ++n) {
    // Number n sits at row (n - 1) / 10 and column (n - 1) % 10, so 37 lands in row 3, column 6.
    // ClickNumber and QuadrantKey use the inverse.
    quadrante_->SetTextMatrix((n - 1) / 10, (n - 1) % 10, QString::number(n));
    quadrante_->SetCellForeColorAt((n - 1) / 10, (n - 1) % 10, kWhite);
    ColourCell(n);
  }
  PrepareAnalysisGrids();
  // Number 55 takes column 4 of the last row, so the five cells after it hold no number and are
  // coloured to set them apart.
  for (int c = 5; c < 10; ++c) quadrante_->SetCellBackColorAt(5, c, kGreen);
  setMinimumSize(TwipsSize(kWidth, kMinHeight));
  // With the maximum width equal to the minimum the window can only change in height, which is why
  // resizeEvent uses fixed horizontal positions.
  setMaximumWidth(TwipsSize(kWidth, kMinHeight).width());
  resize(TwipsSize(kWidth, kMinHeight));
}

void StatAnalisi::resizeEvent(QResizeEvent* event) {
  StatisticsWindow::resizeEvent(event);
  const int h = std::max(PixelsToTwipsY(height()), kMinHeight);
  uscite_->setGeometry(TwipsRect(120, 2100, 4600, h - 3500));
  dettagli_->setGeometry(TwipsRect(4900, 700, 3460, 3560));
  anni_->setGeometry(TwipsRect(8500, 120, 1300, h - 750));
  // As wide as its two columns beside its scroll bar, a few pixels more
  // than its 1400 twips; kept inside the window's edge.
  QRect together = TwipsRect(9900, 120, 1400, h - 750);
  together.setWidth(std::max(together.width(), insieme_->CellsSize(true).width()));
  together.moveLeft(std::min(together.left(), width() - together.width() - 2));
  insieme_->setGeometry(together);
  aggElim_[0]->setGeometry(TwipsRect(8500, h - 600, 700, 350));
  aggElim_[1]->setGeometry(TwipsRect(9200, h - 600, 600, 350));
  aggElim_[2]->setGeometry(TwipsRect(9900, h - 600, 700, 350));
  aggElim_[3]->setGeometry(TwipsRect(10600, h - 600, 700, 350));
  close_->setGeometry(TwipsRect(7100, h - 650, 1200, 400));
  help_->move(TwipsRect(6600, h - 610, 0, 0).topLeft());
  FinishLayout(4900, h - 500, 2000);
}

// Called once from the constructor. The headings and fixed labels last because
// AnalyseChosenNumbers never shrinks a grid below its first row and writes the details only to
// column 1.
void StatAnalisi::PrepareAnalysisGrids() {
  SetHeaders(uscite_, {{"N°", 700}, {"Concorso", 1000}, {"Colonna", 1700}, {"Ritardo", 800}});
  dettagli_->SetColWidth(0, 1800);
  dettagli_->SetColWidth(1, 1600);
  dettagli_->SetColAlignment(1, FlexGrid::AlignCenterCenter);
  for (int r = 0; r < 10; ++r) {
    dettagli_->SetRowHeight(r, 350);
    dettagli_->SetTextMatrix(r, 0, QString::fromUtf8(kChosenDetailLabels[static_cast<std::size_t>(r)]));
  }
  SetHeaders(anni_, {{"Anno", 700}, {"Usciti", 540}});
  anni_->SetRowHeight(0, 350);
  SetHeaders(insieme_, {{"N°", 500}, {"Insieme..", 800}});
  insieme_->SetRowHeight(0, 350);
  for (int n = 1; n <= 55; ++n) {
    insieme_->SetRowHeight(n, 230);
    insieme_->SetTextMatrix(n, 0, QString::number(n));
  }
}

// Expects n from 1 to 55. The later test wins, so a chosen number is red even if the prediction
// would make it grey, and it turns grey again when it is released.
void StatAnalisi::ColourCell(int n) {
  const int r = (n - 1) / 10, c = (n - 1) % 10;
  std::int32_t colour = FlexGrid::kBlack;
  if (s_.system.Prediction[n] == 1 || s_.system.Prediction[n] == 2) colour = kGrey;
  if (chosen_[static_cast<std::size_t>(n)]) colour = kRed;
  quadrante_->SetCellBackColorAt(r, c, colour);
}

// Changing the flag and the colour together keeps the board in step with chosen_, so selection
// changes should go through here.
void StatAnalisi::MarkChosenCell(int n, bool choose) {
  chosen_[static_cast<std::size_t>(n)] = choose;
  ColourCell(n);
}

void StatAnalisi::ClickNumber(int row, int col) {
  const int n = row * 10 + col + 1;
  // Row 5, column 4 gives 55 and is accepted; the green cells beside it give 56 to 60 and are
  // ignored. Negative positions are ruled out too.
  if (row < 0 || col < 0 || n > 55) return;
  MarkChosenCell(n, !chosen_[static_cast<std::size_t>(n)]);
  // The analysis finishes before the call returns, so the wait cursor covers its whole length.
  // Restoring it here also covers the early returns inside, and each override needs exactly one
  // restore.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  AnalyseChosenNumbers();
  QApplication::restoreOverrideCursor();
}

void StatAnalisi::QuadrantKey(int key) {
  const int row = quadrante_->Row(), col = quadrante_->Col();
  const int n = row * 10 + col + 1;
  if (n < 1 || n > 55) return;
  // Unlike a click, a key sets a definite state: pressing '+' twice leaves the number chosen. Code
  // 8 is the backspace character. Other keys return before the cursor moves or anything is
  // analysed.
  if (key == 8 || key == '-' || key == 'C' || key == 'c')
    MarkChosenCell(n, false);
  else if (key == ' ' || key == '+' || key == 'S' || key == 's')
    MarkChosenCell(n, true);
  else
    return;
  // On to the next cell; from the fifth row back to the first.
  int nr = row, nc = col + 1;
  if (nc > 9) {
    nc = 0;
    // From 50, at row 4 and column 9, the cursor goes back to the number 1.
    nr = row + 1 > 4 ? 0 : row + 1;
  }
  quadrante_->SetRow(nr);
  quadrante_->SetCol(nc);
  AnalyseChosenNumbers();
}

void StatAnalisi::AnalyseChosenNumbers() {
  // Cutting the grids down to one row drops the old results but keeps the headings.
  uscite_->SetRows(1);
  anni_->SetRows(1);
  // The rows return to their basic order below, so each sort button begins its alternation anew.
  sortToggles_.fill(0);
  for (int n = 1; n <= 55; ++n) {
    // Sorting may have moved the rows, so the numbers are written back as well as the zeros.
    // Without this the counts filled in by row further down would stand beside the wrong numbers.
    insieme_->SetTextMatrix(n, 0, QString::number(n));
    insieme_->SetTextMatrix(n, 1, QStringLiteral("0"));
  }
  // Index 0 belongs to no number and is skipped. With nothing chosen the archive is not read at
  // all.
  if (std::find(chosen_.begin() + 1, chosen_.end(), true) == chosen_.end()) return;

  StatDrawReadOptions o;
  o.maxLines = s_.archive.ArchiveDrawCount;
  StatDrawRead read = ReadStatisticsDraws(s_.Path(kWorkingArchive), kWorkingArchive, o);
  // When the read fails, the exits and years keep only their headings and the companion counts
  // stay at zero.
  if (!read.Ok()) {
    TellReadFailure(read.error);
    return;
  }
  // Qualified because the member function of the same name would otherwise hide the free one.
  const ChosenAnalysis a = kvt::AnalyseChosenNumbers(read.draws, chosen_, s_.archive.ArchiveDrawCount);
  // Hidden while it is filled, so a long list of exits is not redrawn cell by cell.
  uscite_->setVisible(false);
  uscite_->SetRows(static_cast<int>(a.exits.size()) + 1);
  for (std::size_t i = 0; i < a.exits.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    uscite_->SetTextMatrix(r, 0, QString::number(a.exits[i].index));
    uscite_->SetTextMatrix(r, 1, Q(a.exits[i].date));
    uscite_->SetTextMatrix(r, 2, Q(a.exits[i].column));
    uscite_->SetTextMatrix(r, 3, QString::number(a.exits[i].gap));
  }
  uscite_->setVisible(true);
  // The frequency and the cycle (rows 3 and 6) with the decimal comma.
  for (int r = 0; r < 10; ++r) {
    const std::string& d = a.details[static_cast<std::size_t>(r)];
    dettagli_->SetTextMatrix(r, 1, Q(r == 3 || r == 6 ? WithDecimalComma(d) : d));
  }
  anni_->SetRows(static_cast<int>(a.years.size()) + 1);
  for (std::size_t i = 0; i < a.years.size(); ++i) {
    anni_->SetTextMatrix(static_cast<int>(i) + 1, 0, Q(a.years[i].first));
    anni_->SetTextMatrix(static_cast<int>(i) + 1, 1, QString::number(a.years[i].second));
  }
  insieme_->setVisible(false);
  // Row n is the row of number n only because the order was restored at the start of this
  // function.
  for (int n = 1; n <= 55; ++n) insieme_->SetTextMatrix(n, 1, QString::number(a.together[static_cast<std::size_t>(n)]));
  insieme_->setVisible(true);
}

// Buttons 0 and 1 sort the years, 2 and 3 the companion numbers; the even ones go by the first
// column and the odd ones by the second. Each button has its own toggle, so it uses code 4 on the
// first click after an analysis, then 3, then 4 again.
void StatAnalisi::AggElim_Click(int index) {
  FlexGrid* g = index < 2 ? anni_ : insieme_;
  std::uint8_t& toggle = sortToggles_[static_cast<std::size_t>(index)];
  const int code = toggle == 0 ? 4 : 3;
  if (index % 2 == 0) {
    SortStatisticsGrid(*g, 0, code);
  } else {
    // Ordering by the first column beforehand gives the second sort the same starting order,
    // whatever was clicked earlier.
    SortStatisticsGrid(*g, 0, 3);
    SortStatisticsGrid(*g, 1, code);
  }
  toggle = toggle == 0 ? 1 : 0;
}

void OpenStatAnalisi(ProgramState& state, QMdiArea* area, const StatisticsLinks& links) {
  ShowStatisticsWindow(area, QStringLiteral("StatAnalisi"), [&] { return new StatAnalisi(state, links); });
}

}  // namespace kvt
