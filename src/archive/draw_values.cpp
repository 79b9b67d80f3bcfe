/*
 * Gives the archive editor's draw grid its headings, its layout and the figures of one draw. One
 * column number ties them together: the heading at index c names the figure at v[c], so a column
 * can move only in both places. The figures depend on the draw alone, except column 51, which
 * reads the delay table the caller passes in. A call also advances that table, so a row must be
 * computed once only, oldest first.
 */
#include "archive/draw_values.h"

#include "core/column_formulas.h"

namespace kvt {

namespace {

// The array's size is fixed, so an entry left out would still compile and leave a null pointer at
// the end, which SetDrawValueHeaders would turn into a std::string.
constexpr const char* kHeaders[kDrawGridColumns] = {
    "Data",
    "Numeri usciti",
    "Baricentro Tot.",
    "Baricentro Pari",
    "Baricentro Dispari",
    "Consecutivita Tot.",
    "Consecutivita Max.",
    "Consecutivi 4",
    "Consecutivi 3",
    "Consecutivi 2",
    "Consecutivi 2 P.n",
    "Dispari",
    "Dispari consecutivi",
    "Distanza estrema",
    "Distanza minima",
    "Distanza massima",
    "Distanza media",
    "Distanza pari",
    "Distanza dispari",
    "Gemelli",
    "Gruppi pari",
    "Gruppi dispari",
    "Interruzioni",
    "Interruzioni pari",
    "Interruzioni dispari",
    "Interruzioni consecutivi",
    "Numero di cifre",
    "Pari",
    "Pari consecutivi",
    "Ponte",
    "Ponte P.n",
    "Presenza Cifra Segno 0",
    "Presenza Cifra Segno 1",
    "Presenza Cifra Segno 2",
    "Presenza Cifra Segno 3",
    "Presenza Cifra Segno 4",
    "Presenza Cifra Segno 5",
    "Presenza Cifra Segno 6",
    "Presenza Cifra Segno 7",
    "Presenza Cifra Segno 8",
    "Presenza Cifra Segno 9",
    "Simmetria totale",
    "Simmetria diretta",
    "Simmetria inversa",
    "Sequenze uno",
    "Sequenze due",
    "Sequenze tre",
    "Sequenze quattro",
    "Somma totale",
    "Somma pari",
    "Somma dispari",
    "Somma ritardi",
    "Somma decine",
    "Somma unità",
    "Somma tot. dec+uni",
    "Somma decine",
    "Somma unita",
    "Somma tot. uni.dec.",
    "Vortice diretto",
    "Vortice bracci diretto",
    "Vortice inverso",
    "Vortice bracci inverso",
};

}  // namespace

const char* DrawValueHeader(int column) {
  return column >= 0 && column < kDrawGridColumns ? kHeaders[column] : "";
}

DrawGridLayout SetDrawValueHeaders(int drawRowCount) {
  DrawGridLayout g;
  g.columnWidthTwips.fill(1250);
  g.columnWidthTwips[0] = 1000;
  g.columnWidthTwips[1] = 1600;
  g.headerRowHeightTwips = 450;
  // The heading takes a row of its own: 10 draws give 11 rows, and none or a negative count gives
  // 1.
  g.rows = (drawRowCount < 0 ? 0 : drawRowCount) + 1;
  g.currentCellBackColour = 11;  // light cyan, as the window's highlighting
  for (int c = 0; c < kDrawGridColumns; ++c) g.headers[c] = kHeaders[c];
  return g;
}

DrawValues ComputeDrawValues(const std::array<int, 5>& numbers, RunningDelayTable& RunningDelays) {
  using namespace colval;
  Five n{};
  // The limit matters beyond the figures: n indexes both the delay table and drawn below, which
  // end at 55.
  for (int k = 0; k < 5; ++k) n[k] = numbers[k] >= 0 && numbers[k] <= 55 ? numbers[k] : 0;

  DrawValues v{};
  v[2] = CentreTotal(n);
  v[3] = CentreEven(n);
  v[4] = CentreOdd(n);
  v[5] = ConsecutiveTotal(n);
  v[6] = LongestConsecutiveRun(n);
  v[7] = ConsecutiveWindows(n, 4);
  v[8] = ConsecutiveWindows(n, 3);
  v[9] = ConsecutiveWindows(n, 2);
  v[10] = ConsecutivePairsFromLeft(n);
  v[11] = OddCount(n);
  v[12] = LongestParityRun(n, false);
  v[13] = ExtremeDistance(n);
  v[14] = MinGap(n);
  v[15] = MaxGap(n);
  v[16] = MeanDistance(n);
  v[17] = EvenGapCount(n);
  v[18] = OddGapCount(n);
  v[19] = DistinctGapCount(n);
  v[20] = ParityRunsOfLength(n, true);
  v[21] = ParityRunsOfLength(n, false);
  v[22] = ParityChanges(n);
  v[23] = OddToEvenChanges(n);
  v[24] = EvenToOddChanges(n);
  v[25] = LongestParityChangeStretch(n);
  const DigitProfile digits = ComputeDigitProfile(n);
  v[26] = DistinctDigitCount(digits);
  v[27] = EvenCount(n);
  v[28] = LongestParityRun(n, true);
  v[29] = BridgeCount(n);
  v[30] = UnchainedBridgeCount(n);
  for (int d = 0; d <= 9; ++d) v[31 + d] = CappedDigitPresence(digits, d);
  v[41] = SymmetryTotal(n);
  v[42] = SymmetryDirect(n);
  v[43] = SymmetryInverse(n);
  const auto seq = SequenceCounts(n);
  // seq is indexed by r itself, so r = 1 lands in column 44 and r = 4 in column 47.
  for (int r = 1; r <= 4; ++r) v[43 + r] = seq[r];
  v[48] = Sum(n);
  v[49] = EvenSum(n);
  v[50] = OddSum(n);

  // Sum first, reset after: with delays 3, 0, 7, 1 and 2 the column shows 13, and only then do
  // those five fall to 0 while the other numbers go up by one.
  std::int32_t delaySum = 0;
  for (int x : n) delaySum += RunningDelays[x];
  v[51] = delaySum;
  std::array<bool, 56> drawn{};
  for (int x : n) drawn[x] = true;
  // Starts at 1, so entry 0, which a blank field reads, keeps whatever the caller put there.
  for (int m = 1; m <= 55; ++m) RunningDelays[m] = drawn[m] ? 0 : RunningDelays[m] + 1;

  v[52] = digits.TensSum;
  v[53] = digits.UnitsSum;
  v[54] = digits.TensSum + digits.UnitsSum;
  v[55] = digits.DistinctTens;
  v[56] = digits.DistinctUnits;
  v[57] = digits.DistinctTens + digits.DistinctUnits;
  const Vortex direct = VortexDirect(n), inverse = VortexInverse(n);
  v[58] = direct.end;
  v[59] = direct.arms;
  v[60] = inverse.end;
  v[61] = inverse.arms;
  return v;
}

std::string DrawValueText(std::int32_t value) { return std::to_string(value); }

}  // namespace kvt
