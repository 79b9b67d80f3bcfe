/*
 * Loads the receipt's data from its file and turns them into the texts and cell looks that a
 * receipt window shows. ReadReceiptData comes first, because FillReceiptTexts takes the counts,
 * title and play label from the ReceiptData it filled. Both also work on the shared program state:
 * the cost text read from the file is recomputed from the column count before it is shown.
 * ReceiptCostValue turns that text back into money so that a share can be worked out.
 */
#include "printing/receipt_content.h"

#include <cctype>

#include "conditions/engine/run_utilities.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/settings_files.h"
#include "core/text_file.h"
#include "printing/shares.h"

namespace kvt {

void ReadReceiptData(ProgramState& state, ReceiptData& data) {
  TextReader r;
  if (r.Open(ResolvePath(state.home, kReceiptDataFile)) && !r.AtEnd()) {
    std::string text;
    r.ReadText(text);  // "***"
    for (int n = 1; n <= 55; ++n) {
      long long v = 0;
      if (r.ReadInt(v)) data.ReceiptNumbers[n] = static_cast<std::int32_t>(v);
    }
    if (r.ReadLine(text)) data.ReceiptTitle = text;
    if (r.ReadLine(text)) state.system.SystemCostText = text;
    // Date and time are not kept, but must be read to bring the reader to the nine values below.
    r.ReadLine(text);  // date
    r.ReadLine(text);  // time
    long long v = 0;
    // A value is known by its position alone, so the unused 4th, 5th, 8th and 9th are read too;
    // skipping one would shift the rest.
    for (int i = 1; i <= 9; ++i) {
      if (!r.ReadInt(v)) continue;
      const auto value = static_cast<std::int32_t>(v);
      switch (i) {
        case 1: data.ReceiptNumberCount = value; break;
        case 2: data.ReceiptColumnCount = value; break;
        case 3: data.ReceiptFixedCount = value; break;
        case 6: state.system.LastPlayNumber = value; break;
        case 7: data.ReceiptShareCount = value; break;  // shown: ReceiptQuotaCount
        default: break;
      }
    }
  } else {
    return;  // no data: the label stays empty
  }
  // Play 12 gives "12N"; play number 0 falls back to the system's name.
  data.ReceiptPlayLabel = state.system.LastPlayNumber != 0 ? std::to_string(state.system.LastPlayNumber) + "N"
                                                           : state.system.CurrentSystemName;
}

ReceiptCell ReceiptCellOf(int number, std::int32_t cellState) {
  if (cellState <= 0) return {"--", std::nullopt};
  // Any positive state other than 2 counts as in play.
  return {std::to_string(number), cellState == 2 ? kReceiptFixedColour : kReceiptInPlayColour};
}

std::optional<Currency> ReceiptCostValue(std::string_view text) {
  std::string t = TrimBlanks(text);
  bool negative = false;
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
    negative = t[0] == '-';
    t.erase(0, 1);
  }
  if (t.empty()) return std::nullopt;
  std::string intPart, decimals;
  const std::size_t comma = t.find(',');
  // The comma decides what a dot means: "1.234,50" is 1234.50, but "1.234" without a comma is
  // 1.234.
  if (comma != std::string::npos) {
    // Italian form: dots between groups of three digits, a comma before the decimals.
    decimals = t.substr(comma + 1);
    for (char c : t.substr(0, comma))
      if (c != '.') intPart.push_back(c);
  } else {
    const std::size_t point = t.find('.');
    intPart = t.substr(0, point);
    if (point != std::string::npos) decimals = t.substr(point + 1);
  }
  if (intPart.empty() && decimals.empty()) return std::nullopt;
  auto allDigits = [](const std::string& s) {
    for (char c : s)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
  };
  // Fourteen digits times 10000 stay below 10^18, which fits in 64 bits. A second comma or a sign
  // inside the number fails the digit test.
  if (!allDigits(intPart) || !allDigits(decimals) || intPart.size() > 14) return std::nullopt;
  // Padding or cutting to four digits gives a fixed scale: "5" becomes "5000", so "0,5" is 5000
  // ten-thousandths.
  decimals.resize(4, '0');  // ten-thousandths; further decimals cut
  std::int64_t units = 0;
  for (char c : intPart) units = units * 10 + (c - '0');
  std::int64_t frac = 0;
  for (int i = 0; i < 4; ++i) frac = frac * 10 + (decimals[static_cast<std::size_t>(i)] - '0');
  const std::int64_t value = units * 10000 + frac;
  return Currency{negative ? -value : value};
}

ReceiptTexts FillReceiptTexts(ProgramState& state, const ReceiptData& data, ReceiptLayout layout) {
  ReceiptTexts out;
  // Has to run before the cost text is used, or the receipt would show the cost read from the
  // file.
  FormatSystemCost(state.system, data.ReceiptColumnCount);
  out.totalCost = "€ " + state.system.SystemCostText;
  const auto cost = ReceiptCostValue(state.system.SystemCostText);
  const std::int32_t shares = state.settings.ReceiptQuotaCount;
  // The share box needs a positive cost and at least two shares; otherwise shareBox stays false
  // and its texts empty.
  if (cost && cost->tenThousandths > 0 && shares >= 2) {
    // The share kept to four decimals, then written to the cent.
    const Currency share = *ShareOf(*cost, shares);
    out.shareBox = true;
    out.shareCost = "€ " + ShareText(share);
    out.shareCount = Str(shares);
  }

  const std::string about = AboutVersionText();  // "Versione x.y.z"
  // Keeps what follows the first blank. With no blank, npos + 1 wraps to 0 and the whole text
  // stays.
  out.lines[0] = "KVT-Marvendo " + about.substr(about.find(' ') + 1);
  out.lines[1] = data.ReceiptTitle;
  // Trim takes off the sign blank that Str puts first: 12 and 3 give "12 Numeri Con 3 Fisse".
  out.lines[2] = Trim(Str(data.ReceiptNumberCount) + " Numeri Con" + " " + std::to_string(data.ReceiptFixedCount) + " Fisse");
  // The paper form keeps the sign blank of Str after the equals sign, and its padding is one blank
  // wider.
  out.lines[3] = layout == ReceiptLayout::Paper
                     ? Trim("Colonne            = " + Str(data.ReceiptColumnCount))
                     : Trim("Colonne           = " + std::to_string(data.ReceiptColumnCount));
  out.lines[7] = Trim("Nome Sistema = " + data.ReceiptPlayLabel);
  std::string extra;
  std::int32_t found = 0;
  ListExtraValues(state.system.EuroNumberChoice, extra, found);
  out.lines[10] = Trim(extra);

  const SettingsState& shop = state.settings;
  switch (shop.ShopKind) {
    case 1: out.lines[4] = "Ricevitoria di:"; break;
    case 2: out.lines[4] = "Bar di:"; break;
    case 3: out.lines[4] = "Tabacchi di:"; break;
    case 4: out.lines[4] = "Edicola di:"; break;
    case 5: out.lines[4] = Trim(" " + shop.ShopKindLabel); break;
    default: break;
  }
  out.lines[5] = Trim(shop.ShopName);
  out.lines[6] = Trim("Via: " + shop.ShopStreet);
  out.lines[8] = Trim(shop.ShopTown);
  out.lines[9] = "Tel. " + shop.ShopPhone;
  return out;
}

}  // namespace kvt
