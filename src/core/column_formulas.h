// Values of one column of five numbers (N1 < N2 < … < N5): sums, centres,
// gaps, consecutive runs, parity runs and changes, digits, symmetries,
// sequences and the vortex of the parity pattern. Written once so that the
// archive editor, the condition engine and the engines agree. These are the
// bare formulas over five numbers; what a condition judges of a column (with
// the prediction, delays and patterns it also reads) is ColumnEvaluator in
// conditions/engine/column_values.h, which builds on them.
//
// Numbers are expected in 0..55 (0 stands for a field that read as blank and
// counts as even and as the digit 0). Parity follows the program's parity
// table: n is even when n % 2 == 0.
#pragma once

#include <algorithm>
#include <array>

namespace kvt::colval {

using Five = std::array<int, 5>;  // N1..N5 at [0]..[4]

constexpr bool IsEven(int n) { return n % 2 == 0; }
constexpr bool SameParity(int a, int b) { return IsEven(a) == IsEven(b); }
// Gap k (1..4): N(k+1) − N(k).
constexpr int Gap(const Five& n, int k) { return n[k] - n[k - 1]; }

constexpr int Sum(const Five& n) { return n[0] + n[1] + n[2] + n[3] + n[4]; }
constexpr int EvenCount(const Five& n) {
  int c = 0;
  for (int x : n) c += IsEven(x) ? 1 : 0;
  return c;
}
constexpr int OddCount(const Five& n) { return 5 - EvenCount(n); }
constexpr int EvenSum(const Five& n) {
  int s = 0;
  for (int x : n) s += IsEven(x) ? x : 0;
  return s;
}
constexpr int OddSum(const Five& n) { return Sum(n) - EvenSum(n); }

// Centres: the mean rounded down; 0 when no number of that parity.
constexpr int CentreTotal(const Five& n) { return Sum(n) / 5; }
constexpr int CentreEven(const Five& n) { return EvenCount(n) ? EvenSum(n) / EvenCount(n) : 0; }
constexpr int CentreOdd(const Five& n) { return OddCount(n) ? OddSum(n) / OddCount(n) : 0; }

// How many numbers belong to a run of consecutive numbers; 1 (not 0) when
// none are consecutive. The first number of every run after the first is
// carried in p.
constexpr int ConsecutiveTotal(const Five& n) {
  int t = 1, p = 0;
  for (int i = 1; i < 5; ++i) {
    if (n[i] - n[i - 1] == 1) {
      t += 1 + p;
      p = 0;
    } else if (t > 1) {
      p = 1;
    }
  }
  return t;
}
// Length of the longest run of consecutive numbers (1 when none).
constexpr int LongestConsecutiveRun(const Five& n) {
  int best = 1, r = 1;
  for (int i = 1; i < 5; ++i) {
    r = n[i] - n[i - 1] == 1 ? r + 1 : 1;
    best = std::max(best, r);
  }
  return best;
}
// Runs of `len` consecutive numbers (2..5), overlapping ones counted apart.
constexpr int ConsecutiveWindows(const Five& n, int len) {
  int c = 0;
  for (int k = 1; k + len - 2 <= 4; ++k) {
    bool all = true;
    for (int j = k; j <= k + len - 2; ++j) all = all && Gap(n, j) == 1;
    c += all ? 1 : 0;
  }
  return c;
}
// Pairs of consecutive numbers counted without overlap, from the left.
constexpr int ConsecutivePairsFromLeft(const Five& n) {
  int c = 0;
  for (int i = 1; i < 5;) {
    if (n[i] - n[i - 1] == 1) {
      ++c;
      i += 2;
    } else {
      ++i;
    }
  }
  return c;
}

// Parity runs: the maximal stretches of neighbours of the same parity.
// Longest run made of even (or odd) numbers; 0 when there is none.
constexpr int LongestParityRun(const Five& n, bool even) {
  int best = 0, r = 0;
  for (int i = 0; i < 5; ++i) {
    r = IsEven(n[i]) == even ? r + 1 : 0;
    best = std::max(best, r);
  }
  return best;
}
// Count of parity runs whose length is even (2, 4) or odd (1, 3, 5).
constexpr int ParityRunsOfLength(const Five& n, bool evenLength) {
  int c = 0, r = 1;
  for (int i = 1; i <= 5; ++i) {
    if (i < 5 && SameParity(n[i], n[i - 1])) {
      ++r;
    } else {
      c += ((r % 2 == 0) == evenLength) ? 1 : 0;
      r = 1;
    }
  }
  return c;
}
// Neighbours where an even number follows an odd one ("Interruzioni pari").
constexpr int OddToEvenChanges(const Five& n) {
  int c = 0;
  for (int i = 1; i < 5; ++i) c += (!IsEven(n[i - 1]) && IsEven(n[i])) ? 1 : 0;
  return c;
}
// Neighbours where an odd number follows an even one ("Interruzioni dispari").
constexpr int EvenToOddChanges(const Five& n) {
  int c = 0;
  for (int i = 1; i < 5; ++i) c += (IsEven(n[i - 1]) && !IsEven(n[i])) ? 1 : 0;
  return c;
}
constexpr int ParityChanges(const Five& n) { return OddToEvenChanges(n) + EvenToOddChanges(n); }
// The longest stretch of parity changes in a row.
constexpr int LongestParityChangeStretch(const Five& n) {
  int r = 0, m = 0;
  for (int k = 1; k < 5; ++k) {
    if (!SameParity(n[k], n[k - 1])) {
      ++r;
      m = std::max(m, r);
    } else {
      r = 0;
    }
  }
  return m;
}

// Distances.
constexpr int ExtremeDistance(const Five& n) { return n[4] - n[0]; }
constexpr int MinGap(const Five& n) {
  return std::min({Gap(n, 1), Gap(n, 2), Gap(n, 3), Gap(n, 4)});
}
constexpr int MaxGap(const Five& n) {
  return std::max({Gap(n, 1), Gap(n, 2), Gap(n, 3), Gap(n, 4)});
}
// An extreme distance / 4 to the nearest whole number, a half to the even
// neighbour.
constexpr int QuarterToEven(int d) {
  int q = d / 4, r = d % 4;
  if (r < 0) {  // only for a column out of order
    r += 4;
    --q;
  }
  if (r > 2 || (r == 2 && q % 2 != 0)) ++q;
  return q;
}
// (N5 − N1) / 4 to the nearest whole number, a half to the even neighbour.
constexpr int MeanDistance(const Five& n) { return QuarterToEven(ExtremeDistance(n)); }
constexpr int EvenGapCount(const Five& n) {
  int c = 0;
  for (int k = 1; k <= 4; ++k) c += IsEven(Gap(n, k)) ? 1 : 0;
  return c;
}
constexpr int OddGapCount(const Five& n) { return 4 - EvenGapCount(n); }
// The number of different values among the four gaps ("Gemelli").
constexpr int DistinctGapCount(const Five& n) {
  int g = 4;
  for (int i = 1; i <= 3; ++i) {
    for (int j = i + 1; j <= 4; ++j) {
      if (Gap(n, i) == Gap(n, j)) {
        --g;
        break;
      }
    }
  }
  return g;
}
// Gaps equal to 2 ("Ponte").
constexpr int BridgeCount(const Five& n) {
  int c = 0;
  for (int k = 1; k <= 4; ++k) c += Gap(n, k) == 2 ? 1 : 0;
  return c;
}
// The archive editor's "Ponte P.n": gaps of 2 that do not follow another gap
// of 2, the number before N1 being 0 (so 2 4 … does not count its first
// bridge). The condition catalogue's "Ponte Passo n" has its own formula.
constexpr int UnchainedBridgeCount(const Five& n) {
  int c = 0;
  for (int j = 1; j < 5; ++j) {
    int before = j >= 2 ? n[j - 2] : 0;
    if (n[j] - n[j - 1] == 2 && n[j] - before != 4) ++c;
  }
  return c;
}

// The condition catalogue's "Ponte Passo n": gaps of 2 counted so that no
// two counted ones share a number; a run of m bridges counts (m + 1) / 2.
constexpr int DisjointBridgeCount(const Five& n) {
  int c = 0;
  bool previousCounted = false;
  for (int k = 1; k <= 4; ++k) {
    previousCounted = Gap(n, k) == 2 && !previousCounted;
    c += previousCounted ? 1 : 0;
  }
  return c;
}

// Digits of the five numbers written in decimal without leading zeros.
struct DigitProfile {
  std::array<int, 10> DigitCounts{};
  int TensSum = 0;
  int UnitsSum = 0;
  int DistinctUnits = 0;
  int DistinctTens = 0;  // numbers under 10 have the tens digit 0
};
constexpr DigitProfile ComputeDigitProfile(const Five& n) {
  DigitProfile p;
  std::array<bool, 10> tens{}, units{};
  for (int x : n) {
    int v = x < 0 ? 0 : x % 100;
    int t = v <= 9 ? 0 : v / 10;
    int u = v - 10 * t;
    if (v <= 9) {
      ++p.DigitCounts[u];
    } else {
      ++p.DigitCounts[t];
      ++p.DigitCounts[u];
    }
    p.TensSum += t;
    p.UnitsSum += u;
    tens[t] = true;
    units[u] = true;
  }
  for (bool b : tens) p.DistinctTens += b ? 1 : 0;
  for (bool b : units) p.DistinctUnits += b ? 1 : 0;
  return p;
}
// How many of the digits 0..9 are written ("Numero di cifre").
constexpr int DistinctDigitCount(const DigitProfile& p) {
  int c = 0;
  for (int k : p.DigitCounts) c += k > 0 ? 1 : 0;
  return c;
}
// The archive editor's digit presence: the count of digit d, shown at most
// 5. The condition catalogue has its own uncapped presence value.
constexpr int CappedDigitPresence(const DigitProfile& p, int d) {
  return std::min(p.DigitCounts[d], 5);
}

// Symmetries of the parity pattern.
constexpr int SymmetryDirect(const Five& n) {
  return (SameParity(n[0], n[3]) ? 1 : 0) + (SameParity(n[1], n[4]) ? 1 : 0);
}
constexpr int SymmetryInverse(const Five& n) {
  return (SameParity(n[0], n[4]) ? 1 : 0) + (SameParity(n[1], n[3]) ? 1 : 0);
}
constexpr int SymmetryTotal(const Five& n) { return SymmetryDirect(n) + SymmetryInverse(n); }

// Runs of exactly 1..4 consecutive numbers at [1]..[4]; a run of five counts
// nowhere.
constexpr std::array<int, 5> SequenceCounts(const Five& n) {
  std::array<int, 5> c{};
  int r = 1;
  for (int i = 1; i < 5; ++i) {
    if (n[i] - n[i - 1] == 1) {
      ++r;
    } else {
      if (r <= 4) ++c[r];
      r = 1;
    }
  }
  if (r <= 4) ++c[r];
  return c;
}

// The vortex walk over five parities (true = even), positions 1..5.
struct Vortex {
  int end = 0;
  int arms = 0;
  friend constexpr bool operator==(const Vortex&, const Vortex&) = default;
};
constexpr Vortex VortexWalk(const std::array<bool, 5>& even) {
  auto alike = [&](int a, int b) { return even[a - 1] == even[b - 1]; };
  int A = 0, L = 1, B = 6, R = 6, S = 0, M = 0, C = 0;
  enum Step { kStep2, kStep3, kStep4, kStep5, kStep6, kStep7, kStep8 } step = kStep2;
  // The walk always ends within a few dozen steps; the bound only guards it.
  for (int guard = 0; guard < 1000; ++guard) {
    switch (step) {
      case kStep2:
        --R;
        ++S;
        step = kStep3;
        break;
      case kStep3:
        if (L == R) {
          if (S == 1) return {R, A};
          ++L;
          ++A;
          R = B - 1;
          S = 1;
          break;  // step 3 again
        }
        step = kStep4;
        break;
      case kStep4:
        step = alike(L, R) ? kStep5 : kStep2;
        break;
      case kStep5:
        ++A;
        M = L;
        C = 0;
        step = kStep6;
        break;
      case kStep6:
        ++L;
        ++C;
        step = L == R ? kStep8 : kStep7;
        break;
      case kStep7:
        if (alike(L, R)) {
          ++A;
          B = R;
          R = B - 1;
          S = 1;
          step = kStep3;
        } else {
          step = kStep6;
        }
        break;
      case kStep8:
        L = M;
        if (C == 1) return {R, A};
        --R;
        step = kStep5;
        break;
    }
  }
  return {R, A};
}

namespace detail {
// Vortex of every parity pattern: bit k-1 set when position k is even.
struct VortexTables {
  std::array<Vortex, 32> direct{}, inverse{};
};
constexpr VortexTables MakeVortexTables() {
  VortexTables t;
  for (int bits = 0; bits < 32; ++bits) {
    std::array<bool, 5> up{}, down{};
    for (int k = 0; k < 5; ++k) {
      up[k] = (bits >> k) & 1;
      down[k] = (bits >> (4 - k)) & 1;
    }
    t.direct[bits] = VortexWalk(up);
    Vortex v = VortexWalk(down);
    t.inverse[bits] = {6 - v.end, v.arms};  // the end counted from N1
  }
  return t;
}
inline constexpr VortexTables kVortex = MakeVortexTables();
}  // namespace detail

constexpr int ParityPattern(const Five& n) {
  int bits = 0;
  for (int k = 0; k < 5; ++k) bits |= (IsEven(n[k]) ? 1 : 0) << k;
  return bits;
}
// The walk on N1..N5.
constexpr Vortex VortexDirect(const Five& n) { return detail::kVortex.direct[ParityPattern(n)]; }
// The walk on N5..N1, its end read as a position counted from N1 (6 − end).
constexpr Vortex VortexInverse(const Five& n) { return detail::kVortex.inverse[ParityPattern(n)]; }

}  // namespace kvt::colval
