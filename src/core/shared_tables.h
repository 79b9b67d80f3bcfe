// The fixed tables of start-up and the combination counts.
#pragma once

#include <cstdint>

#include "core/bounded_array.h"

namespace kvt {

struct ProgramState;
struct TablesState;

// Level codes: "--", "A " to "V ", "AA" to "VV" (letters A..V without J, K).
void LettereLivello(TablesState& t);
// Quadri letters "A".."T" (consecutive) and the parity table of 0..55.
void FillStartupTables(TablesState& t);
// The start values of the system's tables: no limit (111111) in the unset
// equal-points maxima, the integral development, the empty shapes of the
// filter-column and quadri arrays, and the default odd/even patterns
// (symbols 3 "empty" and parities 2 "either"; pattern lengths untouched).
void FillStartupSystemTables(ProgramState& s);
// The odd/even pattern defaults alone (also what a new system sets).
void SetDefaultOddEvenPatterns(ProgramState& s);

// C(n, k) for 0 <= k <= n <= 64; 0 otherwise.
std::int64_t Binomial(int n, int k);

void FillCombinationCountsOfFive(TablesState& t);
// k = 1..5 writes that row; any other k changes nothing.
void FillCombinationCounts(TablesState& t, int k);
using CountTable = Bounded<std::int32_t, 0, 55>;
void FillShiftedBinomialTables(CountTable& first, CountTable& second, CountTable& third,
                               CountTable& fourth);

}  // namespace kvt
