// The picchetto-sum panels: the entries of the picchetto-sum condition
// (number sets, modes, OR-row bounds and levels) kept as text files under
// picchetto: saved panels picchetto\<name>.txt and the backup
// picchetto\salvpicchetto.txt. One value a line as a number item, after a
// first line holding the count and the activation flag (the flag from
// column 15): 25 bound and level lines per entry, then 55 number flags per
// entry, then one mode per entry.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/safe_file.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ConditionsState;

inline constexpr const char* kPicchettoPanelBackup = "picchetto\\salvpicchetto.txt";
// Rows of the panel's entry list.
inline constexpr int kPicchettoListRows = 50;

struct PicchettoSumEntry {
  std::array<std::array<Long, 4>, 5> bounds{};  // per OR row: Min, Max, recovery Min, recovery Max
  std::array<Byte, 5> levels{};
  std::array<Byte, 55> numbers{};  // 1 = in the set
  Byte mode = 0;                   // 0 plain sum, 1..10 that picchetto
};

struct PicchettoPanel {
  Long activation = 0;
  std::vector<PicchettoSumEntry> entries;
};

// The entries 1..PicchettoSumCount of the tables and ConditionActive(143).
PicchettoPanel PanelOfTables(const ConditionsState& c);
// The tables hold exactly the panel's entries (the rest cleared); the
// activation flag is not touched.
void SetTablesToPanel(ConditionsState& c, const PicchettoPanel& panel);

std::string PanelFileBytes(const PicchettoPanel& panel);
WriteResult WritePanelFile(const std::filesystem::path& path, const PicchettoPanel& panel);
// Reads a whole panel; a missing file, a short one or a value out of range
// (count 0..55, flag 0 or 1, numbers 0 or 1, levels 0..40, modes 0..10)
// refuses it whole: false with an Italian reason.
bool ReadPanelFile(const std::filesystem::path& path, PicchettoPanel& panel, std::string& why);

// The path of a saved panel, or empty (with the reason) when the name is not
// a plain file name or is one of the program's own picchetto files.
std::filesystem::path PanelPath(const std::filesystem::path& home, std::string_view name, std::string* why = nullptr);

}  // namespace kvt
