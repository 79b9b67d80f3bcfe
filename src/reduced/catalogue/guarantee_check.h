// Exhaustive check of a table's guarantee: whenever `drawn` of the positions
// 1..n are drawn, the rows give at least `minWins` wins, a win being `hits`
// drawn positions that stand together in one row (a row holding h of the
// drawn positions gives C(h, hits) wins). With minWins 1: some row holds
// `hits` of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

// The positions of a row text read two characters at a time (leading blanks
// skipped, then the digits); an empty or blank field reads 0.
std::vector<int> ParseTableRow(std::string_view row);
// Row text of ascending positions in 2-character fields ("8 9 1011").
std::string FormatTableRow(const std::vector<int>& positions, bool trailingBlank = true);

struct GuaranteeFailure {
  std::vector<int> draw;  // the first draw (ascending) that the rows do not serve
  int wins = 0;           // the wins it gets
};

// Rows as bit masks over positions 1..63 (bit p for position p). Positions
// above n are in no draw. Returns the first counter-example, or nothing when
// the guarantee holds (also when it is empty: hits <= 0 or drawn > n).
std::optional<GuaranteeFailure> CheckGuarantee(const std::vector<std::uint64_t>& rowMasks, int n,
                                               int hits, int drawn, int minWins = 1);

std::optional<GuaranteeFailure> CheckGuarantee(const std::vector<std::string>& rows, int n,
                                               int hits, int drawn, int minWins = 1);

// The fewest wins that any draw of `drawn` of 1..n gets.
int MinimumWins(const std::vector<std::uint64_t>& rowMasks, int n, int hits, int drawn);

}  // namespace kvt
