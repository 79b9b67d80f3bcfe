// The pyramid system: a shape of up to 81 cells drawn by the user, the
// numbers marked for it (in play and up to three fixed), the ready-made
// tables that fit the marks, and the build of the chosen table's columns on
// those numbers as the system the window's analyses and prints work on.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "reduced/position_mapper.h"

namespace kvt {

struct ProgramState;

inline constexpr int kPyramidCells = 81;
// Cell text colours (red + 256·green + 65536·blue); the in-play colour is
// the user's (palette or scheme).
inline constexpr std::int32_t kPyramidCellOffColour = 16250871;  // F7F7F7
inline constexpr std::int32_t kPyramidFixedColour = 49344;       // 00C0C0
inline constexpr int kPyramidMaxFixed = 3;

// Per cell 1..81: 0 not in the shape, 1 a cell for a number in play, 2 one
// for a fixed number (entry 0 unused).
using PyramidCellStates = std::array<std::uint8_t, kPyramidCells + 1>;

int CountShapeCells(const PyramidCellStates& states);

// The numbers the cells show: the marked numbers in ascending order fill the
// cells of the shape in reading order, each cell taking its number's mark as
// its state; cells left over show 0, numbers left over go nowhere.
struct PyramidPlacement {
  PyramidCellStates states{};
  std::array<int, kPyramidCells + 1> numbers{};  // 0: the cell shows "0"
};
PyramidPlacement PlaceMarkedNumbers(const PyramidCellStates& states, const NumberMarks& marks);
// The same, with the numbers the user typed into cells: a cell of the shape
// keeps the number typed into it while that number is marked, and the other
// marked numbers fill the other cells as above.
using PyramidPinnedNumbers = std::array<int, kPyramidCells + 1>;  // 0: none
PyramidPlacement PlaceMarkedNumbers(const PyramidCellStates& states, const NumberMarks& marks,
                                    const PyramidPinnedNumbers& pinned);

// How a marking treats the number under the grid's cursor.
enum class GridAction : int {
  Toggle = 0,      // out -> in play, marked -> out
  InPlay = 1,
  FixedOrOut = 2,  // fixed, or out once three are fixed
  Out = 3,
  Fixed = 4,       // fixed while fewer than three are, else nothing
};

// One marking of `number`. False, and nothing marked, while the shape has
// no cell. Once the marks fill the shape every marking sets out, and
// `action` keeps that.
bool MarkGridNumber(NumberMarks& marks, const PyramidCellStates& states, int number, GridAction& action);

// "Inserisci" is offered when the marks split as the shape does.
bool MarksFitShape(const NumberMarks& marks, const PyramidCellStates& states);

// An entry of the table list: its text and the catalogue entry it stands
// for.
struct PyramidTableItem {
  std::string text;         // "Gar.di 1   '3' con 5 N°   Col. 2" + 15 blanks + entry
  std::string description;  // the text's first 23 characters
  std::int32_t columns = 0;
  std::string entry;
};
// The item of a catalogue entry ("R5N10F0G35V01      2").
PyramidTableItem PyramidTableItemOf(const std::string& entry);
// The five-number entries for `inPlay` numbers in play and `fixed` fixed
// ones, in catalogue order.
std::vector<PyramidTableItem> FittingPyramidTables(const std::vector<std::string>& catalogue, int inPlay,
                                                   int fixed);

// " 10 Numeri Con 2 Fisse"
std::string PyramidNumbersText(const NumberMarks& marks);
// The cost of one share: "€ " and total ÷ shares with two decimals and the
// comma; `totalCaption` when there is no cost or no share.
std::string PyramidShareCostText(Currency price, long long drawsToPlay, long long columns, long long shares,
                                 const std::string& totalCaption);

enum class PyramidBuild {
  Built,
  // No table answered the key, it was refused, or it has no row.
  NoColumns,
  // The table does not fit the numbers ("Ridotto manomesso:"): the store
  // is left empty.
  Tampered,
};
// Loads the table of `entry`, empties the developed columns, makes the
// marks the prediction and stores the table's rows mapped onto the marked
// numbers as the system's columns.
PyramidBuild BuildPyramidColumns(ProgramState& s, const std::string& entry, const NumberMarks& marks);

// The first free default scheme name: "kvt" and the first n for which
// piramide\kvt<n>.psc is not there.
std::string NewPyramidSchemeName(const ProgramState& s);

// Before saving a scheme as piramide\<FormArgument>.psc: when that file is
// there, asks whether to replace it; any answer but "Sì" empties
// FormArgument.
void ConfirmSchemeOverwrite(ProgramState& s);

}  // namespace kvt
