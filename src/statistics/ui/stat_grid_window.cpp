/*
 * Gives the statistics windows with a single result grid their frame, buttons, sorting and
 * outputs. A derived window calls BuildGridFrame first and PlaceGridFrame to size the parts, then
 * fills the grid in its Compute with LayOutStatGrid and WriteStatRow. The outputs take their texts
 * back from the cells, not from the computed results, so a header sort also changes the order of
 * what is exported and printed. The derived window supplies the report's details through
 * ReportInfo.
 */
#include "statistics/ui/stat_grid_window.h"

#include <QGroupBox>
#include <QPushButton>

#include "archive/value_statistics.h"
#include "conditions/editors/ui/statistics_export_window.h"
#include "core/numeric.h"
#include "core/text_file.h"
#include "platform/cancel_button.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "printing/easy_print.h"

namespace kvt {

// Creates no widgets: the grid and the buttons stay null until BuildGridFrame has run, and the
// other methods use them unchecked.
StatGridWindow::StatGridWindow(ProgramState& state, StatisticsLinks links, std::string routineName, bool sortable,
                               int naturalSortCode)
    : StatisticsWindow(state, std::move(links), 81, 82),
      routine_(std::move(routineName)),
      sortable_(sortable),
      naturalSortCode_(naturalSortCode) {}

void StatGridWindow::BuildGridFrame(const QString& frameCaption) {
  framFrequenza_ = new QGroupBox(frameCaption, this);
  framFrequenza_->setObjectName("FramFrequenza");
  grid_ = new FlexGrid(framFrequenza_);
  grid_->setObjectName("MSFrequenza");
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  frame4_ = new QGroupBox(this);
  frame4_->setObjectName("Frame4");
  static const char* const kTips[] = {"Exporta in Excel", "  Esporta in Pronostico  ", " Salva in TXT ",
                                      "Anteprima di Stampa", "  Impostazione di ricerca dell'archivio  ", " Chiudi "};
  for (int i = 0; i < 6; ++i) {
    comandiF_[static_cast<std::size_t>(i)] = StatisticsButton(frame4_, i, kTips[i], 120 + 600 * i, 200);
    connect(comandiF_[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { ComandiF_Click(i); });
  }
  SetCancelButton(this, comandiF_[5]);
  // The grid reports a click on any cell; only one on row 0, the header, may sort.
  connect(grid_, &FlexGrid::Click, this, [this] {
    if (grid_->MouseRow() == 0) HeaderClick(grid_->MouseCol());
  });
}

// The grid starts 240 twips down in its frame, so gridInset must exceed 240 to leave a margin
// below. A height of 5000 with an inset of 360 gives a grid of 4640 that ends at 4880.
void StatGridWindow::PlaceGridFrame(int frameLeft, int frameTop, int frameWidth, int frameHeight, int gridInset,
                                    int buttonsTop) {
  framFrequenza_->setGeometry(TwipsRect(frameLeft, frameTop, frameWidth, frameHeight));
  grid_->setGeometry(TwipsRect(120, 240, frameWidth - 240, frameHeight - gridInset));
  frame4_->setGeometry(TwipsRect(frameLeft, buttonsTop, 3800, 700));
  FinishLayout(frameLeft + 3900, buttonsTop + 250, 2000);
}

void StatGridWindow::ComandiF_Click(int index) {
  const StatReportInfo info = ReportInfo();
  switch (index) {
    case 0:
      ExportXlsxWithDialog(s_, this, routine_ + ".ExportGridToExcel",
                           [&] { return StatisticsReportWorkbook(GridTexts(), info); });
      break;
    case 1: ExportToPrediction(); break;
    case 2:
      ExportTextWithDialog(s_, this, routine_ + ".SaveStatisticsText",
                           [&] { return StatisticsReportText(GridTexts(), info); });
      break;
    case 3: {
      // The texts are copied out before the preview, so the recorder draws from one fixed set of
      // rows.
      const StatGridTexts texts = GridTexts();
      PrintWithPreview(s_, this, [&](EasyPrint& doc) { RecordStatisticsReport(doc, texts, info); });
      break;
    }
    case 4:
      // The count is repeated even if the link is absent or the user changed nothing, as no result
      // tells the two apart.
      if (links_.openSearchSettings) links_.openSearchSettings();
      Compute();
      break;
    case 5: FormWindow()->close(); break;
    default: break;
  }
}

// Ignored during a computation, which may still be filling the rows. The column also indexes
// sortState_, which has 7 entries, so a sortable grid may have at most 7 columns.
void StatGridWindow::HeaderClick(int col) {
  if (!sortable_ || Running() || col < 0 || col >= grid_->Cols()) return;
  SortStatisticsByHeader(*grid_, col, sortState_[static_cast<std::size_t>(col)], naturalSortCode_);
}

// The header is kept so that entry r of the list is row r of the grid.
std::vector<std::string> StatGridWindow::NumberColumn() const {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(grid_->Rows()));
  for (int r = 0; r < grid_->Rows(); ++r) out.push_back(grid_->TextMatrix(r, 0).toStdString());
  return out;
}

StatGridTexts StatGridWindow::GridTexts() const {
  StatGridTexts t(static_cast<std::size_t>(grid_->Rows()));
  for (int r = 0; r < grid_->Rows(); ++r)
    for (int c = 0; c < grid_->Cols(); ++c) t[static_cast<std::size_t>(r)].push_back(grid_->TextMatrix(r, c).toStdString());
  return t;
}

void StatGridWindow::WriteStatRow(int row, const std::string& label, const ValueStat& v) {
  grid_->SetTextMatrix(row, 0, QString::fromStdString(label));
  grid_->SetTextMatrix(row, 1, QString::fromStdString(Str(v.count)));
  grid_->SetTextMatrix(row, 2, QString::fromStdString(WithDecimalComma(v.frequencyText)));
  grid_->SetTextMatrix(row, 3, QString::fromStdString(Str(v.delay)));
  grid_->SetTextMatrix(row, 4, QString::fromStdString(Str(v.longest)));
  grid_->SetTextMatrix(row, 5, QString::fromStdString(WithDecimalComma(v.cycleText)));
  // Only the cycle's own code for black is translated to the grid's black; other colours pass
  // unchanged.
  grid_->SetCellForeColorAt(row, 5, v.cycleColour == kCycleBlack ? FlexGrid::kBlack : v.cycleColour);
  grid_->SetCellFontBoldAt(row, 5, v.cycleBold);
}

void StatGridWindow::LayOutStatGrid(int rows, const std::array<const char*, 6>& headers,
                                    const std::array<int, 6>& widths, bool allRowHeights) {
  grid_->Clear();
  grid_->SetRows(rows);
  grid_->SetCols(6);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  // Without allRowHeights only rows 0 to 54 get the height of 280. In a grid of 56 rows the last
  // one, row 55, keeps the height it has.
  const int sized = allRowHeights ? rows : std::min(rows, 55);
  for (int r = 0; r < sized; ++r) grid_->SetRowHeight(r, 280);
  for (int c = 0; c < 6; ++c) {
    grid_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
    grid_->SetColWidth(c, widths[static_cast<std::size_t>(c)]);
    grid_->SetTextMatrix(0, c, QString::fromUtf8(headers[static_cast<std::size_t>(c)]));
  }
}

// Row 0 keeps its headers. The grid is also shown, in case the caller hid it while reading.
void StatGridWindow::ShowEmptyGrid() {
  grid_->SetRows(1);
  grid_->setVisible(true);
}

}  // namespace kvt
