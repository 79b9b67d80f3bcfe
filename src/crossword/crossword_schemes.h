// Crossword schemes, one text file each: andor\<name>.sck. The grid with its
// size, the guarantee settings, the options, the number pool of the numbers
// 1..50, the slider counts and the shares, as number fields read back field
// by field whatever the line breaks.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/state/basic_types.h"
#include "crossword/crossword_pool.h"

namespace kvt {

struct CrosswordState;

// What one scheme file holds, in file order.
struct CrosswordScheme {
  int rows = 5;
  int cols = 5;
  std::array<int, 6> guarantees{};  // 1..5
  std::vector<std::int16_t> cells;  // column by column: rows * cols codes
  int mode = 1;                      // 0..3 as stored
  std::array<int, 81> advanced{};    // 1..80
  int mainDiagonals = 0;
  int secondaryDiagonals = 0;
  int removeDuplicates = 0;
  Long quotaCount = 1;               // outside 1..1000 read as 1
  std::array<int, 50> pool{};        // the numbers 1..50; 3 or more read as 0
  std::array<int, 3> sliders{};      // 56 or more: the slider stays as it is
  Long shares = 1;                   // outside 1..1000 read as 1

  std::int16_t Cell(int row, int col) const { return cells[static_cast<std::size_t>(col * rows + row)]; }
};

// The 67 lines of a scheme file.
std::string SchemeFileBytes(const CrosswordScheme& scheme);

// How far a reading got: a load needs Complete; the list of the open dialog
// needs Size, its preview Cells and Options.
enum class SchemeStage { Nothing, Size, Guarantees, Cells, Advanced, Options, Complete };
struct SchemeRead {
  SchemeStage reached = SchemeStage::Nothing;
  // Why the file does not read whole, in the words of CrosswordSchemeDamage;
  // empty when it does, and when the file could not be read at all: a load
  // needs it whole and tells these words, the list shows it damaged.
  std::string damage;
  bool complete() const { return reached == SchemeStage::Complete && damage.empty(); }
  CrosswordScheme scheme;  // filled as far as `reached` (and cells as far as read)
};
// Reads field by field and stops at the first missing field or value that
// is out of its range: a size outside 5..25, a guarantee code above 6, a
// cell code that no cell holds, a mode above 3, a flag other than 0 or 1, a
// negative pool state or slider count, a value past 32 bits; a grid whose
// run holds more than three fixed numbers is not complete either.
SchemeRead ParseSchemeFile(const std::string& bytes);
// The one rule by which a scheme reads whole, which the open and the list go
// by: its lines are the writer's (2 values on line 1, 5 on line 2, the
// cells and the mode on line 3, 80, 2, 1 and 1 on lines 4 to 7, one on each
// of lines 8 to 57, 3 on line 58, 1 on line 59, then no more than the eight
// "0" lines), every value a number, the last line ended, and the values
// read complete by ParseSchemeFile. Why the bytes do not read so, in words
// (empty when they do).
std::string CrosswordSchemeDamage(const std::string& bytes);
// False reading when the file cannot be read (or is empty).
SchemeRead ReadSchemeFile(const std::filesystem::path& path);

// andor\<name>.sck under the program folder (the file there in any letter
// case).
std::filesystem::path SchemeFilePath(const std::filesystem::path& home, const std::string& name);
// Whether andor\<name>.sck can be opened for reading.
bool SchemeFileExists(const std::filesystem::path& home, const std::string& name);

// A run of the grid (between black cells, empty cells included) with more
// than three fixed numbers; secondary diagonals only where they can hold a
// line system.
bool AnyRunOverFixedLimit(const CrosswordState& crossword);

// The schemes of the folder andor, in order of name: lower-case names of the
// files ending in ".sck" in any letter case, with the size each holds; files
// that cannot be read are left out, and one that does not read whole is
// listed as damaged, with no size.
struct ListedScheme {
  std::string name;
  std::string fileName;  // as on disk
  int rows = 0;
  int cols = 0;
  bool whole = true;
};
// What the open list shows of a damaged scheme in place of its size.
inline constexpr const char* kDamagedCrosswordText = "Non leggibile";
std::vector<ListedScheme> ListSchemes(const std::filesystem::path& home);

}  // namespace kvt
