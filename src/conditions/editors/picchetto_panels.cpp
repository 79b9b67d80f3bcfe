/*
 * Carries a picchetto panel between the program's fixed condition tables, a panel in memory and a
 * text file. The two table functions mirror each other, and so do writing and reading the file,
 * which must agree on the order of values: count and activation, then the bounds and levels of all
 * entries, then all their numbers, then all their modes. Reading checks the values on the way and
 * hands over a panel only when it is complete. User-chosen names become paths through a separate
 * check that keeps the program's own names reserved.
 */
#include "conditions/editors/picchetto_panels.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/program_folder.h"
#include "core/state/conditions_state.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "core/user_names.h"

namespace kvt {

namespace {

constexpr int kPicchettoSumCondition = 143;
constexpr int kMaxEntries = 55;
constexpr int kMaxLevel = 40;
constexpr int kMaxMode = 10;
// The count's item is padded so that the flag starts at column 15.
constexpr std::size_t kFlagColumn = 14;

// Line ends count like blanks and commas, so reading depends on the order of the values and not on
// how they are spread over lines.
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }

// Hands out the numbers of a text one after another. False means either the end of the text or a
// token that is no number; `ReadPanelFile` gives up in both cases.
class ValueReader {
 public:
  explicit ValueReader(std::string_view bytes) : bytes_(bytes) {}
  bool Next(Long& value) {
    while (pos_ < bytes_.size() && IsSeparator(bytes_[pos_])) ++pos_;
    if (pos_ >= bytes_.size()) return false;
    std::size_t end = pos_;
    while (end < bytes_.size() && !IsSeparator(bytes_[end])) ++end;
    std::string_view token = bytes_.substr(pos_, end - pos_);
    pos_ = end;
    // `from_chars` accepts a minus sign but no plus, so a leading plus is taken off first: "+12"
    // reads as 12.
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The whole token must be used up, so "12x" fails instead of reading as 12; a number too large
    // for the type fails too.
    return ec == std::errc() && ptr == token.data() + token.size();
  }
  // The next value, which must lie in lo..hi.
  bool NextIn(Long lo, Long hi, Long& value) { return Next(value) && value >= lo && value <= hi; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace

PicchettoPanel PanelOfTables(const ConditionsState& c) {
  PicchettoPanel p;
  p.activation = c.ConditionActive[kPicchettoSumCondition];
  // The stored count is held to 0..55 before it drives the loop, which keeps the table indexes in
  // range. The tables count from 1, the panel's arrays from 0.
  const int count = std::clamp<Long>(c.PicchettoSumCount, 0, kMaxEntries);
  for (int e = 1; e <= count; ++e) {
    PicchettoSumEntry entry;
    for (int r = 1; r <= 5; ++r) {
      for (int b = 1; b <= 4; ++b)
        entry.bounds[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(b - 1)] = c.PicchettoSumRanges(e, r, b);
      entry.levels[static_cast<std::size_t>(r - 1)] = c.PicchettoSumLevels(e, r);
    }
    for (int n = 1; n <= 55; ++n) entry.numbers[static_cast<std::size_t>(n - 1)] = c.PicchettoSumNumbers(e, n);
    entry.mode = c.PicchettoSumMode[e];
    p.entries.push_back(entry);
  }
  return p;
}

void SetTablesToPanel(ConditionsState& c, const PicchettoPanel& panel) {
  // The tables are cleared first so that nothing of a longer earlier panel stays behind the new
  // entries.
  c.PicchettoSumRanges.Fill(0);
  c.PicchettoSumLevels.Fill(0);
  c.PicchettoSumNumbers.Fill(0);
  c.PicchettoSumMode.Fill(0);
  // Entries past the 55th are dropped, and the count stored at the end is the reduced one.
  const int count = std::min<int>(static_cast<int>(panel.entries.size()), kMaxEntries);
  for (int e = 1; e <= count; ++e) {
    const PicchettoSumEntry& entry = panel.entries[static_cast<std::size_t>(e - 1)];
    for (int r = 1; r <= 5; ++r) {
      for (int b = 1; b <= 4; ++b)
        c.PicchettoSumRanges(e, r, b) = entry.bounds[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(b - 1)];
      c.PicchettoSumLevels(e, r) = entry.levels[static_cast<std::size_t>(r - 1)];
    }
    for (int n = 1; n <= 55; ++n) c.PicchettoSumNumbers(e, n) = entry.numbers[static_cast<std::size_t>(n - 1)];
    c.PicchettoSumMode[e] = entry.mode;
  }
  c.PicchettoSumCount = count;
}

std::string PanelFileBytes(const PicchettoPanel& panel) {
  TextWriter w;
  std::string first = NumberItem(static_cast<long long>(panel.entries.size()));
  // A short item is filled up with blanks, a longer one is not cut. The reader skips the padding
  // as separators.
  if (first.size() < kFlagColumn) first.resize(kFlagColumn, ' ');
  w.Text(first).Number(panel.activation).EndLine();
  // Each entry gives 25 lines here, five times four bounds and a level, so with two entries 50
  // lines come before the first number.
  for (const PicchettoSumEntry& e : panel.entries)
    for (int r = 0; r < 5; ++r) {
      for (Long b : e.bounds[static_cast<std::size_t>(r)]) w.Number(b).EndLine();
      w.Number(e.levels[static_cast<std::size_t>(r)]).EndLine();
    }
  // The numbers form a block of their own after the bounds of all entries; `ReadPanelFile` runs
  // its loops in the same order.
  for (const PicchettoSumEntry& e : panel.entries)
    for (Byte n : e.numbers) w.Number(n).EndLine();
  for (const PicchettoSumEntry& e : panel.entries) w.Number(e.mode).EndLine();
  return w.Bytes();
}

WriteResult WritePanelFile(const std::filesystem::path& path, const PicchettoPanel& panel) {
  return WriteFileReplacing(path, PanelFileBytes(panel));
}

bool ReadPanelFile(const std::filesystem::path& path, PicchettoPanel& panel, std::string& why) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) {
    why = "Impossibile leggere il file " + path.filename().string() + ".";
    return false;
  }
  const std::string damaged = "Il file " + path.filename().string() + " non e un quadro picchetto valido.";
  // Looked for before any parsing, so that this damage gets its own message instead of the general
  // one.
  if (const std::string nul = NulBytesDamage(bytes); !nul.empty()) {
    why = "Il file " + path.filename().string() + " " + nul + ".";
    return false;
  }
  ValueReader in(bytes);
  // Values are collected in a local panel, so the caller's stays as it was when the file turns out
  // to be damaged.
  PicchettoPanel p;
  Long count = 0;
  // The count is checked before it sizes the list, so a wrong one cannot ask for more than 55
  // entries.
  if (!in.NextIn(0, kMaxEntries, count) || !in.NextIn(0, 1, p.activation)) {
    why = damaged;
    return false;
  }
  p.entries.resize(static_cast<std::size_t>(count));
  Long v = 0;
  for (PicchettoSumEntry& e : p.entries)
    for (int r = 0; r < 5; ++r) {
      // Bounds may be any number the type can hold, negative ones included; the other values have
      // a fixed range.
      for (Long& b : e.bounds[static_cast<std::size_t>(r)])
        if (!in.Next(b)) return why = damaged, false;
      // The range is tested on the wide value, before the cast: 300 is refused here, while a cast
      // alone would turn it into 44.
      if (!in.NextIn(0, kMaxLevel, v)) return why = damaged, false;
      e.levels[static_cast<std::size_t>(r)] = static_cast<Byte>(v);
    }
  for (PicchettoSumEntry& e : p.entries)
    for (Byte& n : e.numbers) {
      if (!in.NextIn(0, 1, v)) return why = damaged, false;
      n = static_cast<Byte>(v);
    }
  for (PicchettoSumEntry& e : p.entries) {
    if (!in.NextIn(0, kMaxMode, v)) return why = damaged, false;
    e.mode = static_cast<Byte>(v);
  }
  // Reached only after every expected value was accepted; text after the last mode is not looked
  // at.
  panel = std::move(p);
  return true;
}

std::filesystem::path PanelPath(const std::filesystem::path& home, std::string_view name, std::string* why) {
  // A refused name gives an empty path, which the caller must test for before using it.
  if (!IsValidUserFileName(name, why)) return {};
  std::string lower(name);
  // The `unsigned char` parameter matters: `tolower` is undefined for the negative values a plain
  // `char` can have.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  // Compared in lower case, so "Picchetto" is refused as well; the path below keeps the name as it
  // was typed.
  if (lower == "picchetto" || lower == "salvpicchetto") {
    if (why) *why = "Il nome " + std::string(name) + " e riservato ai file del programma.";
    return {};
  }
  return ResolvePath(home, "picchetto\\" + std::string(name) + ".txt");
}

}  // namespace kvt
