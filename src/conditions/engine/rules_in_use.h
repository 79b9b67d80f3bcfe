// What the rules across conditions need of a run: which links and points
// quadri are in use, and how many level entries of the conditions in play
// carry each level, so that the engines skip the rules nothing uses.
#pragma once

#include "core/bounded_array.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ConditionsState;
struct FiltersState;
struct RulesState;

// Counts the links and points quadri in use (links numbered from 1 without
// gaps: member counts are taken of links 1..LinkCount) and clears the tables
// of the rules not in use: LinkOfCondition and the four link limits when no
// link is in use, PointConditionUsed and the two points limits when no
// points quadro is.
void CountLinksInUse(RulesState& rules, Bounded<Long, 1, 15>& LinkMemberCounts, Long& LinkCount,
                     Long& PointQuadroCount);

// Counts per level 1..40 the level entries of the conditions in play (a
// level entry counts whether or not its cell is a recovery cell now; levels
// outside 1..40 are not counted). Changes nothing else.
void CountRecoveryLevelsInUse(const ConditionsState& conditions, const FiltersState& filters,
                              const RulesState& rules, Long& HighestLevelInUse,
                              Bounded<Long, 1, 40>& LevelCellCounts, Long& HighestMixedGroupInUse);

}  // namespace kvt
