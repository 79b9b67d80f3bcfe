// The shop's prize poster: the twelve texts of its boxes kept in
// zemo\montepremi.txt (one quoted text a line) and the poster drawn on one
// portrait page of the metafile print device.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/safe_file.h"

namespace kvt {

class cPrinterPreview;
struct SettingsState;

inline constexpr const char* kPrizePosterFile = "zemo\\montepremi.txt";

// In the file's order: date, headline, slogan, winning column, the amounts
// of 5, 4, 3 and 2 hits, then their counts.
enum PosterLine { kPosterDate, kPosterHeadline, kPosterSlogan, kPosterColumn, kPosterAmount5, kPosterCount5 = 8 };
using PosterTexts = std::array<std::string, 12>;

// Why the poster's file does not read whole: twelve ended lines, each a
// text between double quotes (a line missing would shift every later text
// into the box before). Empty when it does or is missing.
std::string PrizePosterDamage(const std::filesystem::path& home);
// The items read, in order; an empty item is none (its box keeps its design
// text). A file that does not read whole gives none at all, and `damage`
// (when given) says why.
std::array<std::optional<std::string>, 12> ReadPrizePoster(const std::filesystem::path& home,
                                                           std::string* damage = nullptr);
// Twelve lines of a text between double quotes; a double quote typed in a
// box, which could not be read back, is kept as an apostrophe.
std::string PrizePosterBytes(const PosterTexts& texts);
WriteResult WritePrizePoster(const std::filesystem::path& home, const PosterTexts& texts);

// The poster's numbers as people write them. A count of winners: digits,
// in groups of three after dots when grouped ("3", "1000", "1.000"). An
// amount in euro: the same, then a comma and one or two decimals ("1.234.567",
// "12,50"); a point before one or two final digits is the decimal sign
// ("0.10"). Blanks around are allowed, and an empty box (it prints nothing).
bool IsPosterCount(std::string_view text);
bool IsPosterAmount(std::string_view text);
// The first box of `texts` whose count or amount is no number, told as the
// message says it ("Vincitori con 4 punti"), with what it holds; nullopt when
// every one is well formed.
struct PosterBoxFault {
  int line = 0;  // PosterLine
  std::string text;
};
std::optional<PosterBoxFault> FirstPosterFault(const PosterTexts& texts);
std::string PosterFaultMessage(const PosterBoxFault& fault);

// A blank on each side until the text has at least `width` characters.
std::string WidenText(const std::string& text, std::size_t width);

// Draws the poster as a one-page document on `device` (scale 2100 × 2970,
// tenths of a millimetre on A4) and ends it. `dateCaption` is the caption
// before the date ("Vincite del"); `version` the program's version numbers.
void DrawPrizePoster(cPrinterPreview& device, const SettingsState& shop, const PosterTexts& texts,
                     const std::string& dateCaption, const std::string& version);

}  // namespace kvt
