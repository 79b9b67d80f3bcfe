// The number pool and the random filling driven as a user does: clicks and
// keys on the pool grid, the sliders and their budget, "Pronostico casuale",
// "RC", "CC", "SN" and the statistical filling "<-- Inserisci".
#include <QApplication>
#include <QGroupBox>
#include <QScrollBar>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

#include "../../support/file_bytes.h"
#include "cruciverba_window_fixture.h"
#include "crossword/cell_codes.h"
#include "platform/flex_grid.h"

namespace kvt {
namespace {

using testing::CruciverbaWindow;

constexpr std::int32_t kLightRed = 0x0000FF;
constexpr std::int32_t kLightYellow = 0x00FFFF;
constexpr std::int32_t kWhite = 0xFFFFFF;

class CruciverbaFilling : public CruciverbaWindow {
 protected:
  static void At(Cruciverba& w, int n) {
    w.MsCasuale()->SetRow((n - 1) / 10);
    w.MsCasuale()->SetCol((n - 1) % 10);
  }
  // A click on number n of the pool with the button coded 1 left, 2 right.
  static void ClickPool(Cruciverba& w, int n, int button) {
    At(w, n);
    w.MsCasuale_MouseUp(button);
    w.MsCasuale_Click();
  }
  static Byte State(Cruciverba& w, int n) { return w.editor().PoolCells((n - 1) / 10, (n - 1) % 10); }
  static std::int32_t Back(const QLabel* l) { return l->property("backColour").toInt(); }
  void Empty(Cruciverba& w, int rows, int cols, const std::function<int(int, int)>& code = nullptr) {
    Fill(w, rows, cols, [&](int r, int c) { return code && code(r, c) >= 0 ? code(r, c) : 0; });
  }
};

TEST_F(CruciverbaFilling, ClicksKeysAndDragsPickThePool) {
  Cruciverba w(s, Links());
  for (int n : {3, 17, 42}) ClickPool(w, n, 2);
  EXPECT_EQ(w.editor().PoolFixedCount, 3);
  EXPECT_EQ(w.MsCasuale()->CellBackColorAt(1, 6), kLightYellow);
  ClickPool(w, 8, 1);
  EXPECT_EQ(State(w, 8), 1);
  EXPECT_EQ(w.MsCasuale()->CellBackColorAt(0, 7), kLightRed);
  ClickPool(w, 8, 2);  // a fourth cannot be fixed: the right click clears it
  EXPECT_EQ(State(w, 8), 0);
  EXPECT_EQ(w.MsCasuale()->CellBackColorAt(0, 7), 0);
  At(w, 8);
  QTest::keyClick(w.MsCasuale(), Qt::Key_F);
  EXPECT_EQ(State(w, 8), 0);
  ClickPool(w, 17, 1);  // the left button unmarks 17
  ClickPool(w, 8, 2);
  EXPECT_EQ(State(w, 8), 2);

  // "S" twelve times from 50: 50 to 55, then 1 to 6.
  At(w, 50);
  for (int i = 0; i < 12; ++i) QTest::keyClick(w.MsCasuale(), Qt::Key_S);
  for (int n : {50, 55, 1, 6}) EXPECT_EQ(State(w, n), 1) << n;
  EXPECT_EQ(State(w, 7), 0);
  EXPECT_EQ(w.MsCasuale()->Row(), 0);
  EXPECT_EQ(w.MsCasuale()->Col(), 6);
  QTest::keyClick(w.MsCasuale(), Qt::Key_Backspace);  // on 7: cleared, on to 8
  EXPECT_EQ(State(w, 8), 2);

  // A drag with the left button chooses each number passed; the click that
  // ends it toggles nothing.
  w.MsCasuale_MouseMove(Qt::LeftButton, 2, 0);
  w.MsCasuale_MouseMove(Qt::LeftButton, 2, 1);
  w.MsCasuale_MouseUp(1);
  w.MsCasuale_Click();
  EXPECT_EQ(State(w, 21), 1);
  EXPECT_EQ(State(w, 22), 1);
  w.MsCasuale_MouseMove(Qt::RightButton, 2, 0);
  EXPECT_EQ(State(w, 21), 0);
  // The cells after 55 take nothing.
  w.MsCasuale_MouseMove(Qt::NoButton, 5, 7);
  w.MsCasuale_MouseUp(1);
  w.MsCasuale_Click();
  EXPECT_EQ(w.editor().PoolCells(5, 7), 0);

  // "Tutti" and "Azzera".
  w.commComputer(6)->click();
  EXPECT_EQ(State(w, 1), 1);
  EXPECT_EQ(State(w, 3), 1);
  EXPECT_EQ(w.editor().PoolFixedCount, 0);
  w.commComputer(7)->click();
  EXPECT_EQ(State(w, 55), 0);
  EXPECT_EQ(w.MsCasuale()->CellBackColorAt(5, 4), 0);
}

TEST_F(CruciverbaFilling, TheSlidersMustLeaveRoomForTheFixedNumbers) {
  Cruciverba w(s, Links());
  ClickPool(w, 1, 2);
  ClickPool(w, 2, 2);
  w.Slider1(1)->setValue(20);
  w.Slider1(2)->setValue(20);
  w.Slider1(3)->setValue(13);
  EXPECT_EQ(w.LabelPro(3)->text(), "13");
  EXPECT_TRUE(w.commComputer(0)->isEnabled());
  EXPECT_EQ(Back(w.LabelPro(1)), kWhite);
  ClickPool(w, 3, 2);
  EXPECT_FALSE(w.commComputer(0)->isEnabled());
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Back(w.LabelPro(i)), kLightRed) << i;
  w.Slider1(3)->setValue(12);
  EXPECT_TRUE(w.commComputer(0)->isEnabled());
}

TEST_F(CruciverbaFilling, RandomFillingPlacesTheFixedNumberWhereverItFits) {
  Cruciverba w(s, Links());
  Empty(w, 5, 5);
  w.commComputer(6)->click();  // "Tutti"
  ClickPool(w, 7, 2);
  w.commComputer(1)->click();  // "Pronostico casuale"
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(cw.CrosswordGrid(k, k), 107) << k;
    EXPECT_EQ(w.MsCruc()->TextMatrix(k, k), "7");
  }
  EXPECT_EQ(w.MsCruc()->CellBackColorAt(2, 2), kLightYellow);
  for (int r = 0; r < 5; ++r) {
    std::set<int> row, col;
    for (int c = 0; c < 5; ++c) {
      row.insert(CellNumber(cw.CrosswordGrid(r, c)));
      col.insert(CellNumber(cw.CrosswordGrid(c, r)));
      EXPECT_EQ(w.MsCruc()->TextMatrix(r, c).toInt(), CellNumber(cw.CrosswordGrid(r, c)));
    }
    EXPECT_EQ(row.size(), 5u);
    EXPECT_EQ(col.size(), 5u);
    EXPECT_EQ(row.count(0), 0u);
  }
  EXPECT_EQ(cw.CrosswordMode, 1);
  EXPECT_TRUE(w.MsCruc()->isVisibleTo(&w));
  EXPECT_TRUE(w.ToolbarButton(std::string_view("Salva"))->isEnabled());
  EXPECT_EQ(w.Label1(0)->text(), "Colonne =  10");
  EXPECT_EQ(box.shown.size(), 1u);  // no notice
}

// The pool "Selezione dei numeri casuali + Fisse:" and the palette show
// every cell whole, the tenth column too, inside the grid and its frame.
TEST_F(CruciverbaFilling, ThePoolAndThePaletteShowAllTenColumnsWhole) {
  Cruciverba w(s, Links());
  w.show();
  w.commComputer(9)->click();  // "SN" shows the pool
  QApplication::processEvents();
  for (FlexGrid* grid : {w.MsCasuale(), w.MSFQua()}) {
    SCOPED_TRACE(grid->objectName().toStdString());
    ASSERT_TRUE(grid->isVisible());
    const QRect view = grid->viewport()->rect();
    const QRect frame = grid->parentWidget()->rect();
    std::string cut;
    for (int r = 0; r < grid->Rows(); ++r)
      for (int c = 0; c < grid->Cols(); ++c) {
        const QRect cell = grid->visualRect(grid->model()->index(r, c));
        const QRect inFrame(grid->viewport()->mapTo(grid->parentWidget(), cell.topLeft()), cell.size());
        if (!view.contains(cell) || !frame.contains(inFrame))
          cut += " " + std::to_string(r) + "," + std::to_string(c) + " (" + std::to_string(cell.right()) + " of " +
                 std::to_string(view.right()) + ")";
      }
    EXPECT_EQ(cut, "");
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
  }
}

TEST_F(CruciverbaFilling, AnEmptyPoolEndsWithTheNoticeAndThePoolFrame) {
  Cruciverba w(s, Links());
  Empty(w, 5, 5, [](int r, int c) { return r == 2 && c == 2 ? 200 : r == 0 && c == 0 ? 12 : -1; });
  box.shown.clear();
  w.commComputer(1)->click();
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].style, 112);
  EXPECT_EQ(box.shown[0].caption, "Selezione insufficiente:");
  EXPECT_EQ(box.shown[0].lines[1], "La quantità di numeri selezionati è ");
  EXPECT_EQ(box.shown[0].lines[2], "insufficiente ");
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 0);
  EXPECT_EQ(cw.CrosswordGrid(2, 2), 200);
  EXPECT_TRUE(w.Frame1()->isVisibleTo(&w));
  EXPECT_EQ(cw.CrosswordMode, 1);
  EXPECT_EQ(w.editor().GridBusy, 0);
  // Ticked, the notice is not shown again.
  box.answers = {11};
  w.commComputer(8)->click();
  w.commComputer(1)->click();
  w.commComputer(1)->click();
  EXPECT_EQ(box.shown.size(), 2u);

  // "SN" shows and hides the pool frame; "RC" fills only the empty cells.
  w.commComputer(9)->click();
  EXPECT_TRUE(w.Frame1()->isHidden());
  w.commComputer(9)->click();
  EXPECT_FALSE(w.Frame1()->isHidden());
  w.commComputer(3)->click();
  EXPECT_TRUE(w.Frame1()->isHidden());
  Empty(w, 5, 5, [](int r, int c) { return r == 2 && c == 2 ? 200 : r == 0 && c == 0 ? 12 : -1; });
  w.commComputer(6)->click();
  w.commComputer(5)->click();
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 12);
  EXPECT_EQ(cw.CrosswordGrid(2, 2), 200);
  EXPECT_TRUE(CrosswordGridFull(cw));
  // "CC" empties plain and fixed numbers and keeps the black cell.
  cw.CrosswordGrid(1, 1) = 133;
  w.commComputer(10)->click();
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      EXPECT_EQ(cw.CrosswordGrid(r, c), r == 2 && c == 2 ? 200 : 0);
      if (!(r == 2 && c == 2)) {
        EXPECT_EQ(w.MsCruc()->TextMatrix(r, c), "");
      }
    }
  EXPECT_EQ(cw.CrosswordMode, 1);
  EXPECT_FALSE(w.ToolbarButton(std::string_view("Salva"))->isEnabled());
}

TEST_F(CruciverbaFilling, TheStatisticalFillingDrawsFromTheArchive) {
  // 40 draws of 1..5 and 6..10 in turn: 1..10 are the most frequent.
  std::string archive;
  for (int i = 0; i < 40; ++i) archive += i % 2 ? "06-07-08-09-10    01/01/2020\r\n" : "01-02-03-04-05    01/01/2020\r\n";
  testing::WriteBytes(home / "zemo/archivio2.cna", archive);
  s.archive.ArchiveDrawCount = 40;
  Cruciverba w(s, Links());
  Empty(w, 5, 5);
  ClickPool(w, 30, 2);  // fixed in the pool grid, offered to every cell
  w.Slider1(1)->setValue(10);
  w.commComputer(0)->click();
  EXPECT_TRUE(CrosswordGridFull(cw));
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      const int code = cw.CrosswordGrid(r, c);
      if (r == c) {
        EXPECT_EQ(code, 130);
      } else {
        EXPECT_TRUE(code >= 1 && code <= 10) << code;
      }
    }
  // Too few numbers: the labels turn red and the first slider has the focus.
  w.Slider1(1)->setValue(2);
  w.commComputer(0)->click();
  EXPECT_EQ(Back(w.LabelPro(2)), kLightRed);
}

}  // namespace
}  // namespace kvt
