#include "printing/shares.h"

#include <cstdlib>

#include "core/program_state.h"
#include "system/board_logic.h"

namespace kvt {

void FormatSystemCost(SystemState& system, long long count) {
  system.SystemCostText = FormatSystemCostText(system.ColumnPrice, system.DrawsToPlay, count);
}

std::optional<Currency> ShareOf(Currency cost, long long shares) {
  if (shares == 0) return std::nullopt;
  const std::int64_t n = cost.tenThousandths;
  const std::int64_t d = shares;
  std::int64_t q = n / d;
  const std::int64_t r = n % d;
  // Twice the remainder against the divisor, on magnitudes.
  const unsigned long long twice = 2ULL * static_cast<unsigned long long>(std::llabs(r));
  const unsigned long long div = static_cast<unsigned long long>(std::llabs(d));
  const std::int64_t away = ((n < 0) != (d < 0)) ? -1 : 1;
  if (twice > div || (twice == div && (q % 2 != 0))) q += away;
  return Currency{q};
}

std::string ShareText(Currency share, ShareTextForm form) {
  // To the cent, halves away from zero: what the shares window shows is what
  // the receipt asks of each player.
  const std::int64_t magnitude = share.tenThousandths < 0 ? -share.tenThousandths : share.tenThousandths;
  const std::int64_t cents = (magnitude + 50) / 100;
  std::string decimals = std::to_string(cents % 100);
  if (decimals.size() < 2) decimals.insert(decimals.begin(), '0');
  const std::string sign = share.tenThousandths < 0 && cents != 0 ? "-" : (form.signBlank ? " " : "");
  return sign + std::to_string(cents / 100) + "," + decimals;
}

Currency CostToDivide(ProgramState& state, long long numbersInPlay) {
  SystemState& sys = state.system;
  const ColumnsState& cols = state.columns;
  auto costOf = [&](long long count) {
    auto perDraw = MultiplyCurrency(sys.ColumnPrice, count);
    if (!perDraw) return Currency{};
    auto total = MultiplyCurrency(*perDraw, sys.DrawsToPlay);
    return total ? *total : Currency{};
  };
  Currency cost;
  // Fewer than five numbers make no column (the table holds 1 there), so
  // such a system costs nothing and neither does its share.
  if (numbersInPlay >= 0 && numbersInPlay <= 55)
    cost = costOf(IntegralColumnCount(state.tables, static_cast<int>(numbersInPlay)));
  if (cols.PassedColumnCount > 0) {
    FormatSystemCost(sys, cols.PassedColumnCount);
    cost = costOf(cols.PassedColumnCount);
  }
  if (cols.FinalColumnCount > 0) {
    FormatSystemCost(sys, cols.FinalColumnCount);
    cost = costOf(cols.FinalColumnCount);
  }
  return cost;
}

std::optional<std::string> QuoteShareText(Currency cost, long long shares) {
  const auto share = ShareOf(cost, shares);
  if (!share) return std::nullopt;
  return ShareText(*share, ShareTextForm{false});
}

}  // namespace kvt
