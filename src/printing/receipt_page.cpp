/*
 * Draws the receipt page that precedes the slips, upright or turned a quarter.
 * DrawSystemReceiptPage brings the cost text up to date, builds all texts from the program state,
 * then draws cost header, description, shop lines and number board through a small writer over the
 * device. The device's font and angle are shared by every step: sizes are measured with whatever
 * font is set, and the angle must be set before the header is drawn. The cost header and shop
 * lines take their places as arguments, so another page can use them too.
 */
#include "printing/receipt_page.h"

#include <algorithm>
#include <array>

#include "core/program_state.h"
#include "core/text_file.h"
#include "printing/meta_page.h"
#include "printing/printer_preview.h"
#include "printing/shares.h"

namespace kvt {

namespace {

constexpr int kPageRight = 20000;
constexpr int kPageBottom = 28700;

// Characters, not bytes: "€" counts as one.
std::size_t CharCount(const std::string& utf8) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "€ 2,50" is 8 bytes but
  // counts 6, and the header picks its font size by this count.
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Borrows the device without owning it, and keeps no font state of its own: a font set through one
// writer also holds for another on the same device.
class ReceiptWriter {
 public:
  explicit ReceiptWriter(cPrinterPreview& dev) : dev_(dev) {}
  void Font(const char* face, int points, bool bold) {
    dev_.SetFontName(face);
    dev_.SetFontSize(points);
    dev_.SetFontBold(bold);
  }
  void Text(int x, int y, const std::string& text) {
    // Skipping empty text here lets callers pass optional fields without testing them.
    if (text.empty()) return;
    dev_.DrawText(x, y, kPageRight, kPageBottom, text, dt::kNoClip, kBlack);
  }
  void Text(ReceiptPlace at, const std::string& text) { Text(at.x, at.y, text); }
  cPrinterPreview& device() { return dev_; }

 private:
  cPrinterPreview& dev_;
};


struct SlipReceiptTexts {
  long long inPlay = 0;
  long long fixed = 0;
  std::string fixedList;
  std::string cost;
  std::string share;
  std::array<std::string, 6> board;
};

// Reads SystemCostText as it stands, so FormatSystemCost must have run before.
SlipReceiptTexts BuildTexts(const ProgramState& state) {
  SlipReceiptTexts t;
  const auto& pred = state.system.Prediction;
  for (int n = 1; n <= 55; ++n) {
    // A fixed number (2) is counted here as well as below, so the in-play count includes the fixed
    // ones.
    if (pred[n] >= 1) ++t.inPlay;
    if (pred[n] == 2) {
      ++t.fixed;
      t.fixedList += std::to_string(n) + ",";
    }
    // Ten numbers to a row: 10 goes to row 0, 11 to row 1, and 51 to 55 make the short row 5.
    t.board[static_cast<std::size_t>((n - 1) / 10)] += ReceiptBoardCell(n, pred[n] >= 1);
  }
  t.cost = "€ " + state.system.SystemCostText;
  t.share = ReceiptShareText(state.columns.StoredColumnCount, state.system.ColumnPrice, state.system.QuotaCount);
  return t;
}

// The system page's header: the fraction in Times New Roman on the turned
// page and in Courier New on the upright one.
constexpr ReceiptHeaderLayout kRotatedHeader{"Times New Roman", "------- =", {6840, 7200}, {6100, 6800},
                                             {7220, 6800},      {6000, 5600}, {6350, 5600}, {5800, 3300},
                                             {5650, 7550},      {5650, 6800}, {6100, 7000}};
// The values are matched to the fields of ReceiptHeaderLayout by position alone, so reordering
// those fields would move the drawing. On the turned page x goes down the lines and text runs
// towards smaller y.
constexpr ReceiptHeaderLayout kUprightHeader{"Courier New", "----- =",    {600, 6700},  {920, 5910},
                                             {920, 7000},   {2300, 5680}, {2300, 6100}, {4300, 5550},
                                             {550, 5300},   {1050, 5300}, {800, 5800}};

void DrawDescription(ReceiptWriter& w, const ProgramState& state, const SlipReceiptTexts& t, bool rotated) {
  const SettingsState& s = state.settings;
  const bool hasFixed = !t.fixedList.empty();
  // Takes the turned place first, then the upright one, and picks by the page's turn.
  auto at = [rotated](int rx, int ry, int ux, int uy) { return rotated ? std::pair{rx, ry} : std::pair{ux, uy}; };
  auto text = [&](std::pair<int, int> p, const std::string& value) { w.Text(p.first, p.second, value); };
  w.Font("Arial", 14, true);
  text(at(8500, 7000, 900, 8050), state.system.SystemTitle);
  w.Font("Arial", 12, true);
  // The blanks around the numbers come from Str, which is why "Numeri Con" has none at its end.
  text(at(9000, 7100, 800, 8500), Str(t.inPlay) + " Numeri Con" + Str(t.fixed) + " Fisse");
  text(at(9350, 7000, 900, 8850), "Colonne           = " + Str(state.columns.StoredColumnCount));
  if (hasFixed) text(at(9700, 7000, 900, 9200), "Numeri Fissi    = " + t.fixedList);
  // The system's name moves up into the place of the fixed numbers when there are none, so no gap
  // is left.
  if (!state.system.CurrentSystemName.empty())
    text(hasFixed ? at(10050, 7000, 900, 9550) : at(9700, 7000, 900, 9200),
         "Nome Sistema = " + state.system.CurrentSystemName);
  DrawReceiptShopLines(w.device(), s,
                       rotated ? std::array<ReceiptPlace, 5>{{{10800, 6300}, {11100, 6300}, {11400, 6300}, {11700, 6300}, {12000, 6300}}}
                               : std::array<ReceiptPlace, 5>{{{1300, 10400}, {1300, 10700}, {1300, 11000}, {1300, 11300}, {1300, 11600}}});
}

void DrawBoard(cPrinterPreview& dev, ReceiptWriter& w, const SlipReceiptTexts& t, bool rotated) {
  w.Font("Courier New", 12, true);
  for (int line = 0; line < 6; ++line) {
    // Rows lie 400 units apart, from 1900 to 3900. The same step is an x on the turned page and a
    // y on the upright one.
    const int step = 1900 + 400 * line;
    if (rotated)
      w.Text(step, 7650, t.board[static_cast<std::size_t>(line)]);
    else
      w.Text(450, step, t.board[static_cast<std::size_t>(line)]);
  }
  // Six outlines a few units apart make the heavy frame.
  static constexpr std::array<std::array<int, 4>, 6> kRotated{{{1740, 480, 5750, 7500},
                                                               {1735, 475, 5755, 7505},
                                                               {1730, 470, 5760, 7510},
                                                               {1725, 465, 5765, 7515},
                                                               {1720, 460, 5770, 7520},
                                                               {1715, 455, 5775, 7525}}};
  static constexpr std::array<std::array<int, 4>, 6> kUpright{{{550, 1755, 7150, 5550},
                                                               {545, 1760, 7155, 5555},
                                                               {540, 1770, 7160, 5560},
                                                               {535, 1765, 7160, 5565},
                                                               {530, 1780, 7175, 5570},
                                                               {525, 1775, 7170, 5575}}};
  for (const auto& r : rotated ? kRotated : kUpright) dev.DrawRect(false, r[0], r[1], r[2], r[3]);
}

struct ReceiptCountPlace {
  ReceiptPlace at;
  int points = 28;
};

// Finds a place and size for the share count so that it ends before the amount. It measures with
// the device's current face and weight, so the caller sets the fraction font in bold first.
ReceiptCountPlace FitReceiptCount(cPrinterPreview& device, const ReceiptHeaderLayout& l, ReceiptPlace shareAt,
                                  const std::string& count) {
  // Along the text's run: x on the upright page, up the page (smaller y) on
  // the turned one.
  const bool turned = device.FontAngle() == 900;
  // Negating y makes a larger value mean further along the text on both pages. With the turned
  // layout the count starts at -6800 and the amount at -5600, so with the gap 1100 units are free.
  auto run = [turned](ReceiptPlace p) { return turned ? -p.y : p.x; };
  constexpr int kGap = 100;  // a millimetre clear of the amount
  const int room = run(shareAt) - kGap;
  ReceiptCountPlace place{l.count, 28};
  auto fits = [&](const ReceiptCountPlace& p) {
    // Measuring changes the device's font size, which is why 28 is put back at the end.
    device.SetFontSize(p.points);
    return run(p.at) + device.DrawnTextLength(count) <= room;
  };
  if (!fits(place)) {
    // A long count starts where the bar starts, and shrinks until it ends
    // before the amount.
    if (run(l.bar) < run(place.at)) (turned ? place.at.y : place.at.x) = turned ? l.bar.y : l.bar.x;
    while (place.points > 8 && !fits(place)) --place.points;
  }
  device.SetFontSize(28);
  return place;
}

}  // namespace

void DrawReceiptCostHeader(cPrinterPreview& device, const ReceiptHeaderLayout& l, const std::string& cost,
                           const std::string& share, long long quotaCount) {
  ReceiptWriter w(device);
  if (quotaCount > 1) {
    // "12,50" has 5 characters and keeps 72 points; "112,50" has 6 and takes 48 at its own place.
    const bool longShare = CharCount(share) > 5;
    w.Font(l.fractionFont, 14, true);
    w.Text(l.bar, l.barText);
    w.Font(l.fractionFont, 28, true);
    w.Text(l.one, "1");
    const ReceiptPlace shareAt = longShare ? l.longShare : l.share;
    const std::string count = std::to_string(quotaCount);
    // Runs right after the "1" is drawn, while the fraction font at 28 points is still set for
    // measuring.
    const ReceiptCountPlace fitted = FitReceiptCount(device, l, shareAt, count);
    w.Font(l.fractionFont, fitted.points, true);
    w.Text(fitted.at, count);
    w.Font("Times New Roman", longShare ? 48 : 72, true);
    w.Text(shareAt, share);
    w.Font("Arial", 14, true);
    w.Text(l.cost, cost);
    return;
  }
  // The euro sign and its blank count too: "€ 2,50" is 6, "€ 12,50" is 7 and "€ 112,50" is 8, the
  // first length to take the smaller font.
  const std::size_t length = CharCount(cost);
  w.Font("Times New Roman", length >= 8 ? 48 : 72, true);
  w.Text(length >= 8 ? l.longCostAlone : (length == 7 ? l.costAlone7 : l.shortCostAlone), cost);
}

void DrawReceiptShopLines(cPrinterPreview& device, const SettingsState& s, const std::array<ReceiptPlace, 5>& at) {
  ReceiptWriter w(device);
  w.Font("Arial", 10, false);
  // Each line stands at least a line's height after the one before it (along
  // x on the turned page), so that no line's text runs into the next one's.
  const int lineHeight = device.TextHeight();
  std::array<ReceiptPlace, 5> placed = at;
  for (std::size_t k = 1; k < placed.size(); ++k) {
    // Shift is how far the previous line was pushed from its asked place, and this line is pushed
    // at least as far. With a height of 350, lines asked at 10400, 10700 and 11000 land at 10400,
    // 10750 and 11100. Differing x values mark the turned page, where lines follow each other
    // along x.
    const int shift = at[k].x != at[k - 1].x ? placed[k - 1].x - at[k - 1].x : placed[k - 1].y - at[k - 1].y;
    if (at[k].x != at[k - 1].x)
      placed[k].x = std::max(at[k].x + shift, placed[k - 1].x + lineHeight);
    else
      placed[k].y = std::max(at[k].y + shift, placed[k - 1].y + lineHeight);
  }
  // Places were settled before any text is looked at, so an empty field leaves its gap and the
  // lines after it do not move up.
  w.Text(placed[0], ShopLabel(s));
  w.Text(placed[1], s.ShopName);
  // An empty field prints nothing, not even its lead word.
  if (!s.ShopStreet.empty()) w.Text(placed[2], "Via: " + s.ShopStreet);
  w.Text(placed[3], s.ShopTown);
  if (!s.ShopPhone.empty()) w.Text(placed[4], "Tel. " + s.ShopPhone);
}

std::string ShopLabel(const SettingsState& s) {
  switch (s.ShopKind) {
    case 1: return "Ricevitoria di:";
    case 2: return "Bar di:";
    case 3: return "Tabacchi di:";
    case 4: return "Edicola di:";
    case 5: return s.ShopKindLabel;
    default: return {};
  }
}

std::string ReceiptShareText(long long storedColumns, Currency columnPrice, long long quotaCount) {
  if (quotaCount <= 1) return {};
  // No result, or an amount of zero or less, gives an empty text, which the writer then does not
  // draw.
  const auto amount = MultiplyCurrency(columnPrice, storedColumns);
  if (!amount || amount->tenThousandths <= 0) return {};
  const auto share = ShareOf(*amount, quotaCount);
  if (!share) return {};
  // Ten columns at 1,00 among 4 shares give "2,50".
  return ShareText(*share, ShareTextForm{false});
}

std::string ReceiptBoardCell(int number, bool inPlay) {
  std::string cell = inPlay ? " " + std::to_string(number) : " -";
  // Three characters for every cell keep the columns aligned in the fixed-width font; numbers up
  // to 99 fit after the leading blank.
  cell.resize(3, ' ');
  return cell;
}

bool ReceiptPageRotated(const ProgramState& state) {
  return state.settings.SlipPrintFlag == 1 && state.settings.SlipType == 2;
}

void DrawSystemReceiptPage(cPrinterPreview& device, ProgramState& state, const ReceiptPageOptions& options) {
  // Runs in every print mode, so the cost text is updated even when no page is drawn.
  FormatSystemCost(state.system, state.columns.StoredColumnCount);
  const SlipReceiptTexts texts = BuildTexts(state);
  const bool rotated = ReceiptPageRotated(state);
  if (options.printMode == 1) {
    // The function is tested before it is called, since calling an empty std::function throws. Its
    // answer of false leads to the system page.
    if (!options.standIn || !options.standIn(device, rotated, texts.cost, texts.share)) {
      ReceiptWriter w(device);
      // The angle comes before the header because FitReceiptCount reads it from the device to know
      // which way the text runs.
      if (rotated) device.SetFontAngle(900);
      DrawReceiptCostHeader(device, rotated ? kRotatedHeader : kUprightHeader, texts.cost, texts.share,
                            state.system.QuotaCount);
      DrawDescription(w, state, texts, rotated);
      DrawBoard(device, w, texts, rotated);
      if (rotated) device.SetFontAngle(0);
    }
    if (state.system.PrintStop != 1) device.NewPage();
  }
  // Done in every mode, so that what is drawn next starts from the same font whether or not a
  // receipt came first.
  device.SetFontName("Courier New");
  device.SetFontSize(14);
  device.SetFontAngle(0);
}

}  // namespace kvt
