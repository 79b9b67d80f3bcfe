/*
 * Moves a crossword scheme between the editor's memory and a .sck text file, and judges files that
 * do not have the expected form. Saving runs from SchemeInMemory through SchemeFileBytes to a
 * replacing write. Loading runs through ParseSchemeFile, which checks the layout line by line and
 * separately reads the fields in the writer's order, so that a damaged file can still yield its
 * readable beginning along with a reason; ApplyScheme puts a scheme into the editor.
 * SchemeFileBytes, SchemeLineValues and ParseSchemeFields describe the same layout and must change
 * together.
 */
#include "crossword/crossword_schemes.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "core/number_items.h"
#include "core/numeric.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "core/state/crossword_state.h"
#include "crossword/cell_codes.h"
#include "crossword/crossword_editor.h"
#include "crossword/crossword_lines.h"

namespace kvt {

namespace {

// The gaps are refused: 56..100, for one, lies between the plain numbers and the codes that add
// 100 to them.
bool IsStoredCellCode(long long v) {
  return v == kEmptyCell || (v >= 1 && v <= 55) || (v >= 101 && v <= 155) || (v >= kBlackCell && v <= 255);
}

// An unusable count becomes 1 instead of ending the reading: 0, -3 and 1001 each give 1.
Long SharesOf(long long v) { return v >= 1 && v <= 1000 ? static_cast<Long>(v) : 1; }

// Changes ASCII letters alone, whatever the locale, so accented letters in a file name keep their
// case.
std::string Lower(std::string s) {
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return s;
}

}  // namespace

std::string SchemeFileBytes(const CrosswordScheme& s) {
  TextWriter w;
  w.Number(s.rows).Number(s.cols).EndLine();
  for (int k = 1; k <= 5; ++k) w.Number(s.guarantees[static_cast<std::size_t>(k)]);
  w.EndLine();
  for (std::int16_t cell : s.cells) w.Number(cell);
  w.Number(s.mode).EndLine();
  for (int k = 1; k <= 80; ++k) w.Number(s.advanced[static_cast<std::size_t>(k)]);
  w.EndLine();
  w.Number(s.mainDiagonals).Number(s.secondaryDiagonals).EndLine();
  w.Number(s.removeDuplicates).EndLine();
  w.Number(s.quotaCount).EndLine();
  for (int state : s.pool) w.Number(state).EndLine();
  for (int v : s.sliders) w.Number(v);
  w.EndLine();
  w.Number(s.shares).EndLine();
  // Eight filler lines bring the file to 67; ParseSchemeFields stops before them, and LayoutDamage
  // accepts a file with 59 to 67 lines.
  for (int k = 0; k < 8; ++k) w.Line("0");
  return w.Bytes();
}

namespace {

// The values of each line of a scheme as the writer lays them out, given
// the grid's size; 0 past line 59 (the "0" lines, one value each).
std::size_t SchemeLineValues(std::size_t line, long long rows, long long cols) {
  switch (line) {
    case 1: return 2;
    case 2: return 5;
    // The 1 is the mode behind the cells: a 10 x 12 grid needs 121 values.
    case 3: return static_cast<std::size_t>(rows * cols + 1);
    case 4: return 80;
    case 5: return 2;
    case 58: return 3;
    default: return 1;
  }
}

std::string LayoutDamage(const std::string& bytes) {
  // An empty result means no damage. The empty file has to be caught first, because back() needs a
  // character.
  if (bytes.empty()) return "il file è vuoto";
  if (bytes.back() != '\n') return kLastLineCut;
  const std::vector<std::string_view> lines = SplitFileLines(bytes);
  constexpr std::size_t kValueLines = 59, kAllLines = 67;
  if (lines.size() < kValueLines || lines.size() > kAllLines) return LineCountDamage(lines.size(), kAllLines);
  long long rows = 0, cols = 0;
  for (std::size_t n = 1; n <= lines.size(); ++n) {
    NumberItems items(lines[n - 1]);
    std::size_t count = 0;
    long long v = 0;
    for (;;) {
      // Numbers may be as large as a Long here; the bounds of the single fields are left to
      // ParseSchemeFields.
      const NumberItems::Got got = items.Next(kLongMin, kLongMax, v);
      if (got == NumberItems::Got::End) break;
      if (got == NumberItems::Got::Bad) return LineDamage(n, "non è fatta di numeri", Cp1252ToUtf8(lines[n - 1]));
      if (n == 1 && count == 0) rows = v;
      if (n == 1 && count == 1) cols = v;
      ++count;
    }
    if (n == 1 && (rows < kCrosswordMinSide || rows > kCrosswordMaxSide || cols < kCrosswordMinSide ||
                   cols > kCrosswordMaxSide))
      return LineDamage(1, "non dà la misura di uno schema", Cp1252ToUtf8(lines[0]));
    if (count != SchemeLineValues(n, rows, cols))
      return "la riga " + std::to_string(n) + " ha " + std::to_string(count) + " valori invece di " +
             std::to_string(SchemeLineValues(n, rows, cols));
  }
  return {};
}

// The fields in the order of the writer, as far as they read; `reached`
// says how far.
void ParseSchemeFields(const std::string& bytes, SchemeRead& out) {
  CrosswordScheme& s = out.scheme;
  s.cells.clear();
  TextReader in(bytes);
  long long v = 0;
  long long rows = 0;
  long long cols = 0;
  if (!in.ReadIntIn(kCrosswordMinSide, kCrosswordMaxSide, rows) ||
      !in.ReadIntIn(kCrosswordMinSide, kCrosswordMaxSide, cols))
    return;
  s.rows = static_cast<int>(rows);
  s.cols = static_cast<int>(cols);
  // The stage moves on only after a whole group has been read. An early return keeps the values
  // already stored, so a caller has to check the stage before using a group.
  out.reached = SchemeStage::Size;
  for (int k = 1; k <= 5; ++k) {
    if (!in.ReadIntIn(0, 6, v)) return;
    s.guarantees[static_cast<std::size_t>(k)] = static_cast<int>(v);
  }
  out.reached = SchemeStage::Guarantees;
  const int cellCount = s.rows * s.cols;
  s.cells.reserve(static_cast<std::size_t>(cellCount));
  for (int k = 0; k < cellCount; ++k) {
    // A refused code leaves cells shorter than rows * cols.
    if (!in.ReadIntIn(-32768, 32767, v) || !IsStoredCellCode(v)) return;
    s.cells.push_back(static_cast<std::int16_t>(v));
  }
  out.reached = SchemeStage::Cells;
  if (!in.ReadIntIn(0, 3, v)) return;
  s.mode = static_cast<int>(v);
  for (int k = 1; k <= 80; ++k) {
    if (!in.ReadIntIn(0, 6, v)) return;
    s.advanced[static_cast<std::size_t>(k)] = static_cast<int>(v);
  }
  out.reached = SchemeStage::Advanced;
  long long flags[3] = {};
  for (long long& f : flags)
    if (!in.ReadIntIn(0, 1, f)) return;
  s.mainDiagonals = static_cast<int>(flags[0]);
  s.secondaryDiagonals = static_cast<int>(flags[1]);
  s.removeDuplicates = static_cast<int>(flags[2]);
  out.reached = SchemeStage::Options;
  if (!in.ReadIntIn(kLongMin, kLongMax, v)) return;
  s.quotaCount = SharesOf(v);
  for (int& state : s.pool) {
    if (!in.ReadIntIn(0, kLongMax, v)) return;
    // A state of 3 or more is taken as 0, while a negative one ends the reading.
    state = v >= 3 ? 0 : static_cast<int>(v);
  }
  for (int& slider : s.sliders) {
    if (!in.ReadIntIn(0, kLongMax, v)) return;
    slider = static_cast<int>(std::min<long long>(v, 56));
  }
  if (!in.ReadIntIn(kLongMin, kLongMax, v)) return;
  s.shares = SharesOf(v);
  // A grid the editor could never have made: its summary could not count it.
  CrosswordState grid;
  grid.CrosswordRows = static_cast<Byte>(s.rows);
  grid.CrosswordColumns = static_cast<Byte>(s.cols);
  grid.CrosswordMainDiagonals = static_cast<Byte>(s.mainDiagonals);
  grid.CrosswordSecondaryDiagonals = static_cast<Byte>(s.secondaryDiagonals);
  for (int c = 0; c < s.cols; ++c)
    for (int r = 0; r < s.rows; ++r) grid.CrosswordGrid(r, c) = s.Cell(r, c);
  // The stage then stays at Options, and ParseSchemeFile reports a value out of its limits even
  // though each number was within its own.
  if (AnyRunOverFixedLimit(grid)) return;
  out.reached = SchemeStage::Complete;
}

}  // namespace

std::string CrosswordSchemeDamage(const std::string& bytes) { return ParseSchemeFile(bytes).damage; }

SchemeRead ParseSchemeFile(const std::string& bytes) {
  SchemeRead out;
  if (IsTwoByteText(bytes)) {
    out.damage = kTwoByteText;
    return out;
  }
  out.damage = NulBytesDamage(bytes);
  if (out.damage.empty()) out.damage = LayoutDamage(bytes);
  // The fields are read even when damage was found, so the caller gets the part that still reads.
  // Two-byte text has already returned with nothing read.
  ParseSchemeFields(bytes, out);
  // Lines laid out as the writer's, a value out of its bounds all the same.
  if (out.reached != SchemeStage::Complete && out.damage.empty()) out.damage = "un valore è fuori dai suoi limiti";
  return out;
}

SchemeRead ReadSchemeFile(const std::filesystem::path& path) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return SchemeRead{};
  return ParseSchemeFile(bytes);
}

std::filesystem::path SchemeFilePath(const std::filesystem::path& home, const std::string& name) {
  return ResolvePath(home, "andor\\" + name + ".sck");
}

bool SchemeFileExists(const std::filesystem::path& home, const std::string& name) {
  return ProbeFileToRead(SchemeFilePath(home, name)) == FileReadStatus::Ok;
}

bool AnyRunOverFixedLimit(const CrosswordState& cw) {
  for (const CrosswordLine& line : CrosswordLines(cw)) {
    int length = 0;
    int fixed = 0;
    // The loop goes one step past the line and treats that step as a black cell, so the last run
    // is tested like the others without reading outside the line.
    for (int i = 0; i <= line.length; ++i) {
      const int code = i < line.length ? cw.CrosswordGrid(line.RowAt(i), line.ColAt(i)) : kBlackCell;
      if (!IsBlackCell(code)) {
        ++length;
        fixed += IsFixedCell(code);
        continue;
      }
      // More than three fixed cells in a run is over the limit. Family 4 is exempt in runs shorter
      // than five: four fixed cells in a run of four pass there but fail in the other families.
      if (fixed > 3 && !(line.family == 4 && length < 5)) return true;
      length = 0;
      fixed = 0;
    }
  }
  return false;
}

std::vector<ListedScheme> ListSchemes(const std::filesystem::path& home) {
  std::vector<ListedScheme> out;
  std::error_code ec;
  const std::filesystem::path folder = ResolvePath(home, "andor");
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return out;
  for (const auto& entry : it) {
    const std::string file = entry.path().filename().string();
    const std::string lower = Lower(file);
    if (lower.size() <= 4 || lower.substr(lower.size() - 4) != ".sck") continue;
    std::error_code fileEc;
    if (!entry.is_regular_file(fileEc)) continue;
    std::string bytes;
    if (!ReadFileBytes(entry.path(), bytes) || bytes.empty()) continue;
    const SchemeRead read = ParseSchemeFile(bytes);
    // A file that does not read to its end is still listed, with whole false and a size of 0 x 0;
    // an unreadable or empty one was skipped above.
    ListedScheme listed{lower.substr(0, lower.size() - 4), file, 0, 0, read.complete()};
    if (listed.whole) {
      listed.rows = read.scheme.rows;
      listed.cols = read.scheme.cols;
    }
    out.push_back(std::move(listed));
  }
  // Two files can share a lower-case name where the file system tells case apart; the file name
  // then settles the order, which directory iteration does not guarantee.
  std::sort(out.begin(), out.end(), [](const ListedScheme& a, const ListedScheme& b) {
    return a.name != b.name ? a.name < b.name : a.fileName < b.fileName;
  });
  return out;
}

// ------------------------------------------------------------ the editor

CrosswordScheme CrosswordEditor::SchemeInMemory(const SliderCounts& sliders, Long shares) const {
  CrosswordScheme s;
  s.rows = cw_.CrosswordRows;
  s.cols = cw_.CrosswordColumns;
  for (int k = 1; k <= 5; ++k) s.guarantees[static_cast<std::size_t>(k)] = cw_.CrosswordGuarantees[k];
  s.cells.reserve(static_cast<std::size_t>(s.rows * s.cols));
  for (int c = 0; c < s.cols; ++c)
    for (int r = 0; r < s.rows; ++r) s.cells.push_back(cw_.CrosswordGrid(r, c));
  s.mode = cw_.CrosswordMode;
  for (int k = 1; k <= 80; ++k) s.advanced[static_cast<std::size_t>(k)] = cw_.CrosswordAdvancedTable[k];
  s.mainDiagonals = cw_.CrosswordMainDiagonals;
  s.secondaryDiagonals = cw_.CrosswordSecondaryDiagonals;
  s.removeDuplicates = cw_.CrosswordRemoveDuplicates;
  s.quotaCount = s_.system.QuotaCount;
  for (int n = 1; n <= 50; ++n) s.pool[static_cast<std::size_t>(n - 1)] = PoolCells(PoolRowOf(n), PoolColOf(n));
  s.sliders = sliders;
  s.shares = shares;
  return s;
}

// The scheme must hold a code for each of its rows * cols cells, since they are all read here.
void CrosswordEditor::ApplyScheme(const CrosswordScheme& s) {
  cw_.CrosswordRows = static_cast<Byte>(s.rows);
  cw_.CrosswordColumns = static_cast<Byte>(s.cols);
  // Cleared first, so that cells beyond the new size do not keep codes from a larger grid.
  cw_.CrosswordGrid.Fill(0);
  CurrentLineNumbers.Fill(0);
  SizeColumns = s.cols;
  SizeRows = s.rows;
  for (int k = 1; k <= 5; ++k) cw_.CrosswordGuarantees[k] = s.guarantees[static_cast<std::size_t>(k)];
  for (int c = 0; c < s.cols; ++c)
    for (int r = 0; r < s.rows; ++r) cw_.CrosswordGrid(r, c) = s.Cell(r, c);
  // Lines of length 25 (81..84) are not stored and keep their codes.
  for (int k = 1; k <= 80; ++k) cw_.CrosswordAdvancedTable[k] = static_cast<Byte>(s.advanced[static_cast<std::size_t>(k)]);
  cw_.CrosswordAdvancedTable[0] = 0;
  // Mode 0 is accepted in a file but becomes 1 in the editor.
  cw_.CrosswordMode = static_cast<Integer>(s.mode == 0 ? 1 : s.mode);
  cw_.CrosswordMainDiagonals = static_cast<Byte>(s.mainDiagonals);
  cw_.CrosswordSecondaryDiagonals = static_cast<Byte>(s.secondaryDiagonals);
  cw_.CrosswordRemoveDuplicates = static_cast<Byte>(s.removeDuplicates);
  s_.system.QuotaCount = s.shares;
  // The numbers 51..55 are not stored and keep their states.
  for (int n = 1; n <= 50; ++n) PoolCells(PoolRowOf(n), PoolColOf(n)) = static_cast<Byte>(s.pool[static_cast<std::size_t>(n - 1)]);
  // Must follow the pool loop, because it counts the states just set.
  PoolFixedCount = static_cast<Byte>(CountFixedInPool(PoolCells));
  cw_.CrosswordChanged = 1;
}

bool CrosswordEditor::WriteScheme(const std::string& name, const SliderCounts& sliders, Long shares,
                                  bool* diskFull) const {
  // diskFull may be null; when given, it is set on success too, to false.
  const WriteResult written = WriteFileReplacing(SchemeFilePath(s_.home, name), SchemeFileBytes(SchemeInMemory(sliders, shares)));
  if (diskFull) *diskFull = written == WriteResult::DiskFull;
  return written == WriteResult::Ok;
}

}  // namespace kvt
