// The receipt page that goes out in front of the betting slips ("Con
// Cedolina"): the cost (or one share of it), the description of the system,
// the shop and a board of the 55 numbers; upright, or turned a quarter for
// a universal slip printed vertically.
#pragma once

#include <array>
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
// (one draw) ÷ QuotaCount to four decimals, written as ShareText without
// the sign blank ("2,50", "3,33", "0,67", "12,50"). Empty when
// QuotaCount is 1 or less or the amount is not above zero.
std::string ReceiptShareText(long long storedColumns, Currency columnPrice, long long quotaCount);

// One cell of the number board: " 7 ", " 12", or " - " for a number out of play.
std::string ReceiptBoardCell(int number, bool inPlay);

// A point of the receipt page, in its user units.
struct ReceiptPlace {
  int x = 0, y = 0;
};
// The places of a receipt page's cost header. With shares: the fraction
// ("1" over the share count, a bar of dashes between, in `fractionFont` 28
// and 14 points), the share amount in 72 points (48 at its own place when
// longer than 5 characters) and the cost in Arial 14. Without: the cost
// alone in 72 points, at one place for 7 characters and another for fewer,
// or in 48 points from 8 characters. All bold. A share count too long for
// its place starts where the bar starts, and shrinks until it ends clear of
// the amount, so every count is drawn whole.
struct ReceiptHeaderLayout {
  const char* fractionFont;
  const char* barText;
  ReceiptPlace bar, one, count, share, longShare, cost;
  ReceiptPlace costAlone7, shortCostAlone, longCostAlone;
};
void DrawReceiptCostHeader(cPrinterPreview& device, const ReceiptHeaderLayout& layout, const std::string& cost,
                           const std::string& share, long long quotaCount);
// The shop's five lines in Arial 10: kind label, name, "Via: " street, town,
// "Tel. " phone; an empty field prints nothing. Lines placed closer than the
// font's height are moved apart by it.
void DrawReceiptShopLines(cPrinterPreview& device, const SettingsState& shop, const std::array<ReceiptPlace, 5>& at);

// A page that stands in for the system's own receipt page (the crossword's,
// while its editor runs a command on its columns). It is given the page's
// turn and the receipt's cost text ("€ " and the cost) and share amount
// (empty without shares), draws without ending the page and answers true;
// false when it has nothing to draw, and the system page is drawn instead.
using ReceiptStandInPage =
    std::function<bool(cPrinterPreview& device, bool rotated, const std::string& cost, const std::string& share)>;

// The receipt page in the document the slip print window started (portrait,
// user scale 0..20000 × 0..28700). Only with printMode 1 is a page drawn:
// then, unless PrintStop is 1, NewPage closes it so that the slips begin on
// the next page. The caller chooses the page: `standIn`, when set and it
// draws, takes the place of the system page. Sets SystemCostText to the cost
// of the stored columns; the font is left Courier New 14, angle 0.
struct ReceiptPageOptions {
  int printMode = 0;  // 0 "Solo Schedine", 1 "Con Cedolina", 2 "Con Disegno"
  ReceiptStandInPage standIn;
};
void DrawSystemReceiptPage(cPrinterPreview& device, ProgramState& state, const ReceiptPageOptions& options);

// True when the page is turned: a universal slip (SlipType 2) with SlipPrintFlag 1.
bool ReceiptPageRotated(const ProgramState& state);

}  // namespace kvt
