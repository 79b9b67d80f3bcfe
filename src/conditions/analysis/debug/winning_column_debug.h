// The values 82 conditions take on one column picked by the user, beside
// their names, and the files and page of the window that shows them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/bounded_array.h"
#include "core/safe_file.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ProgramState;
struct ConditionInputs;

inline constexpr int kDebugRowCount = 82;
inline constexpr const char* kDebugColumnFileRelPath = "zemo\\colonnadebug.txt";

using DebugMarks = Bounded<Long, 0, 55>;
using DebugDelays = Bounded<std::int32_t, 0, 55>;

// The row names, entry r - 1 for row r.
const std::array<std::string, kDebugRowCount>& ConditionValueNames();
// The condition whose value row r (1..82) shows.
int DebugRowConditionId(int row);

// The values of rows 1..82 (entry r - 1) for the numbers marked above 0;
// nullopt unless exactly five are marked. Every row is the evaluator's value
// of its condition; "Somma Ritardi" sums the window's own delays.
std::optional<std::array<std::int32_t, kDebugRowCount>> DebugWinningColumn(const DebugMarks& marks,
                                                                            const DebugDelays& delays,
                                                                            const ConditionInputs& inputs);

// Draws since each number last came out over every line of the working
// archive (a number never drawn: the line count); all 0 without archive.
void ComputeDebugNumberDelays(const ProgramState& s, DebugDelays& delays);

// The pick file: one number per line; a value outside 1..55 and a missing
// line read as 0. A missing file is no pick.
void LoadDebugColumnFile(const ProgramState& s, DebugMarks& marks);
// False when the file could not be written (the old one stays whole).
[[nodiscard]] bool SaveDebugColumnFile(const ProgramState& s, const DebugMarks& marks, WriteResult* why = nullptr);
int CountDebugPicks(const DebugMarks& marks);  // entries equal to 1

// The text export: per row the name in 35 characters and the value in 8,
// CR LF after each.
std::string DebugValuesText(const std::vector<std::string>& names, const std::vector<std::string>& values);

// The printed page, line by line: the title, the column "- 3 - 8 - ... -"
// and rows 1..75 in three blocks of 25 side by side.
std::vector<std::string> DebugPageLines(const DebugMarks& marks, const std::vector<std::string>& names,
                                        const std::vector<std::string>& values);

}  // namespace kvt
