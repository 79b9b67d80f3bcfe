/*
 * Drives the archive comparison window with real files and a real event loop, then reads back what
 * it shows. Each test prepares the column store and the settings in s_, writes an archive file and
 * its draw count, and builds the window on that shared state. Showing the window starts the first
 * run by itself, so the archive has to be ready before that; later runs come from the buttons.
 * Results are checked in the draw list, the year table, the statistics grid and the labels, and
 * messages through hooks_. Other tests cover stopped runs, missing or damaged archives and text
 * that must fit its cell.
 */
#include "analysis/ui/confrontiamo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <thread>

#include "../../support/list_fields.h"
#include "../../support/text_fit.h"
#include "../../support/wait_for.h"
#include "../../system/system_fixture.h"
#include "core/numeric.h"
#include "core/scoped_hook.h"
#include "platform/flex_grid.h"
#include "platform/stand_in_hold.h"

namespace kvt::testing {
namespace {

// The two stored columns differ only in their last number, 5 against 6. A draw of 1 to 5 therefore
// scores one 5 and one 4, which keeps the expected figures small enough to work out by hand.
class ConfrontiamoTest : public SystemTest {
 protected:
  // The base SetUp comes first because home_ is used right after it. The store is allocated before
  // it is filled, and its rows count from 1. With a price of one unit and a single draw to play, a
  // win amount can be written as a plain number of column prices.
  void SetUp() override {
    SystemTest::SetUp();
    std::filesystem::create_directories(home_ / "zemo");
    s_.columns.ColumnsStore.Allocate(s_.columns.StoreCapacity);
    s_.columns.ColumnsStore.SetColumn(1, 1, 2, 3, 4, 5);
    s_.columns.ColumnsStore.SetColumn(2, 1, 2, 3, 4, 6);
    s_.columns.StoredColumnCount = s_.columns.TotalColumnCount = 2;
    s_.system.ColumnPrice = Currency::FromUnits(1);
    s_.system.DrawsToPlay = 1;
  }
  // The file and ArchiveDrawCount are set together because the window goes by the count: with a
  // count of 0 it runs nothing, even if the file holds draws.
  void SetArchive(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    Write(File("zemo/archivio2.cna"), bytes);
    s_.archive.ArchiveDrawCount = static_cast<std::int32_t>(lines.size());
  }
  // Against the two columns of SetUp the first draw scores 5 and 4, the second 0 and 0, the third
  // 2 and 2. The dates span two years, so the year table gets two rows.
  void SetExampleArchive() {
    SetArchive({"01-02-03-04-05    10-01-2014", "10-20-30-40-50    13-01-2014", "01-02-07-08-09    03-02-2015"});
  }
  // Shows the window and waits until its first run has ended.
  void OpenAndWait(Confrontiamo& w) {
    w.show();
    QElapsedTimer t;
    t.start();
    // An idle window looks the same before its run starts as after it ends, so at least 50 ms of
    // events are processed to let the run begin. After 10 seconds the loop gives up without
    // failing; the expectations that follow then show the problem.
    do {
      QApplication::processEvents();
    } while ((w.Running() || w.Esci(0)->text() != "Chiudi" || !w.Esci(1)->isEnabled() || t.elapsed() < 50) &&
             t.elapsed() < 10000);
    // A few more passes deliver events that were still queued when the run ended.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  static std::string Cell(FlexGrid* g, int row, int col) { return g->TextMatrix(row, col).toStdString(); }
};

TEST_F(ConfrontiamoTest, ComparesEveryDrawAndShowsListsStatisticsAndWins) {
  SetExampleArchive();
  Confrontiamo w(s_);
  EXPECT_EQ(w.windowTitle(), "Confronta Sistema Archivio:");
  int runs = 0;
  w.atRunStart = [&] { ++runs; };
  OpenAndWait(w);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(hooks_.shown.empty());
  FlexGrid* list = w.DrawList();
  // Three draws give a header and only two rows: the second draw hits nothing and is not listed.
  // It shows up as the leading 1 in the row of the third draw.
  ASSERT_EQ(list->Rows(), 3);
  EXPECT_EQ(Cell(list, 0, 0), kDrawListHeader);
  EXPECT_EQ(Cell(list, 2, 0), "1       0       2      0       0    0  01-02-07-08-09     [ 03-02-2015 ]");
  FlexGrid* years = w.YearTable();
  ASSERT_EQ(years->Rows(), 3);
  EXPECT_EQ(Cell(years, 0, 0), kYearTableHeader);
  EXPECT_EQ(Cell(years, 1, 0), "2014  0      0     0     1   1  ");
  EXPECT_EQ(Cell(years, 2, 0), "2015  0      2     0     0   0  ");

  FlexGrid* st = w.Statistics();
  EXPECT_EQ(Cell(st, 0, 0), "Valore");
  EXPECT_EQ(Cell(st, 0, 5), "Ciclo");
  EXPECT_EQ(Cell(st, 3, 0), "2 =");
  // Row k + 1 stands for k hits, and these are the totals over both columns and all three draws.
  // The third draw gives both twos, the second both zeros.
  const char* usciti[6] = {" 2", " 0", " 2", " 0", " 1", " 1"};
  // Draws since the value last came up: 0 hits last fell on draw 2 of 3, so 1; 2 hits fell on the
  // last draw, so 0; 1 and 3 hits never came, so the full 3.
  const char* ritardo[6] = {" 1", " 3", " 0", " 3", " 2", " 2"};
  // The longest wait, which differs from the current one only for 2 hits: two draws passed before
  // the third brought them.
  const char* ritMax[6] = {" 1", " 3", " 2", " 3", " 2", " 2"};
  for (int k = 0; k <= 5; ++k) {
    EXPECT_EQ(Cell(st, k + 1, 1), usciti[k]) << k;
    EXPECT_EQ(Cell(st, k + 1, 3), ritardo[k]) << k;
    EXPECT_EQ(Cell(st, k + 1, 4), ritMax[k]) << k;
  }
  // Column 2 is draws over occurrences: 3 / 2 = 1,50 and 3 / 1 = 3,00. The "Ciclo" figures below
  // agree with the wait divided by that: 1 / 1,50 and 2 / 3,00 both round to 0,67.
  EXPECT_EQ(Cell(st, 1, 2), "1,50");
  EXPECT_EQ(Cell(st, 3, 2), "1,50");
  EXPECT_EQ(Cell(st, 5, 2), "3,00");
  EXPECT_EQ(Cell(st, 6, 2), "3,00");
  EXPECT_EQ(Cell(st, 1, 5), "0,67");
  EXPECT_EQ(Cell(st, 5, 5), "0,67");
  EXPECT_EQ(Cell(st, 6, 5), "0,67");

  // Amounts in column prices for 2, 3, 4 and 5 hits, then their sum. A 2 pays 2 prices, a 4 pays
  // 1000 and a 5 pays 1000000, so two twos give 4 and the total is 4 + 0 + 1000 + 1000000.
  const long long columns[5] = {4, 0, 1000, 1000000, 1001004};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(w.WinAmount(i)->text().toStdString(),
              FormatSystemCostText(s_.system.ColumnPrice, s_.system.DrawsToPlay, columns[i]))
        << i;
  const char* counters[6] = {"2", "0", "2", "0", "1", "1"};
  for (int k = 0; k <= 5; ++k) EXPECT_EQ(w.Counter(k)->text().toStdString(), counters[k]) << k;
  EXPECT_FALSE(w.ProgressStrip()->isVisible());

  // A new run starts on request and lists afresh.
  w.Esci(1)->click();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(list->Rows(), 3);
  w.Esci(0)->click();
  EXPECT_FALSE(w.isVisible());
}

// Every count and amount in the program's number form, each whole in its
// cell: the figures of a run over the columns of 20 numbers, then the widest
// the system of every column (3,478,761 columns) gives over 100,000 draws,
// and the largest amount of money.
TEST_F(ConfrontiamoTest, CountsAndAmountsShowGroupedAndWholeUpToTheSystemOfEveryColumn) {
  s_.columns.StoreCapacity = 20000;
  // The store is allocated again for the larger capacity, since SetUp sized it for the old one.
  // The loops then write every rising set of five from 1 to 20, C(20,5) = 15504 rows.
  s_.columns.ColumnsStore.Allocate(s_.columns.StoreCapacity);
  Long row = 0;
  for (int a = 1; a <= 16; ++a)
    for (int b = a + 1; b <= 17; ++b)
      for (int c = b + 1; c <= 18; ++c)
        for (int d = c + 1; d <= 19; ++d)
          for (int e = d + 1; e <= 20; ++e) s_.columns.ColumnsStore.SetColumn(++row, a, b, c, d, e);
  s_.columns.StoredColumnCount = s_.columns.TotalColumnCount = row;
  ASSERT_EQ(row, 15504);
  s_.system.ColumnPrice = Currency::FromUnits(5000);
  SetExampleArchive();
  Confrontiamo w(s_);
  OpenAndWait(w);

  // For 5 hits, draws 1 and 3 each match one column, so 2. For 2 hits, those draws give 10 *
  // C(15,3) = 4550 each and the second, with only 10 and 20 in range, gives C(18,3) = 816: 9916 in
  // all.
  const char* counters[6] = {"14.574", "19.770", "9.916", "2.100", "150", "2"};
  for (int k = 0; k <= 5; ++k) {
    EXPECT_EQ(w.Counter(k)->text().toStdString(), counters[k]) << k;
    EXPECT_EQ(Cell(w.Statistics(), k + 1, 1), std::string(" ") + counters[k]) << k;
  }
  // Hits times prize times the price of 5000: 9916 * 2 * 5000 = 99160000, and 2100 threes at 50
  // prices each give 525000000. The last entry is the sum of the other four.
  const char* amounts[5] = {"99.160.000,00", "525.000.000,00", "750.000.000,00", "10.000.000.000,00",
                            "11.374.160.000,00"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(w.WinAmount(i)->text().toStdString(), amounts[i]) << i;

  // The widest figures, put where they would show.
  const QString widestCount = "347.876.100.000";
  for (int k = 0; k <= 5; ++k) {
    w.Counter(k)->setText(widestCount);
    w.Statistics()->SetTextMatrix(k + 1, 1, " " + widestCount);
    w.Statistics()->SetTextMatrix(k + 1, 2, "100000,00");
    w.Statistics()->SetTextMatrix(k + 1, 3, " 100.000");
    w.Statistics()->SetTextMatrix(k + 1, 4, " 100.000");
  }
  for (int i = 0; i < 5; ++i) w.WinAmount(i)->setText("922.337.203.685.477,58");
  QApplication::processEvents();
  std::vector<QLabel*> labels;
  for (int k = 0; k <= 5; ++k) labels.push_back(w.Counter(k));
  for (int i = 0; i < 5; ++i) labels.push_back(w.WinAmount(i));
  for (QLabel* label : labels) {
    SCOPED_TRACE(label->objectName().toStdString());
    EXPECT_LE(LabelTextNeed(*label, label->text()), LabelTextRoom(*label).width());
    EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()));
  }
  FlexGrid* st = w.Statistics();
  int columns = 0;
  for (int col = 0; col < st->Cols(); ++col) {
    columns += st->columnWidth(col);
    for (int r = 0; r < st->Rows(); ++r)
      EXPECT_LE(GridCellTextNeed(*st, r, col), st->columnWidth(col)) << Cell(st, r, col);
  }
  EXPECT_LE(columns, st->viewport()->width());  // no column behind the grid's edge
  EXPECT_TRUE(st->parentWidget()->rect().contains(st->geometry()));
  // Still whole on a screen 1366 pixels wide, frame included.
  EXPECT_LE(w.width(), 1366 - 16);
  for (QWidget* frame : {static_cast<QWidget*>(w.findChild<QGroupBox*>("FrameConfronto")),
                         static_cast<QWidget*>(w.findChild<QGroupBox*>("Frame1")),
                         static_cast<QWidget*>(w.findChild<QGroupBox*>("Frame2")), static_cast<QWidget*>(w.Esci(0))})
    EXPECT_TRUE(w.rect().contains(frame->geometry())) << frame->objectName().toStdString();
}

// The system of every column (3,478,761 columns) over a year of two draws a
// day and a few draws of the next: in the draw list and in the year table
// every count grouped, standing under its header's word as the lists' font
// draws them, and every line whole in sight.
TEST_F(ConfrontiamoTest, BothListsShowTheCountsOfTheSystemOfEveryColumnGroupedUnderTheirWords) {
  FillEveryColumn();
  ASSERT_EQ(s_.columns.StoredColumnCount, 3'478'761);
  std::vector<std::string> lines(732, "22-35-40-47-54    01-01-2020");
  lines.insert(lines.end(), 10, "04-47-49-54-55    02-01-2021");
  SetArchive(lines);
  Confrontiamo w(s_);
  w.show();
  // Not running is also true before the run starts, so the wait asks for three year rows as well:
  // the header, 2020 and 2021.
  ASSERT_TRUE(WaitFor([&] { return !w.Running() && w.YearTable()->Rows() == 3 && w.Esci(1)->isEnabled(); }));

  using Counts = std::vector<std::pair<std::string, std::string>>;
  // One draw scores 5 * C(50,4) = 1151500 ones and 10 * C(50,3) = 196000 twos. The year rows
  // multiply this by their draws: 1151500 * 732 = 842898000 for 2020, and by 10 for 2021. Row 742
  // is the last draw, as row 0 is the header.
  const struct {
    FlexGrid* grid;
    int row;
    Counts counts;
  } cases[] = {
      {w.DrawList(), 1, {{"Rit.Con.", "0"}, {"1", "1.151.500"}, {"2", "196.000"}, {"3", "12.250"}, {"4", "250"},
                         {"5", "1"}, {"Numeri", "22-35-40-47-54"}}},
      {w.DrawList(), 742, {{"1", "1.151.500"}, {"5", "1"}, {"Data", "02-01-2021"}}},
      {w.YearTable(), 1, {{"Anno", "2020"}, {"1", "842.898.000"}, {"2", "143.472.000"}, {"3", "8.967.000"},
                          {"4", "183.000"}, {"5", "732"}}},
      {w.YearTable(), 2, {{"Anno", "2021"}, {"1", "11.515.000"}, {"2", "1.960.000"}, {"3", "122.500"},
                          {"4", "2.500"}, {"5", "10"}}},
  };
  for (const auto& c : cases) {
    FlexGrid* grid = c.grid;
    const std::string header = Cell(grid, 0, 0), line = Cell(grid, c.row, 0);
    SCOPED_TRACE(grid->objectName().toStdString() + ": " + line);
    const QFontMetrics fm(grid->font());
    // Width in pixels of the first `chars` characters. Comparing pixels rather than character
    // positions keeps the check valid in a proportional font.
    const auto x = [&](const std::string& text, std::size_t chars) {
      return fm.horizontalAdvance(QString::fromStdString(text.substr(0, chars)));
    };
    for (const auto& [word, count] : c.counts) {
      const std::size_t at = WordAt(header, word);
      ASSERT_NE(at, std::string::npos) << word;
      std::size_t start = 0;
      const std::string shown = TokenAt(line, at, &start);
      EXPECT_EQ(shown, count) << word;
      // The word's start lies over the count, in pixels.
      EXPECT_GE(x(header, at), x(line, start)) << word;
      EXPECT_LT(x(header, at), x(line, start + shown.size())) << word;
    }
    // Whole: the line in its column, the column in sight, the list in the window.
    EXPECT_GE(grid->columnWidth(0), fm.horizontalAdvance(QString::fromStdString(line)));
    EXPECT_LE(grid->columnWidth(0), grid->viewport()->width());
    EXPECT_TRUE(grid->parentWidget()->rect().contains(grid->geometry()))
        << grid->x() << "," << grid->y() << " " << grid->width() << "x" << grid->height() << " in "
        << grid->parentWidget()->width() << "x" << grid->parentWidget()->height();
    EXPECT_TRUE(w.rect().contains(grid->parentWidget()->geometry()));
  }
  EXPECT_LE(w.width(), 1366 - 16);
  w.Esci(0)->click();
}

// "Chiudi" reads "Annulla calcolo" while a run lasts: a click aimed at the
// stop as a short run ends closes nothing.
TEST_F(ConfrontiamoTest, AStopClickedAsAShortRunEndsClosesNothing) {
  // With the hold in force, a mouse or key press on the button is ignored, while the direct
  // click() at the end still closes the window.
  ScopedHook hold(SetStandInHoldMs, 3'600'000);  // no timing: the hold lasts the test
  SetExampleArchive();
  Confrontiamo w(s_);
  OpenAndWait(w);
  ASSERT_EQ(w.Esci(0)->text(), "Chiudi");
  QTest::mouseClick(w.Esci(0), Qt::LeftButton);
  QTest::keyClick(w.Esci(0), Qt::Key_Return);
  EXPECT_TRUE(w.isVisible());
  w.Esci(0)->click();
  EXPECT_FALSE(w.isVisible());
}

TEST_F(ConfrontiamoTest, NoDrawsRunsNothingAndAMissingArchiveIsTold) {
  SetExampleArchive();
  // The file still holds three draws, so this shows that the count alone decides whether a run
  // starts.
  s_.archive.ArchiveDrawCount = 0;
  {
    Confrontiamo w(s_);
    int runs = 0;
    w.atRunStart = [&] { ++runs; };
    OpenAndWait(w);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(hooks_.shown.empty());
    for (int k = 0; k <= 5; ++k) EXPECT_EQ(w.Counter(k)->text(), "0");
    EXPECT_EQ(Cell(w.DrawList(), 0, 0), "");  // never set up
    w.Esci(0)->click();
  }
  // Now the count promises draws but the file is gone: one message is shown and the window stays
  // open.
  std::filesystem::remove(File("zemo/archivio2.cna"));
  s_.archive.ArchiveDrawCount = 3;
  Confrontiamo w(s_);
  OpenAndWait(w);
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].caption, "Archivio colonne vincenti mancante:");
  EXPECT_EQ(hooks_.shown[0].lines[0], "L'archivio delle colonne vincenti non");
  EXPECT_TRUE(w.isVisible());
  w.Esci(0)->click();
}

TEST_F(ConfrontiamoTest, ABadArchiveLineIsNamedAndTheRowsSoFarStay) {
  // The second line contains 99, which is not a playable number. The first draw is already listed
  // by then, hence header plus one row, while the statistics stay blank because the run did not
  // complete.
  SetArchive({"01-02-03-04-05    10-01-2014", "01-02-03-04-99    13-01-2014"});
  Confrontiamo w(s_);
  OpenAndWait(w);
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].caption, "Archivio colonne vincenti danneggiato:");
  EXPECT_EQ(hooks_.shown[0].lines[0], "La riga 2 dell'archivio non e");
  EXPECT_EQ(w.DrawList()->Rows(), 2);
  EXPECT_EQ(Cell(w.Statistics(), 1, 1), "");
  w.Esci(0)->click();
}

TEST_F(ConfrontiamoTest, ACloseDuringARunStopsItAndTheWindowStaysOpen) {
  SetExampleArchive();
  Confrontiamo w(s_);
  std::atomic<bool> asked{false};
  // The hook runs on the run's own thread. It queues the close on the window's thread and spins
  // until that has happened, so the stop surely arrives before the first draw is compared. On the
  // window's thread this loop would never end.
  w.atRunStart = [&] {
    QMetaObject::invokeMethod(&w, [&] {
      w.close();  // refused while running: a stop
      asked = true;
    }, Qt::QueuedConnection);
    while (!asked) std::this_thread::yield();
  };
  OpenAndWait(w);
  EXPECT_TRUE(w.isVisible());
  // The first draw was finished and listed; the year in progress has no row.
  EXPECT_EQ(w.DrawList()->Rows(), 2);
  EXPECT_EQ(w.YearTable()->Rows(), 1);
  // Statistics and the total amount are left blank by a stopped run, but the counters keep what
  // was reached: the one 5 from the first draw.
  EXPECT_EQ(Cell(w.Statistics(), 1, 1), "");
  EXPECT_EQ(w.WinAmount(4)->text(), "");
  EXPECT_EQ(w.Counter(5)->text(), "1");
  // The hook refers to `asked`, which is destroyed before w, so it is dropped here.
  w.atRunStart = nullptr;
  w.close();
  EXPECT_FALSE(w.isVisible());
}

TEST_F(ConfrontiamoTest, TheSearchButtonOpensTheSettingsThenCompares) {
  SetExampleArchive();
  Confrontiamo w(s_);
  OpenAndWait(w);
  int searches = 0;
  // The callback stands in for the settings window and swaps the archive for a single draw. The
  // run that follows must read the new file and count: one 5, with a wait of 0.
  w.openSearch = [&] {
    ++searches;
    SetArchive({"01-02-03-04-05    10-01-2014"});
  };
  w.Esci(2)->click();
  EXPECT_EQ(searches, 1);
  EXPECT_EQ(w.DrawList()->Rows(), 2);
  EXPECT_EQ(Cell(w.Statistics(), 6, 1), " 1");
  EXPECT_EQ(Cell(w.Statistics(), 6, 3), " 0");
  w.Esci(0)->click();
}

}  // namespace
}  // namespace kvt::testing
