/*
 * These routines edit links and points quadri through one set of table references, so a change
 * made through them lands directly in the rules state. The member table is the source: the in-use
 * flags and the condition index are derived from it and must be rebuilt after members change. An
 * editor can take a copy, compare with it and restore from it, while compaction closes gaps in the
 * numbering. The accepted values of the conditions give the totals a quadro can reach, and these
 * in turn limit its range.
 */
#include "conditions/editors/rule_groups.h"

#include <algorithm>
#include <cstdlib>

#include "conditions/engine/condition_catalogue.h"
#include "core/state/conditions_state.h"
#include "core/state/rules_state.h"

namespace kvt {

RuleGroupTables RuleGroupTables::Of(RulesState& r, RuleGroupKind kind) {
  if (kind == RuleGroupKind::Links)
    return {r.LinkMembers, r.LinkInUse, r.LinkErrorRange, r.LinkOfCondition};
  return {r.PointQuadroMembers, r.PointQuadroInUse, r.PointQuadroRange, r.PointConditionUsed};
}

std::array<Long*, 4> OverallLimits(RulesState& r, RuleGroupKind kind) {
  if (kind == RuleGroupKind::Links)
    return {&r.AllLinksErrorsMin, &r.AllLinksErrorsMax, &r.WrongLinksMin, &r.WrongLinksMax};
  // Points have just two limits, so the last two pointers are null and must be tested before use.
  return {&r.WrongPointQuadriMin, &r.WrongPointQuadriMax, nullptr, nullptr};
}

RuleGroupCopy TakeRuleGroupCopy(RulesState& r, RuleGroupKind kind) {
  RuleGroupTables t = RuleGroupTables::Of(r, kind);
  RuleGroupCopy c;
  c.members = t.members;
  c.inUse = t.inUse;
  c.range = t.range;
  c.index = t.index;
  auto limits = OverallLimits(r, kind);
  for (std::size_t i = 0; i < limits.size(); ++i) c.overall[i] = limits[i] ? *limits[i] : 0;
  return c;
}

// Groups are visited in ascending order, so a later link overwrites an earlier one: a condition in
// links 2 and 5 ends with index 5.
void RebuildRuleGroupIndex(RulesState& r, RuleGroupKind kind) {
  RuleGroupTables t = RuleGroupTables::Of(r, kind);
  t.inUse.Fill(0);
  t.index.Fill(0);
  for (int g = 1; g <= kRuleGroupCount; ++g)
    for (int id = 1; id <= 200; ++id)
      if (t.members(g, id) > 0) {
        t.index[id] = kind == RuleGroupKind::Links ? static_cast<Byte>(g) : 1;
        t.inUse[g] = 1;
      }
}

void RestoreRuleGroupCopy(RulesState& r, RuleGroupKind kind, const RuleGroupCopy& c) {
  RuleGroupTables t = RuleGroupTables::Of(r, kind);
  // The loops below start at group 1 and id 1, so this clearing is what leaves the entries
  // numbered 0 at zero.
  t.members.Fill(0);
  t.range.Fill(0);
  for (int g = 1; g <= kRuleGroupCount; ++g)
    for (int id = 1; id <= 200; ++id) t.members(g, id) = c.members(g, id);
  // In use and the index follow the restored members, as they stood.
  RebuildRuleGroupIndex(r, kind);
  for (int g = 1; g <= kRuleGroupCount; ++g) {
    t.range(0, g) = c.range(0, g);
    t.range(1, g) = c.range(1, g);
  }
}

void RestoreOverallLimits(RulesState& r, RuleGroupKind kind, const RuleGroupCopy& c) {
  auto limits = OverallLimits(r, kind);
  for (std::size_t i = 0; i < limits.size(); ++i)
    if (limits[i]) *limits[i] = c.overall[i];
}

// The in-use flags are not compared, nor are the entries for group 0 and id 0.
bool DiffersFromCopy(RulesState& r, RuleGroupKind kind, const RuleGroupCopy& c) {
  RuleGroupTables t = RuleGroupTables::Of(r, kind);
  for (int g = 1; g <= kRuleGroupCount; ++g) {
    for (int id = 1; id <= 200; ++id)
      if (t.members(g, id) != c.members(g, id) || t.index[id] != c.index[id]) return true;
    if (t.range(0, g) != c.range(0, g) || t.range(1, g) != c.range(1, g)) return true;
  }
  return false;
}

// The condition index is not touched here; RebuildRuleGroupIndex brings it in line with the new
// numbering.
void CompactRuleGroups(RulesState& r, const ConditionsState& k, RuleGroupKind kind) {
  RuleGroupTables t = RuleGroupTables::Of(r, kind);
  for (int g = 1; g <= kRuleGroupCount; ++g)
    for (int id = 1; id <= 200; ++id)
      if (k.ConditionActive[id] == 0) t.members(g, id) = 0;
  // The flags are recounted first, since a group may just have lost its last member and must then
  // count as free.
  t.inUse.Fill(0);
  for (int g = 1; g <= kRuleGroupCount; ++g)
    for (int id = 1; id <= 200; ++id)
      if (t.members(g, id) > 0) {
        t.inUse[g] = 1;
        break;
      }
  int g = 1;
  // Each move takes a group down one place and restarts the scan. With groups 1 and 4 in use, 4
  // moves to 3 and then to 2. It ends because every move lowers a group's number; stopping at 14
  // keeps g + 1 within the table.
  while (g <= kRuleGroupCount - 1) {
    if (t.inUse[g] == 0 && t.inUse[g + 1] > 0) {
      t.inUse[g] = 1;
      t.inUse[g + 1] = 0;
      for (int b = 0; b <= 1; ++b) {
        t.range(b, g) = t.range(b, g + 1);
        t.range(b, g + 1) = 0;
      }
      for (int id = 1; id <= 200; ++id) {
        t.members(g, id) = t.members(g + 1, id);
        t.members(g + 1, id) = 0;
      }
      g = 1;
    } else {
      ++g;
    }
  }
}

void DeleteRuleGroup(RulesState& r, RuleGroupKind kind, int group) {
  if (group < 1 || group > kRuleGroupCount) return;
  RuleGroupTables t = RuleGroupTables::Of(r, kind);
  t.inUse[group] = 0;
  for (int id = 1; id <= 200; ++id) t.members(group, id) = 0;
  t.range(0, group) = 0;
  t.range(1, group) = 0;
}

bool IsListableId(RuleGroupKind kind, int id) {
  if (kind == RuleGroupKind::Links) return id >= 1 && id <= 200 && id != 142 && id != 143;
  return id >= 1 && id <= 154 && id != 108 && id != 109 && !(id >= 142 && id <= 144);
}

// Counts members whether or not their condition is in play; a group number out of range gives 0.
int CountRuleGroupMembers(RulesState& r, RuleGroupKind kind, int group) {
  if (group < 1 || group > kRuleGroupCount) return 0;
  RuleGroupTables t = RuleGroupTables::Of(r, kind);
  int n = 0;
  for (int id = 1; id <= 200; ++id) n += t.members(group, id) >= 1 ? 1 : 0;
  return n;
}

namespace {

// Scans states lo..hi of a table row through `state(v)`.
template <class StateOf>
void Scan(AcceptedValues& out, int lo, int hi, StateOf state) {
  // Results are added to `out`, not assigned, so two scans can be summed for one condition. Gaps
  // do not matter: accepted values 2, 3 and 5 add 2 to the least and 5 to the greatest.
  bool first = true;
  // The marker is -1 because 0 is itself a value that can be accepted.
  Long last = -1;
  for (int v = lo; v <= hi; ++v) {
    if (state(v) != 0) {
      if (first) {
        out.least += v;
        first = false;
      }
      last = v;
    }
  }
  if (last >= 0) {
    out.greatest += last;
    out.any = true;
  }
}

}  // namespace

AcceptedValues AcceptedValueBounds(const ConditionsState& k, int id) {
  AcceptedValues a;
  if (id >= 1 && id <= 99) {
    Scan(a, 0, 5, [&](int v) { return k.ConditionCellState(id, v); });
    // This condition adds two tables: cells accepting 1 to 3 and sums accepting 4 to 9 give bounds
    // of 5 and 12.
    if (id == 79) Scan(a, 0, 10, [&](int v) { return k.TensUnitsDiffSumState[v]; });
  } else if (id >= 100 && id <= 107) {
    // The row base differs between tables: ids 100 to 107 and 128 to 140 count rows from 0, the
    // other multi-row tables below from 1.
    Scan(a, 0, 8, [&](int v) { return k.RemainderTable(id - 100, v); });
  } else if (id == 110) {
    Scan(a, 0, 10, [&](int v) { return k.DigitCountState[v]; });
  } else if (id >= 111 && id <= 114) {
    // The whole table: a sum up to 265 is a value a column can give.
    Scan(a, 0, 265, [&](int v) { return k.SumTable(id - 110, v); });
  } else if (id >= 115 && id <= 118) {
    Scan(a, 0, 55, [&](int v) { return k.GapTable(id - 114, v); });
  } else if (id >= 119 && id <= 123) {
    Scan(a, 0, 55, [&](int v) { return k.BoxTable(id - 118, v); });
  } else if (id >= 125 && id <= 127) {
    Scan(a, 0, 55, [&](int v) { return k.CentreTable(id - 124, v); });
  } else if (id >= 128 && id <= 130) {
    Scan(a, 0, 59, [&](int v) { return k.TensUnitsSumState(id - 128, v); });
  } else if (id >= 131 && id <= 140) {
    Scan(a, 0, 7, [&](int v) { return k.DigitPresenceState(id - 131, v); });
  } else if (id == 141) {
    // Only states of 1 or more are accepted here, whereas the other scans take any state but 0.
    Scan(a, 0, 210, [&](int v) { return k.AmbataDelaySumState[v] >= 1 ? 1 : 0; });
  } else if (id >= 145 && id <= 154) {
    Scan(a, 0, 55, [&](int v) { return k.PairDistanceTable(id - 144, v); });
  }
  // An id that matches no branch, such as 108 or 124, returns with `any` false and both bounds 0.
  return a;
}

// Members accepting 1 to 3 and 0 to 4 give a total of 1 to 7. A quadro out of range, or one
// without members in play, gives 0 and 0.
PointTotalBounds PointTotalBoundsOf(const RulesState& r, const ConditionsState& k, int q) {
  PointTotalBounds b;
  if (q < 1 || q > kRuleGroupCount) return b;
  for (int id = 1; id <= 200; ++id) {
    if (!IsListableId(RuleGroupKind::Points, id) || k.ConditionActive[id] != 1) continue;
    if (r.PointQuadroMembers(q, id) < 1) continue;
    AcceptedValues a = AcceptedValueBounds(k, id);
    b.least += a.least;
    b.greatest += a.greatest;
  }
  return b;
}

// Bounds are only lowered, never raised: 3 to 5 with two members becomes 2 to 2. Capping both at
// the same count cannot reverse their order.
void ClampLinkRange(RulesState& r, int link, int memberCount) {
  if (link < 1 || link > kRuleGroupCount) return;
  for (int b = 0; b <= 1; ++b)
    if (r.LinkErrorRange(b, link) > memberCount)
      r.LinkErrorRange(b, link) = static_cast<Integer>(memberCount);
}

void ClampPointRange(RulesState& r, int q, PointTotalBounds bounds) {
  if (q < 1 || q > kRuleGroupCount) return;
  auto& da = r.PointQuadroRange(0, q);
  auto& a = r.PointQuadroRange(1, q);
  // The totals are Long but the range holds Integer, so 40000 is stored as 32767 instead of
  // wrapping.
  auto narrow = [](Long v) { return static_cast<Integer>(std::clamp<Long>(v, -32768, 32767)); };
  if (da > bounds.greatest) da = narrow(bounds.greatest);
  if (a > bounds.greatest) a = narrow(bounds.greatest);
  if (da < bounds.least) da = narrow(bounds.least);
  // This step comes last, once "Da" is final. With bounds 5 to 12, a range of 15 to 3 first
  // becomes 12 to 3 and then 12 to 12.
  if (a < da) a = da;
}

std::array<std::string, 201> FillConditionNames(RuleGroupKind kind) {
  std::array<std::string, 201> names;
  const ConditionList list = kind == RuleGroupKind::Links ? ConditionList::Links : ConditionList::Points;
  for (int id = 0; id <= 200; ++id) names[static_cast<std::size_t>(id)] = std::string(ConditionName(id, list));
  return names;
}

std::string SignedNumberText(long long value) {
  return (value >= 0 ? " " : "") + std::to_string(value);
}

// Reading stops at the first character that does not fit: "-3x" gives -3, and "- 3" gives 0
// because blanks are skipped only before the sign.
long long ReadSignedNumber(std::string_view text) {
  std::size_t p = 0;
  while (p < text.size() && text[p] == ' ') ++p;
  bool negative = false;
  if (p < text.size() && (text[p] == '-' || text[p] == '+')) negative = text[p++] == '-';
  long long n = 0;
  // The limit is tested before each digit is added, so the value stays below 10^12 and cannot
  // overflow; further digits are ignored.
  while (p < text.size() && text[p] >= '0' && text[p] <= '9' && n < 100000000000LL)
    n = n * 10 + (text[p++] - '0');
  return negative ? -n : n;
}

}  // namespace kvt
