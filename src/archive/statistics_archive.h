// The working archive as the statistics over it read it: the first lines of
// the file, one draw each. A line that holds no draw (a number missing, out
// of 1..55, repeated or out of order) keeps its place as a draw without
// numbers: the counts of draws and the delays still count it, no value comes
// out of it, and the reading says in words which line it was. Every window
// that reads the archive for statistics reads it here, tells the user those
// words and shows the figures of the other lines.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

struct StatisticsArchiveLine {
  std::array<std::uint8_t, 5> numbers{};  // ascending; all 0 for a damaged line
  bool damaged = false;
  std::string line;  // the line as it stands (its bytes, without the line end)
  // Characters 25 to 28 (the year of the date), as they stand.
  std::string Year() const { return line.size() > 24 ? line.substr(24, 4) : std::string(); }
};

struct StatisticsArchiveRead {
  std::vector<StatisticsArchiveLine> lines;  // file order, oldest first
  bool readable = true;  // false: the file is missing or could not be read
  long long damagedLines = 0;
  long long firstDamagedLine = 0;  // counted from 1
  // For the user, in Italian: the line that could not be read (and how many
  // more), or that the file could not be read; empty when all is well.
  std::string notice;
  bool Whole() const { return readable && damagedLines == 0; }
};

// The numbers of an archive line as every reader of the working archive
// takes them, by the start-up's rule: characters 1-2, 4-5, 7-8, 10-11 and
// 13-14 hold five different numbers 1..55 in ascending order. False, and
// `numbers` all 0, for a line that holds no draw.
bool DrawNumbersOfLine(std::string_view line, std::array<std::uint8_t, 5>& numbers);

// Reads at most `maxLines` lines (-1: all of them). `shownName` names the
// file in the notice ("zemo\archivio2.cna").
StatisticsArchiveRead ReadStatisticsArchive(const std::filesystem::path& path, std::string_view shownName,
                                            std::int64_t maxLines);

// The lines of `read` from line `first` + 1 on that hold a draw, in file
// order, for statistics that leave out a line holding none and go on with
// the others; `notice` then names the first one left out (and how many).
std::vector<const StatisticsArchiveLine*> DrawLinesFrom(const StatisticsArchiveRead& read, std::size_t first,
                                                        std::string_view shownName, std::string& notice);

// The words for line `lineNumber` (from 1) of `shownName` that holds no
// draw, with its text: counted as a draw without numbers, as the reading
// above does, left out by statistics that go on with the other draws, or
// where statistics that cannot go on without it had to stop; or, in the
// window of personal archives, shown as no draw, never marked nor saved.
// With `count` above 1, the first of that many such lines.
// WordsOnly: the line and the count alone, for a question that follows.
enum class DamagedLineEffect { CountedWithoutNumbers, LeftOut, EndsTheStatistics, NotShownAsDraw, WordsOnly };
// What the window of personal archives shows for such a line.
inline constexpr const char* kNoDrawRowText = "riga non valida";
std::string DamagedArchiveLineNotice(std::string_view shownName, long long lineNumber, std::string_view line,
                                     DamagedLineEffect effect, long long count = 1);

// The notice's title in the message box.
inline constexpr const char* kStatisticsArchiveTitle = "Archivio Estrazioni:";

class ShellHooks;
// Tells `notice` in the message box, unless it is empty or the very words
// last told (`told` keeps them): a window whose statistics follow the
// pointer from row to row tells a damaged archive once, not at every row.
void TellStatisticsArchiveNotice(ShellHooks& hooks, const std::string& notice, std::string& told);

}  // namespace kvt
