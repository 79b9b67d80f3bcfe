// The participants window, driven as a user does: the database edited in
// place, sorted and saved, participants copied into the card of a system,
// the closing questions, and the printouts.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "../print_fakes.h"
#include "../printing_fixture.h"
#include "core/scoped_hook.h"
#include "platform/flex_grid.h"
#include "printing/ui/dati_clienti.h"
#include "../../support/file_bytes.h"
#include "../../support/temp_home.h"

namespace kvt {
namespace {

class ParticipantsWindow : public test::PrintingHome {
 protected:
  void SetUp() override {
    PrintingHome::SetUp();
    for (const char* f : {"kvt", "andor"}) std::filesystem::create_directories(home_ / f);
    state_.system.CurrentSystemName = "Nuovo";
  }
  std::unique_ptr<DatiClienti> Open() { return std::make_unique<DatiClienti>(state_, nullptr, &printer, &ui); }
  static QString Cell(const FlexGrid* g, int r, int c) { return g->TextMatrix(r, c); }
  // Types `text` into cell (row, col) of the database and presses Enter.
  static void Type(DatiClienti& w, int row, int col, const QString& text) {
    w.MSFlNomiClienti()->SetRow(row);
    w.MSFlNomiClienti()->SetCol(col);
    QTest::keyClick(w.MSFlNomiClienti(), Qt::Key_X);
    ASSERT_TRUE(w.Text1()->isVisibleTo(&w));
    w.Text1()->setText(text);
    QTest::keyClick(w.Text1(), Qt::Key_Return);
  }
  void Database(const std::string& bytes) { Write("zemo/Clienti.txt", bytes); }

  test::FixedMeasurer measurer;
  test::FakePrinter printer{measurer};
  test::FakeUi ui;
  kvt::testing::TempHome outside_;  // where a link out leads
};

TEST_F(ParticipantsWindow, EmptyDatabaseShowsOneRowAndSavesZeroBytes) {
  for (bool zeroLength : {false, true}) {
    if (zeroLength) Database("");
    auto w = Open();
    EXPECT_EQ(w->windowTitle(), "Partecipanti:");
    EXPECT_EQ(w->MSFlNomiClienti()->Rows(), 2);
    EXPECT_EQ(Cell(w->MSFlNomiClienti(), 1, 0), "1");
    EXPECT_EQ(Cell(w->MSFlNomiClienti(), 0, 1), "Nome e Cognome");
    w->ComPulsanti(2)->click();  // "Salva Database"
    EXPECT_EQ(Read("zemo/Clienti.txt"), "");
  }
}

TEST_F(ParticipantsWindow, EditedRowsAreSavedWithTheirTextAsTyped) {
  auto w = Open();
  Type(*w, 1, 1, "  Rossi, \"Mario\"");
  Type(*w, 1, 4, "nota, con virgola");
  EXPECT_EQ(w->DatabaseModified(), 1);
  w->ComPulsanti(0)->click();  // "Inserisci Riga": the name cell opens
  EXPECT_EQ(Cell(w->MSFlNomiClienti(), 2, 0), "2");
  EXPECT_TRUE(w->Text1()->isVisibleTo(w.get()));
  QTest::keyClick(w->Text1(), Qt::Key_Escape);  // left unnamed: not written
  EXPECT_FALSE(w->Text1()->isVisibleTo(w.get()));
  w->ComPulsanti(2)->click();
  EXPECT_EQ(w->DatabaseModified(), 0);
  EXPECT_EQ(Read("zemo/Clienti.txt"), "1\r\n  Rossi, \"Mario\"\r\n\r\n\r\nnota, con virgola\r\n");
  auto again = Open();
  EXPECT_EQ(Cell(again->MSFlNomiClienti(), 1, 1), "  Rossi, \"Mario\"");
}

TEST_F(ParticipantsWindow, HeadingClicksSortEachColumnAndGridOnItsOwn) {
  Database("1\r\nBianchi\r\n20\r\n\r\n\r\n2\r\nAlberti\r\n3\r\n\r\n\r\n3\r\nCarli\r\n100\r\n\r\n\r\n");
  Write("kvt/nuovo.par", "Zeta\r\n\r\n\r\n\r\nEmme\r\n\r\n\r\n\r\n");
  auto w = Open();
  FlexGrid* db = w->MSFlNomiClienti();
  auto names = [](const FlexGrid* g) {
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, 1);
    return out.join(",");
  };
  w->PressCell(0, 0, 1);
  EXPECT_EQ(names(db), "Alberti,Bianchi,Carli");
  EXPECT_EQ(Cell(db, 1, 0), "2");  // the numbers move with their rows
  w->PressCell(0, 0, 1);
  EXPECT_EQ(names(db), "Carli,Bianchi,Alberti");
  w->PressCell(0, 0, 2);  // another column starts ascending, phones by value
  EXPECT_EQ(names(db), "Alberti,Bianchi,Carli");
  w->PressCell(1, 0, 1);  // the card's own alternation
  EXPECT_EQ(names(w->MSFlPartec()), "Emme,Zeta");
  EXPECT_EQ(w->DatabaseModified(), 0);
  // With a heading current no data cell is highlighted.
  for (int r = 1; r < db->Rows(); ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(db->CellBackColorAt(r, c), 0) << r << "," << c;

  // Delete empties the current cell without opening the edit box or marking a change.
  db->SetRow(2);
  db->SetCol(3);
  db->SetTextMatrix(2, 3, "via");
  QTest::keyClick(db, Qt::Key_Delete);
  EXPECT_EQ(Cell(db, 2, 3), "");
  EXPECT_FALSE(w->Text1()->isVisibleTo(w.get()));
  EXPECT_EQ(w->DatabaseModified(), 0);
  EXPECT_EQ(db->CellBackColorAt(2, 3), 0xFFFF00);  // the current data cell is light cyan
}

TEST_F(ParticipantsWindow, RowsGoOnlyOnYes) {
  Database("1\r\nA\r\n\r\n\r\n\r\n2\r\nB\r\n\r\n\r\n\r\n");
  auto w = Open();
  w->MSFlNomiClienti()->SetRow(1);
  w->ComPulsanti(1)->click();  // the question closed without an answer
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].caption, "Eliminazione:");
  EXPECT_EQ(hooks_.shown[0].lines[2], "Eliminare la Riga N° =  1");
  EXPECT_EQ(w->MSFlNomiClienti()->Rows(), 3);
  EXPECT_EQ(w->DatabaseModified(), 0);
  hooks_.answers = {1};
  w->ComPulsanti(1)->click();
  EXPECT_EQ(w->MSFlNomiClienti()->Rows(), 2);
  EXPECT_EQ(Cell(w->MSFlNomiClienti(), 1, 1), "B");
  EXPECT_EQ(Cell(w->MSFlNomiClienti(), 1, 0), "1");  // numbered again
  EXPECT_EQ(w->DatabaseModified(), 1);
}

TEST_F(ParticipantsWindow, ClosingAsksAndAnnullaKeepsTheWindow) {
  auto w = Open();
  w->show();
  Type(*w, 1, 1, "Rossi");
  hooks_.answers = {3};  // "Annulla"
  w->ComPulsantiClose()->click();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(hooks_.shown.back().caption, "Database Modificatato:");
  EXPECT_FALSE(std::filesystem::exists(home_ / "zemo/Clienti.txt"));

  {
    // A save that fails keeps the changes and the window.
    ScopedHook full(SimulateDiskFullAfter, 0LL);
    hooks_.answers = {1};
    w->ComPulsantiClose()->click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->DatabaseModified(), 1);
    EXPECT_EQ(hooks_.shown.back().caption, "Disco pieno:");
  }
  hooks_.answers = {1};
  w->ComPulsantiClose()->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Read("zemo/Clienti.txt"), "1\r\nRossi\r\n\r\n\r\n\r\n");
}

TEST_F(ParticipantsWindow, AFailedSaveIsToldAsItFailedAndKeepsTheChanges) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    bool diskFull;
  };
  const std::vector<Case> cases = {
      {"no zemo", [&] { std::filesystem::remove_all(home_ / "zemo"); }, false},
      {"a folder in its place", [&] { std::filesystem::create_directories(home_ / "zemo/Clienti.txt/x"); }, false},
      {"a full disk", [] {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(home_ / "zemo");
    std::filesystem::create_directories(home_ / "zemo");
    auto w = Open();
    Type(*w, 1, 1, "Rossi");
    c.spoil();
    {
      ScopedHook full(SimulateDiskFullAfter, c.diskFull ? 0LL : -1LL);
      hooks_.shown.clear();
      w->ComPulsanti(2)->click();
    }
    ASSERT_EQ(hooks_.shown.size(), 1u);
    if (c.diskFull) {
      EXPECT_EQ(hooks_.shown[0].caption, "Disco pieno:");
    } else {
      EXPECT_EQ(hooks_.shown[0].caption, "Avviso:");
      EXPECT_EQ(hooks_.shown[0].lines[2], "zemo\\Clienti.txt");
    }
    EXPECT_EQ(w->DatabaseModified(), 1);
  }
}

TEST_F(ParticipantsWindow, ACharacterTheFileCannotKeepIsNeverSavedAsAQuestionMark) {
  auto w = Open();
  w->show();
  // Typed: refused as it comes.
  w->MSFlNomiClienti()->SetRow(1);
  w->MSFlNomiClienti()->SetCol(1);
  QTest::keyClick(w->MSFlNomiClienti(), Qt::Key_X);
  ASSERT_TRUE(w->Text1()->isVisibleTo(w.get()));
  w->Text1()->clear();
  for (const QChar ch : QString::fromUtf8("Łukasz Zoë")) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w->Text1(), &press);
  }
  EXPECT_EQ(w->Text1()->text(), QString::fromUtf8("ukasz Zoë"));
  QTest::keyClick(w->Text1(), Qt::Key_Return);
  // Put there some other way: the save names the field and writes nothing.
  Type(*w, 1, 3, QString::fromUtf8("Via 漢"));
  hooks_.shown.clear();
  w->ComPulsanti(2)->click();
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].lines[0], "Nella riga 1, Indirizzo:");
  EXPECT_EQ(hooks_.shown[0].lines[1], "Via 漢");
  EXPECT_FALSE(std::filesystem::exists(home_ / "zemo/Clienti.txt"));
  EXPECT_EQ(w->DatabaseModified(), 1);
  Type(*w, 1, 3, QString::fromUtf8("Via Caffè"));
  w->ComPulsanti(2)->click();
  auto again = Open();
  EXPECT_EQ(Cell(again->MSFlNomiClienti(), 1, 1), QString::fromUtf8("ukasz Zoë"));
  EXPECT_EQ(Cell(again->MSFlNomiClienti(), 1, 3), QString::fromUtf8("Via Caffè"));
}

TEST_F(ParticipantsWindow, CardsOfSystemsTakeCopiesOfParticipants) {
  Database("1\r\nRossi\r\n06\r\nVia Roma\r\n\r\n");
  Write("kvt/alfa.sse", "x");
  auto w = Open();
  // The unsaved current system is listed last, its card shown empty and no
  // file made for it.
  EXPECT_EQ(w->DataSchede()->currentText(), "Nuovo.sse");
  EXPECT_EQ(w->DataSchede()->count(), 2);
  EXPECT_EQ(w->Label2()->text(), "Scheda Partecipanti del Sistema: = Nuovo");
  EXPECT_FALSE(std::filesystem::exists(home_ / "kvt/Nuovo.par"));

  w->MSFlNomiClienti()->SetRow(1);
  w->ComInserisci()->click();
  EXPECT_EQ(Cell(w->MSFlPartec(), 1, 1), "Rossi");
  EXPECT_EQ(w->CardModified(), 1);
  EXPECT_TRUE(hooks_.shown.empty());
  hooks_.answers = {2};  // already there: "No" copies nothing
  w->ComInserisci()->click();
  EXPECT_EQ(hooks_.shown.back().caption, "Partecipante fià inserito:");
  EXPECT_EQ(w->MSFlPartec()->Rows(), 2);

  // Choosing another card and answering "Sì" writes the card being left.
  hooks_.answers = {1};
  w->DataSchede()->setCurrentIndex(0);
  EXPECT_EQ(hooks_.shown.back().caption, "Scheda Modificata:");
  EXPECT_EQ(Read("kvt/Nuovo.par"), "Rossi\r\n06\r\nVia Roma\r\n\r\n");
  EXPECT_FALSE(std::filesystem::exists(home_ / "kvt/alfa.par"));
  EXPECT_EQ(w->CardModified(), 0);
  EXPECT_EQ(Cell(w->MSFlPartec(), 1, 1), "");
}

// Opened and closed over an unsaved system, the window leaves no card file
// of it: before, an empty kvt\kvt1.par (0 bytes) stayed behind.
TEST_F(ParticipantsWindow, OpenedAndClosedOverAnUnsavedSystemLeavesNoCardFile) {
  state_.system.CurrentSystemName = "kvt1";
  auto w = Open();
  w->show();
  EXPECT_EQ(w->DataSchede()->currentText(), "kvt1.sse");
  w->ComPulsantiClose()->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(hooks_.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(home_ / "kvt/kvt1.par"));
  EXPECT_TRUE(std::filesystem::is_empty(home_ / "kvt"));
}

// A database or a card that does not read whole (a line missing, cut to
// 40 % of its bytes, a row number of garbage) is told when the window opens,
// shows no row, so that no field stands in another's place, and is not
// replaced without "Sostituire il file?" ("No" leaves it byte for byte).
TEST_F(ParticipantsWindow, AFileThatDoesNotReadWholeIsToldShownEmptyAndKeptUnasked) {
  const std::string db = "1\r\nRossi Mario\r\n06 111\r\nVia Roma 1\r\nnota uno\r\n"
                         "2\r\nBianchi Anna\r\n06 222\r\nVia Po 2\r\nnota due\r\n"
                         "3\r\nVerdi Luca\r\n06 333\r\nVia Tevere 3\r\nnota tre\r\n";
  const auto without = [](std::string bytes, int line) {
    std::size_t at = 0;
    for (int k = 1; k < line; ++k) at = bytes.find("\r\n", at) + 2;
    return bytes.erase(at, bytes.find("\r\n", at) + 2 - at);
  };
  const auto replaced = [](std::string bytes, int line, const std::string& text) {
    std::size_t at = 0;
    for (int k = 1; k < line; ++k) at = bytes.find("\r\n", at) + 2;
    return bytes.replace(at, bytes.find("\r\n", at) - at, text);
  };
  const std::string card = "Rossi Mario\r\n06 111\r\nVia Roma 1\r\nnota uno\r\n"
                           "Bianchi Anna\r\n06 222\r\nVia Po 2\r\nnota due\r\n";
  struct Case {
    const char* what;
    const char* file;  // "zemo/Clienti.txt" or the card "kvt/Nuovo.par"
    std::string bytes;
    const char* damage;
  };
  const Case cases[] = {
      {"database: line 3 missing", "zemo/Clienti.txt", without(db, 3), "14 righe, non 5 per ogni partecipante"},
      {"database: cut to 40 %", "zemo/Clienti.txt", db.substr(0, db.size() * 4 / 10),
       "7 righe, non 5 per ogni partecipante"},
      {"database: a garbage row number", "zemo/Clienti.txt", replaced(db, 6, "x 7 ?? zz"),
       "la riga 6 non è il numero di una riga: \"x 7 ?? zz\""},
      {"card: line 3 missing", "kvt/Nuovo.par", without(card, 3), "7 righe, non 4 per ogni partecipante"},
      {"card: cut to 40 %", "kvt/Nuovo.par", card.substr(0, card.size() * 4 / 10), "l'ultima riga è interrotta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool database = std::string(c.file) == "zemo/Clienti.txt";
    Database(database ? c.bytes : db);
    Write("kvt/Nuovo.par", database ? card : c.bytes);
    hooks_.shown.clear();
    auto w = Open();
    ASSERT_EQ(hooks_.shown.size(), 1u);
    EXPECT_EQ(hooks_.shown[0].caption, database ? "Database non leggibile:" : "Scheda non leggibile:");
    EXPECT_EQ(hooks_.shown[0].lines[0], std::string("Il file ") + (database ? "zemo\\Clienti.txt" : "kvt\\Nuovo.par"));
    EXPECT_EQ(hooks_.shown[0].lines[2], std::string(c.damage) + ".");
    const FlexGrid* g = database ? w->MSFlNomiClienti() : w->MSFlPartec();
    const FlexGrid* other = database ? w->MSFlPartec() : w->MSFlNomiClienti();
    EXPECT_EQ(g->Rows(), 2);
    for (int col = 1; col <= 4; ++col) EXPECT_EQ(Cell(g, 1, col), "") << col;
    // The other file read whole: row 1's fields in their own columns.
    EXPECT_EQ(Cell(other, 1, 1), "Rossi Mario");
    EXPECT_EQ(Cell(other, 1, 2), "06 111");
    EXPECT_EQ(Cell(other, 1, 3), "Via Roma 1");
    EXPECT_EQ(Cell(other, 1, 4), "nota uno");
    // Saved: asked first; "No" keeps the file.
    hooks_.shown.clear();
    hooks_.answers = {2};
    if (database) {
      Type(*w, 1, 1, "Neri");
      w->ComPulsanti(2)->click();
    } else {
      w->ComSalva()->click();
    }
    ASSERT_FALSE(hooks_.shown.empty());
    EXPECT_EQ(hooks_.shown.back().lines[3], "Sostituire il file?");
    EXPECT_EQ(Read(c.file), c.bytes);
    EXPECT_EQ(w->DatabaseModified(), database ? 1 : 0);
    // "Sì" replaces it with what the window shows.
    hooks_.answers = {1};
    if (database) {
      w->ComPulsanti(2)->click();
      EXPECT_EQ(Read(c.file), "1\r\nNeri\r\n\r\n\r\n\r\n");
    } else {
      w->ComSalva()->click();
      EXPECT_EQ(Read(c.file), "\r\n\r\n\r\n\r\n");
    }
    hooks_.answers.clear();
  }
}

// A card that is no file of the program (a link out, a pipe, a folder) is
// shown empty and told as what stands there.
TEST_F(ParticipantsWindow, ACardThatIsNoPlainFileIsToldInWords) {
  const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&)>>> places = {
      {"un collegamento che porta fuori dalla cartella del programma",
       [this](const std::filesystem::path& f) {
         kvt::testing::WriteBytes(outside_.path() / "fuori.par", "Bianchi\r\n");
         std::filesystem::create_symlink(outside_.path() / "fuori.par", f);
       }},
      {"una pipe o un dispositivo al posto del file",
       [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
      {"una cartella al posto del file", [](const std::filesystem::path& f) { std::filesystem::create_directories(f); }},
  };
  for (const auto& [words, plant] : places) {
    SCOPED_TRACE(words);
    std::filesystem::remove_all(home_ / "kvt/Nuovo.par");
    plant(home_ / "kvt/Nuovo.par");
    hooks_.shown.clear();
    auto w = Open();
    ASSERT_EQ(hooks_.shown.size(), 1u);
    EXPECT_EQ(hooks_.shown[0].caption, "Scheda non leggibile:");
    EXPECT_EQ(hooks_.shown[0].lines[0], "kvt\\Nuovo.par:");
    EXPECT_EQ(hooks_.shown[0].lines[1], std::string(words) + ":");
    EXPECT_EQ(w->MSFlPartec()->Rows(), 2);
    for (const auto& e : std::filesystem::directory_iterator(outside_.path())) {
      EXPECT_EQ(e.path().filename(), "fuori.par");
      EXPECT_EQ(kvt::testing::ReadBytes(e.path()), "Bianchi\r\n");
    }
  }
}

TEST_F(ParticipantsWindow, PrintsTheGridAfterTheQuestion) {
  Database("1\r\nRossi\r\n06\r\nVia Roma\r\nnon stampata\r\n");
  auto w = Open();
  w->ComStampa(0)->click();  // closed without "Sì": nothing printed
  EXPECT_TRUE(printer.Texts().empty());
  EXPECT_EQ(hooks_.shown.back().lines[1], "Accettarsi che la carta sia inserita");
  hooks_.answers = {1};
  w->ComStampa(0)->click();
  std::vector<std::string> texts;
  for (const auto& d : printer.Texts()) texts.push_back(d.text);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(21, ' ') + "Database Partecipanti"), 1);
  EXPECT_EQ(texts.back().size(), 81u);
  EXPECT_EQ(texts.back().substr(0, 9), "    Rossi");
  EXPECT_EQ(printer.endDocs, 1);
}

}  // namespace
}  // namespace kvt
