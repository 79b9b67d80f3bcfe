#include "printing/receipt_pictures.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "core/number_items.h"
#include "core/numeric.h"
#include "core/program_folder.h"
#include "core/program_random.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "core/user_files.h"

namespace kvt {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string ChoiceFilePath(const PictureState& state) {
  return std::string(kPicturesFolder) + "\\" + state.CategoryFolder + state.form.fileName;
}

// Blanks and code-0 characters off both ends.
std::string TrimField(std::string_view bytes) {
  std::size_t b = 0, e = bytes.size();
  while (b < e && (bytes[b] == ' ' || bytes[b] == '\0')) ++b;
  while (e > b && (bytes[e - 1] == ' ' || bytes[e - 1] == '\0')) --e;
  return std::string(bytes.substr(b, e - b));
}

double Step(double size, int divisor) {
  const double step = static_cast<double>(RoundHalfEven(static_cast<double>(RoundHalfEven(size)) / divisor));
  return std::max(step, 1.0);
}

}  // namespace

std::string FixedField(std::string_view bytes, int width) {
  std::string f(bytes.substr(0, std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(width))));
  f.resize(static_cast<std::size_t>(width), ' ');
  return f;
}

PictureState::PictureState(const PictureChoiceForm& f) : form(f) {
  ClearNames();
  ClearTexts();
}

void PictureState::ClearTexts() {
  for (auto& t : PictureTexts) t = EmptyField(form.textWidth);
  for (auto& t : KeptTexts) t = EmptyField(form.keptWidth);
}

void PictureState::ClearNames() {
  for (auto& n : PictureNames) n = EmptyField(kPictureNameWidth);
}

std::string PictureState::PictureText(int i) const {
  if (i < 0 || i >= kPictureEntries) return {};
  return Cp1252ToUtf8(TrimField(PictureTexts[static_cast<std::size_t>(i)]));
}

void PictureState::SetPictureText(int i, std::string_view utf8) {
  if (i < 0 || i >= kPictureEntries || form.textWidth <= 0) return;
  PictureTexts[static_cast<std::size_t>(i)] = FixedField(Utf8ToCp1252(Trim(utf8)), form.textWidth);
}

bool IsCategoryFolder(std::string_view folder) {
  if (folder.empty() || folder.back() != '\\') return false;
  const std::string_view name = folder.substr(0, folder.size() - 1);
  return std::any_of(kPictureCategories.begin(), kPictureCategories.end(),
                     [&](const char* c) { return name == c; });
}

std::string ReadCategoryFolder(const fs::path& home) {
  TextReader r;
  std::string text;
  if (!r.Open(ResolvePath(home, kCategoryFile)) || !r.ReadText(text)) return {};
  text = Trim(text);
  return IsCategoryFolder(text) ? text : std::string();
}

bool IsPictureName(std::string_view lowerName) {
  if (lowerName.size() < 3 || lowerName.size() > static_cast<std::size_t>(kPictureNameWidth)) return false;
  const std::string_view ext = lowerName.substr(lowerName.size() - 3);
  return ext == "gif" || ext == "bmp";
}

std::vector<std::string> ListCategoryPictures(const fs::path& home, std::string_view categoryFolder) {
  std::vector<std::string> files;
  std::error_code ec;
  const fs::path folder = ResolvePath(home, std::string(kPicturesFolder) + "\\" + std::string(categoryFolder));
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fe;
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.' || !it->is_regular_file(fe)) continue;
    files.push_back(name);
  }
  // The file list's order: alphabetical without regard to case.
  std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
    const std::string la = Lower(a), lb = Lower(b);
    return la != lb ? la < lb : a < b;
  });
  if (files.size() > static_cast<std::size_t>(kListedFilesLimit)) files.resize(static_cast<std::size_t>(kListedFilesLimit));
  std::vector<std::string> pictures;
  for (const std::string& f : files) {
    std::string lower = Lower(f);
    if (IsPictureName(lower)) pictures.push_back(std::move(lower));
  }
  return pictures;
}

std::string PictureChoiceFile(const PictureState& state) { return ChoiceFilePath(state); }

namespace {

constexpr std::size_t kChoiceFileLines = 4 + kPictureEntries;

// The rule by which a choice file reads whole: its 155 lines, each ended;
// line 1 the kept picture (0 to 150) and the mode (0 or 1), lines 2 to 4
// four whole numbers each (the slip offsets). The entry lines are fixed
// fields of any bytes.
std::string ChoiceFileDamage(const std::string& bytes) {
  // Its unfilled fields are NUL bytes: only the mark tells a two-byte copy.
  if (HasTwoByteMark(bytes)) return kTwoByteText;
  const std::vector<std::string_view> lines = SplitFileLines(bytes);
  if (lines.size() != kChoiceFileLines) return LineCountDamage(lines.size(), kChoiceFileLines);
  if (bytes.back() != '\n') return kLastLineCut;
  const auto numbers = [&](std::size_t n, std::initializer_list<std::pair<long long, long long>> bounds) {
    NumberItems items(lines[n - 1]);
    long long v = 0;
    for (const auto& [lo, hi] : bounds)
      if (items.Next(lo, hi, v) != NumberItems::Got::Value) return false;
    return items.AtEnd();
  };
  if (!numbers(1, {{0, kPictureEntries - 1}, {0, 1}}))
    return LineDamage(1, "non dà il disegno e il modo della scelta", Cp1252ToUtf8(lines[0]));
  for (std::size_t n = 2; n <= 4; ++n)
    if (!numbers(n, {{kLongMin, kLongMax}, {kLongMin, kLongMax}, {kLongMin, kLongMax}, {kLongMin, kLongMax}}))
      return LineDamage(n, "non dà quattro numeri", Cp1252ToUtf8(lines[n - 1]));
  return {};
}

}  // namespace

bool ReadPictureChoice(const fs::path& home, PictureState& state, std::string* damage) {
  if (damage) damage->clear();
  TextReader r;
  if (!r.Open(ResolvePath(home, ChoiceFilePath(state)))) return false;
  if (std::string why = ChoiceFileDamage(r.Bytes()); !why.empty()) {
    // Nothing of it is taken: the state stays as it was.
    if (damage) *damage = std::move(why);
    return false;
  }
  long long v = 0;
  if (r.ReadInt(v)) state.KeptPictureNumber = static_cast<std::int32_t>(v);
  if (r.ReadInt(v)) state.PictureMode = static_cast<std::int32_t>(v);
  for (int line = 0; line < 3; ++line)
    for (int k = 0; k < 4; ++k)
      if (r.ReadInt(v) && state.form.slipOffsets) state.SlipOffsets[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(v);
  constexpr std::size_t kNameWidth = kPictureNameWidth;
  std::string bytes;
  for (int i = 0; i < kPictureEntries && r.ReadRawLine(bytes); ++i) {
    const auto at = static_cast<std::size_t>(i);
    state.PictureNames[at] = bytes.substr(0, std::min(bytes.size(), kNameWidth));
    if (state.form.textWidth > 0)
      state.PictureTexts[at] = bytes.size() > kNameWidth
                                   ? bytes.substr(kNameWidth, static_cast<std::size_t>(state.form.textWidth))
                                   : std::string();
    const std::size_t keptAt = kNameWidth + static_cast<std::size_t>(state.form.textWidth);
    if (state.form.keptWidth > 0)
      state.KeptTexts[at] =
          bytes.size() > keptAt ? bytes.substr(keptAt, static_cast<std::size_t>(state.form.keptWidth)) : std::string();
  }
  return true;
}

std::string PictureChoiceBytes(const PictureState& state) {
  std::string out = NumberItem(state.KeptPictureNumber) + NumberItem(state.PictureMode) + "\r\n";
  for (int line = 0; line < 3; ++line) {
    for (int k = 0; k < 4; ++k) out += NumberItem(state.form.slipOffsets ? state.SlipOffsets[static_cast<std::size_t>(k)] : 0);
    out += "\r\n";
  }
  for (int i = 0; i < kPictureEntries; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (state.form.bareNames) {
      out += TrimField(state.PictureNames[at]);
    } else {
      out += state.PictureNames[at];
      if (state.form.textWidth > 0) out += state.PictureTexts[at];
      if (state.form.keptWidth > 0) out += state.KeptTexts[at];
    }
    out += "\r\n";
  }
  return out;
}

bool SavePictureChoice(const fs::path& home, const PictureState& state) {
  // The folder is always one of the categories or immagini itself.
  if (!state.CategoryFolder.empty() && !IsCategoryFolder(state.CategoryFolder)) return false;
  // The category in use and its choice file are one save: both replaced, or
  // neither.
  ReplacingSet set;
  return set.AddBytes(ResolvePath(home, kCategoryFile), state.CategoryFolder + "\r\n") &&
         set.AddBytes(ResolvePath(home, ChoiceFilePath(state)), PictureChoiceBytes(state)) &&
         set.Commit() == WriteResult::Ok;
}

fs::path PicturePath(const fs::path& home, const PictureState& state, int number) {
  if (number < 0 || number >= kPictureEntries) return {};
  if (!state.CategoryFolder.empty() && !IsCategoryFolder(state.CategoryFolder)) return {};
  const std::string name = Trim(state.PictureNames[static_cast<std::size_t>(number)]);
  if (name.empty() || name == "." || name == "..") return {};
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) return {};
  return ResolvePath(home, std::string(kPicturesFolder) + "\\" + state.CategoryFolder + name);
}

std::int32_t DrawPictureNumber(ProgramRandom& random, int count) {
  random.SeedFromClock();
  return static_cast<std::int32_t>(IntPart(count * random.Uniform()));
}

FittedPicture FitPicture(double width, double height, const PictureFit& fit) {
  FittedPicture out;
  double w = width, h = height;
  auto note = [&] { out.steps.emplace_back(w, h); };
  while (h < fit.minHeight) {
    h += Step(h, fit.growDivisor);
    w += Step(w, fit.growDivisor);
    note();
  }
  while (h > fit.maxHeight) {
    h = std::max(1.0, h - Step(h, fit.shrinkDivisor));
    w = std::max(1.0, w - Step(w, fit.shrinkDivisor));
    note();
  }
  while (w > fit.maxWidth) {
    w = std::max(1.0, w - Step(w, fit.narrowDivisor));
    h = std::max(1.0, h - Step(h, fit.narrowDivisor));
    note();
  }
  out.width = w;
  out.height = h;
  out.left = fit.centreX - w / 2;
  return out;
}

}  // namespace kvt
