// The entry list of the picchetto-sum panel: 50 rows, each the text of its
// number set (" 3    12  40  ") and its mode ("Somma" or " 3"), beside the
// tables PicchettoSumRanges/Levels that hold every row's bounds while the
// panel is open. The list goes into PicchettoSumNumbers/Mode/Count only
// through a rebuild or a commit; deleting rows shifts the bounds with them.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "conditions/editors/interval_ranges.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ConditionsState;

inline constexpr int kPicchettoSumRows = 50;

struct PicchettoListRow {
  std::string numbers;  // the number list text; empty for an empty row
  std::string mode;     // "Somma", or the picchetto with a leading blank
};

struct PicchettoSumList {
  std::array<PicchettoListRow, kPicchettoSumRows + 1> rows;  // rows 1..50; 0 unused
  PicchettoListRow& Row(int r) { return rows[static_cast<std::size_t>(r)]; }
  const PicchettoListRow& Row(int r) const { return rows[static_cast<std::size_t>(r)]; }
  bool IsEmpty(int r) const;
};

// The list text of a set: a blank, then each number ascending followed by
// four blanks (one digit) or two (two digits); empty for an empty set.
std::string NumberListText(const std::vector<int>& numbers);
// The numbers of a list text, up to the first read that gives 0.
std::vector<int> ReadNumberList(std::string_view text);
// The row height (twips) for a set of that size.
int EntryRowHeight(std::size_t count);
// "Somma" for mode 0, else the picchetto with a leading blank.
std::string ModeText(int mode);
// The picchetto of a mode text; 0 for "Somma" or anything else.
int ModeOfText(std::string_view text);

// The list as the tables hold entries 1..PicchettoSumCount.
PicchettoSumList ListOfTables(const ConditionsState& c);

// The interval grid of the panel and the table access of one entry.
const IntervalGridConfig& PicchettoSumConfig();
IntervalTableAccess PicchettoSumTableOf(ConditionsState& c, const int& entry);

// Removes rows lo..hi: the later rows, with their bounds, levels and modes,
// move up, and the rows left at the end are emptied with their bounds.
void DeleteEntryRows(PicchettoSumList& list, ConditionsState& c, int lo, int hi);

// The tables from the list (numbers, modes, count) without checks: the
// entries are the rows before the first row with no bound above 0; the first
// empty row loses its bounds.
void RebuildTablesFromList(const PicchettoSumList& list, ConditionsState& c);

// The checks of a commit, row by row: the first failure found.
struct EntryListProblem {
  enum Kind { None, OutOfOrder, LevelWanted, NoValue, Gap } kind = None;
  int entry = 0;  // the row to show
  int orRow = 0;  // OutOfOrder: the OR row 1..5; Gap: the first row with numbers after the gap
};
// The rows 1..end - 1 before the first empty row (end 51 when none is empty)
// are checked in turn: bounds in order, a level for each recovery interval
// (`wantsLevel(entry, orRow)` asks; true stops the check with LevelWanted),
// some Max above 0; then no row with numbers may follow the first empty one.
// The first empty row loses its bounds; `end` comes back.
EntryListProblem CheckEntryList(const PicchettoSumList& list, ConditionsState& c, int& end,
                                const std::function<bool(int entry, int orRow)>& wantsLevel);
// Writes numbers, modes and count of rows 1..end - 1 (all 50 when full).
void CommitEntryRows(const PicchettoSumList& list, ConditionsState& c, int end);

// The least and greatest sums the entry can reach: of its numbers (mode 0)
// or of their values in picchetto `mode`, in units (not hundredths).
struct ReachableSum {
  double min = 0, max = 0;
};
ReachableSum ReachableSumOf(const ConditionsState& c, const std::vector<int>& numbers, int mode);

}  // namespace kvt
