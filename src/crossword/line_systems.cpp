#include "crossword/line_systems.h"

#include <limits>
#include <map>

#include "core/text_file.h"
#include "crossword/cell_codes.h"
#include "crossword/crossword_development.h"
#include "crossword/crossword_lines.h"
#include "reduced/catalogue/generated/table_index.h"

namespace kvt {

namespace {

std::int32_t Binomial(int n, int k) {
  if (k < 0 || k > n) return 0;
  std::int64_t r = 1;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return static_cast<std::int32_t>(r);
}

std::int32_t CeilDiv(int a, int b) { return (a + b - 1) / b; }

// Lengths 5..25 of the codes that no rule gives: 1/0, 1/1, 1/2, 2/0, 2/1,
// 3/0, 4/0, 4/1, 4/2, 5/0, 5/1, 6/0 (code/fixed count).
constexpr std::array<std::array<int, 2>, 12> kTableKinds{{
    {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {5, 0}, {5, 1}, {6, 0}}};
constexpr std::array<std::array<std::int32_t, 12>, 21> kTableColumns{{
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},                 // 5
    {1, 1, 1, 1, 1, 1, 5, 4, 3, 4, 3, 3},                 // 6
    {3, 3, 2, 1, 1, 1, 9, 6, 4, 5, 3, 3},                 // 7
    {5, 4, 2, 2, 2, 1, 20, 12, 6, 8, 5, 4},               // 8
    {9, 6, 4, 2, 2, 2, 30, 14, 7, 12, 6, 5},              // 9
    {14, 9, 5, 2, 2, 2, 51, 25, 11, 17, 8, 6},            // 10
    {22, 14, 7, 5, 3, 2, 66, 30, 12, 20, 9, 7},           // 11
    {35, 19, 8, 6, 3, 2, 113, 47, 17, 29, 11, 9},         // 12
    {48, 26, 10, 8, 3, 3, 157, 57, 19, 34, 12, 10},       // 13
    {69, 33, 11, 10, 5, 3, 229, 78, 24, 43, 13, 12},      // 14
    {95, 42, 13, 13, 5, 3, 295, 91, 26, 56, 18, 13},      // 15
    {132, 52, 14, 14, 7, 3, 405, 124, 33, 65, 19, 15},    // 16
    {175, 64, 18, 18, 7, 4, 491, 140, 35, 68, 20, 16},    // 17
    {214, 77, 19, 22, 9, 4, 664, 183, 43, 94, 26, 18},    // 18
    {284, 93, 23, 26, 9, 4, 846, 207, 46, 108, 27, 19},   // 19
    {350, 110, 24, 32, 11, 4, 1068, 258, 54, 133, 31, 21},// 20
    {433, 128, 29, 37, 12, 6, 1251, 285, 57, 151, 35, 21},// 21
    {520, 147, 31, 40, 14, 6, 1573, 352, 67, 172, 37, 27},// 22
    {636, 173, 36, 49, 15, 7, 1771, 385, 70, 187, 39, 28},// 23
    {731, 196, 38, 54, 17, 8, 2237, 466, 81, 231, 46, 30},// 24
    {900, 231, 43, 63, 18, 9, 2622, 510, 85, 256, 48, 30},// 25
}};

}  // namespace

void FillLineSystemColumns(LineSystemColumnTable& t) {
  t.Fill(0);
  for (int n = 5; n <= 25; ++n) {
    for (int f = 0; f <= 3; ++f) t(n, 0, f) = Binomial(n - f, 5 - f);
    // Guarantees the fixed numbers give already.
    t(n, 2, 3) = t(n, 3, 2) = t(n, 3, 3) = t(n, 5, 3) = t(n, 6, 2) = t(n, 6, 3) = 1;
    // One hit above the fixed count: reduced, then orthogonal.
    t(n, 1, 3) = CeilDiv(n - 4, 2);
    t(n, 2, 2) = CeilDiv(n - 4, 3);
    t(n, 3, 1) = CeilDiv(n - 4, 4);
    t(n, 4, 3) = CeilDiv(n - 3, 2);
    t(n, 5, 2) = CeilDiv(n - 2, 3);
    t(n, 6, 1) = CeilDiv(n - 1, 4);
    for (std::size_t k = 0; k < kTableKinds.size(); ++k)
      t(n, kTableKinds[k][0], kTableKinds[k][1]) = kTableColumns[static_cast<std::size_t>(n - 5)][k];
  }
  // A table held with another row count than stated (more rows, or fewer
  // where a smaller table keeps its form) develops into all of its rows: the
  // count is the held table's, so that what is shown before a development
  // is what it gives (and follows the table once it reaches its count).
  std::map<std::string, int> held;
  for (std::size_t i = 0; i < catalogue_data::kTablesAboveCountSize; ++i)
    held[catalogue_data::kTablesAboveCount[i].key] = catalogue_data::kTablesAboveCount[i].held;
  for (std::size_t i = 0; i < catalogue_data::kTablesBelowCountSize; ++i)
    held[catalogue_data::kTablesBelowCount[i].key] = catalogue_data::kTablesBelowCount[i].held;
  for (int n = 6; n <= 25; ++n)
    for (int c = 1; c <= 6; ++c)
      for (int f = 0; f <= 3; ++f) {
        const bool orthogonal = c >= 4;
        std::string key = LineSystemKey(orthogonal, n - f, f, orthogonal ? 8 - c : 5 - c);
        if (key.size() == 10) key += "V01";
        const auto it = held.find(key);
        if (it != held.end()) t(n, c, f) = it->second;
      }
}

bool CrosswordGridFull(const CrosswordState& cw) {
  for (int c = 0; c < cw.CrosswordColumns; ++c)
    for (int r = 0; r < cw.CrosswordRows; ++r)
      if (IsEmptyCell(cw.CrosswordGrid(r, c))) return false;
  return true;
}

LineCountOutcome CountLineSystems(const CrosswordState& cw, CrosswordSystemCountTable& counts,
                                  LineLengthCountTable& lengths) {
  counts.Fill(0);
  lengths.Fill(0);
  if (!CrosswordGridFull(cw)) return LineCountOutcome::Incomplete;
  for (const CrosswordLine& line : CrosswordLines(cw)) {
    int len = 0;
    int fixed = 0;
    for (int i = 0; i <= line.length; ++i) {
      const int code = i < line.length ? cw.CrosswordGrid(line.RowAt(i), line.ColAt(i)) : kEmptyCell;
      if (IsNumberedCell(code)) {
        ++len;
        fixed += IsFixedCell(code);
        continue;
      }
      if (len >= 5) {
        if (fixed > 3 || len > 25) return LineCountOutcome::TooManyFixed;
        ++lengths(len, fixed);
        ++counts(line.family, len, fixed);
      }
      len = 0;
      fixed = 0;
    }
  }
  return LineCountOutcome::Complete;
}

std::array<std::int32_t, 5> FamilyTotals(const CrosswordSystemCountTable& counts) {
  std::array<std::int32_t, 5> t{};
  for (int k = 1; k <= 4; ++k) {
    for (int len = 5; len <= 28; ++len)
      for (int f = 0; f <= 3; ++f) t[static_cast<std::size_t>(k)] += counts(k, len, f);
    t[0] += t[static_cast<std::size_t>(k)];
  }
  return t;
}

std::array<std::string, 6> FamilyCaptionTexts(const std::array<std::int32_t, 5>& t, bool squareGrid) {
  std::array<std::string, 6> c;
  c[1] = std::to_string(t[1]) + " Sist. Orizzontali:";
  c[2] = std::to_string(t[2]) + " Sist. Verticali:";
  c[3] = squareGrid ? std::to_string(t[3]) + "  Diagonali" : std::string("0  Diagonali");
  c[4] = std::to_string(t[4]) + " Diagonali sec.";
  c[5] = std::to_string(t[0]) + " Sistemi";
  return c;
}

FamilyColumnCounts CountFamilyColumns(const CrosswordSystemCountTable& counts, const LineSystemColumnTable& table,
                                      const std::array<int, 6>& codes, int mode) {
  FamilyColumnCounts out;
  auto code = [&](int k) { return codes[static_cast<std::size_t>(k)] < 0 ? 0 : codes[static_cast<std::size_t>(k)]; };
  const int globalCode = code(5);
  std::int64_t sum = 0;
  for (int k = 1; k <= 4; ++k) {
    const int ck = code(k);
    std::int64_t family = 0;
    for (int len = 5; len <= 25; ++len)
      for (int f = 0; f <= 3; ++f) {
        const std::int64_t n = counts(k, len, f);
        if (n <= 0) continue;
        family += n * table(len, ck, f);
        out.family[5] += n * table(len, globalCode, f);
      }
    out.family[static_cast<std::size_t>(k)] = family;
    sum += family;
  }
  out.total = mode == 1 ? out.family[5] : sum;
  return out;
}

AdvancedColumnCounts CountAdvancedColumns(const LineLengthCountTable& lengths, const LineSystemColumnTable& table,
                                          const Bounded<Byte, 0, 85>& advancedCodes) {
  AdvancedColumnCounts out;
  for (int r = 1; r <= kAdvancedTableRows; ++r) {
    const int len = AdvancedRowLength(r);
    const int f = AdvancedRowFixed(r);
    const std::int64_t n = lengths(len, f);
    if (n <= 0) continue;
    const int c = advancedCodes[r] <= 6 ? advancedCodes[r] : 0;
    const std::int64_t v = n * table(len, c, f);
    out.row[static_cast<std::size_t>(r)] = v;
    out.total += v;
  }
  return out;
}

std::int32_t ColumnTotalOf(std::int64_t count) {
  if (count > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(count);
}

}  // namespace kvt
