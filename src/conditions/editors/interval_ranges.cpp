/*
 * Converts between typed text, cell text and scaled integer bounds, and checks the order of the
 * bounds in a table. A commit cuts and normalises the text, clamps it and then scales it;
 * BoundCellText goes the other way. The table checks keep no state of their own and reach the
 * owner's data through the callbacks of IntervalTableAccess. Two of them only read, while
 * RowsWithRecoveryWithoutLevel also writes levels.
 */
#include "conditions/editors/interval_ranges.h"

#include <algorithm>
#include <limits>

namespace kvt {

namespace {

constexpr std::size_t kEditBufferLength = 7;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The result is a view into the caller's text, so it must not outlive that text.
std::string_view TrimBlanks(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

}  // namespace

std::string NormaliseNumberText(std::string_view text) {
  std::string_view t = TrimBlanks(text);
  while (!t.empty() && t.front() == '0') t.remove_prefix(1);
  // Reached by empty or blank input and by zeros alone, so out is never empty when its front is
  // read below.
  if (t.empty()) return "0";
  std::string out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == ',' || c == '.') {
      out += ',';
      // A mark at the very end is kept with nothing after it: "5," stays "5,".
      out += t.substr(i + 1, 2);
      break;
    }
    out += c;
  }
  if (out.front() == ',') out.insert(out.begin(), '0');
  return out;
}

std::int64_t LeadingWholeNumber(std::string_view text) {
  text = TrimBlanks(text);
  std::int64_t v = 0;
  for (char c : text) {
    if (!IsDigit(c)) break;
    // Up to this limit, v * 10 + 9 still fits in 64 bits, so the check must come before the
    // multiplication.
    if (v > (std::numeric_limits<std::int64_t>::max() - 9) / 10) return std::numeric_limits<std::int64_t>::max();
    v = v * 10 + (c - '0');
  }
  return v;
}

std::int64_t HundredthsOfText(std::string_view text) {
  text = TrimBlanks(text);
  const std::int64_t whole = LeadingWholeNumber(text);
  if (whole > std::numeric_limits<std::int64_t>::max() / 100) return std::numeric_limits<std::int64_t>::max();
  std::int64_t v = whole * 100;
  const std::size_t mark = text.find_first_of(",.");
  if (mark == std::string_view::npos) return v;
  for (std::size_t i = 0; i < text.size() && i < mark; ++i)
    if (!IsDigit(text[i])) return v;  // the number ended before the mark
  // The weight runs 10, 1, 0, which ends the loop after two decimals: "12,34" gives 1200 + 30 + 4
  // = 1234, and "0,5" gives 50.
  int weight = 10;
  for (std::size_t i = mark + 1; i < text.size() && weight > 0 && IsDigit(text[i]); ++i, weight /= 10)
    v += (text[i] - '0') * weight;
  return v;
}

CommittedBound CommitBoundText(std::string_view boxText, int scale, std::int64_t highestWhole,
                               std::string_view clampedWhole) {
  // The box's text through a buffer of seven characters: longer input is cut.
  std::string buffer(boxText.substr(0, std::min(boxText.size(), kEditBufferLength)));
  buffer = NormaliseNumberText(buffer);
  // Only the whole part is compared, and the limit itself passes. With the defaults, "12345678" is
  // cut to "1234567" and becomes "9999", while "10000" stays.
  if (LeadingWholeNumber(buffer) > highestWhole) buffer = std::string(clampedWhole);
  // Every form of zero, such as "0,00", and text with no leading number end up as a plain "0".
  if (HundredthsOfText(buffer) == 0) buffer = "0";
  CommittedBound c;
  c.cellText = buffer;
  // Multiplying before dividing keeps the decimals: "12,34" is 1234 hundredths, stored as 1234 at
  // scale 100 and as 123400 at scale 10000.
  c.stored = scale <= 1 ? LeadingWholeNumber(buffer) : HundredthsOfText(buffer) * scale / 100;
  return c;
}

std::string BoundCellText(std::int64_t stored, int scale, bool twoDecimals) {
  // Zero is shown as a bare "0" even when two decimals are asked for.
  if (stored < 1) return "0";
  if (scale <= 1) return std::to_string(stored);
  const std::int64_t hundredths = stored * 100 / scale;
  if (twoDecimals) {
    const std::int64_t f = hundredths % 100;
    // The extra zero keeps the places right: 1205 hundredths must read "12,05", not "12,5".
    return std::to_string(hundredths / 100) + (f < 10 ? ",0" : ",") + std::to_string(f);
  }
  std::string t = std::to_string(hundredths / 100);
  const std::int64_t fraction = hundredths % 100;
  // Drops a trailing zero: at scale 10000, 123000 is 1230 hundredths and becomes "12.3". The final
  // normalising step turns the point into a comma.
  if (fraction % 10 == 0 && fraction != 0)
    t += "." + std::to_string(fraction / 10);
  else if (fraction != 0)
    t += std::string(fraction < 10 ? ".0" : ".") + std::to_string(fraction);
  return NormaliseNumberText(t);
}

const IntervalGridConfig& PairDelayConfig() {
  // Built once, on the first call; later calls return the same object.
  static const IntervalGridConfig config = [] {
    IntervalGridConfig c;
    c.gridRows = 12;
    c.gridCols = 10;
    c.rowNames = {"Ritardo Totale Ambi", "Ritardo Ambo 1-2", "Ritardo Ambo 1-3", "Ritardo Ambo 1-4",
                  "Ritardo Ambo 1-5",    "Ritardo Ambo 2-3", "Ritardo Ambo 2-4", "Ritardo Ambo 2-5",
                  "Ritardo Ambo 3-4",    "Ritardo Ambo 3-5", "Ritardo Ambo 4-5"};
    c.headers = {"", "Min.", "Max.", "Min.", "Max.", "Min.", "Max.", "", "Min.", "Max."};
    c.recoveryColumns = {8, 9};
    // Grid column and bound number part after the level column: column 7 has no bound, so column 8
    // holds bound 7.
    c.boundOfColumn = {0, 1, 2, 3, 4, 5, 6, 0, 7, 8};
    c.levelColumn = 7;
    c.levelText = "Rec.";
    // The row names are read whole: their column is wider than the bounds.
    c.columnWidthsTwips = {1700, 600, 600, 600, 600, 600, 600, 500, 600, 600};
    c.rowHeightTwips = 400;
    c.lastBoundColumn = 9;
    c.allowComma = false;
    c.scale = 1;
    c.firstComboIndex = 0;
    // The recovery pair must stay last, because RecoveryPair() takes the final entry.
    c.boundPairs = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    return c;
  }();
  return config;
}

bool IntervalGridConfig::CommaAllowed(int row) const {
  if (!allowComma) return false;
  return commaRows.empty() || std::find(commaRows.begin(), commaRows.end(), row) != commaRows.end();
}

// An empty list means no row here, whereas an empty commaRows means every row.
bool IntervalGridConfig::TwoDecimals(int row) const {
  return std::find(twoDecimalRows.begin(), twoDecimalRows.end(), row) != twoDecimalRows.end();
}

int FirstRowOutOfOrder(const IntervalGridConfig& config, const IntervalTableAccess& table) {
  for (int r = 0; r < config.IntervalRows(); ++r)
    for (const auto& [lo, hi] : config.boundPairs) {
      const std::int64_t max = table.bound(r, hi);
      // A Max of 0 counts as not set: Min 5 with Max 0 passes here but is reported by
      // FirstRowMaxBelowMin.
      if (max > 0 && max < table.bound(r, lo)) return r;
    }
  return -1;
}

int FirstRowMaxBelowMin(const IntervalGridConfig& config, const IntervalTableAccess& table) {
  for (int r = 0; r < config.IntervalRows(); ++r)
    for (const auto& [lo, hi] : config.boundPairs)
      if (table.bound(r, hi) < table.bound(r, lo)) return r;
  return -1;
}

// Besides collecting rows, this clears levels in the owner's table, so calling it is not a pure
// check. It needs at least one bound pair in the configuration.
std::vector<int> RowsWithRecoveryWithoutLevel(const IntervalGridConfig& config, const IntervalTableAccess& table) {
  std::vector<int> rows;
  const auto [lo, hi] = config.RecoveryPair();
  for (int r = 0; r < config.IntervalRows(); ++r) {
    // One recovery bound of 1 or more is enough to make the row need a level.
    const bool recovery = table.bound(r, lo) >= 1 || table.bound(r, hi) >= 1;
    if (!recovery)
      table.setLevel(r, 0);
    else if (table.level(r) == 0)
      rows.push_back(r);
  }
  return rows;
}

}  // namespace kvt
