#include "archive/ui/collegamento.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "archive/archive_files.h"
#include "archive/archive_system.h"
#include "archive/download_merge.h"
#include "archive/internet_settings.h"
#include "archive/ui/collegamento_agg.h"
#include "archive/ui/http_fetch.h"
#include "archive/ui/ricerca.h"
#include "archive_ui_fixture.h"
#include "platform/qt_shell_hooks.h"
#include "platform/shell_open.h"
#include "../../support/modal_closers.h"
#include "core/safe_file.h"
#include "core/scoped_hook.h"

namespace kvt {
namespace {

using namespace testing_archive;

// Every line gets its CRLF, the last one too, so a joined body ends with a line break. The cut
// line case further down counts on this.
std::string Joined(const std::vector<std::string>& lines) {
  std::string b;
  for (const auto& l : lines) b += l + "\r\n";
  return b;
}

// Binary mode keeps the CRLF bytes as they are in the data file. A file that cannot be opened
// gives an empty string here, not a failed test.
std::string ReadFixture(const std::string& rel) {
  std::ifstream in(std::string(KVT_TEST_DATA) + "/archive/server/" + rel, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Local archives: 3000 draws of 20:30 (in use) and 300 of 13:00; the server
// holds the 20:30 draws from the 2156th to the 3100th and 320 of 13:00.
struct DownloadHome : UiHome {
  // Has to stay declared before local2030 and server2030, which are built from its iterators.
  // Offset 2155 is the 2156th draw, so the server list has 3100 - 2155 = 945 lines: 845 that the
  // local archive already holds and 100 that are new.
  std::vector<std::string> all2030 = Lines(MakeDraws(3100, 7));
  std::vector<std::string> local2030{all2030.begin(), all2030.begin() + 3000};
  std::vector<std::string> server2030{all2030.begin() + 2155, all2030.end()};
  std::vector<std::string> local1300 = Lines(MakeDraws(300, 9));
  std::vector<std::string> server1300 = Lines(MakeDraws(320, 9));
  LocalHttpServer server;
  std::string a1300, a2030, inUse;
  DownloadHome() {
    WriteLines(P(kArchive2030), local2030);
    WriteLines(P(kArchive1300), local1300);
    // The archive in use starts as a copy of the 20:30 one, in step with ArchiveChoice = 2 below.
    // A test that sets another choice changes only the setting, not this file.
    WriteLines(P(kArchiveInUse), local2030);
    WriteLines(P(kWorkingArchive), local2030);
    s.archive.ArchiveChoice = 2;
    s.internet.DownloadServer = server.Address();
    s.internet.TransferTimeoutMs = 5000;
    server.Serve(kServer2030Path, Joined(server2030));
    server.Serve(kServer1300Path, Joined(server1300));
    server.Serve(kServerVersionPath, ReadFixture("archivi/tarvoneli/versione.txt"));
    server.Serve(kServerUpdateVersionPath, ReadFixture("archivi/tarvoneli/version2.txt"));
    // Taken once the files are written and before any window exists, so Unchanged measures against
    // the state before the window's first action.
    a1300 = ReadBytes(P(kArchive1300));
    a2030 = ReadBytes(P(kArchive2030));
    inUse = ReadBytes(P(kArchiveInUse));
  }
  // Compares bytes, not parsed draws, so a rewrite with other line ends would count as a change.
  // The working archive and the backups are not part of the comparison.
  bool Unchanged() const {
    return ReadBytes(P(kArchive1300)) == a1300 && ReadBytes(P(kArchive2030)) == a2030 &&
           ReadBytes(P(kArchiveInUse)) == inUse;
  }
};

// Presses "Scarica:" and waits for the download to end.
void Download(Collegamento& w) {
  // The spy must exist before the click. Its wait() returns true only for a signal that comes
  // while it waits, so the download has to end through the event loop and not inside the click;
  // the busy check below relies on the same thing.
  QSignalSpy done(&w, &Collegamento::DownloadFinished);
  QTest::mouseClick(w.Command2(), Qt::LeftButton);
  EXPECT_TRUE(w.DownloadBusy());
  EXPECT_FALSE(w.Frams()->isEnabled());
  // A failed ASSERT leaves only this helper, and the calling test goes on with its own checks.
  ASSERT_TRUE(done.wait(20000));
  EXPECT_FALSE(w.DownloadBusy());
  EXPECT_TRUE(w.Command2()->isEnabled());
}

TEST(Collegamento, MergesTheNewerServerArchive) {
  DownloadHome t;
  Collegamento w(t.s);
  ASSERT_TRUE(w.Opened());
  w.show();
  EXPECT_EQ(w.Command2()->text(), "Scarica:");
  // The backup is already there when the window has just opened, before any download.
  EXPECT_EQ(t.ReadBytes(P(kArchive2030Backup)), t.a2030);
  Download(w);
  EXPECT_EQ(w.ArchiveStatus(), 1);
  EXPECT_EQ(w.Label2()->text(), "Archivio scaricato regolarmente.\n");
  // The program check was not asked: no version file.
  EXPECT_EQ(t.server.requests, (std::vector<std::string>{kServer2030Path, kServer1300Path}));
  EXPECT_FALSE(w.TextInf()->isVisibleTo(&w));
  EXPECT_TRUE(t.hooks.asked.empty());
  // Armed before the click, because closing after a merge opens the search window modally and the
  // click does not return until that window is closed. The flag proves that it really opened.
  bool searchShown = false;
  testing::OnNextModal<Ricerca>([&](Ricerca& r) {
    searchShown = true;
    QTest::mouseClick(r.Cancella(0), Qt::LeftButton);
  });
  QTest::mouseClick(w.Command1(1), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(searchShown);
  EXPECT_EQ(t.ReadLines(P(kArchive2030)), t.all2030);
  EXPECT_EQ(t.ReadLines(P(kArchive1300)), t.server1300);
  EXPECT_EQ(t.ReadBytes(P(kArchiveInUse)), t.ReadBytes(P(kArchive2030)));
  // 3000 local draws plus the 100 new ones give the header for 3100.
  EXPECT_EQ(t.ReadBytes(P(kArchiveSystemFile)), ArchiveSystemHeader(3100));
  // Closing the window also has to clear away the backups and the downloaded copies, so none of
  // the five may remain.
  for (const char* f : {kArchive1300Backup, kArchive2030Backup, kArchiveInUseBackup, kDownloaded2030, kDownloaded1300})
    EXPECT_FALSE(std::filesystem::exists(t.s.Path(f))) << f;
  EXPECT_FALSE(std::filesystem::exists(t.s.Path(kVersionFile)));
}

// The download merged, then the disk full as the window closes: the
// archive's columnar system keeps its pair of before, whole, and the user is
// told it holds the draws of before.
TEST(Collegamento, AnArchiveSystemNotRebuiltOnAFullDiskIsTold) {
  DownloadHome t;
  // Built beforehand so that there is a pair of files to preserve. Its header stands for 3000
  // draws, which sets it apart from the 3100 a successful rebuild would give.
  ASSERT_TRUE(BuildArchiveSystem(t.s));
  const std::string sse = t.ReadBytes(P(kArchiveSystemFile)), cna = t.ReadBytes(P(kArchiveSystemColumns));
  ASSERT_EQ(sse, ArchiveSystemHeader(3000));
  Collegamento w(t.s);
  w.show();
  Download(w);
  ASSERT_EQ(w.ArchiveStatus(), 1);
  testing::OnNextModal<Ricerca>([](Ricerca& r) { QTest::mouseClick(r.Cancella(1), Qt::LeftButton); });
  {
    // The hook starts only after the download has ended and covers the whole of close(), including
    // the modal search window. It is lifted before the files are read back.
    ScopedHook diskFull(SimulateDiskFullAfter, 0LL);
    w.close();
  }
  EXPECT_EQ(t.ReadLines(P(kArchive2030)), t.all2030);
  EXPECT_EQ(t.ReadBytes(P(kArchiveSystemFile)), sse);
  EXPECT_EQ(t.ReadBytes(P(kArchiveSystemColumns)), cna);
  // Only the first message is pinned down; others may follow it.
  ASSERT_FALSE(t.hooks.asked.empty());
  EXPECT_EQ(t.hooks.asked[0].caption, "Disco pieno:");
  EXPECT_EQ(t.hooks.asked[0].lines[1], "Il sistema ( kvt\\archivio.sse ) non è stato aggiornato:");
}

TEST(Collegamento, AfterAMergeTheArchiveInUseIsTheChosenOne) {
  DownloadHome t;
  // The file in use still holds the 20:30 draws at this point. After the merge it has to hold the
  // 320 draws of 13:00, so it must be written from the chosen archive and not from the one it was
  // copied from before.
  t.s.archive.ArchiveChoice = 1;
  Collegamento w(t.s);
  w.show();
  Download(w);
  testing::OnNextModal<Ricerca>([](Ricerca& r) { QTest::mouseClick(r.Cancella(1), Qt::LeftButton); });
  w.close();
  EXPECT_EQ(t.ReadLines(P(kArchiveInUse)), t.server1300);
  EXPECT_EQ(t.s.archive.ArchiveChoice, 1);
}

TEST(Collegamento, NothingNewerLeavesTheArchivesByteForByte) {
  DownloadHome t;
  // Offsets 2155 to 3000 give the 845 draws that the local archive already has. The 13:00 file
  // still offers 320 draws against 300, yet Unchanged covers that archive too: with the 20:30
  // archive chosen, newer 13:00 draws alone do not make an update.
  t.server.Serve(kServer2030Path, Joined({t.all2030.begin() + 2155, t.all2030.begin() + 3000}));
  Collegamento w(t.s);
  w.show();
  Download(w);
  EXPECT_EQ(w.ArchiveStatus(), 0);
  EXPECT_EQ(t.hooks.Captions(), std::vector<std::string>{"Aggiornamento non disponibile."});
  EXPECT_EQ(t.hooks.asked[0].lines[2], "Aggiornamento non disponibile.");
  EXPECT_EQ(w.Label2()->text(), "Archivio non scaricato.\n");
  // No closer is armed, because without a merge no search window is expected to open on closing.
  w.close();
  EXPECT_TRUE(t.Unchanged());
  EXPECT_FALSE(std::filesystem::exists(t.s.Path(kArchive2030Backup)));
}

TEST(Collegamento, GarbageOrACutFileChangesNoArchiveAndSaysSo) {
  struct Case {
    const char* what;
    bool cutTransfer;
    bool garbage;
    const char* caption;
  };
  const Case cases[] = {
      {"garbage", false, true, "Aggiornamento archivio fallito."},
      {"cut line", false, false, "Aggiornamento archivio fallito."},
      {"cut transfer", true, false, "Aggiornamento archivio fallito."},
  };
  for (const Case& c : cases) {
    DownloadHome t;
    std::string body = Joined(t.server2030);
    if (c.garbage) body = ReadFixture("archivi/tarvoneli/garbage.txt");
    // The 13 bytes are the final CRLF and 11 characters before it. The server announces the length
    // of this shortened body, so the transfer itself is complete and only reading the lines can
    // reveal the damage. In the cut transfer case the full length is announced and half of the
    // body is sent.
    if (!c.garbage && !c.cutTransfer) body = body.substr(0, body.size() - 13);
    t.server.Serve(kServer2030Path, body, c.cutTransfer);
    Collegamento w(t.s);
    w.show();
    Download(w);
    // Only 1, the merged state, is ruled out; the test does not fix which other value a failure
    // leaves.
    EXPECT_NE(w.ArchiveStatus(), 1) << c.what;
    ASSERT_EQ(t.hooks.asked.size(), 1u) << c.what;
    EXPECT_EQ(t.hooks.asked[0].caption, c.caption) << c.what;
    if (c.cutTransfer) {
      EXPECT_EQ(t.hooks.asked[0].lines[3], "Errore N°=  " + std::to_string(kFetchErrorTruncated)) << c.what;
      // Tried twice.
      EXPECT_EQ(std::count(t.server.requests.begin(), t.server.requests.end(), kServer2030Path), 2) << c.what;
    }
    EXPECT_EQ(w.Label2()->text(), "Archivio non scaricato.\n") << c.what;
    // Checked before and again after closing, since closing the window also works on the archive
    // files.
    EXPECT_TRUE(t.Unchanged()) << c.what;
    w.close();
    EXPECT_TRUE(t.Unchanged()) << c.what;
  }
}

TEST(Collegamento, AServerOutOfReachGivesOneMessageThatNamesTheCause) {
  struct Case {
    const char* what;
    // Runs on a fresh DownloadHome before the window is built, so the window sees the changed
    // settings from the start.
    std::function<void(DownloadHome&)> server;
    int error;
    const char* cause;
  };
  const Case cases[] = {
      {"refused", [](DownloadHome& t) { t.s.internet.DownloadServer = DownServerAddress(); }, kFetchErrorRefused,
       "ha rifiutato la connessione."},
      {"silent",
       [](DownloadHome& t) {
         // All three paths are silenced so that the first request runs into the 300 ms limit,
         // whichever file is asked for first.
         for (const char* path : {kServerVersionPath, kServer2030Path, kServer1300Path}) t.server.Silence(path);
         t.s.internet.TransferTimeoutMs = 300;
       },
       kFetchErrorTimeout, "non ha risposto in tempo."},
      {"shipped example", [](DownloadHome& t) { t.s.internet.DownloadServer = "kvt-serovanta.example.org"; },
       kFetchErrorNoServer, "Nessun server di download impostato in zemo\\internet.txt."},
      {"blank", [](DownloadHome& t) { t.s.internet.DownloadServer = " "; }, kFetchErrorNoServer,
       "Nessun server di download impostato in zemo\\internet.txt."},
      {"not http", [](DownloadHome& t) { t.s.internet.DownloadServer = "ftp://archivi.serovanta.it"; },
       kFetchErrorBadAddress, "L'indirizzo del server in zemo\\internet.txt non e valido."},
  };
  for (const Case& c : cases) {
    for (bool programCheck : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (programCheck ? " with the program check" : ""));
      DownloadHome t;
      c.server(t);
      Collegamento w(t.s);
      w.show();
      w.CheckToto(1)->setChecked(programCheck);
      Download(w);
      // With the program check on, two things fail for the same reason, yet the user must get a
      // single message. The caption then depends on whether the program check was asked for.
      ASSERT_EQ(t.hooks.asked.size(), 1u);
      const MessageRequest& m = t.hooks.asked[0];
      EXPECT_EQ(m.caption, programCheck ? "Download da Internet fallito" : "Aggiornamento archivio fallito.");
      EXPECT_NE(m.lines[1].find(c.cause), std::string::npos) << m.lines[1];
      EXPECT_FALSE(m.lines[2].empty());
      EXPECT_EQ(m.lines[3], "Errore N°=  " + std::to_string(c.error));
      // Without the program check the version file is never asked for.
      if (!programCheck) {
        // Only the silent case reaches this server, which records a path before deciding not to
        // answer. In the other cases the address leads elsewhere and the count is 0 anyway.
        EXPECT_EQ(std::count(t.server.requests.begin(), t.server.requests.end(), kServerVersionPath), 0);
      }
      EXPECT_EQ(w.Label2()->text(), programCheck
                                        ? "Archivio non scaricato.\nControllo aggiornamento programma non disponibile.\n"
                                        : "Archivio non scaricato.\n");
      w.close();
      EXPECT_TRUE(t.Unchanged());
    }
  }
}

TEST(Collegamento, ATooLargeOrSilentTransferIsRefused) {
  for (bool silent : {false, true}) {
    DownloadHome t;
    if (silent) {
      // The 20:30 file still arrives whole here, so the test also shows that one good file is not
      // merged when the other one fails.
      t.server.Silence(kServer1300Path);
      t.s.internet.TransferTimeoutMs = 300;
    } else {
      t.s.internet.TransferMaxBytes = 4000;  // the 20:30 file is larger
    }
    Collegamento w(t.s);
    w.show();
    Download(w);
    ASSERT_EQ(t.hooks.asked.size(), 1u) << silent;
    EXPECT_EQ(t.hooks.asked[0].caption, "Aggiornamento archivio fallito.");
    EXPECT_EQ(t.hooks.asked[0].lines[3], "Errore N°=  " +
                                             std::to_string(silent ? kFetchErrorTimeout : kFetchErrorTooLarge));
    w.close();
    EXPECT_TRUE(t.Unchanged()) << silent;
  }
}

TEST(Collegamento, OnlyTheProgramCheckFetchesTheVersionFileAlone) {
  DownloadHome t;
  Collegamento w(t.s);
  w.show();
  // With both boxes off there is nothing to fetch, so the button is disabled until one of them is
  // checked.
  w.CheckToto(0)->setChecked(false);
  EXPECT_FALSE(w.Command2()->isEnabled());
  w.CheckToto(1)->setChecked(true);
  EXPECT_TRUE(w.Command2()->isEnabled());
  Download(w);
  EXPECT_EQ(t.server.requests, std::vector<std::string>{kServerVersionPath});
  EXPECT_EQ(w.Label2()->text(), "Controllo aggiornamento programma non disponibile.\n");
  EXPECT_EQ(w.TextInf()->toPlainText(), "Archivio aggiornato al 07-06-2016");
  w.close();
  EXPECT_TRUE(t.Unchanged());
}

TEST(Collegamento, AnEmptyArchiveRefusesToOpen) {
  // A plain UiHome, without the draws that DownloadHome writes. No closer is armed, so the call
  // has to return without leaving a modal window open.
  UiHome t;
  OpenCollegamento(t.s, nullptr);
  EXPECT_TRUE(std::filesystem::exists(t.s.Path(kArchive2030)));
  ASSERT_EQ(t.hooks.asked.size(), 1u);
  EXPECT_EQ(t.hooks.asked[0].caption, "Archivio:");
  EXPECT_EQ(t.hooks.asked[0].lines[1], "Troppe colonne mancanti in Archivio");
}

// An archive that stands refused (a link out, a pipe, a folder) is told as
// what it is, not as an archive short of draws.
TEST(Collegamento, ARefusedArchiveIsToldWithItsCause) {
  // Each entry pairs the words expected in the message with a function that plants the obstacle;
  // its second argument is a folder outside the program folder. Opening a pipe for reading blocks
  // while nobody writes to it, so the kind of file has to be recognised before it is read, or the
  // test would hang.
  const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&, const std::filesystem::path&)>>>
      places = {
          {"una pipe o un dispositivo al posto del file",
           [](const std::filesystem::path& f, const std::filesystem::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
          {"una cartella al posto del file",
           [](const std::filesystem::path& f, const std::filesystem::path&) { std::filesystem::create_directories(f); }},
          {"un collegamento che porta fuori dalla cartella del programma",
           [](const std::filesystem::path& f, const std::filesystem::path& outside) {
             std::ofstream(outside / "arch2030.cna", std::ios::binary) << "fuori";
             std::filesystem::create_symlink(outside / "arch2030.cna", f);
           }},
      };
  for (const auto& [words, plant] : places) {
    SCOPED_TRACE(words);
    UiHome t;
    kvt::testing::TempHome outside;
    const std::filesystem::path file = t.s.Path(kArchive2030);
    std::filesystem::create_directories(file.parent_path());
    // mkfifo and create_symlink both fail on a name that already exists, so the place is emptied
    // first, while its parent folder has to be there.
    std::filesystem::remove(file);
    plant(file, outside.path());
    OpenCollegamento(t.s, nullptr);
    ASSERT_EQ(t.hooks.asked.size(), 1u);
    EXPECT_EQ(t.hooks.asked[0].caption, "Archivio:");
    EXPECT_EQ(t.hooks.asked[0].lines[1], "zemo\\arch2030.cna:");
    EXPECT_EQ(t.hooks.asked[0].lines[2], std::string(words) + ":");
    // Nothing may be written through the link: the target keeps its content, and a file of any
    // other name beside it fails the test.
    for (const auto& e : std::filesystem::directory_iterator(outside.path())) {
      EXPECT_EQ(e.path().filename(), "arch2030.cna");
      std::ifstream in(e.path(), std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "fuori");
    }
  }
}

TEST(CollegamentoAgg, ComparesThePublishedVersion) {
  struct Case {
    const char* file;
    int update;
  };
  // The settings below, 1, 2 and 35, match the published 1235. Any other number counts as an
  // update, even the lower 1234, while 0 and text that is no number do not. For 1236,7 the label
  // shows 1236.
  const Case cases[] = {{"1235\r\n", 0}, {"1236,7\r\n", 1}, {"1234\r\n", 1}, {"0\r\n", 0}, {"versione\r\n", 0}};
  for (const Case& c : cases) {
    DownloadHome t;
    t.s.internet.VersionMajor = 1;
    t.s.internet.VersionMinor = 2;
    t.s.internet.VersionRevision = 35;
    t.s.internet.HomePageAddress = "https://sito.example";
    t.server.Serve(kServerUpdateVersionPath, c.file);
    CollegamentoAgg w(t.s);
    // No button is pressed in this window: the check runs by itself, so the spy has to be ready
    // before show().
    QSignalSpy done(&w, &CollegamentoAgg::CheckFinished);
    w.show();
    ASSERT_TRUE(done.wait(20000)) << c.file;
    EXPECT_EQ(w.UpdateAvailable(), c.update) << c.file;
    std::vector<QUrl> opened;
    {
      // The responder receives the address in place of the desktop, so the click opens no browser.
      // It is removed at the end of the block.
      ScopedHook responder(SetShellOpenResponder, [&](const QUrl& u) { opened.push_back(u); });
      QTest::mouseClick(w.Label3(), Qt::LeftButton);
    }
    ASSERT_EQ(opened.size(), 1u);
    if (c.update) {
      EXPECT_TRUE(w.Label2()->text().contains("Nuova Versione  N°=   1236") || w.Label2()->text().contains("1234"));
      EXPECT_TRUE(w.Label2()->text().startsWith("Aggiornamento Programma..  Disponibile..! \n\n"));
      // With an update the link leads to a page below the home address; without one it leads to
      // the home address itself.
      EXPECT_EQ(opened[0].toString(), "https://sito.example/aggiornamento.html");
      EXPECT_FALSE(w.Label1()->isVisibleTo(&w));
    } else {
      EXPECT_TRUE(w.Label2()->text().startsWith("Aggiornamento Programma.. Non Disponibile..! \n\n"));
      EXPECT_EQ(w.Label3()->text(), "Sito ufficiale:   https://sito.example");
      EXPECT_EQ(opened[0].toString(), "https://sito.example");
      EXPECT_TRUE(w.Label1()->isVisibleTo(&w));
    }
    w.close();
  }
}

// zemo\internet.txt may name anything as the home page: a click opens only
// web pages and mail links, never a local file.
TEST(Collegamento, TheSettingsAddressesOpenOnlyAsWebPages) {
  DownloadHome t;
  const std::string script = t.File("kvt/avvia.jar").string();
  t.WriteBytes("kvt/avvia.jar", "PK");
  t.WriteBytes(P(kInternetSettingsFile), "Sito=" + script + "\r\nPosta=info@example.it\r\n");
  LoadInternetSettings(t.s);
  // Loading keeps the path exactly as written, so the refusal has to come at the click and not
  // from the settings reader.
  ASSERT_EQ(t.s.internet.HomePageAddress, script);
  std::vector<QUrl> opened;
  ScopedHook responder(SetShellOpenResponder, [&](const QUrl& u) { opened.push_back(u); });
  {
    Collegamento w(t.s);
    w.show();
    QTest::mouseClick(w.Label3(), Qt::LeftButton);
    EXPECT_TRUE(opened.empty());
    QTest::mouseClick(w.Label4(), Qt::LeftButton);
    // The mail link must still work, which shows that the empty list above comes from refusing the
    // path and not from a responder that is never called.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].scheme(), "mailto");
  }
  opened.clear();
  // A published 0 means no update, and then the link carries the home address itself, here the
  // path of the local file.
  t.server.Serve(kServerUpdateVersionPath, "0\r\n");
  CollegamentoAgg agg(t.s);
  QSignalSpy done(&agg, &CollegamentoAgg::CheckFinished);
  agg.show();
  ASSERT_TRUE(done.wait(20000));
  QTest::mouseClick(agg.Label3(), Qt::LeftButton);
  QTest::mouseClick(agg.Label1(), Qt::LeftButton);
  EXPECT_TRUE(opened.empty());
  agg.close();
}

TEST(CollegamentoAgg, AFailedFetchTellsAndIsNotReportedAsNoUpdate) {
  DownloadHome t;
  t.s.internet.DownloadServer = DownServerAddress();
  std::vector<std::string> notices;
  // Takes the place of the failure box, so no modal window holds up the wait below.
  ScopedHook notice(CollegamentoAgg::SetFailureNotice,
                    [&](QWidget*, const std::string&, const std::string& text) { notices.push_back(text); });
  CollegamentoAgg w(t.s);
  QSignalSpy done(&w, &CollegamentoAgg::CheckFinished);
  w.show();
  ASSERT_TRUE(done.wait(20000));
  ASSERT_EQ(notices.size(), 1u);
  // rfind with position 0 can match only at the start, so this tests the beginning of the text.
  EXPECT_EQ(notices[0].rfind("Aggiornamento fallito\n\nNon e stato possibile controllare se ci\n", 0), 0u);
  EXPECT_NE(notices[0].find("ha rifiutato la connessione."), std::string::npos) << notices[0];
  // The value is the same 0 as when no update exists; the label text is what tells a failed check
  // from that result.
  EXPECT_EQ(w.UpdateAvailable(), 0);
  EXPECT_EQ(w.Label2()->text(), "Aggiornamento fallito");
  EXPECT_FALSE(w.Label1()->isVisibleTo(&w));
  // The link to the update page fits the window on one line.
  EXPECT_LE(QFontMetrics(w.Label3()->font()).horizontalAdvance(w.Label3()->text()), w.Label3()->width());
  w.close();
}

// A failed check is told in the program's box, centred over the main window
// as every message box is, not over the check's own window.
TEST(CollegamentoAgg, AFailedCheckIsToldOverTheMainWindow) {
  DownloadHome t;
  t.s.internet.DownloadServer = DownServerAddress();
  QWidget main;
  main.setGeometry(20, 30, 420, 300);
  main.show();
  // The real hooks replace the scripted ones, so that an actual QMessageBox opens and its owner
  // and position can be measured.
  QtShellHooks hooks;
  hooks.SetOwner(&main);
  t.s.hooks = &hooks;
  QWidget* owner = nullptr;
  QPoint centre;
  QString text;
  // The values are copied out while the box is still open, before done() ends it. The owner starts
  // as null, so a box that never opens fails the checks below.
  testing::OnNextModal<QMessageBox>([&](QMessageBox& box) {
    owner = box.parentWidget();
    centre = box.frameGeometry().center();
    text = box.text();
    box.done(QMessageBox::Ok);
  });
  CollegamentoAgg w(t.s, &main);
  QSignalSpy done(&w, &CollegamentoAgg::CheckFinished);
  w.show();
  ASSERT_TRUE(done.wait(20000));
  // The closer refers to local variables of this test, which are gone before the destructor of t
  // would end it, so it is ended here.
  testing::EndClosers();
  EXPECT_TRUE(text.startsWith("Aggiornamento fallito")) << text.toStdString();
  EXPECT_EQ(owner, &main);
  // A few pixels are allowed between the two centres: 2 across and 2 down still pass, 3 and 2 do
  // not.
  const QPoint off = centre - main.frameGeometry().center();
  EXPECT_LE(off.manhattanLength(), 4) << off.x() << "," << off.y();
  w.close();
  // The local hooks are destroyed before w and t are both gone, so the settings are pointed back
  // at the scripted hooks, which live as long as t.
  t.s.hooks = &t.hooks;
}

}  // namespace
}  // namespace kvt
