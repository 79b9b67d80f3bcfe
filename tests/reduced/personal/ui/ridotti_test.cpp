#include "reduced/personal/ui/ridotti.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "../../../support/wait_for.h"
#include "../../../system/system_fixture.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "reduced/personal/personal_reduced_file.h"
#include "reduced/personal/ui/personal_reduced_dialogs.h"
#include "system/columns_file.h"
#include "system/item_reader.h"

#include "system/columnar_header.h"

namespace kvt::testing {
namespace {

class PlatformHooks : public RecordingHooks {
 public:
  std::deque<int> platformAnswers;  // 6 yes, 7 no
  std::vector<std::string> platformTitles;
  int ShowPlatformMessage(int, const std::string& title, const std::string&) override {
    platformTitles.push_back(title);
    if (platformAnswers.empty()) return 7;
    const int a = platformAnswers.front();
    platformAnswers.pop_front();
    return a;
  }
};

class PersonalReducedUiTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    s_.hooks = &hooks_;
    std::filesystem::create_directories(File("ridotti"));
  }
  std::string Read(const std::string& rel) {
    std::string bytes;
    ReadWholeFile(File(rel), bytes);
    return bytes;
  }
  // A columnar system stating `total` columns, its columns file holding
  // `columns` of them.
  void WriteSystem(const std::string& name, long long total, int columns) {
    Write(File("kvt/" + name + ".sse"), ColumnarHeaderText(total, ColumnarPrediction{}, ColumnarExtra{}, "Sistema"));
    std::string lines;
    for (int i = 0; i < columns; ++i) lines += " 1  2  3  4  5\r\n";
    Write(File("kvt/" + name + ".cna"), lines);
  }
  std::unique_ptr<Ridotti> Editor() {
    RidottiLinks links;
    links.openManager = [this] { s_.reduced.ReducedKey = managerChoice_; ++managerOpened_; };
    links.askName = [this] { s_.shell.FormArgument = typedName_; };
    auto w = std::make_unique<Ridotti>(s_, links);
    w->show();
    return w;
  }
  // Marks the numbers by clicks on the entry grid.
  static void ClickNumbers(Ridotti& w, std::initializer_list<int> numbers) {
    for (int n : numbers) {
      w.MSFCV()->SetRow((n - 1) / 10);
      w.MSFCV()->SetCol((n - 1) % 10);
      emit w.MSFCV()->Click();
    }
  }
  static void EnterColumn(Ridotti& w, std::initializer_list<int> numbers) {
    w.TastiColViveo(6)->click();
    ClickNumbers(w, numbers);
    w.TastiColViveo(8)->click();
  }

  PlatformHooks hooks_;
  std::string managerChoice_;
  std::string typedName_;
  int managerOpened_ = 0;
};

TEST_F(PersonalReducedUiTest, EntryMarksConfirmsAndRecounts) {
  for (const char* n : {"rkvt0.rid", "rkvt1.rid", "rkvt3.rid"}) Write(File(std::string("ridotti/") + n), "");
  auto w = Editor();
  EXPECT_EQ(w->SystemName(), "rkvt2");
  EXPECT_EQ(w->windowTitle(), "Ridotti personali   ...Nome sistema = rkvt2");
  EXPECT_FALSE(w->EntryFrame()->isEnabled());

  w->TastiColViveo(6)->click();
  EXPECT_TRUE(w->EntryFrame()->isEnabled());
  EXPECT_FALSE(w->TastiColViveo(0)->isEnabled());
  EXPECT_EQ(w->TastiColViveo(8)->text(), "Inserisci colonna");
  // Marking 55 by key moves onto the empty cell, where keys do nothing.
  w->MSFCV()->SetRow(5);
  w->MSFCV()->SetCol(4);
  QTest::keyClick(w->MSFCV(), Qt::Key_Space);
  EXPECT_TRUE(w->IsMarked(55));
  EXPECT_EQ(w->MSFCV()->Col(), 5);
  QTest::keyClick(w->MSFCV(), Qt::Key_Space);
  EXPECT_EQ(w->MSFCV()->Col(), 5);
  EXPECT_EQ(w->MSFCV()->CellBackColorAt(5, 5), RgbLong(0, 255, 0));
  ClickNumbers(*w, {3, 7, 12});
  // Four marked: the warning, the entry stays open.
  w->TastiColViveo(8)->click();
  ASSERT_FALSE(hooks_.messages.empty());
  EXPECT_EQ(hooks_.messages.back().caption, "Avviso:");
  EXPECT_EQ(hooks_.messages.back().lines[1], "Ai evidenziato =  4");
  EXPECT_TRUE(w->EntryFrame()->isEnabled());
  ClickNumbers(*w, {40, 41});  // the sixth is refused
  EXPECT_TRUE(w->IsMarked(40));
  EXPECT_FALSE(w->IsMarked(41));
  ClickNumbers(*w, {40});  // a marked one is unmarked
  EXPECT_FALSE(w->IsMarked(40));
  ClickNumbers(*w, {40});
  w->TastiColViveo(8)->click();
  EXPECT_FALSE(w->EntryFrame()->isEnabled());
  EXPECT_EQ(w->MSFlexGrid1()->TextMatrix(1, 1), QString::fromStdString(ReducedRowText({3, 7, 12, 40, 55})));
  EXPECT_EQ(w->MSFlexGrid1()->TextMatrix(0, 1), "Numero colonne = 1");
  EXPECT_TRUE(w->Unsaved());

  // Modify the one row, then add a second.
  w->TastiColViveo(5)->click();
  EXPECT_TRUE(w->IsMarked(12));
  ClickNumbers(*w, {3, 7, 12, 40, 55, 1, 2, 3, 4, 5});
  w->TastiColViveo(8)->click();
  EnterColumn(*w, {7, 6, 3, 2, 1});
  EXPECT_EQ(w->MSFlexGrid1()->TextMatrix(0, 1), "Numero colonne = 2");
  EXPECT_EQ(w->MSFlexGrid1()->Row(), 2);
  EXPECT_EQ(w->Text1(0)->text(), "7");
  EXPECT_EQ(w->Text1(1)->text(), "3");
  EXPECT_EQ(w->MSFlexGrid1()->CellBackColorAt(2, 1), RgbLong(0, 255, 255));

  // Delete without a question; the last column empties its row.
  w->TastiColViveo(4)->click();
  EXPECT_EQ(w->Columns().size(), 1u);
  EXPECT_EQ(w->Text1(1)->text(), "5");
  w->TastiColViveo(4)->click();
  EXPECT_EQ(w->MSFlexGrid1()->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid1()->TextMatrix(1, 1), "");
  EXPECT_EQ(w->Text1(0)->text(), "0");
}

TEST_F(PersonalReducedUiTest, FileCommandsAskBeforeDroppingWork) {
  auto w = Editor();
  EnterColumn(*w, {1, 2, 3, 4, 5});
  // "Nuovo" answered "Annulla" keeps everything.
  hooks_.answers = {3};
  w->TastiColViveo(1)->click();
  EXPECT_EQ(hooks_.messages.back().caption, "Nome sistema = rkvt0");
  EXPECT_EQ(w->Columns().size(), 1u);
  EXPECT_EQ(w->SystemName(), "rkvt0");
  // "Apri" with unsaved changes asks first; "Annulla" opens nothing.
  hooks_.answers = {3};
  w->TastiColViveo(0)->click();
  EXPECT_EQ(managerOpened_, 0);
  // "Salva" writes nothing with one column.
  w->TastiColViveo(2)->click();
  EXPECT_FALSE(std::filesystem::exists(File("ridotti/rkvt0.rid")));
  EnterColumn(*w, {1, 2, 3, 6, 7});
  w->OptGar(0)->click();
  w->TastiColViveo(2)->click();
  EXPECT_EQ(Read("ridotti/rkvt0.rid"), " 2 \r\n 7 \r\n 3 \r\n 2 \r\n*\r\n 1  2  3  4  5 \r\n 1  2  3  6  7 \r\n");
  EXPECT_FALSE(w->Unsaved());

  // "Salva col nome" onto an existing file: No keeps the old name, Yes replaces it.
  Write(File("ridotti/altro.rid"), "vecchio");
  typedName_ = "altro";
  hooks_.platformAnswers = {7};
  w->TastiColViveo(3)->click();
  EXPECT_EQ(w->SystemName(), "rkvt0");
  EXPECT_EQ(Read("ridotti/altro.rid"), "vecchio");
  hooks_.platformAnswers = {6};
  w->TastiColViveo(3)->click();
  EXPECT_EQ(w->SystemName(), "altro");
  EXPECT_EQ(Read("ridotti/altro.rid"), Read("ridotti/rkvt0.rid"));
  // A name the check refuses writes nothing.
  typedName_ = "../fuori";
  w->TastiColViveo(3)->click();
  EXPECT_EQ(w->SystemName(), "altro");

  // A full disk is told and the changes stay unsaved.
  w->OptGar(1)->click();
  {
    ScopedHook full(SimulateDiskFullAfter, 0LL);
    w->TastiColViveo(2)->click();
  }
  EXPECT_EQ(hooks_.messages.back().caption, "Disco pieno:");
  EXPECT_TRUE(w->Unsaved());

  // "Nuovo" answered "Sì" on a full disk: told, and the system stays in the window.
  const std::string saved = Read("ridotti/altro.rid");
  {
    ScopedHook full(SimulateDiskFullAfter, 0LL);
    hooks_.answers = {1};
    w->TastiColViveo(1)->click();
  }
  EXPECT_EQ(hooks_.messages.back().caption, "Disco pieno:");
  EXPECT_EQ(w->Columns().size(), 2u);
  EXPECT_EQ(w->SystemName(), "altro");
  EXPECT_TRUE(w->Unsaved());
  EXPECT_EQ(Read("ridotti/altro.rid"), saved);
}

TEST_F(PersonalReducedUiTest, OpensReducedSystemsAndSavedSystems) {
  Write(File("ridotti/Prova.RID"), " 2 \r\n 99 \r\n 99 \r\n 3 \r\n*\r\n 1  2  3  4  5\r\n 1  2  3  6  7\r\n");
  WriteSystem("grande", 10000, 10000);
  WriteSystem("enorme", 10001, 10001);
  auto w = Editor();
  managerChoice_ = "prova.rid";
  w->TastiColViveo(0)->click();
  EXPECT_EQ(w->SystemName(), "prova");
  EXPECT_EQ(w->Guarantee(), 3);
  EXPECT_TRUE(w->OptGar(1)->isChecked());
  EXPECT_EQ(w->Text1(0)->text(), "7");  // recounted, not taken from the head
  EXPECT_FALSE(w->Unsaved());

  managerChoice_ = "grande.cna";
  w->TastiColViveo(0)->click();
  EXPECT_EQ(w->MSFlexGrid1()->Rows(), 10001);
  EXPECT_EQ(w->MSFlexGrid1()->TextMatrix(0, 1), "Numero colonne = 10000");
  EXPECT_TRUE(w->Unsaved());

  // Refused: the message, an empty editor, the previous name kept.
  hooks_.answers = {2};  // "No" to the question about grande's changes
  managerChoice_ = "enorme.cna";
  w->TastiColViveo(0)->click();
  EXPECT_EQ(hooks_.messages.back().caption, "Colonne N°=  10001");
  EXPECT_EQ(hooks_.messages.back().lines[2], "Troppe colonne max 10.000 colonne");
  EXPECT_TRUE(w->Columns().empty());
  EXPECT_EQ(w->SystemName(), "grande");

  // The close box asks about unsaved changes; "Annulla" keeps the window.
  w->TastiColViveo(0)->click();  // nothing unsaved, manager hands back enorme again
  w->OptGar(0)->click();
  hooks_.answers = {3};
  const std::size_t before = hooks_.messages.size();
  w->close();
  EXPECT_GT(hooks_.messages.size(), before);
  EXPECT_TRUE(w->isVisible());
}

// Opened from the keyboard, the file's list comes and goes and the editor
// keeps the keys: the focus is back inside it, and Esc closes it.
TEST_F(PersonalReducedUiTest, AfterTheListClosesTheKeysReachTheEditor) {
  Write(File("ridotti/prova.rid"), " 2 \r\n 99 \r\n 99 \r\n 3 \r\n*\r\n 1  2  3  4  5\r\n 1  2  3  6  7\r\n");
  RidottiLinks links;
  links.openManager = [this] {
    QDialog list;  // the manager's list, modal over the editor
    QTimer::singleShot(0, &list, [&] {
      s_.reduced.ReducedKey = "prova.rid";
      list.accept();
    });
    list.exec();
  };
  Ridotti w(s_, links);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.TastiColViveo(0)->setFocus();
  QTest::keyClick(w.TastiColViveo(0), Qt::Key_Space);
  EXPECT_EQ(w.SystemName(), "prova");
  const auto focusInside = [&] { return QApplication::focusWidget() && w.isAncestorOf(QApplication::focusWidget()); };
  ASSERT_TRUE(WaitFor(focusInside, 5000));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(WaitFor([&] { return !w.isVisible(); }, 5000));
}

TEST_F(PersonalReducedUiTest, ManagerListsOpensAndDeletes) {
  Write(File("ridotti/Prova.RID"), " 2 \r\n");
  Write(File("ridotti/abc.rid"), "");
  WriteSystem("giugno", 2, 2);
  Write(File("kvt/solo.cna"), "");
  {
    GestioneRidotto d(s_);
    ASSERT_EQ(d.Grid()->Rows(), 3);
    EXPECT_EQ(d.Grid()->TextMatrix(0, 2), "");
    EXPECT_EQ(d.Grid()->TextMatrix(1, 1), "prova");
    EXPECT_EQ(d.Grid()->TextMatrix(2, 0), "Sistema");
    d.Grid()->SetRow(2);
    d.Grid()->SetCol(1);
    d.DeleteCurrent();
    EXPECT_EQ(hooks_.messages.back().caption, "Questo e un Sistema!");
    EXPECT_EQ(d.Grid()->Rows(), 3);
    EXPECT_TRUE(std::filesystem::exists(File("kvt/giugno.cna")));
    // The open command from the count column hands back name and extension.
    d.Grid()->SetCol(2);
    d.OpenCurrent();
    EXPECT_EQ(s_.reduced.ReducedKey, "giugno.cna");
  }
  GestioneRidotto d(s_);
  d.Grid()->SetRow(1);
  d.Grid()->SetCol(1);
  hooks_.answers = {1, 1, 1};
  QTest::keyClick(d.Grid(), Qt::Key_Delete);
  EXPECT_FALSE(std::filesystem::exists(File("ridotti/Prova.RID")));
  EXPECT_EQ(d.Grid()->Rows(), 2);
  d.Grid()->SetRow(1);
  d.DeleteCurrent();  // a Sistema: refused
  d.Grid()->SetRow(0);
  d.DeleteCurrent();
  EXPECT_EQ(d.Grid()->Rows(), 1);
  EXPECT_EQ(d.Grid()->TextMatrix(0, 1), "giugno");
  EXPECT_EQ(hooks_.recycleSounds, 2);
  // F1 does not open.
  s_.reduced.ReducedKey = "x";
  QTest::keyClick(d.Grid(), Qt::Key_F1);
  EXPECT_EQ(s_.reduced.ReducedKey, "x");
}

// The manager's list: End goes to its last row, not along the row, and
// Enter opens it; Home goes back to the first.
TEST_F(PersonalReducedUiTest, ManagerEndReachesTheLastRowAndEnterOpensIt) {
  Write(File("ridotti/Prova.RID"), " 2 \r\n");
  Write(File("ridotti/altro.RID"), " 2 \r\n");
  WriteSystem("giugno", 2, 2);
  GestioneRidotto d(s_);
  ASSERT_EQ(d.Grid()->Rows(), 3);
  d.Grid()->setFocus();
  QTest::keyClick(d.Grid(), Qt::Key_End);
  EXPECT_EQ(d.Grid()->Row(), 2);
  QTest::keyClick(d.Grid(), Qt::Key_Home);
  EXPECT_EQ(d.Grid()->Row(), 0);
  QTest::keyClick(d.Grid(), Qt::Key_End);
  ASSERT_EQ(d.Grid()->TextMatrix(2, 1), "giugno");
  QTest::keyClick(d.Grid(), Qt::Key_Return);
  EXPECT_EQ(s_.reduced.ReducedKey, "giugno.cna");
}

// Saved systems whose system file cannot be read (a value that is no
// number, a first line of nine values) are listed by the manager with no
// count, and opening one is refused in words, the editor keeping what it
// holds.
TEST_F(PersonalReducedUiTest, ManagerListsSystemsItCannotReadWithNoCountAndOpeningOneSaysSo) {
  WriteSystem("giugno", 2, 2);
  const std::string threeColumns = " 1  2  3  4  5\r\n 1  2  3  4  6\r\n 1  2  3  4  7\r\n";
  Write(File("kvt/rotto.sse"), " 0  0  x  0\r\n");
  Write(File("kvt/rotto.cna"), threeColumns);
  Write(File("kvt/nove.sse"), " 0  0  0  0  0  0  0  0  12 \r\n");
  Write(File("kvt/nove.cna"), threeColumns);
  {
    GestioneRidotto d(s_);
    ASSERT_EQ(d.Grid()->Rows(), 3);
    const char* names[] = {"giugno", "nove", "rotto"};
    const char* counts[] = {"2", "", ""};
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(d.Grid()->TextMatrix(r, 0), "Sistema");
      EXPECT_EQ(d.Grid()->TextMatrix(r, 1), names[r]);
      EXPECT_EQ(d.Grid()->TextMatrix(r, 2).trimmed(), counts[r]);
    }
  }
  auto w = Editor();
  managerChoice_ = "giugno.cna";
  w->TastiColViveo(0)->click();
  ASSERT_EQ(w->Columns().size(), 2u);
  for (const char* name : {"rotto", "nove"}) {
    SCOPED_TRACE(name);
    hooks_.messages.clear();
    hooks_.answers = {2};  // "No" to the question about giugno's columns
    managerChoice_ = std::string(name) + ".cna";
    w->TastiColViveo(0)->click();
    ASSERT_FALSE(hooks_.messages.empty());
    EXPECT_EQ(hooks_.messages.back().lines[0],
              "Il sistema ( " + std::string(name) + ".cna ) Non esiste o e stato manomesso!");
    EXPECT_EQ(w->Columns().size(), 2u);
    EXPECT_EQ(w->SystemName(), "giugno");
  }
}

// Ten different columns in the writer's line form.
std::string TenColumnLines(std::size_t first, std::size_t last) {
  std::string out;
  for (std::size_t i = first; i < last; ++i) {
    const auto n = static_cast<std::uint8_t>(i + 1);
    AppendColumnsFileLine(out, ColumnNumbers{n, static_cast<std::uint8_t>(n + 10), static_cast<std::uint8_t>(n + 20),
                                             static_cast<std::uint8_t>(n + 30), static_cast<std::uint8_t>(n + 40)});
  }
  return out;
}

// A damaged personal reduced file is told on opening, shows what could be
// read, and no Salva replaces it unless the user says so; a sound one opens
// with its ten columns and no box at all.
TEST_F(PersonalReducedUiTest, ADamagedReducedFileIsToldAndNotSavedOverUnasked) {
  const std::string head = " 10 \r\n 50 \r\n 0 \r\n";
  struct Case {
    const char* shape;
    std::string bytes;
    std::size_t read;
  };
  const Case cases[] = {
      {"guarantee x", head + "x\r\n*\r\n" + TenColumnLines(0, 10), 0},
      {"no star line", head + " 3 \r\n" + TenColumnLines(0, 10), 0},
      {"cut after 6 of 10", head + " 3 \r\n*\r\n" + TenColumnLines(0, 6), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    Write(File("ridotti/danno.rid"), c.bytes);
    auto w = Editor();
    hooks_.messages.clear();
    managerChoice_ = "danno.rid";
    w->TastiColViveo(0)->click();
    ASSERT_EQ(hooks_.messages.size(), 1u);
    EXPECT_EQ(hooks_.messages[0].lines[0], "Il ridotto ( danno.rid ) Non esiste o e stato manomesso!");
    EXPECT_EQ(hooks_.messages[0].lines[1], "Colonne lette =" + Str(static_cast<long long>(c.read)) + " di 10");
    EXPECT_EQ(w->SystemName(), "danno");
    EXPECT_EQ(w->Columns().size(), c.read);

    EnterColumn(*w, {1, 2, 3, 4, 5});
    EnterColumn(*w, {6, 7, 8, 9, 10});
    hooks_.answers = {2};  // "No" to replacing the file
    w->TastiColViveo(2)->click();
    ASSERT_EQ(hooks_.messages.size(), 2u);
    EXPECT_EQ(hooks_.messages[1].caption, "Nome sistema = danno");
    EXPECT_EQ(hooks_.messages[1].lines[3], "Sostituire il file?");
    EXPECT_EQ(Read("ridotti/danno.rid"), c.bytes);
    EXPECT_TRUE(w->Unsaved());

    // Closing asks about the changes; "Sì" asks again before the file goes.
    hooks_.answers = {1, 2};
    w->TastiColViveo(7)->click();
    EXPECT_EQ(hooks_.messages.back().lines[3], "Sostituire il file?");
    EXPECT_EQ(Read("ridotti/danno.rid"), c.bytes);
    EXPECT_TRUE(w->isVisible());

    // "Sì" replaces it with what the editor holds.
    hooks_.answers = {1};
    w->TastiColViveo(2)->click();
    const EditorLoad back = LoadPersonalReduced(s_, "danno");
    EXPECT_EQ(back.status, EditorLoad::Status::Ok);
    EXPECT_EQ(back.columns.size(), c.read + 2);
    EXPECT_FALSE(w->Unsaved());
    w->TastiColViveo(7)->click();
  }

  const std::string sound = head + " 3 \r\n*\r\n" + TenColumnLines(0, 10);
  Write(File("ridotti/sano.rid"), sound);
  auto w = Editor();
  hooks_.messages.clear();
  managerChoice_ = "sano.rid";
  w->TastiColViveo(0)->click();
  EXPECT_TRUE(hooks_.messages.empty());
  EXPECT_EQ(w->Columns().size(), 10u);
  EXPECT_EQ(w->MSFlexGrid1()->TextMatrix(0, 1), "Numero colonne = 10");
  EnterColumn(*w, {1, 2, 3, 4, 5});
  w->TastiColViveo(2)->click();
  EXPECT_TRUE(hooks_.messages.empty());
  EXPECT_EQ(LoadPersonalReduced(s_, "sano").columns.size(), 11u);
}

// A saved system that does not read whole is refused in the systems
// manager's words; the editor keeps what it holds and nothing is saved over
// the system's files or a personal reduced file of its name.
TEST_F(PersonalReducedUiTest, ADamagedSavedSystemIsRefusedAndNothingIsReplaced) {
  std::string columns;
  for (int i = 0; i < 252; ++i) {
    const auto a = static_cast<std::uint8_t>(1 + i / 46), e = static_cast<std::uint8_t>(a + 4 + i % 46);
    AppendColumnsFileLine(columns, ColumnNumbers{a, static_cast<std::uint8_t>(a + 1), static_cast<std::uint8_t>(a + 2),
                                                 static_cast<std::uint8_t>(a + 3), e});
  }
  ASSERT_EQ(columns.size(), 252u * 17u);
  auto header = [](long long total) {
    return ColumnarHeaderText(total, ColumnarPrediction{}, ColumnarExtra{}, "Sistema");
  };
  struct Case {
    const char* shape;
    std::string sse, cna;
  };
  const Case cases[] = {
      {"cut after 100 of 252", header(252), columns.substr(0, 100 * 17)},
      {"garbled after 49", header(252), columns.substr(0, 49 * 17) + "?? garbled ??\r\n" + columns.substr(50 * 17)},
      {"stated 500", header(500), columns},
      {"stated -7", header(-7), columns},
      {"nine values", " 0  0  0  0  0  0  0  0  12 \r\n", columns},
  };
  const std::string own = " 2 \r\n 9 \r\n 3 \r\n 4 \r\n*\r\n 1  2  3  4  5 \r\n 1  2  3  6  7 \r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    Write(File("kvt/danno.sse"), c.sse);
    Write(File("kvt/danno.cna"), c.cna);
    Write(File("ridotti/danno.rid"), own);
    auto w = Editor();
    const std::string before = w->SystemName();
    hooks_.messages.clear();
    managerChoice_ = "danno.cna";
    w->TastiColViveo(0)->click();
    ASSERT_EQ(hooks_.messages.size(), 1u);
    EXPECT_EQ(hooks_.messages[0].lines[0], "Il sistema ( danno.cna ) Non esiste o e stato manomesso!");
    EXPECT_TRUE(w->Columns().empty());
    EXPECT_EQ(w->SystemName(), before);
    EnterColumn(*w, {1, 2, 3, 4, 5});
    EnterColumn(*w, {6, 7, 8, 9, 10});
    w->TastiColViveo(2)->click();
    EXPECT_EQ(Read("kvt/danno.sse"), c.sse);
    EXPECT_EQ(Read("kvt/danno.cna"), c.cna);
    EXPECT_EQ(Read("ridotti/danno.rid"), own);
    hooks_.answers = {2};
    w->TastiColViveo(7)->click();
  }

  // A sound system of that name opens; its name is a personal reduced
  // file's too, which Salva replaces only after asking.
  Write(File("kvt/danno.sse"), header(252));
  Write(File("kvt/danno.cna"), columns);
  auto w = Editor();
  hooks_.messages.clear();
  managerChoice_ = "danno.cna";
  w->TastiColViveo(0)->click();
  EXPECT_TRUE(hooks_.messages.empty());
  ASSERT_EQ(w->Columns().size(), 252u);
  hooks_.platformAnswers = {7};
  w->TastiColViveo(2)->click();
  ASSERT_FALSE(hooks_.platformTitles.empty());
  EXPECT_EQ(hooks_.platformTitles.back(), "Nome sistema = danno");
  EXPECT_EQ(Read("ridotti/danno.rid"), own);
  EXPECT_TRUE(w->Unsaved());
  hooks_.platformAnswers = {6};
  w->TastiColViveo(2)->click();
  EXPECT_EQ(LoadPersonalReduced(s_, "danno").columns.size(), 252u);
  EXPECT_FALSE(w->Unsaved());
}

TEST_F(PersonalReducedUiTest, OpenDialogListsHeadsWithStripes) {
  {
    GestRidottiP d(s_);
    EXPECT_EQ(d.Grid()->Rows(), 500);
    d.OpenCurrent();
    EXPECT_EQ(s_.reduced.ReducedKey, "");
  }
  Write(File("ridotti/Prova.RID"), " 2 \r\n 7 \r\n 3 \r\n 4 \r\n*\r\n 1  2  3  4  5\r\n 1  2  3  6  7\r\n");
  Write(File("ridotti/testa.rid"), " 0 \r\n 0 \r\n 0 \r\n 4 \r\n");
  Write(File("ridotti/zero.rid"), " 0 \r\n 0 \r\n 0 \r\n 2 \r\n*\r\n");
  GestRidottiP d(s_);
  d.show();
  EXPECT_EQ(d.Grid()->TextMatrix(0, 1), "Garanzia di vincita");
  EXPECT_EQ(d.Grid()->TextMatrix(1, 4), "prova.rid");
  EXPECT_EQ(d.Grid()->TextMatrix(1, 0), " 7");
  EXPECT_EQ(d.Grid()->TextMatrix(2, 3), " 0");
  EXPECT_EQ(d.Grid()->TextMatrix(3, 4), "");
  EXPECT_EQ(d.Grid()->CellBackColorAt(1, 2), RgbLong(255, 224, 192));
  EXPECT_EQ(d.Grid()->CellBackColorAt(2, 2), RgbLong(255, 192, 192));
  EXPECT_EQ(d.Grid()->CellBackColorAt(1, 0), RgbLong(0, 255, 255));
  d.Grid()->SetRow(2);
  d.Grid()->SetCol(2);
  EXPECT_EQ(d.Grid()->CellBackColorAt(1, 0), RgbLong(255, 224, 192));
  QTest::keyClick(d.Grid(), Qt::Key_F1);
  EXPECT_TRUE(d.isVisible());
  // Nor does Delete, which types nothing; a typed key opens.
  QTest::keyClick(d.Grid(), Qt::Key_Delete);
  EXPECT_TRUE(d.isVisible());
  QTest::keyClick(d.Grid(), Qt::Key_Z);
  EXPECT_EQ(s_.reduced.ReducedKey, "zero.rid");
  EXPECT_FALSE(d.isVisible());
}

}  // namespace
}  // namespace kvt::testing
