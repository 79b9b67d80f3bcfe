/*
 * Computes the condition values of a five-number column from tables built once out of
 * ConditionInputs. StartColumn folds the first four numbers into a prefix and Evaluate completes
 * it with a fifth, so many fifths can share one prefix. The parts mask picks the sections to
 * compute, and a section asked of Evaluate must also have been asked of StartColumn.
 * FifthKeyedValues fills prefixes by hand from a compact key instead, which works because a
 * section reads few prefix fields. The functions at the end score a column against a 64-bit set of
 * member numbers.
 */
#include "conditions/engine/column_values.h"

#include "core/column_formulas.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

namespace kvt {

ConditionInputs::ConditionInputs() {
  for (int n = 0; n <= 55; ++n) ParityTable[n] = (n % 2 == 0) ? 1 : 0;
  // Parities are 0 or 1, so a 2 matches no position and an unset pattern counts 0 matches.
  ParityPatterns.Fill(2);
  SequelaPatterns.Fill(3);
  // Length 0 switches a sequela off. The fill value 3 fits no parity either, whereas 2 would fit
  // both.
  for (int i = 1; i <= 11; ++i) SequelaPatterns(i, 0) = 0;
}

namespace {

// Set bits of 0..1023, without relying on a popcount instruction.
constexpr std::array<std::uint8_t, 1024> kBitCounts = [] {
  std::array<std::uint8_t, 1024> t{};
  // Halving drops the lowest bit, and the smaller index is already filled: t[6] = t[3] + 0 = 2.
  for (unsigned i = 1; i < 1024; ++i) t[i] = static_cast<std::uint8_t>(t[i >> 1] + (i & 1u));
  return t;
}();

// Positions k count from 1, so k = 1 reads the lowest bit.
constexpr int Bit(unsigned mask, int k) { return static_cast<int>((mask >> (k - 1)) & 1u); }

// Bit g of a set of gap values (gaps of ordered numbers of 1..55 are 1..54).
constexpr std::uint64_t GapBit(int g) { return g >= 0 && g < 64 ? 1ull << g : 0; }

// A column whose positions have the parities of the mask (bit k-1 set:
// even), for the definitions that read only parities.
colval::Five ParityRepresentative(unsigned mask) {
  // The numbers ascend whatever the mask: mask 00001 gives 2, 5, 7, 9, 11. The mask comes from
  // ParityTable, so the definitions follow that table even where it departs from arithmetic
  // parity.
  colval::Five n{};
  for (int k = 0; k < 5; ++k) n[static_cast<std::size_t>(k)] = 2 * (k + 1) + (((mask >> k) & 1u) ? 0 : 1);
  return n;
}

// A column whose gap k (bit k-2 of the mask) is `marked` where the bit is
// set and 3 (neither 1 nor 2) elsewhere.
colval::Five GapRepresentative(unsigned mask, int marked) {
  // Mask 0101 with marked = 1 gives gaps 1, 3, 1, 3 and the column 1, 2, 5, 6, 9.
  colval::Five n{1, 0, 0, 0, 0};
  for (int k = 1; k < 5; ++k)
    n[static_cast<std::size_t>(k)] = n[static_cast<std::size_t>(k - 1)] + (((mask >> (k - 1)) & 1u) ? marked : 3);
  return n;
}

ParityProfile BuildParityProfile(unsigned mask, const ConditionInputs& in) {
  using namespace colval;
  const Five n = ParityRepresentative(mask);
  // Slot 0 stays unused so that positions match the 1-based pattern tables.
  std::array<int, 6> x{};
  for (int k = 1; k <= 5; ++k) x[static_cast<std::size_t>(k)] = Bit(mask, k);
  const auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };
  ParityProfile p{};
  p.evenCount = u8(EvenCount(n));
  p.oddCount = u8(OddCount(n));
  p.longestEvenRun = u8(LongestParityRun(n, true));
  p.longestOddRun = u8(LongestParityRun(n, false));
  p.symmetryDirect = u8(SymmetryDirect(n));
  p.symmetryInverse = u8(SymmetryInverse(n));
  p.symmetryTotal = u8(SymmetryTotal(n));
  p.changes = u8(ParityChanges(n));
  p.changesToEven = u8(OddToEvenChanges(n));
  p.changesToOdd = u8(EvenToOddChanges(n));
  p.longestChangeStretch = u8(LongestParityChangeStretch(n));
  p.evenLengthRuns = u8(ParityRunsOfLength(n, true));
  p.oddLengthRuns = u8(ParityRunsOfLength(n, false));
  const colval::Vortex direct = VortexDirect(n), inverse = VortexInverse(n);
  p.vortexDirect = u8(direct.end);
  p.armsDirect = u8(direct.arms);
  p.vortexInverse = u8(inverse.end);
  p.armsInverse = u8(inverse.arms);

  for (int i = 1; i <= 11; ++i) {
    int matches = 0;
    for (int k = 1; k <= 5; ++k) matches += (in.ParityPatterns(i, k) == x[static_cast<std::size_t>(k)]) ? 1 : 0;
    p.pattern[static_cast<std::size_t>(i - 1)] = u8(matches);

    // Column 0 holds the pattern's length; a length outside 1..5 gives 0 fits.
    const int L = in.SequelaPatterns(i, 0);
    int fits = 0;
    if (L >= 1 && L <= 5) {
      // Slides the pattern over its 6 - L starting positions, counting overlapping fits. With L =
      // 2 and pattern 1, 0, the parities 1, 0, 1, 0, 0 fit at positions 1 and 3, so the count is
      // 2.
      for (int k = 1; k <= 6 - L; ++k) {
        bool fit = true;
        for (int j = 1; j <= L && fit; ++j) {
          const int s = in.SequelaPatterns(i, j);
          // A 2 in the pattern accepts either parity.
          fit = (s == 2 || s == x[static_cast<std::size_t>(k + j - 1)]);
        }
        fits += fit ? 1 : 0;
      }
    }
    p.sequela[static_cast<std::size_t>(i - 1)] = u8(fits);
  }
  return p;
}

// Bit k-2 of the mask: gap k (k = 2..5) equals 1.
RunProfile BuildRunProfile(unsigned mask) {
  using namespace colval;
  // The unmarked gaps are 3, so the gaps of 1 in the mask are the sole consecutive pairs.
  const Five n = GapRepresentative(mask, 1);
  const auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };
  RunProfile r{};
  r.consecutiveTotal = u8(ConsecutiveTotal(n));
  r.consecutiveMax = u8(LongestConsecutiveRun(n));
  r.consecutive2 = u8(ConsecutiveWindows(n, 2));
  r.consecutive3 = u8(ConsecutiveWindows(n, 3));
  r.consecutive4 = u8(ConsecutiveWindows(n, 4));
  r.consecutivePairs = u8(ConsecutivePairsFromLeft(n));
  const auto runs = SequenceCounts(n);
  for (std::size_t l = 1; l <= 4; ++l) r.runsOfLength[l - 1] = u8(runs[l]);
  return r;
}

}  // namespace

ColumnEvaluator::ColumnEvaluator(const ConditionInputs& in) {
  for (int n = 0; n <= 56; ++n) {
    NumberProfile& p = numbers_[static_cast<std::size_t>(n)];
    const bool inTable = n <= 55;
    // Other non-zero entries are brought down to 1, because parity later serves as a mask bit and
    // as a factor in the even sum.
    p.parity = inTable ? static_cast<std::uint8_t>(in.ParityTable[n] ? 1 : 0) : 0;
    p.tens = static_cast<std::uint8_t>(n / 10);
    p.units = static_cast<std::uint8_t>(n % 10);
    p.tensFlag = static_cast<std::uint16_t>(1u << p.tens);
    p.unitsFlag = static_cast<std::uint16_t>(1u << p.units);
    // One 4-bit counter per digit. Numbers below 10 count one digit, without a leading zero,
    // although their tens value is 0. The sum matters for doubles: 33 puts 2 in the counter of
    // digit 3, where an OR would leave 1.
    p.digitCounts = (n < 10) ? (1ull << (4 * n))
                             : (1ull << (4 * p.tens)) + (1ull << (4 * p.units));
    p.digitFlags = static_cast<std::uint16_t>((n < 10) ? (1u << n) : ((1u << p.tens) | (1u << p.units)));
    if (n >= 1 && n <= 55) {
      p.recent = in.RecentDrawNumbers[n] > 0 ? 1 : 0;
      // Reads the entries on both sides, so RecentDrawNumbers must cover 0 and 56 as well.
      p.nearRecent = (in.RecentDrawNumbers[n - 1] > 0 || in.RecentDrawNumbers[n + 1] > 0) ? 1 : 0;
      p.predictionPosition = in.PredictionPositions[n];
      p.currentDelay = in.CurrentDelays[n];
      p.recomputedDelay = in.RecomputedDelays[n];
      // Whole counts are multiplied by 10000 to share the scale of the tenThousandths fields, so
      // the six rows add up as integers: a count of 12 is stored as 120000.
      p.stats = {static_cast<std::int64_t>(in.NumberDrawnCount[n]) * 10000,
                 in.NumberFrequency[n].tenThousandths,
                 static_cast<std::int64_t>(in.NumberDelay[n]) * 10000,
                 static_cast<std::int64_t>(in.NumberMaxDelay[n]) * 10000,
                 in.NumberCycle[n].tenThousandths,
                 in.NumberOutPercent[n].tenThousandths};
    }
  }
  for (unsigned m = 0; m < 32; ++m) {
    const ParityProfile& p = parity_[m] = BuildParityProfile(m, in);
    // Values are stored at their condition id, which lets Evaluate copy whole id ranges. A new
    // parity-based id needs an entry here and a place in one of those ranges.
    std::int32_t* v = parityById_[m].data();
    v[1] = p.evenCount;
    v[2] = p.longestEvenRun;
    v[3] = p.oddCount;
    v[4] = p.longestOddRun;
    v[9] = p.symmetryTotal;
    v[10] = p.symmetryDirect;
    v[11] = p.symmetryInverse;
    v[15] = p.changes;
    v[16] = p.changesToEven;
    v[17] = p.changesToOdd;
    v[18] = p.longestChangeStretch;
    v[21] = p.evenLengthRuns;
    v[22] = p.oddLengthRuns;
    v[34] = p.vortexDirect;
    v[35] = p.armsDirect;
    v[36] = p.vortexInverse;
    v[37] = p.armsInverse;
    for (std::size_t i = 0; i < 11; ++i) {
      // Sequela ids run from 23 to 33 and pattern ids from 51 to 61.
      v[23 + i] = p.sequela[i];
      v[51 + i] = p.pattern[i];
    }
  }
  for (unsigned m = 0; m < 16; ++m) {
    const RunProfile& r = runs_[m] = BuildRunProfile(m);
    std::int32_t* v = runsById_[m].data();
    v[5] = r.consecutive4;
    v[6] = r.consecutive3;
    v[7] = r.consecutive2;
    v[8] = r.consecutivePairs;
    for (std::size_t l = 0; l < 4; ++l) v[38 + l] = r.runsOfLength[l];
    v[63] = r.consecutiveTotal;
    v[64] = r.consecutiveMax;
    // The same 4-bit mask is read differently here: a set bit means a gap of 2, not of 1.
    bridgePairs_[m] = static_cast<std::uint8_t>(colval::DisjointBridgeCount(GapRepresentative(m, 2)));
  }
  // Counts start at 1 to keep the division defined; count 0 occurs when a column has no even or no
  // odd numbers, and its entry keeps its initial value.
  for (int sum = 0; sum < static_cast<int>(centre_.size()); ++sum)
    for (int count = 1; count <= 5; ++count)
      centre_[static_cast<std::size_t>(sum)][static_cast<std::size_t>(count)] =
          static_cast<std::uint16_t>(sum / count);
  // A pair a < b sits at 100 * a + b, so 7 and 23 are at 723; most indices belong to no pair.
  for (int i = 0; i <= 5555; ++i) pairDelays_[static_cast<std::size_t>(i)] = in.PairDelays[i];
  for (int sum = 0; sum < static_cast<int>(remainders_.size()); ++sum)
    for (int id = 100; id <= 107; ++id)
      remainders_[static_cast<std::size_t>(sum)][static_cast<std::size_t>(id - 100)] = SumValue(sum, id);
}

// Gives the single section that computes an id, or 0 when there is none. It must stay in step with
// the blocks of Evaluate, since FifthKeyedValues requests just this section.
unsigned ColumnEvaluator::PartOf(int id) {
  if (ParityKeyed(id)) return kParityPart;
  if (UnitGapKeyed(id) || (id >= 12 && id <= 14) || id == 19 || id == 20) return kGapPart;
  if (NeighbourKeyed(id)) return kNeighbourPart;
  if (id == 110 || (id >= 131 && id <= 140)) return kDigitCountPart;
  if (id >= 88 && id <= 97) return kDigitPositionPart;
  if (id == 45 || id == 62 || id == 79 || (id >= 128 && id <= 130)) return kDigitPart;
  if ((id >= 100 && id <= 107) || (id >= 111 && id <= 113) || (id >= 125 && id <= 127)) return kSumPart;
  if ((id >= 115 && id <= 123) || (id >= 145 && id <= 154)) return kDistancePart;
  if (id == 114 || id == 141) return kDelayPart;
  if (id == 142) return kPairDelayPart;
  if (id == 78) return kStatPart;
  if (id == 46 || id == 47) return kRecentPart;
  return 0;
}

// The fifth number of the column is not read. Numbers, sums and parity bits are filled whatever
// the parts, because Evaluate forms its parity mask even when the parity section is not asked for.
void ColumnEvaluator::StartColumn(const ColumnNumbers& column, ColumnPrefix& p, unsigned parts) const {
  p = ColumnPrefix{};
  const NumberProfile* x[4];
  for (std::size_t k = 0; k < 4; ++k) {
    const int n = column[k];
    x[k] = &numbers_[static_cast<std::size_t>(n)];
    p.numbers[k] = column[k];
    p.sum += n;
    p.evenSum += n * x[k]->parity;
    p.evenCount += x[k]->parity;
    p.parityBits |= static_cast<unsigned>(x[k]->parity) << k;
  }
  // The rest only for the sections asked for.
  if (parts & kDigitCountPart)
    for (const NumberProfile* e : x) {
      // The packed counters cannot carry into each other: five numbers have at most ten digits and
      // a counter holds up to 15.
      p.digitCounts += e->digitCounts;
      p.digitFlags |= e->digitFlags;
    }
  if (parts & kDigitPart)
    for (const NumberProfile* e : x) {
      p.tensFlags |= e->tensFlag;
      p.unitsFlags |= e->unitsFlag;
      p.tensSum += e->tens;
      p.unitsSum += e->units;
    }
  if (parts & kDelayPart)
    for (const NumberProfile* e : x) {
      p.recomputedDelays += e->recomputedDelay;
      p.currentDelays += e->currentDelay;
    }
  if (parts & kStatPart)
    for (const NumberProfile* e : x)
      for (std::size_t row = 0; row < 6; ++row) p.stats[row] += e->stats[row];
  if (parts & kRecentPart)
    for (const NumberProfile* e : x) {
      p.recent += e->recent;
      p.nearRecent += e->nearRecent;
    }
  const int p1 = column[0], p2 = column[1], p3 = column[2], p4 = column[3];
  if (parts & (kGapPart | kDistancePart)) {
    const int g2 = p2 - p1, g3 = p3 - p2, g4 = p4 - p3;
    // A set, so equal gaps share a bit; the different gap values are counted from it later.
    p.gapValues = GapBit(g2) | GapBit(g3) | GapBit(g4);
    p.evenGaps = colval::IsEven(g2) + colval::IsEven(g3) + colval::IsEven(g4);
    p.minGap = std::min({g2, g3, g4});
    p.maxGap = std::max({g2, g3, g4});
    // Bit 0 is the gap between the first two numbers, the bit order GapRepresentative uses;
    // Evaluate adds the fifth number's gap as bit 3.
    p.unitGaps = unsigned(g2 == 1) | (unsigned(g3 == 1) << 1) | (unsigned(g4 == 1) << 2);
    p.bridgeGaps = unsigned(g2 == 2) | (unsigned(g3 == 2) << 1) | (unsigned(g4 == 2) << 2);
  }
  if (parts & kPairDelayPart) {
    const std::int32_t* pd = pairDelays_.data();
    // Slots 1 to 10 follow the pairs 1-2, 1-3, 1-4, 1-5, 2-3 and so on to 4-5. Slots 4, 7, 9 and
    // 10 involve the fifth number and are left for Evaluate, so slot 0 is a partial total here.
    p.pairDelays[1] = pd[100 * p1 + p2];
    p.pairDelays[2] = pd[100 * p1 + p3];
    p.pairDelays[3] = pd[100 * p1 + p4];
    p.pairDelays[5] = pd[100 * p2 + p3];
    p.pairDelays[6] = pd[100 * p2 + p4];
    p.pairDelays[8] = pd[100 * p3 + p4];
    p.pairDelays[0] = p.pairDelays[1] + p.pairDelays[2] + p.pairDelays[3] + p.pairDelays[5] + p.pairDelays[6] +
                      p.pairDelays[8];
  }
}

// Writes just the sections in parts and leaves the rest of out as it was, so a reused ColumnValues
// still holds earlier results for the others.
void ColumnEvaluator::Evaluate(const ColumnPrefix& prefix, int fifth, ColumnValues& out, unsigned parts) const {
  const int p1 = prefix.numbers[0], p2 = prefix.numbers[1], p3 = prefix.numbers[2], p4 = prefix.numbers[3],
            p5 = fifth;
  // A column in order, or a first four made for a key (FifthKeyedValues),
  // whose fifth may be any number.
  assert((p1 >= 1 && p1 < p2 && p2 < p3 && p3 < p4 && p4 < p5 && p5 <= 55) || (p5 >= 1 && p5 <= 55 && p4 <= 55));
  const ColumnNumbers column{prefix.numbers[0], prefix.numbers[1], prefix.numbers[2], prefix.numbers[3],
                             static_cast<std::uint8_t>(p5)};
  const NumberProfile& e = numbers_[static_cast<std::size_t>(p5)];
  std::int32_t* v = out.value.begin();  // index = condition id

  // Parity sequence.
  const unsigned parityMask = prefix.parityBits | (static_cast<unsigned>(e.parity) << 4);
  // Looked up outside the parity section because the sums read the even count from pp[1].
  const std::int32_t* pp = parityById_[parityMask].data();
  if (parts & kParityPart) {
    // The ranges skip ids 5..8, 12..14, 19 and 20, which belong to the gap section; one long copy
    // would overwrite them.
    std::memcpy(v + 1, pp + 1, 4 * sizeof(std::int32_t));     // ids 1..4
    std::memcpy(v + 9, pp + 9, 3 * sizeof(std::int32_t));     // ids 9..11
    std::memcpy(v + 15, pp + 15, 4 * sizeof(std::int32_t));   // ids 15..18
    std::memcpy(v + 21, pp + 21, 17 * sizeof(std::int32_t));  // ids 21..37
    std::memcpy(v + 51, pp + 51, 11 * sizeof(std::int32_t));  // ids 51..61
  }

  // Gaps.
  const int g2 = p2 - p1, g3 = p3 - p2, g4 = p4 - p3, g5 = p5 - p4;
  const colval::Five five{p1, p2, p3, p4, p5};
  if (parts & kGapPart) {
    // Gaps 2..4 come with the first four numbers.
    const unsigned unitMask = prefix.unitGaps | (unsigned(g5 == 1) << 3);
    // As with unitMask, the last gap goes into bit 3 to complete the table index.
    const unsigned bridgeMask = prefix.bridgeGaps | (unsigned(g5 == 2) << 3);
    const std::int32_t* rp = runsById_[unitMask].data();
    std::memcpy(v + 5, rp + 5, 4 * sizeof(std::int32_t));    // ids 5..8
    std::memcpy(v + 38, rp + 38, 4 * sizeof(std::int32_t));  // ids 38..41
    std::memcpy(v + 63, rp + 63, 2 * sizeof(std::int32_t));  // ids 63, 64
    // Gaps 3, 1, 3, 5 give the set {1, 3, 5} and the value 3. A negative last gap, possible with a
    // keyed prefix, adds no bit.
    v[12] = std::popcount(prefix.gapValues | GapBit(g5));    // different gap values
    v[13] = kBitCounts[bridgeMask];
    v[14] = bridgePairs_[bridgeMask];
    v[19] = prefix.evenGaps + colval::IsEven(g5);
    v[20] = 4 - v[19];
  }

  if (parts & kNeighbourPart) {
    const unsigned adjacentMask = NeighbourMaskOf(column);
    // Ids 48..50 count like 5..7, over neighbours in the prediction.
    std::memcpy(v + 48, runsById_[adjacentMask].data() + 5, 3 * sizeof(std::int32_t));
  }

  // Digits, tens and units.
  if (parts & kDigitCountPart) {
    const std::uint64_t digits = prefix.digitCounts + e.digitCounts;
    // Extracts the 4-bit counter of one digit: 11 and 31 together give 3 for digit 1.
    const auto count = [digits](int dg) { return static_cast<std::int32_t>((digits >> (4 * dg)) & 15u); };
    v[131] = count(0), v[132] = count(1), v[133] = count(2), v[134] = count(3), v[135] = count(4);
    v[136] = count(5), v[137] = count(6), v[138] = count(7), v[139] = count(8), v[140] = count(9);
    // Counts the digits that occur, not how often: the flags are joined with OR.
    v[110] = kBitCounts[prefix.digitFlags | e.digitFlags];
  }
  if (parts & kDigitPart) {
    // For 5, 12, 17, 33, 50 the tens are 0, 1, 1, 3, 5, so 4 differ; the units 5, 2, 7, 3, 0 give
    // 5 and id 79 becomes 9. The sums are 10 and 17, 27 together.
    const int differentTens = kBitCounts[prefix.tensFlags | e.tensFlag];
    const int differentUnits = kBitCounts[prefix.unitsFlags | e.unitsFlag];
    v[45] = differentTens;
    v[62] = differentUnits;
    v[79] = differentTens + differentUnits;
    const int tensSum = prefix.tensSum + e.tens;
    const int unitsSum = prefix.unitsSum + e.units;
    v[128] = tensSum;
    v[129] = unitsSum;
    v[130] = tensSum + unitsSum;
  }
  if (parts & kDigitPositionPart) {
    for (std::size_t k = 0; k < 5; ++k) {
      const NumberProfile& x = numbers_[column[k]];
      // Tens and units alternate by position: the first number fills ids 88 and 89, the fifth 96
      // and 97.
      v[88 + 2 * k] = x.tens;
      v[89 + 2 * k] = x.units;
    }
  }

  // Sums, remainders and centres.
  if (parts & kSumPart) {
    const int S = prefix.sum + p5;
    const int SE = prefix.evenSum + p5 * e.parity;
    const int NE = pp[1];
    // The odd share is what remains after the even one. With the default parity table, 2, 5, 8,
    // 11, 20 have S = 46, SE = 30 and NE = 3, leaving SO = 16 and NO = 2, so the centres are 10
    // and 8.
    const int SO = S - SE, NO = 5 - NE;
    v[111] = SumValue(S, 111);
    v[112] = SE;
    v[113] = SO;
    std::memcpy(v + 100, remainders_[static_cast<std::size_t>(S)].data(), 8 * sizeof(std::int32_t));
    v[125] = SumValue(S, 125);
    v[126] = centre_[static_cast<std::size_t>(SE)][static_cast<std::size_t>(NE)];
    v[127] = centre_[static_cast<std::size_t>(SO)][static_cast<std::size_t>(NO)];
  }

  // Distances and boxes.
  if (parts & kDistancePart) {
    v[115] = colval::ExtremeDistance(five);
    // The prefix has the extremes of the first three gaps, so one comparison with the last gap
    // completes them.
    v[116] = std::min(prefix.minGap, g5);
    v[117] = std::max(prefix.maxGap, g5);
    v[118] = colval::QuarterToEven(p5 - p1);
    v[119] = p1; v[120] = p2; v[121] = p3; v[122] = p4; v[123] = p5;
    v[145] = g2;             // 1-2
    v[146] = p3 - p1;        // 1-3
    v[147] = p4 - p1;        // 1-4
    v[148] = p5 - p1;        // 1-5
    v[149] = g3;             // 2-3
    v[150] = p4 - p2;        // 2-4
    v[151] = p5 - p2;        // 2-5
    v[152] = g4;             // 3-4
    v[153] = p5 - p3;        // 3-5
    v[154] = g5;             // 4-5
  }

  // Delays.
  if (parts & kDelayPart) {
    v[114] = prefix.recomputedDelays + e.recomputedDelay;
    v[141] = prefix.currentDelays + e.currentDelay;
  }
  if (parts & kPairDelayPart) {
    const std::int32_t* pd = pairDelays_.data();
    std::int32_t* pairs = out.pairDelays.data();
    // Copies the whole array, so this has to come before the four pairs with the fifth number are
    // written.
    std::memcpy(pairs, prefix.pairDelays.data(), sizeof(prefix.pairDelays));
    pairs[4] = pd[100 * p1 + p5];
    pairs[7] = pd[100 * p2 + p5];
    pairs[9] = pd[100 * p3 + p5];
    pairs[10] = pd[100 * p4 + p5];
    // Slot 0 arrives with the six pairs of the first four numbers; adding these four makes the
    // total of all ten.
    pairs[0] += pairs[4] + pairs[7] + pairs[9] + pairs[10];
    v[142] = pairs[0];
  }
  if (parts & kStatPart)
    for (std::size_t row = 0; row < 6; ++row) out.numberStatSums[row] = prefix.stats[row] + e.stats[row];

  // The last winning columns.
  if (parts & kRecentPart) {
    v[46] = prefix.recent + e.recent;
    v[47] = prefix.nearRecent + e.nearRecent;
  }
}

// Sizes the key space that FifthKeyedValues decodes; 0 means the id has no key. Changing how a key
// is packed means changing both functions.
unsigned ColumnEvaluator::FifthKeyCount(int id) {
  // The largest key of four numbers of 1..55, whatever the parity table and
  // the prediction, plus one; delay sums beyond their cell table have no key.
  if (id == 45) return 64;                      // tens written
  if (id == 62 || id == 110) return 1024;       // units, digits written
  // Four tens digits of at most 5 reach 20, plus one for key 0. The units allow 36 in the same
  // way, and id 130 adds the two limits: 20 + 36 + 1 = 57.
  if (id == 128) return 21;                     // tens sum
  if (id == 129) return 37;                     // units sum
  if (id == 130) return 57;                     // both
  if (id >= 131 && id <= 140) return 9;         // count of one digit
  // The largest four numbers, 52 + 53 + 54 + 55, make 214.
  if (id == 112 || id == 113) return 215;       // even or odd sum
  if (id == 126 || id == 127) return 215 * 5;   // that sum and the even count
  if (id == 114) return 266;                    // recomputed delays
  if (id == 141) return 211;                    // current delays
  if (id == 46 || id == 47) return 5;           // recent numbers
  // Eight masks of the three known gaps, times 56 values for the fourth number, which is needed to
  // find the last gap.
  if (id == 13 || id == 14) return 8 * 56;      // gaps of 2, fourth number
  if (id == 19 || id == 20) return 4 * 56;      // even gaps, fourth number
  if (id == 118) return 56;                     // first number
  return 0;
}

// Returns the id's value for each fifth number 1..55 given the key. Fifths not above the fourth
// are computed too, so the caller has to choose the ones that form an ordered column.
void ColumnEvaluator::FifthKeyedValues(unsigned key, int id, std::array<std::int32_t, 56>& out) const {
  // A first four whose key is `key`: only what the value reads is set.
  ColumnPrefix p;
  const int k = static_cast<int>(key);
  switch (id) {
    case 45: p.tensFlags = key; break;
    case 62: p.unitsFlags = key; break;
    case 110: p.digitFlags = key; break;
    // For id 130 the whole digit sum goes into the tens, as just the total of the two sums is
    // read.
    case 128: case 130: p.tensSum = k; break;
    case 129: p.unitsSum = k; break;
    // The sums of the first four hold no odd number for 112 and 126, no
    // even one for 113 and 127.
    case 112: p.evenSum = p.sum = k; break;
    case 113: p.sum = k; break;
    case 126: case 127:
      // The key is sum * 5 + even count: 152 means sum 30 and two even numbers. For id 127 the sum
      // is that of the odd numbers, still paired with the even count.
      p.sum = k / 5;
      if (id == 126) p.evenSum = k / 5;
      p.evenCount = k % 5;
      // Sets as many low bits as there are even numbers. Their positions are arbitrary, which does
      // no harm because the centres read the even count alone.
      p.parityBits = (1u << (k % 5)) - 1;
      break;
    case 114: p.recomputedDelays = k; break;
    case 141: p.currentDelays = k; break;
    case 46: p.recent = k; break;
    case 47: p.nearRecent = k; break;
    case 13: case 14:
      // The key is mask * 56 + fourth number: 300 gives mask 101 and fourth number 20. A fifth
      // number of 22 then adds a gap of 2 and the mask becomes 1101.
      p.bridgeGaps = key / 56;
      p.numbers[3] = static_cast<std::uint8_t>(key % 56);
      break;
    case 19: case 20:
      p.evenGaps = k / 56;
      p.numbers[3] = static_cast<std::uint8_t>(key % 56);
      break;
    case 118: p.numbers[0] = static_cast<std::uint8_t>(key); break;
    default:
      // Puts the count into the counter of digit id - 131, where Evaluate reads it back.
      if (id >= 131 && id <= 140) p.digitCounts = static_cast<std::uint64_t>(key) << (4 * (id - 131));
      break;
  }
  ColumnValues v;
  out[0] = 0;
  for (int n = 1; n <= 55; ++n) {
    Evaluate(p, n, v, PartOf(id));
    out[static_cast<std::size_t>(n)] = v.value[id];
  }
}

// A column has five different numbers, so the extremes are the five smallest and the five largest
// shares. If the shares were 1 to 55, the bounds would be 15 and 265.
ColumnEvaluator::Bounds64 ColumnEvaluator::NumberStatBounds(int row) const {
  std::array<std::int64_t, 55> shares{};
  for (int n = 1; n <= 55; ++n) shares[static_cast<std::size_t>(n - 1)] = Number(n).stats[static_cast<std::size_t>(row)];
  std::sort(shares.begin(), shares.end());
  Bounds64 b;
  for (std::size_t i = 0; i < 5; ++i) b.lo += shares[i], b.hi += shares[shares.size() - 1 - i];
  return b;
}

// The total is bounded by ten times the extreme single delay. No column need reach that, but none
// can exceed it.
ColumnEvaluator::Bounds64 ColumnEvaluator::PairDelayBounds(int row) const {
  std::int64_t lo = INT64_MAX, hi = INT64_MIN;
  for (int a = 1; a <= 55; ++a)
    for (int b = a + 1; b <= 55; ++b) lo = std::min<std::int64_t>(lo, PairDelay(a, b)), hi = std::max<std::int64_t>(hi, PairDelay(a, b));
  // Row 0 is the total of the ten pairs.
  return row == 0 ? Bounds64{10 * lo, 10 * hi} : Bounds64{lo, hi};
}

// Counts the column's numbers that are members and the longest chain of them with no other member
// between. With members 3, 7, 9, 20 and column 3, 7, 8, 20, 30, the points are 3; the 9 splits 7
// from 20, so the chain is 2. The column must be ascending.
FilterColumnScore ScoreOnFilterColumn(const ColumnNumbers& column, std::uint64_t members) {
  int points = 0, chain = 0, longest = 0, last = 0;
  for (int k = 0; k < 5; ++k) {
    const int n = column[static_cast<std::size_t>(k)];
    // A non-member is skipped without ending the chain; a member missing from the column is what
    // ends it.
    if (((members >> n) & 1u) == 0) continue;
    ++points;
    ++chain;
    if (k >= 1) {
      // A member of the filter column strictly between the last number found
      // and this one breaks the chain.
      const std::uint64_t below = (n >= 64) ? ~0ull : ((1ull << n) - 1);
      const std::uint64_t upToLast = (last + 1 >= 64) ? ~0ull : ((1ull << (last + 1)) - 1);
      // Keeps the members above last and below n. For the first number found the chain is already
      // 1, so the reset changes nothing.
      if ((members & below & ~upToLast) != 0) chain = 1;
    }
    longest = std::max(longest, chain);
    last = n;
  }
  return {points, longest};
}

std::int64_t PicchettoEntrySum(const ColumnNumbers& column, std::uint64_t members, int mode,
                               std::span<const std::int32_t, 56> picchettoValues) {
  std::int64_t sum = 0;
  for (const std::uint8_t n : column) {
    // The range test comes first because n is used both as a shift count and as an index into the
    // 56 values.
    if (n > 55 || ((members >> n) & 1u) == 0) continue;
    // Mode 0 takes a hundred times the number itself: members 4 and 10 in the column give 1400.
    // Other modes read the table.
    sum += (mode == 0) ? 100 * static_cast<std::int64_t>(n) : picchettoValues[n];
  }
  return sum;
}

ColumnEvaluator::Bounds64 PicchettoEntrySumBounds(std::uint64_t members, int mode,
                                                  std::span<const std::int32_t, 56> picchettoValues) {
  // Each of the five numbers adds its share or nothing.
  ColumnEvaluator::Bounds64 b;
  for (int n = 1; n <= 55; ++n) {
    // The four zeros add nothing as long as bit 0 of members is clear, so the sum is the share of
    // n alone.
    const ColumnNumbers alone{static_cast<std::uint8_t>(n), 0, 0, 0, 0};
    const std::int64_t share = PicchettoEntrySum(alone, members, mode, picchettoValues);
    // Takes the extreme share five times although a column's numbers differ, so the bounds may be
    // wider than the sums reached.
    b.lo = std::min(b.lo, 5 * share);
    b.hi = std::max(b.hi, 5 * share);
  }
  return b;
}

}  // namespace kvt
