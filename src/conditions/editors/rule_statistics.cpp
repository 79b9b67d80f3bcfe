#include "conditions/editors/rule_statistics.h"

#include <string>
#include <string_view>

#include "archive/archive_files.h"
#include "archive/statistics_archive.h"
#include "conditions/engine/condition_inputs.h"
#include "conditions/engine/condition_verdicts.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/state/rules_state.h"

namespace kvt {
namespace {

// Values from ColumnEvaluator, cell states through the shared cell verdict.
class TableDrawJudge final : public DrawJudge {
 public:
  TableDrawJudge(const ConditionsState& k, const ConditionInputs& in) : k_(k), evaluator_(in) {}

  void SetDraw(const ColumnNumbers& draw) override { evaluator_.Evaluate(draw, values_); }

  DrawVerdict Judge(int id) const override {
    if (id < 0 || id > 200) return {};
    if (id >= 42 && id <= 44) return {true, 0, kCellAccepted};  // these pass every column
    const std::int32_t v = values_.value[id];
    if (v < 0 || v > LastCellValue(id)) return {false, v, kCellExcluded};
    return {true, v, CellStateOf(k_, id, static_cast<int>(v))};
  }

 private:
  const ConditionsState& k_;
  ColumnEvaluator evaluator_;
  ColumnValues values_;
};

// The order in which a link's members are judged on a draw.
std::vector<int> LinkJudgementOrder(int parityPatterns, int sequelaPatterns) {
  std::vector<int> ids;
  auto range = [&ids](int lo, int hi) {
    for (int id = lo; id <= hi; ++id) ids.push_back(id);
  };
  range(34, 37);
  range(38, 41);
  range(115, 118);
  range(119, 123);
  range(125, 127);
  range(100, 107);
  range(111, 114);
  range(1, 22);
  range(141, 141);
  range(145, 154);
  range(46, 47);
  range(51, 50 + parityPatterns);
  range(23, 22 + sequelaPatterns);
  range(128, 130);
  range(131, 140);
  for (int id : {45, 62, 79, 63, 64}) ids.push_back(id);
  range(110, 110);
  return ids;
}

// The shown link as link 1 (or the shown points quadro as quadro 1) of a
// rule judge: each member's verdict on a draw then counts exactly as it
// would on a column of a run.
RuleJudge ShownGroupJudge(const std::vector<int>& ids, bool points) {
  RulesState r;
  RuleCountsInUse counts;
  for (int id : ids) {
    if (points) {
      r.PointQuadroMembers(1, id) = 1;
      r.PointConditionUsed[id] = 1;
    } else {
      r.LinkMembers(1, id) = 1;
      r.LinkOfCondition[id] = 1;
    }
  }
  (points ? counts.PointQuadriInUseCount : counts.LinksInUseCount) = 1;
  return RuleJudge(r, counts);
}

}  // namespace

std::unique_ptr<DrawJudge> MakeTableDrawJudge(const ProgramState& s) {
  return std::make_unique<TableDrawJudge>(s.conditions, FillConditionInputs(s));
}

int ParityPatternsInUse(const ProgramState& s) {
  int n = 0;
  for (int i = 1; i <= 11; ++i) {
    bool set = false;
    for (int k = 1; k <= 5; ++k) set = set || s.conditions.ParityPatterns(i, k) < 2;
    n += set ? 1 : 0;
  }
  return n;
}

int SequelaPatternsInUse(const ProgramState& s) {
  int n = 0;
  for (int i = 1; i <= 11; ++i) n += s.conditions.SequelaPatterns(i, 0) != 0 ? 1 : 0;
  return n;
}

double SharePercent(std::int64_t count, std::int64_t judged) {
  if (judged <= 0) return 0.0;
  const double p = static_cast<double>(count) * 100.0 / static_cast<double>(judged);
  return Currency::FromDouble(p).ToDouble();
}

LinkStatistics ComputeLinkStatistics(const ProgramState& s, const std::array<bool, 201>& members,
                                     const std::filesystem::path& archive, DrawJudge& judge) {
  LinkStatistics st;
  int memberCount = 0;
  for (int id = 1; id <= 200; ++id) memberCount += members[static_cast<std::size_t>(id)] ? 1 : 0;
  std::vector<int> order;
  for (int id : LinkJudgementOrder(ParityPatternsInUse(s), SequelaPatternsInUse(s)))
    if (members[static_cast<std::size_t>(id)]) order.push_back(id);

  const RuleJudge rules = ShownGroupJudge(order, false);
  ColumnRuleCounters c;

  const StatisticsArchiveRead read = ReadStatisticsArchive(archive, kWorkingArchive, -1);
  st.notice = read.notice;
  for (const StatisticsArchiveLine& line : read.lines) {
    c.Reset();
    int judged = 0;
    if (!line.damaged) {  // a damaged line cannot be judged: every member fails
      judge.SetDraw(line.numbers);
      for (int id : order) {
        const DrawVerdict v = judge.Judge(id);
        if (!v.judged) {
          if (id == 141) continue;  // a delay sum of 211 or more: this member fails
          // The judgement ends here: this member and those after it fail,
          // the verdicts already given stand.
          break;
        }
        rules.Cell(id, v.value, v.state, 0, c);  // an excluded cell counts one error
        ++judged;
      }
    }
    const int satisfied = judged == 0 ? 0 : judged - c.ColumnLinkErrors[1];
    const int errors = memberCount - satisfied;
    if (errors >= 0 && errors <= 200) ++st.histogram[static_cast<std::size_t>(errors)];
    ++st.drawsJudged;
  }
  for (std::size_t r = 0; r < st.histogram.size(); ++r)
    st.percentText[r] = FormatFixed(SharePercent(st.histogram[r], st.drawsJudged), 2);
  return st;
}

PointsStatistics ComputePointsStatistics(const ProgramState& s, const std::array<bool, 201>& members,
                                         const std::filesystem::path& archive, DrawJudge& judge) {
  PointsStatistics st;
  const int parity = ParityPatternsInUse(s);
  const int sequela = SequelaPatternsInUse(s);
  std::vector<int> judged;
  for (int id = 1; id <= 200; ++id) {
    if (!members[static_cast<std::size_t>(id)]) continue;
    if (id >= 48 && id <= 50) continue;                        // never evaluated
    if (id >= 51 && id <= 61 && id > 50 + parity) continue;    // pattern not in use
    if (id >= 23 && id <= 33 && id > 22 + sequela) continue;   // sequela not in use
    if (id == 78 || (id >= 88 && id <= 97) || id == 142 || id == 143) continue;
    judged.push_back(id);
  }

  const RuleJudge rules = ShownGroupJudge(judged, true);
  ColumnRuleCounters c;

  const StatisticsArchiveRead read = ReadStatisticsArchive(archive, kWorkingArchive, -1);
  st.notice = read.notice;
  for (const StatisticsArchiveLine& line : read.lines) {
    c.Reset();
    bool passed = !line.damaged;  // a damaged line cannot be judged: it fails
    if (passed) {
      judge.SetDraw(line.numbers);
      for (int id : judged) {
        const DrawVerdict v = judge.Judge(id);
        if (!v.judged) {
          if (id == 141) continue;  // a delay sum of 211 or more adds nothing
          passed = false;           // a judgement that cannot be completed fails the draw
          break;
        }
        // Outside every link, an excluded cell rejects; any other adds its value.
        if (!rules.Cell(id, v.value, v.state, 0, c)) {
          passed = false;
          break;
        }
      }
    }
    const std::int64_t points = c.ColumnPointSums[1];
    ++st.drawsJudged;
    if (!passed) {
      ++st.failedDraws;
    } else if (points >= 0 && points <= 3000) {
      ++st.histogram[static_cast<std::size_t>(points)];
    }
  }
  for (std::size_t t = 0; t < st.histogram.size(); ++t) {
    const double p = SharePercent(st.histogram[t], st.drawsJudged);
    st.percentText[t] = p > 0 ? FormatFixedComma(p, 2) : std::string(" 0");
  }
  st.failedText = "Condizioni Sbagliate= " +
                  FormatFixedComma(SharePercent(st.failedDraws, st.drawsJudged), 2) + "%";
  return st;
}

}  // namespace kvt
