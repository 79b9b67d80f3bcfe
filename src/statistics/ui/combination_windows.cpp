/*
 * Fills three grid windows with statistics of single numbers, pairs and triples drawn from 1 to
 * 55. Each Compute copies the archive path, the draw count and any chosen number into locals,
 * hides the grid and hands RunEngine two callbacks. The first reads the archive and computes rows
 * without touching the window; the second either reports the read error or writes the rows and
 * shows the grid again. The pair and triple windows also recompute when their combo changes, and
 * that handler starts their first run as well.
 */
#include "statistics/ui/combination_windows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QResizeEvent>

#include "archive/archive_files.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "statistics/combination_statistics.h"
#include "statistics/prediction_export.h"

namespace kvt {

namespace {

// Carries the outcome from the engine job to the callback that fills the grid. An empty error
// means success; after a failed read rows stays empty, so error has to be tested first.
struct CombinationResult {
  std::string error;
  std::vector<CombinationRow> rows;
};

// Reads at most `drawCount` lines of the working archive, then computes.
template <class Compute>
CombinationResult ReadAndCompute(const std::filesystem::path& path, std::int32_t drawCount, Compute compute) {
  CombinationResult r;
  StatDrawReadOptions o;
  // The cap keeps the read in step with the draw count that the callers also pass to their
  // statistics function.
  o.maxLines = drawCount;
  StatDrawRead read = ReadStatisticsDraws(path, kWorkingArchive, o);
  if (!read.Ok()) {
    r.error = read.error;
    return r;
  }
  // The callable runs here, before the function returns, so callers may pass a lambda that
  // captures their locals by reference.
  r.rows = compute(read.draws);
  return r;
}

// Progress is counted in thousandths: 27 of 55 gives 27000 / 55 = 490. Multiplying before dividing
// keeps the integer division from giving 0 until the very end, and a total of zero counts as
// finished instead of dividing by zero.
void Progress(std::atomic<int>& progress, std::int64_t done, std::int64_t total) {
  progress = total > 0 ? static_cast<int>(done * 1000 / total) : 1000;
}

// Item i holds the number i + 1, and "Tutti", when wanted, sits at index 55 after the numbers.
// Signals are blocked because clearing the combo and adding the first item both move the current
// index, which would start a computation for each listener already connected.
void FillCombo(QComboBox* combo, bool withAll) {
  combo->blockSignals(true);
  combo->hide();
  combo->clear();
  for (int n = 1; n <= 55; ++n) combo->addItem(QString::number(n));
  if (withAll) combo->addItem(QStringLiteral("Tutti"));
  combo->show();
  combo->blockSignals(false);
}

}  // namespace

// ------------------------------------------------------------ StatAnalisi4

StatAnalisi4::StatAnalisi4(ProgramState& state, StatisticsLinks links)
    : StatGridWindow(state, std::move(links), "StatAnalisi4", true, 3) {
  setWindowTitle(QStringLiteral("Frequenza dei 55 Numeri:"));
  BuildGridFrame(QString());
  setFixedWidth(TwipsToPixelsX(7605));
  setMinimumHeight(TwipsToPixelsY(7440));
  resize(TwipsSize(7605, 7440));
  // Comes last because Compute uses the grid at once. A virtual call inside a constructor runs the
  // version of the class being built, which here is the intended one.
  Compute();
}

void StatAnalisi4::resizeEvent(QResizeEvent* event) {
  StatisticsWindow::resizeEvent(event);
  // Heights below the window's minimum are treated as 7440 twips, so the two vertical measures
  // passed on never fall under 6090 and 6190.
  const int h = std::max(PixelsToTwipsY(height()), 7440);
  PlaceGridFrame(120, 0, 7605 - 360, h - 650 - 700, 350, h - 650 - 600);
}

void StatAnalisi4::Compute() {
  const std::int32_t d = s_.archive.ArchiveDrawCount;
  grid_->setVisible(false);
  // One heading row plus 55 number rows, so the number n belongs to row n.
  LayOutStatGrid(56, {"Val", "Usciti", "Frequenza", "Ritardo", "Rit.Max", "Ciclo"}, {750, 850, 950, 950, 950, 720},
                 true);
  // The numbers are written before the job starts, since they do not depend on the archive.
  for (int n = 1; n <= 55; ++n) grid_->SetTextMatrix(n, 0, QString::fromStdString(Str(n)));
  const std::filesystem::path path = s_.Path(kWorkingArchive);
  RunEngine<CombinationResult>(
      [path, d](const std::atomic<bool>&, std::atomic<int>& progress) {
        CombinationResult r = ReadAndCompute(path, d, [d](const std::vector<StatDraw>& draws) {
          std::vector<CombinationRow> rows;
          // Adapts plain number statistics to the labelled rows that the pair and triple functions
          // return directly, so one result type serves the three windows.
          for (const ValueStat& v : ComputeNumberStatistics(draws, d)) rows.push_back({Str(v.value), v});
          return rows;
        });
        progress = 1000;
        return r;
      },
      [this](CombinationResult& r) {
        if (!r.error.empty()) {
          // The grid was hidden before the job, so the error path has to deal with it too before
          // the failure is reported.
          ShowEmptyGrid();
          TellReadFailure(r.error);
          return;
        }
        // Row 0 holds the headings, hence result 0 goes to row 1 and result 54 to row 55.
        for (std::size_t i = 0; i < r.rows.size(); ++i)
          WriteStatRow(static_cast<int>(i) + 1, r.rows[i].label, r.rows[i].stat);
        grid_->setVisible(true);
        grid_->SetRow(1);
        grid_->SetCol(0);
      });
}

StatReportInfo StatAnalisi4::ReportInfo() const { return {StatReportKind::Numbers, 0, 0, 0}; }

// The source mode is stored before the export window is opened, so it is already in place when
// that window starts. Without an openWindow link the mode is still stored and nothing opens.
void StatAnalisi4::ExportToPrediction() {
  s_.shell.MsgStyle = static_cast<std::int32_t>(ExportSourceMode::Numbers);
  if (links_.openWindow) links_.openWindow("StatEsportaPronostico");
}

// ---------------------------------------------------------------- StatAmbi

StatAmbi::StatAmbi(ProgramState& state, StatisticsLinks links)
    : StatGridWindow(state, std::move(links), "StatAmbi", false, 7) {
  setWindowTitle(QStringLiteral("Analisi degli Ambi"));
  BuildGridFrame(QString());
  comandiF_[1]->setEnabled(false);  // the export reads only the number grids
  frame1_ = new QGroupBox(QStringLiteral("Imposta Segno"), this);
  frame1_->setObjectName("Frame1");
  combo1_ = new QComboBox(frame1_);
  combo1_->setObjectName("Combo1");
  combo1_->setGeometry(TwipsRect(120, 240, 1100, 315));
  setFixedWidth(TwipsToPixelsX(8085));
  setMinimumHeight(TwipsToPixelsY(7605));
  resize(TwipsSize(8085, 7605));
  // Sized for the default choice of a single number: 54 possible partners plus the heading row.
  // Compute lays the grid out again once the real number of rows is known.
  LayOutStatGrid(55, {"Ambi", "Usciti", "Frequenza", "Ritardo", "Rit Max", "Ciclo"}, {800, 920, 950, 950, 950, 650},
                 false);
  FillCombo(combo1_, true);
  // Connected after the combo is filled. The handler skips index -1, which means no selection, and
  // turns "Tutti" into 0, the value that stands for every pair.
  connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i < 0) return;
    chosenNumber_ = combo1_->itemText(i) == QLatin1String("Tutti") ? 0 : combo1_->itemText(i).toInt();
    Compute();
  });
  // Filling the combo has already left index 0 current, and setting the same index again emits no
  // signal. Going through -1 first makes the next line a real change, which starts the first
  // computation for the number 1.
  combo1_->setCurrentIndex(-1);
  combo1_->setCurrentIndex(0);
}

void StatAmbi::resizeEvent(QResizeEvent* event) {
  StatisticsWindow::resizeEvent(event);
  const int h = std::max(PixelsToTwipsY(height()), 7605);
  PlaceGridFrame(120, 0, 6000, h - 700 - 100, 400, h - 700 - 50);
  frame1_->setGeometry(TwipsRect(6300, 240, 1500, 700));
}

void StatAmbi::Compute() {
  const std::int32_t d = s_.archive.ArchiveDrawCount;
  const int chosen = chosenNumber_;
  // The column is remembered here because the layout and the refill come later; the finishing
  // callback puts the cursor back in it.
  const int col = grid_->Col();
  grid_->setVisible(false);
  const std::filesystem::path path = s_.Path(kWorkingArchive);
  RunEngine<CombinationResult>(
      [path, d, chosen](const std::atomic<bool>& stop, std::atomic<int>& progress) {
        // Capturing by reference is sound because ReadAndCompute calls this lambda before it
        // returns, while chosen, stop and progress are still alive.
        return ReadAndCompute(path, d, [&](const std::vector<StatDraw>& draws) {
          return ComputePairStatistics(draws, d, chosen, &stop,
                                       [&](std::int64_t done, std::int64_t total) { Progress(progress, done, total); });
        });
      },
      [this, col](CombinationResult& r) {
        if (!r.error.empty()) {
          ShowEmptyGrid();
          TellReadFailure(r.error);
          return;
        }
        // The row count depends on the choice, so the layout waits for the result: 54 pairs of one
        // number need 55 rows, while all 55 * 54 / 2 = 1485 pairs need 1486.
        LayOutStatGrid(static_cast<int>(r.rows.size()) + 1,
                       {"Ambi", "Usciti", "Frequenza", "Ritardo", "Rit Max", "Ciclo"},
                       {800, 920, 950, 950, 950, 650}, false);
        for (std::size_t i = 0; i < r.rows.size(); ++i)
          WriteStatRow(static_cast<int>(i) + 1, r.rows[i].label, r.rows[i].stat);
        grid_->setVisible(true);
        grid_->SetRow(0);
        // A grid without a current column may give a negative value, which is raised to the first
        // column.
        grid_->SetCol(std::max(col, 0));
      });
}

// Passes on 0 when "Tutti" is selected, so the report has to read 0 as every pair and not as a
// number.
StatReportInfo StatAmbi::ReportInfo() const { return {StatReportKind::Pairs, chosenNumber_, 0, 0}; }

// ------------------------------------------------------------- StataaTerni

StataaTerni::StataaTerni(ProgramState& state, StatisticsLinks links)
    : StatGridWindow(state, std::move(links), "StataaTerni", true, 7) {
  setWindowTitle(QStringLiteral("Analisi dei Terni"));
  BuildGridFrame(QString());
  comandiF_[1]->setEnabled(false);  // the export reads only the number grids
  frame1_ = new QGroupBox(QStringLiteral("Imposta Segno"), this);
  frame1_->setObjectName("Frame1");
  combo1_ = new QComboBox(frame1_);
  combo1_->setObjectName("Combo1");
  combo1_->setGeometry(TwipsRect(120, 240, 1100, 315));
  setFixedWidth(TwipsToPixelsX(8085));
  setMinimumHeight(TwipsToPixelsY(7605));
  resize(TwipsSize(8085, 7605));
  // There is no "Tutti" entry here, so the handler can convert the text directly and the chosen
  // number stays within 1 to 55.
  FillCombo(combo1_, false);
  connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i < 0) return;
    chosenNumber_ = combo1_->itemText(i).toInt();
    Compute();
  });
  // The same detour through -1 as in the pairs window; without it no change would be signalled and
  // the grid would have no first result.
  combo1_->setCurrentIndex(-1);
  combo1_->setCurrentIndex(0);
}

void StataaTerni::resizeEvent(QResizeEvent* event) {
  StatisticsWindow::resizeEvent(event);
  const int h = std::max(PixelsToTwipsY(height()), 7605);
  PlaceGridFrame(120, 0, 6000, h - 600 - 200, 300, h - 600 - 150);
  frame1_->setGeometry(TwipsRect(6300, 240, 1500, 700));
}

void StataaTerni::Compute() {
  const std::int32_t d = s_.archive.ArchiveDrawCount;
  const int chosen = chosenNumber_;
  // Read before the grid is laid out again, so the layout cannot affect the column that is
  // restored later.
  const int col = grid_->Col();
  grid_->setVisible(false);
  // A chosen number combines with 54 * 53 / 2 = 1431 pairs of the others; with the heading that
  // makes 1432 rows. The count is the same for every choice, so the layout need not wait for the
  // result.
  LayOutStatGrid(1432, {"Terni", "Usciti", "Frequenza", "Ritardo", "Rit Max", "Ciclo"},
                 {800, 920, 950, 950, 950, 650}, true);
  const std::filesystem::path path = s_.Path(kWorkingArchive);
  RunEngine<CombinationResult>(
      [path, d, chosen](const std::atomic<bool>& stop, std::atomic<int>& progress) {
        return ReadAndCompute(path, d, [&](const std::vector<StatDraw>& draws) {
          return ComputeTripleStatistics(
              draws, d, chosen, &stop, [&](std::int64_t done, std::int64_t total) { Progress(progress, done, total); });
        });
      },
      [this, col](CombinationResult& r) {
        if (!r.error.empty()) {
          ShowEmptyGrid();
          TellReadFailure(r.error);
          return;
        }
        for (std::size_t i = 0; i < r.rows.size(); ++i)
          WriteStatRow(static_cast<int>(i) + 1, r.rows[i].label, r.rows[i].stat);
        grid_->setVisible(true);
        grid_->SetRow(0);
        grid_->SetCol(std::max(col, 0));
      });
}

StatReportInfo StataaTerni::ReportInfo() const { return {StatReportKind::Triples, chosenNumber_, 0, 0}; }

// ------------------------------------------------------------------ opening

void OpenStatAnalisi4(ProgramState& state, QMdiArea* area, const StatisticsLinks& links) {
  // The factory captures by reference and is therefore usable only during this call, while the
  // window takes its own copy of the links. The two functions below work the same way.
  ShowStatisticsWindow(area, QStringLiteral("StatAnalisi4"), [&] { return new StatAnalisi4(state, links); });
}

void OpenStatAmbi(ProgramState& state, QMdiArea* area, const StatisticsLinks& links) {
  ShowStatisticsWindow(area, QStringLiteral("StatAmbi"), [&] { return new StatAmbi(state, links); });
}

void OpenStataaTerni(ProgramState& state, QMdiArea* area, const StatisticsLinks& links) {
  ShowStatisticsWindow(area, QStringLiteral("StataaTerni"), [&] { return new StataaTerni(state, links); });
}

}  // namespace kvt
