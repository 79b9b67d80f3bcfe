// The links and the points quadri as their one editor sees them: up to 15
// groups of conditions, each with a range, numbered 1..n without gaps. One
// set of routines serves both kinds; the kind picks the tables.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/bounded_array.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ConditionsState;
struct RulesState;

enum class RuleGroupKind { Links, Points };

inline constexpr int kRuleGroupCount = 15;

// The tables of one kind inside RulesState.
struct RuleGroupTables {
  Bounded2<Integer, 1, 15, 0, 200>& members;  // (group, id) > 0: member
  Bounded<Byte, 0, 15>& inUse;
  Bounded2<Integer, 0, 1, 0, 15>& range;      // (0 "Da" / 1 "A", group)
  Bounded<Byte, 0, 200>& index;               // LinkOfCondition / PointConditionUsed
  static RuleGroupTables Of(RulesState& rules, RuleGroupKind kind);
};

// The copies an editor takes when it opens.
struct RuleGroupCopy {
  Bounded2<Integer, 1, 15, 0, 200> members;
  Bounded<Byte, 0, 15> inUse;
  Bounded2<Integer, 0, 1, 0, 15> range;
  Bounded<Byte, 0, 200> index;
  // Links: AllLinksErrorsMin, AllLinksErrorsMax, WrongLinksMin, WrongLinksMax;
  // points: WrongPointQuadriMin, WrongPointQuadriMax, unused, unused.
  std::array<Long, 4> overall{};
};

RuleGroupCopy TakeRuleGroupCopy(RulesState& rules, RuleGroupKind kind);
// The overall limits of the kind (the four of the links, two of the points).
std::array<Long*, 4> OverallLimits(RulesState& rules, RuleGroupKind kind);

// Rebuilds the in-use flags and the per-condition index from the members:
// a link's condition gets the highest link holding it; a points condition 1.
void RebuildRuleGroupIndex(RulesState& rules, RuleGroupKind kind);
// Puts back members, in-use flags, ranges and index (not the overall limits).
void RestoreRuleGroupCopy(RulesState& rules, RuleGroupKind kind, const RuleGroupCopy& copy);
void RestoreOverallLimits(RulesState& rules, RuleGroupKind kind, const RuleGroupCopy& copy);
// Whether members, index or ranges differ from the copy (the overall limits
// are not compared).
bool DiffersFromCopy(RulesState& rules, RuleGroupKind kind, const RuleGroupCopy& copy);

// Drops conditions out of play from every group, and moves the groups in use
// down so that they are numbered 1..n without gaps.
void CompactRuleGroups(RulesState& rules, const ConditionsState& conditions, RuleGroupKind kind);
// Empties group g (members, flag, range); the caller compacts afterwards.
void DeleteRuleGroup(RulesState& rules, RuleGroupKind kind, int group);

// The ids a kind's lists may show: links 1..200 but 142 and 143; points
// 1..154 but 108, 109 and 142..144.
bool IsListableId(RuleGroupKind kind, int id);
// Members of group g among ids 1..200.
int CountRuleGroupMembers(RulesState& rules, RuleGroupKind kind, int group);

// The least and greatest points total that the members of quadro q in play
// allow: each member adds its least and its greatest accepted value.
struct PointTotalBounds {
  Long least = 0;
  Long greatest = 0;
};
PointTotalBounds PointTotalBoundsOf(const RulesState& rules, const ConditionsState& conditions,
                                    int quadro);
// One condition's share of those bounds; `any` is false when it accepts no
// value (it then adds nothing to the least and 0 to the greatest).
struct AcceptedValues {
  bool any = false;
  Long least = 0;
  Long greatest = 0;
};
AcceptedValues AcceptedValueBounds(const ConditionsState& conditions, int id);

// The range refresh of the shown group: a link's bounds are lowered to its
// member count; a quadro's bounds are clamped into [least, greatest] with
// "Da" never above "A".
void ClampLinkRange(RulesState& rules, int link, int memberCount);
void ClampPointRange(RulesState& rules, int quadro, PointTotalBounds bounds);

// The display names of a kind's lists, by id 0..200 ("" for ids without one).
std::array<std::string, 201> FillConditionNames(RuleGroupKind kind);

// A number as the link and points editors write it: a leading blank when not
// negative (" 7", "-3").
std::string SignedNumberText(long long value);
// A number read back from such a text: blanks ignored, "" is 0.
long long ReadSignedNumber(std::string_view text);

}  // namespace kvt
