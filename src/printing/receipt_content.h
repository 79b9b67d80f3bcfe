// What the shop receipt shows: the receipt data read from
// giocate\cedolina.txt, the number cells and every text of the receipt
// (system lines, cost, share box, shop lines). Both receipt windows (the
// paper receipt "InposCedolina" and the receipts on slips) fill their
// controls from here; only the column line differs between them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/bounded_array.h"
#include "core/numeric.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kReceiptDataFile = "giocate\\cedolina.txt";

// One window's receipt data, empty and 0 when the window opens.
struct ReceiptData {
  Bounded<std::int32_t, 0, 55> ReceiptNumbers{};  // 0 out, 1 in play, 2 fixed
  std::string ReceiptTitle;
  std::int32_t ReceiptNumberCount = 0;
  std::int32_t ReceiptColumnCount = 0;
  std::int32_t ReceiptFixedCount = 0;
  std::string ReceiptPlayLabel;
  // The shares the data were written with (line 7, 7th value). The receipt
  // shows ReceiptQuotaCount; a route that opens it on data of an earlier
  // play hands this count over.
  std::int32_t ReceiptShareCount = 0;
};

// Reads the receipt data file. Sets SystemCostText to the file's cost line
// and LastPlayNumber to its play number; a missing or empty file reads
// nothing. A read that fails leaves its target as it was.
void ReadReceiptData(ProgramState& state, ReceiptData& data);

// The first look of a number cell: "--" for a number out of play, else the
// number; yellow for a fixed number, grey A2A2A2 for one in play.
inline constexpr std::int32_t kReceiptFixedColour = 0x00FFFF;    // RGB FFFF00
inline constexpr std::int32_t kReceiptInPlayColour = 0xA2A2A2;   // RGB A2A2A2
struct ReceiptCell {
  std::string text;
  std::optional<std::int32_t> background;  // none: the layout's colour
};
ReceiptCell ReceiptCellOf(int number, std::int32_t state);

// The two windows write the column line differently.
enum class ReceiptLayout { Paper, OnSlip };

struct ReceiptTexts {
  std::string totalCost;  // "€ " and SystemCostText
  bool shareBox = false;
  std::string shareCost;   // "€ " and the share text
  std::string shareCount;  // the shares with their sign blank
  // Lines 0..10 of the receipt (credit, system lines, shop lines).
  std::array<std::string, 11> lines;
};

// Recomputes SystemCostText for the receipt's columns and makes every text.
ReceiptTexts FillReceiptTexts(ProgramState& state, const ReceiptData& data, ReceiptLayout layout);

// The cost text read back as money: with a comma the dots group thousands
// ("1.234,50"); without one the text is the plain decimal form that small
// and huge costs keep ("0.05"). nullopt when it is not an amount.
std::optional<Currency> ReceiptCostValue(std::string_view text);

}  // namespace kvt
