/*
 * Converts between a Draw and its fixed-column text line and judges what was read. Parsing never
 * fails: a field that is missing or not numeric becomes 0, and the checks are what turn such a
 * draw down. So a caller parses first and then picks the check, with or without the date.
 */
#include "archive/draw_line.h"

#include <cstdio>

namespace kvt {

std::string FormatDrawLine(const Draw& d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%02d-%02d-%02d    %02d-%02d-%04d", d.numbers[0],
                d.numbers[1], d.numbers[2], d.numbers[3], d.numbers[4], d.day, d.month, d.year);
  return buf;
}

namespace {
// Val of a fixed field: digits after optional blanks; anything else stops it.
int FieldValue(std::string_view line, std::size_t start, std::size_t len) {
  // substr throws when start lies beyond the end, so a short line must leave here.
  if (start >= line.size()) return 0;
  std::string_view f = line.substr(start, len);
  int v = 0;
  std::size_t i = 0;
  while (i < f.size() && f[i] == ' ') ++i;
  bool neg = false;
  if (i < f.size() && (f[i] == '-' || f[i] == '+')) neg = f[i++] == '-';
  // No overflow is possible, since the callers ask for at most four characters.
  for (; i < f.size() && f[i] >= '0' && f[i] <= '9'; ++i) v = v * 10 + (f[i] - '0');
  return neg ? -v : v;
}
}  // namespace

Draw ParseDrawLine(std::string_view line) {
  Draw d;
  for (int i = 0; i < 5; ++i) d.numbers[i] = FieldValue(line, static_cast<std::size_t>(i * 3), 2);
  d.day = FieldValue(line, 18, 2);
  d.month = FieldValue(line, 21, 2);
  d.year = FieldValue(line, 24, 4);
  return d;
}

bool IsValidDate(int day, int month, int year) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int dim = kDays[month - 1];
  // 1900 is no leap year, 2000 is one: a century must divide by 400.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && leap) dim = 29;
  return day <= dim;
}

bool HasDrawNumbers(const Draw& d) {
  for (int i = 0; i < 5; ++i) {
    if (d.numbers[i] < 1 || d.numbers[i] > 55) return false;
    // Comparing with the left neighbour rules out repeats as well as disorder: 03-17-17 stops at
    // the second 17.
    if (i > 0 && d.numbers[i] <= d.numbers[i - 1]) return false;
  }
  return true;
}

bool IsValidDraw(const Draw& d) { return HasDrawNumbers(d) && IsValidDate(d.day, d.month, d.year); }

bool DrawLineDateReads(std::string_view line, const Draw& parsed) {
  if (!IsValidDate(parsed.day, parsed.month, parsed.year)) return false;
  const std::string_view date = line.size() > 18 ? line.substr(18, 10) : std::string_view();
  for (unsigned char c : date)
    if (c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) return false;
  return true;
}

}  // namespace kvt
