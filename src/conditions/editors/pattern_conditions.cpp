/*
 * Ties the two pattern grids to the value-cell editor, whose model holds the states, levels and
 * activations while the patterns are held here. Opening loads the shared table into a working copy
 * and a backup, and edits touch only the working copy. A live run and "OK" join model and patterns
 * into rows, tidy them, split them again and write both parts to the shared tables; "Annulla"
 * writes the backup back. The derived classes supply the table, the window settings and the lookup
 * of a distribution.
 */
#include "conditions/editors/pattern_conditions.h"

#include "conditions/editors/value_cell_model.h"
#include "conditions/engine/column_values.h"
#include "core/program_state.h"
#include "core/state/run_state.h"

namespace kvt {

PatternCondition::PatternCondition(PatternTable table) : table_(table) {
  firstValue = 0;
  lastValue = 5;
  valueLabelSuffix = " =";
  statisticsRowHeightTwips = 420;
  activationCells = true;
  workingCopies = true;
  annullaAsCancella0 = true;
  cellRowHeightTwips = 360;
  // Edits of the activation cells and of the levels show at once in the
  // statistics shown.
  activationRefreshesStatistics = true;
  levelRefreshesDistribution = true;
  markOnAnyDifference = true;
  // The pattern grid and the "<--Canc." column stand left of the value
  // grid; the eleven rows of level boxes below it.
  valueGridLeftTwips = 4000;
  statisticsTopTwips = 8640;
  // Zero is the code for "D", so the rows are filled with the empty code; otherwise an unloaded
  // window would hold five "D" per row.
  for (auto& row : working_) row.fill(table_.set->empty);
  backup_ = working_;
}

std::vector<int> PatternCondition::RowIds(ProgramState& /*state*/) const {
  std::vector<int> ids;
  for (int r = 0; r < kRows; ++r) ids.push_back(table_.firstId + r);
  return ids;
}

bool PatternCondition::RowHoldsSetting(const ProgramState& state, int id) const {
  // Ids run without gaps from the table's first one: sequela id 25 is row 3.
  const int row = id - table_.firstId + 1;
  if (row < 1 || row > kRows) return false;
  // This asks the shared table, so edits still waiting in the working copy do not count.
  std::array<Byte, 6> symbols = table_.Read(state.conditions, row);
  for (int k = 1; k <= 5; ++k)
    if (symbols[static_cast<std::size_t>(k)] < Symbols().empty) return true;
  return false;
}

// Lays the unsaved patterns over the inputs of a calculation and leaves the shared tables alone.
// Working rows count from 0, table rows from 1.
void PatternCondition::AdjustInputs(ConditionInputs& inputs) const {
  for (int r = 0; r < kRows; ++r) {
    const std::array<Byte, 6>& s = Working(r);
    std::uint8_t length = 0;
    for (int k = 1; k <= 5; ++k) {
      const Byte b = s[static_cast<std::size_t>(k)];
      if (table_.sequela) {
        inputs.SequelaPatterns(r + 1, k) = b;
        if (b != Symbols().empty) ++length;
      } else {
        inputs.ParityPatterns(r + 1, k) = b;
      }
    }
    // The length is counted afresh because column 0 of the working copy does not hold it.
    if (table_.sequela) inputs.SequelaPatterns(r + 1, 0) = length;
  }
}

void PatternCondition::TakePatterns(const ProgramState& state) {
  for (int r = 0; r < kRows; ++r) {
    working_[static_cast<std::size_t>(r)] = table_.Read(state.conditions, r + 1);
    backup_[static_cast<std::size_t>(r)] = working_[static_cast<std::size_t>(r)];
    // `Read` leaves column 0 at 0, so the stored length is saved separately for `RestorePatterns`.
    if (table_.sequela) backup_[static_cast<std::size_t>(r)][0] = state.conditions.SequelaPatterns(r + 1, 0);
  }
}

void PatternCondition::WritePatterns(ProgramState& state) const {
  for (int r = 0; r < kRows; ++r) table_.Write(state.conditions, r + 1, Working(r));
}

// Goes around `PatternTable::Write`, which would recount a sequela's length instead of putting
// back the stored one.
void PatternCondition::RestorePatterns(ProgramState& state) const {
  for (int r = 0; r < kRows; ++r) {
    const std::array<Byte, 6>& b = backup_[static_cast<std::size_t>(r)];
    for (int k = 1; k <= 5; ++k) {
      if (table_.sequela)
        state.conditions.SequelaPatterns(r + 1, k) = b[static_cast<std::size_t>(k)];
      else
        state.conditions.ParityPatterns(r + 1, k) = b[static_cast<std::size_t>(k)];
    }
    if (table_.sequela) state.conditions.SequelaPatterns(r + 1, 0) = b[0];
  }
}

// Joins the model's cells with the patterns so that tidying can move a row's states and symbols
// together; `SetRows` is the way back.
std::vector<PatternRow> PatternCondition::Rows(const ValueCellEditorModel& model) const {
  std::vector<PatternRow> rows(static_cast<std::size_t>(kRows));
  for (int r = 0; r < kRows; ++r) {
    PatternRow& out = rows[static_cast<std::size_t>(r)];
    out.active = model.Active(r) ? 1 : 0;
    for (int v = 0; v <= 5; ++v) {
      out.states[static_cast<std::size_t>(v)] = model.State(r, v);
      out.levels[static_cast<std::size_t>(v)] = model.Level(r, v);
    }
    out.symbols = Working(r);
  }
  return rows;
}

void PatternCondition::SetRows(ValueCellEditorModel& model, const std::vector<PatternRow>& rows) {
  for (int r = 0; r < kRows; ++r) {
    const PatternRow& in = rows[static_cast<std::size_t>(r)];
    model.SetActive(r, in.active == 1);
    for (int v = 0; v <= 5; ++v) {
      model.SetState(r, v, in.states[static_cast<std::size_t>(v)]);
      model.SetLevel(r, v, in.levels[static_cast<std::size_t>(v)]);
    }
    // Column 0 is not carried over; only positions 1..5 hold symbols.
    for (int k = 1; k <= 5; ++k) Working(r)[static_cast<std::size_t>(k)] = in.symbols[static_cast<std::size_t>(k)];
  }
}

void PatternCondition::PrepareRun(ProgramState& state, ValueCellEditorModel& model) {
  std::vector<PatternRow> rows = Rows(model);
  // With false, a row whose contents moved up keeps its own activation mark.
  TidyPatternRows(rows, Symbols(), false);
  SetRows(model, rows);
  // The shared tables must be written before the loop below, or the working activations would
  // overwrite the rows it switches off.
  model.WriteWorkingCopies();
  WritePatterns(state);
  for (int r = 0; r < kRows; ++r) {
    const int id = table_.firstId + r;
    // Only the shared table is switched off; the model keeps the mark, so it still stands in the
    // editor after the run.
    if (state.conditions.ConditionActive[id] == 1 && !rows[static_cast<std::size_t>(r)].HasSymbol(Symbols().empty))
      state.conditions.ConditionActive[id] = 0;
  }
}

void PatternCondition::Confirm(ProgramState& state, ValueCellEditorModel& model) {
  std::vector<PatternRow> rows = Rows(model);
  // With true, a row whose contents moved up is also deactivated.
  TidyPatternRows(rows, Symbols(), true);
  SetRows(model, rows);
  // This has to come between `SetRows` and the write: it works on the tidied rows, and its changes
  // must reach the shared tables.
  model.FinishConfirmed();
  model.WriteWorkingCopies();
  WritePatterns(state);
}

// The table goes to the base constructor, which already needs its symbol set to fill the patterns.
ParityPatternCondition::ParityPatternCondition() : PatternCondition(ParityPatternTable()) {
  windowName = "CondizTre";
  caption = "Pari e dispari:";
  recountOwner = recount_owner::CondizTre;
  leftSlot = 51;
  topSlot = 52;
  helpTopic = 51;
  cellWidthTwips = 520;
  width = 11985;
  closedHeight = 9060;
  openHeight = 12460;
  yearFrameInset = 8940;
  yearGridInset = 9310;
}

std::optional<std::int32_t> ParityPatternCondition::Distribution(const ProgramState& state, int id, int v) const {
  // Ids 51..61 become rows 1..11; any other id gives no value and the statistics are not touched.
  const int row = id - 50;
  if (row < 1 || row > kRows) return std::nullopt;
  return state.developmentStatistics.OddEvenPatternDistribution(row, v);
}

SequelaCondition::SequelaCondition() : PatternCondition(SequelaPatternTable()) {
  windowName = "SequeleDue";
  caption = "Sequele pari dispari";
  recountOwner = recount_owner::SequeleDue;
  leftSlot = 43;
  topSlot = 44;
  helpTopic = 23;
  cellWidthTwips = 540;
  width = 12225;
  closedHeight = 9060;
  openHeight = 12460;
  yearFrameInset = 8940;
  yearGridInset = 9310;
}

std::optional<std::int32_t> SequelaCondition::Distribution(const ProgramState& state, int id, int v) const {
  // Ids 23..33 become rows 1..11, with the same refusal outside them.
  const int row = id - 22;
  if (row < 1 || row > kRows) return std::nullopt;
  return state.developmentStatistics.OddEvenSequeleDistribution(row, v);
}

}  // namespace kvt
