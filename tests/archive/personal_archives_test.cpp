/*
 * Loads, marks, saves and deletes personal archives, and backs up and restores the archive in use.
 * Lines become rows with their parity figures, conditions turn rows into a list of marks, and
 * saving writes the marked rows back as lines. A line that holds no draw keeps its place among the
 * rows, so row and line numbers agree, but it is neither marked nor saved. The backup tests pair
 * two functions that must agree: what the backup accepts, the restore must take back unchanged.
 */
#include "archive/personal_archives.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "archive/archive_backup.h"
#include "archive/archive_files.h"
#include "archive_fixture.h"

namespace kvt {
namespace {



using testing_archive::Lines;
using testing_archive::P;
using testing_archive::MakeDraws;
using testing_archive::TempHome;

TEST(PersonalArchives, RowOfADrawLineAndTheLineSavedBack) {
  const std::string line = "01-05-12-33-41    15-03-2020";
  const PersonalArchiveRow r = ParsePersonalArchiveLine(line);
  EXPECT_EQ(r.anno, "03-2020");
  EXPECT_EQ(r.colonna, "01-05-12-33-41");
  // The day keeps three of the four blanks before it, so the text is five characters wide.
  EXPECT_EQ(r.cinque, "   15");
  // 12 is the one even number, the other four are odd, and the parity changes twice: from 05 to 12
  // and from 12 to 33.
  EXPECT_EQ(r.pari, 1);
  EXPECT_EQ(r.disp, 4);
  EXPECT_EQ(r.inte, 2);
  // The row must hold enough to rebuild the line exactly, since saving an archive goes through
  // this function.
  EXPECT_EQ(PersonalArchiveLine(r), line);
  // A line whose fields hold no five numbers 1..55 is no draw: no figure.
  const PersonalArchiveRow short_ = ParsePersonalArchiveLine("02-00-91-07");
  EXPECT_FALSE(short_.draw);
  EXPECT_EQ(short_.colonna, "riga non valida");
  EXPECT_EQ(short_.pari + short_.disp + short_.inte, 0);
}

TEST(PersonalArchives, ConditionsMarkByOr) {
  std::vector<PersonalArchiveRow> rows;
  for (const char* l : {"02-04-06-08-11    01-01-2020",    // 4 even, 1 odd, 1 change
                        "01-02-03-04-05    02-01-2020",    // 2 even, 3 odd, 4 changes
                        "01-03-05-07-10    03-01-2020"})   // 1 even, 4 odd, 1 change
    rows.push_back(ParsePersonalArchiveLine(l));
  // The first index picks the figure (0 even count, 1 odd count, 2 changes of parity) and the
  // second its value. A row is marked if at least one selected value matches.
  ParityConditionTable st{};
  st[0][2] = 1;  // "Segni Pari" 2
  EXPECT_EQ(MarkRowsByParityConditions(rows, st), (std::vector<bool>{false, true, false}));
  st[2][1] = 1;  // or "Interruzioni" 1
  // The second condition adds rows 1 and 3, with one change each, to row 2 marked by the first.
  EXPECT_EQ(MarkRowsByParityConditions(rows, st), (std::vector<bool>{true, true, true}));
  // With nothing selected no row is marked, rather than all of them.
  EXPECT_EQ(MarkRowsByParityConditions(rows, ParityConditionTable{}), (std::vector<bool>{false, false, false}));
}

// A personal archive that does not read whole is told in the words of the
// working archive's readers; the line that holds no draw keeps its row but
// shows no draw, and is never marked nor saved.
TEST(PersonalArchives, ALineThatHoldsNoDrawIsToldAndNeverShownMarkedOrSaved) {
  std::vector<testing_archive::DamagedArchiveCase> cases = testing_archive::DamagedArchiveCases();
  cases.push_back(testing_archive::CutInsideTheLastDateCase());
  for (const testing_archive::DamagedArchiveCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempHome t;
    t.WriteBytes("zemo/mio.cna", c.bytes);
    std::vector<PersonalArchiveRow> rows;
    std::string notice;
    ASSERT_TRUE(LoadPersonalArchiveRows(t.s, "mio", rows, &notice));
    // The damaged line is counted here too, which lets c.line - 1 serve as its index below.
    ASSERT_EQ(static_cast<long long>(rows.size()), c.rows);
    EXPECT_EQ(notice, "La riga " + std::to_string(c.line) + " dell'archivio zemo\\mio.cna non contiene "
                      "un'estrazione valida: \"" + c.text + "\". La riga è mostrata come \"riga non valida\": "
                      "non si può selezionare né salvare in un archivio personale.");
    const PersonalArchiveRow& bad = rows[static_cast<std::size_t>(c.line - 1)];
    EXPECT_FALSE(bad.draw);
    EXPECT_EQ(bad.colonna, "riga non valida");
    EXPECT_EQ(bad.anno, "");
    EXPECT_EQ(bad.cinque, "");
    EXPECT_TRUE(rows[0].draw);
    // Every parity value selected marks every draw but that line.
    ParityConditionTable all{};
    // Any draw has some even count and so matches, which leaves the damaged line as the one row
    // that can stay unmarked.
    for (auto& r : all) r.fill(1);
    const std::vector<bool> marked = MarkRowsByParityConditions(rows, all);
    EXPECT_FALSE(marked[static_cast<std::size_t>(c.line - 1)]);
    EXPECT_EQ(std::count(marked.begin(), marked.end(), true), c.rows - 1);
    // The marks include the damaged row on purpose: saving has to skip it by itself, without
    // relying on the marking.
    ASSERT_TRUE(SavePersonalArchive(t.s, "scelte", rows, std::vector<bool>(rows.size(), true)));
    const auto saved = t.ReadLines("zemo/scelte.cna");
    EXPECT_EQ(static_cast<long long>(saved.size()), c.rows - 1);
    EXPECT_EQ(std::find(saved.begin(), saved.end(), c.text), saved.end());
  }
  // A whole archive reads with no word.
  TempHome t;
  t.WriteLines("zemo/mio.cna", Lines(MakeDraws(120)));
  std::vector<PersonalArchiveRow> rows;
  // Starts with some text, so the empty notice checked below shows that loading clears it.
  std::string notice = "x";
  ASSERT_TRUE(LoadPersonalArchiveRows(t.s, "mio", rows, &notice));
  EXPECT_EQ(notice, "");
}

TEST(PersonalArchives, TheProgramsArchivesAreNeverReplacedOrDeleted) {
  TempHome t;
  t.WriteLines(P(kArchiveInUse), Lines(MakeDraws(5)));
  const std::string before = t.ReadBytes(P(kArchiveInUse));
  std::vector<PersonalArchiveRow> rows;
  ASSERT_TRUE(LoadPersonalArchiveRows(t.s, "archivio", rows));
  const std::vector<bool> all(rows.size(), true);
  // Letter case and blanks around the name make no difference, so a variant spelling cannot reach
  // one of the program's own files.
  for (const char* name : {"archivio", "ARCHIVIO", "Archivio2", "arch1300", "ARCH2030", " archivio "}) {
    EXPECT_TRUE(IsProtectedArchiveName(name)) << name;
    // No row is marked, and the name alone is enough to be refused.
    EXPECT_FALSE(SavePersonalArchive(t.s, name, rows, std::vector<bool>(rows.size(), false))) << name;
    EXPECT_FALSE(DeletePersonalArchive(t.s, name)) << name;
  }
  EXPECT_EQ(t.ReadBytes(P(kArchiveInUse)), before);
  // An empty name or one with a slash or backslash is refused, so a personal archive stays inside
  // its folder.
  for (const char* bad : {"../fuori", "a/b", "", "x\\y"}) EXPECT_FALSE(SavePersonalArchive(t.s, bad, rows, all)) << bad;
  // Archives lie in zemo, so ../fuori would have ended up in the folder above it, which is the
  // home.
  EXPECT_FALSE(std::filesystem::exists(t.s.home / "fuori.cna"));

  ASSERT_TRUE(SavePersonalArchive(t.s, "mio", rows, {true, false, true, false, false}));
  const auto saved = t.ReadLines("zemo/mio.cna");
  const auto lines = Lines(MakeDraws(5));
  EXPECT_EQ(saved, (std::vector<std::string>{lines[0], lines[2]}));
  EXPECT_TRUE(PersonalArchiveExists(t.s, "mio"));
  EXPECT_TRUE(DeletePersonalArchive(t.s, "mio"));
  EXPECT_FALSE(PersonalArchiveExists(t.s, "mio"));
}

TEST(ArchiveBackup, RestoreChecksEveryLineFirst) {
  TempHome t;
  const auto lines = Lines(MakeDraws(20));
  t.WriteLines(P(kArchiveInUse), lines);
  const std::string inUse = t.ReadBytes(P(kArchiveInUse));
  std::filesystem::create_directories(t.File("copia"));
  ASSERT_EQ(BackupArchiveTo(t.s, t.File("copia")), BackupResult::Copied);
  EXPECT_EQ(t.ReadBytes("copia/archivio.cna"), inUse);

  struct Case {
    const char* what;
    std::string bytes;
    RestoreCheck check;
  };
  // Twelve bytes are the CR LF and the whole date, so the last line keeps its numbers and the
  // blanks after them.
  std::string cut = inUse.substr(0, inUse.size() - 12);
  std::string bad = inUse;
  // A line takes 30 bytes, so offset 30 is the first number of the second line: the first line
  // alone would still pass.
  bad.replace(30, 2, "77");
  // In "other archive" the first line is a good draw and the second is not, so a look at the first
  // line does not suffice. Blanks after the date are allowed and are restored with the rest.
  const Case cases[] = {
      {"empty", "", RestoreCheck::Empty},
      {"short first line", "01-02-03\r\n", RestoreCheck::NotArchive},
      {"cut short", cut, RestoreCheck::NotArchive},
      {"number 77", bad, RestoreCheck::NotArchive},
      {"other archive", "01-02-03-04-05    01-01-2020\r\nciao\r\n", RestoreCheck::NotArchive},
      {"trailing text", lines[0] + "   \r\n", RestoreCheck::Ok},
  };
  for (const Case& c : cases) {
    // Puts a different archive in place for each case, so a restore that happened can be told from
    // one that was refused.
    t.WriteBytes(P(kArchiveInUse), "01-02-03-04-05    01-01-2020\r\n");
    const std::string current = t.ReadBytes(P(kArchiveInUse));
    t.WriteBytes("copia/archivio.cna", c.bytes);
    EXPECT_EQ(RestoreArchiveFrom(t.s, t.File("copia")), c.check) << c.what;
    EXPECT_EQ(t.ReadBytes(P(kArchiveInUse)), c.check == RestoreCheck::Ok ? c.bytes : current) << c.what;
  }
}

TEST(ArchiveBackup, EveryArchiveTheEditorCanWriteBacksUpAndRestoresByteForByte) {
  TempHome t;
  std::filesystem::create_directories(t.File("copia"));
  struct Case {
    const char* what;
    std::string bytes;
    BackupResult backup;
  };
  // The last two dates are not in the calendar: April has 30 days and 2021 is no leap year. A day
  // up to 31 is taken in any month, while day 32 is not.
  const std::string draws = "01-02-03-04-05    31-12-2019\r\n06-07-08-09-10    31-04-2020\r\n"
                            "11-12-13-14-15    29-02-2021\r\n";
  const Case cases[] = {
      {"31-04 and 29-02 of a common year, a final empty line", draws + "\r\n", BackupResult::Copied},
      {"no final empty line", draws, BackupResult::Copied},
      {"day 32", draws + "16-17-18-19-20    32-01-2021\r\n", BackupResult::NotRestorable},
      {"an empty line inside", "01-02-03-04-05    31-12-2019\r\n\r\n" + draws, BackupResult::NotRestorable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the copy left by the case before; otherwise the check that a refused backup leaves no
    // file would find the old one.
    std::filesystem::remove(t.File("copia/archivio.cna"));
    t.WriteBytes(P(kArchiveInUse), c.bytes);
    EXPECT_EQ(BackupArchiveTo(t.s, t.File("copia")), c.backup);
    if (c.backup != BackupResult::Copied) {
      EXPECT_FALSE(std::filesystem::exists(t.File("copia/archivio.cna")));
      continue;
    }
    // Overwrites the archive first, so equal bytes afterwards can come from the restore alone.
    t.WriteBytes(P(kArchiveInUse), "01-02-03-04-05    01-01-2020\r\n");
    EXPECT_EQ(RestoreArchiveFrom(t.s, t.File("copia")), RestoreCheck::Ok);
    EXPECT_EQ(t.ReadBytes(P(kArchiveInUse)), c.bytes);
  }
}

}  // namespace
}  // namespace kvt
