// The system compared with the archive: every draw of the working archive
// against every column of the system. The columns (store and overflow file)
// are read once into the subset-count kernel, so that a draw's points per
// column value come from 31 lookups instead of a pass over the columns.
// Results: the draws with a hit, the columns per year, the statistics per
// points value and the tally behind the win amounts.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "core/state/basic_types.h"
#include "core/state/columns_store.h"

namespace kvt {

struct ProgramState;

// [k]: the pairs (draw, column) in which the column scored exactly k.
using PointsTally = std::array<long long, 6>;

enum class ArchiveCheck { Ready, NoDraws, Unreadable };
// Clears the tally; NoDraws for a draw count of 0; Unreadable when the
// archive cannot be opened or its first line not read.
ArchiveCheck CheckWorkingArchive(const std::filesystem::path& archive, std::int32_t drawCount, PointsTally& tally);

struct ComparisonInput {
  const ColumnMatrix* store = nullptr;
  Long stored = 0;  // columns 1..stored of the store
  Long total = 0;   // the rest, up to total, from the overflow file
  std::filesystem::path overflowFile;
  std::filesystem::path archiveFile;
  std::int32_t drawCount = 0;  // lines of the archive compared
  KeptSubsetCounts* kept = nullptr;  // the store's counts, kept between analyses
};
ComparisonInput ComparisonInputOf(const ProgramState& s);

struct ComparisonProgress {
  std::atomic<long long> indexed{0};  // columns of the store counted, of toIndex
  std::atomic<long long> toIndex{0};
  std::atomic<long long> draws{0};
  std::array<std::atomic<long long>, 6> tally{};
};

enum class ComparisonEnd {
  Finished,
  Stopped,
  BadColumns,     // the overflow file missing or a column that is not five numbers 1..55
  BadArchiveLine, // a line that is no draw, or missing
};

// Statistics of one points value, as the grid shows them.
struct ComparisonPointsStatistics {
  std::string usciti, frequenza, ritardo, ritMax, ciclo;
};

// A draw with a hit: the draws without one before it, the columns per
// points value (D) and the archive line.
struct ComparisonDrawRow {
  long long runBefore = 0;
  PointsTally hits{};
  std::string line;
};
// A year: its four characters and the columns per points value (Y).
struct ComparisonYearRow {
  std::string year;
  PointsTally hits{};
};

struct ComparisonResult {
  ComparisonEnd end = ComparisonEnd::Stopped;
  PointsTally tally{};
  long long columnsCompared = 0;
  std::vector<ComparisonDrawRow> drawRows;  // the draw list, header excluded
  std::vector<ComparisonYearRow> yearRows;  // the year table, header excluded
  std::array<ComparisonPointsStatistics, 6> statistics;  // whole runs only
  int badLine = 0;                    // BadArchiveLine: its 1-based number
  std::string badLineText;            // ... and its text
  bool lineMissing = false;           // the archive ended before drawCount lines
};

inline constexpr const char* kDrawListHeader =
    "Rit.Con.  1     2       3      4    5  Numeri usciti E.Num. Data Conc.";
inline constexpr const char* kYearTableHeader = "Anno  1      2      3    4   5";

// A list as the window shows it, each row one text of fixed-pitch fields.
struct ComparisonListTexts {
  std::string header;
  std::vector<std::string> rows;
};
// The draw list and the year table: counts grouped by thousands, each field
// as wide as its widest count needs with a blank after it (never narrower
// than its usual width), and the header's words moved with their fields,
// so that every count stands whole under its word. Lists of small counts
// keep the usual header and widths.
ComparisonListTexts DrawListTexts(const std::vector<ComparisonDrawRow>& rows);
ComparisonListTexts YearTableTexts(const std::vector<ComparisonYearRow>& rows);

// The run. A stop finishes the draw in progress and keeps the rows so far;
// the year in progress then gets no row and the statistics stay empty.
ComparisonResult CompareSystemWithArchive(const ComparisonInput& in, const std::atomic<bool>& stop,
                                          ComparisonProgress* progress = nullptr);

// The money texts of "vincite 2" .. "vincite 5" and "vincite Tot": the cost
// of 2, 50, 1000 and 1000000 columns for each win of 2..5 points, and of
// their sum (empty when a sum overflows), each in the Italian money form
// whatever its size.
std::array<std::string, 5> ComparisonWinAmounts(const PointsTally& tally, Currency columnPrice,
                                                long long drawsToPlay);

// A text left-aligned in a field of `width`: padded with blanks; a longer
// text keeps its length.
std::string FieldOf(const std::string& text, std::size_t width);

}  // namespace kvt
