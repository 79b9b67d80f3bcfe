// The working copy of the filter columns while an editor is open: one row of
// texts per filter column (the big grid's rows), the state of the filter
// column being edited, and the moves between the two. Both filter-column
// editors use it: the AND editor with every column, the quadri editor with
// the numbers and the accepted points only (the shape tells which).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/bounded_array.h"
#include "core/state/basic_types.h"

namespace kvt {

using LevelLabelTable = Bounded<std::string, 0, 40>;

// The texts of one filter column in its row.
struct FilterColumnRowText {
  // Column 1: a blank, then each number ascending followed by four blanks
  // (one digit) or two (two digits); empty when there is none.
  std::string numbers;
  // Columns 2, 3, 5, 6: the values 0..5 of that state as digits.
  std::string pointsAccepted, pointsRecovery;
  std::string consecutivesAccepted, consecutivesRecovery;
  // Columns 4, 7: six two-character level codes, values 0..5.
  std::string pointsLevels, consecutivesLevels;

  // The cell of big-grid column 1..7 (the quadri editor uses 1 and 2).
  std::string& Cell(int col);
  const std::string& Cell(int col) const;
  // The two characters at position 2 of the numbers cell, trimmed, are empty.
  bool IsEmpty() const;
  friend bool operator==(const FilterColumnRowText&, const FilterColumnRowText&) = default;
};

// What differs between the AND editor and the quadri editor.
struct FilterGridShape {
  int rows;           // filter columns the grid holds
  bool andEditor;     // columns 2..7, recovery and levels; else column 2 only
};
inline constexpr FilterGridShape kAndFilterGrid{20000, true};
inline constexpr FilterGridShape kQuadroFilterGrid{1000, false};

// Row heights in twips by the count of numbers.
int FilterRowHeightTwips(int numberCount);

// The numbers cell of a set of numbers (entries 1..55 non-zero belong).
std::string FilterNumbersText(const std::array<Byte, 56>& numbers);
// Reads a numbers cell: from position 2, two characters at a time, the
// number their leading digits form; stops at the first that forms none;
// moves 4 on after a two-digit number and 5 after a one-digit one. Numbers
// outside 1..55 are skipped.
std::array<Byte, 56> ReadFilterNumbers(std::string_view cell);
int CountFilterNumbers(std::string_view cell);
// The digits 0..5 of a value cell, other characters skipped.
template <class Use>
void ForEachValueDigit(std::string_view cell, Use&& use) {
  for (char c : cell)
    if (c >= '0' && c <= '5') use(c - '0');
}
// The level of a trimmed two-character code: "" and "--" 0, "A".."V" 1..20,
// "AA".."VV" 21..40; -1 for any other text.
int LevelOfCode(std::string_view code, const LevelLabelTable& labels);
// The code at position 2v+1 (v = 0..5) of a level cell, as a level; -1 when
// the text there is no code.
int LevelInCell(std::string_view cell, int v, const LevelLabelTable& labels);
// Twelve characters: the codes of six levels.
std::string LevelCellText(const std::array<int, 6>& levels, const LevelLabelTable& labels);

// The big grid's rows, 1..shape.rows (entry 0 unused).
class FilterColumnList {
 public:
  explicit FilterColumnList(FilterGridShape shape = kAndFilterGrid);

  const FilterGridShape& Shape() const { return shape_; }
  int RowCount() const { return shape_.rows; }
  FilterColumnRowText& Row(int r) { return rows_[static_cast<std::size_t>(r)]; }
  const FilterColumnRowText& Row(int r) const { return rows_[static_cast<std::size_t>(r)]; }
  // Empties every row.
  void Clear();
  // The first row whose numbers cell is empty, or RowCount() + 1.
  int FirstEmptyRow() const;
  // A filled row after `row`, or 0.
  int FilledRowAfter(int row) const;
  // The last row that holds numbers (in a quadro also one with points
  // only); 0 when none. Rows appended go after it, never into a gap.
  int LastFilledRow() const;
  // Rows with a numbers cell that is not empty.
  int FilledRowCount() const;
  // Removes rows first..last (the rows below move up, empty rows appear at
  // the end); returns how many of them held numbers.
  int DeleteRows(int first, int last);

 private:
  FilterGridShape shape_;
  std::vector<FilterColumnRowText> rows_;
};

// The filter column being edited (one per editor window).
struct FilterColumnEdit {
  std::array<Byte, 56> CurrentNumbers{};
  std::array<Byte, 6> CurrentPointStates{};        // 0 excluded, 1 accepted, 2 recovery
  std::array<Byte, 6> CurrentConsecutiveStates{};  // AND editor only
  std::array<std::array<int, 6>, 2> CurrentLevels{};  // [0 points / 1 consecutives][value]
  int CurrentRow = 0;
  int LastUsedRow = 0;

  int NumberCount() const;
  Byte& State(int kind, int v) { return kind == 0 ? CurrentPointStates[v] : CurrentConsecutiveStates[v]; }
  Byte StateOf(int kind, int v) const { return kind == 0 ? CurrentPointStates[v] : CurrentConsecutiveStates[v]; }
};

// Reads `row` into the edit state (CurrentRow := row). A digit both accepted
// and in recovery ends in recovery.
void ReadFilterColumnRow(const FilterColumnList& list, int row, FilterColumnEdit& edit,
                         const LevelLabelTable& labels);
// Writes the edit state into its row, first moving CurrentRow to the first
// free row when it lies past LastUsedRow; returns the row written. A level
// cell whose recovery cell is empty keeps its former text.
int WriteFilterColumnRow(FilterColumnList& list, FilterColumnEdit& edit, const LevelLabelTable& labels);

}  // namespace kvt
