/*
 * Counts how many points a system's columns score against each draw of the working archive, and
 * lays the outcome out as fixed-width texts and money amounts. The columns are indexed once as
 * subset counts, store first and overflow file after, so that each draw needs one profile lookup
 * instead of a pass over the columns. One walk through the archive then feeds the tallies, the
 * draw rows, the year rows and the delays together. The list functions turn those rows into
 * aligned lines, and the win amounts are worked out from the final tally.
 */
#include "analysis/archive_comparison.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "analysis/column_stream.h"
#include "analysis/subset_counts.h"
#include "archive/archive_files.h"
#include "archive/line_source.h"
#include "archive/statistics_archive.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "system/columns_file.h"

namespace kvt {

namespace {

// Characters start..start + length - 1 (1-based) of the line, as far as it
// reaches.
std::string Mid(std::string_view line, std::size_t start, std::size_t length) {
  // Both bounds matter: 0 would wrap round in start - 1, and a start past the end would make
  // substr throw. Short lines thus give an empty text.
  if (start < 1 || start > line.size()) return {};
  return std::string(line.substr(start - 1, length));
}

double RoundFour(double value) { return static_cast<double>(RoundHalfEven(value * 10000.0)) / 10000.0; }

// One field of a list: its header word, where the word stands in it, its
// usual width, and whether it widens to its widest text.
struct ListField {
  const char* label;
  // Counted from the left edge of the field, so the word can stand over the digits below it.
  std::size_t labelAt;
  std::size_t width;
  // Fields with a fixed text form leave this false and rely on width alone.
  bool measured;
};

// Works in two passes, widths first and texts after, because a wide cell in the last row moves the
// header and every row. Each row must hold at least as many cells as there are fields.
ComparisonListTexts ListTexts(const std::vector<ListField>& fields,
                              const std::vector<std::vector<std::string>>& cells) {
  std::vector<std::size_t> widths;
  for (const ListField& f : fields) widths.push_back(f.width);
  // The extra 1 keeps a blank before the next field: a five-character count in a field of width 4
  // widens it to 6. Widths only grow.
  for (const std::vector<std::string>& row : cells)
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (fields[i].measured) widths[i] = std::max(widths[i], row[i].size() + 1);
  ComparisonListTexts texts;
  std::size_t start = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (*fields[i].label) {
      const std::size_t at = start + fields[i].labelAt;
      // At its place, or a blank after the word before when that reaches it.
      const std::size_t size = texts.header.size();
      texts.header = FieldOf(texts.header, at > size || size == 0 ? at : size + 1);
      texts.header += fields[i].label;
    }
    // A field without a header word still takes its room, or the words after it would slide left
    // of their cells.
    start += widths[i];
  }
  for (const std::vector<std::string>& row : cells) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) text += FieldOf(row[i], widths[i]);
    texts.rows.push_back(std::move(text));
  }
  return texts;
}

// Counts as the rest of the window shows them: plain, or as a number text
// (a blank before), with dots between the thousands.
std::string Count(long long value) { return GroupThousands(value); }
std::string CountText(long long value) { return " " + GroupThousands(value); }

}  // namespace

// Cuts the archive line by position: numbers in 1 to 14, single characters at 16 and 18, the date
// in 19 to 28 and three more characters from 29. The inner FieldOf calls pad what a short line
// lacks, so the closing bracket stays aligned.
ComparisonListTexts DrawListTexts(const std::vector<ComparisonDrawRow>& rows) {
  static const std::vector<ListField> fields = {
      {"Rit.Con.", 0, 4, true}, {"", 0, 4, false},  {"1", 2, 8, true},
      {"2", 0, 7, true},        {"3", 1, 7, true},  {"4", 1, 5, true},
      {"5", 1, 4, true},        {"Numeri usciti", 0, 14, false}, {"E.Num.", 0, 4, false},
      {"Data Conc.", 3, 15, false}};
  std::vector<std::vector<std::string>> cells;
  cells.reserve(rows.size());
  for (const ComparisonDrawRow& r : rows) {
    const std::string_view line = r.line;
    const PointsTally& d = r.hits;
    cells.push_back({Count(r.runBefore), Mid(line, 29, 3), Count(d[1]), Count(d[2]), Count(d[3]), CountText(d[4]),
                     CountText(d[5]), FieldOf(Mid(line, 1, 14), 14),
                     " " + FieldOf(Mid(line, 16, 1), 1) + " " + FieldOf(Mid(line, 18, 1), 1),
                     " [ " + FieldOf(Mid(line, 19, 10), 10) + " ]"});
  }
  return ListTexts(fields, cells);
}

ComparisonListTexts YearTableTexts(const std::vector<ComparisonYearRow>& rows) {
  static const std::vector<ListField> fields = {{"Anno", 0, 5, false}, {"1", 1, 7, true}, {"2", 1, 6, true},
                                                {"3", 2, 6, true},     {"4", 1, 4, true}, {"5", 1, 4, true}};
  std::vector<std::vector<std::string>> cells;
  cells.reserve(rows.size());
  for (const ComparisonYearRow& r : rows) {
    const PointsTally& y = r.hits;
    cells.push_back({r.year, CountText(y[1]), CountText(y[2]), CountText(y[3]), CountText(y[4]), CountText(y[5])});
  }
  return ListTexts(fields, cells);
}

// Pads but never cuts: a text already at or over the width comes back whole, and whatever follows
// it moves right.
std::string FieldOf(const std::string& text, std::size_t width) {
  if (text.size() >= width) return text;
  return text + std::string(width - text.size(), ' ');
}

// Clears the tally on every path, refusals included. Only the first line is tried: an archive that
// ends at once without a read error is still Ready, and the comparison itself then reports draw 1
// as missing.
ArchiveCheck CheckWorkingArchive(const std::filesystem::path& archive, std::int32_t drawCount, PointsTally& tally) {
  tally.fill(0);
  if (drawCount <= 0) return ArchiveCheck::NoDraws;
  LineSource src(archive);
  if (!src.IsOpen()) return ArchiveCheck::Unreadable;
  std::string_view line;
  if (!src.Next(line) && src.Failed()) return ArchiveCheck::Unreadable;
  return ArchiveCheck::Ready;
}

// The store and the kept counts are passed as pointers into the program state, which must outlive
// the comparison and keep its columns unchanged meanwhile.
ComparisonInput ComparisonInputOf(const ProgramState& s) {
  ComparisonInput in;
  in.store = &s.columns.ColumnsStore;
  in.stored = s.columns.StoredColumnCount;
  in.total = s.columns.TotalColumnCount;
  in.overflowFile = s.Path(kOverflowFileRelPath);
  in.archiveFile = s.Path(kWorkingArchive);
  in.drawCount = s.archive.ArchiveDrawCount;
  in.kept = &s.columns.SubsetCountsKept;
  return in;
}

// Early returns leave in the result what was counted so far, but the statistics and the last
// year's row are filled only when the walk finishes.
ComparisonResult CompareSystemWithArchive(const ComparisonInput& in, const std::atomic<bool>& stop,
                                          ComparisonProgress* progress) {
  ComparisonResult r;
  if (progress) {
    progress->draws = 0;
    for (auto& t : progress->tally) t = 0;
  }
  // The columns, once: the store, then what the overflow file holds of the
  // rest (a shorter file compares only what it holds).
  const Long fromStore = in.total < in.stored ? in.total : in.stored;
  if (progress) {
    progress->indexed = 0;
    progress->toIndex = fromStore;
  }
  std::shared_ptr<const SubsetCounts> shared;
  if (fromStore > 0) {
    // No counts can mean two things: this flag tells bad columns, or a missing store, from a stop
    // request.
    bool damaged = in.store == nullptr;
    if (in.store)
      shared = CountsOfStoreRows(in.kept, *in.store, fromStore, stop, progress ? &progress->indexed : nullptr, &damaged);
    if (!shared) {
      r.end = damaged ? ComparisonEnd::BadColumns : ComparisonEnd::Stopped;
      return r;
    }
  }
  // The columns beyond the store join a copy of the store's counts.
  std::unique_ptr<SubsetCounts> own;
  // The shared counts are const and may serve later comparisons, so overflow columns go into a
  // copy. With no columns at all an empty set is made, so that counts is never null.
  if (!shared || in.total > in.stored) own = shared ? std::make_unique<SubsetCounts>(*shared) : std::make_unique<SubsetCounts>();
  const SubsetCounts* counts = own ? own.get() : shared.get();
  if (in.total > in.stored) {
    ColumnStream overflow(in.overflowFile);
    if (!overflow.IsOpen()) {
      r.end = ComparisonEnd::BadColumns;
      return r;
    }
    ColumnNumbers col{};
    for (Long c = in.stored + 1; c <= in.total; ++c) {
      const ColumnStream::Got got = overflow.Next(col);
      if (got == ColumnStream::Got::End) break;
      if (got == ColumnStream::Got::Bad || !own->Add(col)) {
        r.end = ComparisonEnd::BadColumns;
        return r;
      }
    }
  }
  // Taken from the counts and not from in.total, since an overflow file that ends early adds fewer
  // columns.
  r.columnsCompared = counts->Columns();

  LineSource archive(in.archiveFile);
  const long long n = in.drawCount < 0 ? 0 : in.drawCount;
  long long left = n;                // C: the draws after the current one
  std::array<long long, 6> last{};   // L
  std::array<long long, 6> gap{};    // G
  std::array<long long, 6> longest{};  // X
  std::array<long long, 6> year{};   // Y(1..5)
  long long withoutHit = 0;          // R
  std::string yearInProgress, lastLine;
  for (long long i = 1; i <= n; ++i) {
    std::string_view line;
    if (!archive.IsOpen() || !archive.Next(line)) {
      r.end = ComparisonEnd::BadArchiveLine;
      r.badLine = static_cast<int>(i);
      r.lineMissing = true;
      return r;
    }
    ColumnNumbers numbers{};
    if (!DrawNumbersOfLine(line, numbers)) {
      r.end = ComparisonEnd::BadArchiveLine;
      r.badLine = static_cast<int>(i);
      r.badLineText = std::string(line);
      return r;
    }
    lastLine.assign(line);
    --left;
    const HitProfile profile = counts->Profile(numbers.data(), 5);
    const std::array<long long, 6>& d = profile.exact;
    for (int k = 0; k <= 5; ++k) {
      const std::size_t K = static_cast<std::size_t>(k);
      r.tally[K] += d[K];
      // For each number of points, last keeps the draws left after its latest hit and gap the
      // current run without one. With 10 draws and hits at 3 and 8, the runs are 2, 4 and 2, so
      // longest ends at 4 and last at 2.
      if (d[K] > 0) {
        last[K] = left;
        gap[K] = 0;
      } else if (++gap[K] > longest[K]) {
        longest[K] = gap[K];
      }
    }
    // Columns with 0 points don't count as a hit here. The run of such draws is shown on the next
    // row that has one; a run at the end of the archive gets no row.
    if (d[1] + d[2] + d[3] + d[4] + d[5] == 0) {
      ++withoutHit;
    } else {
      r.drawRows.push_back({withoutHit, d, std::string(line)});
      withoutHit = 0;
      // The year is looked at only on draws with a hit, so a year without hits gets no row. A row
      // is closed when the year changes, which relies on the draws of a year standing together.
      const std::string drawYear = Mid(line, 25, 4);
      if (drawYear != yearInProgress) {
        if (!yearInProgress.empty()) {
          r.yearRows.push_back({yearInProgress, year});
          year.fill(0);
        }
        yearInProgress = drawYear;
      }
      for (int k = 1; k <= 5; ++k) year[static_cast<std::size_t>(k)] += d[static_cast<std::size_t>(k)];
    }
    // Relaxed stores are enough for a display: a reader may briefly see tallies and draw number
    // from different draws.
    if (progress) {
      for (int k = 0; k <= 5; ++k)
        progress->tally[static_cast<std::size_t>(k)].store(r.tally[static_cast<std::size_t>(k)],
                                                           std::memory_order_relaxed);
      progress->draws.store(i, std::memory_order_relaxed);
    }
    // Checked after the draw is fully counted, so a stopped result never holds half a draw.
    if (stop.load(std::memory_order_relaxed)) {
      r.end = ComparisonEnd::Stopped;
      return r;
    }
  }

  // When no draw had a hit, the last line's year gets one row of zeros. An archive of no draws
  // leaves this empty and adds no row.
  if (yearInProgress.empty()) yearInProgress = Mid(lastLine, 25, 4);
  if (!yearInProgress.empty()) r.yearRows.push_back({yearInProgress, year});
  for (int k = 0; k <= 5; ++k) {
    const std::size_t K = static_cast<std::size_t>(k);
    const long long u = r.tally[K];
    // Points never scored are late by the whole archive, not by the 0 that last started with.
    if (u == 0) last[K] = n;
    ComparisonPointsStatistics& st = r.statistics[K];
    // Counts of ten digits and more stand beside the amounts: grouped as they are.
    st.usciti = " " + GroupThousands(u);
    st.ritardo = " " + GroupThousands(last[K]);
    st.ritMax = " " + GroupThousands(longest[K]);
    if (u == 0) {
      st.frequenza = FormatFixed(0, 2);
      st.ciclo = FormatFixed(0, 2);
    } else {
      double f = RoundFour(static_cast<double>(n) / static_cast<double>(u));
      st.frequenza = FormatFixed(f, 2);
      // With far more hits than draws the ratio rounds to 0, as 1 draw over 30000 hits does. The
      // shown frequency stays 0, and 1 takes its place only as the divisor below.
      if (f == 0) f = 1;
      const float cycle = static_cast<float>(static_cast<double>(last[K]) / f);
      // Only four characters are kept: 2.50 stays whole, while 12.50 loses its last decimal.
      st.ciclo = FormatFixed(RoundFour(static_cast<double>(cycle)), 2).substr(0, 4);
    }
  }
  r.end = ComparisonEnd::Finished;
  return r;
}

// Texts 0 to 3 are the amounts for 2 to 5 points and text 4 is their sum. An amount too large to
// compute becomes an empty text.
std::array<std::string, 5> ComparisonWinAmounts(const PointsTally& tally, Currency columnPrice,
                                                long long drawsToPlay) {
  // Worth in column prices, indexed by points: a tally of 2 at three points makes 100 column
  // prices, for each draw to play.
  constexpr long long kWorth[6] = {0, 0, 2, 50, 1000, 1000000};
  std::array<std::string, 5> texts;
  // Every amount in one form, however many digits it has (the system's cost
  // shows ten digits plain; these stand in a column of sums).
  const auto moneyOf = [&](long long columns) {
    const auto perColumn = MultiplyCurrency(columnPrice, drawsToPlay);
    const auto amount = perColumn ? MultiplyCurrency(*perColumn, columns) : std::nullopt;
    return amount ? FormatMoneyText(*amount) : std::string();
  };
  long long sum = 0;
  bool overflow = false;
  for (int k = 2; k <= 5; ++k) {
    long long amount = 0;
    const bool bad = __builtin_mul_overflow(kWorth[k], tally[static_cast<std::size_t>(k)], &amount);
    // An overflow in one amount blanks that text and the sum, while the other amounts are still
    // shown. Once the flag is set the sum is no longer added to.
    overflow = overflow || bad || __builtin_add_overflow(sum, amount, &sum);
    texts[static_cast<std::size_t>(k - 2)] = bad ? std::string() : moneyOf(amount);
  }
  texts[4] = overflow ? std::string() : moneyOf(sum);
  return texts;
}

}  // namespace kvt
