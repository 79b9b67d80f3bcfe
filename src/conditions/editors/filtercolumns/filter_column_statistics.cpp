/*
 * Two routes lead to the panels' figures, and both score through the same 56-bit member mask. The
 * archive route turns each line read into a RowEntries and hands the rows to
 * ComputeValueStatistics or ComputeYearTable; the stored-columns route scores ColumnsStore rows
 * straight into six counters. The state is taken const throughout, and results leave by return
 * value or reference.
 */
#include "conditions/editors/filtercolumns/filter_column_statistics.h"

#include <algorithm>
#include <string>

#include "archive/archive_files.h"
#include "archive/statistics_archive.h"
#include "conditions/engine/column_values.h"
#include "core/program_state.h"
#include "core/text_file.h"

namespace kvt {

namespace {

int ScoreOf(const ColumnNumbers& draw, std::uint64_t members, FilterScoreKind kind) {
  if (kind == FilterScoreKind::None) return 0;
  const FilterColumnScore s = ScoreOnFilterColumn(draw, members);
  return kind == FilterScoreKind::Points ? s.points : s.consecutives;
}

// Reads the first `limit` lines of the working archive as every reader of
// it does (a line that holds no draw counts as a draw without numbers, and
// `notice` names it), calling use(line) for each; use returns false to end
// the reading. False when the file cannot be read.
template <typename Use>
bool ReadArchiveLines(const ProgramState& state, std::int32_t limit, std::string& notice, Use&& use) {
  // Cleared before anything can return, so neither a zero limit nor a failed read leaves an old
  // notice standing.
  notice.clear();
  // No draws is a successful reading of nothing: the file isn't touched and the caller goes on
  // with empty rows.
  if (limit <= 0) return true;
  const StatisticsArchiveRead read = ReadStatisticsArchive(state.Path(kWorkingArchive), kWorkingArchive, limit);
  if (!read.readable) return false;
  notice = read.notice;
  for (const StatisticsArchiveLine& line : read.lines)
    if (!use(line)) break;
  return true;
}

}  // namespace

// A cell counts as marked only when it is exactly 1. Bit 0 stays clear, so a 0 in a draw or column
// scores nothing. Marks on 3 and 5 give 8 + 32 = 40.
std::uint64_t FilterMembersMask(const std::array<Byte, 56>& numbers) {
  std::uint64_t m = 0;
  for (int n = 1; n <= 55; ++n)
    if (numbers[static_cast<std::size_t>(n)] == 1) m |= 1ull << n;
  return m;
}

bool ComputeNumberFrequency(const ProgramState& state, std::vector<ValueStat>& out, std::string& notice) {
  const std::int32_t n = std::max<std::int32_t>(0, state.archive.ArchiveDrawCount);
  std::vector<RowEntries> rows;
  const bool read = ReadArchiveLines(state, n, notice, [&](const StatisticsArchiveLine& line) {
    const ColumnNumbers& draw = line.numbers;
    RowEntries e;
    for (std::uint8_t x : draw)
      if (x != 0) e.e[e.n++] = x;
    // Pushed even when all its numbers were 0, which keeps one row per line read.
    rows.push_back(e);
    return true;
  });
  // `out` is assigned only past this point; on false it keeps the caller's content.
  if (!read) return false;
  ValueStatisticsOptions options;
  options.lo = 1;
  options.hi = 55;
  options.drawCount = n;
  out = ComputeValueStatistics(rows, options);
  return true;
}

HighlightedColumnStatistics ComputeHighlightedColumnStatistics(const ProgramState& state,
                                                               const std::array<Byte, 56>& numbers,
                                                               FilterScoreKind kind) {
  HighlightedColumnStatistics out;
  const std::int32_t n = std::max<std::int32_t>(0, state.archive.ArchiveDrawCount);
  const std::uint64_t members = FilterMembersMask(numbers);
  std::vector<RowEntries> rows;
  std::vector<std::string> years;
  out.read = ReadArchiveLines(state, n, out.notice, [&](const StatisticsArchiveLine& line) {
    RowEntries e;
    // A score of 0 is stored as an entry, unlike the zeros skipped in ComputeNumberFrequency,
    // because 0 is a value counted here.
    e.e[e.n++] = ScoreOf(line.numbers, members, kind);
    rows.push_back(e);
    years.push_back(line.Year());
    // Tested after both pushes: the draw with the blank year is still scored, and `rows` and
    // `years` stay the same length.
    return !Trim(years.back()).empty();  // a draw without a year ends the reading
  });
  if (!out.read) return out;
  out.years = ComputeYearTable(rows, years, 0, 5);
  ValueStatisticsOptions options;
  options.lo = 0;
  options.hi = 5;
  options.drawCount = n;
  out.scores = ComputeValueStatistics(rows, options);
  return out;
}

SystemDistribution ComputeSystemDistribution(const ColumnsState& columns, const std::array<Byte, 56>& numbers,
                                             FilterScoreKind kind) {
  SystemDistribution out;
  const Long count = columns.StoredColumnCount;
  // Checked before the kind, so a system over the limit reports tooMany even for None; exactly
  // 2000000 columns are still counted.
  if (count > kDistributionLimit) {
    out.tooMany = true;
    return out;
  }
  if (kind == FilterScoreKind::None) return out;
  const std::uint64_t members = FilterMembersMask(numbers);
  const std::span<const ColumnNumbers> rows = columns.ColumnsStore.Rows();
  // Columns are counted from 1, so index 0 is passed over and the last usable index is size - 1,
  // even if the stored count says more.
  const Long last = std::min<Long>(count, static_cast<Long>(rows.size()) - 1);
  if (kind == FilterScoreKind::Points) {
    for (Long c = 1; c <= last; ++c) {
      const ColumnNumbers& col = rows[static_cast<std::size_t>(c)];
      int p = 0;
      // Adds the mask bit of each number: with members 3 and 5, a column holding 3, 5 and 9 gets 1
      // + 1 + 0 = 2.
      for (std::uint8_t x : col) p += static_cast<int>((members >> x) & 1u);
      ++out.counts[static_cast<std::size_t>(p)];
    }
  } else {
    for (Long c = 1; c <= last; ++c)
      ++out.counts[static_cast<std::size_t>(ScoreOnFilterColumn(rows[static_cast<std::size_t>(c)], members).consecutives)];
  }
  return out;
}

}  // namespace kvt
