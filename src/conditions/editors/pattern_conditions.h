// The two pattern windows as value-cell conditions: "Pari e dispari:"
// (CondizTre, ids 51..61, ParityPatterns) and "Sequele pari dispari"
// (SequeleDue, ids 23..33, SequelaPatterns). Each keeps working copies of
// its states, levels and activations (the frame's) and of its eleven
// patterns (here), written into the tables before a live run and at "OK";
// the copies of the patterns taken at opening go back at "Annulla".
#pragma once

#include <array>
#include <vector>

#include "conditions/editors/parity_patterns.h"
#include "conditions/editors/value_cell_condition.h"

namespace kvt {

class ValueCellEditorModel;

class PatternCondition : public ValueCellCondition {
 public:
  static constexpr int kRows = 11;

  const PatternTable& Table() const { return table_; }
  const PatternSymbolSet& Symbols() const { return *table_.set; }

  std::vector<int> RowIds(ProgramState& state) const override;
  bool RowHoldsSetting(const ProgramState& state, int id) const override;
  void AdjustInputs(ConditionInputs& inputs) const override;

  // --- the patterns ---
  // The working patterns and the backup from the tables (opening).
  void TakePatterns(const ProgramState& state);
  std::array<Byte, 6>& Working(int row) { return working_[static_cast<std::size_t>(row)]; }
  const std::array<Byte, 6>& Working(int row) const { return working_[static_cast<std::size_t>(row)]; }
  // The description of a row's pattern ("P - DD -").
  std::string Description(int row) const { return Symbols().Caption(Working(row)); }
  // The working patterns into the table (a sequela's length recomputed).
  void WritePatterns(ProgramState& state) const;
  // The backup back into the table, lengths as they were.
  void RestorePatterns(ProgramState& state) const;

  // The window's rows as one table and back (the model's working copies).
  std::vector<PatternRow> Rows(const ValueCellEditorModel& model) const;
  void SetRows(ValueCellEditorModel& model, const std::vector<PatternRow>& rows);

  // Before a live run: rows tidied, every working table into the shared
  // ones, then the active rows without a symbol out of play in the table.
  void PrepareRun(ProgramState& state, ValueCellEditorModel& model);
  // "OK": rows tidied, rows without a marked value out of play, levels of
  // values that are no recovery to 0, every working table into the shared
  // ones.
  void Confirm(ProgramState& state, ValueCellEditorModel& model);

 protected:
  explicit PatternCondition(PatternTable table);

 private:
  PatternTable table_;
  std::array<std::array<Byte, 6>, kRows> working_{};
  std::array<std::array<Byte, 6>, kRows> backup_{};  // all six columns
};

class ParityPatternCondition : public PatternCondition {
 public:
  ParityPatternCondition();
  std::optional<std::int32_t> Distribution(const ProgramState& state, int id, int v) const override;
};

class SequelaCondition : public PatternCondition {
 public:
  SequelaCondition();
  std::optional<std::int32_t> Distribution(const ProgramState& state, int id, int v) const override;
};

}  // namespace kvt
