/*
 * Copies chosen lines of the archive in use, or of a personal archive, into the working archive,
 * and keeps the choices in a settings file. The builds and the personal copy all go through one
 * writer, which sets ArchiveDrawCount only after the new file has taken the old one's place. The
 * preview walks the same archive but only counts and collects dates. The settings are a fixed
 * sequence of values: saving and reading must follow the same order, and loading checks the bytes
 * whole before it parses them.
 */
#include "archive/search_settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "archive/archive_files.h"
#include "archive/draw_line.h"
#include "archive/line_source.h"
#include "archive/personal_archives.h"
#include "archive/statistics_archive.h"
#include "core/number_items.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "core/user_names.h"

namespace fs = std::filesystem;

namespace kvt {

ArchiveYears ReadArchiveYears(const std::filesystem::path& path, int most) {
  ArchiveYears out;
  // The start is tested first because substr throws when it lies past the end; a line too short
  // gives empty text instead, so years keeps one entry a line.
  auto part = [](std::string_view line, std::size_t start, std::size_t length) {
    return start >= line.size() ? std::string() : std::string(line.substr(start, length));
  };
  LineSource in(path);
  std::string_view line;
  while (in.Next(line)) {
    ++out.lines;
    if (out.lines > most) break;
    out.years.push_back(part(line, 24, 4));
    out.lastDate = part(line, 18, 10);
  }
  return out;
}

namespace {

// Val of a fixed field of a line: blanks, a sign, digits; 0 when none.
int FieldValue(std::string_view line, std::size_t start, std::size_t len) {
  if (start >= line.size()) return 0;
  std::string_view f = line.substr(start, len);
  std::size_t i = 0;
  while (i < f.size() && f[i] == ' ') ++i;
  bool neg = false;
  if (i < f.size() && (f[i] == '-' || f[i] == '+')) neg = f[i++] == '-';
  int v = 0;
  // Stops at the first character that is no digit, so "7x" gives 7 and "x7" gives 0. The fields
  // asked for are at most four characters wide, too short to overflow an int.
  for (; i < f.size() && f[i] >= '0' && f[i] <= '9'; ++i) v = v * 10 + (f[i] - '0');
  return neg ? -v : v;
}

std::string_view Sub(std::string_view s, std::size_t start, std::size_t len) {
  return start >= s.size() ? std::string_view{} : s.substr(start, len);
}

// The date fields of a draw line: columns 19-28, day 19-20, month 22-23,
// year 25-28.
struct LineDate {
  // These are views into the line, not copies; text needed after the next line is read must go
  // into a string first, as previousMonth and firstDate do.
  std::string_view text, monthText;
  int day, month, year;
};
LineDate DateOf(std::string_view line) {
  return {Sub(line, 18, 10), Sub(line, 21, 2), FieldValue(line, 18, 2), FieldValue(line, 21, 2),
          FieldValue(line, 24, 4)};
}

// The weekday and month filters, shared by the build and the preview.
bool PassesWeekdayAndMonth(const LineDate& d, const SearchSettings& st) {
  // The weekday is asked only of a valid date, since WeekdayOf checks nothing itself. An
  // impossible date is not dropped for that: 15/13/2020 passes both filters, having neither a
  // weekday nor a month box to look up.
  if (IsValidDate(d.day, d.month, d.year) && !st.WeekdayOn[WeekdayOf(d.day, d.month, d.year)])
    return false;
  if (d.month >= 1 && d.month <= 12 && !st.MonthOn[d.month]) return false;
  return true;
}

// Writes the working archive line by line; it replaces the old one only
// once whole, and on failure ArchiveDrawCount follows the file that stays.
class WorkingArchiveWriter {
 public:
  explicit WorkingArchiveWriter(ProgramState& s) : s_(s), f_(s.Path(kWorkingArchive)) {}
  void Add(std::string_view line) {
    f_.Write(line.substr(0, std::min<std::size_t>(line.size(), kDrawLineLength)));
    f_.Write("\r\n");
    ++lines_;
  }
  std::int32_t Lines() const { return lines_; }
  bool Commit() {
    if (f_.Commit() != WriteResult::Ok) {
      CountWorkingDraws(s_);
      return false;
    }
    // Set only once the file is in place, so that count and file agree. It counts every line
    // added, whether or not the line holds a draw.
    s_.archive.ArchiveDrawCount = lines_;
    return true;
  }

 private:
  ProgramState& s_;
  ReplacingFile f_;
  std::int32_t lines_ = 0;
};

// Strict number item of the settings file: sign, digits, optional decimals.
bool ParseSettingsValue(std::string_view tok, std::int32_t& out) {
  std::size_t i = 0;
  if (i < tok.size() && (tok[i] == '-' || tok[i] == '+')) ++i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < tok.size(); ++i) {
    if (tok[i] >= '0' && tok[i] <= '9') {
      ++digits;
    } else if (tok[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Digits on both sides of the point count together, so ".5" passes and "." or "-" does not. Up
  // to 15 digits a whole number is held exactly by a double.
  if (digits == 0 || digits > 15) return false;
  double v = Val(tok);
  long long r = RoundHalfEven(v);
  // The range is tested on the 64-bit value, before the narrowing could change it.
  if (r < INT32_MIN || r > INT32_MAX) return false;
  out = static_cast<std::int32_t>(r);
  return true;
}

// Splits its own copy of the bytes into values, moving forward only. Separators in a row count as
// one, so "1,,0" gives 1 and 0, with no empty value between. When Next returns false, `v` keeps
// what it held.
class SettingsTokens {
 public:
  explicit SettingsTokens(std::string bytes) : b_(std::move(bytes)) {}
  // False at the end of the file or at a value that is not a number.
  bool Next(std::int32_t& v) {
    auto sep = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; };
    while (p_ < b_.size() && sep(b_[p_])) ++p_;
    if (p_ >= b_.size()) return false;
    std::size_t start = p_;
    while (p_ < b_.size() && !sep(b_[p_])) ++p_;
    return ParseSettingsValue(std::string_view(b_).substr(start, p_ - start), v);
  }

 private:
  std::string b_;
  std::size_t p_ = 0;
};

}  // namespace

int WeekdayOf(int day, int month, int year) {
  // Days from 1970-01-01 (a Thursday) by the civil-calendar formula.
  long y = year - (month <= 2 ? 1 : 0);
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  // The year is taken to begin in March, so the leap day falls at its end and shifts no other
  // month: 1 March is day 0, 1 April 31, 1 May 61.
  long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  long days = era * 146097 + doe - 719468;
  // Adding 7 keeps the remainder from going negative before 1970. Day 0 gives 3, returned as 4
  // (Thursday); day -1 gives 2, returned as 3 (Wednesday).
  long wd = ((days % 7) + 7 + 3) % 7;  // Monday 0
  return static_cast<int>(wd) + 1;
}

// Both ends of the range are included and count lines from 1. When nothing passes, the commit
// still happens, leaving an empty working archive and a count of 0.
bool BuildWorkingArchive(ProgramState& s, const SearchSettings& st) {
  WorkingArchiveWriter out(s);
  LineSource in(s.Path(kArchiveInUse));
  std::string_view line;
  std::int64_t j = 0;
  int ordinal = 0;
  std::string previousMonth;
  while (in.Next(line)) {
    ++j;
    std::string_view l = line.substr(0, std::min<std::size_t>(line.size(), kDrawLineLength));
    if (j > st.LastDraw) break;
    if (j < st.FirstDraw) continue;
    LineDate d = DateOf(l);
    // The ordinal counts the draws of the month from its first draw of the
    // range, before any filter.
    if (d.monthText != previousMonth) {
      ordinal = 1;
      previousMonth = d.monthText;
    } else {
      ++ordinal;
    }
    // DayOn is indexed here by the draw's place in its month, not by its date: if the range opens
    // on 15 March, that draw is number 1. Places above 31 have no box and pass.
    if (ordinal >= 1 && ordinal <= 31 && !st.DayOn[ordinal]) continue;
    if (!PassesWeekdayAndMonth(d, st)) continue;
    out.Add(l);
  }
  return out.Commit();
}

bool BuildWorkingArchiveAll(ProgramState& s) {
  WorkingArchiveWriter out(s);
  LineSource in(s.Path(kArchiveInUse));
  std::string_view line;
  while (in.Next(line)) out.Add(line);
  return out.Commit();
}

SelectionPreview CountSelectedDraws(const ProgramState& s, const SearchSettings& st) {
  SelectionPreview p;
  LineSource in(s.Path(kArchiveInUse));
  std::string_view line;
  std::int64_t i = 0;
  bool firstSeen = false, reachedLast = false;
  std::string lastDate;
  while (in.Next(line)) {
    ++i;
    // The draw at LastDraw ends the walk and supplies its date without being counted: a range of
    // 10 to 20 counts at most the ten draws 10 to 19.
    if (i >= st.LastDraw) {
      p.lastDateText = std::string(Sub(line, 18, 10));
      reachedLast = true;
      p.lastDrawRead = true;
      break;
    }
    if (i < st.FirstDraw) {
      lastDate = std::string(Sub(line, 18, 10));
      continue;
    }
    lastDate.clear();
    LineDate d = DateOf(line);
    if (!firstSeen) {
      p.firstDate = std::string(d.text);
      firstSeen = true;
    }
    if (d.day >= 1 && d.day <= 31 && !st.DayOn[d.day]) continue;
    if (!PassesWeekdayAndMonth(d, st)) continue;
    ++p.count;
  }
  // Past the end of the archive: the last line's date only when that line
  // lies before the range.
  if (!reachedLast) p.lastDateText = lastDate;
  return p;
}

bool UsePersonalArchive(ProgramState& s, const std::string& name, std::string* notice) {
  if (notice) notice->clear();
  // Returns before the writer exists, so an empty name leaves the working archive and its count
  // alone.
  if (name.empty()) return true;
  WorkingArchiveWriter out(s);
  std::string firstNoDraw;
  long long noDraw = 0, firstNoDrawLine = 0;
  if (IsValidUserFileName(name)) {
    LineSource in(s.Path("zemo\\" + name + ".cna"));
    std::string_view line;
    std::array<std::uint8_t, 5> numbers{};
    // The limit is tested before reading, so no line is taken from the file and then dropped.
    while (out.Lines() < kPersonalArchiveMaxLines && in.Next(line)) {
      out.Add(line);
      // The count rises only for lines without a draw, and the body runs for the first of them. As
      // the line is already added, Lines() is its number counted from 1.
      if (!DrawNumbersOfLine(line, numbers) && noDraw++ == 0) {
        firstNoDrawLine = static_cast<long long>(out.Lines());
        firstNoDraw.assign(line);
      }
    }
  }
  const bool written = out.Commit();
  // Told in place of the damaged line notice, because in such a text the form of the whole file is
  // the cause, not one line. No notice is given when the commit failed.
  if (written && notice && noDraw > 0 && FileIsTwoByteText(s.Path("zemo\\" + name + ".cna")))
    *notice = "L'archivio " + PersonalArchiveShownName(name) + " " + kTwoByteText + ": le sue righe non sono estrazioni.";
  else if (written && notice && noDraw > 0)
    *notice = DamagedArchiveLineNotice(PersonalArchiveShownName(name), firstNoDrawLine, firstNoDraw,
                                       DamagedLineEffect::CountedWithoutNumbers, noDraw);
  return written;
}

std::vector<std::string> ListPersonalArchives(const ProgramState& s) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error code forms do not throw: a missing folder gives an empty list, and an error on the
  // way ends it with the names found so far.
  for (fs::directory_iterator it(s.Path("zemo"), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string name = it->path().filename().string();
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The length is tested before the ending is cut out, as size() - 4 would wrap round on a
    // shorter name; a file called just ".cna" is left out too.
    if (lower == "archivio2.cna" || lower.size() <= 4 || lower.substr(lower.size() - 4) != ".cna")
      continue;
    names.push_back(name.substr(0, name.size() - 4));
  }
  auto lowerOf = [](std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  std::sort(names.begin(), names.end(),
            [&](const std::string& a, const std::string& b) { return lowerOf(a) < lowerOf(b); });
  return names;
}

std::string SearchSettingsDamage(const std::string& bytes) {
  if (std::string nul = NulBytesDamage(bytes); !nul.empty()) return nul;
  const std::vector<std::string_view> lines = SplitFileLines(bytes);
  if (lines.size() != static_cast<std::size_t>(kSearchSettingsLines) &&
      lines.size() != static_cast<std::size_t>(kOlderSearchSettingsLines))
    return LineCountDamage(lines.size(), kSearchSettingsLines);
  // back() needs bytes that are not empty, which the line count just tested ensures.
  if (bytes.back() != '\n') return kLastLineCut;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::size_t n = k + 1;
    const char* what = n <= 50 ? "non è una casella (0 o 1)" : n <= 52 ? "non è una scelta" : "non è un concorso";
    const long long lo = n <= 50 ? 0 : n <= 52 ? -1 : 0;
    const long long hi = n <= 52 ? 1 : kLongMax;
    if (!LineHoldsNumbers(lines[k], 1, lo, hi)) return LineDamage(n, what, lines[k]);
  }
  return {};
}

std::string SearchSettingsDamage(const ProgramState& s) {
  TextReader file;
  if (!file.Open(s.Path(kSearchSettingsFile))) return {};
  return SearchSettingsDamage(file.Bytes());
}

std::string LoadSearchSettings(const ProgramState& s, SearchSettings& st) {
  TextReader file;
  if (!file.Open(s.Path(kSearchSettingsFile))) return {};
  std::string damage = SearchSettingsDamage(file.Bytes());
  if (!damage.empty()) return damage;
  // Reached only when the check found nothing, on the same bytes, so a damaged file cannot leave
  // `st` half changed.
  ReadSearchSettingsFrom(file.Bytes(), st);
  // Neither option chosen (the file ends before them) reads as every draw,
  // as a whole file saying so does: what is saved then reads back the same.
  if (!st.AllDrawsChosen && !st.SelectionChosen) st.AllDrawsChosen = true;
  return {};
}

void ReadSearchSettingsFrom(const std::string& bytes, SearchSettings& st) {
  SettingsTokens t(bytes);
  std::int32_t v;
  for (int m = 1; m <= 12; ++m) {
    if (!t.Next(v)) return;
    st.MonthOn[m] = v != 0;
  }
  for (int d = 1; d <= 31; ++d) {
    if (!t.Next(v)) return;
    st.DayOn[d] = v != 0;
  }
  for (int w = 1; w <= 7; ++w) {
    if (!t.Next(v)) return;
    st.WeekdayOn[w] = v != 0;
  }
  std::int32_t o1, o2;
  // Both choices are read before either is stored. A file of the 50 filters alone ends here, and
  // choices and range keep their values.
  if (!t.Next(o1) || !t.Next(o2)) return;
  // A choice above 1 counts as not chosen, any negative one as chosen: 2 and -1 give the
  // selection, 2 and 0 give every draw.
  if (o1 > 1) o1 = 0;
  if (o2 > 1) o2 = 0;
  if (o1 == 0 && o2 == 0) o1 = 1;
  st.AllDrawsChosen = o1 != 0;
  st.SelectionChosen = o2 != 0;
  if (!t.Next(v)) return;
  st.FirstDraw = v;
  if (!t.Next(v)) return;
  st.LastDraw = v;
}

bool SaveSearchSettings(const ProgramState& s, const SearchSettings& st) {
  TextWriter w;
  // One value a line, in the order ReadSearchSettingsFrom takes them: 12 + 31 + 7 + 2 + 2 makes
  // the 54 lines that the check expects. A change here must be made in all three.
  for (int m = 1; m <= 12; ++m) w.Number(st.MonthOn[m] ? 1 : 0).EndLine();
  for (int d = 1; d <= 31; ++d) w.Number(st.DayOn[d] ? 1 : 0).EndLine();
  for (int k = 1; k <= 7; ++k) w.Number(st.WeekdayOn[k] ? 1 : 0).EndLine();
  // Neither option chosen is saved as every draw, which is how it reads back.
  w.Number(st.AllDrawsChosen || !st.SelectionChosen ? -1 : 0).EndLine();
  w.Number(st.SelectionChosen ? -1 : 0).EndLine();
  w.Number(st.FirstDraw).EndLine();
  w.Number(st.LastDraw).EndLine();
  return WriteFileReplacing(s.Path(kSearchSettingsFile), w.Bytes()) == WriteResult::Ok;
}

}  // namespace kvt
