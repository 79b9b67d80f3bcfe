// The catalogue of condition ids: which ids exist, their names in the three
// window lists, the family (board cell and editor) of each, and the range of
// each condition's value. Pure data; the condition tables live elsewhere.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kvt {

inline constexpr int kConditionIdMin = 0;
inline constexpr int kConditionIdMax = 200;

// The windows that list conditions by id, each with its own spelling.
enum class ConditionList {
  Yield,   // the yield and debug windows: every used id, plus 98 and 99
  Links,   // the links editor
  Points,  // the points-between-conditions editor
};

// How an editor takes CurrentConditionId when opened from the board or the
// menu.
inline constexpr int kKeepCurrentConditionId = -1;  // the caller leaves it as it is
// What the level editor leaves in CurrentConditionId when it closes, and
// what the menu, the board and the scrutiny set after it has closed.
inline constexpr int kConditionIdLevelEditorClosed = 89;
inline constexpr int kConditionIdAfterLevels = 87;

// One board cell and its editor.
struct ConditionFamily {
  std::string_view caption;  // caption of the board cell
  int boardColumn;           // board grid column, from 0
  int boardRow;              // board grid row, from 0
  std::string_view editor;   // the editor window
  int handedId;              // CurrentConditionId set before opening, or kKeepCurrentConditionId
};

// What a condition's value is for a column.
enum class ConditionValueKind : std::uint8_t {
  None,    // no value: free ids, and 42..44 which pass every column
  Cells,   // one whole value in [minValue, maxValue], judged by a cell of a table
  Ranges,  // several quantities judged against ranges (ids 0, 78, 142, 143)
};

struct ConditionValueRange {
  ConditionValueKind kind;
  int minValue;
  int maxValue;
};

// True for the ids that name a condition (0..41, 45..64, 78, 79, 88..97,
// 100..107, 110..123, 125..143, 145..154) and for 42..44, which carry names
// but pass every column.
bool IsNamedConditionId(int id);
// True for the ids the engines judge (named ids without 42..44).
bool IsUsedConditionId(int id);

// The name of an id in a window's list, exactly as that window writes it;
// empty when the list does not hold the id. The yield list is the
// catalogue's own spelling and also names 98 and 99.
std::string_view ConditionName(int id, ConditionList list = ConditionList::Yield);
// Whether a window's list holds the id.
bool IsListed(int id, ConditionList list);

// Every family (board cell), in catalogue order.
std::span<const ConditionFamily> ConditionFamilies();
// The family an id belongs to; nullptr for free ids and for 42..44.
const ConditionFamily* FamilyOfCondition(int id);

// Range of the condition's value for a column (the span of its table).
ConditionValueRange ConditionValueRangeOf(int id);

// The CurrentConditionId that opens the editor of `id` on that condition,
// as the yield, links and points windows hand it: the pair's first id for
// ConBuconero, the id itself for CondizSequenze and CondizSola, 46 for both
// ids of CondizUguVerticale, the kind (id minus the family base) for the kind
// editors, the family's own value for the others. kKeepCurrentConditionId
// for editors that take nothing and for ids without an editor.
int EditorArgumentForCondition(int id);

}  // namespace kvt
