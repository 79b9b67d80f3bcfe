// The search settings and the working archive built from them: every draw of
// the archive in use, a range of draws passing the day, weekday and month
// filters, or a personal archive.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/state/archive_state.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kSearchSettingsFile = "zemo\\Ricerca.txt";
inline constexpr int kSearchSettingsLines = 54;
inline constexpr int kPersonalArchiveMaxLines = 1000000;

// The year of each line of the archive `path` (index 0 empty, then line 1
// on), of at most `most` lines; `lines` counts them, one past `most` when the
// archive holds more; the date of the last line kept.
struct ArchiveYears {
  std::vector<std::string> years{std::string()};
  int lines = 0;
  std::string lastDate;
};
ArchiveYears ReadArchiveYears(const std::filesystem::path& path, int most);

// Writes the draws of FirstDraw..LastDraw that pass the filters to the
// working archive; ArchiveDrawCount := the draws written. AllDrawsChosen is
// not looked at. False when the working archive could not be written: the
// old one then stays whole and ArchiveDrawCount is its line count.
bool BuildWorkingArchive(ProgramState& s, const SearchSettings& settings);
// Every draw of the archive in use into the working archive.
bool BuildWorkingArchiveAll(ProgramState& s);

// The preview while the user chooses: writes nothing.
struct SelectionPreview {
  int count = 0;              // the range's draws before LastDraw that pass
  std::string firstDate;      // date of the first draw of the range
  std::string lastDateText;   // date text of the draw at LastDraw
  bool lastDrawRead = false;  // the archive holds a draw at LastDraw
};
SelectionPreview CountSelectedDraws(const ProgramState& s, const SearchSettings& settings);

// Copies zemo\<name>.cna into the working archive (at most 1,000,000 lines).
// An empty name does nothing; a name that is not a plain file name, or a
// missing file, leaves an empty working archive (the search window then
// writes every draw when it closes). False when the working archive could
// not be written: the old one then stays whole and ArchiveDrawCount is its
// line count. `notice` gets the words for the user when a line copied holds
// no draw (the statistics count it as a draw without numbers).
bool UsePersonalArchive(ProgramState& s, const std::string& name, std::string* notice = nullptr);

// The archive files of zemo\ that can be opened as personal archives (the
// working archive excluded), without ".cna", sorted without regard to case.
std::vector<std::string> ListPersonalArchives(const ProgramState& s);

inline constexpr int kOlderSearchSettingsLines = 50;  // the filters alone
// Why the bytes of zemo\Ricerca.txt do not read whole, in words (empty when
// they do): 54 ended lines, or the 50 of an older form that stored the
// filters alone; every filter 0 or 1, each choice -1, 0 or 1, the range's
// draws 0 or more. A line missing or of garbage in between is damage, not an
// older form.
std::string SearchSettingsDamage(const std::string& bytes);
std::string SearchSettingsDamage(const ProgramState& s);
// Reads zemo\Ricerca.txt into `settings` when it reads whole: as far as the
// values go (an older, shorter form leaves the rest as it was). A file that
// does not read whole changes nothing and gives its damage in words; a
// missing file changes nothing and gives none.
std::string LoadSearchSettings(const ProgramState& s, SearchSettings& settings);
// Writes the 54 lines of zemo\Ricerca.txt; false when it could not.
[[nodiscard]] bool SaveSearchSettings(const ProgramState& s, const SearchSettings& settings);
// The reading itself, over the file's bytes: it stops at the end of the
// bytes or at a value that is not a number, and what follows keeps its value.
void ReadSearchSettingsFrom(const std::string& bytes, SearchSettings& settings);

// Weekday of a calendar date, Monday 1 to Sunday 7.
int WeekdayOf(int day, int month, int year);

}  // namespace kvt
