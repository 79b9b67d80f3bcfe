// The right click on a conditions board cell: a popup with one item per
// condition of the family (ticked and captioned by its state, greyed when
// the condition has no setting) plus, for the larger families, items that
// put the whole family in or out of play; or a direct flip of a single
// condition; or nothing. Only conditions with a setting can be put in play.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

struct ProgramState;

// A popup menu as the main window designs it (hidden under the Help menu).
struct ActivationPopup {
  std::string_view menu;       // the hidden submenu
  std::string_view caption;    // its designed caption
  std::string_view itemArray;  // the item array
  std::string_view allOn;      // "Tutto attivato"...; empty: no whole-family items
  std::string_view allOff;
  bool shared;                 // serves several families, by PopupBaseId
};

enum class RightClickKind { Nothing, Popup, Flip };

struct CellRightClick {
  RightClickKind kind = RightClickKind::Nothing;
  const ActivationPopup* popup = nullptr;
  int baseId = 0;        // of a shared popup: item k stands for baseId + k
  std::vector<int> ids;  // the family's conditions in item order; the flipped one
};

// What a right click on (column, row), from 0, does.
CellRightClick RightClickOf(int col, int row);

// Whether the condition has a setting that lets it be put in play. The
// whole-family items of the remainders look at remainders 0..10, their
// single items at 0..8.
bool ConditionHasSetting(const ProgramState& state, int id, bool wholeFamilyItem = false);

// The item's caption in play or out of play.
std::string ActivationCaption(const ProgramState& state, int id, bool inPlay);

// Flips ConditionActive: 0 when it was 1, 1 for any other value.
void FlipCondition(ProgramState& state, int id);

struct PopupItem {
  int id;
  bool enabled;
  bool ticked;
  std::string caption;
};
struct PreparedPopup {
  const ActivationPopup* popup;
  int baseId;
  std::vector<int> family;  // what the whole-family items act on
  std::vector<PopupItem> items;
};
// The popup of a popup cell ready to show, or nothing when no condition of
// the family has a setting (nothing is shown then). Sets PopupBaseId for a
// shared popup.
std::optional<PreparedPopup> PreparePopup(ProgramState& state, const CellRightClick& cell);

// Item handlers. A condition item acts only when its tick agrees with the
// condition's state; the whole-family items act on the conditions with a
// setting and always count as a change.
void ConditionItemChosen(ProgramState& state, const PopupItem& item);
void WholeFamilyChosen(ProgramState& state, const PreparedPopup& popup, bool inPlay);
// A single-condition cell: flips it when it has a setting.
void FlipCellCondition(ProgramState& state, const CellRightClick& cell);

// The quadri popup (no board cell shows it): a quadro's item flips its
// QuadroActive when the tick agrees; the two others set every quadro that
// holds filter columns.
void QuadroItemChosen(ProgramState& state, int quadro, bool ticked);
void AllQuadriChosen(ProgramState& state, bool inPlay);
std::string QuadroItemCaption(int quadro);

// A click on the grid: clears the flags first; afterwards, when a popup or
// a flip acted, marks the conditions changed after a development and
// returns true: the board then recolours and asks for its recount.
void BeginBoardClick(ProgramState& state);
bool EndBoardClick(ProgramState& state);

}  // namespace kvt
