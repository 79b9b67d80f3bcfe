/*
 * Checks, loads and saves the twelve poster texts as quoted lines, judges the numbers typed in
 * them, and draws them on one page. Loading runs the damage check first and hands out texts only
 * when it finds nothing; saving turns the same twelve-item array into bytes and replaces the file.
 * The number checks work on the array alone, and neither saving nor drawing calls them, so a
 * caller that wants them must run them beforehand. Drawing sends everything to the print device
 * and keeps nothing between calls.
 */
#include "printing/prize_poster.h"

#include "core/program_folder.h"
#include "core/state/settings_state.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "printing/meta_page.h"
#include "printing/printer_preview.h"
#include "printing/shop_panels.h"

namespace kvt {

namespace {

// Red sits in the lowest byte and blue in the third: Rgb(255, 255, 0) gives 255 + 65280 = 65535.
// Each part must stay within 0 to 255, or it spills into the next.
constexpr std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r + 256 * g + 65536 * b);
}
constexpr std::uint32_t kDarkBlue = Rgb(0, 0, 192);
constexpr std::uint32_t kWhiteRgb = Rgb(255, 255, 255);
constexpr std::uint32_t kBlackRgb = 0;
constexpr std::uint32_t kRedRgb = Rgb(255, 0, 0);
constexpr std::uint32_t kYellowRgb = Rgb(255, 255, 0);

}  // namespace

std::string PrizePosterDamage(const std::filesystem::path& home) {
  const WholeLinesRead read = ReadWholeLines(ResolvePath(home, kPrizePosterFile));
  // A file that can't be opened counts as undamaged, so a caller can't tell it from a good one by
  // this result alone.
  if (!read.opened) return {};
  if (read.nul) return NulBytesDamage(read);
  if (read.lines.size() != 12) return LineCountDamage(read.lines.size(), 12);
  if (!read.lastEnded) return kLastLineCut;
  for (std::size_t k = 0; k < read.lines.size(); ++k) {
    const std::string& l = read.lines[k];
    // The size test stops a lone quote from serving as both opening and closing mark. The search
    // from position 1 must first hit the last character, so "a"b" is refused for its inner quote.
    if (l.size() < 2 || l.front() != '"' || l.back() != '"' || l.find('"', 1) != l.size() - 1)
      return LineDamage(k + 1, "non è un testo tra virgolette", l);
  }
  return {};
}

std::array<std::optional<std::string>, 12> ReadPrizePoster(const std::filesystem::path& home, std::string* damage) {
  std::array<std::optional<std::string>, 12> items;
  const std::string why = PrizePosterDamage(home);
  if (damage) *damage = why;
  if (!why.empty()) return items;
  TextReader in;
  // The check above also passes when there is no file; this second opening then fails and all
  // twelve items stay empty.
  if (!in.Open(ResolvePath(home, kPrizePosterFile))) return items;
  for (auto& item : items) {
    std::string text;
    if (!in.ReadText(text)) break;
    if (!text.empty()) item = std::move(text);
  }
  return items;
}

std::string PrizePosterBytes(const PosterTexts& texts) {
  TextWriter out;
  // Taken by value, so swapping the quotes leaves the caller's texts as they were.
  for (std::string text : texts) {
    for (char& c : text)
      if (c == '"') c = '\'';
    out.Line("\"" + text + "\"");
  }
  return out.Bytes();
}

WriteResult WritePrizePoster(const std::filesystem::path& home, const PosterTexts& texts) {
  return WriteFileReplacing(ResolvePath(home, kPrizePosterFile), PrizePosterBytes(texts));
}

namespace {

// Digits in groups of three after the first, split by dots ("1.234.567"),
// or digits alone.
bool IsGroupedWhole(std::string_view t) {
  if (t.empty()) return false;
  const std::size_t firstDot = t.find('.');
  if (firstDot == std::string_view::npos) return t.find_first_not_of("0123456789") == std::string_view::npos;
  // The leading group has one to three digits: "1234.567" and ".567" fail here.
  if (firstDot == 0 || firstDot > 3) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    // Dots belong at firstDot and every fourth place after it: in "1.234.567" at 1 and 5, with
    // digits everywhere else.
    const bool dotPlace = i >= firstDot && (i - firstDot) % 4 == 0;
    if (dotPlace ? t[i] != '.' : (t[i] < '0' || t[i] > '9')) return false;
  }
  // The last group must be full too: "1.234" leaves 5 - 1 = 4 and passes, "1.23" leaves 3 and
  // fails.
  return (t.size() - firstDot) % 4 == 0;
}

std::string_view Trimmed(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

}  // namespace

bool IsPosterCount(std::string_view text) {
  const std::string_view t = Trimmed(text);
  return t.empty() || IsGroupedWhole(t);
}

bool IsPosterAmount(std::string_view text) {
  const std::string_view t = Trimmed(text);
  // Grouping is tried before decimals, so "1.234" is a whole amount, while "1.23" falls through
  // and is read as 1 and 23 hundredths.
  if (t.empty() || IsGroupedWhole(t)) return true;
  const std::size_t comma = t.find(',');
  std::string_view whole = t, decimals;
  if (comma != std::string_view::npos) {
    whole = t.substr(0, comma);
    decimals = t.substr(comma + 1);
  } else {
    const std::size_t point = t.rfind('.');
    if (point == std::string_view::npos) return false;
    whole = t.substr(0, point);
    decimals = t.substr(point + 1);
    if (whole.find('.') != std::string_view::npos) return false;  // "1.234.5" is neither form
  }
  if (decimals.empty() || decimals.size() > 2 || decimals.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  // An empty whole part fails here, so ",50" is refused and "0,50" accepted.
  return IsGroupedWhole(whole);
}

std::optional<PosterBoxFault> FirstPosterFault(const PosterTexts& texts) {
  for (int k = 0; k < 4; ++k) {
    const int count = kPosterCount5 + k, amount = kPosterAmount5 + k;
    if (!IsPosterCount(texts[static_cast<std::size_t>(count)]))
      return PosterBoxFault{count, texts[static_cast<std::size_t>(count)]};
    if (!IsPosterAmount(texts[static_cast<std::size_t>(amount)]))
      return PosterBoxFault{amount, texts[static_cast<std::size_t>(amount)]};
  }
  return std::nullopt;
}

std::string PosterFaultMessage(const PosterBoxFault& f) {
  const bool count = f.line >= kPosterCount5;
  const int hits = 5 - (f.line - (count ? kPosterCount5 : kPosterAmount5));
  if (count)
    return "Vincitori con " + std::to_string(hits) + " punti: \"" + f.text +
           "\" non e un numero.\nScrivere il numero dei vincitori in cifre (per esempio 3 o 1.000).";
  return "Vincita con " + std::to_string(hits) + " punti: \"" + f.text +
         "\" non e un importo.\nScrivere l'importo in euro senza il simbolo (per esempio 1.234.567 o 12,50).";
}

// Blanks are added in pairs to keep the text centred, so the result can be one over: 9 characters
// widened to 10 become 11. A text already long enough comes back unchanged, never cut.
std::string WidenText(const std::string& text, std::size_t width) {
  std::string out = text;
  // Characters, not bytes: the poster's texts may hold accented letters.
  auto length = [](const std::string& s) { return Utf8ToCp1252(s).size(); };
  while (length(out) < width) out = " " + out + " ";
  return out;
}

void DrawPrizePoster(cPrinterPreview& d, const SettingsState& shop, const PosterTexts& t,
                     const std::string& dateCaption, const std::string& version) {
  // Only the top left corner varies; the rectangle ends at the page's corner and kNoClip is
  // passed, so a long text is not wrapped or shortened here.
  auto text = [&d](int x, int y, const std::string& s, std::uint32_t fore, std::uint32_t back) {
    d.DrawText(x, y, 2100, 2970, s, dt::kNoClip, fore, back);
  };
  // The font stays set on the device, so each call governs the texts drawn after it until the next
  // one.
  auto font = [&d](const char* name, int size, bool bold) {
    d.SetFontName(name);
    d.SetFontSize(size);
    d.SetFontBold(bold);
  };
  d.SetOrientation(1);
  d.StartDoc();
  // Every coordinate below is in these units, so the scale must be set before the first drawing
  // call.
  d.ScaleMode(0, 0, 2100, 2970);
  d.SetFontName("Courier New");
  d.SetForeColor(kBlackRgb);
  d.SetBackColor(kWhiteRgb);
  d.SetFontItalic(false);
  d.SetFontStrikethru(false);
  d.SetLineStyle(0);
  d.SetFontBold(true);

  DrawShopPanelFrames(d);
  font("Arial", 48, true);
  text(800, 70, "Vincite", kDarkBlue, kWhiteRgb);
  font("Arial", 72, true);
  text(170, 280, "Serovanta", Rgb(0, 128, 128), kWhiteRgb);
  DrawShopPanelTexts(d, shop, version);
  // Set again after the shop panels, so the date doesn't depend on the font they leave behind.
  font("Arial", 24, true);
  text(1150, 550, dateCaption + "    " + t[kPosterDate], kBlackRgb, kWhiteRgb);
  font("Arial", 72, true);
  static constexpr std::uint32_t kCategoryColours[4] = {Rgb(255, 0, 0), Rgb(255, 128, 0), Rgb(255, 192, 128),
                                                        Rgb(0, 192, 0)};
  // Rows go from 5 hits down to 2, at heights 800, 1100, 1400 and 1700. With count "3" and amount
  // "12,50" the first reads "5 3    €.12,50"; with both boxes empty the hit number and "€." are
  // still drawn.
  for (int k = 0; k < 4; ++k) {
    const std::string line = std::to_string(5 - k) + " " + t[static_cast<std::size_t>(kPosterCount5 + k)] +
                             "    €." + t[static_cast<std::size_t>(kPosterAmount5 + k)];
    text(20, 800 + 300 * k, line, kCategoryColours[k], kWhiteRgb);
  }
  font("Arial", 36, true);
  text(50, 650, WidenText(t[kPosterHeadline], 40), kYellowRgb, kRedRgb);
  font("Courier New", 36, true);
  text(20, 2600, WidenText(t[kPosterSlogan], 30), Rgb(128, 128, 255), kWhiteRgb);
  font("Courier New", 48, true);
  text(20, 2400, WidenText(t[kPosterColumn], 20), kRedRgb, kYellowRgb);
  d.EndDoc();
  // Shown only after EndDoc, once the page is finished.
  d.ShowReport();
}

}  // namespace kvt
