/*
 * Drives the window that lists a system's columns through its command handlers, then reads back
 * its cells, its captions and the files it leaves. The fixture supplies a program state, hooks
 * that record messages and give scripted answers, and small system files under a temporary home. A
 * test opens the viewer on the system in use or has it load a saved one, waits for the load, and
 * then edits, saves or leaves. Answers and names must be set before the command that asks for
 * them, as the question comes up while the command runs. The last test swaps in the Qt hooks to
 * have a real progress window to click.
 */
#include "analysis/ui/colonne_sul_video.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "../../system/system_fixture.h"
#include "core/scoped_hook.h"
#include "platform/fine_apri.h"
#include "platform/qt_shell_hooks.h"
#include "system/columns_file.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"

namespace kvt::testing {
namespace {

// Keeps the last text given for each counter and panel, so a test sees what the user would be left
// with after a command, not the steps on the way.
class BoardHooks : public RecordingHooks {
 public:
  std::map<int, std::string> counters;
  std::map<int, std::string> panels;
  std::vector<std::string> platformTitles;
  std::deque<int> platformAnswers;
  void SetBoardCounter(int index, const std::string& text) override { counters[index] = text; }
  void SetStatusPanel(int panel, const std::string& text) override { panels[panel] = text; }
  int ShowPlatformMessage(int, const std::string& title, const std::string&) override {
    platformTitles.push_back(title);
    // With no answer queued the reply is 7, "No", so a question that a test did not foresee never
    // leads to a file being overwritten.
    if (platformAnswers.empty()) return 7;
    const int a = platformAnswers.front();
    platformAnswers.pop_front();
    return a;
  }
};

class ViewerTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    // Set after the base class has done its own set-up, so these hooks are the ones that stand
    // when a viewer is opened.
    s_.hooks = &board_;
  }
  // Writes the pair of files of a saved system. A count of -1 stands for the real number of
  // columns; another value makes the header state a count that the columns file need not match.
  void WriteColumnar(const std::string& name, const std::vector<ColumnNumbers>& columns,
                     const std::string& title = "Sistema Colonnare", Long count = -1) {
    std::string first;
    // The first record has twenty fields and the ninth is the column count. The record of 55
    // numbers, a short one and the title follow, four lines in all.
    for (int i = 1; i <= 20; ++i)
      first += i == 9 ? " " + std::to_string(count < 0 ? static_cast<Long>(columns.size()) : count) + " " : " 0 ";
    std::string pred;
    for (int n = 1; n <= 55; ++n) pred += " 0 ";
    Write(File("kvt/" + name + ".sse"), first + "\r\n" + pred + "\r\n 0 \r\n" + title + "\r\n");
    std::string cna;
    for (const ColumnNumbers& c : columns) {
      // One or two blanks after the number make it four characters wide in either case, so the
      // columns line up: " 5  " and " 12 ".
      for (std::uint8_t n : c) cna += " " + std::to_string(n) + (n < 10 ? "  " : " ");
      cna += "\r\n";
    }
    Write(File("kvt/" + name + ".cna"), cna);
  }
  // The load needs the event loop, so events are processed here until it is over. The name is
  // checked besides Loading() because at the very start a load may not have begun yet. After 20
  // seconds the wait gives up and the test's own checks fail.
  static void WaitForLoad(ColonneSulVideo& v) {
    QElapsedTimer t;
    t.start();
    do {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    } while ((v.Loading() || !loadedOnce(v)) && t.elapsed() < 20000);
  }
  // A hidden window counts as done too: a system with too many columns closes the viewer, and
  // waiting for a name would then run to the time limit.
  static bool loadedOnce(ColonneSulVideo& v) { return v.isHidden() || !v.ViewerSystemName().empty(); }

  // The viewer of the system in use, loaded; `pick` chooses for "Apri".
  std::unique_ptr<ColonneSulVideo> Open(std::string pick = "") {
    ViewerLinks links;
    links.pickSystem = [pick]() -> std::optional<std::string> {
      if (pick.empty()) return std::nullopt;
      return pick + ".cna";
    };
    // Reads nextName at the moment the viewer asks, so a test can set it after the viewer has been
    // opened.
    links.askName = [this] { s_.shell.FormArgument = nextName; };
    auto v = std::make_unique<ColonneSulVideo>(s_, links);
    v->show();
    WaitForLoad(*v);
    return v;
  }
  // Two loads follow each other, first the system in use and then the picked one. The name is
  // already set by the first, so the second wait rests on Loading().
  std::unique_ptr<ColonneSulVideo> OpenColumnar(const std::string& name) {
    auto v = Open(name);
    v->TastiColViveo_Click(6);
    WaitForLoad(*v);
    return v;
  }
  // Column i, counted from 0, is 1, 2, base + i, base + 20 + i, 55, so its third number tells
  // which one it is after rows have moved or gone. With the default base the fourth number stays
  // below 55 up to 25 columns.
  static std::vector<ColumnNumbers> Columns(int count, std::uint8_t base = 10) {
    std::vector<ColumnNumbers> out;
    for (int i = 0; i < count; ++i)
      out.push_back({1, 2, static_cast<std::uint8_t>(base + i), static_cast<std::uint8_t>(base + 20 + i), 55});
    return out;
  }
  // The grid has ten numbers to a row, so 55 is at row 5, column 4. The cell has to be current
  // before the key arrives, as the key acts on the current cell. A "+" on a number already marked
  // takes the mark away.
  void MarkNumbers(ColonneSulVideo& v, std::initializer_list<int> numbers) {
    for (int n : numbers) {
      v.NumberGrid()->SetRow((n - 1) / 10);
      v.NumberGrid()->SetCol((n - 1) % 10);
      emit v.NumberGrid()->KeyPress('+');
    }
  }
  QString Caption(ColonneSulVideo& v) { return v.findChild<QGroupBox*>("Frame3")->title(); }

  BoardHooks board_;
  std::string nextName;
};

TEST_F(ViewerTest, ShowsTheSystemInUseWithItsHeaderAndKeepsItsSavesDisabled) {
  FillStore(30);
  // Gives row 1 known numbers, so its text can be compared in full. Row 0 of the list is the
  // heading with the column count.
  s_.columns.ColumnsStore.SetColumn(1, 5, 12, 33, 41, 50);
  auto v = Open();
  EXPECT_EQ(v->ViewerSystemName(), "prova");
  EXPECT_EQ(v->CellText(0, 0), " 30");
  EXPECT_EQ(v->CellText(0, 1), "Numero colonne = 30");
  EXPECT_EQ(v->CellText(1, 0), " 1");
  EXPECT_EQ(v->CellText(1, 1), "   5     12   33   41   50  ");
  EXPECT_EQ(v->windowTitle(), "Colonne sul video   ...Nome sistema = prova.cna");
  EXPECT_FALSE(v->Command(7)->isEnabled());
  EXPECT_FALSE(v->Command(8)->isEnabled());
  EXPECT_TRUE(v->Command(0)->isEnabled());
  for (int i : {3, 4, 9, 10}) EXPECT_TRUE(v->Command(i)->isEnabled()) << i;
  EXPECT_EQ(v->findChild<QLineEdit*>("TextColUsc1")->text(), "30");
  EXPECT_TRUE(v->CompareWithCapogiochi());
}

TEST_F(ViewerTest, SavesAColumnUnderANewNameAsAColumnarSystem) {
  WriteColumnar("uno", {{5, 12, 33, 41, 50}}, "Mio");
  auto v = OpenColumnar("uno");
  ASSERT_EQ(v->ViewerSystemName(), "uno");
  EXPECT_TRUE(v->Command(7)->isEnabled());
  EXPECT_EQ(v->ViewerSystemTitle(), "Mio");
  // Set before command 8, which asks for the name while it runs.
  nextName = "nuovo";
  v->TastiColViveo_Click(8);
  EXPECT_EQ(Read(File("kvt/nuovo.cna")), " 5  12 33 41 50\r\n");
  const std::vector<std::string> sse = Lines(Read(File("kvt/nuovo.sse")));
  ASSERT_EQ(sse.size(), 4u);
  // The ninth field is 1, for the one column saved. The title on the last line is the standard
  // one, not the "Mio" of the system that was opened.
  EXPECT_EQ(sse[0], " 0  0  0  0  0  1  0  1  1  0  0  0  0  0  0  0  0  0  0  0 ");
  EXPECT_EQ(sse[3], "Sistema Colonnare");
  EXPECT_EQ(v->windowTitle(), "Colonne sul video   ...Sistema colonnare = nuovo.cna");

  // An existing name asks first; "No" writes nothing and keeps the name.
  WriteColumnar("altro", {{1, 2, 3, 4, 5}});
  const std::string before = Read(File("kvt/altro.cna"));
  // No platform answer is queued, so the hooks reply "No" to the question about the existing file.
  nextName = "altro";
  v->TastiColViveo_Click(8);
  ASSERT_EQ(board_.platformTitles.size(), 1u);
  EXPECT_EQ(board_.platformTitles[0], "Nome sistema = altro.cna");
  EXPECT_EQ(Read(File("kvt/altro.cna")), before);
  EXPECT_EQ(v->ViewerSystemName(), "nuovo");
}

TEST_F(ViewerTest, LoadsAHundredThousandColumnsAndRefusesOneMore) {
  // Exactly the number the viewer accepts; the same list with one column more is refused further
  // down.
  std::vector<ColumnNumbers> cols(kViewerMaxColumns, ColumnNumbers{1, 2, 3, 4, 5});
  WriteColumnar("grande", cols);
  auto v = OpenColumnar("grande");
  EXPECT_EQ(v->Columns().Count(), kViewerMaxColumns);
  EXPECT_EQ(v->CellText(0, 1), "Numero colonne = 100000");
  EXPECT_TRUE(v->isVisible());

  // An insertion is refused at the limit.
  v->TastiColViveo_Click(2);
  ASSERT_FALSE(board_.messages.empty());
  EXPECT_EQ(board_.messages.back().caption, "Massimo 100.000 colonne:");
  EXPECT_FALSE(v->EntryOpen());

  cols.push_back({1, 2, 3, 4, 5});
  WriteColumnar("troppo", cols);
  auto w = OpenColumnar("troppo");
  EXPECT_EQ(board_.messages.back().caption, "Colonne N°=  100001");
  EXPECT_EQ(board_.messages.back().lines[1], "Troppe colonne");
  // Going over the limit closes the window, unlike a damaged file, after which the previous system
  // is shown again.
  EXPECT_FALSE(w->isVisible());
}

TEST_F(ViewerTest, DeletesRowsAndRenumbers) {
  WriteColumnar("otto", Columns(8));
  auto v = OpenColumnar("otto");
  v->SetSelection(3, 5);
  v->TastiColViveo_Click(1);
  ASSERT_EQ(v->Columns().Count(), 5);
  // The original numbers of the rows that remain once 3 to 5 are gone. The third number of
  // original column k is 9 + k, so row 3 must now hold 15, from column 6.
  const int kept[] = {1, 2, 6, 7, 8};
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(v->CellText(r, 0).toStdString(), Str(r));
    EXPECT_EQ(v->Columns().At(r)[2], 9 + kept[r - 1]);
  }
  EXPECT_EQ(v->CellText(0, 1), "Numero colonne = 5");
  EXPECT_TRUE(v->ColumnsChanged());

  v->SetSelection(1, 5);
  v->TastiColViveo_Click(1);
  EXPECT_EQ(v->Columns().Count(), 0);
  // An emptied list keeps one blank row below the heading, so a row count of 1 does not mean that
  // there is a column.
  EXPECT_EQ(v->ListRows(), 1);
  EXPECT_EQ(v->CellText(1, 1), "");
  EXPECT_EQ(v->CellText(0, 1), "Numero colonne = 0");
  EXPECT_EQ(v->CellText(0, 0), "0");
  EXPECT_TRUE(v->ColumnsChanged());
}

TEST_F(ViewerTest, SortsByTextAndASortAloneAsksNothing) {
  WriteColumnar("due", {{5, 6, 7, 8, 9}, {12, 20, 30, 40, 50}});
  auto v = OpenColumnar("due");
  v->SetRow(1);
  v->TastiColViveo_Click(12);
  // The order is that of the text: "12" comes before "5" because 1 sorts before 5. Sorted by
  // value, the column starting with 5 would have stayed first.
  EXPECT_EQ(v->CellText(1, 1).trimmed().left(2), "12");
  // The row numbers do not travel with the columns but are given anew.
  EXPECT_EQ(v->CellText(1, 0), " 1");
  // A new order alone is not a change of the columns, so leaving with command 11 brings no
  // question.
  EXPECT_FALSE(v->ColumnsChanged());
  const std::size_t asked = board_.messages.size();
  v->TastiColViveo_Click(11);
  EXPECT_EQ(board_.messages.size(), asked);
  EXPECT_FALSE(v->isVisible());
}

TEST_F(ViewerTest, ColumnEntryNeedsFiveMarksAndFillsTheEmptyList) {
  // Nothing was put in the store, so the system in use has no columns and the first one entered
  // must replace the blank row.
  auto v = Open();
  ASSERT_EQ(v->Columns().Count(), 0);
  v->TastiColViveo_Click(2);
  ASSERT_TRUE(v->EntryOpen());
  EXPECT_FALSE(v->Command(0)->isEnabled());
  EXPECT_EQ(v->findChild<QGroupBox*>("FramCV")->title(), "Inserisci nuova colonna");
  // Confirming with four marks is refused with a message, and the entry stays open with its marks,
  // so one more number is enough to complete it.
  MarkNumbers(*v, {3, 14, 25, 36});
  v->Pron_Click(1);
  ASSERT_FALSE(board_.messages.empty());
  EXPECT_EQ(board_.messages.back().lines[1], "Ai evidenziato =  4  Caselle");
  EXPECT_EQ(board_.messages.back().lines[2], "Ne devi evidenziare = 5");
  EXPECT_TRUE(v->EntryOpen());

  // "-" never unmarks; "+" on a marked number does; a sixth mark is ignored.
  MarkNumbers(*v, {55});
  // Row 0, column 2 is the number 3. It is still in the stored column, which shows that "-" left
  // its mark; 54 came as a sixth mark and is absent.
  v->NumberGrid()->SetRow(0);
  v->NumberGrid()->SetCol(2);
  emit v->NumberGrid()->KeyPress('-');
  MarkNumbers(*v, {54});
  v->Pron_Click(1);
  EXPECT_FALSE(v->EntryOpen());
  ASSERT_EQ(v->Columns().Count(), 1);
  EXPECT_EQ(v->Columns().At(1), (ColumnNumbers{3, 14, 25, 36, 55}));
  EXPECT_EQ(v->CellText(1, 0), " 1");
  EXPECT_EQ(v->CellText(0, 1), "Numero colonne = 1");
  // The viewer is showing the system in use here, so a new column marks that system as modified.
  EXPECT_EQ(s_.system.SystemModified, 1);
  EXPECT_TRUE(v->Command(0)->isEnabled());
  // The caption lists the numbers present in all the columns; with a single column these are its
  // five numbers.
  EXPECT_EQ(Caption(*v), "Capogiochi: 3-14-25-36-55");
}

TEST_F(ViewerTest, TheSystemInUseGoesBackIntoTheStoreOnlyOnYes) {
  FillStore(9);
  // A price is needed for the cost text checked below to have something to be worked out from.
  s_.system.ColumnPrice = Currency{10000};
  // A reduced system, with the represented columns of its development.
  s_.columns.FinalColumnCount = 9;
  s_.columns.RepresentedColumnCount = 20;
  auto v = Open();
  // Rows 8 and 9 go, leaving 7 in the viewer. The store keeps its 9 until the question on leaving
  // is answered with yes.
  v->SetSelection(8, 9);
  v->TastiColViveo_Click(1);
  ASSERT_EQ(v->Columns().Count(), 7);

  // The answers to this question are 1 for yes, 2 for no and 3 for cancel, a different numbering
  // from the 6 and 7 of the platform messages.
  board_.answers = {3};  // "Annulla": the window and the changes stay
  v->TastiColViveo_Click(11);
  EXPECT_TRUE(v->isVisible());
  EXPECT_TRUE(v->ColumnsChanged());
  EXPECT_EQ(board_.messages.back().caption, "Nome sistema = prova.cna");
  EXPECT_EQ(board_.messages.back().lines[1], "Il sistema in uso e stato modificato,");
  EXPECT_EQ(s_.columns.TotalColumnCount, 9);

  // Yes writes the 7 columns back, and whatever derives from them must follow: the counts, the
  // cost, the board counters and the status panel.
  board_.answers = {1};
  v->TastiColViveo_Click(11);
  EXPECT_FALSE(v->isVisible());
  EXPECT_EQ(s_.columns.TotalColumnCount, 7);
  EXPECT_EQ(s_.columns.PassedColumnCount, 7);
  EXPECT_EQ(board_.counters[4], " 7");
  EXPECT_EQ(board_.panels[4], "Colonne finali =  7");
  EXPECT_EQ(board_.counters[2], s_.system.SystemCostText);
  EXPECT_FALSE(s_.system.SystemCostText.empty());
  EXPECT_EQ(s_.system.SystemModified, 1);
  // The represented count was drawn from the columns that went: "Col.
  // Rappr." and "Fatt. Riduz." follow the store.
  EXPECT_EQ(s_.columns.FinalColumnCount, 7);
  EXPECT_EQ(s_.columns.RepresentedColumnCount, 0);
  EXPECT_EQ(board_.counters[9], "0");
  EXPECT_EQ(board_.counters[8], "0");

  // "No" writes nothing.
  auto w = Open();
  w->SetSelection(1, 2);
  w->TastiColViveo_Click(1);
  board_.answers = {2};
  w->TastiColViveo_Click(11);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(s_.columns.TotalColumnCount, 7);
}

TEST_F(ViewerTest, CapogiochiFrameAndTheHighlightedRange) {
  WriteColumnar("capo", {{1, 2, 3, 4, 5}});
  auto v = OpenColumnar("capo");
  auto* frame = v->findChild<QGroupBox*>("Frame3");
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->title(), "Capogiochi: 1-2-3-4-5");

  // These two columns have no number in common, so there is nothing to list and the frame is
  // hidden.
  WriteColumnar("nessuno", {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}});
  auto w = OpenColumnar("nessuno");
  EXPECT_FALSE(w->findChild<QGroupBox*>("Frame3")->isVisible());

  WriteColumnar("cento", std::vector<ColumnNumbers>(120, ColumnNumbers{1, 2, 3, 4, 5}));
  auto c = OpenColumnar("cento");
  auto* alla = c->findChild<QLineEdit*>("TextColUsc1");
  auto* dalla = c->findChild<QLineEdit*>("TextColUsc0");
  // The keys below go through the field's own checks, so it needs the focus. A number above the
  // 120 columns is brought down to 120, a letter is ignored and a space resets the field to 0.
  alla->setFocus();
  alla->clear();
  QTest::keyClicks(alla, "250");
  EXPECT_EQ(alla->text(), "120");
  QTest::keyClicks(alla, "x");
  EXPECT_EQ(alla->text(), "120");
  QTest::keyClick(alla, Qt::Key_Space);
  EXPECT_EQ(alla->text(), "0");
  // An end below the start, 7 to 3, selects row 7 alone.
  dalla->setText("7");
  alla->setText("3");
  c->Pron_Click(6);
  EXPECT_EQ(c->Row(), 7);
  EXPECT_EQ(c->RowSel(), 7);
  alla->setText("40");
  c->Pron_Click(6);
  EXPECT_EQ(c->Row(), 7);
  EXPECT_EQ(c->RowSel(), 40);
  ASSERT_TRUE(c->CopySelectedColumns());
  // Both ends count: rows 7 to 40 are 34 columns.
  EXPECT_EQ(c->Selection().columns.size(), 34u);
}

TEST_F(ViewerTest, ModifyingARowAndSavingAFullSystemAsColumnar) {
  WriteColumnar("pieno", {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}, "Mio");
  std::string sse = Read(File("kvt/pieno.sse"));
  // The new first field is as wide as the old one, so the rest of the record keeps its place.
  sse.replace(0, 3, " 7 ");  // a first record of a full system
  Write(File("kvt/pieno.sse"), sse + "altri record\r\n");
  auto v = OpenColumnar("pieno");
  v->SetRow(2);
  v->TastiColViveo_Click(0);
  ASSERT_TRUE(v->EntryOpen());
  EXPECT_EQ(v->findChild<QGroupBox*>("FramCV")->title(), "Modifica  colonna");
  // A click on a marked number unmarks it; one on another marks it.
  for (int n : {10, 55}) {
    v->NumberGrid()->SetRow((n - 1) / 10);
    v->NumberGrid()->SetCol((n - 1) % 10);
    emit v->NumberGrid()->Click();
  }
  v->Pron_Click(1);
  EXPECT_EQ(v->Columns().At(2), (ColumnNumbers{6, 7, 8, 9, 55}));
  EXPECT_EQ(v->CellText(2, 1), "   6     7     8     9     55  ");
  EXPECT_EQ(Caption(*v), "Capogiochi:");  // no number in both columns: unchanged
  // The system shown was loaded from disk and is not the one in use, so editing it does not mark
  // the one in use as modified.
  EXPECT_EQ(s_.system.SystemModified, 0);

  // "Salva" on a full system warns that it becomes columnar; "Sì" rewrites it.
  board_.answers = {1};
  v->TastiColViveo_Click(7);
  ASSERT_FALSE(board_.messages.empty());
  EXPECT_EQ(board_.messages.back().lines[0], "Salvare le modifiche al sistema = pieno.cna");
  EXPECT_EQ(board_.messages.back().lines[2], "salvato come file colonnare");
  EXPECT_FALSE(v->ColumnsChanged());
  const std::vector<std::string> lines = Lines(Read(File("kvt/pieno.sse")));
  // Saving as columnar leaves four lines: the extra record is gone and the title is the standard
  // one, while the first field is still 7.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].substr(0, 3), " 7 ");
  EXPECT_EQ(lines[3], "Sistema Colonnare");
  EXPECT_EQ(Lines(Read(File("kvt/pieno.cna")))[1], " 6  7  8  9  55");
}

TEST_F(ViewerTest, ARefusedSystemIsNeitherShownNorEverWritten) {
  WriteColumnar("buono", Columns(3), "Mio");
  WriteColumnar("rotto", Columns(6));
  std::vector<std::string> lines = Lines(Read(File("kvt/rotto.cna")));
  ASSERT_EQ(lines.size(), 6u);
  // The number 1 appears twice, so this line is no column. One such line is enough for the whole
  // system to be refused.
  lines[3] = " 1  1  13 33 55";  // one bad line among six
  std::string cna;
  for (const std::string& l : lines) cna += l + "\r\n";
  Write(File("kvt/rotto.cna"), cna);
  const std::string rottoSse = Read(File("kvt/rotto.sse"));

  std::string pick = "buono";
  ViewerLinks links;
  // Taken by reference, so the same viewer can be sent to a second system by changing pick. Open
  // copies its pick and could not do that.
  links.pickSystem = [&pick]() -> std::optional<std::string> { return pick + ".cna"; };
  links.askName = [this] { s_.shell.FormArgument = nextName; };
  auto v = std::make_unique<ColonneSulVideo>(s_, links);
  v->show();
  WaitForLoad(*v);
  v->TastiColViveo_Click(6);
  WaitForLoad(*v);
  ASSERT_EQ(v->ViewerSystemName(), "buono");

  pick = "rotto";
  v->TastiColViveo_Click(6);
  WaitForLoad(*v);
  // The refusal is told once, and the first load of the good system gave no message.
  ASSERT_EQ(board_.messages.size(), 1u);
  EXPECT_EQ(board_.messages[0].lines[1], "Il sistema non si può caricare:");
  // What was shown before is shown again, under its own name.
  EXPECT_EQ(v->ViewerSystemName(), "buono");
  EXPECT_EQ(v->ViewerSystemTitle(), "Mio");
  EXPECT_EQ(v->Columns().Count(), 3);
  EXPECT_EQ(v->windowTitle(), "Colonne sul video   ...Nome sistema = buono.cna");

  // A column inserted and saved goes to the system shown, never the refused one.
  v->TastiColViveo_Click(2);
  MarkNumbers(*v, {3, 14, 25, 36, 47});
  v->Pron_Click(1);
  ASSERT_EQ(v->Columns().Count(), 4);
  board_.answers = {1};
  v->TastiColViveo_Click(7);
  EXPECT_EQ(board_.messages.back().lines[0], "Salvare le modifiche al sistema = buono.cna");
  EXPECT_EQ(board_.messages.back().lines[2], "salvato come file colonnare");
  // The three columns it had and the new one. The refused system's files are compared byte for
  // byte below, since the save must not have touched them.
  EXPECT_EQ(Lines(Read(File("kvt/buono.cna"))).size(), 4u);
  EXPECT_EQ(Read(File("kvt/rotto.cna")), cna);
  EXPECT_EQ(Read(File("kvt/rotto.sse")), rottoSse);
}

// A head giving -5 columns over four whole ones: told, nothing of it shown,
// and no Salva of the viewer ever reaches its files.
TEST_F(ViewerTest, AHeadOfANegativeCountIsToldAndItsFourColumnsSurvive) {
  WriteColumnar("neg", Columns(4));
  // Only the header is changed to -5; the four columns in the other file stay whole, so it is the
  // count that makes the load fail.
  Write(File("kvt/neg.sse"), WithColumnCount(Read(File("kvt/neg.sse")), "-5"));
  const std::string sse = Read(File("kvt/neg.sse")), cna = Read(File("kvt/neg.cna"));
  ASSERT_EQ(Lines(cna).size(), 4u);
  FillStore(2);
  // Loads the two columns of the system in use; the pick comes into play only with command 6
  // below.
  auto v = Open("neg");
  ASSERT_EQ(v->Columns().Count(), 2);
  board_.messages.clear();
  v->TastiColViveo_Click(6);
  WaitForLoad(*v);
  ASSERT_EQ(board_.messages.size(), 1u);
  EXPECT_EQ(board_.messages[0].lines[1], "Il sistema non si può caricare:");
  EXPECT_EQ(board_.messages[0].lines[2], "Il file kvt\\neg.sse dà un numero di colonne non valido (-5).");
  EXPECT_NE(v->ViewerSystemName(), "neg");
  EXPECT_EQ(v->Columns().Count(), 2);

  v->TastiColViveo_Click(2);
  MarkNumbers(*v, {3, 14, 25, 36, 47});
  v->Pron_Click(1);
  ASSERT_EQ(v->Columns().Count(), 3);
  // Says yes to as many as two questions, so that no refusal by the user can be what keeps the
  // files of neg unchanged.
  board_.answers = {1, 1};
  v->TastiColViveo_Click(7);
  EXPECT_EQ(Read(File("kvt/neg.cna")), cna);
  EXPECT_EQ(Lines(Read(File("kvt/neg.cna"))).size(), 4u);
  EXPECT_EQ(Read(File("kvt/neg.sse")), sse);
}

TEST_F(ViewerTest, TheCurrentRowIsScrolledIntoView) {
  WriteColumnar("lunga", std::vector<ColumnNumbers>(200, ColumnNumbers{1, 2, 3, 4, 5}));
  auto v = OpenColumnar("lunga");
  v->SetRow(40);
  // Puts row 40 below the visible part while it stays the current row.
  v->List()->scrollToTop();
  ASSERT_EQ(v->TopRow(), 1);
  v->ScrollCurrentRowIntoView();
  // Coming from above, the current row ends up 15 rows below the top: 40 - 15 = 25. A row above
  // the visible part, like 10 below, becomes the top row instead.
  EXPECT_EQ(v->TopRow(), 25);
  v->SetRow(10);
  v->ScrollCurrentRowIntoView();
  EXPECT_EQ(v->TopRow(), 10);
}

TEST_F(ViewerTest, EscAndTheCloseBoxLeaveWithoutAsking) {
  WriteColumnar("esc", Columns(3));
  auto v = OpenColumnar("esc");
  v->SetRow(1);
  // Makes a change that command 11 would ask about, so the silence after Esc is a real difference.
  // The file still has its three lines because the deletion was made in the window alone.
  v->TastiColViveo_Click(1);
  const std::size_t asked = board_.messages.size();
  QTest::keyClick(v.get(), Qt::Key_Escape);
  EXPECT_FALSE(v->isVisible());
  EXPECT_EQ(board_.messages.size(), asked);
  EXPECT_EQ(Lines(Read(File("kvt/esc.cna"))).size(), 3u);
}

// The viewer's "Salva col nome" of millions of columns shows the progress
// window of a save: on a slower machine (the save held after its last step)
// its "Annulla" is heard, the files there were stay byte for byte and the
// user is told; held past its last look, the button is disabled, says so,
// and the new files are written.
TEST_F(ViewerTest, TheViewersSaveIsStoppedByAnnullaUntilItsRenames) {
  // Built on the Qt hooks because the recording ones have no progress window to click. The 6
  // agrees to overwrite copia, so the save gets as far as its progress reports.
  struct Hooks : QtShellHooks {
    std::vector<std::string> captions;
    int ShowMessage(const MessageRequest& r) override {
      captions.push_back(r.caption);
      return 1;
    }
    int ShowPlatformMessage(int, const std::string&, const std::string&) override { return 6; }  // "Sì"
  } hooks;
  std::vector<ColumnNumbers> many;
  // Lists ascending fives from the numbers up to 20 and stops at 3003, a little past the 3000 at
  // which the first round holds the save.
  for (int a = 1; a <= 16 && many.size() < 3003; ++a)
    for (int b = a + 1; b <= 17 && many.size() < 3003; ++b)
      for (int c = b + 1; c <= 18 && many.size() < 3003; ++c)
        for (int d = c + 1; d <= 19 && many.size() < 3003; ++d)
          for (int e = d + 1; e <= 20 && many.size() < 3003; ++e)
            many.push_back({static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c),
                            static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(e)});
  WriteColumnar("lungo", many);
  WriteColumnar("copia", {{1, 2, 3, 4, 5}});
  const std::string oldSse = Read(File("kvt/copia.sse")), oldCna = Read(File("kvt/copia.cna"));
  auto v = OpenColumnar("lungo");
  ASSERT_EQ(v->Columns().Count(), 3003);
  s_.hooks = &hooks;
  // The stopped save has to come first: it is compared with the old files of copia, which the
  // second round replaces.
  for (const bool heard : {true, false}) {
    SCOPED_TRACE(heard ? "after the last step" : "past the last look");
    // Atomic because the hook sleeps while the timer must still fire, so the two run on different
    // threads.
    std::atomic<bool> heldNow{false}, letGo{false};
    ScopedHook slow(SetSaveReportHook, SaveReportHook([&](const ColumnsProgress& p) {
                      const bool at = heard ? p.done == "3000" : p.kind == ColumnsProgress::Kind::Commit;
                      // Once let go, later reports pass straight through and the save can end.
                      if (!at || letGo) return;
                      heldNow = true;
                      // Waits about five seconds at the least if no click comes, then lets the
                      // save go on, so a missing window fails the test and does not hang it.
                      for (int i = 0; i < 5000 && !letGo; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }));
    // Starts as the opposite of what is expected, so the check below cannot pass unless the timer
    // has really looked at the button.
    bool enabled = !heard;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      FineApri* f = hooks.SaveProgressWindow();
      // Acts only while the save is held and its window is showing, and once per round.
      if (!heldNow || letGo || !f || !f->isVisible()) return;
      enabled = f->CommAnn()->isEnabled();
      // In the second round the button is disabled, so the click has no effect. The save is let go
      // only after the click, so in the first round the request is there before the save moves on.
      QTest::mouseClick(f->CommAnn(), Qt::LeftButton);
      letGo = true;
    });
    timer.start(5);
    hooks.captions.clear();
    nextName = "copia";
    // Returns once the save is over. Events are handled meanwhile, which is how the timer gets to
    // click.
    v->TastiColViveo_Click(8);
    timer.stop();
    EXPECT_TRUE(letGo) << "no progress window while the save was held";
    EXPECT_EQ(enabled, heard);
    const bool told = std::find(hooks.captions.begin(), hooks.captions.end(), "Salvataggio annullato:") !=
                      hooks.captions.end();
    EXPECT_EQ(told, heard);
    if (heard) {
      EXPECT_EQ(Read(File("kvt/copia.sse")), oldSse);
      EXPECT_EQ(Read(File("kvt/copia.cna")), oldCna);
      EXPECT_EQ(v->ViewerSystemName(), "lungo");
      EXPECT_EQ(hooks.captions.size(), 1u) << "told twice";
    } else {
      EXPECT_EQ(Lines(Read(File("kvt/copia.cna"))).size(), 3003u);
      EXPECT_EQ(v->ViewerSystemName(), "copia");
    }
  }
  // The local hooks end with this test, while the fixture's state lives on until it is torn down,
  // so it is given back hooks that still exist.
  s_.hooks = &board_;
}

}  // namespace
}  // namespace kvt::testing
