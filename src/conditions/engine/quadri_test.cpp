#include "conditions/engine/quadri_test.h"

#include <algorithm>

#include "core/cpu_features.h"
#include "core/state/filters_state.h"

namespace kvt {

namespace {

// Inside the AVX2 build this becomes the processor's popcount instruction.
KVT_ALWAYS_INLINE int CountBits(std::uint64_t x) { return __builtin_popcountll(x); }

}  // namespace

void CountActiveQuadri(const FiltersState& f, Long& OrQuadroCount, ActiveQuadriList& list) {
  list.Fill(0);
  Long count = 0;
  OrQuadroCount = 0;
  for (int q = 1; q <= 20; ++q) {
    if (f.QuadroActive[q] != 1) continue;
    list[static_cast<int>(++count)] = q;
    if (f.QuadroLogic[q] == 0) ++OrQuadroCount;
  }
  list[0] = count;
}

void ApplyQuadriNoLimit(FiltersState& f) {
  for (int q = 1; q <= 20; ++q) {
    if (f.QuadroAcceptedMax[q] == 0) f.QuadroAcceptedMax[q] = kQuadroNoLimit;
    if (f.QuadroHitsMax[q] == 0) f.QuadroHitsMax[q] = kQuadroNoLimit;
  }
}

QuadriTester::QuadriTester(const FiltersState& f, const ActiveQuadriList& list, Long OrQuadroCount)
    : avx2_(ProcessorHasAvx2()), orCount_(OrQuadroCount) {
  for (int c = 0; c <= 20; ++c) orToGuess_[static_cast<std::size_t>(c)] = f.QuadriOrToGuess[c];
  const int n = static_cast<int>(std::clamp<Long>(list[0], 0, 20));
  quadri_.reserve(static_cast<std::size_t>(n));
  for (int e = 1; e <= n; ++e) {
    const int q = static_cast<int>(list[e]);
    if (q < 1 || q > 20) continue;
    Quadro& Q = quadri_.emplace_back();
    Q.isAnd = f.QuadroLogic[q] == 1;
    Q.acceptedMin = f.QuadroAcceptedMin[q];
    Q.acceptedMax = f.QuadroAcceptedMax[q];
    Q.hitsMin = f.QuadroHitsMin[q];
    Q.hitsMax = f.QuadroHitsMax[q];
    // QuadroPoints has room for 1,000 filter columns; a larger count from a
    // damaged file is cut there rather than read past the table.
    const int columns = static_cast<int>(std::clamp<Long>(f.QuadroColumnCount[q], 0, 1000));
    Q.words = (columns + 63) / 64;
    const DynamicByteTable& members = f.QuadroColumns[q];
    Bits byHits[6]{};
    for (int fc = 1; fc <= columns; ++fc) {
      const auto word = static_cast<std::size_t>((fc - 1) / 64);
      const std::uint64_t bit = 1ull << ((fc - 1) % 64);
      for (int number = 1; number <= 55; ++number)
        if (members.At(fc, number) == 1) {
          Q.members[static_cast<std::size_t>(number)][word] |= bit;
          ++Q.memberCount[static_cast<std::size_t>(number)];
        }
      for (int h = 0; h <= 5; ++h)
        if (f.QuadroPoints(q, fc, h) == 1) byHits[h][word] |= bit;
    }
    for (std::size_t w = 0; w < kWords; ++w) {
      Q.accept[0][w] = byHits[0][w];
      Q.accept[1][w] = byHits[0][w] ^ byHits[1][w];
      Q.accept[2][w] = byHits[2][w];
      Q.accept[3][w] = byHits[2][w] ^ byHits[3][w];
      Q.accept[4][w] = byHits[4][w];
      Q.accept[5][w] = byHits[4][w] ^ byHits[5][w];
    }
  }
}

// The test's body, built into a plain and an AVX2 version (about twice as
// fast) below.
struct QuadriKernels {
  KVT_ALWAYS_INLINE static Long Test(const QuadriTester& t, const ColumnNumbers& column,
                                     const std::atomic<bool>* stop);
};

namespace {

Long TestPlain(const QuadriTester& t, const ColumnNumbers& column, const std::atomic<bool>* stop) {
  return QuadriKernels::Test(t, column, stop);
}

KVT_AVX2_TARGET Long TestAvx2(const QuadriTester& t, const ColumnNumbers& column, const std::atomic<bool>* stop) {
  return QuadriKernels::Test(t, column, stop);
}

}  // namespace

Long QuadriTester::Test(const ColumnNumbers& column, const std::atomic<bool>* stop) const {
  return avx2_ ? TestAvx2(*this, column, stop) : TestPlain(*this, column, stop);
}

Long QuadriTester::TestBy(bool avx2, const ColumnNumbers& column, const std::atomic<bool>* stop) const {
  return avx2 && ProcessorHasAvx2() ? TestAvx2(*this, column, stop) : TestPlain(*this, column, stop);
}

Long QuadriKernels::Test(const QuadriTester& t, const ColumnNumbers& column, const std::atomic<bool>* stop) {
  using Quadro = QuadriTester::Quadro;
  using Bits = QuadriTester::Bits;
  const auto& quadri_ = t.quadri_;
  const auto& orCount_ = t.orCount_;
  const auto& orToGuess_ = t.orToGuess_;
  Long result = 0;
  for (const Quadro& Q : quadri_) {
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) return result;
    Long total = 0;
    for (std::uint8_t n : column) total += Q.memberCount[n < 56 ? n : 0];
    bool satisfied = Q.hitsMin <= total && total <= Q.hitsMax;
    if (satisfied) {
      const Bits& b1 = Q.members[column[0] < 56 ? column[0] : 0];
      const Bits& b2 = Q.members[column[1] < 56 ? column[1] : 0];
      const Bits& b3 = Q.members[column[2] < 56 ? column[2] : 0];
      const Bits& b4 = Q.members[column[3] < 56 ? column[3] : 0];
      const Bits& b5 = Q.members[column[4] < 56 ? column[4] : 0];
      Long accepted = 0;
      for (int w = 0; w < Q.words; ++w) {
        const auto i = static_cast<std::size_t>(w);
        // Hits per filter column as three bit planes h2 h1 h0 (0..5).
        const std::uint64_t x1 = b1[i], x2 = b2[i], x3 = b3[i], x4 = b4[i], x5 = b5[i];
        const std::uint64_t s = x1 ^ x2 ^ x3;
        const std::uint64_t c = (x1 & x2) | (x3 & (x1 ^ x2));
        const std::uint64_t h0 = s ^ x4 ^ x5;
        const std::uint64_t c2 = (s & x4) | (x5 & (s ^ x4));
        const std::uint64_t h1 = c ^ c2;
        const std::uint64_t h2 = c & c2;
        // The accept bit of each filter column's own hit count.
        const std::uint64_t lo01 = Q.accept[0][i] ^ (h0 & Q.accept[1][i]);
        const std::uint64_t lo23 = Q.accept[2][i] ^ (h0 & Q.accept[3][i]);
        const std::uint64_t lo45 = Q.accept[4][i] ^ (h0 & Q.accept[5][i]);
        const std::uint64_t low = lo01 ^ (h1 & (lo01 ^ lo23));
        const std::uint64_t acc = low ^ (h2 & (low ^ lo45));
        accepted += CountBits(acc);
      }
      satisfied = Q.acceptedMin <= accepted && accepted <= Q.acceptedMax;
    }
    if (Q.isAnd) {
      if (!satisfied) return kQuadriRejected;
    } else if (satisfied) {
      ++result;
    }
  }
  if (orCount_ > 0 && orToGuess_[static_cast<std::size_t>(std::clamp<Long>(result, 0, 20))] == 0)
    return kQuadriRejected;
  return result;
}

}  // namespace kvt
