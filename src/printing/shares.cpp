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
  std::string plain = CurrencyPlainText(share);  // "41.1667", ".5", "100", "-3.25"
  const bool negative = !plain.empty() && plain.front() == '-';
  std::string digits = negative ? plain.substr(1) : plain;
  if (!digits.empty() && digits.front() == '.') digits.insert(digits.begin(), '0');
  std::string out = negative ? "-" : (form.signBlank ? " " : "");
  const std::size_t point = digits.find('.');
  if (point == std::string::npos) return out + digits + ",00";
  std::string decimals = digits.substr(point + 1, 2);
  while (decimals.size() < 2) decimals.push_back('0');
  return out + digits.substr(0, point) + "," + decimals;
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
  return FormatFixedComma(share->ToDouble(), 2);
}

}  // namespace kvt
