// The statistical prediction: numbers taken by frequency bands of the
// working archive (the middle band, the most and the least frequent) or at
// random. Fixed numbers are never touched.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "statistics/statistics_draws.h"

namespace kvt {

// Per number 1..55 (index 0 unused).
using NumberCounts = std::array<std::int32_t, 56>;
// Per number: 0 free, 1 chosen, 2 fixed (never a candidate).
using NumberChoice = std::array<std::uint8_t, 56>;

// In how many of `draws` each number came out.
NumberCounts CountNumberFrequencies(const std::vector<StatDraw>& draws);

// The three bands in the fixed order middle, most, least; a number taken
// by one band is no candidate for the next. `drawCount` is the archive's
// draw count (a number out in every draw is never a middle or least
// candidate). A step that finds no candidate takes nothing. `choice` holds
// the fixed numbers (2) on entry and every chosen number (1) on return.
void PickMiddleFrequency(NumberCounts counts, std::int32_t drawCount, int m, NumberChoice& choice);
void PickMostFrequent(NumberCounts counts, int h, NumberChoice& choice);
void PickLeastFrequent(NumberCounts counts, std::int32_t drawCount, int l, NumberChoice& choice);
void PickFrequencyBands(const NumberCounts& counts, std::int32_t drawCount, int middle, int most, int least,
                        NumberChoice& choice);

// A uniform value in [0, 1).
using UniformSource = std::function<double()>;

// The prediction's values (0 out, 1 in play, 2 fixed) after a random
// action; false when the action does nothing (the prediction unchanged).
// A random prediction of `count` numbers besides the fixed ones.
bool RandomPrediction(std::array<std::int32_t, 56>& prediction, int count, const UniformSource& uniform);
// One more number in play / one fewer, at random.
bool AddRandomNumber(std::array<std::int32_t, 56>& prediction, const UniformSource& uniform);
bool RemoveRandomNumber(std::array<std::int32_t, 56>& prediction, const UniformSource& uniform);

}  // namespace kvt
