// The current delays of the 55 numbers over the latest draws: each number
// stands once, in the row of the draw of its latest exit and under its
// position there; the row's delay is the number's delay. With the text
// file and the printed table made from the grid's texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "statistics/statistics_draws.h"
#include "statistics/statistics_report.h"

namespace kvt {

class EasyPrint;

inline constexpr int kDelaysExamined = 300;

struct DelaysRow {
  std::int32_t delay = 0;
  std::array<int, 5> numbers{};  // 0: not shown in this row
};

// `draws` are the latest draws (at most 300), oldest first. Rows from the
// oldest draw that holds some number's latest exit down to the newest.
std::vector<DelaysRow> ComputeDelaysTable(const std::vector<StatDraw>& draws);

// The grid's texts: row 0 "Rit.", "", "1°" .. "5°"; then " 12", "", " 7" ...
StatGridTexts DelaysGridTexts(const std::vector<DelaysRow>& rows);

// The text file (CR LF lines, UTF-8 here, single-byte on disk).
std::string DelaysText(const StatGridTexts& grid, const std::string& version);
// Records the printed table on `doc`; the caller's EndDoc shows it.
void RecordDelaysPrint(EasyPrint& doc, const StatGridTexts& grid, const std::string& version);

}  // namespace kvt
