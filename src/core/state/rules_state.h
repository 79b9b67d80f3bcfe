// Levels, mixed levels, links and points quadri between conditions.
#pragma once

#include "core/bounded_array.h"
#include "core/state/basic_types.h"

namespace kvt {

struct RulesState {
  // --- links 1..15 ---
  Bounded2<Integer, 1, 15, 0, 200> LinkMembers;  // (link, id) > 0 when the link holds it
  Bounded<Byte, 0, 15> LinkInUse;                // numbered from 1 without gaps
  Bounded2<Integer, 0, 1, 0, 15> LinkErrorRange; // (0 "Da" / 1 "A", link)
  Bounded<Byte, 0, 200> LinkOfCondition;         // highest link holding the id, 0 none
  Long AllLinksErrorsMin = 0, AllLinksErrorsMax = 0;
  Long WrongLinksMin = 0, WrongLinksMax = 0;

  // --- points quadri 1..15 ---
  Bounded2<Integer, 1, 15, 0, 200> PointQuadroMembers;
  Bounded<Byte, 0, 15> PointQuadroInUse;
  Bounded2<Integer, 0, 1, 0, 15> PointQuadroRange;  // (0 "Da" / 1 "A", quadro)
  Bounded<Byte, 0, 200> PointConditionUsed;         // 1 when the id is in a points quadro
  Long WrongPointQuadriMin = 0, WrongPointQuadriMax = 0;

  // --- levels 1..40 and mixed groups 1..40 ---
  Bounded<Long, 0, 40> LevelMin;
  Bounded<Long, 0, 40> LevelMax;
  Bounded<Long, 0, 40> MixedLevelMin;
  Bounded<Long, 0, 40> MixedLevelMax;
  Bounded2<Byte, 0, 40, 0, 40> MixedLevelMatrix;  // (level, group) 1 = member

  friend bool operator==(const RulesState&, const RulesState&) = default;
};

}  // namespace kvt
