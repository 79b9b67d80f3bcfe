// The texts of the printed listing: its number forms, the name table of the
// conditions, the pattern texts, the summary box lines and the notation of
// condition values and levels. Every layout is in character columns (the
// listing prints in a fixed-pitch font); texts are UTF-8 and counted in
// characters, never in bytes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/numeric.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ConditionsState;
struct TablesState;

// A failure that ends a listing once its printing has begun; `number` is the
// error number the user is told (9: a value outside its table).
struct ListingFailure : std::runtime_error {
  explicit ListingFailure(int number) : std::runtime_error("listing failure"), number(number) {}
  int number;
};
inline constexpr int kListingIndexError = 9;

// ---- character counting -----------------------------------------------------
std::size_t CharCount(std::string_view utf8);
// Cut to `n` characters or filled with blanks on the right up to `n`.
std::string FitChars(std::string_view utf8, std::size_t n);
// Filled with blanks on the right up to `n` characters; a longer text stays.
void PadChars(std::string& utf8, std::size_t n);
// The first `n` characters (all of a shorter text).
std::string LeftChars(std::string_view utf8, std::size_t n);
// Without its first `n` characters.
std::string DropChars(std::string_view utf8, std::size_t n);

// ---- number forms -----------------------------------------------------------
// Sign-led: one sign character (a blank, or "-") and the digits.
std::string SignLed(long long value);
// A Single in sign-led form, in the shortest text that reads back as the
// same Single, with "." before the decimals (33.5 gives " 33.5", 0.5 gives
// " 0.5").
std::string SignLedSingle(Single value);
// Bare: the sign-led form without its leading blank.
std::string Bare(long long value);
// A number cell of 3 characters: the sign-led number, blanks after it.
std::string NumberCell(long long value);

// ---- the name table and the pattern texts -----------------------------------
using PatternTextTable = std::array<std::string, 12>;  // entries 1..11
PatternTextTable BuildParityPatternTexts(const ConditionsState& c);
PatternTextTable BuildSequelaPatternTexts(const ConditionsState& c);

// 201 names, each exactly 20 characters, by condition id 0..200.
std::vector<std::string> BuildListingConditionNames(const ConditionsState& c);
// The name field of a condition: two blanks and its 20-character name.
std::string NameField(const std::vector<std::string>& names, int id);

// The numbers in play as cells: n in play or fixed gives its number cell,
// any other " --"; entry 0 is not used.
std::array<std::string, 56> BuildListingNumberCells(std::span<const Long> prediction0to55);

// ---- the summary box --------------------------------------------------------
// Label, value, blanks up to 50 characters, "|" (a value that reaches 50
// characters gets no fill).
std::string SummaryBoxLine(std::string_view label, std::string_view value);
std::string SummaryBoxRule();  // one blank and 50 hyphens
// The lines of one entry of the box: a value too long for the room left of
// the "|" runs on under itself, broken at blanks (a word longer than the room
// at the room's end), so that every line closes the box in column 51.
std::vector<std::string> SummaryBoxLines(std::string_view label, std::string_view value);
// The reduction ratio represented / final, 7 characters ("2,34   ").
std::string RatioText(Long represented, Long finalCount);
// The share of one participant: cost ÷ shares as ShareText without the
// sign blank ("2,50", "3,33", "100,00").
std::string ListingShareText(Currency cost, Long shares);

// ---- notation of values and levels ------------------------------------------
// A level's two-character code; a level outside 0..40 is a failure.
const std::string& LevelCode(const TablesState& tables, long long level);
// The row of a condition's per-value states: the name field, the accepted
// part and `closing`, the recovery part from column 43. Empty when no value
// is accepted or recovered. A cell is the sign-led value or " -".
std::string ConditionStateRow(std::string_view nameField, std::span<const Byte> states, std::string_view closing);
// The level row under a state row: `indent` blanks, then one label per value
// ("--" written "- ").
std::string ConditionLevelRow(const TablesState& tables, std::size_t indent, std::span<const long long> levels);
bool HasState(std::span<const Byte> states, Byte wanted);
// Runs of the values whose state is `wanted`: "(a-b)" for two or more,
// "[v]" for one; lines of two blanks and items, a new line once the count
// (2 a run, 1 a single value) passes `threshold`.
std::vector<std::string> ValueRangeList(std::span<const long long> states, long long wanted, int threshold = 13);
// Name field, ", recupero", " livello =" and the level's code.
std::string ConditionLevelLine(const TablesState& tables, std::string_view nameField, long long level);

}  // namespace kvt
