// "Confronta colonne vincenti" (CondizUguVerticale): conditions 46 and 47
// compare a column with the numbers of the last N winning columns (46: how
// many of its numbers came out there, 47: how many lie next to one). The
// editor is the value-cell frame with two rows; what is its own lives here:
// the rebuilding of the recent numbers from the working archive, the viewer
// of consecutive winning columns with its count file, and the statistics of
// the two values over a stretch of the archive taken in groups of draws.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "conditions/editors/value_cell_condition.h"
#include "core/safe_file.h"

namespace kvt {

inline constexpr int kRecentEqualId = 46;
inline constexpr int kRecentNearId = 47;
// The viewer lists 2..11 consecutive draws; 3 when its file says nothing.
inline constexpr int kViewerCountMin = 2, kViewerCountMax = 11, kViewerCountDefault = 3;
inline constexpr const char* kViewerCountFile = "zemo\\DistInVert.txt";
// How many last draws the conditions compare with: 1..10, 3 when unset.
inline constexpr int kRecentDrawsMin = 1, kRecentDrawsMax = 10, kRecentDrawsDefault = 3;

class RecentDrawConditions : public ValueCellCondition {
 public:
  RecentDrawConditions();
  // Always 46 ("Numeri Uguali") and 47 ("Distanza di: +1 Or -1").
  std::vector<int> RowIds(ProgramState& state) const override;
  std::optional<std::int32_t> Distribution(const ProgramState& state, int id, int v) const override;
  std::string RowLabel(int row) const override;
  std::int32_t RowLabelColour(int row) const override;
};

// RecentDrawsCompared := n, and RecentDrawNumbers from the lines
// last - n + 1 .. last of the working archive (every line up to `last` when
// n is larger); a line that holds no draw gives no number; entries 0 and 56
// stay 0. A missing archive leaves every entry 0.
void ReadRecentDrawNumbers(ProgramState& state, int n, std::int32_t last);

// The viewer count kept in `path`: its first number, 0 or less (or none, or
// no file) giving 3, 1 giving 2, above 11 giving 11.
int ReadViewerCount(const std::filesystem::path& path);
// The viewer count as the window opens: zemo\DistInVert.txt created empty
// when missing, then read. What stands in the file's place and keeps it from
// being created or read (a pipe, a link out of the program folder) goes to
// `refused` (Ok when none), and the count is then 3.
// A file that does not read whole (not one ended line of a whole number;
// empty is whole) gives 3 too, and `damage` (when given) says why.
int OpenViewerCount(const ProgramState& state, ProgramFileStatus* refused = nullptr, std::string* damage = nullptr);
// Why the viewer count's file does not read whole; empty when it does or is missing.
std::string ViewerCountDamage(const std::filesystem::path& path);
// " 3 " and CR LF, replacing the file only once the new one is whole.
[[nodiscard]] bool WriteViewerCount(const std::filesystem::path& path, int count);

// The `count` consecutive draws of the working archive that end at line
// max(to, count) (fewer when the archive is shorter), as the five number
// fields of each line; the last one is the highlighted draw.
std::vector<std::array<std::string, 5>> ReadWinningColumns(const ProgramState& state, std::int32_t to, int count);

// The statistics of condition 46 (`near` false) or 47 (`near` true) over
// the draws from..to of the working archive, taken in consecutive groups of
// depth + 1 draws (2 when depth is below 1) starting at line from - 1 (1 at
// least): the last draw of each group is evaluated against the numbers of
// the others. The delays count down from to - from + 1, once per evaluated
// draw. `complete` is false when the archive could not be read or a line
// held a number the comparison cannot take.
ValueCellStatistics ComputeComparisonStatistics(const ProgramState& state, std::int32_t from, std::int32_t to,
                                                int depth, bool near);

}  // namespace kvt
