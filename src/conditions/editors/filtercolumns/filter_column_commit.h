// The moves of the AND filter columns between the editor's rows and the
// program-wide tables: the fill at opening, the store without checks (before
// a live recount or a dialog) and the checked commit of "OK".
#pragma once

#include <memory>

#include "conditions/editors/filtercolumns/filter_column_rows.h"
#include "core/state/filters_state.h"

namespace kvt {

struct ProgramState;

// What the checks need of the editor window.
class FilterCommitView {
 public:
  virtual ~FilterCommitView() = default;
  // The row a message is about becomes the grid's current row, in view.
  virtual void ShowRow(int /*row*/) {}
  // The level combo of value v of a kind (0 points, 1 consecutives) takes
  // the focus, before the question about a recovery without level.
  virtual void FocusLevelCombo(int /*kind*/, int /*v*/) {}
};

// Tables to rows (rows 1..FilterColumnCount; the others emptied).
void LoadFilterColumnsIntoGrid(const FiltersState& filters, const LevelLabelTable& labels,
                               FilterColumnList& rows);

// Rows to tables without checks but the one for gaps: false, with the gap
// message shown and the tables untouched, when an empty row is followed by
// a filled one. The level of every value not in recovery is zeroed, and a
// row without recovery values loses its level texts.
bool StoreFilterColumns(ProgramState& state, FilterColumnList& rows, FilterCommitView& view);

// Rows to tables with every check; false (tables untouched) when a check
// failed or the user chose to give a recovery its level. The first empty
// row loses its values and becomes the empty filter column after the last.
bool CommitFilterColumns(ProgramState& state, FilterColumnList& rows, FilterCommitView& view);

// The tables of the filter columns, their count and ConditionActive(0), as
// kept at an editor's opening and put back when it is left.
struct FilterTablesCopy {
  Long FilterColumnCount = 0;
  DynamicByteTable numbers, points, consecutives;
  std::shared_ptr<const decltype(FiltersState::FilterColumnLevels)> levels;
  Byte active = 0;
};
bool SameFilterTables(const FilterTablesCopy& a, const FilterTablesCopy& b);
FilterTablesCopy CopyFilterTables(const ProgramState& state);
void PutBackFilterTables(ProgramState& state, const FilterTablesCopy& copy);

}  // namespace kvt
