// The three small-count editors as value-cell conditions, each editing the
// shared tables in place and keeping only the copies taken at opening:
//   - "ConBuconero": two paired counts at a time (ids 1..4, 13, 14, 19..22,
//     34..37, 63, 64), named rows, caption and help topic by pair;
//   - "CondizSequenze": one group of sequence conditions (5..8, 9..11,
//     15..18, 38..41, 48..50), one condition's values on screen at a time;
//   - "CondResti": the remainders of the sum by 2..9 (ids 100..107), one
//     level per divisor, in a grid of the window's own.
// Their values are the evaluator's (ColumnEvaluator); these say which rows,
// which distribution and which frame rules apply.
#pragma once

#include <string>
#include <vector>

#include "conditions/editors/value_cell_condition.h"

namespace kvt {

// The row of ConditionDistribution that counts the values of a paired count
// or sequence condition; 0 for any other id.
int SmallCountDistributionSlot(int id);

class PairedCountCondition : public ValueCellCondition {
 public:
  // The pair that holds `openingId` (its first or second id); pair 1, 2
  // for an id of no pair.
  explicit PairedCountCondition(int openingId);

  int FirstId() const { return first_; }
  std::vector<int> RowIds(ProgramState& state) const override;
  std::optional<std::int32_t> Distribution(const ProgramState& state, int id, int v) const override;
  std::string RowLabel(int row) const override { return names_[static_cast<std::size_t>(row)]; }
  std::int32_t RowLabelColour(int row) const override { return row == 0 ? 12632319 : 12640511; }

 private:
  int first_ = 1;
  std::vector<std::string> names_;
};

class SequenceCondition : public ValueCellCondition {
 public:
  // The group that holds `openingId`; "Consecutivi:" for an id of no group.
  explicit SequenceCondition(int openingId);

  int FirstId() const { return first_; }
  int OpeningRow() const { return openingRow_; }
  int GroupSize() const { return static_cast<int>(names_.size()); }
  // The four texts of the condition list, dashes under a group of three.
  std::string ListText(int row) const;
  std::vector<int> RowIds(ProgramState& state) const override;
  std::optional<std::int32_t> Distribution(const ProgramState& state, int id, int v) const override;
  int LastEditableValue(int id) const override;

 private:
  int first_ = 5;
  int openingRow_ = 0;
  std::vector<std::string> names_;
};

class RemainderCondition : public ValueCellCondition {
 public:
  static constexpr int kFirstId = 100, kRows = 8;

  RemainderCondition();
  static int Divisor(int row) { return row + 2; }
  std::vector<int> RowIds(ProgramState& state) const override;
  // Only remainders 0..d-1 of the divisor d: the other rows stay empty.
  std::optional<std::int32_t> Distribution(const ProgramState& state, int id, int v) const override;
  std::string RowLabel(int row) const override { return "Diviso " + std::to_string(Divisor(row)); }
  std::int32_t RowLabelColour(int row) const override { return row % 2 == 0 ? 12632319 : 12640511; }
  int LastEditableValue(int id) const override { return id - kFirstId + 1; }
};

}  // namespace kvt
