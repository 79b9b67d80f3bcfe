/*
 * Checks how a text becomes something the desktop may open, and where the pointer is put on a
 * button. ShellTargetUrl turns a text into a QUrl, and an invalid QUrl is its refusal.
 * OpenWithShell is watched through a responder that records the URLs, so the test reads what was
 * handed over from a list. The pointer test compares the real cursor position with a centre worked
 * out in twips.
 */
#include <QCursor>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include "platform/shell_open.h"
#include "platform/units.h"
#include "core/scoped_hook.h"

using namespace kvt;

TEST(ShellOpen, OnlyWebAndMailLinksAndPlainFilesGoToTheDesktop) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString doc = dir.filePath("Zemo-Help.chm");
  const QString prog = dir.filePath("programma.sh");
  for (const QString& p : {doc, prog}) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // Both files exist and are empty; they differ in name and in this execute permission, and below
  // doc is accepted while prog is refused.
  QFile(prog).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  EXPECT_EQ(ShellTargetUrl("https://www.example.it/serovanta/"), QUrl("https://www.example.it/serovanta/"));
  EXPECT_EQ(ShellTargetUrl("www.example.it"), QUrl("http://www.example.it"));
  const QUrl mail = ShellTargetUrl("mailto:info@example.it?SUBJECT=Informazione");
  ASSERT_TRUE(mail.isValid());
  EXPECT_EQ(mail.scheme(), "mailto");
  EXPECT_EQ(mail.path(), "info@example.it");
  EXPECT_EQ(QUrlQuery(mail).queryItemValue("SUBJECT"), "Informazione");
  // The download window's subject holds blanks.
  const QUrl blanks = ShellTargetUrl("mailto:info@example.it?SUBJECT=Informazioni, Consigli, Richieste:");
  ASSERT_TRUE(blanks.isValid());
  EXPECT_EQ(QUrlQuery(blanks).queryItemValue("SUBJECT", QUrl::FullyDecoded), "Informazioni, Consigli, Richieste:");
  EXPECT_EQ(ShellTargetUrl(doc.toStdString()), QUrl::fromLocalFile(doc));

  // In order: two other schemes, an empty text, a web address without a host, the executable file,
  // a file never created, and a directory.
  for (const std::string& refused :
       {std::string("javascript:alert(1)"), std::string("smb://server/share"), std::string(""),
        std::string("http://"), prog.toStdString(), dir.filePath("assente.txt").toStdString(),
        dir.path().toStdString()})
    EXPECT_FALSE(ShellTargetUrl(refused).isValid()) << refused;

  // An address read from the settings is never a local file.
  for (const std::string& file : {doc.toStdString(), QUrl::fromLocalFile(doc).toString().toStdString()})
    EXPECT_FALSE(ShellTargetUrl(file, ShellTargets::WebOnly).isValid()) << file;
  EXPECT_EQ(ShellTargetUrl("www.example.it", ShellTargets::WebOnly), QUrl("http://www.example.it"));
  EXPECT_EQ(ShellTargetUrl("mailto:info@example.it", ShellTargets::WebOnly).scheme(), "mailto");
}

TEST(ShellOpen, HandsTheUrlOverAndIgnoresRefusals) {
  std::vector<QUrl> opened;
  {
    // The lambda keeps a reference to opened, which is declared outside the block so that it
    // outlives the hook.
    ScopedHook responder(SetShellOpenResponder, [&](const QUrl& u) { opened.push_back(u); });
    OpenWithShell(nullptr, "mailto:info@example.it?SUBJECT=Informazione");
    OpenWithShell(nullptr, "javascript:alert(1)");
    OpenWithShell(nullptr, "http://www.example.it");
  }
  // Three calls leave two entries, as the javascript one never reaches the responder; the
  // assertion stops the test before the indexing below.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].scheme(), "mailto");
  EXPECT_EQ(opened[1], QUrl("http://www.example.it"));
}

TEST(PointerPlacement, RestsOnTheButtonsCentre) {
  QWidget window;
  window.resize(400, 300);
  auto* button = new QPushButton("Sviluppa", &window);
  button->setGeometry(50, 60, 81, 25);  // 1215 by 375 twips at 96 dpi
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPoint centre = CentreInPixels(81 * TwipsPerPixelX(), 25 * TwipsPerPixelY(), TwipsPerPixelX(), TwipsPerPixelY());
  PointCursorAtDevelopButton(button);
  EXPECT_EQ(QCursor::pos(), button->mapToGlobal(centre));
  PointCursorAtScrutinyButton(nullptr);  // a missing button leaves the pointer alone
  EXPECT_EQ(QCursor::pos(), button->mapToGlobal(centre));
  // At 15 twips a pixel, half of 81 by 25 pixels is 40.5 by 12.5, and the fractions are dropped.
  if (TwipsPerPixelX() == 15) {
    EXPECT_EQ(centre, QPoint(40, 12));
  }
}
