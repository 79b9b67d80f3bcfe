/*
 * Converts the panel's entry list between row texts and the condition tables, and checks, shifts
 * and commits its rows. ListOfTables fills the texts from the tables; bounds and levels have no
 * copy in the list, since PicchettoSumTableOf reads and writes them straight in ConditionsState.
 * Row r of the list and entry r of the tables therefore belong together, and DeleteEntryRows moves
 * both. CheckEntryList yields the `end` that CommitEntryRows takes, while RebuildTablesFromList
 * finds its own end and commits without refusing.
 */
#include "conditions/editors/picchetto_sum_list.h"

#include <algorithm>
#include <charconv>

#include "core/state/conditions_state.h"

namespace kvt {

namespace {

constexpr int kOrRows = 5, kBounds = 4;

// Levels go with the bounds, but the mode stays: a caller that empties the whole entry resets
// PicchettoSumMode itself.
void ClearEntryBounds(ConditionsState& c, int e) {
  for (int r = 1; r <= kOrRows; ++r) {
    for (int b = 1; b <= kBounds; ++b) c.PicchettoSumRanges(e, r, b) = 0;
    c.PicchettoSumLevels(e, r) = 0;
  }
}

bool AnyBoundAbove0(const ConditionsState& c, int e) {
  for (int r = 1; r <= kOrRows; ++r)
    for (int b = 1; b <= kBounds; ++b)
      if (c.PicchettoSumRanges(e, r, b) > 0) return true;
  return false;
}

// Bounds 2 and 4 are the plain Max and the recovery Max. An entry with nothing but Mins above 0
// fails here, though AnyBoundAbove0 accepts it.
bool AnyMaxAbove0(const ConditionsState& c, int e) {
  for (int r = 1; r <= kOrRows; ++r)
    if (c.PicchettoSumRanges(e, r, 2) > 0 || c.PicchettoSumRanges(e, r, 4) > 0) return true;
  return false;
}

// PicchettoSumNumbers is not copied: the number set travels as text in the list row, and a later
// commit writes it from there.
void CopyEntry(ConditionsState& c, int from, int to) {
  for (int r = 1; r <= kOrRows; ++r) {
    for (int b = 1; b <= kBounds; ++b) c.PicchettoSumRanges(to, r, b) = c.PicchettoSumRanges(from, r, b);
    c.PicchettoSumLevels(to, r) = c.PicchettoSumLevels(from, r);
  }
  c.PicchettoSumMode[to] = c.PicchettoSumMode[from];
}

}  // namespace

// A row is judged by what can be read from it, so text whose first field gives no number counts as
// empty too.
bool PicchettoSumList::IsEmpty(int r) const { return ReadNumberList(Row(r).numbers).empty(); }

// ReadNumberList depends on these widths: one digit plus four blanks takes 5 characters, two
// digits plus two blanks take 4. For {40, 3, 12, 3} the duplicate goes and the text is " 3    12
// 40  ".
std::string NumberListText(const std::vector<int>& numbers) {
  std::vector<int> sorted(numbers);
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  if (sorted.empty()) return "";
  std::string t = " ";
  for (int n : sorted) t += std::to_string(n) + (n <= 9 ? "    " : "  ");
  return t;
}

// On " 3    12  40  " the reads fall at positions 1, 6 and 10 and give 3, 12 and 40; the read at
// 14, the text's length, is empty and ends the loop.
std::vector<int> ReadNumberList(std::string_view text) {
  std::vector<int> out;
  // Two characters from the second, then on by 5 after a one-digit number
  // and by 4 after a two-digit one.
  for (std::size_t pos = 1; pos <= text.size(); ) {
    std::string_view field = text.substr(pos, 2);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    int n = 0;
    const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), n);
    if (ec != std::errc() || n <= 0) break;
    // A number from 56 to 99 is dropped, but its width is still stepped over, so the numbers after
    // it are read.
    if (n <= 55) out.push_back(n);
    pos += n <= 9 ? 5 : 4;
  }
  return out;
}

int EntryRowHeight(std::size_t count) { return count <= 16 ? 230 : count <= 32 ? 420 : 630; }

std::string ModeText(int mode) { return mode <= 0 ? "Somma" : " " + std::to_string(mode); }

// Parsing fails on "Somma" and leaves 0; " 3" gives 3 once its blank is off, and 11 lies outside
// 1..10 and becomes 0.
int ModeOfText(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  int p = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), p);
  return ec == std::errc() && p >= 1 && p <= 10 ? p : 0;
}

PicchettoSumList ListOfTables(const ConditionsState& c) {
  PicchettoSumList list;
  // Clamped so that Row(e) stays inside the 50 rows whatever count the tables carry.
  const int count = std::clamp<Long>(c.PicchettoSumCount, 0, kPicchettoSumRows);
  for (int e = 1; e <= count; ++e) {
    std::vector<int> numbers;
    for (int n = 1; n <= 55; ++n)
      if (c.PicchettoSumNumbers(e, n) == 1) numbers.push_back(n);
    list.Row(e) = {NumberListText(numbers), ModeText(c.PicchettoSumMode[e])};
  }
  return list;
}

const IntervalGridConfig& PicchettoSumConfig() {
  static const IntervalGridConfig config = [] {
    IntervalGridConfig g;
    g.gridRows = 6;
    g.gridCols = 6;
    g.rowNames = {"1)   OR", "2)   OR", "3)   OR", "4)   OR", "5)   OR"};
    g.headers = {"", "Min", "Max", "Recupero", "Min", "Max"};
    g.recoveryColumns = {4, 5};
    // Indexed by grid column: columns 1 and 2 hold bounds 1 and 2, column 3 the level (0, no
    // bound), columns 4 and 5 bounds 3 and 4.
    g.boundOfColumn = {0, 1, 2, 0, 3, 4};
    g.levelColumn = 3;
    g.columnWidthsTwips = {800, 1000, 1000, 1000, 1000, 1000};
    g.rowHeightTwips = 510;
    g.lastBoundColumn = 5;
    g.allowComma = true;
    g.scale = 100;
    g.firstComboIndex = 1;
    g.boundPairs = {{1, 2}, {3, 4}};
    return g;
  }();
  return config;
}

// The callbacks hold `c` and `entry` by reference, so changing the caller's entry variable turns
// an existing access to the new entry. Both objects must outlive the access; a temporary passed as
// `entry` would leave it dangling. Grid rows count from 0 and OR rows from 1, hence row + 1.
IntervalTableAccess PicchettoSumTableOf(ConditionsState& c, const int& entry) {
  IntervalTableAccess t;
  t.bound = [&c, &entry](int row, int bound) -> std::int64_t { return c.PicchettoSumRanges(entry, row + 1, bound); };
  t.setBound = [&c, &entry](int row, int bound, std::int64_t v) {
    // Clamped while still 64 bits wide, before the cast to Long can cut a huge value; a negative
    // one becomes 0.
    c.PicchettoSumRanges(entry, row + 1, bound) = static_cast<Long>(std::clamp<std::int64_t>(v, 0, 2'000'000'000));
  };
  t.level = [&c, &entry](int row) { return static_cast<int>(c.PicchettoSumLevels(entry, row + 1)); };
  t.setLevel = [&c, &entry](int row, int level) { c.PicchettoSumLevels(entry, row + 1) = static_cast<Byte>(level); };
  return t;
}

// Deleting 3..5 removes 3 rows: row 3 takes row 6, row 47 takes row 50, and rows 48..50 are
// emptied. Numbers and count in the tables are left alone, so a rebuild or commit must follow
// before they agree with the list.
void DeleteEntryRows(PicchettoSumList& list, ConditionsState& c, int lo, int hi) {
  lo = std::clamp(lo, 1, kPicchettoSumRows);
  hi = std::clamp(hi, lo, kPicchettoSumRows);
  const int removed = hi - lo + 1;
  // Ascending order is needed because the source lies after the target; going down would overwrite
  // rows not yet copied.
  for (int i = lo; i <= kPicchettoSumRows; ++i) {
    const int from = i + removed;
    if (from <= kPicchettoSumRows) {
      list.Row(i) = list.Row(from);
      CopyEntry(c, from, i);
    } else {
      // Nothing moves here: the row is emptied, so no old bounds reappear.
      list.Row(i) = {};
      ClearEntryBounds(c, i);
      c.PicchettoSumMode[i] = 0;
    }
  }
}

void RebuildTablesFromList(const PicchettoSumList& list, ConditionsState& c) {
  // This clearing must precede the search for `end`, or leftover bounds in the first empty row
  // would let the search run past it. With row 4 the first empty one, `end` is at most 4; if row 2
  // has no bound above 0, `end` is 2 and one entry is committed.
  for (int r = 1; r <= kPicchettoSumRows; ++r)
    if (list.IsEmpty(r)) {
      ClearEntryBounds(c, r);
      break;
    }
  int end = kPicchettoSumRows + 1;
  for (int r = 1; r <= kPicchettoSumRows; ++r)
    if (!AnyBoundAbove0(c, r)) {
      end = r;
      break;
    }
  CommitEntryRows(list, c, end);
}

EntryListProblem CheckEntryList(const PicchettoSumList& list, ConditionsState& c, int& end,
                                const std::function<bool(int entry, int orRow)>& wantsLevel) {
  // A refusal inside the row loop returns with `end` still 51, so `end` is fit for CommitEntryRows
  // only when the result is None.
  end = kPicchettoSumRows + 1;
  const IntervalGridConfig& config = PicchettoSumConfig();
  for (int j = 1; j <= kPicchettoSumRows; ++j) {
    if (list.IsEmpty(j)) {
      ClearEntryBounds(c, j);
      end = j;
      break;
    }
    const IntervalTableAccess table = PicchettoSumTableOf(c, j);
    if (const int r = FirstRowMaxBelowMin(config, table); r >= 0) return {EntryListProblem::OutOfOrder, j, r + 1};
    // An empty `wantsLevel` skips the question; one that returns false lets the interval stand
    // without a level.
    for (int r : RowsWithRecoveryWithoutLevel(config, table))
      if (wantsLevel && wantsLevel(j, r + 1)) return {EntryListProblem::LevelWanted, j, r + 1};
    if (!AnyMaxAbove0(c, j)) return {EntryListProblem::NoValue, j, 0};
  }
  // When no row is empty, `end` is 51 and this loop does not run.
  for (int i = end + 1; i <= kPicchettoSumRows; ++i)
    if (!list.IsEmpty(i)) return {EntryListProblem::Gap, end, i};
  return {};
}

void CommitEntryRows(const PicchettoSumList& list, ConditionsState& c, int end) {
  end = std::clamp(end, 1, kPicchettoSumRows + 1);
  // Both tables are zeroed whole first, so entries from `end` on keep nothing of an earlier
  // commit. Bounds and levels need no writing, being in the tables already.
  c.PicchettoSumMode.Fill(0);
  c.PicchettoSumNumbers.Fill(0);
  for (int e = 1; e < end; ++e) {
    c.PicchettoSumMode[e] = static_cast<Byte>(ModeOfText(list.Row(e).mode));
    for (int n : ReadNumberList(list.Row(e).numbers)) c.PicchettoSumNumbers(e, n) = 1;
  }
  c.PicchettoSumCount = end - 1;
}

// Adds the five smallest and the five largest values: {1, 2, 3, 4, 5, 6} with mode 0 gives 15 and
// 20.
ReachableSum ReachableSumOf(const ConditionsState& c, const std::vector<int>& numbers, int mode) {
  std::vector<double> values;
  if (mode >= 1 && mode <= 10) {
    // Numbers outside the set weigh 0 and take part in the sort. With two numbers worth 745 and
    // 1200, max is 7.45 + 12 = 19.45 and min is 0, taken from the 53 zeros.
    values.assign(55, 0.0);
    for (int n : numbers)
      if (n >= 1 && n <= 55) values[static_cast<std::size_t>(n - 1)] = c.PicchettoTable(mode, n) / 100.0;
  } else {
    for (int n : numbers) values.push_back(n);
  }
  std::sort(values.begin(), values.end());
  ReachableSum s;
  const std::size_t k = std::min<std::size_t>(5, values.size());
  for (std::size_t i = 0; i < k; ++i) {
    s.min += values[i];
    s.max += values[values.size() - 1 - i];
  }
  return s;
}

}  // namespace kvt
