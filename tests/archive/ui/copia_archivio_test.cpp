#include "archive/ui/copia_archivio.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "archive/archive_files.h"
#include "archive_ui_fixture.h"

namespace kvt {
namespace {

using namespace testing_archive;

TEST(CopiaArchivio, BackupThenRestoreFromTheCopy) {
  UiHome t;
  const auto draws = Lines(MakeDraws(30));
  t.WriteLines(P(kArchiveInUse), draws);
  t.WriteLines(P(kWorkingArchive), {draws[0]});
  const std::string inUse = t.ReadBytes(P(kArchiveInUse));
  std::filesystem::create_directories(t.File("chiavetta"));
  {
    t.s.shell.FormArgument = "DuplicaArchivio";
    CopiaArchivio w(t.s);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Copia di riserva Dell'archivio:");
    ASSERT_TRUE(w.SetFolder(QString::fromStdString(t.File("chiavetta").string())));
    EXPECT_TRUE(w.CommEseg()->isVisibleTo(&w));
    QTest::mouseClick(w.CommEseg(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(t.hooks.asked.size(), 1u);
    EXPECT_EQ(t.hooks.asked[0].caption, "Copia:");
    // The message names the file written, letter case included.
    EXPECT_EQ(t.hooks.asked[0].lines[2], t.File("chiavetta").string() + "/archivio.cna");
    EXPECT_TRUE(std::filesystem::exists(t.hooks.asked[0].lines[2]));
    EXPECT_EQ(t.ReadBytes("chiavetta/archivio.cna"), inUse);
    EXPECT_EQ(t.s.shell.FormArgument, "");
  }
  t.WriteLines(P(kArchiveInUse), {draws[1]});
  {
    CopiaArchivio w(t.s);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Ripristina Archivio:");
    ASSERT_TRUE(w.SetFolder(QString::fromStdString(t.File("chiavetta").string())));
    ASSERT_EQ(w.File1()->count(), 1);
    QTest::mouseClick(w.CommEseg(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(t.hooks.asked.back().caption, "Ripristico:");
    EXPECT_EQ(t.hooks.asked.back().lines[1], "Ripristino effettuato con successo:");
    EXPECT_EQ(t.hooks.asked.back().lines[2], (t.s.home / "zemo" / "archivio.cna").string());
  }
  EXPECT_EQ(t.ReadBytes(P(kArchiveInUse)), inUse);
  // No rebuild: the working archive keeps its draws.
  EXPECT_EQ(t.ReadLines(P(kWorkingArchive)), std::vector<std::string>{draws[0]});
}

TEST(CopiaArchivio, BackupOverAnExistingCopyNamesItInItsOwnLetterCase) {
  UiHome t;
  t.WriteLines(P(kArchiveInUse), Lines(MakeDraws(5)));
  std::filesystem::create_directories(t.File("chiavetta"));
  t.WriteLines("chiavetta/ARCHIVIO.CNA", Lines(MakeDraws(2)));
  t.s.shell.FormArgument = "DuplicaArchivio";
  CopiaArchivio w(t.s);
  w.show();
  ASSERT_TRUE(w.SetFolder(QString::fromStdString(t.File("chiavetta").string())));
  QTest::mouseClick(w.CommEseg(), Qt::LeftButton);
  ASSERT_EQ(t.hooks.asked.size(), 1u);
  EXPECT_EQ(t.hooks.asked[0].lines[2], t.File("chiavetta").string() + "/ARCHIVIO.CNA");
  EXPECT_EQ(t.ReadBytes("chiavetta/ARCHIVIO.CNA"), t.ReadBytes(P(kArchiveInUse)));
  EXPECT_FALSE(std::filesystem::exists(t.File("chiavetta") / "archivio.cna"));
}

TEST(CopiaArchivio, RestoreRefusesWhatIsNotAnArchive) {
  UiHome t;
  t.WriteLines(P(kArchiveInUse), Lines(MakeDraws(5)));
  const std::string inUse = t.ReadBytes(P(kArchiveInUse));
  std::filesystem::create_directories(t.File("vuota"));
  std::filesystem::create_directories(t.File("altro"));
  CopiaArchivio w(t.s);
  w.show();
  ASSERT_TRUE(w.SetFolder(QString::fromStdString(t.File("vuota").string())));
  EXPECT_FALSE(w.CommEseg()->isVisibleTo(&w));  // nothing to restore here

  t.WriteBytes("altro/archivio.cna", "");
  ASSERT_TRUE(w.SetFolder(QString::fromStdString(t.File("altro").string())));
  ASSERT_TRUE(w.CommEseg()->isVisibleTo(&w));
  QTest::mouseClick(w.CommEseg(), Qt::LeftButton);  // empty: nothing, no message
  EXPECT_TRUE(t.hooks.asked.empty());
  EXPECT_TRUE(w.isVisible());

  const auto good = Lines(MakeDraws(10));
  t.WriteLines("altro/archivio.cna", {good[0], good[1], "01-02-0"});  // cut short
  QTest::mouseClick(w.CommEseg(), Qt::LeftButton);
  ASSERT_EQ(t.hooks.asked.size(), 1u);
  EXPECT_EQ(t.hooks.asked[0].caption, "Errore:");
  EXPECT_EQ(t.hooks.asked[0].lines[2], "L'archivio in questione non è del Serovanta.");
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(t.ReadBytes(P(kArchiveInUse)), inUse);
  w.close();
  EXPECT_EQ(t.s.shell.FormArgument, "");
}

}  // namespace
}  // namespace kvt
