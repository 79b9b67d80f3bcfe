// The archive statistics windows driven as a user does: open, choose, sort,
// export, copy to the prediction.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "../../system/system_fixture.h"
#include "../statistics_fixture.h"
#include "archive/archive_files.h"
#include "conditions/editors/ui/statistics_export_window.h"
#include "platform/common_dialogs.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "printing/easy_print.h"
#include "statistics/ui/combination_windows.h"
#include "statistics/ui/numeri_spia.h"
#include "statistics/ui/stat_analisi3.h"
#include "statistics/ui/stat_esporta_pronostico.h"
#include "statistics/ui/stat_ritardatari.h"

namespace kvt::testing {
namespace {

// Records the platform message boxes a window puts up and answers them at once, so that no test
// waits for a user. A test reads `boxes` for what was shown and fills `platformAnswers` beforehand
// for what the user would press.
class StatHooks : public RecordingHooks {
 public:
  struct Box {
    int style;
    std::string title, text;
  };
  std::vector<Box> boxes;
  // Answers still to give, first in, first out. One is used up by each box, so a test that expects
  // two boxes queues two answers or refills the queue between them.
  std::deque<int> platformAnswers;
  // The box is recorded before the answer is chosen, so it counts even when nothing was queued.
  // With an empty queue the answer is the one PlatformEscAnswer gives for that style, as if the
  // box were dismissed.
  int ShowPlatformMessage(int style, const std::string& title, const std::string& text) override {
    boxes.push_back({style, title, text});
    if (platformAnswers.empty()) return PlatformEscAnswer(style);
    const int a = platformAnswers.front();
    platformAnswers.pop_front();
    return a;
  }
};

// Stands in for the rest of the program: the links given to the windows only count calls or note
// names, and the tests compare those counters. The one exception is "StatAnalisi4", which really
// opens, because the export dialog needs a grid to read.
class StatisticsWindowsTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    // Set after the base SetUp, so the recording hooks are the ones in force when a window opens.
    s_.hooks = &hooks;
    links.openSearchSettings = [this] { ++searches; };
    links.openWindow = [this](std::string_view name) {
      opened.emplace_back(name);
      // Opened with no MDI area, which is why the export test looks the window up with nullptr as
      // well.
      if (name == "StatAnalisi4") OpenStatAnalisi4(s_, nullptr, links);
      return true;
    };
    links.boardSteps = [this] { ++boardSteps; };
    links.openFilterColumns = [this] { ++filterEditors; };
  }
  // The tests create their windows with a bare `new` and no parent, so they are deleted here,
  // while the state, hooks and links they were given still exist. Windows inside a QMdiArea have
  // already gone with the area.
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<StatisticsWindow*>(w)) delete w;
  }
  // Writes the draws and sets ArchiveDrawCount separately: -1 takes the number of draws, any other
  // value lets the count differ from the file. For instance 120 lines with a count of 100 shows
  // that the count decides what is read.
  void Archive(const std::vector<StatDraw>& draws, const char* rel = kWorkingArchive, int count = -1) {
    WriteArchive(s_.Path(rel), draws);
    s_.archive.ArchiveDrawCount = count >= 0 ? count : static_cast<int>(draws.size());
  }
  template <class W>
  W* Open(W* w) {
    w->show();
    EXPECT_TRUE(w->WaitIdle());
    return w;
  }
  static QString Cell(FlexGrid* g, int r, int c) { return g->TextMatrix(r, c); }

  StatHooks hooks;
  StatisticsLinks links;
  int searches = 0, boardSteps = 0, filterEditors = 0;
  std::vector<std::string> opened;
};

TEST_F(StatisticsWindowsTest, TheFiftyFiveNumbersShowSortAndComeBackInOrder) {
  auto draws = MakeDraws(100, {{1, {1, 20, 21, 22, 23}}, {10, {2, 20, 21, 22, 23}}, {30, {2, 20, 21, 22, 23}}});
  // Lines past ArchiveDrawCount are not read.
  auto longer = draws;
  for (int k = 0; k < 20; ++k) longer.push_back({{1, 2, 3, 4, 5}, ""});
  Archive(longer, kWorkingArchive, 100);
  StatAnalisi4* w = Open(new StatAnalisi4(s_, links));
  EXPECT_EQ(w->windowTitle(), "Frequenza dei 55 Numeri:");
  FlexGrid* g = w->Grid();
  ASSERT_EQ(g->Rows(), 56);
  // Number 1 came out once, in draw 1 of 100: the average interval is 100 / 1 = 100,00, the delay
  // 100 - 1 = 99, the longest earlier delay 0, and the last figure 99 / 100 = 0,99.
  const QStringList row1{" 1", " 1", "100,00", " 99", " 0", "0,99"};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(Cell(g, 1, c), row1[c]);
  EXPECT_EQ(g->CellForeColorAt(1, 5), FlexGrid::kBlack);
  // Number 2 came out in draws 10 and 30: delay 100 - 30 = 70, longest earlier gap 30 - 10 - 1 =
  // 19, average interval 100 / 2 = 50, hence 70 / 50 = 1,40.
  EXPECT_EQ(Cell(g, 2, 3), " 70");
  EXPECT_EQ(Cell(g, 2, 4), " 19");
  EXPECT_EQ(Cell(g, 2, 5), "1,40");
  EXPECT_TRUE(g->CellFontBoldAt(2, 5));
  EXPECT_EQ(Cell(g, 0, 4), "Rit.Max");

  // "Ritardo": descending first (never drawn: 100, number order among them),
  // then ascending, then descending again.
  w->HeaderClick(3);
  EXPECT_EQ(Cell(g, 1, 0), " 3");
  EXPECT_EQ(Cell(g, 1, 3), " 100");
  EXPECT_EQ(Cell(g, 2, 0), " 4");
  w->HeaderClick(3);
  // A delay of 0 means the number came out in the latest draw.
  EXPECT_EQ(Cell(g, 1, 0), " 46");
  EXPECT_EQ(Cell(g, 1, 3), " 0");
  w->HeaderClick(3);
  EXPECT_EQ(Cell(g, 1, 0), " 3");
  // 1 stands for the descending order just applied; a column that was not clicked stays at 0.
  EXPECT_EQ(w->SortState(3), 1);
  EXPECT_EQ(w->SortState(4), 0);
  // Whole rows move: number 2 keeps its figures.
  int at2 = -1;
  for (int r = 1; r < 56; ++r)
    if (Cell(g, r, 0) == " 2") at2 = r;
  ASSERT_GT(at2, 0);
  EXPECT_EQ(Cell(g, at2, 4), " 19");
  // The search settings, then the rows in number order again.
  w->ComandiF(4)->click();
  EXPECT_TRUE(w->WaitIdle());
  EXPECT_EQ(searches, 1);
  EXPECT_EQ(Cell(g, 1, 0), " 1");
  EXPECT_EQ(Cell(g, 55, 0), " 55");

  // The text file: an empty line, the title, an empty line, 56 rows of 97.
  const auto path = home_ / "numeri.txt";
  // The responder captures locals of this test by reference, so the previous one is put back right
  // after the click.
  auto previous = SetFileDialogResponder([&](const FileDialogRequest& r) -> std::optional<std::string> {
    EXPECT_EQ(r.title, "Salva ");
    EXPECT_EQ(r.initialName, "prova");
    return path.string();
  });
  w->ComandiF(2)->click();
  SetFileDialogResponder(previous);
  const auto lines = Lines(Read(path));
  // 3 lines before the table, then the header row and 55 numbers: 3 + 56 = 59.
  ASSERT_EQ(lines.size(), 59u);
  EXPECT_EQ(lines[1], std::string(47, ' ') + "Statistiche sui 55 Numeri");
  for (std::size_t i = 3; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 97u);
  EXPECT_TRUE(hooks.boxes.empty());

  // The export button hands mode 2 to the dialog.
  w->ComandiF(1)->click();
  EXPECT_EQ(s_.shell.MsgStyle, 2);
  // The link only notes the name here, so no dialog opens and the click returns at once.
  EXPECT_EQ(opened, std::vector<std::string>{"StatEsportaPronostico"});
}

TEST_F(StatisticsWindowsTest, ABadLineOrAMissingArchiveLeavesTheGridEmptyWithAMessage) {
  auto draws = MakeDraws(50);
  Archive(draws);
  {
    std::ofstream f(s_.Path(kWorkingArchive), std::ios::binary | std::ios::app);
    f << "01-02-03-04-99    01-01-2020\r\n";
  }
  // Must take in the appended line: with 50 the reading would stop before it and no message would
  // come.
  s_.archive.ArchiveDrawCount = 51;
  StatAnalisi4* w = Open(new StatAnalisi4(s_, links));
  // Only the header row is left: the 50 sound draws before the bad line are not shown either.
  EXPECT_EQ(w->Grid()->Rows(), 1);
  ASSERT_EQ(hooks.boxes.size(), 1u);
  EXPECT_NE(hooks.boxes[0].text.find("Riga 51"), std::string::npos);
  std::filesystem::remove(s_.Path(kWorkingArchive));
  StataaTerni* t = Open(new StataaTerni(s_, links));
  EXPECT_EQ(t->Grid()->Rows(), 1);
  ASSERT_EQ(hooks.boxes.size(), 2u);
  EXPECT_EQ(hooks.boxes[1].text, "Archivio non trovato: zemo\\archivio2.cna");
}

TEST_F(StatisticsWindowsTest, PairsOfOneNumberOrAllAndTheTriplesReport) {
  Archive(MakeDraws(100, {{10, {3, 7, 20, 21, 22}}, {30, {3, 7, 23, 24, 25}}, {40, {4, 9, 12, 30, 31}}}));
  StatAmbi* p = Open(new StatAmbi(s_, links));
  EXPECT_EQ(p->windowTitle(), "Analisi degli Ambi");
  // The header and the 54 partners of number 1.
  EXPECT_EQ(p->Grid()->Rows(), 55);
  EXPECT_EQ(Cell(p->Grid(), 1, 0), "01,02");
  EXPECT_FALSE(p->ComandiF(1)->isEnabled());
  p->Combo1()->setCurrentText("Tutti");
  ASSERT_TRUE(p->WaitIdle());
  // All pairs of 55 numbers: 55 * 54 / 2 = 1485, and the header.
  ASSERT_EQ(p->Grid()->Rows(), 1486);
  EXPECT_EQ(Cell(p->Grid(), 1485, 0), "54,55");
  p->Combo1()->setCurrentText("7");
  ASSERT_TRUE(p->WaitIdle());
  ASSERT_EQ(p->Grid()->Rows(), 55);
  // The chosen number is written first even when its partner is smaller, and the rows follow the
  // partner, so partner 3 stands in row 3.
  EXPECT_EQ(Cell(p->Grid(), 3, 0), "07,03");
  const QStringList pair{"07,03", " 2", "50,00", " 70", " 19", "1,40"};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(Cell(p->Grid(), 3, c), pair[c]);
  EXPECT_EQ(p->Grid()->CellForeColorAt(3, 5), RgbLong(255, 128, 0));
  p->HeaderClick(3);  // the pairs are not sorted
  EXPECT_EQ(Cell(p->Grid(), 1, 0), "07,01");

  StataaTerni* t = Open(new StataaTerni(s_, links));
  t->Combo1()->setCurrentText("9");
  ASSERT_TRUE(t->WaitIdle());
  // Triples that hold 9 take two of the other 54 numbers: 54 * 53 / 2 = 1431, and the header.
  ASSERT_EQ(t->Grid()->Rows(), 1432);
  EXPECT_EQ(Cell(t->Grid(), 1, 0), "09,01,02");
  int pages = 0;
  // Takes the place of the preview, so the test reads the page count without a window to close; it
  // captures `pages` by reference and is therefore undone after the click.
  auto previousPreview = SetStatisticsPreviewHook([&](EasyPrint& doc) { pages = static_cast<int>(doc.Pages().size()); });
  t->ComandiF(3)->click();
  SetStatisticsPreviewHook(previousPreview);
  EXPECT_EQ(pages, 16);
  // Sorting by "Usciti" brings the six triples of draw 40 to the top, in
  // their own order.
  t->HeaderClick(1);
  // Draw 40 holds 9 and four other numbers, which make 4 * 3 / 2 = 6 triples with 9. They fill
  // rows 1 to 6, each with a delay of 100 - 40 = 60, and row 7 starts the triples never drawn.
  EXPECT_EQ(Cell(t->Grid(), 1, 0), "09,04,12");
  EXPECT_EQ(Cell(t->Grid(), 1, 3), " 60");
  EXPECT_EQ(Cell(t->Grid(), 2, 0), "09,04,30");
  EXPECT_EQ(Cell(t->Grid(), 6, 0), "09,30,31");
  EXPECT_EQ(Cell(t->Grid(), 7, 0), "09,01,02");
}

TEST_F(StatisticsWindowsTest, CyclesLowerTheLengthAndExportTheirRows) {
  // At the default length of 11 the 60 draws make five full cycles and a rest of 5 draws, six in
  // all, counted back from the latest draw. Draw 58 therefore falls in the first one.
  Archive(MakeDraws(60, {{58, {1, 20, 21, 22, 23}}}));
  StatAnalisi3* w = Open(new StatAnalisi3(s_, links));
  EXPECT_EQ(w->Combo1()->currentText(), "11");
  EXPECT_EQ(Cell(w->Grid(), 0, 2), "Cicli Consecutivi Max");
  // Number 1 drawn in the 3rd latest draw: one cycle with it, then five
  // without.
  EXPECT_EQ(Cell(w->Grid(), 1, 3), "1");
  EXPECT_EQ(Cell(w->Grid(), 1, 4), "5");
  w->CommCalFre_Click(1);
  ASSERT_TRUE(w->WaitIdle());
  EXPECT_EQ(w->Mode(), CycleMode::Cold);
  EXPECT_EQ(Cell(w->Grid(), 1, 3), "5");
  EXPECT_EQ(Cell(w->Grid(), 1, 1), "5");  // 1, 0, 0, 0, 0, 0: the zeros after cycle 1
  w->Combo1()->setCurrentText("100");
  ASSERT_TRUE(w->WaitIdle());
  // A cycle cannot be longer than the archive: 100 is lowered to the 60 draws there are, and the
  // list shows the lowered value too.
  EXPECT_EQ(w->Combo1()->currentText(), "60");
  EXPECT_EQ(w->CycleLength(), 60);
  w->ComandiF(1)->click();
  EXPECT_EQ(s_.shell.MsgStyle, 1);
}

TEST_F(StatisticsWindowsTest, SpyNumbersFollowTheTickedDraws) {
  Archive(RandomDraws(1000, 8));
  NumeriSpia* w = Open(new NumeriSpia(s_, links));
  // 1000 draws less the 1 that the first tick looks ahead; with only the third ticked it is 1000 -
  // 3 = 997.
  EXPECT_EQ(w->Label(1)->text(), "Concorsi in Gioco: 999");
  EXPECT_TRUE(w->Label(2)->text().startsWith(" Dal  "));
  EXPECT_EQ(Cell(w->Grid(), 2, 0), "1");
  EXPECT_FALSE(w->ComAttesa()->isVisible());
  // The third is ticked before the first is unticked, so that at no moment is the selection empty.
  // The empty selection is tried on its own below.
  w->CheckQaleEstr(3)->setChecked(true);
  w->CheckQaleEstr(1)->setChecked(false);
  ASSERT_TRUE(w->WaitIdle());
  EXPECT_EQ(w->Label(1)->text(), "Concorsi in Gioco: 997");
  w->CheckQaleEstr(3)->setChecked(false);
  ASSERT_TRUE(w->WaitIdle());
  for (int c = 1; c <= 10; ++c) {
    EXPECT_EQ(Cell(w->Grid(), 2, c), "0");
    EXPECT_EQ(w->Grid()->CellForeColorAt(2, c), RgbLong(255, 0, 0));
  }
  w->Option2Meno()->setChecked(true);
  ASSERT_TRUE(w->WaitIdle());
  EXPECT_EQ(Cell(w->Grid(), 2, 1), "1");
  EXPECT_EQ(w->Grid()->CellForeColorAt(2, 1), RgbLong(0, 0, 192));
}

TEST_F(StatisticsWindowsTest, PlayOnDelaysCountsTheRangeAndCopiesTheNumbers) {
  // The count of 0 shows that this window does not go by ArchiveDrawCount, and the 12500 draws
  // that it loads 12000 at most.
  Archive(RandomDraws(12500, 6), kArchiveInUse, 0);
  StatRitardatari* w = Open(new StatRitardatari(s_, links));
  ASSERT_EQ(w->LoadedDrawCount(), 12000);
  EXPECT_EQ(w->VScroll1()->maximum(), 12000);
  EXPECT_EQ(w->Scrol1(0)->value(), 1);
  EXPECT_EQ(w->Scrol1(1)->value(), 12000);
  // Each draw of the range falls in exactly one of the six rows, so their sum must equal the
  // length of the range, whatever the random draws hold.
  auto sum = [&] {
    int total = 0;
    for (int r = 1; r <= 6; ++r) total += Cell(w->MSFlexGrid1(), r, 1).toInt();
    return total;
  };
  EXPECT_EQ(sum(), 12000);
  // A bound typed below 1 becomes 1; "Da:" from 150 counts 150..12000.
  w->TextColUsc(0)->setText("0");
  // QLineEdit::setText does not emit textEdited, so the signal of a user's typing is sent by hand.
  emit w->TextColUsc(0)->textEdited("0");
  ASSERT_TRUE(w->WaitIdle());
  EXPECT_EQ(w->TextColUsc(0)->text(), "1");
  // Emptied, the bound shows its "1" selected: "150" typed is 150, not 1150.
  QLineEdit* from = w->TextColUsc(0);
  from->selectAll();
  QTest::keyClick(from, Qt::Key_Backspace);
  EXPECT_EQ(from->text(), "1");
  EXPECT_EQ(from->selectedText(), "1");
  QTest::keyClicks(from, "150");
  EXPECT_EQ(from->text(), "150");
  EXPECT_EQ(w->Scrol1(0)->value(), 150);
  w->Scrol1(0)->setValue(150);
  ASSERT_TRUE(w->WaitIdle());
  EXPECT_EQ(sum(), 12000 - 150 + 1);
  EXPECT_EQ(w->Label(33)->text(), "11851");
  // "A:" below "Da:" drags "Da:" along.
  w->Scrol1(1)->setValue(100);
  ASSERT_TRUE(w->WaitIdle());
  EXPECT_EQ(w->Scrol1(0)->value(), 100);
  // Both bounds are now 100, and a range includes its two ends: one draw.
  EXPECT_EQ(sum(), 1);

  w->Combo1()->setCurrentText(" 7");
  ASSERT_TRUE(w->WaitIdle());
  EXPECT_EQ(w->DelayCount(), 7);
  ASSERT_TRUE(w->Command2(0)->isEnabled());
  // A mark that the copy must leave alone when cancelled and clear when confirmed.
  s_.system.Prediction[1] = 2;
  hooks.platformAnswers = {2};  // "Annulla": nothing changes
  w->Command2_Click(0);
  EXPECT_EQ(s_.system.Prediction[1], 2);
  hooks.platformAnswers = {1};
  w->Command2_Click(0);
  ASSERT_EQ(hooks.boxes.size(), 2u);
  EXPECT_EQ(hooks.boxes[1].title, "Copia Ritardatari sulla finestra del Pronostico:");
  EXPECT_EQ(hooks.boxes[1].style, 49);
  int inPlay = 0;
  for (int n = 1; n <= 55; ++n) {
    // No 2 may survive: a confirmed copy replaces the whole prediction, it does not add to it.
    EXPECT_LE(s_.system.Prediction[n], 1);
    inPlay += s_.system.Prediction[n];
  }
  EXPECT_EQ(inPlay, 7);
  for (const DelayPick& p : w->Lists().play) EXPECT_EQ(s_.system.Prediction[p.number], 1);
  EXPECT_EQ(s_.system.SystemOriginTag, "1x");
  // Still 1 after two commands: the cancelled one did not refresh the board.
  EXPECT_EQ(boardSteps, 1);

  s_.filters.FilterColumnCount = 3;
  // The table is given its size before the copy, which writes into it; with three columns the
  // numbers land in the last, column 3.
  s_.filters.FilterColumnNumbers.Redim(0, 3, 0, 55);
  hooks.platformAnswers = {1};
  w->Command2_Click(1);
  int inColumn = 0;
  for (int n = 1; n <= 55; ++n) inColumn += s_.filters.FilterColumnNumbers(3, n);
  EXPECT_EQ(inColumn, 7);
  EXPECT_EQ(filterEditors, 1);
  // An earlier draw: the copies are off.
  w->VScroll1()->setValue(500);
  // Read without WaitIdle: the buttons go off as soon as the bar moves.
  EXPECT_FALSE(w->Command2(0)->isEnabled());
  EXPECT_EQ(w->Label(2)->text(), " 500");
}

TEST_F(StatisticsWindowsTest, AnEmptyArchiveLeavesThePlayOnDelaysEmpty) {
  // The file exists but holds no draws. Unlike a missing archive this is no error, so no message
  // box may appear.
  Archive({}, kArchiveInUse, 0);
  StatRitardatari* w = Open(new StatRitardatari(s_, links));
  EXPECT_EQ(w->LoadedDrawCount(), 0);
  EXPECT_FALSE(w->Command2(0)->isEnabled());
  EXPECT_FALSE(w->Command2(1)->isEnabled());
  EXPECT_EQ(Cell(w->MSFlRuota(), 1, 0), "");
  EXPECT_TRUE(hooks.boxes.empty());
}

TEST_F(StatisticsWindowsTest, TheExportDialogPutsRowsOfTheNumberGridInPlay) {
  Archive(RandomDraws(300, 12));
  // Mode 2 with the window closed opens it (and waits for its count).
  s_.shell.MsgStyle = 2;
  StatEsportaPronostico d(s_, links, StatisticsGridReader(nullptr, links), nullptr);
  EXPECT_EQ(d.Combo1(0)->currentText(), "1");
  EXPECT_EQ(d.Combo1(1)->currentText(), "55");
  d.Combo1(0)->setCurrentText("20");
  d.Combo1(1)->setCurrentText("10");  // below the first: the first follows
  EXPECT_EQ(d.Combo1(0)->currentText(), "10");
  d.Combo1(0)->setCurrentText("1");
  // 40 lies outside the rows 1 to 10 and 3 inside: without the check box the first must fall to 0
  // and the second become 1.
  s_.system.Prediction[40] = 2;
  s_.system.Prediction[3] = 2;
  d.ComandiF(0)->click();
  EXPECT_EQ(opened, std::vector<std::string>{"StatAnalisi4"});
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(s_.system.Prediction[n], n <= 10 ? 1 : 0) << n;
  EXPECT_EQ(boardSteps, 1);

  // The open window, sorted: its first ten rows as they stand.
  auto* w = qobject_cast<StatAnalisi4*>(FindStatisticsWindow(nullptr, "StatAnalisi4"));
  ASSERT_NE(w, nullptr);
  // Sorted by another column, the rows no longer match the numbers, so the dialog passes only if
  // it takes the numbers from the grid as shown.
  w->HeaderClick(1);
  std::vector<int> top;
  for (int r = 1; r <= 10; ++r) top.push_back(Cell(w->Grid(), r, 0).trimmed().toInt());
  s_.system.Prediction[top[0]] = 2;
  s_.system.Prediction[54] = 2;
  StatEsportaPronostico again(s_, links, StatisticsGridReader(nullptr, links), nullptr);
  // Ticked, the export keeps what is already in the prediction: 54 stays 2 unless it is among the
  // ten rows, while the rows exported become 1 even over a 2.
  again.Check1()->setChecked(true);
  again.Combo1(1)->setCurrentText("10");
  again.ComandiF(0)->click();
  for (int n : top) EXPECT_EQ(s_.system.Prediction[n], 1) << n;
  EXPECT_EQ(s_.system.Prediction[54], std::find(top.begin(), top.end(), 54) == top.end() ? 2 : 1);

  // Any other mode reads no grid but still clears and refreshes.
  s_.shell.MsgStyle = 7;
  StatEsportaPronostico other(s_, links, StatisticsGridReader(nullptr, links), nullptr);
  other.ComandiF(0)->click();
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(s_.system.Prediction[n], 0);
  // One refresh for each of the three dialogs, the one without a grid included.
  EXPECT_EQ(boardSteps, 3);
}

TEST_F(StatisticsWindowsTest, AChildWindowOpensOnceAndComesToTheFront) {
  Archive(MakeDraws(30));
  QMdiArea area;
  area.show();
  OpenStatAmbi(s_, &area, links);
  OpenStataaTerni(s_, &area, links);
  ASSERT_EQ(area.subWindowList().size(), 2);
  OpenStatAmbi(s_, &area, links);
  ASSERT_EQ(area.subWindowList().size(), 2);
  // The second request for the pairs made no new window but brought the first one forward, past
  // the triples opened after it.
  EXPECT_EQ(area.activeSubWindow()->widget()->objectName(), "StatAmbi");
  // A close while the count runs waits for it; the place is kept.
  auto* w = qobject_cast<StatisticsWindow*>(area.activeSubWindow()->widget());
  ASSERT_NE(w, nullptr);
  w->WaitIdle();
  // A QPointer turns null when its object is deleted, so the deletion can be checked without
  // touching a dead window.
  QPointer<QMdiSubWindow> sub = area.activeSubWindow();
  sub->close();
  QApplication::processEvents();
  // processEvents does not deliver deferred deletions when called outside a running event loop;
  // without this line the closed window would still exist at the check.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(sub.isNull());
  EXPECT_EQ(area.subWindowList().size(), 1);
}

}  // namespace
}  // namespace kvt::testing
