// What a system costs and what one share of it costs, as every window,
// receipt and printout writes them.
#pragma once

#include <optional>
#include <string>

#include "core/numeric.h"

namespace kvt {

struct ProgramState;
struct SystemState;

// SystemCostText := the cost of `count` columns at ColumnPrice for
// DrawsToPlay draws, in the Italian form of FormatSystemCostText.
void FormatSystemCost(SystemState& system, long long count);

// cost ÷ shares as a money value (four decimals, a half of the last place
// to the even neighbour); nullopt for no shares.
std::optional<Currency> ShareOf(Currency cost, long long shares);

// The share written for the receipts and printouts: the number with its
// sign blank (when kept), the point turned into a comma and the decimals cut
// after the second, then padded to two ("41,16", "12,50", "100,00"); an
// amount under one keeps its "0" ("0,50", never ",50").
struct ShareTextForm {
  bool signBlank = true;
};
std::string ShareText(Currency share, ShareTextForm form = {});

// What the shares window divides: the cost of the final columns when there
// are any, else of the passed columns, else of the integral system of the
// numbers in play (0 when that count is outside 0..55, and under 5 numbers,
// which make no column). The developed counts also set SystemCostText,
// passed first and final last.
Currency CostToDivide(ProgramState& state, long long numbersInPlay);

// The cost of one share in the shares window: "###0.00" with a comma, from
// the share rounded to four decimals; nullopt for no shares.
std::optional<std::string> QuoteShareText(Currency cost, long long shares);

}  // namespace kvt
