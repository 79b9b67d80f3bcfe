#include "crossword/crossword_pool.h"

#include <algorithm>
#include <cmath>

#include "archive/archive_files.h"
#include "core/number_items.h"
#include "core/numeric.h"
#include "core/program_folder.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "statistics/statistics_draws.h"
#include "system/item_reader.h"

namespace kvt {

namespace {

constexpr int kNotChosen = 0;
constexpr int kChosen = 1;
constexpr int kFixed = 2;

}  // namespace

int CountFixedInPool(const PoolGrid& pool) {
  int fixed = 0;
  for (int n = 1; n <= 55; ++n) fixed += pool(PoolRowOf(n), PoolColOf(n)) == kFixed;
  return fixed;
}

bool SliderBudgetFits(const SliderCounts& s, int fixedCount) { return s[0] + s[1] + s[2] + fixedCount <= 55; }

int ApplyPoolAction(PoolGrid& pool, int row, int col, PoolAction action, int fixedCount) {
  if (row < 0 || row > 5 || col < 0 || col > 9 || PoolNumberAt(row, col) > 55) return fixedCount;
  Byte& cell = pool(row, col);
  switch (action) {
    case PoolAction::Toggle: cell = cell > 0 ? kNotChosen : kChosen; break;
    case PoolAction::Choose: cell = kChosen; break;
    case PoolAction::FixOrClear: cell = fixedCount < kPoolMaxFixed ? kFixed : kNotChosen; break;
    case PoolAction::Clear: cell = kNotChosen; break;
    case PoolAction::Fix:
      if (fixedCount < kPoolMaxFixed) cell = kFixed;
      break;
    case PoolAction::None: break;
  }
  return CountFixedInPool(pool);
}

void ChooseWholePool(PoolGrid& pool, bool chosen) {
  pool.Fill(kNotChosen);
  if (!chosen) return;
  for (int n = 1; n <= 55; ++n) pool(PoolRowOf(n), PoolColOf(n)) = kChosen;
}

// ------------------------------------------------------------ casual.txt

std::string RandomFileBytes(const PoolGrid& pool, const RandomFileValues& values) {
  TextWriter w;
  for (int r = 0; r <= 5; ++r)
    for (int c = 0; c <= 9; ++c) w.Number(pool(r, c)).EndLine();
  for (int v : values.sliders) w.Number(v);
  w.NextZone().Number(values.quotaCount).EndLine();
  w.Number(values.shares).EndLine();
  return w.Bytes();
}

bool WriteRandomFile(const std::filesystem::path& home, const PoolGrid& pool, const RandomFileValues& values,
                     WriteResult* why) {
  const std::filesystem::path folder = ResolvePath(home, "andor");
  std::error_code ec;
  // The folder is never created here.
  WriteResult r = WriteResult::Failed;
  if (std::filesystem::is_directory(folder, ec))
    r = WriteFileReplacing(ResolvePath(home, kCrosswordRandomFile), RandomFileBytes(pool, values));
  if (why) *why = r;
  return r == WriteResult::Ok;
}

RandomFileRead ParseRandomFile(const std::string& bytes) {
  RandomFileRead out;
  // Strict items: a field that is not a number (a file saved as UTF-16, say)
  // is damage and ends the reading like a short file, never a silent 0.
  ItemReader in(bytes);
  auto fail = [&out] {
    out.ok = false;
    out.pool.Fill(0);
    return out;
  };
  try {
    for (int r = 0; r <= 5; ++r)
      for (int c = 0; c <= 9; ++c) out.pool(r, c) = static_cast<Byte>(in.NumberIn(0, 255));
    std::array<long long, 4> four{};
    for (long long& f : four) f = in.NumberIn(kLongMin, kLongMax);
    for (std::size_t i = 0; i < 3; ++i) {
      // A slider takes no negative value.
      if (four[i] < 0) return fail();
      if (four[i] < 56) {
        out.sliderSet[i] = true;
        out.sliders[i] = static_cast<int>(four[i]);
      }
    }
    const long long v = in.NumberIn(kLongMin, kLongMax);
    out.sharesRead = true;
    out.shares = v >= 1 && v <= 1000 ? static_cast<Long>(v) : 1;
  } catch (const DamagedFile&) {
    return fail();
  }
  out.ok = true;
  return out;
}

std::string RandomFileDamage(const std::string& bytes) {
  if (std::string nul = NulBytesDamage(bytes); !nul.empty()) return nul;
  const std::vector<std::string_view> lines = SplitFileLines(bytes);
  if (lines.size() != 62) return LineCountDamage(lines.size(), 62);
  if (bytes.back() != '\n') return kLastLineCut;
  for (std::size_t k = 0; k < 60; ++k)
    if (!LineHoldsNumbers(lines[k], 1, 0, 255)) return LineDamage(k + 1, "non è lo stato di un numero", lines[k]);
  if (!LineHoldsNumbers(lines[60], 4, kLongMin, kLongMax) || !ParseRandomFile(bytes).ok)
    return LineDamage(61, "non dà i cursori e le quote", lines[60]);
  if (!LineHoldsNumbers(lines[61], 1, kLongMin, kLongMax)) return LineDamage(62, "non dà le quote", lines[61]);
  return {};
}

std::string RandomFileDamage(const std::filesystem::path& home) {
  std::string bytes;
  if (!ReadFileBytes(ResolvePath(home, kCrosswordRandomFile), bytes)) return {};
  return RandomFileDamage(bytes);
}

RandomFileRead ReadRandomFile(const std::filesystem::path& home) {
  std::string bytes;
  if (!ReadFileBytes(ResolvePath(home, kCrosswordRandomFile), bytes)) return RandomFileRead{};
  RandomFileRead nothing;
  nothing.damage = RandomFileDamage(bytes);
  if (!nothing.damage.empty()) return nothing;
  return ParseRandomFile(bytes);
}

// ------------------------------------------------------ statistical pool

void PickMostFrequent(DrawCountTable& counts, DrawCountTable& choice, int howMany) {
  for (int k = 0; k < howMany; ++k) {
    int best = 0;
    std::int32_t bestCount = 0;
    for (int n = 1; n <= 55; ++n)
      if (choice[static_cast<std::size_t>(n)] == 0 && counts[static_cast<std::size_t>(n)] > bestCount) {
        best = n;
        bestCount = counts[static_cast<std::size_t>(n)];
      }
    if (best == 0) continue;
    choice[static_cast<std::size_t>(best)] = 1;
    counts[static_cast<std::size_t>(best)] = 0;
  }
}

namespace {

// The free number with the lowest count below `drawCount` (the smaller
// number among equals); 0 when none.
int LowestFree(const DrawCountTable& counts, const DrawCountTable& choice, std::int32_t drawCount) {
  int best = 0;
  std::int32_t bestCount = drawCount;
  for (int n = 1; n <= 55; ++n)
    if (choice[static_cast<std::size_t>(n)] == 0 && counts[static_cast<std::size_t>(n)] < bestCount) {
      best = n;
      bestCount = counts[static_cast<std::size_t>(n)];
    }
  return best;
}

}  // namespace

void PickMediumFrequency(DrawCountTable& counts, DrawCountTable& choice, int howMany, std::int32_t drawCount) {
  // The first `skip` in ascending order of count stay free: the band sits
  // around the middle of the 55.
  const int skip = std::max(0, static_cast<int>(RoundHalfEven(28.0 - howMany / 2.0)));
  for (int k = 0; k < howMany + skip; ++k) {
    const int n = LowestFree(counts, choice, drawCount);
    if (n == 0) continue;
    counts[static_cast<std::size_t>(n)] = drawCount;
    if (k >= skip) choice[static_cast<std::size_t>(n)] = 1;
  }
}

void PickLeastFrequent(DrawCountTable& counts, DrawCountTable& choice, int howMany, std::int32_t drawCount) {
  for (int k = 0; k < howMany; ++k) {
    const int n = LowestFree(counts, choice, drawCount);
    if (n == 0) continue;
    choice[static_cast<std::size_t>(n)] = 1;
    counts[static_cast<std::size_t>(n)] = drawCount;
  }
}

bool ComputeStatisticalPool(const std::filesystem::path& workingArchive, std::int32_t drawCount,
                            const PoolGrid& pool, const SliderCounts& sliders, PoolGrid& statisticalPool,
                            std::string* notice) {
  if (notice) notice->clear();
  DrawCountTable counts{};
  DrawCountTable choice{};
  std::error_code ec;
  if (!std::filesystem::exists(workingArchive, ec)) return false;
  // The draws read as every reader of the working archive reads them; a line
  // that holds none ends the count, and the user is told which one.
  StatDrawReadOptions options;
  options.maxLines = std::max<std::int32_t>(0, drawCount);
  const StatDrawRead read = ReadStatisticsDraws(workingArchive, kWorkingArchive, options);
  if (!read.Ok()) {
    if (notice) *notice = read.error;
    return false;
  }
  for (const StatDraw& d : read.draws)
    for (const int n : d.numbers) ++counts[static_cast<std::size_t>(n)];
  const DrawCountTable saved = counts;
  for (int n = 1; n <= 55; ++n)
    if (pool(PoolRowOf(n), PoolColOf(n)) == kFixed) choice[static_cast<std::size_t>(n)] = kFixed;
  PickMediumFrequency(counts, choice, sliders[1], drawCount);
  counts = saved;
  PickMostFrequent(counts, choice, sliders[0]);
  counts = saved;
  PickLeastFrequent(counts, choice, sliders[2], drawCount);
  statisticalPool.Fill(0);
  for (int n = 1; n <= 55; ++n)
    statisticalPool(PoolRowOf(n), PoolColOf(n)) = static_cast<Byte>(choice[static_cast<std::size_t>(n)]);
  return true;
}

}  // namespace kvt
