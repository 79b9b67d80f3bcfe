// The receipt page printed in front of the slips of a developed crossword:
// the cost header, the crossword's size, extra values, columns, name and
// guarantees, the shop, the grid with its numbers and the strokes of the
// secondary diagonals, upright or turned a quarter for a universal slip
// printed vertically. Drawn in the slip page's units (0..20000 across,
// 0..28700 down) by the slip print window's receipt page routine.
#pragma once

#include <string>

#include "printing/receipt_page.h"

namespace kvt {

class cPrinterPreview;
struct CrosswordState;
struct ProgramState;

// The guarantee text of the code stored for `family` (1..5) in
// CrosswordGuarantees: "Garanzia integrale", "Garanzia. 4 su 5 N°", ...; a
// code outside 0..6 leaves `text` as it was.
void CrosswordGuaranteeText(const CrosswordState& crossword, int family, std::string& text);

// The point size of the grid's numbers by the larger side of the grid.
int CrosswordReceiptFontSize(int rows, int columns);

// Draws the page without ending it. `cost` and `share` are the receipt's
// cost text ("€ " and the cost) and share amount (empty without shares).
void DrawCrosswordReceiptPage(cPrinterPreview& d, const ProgramState& state, bool rotated, const std::string& cost,
                              const std::string& share);

// The page the slip print window puts in front of the slips in place of the
// system's own: the crossword's while its editor runs a command on its
// developed columns (element 6 of CrosswordGuarantees is 1), none otherwise.
ReceiptStandInPage CrosswordStandInReceiptPage(const ProgramState& state);

}  // namespace kvt
