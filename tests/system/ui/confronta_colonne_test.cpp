#include "system/ui/confronta_colonne.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "system/saved_systems.h"
#include "../system_fixture.h"
#include "../../support/wait_for.h"
#include "../../support/write_failures.h"
#include "app/serovanta.h"
#include "core/scoped_hook.h"
#include "app/startup.h"
#include "platform/flex_grid.h"
#include "platform/focus_keys.h"
#include "system/columns_file.h"

namespace kvt::testing {
namespace {

class SetOperationsWindowTest : public SystemTest {
 protected:
  void SaveColumnar(const std::string& name, const std::vector<std::string>& lines, long long count = -1) {
    std::string cna;
    for (const std::string& l : lines) cna += l + "\r\n";
    Write(File("kvt/" + name + ".cna"), cna);
    ColumnarPrediction p{};
    p[1] = 1;
    Write(File("kvt/" + name + ".sse"),
          ColumnarHeaderText(count < 0 ? static_cast<long long>(lines.size()) : count, p, {}, name));
  }
  std::unique_ptr<ConfrontaColonne> Open() {
    auto w = std::make_unique<ConfrontaColonne>(s_);
    w->show();
    QApplication::processEvents();
    return w;
  }
  static void Choose(QComboBox* list, const QString& text) {
    const int i = list->findText(text, Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << text.toStdString();
    list->setCurrentIndex(i);
  }
  // Types into a box as a user does and leaves it.
  static void TypeAndLeave(QLineEdit* box, const QString& keys, bool clear = true) {
    box->setFocus();
    if (clear) {
      box->selectAll();
      QTest::keyClick(box, Qt::Key_Backspace);
    }
    QTest::keyClicks(box, keys);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(box, &out);
  }
};

TEST_F(SetOperationsWindowTest, ListsSystemsByExactNameAndLaysOutPerOperation) {
  SaveColumnar("sistema1", {" 1  2  3  4  5 "});
  SaveColumnar("sistema10", {" 1  2  3  4  6 ", " 1  2  3  4  7 "});
  SaveColumnar("vuoto", {}, 0);
  Write(File("kvt/senza.cna"), " 1  2  3  4  5 \r\n");  // no system file
  auto w = Open();
  EXPECT_EQ(w->windowTitle(), "Confronta Colonne:");
  ASSERT_EQ(w->ComboS1(0)->count(), 2);
  EXPECT_EQ(w->ComboS1(0)->itemText(1), "sistema10   N° Colonne= 2");
  EXPECT_EQ(w->ComboS1(3)->count(), 14);
  // The last item is chosen in both lists; its name is whole.
  EXPECT_EQ(w->FirstSystemName(), "sistema10");
  EXPECT_EQ(w->SecondSystemName(), "sistema10");

  // "Confronta Colonne": points panel, range over the second system.
  EXPECT_FALSE(w->Frame6()->isHidden());
  EXPECT_FALSE(w->RangeFrame()->isHidden());
  EXPECT_EQ(w->RangeFrame()->title(), "Secondo Sistema:");
  EXPECT_EQ(w->TexPiccheDue(3)->text(), "2");
  EXPECT_EQ(w->TexPicche(3)->text(), "0");
  EXPECT_EQ(w->TextColUsc(1)->text(), "2");

  Choose(w->ComboS1(3), "Mescola Colonne");
  EXPECT_TRUE(w->ComboS1(1)->isHidden());
  EXPECT_TRUE(w->Labnome(8)->isHidden());
  EXPECT_TRUE(w->Frame6()->isHidden());
  Choose(w->ComboS1(3), "OR");
  EXPECT_FALSE(w->ComboS1(1)->isHidden());
  EXPECT_TRUE(w->Frame6()->isHidden());
  EXPECT_TRUE(w->Frame7()->isHidden());
  EXPECT_TRUE(w->RangeFrame()->isHidden());
  const int narrow = w->width();
  Choose(w->ComboS1(3), "Sostituzione di Segni");
  EXPECT_FALSE(w->Frame7()->isHidden());
  EXPECT_GT(w->width(), narrow);
}

// A system file of nine values states 12 columns by its ninth: it is not
// listed, and so sizes no range.
TEST_F(SetOperationsWindowTest, ADamagedSystemFileIsNotListed) {
  SaveColumnar("base", {" 1  2  3  4  5 ", " 1  2  3  4  6 ", " 1  2  3  4  7 "});
  Write(File("kvt/nove.sse"), " 0  0  0  0  0  0  0  0  12 \r\n");
  Write(File("kvt/nove.cna"), " 1  2  3  4  5\r\n");
  auto w = Open();
  ASSERT_EQ(w->ComboS1(0)->count(), 1);
  EXPECT_EQ(w->ComboS1(0)->itemText(0), "base   N° Colonne= 3");
  EXPECT_EQ(w->ComboS1(1)->count(), 1);
  EXPECT_EQ(w->TextColUsc(1)->text(), "3");
}

// The lists read no system through on the window's thread: a system not
// judged yet is listed by its system file's count while its check (held
// here) goes on, and leaves both lists when the check finds its columns file
// cut; the whole one stays and sizes the range.
TEST_F(SetOperationsWindowTest, ASystemFoundDamagedByItsCheckLeavesTheLists) {
  SaveColumnar("base", {" 1  2  3  4  5 ", " 1  2  3  4  6 ", " 1  2  3  4  7 "});
  SaveColumnar("tagliato", {" 1  2  3  4  5 ", " 1  2  3  4  6 "});
  Write(File("kvt/tagliato.cna"), " 1  2  3  4  5 \r\n 1  2");
  std::atomic<bool> hold{true};
  ScopedHook h(SetSavedSystemCheckHook, SavedSystemCheckHook([&](const std::string&) {
                 while (hold) std::this_thread::yield();
               }));
  auto w = Open();
  ASSERT_EQ(w->ComboS1(0)->count(), 2);
  EXPECT_EQ(w->ComboS1(0)->itemText(1), "tagliato   N° Colonne= 2");
  EXPECT_TRUE(w->Checking());
  hold = false;
  ASSERT_TRUE(WaitFor([&] { return !w->Checking(); }));
  for (int i : {0, 1}) {
    ASSERT_EQ(w->ComboS1(i)->count(), 1) << i;
    EXPECT_EQ(w->ComboS1(i)->itemText(0), "base   N° Colonne= 3");
  }
  EXPECT_EQ(w->FirstSystemName(), "base");
  EXPECT_EQ(w->TextColUsc(1)->text(), "3");
}

TEST_F(SetOperationsWindowTest, BoxesTidyWhatIsTyped) {
  std::vector<std::string> lines(1234, " 1  2  3  4  5 ");
  lines[1] = " 1  2  3  4  6 ";
  SaveColumnar("grande", lines);
  auto w = Open();
  Choose(w->ComboS1(3), "Spezza Colonne");
  QLineEdit* to = w->TextColUsc(1);
  EXPECT_EQ(to->text(), "1234");
  to->setFocus();
  to->selectAll();
  QTest::keyClick(to, Qt::Key_Backspace);
  EXPECT_EQ(to->text(), "0");
  to->selectAll();
  QTest::keyClicks(to, "1239");
  EXPECT_EQ(to->text(), "1234");
  EXPECT_EQ(w->Scrol1(1)->value(), 1234);
  // "A:" lowered below "Da:" pulls "Da:" down with it.
  TypeAndLeave(w->TextColUsc(0), "300");
  TypeAndLeave(to, "100");
  EXPECT_EQ(w->TextColUsc(0)->text(), "100");
  QTest::keyClicks(to, "x");
  EXPECT_EQ(to->text(), "100");

  Choose(w->ComboS1(3), "Confronta Colonne");
  TypeAndLeave(w->TexCons1(4), "5310");
  EXPECT_EQ(w->TexCons1(4)->text(), "0135");
  TypeAndLeave(w->TexCons1(3), "9");
  EXPECT_EQ(w->TexCons1(3)->text(), "");
  TypeAndLeave(w->TexCons1(3), "");
  EXPECT_EQ(w->TexCons1(3)->text(), "0123");
  TypeAndLeave(w->TexPicche(2), "007");
  EXPECT_EQ(w->TexPicche(2)->text(), "7");  // the digits alone: a double-click selects them whole
  TypeAndLeave(w->TexPicche(2), "");
  EXPECT_EQ(w->TexPicche(2)->text(), "");  // reads 0 as it stands
  // Down from the last box of a column goes to its first, and shows its
  // text selected, to be typed over.
  w->TexPiccheDue(0)->setText("12");
  w->TexPiccheDue(5)->setFocus();
  QTest::keyClick(w->TexPiccheDue(5), Qt::Key_Down);
  EXPECT_TRUE(w->TexPiccheDue(0)->hasFocus());
  EXPECT_EQ(w->TexPiccheDue(0)->selectedText(), "12");
  QTest::keyClicks(w->TexPiccheDue(0), "3");
  EXPECT_EQ(w->TexPiccheDue(0)->text(), "3");

  Choose(w->ComboS1(3), "Sostituzione di Segni");
  for (auto [typed, kept] : {std::pair{"56", ""}, {"00", ""}, {"7", "7"}}) {
    TypeAndLeave(w->Tex1(2), typed);
    EXPECT_EQ(w->Tex1(2)->text(), kept) << typed;
  }
  // The sign table counts the first system's numbers.
  SaveColumnar("segni", {" 1  2  3  4  5 ", " 1  2  3  4  6 "});
  w = Open();
  Choose(w->ComboS1(0), "segni");
  Choose(w->ComboS1(3), "Sostituzione di Segni");
  w->ShowSignTable();
  for (int n = 1; n <= 55; ++n) {
    EXPECT_EQ(w->MSFSegni()->TextMatrix(n, 0), QString(" %1").arg(n));
    EXPECT_EQ(w->MSFSegni()->TextMatrix(n, 1), n <= 4 ? "2" : (n <= 6 ? "1" : "0")) << n;
  }
}

// Tab through "Punti da Realizzare:" changes nothing shown: its twelve empty
// boxes stay empty, and only the box the focus is in shows a selection.
TEST_F(SetOperationsWindowTest, TabPassingTheEmptyPointsBoxesChangesNothingShown) {
  auto w = Open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  Choose(w->ComboS1(3), "Confronta Colonne");
  ASSERT_TRUE(w->Frame6()->isVisible());
  std::vector<QLineEdit*> points;
  for (int p = 0; p <= 5; ++p) points.insert(points.end(), {w->TexPicche(p), w->TexPiccheDue(p)});
  for (QLineEdit* box : points) ASSERT_EQ(box->text(), "") << box->objectName().toStdString();
  w->activateWindow();
  w->TexPicche(0)->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(WaitFor([&] { return w->TexPicche(0)->hasFocus(); }, 5000));
  std::set<QWidget*> reached;
  for (int tab = 0; tab < 60; ++tab) {
    QWidget* at = QApplication::focusWidget();
    ASSERT_NE(at, nullptr);
    reached.insert(at);
    QTest::keyClick(at, Qt::Key_Tab);
    for (QLineEdit* box : points) EXPECT_EQ(box->text(), "") << box->objectName().toStdString() << " after " << tab + 1;
    int selected = 0;
    for (QLineEdit* box : w->findChildren<QLineEdit*>())
      if (box->isVisible() && box->hasSelectedText()) {
        ++selected;
        EXPECT_EQ(box, QApplication::focusWidget()) << box->objectName().toStdString() << " after " << tab + 1;
      }
    EXPECT_LE(selected, 1) << "after " << tab + 1 << " Tabs";
  }
  for (QLineEdit* box : points) EXPECT_TRUE(reached.count(box)) << box->objectName().toStdString();
}

// "4.5" in a box of whole numbers is refused in words, fraction and all:
// the box reads 4, never 45.
TEST_F(SetOperationsWindowTest, ADecimalSignIsRefusedInWords) {
  SaveColumnar("segni", {" 1  2  3  4  5 ", " 1  2  3  4  6 "});
  auto w = Open();
  Choose(w->ComboS1(3), "Sostituzione di Segni");
  for (QLineEdit* box : {w->Tex1(2), w->Tex2(2)}) {
    QToolTip::hideText();
    TypeAndLeave(box, "4.5");
    EXPECT_EQ(box->text(), "4") << box->objectName().toStdString();
    EXPECT_EQ(QToolTip::text().toStdString(), kWholeNumbersOnlyTip);
  }
  Choose(w->ComboS1(3), "Confronta Colonne");
  TypeAndLeave(w->TexPicche(2), "4,5");
  EXPECT_EQ(w->TexPicche(2)->text(), "4");
}

TEST_F(SetOperationsWindowTest, ARunWritesTheNewSystemAndAStopOrANoKeepsTheOldOne) {
  SaveColumnar("sistema1", {" 1  2  3  4  5 ", " 6  7  8  9  10"});
  SaveColumnar("sistema10", {" 6  7  8  9  10", " 11 12 13 14 15"});
  s_.columns.StoredColumnCount = 3;
  auto w = Open();
  Choose(w->ComboS1(0), "sistema10");
  Choose(w->ComboS1(1), "sistema1");
  Choose(w->ComboS1(3), "Sottrazione");
  w->Text2()->setText("nuovo");
  w->StartRun();
  ASSERT_EQ(w->LastResult().outcome, SetOperationOutcome::Completed);
  EXPECT_EQ(Read(File("kvt/nuovo.cna")), " 11 12 13 14 15\r\n");
  // What the run wrote is known: no list reads it again.
  SavedSystem written;
  ASSERT_TRUE(ReadSavedSystemSummary(s_, "nuovo", written, SystemFileLayout::Current, VerdictReading::AsKnown));
  EXPECT_FALSE(written.pending);
  EXPECT_TRUE(written.whole);
  EXPECT_EQ(written.total, 1);
  EXPECT_EQ(w->Labnome(3)->text(), " 1");
  EXPECT_EQ(w->Labnome(5)->text(), " 1");
  EXPECT_EQ(s_.columns.StoredColumnCount, 3);  // the current columns stay
  EXPECT_FALSE(w->CommElimina(2)->isEnabled());
  EXPECT_FALSE(w->CommElimina(6)->isHidden());
  // The new system is listed.
  EXPECT_GE(w->ComboS1(0)->findText("nuovo", Qt::MatchStartsWith), 0);
  w->NewCalculation();
  EXPECT_TRUE(w->CommElimina(2)->isEnabled());

  // "No" to the overwrite question: nothing starts, nothing changes.
  const std::string cna = Read(File("kvt/nuovo.cna")), sse = Read(File("kvt/nuovo.sse"));
  Choose(w->ComboS1(3), "OR");
  hooks_.answers = {2};
  w->StartRun();
  EXPECT_EQ(hooks_.messages.back().lines[2], "Sostituire il file?");
  EXPECT_EQ(Read(File("kvt/nuovo.cna")), cna);
  EXPECT_EQ(Read(File("kvt/nuovo.sse")), sse);

  // A failure (a short second system) tells the user and keeps the old files.
  SaveColumnar("sistema1", {" 1  2  3  4  5 "}, 4);
  hooks_.answers = {1, 1};
  w->StartRun();
  EXPECT_EQ(hooks_.messages.back().caption, "Sistema non....?");
  EXPECT_EQ(Read(File("kvt/nuovo.cna")), cna);
  EXPECT_EQ(Read(File("kvt/nuovo.sse")), sse);
  EXPECT_TRUE(w->Text2()->isEnabled());
  EXPECT_TRUE(w->CommElimina(6)->isHidden());
  EXPECT_TRUE(w->CommElimina(2)->isEnabled());

  // Refused names: reserved, equal to a system, or a path.
  for (const char* name : {"ARCHIVIO", "Sistema10", "a/b"}) {
    const std::size_t before = hooks_.messages.size();
    w->Text2()->setText(name);
    w->StartRun();
    ASSERT_EQ(hooks_.messages.size(), before + 1) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(File("kvt/archivio.cna")));
}

// A destination name typed with blanks keeps them, as the names saved with
// "Salva col nome:" do; blanks at either end are dropped.
TEST_F(SetOperationsWindowTest, ADestinationTypedWithBlanksKeepsThem) {
  SaveColumnar("sistema1", {" 1  2  3  4  5 ", " 6  7  8  9  10"});
  auto w = Open();
  Choose(w->ComboS1(3), "Mescola Colonne");
  TypeAndLeave(w->Text2(), " mio 2 ");
  EXPECT_EQ(w->Text2()->text(), " mio 2 ");
  w->StartRun();
  ASSERT_EQ(w->LastResult().outcome, SetOperationOutcome::Completed);
  EXPECT_EQ(Lines(Read(File("kvt/mio 2.cna"))).size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(File("kvt/mio 2.sse")));
  EXPECT_GE(w->ComboS1(0)->findText("mio 2", Qt::MatchStartsWith), 0);
}

// A destination name longer than eight characters is kept whole, as
// "Salva col nome:" keeps it: the new system is saved and listed under it.
TEST_F(SetOperationsWindowTest, ALongDestinationNameIsKeptWhole) {
  SaveColumnar("sistema1", {" 1  2  3  4  5 ", " 6  7  8  9  10"});
  auto w = Open();
  Choose(w->ComboS1(3), "Mescola Colonne");
  TypeAndLeave(w->Text2(), "risultato di maggio");
  EXPECT_EQ(w->Text2()->text().toStdString(), "risultato di maggio");
  w->StartRun();
  ASSERT_EQ(w->LastResult().outcome, SetOperationOutcome::Completed);
  EXPECT_EQ(Lines(Read(File("kvt/risultato di maggio.cna"))).size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(File("kvt/risultato di maggio.sse")));
  EXPECT_FALSE(std::filesystem::exists(File("kvt/risultat.cna")));
  EXPECT_GE(w->ComboS1(0)->findText("risultato di maggio   N", Qt::MatchStartsWith), 0);
}

// Whole systems and a destination that cannot be written: the message names
// the cause and the file, as a save does, never a damaged system; an older
// destination stays.
TEST_F(SetOperationsWindowTest, AWriteFailureIsToldWithItsCauseAndFile) {
  SaveColumnar("sistema1", {" 1  2  3  4  5 ", " 6  7  8  9  10"});
  SaveColumnar("sistema10", {" 6  7  8  9  10", " 11 12 13 14 15"});
  Write(File("kvt/nuovo.cna"), "vecchio\r\n");
  Write(File("kvt/nuovo.sse"), "intestazione\r\n");
  struct Case {
    const char* what;
    bool readOnly;
    long long room;  // bytes the disk takes; -1 no limit
  };
  const Case cases[] = {{"read-only folder", true, -1}, {"disk full", false, 0}};
  auto w = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Choose(w->ComboS1(0), "sistema10");
    Choose(w->ComboS1(1), "sistema1");
    Choose(w->ComboS1(3), "OR");
    w->Text2()->setText("nuovo");
    hooks_.messages.clear();
    hooks_.answers = {1};  // replace the older "nuovo"
    if (!RunUnderWriteFailure(File("kvt"), c.readOnly, c.room, [&] { w->StartRun(); }))
      GTEST_SKIP() << "the folder cannot be made read-only here";
    EXPECT_EQ(w->LastResult().outcome, SetOperationOutcome::NotWritten);
    ASSERT_FALSE(hooks_.messages.empty());
    const MessageRequest& m = hooks_.messages.back();
    EXPECT_EQ((std::vector<std::string>{m.caption, m.lines[0], m.lines[1]}), NotCreatedMessage(c.readOnly, "nuovo.cna"));
    for (const std::string& line : m.lines) EXPECT_EQ(line.find("manomesso"), std::string::npos);
    EXPECT_EQ(Read(File("kvt/nuovo.cna")), "vecchio\r\n");
    EXPECT_EQ(Read(File("kvt/nuovo.sse")), "intestazione\r\n");
    EXPECT_TRUE(w->CommElimina(2)->isEnabled());  // ready for another try
  }
}

TEST_F(SetOperationsWindowTest, ARunLeavesTheCurrentSystemsDevelopedColumnsAsTheyWere) {
  SaveColumnar("primo", {" 1  2  3  4  5 ", " 6  7  8  9  10"});
  SaveColumnar("secondo", {" 6  7  8  9  10", " 11 12 13 14 15"});
  FillStore(6);
  s_.columns.FinalColumnCount = 6;
  s_.columns.UnsavedColumns = -1;
  s_.system.DevelopmentDone = -1;
  const std::vector<ColumnNumbers> developed(s_.columns.ColumnsStore.Rows().begin() + 1,
                                             s_.columns.ColumnsStore.Rows().begin() + 7);
  auto w = Open();
  for (const char* operation : {"AND", "Sottrazione"}) {
    SCOPED_TRACE(operation);
    w->NewCalculation();
    Choose(w->ComboS1(0), "primo");
    Choose(w->ComboS1(1), "secondo");
    Choose(w->ComboS1(3), operation);
    w->Text2()->setText("risultato");
    hooks_.answers = {1};
    w->StartRun();
    ASSERT_EQ(w->LastResult().outcome, SetOperationOutcome::Completed);
    EXPECT_EQ(s_.columns.StoredColumnCount, 6);
    EXPECT_EQ(s_.columns.TotalColumnCount, 6);
    EXPECT_EQ(s_.columns.FinalColumnCount, 6);
    EXPECT_EQ(s_.columns.PassedColumnCount, 6);
    EXPECT_EQ(s_.columns.UnsavedColumns, -1);
    EXPECT_EQ(s_.system.DevelopmentDone, -1);
    EXPECT_EQ(std::vector<ColumnNumbers>(s_.columns.ColumnsStore.Rows().begin() + 1,
                                         s_.columns.ColumnsStore.Rows().begin() + 7),
              developed);
    EXPECT_EQ(hooks_.disableCommands, 0);
  }
}

TEST_F(SetOperationsWindowTest, SignReplacementTellsHowManyColumnsItLeftAlone) {
  SaveColumnar("segni", {" 3  10 20 30 40"});
  auto w = Open();
  Choose(w->ComboS1(3), "Sostituzione di Segni");
  TypeAndLeave(w->TextColUsc(2), "1");
  w->Tex1(1)->setText("3");
  w->Tex2(1)->setText("10");
  w->Text2()->setText("cambio");
  w->StartRun();
  ASSERT_EQ(w->LastResult().outcome, SetOperationOutcome::Completed);
  EXPECT_EQ(hooks_.messages.back().lines[1], "il numero in = [ 1]  Colonne");
  w->NewCalculation();
  w->Tex2(1)->clear();
  w->Text2()->setText("altro");
  w->StartRun();
  EXPECT_EQ(hooks_.messages.back().caption, "Segno Mancante o Uguale");
  EXPECT_FALSE(std::filesystem::exists(File("kvt/altro.cna")));
}

TEST_F(SetOperationsWindowTest, TheUtilitaEntryOpensTheWindow) {
  PrepareProgramState(s_);
  s_.hooks = &hooks_;
  Serovanta main(s_);
  ASSERT_TRUE(main.WindowAvailable("ConfrontaColonne"));
  std::string seen;
  QTimer::singleShot(0, [&seen] {
    auto* w = qobject_cast<ConfrontaColonne*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    seen = w->windowTitle().toStdString();
    w->close();
  });
  main.RunMenuEntry("MenuColVincenti", 8);  // "Confronta Colonne"
  EXPECT_EQ(seen, "Confronta Colonne:");
}

}  // namespace
}  // namespace kvt::testing
