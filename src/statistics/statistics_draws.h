// The draws that the statistics windows read from an archive file: every
// line goes through the archive's own checks (the rule of
// `DrawNumbersOfLine`). By default a window either works on the whole run of
// draws it asked for or on none (a missing file or a bad line gives a message
// and no draws, never figures from part of the file); a window that can go
// on without a bad line asks for it to be left out and told.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/draw_line.h"

namespace kvt {

struct StatDraw {
  std::array<int, 5> numbers{};
  std::string date;  // characters 19 to 28 as they stand
};

struct StatDrawRead {
  std::vector<StatDraw> draws;  // file order, oldest first
  std::int64_t linesInFile = 0;  // lines looked at (up to maxLines)
  std::string error;             // Italian; empty when the read is whole
  // With `leaveOutDamaged`: the first line left out (and how many), in
  // words; empty when every line held a draw.
  std::string notice;
  bool Ok() const { return error.empty(); }
};

struct StatDrawReadOptions {
  // Lines read from the start of the file; -1 reads them all.
  std::int64_t maxLines = -1;
  // Only the most recent lines are kept; -1 keeps every one.
  std::int64_t keepLast = -1;
  // A line whose numbers stand three characters further on (a prefix before
  // the draw) is read there.
  bool acceptShifted = false;
  // A line that holds no draw is left out (and named in `notice`) instead of
  // ending the read.
  bool leaveOutDamaged = false;
};

// `shownName` names the file in the messages ("zemo\archivio2.cna").
StatDrawRead ReadStatisticsDraws(const std::filesystem::path& path, const std::string& shownName,
                                 const StatDrawReadOptions& options);

// The title of the message that tells a failed read.
inline constexpr const char* kStatArchiveErrorTitle = "Archivio Estrazioni:";

}  // namespace kvt
