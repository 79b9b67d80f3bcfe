#include "analysis/ui/spoglio.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "../../printing/print_fakes.h"
#include "../../support/file_lines.h"
#include "../../printing/ui/pdf_tools.h"
#include "../../system/system_fixture.h"
#include "core/shared_tables.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "system/columnar_header.h"
#include "printing/ui/qt_printer.h"

namespace kvt::testing {
namespace {

class SpoglioTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    std::filesystem::create_directories(home_ / "zemo");
  }
  // The columns in the store, in order.
  void SetColumns(const std::vector<ColumnNumbers>& cols) {
    s_.columns.ColumnsStore.Allocate(s_.columns.StoreCapacity);
    for (std::size_t i = 0; i < cols.size(); ++i) {
      const ColumnNumbers& c = cols[i];
      s_.columns.ColumnsStore.SetColumn(static_cast<Long>(i) + 1, c[0], c[1], c[2], c[3], c[4]);
    }
    s_.columns.StoredColumnCount = s_.columns.TotalColumnCount = static_cast<Long>(cols.size());
  }
  void WriteMarks(std::initializer_list<int> drawn) {
    std::string text;
    for (int n = 1; n <= 55; ++n)
      text += std::find(drawn.begin(), drawn.end(), n) != drawn.end() ? " 1 \r\n" : " 0 \r\n";
    Write(File("zemo/colonnavincente.txt"), text);
  }
  static void WaitIdle(Spoglio& w) {
    QElapsedTimer t;
    t.start();
    do {
      QApplication::processEvents();
    } while ((!w.RunState().empty() || w.WinList()->TextMatrix(1, 0).isEmpty()) && t.elapsed() < 10000);
  }
  static QString Cell(Spoglio& w, int r, int c) { return w.WinList()->TextMatrix(r, c); }
};

constexpr ColumnNumbers kMiss{40, 41, 42, 43, 44};

TEST_F(SpoglioTest, OpeningScoresTheSystemAgainstTheSavedColumn) {
  std::vector<ColumnNumbers> cols(12, kMiss);
  cols[11] = {1, 2, 30, 31, 32};
  SetColumns(cols);
  WriteMarks({1, 2, 3, 4, 5});
  Spoglio w(s_);
  w.show();
  WaitIdle(w);
  EXPECT_EQ(w.windowTitle(), "Spoglio:");
  EXPECT_EQ(Cell(w, 0, 5), QString::fromUtf8("N° Sch."));
  EXPECT_EQ(Cell(w, 1, 0), "prova");
  EXPECT_EQ(Cell(w, 1, 1), "1");
  EXPECT_EQ(Cell(w, 1, 5), "3");
  EXPECT_EQ(Cell(w, 2, 0), "Vincite");
  EXPECT_EQ(Cell(w, 2, 1), "1");
  EXPECT_EQ(w.WinList()->Rows(), 3);
  EXPECT_EQ(w.BarLabel(0)->text(), "11");
  EXPECT_EQ(w.BarLabel(2)->text(), "1");
  // 11 of 12 columns: 11 * 0.349 / 12 * 10000 = 3199.2 -> 3199
  EXPECT_EQ(w.BarHeightTwips(0), 3199);
  EXPECT_EQ(w.BarTopTwips(0), 4625 - 3199);
  // The drawn numbers light red; a number outside the prediction keeps the grid's colour.
  EXPECT_EQ(w.NumberGrid()->CellBackColorAt(0, 0), RgbLong(255, 0, 0));
  EXPECT_EQ(w.NumberGrid()->CellBackColorAt(3, 0), 0);
  EXPECT_EQ(w.NumberGrid()->CellBackColorAt(5, 7), RgbLong(0, 255, 0));
  EXPECT_TRUE(w.Button(7)->isEnabled());  // five numbers: the condition panel may open
  EXPECT_TRUE(w.Button(9)->isEnabled());
  // Chart and list views.
  w.Button(6)->click();
  EXPECT_TRUE(w.WinList()->isVisible());
  EXPECT_FALSE(w.BarLabel(0)->isVisible());
  w.Button(5)->click();
  EXPECT_FALSE(w.WinList()->isVisible());
  w.Button(3)->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(s_.system.ScrutinyPointsCap, 0);
}

TEST_F(SpoglioTest, AHitCountNoColumnScoresKeepsItsBarAtFifteenAndItsLabelAtZero) {
  std::vector<ColumnNumbers> cols(12, kMiss);
  cols[5] = {1, 2, 3, 30, 31};  // the only score: 3 hits
  SetColumns(cols);
  WriteMarks({1, 2, 3, 4, 5});
  Spoglio w(s_);
  w.show();
  WaitIdle(w);
  struct Bar {
    int hits, height, top;
    const char* label;
  };
  for (const Bar& b : {Bar{0, 3199, 4625 - 3199, "11"}, Bar{1, 15, 4610, "0"}, Bar{2, 15, 4610, "0"},
                       Bar{3, 2790, 1840, "1"}, Bar{4, 15, 4610, "0"}, Bar{5, 15, 4610, "0"}}) {
    EXPECT_EQ(w.BarHeightTwips(b.hits), b.height) << b.hits;
    EXPECT_EQ(w.BarTopTwips(b.hits), b.top) << b.hits;
    EXPECT_EQ(w.BarLabel(b.hits)->text(), b.label) << b.hits;
  }
}

// A count drawn over a full bar: 252 columns that all miss (the whole
// system at 0 hits) and a column of 5 hits, whose bar is the tallest; each
// count's digits stand above their bar, never inside it.
TEST_F(SpoglioTest, EveryCountStandsAboveItsBar) {
  for (const bool withFive : {false, true}) {
    SCOPED_TRACE(withFive ? "with a five" : "all miss");
    std::vector<ColumnNumbers> cols(252, kMiss);
    if (withFive) cols[100] = {1, 2, 3, 4, 5};
    SetColumns(cols);
    WriteMarks({1, 2, 3, 4, 5});
    Spoglio w(s_);
    w.show();
    WaitIdle(w);
    EXPECT_EQ(w.BarLabel(0)->text(), withFive ? "251" : "252");
    for (int k : {0, 5}) {
      const QLabel* label = w.BarLabel(k);
      const QWidget* bar = w.findChild<QWidget*>(QString("Picture1_%1").arg(k));
      ASSERT_NE(bar, nullptr);
      const QFontMetrics m = label->fontMetrics();
      const QRect text = m.boundingRect(label->text());
      const QRect ink(label->x() + (label->width() - text.width()) / 2, label->y() + (label->height() - m.height()) / 2,
                      text.width(), m.height());
      EXPECT_LT(ink.bottom(), bar->y()) << k << ": " << ink.bottom() << " / " << bar->y();
      EXPECT_GE(ink.top(), 0) << k;  // inside the chart
    }
  }
}

TEST_F(SpoglioTest, ConditionPanelShowsTheCheckAndFollowsEveryScrutiny) {
  SetColumns({kMiss});
  WriteMarks({1, 2, 3, 4, 5});
  FillStartupTables(s_.tables);  // the parity table
  for (int n = 1; n <= 55; ++n) s_.system.Prediction[n] = 1;
  for (int id : {1, 3, 13}) {
    s_.conditions.ConditionActive[id] = 1;
    for (int v = 0; v <= 5; ++v) s_.conditions.ConditionCellState(id, v) = 1;
  }
  s_.conditions.ConditionCellState(3, 3) = 0;  // three odd numbers excluded
  s_.conditions.ConditionActive[143] = 1;
  s_.conditions.PicchettoSumCount = 1;
  for (int n : {1, 2}) s_.conditions.PicchettoSumNumbers(1, n) = 1;
  s_.conditions.PicchettoSumRanges(1, 1, 2) = 1000;
  Spoglio w(s_);
  w.show();
  WaitIdle(w);
  FlexGrid* g = w.ConditionGrid();
  EXPECT_FALSE(g->isVisible());
  const int closedHeight = w.height();
  w.Button(7)->click();
  EXPECT_TRUE(g->isVisible());
  EXPECT_GT(w.height(), closedHeight);
  EXPECT_EQ(g->TextMatrix(0, 0), "Pronostico");
  EXPECT_EQ(g->TextMatrix(0, 1), " 5");
  EXPECT_EQ(g->CellBackColorAt(0, 1), 0);
  EXPECT_EQ(g->TextMatrix(1, 0), "Numeri pari");
  EXPECT_EQ(g->TextMatrix(1, 1), " 2");
  EXPECT_EQ(g->TextMatrix(1, 2), "");
  EXPECT_EQ(g->TextMatrix(2, 0), "Numeri dispari");
  EXPECT_EQ(g->TextMatrix(2, 1), " 3");
  EXPECT_EQ(g->CellBackColorAt(2, 1), RgbLong(255, 0, 0));
  EXPECT_EQ(g->TextMatrix(2, 2), "1");
  EXPECT_EQ(g->TextMatrix(3, 0), "Ponte");
  EXPECT_EQ(g->TextMatrix(4, 0), QString::fromUtf8("Somma + Somma Picchetto N° 1"));
  EXPECT_EQ(g->TextMatrix(4, 1), " 3");
  EXPECT_EQ(w.RowKinds(), (std::vector<Long>{0, 1, 3, 13, 246}));
  EXPECT_EQ(g->Row(), 0);
  EXPECT_EQ(g->Col(), 0);

  // The scrutiny of another column brings the check along.
  s_.system.WinningMarks[1] = 0;
  s_.system.WinningMarks[7] = 1;
  w.Button(1)->click();
  WaitIdle(w);
  EXPECT_EQ(g->TextMatrix(1, 1), " 2");
  EXPECT_EQ(g->TextMatrix(2, 1), " 3");
  EXPECT_EQ(g->TextMatrix(4, 1), " 2");

  // Three marks: only the head row, light red; the rows of before stay, emptied.
  s_.system.WinningMarks[7] = 0;
  s_.system.WinningMarks[5] = 0;
  w.Button(1)->click();
  WaitIdle(w);
  EXPECT_EQ(g->TextMatrix(0, 1), " 3");
  EXPECT_EQ(g->CellBackColorAt(0, 1), RgbLong(255, 0, 0));
  EXPECT_EQ(g->TextMatrix(1, 0), "");
  EXPECT_EQ(g->CellBackColorAt(2, 1), 0);
  EXPECT_GE(g->Rows(), 5);

  // Closing the panel hides the grid; a scrutiny then leaves it alone.
  w.Button(7)->setEnabled(true);
  w.Button(7)->click();
  EXPECT_FALSE(g->isVisible());
  EXPECT_EQ(w.height(), closedHeight);
  w.close();
}

TEST_F(SpoglioTest, KeysMarkAtMostFiveAndWrapAfterFifty) {
  SetColumns({kMiss});
  Spoglio w(s_);
  w.show();
  WaitIdle(w);
  FlexGrid* g = w.NumberGrid();
  g->setFocus();
  g->SetRow(4);
  g->SetCol(0);
  for (int i = 0; i < 10; ++i) QTest::keyClick(g, Qt::Key_Space);
  EXPECT_EQ(g->Row(), 0);
  EXPECT_EQ(g->Col(), 0);
  for (int n = 41; n <= 45; ++n) EXPECT_EQ(s_.system.WinningMarks[n], 1) << n;
  EXPECT_EQ(s_.system.WinningMarks[46], 0);  // a sixth mark is refused
  EXPECT_TRUE(w.Button(1)->isDefault());
  // "-" unmarks the current number; the mouse toggles.
  g->SetRow(4);
  g->SetCol(0);
  QTest::keyClick(g, Qt::Key_Minus);
  EXPECT_EQ(s_.system.WinningMarks[41], 0);
  // Marks are saved when the window closes.
  w.close();
  Marks back;
  LoadWinningMarks(s_, back);
  EXPECT_EQ(back[42], 1);
  EXPECT_EQ(back[41], 0);
}

// A drawn number shows red also while it is the grid's current cell.
TEST_F(SpoglioTest, ADrawnNumberUnderTheCurrentCellStaysRed) {
  SetColumns({kMiss});
  Spoglio w(s_);
  w.show();
  WaitIdle(w);
  FlexGrid* g = w.NumberGrid();
  g->setFocus();
  g->SetRow(0);
  g->SetCol(2);
  QTest::keyClick(g, Qt::Key_Space);  // marks 3 as drawn
  ASSERT_EQ(s_.system.WinningMarks[3], 1);
  g->SetRow(0);
  g->SetCol(2);
  QApplication::processEvents();
  const QImage shot = g->viewport()->grab().toImage();
  const QRect cell = g->visualRect(g->model()->index(0, 2));
  EXPECT_EQ(shot.pixelColor(cell.topLeft() + QPoint(2, 2)), QColor(255, 0, 0));
}

TEST_F(SpoglioTest, RandomColumnHonoursTheCapAndTheFixedNumbers) {
  SetColumns({kMiss});
  for (int n : {3, 8, 12, 20, 25, 33, 41, 50}) s_.system.Prediction[n] = 1;
  s_.system.Prediction[8] = 2;
  s_.system.Prediction[41] = 2;
  s_.system.PredictionFixedCount = 2;
  Spoglio w(s_);
  w.show();
  WaitIdle(w);
  EXPECT_TRUE(w.FixedBox()->isChecked());
  w.Button(8)->click();
  WaitIdle(w);
  EXPECT_EQ(CountMarked(s_.system.WinningMarks), 5);
  EXPECT_EQ(s_.system.WinningMarks[8], 1);
  EXPECT_EQ(s_.system.WinningMarks[41], 1);
  EXPECT_EQ(w.NumberGrid()->CellBackColorAt(0, 2), s_.system.WinningMarks[3] == 1 ? RgbLong(255, 0, 0) : RgbLong(159, 159, 159));
  w.PointsScroll()->setValue(3);
  w.FixedBox()->setChecked(false);
  w.Button(8)->click();
  WaitIdle(w);
  EXPECT_EQ(CountMarked(s_.system.WinningMarks), 3);
  EXPECT_FALSE(w.Button(7)->isEnabled());
  w.close();
}

TEST_F(SpoglioTest, ArchiveButtonsStepThroughTheTailAndRunTheScrutiny) {
  Write(File("zemo/archivio.cna"),
        "01-02-03-04-05    01-01-2020\r\n06-07-08-09-10    02-01-2020\r\n11-12-13-14-15    16-06-2011\r\n");
  SetColumns({{1, 2, 3, 4, 5}, {11, 12, 13, 14, 15}});
  s_.settings.SlipType = 1;
  Spoglio w(s_);
  w.show();
  WaitIdle(w);
  // No column is marked: no date names it.
  EXPECT_EQ(w.ArchiveLabel()->text(), "");
  EXPECT_EQ(w.ArchiveCount(), 3);
  w.ArchiveButton(2)->click();  // "<<"
  WaitIdle(w);
  EXPECT_EQ(w.ArchivePosition(), 1);
  EXPECT_EQ(w.ArchiveFrame()->title(), "Archivio 1");
  EXPECT_EQ(w.ArchiveLabel()->text(), "Del 01-01-2020");
  EXPECT_EQ(Cell(w, 1, 4), "1");
  EXPECT_EQ(Cell(w, 1, 5), "1");
  for (int i = 0; i < 3; ++i) w.ArchiveButton(1)->click();  // "-->"
  WaitIdle(w);
  EXPECT_EQ(w.ArchivePosition(), 3);
  EXPECT_EQ(Cell(w, 1, 5), "2");
  EXPECT_TRUE(w.ArchiveButton(1)->isEnabled());
  EXPECT_TRUE(w.Button(1)->isEnabled());
  w.close();
}

// A drawn column's file that does not read whole (cut inside a line, a line
// of garbage, a two-byte form) is told as the window opens, none of it is
// taken, and the close replaces it only after "Sostituire il file?" ("No"
// leaves it byte for byte). A shorter file reads as far as it goes.
TEST_F(SpoglioTest, ADamagedDrawnColumnIsToldAndReplacedOnlyWhenAsked) {
  SetColumns(std::vector<ColumnNumbers>(12, kMiss));
  WriteMarks({1, 2, 3, 4, 5});
  const std::string sound = Read(File("zemo/colonnavincente.txt"));
  for (const auto& [form, bytes] : DamagedForms(sound, 6)) {
    if (form == "its first three lines" || form == "a line missing") continue;  // read as far as they go
    SCOPED_TRACE(form);
    for (const int answer : {2, 1}) {  // "No", then "Sì"
      Write(File("zemo/colonnavincente.txt"), bytes);
      hooks_.messages.clear();
      hooks_.answers = {1, answer};
      {
        Spoglio w(s_);
        w.show();
        WaitIdle(w);
        ASSERT_GE(hooks_.messages.size(), 1u);
        EXPECT_EQ(hooks_.messages[0].caption, "Colonna vincente:");
        EXPECT_EQ(hooks_.messages[0].lines[0], "Il file zemo\\colonnavincente.txt");
        w.close();
        ASSERT_EQ(hooks_.messages.size(), 2u);
        EXPECT_EQ(hooks_.messages[1].lines[3], "Sostituire il file?");
      }
      if (answer == 2)
        EXPECT_EQ(Read(File("zemo/colonnavincente.txt")), bytes);
      else
        EXPECT_EQ(SplitCrLfLines(Read(File("zemo/colonnavincente.txt"))).size(), 55u);
    }
  }
}

// The date of the newest draw stands over the marks at opening only when
// they are that draw; any other kept column (or none) shows no date.
TEST_F(SpoglioTest, TheOpeningDateNamesTheMarkedColumnOnly) {
  Write(File("zemo/archivio.cna"), "01-02-03-04-05    01-01-2020\r\n11-12-13-14-15    30-11-2026\r\n");
  SetColumns({{1, 2, 3, 4, 5}});
  s_.settings.SlipType = 1;
  struct Case {
    std::initializer_list<int> marks;
    const char* label;
  };
  for (const Case& c : {Case{{}, ""}, Case{{1, 2, 3, 4, 5}, ""}, Case{{11, 12, 13, 14, 15}, "Del 30-11-2026"}}) {
    SCOPED_TRACE(c.label);
    WriteMarks(c.marks);
    Spoglio w(s_);
    EXPECT_EQ(w.ArchiveLabel()->text(), c.label);
    w.close();
  }
}

TEST_F(SpoglioTest, StopKeepsTheWindowAndLeaveClosesIt) {
  std::vector<ColumnNumbers> cols(s_.columns.StoreCapacity, ColumnNumbers{1, 2, 3, 4, 5});
  SetColumns(cols);
  s_.settings.SlipType = 1;
  WriteMarks({1, 2, 3, 4, 5});
  Spoglio w(s_);
  w.show();
  WaitIdle(w);
  EXPECT_EQ(Cell(w, 5001, 0), "Vincite");
  w.atRunStart = [&] { w.Button(2)->click(); };
  w.Button(1)->click();
  EXPECT_TRUE(w.RunState().empty());
  EXPECT_TRUE(w.isVisible());
  const int rows = w.WinList()->Rows();
  EXPECT_LT(rows, 5002);
  EXPECT_EQ(Cell(w, rows - 1, 0), "Vincite");
  EXPECT_EQ(Cell(w, rows - 2, 5), QString::number(rows - 2));

  // Closing during a run is refused and done once the run ends.
  w.atRunStart = [&] {
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.RunState(), "Esci");
  };
  w.Button(1)->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Cell(w, w.WinList()->Rows() - 1, 0), "Vincite");
}

TEST_F(SpoglioTest, AllSavedSystemsFillEveryOtherRow) {
  SetColumns({kMiss});
  const std::string oneColumn = ColumnarHeaderText(1, ColumnarPrediction{}, ColumnarExtra{}, "Sistema");
  Write(File("kvt/alfa.sse"), oneColumn);
  Write(File("kvt/alfa.cna"), " 1  2  3  4  5\r\n");
  Write(File("kvt/beta.sse"), oneColumn);
  Write(File("kvt/beta.cna"), " 1  2  3 40 41\r\n");
  WriteMarks({1, 2, 3, 4, 5});
  Spoglio w(s_);
  w.show();
  WaitIdle(w);
  w.Button(4)->click();
  EXPECT_EQ(Cell(w, 0, 5), "Colonne");
  EXPECT_EQ(Cell(w, 1, 0), "alfa");
  EXPECT_EQ(Cell(w, 1, 4), "1");
  EXPECT_EQ(Cell(w, 3, 0), "beta");
  EXPECT_EQ(Cell(w, 3, 2), "1");
  EXPECT_EQ(w.WinList()->CellBackColorAt(2, 1), RgbLong(255, 255, 255));
  EXPECT_EQ(w.WinList()->CellBackColorAt(4, 3), RgbLong(255, 255, 255));
  EXPECT_TRUE(w.RunState().empty());
  EXPECT_TRUE(w.Button(4)->isEnabled());
  Spoglio reduced(s_, true);
  EXPECT_TRUE(reduced.Button(4)->isHidden());
  EXPECT_TRUE(reduced.Button(9)->isHidden());
  w.close();
}

// The condition panel open on a drawn column 1 2 3 4 5 with: "Numeri
// dispari" failing (three odd numbers excluded), "Resti 5" (sum 15, rest 0),
// "Distanza tra Casella 2 4" (2) and a level row.
class SpoglioPanelTest : public SpoglioTest {
 protected:
  void SetUp() override {
    SpoglioTest::SetUp();
    SetColumns({kMiss});
    WriteMarks({1, 2, 3, 4, 5});
    FillStartupTables(s_.tables);
    LettereLivello(s_.tables);
    for (int n = 1; n <= 55; ++n) s_.system.Prediction[n] = 1;
    s_.conditions.ConditionActive[3] = 1;
    for (int v = 0; v <= 5; ++v) s_.conditions.ConditionCellState(3, v) = 1;
    s_.conditions.ConditionCellState(3, 3) = 0;
    s_.conditions.ConditionActive[103] = 1;
    s_.conditions.RemainderTable(3, 0) = 1;
    s_.conditions.ConditionActive[150] = 1;
    s_.conditions.PairDistanceTable(6, 2) = 2;  // in recovery at level 1
    s_.conditions.ConditionLevel[150] = 1;
    s_.rules.LevelMin[1] = 0;
    s_.rules.LevelMax[1] = 5;
  }
  void Open(Spoglio& w) {
    w.SetWindowOpener([this](std::string_view name) {
      opened.emplace_back(std::string(name), s_.shell.CurrentConditionId);
      if (onOpen) onOpen();
      return available;
    });
    w.show();
    WaitIdle(w);
    w.Button(7)->click();
  }
  static QPoint CellCentre(FlexGrid* g, int row, int col) {
    return g->visualRect(g->model()->index(row, col)).center();
  }
  // The pointer onto the cell, then a click of `button` there.
  static void ClickCell(FlexGrid* g, int row, int col, Qt::MouseButton button) {
    QTest::mouseMove(g->viewport(), CellCentre(g, row, col));
    QApplication::processEvents();
    QTest::mouseClick(g->viewport(), button, {}, CellCentre(g, row, col));
  }
  static std::vector<QString> Labels(FlexGrid* g) {
    std::vector<QString> out;
    for (int r = 0; r < g->Rows(); ++r) out.push_back(g->TextMatrix(r, 0));
    return out;
  }
  std::vector<std::pair<std::string, int>> opened;
  std::function<void()> onOpen;
  bool available = true;
};

TEST_F(SpoglioPanelTest, RowsOpenTheirEditorsAndTheCheckRunsAgain) {
  Spoglio w(s_);
  Open(w);
  FlexGrid* g = w.ConditionGrid();
  ASSERT_EQ(Labels(g), (std::vector<QString>{"Pronostico", "Numeri dispari", "Resti 5",
                                             "Distanza tra Casella 2 4", "Livello A "}));
  EXPECT_EQ(w.RowKinds(), (std::vector<Long>{0, 3, 103, 150, 141}));

  // The current cell follows the pointer; a left click opens nothing.
  QTest::mouseMove(g->viewport(), CellCentre(g, 2, 1));
  QApplication::processEvents();
  EXPECT_EQ(g->Row(), 2);
  ClickCell(g, 2, 1, Qt::LeftButton);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(w.LastGridInput(), 1);

  // A right click on "Resti 5": CondResti with 1; the editor accepts three
  // odd numbers, and the check that runs after it shows that.
  onOpen = [this] { s_.conditions.ConditionCellState(3, 3) = 1; };
  ClickCell(g, 2, 1, Qt::RightButton);
  WaitIdle(w);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], (std::pair<std::string, int>{"CondResti", 1}));
  EXPECT_EQ(w.LastGridInput(), 2);
  EXPECT_EQ(g->TextMatrix(1, 2), "");
  EXPECT_EQ(g->CellBackColorAt(1, 1), 0);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(g->Col(), 1);
  onOpen = nullptr;

  ClickCell(g, 3, 0, Qt::RightButton);
  EXPECT_EQ(opened.back(), (std::pair<std::string, int>{"Condizioni4", 6}));
  EXPECT_EQ(g->Row(), 3);
  EXPECT_EQ(g->Col(), 0);

  // The level row: the levels editor, then the board shows the levels.
  const int refreshes = hooks_.conditionRefreshes;
  s_.shell.CurrentConditionId = 5;
  ClickCell(g, 4, 1, Qt::RightButton);
  EXPECT_EQ(opened.back(), (std::pair<std::string, int>{"livellazione", 5}));
  EXPECT_EQ(s_.shell.CurrentConditionId, 87);
  EXPECT_EQ(hooks_.conditionRefreshes, refreshes + 1);

  // An arrow moves the current row and opens nothing; nor do Tab, Shift+Tab
  // or a bare modifier let go on the grid. Another key opens the editor of
  // the current row.
  g->setFocus();
  g->SetRow(2);
  const std::size_t beforeKeys = opened.size();
  QTest::keyClick(g, Qt::Key_Up);
  EXPECT_EQ(g->Row(), 1);
  for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt}) {
    QTest::keyPress(&w, key);
    QTest::keyRelease(g, key);
  }
  QTest::keyPress(&w, Qt::Key_Insert);  // its press went elsewhere
  QTest::keyRelease(g, Qt::Key_Insert);
  EXPECT_EQ(opened.size(), beforeKeys);
  QTest::keyClick(g, Qt::Key_Insert);
  ASSERT_EQ(opened.size(), beforeKeys + 1);
  EXPECT_EQ(opened.back(), (std::pair<std::string, int>{"ConBuconero", 3}));
  EXPECT_EQ(g->Row(), 1);

  // A window the program lacks opens nothing; the head row opens nothing.
  available = false;
  s_.shell.CurrentConditionId = 0;
  ClickCell(g, 4, 1, Qt::RightButton);
  EXPECT_EQ(s_.shell.CurrentConditionId, 0);
  const std::size_t before = opened.size();
  ClickCell(g, 0, 0, Qt::RightButton);
  EXPECT_EQ(opened.size(), before);
  w.close();
}

TEST_F(SpoglioPanelTest, ActivationRepeatsTheScrutinyUntilTheGridIsUsed) {
  Spoglio w(s_);
  Open(w);
  int runs = 0;
  w.atRunStart = [&] { ++runs; };
  const auto activate = [&] {
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activation);
    QApplication::processEvents();
  };
  activate();
  activate();
  WaitIdle(w);
  EXPECT_GE(runs, 1);
  // A middle click opens the editor without repeating the scrutiny; from
  // then on activation leaves the window alone.
  FlexGrid* g = w.ConditionGrid();
  runs = 0;
  ClickCell(g, 2, 1, Qt::MiddleButton);
  EXPECT_EQ(opened.back(), (std::pair<std::string, int>{"CondResti", 1}));
  EXPECT_EQ(w.LastGridInput(), 4);
  activate();
  activate();
  EXPECT_EQ(runs, 0);
  // The window keeps its width; its height stays at least 5600 twips.
  w.resize(w.width() + 50, 10);
  QApplication::processEvents();
  EXPECT_EQ(w.width(), TwipsToPixelsX(Spoglio::kWidthTwips));
  EXPECT_GE(w.height(), TwipsToPixelsY(Spoglio::kHeightTwips));
  w.close();
}

TEST_F(SpoglioPanelTest, FailedRowsView) {
  Spoglio w(s_);
  Open(w);
  FlexGrid* g = w.ConditionGrid();
  w.Button(9)->click();  // "<>"
  EXPECT_TRUE(w.FailedRowsOnly());
  EXPECT_EQ(g->Rows(), 3);
  EXPECT_EQ(Labels(g), (std::vector<QString>{"Pronostico", "Numeri dispari", ""}));
  EXPECT_EQ(g->TextMatrix(0, 1), " 5");
  EXPECT_EQ(g->TextMatrix(1, 1), " 3");
  EXPECT_EQ(g->CellBackColorAt(1, 1), RgbLong(255, 0, 0));
  EXPECT_EQ(g->TextMatrix(1, 2), "");  // the mark stays in the full view
  EXPECT_EQ(w.RowKinds(), (std::vector<Long>{0, 3}));
  ClickCell(g, 1, 1, Qt::RightButton);
  EXPECT_EQ(opened.back(), (std::pair<std::string, int>{"ConBuconero", 3}));
  EXPECT_EQ(g->Rows(), 3);  // the check after the editor keeps the view

  // Nothing failed: the prediction row and one empty row.
  s_.conditions.ConditionCellState(3, 3) = 1;
  w.Button(1)->click();
  WaitIdle(w);
  EXPECT_EQ(Labels(g), (std::vector<QString>{"Pronostico", ""}));
  // Pressed again: the full grid.
  w.Button(9)->click();
  EXPECT_FALSE(w.FailedRowsOnly());
  EXPECT_EQ(Labels(g), (std::vector<QString>{"Pronostico", "Numeri dispari", "Resti 5",
                                             "Distanza tra Casella 2 4", "Livello A "}));
  w.close();
}

TEST_F(SpoglioPanelTest, PrintsTheNamedOrTheFailedRows) {
  test::FixedMeasurer measurer;
  test::FakePrinter printer(measurer);
  s_.printing.CurrentPrinterName = "PDF";
  Spoglio w(s_);
  w.SetPrinter(&printer);
  Open(w);
  EXPECT_TRUE(w.PrintButton(0)->isVisible());
  hooks_.answers = {1};
  w.PrintButton(0)->click();
  ASSERT_FALSE(hooks_.messages.empty());
  const MessageRequest& box = hooks_.messages.back();
  EXPECT_EQ(box.style, 105);
  EXPECT_EQ(box.caption, "Stampante in corso... PDF");
  EXPECT_EQ(box.lines[3], "Premere 'Sì' Per Procedere con la Stampa.");
  EXPECT_EQ(printer.name, "PDF");
  EXPECT_EQ(printer.FontName(), "Courier New");
  EXPECT_EQ(printer.FontSize(), 9);
  EXPECT_FALSE(printer.FontBold());
  EXPECT_EQ(printer.paper, 9);
  const std::vector<std::string> all{"Pronostico                             \\    5      ",
                                     "Numeri dispari                         \\    3      ",
                                     "Resti 5                                \\    0      ",
                                     "Distanza tra Casella 2 4               \\    2      ",
                                     "Livello A                              \\    1      "};
  EXPECT_EQ(w.PrintedLines(), all);
  std::vector<std::string> drawn;
  for (const test::Drawn& d : printer.Texts()) drawn.push_back(d.text);
  EXPECT_EQ(drawn, all);
  EXPECT_EQ(printer.endDocs, 1);
  for (const std::string& line : all) EXPECT_EQ(Utf8ToCp1252(line).size(), 51u);

  hooks_.answers = {1};
  w.PrintButton(1)->click();  // only the light red rows
  EXPECT_EQ(w.PrintedLines(), std::vector<std::string>{all[1]});

  // "Annulla": nothing printed.
  printer.drawn.clear();
  hooks_.answers = {2};
  w.PrintButton(0)->click();
  EXPECT_TRUE(printer.drawn.empty());
  EXPECT_EQ(printer.endDocs, 2);
  w.close();
}

TEST_F(SpoglioPanelTest, PrintGoesToThePdfPrinter) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("check.pdf");
  QtPrinter printer(kPdfPrinterName);
  printer.SetPdfOutputFile(pdf.toStdString());
  s_.printing.CurrentPrinterName = "PDF";
  Spoglio w(s_);
  w.SetPrinter(&printer);
  Open(w);
  hooks_.answers = {1};
  w.PrintButton(0)->click();
  w.close();
  ASSERT_TRUE(QFile::exists(pdf));
  const QString text = test::PdfText(pdf);
  EXPECT_TRUE(text.contains("Pronostico")) << text.toStdString();
  EXPECT_TRUE(text.contains("Distanza tra Casella 2 4")) << text.toStdString();
  EXPECT_EQ(test::PdfPageCount(pdf), 1);
}

}  // namespace
}  // namespace kvt::testing
