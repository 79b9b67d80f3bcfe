#include "core/shared_tables.h"

#include "core/program_state.h"
#include "core/state/tables_state.h"

namespace kvt {

void LettereLivello(TablesState& t) {
  static const char kLetters[] = "ABCDEFGHILMNOPQRSTUV";
  t.LevelLabels[0] = "--";
  for (int k = 1; k <= 20; ++k) {
    char c = kLetters[k - 1];
    t.LevelLabels[k] = std::string{c, ' '};
    t.LevelLabels[20 + k] = std::string{c, c};
  }
}

void FillStartupTables(TablesState& t) {
  t.QuadroLetters[0] = "";
  for (int q = 1; q <= 20; ++q) t.QuadroLetters[q] = std::string(1, static_cast<char>('A' + q - 1));
  t.ParityTable[0] = 1;
  for (int i = 2; i <= 54; i += 2) {
    t.ParityTable[i] = 1;
    t.ParityTable[i - 1] = 0;
  }
  t.ParityTable[55] = 0;
}

void SetDefaultOddEvenPatterns(ProgramState& s) {
  for (int p = 1; p <= 11; ++p) {
    for (int j = 1; j <= 5; ++j) {
      s.conditions.SequelaPatterns(p, j) = 3;
      s.conditions.ParityPatterns(p, j) = 2;
    }
  }
}

void FillStartupSystemTables(ProgramState& s) {
  auto& f = s.filters;
  for (int i = 0; i <= 5; ++i) {
    if (f.EqualPointsMax[i] == 0) f.EqualPointsMax[i] = kNoLimit;
    if (f.EqualConsecutivesMax[i] == 0) f.EqualConsecutivesMax[i] = kNoLimit;
  }
  s.system.ReductionFactor = 1;
  f.FilterColumnNumbers.Redim(0, 1, 0, 55);
  f.FilterColumnPoints.Redim(0, 1, 0, 5);
  f.FilterColumnConsecutives.Redim(0, 1, 0, 5);
  for (int q = 1; q <= 20; ++q) f.QuadroColumns[q].Redim(0, 0, 0, 0);
  SetDefaultOddEvenPatterns(s);
}

std::int64_t Binomial(int n, int k) {
  if (k < 0 || n < 0 || k > n) return 0;
  if (k > n - k) k = n - k;
  std::int64_t r = 1;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}

void FillCombinationCountsOfFive(TablesState& t) { FillCombinationCounts(t, 5); }

void FillCombinationCounts(TablesState& t, int k) {
  auto& c = t.CombinationCounts;
  switch (k) {
    case 1:
      for (int n = 1; n <= 55; ++n) c[n] = n;
      break;
    case 2:
      c[1] = 0;
      for (int n = 2; n <= 55; ++n) c[n] = static_cast<std::int32_t>(Binomial(n, 2));
      break;
    case 3:
      c[1] = 0;
      c[2] = 0;
      for (int n = 3; n <= 55; ++n) c[n] = static_cast<std::int32_t>(Binomial(n, 3));
      break;
    case 4:
      for (int n = 1; n <= 3; ++n) c[n] = 1;
      for (int n = 4; n <= 55; ++n) c[n] = static_cast<std::int32_t>(Binomial(n, 4));
      break;
    case 5:
      c[0] = 1;
      for (int n = 1; n <= 4; ++n) c[n] = 1;
      for (int n = 5; n <= 55; ++n) c[n] = static_cast<std::int32_t>(Binomial(n, 5));
      break;
    default:
      break;
  }
}

void FillShiftedBinomialTables(CountTable& first, CountTable& second, CountTable& third,
                               CountTable& fourth) {
  for (int n = 0; n <= 6; ++n) first[n] = second[n] = third[n] = fourth[n] = 1;
  for (int n = 7; n <= 55; ++n) {
    first[n] = static_cast<std::int32_t>(Binomial(n - 4, 2));
    second[n] = static_cast<std::int32_t>(Binomial(n - 3, 3));
    third[n] = static_cast<std::int32_t>(Binomial(n - 2, 4));
    fourth[n] = static_cast<std::int32_t>(Binomial(n - 1, 5));
  }
}

}  // namespace kvt
