// The archive editor's rows without the window: the latest draws of the
// archive in use with their per-draw values, the check and form of a draw
// typed by the user, appending and removing the latest draw, the save that
// rewrites the archive files, and the counts behind the value chart.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "archive/draw_values.h"

namespace kvt {

struct ProgramState;

// The grid shows at most this many of the newest lines.
inline constexpr int kEditorMaxRows = 4500;

struct EditorRow {
  std::string date;     // column 0, "dd-mm-yyyy"
  std::string numbers;  // column 1, "NN-NN-NN-NN-NN"
  DrawValues values{};  // columns 2..61
};

struct EditorArchive {
  std::vector<EditorRow> rows;   // oldest first; the grid's rows 1..n
  std::int64_t keptLines = 0;    // lines of the file before the first row
  std::string EditorSaveMarker;  // line keptLines of the file, "" when 0
};

// Reads zemo\archivio.cna: its newest kEditorMaxRows lines become rows,
// each with its values (the sum of delays carried from row to row). A
// missing file gives no rows.
void LoadArchiveEditorGrid(const ProgramState& s, EditorArchive& a);

// An archive a save of the editor rewrites that does not read whole by the
// draw archives' rule: its program path and what is wrong with it.
struct EditorArchiveDamage {
  std::string file;
  std::string damage;
  bool twoByte = false;  // saved in two bytes a character: nothing of it can be shown
};
// zemo\archivio.cna and the archive of ArchiveChoice, read before the
// editor shows anything: those that do not read whole.
std::vector<EditorArchiveDamage> ArchiveEditorDamage(const ProgramState& s);

// The eight entry fields of a new draw as typed (digits only).
struct NewDrawFields {
  std::array<std::string, 3> date;     // day, month, year
  std::array<std::string, 5> numbers;  // in the order typed
};
// Day 1..31, month 1..12, year 1000..9999, numbers 1..55 strictly rising;
// true and the row's two texts when it passes.
bool CheckNewDraw(const NewDrawFields& f, EditorRow& row, std::array<int, 5>& numbers);

// The five numbers of a row's numbers text (0 for a field that is not one).
std::array<int, 5> RowNumbers(const std::string& numbersText);
// The running delays the rows leave, for the next row's sum of delays.
RunningDelayTable RunningDelaysAfter(const std::vector<EditorRow>& rows);
// Appends a checked draw with its values.
void AddDraw(EditorArchive& a, EditorRow row, const std::array<int, 5>& numbers);

// The archive line of a row: numbers cut or padded to 14, four blanks, the
// date cut or padded to 10, trimmed at both ends.
std::string EditorRowLine(const EditorRow& row);

enum class SaveArchiveResult { Saved, ArchiveChanged, WriteFailed };
// Writes zemo\archivio.cna from the kept lines and the rows (the scratch
// zemo\archivio.cnn first), copies it to the archive of ArchiveChoice and
// rebuilds the archive as a system. The kept lines are copied only when the
// file still ends them with the marker; otherwise nothing is written.
SaveArchiveResult SaveArchive(ProgramState& s, const EditorArchive& a);

// Bar heights of the value chart, in twips: the tallest 1100, none for 0.
std::array<int, 6> ChartBarHeights(const std::array<std::int32_t, 6>& counts);

}  // namespace kvt
