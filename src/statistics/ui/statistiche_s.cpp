/*
 * Fills a seven-column grid with the delays found in the working archive, and prints, saves or
 * exports that grid. The constructor builds the controls and computes the table at once on the
 * window's own thread, without the base class's worker. The outputs take their texts back from the
 * grid through GridTexts, so they carry what is on screen and do not read the archive again. The
 * search settings button is the one command that recomputes the table.
 */
#include "statistics/ui/statistiche_s.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "archive/archive_files.h"
#include "conditions/editors/statistics_export.h"
#include "conditions/editors/ui/statistics_export_window.h"
#include "core/program_state.h"
#include "platform/cancel_button.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "printing/easy_print.h"
#include "statistics/delays_table.h"
#include "statistics/grid_export.h"

namespace kvt {

namespace {
// In twips, like the other layout figures here. The width is fixed, while kMinHeight is the floor
// for both the window and the arithmetic in resizeEvent.
constexpr int kWidth = 6420;
constexpr int kMinHeight = 6435;
constexpr std::int32_t kLightGreen = RgbLong(192, 255, 192);
}  // namespace

StatisticheS::StatisticheS(ProgramState& state, StatisticsLinks links) : StatisticsWindow(state, std::move(links), 81, 82) {
  setWindowTitle(QStringLiteral("Ritardi:"));
  label1_ = new QLabel(QStringLiteral("Attendi:"), this);
  label1_->setObjectName("Label1");
  label1_->setGeometry(TwipsRect(2400, 2500, 1500, 300));
  grid_ = new FlexGrid(this);
  grid_->setObjectName("MSFrequenza");
  grid_->SetCols(7);
  grid_->SetRows(1);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  static const char* const kTips[] = {"Exporta in Excel", "  Esporta in Pronostico  ", " Salva in TXT ",
                                      "Anteprima di Stampa", "  Impostazione di ricerca dell'archivio  ", " Chiudi "};
  // Button i starts at 120 + 600 * i twips, so the sixth starts at 3120. resizeEvent repeats this
  // formula when it moves the buttons, so the two must change together.
  for (int i = 0; i < 6; ++i) {
    comandiF_[static_cast<std::size_t>(i)] = StatisticsButton(this, i, kTips[i], 120 + 600 * i, 0);
    connect(comandiF_[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { ComandiF_Click(i); });
  }
  SetCancelButton(this, comandiF_[5]);
  // The rows are not sent to the prediction from here.
  comandiF_[1]->setEnabled(false);
  // Beside the buttons, clear of the table's headings.
  imageHelp_ = StatisticsHelpImage(this, 3780, 60, [this] { if (links_.showHelp) links_.showHelp(); else s_.hooks->ShowHelp(); });
  setMinimumSize(TwipsSize(kWidth, kMinHeight));
  // Minimum and maximum width are equal, so only the height can be changed by the user.
  setMaximumWidth(TwipsSize(kWidth, kMinHeight).width());
  resize(TwipsSize(kWidth, 7200));
  ComputeDelaysTable();
}

void StatisticheS::resizeEvent(QResizeEvent* event) {
  StatisticsWindow::resizeEvent(event);
  // Clamping the height keeps the grid at 5685 twips or more. At the starting height of 7200 the
  // grid ends at 6510 and the buttons begin at 6540.
  const int h = std::max(PixelsToTwipsY(height()), kMinHeight);
  grid_->setGeometry(TwipsRect(60, 60, kWidth - 120, h - 750));
  for (int i = 0; i < 6; ++i) comandiF_[static_cast<std::size_t>(i)]->move(TwipsRect(120 + 600 * i, h - 660, 0, 0).topLeft());
  imageHelp_->move(TwipsRect(3780, h - 610, 0, 0).topLeft());
  FinishLayout(4200, h - 500, 2000);
  // A new height changes how many rows fit, so the last row is brought into view again.
  ScrollToLastRow();
}

void StatisticheS::ComputeDelaysTable() {
  grid_->Clear();
  grid_->SetRows(1);
  // Hidden while it is refilled, and shown again only when all cells, colours and the scroll
  // position are set.
  grid_->setVisible(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  StatDrawReadOptions o;
  o.maxLines = s_.archive.ArchiveDrawCount;
  o.keepLast = kDelaysExamined;
  StatDrawRead read = ReadStatisticsDraws(s_.Path(kWorkingArchive), kWorkingArchive, o);
  std::vector<DelaysRow> rows;
  // After a failed read rows stays empty, and the grid is still rebuilt from the texts of an empty
  // table, so no rows of an earlier run remain.
  if (read.Ok()) rows = kvt::ComputeDelaysTable(read.draws);
  const StatGridTexts texts = DelaysGridTexts(rows);
  grid_->SetRows(static_cast<int>(texts.size()));
  static const int kWidths[] = {500, 300, 710, 710, 710, 710, 710};
  for (int c = 0; c < 7; ++c) {
    grid_->SetColWidth(c, kWidths[c]);
    grid_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  for (std::size_t r = 0; r < texts.size(); ++r)
    for (std::size_t c = 0; c < texts[r].size(); ++c)
      grid_->SetTextMatrix(static_cast<int>(r), static_cast<int>(c), QString::fromStdString(texts[r][c]));
  // Row 0 holds the headings and keeps its colour.
  for (int r = 1; r < grid_->Rows(); ++r) grid_->SetCellBackColorAt(r, 1, kLightGreen);
  if (grid_->Rows() > 1) {
    grid_->SetRow(grid_->Rows() - 1);
    ScrollToLastRow();
  }
  grid_->setVisible(true);
  QApplication::restoreOverrideCursor();
  // Told last, once the grid is visible and the wait cursor is gone, so the message does not
  // appear under a busy pointer.
  if (!read.Ok()) TellReadFailure(read.error);
}

void StatisticheS::ScrollToLastRow() {
  // With the heading row alone there is no data row to scroll to.
  if (grid_->Rows() > 1) grid_->SetTopRow(grid_->Rows() - 1);
}

// Returns the cells row by row with the headings as row 0, the same shape that ComputeDelaysTable
// wrote into the grid.
StatGridTexts StatisticheS::GridTexts() const {
  StatGridTexts t(static_cast<std::size_t>(grid_->Rows()));
  for (int r = 0; r < grid_->Rows(); ++r)
    for (int c = 0; c < grid_->Cols(); ++c) t[static_cast<std::size_t>(r)].push_back(grid_->TextMatrix(r, c).toStdString());
  return t;
}

void StatisticheS::ComandiF_Click(int index) {
  switch (index) {
    case 0:
      ExportXlsxWithDialog(s_, this, "StatisticheS.ExportGridToExcel",
                           [this] { return GridExportWorkbook(GridTexts(), *FindGridExport("StatisticheS")); });
      break;
    case 2:
      ExportTextWithDialog(s_, this, "StatisticheS.SaveDelaysText",
                           [this] { return DelaysText(GridTexts(), ProgramVersionText()); });
      break;
    case 3: {
      const StatGridTexts texts = GridTexts();
      // The callback holds texts by reference, so it may run only while this case block is active.
      PrintWithPreview(s_, this, [&](EasyPrint& doc) { RecordDelaysPrint(doc, texts, ProgramVersionText()); });
      break;
    }
    case 4:
      // The settings open modally, so the table below is computed after the user has finished with
      // them. It is recomputed even when the link is not set.
      if (links_.openSearchSettings) links_.openSearchSettings();
      ComputeDelaysTable();
      break;
    case 5: FormWindow()->close(); break;
    default: break;
  }
}

void OpenStatisticheS(ProgramState& state, QMdiArea* area, const StatisticsLinks& links) {
  ShowStatisticsWindow(area, QStringLiteral("StatisticheS"), [&] { return new StatisticheS(state, links); });
}

}  // namespace kvt
