// Personal reduced systems: the file ridotti\<name>.rid (a head of four
// number lines and "*", then one 15-character column line per column), its
// writer and reader, the editor's reading of a saved system's columns, and
// what the manager and the open dialog list.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/safe_file.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ProgramState;

// The editor never holds more columns than this.
inline constexpr long long kMaxEditorColumns = 10000;

// The five numbers 1..55 of one column line, separated by blanks: both the
// 3-character fields every writer produces and the 18-character number-item
// form. False for anything else (a short line, a number out of range).
bool ParseReducedColumnLine(std::string_view line, ColumnNumbers& out);

// The whole file: count, numbers in play, fixed numbers, guarantee, "*",
// then the columns as they stand.
std::string PersonalReducedFileText(long long inPlay, long long fixed, long long guarantee,
                                    const std::vector<ColumnNumbers>& columns);
// Writes ridotti\<name>.rid whole (the folder is never created). Failed for
// a name that is not a plain file name.
WriteResult SavePersonalReduced(const ProgramState& s, const std::string& name, long long inPlay,
                                long long fixed, long long guarantee, const std::vector<ColumnNumbers>& columns);

struct EditorLoad {
  enum class Status { Ok, Missing, TooMany, Damaged };
  Status status = Status::Ok;
  long long count = 0;          // the count the file (or system) states
  long long guarantee = 0;      // 2, 3 or 4; 0 when not read
  std::string inPlayText;       // lines 2 and 3 as they stand
  std::string fixedText;
  std::vector<ColumnNumbers> columns;  // the columns read before any error
};
// Reads ridotti\<name>.rid for the editor: an empty file is an empty system;
// a count above 10,000 is refused (no column read). The file is Damaged, with
// the columns read before the fault, when its count is no number of 0 or
// more, its head is short, its guarantee is not 2, 3 or 4, there is no "*"
// line, a column line is bad or missing, or lines follow the stated columns.
// The lists of personal reduced files judge them by the same rule.
EditorLoad LoadPersonalReduced(const ProgramState& s, const std::string& name);
// The columns of the saved system kvt\<name>.sse / .cna for the editor.
// Guarantee 4 is chosen when the system has columns. Damaged (no column
// kept) when the system file does not read (IsReadableSavedSystem) or the
// columns file does not hold exactly the stated columns, each five
// ascending numbers 1..55, as the systems manager's load requires.
EditorLoad LoadSystemIntoEditor(const ProgramState& s, const std::string& name);
// Tells that ridotti\<name>.rid could not be read whole, in the words the
// systems manager uses for a system, with the columns read of those stated.
void ShowPersonalReducedDamagedMessage(ProgramState& s, const std::string& name, const EditorLoad& load);

// rkvt0, rkvt1, ...: the first name without a file in ridotti.
std::string FreeDefaultReducedName(const ProgramState& s);

// The editor's row text: two blanks, then each number as Str with four
// blanks after a one-digit number and two after a two-digit one.
std::string ReducedRowText(const ColumnNumbers& column);
// The numbers back from a row text; false for an empty or short text.
bool ParseReducedRowText(std::string_view text, ColumnNumbers& out);
// "Numeri in gioco" (numbers used at least once) and "Numeri capogiochi"
// (numbers in every column).
std::pair<int, int> RecountReducedNumbers(const std::vector<ColumnNumbers>& columns);

// The manager's rows: kind ("Ridotto"/"Sistema"), lower-case name, column
// count as Str (empty for an empty or damaged file): ridotti\*.rid, then the
// saved systems that LoadSystemIntoEditor opens (at most 10,000 columns, both
// files whole), and with no count those that do not read whole.
std::vector<std::array<std::string, 3>> ListPersonalReducedSystems(const ProgramState& s);
// The open dialog's rows: numbers in play, guarantee, fixed, count (each as
// Str) and the lower-case file name; only files that are not damaged (the
// rule of LoadPersonalReduced) whose four head values are numbers with
// something after them.
std::vector<std::array<std::string, 5>> ListPersonalReducedHeads(const ProgramState& s);
// Deletes ridotti\<name>.rid (found without regard to case); the error text
// when it fails, empty on success.
std::string DeletePersonalReduced(const ProgramState& s, const std::string& name);

}  // namespace kvt
