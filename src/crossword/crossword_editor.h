// The crossword editor's own state and the steps of its window that are not
// window effects: the marks of the runs through the selected cell, the number
// counts, the line-system and column counts, the develop step's checks, the
// reset of a new scheme and what the window lends and gives back. The window
// (crossword/ui/cruciverba.h) calls these and shows the results; the editing,
// scheme and filling windows extend the same object.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "core/bounded_array.h"
#include "core/state/basic_types.h"
#include "core/state/crossword_state.h"
#include "crossword/crossword_pool.h"
#include "crossword/line_systems.h"

namespace kvt {

struct ProgramState;
struct CrosswordScheme;

// Font sizes by the grid's size class.
struct GridFontSizes {
  int gridFont = 24;  // MsCruc
  bool gridBold = true;
  int boxFont = 14;   // TexNum
  int prospectusFont = 26;
};
GridFontSizes SizeGridFonts(int columns, int rows);

// The height of a grid row (or width of a column) in twips for `count` rows
// (columns): 6350 / count, rounded to the nearest whole number.
int GridLineTwips(int count);

// The texts of a guarantee code in the family combos and in the Avanzata
// table and its list (with their trailing blanks); code 0..6.
const char* GuaranteeComboText(int code);
const char* GuaranteeTableText(int code);
// The code whose table text equals `text` exactly; -1 when none does.
int GuaranteeCodeOfTableText(std::string_view text);

// What a count of the current mode leaves for the window to show.
struct ModeColumnCounts {
  std::array<std::int64_t, 6> family{};  // LabSistCol(1..5); empty when not counted
  bool familiesCounted = false;
  AdvancedColumnCounts advanced;         // column 3 of FlxGd
  bool advancedCounted = false;
};

class CrosswordEditor {
 public:
  explicit CrosswordEditor(ProgramState& state);

  ProgramState& state() { return s_; }
  CrosswordState& crossword() { return cw_; }
  const CrosswordState& crossword() const { return cw_; }
  CrosswordEditorCounts& counts() { return cw_.editorCounts; }

  // --- the window's private state ---
  std::int32_t SizeColumns = 0;
  std::int32_t SizeRows = 0;
  Bounded<std::int16_t, 0, 55> CurrentLineNumbers{};  // 0 absent, 1 number, 2 fixed
  PoolGrid PoolCells{};
  Byte PoolFixedCount = 0;
  PoolGrid StatisticalPool{};
  Byte EditState = 0;    // 0 idle, 5 controls set by code, 1 awaiting a reset answer, 10 refused
  Byte LoadingFlag = 0;
  Long ColumnTotal = 0;
  Long SavedQuotaCount = 0;
  Bounded<Byte, 0, 55> SavedPrediction{};
  Long PickAction = 0;
  Long PickButton = 0;
  Byte GridBusy = 0;

  // --- opening and closing ---
  // Lends the system's prediction to the crossword and starts the summary
  // afresh; raises the size to at least 5 x 5 and the mode 0 to 1.
  void BeginSession();
  // SavedQuotaCount := QuotaCount; a QuotaCount of 0 becomes 1.
  void LendQuotaCount();
  // Gives back the prediction and the shares; ends any develop step.
  void EndSession();

  // --- display refresh ---
  // CurrentLineNumbers from the runs through (row, col): row, column, main
  // diagonals (when on in a square grid), secondary diagonals (when on, runs
  // of five cells or more).
  void MarkRunsThroughCell(int row, int col);
  // GridNumberCounts and NumbersInPlay from the grid.
  void CountGridNumbers();

  // --- counts ---
  // Line systems of the grid; on Complete also the family totals (element 0
  // of CrosswordGuarantees) and captions.
  LineCountOutcome CountLineSystems();
  // Sums the summary per family into element 0 of CrosswordGuarantees and
  // the five captions.
  void ShowFamilyCounts();
  // The count of Globale / Normale: `codes` the family combos' selections
  // (index 1..5); the combo `clicked` (1..5) stores its code. Does nothing
  // in mode 0 (returns false).
  bool CountFamilyColumns(const std::array<int, 6>& codes, int clicked, FamilyColumnCounts* out = nullptr);
  // The count of Avanzata.
  AdvancedColumnCounts CountAdvancedColumns();
  // ColumnTotal shown in Label1(0) and Label1(1) and published.
  void PublishColumnTotal(std::int64_t total);

  // --- develop step ---
  bool FitsTheStore() const;
  // "Memoria Insufficiente:" for ColumnTotal, style 113.
  void ShowMemoryMessage();
  // The counts after a development: LabSistCol(5), Label1(0) and (1).
  void ShowDevelopedCount();
  // Prediction := the grid's numbers (a fixed number enters as a number);
  // false when an empty cell ended it, with Prediction as far as it got.
  bool RebuildPredictionFromGrid();

  // --- schemes ---
  // The first kvt<n> with no andor\kvt<n>.sck.
  std::string PickNewSchemeName() const;
  // Empties the crossword's grid, summary, guarantees, advanced table, diagonal
  // options, the developed columns (store and counters) and the duplicates
  // count; the size, mode, duplicates option and pool stay. The window
  // repaints afterwards.
  void ResetCrosswordState();
  // "Nome Sistema   = <name>.sck".
  std::string SchemeCaption() const;
  // The scheme as its file keeps it; the sliders and the shares are the
  // window's.
  CrosswordScheme SchemeInMemory(const SliderCounts& sliders, Long shares) const;
  // Takes a scheme read whole into the crossword and the pool (the numbers
  // 51..55 and the Avanzata codes of length 25 keep theirs); QuotaCount
  // takes the shares; the crossword is marked changed.
  void ApplyScheme(const CrosswordScheme& scheme);
  // Writes andor\<name>.sck, replacing the old file only once the new one
  // is whole; false when it could not be written.
  [[nodiscard]] bool WriteScheme(const std::string& name, const SliderCounts& sliders, Long shares, bool* diskFull = nullptr) const;

  // --- number placing ---
  // What a placement did to the target cell.
  enum class Placement {
    Refused,      // nothing changed and nothing moves
    BlackTarget,  // no number placed; the current cell moves on
    Plain,        // the number written as a plain number
    Fixed,        // the number written as a fixed number
    MadeFixed,    // the number already there turned fixed
    MadePlain     // the number already there turned plain
  };
  struct PlacementResult {
    Placement placement = Placement::Refused;
    int nextRow = 0;  // the current cell after the move (when not refused)
    int nextCol = 0;
  };
  // Puts number n into cell (row, col) as PickAction says (0 plain, 2
  // fixed), by the marks of CurrentLineNumbers; `textValue` is the value of
  // the cell's shown text. Keeps a number once in the runs through the cell
  // and at most three fixed numbers in a run.
  PlacementResult PlaceNumber(int n, int row, int col, int textValue);
  // Whether a fixed number in (row, col) would be the fourth of a run through
  // it; fixed cells holding `ownCode` (the target's own fixed number) are not
  // counted.
  bool FixedLimitRefuses(int row, int col, int ownCode) const;
  // The cell after (row, col), row by row and back to (0, 0) after the last,
  // skipping black cells; (row, col) itself when every cell is black.
  std::pair<int, int> NextCellAfter(int row, int col) const;

  // --- cell editing ---
  // Empties the cell (a black one too) and marks the crossword changed.
  void ClearCell(int row, int col);
  // Makes the cell black (200 + its number); false when it was black.
  bool BlackenCell(int row, int col);
  // A number or a fixed number anywhere in rows and columns 0..25.
  bool GridHoldsNumbers() const;
  // Empties every cell within the size that is not black (the reset after a
  // change that makes the placed numbers unfit).
  void EmptyNumberedCells();
  // The number the number box holds: its leading number rounded half to
  // even; 0 when the text starts with none; anything past 55 stays past it.
  static int NumberBoxValue(std::string_view text);

  // --- grid size ---
  // Steps SizeColumns (index 0 less, 1 more) or SizeRows (2 less, 3 more)
  // within 5..25 and gives the crossword the new size.
  void StepGridSize(int index);

  // --- guarantee settings ---
  // The choice applied from the list of the Avanzata table at (row, col):
  // only in Avanzata mode; in column 2 it marks the crossword changed and
  // stores the code whose table text equals `listText`. Returns the code
  // stored, -1 when none. `applied` says whether the mode allowed it.
  int ApplyAdvancedChoice(int row, int col, std::string_view listText, bool* applied = nullptr);

 private:
  ProgramState& s_;
  CrosswordState& cw_;
};

}  // namespace kvt
