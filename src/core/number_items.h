// Reading the numbers of the program's settings and calibration files: one
// number after the other, separated by blanks, commas and line ends, each
// taken strictly (a field that is not a number is refused, not read as 0).
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// A number field as the files hold it: an optional sign, digits, at most one
// point with digits. Anything else is not a number.
std::optional<double> StrictNumber(std::string_view t);

inline constexpr long long kLongMin = std::numeric_limits<std::int32_t>::min();
inline constexpr long long kLongMax = std::numeric_limits<std::int32_t>::max();
inline constexpr long long kIntMin = std::numeric_limits<std::int16_t>::min();
inline constexpr long long kIntMax = std::numeric_limits<std::int16_t>::max();

// Reads number items one after the other (blanks, commas and line ends
// between them), strictly: a field that is not a number fails.
class NumberItems {
 public:
  explicit NumberItems(std::string_view bytes) : b_(bytes) {}

  // Skips blanks and line ends; true when nothing but them is left.
  bool AtEnd();

  enum class Got { Value, End, Bad };
  // A whole number within [lo, hi] (rounded halves to even, as a conversion
  // to a whole variable does).
  Got Next(long long lo, long long hi, long long& out);

 private:
  void SkipDelimiter();
  std::string_view b_;
  std::size_t p_ = 0;
};

// Whether `line` holds exactly `count` whole numbers, each within [lo, hi].
bool LineHoldsNumbers(std::string_view line, std::size_t count, long long lo, long long hi);

// The lines of a file's bytes without their CR LF (or LF) ends.
std::vector<std::string_view> SplitFileLines(std::string_view bytes);

// Reads up to `places.size()` whole numbers in [lo, hi] from `line` into the
// places in order; stops at the first number missing or refused, leaving
// that place and the rest as they were. Returns how many were read.
template <typename T>
std::size_t ReadLineNumbers(std::string_view line, long long lo, long long hi, const std::vector<T*>& places) {
  NumberItems in(line);
  std::size_t n = 0;
  for (T* place : places) {
    long long v = 0;
    if (in.Next(lo, hi, v) != NumberItems::Got::Value) break;
    *place = static_cast<T>(v);
    ++n;
  }
  return n;
}

}  // namespace kvt
