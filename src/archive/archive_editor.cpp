/*
 * Turns lines of the archive in use into editor rows and back. Loading makes rows of the newest
 * lines only and remembers how many older ones it left out and the text of the last; saving copies
 * those from the file again, checks that text and puts the rows behind them. Delays run from row
 * to row, so rows stay oldest first and a new draw, once through CheckNewDraw, goes at the end.
 */
#include "archive/archive_editor.h"

#include <algorithm>
#include <cmath>

#include "archive/archive_files.h"
#include "archive/archive_system.h"
#include "archive/download_merge.h"
#include "archive/line_source.h"
#include "archive/startup_statistics.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"

namespace kvt {

namespace {

std::string FitTo(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

std::string Sub(std::string_view s, std::size_t start, std::size_t len) {
  return start >= s.size() ? std::string() : std::string(s.substr(start, len));
}

std::string TwoDigits(long long v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

std::array<int, 5> RowNumbers(const std::string& t) {
  std::array<int, 5> n{};
  for (std::size_t k = 0; k < 5; ++k) {
    const std::string f = Sub(t, 3 * k, 2);
    const double v = Val(f);
    // In "05-12-20-33-41" the fields start at 0, 3, 6, 9 and 12. A value outside 0 to 55 becomes
    // 0, which keeps every result a valid index into the 56 flags of RunningDelaysAfter.
    n[k] = (v >= 0 && v <= 55) ? static_cast<int>(v) : 0;
  }
  return n;
}

void LoadArchiveEditorGrid(const ProgramState& s, EditorArchive& a) {
  a = EditorArchive{};
  const long long n = CountFileLines(s.Path(kArchiveInUse));
  const long long skip = n > kEditorMaxRows ? n - kEditorMaxRows : 0;
  LineSource in(s.Path(kArchiveInUse));
  std::string_view line;
  long long i = 0;
  RunningDelayTable delays;
  a.rows.reserve(static_cast<std::size_t>(n - skip));
  while (in.Next(line)) {
    ++i;
    if (i <= skip) {
      if (i == skip) a.EditorSaveMarker = std::string(line);
      continue;
    }
    EditorRow r;
    r.date = Sub(line, 18, 10);
    r.numbers = Sub(line, 0, 14);
    r.values = ComputeDrawValues(RowNumbers(r.numbers), delays);
    a.rows.push_back(std::move(r));
  }
  a.keptLines = std::min(skip, i);
}

std::vector<EditorArchiveDamage> ArchiveEditorDamage(const ProgramState& s) {
  std::vector<EditorArchiveDamage> out;
  const char* chosen = s.archive.ArchiveChoice == 1 ? kArchive1300 : s.archive.ArchiveChoice == 2 ? kArchive2030 : nullptr;
  for (const char* file : {kArchiveInUse, chosen}) {
    if (!file) continue;
    std::vector<DrawNumbers> draws;
    DrawLineFaults faults;
    // A file that cannot be opened is the editor's own refusal, not this one.
    if (!ReadDrawNumbers(s.Path(file), draws, &faults)) continue;
    if (std::string words = DrawLineFaultWords(faults); !words.empty())
      out.push_back({file, std::move(words), faults.twoByte});
  }
  return out;
}

bool CheckNewDraw(const NewDrawFields& f, EditorRow& row, std::array<int, 5>& numbers) {
  const double day = Val(f.date[0]), month = Val(f.date[1]), year = Val(f.date[2]);
  if (day < 1 || day > 31) return false;
  if (month < 1 || month > 12) return false;
  // A year of five digits would not fit the ten characters of the date.
  if (year < 1000 || year > 9999) return false;
  std::array<double, 5> v{};
  for (std::size_t k = 0; k < 5; ++k) {
    v[k] = Val(f.numbers[k]);
    if (v[k] < 1 || v[k] > 55) return false;
  }
  // The order is tested on the rounded values because those are stored: 7 followed by 7 is
  // refused, so no number occurs twice. The row and numbers are written only after this check, so
  // a refused draw leaves them untouched.
  for (std::size_t k = 1; k < 5; ++k)
    if (RoundHalfEven(v[k]) <= RoundHalfEven(v[k - 1])) return false;
  row.date = TwoDigits(RoundHalfEven(day)) + "-" + TwoDigits(RoundHalfEven(month)) + "-" +
             std::to_string(RoundHalfEven(year));
  row.numbers.clear();
  for (std::size_t k = 0; k < 5; ++k) {
    numbers[k] = static_cast<int>(RoundHalfEven(v[k]));
    if (k) row.numbers += "-";
    row.numbers += TwoDigits(numbers[k]);
  }
  return true;
}

RunningDelayTable RunningDelaysAfter(const std::vector<EditorRow>& rows) {
  RunningDelayTable d;
  for (const EditorRow& r : rows) {
    const std::array<int, 5> n = RowNumbers(r.numbers);
    std::array<bool, 56> drawn{};
    for (int x : n) drawn[static_cast<std::size_t>(x)] = true;
    // Flag 0 collects the fields that held no number, and starting at 1 leaves it out. A number
    // drawn and then absent from three rows stands at 3.
    for (int m = 1; m <= 55; ++m) d[m] = drawn[static_cast<std::size_t>(m)] ? 0 : d[m] + 1;
  }
  return d;
}

void AddDraw(EditorArchive& a, EditorRow row, const std::array<int, 5>& numbers) {
  RunningDelayTable d = RunningDelaysAfter(a.rows);
  row.values = ComputeDrawValues(numbers, d);
  a.rows.push_back(std::move(row));
}

std::string EditorRowLine(const EditorRow& row) {
  // Numbers of 14 characters, 4 blanks and a date of 10 make 28, which puts the date at position
  // 18, where LoadArchiveEditorGrid reads it.
  return Trim(FitTo(Trim(row.numbers), 14) + "    " + FitTo(Trim(row.date), 10));
}

SaveArchiveResult SaveArchive(ProgramState& s, const EditorArchive& a) {
  std::string out;
  if (a.keptLines > 0) {
    // Exactly the lines left out of the grid at loading, and only while the
    // file still ends them with the same line: otherwise draws would be lost.
    LineSource in(s.Path(kArchiveInUse));
    std::string_view line;
    std::string last;
    long long i = 0;
    while (i < a.keptLines && in.Next(line)) {
      ++i;
      out.append(line).append("\r\n");
      if (i == a.keptLines) last = std::string(line);
    }
    if (in.Failed()) return SaveArchiveResult::WriteFailed;
    if (i < a.keptLines || last != a.EditorSaveMarker) return SaveArchiveResult::ArchiveChanged;
  }
  for (const EditorRow& r : a.rows) out.append(EditorRowLine(r)).append("\r\n");
  // The archive in use, its copy, the 13:00 or 20:30 archive it came from
  // and the archive as a system are replaced together or not at all.
  const char* target = s.archive.ArchiveChoice == 1 ? kArchive1300 : s.archive.ArchiveChoice == 2 ? kArchive2030 : nullptr;
  ReplacingSet set;
  bool written = set.AddBytes(s.Path(kArchiveScratch), out) && set.AddBytes(s.Path(kArchiveInUse), out);
  if (written && target) written = set.AddBytes(s.Path(target), out);
  std::size_t at = 0;
  // Gives the lines of out one at a time. Each was added with its CR LF, so the find succeeds for
  // every line; the views point into out, which must not change while they are in use.
  auto nextLine = [&](std::string_view& line) {
    if (at >= out.size()) return false;
    std::size_t e = out.find("\r\n", at);
    line = std::string_view(out).substr(at, e - at);
    at = e + 2;
    return true;
  };
  // The system is built from out, not with BuildArchiveSystem, which reads the archive on disk:
  // that one is still the old one until Commit.
  if (written) written = AddArchiveSystem(set, s, nextLine);
  if (!written || set.Commit() != WriteResult::Ok) return SaveArchiveResult::WriteFailed;
  return SaveArchiveResult::Saved;
}

std::array<int, 6> ChartBarHeights(const std::array<std::int32_t, 6>& counts) {
  std::array<int, 6> h{};
  // With a largest count of 10, a count of 5 gives 5 * 1.1 / 10 * 1000 = 550. If no count is
  // positive all bars stay 0, and nothing is divided by zero.
  const std::int32_t m = *std::max_element(counts.begin(), counts.end());
  if (m <= 0) return h;
  for (std::size_t v = 0; v < 6; ++v)
    if (counts[v] > 0) h[v] = static_cast<int>(RoundHalfEven(counts[v] * 1.1 / m * 1000.0));
  return h;
}

}  // namespace kvt
