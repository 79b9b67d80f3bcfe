// The quadri test of a column: up to twenty groups of filter columns, each an
// AND quadro (the column must satisfy it) or an OR quadro (counted against
// the allowed counts of satisfied OR quadri).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "conditions/engine/column_values.h"
#include "core/bounded_array.h"
#include "core/state/basic_types.h"

namespace kvt {

struct FiltersState;

// Entry 0 the number of quadri in play, entries 1.. their numbers ascending.
using ActiveQuadriList = Bounded<Long, 0, 20>;

// The result of TestQuadri for a rejected column.
inline constexpr Long kQuadriRejected = 1111;
// What a maximum of 0 ("no limit" in the editor) becomes for a run.
inline constexpr Integer kQuadroNoLimit = 10000;

// Fills the list of quadri in play and the count of OR quadri among them.
void CountActiveQuadri(const FiltersState& filters, Long& OrQuadroCount, ActiveQuadriList& list);

// A run's copy of the quadri: every maximum of 0 becomes kQuadroNoLimit.
void ApplyQuadriNoLimit(FiltersState& runCopy);

// The quadri of a run, prepared once: per quadro and number, the bitset of
// the filter columns holding the number; per quadro and hit count 0..5, the
// bitset of the filter columns accepting that many hits. A column's hits on
// every filter column are then a bit-sliced sum of five bitsets.
class QuadriTester {
 public:
  QuadriTester(const FiltersState& filters, const ActiveQuadriList& list, Long OrQuadroCount);

  // 1111 when the column is rejected, otherwise the number of OR quadri it
  // satisfies. With `stop` set the test returns the OR count reached so far
  // (the caller, seeing the flag, abandons its run); the flag is read once
  // per quadro, a single load.
  Long Test(const ColumnNumbers& column, const std::atomic<bool>* stop = nullptr) const;
  // The same by the plain build or by the AVX2 one (where the processor has
  // it); tests compare the two.
  Long TestBy(bool avx2, const ColumnNumbers& column, const std::atomic<bool>* stop = nullptr) const;

  int QuadroCount() const { return static_cast<int>(quadri_.size()); }

 private:
  friend struct QuadriKernels;
  bool avx2_ = false;
  static constexpr int kWords = 16;  // 1,000 filter columns at most
  using Bits = std::array<std::uint64_t, kWords>;
  struct Quadro {
    bool isAnd = false;
    int words = 0;
    Long acceptedMin = 0, acceptedMax = 0, hitsMin = 0, hitsMax = 0;
    std::array<Bits, 56> members{};      // number -> filter columns holding it
    std::array<std::int32_t, 56> memberCount{};  // number -> how many
    // Accept bitsets by hits 0..5, stored for a bit-sliced select:
    // a0, a0^a1, a2, a2^a3, a4, a4^a5.
    std::array<Bits, 6> accept{};
  };
  std::vector<Quadro> quadri_;
  Long orCount_ = 0;
  std::array<Byte, 21> orToGuess_{};
};

// The engines' call: the result for ColumnUnderTest.
inline Long TestQuadri(const QuadriTester& tester, const ColumnNumbers& ColumnUnderTest,
                       const std::atomic<bool>& StopRequest) {
  return tester.Test(ColumnUnderTest, &StopRequest);
}

}  // namespace kvt
