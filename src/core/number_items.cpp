/*
 * Turns text into checked whole numbers, and file bytes into lines. NumberItems moves one position
 * forward over its text: Next cuts the field there, has StrictNumber judge it, steps over one
 * delimiter, then rounds the value and tests its range. LineHoldsNumbers runs it over a line.
 * Reader and split lines are views, so the text given must outlive them.
 */
#include "core/number_items.h"

#include <cmath>

#include "core/numeric.h"
#include "core/text_file.h"

namespace kvt {

std::optional<double> StrictNumber(std::string_view t) {
  while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
  if (t.empty()) return std::nullopt;
  std::size_t i = 0;
  if (t[0] == '-' || t[0] == '+') ++i;
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digits = true;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  // A lone "-" or "." gets through the loop and is refused here, while "5." and ".5" pass.
  if (!digits) return std::nullopt;
  return Val(t);
}

bool NumberItems::AtEnd() {
  while (p_ < b_.size() && (IsBlank(b_[p_]) || IsLineEnd(b_[p_]))) ++p_;
  return p_ >= b_.size();
}

NumberItems::Got NumberItems::Next(long long lo, long long hi, long long& out) {
  if (AtEnd()) return Got::End;
  std::size_t start = p_;
  while (p_ < b_.size() && !IsBlank(b_[p_]) && b_[p_] != ',' && !IsLineEnd(b_[p_])) ++p_;
  auto v = StrictNumber(b_.substr(start, p_ - start));
  // Done before the checks, so a refused field is passed too and the next call reads the one after
  // it.
  SkipDelimiter();
  if (!v || !std::isfinite(*v) || std::fabs(*v) > 9e18) return Got::Bad;
  long long n = RoundHalfEven(*v);
  if (n < lo || n > hi) return Got::Bad;
  out = n;
  return Got::Value;
}

// Takes one comma at most: "1,,2" leaves an empty field, which Next reports as Bad.
void NumberItems::SkipDelimiter() {
  while (p_ < b_.size() && IsBlank(b_[p_])) ++p_;
  if (p_ < b_.size() && b_[p_] == ',') {
    ++p_;
  } else if (p_ < b_.size() && b_[p_] == '\r') {
    ++p_;
    if (p_ < b_.size() && b_[p_] == '\n') ++p_;
  } else if (p_ < b_.size() && b_[p_] == '\n') {
    ++p_;
  }
}

bool LineHoldsNumbers(std::string_view line, std::size_t count, long long lo, long long hi) {
  NumberItems in(line);
  long long v = 0;
  for (std::size_t k = 0; k < count; ++k)
    if (in.Next(lo, hi, v) != NumberItems::Got::Value) return false;
  // The comma after the last number is already skipped, so "1,2," still holds two numbers.
  return in.AtEnd();
}

std::vector<std::string_view> SplitFileLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // A final LF opens no further line: "a\r\n\nb\n" gives "a", "" and "b".
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    std::size_t stop = end;
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    lines.push_back(bytes.substr(start, stop - start));
    start = next;
  }
  return lines;
}

}  // namespace kvt
