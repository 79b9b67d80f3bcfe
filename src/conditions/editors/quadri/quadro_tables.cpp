/*
 * Moves one quadro's filter columns between the editor's rows and the tables of FiltersState, and
 * fits the limits and OR targets to them. CommitQuadro and StoreGridInQuadro both end in
 * RebuildQuadro, which replaces points, numbers and column count together; LoadQuadroIntoGrid goes
 * the other way. SettleOrTargets relies on the stored column counts, so it has to run after the
 * last commit. CopyQuadriTables and PutBackQuadriTables bracket an edit that may be dropped.
 */
#include "conditions/editors/quadri/quadro_tables.h"

#include <algorithm>

#include "core/numeric.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "system/quadri_block.h"

namespace kvt {

namespace {

// Number x sits at index x, so index 0 of `numbers` is unused; in `hits` index 0 is a hit count of
// its own.
struct QuadroRow {
  std::array<Byte, 56> numbers{};
  std::array<Byte, 6> hits{};
};

QuadroRow ReadQuadroRow(const FilterColumnRowText& row) {
  QuadroRow r;
  r.numbers = ReadFilterNumbers(row.numbers);
  // The digits "023" set hits 0, 2 and 3; a repeated digit sets the same flag again.
  ForEachValueDigit(row.pointsAccepted, [&](int h) { r.hits[static_cast<std::size_t>(h)] = 1; });
  return r;
}

// Goes through all kMaxQuadroColumns columns, so a quadro rebuilt with fewer columns keeps no
// flags in the dropped ones.
void ClearQuadroPoints(FiltersState& f, int q) {
  for (int i = 1; i <= kMaxQuadroColumns; ++i)
    for (int h = 0; h <= 5; ++h) f.QuadroPoints(q, i, h) = 0;
}

// Rows 1..n of the rows into quadro q.
void RebuildQuadro(FiltersState& f, int q, const FilterColumnList& rows, int n) {
  ClearQuadroPoints(f, q);
  DynamicByteTable& m = f.QuadroColumns[q];
  // The table must have its size before the columns are stored, because StoreFilterColumn skips
  // numbers that fall outside it. With no rows a small table remains, and the count of 0 tells
  // that it holds no column.
  if (n >= 1) {
    m.Redim(1, n, 1, 55);
  } else {
    m.Redim(0, 1, 0, 1);
  }
  for (int i = 1; i <= n; ++i) {
    const QuadroRow r = ReadQuadroRow(rows.Row(i));
    StoreFilterColumn(f, q, i, r.numbers, r.hits);
  }
  f.QuadroColumnCount[q] = n;
}

}  // namespace

// Overwrites column i whole, zeros included. Numbers are written where the table has room, points
// regardless; sizing the table and setting the count are left to the caller.
void StoreFilterColumn(FiltersState& f, int q, int i, const std::array<Byte, 56>& numbers,
                       const std::array<Byte, 6>& hits) {
  DynamicByteTable& m = f.QuadroColumns[q];
  for (int x = 1; x <= 55; ++x)
    if (m.InRange(i, x)) m(i, x) = numbers[static_cast<std::size_t>(x)] ? 1 : 0;
  for (int h = 0; h <= 5; ++h) f.QuadroPoints(q, i, h) = hits[static_cast<std::size_t>(h)] ? 1 : 0;
}

// With rows 1 and 2 filled and 3 empty, a filled row 4 makes it refuse at row 3; with nothing
// filled after 3, two columns are stored. When no row is filled it succeeds with a quadro of 0
// columns.
bool CommitQuadro(ProgramState& s, int q, const FilterColumnList& rows, FilterCommitView& view) {
  const int last = std::min<int>(rows.RowCount(), kMaxQuadroColumns);
  int n = last;
  for (int b = 1; b <= last; ++b) {
    const FilterColumnRowText& row = rows.Row(b);
    if (row.IsEmpty()) {
      if (rows.FilledRowAfter(b) != 0) {
        view.ShowRow(b);
        s.Message(113, "Colonna filtro mancante:", "Nella colonna N°" + Str(b),
                  "non e inserito nessuna colonna filtro.", "Non si devono lasciare spazi vuoti",
                  "tra una colonna filtro e l'altra:");
        return false;
      }
      n = b - 1;
      break;
    }
    // Blanks alone count as no value.
    if (TrimLeft(row.pointsAccepted).empty()) {
      view.ShowRow(b);
      s.Message(113, "Punti colonna o consecutivi mancanti:", "Nella colonna N°" + Str(b),
                "non e inserito alcun valore.", "Bisogna inserire i punti da voler",
                "conseguire nella colonna filtro N°" + Str(b));
      return false;
    }
  }
  RebuildQuadro(s.filters, q, rows, n);
  return true;
}

void StoreGridInQuadro(FiltersState& f, int q, const FilterColumnList& rows, int lastUsedRow) {
  // The clamp turns a negative row into 0 and caps a large one. Rows go in as they stand, gaps and
  // columns without accepted points included.
  RebuildQuadro(f, q, rows, std::clamp<int>(lastUsedRow, 0, std::min<int>(rows.RowCount(), kMaxQuadroColumns)));
}

int LoadQuadroIntoGrid(const FiltersState& f, int q, FilterColumnList& rows) {
  // Needed also because the points are appended digit by digit below and would pile up on old
  // text.
  rows.Clear();
  const int n = std::clamp<int>(f.QuadroColumnCount[q], 0, rows.RowCount());
  const DynamicByteTable& m = f.QuadroColumns[q];
  for (int i = 1; i <= n; ++i) {
    std::array<Byte, 56> numbers{};
    for (int x = 1; x <= 55; ++x) numbers[static_cast<std::size_t>(x)] = m.At(i, x) == 1;
    FilterColumnRowText& row = rows.Row(i);
    row.numbers = FilterNumbersText(numbers);
    for (int h = 0; h <= 5; ++h)
      if (f.QuadroPoints(q, i, h) == 1) row.pointsAccepted.push_back(static_cast<char>('0' + h));
  }
  return n;
}

// The points cell alone decides; a row with numbers but no points ends the count.
int QuadroLimitColumns(const FilterColumnList& rows) {
  int n = 0;
  while (n < rows.RowCount() && n < kMaxQuadroColumns && !TrimLeft(rows.Row(n + 1).pointsAccepted).empty()) ++n;
  return n;
}

// With n = 3 the tops are 3 and 15: a hits Max of 20 becomes 15, one of 10 stays. Nothing is
// raised here, so added columns do not widen the limits.
void LowerQuadroLimits(FiltersState& f, int q, int n) {
  auto lower = [](Integer& v, int top) {
    if (top < v) v = static_cast<Integer>(top);
  };
  lower(f.QuadroAcceptedMin[q], n);
  lower(f.QuadroAcceptedMax[q], n);
  lower(f.QuadroHitsMin[q], 5 * n);
  lower(f.QuadroHitsMax[q], 5 * n);
}

void ChooseQuadroLimit(FiltersState& f, int q, int kind, int which, int value) {
  Integer& lo = kind == 0 ? f.QuadroAcceptedMin[q] : f.QuadroHitsMin[q];
  Integer& hi = kind == 0 ? f.QuadroAcceptedMax[q] : f.QuadroHitsMax[q];
  (which == 0 ? lo : hi) = static_cast<Integer>(value);
  // The value just chosen wins: with Min 2 and Max 4, choosing Min 6 makes both 6.
  if (lo > hi) (which == 0 ? hi : lo) = static_cast<Integer>(value);
}

OrTargetCheck SettleOrTargets(FiltersState& f) {
  OrTargetCheck c;
  for (int q = 1; q <= 20; ++q) {
    // Has to precede the OR test, or a quadro without columns would be counted among the active
    // ones.
    if (f.QuadroColumnCount[q] < 1) f.QuadroActive[q] = 0;
    if (f.QuadroActive[q] == 1 && f.QuadroLogic[q] == 0) ++c.activeOr;
  }
  // With two active OR quadri, targets 3..20 are cleared and 0..2 are then searched for a set one.
  for (int t = c.activeOr + 1; t <= 20; ++t) f.QuadriOrToGuess[t] = 0;
  if (c.activeOr > 0) {
    c.targetSet = false;
    for (int t = 0; t <= c.activeOr; ++t)
      if (f.QuadriOrToGuess[t] == 1) c.targetSet = true;
  }
  return c;
}

// Members are filled by position, so this order must follow QuadriTablesCopy; tables of the same
// type would otherwise change places unnoticed. The pointer member makes the copy movable but not
// copyable.
QuadriTablesCopy CopyQuadriTables(const FiltersState& f) {
  return {f.QuadroActive,      f.QuadriOrToGuess,   f.QuadroLogic, f.QuadroAcceptedMin,
          f.QuadroAcceptedMax, f.QuadroHitsMin,     f.QuadroHitsMax, f.QuadroColumnCount,
          f.QuadroColumns,     std::make_unique<decltype(FiltersState::QuadroPoints)>(f.QuadroPoints)};
}

void PutBackQuadriTables(FiltersState& f, const QuadriTablesCopy& c) {
  f.QuadroActive = c.active;
  f.QuadriOrToGuess = c.orToGuess;
  f.QuadroLogic = c.logic;
  f.QuadroAcceptedMin = c.acceptedMin;
  f.QuadroAcceptedMax = c.acceptedMax;
  f.QuadroHitsMin = c.hitsMin;
  f.QuadroHitsMax = c.hitsMax;
  f.QuadroColumnCount = c.count;
  f.QuadroColumns = c.columns;
  // `points` is null in a default-made or moved-from copy; QuadroPoints then keeps its values.
  if (c.points) f.QuadroPoints = *c.points;
}

bool SaveQuadriBackup(const ProgramState& s) { return WriteFilterQuadriFile(s.Path(kQuadriBackupFile), s.filters); }

}  // namespace kvt
