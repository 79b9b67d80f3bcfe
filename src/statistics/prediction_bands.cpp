/*
 * Chooses numbers from 1 to 55 by how often they came out, or at random. CountNumberFrequencies
 * supplies the counts, and PickFrequencyBands runs the three band pickers over one shared
 * NumberChoice, so a mark made by one takes the number away from the next. The random actions
 * change the prediction's values directly: they check first that a suitable number exists, then
 * redraw until they hit one.
 */
#include "statistics/prediction_bands.h"

#include "core/numeric.h"

namespace kvt {

namespace {

// The free number with the smallest count below `below` (lowest number on
// ties), or 0.
int SmallestBelow(const NumberCounts& counts, const NumberChoice& choice, std::int32_t below) {
  int best = 0;
  for (int x = 1; x <= 55; ++x) {
    if (choice[static_cast<std::size_t>(x)] != 0 || counts[static_cast<std::size_t>(x)] >= below) continue;
    if (best == 0 || counts[static_cast<std::size_t>(x)] < counts[static_cast<std::size_t>(best)]) best = x;
  }
  return best;
}

int DrawNumber(const UniformSource& uniform) {
  // A value of 0.5 gives 27 + 1 = 28. The clamp below keeps the array index valid even if the
  // source returns exactly 1.0, which would give 56.
  const int r = static_cast<int>(IntPart(55.0 * uniform())) + 1;
  return r < 1 ? 1 : r > 55 ? 55 : r;
}

}  // namespace

NumberCounts CountNumberFrequencies(const std::vector<StatDraw>& draws) {
  NumberCounts counts{};
  for (const StatDraw& d : draws)
    for (int x : d.numbers)
      if (x >= 1 && x <= 55) ++counts[static_cast<std::size_t>(x)];
  return counts;
}

void PickMiddleFrequency(NumberCounts counts, std::int32_t drawCount, int m, NumberChoice& choice) {
  if (m <= 0) return;
  // Skip the s least frequent, then take m: the band sits about the middle.
  long long s = RoundHalfEven(26.0 - m / 2.0);
  // For m = 10, s is 21: the 21 least frequent are passed over and the 22nd to 31st taken. For m =
  // 54 the formula gives -1, so the band starts at the least frequent.
  if (m + s > 55 || s < 0) s = 0;
  for (long long i = 1; i <= m + s; ++i) {
    const int x = SmallestBelow(counts, choice, drawCount);
    if (x == 0) return;
    // Raising the count to drawCount makes SmallestBelow pass over this number from now on. The
    // counts are a private copy, so a number skipped here is still open to the later bands.
    counts[static_cast<std::size_t>(x)] = drawCount;
    if (i > s) choice[static_cast<std::size_t>(x)] = 1;
  }
}

void PickMostFrequent(NumberCounts counts, int h, NumberChoice& choice) {
  for (int i = 0; i < h; ++i) {
    int best = 0;
    for (int x = 1; x <= 55; ++x) {
      if (choice[static_cast<std::size_t>(x)] != 0 || counts[static_cast<std::size_t>(x)] <= 0) continue;
      if (best == 0 || counts[static_cast<std::size_t>(x)] > counts[static_cast<std::size_t>(best)]) best = x;
    }
    if (best == 0) return;
    counts[static_cast<std::size_t>(best)] = 0;
    choice[static_cast<std::size_t>(best)] = 1;
  }
}

void PickLeastFrequent(NumberCounts counts, std::int32_t drawCount, int l, NumberChoice& choice) {
  for (int i = 0; i < l; ++i) {
    const int x = SmallestBelow(counts, choice, drawCount);
    if (x == 0) return;
    counts[static_cast<std::size_t>(x)] = drawCount;
    choice[static_cast<std::size_t>(x)] = 1;
  }
}

void PickFrequencyBands(const NumberCounts& counts, std::int32_t drawCount, int middle, int most, int least,
                        NumberChoice& choice) {
  PickMiddleFrequency(counts, drawCount, middle, choice);
  PickMostFrequent(counts, most, choice);
  PickLeastFrequent(counts, drawCount, least, choice);
}

bool RandomPrediction(std::array<std::int32_t, 56>& prediction, int count, const UniformSource& uniform) {
  int fixed = 0;
  for (int x = 1; x <= 55; ++x) fixed += prediction[static_cast<std::size_t>(x)] == 2;
  // Tested before anything is written. With 3 fixed numbers a count of 52 passes and 53 fails;
  // past that limit the redraw loop below would run out of free numbers and never end.
  if (count < 1 || count + fixed > 55) return false;
  for (int x = 1; x <= 55; ++x)
    if (prediction[static_cast<std::size_t>(x)] != 2) prediction[static_cast<std::size_t>(x)] = 0;
  for (int i = 0; i < count; ++i) {
    int r = DrawNumber(uniform);
    while (prediction[static_cast<std::size_t>(r)] != 0) r = DrawNumber(uniform);
    prediction[static_cast<std::size_t>(r)] = 1;
  }
  return true;
}

namespace {
bool SwapRandom(std::array<std::int32_t, 56>& prediction, int from, int to, const UniformSource& uniform) {
  bool any = false;
  for (int x = 1; x <= 55; ++x) any = any || prediction[static_cast<std::size_t>(x)] == from;
  // Without a match the redraw loop would never end. Fixed numbers are left alone because the
  // callers pass just 0 and 1 as `from`.
  if (!any) return false;
  int r = DrawNumber(uniform);
  while (prediction[static_cast<std::size_t>(r)] != from) r = DrawNumber(uniform);
  prediction[static_cast<std::size_t>(r)] = to;
  return true;
}
}  // namespace

bool AddRandomNumber(std::array<std::int32_t, 56>& prediction, const UniformSource& uniform) {
  return SwapRandom(prediction, 0, 1, uniform);
}

bool RemoveRandomNumber(std::array<std::int32_t, 56>& prediction, const UniformSource& uniform) {
  return SwapRandom(prediction, 1, 0, uniform);
}

}  // namespace kvt
