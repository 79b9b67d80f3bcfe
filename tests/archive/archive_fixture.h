// A program folder in the temporary directory with zemo\ and kvt\, and
// helpers that write draw archives for the archive tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "archive/draw_line.h"
#include "archive/search_settings.h"
#include "core/program_state.h"
#include "../support/temp_home.h"

namespace kvt::testing_archive {

// The fixture's paths use "/", the program's constants "\\".
inline std::string P(const char* path) {
  std::string s(path);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

namespace fs = std::filesystem;

// A program folder of the test's own with zemo\ and kvt\.
struct TempHome {
  kvt::testing::TempHome folder;
  ProgramState s;
  TempHome() {
    s.home = folder.path();
    fs::create_directories(s.home / "zemo");
    fs::create_directories(s.home / "kvt");
  }
  fs::path File(const std::string& rel) const { return s.home / rel; }
  void WriteBytes(const std::string& rel, const std::string& bytes) const {
    std::ofstream(File(rel), std::ios::binary) << bytes;
  }
  void WriteLines(const std::string& rel, const std::vector<std::string>& lines) const {
    std::string b;
    for (const auto& l : lines) b += l + "\r\n";
    WriteBytes(rel, b);
  }
  std::string ReadBytes(const std::string& rel) const {
    std::ifstream in(File(rel), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::vector<std::string> ReadLines(const std::string& rel) const {
    std::vector<std::string> out;
    std::string b = ReadBytes(rel);
    std::size_t p = 0;
    while (p < b.size()) {
      std::size_t e = b.find("\r\n", p);
      if (e == std::string::npos) e = b.size();
      out.push_back(b.substr(p, e - p));
      p = e + 2;
    }
    return out;
  }
};

// Day-by-day dates from a start date.
inline void NextDay(int& d, int& m, int& y) {
  ++d;
  if (!IsValidDate(d, m, y)) {
    d = 1;
    if (++m > 12) {
      m = 1;
      ++y;
    }
  }
}

// `count` pseudo-random draws, one a day from 1 January 2000.
inline std::vector<Draw> MakeDraws(int count, unsigned seed = 12345) {
  std::vector<Draw> out;
  out.reserve(static_cast<std::size_t>(count));
  unsigned x = seed;
  int d = 1, m = 1, y = 2000;
  for (int i = 0; i < count; ++i) {
    bool used[56] = {};
    Draw dr;
    for (int k = 0; k < 5; ++k) {
      int n;
      do {
        x = x * 1103515245u + 12345u;
        n = static_cast<int>((x >> 16) % 55) + 1;
      } while (used[n]);
      used[n] = true;
    }
    int k = 0;
    for (int n = 1; n <= 55; ++n)
      if (used[n]) dr.numbers[k++] = n;
    dr.day = d;
    dr.month = m;
    dr.year = y;
    out.push_back(dr);
    NextDay(d, m, y);
  }
  return out;
}

inline std::vector<std::string> Lines(const std::vector<Draw>& draws) {
  std::vector<std::string> l;
  for (const auto& d : draws) l.push_back(FormatDrawLine(d));
  return l;
}

// An archive file of 120 draws, damaged one way: a draw of four numbers on
// line 100, a line of garbage there, or the file cut short in the middle of
// line 49. `line` is the line that holds no draw, `text` that line.
struct DamagedArchiveCase {
  const char* what;
  std::string bytes;
  long long line;
  std::string text;
  long long rows;  // the lines the file has
};
inline std::vector<DamagedArchiveCase> DamagedArchiveCases() {
  const std::vector<std::string> lines = Lines(MakeDraws(120));
  const auto join = [](const std::vector<std::string>& l, std::size_t n) {
    std::string b;
    for (std::size_t i = 0; i < n; ++i) b += l[i] + "\r\n";
    return b;
  };
  std::vector<DamagedArchiveCase> cases;
  std::vector<std::string> four = lines;
  four[99] = lines[99].substr(0, 11) + lines[99].substr(14);  // the fifth number gone, the date moved up
  cases.push_back({"a draw of four numbers", join(four, four.size()), 100, four[99], 120});
  std::vector<std::string> garbage = lines;
  garbage[99] = "x 7 ?? zz";
  cases.push_back({"a line of garbage", join(garbage, garbage.size()), 100, garbage[99], 120});
  cases.push_back({"cut in the middle of a line", join(lines, 48) + lines[48].substr(0, 12), 49,
                   lines[48].substr(0, 12), 49});
  return cases;
}

// A personal archive of 200 draws cut to its first 5,000 bytes: 166 whole
// lines, and line 167 ends inside its date ("07-08-17-21-48    15", no line
// end). The working archive's readers count its numbers; a personal
// archive, which shows the date of each row, holds no draw there.
inline DamagedArchiveCase CutInsideTheLastDateCase() {
  std::vector<std::string> lines = Lines(MakeDraws(200));
  lines[166] = "07-08-17-21-48" + lines[166].substr(14);  // the draw of the sample archive's line 167
  std::string whole;
  for (const std::string& l : lines) whole += l + "\r\n";
  const std::string bytes = whole.substr(0, 5000);
  return {"cut inside the last line's date", bytes, 167, bytes.substr(bytes.rfind('\n') + 1), 167};
}

// Search settings with a choice of every kind: months 1, 3 and 5, the even
// days, weekday 3 off, the draws 100..900 chosen.
inline SearchSettings SampleSearchSettings() {
  SearchSettings saved;
  for (int m = 1; m <= 12; ++m) saved.MonthOn[m] = m == 1 || m == 3 || m == 5;
  for (int d = 1; d <= 31; ++d) saved.DayOn[d] = d % 2 == 0;
  saved.WeekdayOn[3] = false;
  saved.SelectionChosen = true;
  saved.FirstDraw = 100;
  saved.LastDraw = 900;
  return saved;
}

}  // namespace kvt::testing_archive
