#include "reduced/pyramid/pyramid_scheme.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "core/number_items.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "core/user_files.h"

namespace kvt {

namespace {

// First cell of each row, nine cells to a row, so row r starts at 9(r - 1) + 1; entry 0 is a
// filler that lets rows count from 1.
constexpr int kRowStartCells[10] = {0, 1, 10, 19, 28, 37, 46, 55, 64, 73};

// A single-precision value as its own short text: 8.47f prints "8.47", not
// the digits of its double widening.
std::string StrSingle(float value) {
  char buf[32];
  // Seven significant digits drop the widening noise: 8.47f is about 8.470000267 as a double,
  // prints as 8.47 and is parsed back to the double nearest to that.
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  return StrReal(std::strtod(buf, nullptr));
}

std::string ColourText(double colour) { return StrReal(colour); }

std::vector<std::string> FileLines(const std::filesystem::path& path, bool& opened, std::size_t most) {
  std::vector<std::string> lines;
  TextReader r;
  opened = r.Open(path);
  if (!opened) return lines;
  std::string line;
  while (lines.size() < most && r.ReadLine(line)) lines.push_back(line);
  return lines;
}

}  // namespace

std::string PyramidSchemePath(const std::string& name) { return "piramide\\" + name + ".psc"; }

std::string PyramidSchemeBytes(const PyramidScheme& scheme) {
  int cells = 0, fixed = 0;
  for (int i = 1; i <= kPyramidCells; ++i) {
    // A fixed cell counts in both sums: 8 cells in play and 2 fixed give 10 and 2.
    // SchemeLinesDamage counts the same way and compares.
    cells += scheme.states[static_cast<std::size_t>(i)] >= 1;
    fixed += scheme.states[static_cast<std::size_t>(i)] == 2;
  }
  TextWriter w;
  w.Number(cells).Number(fixed).EndLine();
  w.Line(ColourText(scheme.inPlayColour));
  for (int i = 1; i <= kPyramidCells; ++i) w.Number(scheme.states[static_cast<std::size_t>(i)]).EndLine();
  for (int i = 1; i <= kPyramidCells; ++i) w.Line(scheme.captions[static_cast<std::size_t>(i)]);
  for (int i = 1; i <= kPyramidCells; ++i) w.Line(StrSingle(scheme.lefts[static_cast<std::size_t>(i)]));
  // Five fillers, copies of the last left edge, that readers step over.
  for (int k = 0; k < 5; ++k) w.Line(StrSingle(scheme.lefts[kPyramidCells]));
  for (double c : scheme.labelColours) w.Line(ColourText(c));
  w.Line(scheme.shareCaption);
  w.Line(ColourText(scheme.lineColour));
  w.Line(ColourText(scheme.quotaLabelColour));
  w.Line(ColourText(scheme.totalColour));
  for (std::uint8_t m : scheme.marks) w.Number(m).EndLine();
  w.Line(Str(scheme.tableIndex));
  w.Line(ColourText(scheme.gameNameColour));
  w.Line(ColourText(scheme.topTextColour));
  w.Line(scheme.topText);
  w.Line(ColourText(scheme.advertColour));
  for (const std::string& t : scheme.adverts) w.Line(t);
  return w.Bytes();
}

WriteResult WritePyramidSchemeFile(const std::filesystem::path& path, const PyramidScheme& scheme) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  return WriteFileReplacing(path, PyramidSchemeBytes(scheme));
}

namespace {

// A number line as the writer leaves it: the number alone (an exponent form
// too, as a very small or large value prints).
std::optional<double> SchemeNumber(std::string_view line) {
  if (auto v = StrictNumber(line)) return v;
  // For a line StrictNumber refuses. In 1.5E-05 the parts 1.5 and -05 are checked apart, because
  // strtod below would stop at trailing text without reporting it.
  const std::size_t e = line.find_first_of("eE");
  if (e == std::string_view::npos) return std::nullopt;
  const auto mantissa = StrictNumber(line.substr(0, e));
  std::string_view exponent = line.substr(e + 1);
  while (!exponent.empty() && IsBlank(exponent.back())) exponent.remove_suffix(1);
  if (!mantissa || exponent.empty() || exponent.find('.') != std::string_view::npos) return std::nullopt;
  const auto power = StrictNumber(exponent);
  if (!power) return std::nullopt;
  const double v = std::strtod(std::string(line).c_str(), nullptr);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// Takes whole values in the exponent form too: 1e2 is 100, 2.5 gives nothing. The bounds are
// tested on the double, before the cast.
std::optional<long long> SchemeWhole(std::string_view line, long long lo, long long hi) {
  const auto v = SchemeNumber(line);
  if (!v || *v != std::nearbyint(*v) || *v < static_cast<double>(lo) || *v > static_cast<double>(hi))
    return std::nullopt;
  return static_cast<long long>(*v);
}

// The rule by which a scheme reads whole: the 330 lines, each ended; line 1
// the two counts of the states of lines 3-83; every state, mark, share
// count, table index, colour and left edge a number within its bounds.
// Captions and texts may be any text.
std::string SchemeLinesDamage(const WholeLinesRead& read) {
  const std::vector<std::string>& lines = read.lines;
  if (lines.size() != static_cast<std::size_t>(kPyramidSchemeLines))
    return LineCountDamage(lines.size(), kPyramidSchemeLines);
  // A file cut inside its last advert still has 330 lines; the missing line end is what gives the
  // cut away.
  if (!read.lastEnded) return kLastLineCut;
  const auto at = [&](int n) -> const std::string& { return lines[static_cast<std::size_t>(n - 1)]; };
  const auto bad = [&](int n, const char* what) { return LineDamage(static_cast<std::size_t>(n), what, at(n)); };
  int cells = 0, fixed = 0;
  for (int i = 1; i <= kPyramidCells; ++i) {
    const auto st = SchemeWhole(at(2 + i), 0, 2);
    if (!st) return bad(2 + i, "non è lo stato di una casella");
    cells += *st >= 1;
    fixed += *st == 2;
  }
  {
    NumberItems head(at(1));
    long long a = -1, b = -1;
    if (head.Next(0, kPyramidCells, a) != NumberItems::Got::Value ||
        head.Next(0, kPyramidCells, b) != NumberItems::Got::Value || !head.AtEnd())
      return bad(1, "non dà i due conteggi");
    if (a != cells || b != fixed) return bad(1, "non conta le caselle dello schema");
  }
  for (int n = 165; n <= 250; ++n) {
    const auto v = SchemeNumber(at(n));
    if (!v || *v < 0 || *v > kPyramidWindowWidthMm) return bad(n, "non è una posizione nella finestra");
  }
  for (int n : {2, 251, 252, 253, 254, 255, 256, 257, 258, 260, 261, 262, 324, 325, 327})
    if (!SchemeWhole(at(n), kLongMin, kLongMax)) return bad(n, "non è un colore");
  if (!SchemeWhole(at(259), 1, 1000)) return bad(259, "non è un numero di quote da 1 a 1000");
  for (int n = 263; n <= 322; ++n)
    if (!SchemeWhole(at(n), 0, 2)) return bad(n, "non è il segno di un numero");
  if (!SchemeWhole(at(323), 0, kIntMax)) return bad(323, "non è la scelta di un ridotto");
  return {};
}

}  // namespace

std::string PyramidSchemeDamage(const std::filesystem::path& path) {
  const WholeLinesRead read = ReadWholeLines(path);
  if (!read.opened) return {};
  if (read.nul) return NulBytesDamage(read);
  return SchemeLinesDamage(read);
}

PyramidSchemeRead ReadPyramidSchemeFile(const std::filesystem::path& path, PyramidScheme& scheme) {
  PyramidSchemeRead out;
  // Emptied before the result of the read is looked at, so after a missing file or one with NUL
  // bytes the shape is empty while the other values are still those handed in.
  scheme.states.fill(0);
  WholeLinesRead read = ReadWholeLines(path);
  out.opened = read.opened;
  if (read.nul) {
    out.unreadable = true;
    out.damaged = true;
    out.damage = NulBytesDamage(read);
    return out;
  }
  // Judged before the cut to 330 lines below; afterwards a file with surplus lines would pass as
  // whole. Damage does not stop the reading.
  if (out.opened) out.damage = SchemeLinesDamage(read);
  out.damaged = !out.damage.empty();
  if (read.lines.size() > static_cast<std::size_t>(kPyramidSchemeLines)) read.lines.resize(kPyramidSchemeLines);
  const std::vector<std::string>& lines = read.lines;
  out.linesRead = static_cast<int>(lines.size());
  // Line n (1-based), when the file reaches it.
  auto at = [&](int n) -> const std::string* {
    return n >= 1 && n <= out.linesRead ? &lines[static_cast<std::size_t>(n - 1)] : nullptr;
  };
  // A missing line leaves the target alone, which is how values past the end of a short file
  // survive.
  auto number = [&](int n, double& into) {
    if (const std::string* l = at(n)) into = Val(*l);
  };
  auto text = [&](int n, std::string& into) {
    if (const std::string* l = at(n)) into = TrimLeft(*l);
  };
  number(2, scheme.inPlayColour);
  for (int i = 1; i <= kPyramidCells; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (const std::string* l = at(2 + i)) {
      const double v = Val(*l);
      if (v == 0 || v == 1 || v == 2) scheme.states[k] = static_cast<std::uint8_t>(v);
    }
    if (const std::string* l = at(83 + i)) scheme.captions[k] = Trim(*l);
    if (const std::string* l = at(164 + i)) {
      const double v = Val(*l);
      // A left edge outside the window is passed over and the cell keeps the one handed in.
      if (std::isfinite(v) && v >= 0 && v <= kPyramidWindowWidthMm) scheme.lefts[k] = static_cast<float>(v);
    }
  }
  for (std::size_t c = 0; c < scheme.labelColours.size(); ++c) number(251 + static_cast<int>(c), scheme.labelColours[c]);
  if (const std::string* l = at(259)) {
    const double v = Val(*l);
    // The range test keeps the cast within int, and the clamp settles what rounding does at the
    // ends: 0.4 rounds to 0 and becomes 1, 1000.6 rounds to 1001 and becomes 1000.
    const int count = v > 0 && v < 1001 ? static_cast<int>(std::nearbyint(v)) : 1;
    out.shareCount = std::clamp(count, 1, 1000);
    scheme.shareCaption = Str(*out.shareCount);
  }
  number(260, scheme.lineColour);
  number(261, scheme.quotaLabelColour);
  number(262, scheme.totalColour);
  for (int i = 0; i < kPyramidMarkCells; ++i)
    if (const std::string* l = at(263 + i)) {
      const double v = Val(*l);
      // Looser than the damage check: a fraction is cut off, values up to 255 are kept and others
      // become 0.
      scheme.marks[static_cast<std::size_t>(i)] = v >= 0 && v <= 255 ? static_cast<std::uint8_t>(v) : 0;
    }
  if (const std::string* l = at(323)) {
    const double v = Val(*l);
    // The index must fit 16 bits. Outside that range neither the result nor the scheme gets a
    // value, so `out.tableIndex` can be empty although the line is there.
    if (v >= -32768 && v <= 32767) {
      out.tableIndex = static_cast<int>(std::nearbyint(v));
      scheme.tableIndex = static_cast<std::int16_t>(*out.tableIndex);
    }
  }
  number(324, scheme.gameNameColour);
  number(325, scheme.topTextColour);
  text(326, scheme.topText);
  number(327, scheme.advertColour);
  for (int i = 0; i < 3; ++i) text(328 + i, scheme.adverts[static_cast<std::size_t>(i)]);
  return out;
}

std::optional<std::pair<int, int>> ReadPyramidSchemeCounts(const std::filesystem::path& path) {
  TextReader r;
  if (!r.Open(path)) return std::nullopt;
  std::string first;
  if (!r.ReadLine(first)) return std::nullopt;
  TextReader line(first);
  long long a = 0, b = 0;
  if (!line.ReadInt(a) || !line.ReadInt(b)) return std::nullopt;
  if (a < -1'000'000 || a > 1'000'000 || b < -1'000'000 || b > 1'000'000) return std::nullopt;
  return std::make_pair(static_cast<int>(a), static_cast<int>(b));
}

std::vector<PyramidSchemeEntry> ListPyramidSchemes(const ProgramState& s) {
  std::vector<std::pair<std::string, std::filesystem::path>> files;
  std::error_code ec;
  const std::filesystem::path folder = s.Path("piramide");
  // With the error_code forms a missing folder gives an empty list, and an error on the way ends
  // the walk with the files found so far.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc) || it->file_size(fileEc) == 0) continue;  // an empty file holds no scheme
    std::string lower = it->path().filename().string();
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The length test keeps the cut of four characters below from going under zero; a file named
    // just "psc" is passed over.
    if (lower.size() < 4 || !lower.ends_with("psc")) continue;
    files.emplace_back(lower, it->path());
  }
  std::sort(files.begin(), files.end());
  std::vector<PyramidSchemeEntry> out;
  for (const auto& [lower, path] : files) {
    PyramidSchemeEntry e;
    e.name = lower.substr(0, lower.size() - 4);
    const auto counts = ReadPyramidSchemeCounts(path);
    // Both tests are needed: PyramidSchemeDamage gives an empty answer for a file it cannot open,
    // and the counts are missing then.
    e.whole = counts && PyramidSchemeDamage(path).empty();
    if (e.whole) {
      e.cells = counts->first;
      e.fixed = counts->second;
    }
    out.push_back(std::move(e));
  }
  return out;
}

PyramidSchemePreview ReadPyramidSchemePreview(const std::filesystem::path& path) {
  PyramidSchemePreview p;
  const std::vector<std::string> lines = FileLines(path, p.opened, 237);
  const int n = static_cast<int>(lines.size());
  auto at = [&](int k) -> const std::string* { return k <= n ? &lines[static_cast<std::size_t>(k - 1)] : nullptr; };
  if (const std::string* l = at(2)) p.inPlayColour = Val(*l);
  for (int i = 1; i <= kPyramidCells; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The clamp keeps the cast within int; unlike the reader, this lets states other than 0, 1 and
    // 2 through.
    if (const std::string* l = at(2 + i)) p.states[k] = static_cast<int>(std::clamp(Val(*l), -1e9, 1e9));
    if (const std::string* l = at(83 + i)) p.captions[k] = Trim(*l);
  }
  for (int r = 1; r <= 9; ++r)
    if (const std::string* l = at(164 + kRowStartCells[r])) p.rowLefts[static_cast<std::size_t>(r)] = Val(*l);
  return p;
}

}  // namespace kvt
