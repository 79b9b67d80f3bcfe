// The main window's menu bar as data: eleven top-level menus, each with one
// array of entries addressed by index. The window builds its QMenuBar from
// this table; actions are named "<array>_<index>" and menus by their name,
// so other windows and tests find them the way other code addresses them.
#pragma once

#include <string_view>
#include <vector>

namespace kvt {

enum MenuEntryFlag : unsigned {
  kEntryPlain = 0,
  kEntryHidden = 1,           // never shown
  kEntryStartsDisabled = 2,   // disabled as the window is created
  kEntryColumnCommand = 4,    // follows DisableColumnCommands/EnableColumnCommands
};

struct MenuEntryDef {
  int index;
  const char* caption;  // "-" is a separator
  const char* shortcut; // QKeySequence text, or ""
  // The window the entry opens; the entry is usable only when the program
  // has it. Empty for commands of the main window itself.
  const char* window;
  unsigned flags;
  // "&Condizioni": the CurrentConditionId the entry hands its editor.
  int value = kNoValue;
  static constexpr int kNoValue = -1;
};

struct MenuDef {
  const char* name;     // the top-level menu, e.g. "MenuFile1"
  const char* caption;  // e.g. "&Sistemi"
  const char* array;    // the entry array, e.g. "MenuFile"
  std::vector<MenuEntryDef> entries;
};

// Left to right.
const std::vector<MenuDef>& MainMenuTable();

// The top-level menu holding the array; nullptr when there is none.
const MenuDef* MenuOfArray(std::string_view array);

// The toolbar's buttons in their designed order (index 1..25 is the
// position here + 1): the key that identifies a button, and the window its
// action opens (empty for a command of the main window). Separators have an
// empty key.
struct ToolbarButtonDef {
  const char* key;
  const char* window;
};
inline constexpr int kToolbarButtons = 25;
const std::vector<ToolbarButtonDef>& ToolbarTable();

// Where the top-level menus stand in the table (0-based).
inline constexpr int kAnalyseMenu = 3;  // "A&nalizza sistema"
inline constexpr int kHelpMenu = 10;    // "&Help"

}  // namespace kvt
