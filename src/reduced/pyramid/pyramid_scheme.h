// A pyramid scheme on disk: piramide\<name>.psc, 330 lines read by position
// alone (no header), so the layout never changes. The window fills a
// PyramidScheme from its controls, and on reading hands in what it shows so
// that every value a short or damaged file lacks stays as it was.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/safe_file.h"
#include "reduced/pyramid/pyramid_system.h"

namespace kvt {

inline constexpr int kPyramidSchemeLines = 330;
inline constexpr int kPyramidMarkCells = 60;  // the 6 × 10 number grid
// The window's width: a cell's left edge lies between 0 and this.
inline constexpr double kPyramidWindowWidthMm = 201.1;

struct PyramidScheme {
  PyramidCellStates states{};
  std::array<std::string, kPyramidCells + 1> captions{};
  std::array<float, kPyramidCells + 1> lefts{};  // millimetres
  double inPlayColour = 0;
  // Fore colours in file order: Label1(0), LabCondizIns(0..3), LabCosto,
  // LabQuota1, LabQuota2.
  std::array<double, 8> labelColours{};
  std::string shareCaption = "1";  // the caption of LabQuota2, as shown
  double lineColour = 0, quotaLabelColour = 0, totalColour = 0;
  // Row r, column c holds the mark of number 10r + c + 1.
  std::array<std::uint8_t, kPyramidMarkCells> marks{};
  std::int16_t tableIndex = 0;
  double gameNameColour = 0, topTextColour = 0;
  std::string topText;
  double advertColour = 0;
  std::array<std::string, 3> adverts{};
};

// The 330 lines, CR LF, Windows-1252.
std::string PyramidSchemeBytes(const PyramidScheme& scheme);
WriteResult WritePyramidSchemeFile(const std::filesystem::path& path, const PyramidScheme& scheme);

// What a read found besides the values it put into the scheme.
struct PyramidSchemeRead {
  bool opened = false;
  // The share count of line 259 when the file reaches it: 1 to 1000, any
  // other value 1.
  std::optional<int> shareCount;
  // Line 323, when the file reaches it.
  std::optional<int> tableIndex;
  int linesRead = 0;
  // The file does not read whole (PyramidSchemeDamage): the caller tells
  // `damage` and keeps what it shows (the scheme read over is then of no
  // use). A missing file is no damage: `opened` says it was not there.
  bool damaged = false;
  std::string damage;
  // Text of no single-byte form (NUL bytes, as a save in UTF-16 leaves):
  // nothing of it is read.
  bool unreadable = false;
};
// Reads over `scheme`: cell states are emptied first, every other value is
// replaced only by a line the file holds.
PyramidSchemeRead ReadPyramidSchemeFile(const std::filesystem::path& path, PyramidScheme& scheme);

// The one rule by which a scheme reads whole: its 330 lines, each ended;
// line 1 the counts of the cells in play and fixed that lines 3-83 give;
// every state and mark 0, 1 or 2, every left edge a number within the
// window, every colour a 32-bit whole number, the share count of line 259 a
// whole number from 1 to 1000, the table index of line 323 one of 0 or more.
// Why the file at `path` does not read so, in words (empty when it does, or
// when there is no file). Every reader and the list go by it, and a save
// over a scheme that does not read whole asks first.
std::string PyramidSchemeDamage(const std::filesystem::path& path);

// The two counts of line 1 (cells of the shape, fixed cells); nothing when
// the file cannot be read or its first line holds no two numbers.
std::optional<std::pair<int, int>> ReadPyramidSchemeCounts(const std::filesystem::path& path);

// The list of piramide\: for every file ending in "psc" (any case), its
// lower-case name without extension and, when it reads whole, the counts of
// line 1, in name order.
struct PyramidSchemeEntry {
  std::string name;
  int cells = 0, fixed = 0;
  bool whole = true;  // by PyramidSchemeDamage; a damaged one gives no counts
};
std::vector<PyramidSchemeEntry> ListPyramidSchemes(const ProgramState& s);
// What the open list shows of a damaged scheme in place of its counts.
inline constexpr const char* kDamagedSchemeText = "Non leggibile";

// What the open dialog's preview reads: states, captions and the left edge
// stored for the first cell of each row (lines 165, 174, ... 237). Values
// past a short file's end are left as they were; `complete` says whether
// the preview got everything.
struct PyramidSchemePreview {
  bool opened = false;
  std::optional<double> inPlayColour;
  std::array<std::optional<int>, kPyramidCells + 1> states{};
  std::array<std::optional<std::string>, kPyramidCells + 1> captions{};
  std::array<std::optional<double>, 10> rowLefts{};  // rows 1..9
};
PyramidSchemePreview ReadPyramidSchemePreview(const std::filesystem::path& path);

// The relative path of a scheme: "piramide\<name>.psc".
std::string PyramidSchemePath(const std::string& name);

}  // namespace kvt
