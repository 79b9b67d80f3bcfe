// The number pool of the random filling (numbers chosen or fixed in the pool
// grid), the random-selection file andor\casual.txt that keeps it with the
// slider counts and the shares between openings, and the statistical pool
// chosen from the draw counts of the working archive.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/bounded_array.h"
#include "core/safe_file.h"
#include "core/state/basic_types.h"

namespace kvt {

// Cell (r, c) stands for the number 10 r + c + 1; rows 0..5 are used, the
// five cells after 55 stand for no number. 0 not chosen, 1 chosen, 2 fixed.
using PoolGrid = Bounded2<Byte, 0, 10, 0, 9>;
inline constexpr int kPoolMaxFixed = 3;

constexpr int PoolNumberAt(int row, int col) { return 10 * row + col + 1; }
constexpr int PoolRowOf(int number) { return (number - 1) / 10; }
constexpr int PoolColOf(int number) { return (number - 1) % 10; }

// The three slider counts: most frequent, medium frequency, least frequent.
using SliderCounts = std::array<int, 3>;

// The numbers 1..55 whose state is 2.
int CountFixedInPool(const PoolGrid& pool);
// Whether the sliders plus the fixed numbers stay within the 55 numbers.
bool SliderBudgetFits(const SliderCounts& sliders, int fixedCount);

// What a key or click asks of the pool cell.
enum class PoolAction : int { Toggle = 0, Choose = 1, FixOrClear = 2, Clear = 3, Fix = 4, None = 10 };
// Applies `action` to cell (row, col) with `fixedCount` numbers fixed before
// it; a cell after 55 takes no action. Returns the count of fixed numbers
// afterwards.
int ApplyPoolAction(PoolGrid& pool, int row, int col, PoolAction action, int fixedCount);
// Every number 1..55 chosen (true) or none (false), none fixed.
void ChooseWholePool(PoolGrid& pool, bool chosen);

// --- andor\casual.txt ---
inline constexpr const char* kCrosswordRandomFile = "andor\\casual.txt";
struct RandomFileValues {
  SliderCounts sliders{};
  Long quotaCount = 1;  // the system's shares the editor gave back
  Long shares = 1;      // the crossword's own shares
};
// The 62 lines of the file.
std::string RandomFileBytes(const PoolGrid& pool, const RandomFileValues& values);
// False when the folder andor is missing or the write failed; the old file
// stays whole then.
[[nodiscard]] bool WriteRandomFile(const std::filesystem::path& home, const PoolGrid& pool, const RandomFileValues& values,
                                   WriteResult* why = nullptr);

// What reading the file gave, as far as it got. On failure the pool is all
// not chosen and the values read before the failure stay usable, each with
// its flag.
struct RandomFileRead {
  bool ok = false;
  PoolGrid pool{};
  // Slider i got a value to set (a count of 56 or more leaves it unchanged).
  std::array<bool, 3> sliderSet{};
  SliderCounts sliders{};
  bool sharesRead = false;
  Long shares = 1;  // outside 1..1000 read as 1
  // Why the file does not read whole (RandomFileDamage); nothing of such a
  // file is taken.
  std::string damage;
};
RandomFileRead ParseRandomFile(const std::string& bytes);
// Why the bytes do not read whole, in words (empty when they do): the 62
// ended lines, one pool state 0..255 on each of lines 1 to 60, the three
// slider counts and the shares lent on line 61, the crossword's shares on
// line 62, every value read by ParseRandomFile.
std::string RandomFileDamage(const std::string& bytes);
// Empty also when there is no file.
std::string RandomFileDamage(const std::filesystem::path& home);
// A missing file gives nothing and no damage; a damaged one nothing and its
// damage.
RandomFileRead ReadRandomFile(const std::filesystem::path& home);

// --- the statistical pool ---
// Draw counts of the first `drawCount` lines of the working archive, then
// the medium band, the most frequent and the least frequent numbers as the
// three counts say; the fixed numbers of `pool` keep their code 2. False
// (and `statisticalPool` untouched) when the archive is missing or cannot
// be read, or one of those lines holds no draw; `notice` then says which
// line, or that the file could not be read, in words.
bool ComputeStatisticalPool(const std::filesystem::path& workingArchive, std::int32_t drawCount,
                            const PoolGrid& pool, const SliderCounts& counts, PoolGrid& statisticalPool,
                            std::string* notice = nullptr);

// The three choices on the draw counts (index 0..56) and the choice table
// (0 free, 1 chosen, 2 fixed); exposed for their tests.
using DrawCountTable = std::array<std::int32_t, 57>;
void PickMostFrequent(DrawCountTable& counts, DrawCountTable& choice, int howMany);
void PickMediumFrequency(DrawCountTable& counts, DrawCountTable& choice, int howMany, std::int32_t drawCount);
void PickLeastFrequent(DrawCountTable& counts, DrawCountTable& choice, int howMany, std::int32_t drawCount);

}  // namespace kvt
