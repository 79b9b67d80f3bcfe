// The sum conditions (ids 111..114): the total, even, odd and delay sums of
// a column's five numbers, each a kind of SumTable with values 0..265.
#pragma once

#include <array>
#include <cstdint>

#include "conditions/editors/value_table_condition.h"
#include "core/bounded_array.h"

namespace kvt {

inline constexpr int kSumKinds = 4;
inline constexpr int kHighestSum = 265;  // 51 + 52 + 53 + 54 + 55

// The lowest and highest sum of `kind` (1 total, 2 even, 3 odd, 4 delays)
// that a column of the prediction can have; none with fewer than five
// numbers in play.
ReachableRange SumReachableRange(const Bounded<Long, 0, 55>& prediction,
                                 const Bounded<std::uint8_t, 0, 55>& parity,
                                 const Bounded<std::int32_t, 0, 55>& delays, int kind);

// The sums of successive archive draws. The delay sum counts, for each number
// of a draw, the earlier draws since it last came out (or since the first
// line), so it carries state from draw to draw.
class SumDrawValues {
 public:
  explicit SumDrawValues(const Bounded<std::uint8_t, 0, 55>& parity) : parity_(parity) {}
  // The value of the next draw for `kind` (0 for another kind).
  int Next(const DrawNumbers& draw, int kind);

 private:
  const Bounded<std::uint8_t, 0, 55>& parity_;
  std::int32_t draws_ = 0;                   // draws seen before this one
  std::array<std::int32_t, 56> lastDrawn_{};  // 1-based draw of the latest appearance, 0 none
};

class SumCondition : public ValueTableCondition {
 public:
  SumCondition();
  ReachableRange ReachableRangeOf(const ProgramState& state, int kind) const override;
  bool DrawValues(const ProgramState& state, int kind, std::span<const DrawNumbers> draws,
                  std::vector<RowEntries>& out) const override;
  std::int32_t Distribution(const ProgramState& state, int kind, int v) const override;
};

}  // namespace kvt
