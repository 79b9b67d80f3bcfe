/*
 * Rounds, formats and parses numbers, with money held as whole ten-thousandths. The fixed-decimal
 * formatters round on decimal text through RoundDecimalText and add the sign afterwards. Money
 * goes through overflow-checked products, then to plain or grouped text. Typed text is parsed into
 * scaled integers without passing through floating point. No function keeps state between calls.
 */
#include "core/numeric.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kvt {

long long RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  double r = std::nearbyint(value);  // default rounding mode: to nearest even
  double diff = value - std::floor(value);
  // An exact half is settled here by the parity of the floor, whatever rounding mode is set: 2.5
  // has floor 2, even, and gives 2; -2.5 has floor -3, odd, and gives -2.
  if (diff == 0.5) {
    double f = std::floor(value);
    r = (std::fmod(f, 2.0) == 0.0) ? f : f + 1.0;
  }
  // Beyond the range of long long the conversion is undefined: the nearest end.
  if (r >= 9223372036854775808.0) return std::numeric_limits<long long>::max();
  if (r < -9223372036854775808.0) return std::numeric_limits<long long>::min();
  return static_cast<long long>(r);
}

long long IntDiv(double a, double b) {
  long long ia = RoundHalfEven(a);
  long long ib = RoundHalfEven(b);
  if (ib == 0) return 0;
  return ia / ib;
}

long long IntPart(double value) { return static_cast<long long>(std::floor(value)); }

namespace {

// Rounds the decimal text of |value| (`significant` digits) half up at
// `decimals` places; returns digits with a point.
std::string RoundDecimalText(double absValue, int decimals, int significant = 15) {
  char buf[64];
  // Printing to a fixed count of significant digits first absorbs binary error: a double just
  // under 2.345 prints as 2.34500000000000, so two decimals give 2.35.
  std::snprintf(buf, sizeof buf, "%.*e", significant - 1, absValue);
  // buf: d.ddd…e±XX
  std::string mant;
  mant.push_back(buf[0]);
  for (int i = 2; i < significant + 1; ++i) mant.push_back(buf[i]);
  int exp = std::atoi(buf + significant + 2);
  // value = 0.mant × 10^(exp+1)
  int intDigits = exp + 1;
  std::string digits = mant;
  // Position (in digits) of the first dropped digit.
  int keep = intDigits + decimals;
  std::string intPart, frac;
  // Even the first significant digit lies beyond the place after the last one kept, so the result
  // is zero: 0.004 at one decimal has intDigits -2 and keep -1.
  if (keep < 0) {
    digits = "0";
    intDigits = 1;
  } else if (keep < static_cast<int>(digits.size())) {
    bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      int i = keep - 1;
      while (i >= 0) {
        if (digits[i] == '9') {
          digits[i] = '0';
          --i;
        } else {
          ++digits[i];
          break;
        }
      }
      // The carry ran out of digits: 9.996 at two decimals keeps "999", turns it to "000" and
      // becomes "1000" with two whole digits, so "10.00". With keep 0 the inserted 1 is the whole
      // result: 0.05 at one decimal gives "0.1".
      if (i < 0) {
        digits.insert(digits.begin(), '1');
        ++intDigits;
      }
    }
    if (digits.empty()) {
      digits = "0";
      intDigits = 1;
    }
  }
  // Lay out digits with intDigits before the point.
  if (intDigits <= 0) {
    intPart = "0";
    // The zeros between the point and the first digit are not in the mantissa: 0.0123 has
    // intDigits -1, so one zero goes before "123".
    frac = std::string(-intDigits, '0') + digits;
  } else {
    while (static_cast<int>(digits.size()) < intDigits) digits.push_back('0');
    intPart = digits.substr(0, intDigits);
    frac = digits.substr(intDigits);
  }
  while (static_cast<int>(frac.size()) < decimals) frac.push_back('0');
  frac.resize(decimals);
  std::size_t nz = intPart.find_first_not_of('0');
  intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
  return decimals > 0 ? intPart + "." + frac : intPart;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
  if (std::isnan(value)) value = 0;
  std::string body = RoundDecimalText(std::fabs(value), decimals);
  // A value rounded away to nothing loses its minus: -0.004 at two decimals is "0.00".
  bool zero = body.find_first_not_of("0.") == std::string::npos;
  return (value < 0 && !zero ? "-" : "") + body;
}

std::string FormatFixedSingle(float value, int decimals) {
  if (std::isnan(value)) value = 0;
  // At 15 digits the widened value would show the single's own error: 0.145f is about 0.144999996
  // and would give 0.14, but its 7 digits read 0.1450000 and give 0.15.
  std::string body = RoundDecimalText(std::fabs(static_cast<double>(value)), decimals, 7);
  bool zero = body.find_first_not_of("0.") == std::string::npos;
  return (value < 0 && !zero ? "-" : "") + body;
}

std::string ShortestSingleText(float value) {
  // Without this, to_chars would write "inf" or "nan" as the figure.
  if (!std::isfinite(value)) value = 0;
  char digits[64];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  return std::string(digits, end);
}

std::string FormatFixedComma(double value, int decimals) { return WithDecimalComma(FormatFixed(value, decimals)); }

std::string WithDecimalComma(std::string text) {
  for (char& c : text)
    if (c == '.') c = ',';
  // A figure cut to its field right after its separator ("118." of 118.33)
  // shows its whole part alone, never a dangling comma.
  const std::size_t end = text.find_last_not_of(' ');
  // The comma goes only when a digit stands before it and nothing but blanks, signs and digits
  // precede it. In "1.118." the first comma is not the last one, so the text keeps both; blanks
  // after an erased comma stay.
  if (end != std::string::npos && end > 0 && text[end] == ',' &&
      std::isdigit(static_cast<unsigned char>(text[end - 1])) &&
      text.find_first_not_of(" +-0123456789", 0) == end)
    text.erase(end, 1);
  return text;
}

Currency Currency::FromDouble(double value) {
  return Currency{static_cast<std::int64_t>(RoundHalfEven(value * 10000.0))};
}

std::optional<Currency> MultiplyCurrency(Currency price, long long factor) {
  std::int64_t out;
  // The factor is a plain count, not scaled, so the product is still in ten-thousandths.
  if (__builtin_mul_overflow(price.tenThousandths, static_cast<std::int64_t>(factor), &out))
    return std::nullopt;
  return Currency{out};
}

std::string CurrencyPlainText(Currency value) {
  std::int64_t v = value.tenThousandths;
  if (v == 0) return "0";
  bool neg = v < 0;
  // Magnitude as unsigned to survive the minimum value.
  std::uint64_t m = neg ? (0 - static_cast<std::uint64_t>(v)) : static_cast<std::uint64_t>(v);
  std::uint64_t ip = m / 10000, fp = m % 10000;
  std::string s = neg ? "-" : "";
  if (ip > 0) s += std::to_string(ip);
  if (fp > 0) {
    char buf[8];
    // Padding to four digits keeps the zeros after the point: 10500 has fp 500, written "0500" and
    // trimmed to "05", so "1.05".
    std::snprintf(buf, sizeof buf, "%04llu", static_cast<unsigned long long>(fp));
    std::string f = buf;
    while (!f.empty() && f.back() == '0') f.pop_back();
    s += "." + f;
  }
  return s;
}

std::string GroupThousands(long long value) {
  bool neg = value < 0;
  std::string d = std::to_string(neg ? -value : value);
  std::string out;
  int n = static_cast<int>(d.size());
  for (int i = 0; i < n; ++i) {
    // A dot goes where the digits left are a multiple of three: for "3478761" before indexes 1 and
    // 4.
    if (i > 0 && (n - i) % 3 == 0) out.push_back('.');
    out.push_back(d[i]);
  }
  return neg ? "-" + out : out;
}

std::string FormatMoneyText(Currency amount) {
  std::string plain = CurrencyPlainText(amount);
  if (amount.tenThousandths <= 0) return plain;
  const std::int64_t units = amount.tenThousandths / 10000;
  // Adding 10000 puts a 1 in front that holds the leading zeros: 500 becomes "10500", and the two
  // characters after the 1 are "05".
  std::string dec = std::to_string(amount.tenThousandths % 10000 + 10000).substr(1, 2);  // cut, not rounded
  return GroupThousands(units) + "," + dec;
}

std::string FormatSystemCostText(Currency columnPrice, long long drawsToPlay, long long count) {
  // The two products are checked one by one, so an overflow in the first gives the empty text even
  // when count is 0.
  auto a = MultiplyCurrency(columnPrice, drawsToPlay);
  if (!a) return "";
  auto cost = MultiplyCurrency(*a, count);
  if (!cost) return "";
  // Ten integer digits or more: the plain text. A cost under one keeps its
  // "0" ("0,05", not ".05"), as every amount printed.
  if (cost->tenThousandths >= 1000000000LL * 10000) return CurrencyPlainText(*cost);
  return FormatMoneyText(*cost);
}

std::optional<std::int64_t> ParseTypedDecimal(std::string_view text, int decimals) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  const bool negative = !text.empty() && text.front() == '-';
  // The sign is kept apart because whole is 0 in "-0.4" and could not carry it. Blanks were
  // trimmed before it, so "- 4" is refused in the loop.
  if (negative) text.remove_prefix(1);
  std::int64_t whole = 0, fraction = 0;
  int wholeDigits = 0, fractionDigits = 0;
  bool sign = false;
  for (char c : text) {
    if (c == ',' || c == '.') {
      if (sign) return std::nullopt;
      sign = true;
    } else if (c >= '0' && c <= '9') {
      if (!sign) {
        // whole is tested before the new digit joins it, so a run of zeros alone may exceed 15
        // digits.
        if (++wholeDigits > 15 && whole > 0) return std::nullopt;
        whole = whole * 10 + (c - '0');
      } else if (fractionDigits < decimals) {
        fraction = fraction * 10 + (c - '0');
        ++fractionDigits;
      }
    } else {
      return std::nullopt;
    }
  }
  if (wholeDigits == 0 && fractionDigits == 0) return std::nullopt;
  // Short fractions are filled up to the scale: "1.5" with two decimals has fraction 5, made 50,
  // and gives 1 * 100 + 50 = 150.
  for (int i = fractionDigits; i < decimals; ++i) fraction *= 10;
  std::int64_t unit = 1;
  for (int i = 0; i < decimals; ++i) unit *= 10;
  const std::int64_t value = whole * unit + fraction;
  return negative ? -value : value;
}

std::optional<std::int64_t> ParseLeadingTypedDecimal(std::string_view text, int decimals) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::size_t end = i;
  if (end < text.size() && text[end] == '-') ++end;
  bool sign = false;
  // Only finds where the number stops; a second decimal sign ends it, so "1.5.3" passes on "1.5".
  // A text such as "%50" passes on an empty piece, which ParseTypedDecimal refuses.
  while (end < text.size()) {
    const char c = text[end];
    if (c >= '0' && c <= '9') {
      ++end;
    } else if ((c == ',' || c == '.') && !sign) {
      sign = true;
      ++end;
    } else {
      break;
    }
  }
  return ParseTypedDecimal(text.substr(i, end - i), decimals);
}

std::optional<char> TypedDecimalKey(char key, std::string_view boxText, bool takesDecimals) {
  if (key >= '0' && key <= '9') return key;
  if (!IsDecimalSignKey(key) || !takesDecimals) return std::nullopt;
  // Looks for both signs, since a text already in the box may hold a point although this function
  // gives only commas.
  if (boxText.find_first_of(",.") != std::string_view::npos) return std::nullopt;
  return ',';
}

}  // namespace kvt
