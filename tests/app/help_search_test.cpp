// The help's search over the pages as the program ships them: the forms of a
// verb find one another, pasting and the win chart are found by the words a
// user types for them, a caption the text quotes weighs as a heading, and
// the viewer's Tab leads from the contents to the words to search.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/wait_for.h"
#include "app/guida.h"
#include "app/help_search.h"
#include "app/help_topics.h"
#include "core/program_folder.h"
#include "core/scoped_hook.h"
#include "fresh_program.h"
#include "platform/common_dialogs.h"

using namespace kvt;

namespace {

// The shipped pages, indexed once for every test of this file.
const HelpIndex& ShippedIndex() {
  static const HelpIndex index(ReadHelpPages(DefaultsFolder() / kHelpFolder));
  return index;
}

std::vector<std::string> Sorted(std::vector<std::string> pages) {
  std::sort(pages.begin(), pages.end());
  return pages;
}

// The pages whose text or key words hold one of `words`, sorted.
std::vector<std::string> PagesHolding(const std::vector<QString>& words) {
  std::vector<std::string> pages;
  for (const HelpPageText& p : ShippedIndex().Pages()) {
    const QStringList held = HelpWords(p.text + '\n' + p.keywords);
    if (std::any_of(words.begin(), words.end(), [&](const QString& w) { return held.contains(w); }))
      pages.push_back(p.page);
  }
  return pages;
}

std::string TitleOf(const std::string& page) {
  for (const HelpPageText& p : ShippedIndex().Pages())
    if (p.page == page) return p.title.toStdString();
  return "(none)";
}

}  // namespace

// Each form of a verb finds the pages its third person finds, and every page
// that writes one of the forms the help holds. Before, "correggere" found 1
// page against 9 for "corregge" and "corretto" none; "esportare" 10 against
// 16 for "esporta" and "esportato" none; "scaricare" 4, "scarica" 5 and
// "scaricato" 1.
TEST(HelpSearch, ShippedHelpFindsByEachFormOfAVerbThePagesOfEveryForm) {
  struct Family {
    std::vector<const char*> typed;   // the first is the third person
    std::vector<QString> written;     // forms the shipped help holds
    std::size_t atLeast;              // what the third person found before
  };
  const std::vector<Family> families = {
      {{"corregge", "correggere", "corretto", "correggete", "correggono"},
       {"corregge", "correggere", "correggete", "correggetelo", "correggetele"},
       9},
      {{"esporta", "esportare", "esportato", "esportano"}, {"esporta", "esportare"}, 16},
      {{"scarica", "scaricare", "scaricato", "scaricatela"}, {"scarica", "scaricare", "scaricato", "scaricatela"}, 5},
      // The help writes "Rimuovi" only, and "perde" beside "perse": before,
      // "rimuovere" and "rimosso" found nothing (rimuove 1), "perdere" and
      // "perso" nothing (perde 6, perse 7).
      {{"rimuove", "rimuovere", "rimosso", "rimuovi"}, {"rimuovi"}, 1},
      {{"perde", "perdere", "perso", "perse", "perdono"}, {"perde", "perse"}, 7},
      // "preme" found 58 pages, "premere" 55.
      {{"preme", "premere", "premete", "premuto"}, {"preme", "premere", "premete", "premono", "premuto"}, 55},
  };
  for (const Family& f : families) {
    const std::vector<std::string> third = Sorted(ShippedIndex().Rank(QString::fromUtf8(f.typed.front())));
    EXPECT_GE(third.size(), f.atLeast) << f.typed.front();
    for (const std::string& page : PagesHolding(f.written))
      EXPECT_TRUE(std::binary_search(third.begin(), third.end(), page)) << f.typed.front() << " misses " << page;
    for (const char* typed : f.typed)
      EXPECT_EQ(Sorted(ShippedIndex().Rank(QString::fromUtf8(typed))), third) << typed << " / " << f.typed.front();
  }
}

// A word finds only pages that hold a form of it: "preme" is not joined to
// "premi" (the prizes), "fila" not to "file", "unire" not to the caption
// "Unita" (unità), "mettere" not to the caption "Metta"; typed as they stand,
// those captions still find their pages.
TEST(HelpSearch, ShippedHelpKeepsLookAlikeWordsApart) {
  struct Case {
    const char* typed;
    std::vector<QString> own;             // every page listed holds one of them
    std::vector<std::string> leftOut;     // pages whose only look-alike is another word
    std::vector<std::string> found = {};  // pages it must list
  };
  const std::vector<QString> mettere = {"mette", "mettere", "mettete", "mettono",  "messo",   "messi",
                                        "messa", "metterli", "metterne", "metterlo", "metterla", "mettiamo"};
  std::vector<QString> metta = mettere;
  metta.push_back("metta");
  const std::vector<Case> cases = {
      {"preme",
       {"preme", "premere", "premete", "premono", "premuto", "premuti"},
       {"finestre/Comfronto2.html", "finestre/Montepremi.html"}},
      {"fila", {"fila"}, {"finestre/Importa.html"}, {"finestre/GestRidotti.html", "finestre/StatAnalisi3.html"}},
      {"unire",
       {"unire", "unito", "unita", "unite", "unisci", "unisce", "unione", "unioni"},
       {"finestre/CondizCifrePerCasella.html", "finestre/ConDecPiuUniDiff.html", "finestre/CopiaArchivio.html"},
       {"finestre/UnisciColonne.html"}},
      {"mettere",
       mettere,
       {"finestre/ImpostaStampante.html", "finestre/ImpostaStampante5.html", "finestre/TaraturaStampante.html"}},
      {"unità", {"unita'", "unita"}, {}, {"finestre/CondizCifrePerCasella.html", "finestre/ConDecPiuUniDiff.html"}},
      {"metta", metta, {}, {"finestre/TaraturaStampante.html"}},
      // "tratto" (a stretch) is no form of "trattare": the pages that hold
      // only "tratta" or "trattata" are not listed.
      {"tratto",
       {"tratto", "tratti"},
       {"finestre/CondizAmbo.html", "finestre/CondRitardiVari.html", "finestre/NumeriSpia.html"},
       {"finestre/Cruciverba3.html"}},
      {"trattata", {"tratta", "trattata"}, {"finestre/Cruciverba3.html"}, {"finestre/CondizAmbo.html"}},
      // Typed without its accent, "unità" is not "unire"'s "unita".
      {"unita", {"unita'", "unita"}, {"finestre/UnisciColonne.html"}, {"finestre/CondizCifrePerCasella.html"}},
  };
  EXPECT_EQ(Sorted(ShippedIndex().Rank("unita")), Sorted(ShippedIndex().Rank(QString::fromUtf8("unità"))));
  for (const Case& c : cases) {
    const std::vector<std::string> found = Sorted(ShippedIndex().Rank(QString::fromUtf8(c.typed)));
    const std::vector<std::string> holding = PagesHolding(c.own);
    for (const std::string& page : found)
      EXPECT_TRUE(std::binary_search(holding.begin(), holding.end(), page)) << c.typed << " lists " << page;
    for (const std::string& page : c.leftOut)
      EXPECT_FALSE(std::binary_search(found.begin(), found.end(), page)) << c.typed << " lists " << page;
    for (const std::string& page : c.found)
      EXPECT_TRUE(std::binary_search(found.begin(), found.end(), page)) << c.typed << " misses " << page;
  }
}

// Pasting is found under "incollare" and its forms, on the page that says
// what a paste into a box of digits keeps; the win chart under
// "probabilità", with or without its accent, as the toolbar's button names
// it ("Probabilita"). Before, each found nothing.
TEST(HelpSearch, ShippedHelpFindsPastingAndTheWinChartByTheirWords) {
  struct Case {
    const char* typed;
    std::string first;
  };
  const Case cases[] = {
      {"incollare", "guide/glossario.html"},    {"incolla", "guide/glossario.html"},
      {"incollate", "guide/glossario.html"},    {"incollato", "guide/glossario.html"},
      {"probabilità", "finestre/Comfronto.html"}, {"probabilita", "finestre/Comfronto.html"},
      {"Probabilita", "finestre/Comfronto.html"}, {"PROBABILITÀ", "finestre/Comfronto.html"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> found = ShippedIndex().Rank(QString::fromUtf8(c.typed));
    ASSERT_FALSE(found.empty()) << c.typed;
    EXPECT_EQ(found.front(), c.first) << c.typed << " lists first " << TitleOf(found.front());
  }
  // The page the paste is told on says Ctrl+V and Shift+Insert.
  const auto glossary = std::find_if(ShippedIndex().Pages().begin(), ShippedIndex().Pages().end(),
                                     [](const HelpPageText& p) { return p.page == "guide/glossario.html"; });
  ASSERT_NE(glossary, ShippedIndex().Pages().end());
  EXPECT_TRUE(glossary->text.contains("Ctrl+V"));
  EXPECT_TRUE(glossary->text.contains("Shift+Insert"));
}

// A caption the text quotes weighs as a heading: "numero copie", the box of
// the listing's printing, lists "Stampa del tabulato" first (before, 12th of
// 12, as the words stood in its text only).
TEST(HelpSearch, AQuotedCaptionWeighsAsAHeading) {
  const std::vector<std::string> found = ShippedIndex().Rank("numero copie");
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front(), "finestre/StampaTab.html") << "first: " << TitleOf(found.front());

  EXPECT_EQ(HelpCaptions(QString::fromUtf8("L'elenco (\"Numero copie\"); «Avvia» e “Chiudi”, non \"una frase "
                                           "troppo lunga per essere il nome di un pulsante della finestra\"."))
                .join('|')
                .toStdString(),
            "Numero copie|Avvia|Chiudi");
  // Quoted in the text of one page, in the text only of the other: the
  // caption's page first, whatever the titles' order.
  const std::vector<HelpPageText> pages = {
      {"finestre/A.html", "Altra", "Altra", "Il numero delle copie da stampare."},
      {"finestre/B.html", "Stampa", "Stampa", "La casella \"Numero copie\" dice quante."},
  };
  EXPECT_EQ(RankHelpPages(pages, "numero copie"), (std::vector<std::string>{"finestre/B.html", "finestre/A.html"}));
}

// The forms a light stemmer joins, and the words it keeps apart: a word of
// another verb that starts alike ("stare" for "stampa"), a noun or an
// adjective whose endings only look like a verb's ("lettere", "solito"), a
// form of one letter without any other kind beside it.
TEST(HelpSearch, TheFormsOfAVerbMeetAndWordsThatOnlyLookAlikeStayApart) {
  const std::vector<const char*> words = {
      "stampa",   "stampare", "stampato",   "stampe",     "stare",      "sta",       "stato",    "stai",
      "stano",    "corregge", "correggere", "correggete", "correggetelo", "corretto", "corretta", "esporta",
      "esportare", "lettere", "letto",      "solo",       "solito",     "solite",    "soliti",   "conta",
      "conto",    "unità",    "unita",      "unite",      "lista"};
  std::vector<HelpPageText> pages;
  for (const char* w : words)
    pages.push_back({std::string("finestre/") + w + ".html", "Pagina", "", QString::fromUtf8(w)});
  struct Case {
    const char* typed;
    std::vector<const char*> found;
  };
  const std::vector<const char*> correggere = {"corregge", "correggere", "correggete", "correggetelo", "corretto",
                                               "corretta"};
  const std::vector<Case> cases = {
      {"stampa", {"stampa", "stampare", "stampato", "stampe"}},
      {"stampato", {"stampa", "stampare", "stampato", "stampe"}},
      {"stare", {"stare"}},
      {"correggere", correggere},
      {"corretto", correggere},
      {"correggetelo", correggere},
      // The infinitive beside the third person makes a verb: its participle
      // finds both.
      {"esportato", {"esporta", "esportare"}},
      // No other kind of form beside them: a noun, an adjective.
      {"lettere", {"lettere"}},
      {"solo", {"solo"}},
      {"solito", {"solito", "solite", "soliti"}},
      {"solite", {"solito", "solite", "soliti"}},
      {"conta", {"conta"}},
      {"lista", {"lista"}},
      // Typed with its accent, a word finds its spelling without it too.
      {"unità", {"unità", "unita"}},
      {"unita", {"unità", "unita"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> expected;
    for (const char* w : c.found) expected.push_back(std::string("finestre/") + w + ".html");
    EXPECT_EQ(Sorted(RankHelpPages(pages, QString::fromUtf8(c.typed))), Sorted(expected)) << c.typed;
  }
  // Over the shipped help no form of "stampa" reaches a page through "stare"
  // or "stato": every page it lists writes a word of printing.
  const std::vector<std::string> found = Sorted(ShippedIndex().Rank("stampa"));
  for (const HelpPageText& p : ShippedIndex().Pages()) {
    if (!std::binary_search(found.begin(), found.end(), p.page)) continue;
    const QStringList held = HelpWords(p.text + '\n' + p.keywords);
    EXPECT_TRUE(std::any_of(held.begin(), held.end(), [](const QString& w) { return w.startsWith("stamp"); }))
        << p.page;
  }
}

// A word one letter off finds nothing as typed: the word of the help near
// it stands in for it, the one the most pages hold.
TEST(HelpSearch, AWordOneLetterOffLeadsToTheWordNearIt) {
  const HelpIndex& help = ShippedIndex();
  struct Case {
    const char* typed;
    const char* near;
  };
  for (const Case& c : {Case{"sistrma", "sistema"}, Case{"colona", "colonna"}, Case{"sitema", "sistema"},
                        Case{"sisetma", "sistema"}, Case{"archivioo", "archivio"},
                        Case{"sistrma archivio", "sistema archivio"}}) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(help.Rank(c.typed).empty());
    EXPECT_EQ(help.NearWords(c.typed).toStdString(), c.near);
    EXPECT_FALSE(help.Rank(help.NearWords(c.typed)).empty());
  }
  // Words found as typed, short words and words near nothing stay as typed.
  for (const char* typed : {"sistema", "sistemi", "unita", "zzx", "qwertyuiop"})
    EXPECT_TRUE(help.NearWords(typed).isEmpty()) << typed;
  // The accent the help writes comes back in the word offered.
  EXPECT_EQ(help.NearWords("probabilitx").toStdString(), "probabilità");
}

// From "Sommario" the Tab goes to the words to search; a word typed there and
// Enter search, and print nothing (before, the Tab went to "Stampa", so the
// Enter opened the printing's file dialog).
TEST(HelpSearch, TabFromTheContentsReachesTheSearchWordsAndEnterSearches) {
  kvt::testing::FreshProgram p;
  p.state.printing.CurrentPrinterName = "PDF";
  int dialogs = 0;
  ScopedHook answer(SetFileDialogResponder, [&](const FileDialogRequest&) -> std::optional<std::string> {
    ++dialogs;
    return std::nullopt;
  });
  p.main->ShowHelp();
  Guida* viewer = p.main->helpViewer();
  ASSERT_NE(viewer, nullptr);
  viewer->activateWindow();
  viewer->contentsButton()->setFocus();
  ASSERT_TRUE(kvt::testing::WaitFor([&] { return viewer->contentsButton()->hasFocus(); }, 5000));

  const auto focused = [] { return QApplication::focusWidget(); };
  QTest::keyClick(focused(), Qt::Key_Tab);
  ASSERT_TRUE(kvt::testing::WaitFor([&] { return focused() != viewer->contentsButton(); }, 5000));
  EXPECT_EQ(focused(), viewer->searchBox()) << (focused() ? focused()->objectName().toStdString() : "none");
  QTest::keyClicks(focused(), "correggere");
  QTest::keyClick(focused(), Qt::Key_Return);
  ASSERT_TRUE(kvt::testing::WaitFor([&] { return viewer->resultList()->count() > 0 || dialogs > 0; }, 5000));
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(viewer->searchBox()->text(), "correggere");
  EXPECT_EQ(Sorted(viewer->Results()), Sorted(ShippedIndex().Rank("corregge")));
  EXPECT_TRUE(viewer->SearchMessage().endsWith("pagine contengono le parole cercate."))
      << viewer->SearchMessage().toStdString();

  // Shift+Tab goes back to the contents.
  QTest::keyClick(viewer->searchBox(), Qt::Key_Backtab);
  EXPECT_TRUE(kvt::testing::WaitFor([&] { return viewer->contentsButton()->hasFocus(); }, 5000));
}

