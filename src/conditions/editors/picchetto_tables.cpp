/*
 * Reads, writes, compacts and fills the ten picchetti held in PicchettoTable(p, n). ReadPicchetti
 * parses through NextWholeNumber into a buffer and touches the table at the end;
 * PicchettiFileBytes produces the layout it reads back. CompactPicchetti changes the places of the
 * picchetti, so its result has to go to FollowMovedPicchetti before the entries' modes are used
 * again. For a generated fill, PicchettoArchiveStatistics turns the working archive into
 * statistics per number and PicchettoTextsOf turns those into cell texts.
 */
#include "conditions/editors/picchetto_tables.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "archive/archive_files.h"
#include "archive/statistics_archive.h"
#include "archive/value_statistics.h"
#include "conditions/editors/interval_ranges.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "core/user_files.h"

namespace kvt {

namespace {

constexpr int kNumbers = 55;
// Values per line of a picchetto: five lines of ten, one of five.
constexpr int kLineLengths[6] = {10, 10, 10, 10, 10, 5};
// A generated or typed text counts up to this many characters.
constexpr std::size_t kTextBuffer = 7;

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }

// End means that nothing but separators was left. NotANumber covers a token with foreign
// characters as well as a whole number too large for Long.
enum class Token { End, Number, NotANumber };

// The next value of the text; `start` gets where its text begins.
Token NextWholeNumber(std::string_view bytes, std::size_t& pos, Long& value, std::size_t& start) {
  while (pos < bytes.size() && IsSeparator(bytes[pos])) ++pos;
  if (pos >= bytes.size()) return Token::End;
  start = pos;
  std::size_t end = pos;
  while (end < bytes.size() && !IsSeparator(bytes[end])) ++end;
  std::string_view token = bytes.substr(pos, end - pos);
  // Moved past the token before it is judged, so the next call goes on behind it whatever the
  // result.
  pos = end;
  // from_chars accepts a minus sign but no plus sign, so a leading "+" is taken off here.
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  // The whole token must be used up: "12a" and "7.5" leave characters over and are refused, while
  // an overflow shows in `ec`.
  return ec == std::errc() && ptr == token.data() + token.size() ? Token::Number : Token::NotANumber;
}

}  // namespace

std::string ReadPicchetti(const std::filesystem::path& path, ConditionsState& c) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return {};
  if (std::string nul = NulBytesDamage(bytes); !nul.empty()) return nul;
  // The ten picchetti are taken only once every value has read.
  std::array<Long, kPicchettoCount * kNumbers> values{};
  std::size_t pos = 0;
  std::size_t read = 0;
  const auto lineOf = [&bytes](std::size_t at) {
    return 1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  };
  // Stops after 550 values; text behind them is not parsed, though the file's last character is
  // still checked below.
  for (; read < values.size(); ++read) {
    Long v = 0;
    std::size_t start = 0;
    const Token token = NextWholeNumber(bytes, pos, v, start);
    if (token == Token::End) break;
    if (token == Token::NotANumber) {
      const std::size_t line = lineOf(start);
      const std::size_t from = bytes.rfind('\n', start) == std::string::npos ? 0 : bytes.rfind('\n', start) + 1;
      std::string text = bytes.substr(from, bytes.find_first_of("\r\n", from) - from);
      return LineDamage(line, "non è un numero intero", text);
    }
    values[read] = v;
  }
  // A number cut short, such as "74" left of "745", still parses, so the missing line end is what
  // betrays it. Tested before the count, so that a file cut in mid-line is reported as cut and not
  // as short.
  if (!bytes.empty() && bytes.back() != '\n') return kLastLineCut;
  if (read < values.size())
    return std::to_string(read) + " valori invece di " + std::to_string(values.size());
  // The buffer runs picchetto after picchetto: p = 2, n = 3 is at index 55 + 2 = 57.
  for (int p = 1; p <= kPicchettoCount; ++p)
    for (int n = 1; n <= kNumbers; ++n)
      c.PicchettoTable(p, n) = values[static_cast<std::size_t>((p - 1) * kNumbers + n - 1)];
  return {};
}

std::string PicchettiFileBytes(const ConditionsState& c) {
  TextWriter w;
  for (int p = 1; p <= kPicchettoCount; ++p) {
    // `n` runs on across the six lines, so the second line starts at number 11 and the sixth holds
    // 51..55.
    int n = 1;
    for (int length : kLineLengths) {
      for (int k = 0; k < length; ++k, ++n) w.Number(c.PicchettoTable(p, n));
      w.EndLine();
    }
  }
  return w.Bytes();
}

WriteResult WritePicchetti(const std::filesystem::path& path, const ConditionsState& c) {
  return WriteFileReplacing(path, PicchettiFileBytes(c));
}

// Values of 0 or below do not fill a picchetto: one holding nothing but negatives counts as empty,
// and CompactPicchetti zeroes it.
bool IsPicchettoEmpty(const ConditionsState& c, int picchetto) {
  for (int n = 1; n <= kNumbers; ++n)
    if (c.PicchettoTable(picchetto, n) > 0) return false;
  return true;
}

// With picchetti 2 and 4 filled and the others empty, 2 goes to place 1 and 4 to place 2, and the
// result is {3, 1, 3, 2, 3, 3, 3, 3, 3, 3}.
std::array<int, kPicchettoCount> CompactPicchetti(ConditionsState& c) {
  std::array<int, kPicchettoCount> moved{};
  std::array<bool, kPicchettoCount> empty{};
  int filled = 0;
  for (int p = 1; p <= kPicchettoCount; ++p) {
    empty[static_cast<std::size_t>(p - 1)] = IsPicchettoEmpty(c, p);
    if (!empty[static_cast<std::size_t>(p - 1)]) moved[static_cast<std::size_t>(p - 1)] = ++filled;
  }
  // With ten filled picchetti this is 11, but then no element of the result takes it.
  const int firstEmptyPlace = filled + 1;
  // Stable move to the front; the places left behind become zeros.
  for (int p = 1; p <= kPicchettoCount; ++p) {
    // 0 still marks an empty picchetto here, which is why the first empty place is entered only
    // after the move. `to` is never above p, so going upward writes to a place that was empty or
    // has already been vacated.
    const int to = moved[static_cast<std::size_t>(p - 1)];
    if (to == 0 || to == p) continue;
    for (int n = 1; n <= kNumbers; ++n) {
      c.PicchettoTable(to, n) = c.PicchettoTable(p, n);
      c.PicchettoTable(p, n) = 0;
    }
  }
  // Also clears negative values left in empty picchetti, which the move loop skips.
  for (int p = filled + 1; p <= kPicchettoCount; ++p)
    for (int n = 1; n <= kNumbers; ++n) c.PicchettoTable(p, n) = 0;
  for (int p = 1; p <= kPicchettoCount; ++p)
    if (empty[static_cast<std::size_t>(p - 1)]) moved[static_cast<std::size_t>(p - 1)] = firstEmptyPlace;
  return moved;
}

// `moved` must come from the compaction just made and be applied once; a second pass would send
// the modes on again. With 2 and 4 filled, mode 4 becomes 2, and mode 1, which named an empty
// picchetto, becomes 3. Mode 0, the plain sum, stays.
void FollowMovedPicchetti(ConditionsState& c, const std::array<int, kPicchettoCount>& moved) {
  for (int e = 1; e <= 55; ++e) {
    const int mode = c.PicchettoSumMode[e];
    if (mode >= 1 && mode <= kPicchettoCount) c.PicchettoSumMode[e] = static_cast<Byte>(moved[static_cast<std::size_t>(mode - 1)]);
  }
}

std::string PicchettoValueText(Long hundredths) {
  // Widened first, because negating the lowest Long would overflow in its own type.
  const std::int64_t v = hundredths;
  if (v < 0) return "-" + BoundCellText(-v, 100);
  return BoundCellText(v, 100);
}

Long PicchettoTextValue(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // The sign is taken off here and applied at the end, so "-0,5" keeps it although its whole part
  // is 0, and gives -50.
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  // Capped while still 64 bits wide; the negative of the cap fits Long as well.
  const std::int64_t v = std::min<std::int64_t>(HundredthsOfText(text), std::numeric_limits<Long>::max());
  return static_cast<Long>(negative ? -v : v);
}

// Index n - 1 holds number n. A number without a statistic keeps the "0" filled in first.
std::array<std::string, 55> PicchettoTextsOf(std::span<const ValueStat> numberStats, PicchettoGeneration mode) {
  std::array<std::string, 55> texts;
  texts.fill("0");
  // A decimal text counts up to the edit buffer's length, then takes the
  // cell's form (two decimals, cut).
  const auto decimal = [](Currency v) {
    std::string t = CurrencyPlainText(v);
    // A text of 8 characters loses its last one before it is normalised. Counts and delays do not
    // pass through here and are not cut.
    if (t.size() > kTextBuffer) t.resize(kTextBuffer);
    return NormaliseNumberText(t);
  };
  for (const ValueStat& s : numberStats) {
    if (s.value < 1 || s.value > kNumbers) continue;
    std::string& t = texts[static_cast<std::size_t>(s.value - 1)];
    switch (mode) {
      case PicchettoGeneration::Usciti: t = std::to_string(s.count); break;
      case PicchettoGeneration::Frequenza: t = decimal(s.frequency); break;
      case PicchettoGeneration::Ritardo: t = std::to_string(s.delay); break;
      case PicchettoGeneration::RitardoMassimo: t = std::to_string(s.longest); break;
      case PicchettoGeneration::Ciclo: t = decimal(s.cycle); break;
    }
  }
  return texts;
}

bool PicchettoArchiveStatistics(const ProgramState& state, std::vector<ValueStat>& out, std::string& notice) {
  const std::int32_t n = std::max<std::int32_t>(0, state.archive.ArchiveDrawCount);
  const StatisticsArchiveRead archive = ReadStatisticsArchive(state.Path(kWorkingArchive), kWorkingArchive, n);
  // Handed over before the readable test, so the user gets the words on failure too; `out` is then
  // left as it was.
  notice = archive.notice;
  if (!archive.readable) return false;
  // A damaged line is a draw that brings no number out.
  std::vector<RowEntries> rows(archive.lines.size());
  for (std::size_t i = 0; i < archive.lines.size(); ++i) {
    // Skipped but not removed: its row stays at index i, so the draws after it keep their
    // positions.
    if (archive.lines[i].damaged) continue;
    for (int k = 0; k < 5; ++k) rows[i].e[k] = archive.lines[i].numbers[static_cast<std::size_t>(k)];
    rows[i].n = 5;
  }
  ValueStatisticsOptions options;
  options.lo = 1;
  options.hi = kNumbers;
  options.drawCount = n;
  out = ComputeValueStatistics(rows, options);
  return true;
}

}  // namespace kvt
