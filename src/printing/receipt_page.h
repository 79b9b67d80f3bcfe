// The receipt page that goes out in front of the betting slips ("Con
// Cedolina"): the cost (or one share of it), the description of the system,
// the shop and a board of the 55 numbers; upright, or turned a quarter for
// a universal slip printed vertically.
#pragma once

#include <functional>
#include <string>

#include "core/numeric.h"

namespace kvt {

class cPrinterPreview;
struct ProgramState;
struct SettingsState;

// The label that ShopKind selects ("Ricevitoria di:", ... or the shop's own
// ShopKindLabel for 5); empty for any other kind.
std::string ShopLabel(const SettingsState& s);

// The share amount printed on the receipt: StoredColumnCount × ColumnPrice
// (one draw) ÷ QuotaCount to four decimals, written with a comma and two
// decimals cut, not rounded ("2,50", "3,33", "0,66", "12,50"). Empty when
// QuotaCount is 1 or less or the amount is not above zero.
std::string ReceiptShareText(long long storedColumns, Currency columnPrice, long long quotaCount);

// One cell of the number board: " 7 ", " 12", or " - " for a number out of play.
std::string ReceiptBoardCell(int number, bool inPlay);

// The receipt page in the document the slip print window started (portrait,
// user scale 0..20000 × 0..28700). Only with printMode 1 is a page drawn:
// then, unless PrintStop is 1, NewPage closes it so that the slips begin on
// the next page. While the crossword editor runs a command on its columns
// (element 6 of CrosswordGuarantees is 1), `crosswordPage`, when given, draws
// its page instead of the system page. Sets SystemCostText to the cost of the
// stored columns; the font is left Courier New 14, angle 0.
struct ReceiptPageOptions {
  int printMode = 0;  // 0 "Solo Schedine", 1 "Con Cedolina", 2 "Con Disegno"
  // The crossword's own page, when the slips are those of a crossword.
  std::function<void(cPrinterPreview&, bool rotated)> crosswordPage;
};
void DrawSystemReceiptPage(cPrinterPreview& device, ProgramState& state, const ReceiptPageOptions& options);

// True when the page is turned: a universal slip (SlipType 2) with SlipPrintFlag 1.
bool ReceiptPageRotated(const ProgramState& state);

}  // namespace kvt
