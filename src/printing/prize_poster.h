// The shop's prize poster: the twelve texts of its boxes kept in
// zemo\montepremi.txt (one quoted text a line) and the poster drawn on one
// portrait page of the metafile print device.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/safe_file.h"

namespace kvt {

class cPrinterPreview;
struct SettingsState;

inline constexpr const char* kPrizePosterFile = "zemo\\montepremi.txt";

// In the file's order: date, headline, slogan, winning column, the amounts
// of 5, 4, 3 and 2 hits, then their counts.
enum PosterLine { kPosterDate, kPosterHeadline, kPosterSlogan, kPosterColumn, kPosterAmount5, kPosterCount5 = 8 };
using PosterTexts = std::array<std::string, 12>;

// The items read, in order; an empty item or one past a short file is none
// (its box keeps its design text).
std::array<std::optional<std::string>, 12> ReadPrizePoster(const std::filesystem::path& home);
// Twelve lines of a text between double quotes; a double quote typed in a
// box, which could not be read back, is kept as an apostrophe.
std::string PrizePosterBytes(const PosterTexts& texts);
WriteResult WritePrizePoster(const std::filesystem::path& home, const PosterTexts& texts);

// A blank on each side until the text has at least `width` characters.
std::string WidenText(const std::string& text, std::size_t width);

// Draws the poster as a one-page document on `device` (scale 2100 × 2970,
// tenths of a millimetre on A4) and ends it. `dateCaption` is the caption
// before the date ("Vincite del"); `version` the program's version numbers.
void DrawPrizePoster(cPrinterPreview& device, const SettingsState& shop, const PosterTexts& texts,
                     const std::string& dateCaption, const std::string& version);

}  // namespace kvt
