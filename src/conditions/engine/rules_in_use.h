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

// The rows of the number statistics (id 78) and of the pair delays (id 142)
// hold a level beside a bound of their own: the engines count a row's level
// only where that bound is set, the level editor counts every row's.
enum class BoundedRowLevels { WhereBoundSet, Every };

// Counts into `counts`, per level 1..40, the level entries of the conditions
// in play (a level entry counts whether or not its cell is a recovery cell
// now; levels outside 1..40 are not counted). The one walk of every family's
// levels, so that the engines and the level editor never count apart.
void CountLevelEntriesInPlay(const ConditionsState& conditions, const FiltersState& filters, BoundedRowLevels rows,
                             Bounded<Long, 1, 40>& counts);

// Counts per level 1..40 the level entries of the conditions in play, as
// above with the rows' bounds heeded, and the highest level and mixed group
// in use. Changes nothing else.
void CountRecoveryLevelsInUse(const ConditionsState& conditions, const FiltersState& filters,
                              const RulesState& rules, Long& HighestLevelInUse,
                              Bounded<Long, 1, 40>& LevelCellCounts, Long& HighestMixedGroupInUse);

}  // namespace kvt
