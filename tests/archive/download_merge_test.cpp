/*
 * Merges a downloaded pair of draw files into the local archives, reads the version file and
 * server settings, and exports the server files, checking each result through bytes on disk in a
 * temporary home. The merge tests start from MergeSetup, which writes local and downloaded files
 * and reads the key before anything is merged. A test then spoils or replaces one input, runs the
 * merge and compares the three archives with what they held before or with the expected draws. The
 * failure tests ask for all or nothing: a refused or failed operation must leave the former files,
 * if need be through the backups.
 */
#include "archive/download_merge.h"

#include <gtest/gtest.h>

#include "archive/archive_files.h"
#include "archive/internet_settings.h"
#include "archive_fixture.h"
#include "../support/file_lines.h"
#include "core/safe_file.h"
#include "core/scoped_hook.h"
#include "../support/write_failures.h"

namespace kvt {
namespace {



using testing_archive::Lines;
using testing_archive::P;
using testing_archive::MakeDraws;
using testing_archive::TempHome;

// Ends the last line with CR LF too, so a file of 28-character draw lines is exactly 30 bytes a
// line. The tests that cut or overwrite text by byte count rely on this.
std::string Joined(const std::vector<std::string>& lines) {
  std::string b;
  for (const auto& l : lines) b += l + "\r\n";
  return b;
}

// Takes the half-open range from..to, counted from 0, so (2155, 3100) is the 2156th to the 3100th
// line, 945 in all. Nothing checks the bounds: from <= to <= v.size() must hold.
std::vector<std::string> Slice(const std::vector<std::string>& v, std::size_t from, std::size_t to) {
  return std::vector<std::string>(v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(to));
}

// A local 20:30 archive of 3000 draws, the 13:00 archive, the archive in use
// and the server's files: the 20:30 draws from the 2156th to the 3100th.
struct MergeSetup : TempHome {
  // Must stay declared before the two slices below, since members are initialised in order of
  // declaration and both copy from it.
  std::vector<std::string> all2030 = Lines(MakeDraws(3100, 7));
  std::vector<std::string> local2030 = Slice(all2030, 0, 3000);
  std::vector<std::string> server2030 = Slice(all2030, 2155, 3100);
  std::vector<std::string> server1300 = Lines(MakeDraws(400, 9));
  std::string key;
  MergeSetup() {
    WriteLines(P(kArchive2030), local2030);
    WriteLines(P(kArchive1300), Lines(MakeDraws(300, 9)));
    WriteLines(P(kArchiveInUse), local2030);
    WriteBytes(P(kDownloaded2030), Joined(server2030));
    WriteBytes(P(kDownloaded1300), Joined(server1300));
    // Read once the local 20:30 archive is on disk, because the key comes from its last line, and
    // before any merge replaces that archive.
    key = ReadMergeKey(s);
  }
};

TEST(DownloadMerge, KeepsTheFirst2155LocalLinesAndAppendsTheServerFile) {
  MergeSetup t;
  t.s.archive.ArchiveChoice = 2;
  // The key is the first 15 characters of the last local line: 14 for the five numbers and one
  // blank. The date stays out of it.
  EXPECT_EQ(t.key, t.local2030.back().substr(0, 15));
  ASSERT_TRUE(IsDownloadNewer(Joined(t.server2030), t.key));
  ASSERT_EQ(MergeDownloadedArchive(t.s, t.key), DownloadMergeOutcome::Merged);
  std::vector<std::string> expected = Slice(t.local2030, 0, 2155);
  expected.insert(expected.end(), t.server2030.begin(), t.server2030.end());
  EXPECT_EQ(t.ReadLines(P(kArchive2030)), expected);
  // 2155 + 945 = 3100: the server file starts exactly where the kept part stops, so no draw is
  // doubled or lost at the seam.
  EXPECT_EQ(t.ReadLines(P(kArchive2030)), t.all2030);
  EXPECT_EQ(t.ReadLines(P(kArchive1300)), t.server1300);
  // With choice 2 the archive in use becomes a byte copy of the merged 20:30 archive.
  EXPECT_EQ(t.ReadBytes(P(kArchiveInUse)), t.ReadBytes(P(kArchive2030)));
}

// A local archive saved as UTF-16LE would merge into garbage: nothing of
// the three is replaced, whichever of them it is.
TEST(DownloadMerge, ALocalArchiveSavedInTwoBytesACharacterIsNeverReplaced) {
  for (const char* archive : {kArchive2030, kArchive1300, kArchiveInUse}) {
    SCOPED_TRACE(archive);
    MergeSetup t;
    t.s.archive.ArchiveChoice = 2;
    t.WriteBytes(P(archive), kvt::testing::TwoByteForm(t.ReadBytes(P(archive))));
    // The bytes are taken after the recoding, so the checks below also prove that the two-byte
    // file itself stays as it was found.
    const std::string a2030 = t.ReadBytes(P(kArchive2030)), a1300 = t.ReadBytes(P(kArchive1300)),
                      inUse = t.ReadBytes(P(kArchiveInUse));
    EXPECT_EQ(MergeDownloadedArchive(t.s, t.key), DownloadMergeOutcome::LocalTwoByte);
    EXPECT_EQ(t.ReadBytes(P(kArchive2030)), a2030);
    EXPECT_EQ(t.ReadBytes(P(kArchive1300)), a1300);
    EXPECT_EQ(t.ReadBytes(P(kArchiveInUse)), inUse);
  }
}

TEST(DownloadMerge, TheArchiveInUseFollowsTheChoice) {
  MergeSetup t;
  // Choice 1 makes the archive in use a copy of the 13:00 archive, which the merge replaces with
  // the server's file as a whole.
  t.s.archive.ArchiveChoice = 1;
  ASSERT_EQ(MergeDownloadedArchive(t.s, t.key), DownloadMergeOutcome::Merged);
  EXPECT_EQ(t.ReadBytes(P(kArchiveInUse)), t.ReadBytes(P(kArchive1300)));
  EXPECT_EQ(t.ReadLines(P(kArchive1300)), t.server1300);
}

TEST(DownloadMerge, TheKeyComparesNumbersNotDates) {
  MergeSetup t;
  // The server has the same five numbers on another date: the same draw.
  Draw last = ParseDrawLine(t.local2030.back());
  // Either branch gives a day that exists in every month, so the line differs from the local one
  // in its date and is still a proper draw line.
  last.day = last.day == 1 ? 2 : 1;
  std::vector<std::string> server = t.server2030;
  // Leaves 845 lines, the draws 2156 to 3000, so the server's last draw is also the last local one
  // and there is nothing newer to fetch.
  server.resize(3000 - 2155);
  server.back() = FormatDrawLine(last);
  EXPECT_FALSE(IsDownloadNewer(Joined(server), t.key));
}

TEST(DownloadMerge, ABadOrIncompleteFileChangesNoArchive) {
  struct Case {
    const char* what;
    std::string file2030, file1300;
    DownloadMergeOutcome result;
  };
  // Supplies the good texts that the cases damage. The loop builds its own setup for each case, so
  // no case sees the files of another.
  MergeSetup base;
  const std::string good2030 = Joined(base.server2030), good1300 = Joined(base.server1300);
  // Nine bytes are the CR LF and seven characters of the date, which leaves the last line ending
  // in the day and a dash.
  std::string cut = good2030.substr(0, good2030.size() - 9);  // last line cut short
  std::string badNumber = good2030;
  // Numbers run from 1 to 55, so 56 is the first value above the range.
  badNumber.replace(0, 2, "56");
  std::string unsorted = good2030;
  // The first line now begins 40-03: both numbers are in range, but they no longer ascend.
  unsorted.replace(0, 5, "40-03");
  // Starts at the 3002nd draw, while the key is the 3000th. The file is well formed, yet it has no
  // line where it joins the local archive, hence an outcome of its own.
  std::vector<std::string> noKey = Slice(base.all2030, 3001, 3100);
  const Case cases[] = {
      {"garbage", "<html>Pagina non trovata</html>\r\n", good1300, DownloadMergeOutcome::NotADrawFile},
      {"empty", "", good1300, DownloadMergeOutcome::NotADrawFile},
      {"truncated 20:30", cut, good1300, DownloadMergeOutcome::NotADrawFile},
      {"number 56", badNumber, good1300, DownloadMergeOutcome::NotADrawFile},
      {"unsorted", unsorted, good1300, DownloadMergeOutcome::NotADrawFile},
      {"garbage 13:00", good2030, "01-02-03\r\nxx\r\n", DownloadMergeOutcome::NotADrawFile},
      {"truncated 13:00", good2030, good1300.substr(0, good1300.size() - 20), DownloadMergeOutcome::NotADrawFile},
      {"no key line", Joined(noKey), good1300, DownloadMergeOutcome::NoKeyLine},
  };
  for (const Case& c : cases) {
    MergeSetup t;
    const std::string a2030 = t.ReadBytes(P(kArchive2030)), a1300 = t.ReadBytes(P(kArchive1300)),
                      inUse = t.ReadBytes(P(kArchiveInUse));
    t.WriteBytes(P(kDownloaded2030), c.file2030);
    t.WriteBytes(P(kDownloaded1300), c.file1300);
    EXPECT_EQ(MergeDownloadedArchive(t.s, t.key), c.result) << c.what;
    EXPECT_EQ(t.ReadBytes(P(kArchive2030)), a2030) << c.what;
    EXPECT_EQ(t.ReadBytes(P(kArchive1300)), a1300) << c.what;
    EXPECT_EQ(t.ReadBytes(P(kArchiveInUse)), inUse) << c.what;
  }
}

TEST(DownloadMerge, AFailedWritePutsTheBackupsBack) {
  MergeSetup t;
  t.s.archive.ArchiveChoice = 2;
  const std::string a2030 = t.ReadBytes(P(kArchive2030)), a1300 = t.ReadBytes(P(kArchive1300)),
                    inUse = t.ReadBytes(P(kArchiveInUse));
  // The backups must exist before the merge starts: both the merge's own restore and the one
  // further down read them.
  ASSERT_TRUE(BackupArchivesBeforeDownload(t.s));
  // Room for the scratch file and the new 20:30 archive, not for the rest.
  const long long merged = static_cast<long long>((2155 + t.server2030.size()) * 30);
  {
    // The limit is 186100 bytes: two files of 93000 fit, and the 100 left over cannot take the
    // 12000 bytes of the new 13:00 archive. The block ends the simulated failure before the
    // restore below.
    ScopedHook diskFull(SimulateDiskFullAfter, static_cast<long long>(2 * merged + 100));
    EXPECT_EQ(MergeDownloadedArchive(t.s, t.key), DownloadMergeOutcome::WriteFailed);
  }
  // With the disk still full the merge's own restore may fail too; the
  // window puts the backups back again when it closes.
  ASSERT_TRUE(RestoreArchiveBackups(t.s));
  EXPECT_EQ(t.ReadBytes(P(kArchive2030)), a2030);
  EXPECT_EQ(t.ReadBytes(P(kArchive1300)), a1300);
  EXPECT_EQ(t.ReadBytes(P(kArchiveInUse)), inUse);
}

TEST(DownloadMerge, OpeningMakesTheArchiveAndBackupsGoBackWhole) {
  TempHome t;
  // Without a local archive there is no last line, so the key is empty, and the call also creates
  // the 20:30 archive.
  EXPECT_EQ(ReadMergeKey(t.s), "");
  EXPECT_TRUE(std::filesystem::exists(t.File("zemo/arch2030.cna")));

  const auto draws = Lines(MakeDraws(50));
  t.WriteLines(P(kArchive2030), draws);
  t.WriteLines(P(kArchive1300), Lines(MakeDraws(20, 3)));
  t.WriteLines(P(kArchiveInUse), draws);
  ASSERT_TRUE(BackupArchivesBeforeDownload(t.s));
  const std::string a1300 = t.ReadBytes(P(kArchive1300));
  // One archive gets other text and one is emptied, so the restore has to replace both a wrong
  // file and an empty one.
  t.WriteBytes(P(kArchive1300), "changed\r\n");
  t.WriteBytes(P(kArchiveInUse), "");
  EXPECT_TRUE(RestoreArchiveBackups(t.s));
  EXPECT_EQ(t.ReadBytes(P(kArchive1300)), a1300);
  EXPECT_EQ(t.ReadLines(P(kArchiveInUse)), draws);
  t.WriteBytes(P(kDownloaded2030), "x");
  // Removes the three backups along with the downloaded file, so no restore is possible after this
  // call.
  DeleteDownloadScratch(t.s);
  for (const char* f : {kArchive1300Backup, kArchive2030Backup, kArchiveInUseBackup, kDownloaded2030})
    EXPECT_FALSE(std::filesystem::exists(t.s.Path(f))) << f;
}

TEST(VersionFile, ItemsAndInformationText) {
  // Items may be parted by line ends or by commas, and the blanks around the information text are
  // dropped.
  VersionFileItems v = ParseVersionFile("1236\r\n3120\r\n   Archivio aggiornato   \r\n07/06/2016\r\n");
  EXPECT_EQ(v.version, "1236");
  EXPECT_EQ(v.second, "3120");
  EXPECT_EQ(v.info, "Archivio aggiornato");
  v = ParseVersionFile("1236,7, testo dopo la virgola\r\n");
  EXPECT_EQ(v.version, "1236");
  EXPECT_EQ(v.second, "7");
  EXPECT_EQ(v.info, "testo dopo la virgola");
  v = ParseVersionFile("1236,7\r\n");
  EXPECT_EQ(v.version, "1236");
  EXPECT_EQ(v.info, "");
  EXPECT_EQ(ParseVersionFile("").version, "");
}

TEST(VersionFile, UpdateAvailableOnlyForAnotherPublishedNumber) {
  const std::string program = ProgramVersionNumber(1, 2, 35);
  EXPECT_EQ(program, "1235");
  struct Case {
    const char* published;
    bool update;
  };
  // A different positive whole number means an update, even a lower one such as 1234. Zero, an
  // empty text, a sign, a letter or a decimal point means none.
  const Case cases[] = {{"1235", false}, {"1236", true}, {"1234", true}, {"0", false},  {"", false},
                        {"abc", false},  {"12a", false}, {" 1235 ", false}, {"-5", false}, {"1235.0", false}};
  for (const Case& c : cases) EXPECT_EQ(IsUpdateAvailable(c.published, program), c.update) << c.published;
  // "1236,7": the first item is the number before the comma.
  EXPECT_TRUE(IsUpdateAvailable(ParseVersionFile("1236,7\r\n").version, program));
}

TEST(InternetSettings, AddressesOfTheServer) {
  struct Case {
    const char* server;
    const char* url;
  };
  // A bare host gets https, while an http or https scheme is kept as typed and a final slash is
  // not doubled. Another scheme, a blank inside or a missing host gives an empty address.
  const Case cases[] = {
      {"archivi.example.org", "https://archivi.example.org/archivi/tarvoneli/versione.txt"},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/archivi/tarvoneli/versione.txt"},
      {"HTTPS://host.example/base", "HTTPS://host.example/base/archivi/tarvoneli/versione.txt"},
      {"ftp://host.example", ""},
      {"file:///etc", ""},
      {"host example", ""},
      {"", ""},
      {"http://", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DownloadUrl(c.server, kServerVersionPath), c.url) << c.server;
}

TEST(InternetSettings, AServerLeftAtTheShippedExampleIsNoServer) {
  // The reserved example and invalid names count as unset whatever their letter case, scheme, port
  // or path. They must end the host name: example.org.it is a real server.
  const std::pair<const char*, bool> cases[] = {
      {"kvt-serovanta.example.org", false}, {"  ", false}, {"https://archivi.example.com/base", false},
      {"example.net", false}, {"host.invalid", false}, {"HTTP://Host.Example:8080", false},
      {"http://127.0.0.1:8080/", true}, {"archivi.serovanta.it", true}, {"example.org.it", true},
  };
  for (const auto& [server, set] : cases) EXPECT_EQ(DownloadServerSet(server), set) << server;
}

TEST(InternetSettings, FileRoundTrip) {
  TempHome t;
  t.s.internet.DownloadServer = "http://127.0.0.1:1";
  t.s.internet.DownloadExportFolder = "/home/utente/esportati";
  ASSERT_TRUE(SaveInternetSettings(t.s));
  ProgramState other;
  // The second state shares the folder, so its values can come from the file just saved and not
  // from memory.
  other.home = t.s.home;
  LoadInternetSettings(other);
  EXPECT_EQ(other.internet.DownloadServer, "http://127.0.0.1:1");
  EXPECT_EQ(other.internet.DownloadExportFolder, "/home/utente/esportati");
  EXPECT_EQ(other.internet.HomePageAddress, t.s.internet.HomePageAddress);
}

TEST(DownloadExport, ServerFilesFromTheArchives) {
  TempHome t;
  const auto a2030 = Lines(MakeDraws(2160));
  const auto a1300 = Lines(MakeDraws(292, 4));
  t.WriteLines(P(kArchive2030), a2030);
  t.WriteLines(P(kArchive1300), a1300);
  t.s.internet.VersionMajor = 1;
  t.s.internet.VersionMinor = 2;
  t.s.internet.VersionRevision = 35;
  std::filesystem::create_directories(t.File("internet"));
  ASSERT_TRUE(ExportDownloadFiles(t.s, t.File("internet"), "Novita", "07/06/2016", nullptr));
  // The export leaves out the first 2155 lines of the 20:30 archive and the first 290 of the 13:00
  // one: 2160 - 2155 = 5 lines and 292 - 290 = 2 lines.
  EXPECT_EQ(t.ReadLines("internet/arch2030.txt"), Slice(a2030, 2155, 2160));
  EXPECT_EQ(t.ReadLines("internet/arch1300.txt"), Slice(a1300, 290, 292));
  EXPECT_EQ(t.ReadLines("internet/versione.txt"),
            (std::vector<std::string>{"1235", "2160", "Novita", "07/06/2016"}));
  // A short 20:30 archive gives an empty file.
  t.WriteLines(P(kArchive2030), Slice(a2030, 0, 2155));
  ASSERT_TRUE(ExportDownloadFiles(t.s, t.File("internet"), "", "07/06/2016", nullptr));
  EXPECT_EQ(t.ReadBytes("internet/arch2030.txt"), "");

  // The version file counts the 20:30 lines: a disk that fills at the second
  // file leaves the three files of the last export.
  const char* files[] = {"internet/arch2030.txt", "internet/arch1300.txt", "internet/versione.txt"};
  // Holds the last good export, in which arch2030.txt is empty, so a partly replaced set would
  // show at once.
  std::vector<std::string> old;
  for (const char* f : files) old.push_back(t.ReadBytes(f));
  t.WriteLines(P(kArchive2030), a2030);
  std::string why;
  // 5 * 30 = 150 bytes hold the five lines of the new arch2030.txt and nothing of the file after
  // it.
  ASSERT_TRUE(kvt::testing::RunUnderWriteFailure(t.File("internet"), false, 5 * 30, [&] {
    EXPECT_FALSE(ExportDownloadFiles(t.s, t.File("internet"), "Nuova", "08/06/2016", &why));
  }));
  EXPECT_FALSE(why.empty());
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(t.ReadBytes(files[k]), old[k]) << files[k];
}

}  // namespace
}  // namespace kvt
