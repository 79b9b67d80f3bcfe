// The routes that take the shipped archive of 2,526 draws or a personal
// archive, through the program's own menus: an archive saved as UTF-16LE is
// told and never rewritten by the editor; a personal archive cut inside its
// last date is told before it becomes the working archive.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../../app/fresh_program.h"
#include "../../support/file_bytes.h"
#include "../../support/file_lines.h"
#include "../../support/modal_closers.h"
#include "archive/archive_files.h"
#include "archive/startup_statistics.h"
#include "archive/ui/colonne_uscite.h"
#include "archive/ui/ricerca.h"
#include "core/user_files.h"

namespace kvt {
namespace {

using testing::FreshProgram;
using testing::ReadBytes;
using testing::TwoByteForm;
using testing::WriteBytes;
namespace fs = std::filesystem;

constexpr std::size_t kShippedDraws = 2526;

fs::path In(FreshProgram& p, const char* programPath) { return p.state.Path(programPath); }

std::size_t LineCount(const std::string& bytes) { return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')); }

bool ToldOf(FreshProgram& p, const std::string& caption, const std::string& file) {
  return std::any_of(p.hooks.shown.begin(), p.hooks.shown.end(), [&](const MessageRequest& m) {
    return m.caption == caption && m.lines[0] == "Il file " + file &&
           m.lines[2].find("UTF-16") != std::string::npos;
  });
}

// The editor given the draw, "Aggiungi" and "OK".
void AddADrawAndSave(ColonneUscite& w) {
  const char* date[3] = {"7", "6", "2016"};
  const char* numbers[5] = {"5", "12", "23", "30", "41"};
  for (std::size_t i = 0; i < 3; ++i) QTest::keyClicks(w.TextNumUsc(i), date[i]);
  for (std::size_t i = 1; i <= 5; ++i) QTest::keyClicks(w.TextNumCol(i), numbers[i - 1]);
  QTest::mouseClick(w.AggElim(1), Qt::LeftButton);
  QTest::mouseClick(w.AggElim(3), Qt::LeftButton);
}

TEST(ArchiveDamageRoutes, AnArchiveSavedAsUtf16IsToldAndItsDrawsAreKept) {
  FreshProgram p;
  p.state.archive.ArchiveChoice = 2;
  for (const char* f : {kArchiveInUse, kArchive2030}) {
    const std::string shipped = ReadBytes(In(p, f));
    ASSERT_EQ(LineCount(shipped), kShippedDraws);
    WriteBytes(In(p, f), TwoByteForm(shipped));
  }
  const std::string inUse = ReadBytes(In(p, kArchiveInUse)), a2030 = ReadBytes(In(p, kArchive2030));

  // The start tells both, by name.
  p.state.shell.DamagedFiles.clear();
  AmbataC(p.state);
  std::vector<std::string> noted;
  for (const auto& d : p.state.shell.DamagedFiles) noted.push_back(d.file + ": " + d.kept);
  ASSERT_EQ(noted.size(), 2u);
  EXPECT_EQ(noted[0].rfind(std::string(kArchiveInUse) + ": " + kTwoByteText, 0), 0u) << noted[0];
  EXPECT_EQ(noted[1].rfind(std::string(kArchive2030) + ": " + kTwoByteText, 0), 0u) << noted[1];

  // Archivio → Aggiornamento archivio: told before anything shows, and no
  // editor comes up to rewrite them (one that did is closed unsaved).
  p.hooks.shown.clear();
  bool editorShown = false;
  testing::ForEachModalWindow([&] { p.main->RunMenuEntry("MenuArchivio", 1); },
                              [&](QWidget* w) { editorShown = editorShown || qobject_cast<ColonneUscite*>(w); });
  EXPECT_FALSE(editorShown);
  EXPECT_TRUE(ToldOf(p, "Aggiornamento archivio:", kArchiveInUse));
  EXPECT_TRUE(ToldOf(p, "Aggiornamento archivio:", kArchive2030));
  EXPECT_EQ(ReadBytes(In(p, kArchiveInUse)), inUse);
  EXPECT_EQ(ReadBytes(In(p, kArchive2030)), a2030);
  EXPECT_EQ(LineCount(ReadBytes(In(p, kArchive2030))), kShippedDraws);

  // Impostazioni di Ricerca, OK: told, and the working archive keeps its
  // 2,526 draws rather than being made again from no draw at all.
  const std::string working = ReadBytes(In(p, kWorkingArchive));
  ASSERT_EQ(LineCount(working), kShippedDraws);
  p.hooks.shown.clear();
  testing::ForEachModalWindow([&] { p.main->RunMenuEntry("MenuArchivio", 7); },
                              [&](QWidget* w) {
                                if (auto* r = qobject_cast<Ricerca*>(w))
                                  QTest::mouseClick(r->Cancella(0), Qt::LeftButton);
                              });
  EXPECT_TRUE(ToldOf(p, "Impostazioni di Ricerca:", kArchiveInUse));
  EXPECT_EQ(ReadBytes(In(p, kWorkingArchive)), working);
  EXPECT_EQ(ReadBytes(In(p, kArchiveInUse)), inUse);
  EXPECT_EQ(p.state.archive.ArchiveDrawCount, static_cast<std::int32_t>(kShippedDraws));
}

// A line of garbage among the 2,526 draws: told as the editor opens; its
// save asks before it replaces the archive, and "No" leaves it as it was.
TEST(ArchiveDamageRoutes, AnArchiveWithAGarbageLineIsReplacedOnlyOnSi) {
  FreshProgram p;
  p.state.archive.ArchiveChoice = 2;
  std::vector<std::string> lines = testing::SplitCrLfLines(ReadBytes(In(p, kArchiveInUse)));
  ASSERT_EQ(lines.size(), kShippedDraws);
  lines[99] = "x 7 ?? zz";
  const std::string spoiled = testing::JoinCrLfLines(lines);
  WriteBytes(In(p, kArchiveInUse), spoiled);
  WriteBytes(In(p, kArchive2030), spoiled);

  for (const int replace : {2, 1}) {  // "No", then "Sì"
    SCOPED_TRACE(replace == 1 ? "Sì" : "No");
    p.hooks.shown.clear();
    // The two notices, "Salvare le modifiche?" Sì, then the two "Sostituire
    // il file?".
    p.hooks.answers = {1, 1, 1, replace, replace};
    bool editorShown = false, closed = false;
    testing::ForEachModalWindow([&] { p.main->RunMenuEntry("MenuArchivio", 1); },
                                [&](QWidget* w) {
                                  if (auto* editor = qobject_cast<ColonneUscite*>(w)) {
                                    editorShown = true;
                                    EXPECT_EQ(editor->EditorRowCount(), static_cast<int>(kShippedDraws));
                                    AddADrawAndSave(*editor);
                                    closed = !editor->isVisible();
                                  }
                                });
    ASSERT_TRUE(editorShown);
    ASSERT_FALSE(p.hooks.shown.empty());
    EXPECT_EQ(p.hooks.shown[0].caption, "Aggiornamento archivio:");
    EXPECT_EQ(p.hooks.shown[0].lines[0], "Il file " + std::string(kArchiveInUse));
    EXPECT_EQ(p.hooks.shown[0].lines[2], "1 riga non valida (la prima e la 100), contate come estrazioni senza numeri.");
    const bool asked = std::any_of(p.hooks.shown.begin(), p.hooks.shown.end(), [](const MessageRequest& m) {
      return m.lines[3] == "Sostituire il file?";
    });
    EXPECT_TRUE(asked);
    if (replace == 2) {
      EXPECT_FALSE(closed) << "the editor stays open with the draw added";
      EXPECT_EQ(ReadBytes(In(p, kArchiveInUse)), spoiled);
      EXPECT_EQ(ReadBytes(In(p, kArchive2030)), spoiled);
    } else {
      EXPECT_TRUE(closed);
      const std::vector<std::string> saved = testing::SplitCrLfLines(ReadBytes(In(p, kArchive2030)));
      ASSERT_EQ(saved.size(), kShippedDraws + 1);
      EXPECT_EQ(saved.back(), "05-12-23-30-41    07-06-2016");
      EXPECT_EQ(saved[99], "x 7 ?? zz");
    }
  }
}

// Archivio → Impostazioni di Ricerca → "Aprimi questo Archivio" on a copy of
// the 13:00 archive cut to 5,000 bytes (167 lines, the last inside its date):
// asked before it is used; "No" keeps the working archive's 2,526 draws.
TEST(ArchiveDamageRoutes, APersonalArchiveCutInsideItsLastDateIsToldBeforeItIsUsed) {
  FreshProgram p;
  const std::string cut = ReadBytes(In(p, kArchive1300)).substr(0, 5000);
  ASSERT_EQ(LineCount(cut), 166u);  // and a 167th line without its end
  WriteBytes(In(p, "zemo\\miotaglio.cna"), cut);
  WriteBytes(In(p, "zemo\\mio16.cna"), TwoByteForm(ReadBytes(In(p, kArchive1300)).substr(0, 3000)));
  const std::string working = ReadBytes(In(p, kWorkingArchive));
  ASSERT_EQ(LineCount(working), kShippedDraws);

  const auto choose = [&p](const char* name, std::deque<int> answers) {
    p.hooks.shown.clear();
    p.hooks.answers = std::move(answers);
    bool stayedOpen = false;
    testing::ForEachModalWindow([&] { p.main->RunMenuEntry("MenuArchivio", 7); },
                                [&](QWidget* w) {
                                  auto* r = qobject_cast<Ricerca*>(w);
                                  if (!r) return;
                                  const int i = r->DataSchede()->findText(name);
                                  ASSERT_GE(i, 0);
                                  r->DataSchede()->setCurrentIndex(i);
                                  QTest::mouseClick(r->Cancella(2), Qt::LeftButton);
                                  stayedOpen = r->isVisible();
                                });
    return stayedOpen;
  };
  const auto changed = [&p] {
    return std::any_of(p.hooks.shown.begin(), p.hooks.shown.end(),
                       [](const MessageRequest& m) { return m.caption == "Archivio Cambiato:"; });
  };

  // Two bytes a character: told, never used.
  EXPECT_TRUE(choose("mio16", {1}));
  ASSERT_FALSE(p.hooks.shown.empty());
  EXPECT_EQ(p.hooks.shown[0].caption, "Archivio personale:");
  EXPECT_EQ(p.hooks.shown[0].lines[0], "L'archivio zemo\\mio16.cna " + std::string(kTwoByteText) +
                                           ": non si legge come archivio.");
  EXPECT_FALSE(changed());
  EXPECT_EQ(ReadBytes(In(p, kWorkingArchive)), working);

  // Cut: asked, and "No" keeps the working archive and the window.
  EXPECT_TRUE(choose("miotaglio", {2}));
  ASSERT_FALSE(p.hooks.shown.empty());
  EXPECT_EQ(p.hooks.shown[0].caption, "Archivio personale:");
  EXPECT_EQ(p.hooks.shown[0].lines[0], "La riga 167 dell'archivio zemo\\miotaglio.cna non contiene un'estrazione "
                                       "valida: \"" + cut.substr(cut.rfind('\n') + 1) + "\".");
  EXPECT_EQ(p.hooks.shown[0].lines[2], "Usarlo lo stesso come archivio di lavoro ( zemo\\archivio2.cna )?");
  EXPECT_FALSE(changed());
  EXPECT_EQ(ReadBytes(In(p, kWorkingArchive)), working);
  EXPECT_EQ(p.state.archive.ArchiveDrawCount, static_cast<long long>(kShippedDraws));

  // "Sì": the user's own choice.
  EXPECT_FALSE(choose("miotaglio", {1}));
  EXPECT_TRUE(changed());
  EXPECT_EQ(ReadBytes(In(p, kWorkingArchive)), cut + "\r\n");
  EXPECT_EQ(p.state.archive.ArchiveDrawCount, 167);
}

}  // namespace
}  // namespace kvt
