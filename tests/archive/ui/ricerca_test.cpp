#include "archive/ui/ricerca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QFocusEvent>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include "archive/archive_editor.h"
#include "archive/archive_files.h"
#include "archive/search_settings.h"
#include "archive_ui_fixture.h"
#include "../../support/file_bytes.h"
#include "../../support/file_lines.h"
#include "core/safe_file.h"
#include "core/scoped_hook.h"
#include "platform/focus_keys.h"

namespace kvt {
namespace {

using namespace testing_archive;

// The 13:00 and 20:30 archives, the 20:30 one in use and as working archive.
struct SearchHome : UiHome {
  std::vector<std::string> a1300 = Lines(MakeDraws(40, 3));
  std::vector<std::string> a2030 = Lines(MakeDraws(60, 5));
  SearchHome() {
    WriteLines(P(kArchive1300), a1300);
    WriteLines(P(kArchive2030), a2030);
    WriteLines(P(kArchiveInUse), a2030);
    WriteLines(P(kWorkingArchive), a2030);
    s.archive.ArchiveChoice = 2;
    s.archive.ArchiveDrawCount = 60;
  }
};

TEST(Ricerca, AnnullaAfterAnArchiveOptionPutsTheArchiveInUseBack) {
  for (bool closeBox : {false, true}) {
    SearchHome t;
    const std::string inUse = t.ReadBytes(P(kArchiveInUse));
    Ricerca w(t.s);
    w.show();
    EXPECT_TRUE(w.OptArchdausare(2)->isChecked());
    QTest::mouseClick(w.OptArchdausare(1), Qt::LeftButton);
    EXPECT_EQ(t.s.archive.ArchiveChoice, 1);
    EXPECT_EQ(t.ReadLines(P(kArchiveInUse)), t.a1300);
    EXPECT_EQ(w.TextColUsc(1)->text(), "40");  // the range ends at the new archive's last draw
    if (closeBox)
      w.close();
    else
      QTest::mouseClick(w.Cancella(1), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(t.s.archive.ArchiveChoice, 2) << closeBox;
    EXPECT_EQ(t.ReadBytes(P(kArchiveInUse)), inUse) << closeBox;
    EXPECT_EQ(t.s.archive.ArchiveDrawCount, 60);
    EXPECT_FALSE(std::filesystem::exists(t.File(P(kArchiveChoiceFile))));
  }
}

// The 20:30 archive in use, the 13:00 option clicked, then the disk full:
// Annulla cannot put the archive in use back, and another click cannot
// replace it. The user is told which archive is in use, the choice follows
// that archive, and a later save of the archive editor replaces the 13:00
// archive, never the 20:30 one with the 13:00 draws.
TEST(Ricerca, OnAFullDiskTheArchiveInUseAndTheChoiceStayTogether) {
  SearchHome t;
  auto toldOfArchiveInUse = [&](std::string_view notDone) {
    for (const auto& r : t.hooks.asked)
      if (r.caption == "Disco pieno:" && r.lines.size() > 2 &&
          r.lines[1] == "L'archivio in uso ( " + std::string(kArchiveInUse) + " ) " + std::string(notDone) + ":")
        return r.lines[2];
    return std::string();
  };
  {
    Ricerca w(t.s);
    w.show();
    ScopedHook diskFull(SimulateDiskFullAfter, 0LL);
    QTest::mouseClick(w.OptArchdausare(1), Qt::LeftButton);
    EXPECT_EQ(toldOfArchiveInUse("non è stato cambiato"), "resta in uso l'Archivio 20,30.");
    EXPECT_TRUE(w.OptArchdausare(2)->isChecked());
    EXPECT_EQ(t.s.archive.ArchiveChoice, 2);
    EXPECT_EQ(t.ReadLines(P(kArchiveInUse)), t.a2030);
    QTest::mouseClick(w.Cancella(1), Qt::LeftButton);
  }
  Ricerca w(t.s);
  w.show();
  QTest::mouseClick(w.OptArchdausare(1), Qt::LeftButton);
  ASSERT_EQ(t.ReadLines(P(kArchiveInUse)), t.a1300);
  {
    ScopedHook diskFull(SimulateDiskFullAfter, 0LL);
    QTest::mouseClick(w.Cancella(1), Qt::LeftButton);
  }
  EXPECT_EQ(toldOfArchiveInUse("non è stato ripristinato"), "resta in uso l'Archivio 13,00.");
  EXPECT_TRUE(t.hooks.WasAsked("Disco pieno:"));
  EXPECT_EQ(t.ReadLines(P(kArchiveInUse)), t.a1300);
  EXPECT_EQ(t.s.archive.ArchiveChoice, 1);
  // With space again, an edit of the archive in use goes to its own archive.
  EditorArchive a;
  LoadArchiveEditorGrid(t.s, a);
  ASSERT_EQ(a.rows.size() + a.keptLines, t.a1300.size());
  a.rows.pop_back();
  ASSERT_EQ(SaveArchive(t.s, a), SaveArchiveResult::Saved);
  EXPECT_EQ(t.ReadLines(P(kArchive2030)), t.a2030);
  EXPECT_EQ(t.ReadLines(P(kArchive1300)), std::vector<std::string>(t.a1300.begin(), t.a1300.end() - 1));
}

TEST(Ricerca, OkBuildsTheWorkingArchiveFromTheTypedRange) {
  SearchHome t;
  testing::OnNextModal<Ricerca>([](Ricerca& w) {
    QTest::mouseClick(w.OptEsaminare(2), Qt::LeftButton);
    w.TextColUsc(0)->setFocus();
    w.TextColUsc(0)->selectAll();
    QTest::keyClicks(w.TextColUsc(0), "11");
    w.TextColUsc(1)->setFocus();
    w.TextColUsc(1)->selectAll();
    QTest::keyClicks(w.TextColUsc(1), "2x0");  // a letter is refused
    EXPECT_EQ(w.TextColUsc(1)->text(), "20");
    EXPECT_EQ(w.Scrol1(1)->value(), 20);
    EXPECT_EQ(w.LabelEstrazioni(2)->text(), " 10");
    EXPECT_EQ(w.LabelEstrazioni(3)->text(), "Concorsi in Gioco =  10");
    QTest::mouseClick(w.Cancella(0), Qt::LeftButton);
  });
  EXPECT_TRUE(OpenRicerca(t.s, nullptr));
  EXPECT_EQ(t.ReadLines(P(kWorkingArchive)), std::vector<std::string>(t.a2030.begin() + 10, t.a2030.begin() + 20));
  EXPECT_EQ(t.s.archive.ArchiveDrawCount, 10);
  SearchSettings saved;
  LoadSearchSettings(t.s, saved);
  EXPECT_TRUE(saved.SelectionChosen);
  EXPECT_EQ(saved.FirstDraw, 11);
  EXPECT_EQ(saved.LastDraw, 20);
  EXPECT_EQ(t.ReadBytes(P(kArchiveChoiceFile)), " 2 \r\n");
  // The start-up figures follow the new working archive.
  int delaySum = 0;
  for (int n = 1; n <= 55; ++n) delaySum += t.s.archive.CurrentDelays[n];
  EXPECT_GT(delaySum, 0);
}

TEST(Ricerca, OkOnAFullDiskSaysWhichChoicesWereNotKept) {
  SearchHome t;
  const std::string working = t.ReadBytes(P(kWorkingArchive));
  {
    ScopedHook diskFull(SimulateDiskFullAfter, 0LL);
    testing::OnNextModal<Ricerca>([](Ricerca& w) { QTest::mouseClick(w.Cancella(0), Qt::LeftButton); });
    EXPECT_TRUE(OpenRicerca(t.s, nullptr));
  }
  std::vector<std::string> told;
  for (const auto& r : t.hooks.asked)
    if (r.caption == "Disco pieno:") told.push_back(r.lines[0]);
  auto toldOf = [&](std::string_view file) {
    for (const auto& line : told)
      if (line.find(file) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(toldOf(kArchiveChoiceFile)) << ::testing::PrintToString(told);
  EXPECT_TRUE(toldOf(kSearchSettingsFile)) << ::testing::PrintToString(told);
  EXPECT_TRUE(toldOf(kWorkingArchive)) << ::testing::PrintToString(told);
  // Nothing half written: the working archive is the one of before.
  EXPECT_EQ(t.ReadBytes(P(kWorkingArchive)), working);
  EXPECT_FALSE(std::filesystem::exists(t.File(P(kArchiveChoiceFile))));
}

// Settings saved by the window's writer (months 1, 3, 5; even days; weekday 3
// off; draws 100..900), then damaged: told as the window opens, nothing of
// them shown, and OK replaces them only on "Sì" to "Sostituire il file?".
TEST(Ricerca, DamagedSettingsAreToldShownAsNoneAndReplacedOnlyWhenAsked) {
  const SearchSettings saved = SampleSearchSettings();
  SearchHome probe;
  ASSERT_TRUE(SaveSearchSettings(probe.s, saved));
  const std::vector<std::string> sound = probe.ReadLines(P(kSearchSettingsFile));
  ASSERT_EQ(sound.size(), 54u);
  std::vector<std::string> garbage = sound, missing = sound, outOfBounds = sound;
  garbage[12] = "x 7 ?? zz";
  missing.erase(missing.begin() + 1);  // read as it stood: months 1, 2, 4, the draws 900..0
  outOfBounds[19] = " 7 ";
  const std::string twoByte = kvt::testing::TwoByteForm(probe.ReadBytes(P(kSearchSettingsFile)));
  const struct {
    const char* form;
    std::vector<std::string> lines;  // empty: twoByte
    const char* damage;
  } cases[] = {
      {"cut to 22 of its 54 lines", {sound.begin(), sound.begin() + 22}, "22 righe invece di 54."},
      {"3 lines", {sound.begin(), sound.begin() + 3}, "3 righe invece di 54."},
      {"a garbage line 13", garbage, "la riga 13 non è una casella (0 o 1): \"x 7 ?? zz\"."},
      {"line 2 missing", missing, "53 righe invece di 54."},
      {"a flag of 7 on line 20", outOfBounds, "la riga 20 non è una casella (0 o 1): \" 7 \"."},
      {"UTF-16LE", {}, "è un testo salvato in due byte per carattere (UTF-16)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    SearchHome t;
    if (c.lines.empty()) t.WriteBytes(P(kSearchSettingsFile), twoByte);
    else t.WriteLines(P(kSearchSettingsFile), c.lines);
    const std::string damaged = t.ReadBytes(P(kSearchSettingsFile));
    {
      Ricerca w(t.s);
      w.show();
      ASSERT_EQ(t.hooks.asked.size(), 1u);
      EXPECT_EQ(t.hooks.asked[0].caption, "Impostazioni di ricerca:");
      EXPECT_EQ(t.hooks.asked[0].lines[0], "Il file zemo\\Ricerca.txt");
      EXPECT_EQ(t.hooks.asked[0].lines[2], c.damage);
      for (int m = 1; m <= 12; ++m) EXPECT_TRUE(w.CheMese(m)->isChecked()) << m;
      for (int d = 1; d <= 31; ++d) EXPECT_TRUE(w.CheSettimane(d)->isChecked()) << d;
      for (int k = 1; k <= 7; ++k) EXPECT_TRUE(w.CheGiorno(k)->isChecked()) << k;
      EXPECT_TRUE(w.OptEsaminare(1)->isChecked());
      // OK asks; No keeps the file byte for byte.
      t.hooks.asked.clear();
      t.hooks.answers = {2};
      QTest::mouseClick(w.Cancella(0), Qt::LeftButton);
      ASSERT_EQ(t.hooks.asked.size(), 1u);
      EXPECT_EQ(t.hooks.asked[0].style, 103);
      EXPECT_EQ(t.hooks.asked[0].lines[0], "Il file zemo\\Ricerca.txt");
      EXPECT_EQ(t.hooks.asked[0].lines[3], "Sostituire il file?");
      EXPECT_EQ(t.ReadBytes(P(kSearchSettingsFile)), damaged);
    }
    // Sì writes what the window showed, whole.
    Ricerca w(t.s);
    w.show();
    w.CheMese(2)->setChecked(false);
    t.hooks.asked.clear();
    t.hooks.answers = {1};
    QTest::mouseClick(w.Cancella(0), Qt::LeftButton);
    ASSERT_EQ(t.hooks.asked.size(), 1u);
    const std::vector<std::string> written = t.ReadLines(P(kSearchSettingsFile));
    ASSERT_EQ(written.size(), 54u);
    EXPECT_EQ(written[0], " 1 ");
    EXPECT_EQ(written[1], " 0 ");
    EXPECT_EQ(written[12], " 1 ");
    EXPECT_EQ(written[50], "-1 ");
    SearchSettings back;
    EXPECT_EQ(LoadSearchSettings(t.s, back), "");
  }
}

TEST(Ricerca, TheRangeAndThePreviewCountOnlyDrawsOfTheArchive) {
  // The archive in use holds 60 draws; "Da: 0" starts at the first draw, and
  // a saved end past the archive (the archive changed since) ends at its
  // last draw.
  struct Case {
    const char* what;
    int first, last;  // saved settings; -1 for none
    const char* interval;
    const char* inPlay;
  };
  const Case cases[] = {
      {"no settings file", -1, -1, " 60", "Concorsi in Gioco =  60"},
      {"from 0", 0, 60, " 60", "Concorsi in Gioco =  60"},
      {"end past the archive", 11, 70, " 50", "Concorsi in Gioco =  50"},
      {"end below the start", 40, 30, " 0", "Concorsi in Gioco =  0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SearchHome t;
    if (c.first >= 0) {
      SearchSettings st;
      st.SelectionChosen = true;
      st.AllDrawsChosen = false;
      st.FirstDraw = c.first;
      st.LastDraw = c.last;
      ASSERT_TRUE(SaveSearchSettings(t.s, st));
    }
    Ricerca w(t.s);
    w.show();
    EXPECT_EQ(w.LabelEstrazioni(2)->text().toStdString(), c.interval);
    EXPECT_EQ(w.LabelEstrazioni(3)->text().toStdString(), c.inPlay);
    QTest::mouseClick(w.Cancella(1), Qt::LeftButton);
  }
}

TEST(Ricerca, TypedRangeIsKeptWithinTheArchive) {
  SearchHome t;
  Ricerca w(t.s);
  w.show();
  QTest::mouseClick(w.OptEsaminare(2), Qt::LeftButton);
  auto type = [&](int k, const char* text) {
    w.TextColUsc(k)->selectAll();
    QTest::keyClicks(w.TextColUsc(k), text);
  };
  type(1, "999");
  EXPECT_EQ(w.TextColUsc(1)->text(), "60");
  // Emptied, "Da:" shows its "0" selected: the digit typed next replaces it.
  w.TextColUsc(0)->selectAll();
  QTest::keyClick(w.TextColUsc(0), Qt::Key_Backspace);
  EXPECT_EQ(w.TextColUsc(0)->selectedText(), "0");
  QTest::keyClicks(w.TextColUsc(0), "7");
  EXPECT_EQ(w.TextColUsc(0)->text(), "7");
  type(0, "50");
  type(1, "30");
  // Leaving the end below the start moves the start down to it.
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(w.TextColUsc(1), &out);
  EXPECT_EQ(w.Scrol1(0)->value(), 30);
  EXPECT_EQ(w.TextColUsc(0)->text(), "30");
  EXPECT_EQ(w.LabelEstrazioni(2)->text(), " 1");
  QTest::mouseClick(w.Cancella(1), Qt::LeftButton);
}

// "7.5" typed in "Da:" is refused in words, fraction and all: the box reads
// 7, never 75, and leaving it leaves "A:" at 30.
TEST(Ricerca, ADecimalSignInTheRangeIsRefusedInWords) {
  SearchHome t;
  Ricerca w(t.s);
  w.show();
  QTest::mouseClick(w.OptEsaminare(2), Qt::LeftButton);
  w.TextColUsc(1)->selectAll();
  QTest::keyClicks(w.TextColUsc(1), "30");
  w.TextColUsc(0)->setFocus();
  w.TextColUsc(0)->selectAll();
  QTest::keyClicks(w.TextColUsc(0), "7.5");
  EXPECT_EQ(w.TextColUsc(0)->text(), "7");
  EXPECT_EQ(QToolTip::text().toStdString(), kWholeNumbersOnlyTip);
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(w.TextColUsc(0), &out);
  EXPECT_EQ(w.TextColUsc(1)->text(), "30");
  EXPECT_EQ(w.Scrol1(0)->value(), 7);
  // Another key ends the refusal; then digits are typed again.
  w.TextColUsc(0)->setFocus();
  w.TextColUsc(0)->selectAll();
  QTest::keyClicks(w.TextColUsc(0), "1,5");
  EXPECT_EQ(w.TextColUsc(0)->text(), "1");
  QTest::keyClick(w.TextColUsc(0), Qt::Key_End);
  QTest::keyClicks(w.TextColUsc(0), "2");
  EXPECT_EQ(w.TextColUsc(0)->text(), "12");
  QTest::mouseClick(w.Cancella(1), Qt::LeftButton);
}

// The search window opened, `archive` chosen in its list and "Aprimi questo
// Archivio" pressed: the personal archive becomes the working archive.
void OpenRicercaUsing(SearchHome& t, const char* archive) {
  testing::OnNextModal<Ricerca>([archive](Ricerca& w) {
    const int i = w.DataSchede()->findText(archive);
    ASSERT_GE(i, 0);
    w.DataSchede()->setCurrentIndex(i);
    QTest::mouseClick(w.Cancella(2), Qt::LeftButton);
  });
  OpenRicerca(t.s, nullptr);
}

TEST(Ricerca, APersonalArchiveBecomesTheWorkingArchiveWithEveryFigure) {
  SearchHome t;
  const std::vector<std::string> mine(t.a2030.begin(), t.a2030.begin() + 7);
  t.WriteLines("zemo/mio.cna", mine);
  OpenRicercaUsing(t, "mio");
  ASSERT_TRUE(t.hooks.WasAsked("Archivio Cambiato:"));
  EXPECT_EQ(t.hooks.asked.back().lines[3], "questo archivio per fare Statistiche =  mio");
  EXPECT_EQ(t.ReadLines(P(kWorkingArchive)), mine);
  EXPECT_EQ(t.s.archive.ArchiveDrawCount, 7);
  // Every start-up figure, not only the delays, now covers the seven draws.
  int drawn = 0;
  for (int n = 1; n <= 55; ++n) drawn += t.s.archive.NumberDrawnCount[n];
  EXPECT_EQ(drawn, 35);
}

// A damaged personal archive chosen for the statistics is told when it
// becomes the working archive, in the words the statistics use for it.
TEST(Ricerca, ADamagedPersonalArchiveIsToldWhenItBecomesTheWorkingArchive) {
  for (const DamagedArchiveCase& c : DamagedArchiveCases()) {
    SCOPED_TRACE(c.what);
    SearchHome t;
    t.WriteBytes("zemo/mio.cna", c.bytes);
    t.hooks.answers = {1};  // asked first whether to use it: "Sì"
    OpenRicercaUsing(t, "mio");
    ASSERT_FALSE(t.hooks.asked.empty());
    EXPECT_EQ(t.hooks.asked[0].caption, "Archivio personale:");
    ASSERT_TRUE(t.hooks.WasAsked("Archivio Cambiato:"));
    ASSERT_EQ(t.hooks.platformShown.size(), 1u);
    EXPECT_EQ(t.hooks.platformShown[0].second,
              "La riga " + std::to_string(c.line) + " dell'archivio zemo\\mio.cna non contiene un'estrazione "
              "valida: \"" + c.text + "\". Le statistiche la contano come un'estrazione senza numeri.");
    EXPECT_EQ(t.s.archive.ArchiveDrawCount, c.rows);
  }
}

// On a full disk the personal archive cannot become the working archive:
// the user is told, "Archivio cambiato" is not said, and the working archive
// and its figures stay those of before.
TEST(Ricerca, APersonalArchiveOnAFullDiskIsNotSaidToBeInUse) {
  SearchHome t;
  t.WriteLines("zemo/mio.cna", std::vector<std::string>(t.a2030.begin(), t.a2030.begin() + 7));
  const std::string working = t.ReadBytes(P(kWorkingArchive));
  testing::OnNextModal<Ricerca>([&](Ricerca& w) {
    const int i = w.DataSchede()->findText("mio");
    ASSERT_GE(i, 0);
    w.DataSchede()->setCurrentIndex(i);
    {
      ScopedHook diskFull(SimulateDiskFullAfter, 0LL);
      QTest::mouseClick(w.Cancella(2), Qt::LeftButton);
    }
    EXPECT_TRUE(w.isVisible()) << "left open for another choice";
    QTest::mouseClick(w.Cancella(1), Qt::LeftButton);
  });
  EXPECT_FALSE(OpenRicerca(t.s, nullptr));
  ASSERT_TRUE(t.hooks.WasAsked("Disco pieno:"));
  EXPECT_FALSE(t.hooks.WasAsked("Archivio Cambiato:"));
  EXPECT_EQ(t.ReadBytes(P(kWorkingArchive)), working);
  EXPECT_EQ(t.s.archive.ArchiveDrawCount, 60);
}

TEST(Ricerca, TheEditorsModeRebuildsEveryDrawOnAnnulla) {
  SearchHome t;
  t.WriteLines(P(kWorkingArchive), {t.a2030[0]});
  t.s.shell.MessageCode = 12345;
  testing::OnNextModal<Ricerca>([](Ricerca& w) { QTest::mouseClick(w.Cancella(1), Qt::LeftButton); });
  EXPECT_FALSE(OpenRicerca(t.s, nullptr));
  EXPECT_EQ(t.ReadLines(P(kWorkingArchive)), t.a2030);
}

// The same on a full disk: the working archive of before stays, and the user
// knows it does not follow the edited archive.
TEST(Ricerca, TheEditorsModeOnAFullDiskTellsTheWorkingArchiveIsTheOldOne) {
  SearchHome t;
  t.WriteLines(P(kWorkingArchive), {t.a2030[0]});
  t.s.shell.MessageCode = 12345;
  testing::OnNextModal<Ricerca>([](Ricerca& w) { QTest::mouseClick(w.Cancella(1), Qt::LeftButton); });
  {
    ScopedHook diskFull(SimulateDiskFullAfter, 0LL);
    EXPECT_FALSE(OpenRicerca(t.s, nullptr));
  }
  EXPECT_EQ(t.ReadLines(P(kWorkingArchive)), std::vector<std::string>{t.a2030[0]});
  EXPECT_EQ(t.s.archive.ArchiveDrawCount, 1);
  ASSERT_TRUE(t.hooks.WasAsked("Disco pieno:"));
  EXPECT_EQ(t.hooks.asked.back().lines[0], "L'archivio di lavoro ( zemo\\archivio2.cna ) non è stato scritto:");
}

}  // namespace
}  // namespace kvt
