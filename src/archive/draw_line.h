// One draw of the archive: "03-17-22-41-55    12-05-2021" (28 characters).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvt {

struct Draw {
  std::array<int, 5> numbers{};  // ascending, 1..55
  int day = 0, month = 0, year = 0;
  friend bool operator==(const Draw&, const Draw&) = default;
};

constexpr int kDrawLineLength = 28;

// The 28-character line (without line end).
std::string FormatDrawLine(const Draw& d);

// Reads a line as the archive readers do: the numbers from columns 1-2, 4-5,
// 7-8, 10-11, 13-14, the date from 19-28; an empty or non-numeric pair is 0.
Draw ParseDrawLine(std::string_view line);

// Five numbers 1 to 55, ascending and distinct: what a draw brings out,
// whatever its date. Readers that use no date check this alone.
bool HasDrawNumbers(const Draw& d);
// Those numbers and a real calendar date.
bool IsValidDraw(const Draw& d);
bool IsValidDate(int day, int month, int year);
// The line's date is a real calendar date, and its ten characters hold no
// control byte nor a byte Windows-1252 leaves undefined (a date
// "1\x81-04-2021" would read as the 1st): the date rule of every reader
// that tells impossible dates.
bool DrawLineDateReads(std::string_view line, const Draw& parsed);

}  // namespace kvt
