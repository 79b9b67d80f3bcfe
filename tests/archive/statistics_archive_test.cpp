/*
 * Reads archive files with ReadStatisticsArchive and checks how each line is classified and what
 * the notice says. The call takes the path to open, the name to show in messages, and the most
 * lines to read, where -1 reads the whole file and 0 reads nothing. Damaged lines stay in the
 * result as draws without numbers, so later draws keep their positions, while a file that cannot
 * be read as text yields no lines at all.
 */
#include "archive/statistics_archive.h"

#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "core/user_files.h"
#include "statistics/statistics_draws.h"
#include "../support/file_lines.h"

namespace kvt {
namespace {

using testing_archive::TempHome;

// A line that is no draw keeps its place as a draw without numbers, and the
// reading names the first such line in words, with its text.
TEST(StatisticsArchive, ADamagedLineKeepsItsPlaceAndIsNamed) {
  TempHome h;
  h.WriteBytes("zemo/archivio2.cna",
               "01-02-03-04-05    01-01-2015\r\n51-0x-53-54-55    01-01-2015\r\n02-04-06-08-10    01-01-2016\r\n");
  const StatisticsArchiveRead r = ReadStatisticsArchive(h.File("zemo/archivio2.cna"), "zemo\\archivio2.cna", 3);
  ASSERT_TRUE(r.readable);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_FALSE(r.lines[0].damaged);
  EXPECT_EQ(r.lines[0].numbers, (std::array<std::uint8_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(r.lines[1].damaged);
  // Numbers that did parse, such as 51, are dropped too: a damaged line has five zeros. Its year
  // is still available from the date.
  EXPECT_EQ(r.lines[1].numbers, (std::array<std::uint8_t, 5>{}));
  EXPECT_EQ(r.lines[1].Year(), "2015");
  EXPECT_EQ(r.lines[2].Year(), "2016");
  EXPECT_EQ(r.damagedLines, 1);
  EXPECT_EQ(r.firstDamagedLine, 2);
  EXPECT_EQ(r.notice,
            "La riga 2 dell'archivio zemo\\archivio2.cna non contiene un'estrazione valida: "
            "\"51-0x-53-54-55    01-01-2015\". Le statistiche la contano come un'estrazione senza numeri.");
  // The file is readable and yet not whole, so the two answers have to be checked separately.
  EXPECT_FALSE(r.Whole());
}

// An archive saved as UTF-16LE is no archive for any statistics: told in
// words, nothing counted, and never quoted as the garbage it reads as.
TEST(StatisticsArchive, AnArchiveSavedInTwoBytesACharacterIsToldNotCounted) {
  TempHome h;
  const std::vector<std::string> draws = testing_archive::Lines(testing_archive::MakeDraws(40));
  h.WriteBytes("zemo/archivio.cna", kvt::testing::TwoByteForm(kvt::testing::JoinCrLfLines(draws)));
  const StatisticsArchiveRead r = ReadStatisticsArchive(h.File("zemo/archivio.cna"), "zemo\\archivio.cna", -1);
  EXPECT_FALSE(r.readable);
  // The 40 draws must not turn into damaged lines either, since those would be counted as draws in
  // the statistics.
  EXPECT_TRUE(r.lines.empty());
  EXPECT_EQ(r.notice, "L'archivio delle estrazioni zemo\\archivio.cna " + std::string(kTwoByteText) +
                          ": le statistiche restano vuote.");
  // The second reader opens the same file on its own and reports the problem in its own words, in
  // `error` instead of `notice`.
  const StatDrawRead d = ReadStatisticsDraws(h.File("zemo/archivio.cna"), "zemo\\archivio.cna", {});
  EXPECT_TRUE(d.draws.empty());
  EXPECT_EQ(d.error, "L'archivio zemo\\archivio.cna " + std::string(kTwoByteText) + ": non si legge come archivio.");
}

TEST(StatisticsArchive, LinesThatAreNotFiveAscendingNumbersAreDamaged) {
  struct Case {
    const char* line;
    bool damaged;
  };
  // Only the numbers decide: five of them, strictly ascending and no higher than 55. A date with
  // slashes, no date at all, or numbers padded with spaces are accepted.
  for (const Case& c : {Case{"01-02-03-04-55    01/01/2026", false}, Case{" 1- 2- 3- 4- 5", false},
                        Case{"01-02-03-04-56", true}, Case{"", true}, Case{"xx-02-03-04-05", true},
                        Case{"05-04-03-02-01", true}, Case{"01-01-03-04-05", true}, Case{"01-02-03", true},
                        Case{"01-25-27-37-77    04-01-2020", true}, Case{"01-25-25-37-44    04-01-2020", true}}) {
    TempHome h;
    h.WriteBytes("zemo/a.cna", std::string(c.line) + "\r\n");
    const StatisticsArchiveRead r = ReadStatisticsArchive(h.File("zemo/a.cna"), "zemo\\a.cna", -1);
    // Even an empty line has to produce one entry, or the draws after it would move up a place.
    ASSERT_EQ(r.lines.size(), 1u) << c.line;
    EXPECT_EQ(r.lines[0].damaged, c.damaged) << c.line;
    EXPECT_EQ(r.notice.empty(), !c.damaged) << c.line;
  }
}

TEST(StatisticsArchive, ManyDamagedLinesAreCountedAndTheFileIsReadOnlyAsFarAsAsked) {
  TempHome h;
  h.WriteBytes("zemo/a.cna", "x\r\n01-02-03-04-05    01-01-2015\r\ny\r\nz\r\n");
  const StatisticsArchiveRead some = ReadStatisticsArchive(h.File("zemo/a.cna"), "zemo\\a.cna", 3);
  EXPECT_EQ(some.lines.size(), 3u);
  // The limit of 3 stops before "z", so the damaged lines are "x" and "y", and the notice gives
  // their total of 2.
  EXPECT_EQ(some.damagedLines, 2);
  EXPECT_EQ(some.firstDamagedLine, 1);
  EXPECT_NE(some.notice.find("Le righe non valide sono 2."), std::string::npos) << some.notice;
  // Nothing asked for, nothing read: a missing file says nothing then.
  const StatisticsArchiveRead none = ReadStatisticsArchive(h.File("zemo/missing.cna"), "zemo\\missing.cna", 0);
  EXPECT_TRUE(none.readable);
  EXPECT_TRUE(none.notice.empty());
  // The same absent file with a limit above 0 is actually looked for, so it is now unreadable and
  // the notice names it.
  const StatisticsArchiveRead missing = ReadStatisticsArchive(h.File("zemo/missing.cna"), "zemo\\missing.cna", 5);
  EXPECT_FALSE(missing.readable);
  EXPECT_NE(missing.notice.find("zemo\\missing.cna"), std::string::npos);
}

}  // namespace
}  // namespace kvt
