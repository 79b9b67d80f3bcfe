#include "archive/ui/ricerca_personale.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "archive/archive_files.h"
#include "../../support/focus_keys.h"
#include "../../support/wait_for.h"
#include "archive_ui_fixture.h"
#include "platform/flex_grid.h"
#include "system/ui/gestione_salva.h"
#include "core/scoped_hook.h"

namespace kvt {
namespace {

using namespace testing_archive;

struct PersonalHome : UiHome {
  std::vector<std::string> draws = {
      "01-05-12-33-41    15-03-2020",  // 1 even, 4 odd, 2 changes
      "02-04-06-08-11    16-03-2020",  // 4 even, 1 odd, 1 change
      "01-02-03-04-05    17-03-2020",  // 2 even, 3 odd, 4 changes
      "10-20-30-41-43    18-03-2020",  // 3 even, 2 odd, 1 change
  };
  PersonalHome() {
    WriteLines(P(kArchiveInUse), draws);
    WriteLines(P(kArchive2030), draws);
  }
};

void ClickCell(FlexGrid* g, int row, int col) {
  g->scrollTo(g->model()->index(row, col));
  const QPoint p = g->visualRect(g->model()->index(row, col)).center();
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
}

struct NamePromptScript {
  std::vector<std::string> names;
  std::vector<std::string> proposed;
  ScopedHook hook{Ricercapersonale::SetNamePrompt, [this](QWidget*, const std::string& p) {
                    proposed.push_back(p);
                    std::string n = names.empty() ? "" : names.front();
                    if (!names.empty()) names.erase(names.begin());
                    return n;
                  }};
};

TEST(Ricercapersonale, ShowsTheDrawsWithTheirParity) {
  PersonalHome t;
  Ricercapersonale w(t.s);
  w.show();
  EXPECT_EQ(w.CurrentArchiveName(), "arch2030");  // the first listed
  ASSERT_EQ(w.ArchiveRowCount(), 4);
  EXPECT_EQ(w.MSFlColVinc()->TextMatrix(0, 2), "Colonna");
  EXPECT_EQ(w.MSFlColVinc()->TextMatrix(1, 1), "03-2020");
  EXPECT_EQ(w.MSFlColVinc()->TextMatrix(1, 2), "01-05-12-33-41");
  EXPECT_EQ(w.MSFlColVinc()->TextMatrix(1, 3), "   15");
  EXPECT_EQ(w.MSFlColVinc()->TextMatrix(1, 4), "1");
  EXPECT_EQ(w.MSFlColVinc()->TextMatrix(1, 5), "4");
  EXPECT_EQ(w.MSFlColVinc()->TextMatrix(1, 6), "2");
  EXPECT_FALSE(w.Cancella(1)->isEnabled());
  w.close();
}

// Tab and Shift+Tab into the draws' grid, and round the window, mark no
// draw, nor do PageDown, PageUp, End, Home and the arrows in the grid; a key
// pressed on the grid marks the current one.
TEST(Ricercapersonale, KeysThatBringTheFocusOrMoveMarkNoDraw) {
  PersonalHome t;
  Ricercapersonale w(t.s);
  w.show();
  w.activateWindow();
  FlexGrid* draws = w.MSFlColVinc();
  draws->setFocus();
  ASSERT_TRUE(testing::WaitFor([&] { return draws->hasFocus(); }, 5000));
  testing::TabFrom(draws, true);
  ASSERT_NE(w.focusWidget(), draws);
  const auto noneMarked = [&] {
    for (int row = 1; row <= w.ArchiveRowCount(); ++row)
      if (w.IsMarked(row)) return false;
    return !w.Cancella(1)->isEnabled();
  };
  testing::TabFrom(w.focusWidget());
  ASSERT_EQ(w.focusWidget(), draws);
  EXPECT_TRUE(noneMarked()) << "Tab";
  testing::TabFrom(draws);
  testing::TabFrom(w.focusWidget(), true);
  ASSERT_EQ(w.focusWidget(), draws);
  EXPECT_TRUE(noneMarked()) << "Shift+Tab";
  for (int round = 1; round <= 6; ++round) {
    testing::TabRound(&w, 1);
    EXPECT_TRUE(noneMarked()) << round;
  }
  // Nor do the keys that move through the grid.
  draws->setFocus();
  ASSERT_TRUE(testing::WaitFor([&] { return draws->hasFocus(); }, 5000));
  draws->SetRow(1);
  for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_End, Qt::Key_Home, Qt::Key_Down, Qt::Key_Up}) {
    QTest::keyClick(draws, key);
    EXPECT_TRUE(noneMarked()) << key;
  }
  draws->SetRow(1);
  QTest::keyClick(draws, Qt::Key_Space);
  EXPECT_TRUE(w.IsMarked(1));
  EXPECT_TRUE(w.Cancella(1)->isEnabled());
  w.close();
}

TEST(Ricercapersonale, MarksByHandAndByConditionsThenSaves) {
  PersonalHome t;
  NamePromptScript prompt;
  Ricercapersonale w(t.s);
  w.show();
  ClickCell(w.MSFlColVinc(), 2, 2);
  EXPECT_TRUE(w.IsMarked(2));
  EXPECT_TRUE(w.Cancella(1)->isEnabled());
  ClickCell(w.MSFlColVinc(), 2, 2);
  EXPECT_FALSE(w.IsMarked(2));
  EXPECT_FALSE(w.Cancella(1)->isEnabled());
  ClickCell(w.MSFlColVinc(), 4, 1);
  // A condition clears the marks made by hand: "Pari" 2 or "Inte." 4.
  ClickCell(w.MSFlCondizione(), 0, 2);
  ClickCell(w.MSFlCondizione(), 2, 4);
  EXPECT_TRUE(w.ConditionSelected(0, 2));
  EXPECT_FALSE(w.IsMarked(4));
  EXPECT_TRUE(w.IsMarked(3));
  EXPECT_FALSE(w.IsMarked(1));
  // The keys: "+" selects "Pari" 3... and moves right.
  w.MSFlCondizione()->SetRow(0);
  w.MSFlCondizione()->SetCol(3);
  QTest::keyClick(w.MSFlCondizione(), Qt::Key_Plus);
  EXPECT_TRUE(w.ConditionSelected(0, 3));
  EXPECT_EQ(w.MSFlCondizione()->Col(), 4);
  EXPECT_TRUE(w.IsMarked(4));

  prompt.names = {"mio"};
  QTest::mouseClick(w.Cancella(1), Qt::LeftButton);
  EXPECT_EQ(prompt.proposed, std::vector<std::string>{""});  // a program archive is never proposed
  EXPECT_EQ(t.ReadLines("zemo/mio.cna"), (std::vector<std::string>{t.draws[2], t.draws[3]}));
  EXPECT_EQ(w.CurrentArchiveName(), "mio");
  EXPECT_EQ(w.DataSchede()->currentText(), "mio");
  EXPECT_EQ(w.ArchiveRowCount(), 2);

  // Saving over it asks; Annulla keeps the file.
  ClickCell(w.MSFlColVinc(), 1, 2);
  prompt.names = {"mio"};
  t.hooks.answers = {2};
  QTest::mouseClick(w.Cancella(1), Qt::LeftButton);
  EXPECT_EQ(t.hooks.asked.back().caption, "Nome sistema = mio.cna");
  EXPECT_EQ(t.ReadLines("zemo/mio.cna").size(), 2u);
  w.close();
}

// Each damaged zemo\mio.cna, chosen in the list, is told in the words of the
// working archive's readers; its line that holds no draw shows no date and
// no figures, and neither a click nor the parity conditions mark it.
TEST(Ricercapersonale, ADamagedPersonalArchiveIsToldAndItsBadLineIsNoDraw) {
  std::vector<DamagedArchiveCase> cases = DamagedArchiveCases();
  cases.push_back(testing_archive::CutInsideTheLastDateCase());
  for (const DamagedArchiveCase& c : cases) {
    SCOPED_TRACE(c.what);
    PersonalHome t;
    t.WriteBytes("zemo/mio.cna", c.bytes);
    Ricercapersonale w(t.s);
    w.show();
    EXPECT_TRUE(t.hooks.platformShown.empty()) << "the first listed archive reads whole";
    const int i = w.DataSchede()->findText("mio");
    ASSERT_GE(i, 0);
    w.DataSchede()->setCurrentIndex(i);
    emit w.DataSchede()->activated(i);
    ASSERT_EQ(w.CurrentArchiveName(), "mio");
    ASSERT_EQ(w.ArchiveRowCount(), c.rows);
    ASSERT_EQ(t.hooks.platformShown.size(), 1u);
    EXPECT_EQ(t.hooks.platformShown[0].first, "Archivio Estrazioni:");
    EXPECT_EQ(t.hooks.platformShown[0].second.rfind("La riga " + std::to_string(c.line) +
                                                        " dell'archivio zemo\\mio.cna non contiene "
                                                        "un'estrazione valida: \"" + c.text + "\".",
                                                    0),
              0u)
        << t.hooks.platformShown[0].second;
    const int row = static_cast<int>(c.line);
    FlexGrid* g = w.MSFlColVinc();
    EXPECT_EQ(g->TextMatrix(row, 0), QString::number(row));
    EXPECT_EQ(g->TextMatrix(row, 1), "");
    EXPECT_EQ(g->TextMatrix(row, 2), "riga non valida");
    for (int col = 3; col <= 6; ++col) EXPECT_EQ(g->TextMatrix(row, col), "") << col;
    EXPECT_EQ(g->TextMatrix(1, 2).size(), 14);  // a draw still shows its five numbers
    ClickCell(g, row, 2);
    EXPECT_FALSE(w.IsMarked(row));
    // "Segni Pari" 0 would take a row with no number as one with no even number.
    ClickCell(w.MSFlCondizione(), 0, 0);
    ClickCell(w.MSFlCondizione(), 1, 0);
    EXPECT_FALSE(w.IsMarked(row));
    w.close();
  }
}

TEST(Ricercapersonale, SavesUnderTheNameTypedInTheProgramsPrompt) {
  PersonalHome t;
  t.WriteLines("zemo/aaa.cna", {t.draws[0], t.draws[1]});
  Ricercapersonale w(t.s);
  w.show();
  ASSERT_EQ(w.CurrentArchiveName(), "aaa");
  ClickCell(w.MSFlColVinc(), 2, 2);
  std::string shownName;
  testing::OnNextModal<GestioneSalva>([&](GestioneSalva& prompt) {
    shownName = prompt.TextNome()->text().toStdString();
    prompt.TextNome()->setText("bbb");
    QTest::mouseClick(prompt.CommChiudi(0), Qt::LeftButton);
  });
  QTest::mouseClick(w.Cancella(1), Qt::LeftButton);
  EXPECT_EQ(shownName, "aaa");  // the archive shown is proposed
  EXPECT_EQ(t.ReadLines("zemo/bbb.cna"), std::vector<std::string>{t.draws[1]});
  EXPECT_EQ(w.CurrentArchiveName(), "bbb");

  // "Annulla" saves nothing.
  ClickCell(w.MSFlColVinc(), 1, 2);
  testing::OnNextModal<GestioneSalva>([](GestioneSalva& prompt) {
    prompt.TextNome()->setText("ccc");
    QTest::mouseClick(prompt.CommChiudi(1), Qt::LeftButton);
  });
  QTest::mouseClick(w.Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(std::filesystem::exists(t.File("zemo/ccc.cna")));
  EXPECT_EQ(w.CurrentArchiveName(), "bbb");
  w.close();
}

TEST(Ricercapersonale, TheProgramsArchivesStay) {
  PersonalHome t;
  NamePromptScript prompt;
  const std::string inUse = t.ReadBytes(P(kArchiveInUse));
  Ricercapersonale w(t.s);
  w.show();
  ClickCell(w.MSFlColVinc(), 1, 2);
  for (const char* name : {"archivio", "ARCH1300", "Arch2030"}) {
    prompt.names = {name};
    QTest::mouseClick(w.Cancella(1), Qt::LeftButton);
    EXPECT_EQ(t.hooks.asked.back().caption, "Avviso:") << name;
    EXPECT_EQ(t.hooks.asked.back().lines[1], std::string("Non e possibile salvare un sistema col nome ''") + name + "''");
  }
  EXPECT_EQ(t.ReadBytes(P(kArchiveInUse)), inUse);
  EXPECT_FALSE(std::filesystem::exists(t.File("zemo/arch1300.cna")));
  // The shown archive arch2030 cannot be deleted.
  QTest::mouseClick(w.Cancella(3), Qt::LeftButton);
  EXPECT_EQ(t.hooks.asked.back().lines[1], "Non e possibile eliminare l'archivio delle colonne vincenti.");
  EXPECT_TRUE(std::filesystem::exists(t.File("zemo/arch2030.cna")));
  w.close();
}

TEST(Ricercapersonale, DeletesAPersonalArchiveOnlyOnSi) {
  PersonalHome t;
  t.WriteLines("zemo/aaa.cna", {t.draws[0]});
  Ricercapersonale w(t.s);
  w.show();
  ASSERT_EQ(w.CurrentArchiveName(), "aaa");
  QTest::mouseClick(w.Cancella(3), Qt::LeftButton);  // box closed: kept
  EXPECT_EQ(t.hooks.asked.back().caption, "Conferma eliminazione. Nome Archivio = aaa.cna");
  EXPECT_TRUE(std::filesystem::exists(t.File("zemo/aaa.cna")));
  t.hooks.answers = {1};
  QTest::mouseClick(w.Cancella(3), Qt::LeftButton);
  EXPECT_FALSE(std::filesystem::exists(t.File("zemo/aaa.cna")));
  EXPECT_EQ(w.CurrentArchiveName(), "arch2030");
  EXPECT_EQ(w.ArchiveRowCount(), 4);
  w.close();
}

// "Non visualizzare questo messaggio" ticked adds 10 to the answer: a ticked
// Sì (11) deletes and replaces as Sì does, a ticked Annulla (12) keeps.
TEST(Ricercapersonale, ATickedSiDeletesAndReplaces) {
  for (const int annulla : {2, 12}) {
    PersonalHome t;
    NamePromptScript prompt;
    t.WriteLines("zemo/prova.cna", {t.draws[0]});
    Ricercapersonale w(t.s);
    w.show();
    ASSERT_EQ(w.CurrentArchiveName(), "arch2030");
    ClickCell(w.MSFlColVinc(), 2, 2);
    prompt.names = {"prova"};
    t.hooks.answers = {annulla};
    QTest::mouseClick(w.Cancella(1), Qt::LeftButton);
    EXPECT_EQ(t.hooks.asked.back().lines[2], "Sostituire il file?");
    EXPECT_EQ(t.ReadLines("zemo/prova.cna"), std::vector<std::string>{t.draws[0]}) << annulla;
    prompt.names = {"prova"};
    t.hooks.answers = {11};
    QTest::mouseClick(w.Cancella(1), Qt::LeftButton);
    EXPECT_EQ(t.ReadLines("zemo/prova.cna"), std::vector<std::string>{t.draws[1]}) << annulla;
    ASSERT_EQ(w.CurrentArchiveName(), "prova");

    t.hooks.answers = {annulla};
    QTest::mouseClick(w.Cancella(3), Qt::LeftButton);
    EXPECT_EQ(t.hooks.asked.back().caption, "Conferma eliminazione. Nome Archivio = prova.cna");
    EXPECT_TRUE(std::filesystem::exists(t.File("zemo/prova.cna"))) << annulla;
    t.hooks.answers = {11};
    QTest::mouseClick(w.Cancella(3), Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(t.File("zemo/prova.cna"))) << annulla;
    EXPECT_EQ(w.CurrentArchiveName(), "arch2030");
    w.close();
  }
}

}  // namespace
}  // namespace kvt
