#include "crossword/crossword_editor.h"

#include <algorithm>

#include "core/program_state.h"
#include "core/text_file.h"
#include "crossword/cell_codes.h"
#include "crossword/crossword_lines.h"
#include "crossword/crossword_schemes.h"
#include "printing/shares.h"
#include "system/columns_file.h"
#include "system/current_system.h"

namespace kvt {

GridFontSizes SizeGridFonts(int columns, int rows) {
  auto byClass = [](int size, bool byRows) {
    GridFontSizes g;
    if (size >= 5 && size <= 10) {
      g = {24, true, 14, 26};
    } else if (size == 11 || size == 12) {
      g = {18, true, 14, 18};
    } else if (size >= 13 && size <= 15) {
      g = {14, true, 8, 14};
    } else if (size >= 16 && size <= 18) {
      g = {12, true, 8, byRows ? 16 : 14};
    } else {
      g = {8, false, 8, 10};
    }
    return g;
  };
  GridFontSizes g = byClass(columns, false);
  if (rows > columns) g = byClass(rows, true);
  return g;
}

CrosswordEditor::CrosswordEditor(ProgramState& state) : s_(state), cw_(state.crossword) {}

void CrosswordEditor::BeginSession() {
  cw_.CrosswordSystemCounts.Fill(0);
  for (int n = 1; n <= 55; ++n) SavedPrediction[n] = static_cast<Byte>(s_.system.Prediction[n]);
  s_.system.SystemOriginTag.clear();
  if (cw_.CrosswordColumns < kCrosswordMinSide) cw_.CrosswordColumns = kCrosswordMinSide;
  if (cw_.CrosswordRows < kCrosswordMinSide) cw_.CrosswordRows = kCrosswordMinSide;
  SizeColumns = cw_.CrosswordColumns;
  SizeRows = cw_.CrosswordRows;
  if (cw_.CrosswordMode == 0) cw_.CrosswordMode = 1;
  FillLineSystemColumns(counts().LineSystemColumns);
}

void CrosswordEditor::LendQuotaCount() {
  SavedQuotaCount = s_.system.QuotaCount;
  if (s_.system.QuotaCount == 0) s_.system.QuotaCount = 1;
}

void CrosswordEditor::EndSession() {
  for (int n = 1; n <= 55; ++n) s_.system.Prediction[n] = SavedPrediction[n];
  cw_.CrosswordGuarantees[6] = 0;
  s_.system.QuotaCount = SavedQuotaCount;
}

void CrosswordEditor::MarkRunsThroughCell(int row, int col) {
  CurrentLineNumbers.Fill(0);
  if (row < 0 || col < 0 || row >= cw_.CrosswordRows || col >= cw_.CrosswordColumns) return;
  // Marking order: row, column, main diagonal, main anti-diagonal, secondary
  // anti-diagonal, secondary diagonal; the last mark of a number decides.
  auto order = [](int marker) {
    switch (marker) {
      case 2000: return 0;
      case 1000: return 1;
      case 3000: return 2;
      case 4000: return 3;
      case 7000:
      case 8000: return 4;
      default: return 5;
    }
  };
  struct Through {
    CrosswordLine line;
    int index;
  };
  std::array<Through, 6> through{};
  std::array<bool, 6> found{};
  for (const CrosswordLine& line : CrosswordLines(cw_)) {
    const int i = line.IndexOf(row, col);
    if (i < 0) continue;
    const auto o = static_cast<std::size_t>(order(line.marker));
    through[o] = {line, i};
    found[o] = true;
  }
  for (std::size_t o = 0; o < through.size(); ++o) {
    if (!found[o]) continue;
    const CrosswordLine& line = through[o].line;
    const LineRun run = RunThroughCell(cw_, line, through[o].index);
    if (line.family == 4 && run.Length() < 5) continue;
    for (int i = run.first; i < run.last; ++i) {
      const int code = cw_.CrosswordGrid(line.RowAt(i), line.ColAt(i));
      if (IsFixedCell(code) && code - kFixedOffset <= 55) {
        CurrentLineNumbers[code - kFixedOffset] = 2;
      } else if (IsPlainNumberCell(code)) {
        CurrentLineNumbers[code] = 1;
      }
    }
  }
}

void CrosswordEditor::CountGridNumbers() {
  auto& c = counts();
  c.GridNumberCounts.Fill(0);
  c.NumbersInPlay = 0;
  for (int r = 0; r < cw_.CrosswordRows; ++r)
    for (int col = 0; col < cw_.CrosswordColumns; ++col) {
      const int v = cw_.CrosswordGrid(r, col);
      if (v >= kBlackCell || v < 0) continue;
      const int n = v > kFixedOffset ? v - kFixedOffset : v;
      if (n >= 0 && n <= 55) ++c.GridNumberCounts[n];
    }
  for (int n = 1; n <= 55; ++n) c.NumbersInPlay += c.GridNumberCounts[n] > 0;
}

LineCountOutcome CrosswordEditor::CountLineSystems() {
  const LineCountOutcome outcome = kvt::CountLineSystems(cw_, cw_.CrosswordSystemCounts, counts().LineLengthCounts);
  if (outcome == LineCountOutcome::Complete) ShowFamilyCounts();
  return outcome;
}

void CrosswordEditor::ShowFamilyCounts() {
  const auto totals = FamilyTotals(cw_.CrosswordSystemCounts);
  cw_.CrosswordGuarantees[0] = totals[0];
  const auto captions = FamilyCaptionTexts(totals, cw_.CrosswordRows == cw_.CrosswordColumns);
  for (int k = 1; k <= 5; ++k) counts().FamilyCaptions[k] = captions[static_cast<std::size_t>(k)];
}

bool CrosswordEditor::CountFamilyColumns(const std::array<int, 6>& codes, int clicked, FamilyColumnCounts* out) {
  if (cw_.CrosswordMode == 0) return false;
  if (clicked >= 1 && clicked <= 5)
    cw_.CrosswordGuarantees[clicked] = std::max(0, codes[static_cast<std::size_t>(clicked)]);
  const FamilyColumnCounts fc = kvt::CountFamilyColumns(cw_.CrosswordSystemCounts, counts().LineSystemColumns, codes,
                                                        cw_.CrosswordMode);
  for (int k = 1; k <= 5; ++k) counts().FamilyColumnTexts[k] = Str(fc.family[static_cast<std::size_t>(k)]);
  PublishColumnTotal(fc.total);
  if (out) *out = fc;
  return true;
}

AdvancedColumnCounts CrosswordEditor::CountAdvancedColumns() {
  AdvancedColumnCounts ac =
      kvt::CountAdvancedColumns(counts().LineLengthCounts, counts().LineSystemColumns, cw_.CrosswordAdvancedTable);
  PublishColumnTotal(ac.total);
  return ac;
}

void CrosswordEditor::PublishColumnTotal(std::int64_t total) {
  ColumnTotal = ColumnTotalOf(total);
  counts().ColumnCaption = "Colonne = " + Str(ColumnTotal);
  FormatSystemCost(s_.system, ColumnTotal);
  counts().CostCaption = "Euro:     =   " + s_.system.SystemCostText;
  cw_.CrosswordColumnTotal = ColumnTotal;
}

bool CrosswordEditor::FitsTheStore() const { return ColumnTotal <= s_.columns.StoreCapacity; }

void CrosswordEditor::ShowMemoryMessage() {
  s_.Message(113, "Memoria Insufficiente:", "", "Troppe Colonne" + Str(ColumnTotal), "Con questa memoria si possono",
             "memorizzare Max = " + Str(s_.columns.StoreCapacity) + "   Colonne");
}

void CrosswordEditor::ShowDevelopedCount() {
  const Long developed = s_.columns.StoredColumnCount;
  counts().FamilyColumnTexts[5] = Str(developed);
  counts().ColumnCaption = "Colonne = " + Str(developed);
  FormatSystemCost(s_.system, developed);
  counts().CostCaption = "Euro:     =   " + s_.system.SystemCostText;
}

bool CrosswordEditor::RebuildPredictionFromGrid() {
  for (int n = 0; n <= 55; ++n) s_.system.Prediction[n] = 0;
  for (int c = 0; c < cw_.CrosswordColumns; ++c)
    for (int r = 0; r < cw_.CrosswordRows; ++r) {
      const int v = cw_.CrosswordGrid(r, c);
      if (IsEmptyCell(v)) return false;
      const int n = CellNumber(v);
      if (n >= 1 && n <= 55) s_.system.Prediction[n] = 1;
    }
  return true;
}

std::string CrosswordEditor::PickNewSchemeName() const {
  for (long n = 0;; ++n) {
    const std::string name = "kvt" + std::to_string(n);
    if (!SchemeFileExists(s_.home, name)) return name;
  }
}

void CrosswordEditor::ResetCrosswordState() {
  cw_.CrosswordGrid.Fill(0);
  CurrentLineNumbers.Fill(0);
  cw_.CrosswordSystemCounts.Fill(0);
  counts().LineLengthCounts.Fill(0);
  cw_.CrosswordMainDiagonals = 0;
  cw_.CrosswordSecondaryDiagonals = 0;
  for (int k = 1; k <= 4; ++k) counts().FamilyColumnTexts[k] = "0";
  for (int k = 1; k <= 5; ++k) cw_.CrosswordGuarantees[k] = 0;
  cw_.CrosswordAdvancedTable.Fill(0);
  // The store and its counters go together: a store emptied under counters
  // that still count columns would hand zero columns to every reader.
  try {
    ClearDevelopedColumns(s_);
  } catch (const std::bad_alloc&) {
    // The store keeps what it held; the reset goes on.
  }
  cw_.CrosswordDuplicatesRemoved = 0;
}

std::string CrosswordEditor::SchemeCaption() const { return "Nome Sistema   = " + cw_.CrosswordName + ".sck"; }

}  // namespace kvt
