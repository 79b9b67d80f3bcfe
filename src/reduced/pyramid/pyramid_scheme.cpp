#include "reduced/pyramid/pyramid_scheme.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "core/program_state.h"
#include "core/text_file.h"

namespace kvt {

namespace {

constexpr int kRowStartCells[10] = {0, 1, 10, 19, 28, 37, 46, 55, 64, 73};

// A single-precision value as its own short text: 8.47f prints "8.47", not
// the digits of its double widening.
std::string StrSingle(float value) {
  char buf[32];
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

PyramidSchemeRead ReadPyramidSchemeFile(const std::filesystem::path& path, PyramidScheme& scheme) {
  PyramidSchemeRead out;
  scheme.states.fill(0);
  const std::vector<std::string> lines = FileLines(path, out.opened, kPyramidSchemeLines);
  for (const std::string& l : lines)
    if (l.find('\0') != std::string::npos) {
      out.unreadable = true;
      return out;
    }
  out.linesRead = static_cast<int>(lines.size());
  // Line n (1-based), when the file reaches it.
  auto at = [&](int n) -> const std::string* {
    return n >= 1 && n <= out.linesRead ? &lines[static_cast<std::size_t>(n - 1)] : nullptr;
  };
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
      if (v == 0 || v == 1 || v == 2)
        scheme.states[k] = static_cast<std::uint8_t>(v);
      else
        out.damaged = true;
    }
    if (const std::string* l = at(83 + i)) scheme.captions[k] = Trim(*l);
    if (const std::string* l = at(164 + i)) {
      const double v = Val(*l);
      if (std::isfinite(v) && v >= 0 && v <= kPyramidWindowWidthMm)
        scheme.lefts[k] = static_cast<float>(v);
      else
        out.damaged = true;
    }
  }
  for (std::size_t c = 0; c < scheme.labelColours.size(); ++c) number(251 + static_cast<int>(c), scheme.labelColours[c]);
  if (const std::string* l = at(259)) {
    const double v = Val(*l);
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
      scheme.marks[static_cast<std::size_t>(i)] = v >= 0 && v <= 255 ? static_cast<std::uint8_t>(v) : 0;
    }
  if (const std::string* l = at(323)) {
    const double v = Val(*l);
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
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string lower = it->path().filename().string();
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.size() < 4 || !lower.ends_with("psc")) continue;
    files.emplace_back(lower, it->path());
  }
  std::sort(files.begin(), files.end());
  std::vector<PyramidSchemeEntry> out;
  for (const auto& [lower, path] : files) {
    const auto counts = ReadPyramidSchemeCounts(path);
    if (!counts) continue;
    out.push_back({lower.substr(0, lower.size() - 4), counts->first, counts->second});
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
    if (const std::string* l = at(2 + i)) p.states[k] = static_cast<int>(std::clamp(Val(*l), -1e9, 1e9));
    if (const std::string* l = at(83 + i)) p.captions[k] = Trim(*l);
  }
  for (int r = 1; r <= 9; ++r)
    if (const std::string* l = at(164 + kRowStartCells[r])) p.rowLefts[static_cast<std::size_t>(r)] = Val(*l);
  return p;
}

}  // namespace kvt
