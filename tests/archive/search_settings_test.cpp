/*
 * Builds the working archive zemo/archivio2.cna from zemo/archivio.cna under sets of filters and
 * draw ranges, and saves and reloads those settings in zemo/Ricerca.txt. Each test works in its
 * own TempHome, writes its input files first, then passes the home's state `h.s` to the routine
 * under test. Results are read back from disk and, for the builds, compared with ArchiveDrawCount,
 * because file and count have to agree. Lines are sliced at fixed columns: 14 characters of
 * numbers, 4 spaces, and the date from column 18 to 28.
 */
#include "archive/search_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "archive/archive_files.h"
#include "archive_fixture.h"
#include "../support/file_lines.h"
#include "core/safe_file.h"
#include "core/scoped_hook.h"
#include "core/user_files.h"

namespace kvt {
namespace {

using testing_archive::TempHome;

// One draw a day from `from` to `to` (inclusive), skipping the dates listed.
std::vector<std::string> DailyLines(Draw from, const Draw& to, std::vector<std::string> skip = {}) {
  std::vector<std::string> out;
  int i = 0;
  // The loop ends only on meeting `to` exactly, so `to` must be a real date on or after `from`. A
  // skipped day still advances `i`, so the numbers of later days do not depend on the skip list.
  for (Draw d = from;; testing_archive::NextDay(d.day, d.month, d.year), ++i) {
    // The five numbers stay ascending and within 55 for every `i`: day 0 gives 1, 2, 3, 4, 6 and
    // day 49 gives 50, 51, 52, 53, 55.
    d.numbers = {1 + i % 50, 2 + i % 50, 3 + i % 50, 4 + i % 50, 6 + i % 50};
    std::string line = FormatDrawLine(d);
    bool skipped = false;
    for (const auto& s : skip) skipped = skipped || line.substr(18) == s;
    if (!skipped) out.push_back(line);
    if (d.day == to.day && d.month == to.month && d.year == to.year) break;
  }
  return out;
}

// Relies on a new SearchSettings having its month, day and weekday filters on; a test then turns
// off what it needs. Both ends of the range are 1-based line positions in the archive.
SearchSettings NoFilter(int first, int last) {
  SearchSettings st;
  st.SelectionChosen = true;
  st.FirstDraw = first;
  st.LastDraw = last;
  return st;
}

std::vector<std::string> Dates(const std::vector<std::string>& lines) {
  std::vector<std::string> d;
  // substr throws on a line shorter than 18 characters, so tests with lines such as "xx" compare
  // whole lines instead.
  for (const auto& l : lines) d.push_back(l.substr(18));
  return d;
}

TEST(WorkingArchive, OnlyGiornoThirtyOneKeepsTheThirtyFirstDrawOfEachMonth) {
  TempHome h;
  // January whole, February 28 draws, March without the 15th (30 draws).
  h.WriteLines("zemo/archivio.cna", DailyLines({{}, 1, 1, 2021}, {{}, 31, 3, 2021}, {"15-03-2021"}));
  SearchSettings st = NoFilter(1, 1000);
  st.DayOn.Fill(false);
  st.DayOn[31] = true;
  ASSERT_TRUE(BuildWorkingArchive(h.s, st));
  // The build takes DayOn as the position of a draw within its month, not as the date. With 15-03
  // absent, 31-03 is the 30th draw of March and is dropped, while 31-01 really is the 31st of
  // January.
  EXPECT_EQ(Dates(h.ReadLines("zemo/archivio2.cna")), std::vector<std::string>{"31-01-2021"});
  EXPECT_EQ(h.s.archive.ArchiveDrawCount, 1);
  // The preview goes by the day of the month and leaves out the range's end.
  EXPECT_EQ(CountSelectedDraws(h.s, st).count, 2);  // 31-01 and 31-03
  // The archive has 31 + 28 + 30 = 89 lines, so this range ends exactly on 31-03. With 1000 the
  // end lay past the file and nothing was left out.
  st.LastDraw = 89;  // 31-03 ends the range and is not counted
  EXPECT_EQ(CountSelectedDraws(h.s, st).count, 1);
}

TEST(WorkingArchive, EveryFilterSetCopiesTheRangeCutToTwentyEightCharacters) {
  TempHome h;
  auto lines = DailyLines({{}, 20, 12, 2020}, {{}, 10, 1, 2021});
  // Text after the date must not reach the working archive: the expected copy of this line is cut
  // back to 28 characters below, while the other lines are already that long.
  lines[3] += " trailing text";
  h.WriteLines("zemo/archivio.cna", lines);
  lines[3].resize(28);
  const int n = static_cast<int>(lines.size());
  ASSERT_TRUE(BuildWorkingArchive(h.s, NoFilter(1, n)));
  EXPECT_EQ(h.ReadLines("zemo/archivio2.cna"), lines);
  EXPECT_EQ(h.s.archive.ArchiveDrawCount, n);
  SelectionPreview p = CountSelectedDraws(h.s, NoFilter(1, n));
  // The range ends on a line that exists, so the preview counts one draw fewer than the build
  // copies: 12 December days plus 10 January days make n = 22, and the preview says 21.
  EXPECT_EQ(p.count + 1, n);
  EXPECT_EQ(p.firstDate, "20-12-2020");
  EXPECT_EQ(p.lastDateText, "10-01-2021");

  struct Range { int first, last; std::size_t count; const char* firstDate; } ranges[] = {
      {0, 3, 3, "20-12-2020"},   // FirstDraw 0 starts at the first draw
      {5, n + 50, static_cast<std::size_t>(n - 4), "24-12-2020"},  // to the end of the file
      {6, 5, 0, nullptr},        // nothing
  };
  for (const auto& r : ranges) {
    ASSERT_TRUE(BuildWorkingArchive(h.s, NoFilter(r.first, r.last)));
    auto got = h.ReadLines("zemo/archivio2.cna");
    EXPECT_EQ(got.size(), r.count) << r.first << ".." << r.last;
    EXPECT_EQ(h.s.archive.ArchiveDrawCount, static_cast<int>(r.count));
    if (r.firstDate) {
      EXPECT_EQ(got.at(0).substr(18), r.firstDate);
    }
  }
  // Every draw, whatever the settings.
  ASSERT_TRUE(BuildWorkingArchiveAll(h.s));
  EXPECT_EQ(h.ReadLines("zemo/archivio2.cna"), lines);
  EXPECT_EQ(h.s.archive.ArchiveDrawCount, n);
}

TEST(WorkingArchive, GiornoOneOfARangeStartingInsideAMonth) {
  TempHome h;
  h.WriteLines("zemo/archivio.cna", DailyLines({{}, 1, 1, 2021}, {{}, 28, 2, 2021}));
  SearchSettings st = NoFilter(10, 59);  // 10 January .. 28 February
  st.DayOn.Fill(false);
  st.DayOn[1] = true;
  BuildWorkingArchive(h.s, st);
  EXPECT_EQ(Dates(h.ReadLines("zemo/archivio2.cna")),
            (std::vector<std::string>{"10-01-2021", "01-02-2021"}));
  EXPECT_EQ(CountSelectedDraws(h.s, st).count, 1);  // only the draw dated the 1st
}

TEST(WorkingArchive, WeekdayAndMonthFilters) {
  TempHome h;
  auto lines = DailyLines({{}, 25, 2, 2021}, {{}, 3, 3, 2021});
  // Index 4 puts the odd line between 28-02 and 01-03. Having no weekday, it passes the weekday
  // filter, but its month can still be read, so clearing MonthOn[2] removes it.
  lines.insert(lines.begin() + 4, "01-02-03-04-05    31-02-2021");  // not a calendar date
  h.WriteLines("zemo/archivio.cna", lines);
  SearchSettings st = NoFilter(1, 100);
  st.WeekdayOn.Fill(false);
  st.WeekdayOn[1] = true;  // Mondays: 1 March 2021
  BuildWorkingArchive(h.s, st);
  EXPECT_EQ(Dates(h.ReadLines("zemo/archivio2.cna")),
            (std::vector<std::string>{"31-02-2021", "01-03-2021"}));
  st.MonthOn[2] = false;  // the month filter still applies to the odd date
  BuildWorkingArchive(h.s, st);
  EXPECT_EQ(Dates(h.ReadLines("zemo/archivio2.cna")), std::vector<std::string>{"01-03-2021"});

  // Weekdays are numbered from Monday = 1 to Sunday = 7, the same indexes WeekdayOn uses. The
  // samples include a leap day and a date in 2000.
  EXPECT_EQ(WeekdayOf(12, 5, 2021), 3);  // a Wednesday
  EXPECT_EQ(WeekdayOf(1, 1, 2000), 6);
  EXPECT_EQ(WeekdayOf(29, 2, 2024), 4);
  EXPECT_EQ(WeekdayOf(3, 3, 2021), 3);
}

TEST(WorkingArchive, BadLinesAreCopiedAndNeverCrashTheFilters) {
  TempHome h;
  h.WriteLines("zemo/archivio.cna", {"", "xx", "01-02-03-04-05    ab-cd-efgh", "99-02-03-04-05    01-13-2021",
                                     "01-02-03-04-05    05-01-2021"});
  SearchSettings st = NoFilter(1, 10);
  // Just the last line has a readable January date, so it alone is filtered out. Month 13, letters
  // and short lines match no filter entry and are kept, which leaves 4 of the 5 lines.
  st.MonthOn[1] = false;
  BuildWorkingArchive(h.s, st);
  EXPECT_EQ(h.ReadLines("zemo/archivio2.cna"),
            (std::vector<std::string>{"", "xx", "01-02-03-04-05    ab-cd-efgh",
                                      "99-02-03-04-05    01-13-2021"}));
  EXPECT_EQ(CountSelectedDraws(h.s, st).count, 4);
}

TEST(WorkingArchive, AFailedWriteKeepsTheOldWorkingArchive) {
  TempHome h;
  h.WriteLines("zemo/archivio.cna", DailyLines({{}, 1, 1, 2021}, {{}, 31, 1, 2021}));
  h.WriteLines("zemo/archivio2.cna", {"old 1", "old 2"});
  {
    // The hook is confined to this block, so the checks after it run without the simulated full
    // disk. Both builds have to report the failure through their return value.
    ScopedHook diskFull(SimulateDiskFullAfter, 100LL);
    EXPECT_FALSE(BuildWorkingArchive(h.s, NoFilter(1, 31)));
    EXPECT_FALSE(BuildWorkingArchiveAll(h.s));
  }
  EXPECT_EQ(h.ReadLines("zemo/archivio2.cna"), (std::vector<std::string>{"old 1", "old 2"}));
  // The count describes the file still on disk, with its two old lines, and not the 31 draws that
  // could not be written.
  EXPECT_EQ(h.s.archive.ArchiveDrawCount, 2);
}

TEST(WorkingArchive, MissingArchiveInUseLeavesAnEmptyWorkingArchive) {
  TempHome h;
  h.WriteLines("zemo/archivio2.cna", {"old"});
  // An absent source counts as an archive of no draws: the build succeeds and replaces the old
  // content, so no stale draws remain in use.
  EXPECT_TRUE(BuildWorkingArchive(h.s, NoFilter(1, 10)));
  EXPECT_EQ(h.ReadBytes("zemo/archivio2.cna"), "");
  EXPECT_EQ(h.s.archive.ArchiveDrawCount, 0);
  SelectionPreview p = CountSelectedDraws(h.s, NoFilter(1, 10));
  EXPECT_EQ(p.count, 0);
  EXPECT_EQ(p.firstDate, "");
}

TEST(WorkingArchive, PreviewLastDateWhenTheRangeEndsPastTheArchive) {
  TempHome h;
  h.WriteLines("zemo/archivio.cna", DailyLines({{}, 1, 1, 2021}, {{}, 5, 1, 2021}));
  // The last date depends on where the range starts. Starting inside the five draws and ending
  // past them gives no date, while starting past them gives the archive's final date together with
  // a count of 0.
  EXPECT_EQ(CountSelectedDraws(h.s, NoFilter(2, 50)).lastDateText, "");
  EXPECT_EQ(CountSelectedDraws(h.s, NoFilter(8, 50)).lastDateText, "05-01-2021");
  EXPECT_EQ(CountSelectedDraws(h.s, NoFilter(8, 50)).count, 0);
}

TEST(PersonalArchives, CopiesListsAndRefusesBadNames) {
  TempHome h;
  h.WriteLines("zemo/Mio.CNA", {"01-02-03-04-05    01-01-2021 extra", "02-03-04-05-06    02-01-2021"});
  h.WriteLines("zemo/archivio.cna", {});
  h.WriteLines("zemo/arch1300.cna", {});
  h.WriteLines("zemo/archivio2.cna", {"old"});
  h.WriteLines("zemo/note.txt", {});
  h.WriteLines("zemo/xcna", {});
  std::filesystem::create_directories(h.File("zemo/cartella.cna"));
  // The extension matches in either case and the order ignores case, otherwise "Mio" would sort
  // before "arch1300". The working archive itself, the folder cartella.cna and xcna, which has no
  // dot, are left out.
  EXPECT_EQ(ListPersonalArchives(h.s), (std::vector<std::string>{"arch1300", "archivio", "Mio"}));

  UsePersonalArchive(h.s, "");  // nothing
  EXPECT_EQ(h.ReadLines("zemo/archivio2.cna"), std::vector<std::string>{"old"});
  UsePersonalArchive(h.s, "mio");  // found without regard to case
  EXPECT_EQ(h.ReadLines("zemo/archivio2.cna"),
            (std::vector<std::string>{"01-02-03-04-05    01-01-2021", "02-03-04-05-06    02-01-2021"}));
  EXPECT_EQ(h.s.archive.ArchiveDrawCount, 2);
  // A name that is not found or that contains a path empties the working archive instead of
  // keeping the previous one. "../zemo/Mio" is refused although, followed as a path, it would lead
  // to an existing file.
  for (const char* bad : {"manca", "../zemo/Mio", "a/b"}) {
    UsePersonalArchive(h.s, bad);
    EXPECT_EQ(h.ReadBytes("zemo/archivio2.cna"), "") << bad;
    EXPECT_EQ(h.s.archive.ArchiveDrawCount, 0) << bad;
  }
}

TEST(SearchSettingsFile, WritesFiftyFourLinesAndReadsThemBack) {
  TempHome h;
  SearchSettings st;
  st.MonthOn[2] = false;
  st.DayOn[31] = false;
  st.WeekdayOn[7] = false;
  st.AllDrawsChosen = true;
  st.FirstDraw = 12;
  st.LastDraw = 4500;
  ASSERT_TRUE(SaveSearchSettings(h.s, st));
  auto lines = h.ReadLines("zemo/Ricerca.txt");
  // The layout is 12 months, 31 days, 7 weekdays, 2 choices and the 2 ends of the range: 12 + 31 +
  // 7 + 2 + 2 = 54. Hence day 31 is at index 12 + 30 = 42 and Sunday at 43 + 6 = 49.
  ASSERT_EQ(lines.size(), 54u);
  EXPECT_EQ(lines[0], " 1 ");
  EXPECT_EQ(lines[1], " 0 ");    // February
  EXPECT_EQ(lines[42], " 0 ");   // Giorno 31
  EXPECT_EQ(lines[49], " 0 ");   // Sunday
  // Filters are stored as 1 or 0 but a chosen option as -1. A non-negative number has a space on
  // both sides; a negative one has its sign in place of the leading space.
  EXPECT_EQ(lines[50], "-1 ");
  EXPECT_EQ(lines[51], " 0 ");
  EXPECT_EQ(lines[52], " 12 ");
  EXPECT_EQ(lines[53], " 4500 ");
  SearchSettings back;
  // Clearing the months first proves that the load turns them on again, rather than leaving
  // defaults that happen to match.
  back.MonthOn.Fill(false);
  LoadSearchSettings(h.s, back);
  EXPECT_EQ(back, st);
}

TEST(SearchSettingsFile, FiftyLinesKeepTheChoicesAndTheRange) {
  TempHome h;
  std::vector<std::string> lines(50, " 0 ");
  lines[4] = " 1 ";
  h.WriteLines("zemo/Ricerca.txt", lines);
  SearchSettings st;
  st.SelectionChosen = true;
  st.FirstDraw = 7;
  st.LastDraw = 99;
  // Fifty lines end after the weekdays, so the four later values must stay as the caller had set
  // them. Index 4 is May, hence MonthOn[5].
  LoadSearchSettings(h.s, st);
  EXPECT_FALSE(st.MonthOn[1]);
  EXPECT_TRUE(st.MonthOn[5]);
  EXPECT_FALSE(st.WeekdayOn[7]);
  EXPECT_FALSE(st.AllDrawsChosen);
  EXPECT_TRUE(st.SelectionChosen);
  EXPECT_EQ(st.FirstDraw, 7);
  EXPECT_EQ(st.LastDraw, 99);
}

TEST(SearchSettingsFile, ChoiceValuesAndAValueThatIsNotANumber) {
  // The first value is the "all draws" choice and the second the selection; 1 and -1 both mean
  // chosen, while other numbers mean not chosen. For "5" and "7" neither is chosen, and the
  // fallback below selects all draws.
  struct Case { const char* o1; const char* o2; bool all, selection; } cases[] = {
      {"-1", "0", true, false}, {"0", "0", true, false}, {"0", "-1", false, true},
      {"2", "-1", false, true}, {"1", "1", true, true},  {"5", "7", true, false}};
  for (const auto& c : cases) {
    TempHome h;
    std::vector<std::string> lines(50, " 1 ");
    lines.push_back(c.o1);
    lines.push_back(c.o2);
    lines.push_back(" 3 ");
    lines.push_back(" 30 ");
    h.WriteLines("zemo/Ricerca.txt", lines);
    const std::string bytes = h.ReadBytes("zemo/Ricerca.txt");
    SearchSettings st;
    ReadSearchSettingsFrom(bytes, st);
    // ReadSearchSettingsFrom leaves both choices off in this case. The fallback is repeated here
    // because LoadSearchSettings applies it, and its result is compared with `st` further down.
    if (!st.AllDrawsChosen && !st.SelectionChosen) st.AllDrawsChosen = true;
    EXPECT_EQ(st.AllDrawsChosen, c.all) << c.o1 << " " << c.o2;
    EXPECT_EQ(st.SelectionChosen, c.selection) << c.o1 << " " << c.o2;
    EXPECT_EQ(st.LastDraw, 30);
    // A choice other than -1, 0 and 1 is none the program writes: the file is damaged.
    const bool inBounds = std::abs(std::atoi(c.o1)) <= 1 && std::abs(std::atoi(c.o2)) <= 1;
    EXPECT_EQ(SearchSettingsDamage(bytes).empty(), inBounds) << c.o1 << " " << c.o2;
    SearchSettings loaded;
    EXPECT_EQ(LoadSearchSettings(h.s, loaded).empty(), inBounds);
    // Damaged content must leave the caller's settings at their defaults: nothing that was parsed
    // before the bad value may leak through.
    EXPECT_EQ(loaded, inBounds ? st : SearchSettings{});
  }
  TempHome h;
  std::vector<std::string> lines(54, " 0 ");
  // ReadSearchSettingsFrom does no damage check and keeps what it parsed up to the first
  // non-number. Index 13 follows 12 months and day 1, so those 13 values become false and
  // everything from day 2 on keeps its earlier value.
  lines[13] = "abc";  // Giorno 2
  h.WriteLines("zemo/Ricerca.txt", lines);
  SearchSettings st;
  st.FirstDraw = 5;
  ReadSearchSettingsFrom(h.ReadBytes("zemo/Ricerca.txt"), st);
  EXPECT_FALSE(st.MonthOn[12]);
  EXPECT_FALSE(st.DayOn[1]);
  EXPECT_TRUE(st.DayOn[2]);  // reading stopped here
  EXPECT_TRUE(st.WeekdayOn[1]);
  EXPECT_EQ(st.FirstDraw, 5);
  // A missing file changes nothing.
  TempHome empty;
  SearchSettings untouched;
  untouched.LastDraw = 3;
  LoadSearchSettings(empty.s, untouched);
  EXPECT_EQ(untouched.LastDraw, 3);
}

TEST(SearchSettingsFile, AGarbageMissingOrOutOfBoundsLineIsDamageAndChangesNothing) {
  TempHome h;
  const SearchSettings saved = testing_archive::SampleSearchSettings();
  ASSERT_TRUE(SaveSearchSettings(h.s, saved));
  const std::vector<std::string> sound = h.ReadLines("zemo/Ricerca.txt");
  ASSERT_EQ(sound.size(), 54u);
  // Takes a 1-based line number, as the damage messages do, and works on a copy so that the cases
  // stay independent.
  auto with = [&](std::size_t line, const char* text) {
    std::vector<std::string> l = sound;
    l[line - 1] = text;
    return l;
  };
  std::vector<std::string> missing = sound;
  missing.erase(missing.begin() + 1);  // read as it stands: months 1, 2, 4 and the draws 900..0
  // The line count is judged before the later content makes sense: 52 lines are neither the older
  // 50 nor the full 54. With the right count, the message quotes the first offending line and what
  // it should have held.
  const struct {
    std::vector<std::string> lines;
    std::string damage;
  } cases[] = {
      {with(13, "x 7 ?? zz"), "la riga 13 non è una casella (0 o 1): \"x 7 ?? zz\""},
      {missing, "53 righe invece di 54"},
      {with(20, " 7 "), "la riga 20 non è una casella (0 o 1): \" 7 \""},
      {with(51, " 2 "), "la riga 51 non è una scelta: \" 2 \""},
      {with(53, "-100 "), "la riga 53 non è un concorso: \"-100 \""},
      {{sound.begin(), sound.begin() + 52}, "52 righe invece di 54"},
      {{sound.begin(), sound.begin() + 3}, "3 righe invece di 54"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    h.WriteLines("zemo/Ricerca.txt", c.lines);
    const std::string bytes = h.ReadBytes("zemo/Ricerca.txt");
    SearchSettings st;
    EXPECT_EQ(LoadSearchSettings(h.s, st), c.damage);
    EXPECT_EQ(st, SearchSettings{});
    EXPECT_EQ(SearchSettingsDamage(h.s), c.damage);
    // Loading must not repair or rewrite a damaged file; the user's bytes stay as they were.
    EXPECT_EQ(h.ReadBytes("zemo/Ricerca.txt"), bytes);
  }
  // The last line cut in the middle, and the text saved in two bytes.
  std::string soundBytes;
  for (const std::string& l : sound) soundBytes += l + "\r\n";
  // The first lines take 5 bytes each, so 22 bytes hold four whole lines and 2 bytes of the next.
  // The unfinished line counts too, which makes 5.
  h.WriteBytes("zemo/Ricerca.txt", soundBytes.substr(0, 22));
  EXPECT_EQ(SearchSettingsDamage(h.s), "5 righe invece di 54");
  EXPECT_EQ(SearchSettingsDamage(kvt::testing::TwoByteForm(soundBytes)), kTwoByteText);
  // A stray NUL in a line of text is no two-byte form.
  EXPECT_EQ(SearchSettingsDamage(std::string(" 1 \r\n 0\0 \r\n", 11)), "non è un testo");
  // Dropping the final CR LF leaves 54 lines with valid values, so the unfinished ending is the
  // one thing to report.
  EXPECT_EQ(SearchSettingsDamage(soundBytes.substr(0, soundBytes.size() - 2)), "l'ultima riga è interrotta");

  // The older form of the filters alone reads in silence, as does the whole file.
  h.WriteLines("zemo/Ricerca.txt", {sound.begin(), sound.begin() + 50});
  SearchSettings older;
  older.FirstDraw = 7;
  EXPECT_EQ(LoadSearchSettings(h.s, older), "");
  EXPECT_TRUE(older.MonthOn[3]);
  EXPECT_FALSE(older.MonthOn[2]);
  EXPECT_FALSE(older.WeekdayOn[3]);
  EXPECT_EQ(older.FirstDraw, 7);
  h.WriteLines("zemo/Ricerca.txt", sound);
  SearchSettings back;
  EXPECT_EQ(LoadSearchSettings(h.s, back), "");
  EXPECT_EQ(back, saved);
}

TEST(SearchSettingsFile, AnOlderFileReadsAndWritesBackTheSameChoices) {
  TempHome h;
  std::vector<std::string> lines(50, " 1 ");  // the filters alone
  lines[3] = " 0 ";
  h.WriteLines("zemo/Ricerca.txt", lines);
  SearchSettings first;
  LoadSearchSettings(h.s, first);
  EXPECT_FALSE(first.MonthOn[4]);
  ASSERT_TRUE(SaveSearchSettings(h.s, first));
  const std::string saved = h.ReadBytes("zemo/Ricerca.txt");
  SearchSettings second;
  LoadSearchSettings(h.s, second);
  EXPECT_EQ(second, first);
  // The first save turned the 50 lines into the full form. Saving what was read from that must
  // give identical bytes, so repeated load and save cycles cannot drift.
  ASSERT_TRUE(SaveSearchSettings(h.s, second));
  EXPECT_EQ(h.ReadBytes("zemo/Ricerca.txt"), saved);
}

}  // namespace
}  // namespace kvt
