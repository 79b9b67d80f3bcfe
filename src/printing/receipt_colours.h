// The receipt colours: the 8 × 5 palette shared by every receipt colour
// frame (the shop receipt, the receipts on slips, the pyramid window, the
// crossword receipt's panel), and the colours files under piramide.
//
// The three files are three formats, named apart:
//   - ReceiptColourForm::Receipt (piramide\cedolag.txt, the shop receipt):
//     16 lines, a colour written with a blank before a non-negative number;
//     a line is read as the number at its start, 0 when there is none.
//   - ReceiptColourForm::SlipReceipt (piramide\cedolap.txt, receipts on
//     slips): 10 lines, digits alone; a line that is not a number alone
//     leaves its elements as they are.
//   - ReceiptColourForm::Crossword (piramide\cedolac.txt, the crossword
//     receipt): digits alone; read as the leading number, 0 when none.
// The window side (option buttons, palette grid, "Chiudi") is
// ReceiptColourFrame in printing/ui/colour_palette.h.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/safe_file.h"

namespace kvt {

struct ProgramState;

// Palette colours as red + 256·green + 65536·blue, by row and column. The
// darkest grey is 1, not black.
inline constexpr std::int32_t PaletteRgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
inline constexpr int kPaletteRows = 8;
inline constexpr int kPaletteCols = 5;
inline constexpr std::array<std::array<std::int32_t, kPaletteCols>, kPaletteRows> kReceiptPalette{{
    {PaletteRgb(255, 255, 255), PaletteRgb(224, 224, 224), PaletteRgb(192, 192, 192), PaletteRgb(128, 128, 128), PaletteRgb(1, 0, 0)},
    {PaletteRgb(255, 192, 192), PaletteRgb(255, 128, 128), PaletteRgb(255, 0, 0), PaletteRgb(192, 0, 0), PaletteRgb(128, 0, 0)},
    {PaletteRgb(255, 224, 192), PaletteRgb(255, 192, 128), PaletteRgb(255, 128, 0), PaletteRgb(128, 64, 0), PaletteRgb(128, 64, 64)},
    {PaletteRgb(255, 255, 192), PaletteRgb(255, 255, 128), PaletteRgb(255, 255, 0), PaletteRgb(192, 192, 0), PaletteRgb(128, 128, 0)},
    {PaletteRgb(192, 255, 192), PaletteRgb(128, 255, 128), PaletteRgb(0, 255, 0), PaletteRgb(0, 192, 0), PaletteRgb(0, 128, 0)},
    {PaletteRgb(192, 192, 255), PaletteRgb(128, 128, 255), PaletteRgb(0, 0, 255), PaletteRgb(0, 0, 192), PaletteRgb(0, 0, 128)},
    {PaletteRgb(255, 192, 255), PaletteRgb(255, 128, 255), PaletteRgb(255, 0, 255), PaletteRgb(192, 0, 192), PaletteRgb(128, 0, 128)},
    {PaletteRgb(40, 147, 113), PaletteRgb(134, 150, 41), PaletteRgb(164, 137, 45), PaletteRgb(128, 128, 81), PaletteRgb(18, 140, 199)},
}};
// The pyramid window's first row starts one shade darker; the rest is the same.
inline constexpr std::array<std::int32_t, kPaletteCols> kPyramidPaletteFirstRow{
    PaletteRgb(224, 224, 224), PaletteRgb(192, 192, 192), PaletteRgb(128, 128, 128), PaletteRgb(64, 64, 64), PaletteRgb(1, 0, 0)};

// The element code that matches nothing, while a palette is being filled.
inline constexpr int kNoColourTarget = 100;

enum class ReceiptColourForm { Receipt, SlipReceipt, Crossword };
inline constexpr const char* kReceiptColoursFile = "piramide\\cedolag.txt";
inline constexpr const char* kSlipReceiptColoursFile = "piramide\\cedolap.txt";
inline constexpr const char* kCrosswordColoursFile = "piramide\\cedolac.txt";

// A colour number as the form writes it (" 255" or "255"; "-5" either way).
std::string ColourNumberText(ReceiptColourForm form, std::int32_t colour);
// A colour line as the form reads it; nullopt where the line's elements keep
// their colour.
std::optional<std::int32_t> ReadColourLine(ReceiptColourForm form, std::string_view line);

// The file of each form, and how many lines a whole one has (16, 10, 11).
const char* ColourFileOf(ReceiptColourForm form);
int ColourFileLineCount(ReceiptColourForm form);

// A colours file as a receipt window reads it. It reads whole when it has
// the form's count of lines, each ended, and every colour line holds a
// colour number alone (a 32-bit whole number, blanks aside); what does not
// is told, and the window asks before it replaces the file.
struct ColourFileRead {
  std::vector<std::string> lines;  // the lines present (UTF-8, without line ends)
  bool found = false;              // the file was there and could be read
  std::string damage;              // why it did not read whole (empty when it did)
  // A missing file is no damage: the window's colours stand and a save makes it.
  bool Whole() const { return damage.empty(); }
};
ColourFileRead ReadColourFile(const std::filesystem::path& home, ReceiptColourForm form);
// Tells the user that the form's file did not read whole (nothing when it did).
void TellColourFileDamaged(ProgramState& state, ReceiptColourForm form, const ColourFileRead& read);
// Whether the form's file may be replaced: yes when it read whole or is no
// longer there; otherwise only after the user's "Sì" to "Sostituire il file?".
bool MayReplaceColourFile(ProgramState& state, ReceiptColourForm form, const ColourFileRead& read);
// Writes the lines whole, each ended by CR LF; false when it cannot (the
// piramide folder is never created here), `why` getting the cause.
[[nodiscard]] bool WriteColourFileLines(const std::filesystem::path& home, const char* file,
                                        const std::vector<std::string>& lines, WriteResult* why = nullptr);
// Tells the user that the colours of a receipt window were not written to
// `file`: the window stays open on them.
void ReportColoursNotSaved(ProgramState& state, const char* file, WriteResult why);

// The fallback of line 1 when no number is in play, and that of line 2 (the
// grey of a number in play).
inline constexpr const char* kNoNumberTextColour = "1";
inline constexpr std::int32_t kNoNumberCellColour = 0xA2A2A2;

}  // namespace kvt
