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

// The one text of a share, for the shares window, the receipts, the slips'
// receipt page, the listing and the crossword printouts: the share rounded to
// the cent (halves away from zero), with its sign blank (when kept), a comma
// and two decimals, no grouping ("41,17", "12,50", "100,00", "0,03"); an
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

// The cost of one share in the shares window: ShareText without the sign
// blank, from the share rounded to four decimals; nullopt for no shares.
std::optional<std::string> QuoteShareText(Currency cost, long long shares);

}  // namespace kvt
