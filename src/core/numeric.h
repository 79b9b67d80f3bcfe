// Number forms shared by the whole program: whole-number conversion with
// halves to even, integer division of rounded operands, fixed decimals with
// halves up, the money type and the Italian cost text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvt {

// Conversion to a whole number: nearest, halves to the even neighbour.
long long RoundHalfEven(double value);
// Integer division a \ b: both operands rounded first, then truncated toward
// zero. b rounded to 0 gives 0.
long long IntDiv(double a, double b);
// Int(x): the greatest whole number not above x.
long long IntPart(double value);
// Format(value, "0.00…"): fixed decimals, halves rounded up (away from zero),
// decided on the value's 15-significant-digit decimal text. "." separator.
std::string FormatFixed(double value, int decimals);
// The same for a single-precision value, decided on its 7-significant-digit
// text (0.7149644 gives 0.71).
std::string FormatFixedSingle(float value, int decimals);
// The shortest decimal text that reads back as the same single-precision
// value, "." separator, no exponent, no blank (162.39996f gives "162.39996").
std::string ShortestSingleText(float value);
// The same with the comma as decimal separator.
std::string FormatFixedComma(double value, int decimals);
// A number's text as the windows show it: the decimal point made the comma
// ("2526.00" shows "2526,00"); a figure cut right after its point shows
// its whole part alone ("100." shows "100"); any other text unchanged.
std::string WithDecimalComma(std::string text);

// Money: a signed 64-bit count of ten-thousandths.
struct Currency {
  std::int64_t tenThousandths = 0;
  static Currency FromDouble(double value);  // halves to even
  static Currency FromUnits(std::int64_t units) { return Currency{units * 10000}; }
  double ToDouble() const { return static_cast<double>(tenThousandths) / 10000.0; }
  friend bool operator==(Currency, Currency) = default;
};
// Multiplies with overflow detection; nullopt on overflow.
std::optional<Currency> MultiplyCurrency(Currency price, long long factor);
// The plain decimal text of a money value: "-" for negatives, no leading
// zero before the point, no trailing zeros, "0" for zero.
std::string CurrencyPlainText(Currency value);

// The Italian cost text of price × draws × count: dots between groups of
// three digits, a comma and two decimals cut (not rounded); under one with
// its "0" ("0,05"). Zero, a negative cost or ten or more integer digits: the
// plain text. Overflow: empty.
std::string FormatSystemCostText(Currency columnPrice, long long drawsToPlay, long long count);
// The same Italian form for an amount of any size ("1.263.000.000,00"), as
// the windows show sums of money beside one another; zero or a negative
// amount: the plain text.
std::string FormatMoneyText(Currency amount);

// A decimal number as people type it, in every box and cell that takes one:
// blanks around it, an optional minus, digits and at most one decimal sign,
// the comma or the point (the numeric keypad's key) alike: "0.40", ".4",
// "0,40" and "1.5" are what they look like. The value in units of
// 10^-decimals (decimals beyond those cut); nullopt for any other text (a
// letter, a second sign, no digit) or a value beyond 15 digits.
std::optional<std::int64_t> ParseTypedDecimal(std::string_view text, int decimals);
// The number at the start of a typed text, read as ParseTypedDecimal reads
// a whole one: what follows the number is left out ("50%" and "50 per
// cento" are 50, "60.25" is 60.25, "1.5.3" is 1.5); nullopt when the text,
// past its leading blanks, starts with no number ("%50", "abc", ",").
std::optional<std::int64_t> ParseLeadingTypedDecimal(std::string_view text, int decimals);
// What a key typed into such a box becomes: a digit stays itself; the comma
// or the point becomes the comma, once, where decimals are taken (`boxText`
// holding no decimal sign yet); anything else is refused (nullopt).
std::optional<char> TypedDecimalKey(char key, std::string_view boxText, bool takesDecimals);
// True for the two keys that people type as the decimal sign.
inline bool IsDecimalSignKey(char key) { return key == ',' || key == '.'; }

// Decimal text with dots between thousands ("3.478.761", "-1.000").
std::string GroupThousands(long long value);

}  // namespace kvt
