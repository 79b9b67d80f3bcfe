// Filter columns taken from the winning columns of the working archive or
// from the columns of a saved system, each with one preset of accepted,
// excluded and recovery values; and the same preset laid again on rows
// already there (change of points, the points of a text import).
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conditions/editors/filtercolumns/filter_column_rows.h"

namespace kvt {

// The states (0 excluded, 1 accepted, 2 recovery) and recovery levels of
// the points [0] and consecutive counts [1] given to every row written.
struct FilterPreset {
  std::array<std::array<Byte, 6>, 2> states{};
  std::array<std::array<int, 6>, 2> levels{};
  // Some value accepted or in recovery (of the points alone when asked).
  bool AnyPresence(bool pointsOnly) const;
};

// The value cells of the preset into `row`: columns 2 to 7 in the AND
// editor, the accepted points alone in a quadro.
void WritePresetCells(FilterColumnRowText& row, const FilterPreset& preset, const LevelLabelTable& labels,
                      bool andEditor);

// A numbers cell of imported numbers: each as a blank, its digits and three
// blanks (one digit) or one (two digits).
std::string ImportNumbersCell(std::span<const int> numbers);
// The numbers cell of an archive line: the five numbers of the draw at
// characters 1, 4, 7, 10 and 13. Nothing when the line holds no draw (five
// different numbers 1..55 in ascending order).
std::optional<std::string> DrawNumbersCell(std::string_view line);
// The numbers cell of a columns-file line: its five numbers between blanks.
// Nothing when the line holds anything else than one column (five
// different numbers 1..55).
std::optional<std::string> SystemLineNumbersCell(std::string_view line);

struct ColumnImport {
  enum Outcome { Nothing, TooMany, Done, EndedEarly } outcome = Nothing;
  int before = 0;   // the last filled row before
  int total = 0;    // before + count, the figure the limit message names
  int lastRow = 0;  // the last row written (0 when none)
  // Lines of the range (numbered in the file) that hold no column and were
  // left out: no filter column of fewer numbers, or of none, is made.
  std::vector<int> leftOut;
};
enum class ColumnSource { WinningColumns, SystemColumns };
// Runs a read that may last (the windows: off their thread, serving events);
// empty runs it at once.
using LongRead = std::function<void(const std::function<void()>&)>;
// Appends lines first..last of `path` after the last filled row of
// `rows`, each as a filter column with the preset, when the total stays
// within `limit`; a line that holds no column is left out and listed. A
// file that ends before the range does gives EndedEarly with the rows
// written so far. The file is read through `runRead`, touching nothing but
// its own lines; the rows are written after.
ColumnImport ImportFileColumns(FilterColumnList& rows, const std::filesystem::path& path, ColumnSource source,
                               int first, int last, int limit, const FilterPreset& preset,
                               const LevelLabelTable& labels, const LongRead& runRead = {});
// The two message lines that name the left-out lines: "3 righe senza una
// colonna valida lasciate fuori:" and "2, 5, 9" (the first ten, then "e
// altre N"); empty when none was left out.
std::vector<std::string> LeftOutLinesText(const std::vector<int>& leftOut);

// The preset into the value cells of rows first..last (numbers untouched).
void ApplyPresetToRows(FilterColumnList& rows, int first, int last, const FilterPreset& preset,
                       const LevelLabelTable& labels);

}  // namespace kvt
