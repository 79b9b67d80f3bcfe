/*
 * Turns the crossword state and the editor's counts into ready-made strings for the receipt
 * window, and reads and writes that window's colours. MakeCrosswordReceiptTexts does the main
 * work: it marks the numbers found in the grid, then fills the summary lines, the cost, the family
 * lines and the shop block from one read-only ProgramState. Loading and saving the colours rely on
 * one shared line order, ten whole numbers and then the diagonal.
 */
#include "crossword/crossword_receipt.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/numeric.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "crossword/crossword_prospectus.h"
#include "crossword/line_systems.h"
#include "printing/receipt_colours.h"
#include "printing/receipt_page.h"
#include "printing/shares.h"

namespace kvt {

namespace {

// A value that is not finite becomes 0, and the rest is clamped before the cast, because
// converting a double outside the int32 range is undefined behaviour.
std::int32_t WholeColour(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int32_t>(RoundHalfEven(std::clamp(v, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                                            static_cast<double>(std::numeric_limits<std::int32_t>::max()))));
}

}  // namespace

std::optional<std::string> GuaranteeText(const CrosswordState& crossword, int family) {
  static const char* const kTexts[7] = {
      "    Garanzia integrale",           "    Garanzia 4 punti  su 5 Numeri", "    Garanzia 3 punti  su 5 Numeri",
      "    Garanzia 2 punti  su 5 Numeri", "    Garanzia 4 punti  su 4 Numeri", "    Garanzia 3 punti  su 3 Numeri",
      "    Garanzia 2 punti  su 2 Numeri"};
  // The family is checked before it indexes the guarantees and the code before it indexes the
  // texts; family 2 with code 1 gives "    Garanzia 4 punti  su 5 Numeri".
  if (family < 0 || family > 6) return std::nullopt;
  const int code = crossword.CrosswordGuarantees[family];
  if (code < 0 || code > 6) return std::nullopt;
  return kTexts[code];
}

CrosswordReceiptTexts MakeCrosswordReceiptTexts(const ProgramState& s, const std::string& version) {
  const CrosswordState& cw = s.crossword;
  const CrosswordEditorCounts& counts = cw.editorCounts;
  CrosswordReceiptTexts t;
  // The walk stops at index 44 even for a larger stored size. A code of 107 marks number 7 with 2;
  // a plain 7 met later sets it back to 1.
  for (int c = 0; c < cw.CrosswordColumns && c <= 44; ++c)
    for (int r = 0; r < cw.CrosswordRows && r <= 44; ++r) {
      const int v = cw.CrosswordGrid(r, c);
      if (v >= 1 && v <= 55) t.InPlayMarks[v] = 1;
      else if (v >= 101 && v <= 155) t.InPlayMarks[v - 100] = 2;
    }
  for (int n = 1; n <= 55; ++n) t.inPlay += t.InPlayMarks[n] >= 1;
  t.numbersCaption = "Numeri in Gioco" + Str(t.inPlay);
  t.size = Str(cw.CrosswordRows) + "  X " + Str(cw.CrosswordColumns);
  // Entry 0 fills the systems line and entries 1 to 4 the family lines further down.
  const auto totals = FamilyTotals(cw.CrosswordSystemCounts);
  t.systems = std::to_string(totals[0]);
  t.mainDiagonals = cw.CrosswordMainDiagonals == 1 ? "Sì" : "No";
  t.secondaryDiagonals = cw.CrosswordSecondaryDiagonals == 1 ? "Sì" : "No";
  switch (cw.CrosswordMode) {
    case 1: t.mode = "Globale" + GuaranteeText(cw, 5).value_or(""); break;
    case 2: t.mode = "Normale"; break;
    case 3: t.mode = "Avanzato"; break;
    default: break;
  }
  t.columns = std::to_string(ShownColumnCount(counts));
  t.cost = Trim(ShownCostText(counts).substr(0, 22));
  const Long shares = s.system.QuotaCount;
  if (shares <= 1) {
    t.shareCost = "€ " + t.cost;
  } else {
    // The share is worked out from the column price, not from the cost text. A shown count below 1
    // gives way to the passed columns, and a product that fails or is not positive leaves just "€
    // " in the line.
    const long long shown = ShownColumnCount(counts);
    const long long columns = shown >= 1 ? shown : s.columns.PassedColumnCount;
    const auto perDraw = MultiplyCurrency(s.system.ColumnPrice, columns);
    const auto cost = perDraw ? MultiplyCurrency(*perDraw, s.system.DrawsToPlay) : std::nullopt;
    std::string share;
    if (cost && cost->tenThousandths > 0)
      if (const auto one = ShareOf(*cost, shares)) share = ShareText(*one);
    t.shareCount = std::to_string(shares);
    t.shareCost = "€ " + share;
  }
  for (int k = 1; k <= 4; ++k) {
    const std::string count = std::to_string(totals[static_cast<std::size_t>(k)]);
    if (cw.CrosswordMode == 2)
      t.families[static_cast<std::size_t>(k)] =
          count + " - Colonne " + counts.FamilyColumnTexts[k] + " -" + GuaranteeText(cw, k).value_or("");
    else if (cw.CrosswordMode == 1 || cw.CrosswordMode == 3)
      t.families[static_cast<std::size_t>(k)] = count;
  }
  t.removed = cw.CrosswordRemoveDuplicates == 1 ? Str(cw.CrosswordDuplicatesRemoved) : "0";
  t.header = "Nome Sistema: " + cw.CrosswordName + "            CRUCIVERBA              " + "KVT-Marvendo " + version;
  t.shopShown = cw.CrosswordMode != 2;
  const SettingsState& shop = s.settings;
  // Without a shop name the block stays empty, whatever the other shop fields hold.
  if (!shop.ShopName.empty())
    t.shop = ShopLabel(shop) + "\n" + shop.ShopName + "\n" + "Via: " + shop.ShopStreet + "\n" + " " + shop.ShopTown +
             "\n" + "Tel. " + shop.ShopPhone;
  return t;
}

CrosswordReceiptGrid CrosswordReceiptGridSize(int rows, int columns) {
  CrosswordReceiptGrid g;
  if (rows < 1 || columns < 1) return g;
  // The cell size is rounded before it is multiplied, so that equal cells fill the grid exactly:
  // 13 columns give 476.9, rounded to 477, and a width of 477 * 13 + 70 = 6271.
  g.rowHeight = static_cast<int>(RoundHalfEven(4850.0 / rows));
  g.colWidth = static_cast<int>(RoundHalfEven(6200.0 / columns));
  g.height = g.rowHeight * rows + 70;
  g.width = g.colWidth * columns + 70;
  return g;
}

std::optional<CrosswordReceiptColours> LoadCrosswordReceiptColours(const std::filesystem::path& home) {
  const auto values = ReadCrosswordColourValues(home);
  if (!values) return std::nullopt;
  CrosswordReceiptColours c;
  // The first ten values are rounded to whole colours; the eleventh stays a double.
  for (std::size_t i = 0; i < 10; ++i) c.element[i] = WholeColour((*values)[i]);
  c.diagonal = (*values)[10];
  return c;
}

std::vector<std::string> CrosswordReceiptColourLines(const CrosswordReceiptColours& colours) {
  std::vector<std::string> lines;
  for (std::int32_t e : colours.element) lines.push_back(ColourNumberText(ReceiptColourForm::Crossword, e));
  lines.push_back(StrReal(colours.diagonal));
  return lines;
}

bool SaveCrosswordReceiptColours(const std::filesystem::path& home, const CrosswordReceiptColours& colours,
                                 WriteResult* why) {
  return WriteColourFileLines(home, kCrosswordColoursFile, CrosswordReceiptColourLines(colours), why);
}

}  // namespace kvt
