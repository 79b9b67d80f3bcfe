// How the draws of the working archive fare against one link (errors per
// draw) or one points quadro (points per draw), judged with today's
// condition tables. Read-only over the state; one pass over the file.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "conditions/engine/column_values.h"

namespace kvt {

struct ProgramState;

// The verdict of one condition on one draw: its value and the state of that
// value's cell (kCellExcluded, kCellAccepted, kCellRecovery). `judged` is
// false when the value has no cell in its table (the draw cannot be judged
// on it).
struct DrawVerdict {
  bool judged = false;
  std::int32_t value = 0;
  int state = 0;
};

// The condition verdicts the statistics ask for, one draw at a time.
class DrawJudge {
 public:
  virtual ~DrawJudge() = default;
  virtual void SetDraw(const ColumnNumbers& draw) = 0;
  virtual DrawVerdict Judge(int id) const = 0;
};

// The judge over the program-wide tables: values from ColumnEvaluator, cell
// states from the shared cell verdict (CellStateOf), as a run reads them.
std::unique_ptr<DrawJudge> MakeTableDrawJudge(const ProgramState& state);

// How many parity patterns fix at least one place, and how many sequela
// patterns have a length.
int ParityPatternsInUse(const ProgramState& state);
int SequelaPatternsInUse(const ProgramState& state);

struct LinkStatistics {
  std::array<std::int64_t, 201> histogram{};  // draws with e errors
  std::int64_t drawsJudged = 0;
  std::array<std::string, 201> percentText{};  // "###0.00", "." separator
  std::string notice;  // the damaged archive, in words for the user
};
// `members` (ids 1..200) of the shown link; reads every line of `archive`.
// Each member's verdict counts through RuleJudge, as on a column of a run.
LinkStatistics ComputeLinkStatistics(const ProgramState& state, const std::array<bool, 201>& members,
                                     const std::filesystem::path& archive, DrawJudge& judge);

struct PointsStatistics {
  std::array<std::int64_t, 3001> histogram{};  // passed draws per total
  std::int64_t drawsJudged = 0;
  std::int64_t failedDraws = 0;
  std::array<std::string, 3001> percentText{};  // " 0" or "###0,00"
  std::string failedText;                        // "Condizioni Sbagliate= ..%"
  std::string notice;  // the damaged archive, in words for the user
};
PointsStatistics ComputePointsStatistics(const ProgramState& state,
                                         const std::array<bool, 201>& members,
                                         const std::filesystem::path& archive, DrawJudge& judge);

// count × 100 ÷ judged to four decimals, shown with two; 0 when nothing
// was judged.
double SharePercent(std::int64_t count, std::int64_t judged);

}  // namespace kvt
