// The crossword editor's grid edited as a user does: numbers from the
// palette and the number box, cells cleared and made black with the keys and
// the mouse, the size buttons and diagonal options with their reset warning,
// and the Avanzata table with its choice list.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "cruciverba_window_fixture.h"
#include "crossword/cell_codes.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt {
namespace {

using testing::CruciverbaWindow;

constexpr std::int32_t kLightCyan = 0xFFFF00;    // (0, 255, 255)
constexpr std::int32_t kLightYellow = 0x00FFFF;  // (255, 255, 0)
constexpr std::int32_t kBlackBack = 0x020202;

class CruciverbaEditing : public CruciverbaWindow {
 protected:
  static QPoint CellCentre(FlexGrid* g, int row, int col) {
    return g->visualRect(g->model()->index(row, col)).center();
  }
  // A click of the user on a grid cell: the selection moves and the grid
  // repaints and recounts.
  static void Select(Cruciverba& w, int row, int col) {
    QTest::mouseClick(w.MsCruc()->viewport(), Qt::LeftButton, {}, CellCentre(w.MsCruc(), row, col));
  }
  // A click on number n of the palette with `button`.
  static void Palette(Cruciverba& w, int n, Qt::MouseButton button = Qt::LeftButton) {
    const int r = (n - 1) / 10, c = (n - 1) % 10;
    w.MSFQua()->SetRow(r);  // the pointer moving over it makes it current
    w.MSFQua()->SetCol(c);
    QTest::mouseClick(w.MSFQua()->viewport(), button, {}, CellCentre(w.MSFQua(), r, c));
  }
  static std::pair<int, int> Current(Cruciverba& w) { return {w.MsCruc()->Row(), w.MsCruc()->Col()}; }
  // A window shown, on an empty grid of rows x cols.
  void Open(Cruciverba& w, int rows, int cols) {
    w.show();
    Fill(w, rows, cols, [](int, int) { return 0; });
  }
  static void Type(QWidget* target, Qt::Key key) { QTest::keyClick(target, key); }
};

TEST_F(CruciverbaEditing, PaletteClicksPlacePlainAndFixedNumbersByTheRules) {
  Cruciverba w(s, Links());
  Open(w, 5, 7);
  cw.CrosswordGrid(0, 0) = 12;
  w.RepaintGrid();
  // A plain 12 in a cell whose row run holds 12: refused, the cell stays.
  Select(w, 0, 4);
  EXPECT_EQ(w.MsCruc()->CellBackColorAt(0, 4), kLightCyan);
  cw.CrosswordChanged = 0;
  Palette(w, 12);
  EXPECT_EQ(cw.CrosswordGrid(0, 4), 0);
  EXPECT_EQ(Current(w), std::make_pair(0, 4));
  EXPECT_EQ(cw.CrosswordChanged, 0);
  // Across a black cell it is placed and the current cell moves on.
  cw.CrosswordGrid(0, 2) = 200;
  Select(w, 1, 4);
  Select(w, 0, 4);
  Palette(w, 12);
  EXPECT_EQ(cw.CrosswordGrid(0, 4), 12);
  EXPECT_EQ(w.MsCruc()->TextMatrix(0, 4), "12");
  EXPECT_EQ(Current(w), std::make_pair(0, 5));
  EXPECT_EQ(cw.CrosswordChanged, 1);
  EXPECT_EQ(w.MsCruc()->CellBackColorAt(0, 5), kLightCyan);  // repainted at the new cell
  EXPECT_EQ(w.MSFQua()->CellBackColorAt(1, 1), 0x0000FF);     // 12 now stands in its row: light red
  // A right click on 12 over the plain 12: a fixed 12, and on.
  Select(w, 0, 4);
  Palette(w, 12, Qt::RightButton);
  EXPECT_EQ(cw.CrosswordGrid(0, 4), 112);
  EXPECT_EQ(w.MsCruc()->CellBackColorAt(0, 4), kLightYellow);
  EXPECT_EQ(Current(w), std::make_pair(0, 5));
  // The left button turns it plain again.
  Select(w, 0, 4);
  EXPECT_EQ(w.MsCruc()->CellBackColorAt(0, 4), 0x008000);  // a fixed current cell is green
  Palette(w, 12);
  EXPECT_EQ(cw.CrosswordGrid(0, 4), 12);
  // A click does not move the palette's current cell.
  EXPECT_EQ(std::make_pair(w.MSFQua()->Row(), w.MSFQua()->Col()), std::make_pair(1, 1));
  // The places after 55 hold no number.
  Select(w, 3, 3);
  w.MSFQua()->SetRow(5);
  w.MSFQua()->SetCol(7);
  w.MSFQua_Click();
  EXPECT_EQ(cw.CrosswordGrid(3, 3), 0);
  EXPECT_EQ(Current(w), std::make_pair(3, 3));
}

TEST_F(CruciverbaEditing, PaletteKeysFillCellAfterCellAndWrapAround) {
  Cruciverba w(s, Links());
  Open(w, 5, 5);
  cw.CrosswordGrid(0, 3) = 200;
  w.RepaintGrid();
  Select(w, 0, 0);
  w.MSFQua()->SetRow(0);
  w.MSFQua()->SetCol(0);
  for (int i = 0; i < 3; ++i) Type(w.MSFQua(), Qt::Key_Space);
  // 1, 2, then the black (0, 3) is passed over.
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 1);
  EXPECT_EQ(cw.CrosswordGrid(0, 1), 2);
  EXPECT_EQ(cw.CrosswordGrid(0, 2), 3);
  EXPECT_EQ(cw.CrosswordGrid(0, 3), 200);
  EXPECT_EQ(Current(w), std::make_pair(0, 4));
  EXPECT_EQ(std::make_pair(w.MSFQua()->Row(), w.MSFQua()->Col()), std::make_pair(0, 3));  // number 4
  // "F" places a fixed number.
  Type(w.MSFQua(), Qt::Key_F);
  EXPECT_EQ(cw.CrosswordGrid(0, 4), 104);
  // Other characters do nothing.
  Type(w.MSFQua(), Qt::Key_X);
  EXPECT_EQ(Current(w), std::make_pair(1, 0));
  EXPECT_EQ(cw.CrosswordGrid(1, 0), 0);
  // After 55 the palette goes back to 1; the last cell of the grid goes back to (0, 0).
  Select(w, 4, 4);
  w.MSFQua()->SetRow(5);
  w.MSFQua()->SetCol(4);
  Type(w.MSFQua(), Qt::Key_Plus);
  EXPECT_EQ(cw.CrosswordGrid(4, 4), 55);
  EXPECT_EQ(std::make_pair(w.MSFQua()->Row(), w.MSFQua()->Col()), std::make_pair(0, 0));
  EXPECT_EQ(Current(w), std::make_pair(0, 0));
  // A black target: nothing placed, the cell moves on.
  Select(w, 0, 3);
  Type(w.MSFQua(), Qt::Key_S);
  EXPECT_EQ(cw.CrosswordGrid(0, 3), 200);
  EXPECT_EQ(Current(w), std::make_pair(0, 4));
  // Every cell black: one pass, and the current cell stays.
  Fill(w, 5, 5, [](int, int) { return 200; });
  w.MsCruc()->SetRow(2);
  w.MsCruc()->SetCol(2);
  Type(w.MSFQua(), Qt::Key_Space);
  EXPECT_EQ(Current(w), std::make_pair(2, 2));
}

TEST_F(CruciverbaEditing, KeysAndTheRightButtonClearAndBlackenCells) {
  Cruciverba w(s, Links());
  Open(w, 5, 5);
  cw.CrosswordGrid(0, 0) = 107;
  cw.CrosswordGrid(1, 1) = 12;
  cw.CrosswordGrid(2, 2) = 200;
  w.RepaintGrid();
  Select(w, 0, 0);
  Type(w.MsCruc(), Qt::Key_N);
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 207);
  EXPECT_EQ(w.MsCruc()->CellBackColorAt(0, 0), kBlackBack);
  EXPECT_EQ(w.MsCruc()->TextMatrix(0, 0), "");
  Type(w.MsCruc(), Qt::Key_N);  // black already
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 207);
  Select(w, 0, 1);
  Type(w.MsCruc(), Qt::Key_N);
  EXPECT_EQ(cw.CrosswordGrid(0, 1), 200);
  Select(w, 1, 1);
  Type(w.MsCruc(), Qt::Key_C);
  EXPECT_EQ(cw.CrosswordGrid(1, 1), 0);
  EXPECT_EQ(w.MsCruc()->TextMatrix(1, 1), "");
  // Delete and Backspace clear too; a key that names no action does nothing.
  cw.CrosswordGrid(1, 2) = 13;
  Select(w, 1, 2);
  Type(w.MsCruc(), Qt::Key_Q);
  EXPECT_EQ(cw.CrosswordGrid(1, 2), 13);
  Type(w.MsCruc(), Qt::Key_Delete);
  EXPECT_EQ(cw.CrosswordGrid(1, 2), 0);
  // A black cell in a grid without numbers is emptied at once.
  box.shown.clear();
  Select(w, 2, 2);
  Type(w.MsCruc(), Qt::Key_Backspace);
  EXPECT_EQ(cw.CrosswordGrid(2, 2), 0);
  EXPECT_TRUE(box.shown.empty());

  // A right click on an open cell makes it black and recounts at once.
  Fill(w, 5, 5);
  EXPECT_EQ(Text(w.LabSistemi(5)), "10 Sistemi");
  QTest::mouseClick(w.MsCruc()->viewport(), Qt::RightButton, {}, CellCentre(w.MsCruc(), 0, 2));
  EXPECT_EQ(cw.CrosswordGrid(0, 2), 203);
  EXPECT_EQ(Current(w), std::make_pair(0, 2));
  EXPECT_EQ(Text(w.LabSistemi(5)), "8 Sistemi");
  EXPECT_EQ(Text(w.Label1(0)), "Colonne =  8");

  // With numbers in the grid a black cell asks first; a refusal keeps it black.
  Select(w, 0, 2);
  box.answers = {2};
  Type(w.MsCruc(), Qt::Key_C);
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].style, 101);
  EXPECT_EQ(box.shown[0].caption, "Pronostico:");
  EXPECT_EQ(box.shown[0].lines[1], "Avvertenza:.. Avendo inserito già un pronostico.");
  EXPECT_EQ(cw.CrosswordGrid(0, 2), 203);
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 1);
  // The size buttons still work after that refusal.
  w.CommSposta(1)->click();
  EXPECT_EQ(cw.CrosswordColumns, 6);
  w.CommSposta(0)->click();
  // "Sì": every number emptied, the black cell too.
  box.answers = {1};
  Select(w, 0, 2);
  Type(w.MsCruc(), Qt::Key_Period);
  EXPECT_EQ(cw.CrosswordGrid(0, 2), 0);
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 0);
  EXPECT_EQ(w.MsCruc()->TextMatrix(0, 0), "");
}

TEST_F(CruciverbaEditing, TheNumberBoxPlacesATypedNumber) {
  Cruciverba w(s, Links());
  Open(w, 5, 5);
  cw.CrosswordGrid(2, 2) = 107;
  w.RepaintGrid();
  // 5 then 6: 56 is no number; nothing placed, the cell stays.
  Select(w, 0, 0);
  Type(w.MsCruc(), Qt::Key_5);
  ASSERT_TRUE(w.TexNum()->isVisibleTo(&w));
  EXPECT_EQ(w.TexNum()->text(), "5");
  Type(w.TexNum(), Qt::Key_6);
  EXPECT_EQ(w.TexNum()->text(), "56");
  Type(w.TexNum(), Qt::Key_Down);  // no number: the key is dropped
  Type(w.TexNum(), Qt::Key_Return);
  EXPECT_FALSE(w.TexNum()->isVisibleTo(&w));
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 0);
  EXPECT_EQ(Current(w), std::make_pair(0, 0));
  // 7 then Enter: a plain 7, and on.
  Type(w.MsCruc(), Qt::Key_7);
  Type(w.TexNum(), Qt::Key_Return);
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 7);
  EXPECT_EQ(w.MsCruc()->TextMatrix(0, 0), "7");
  EXPECT_EQ(Current(w), std::make_pair(0, 1));
  // 7 again in the same row: Enter refuses it.
  Type(w.MsCruc(), Qt::Key_7);
  Type(w.TexNum(), Qt::Key_Return);
  EXPECT_EQ(cw.CrosswordGrid(0, 1), 0);
  EXPECT_EQ(Current(w), std::make_pair(0, 1));
  // A fixed 7 in the cell: Enter changes nothing, Down makes it a plain 7.
  Select(w, 2, 2);
  Type(w.MsCruc(), Qt::Key_7);
  Type(w.TexNum(), Qt::Key_Return);
  EXPECT_EQ(cw.CrosswordGrid(2, 2), 107);
  Type(w.MsCruc(), Qt::Key_7);
  Type(w.TexNum(), Qt::Key_Down);
  EXPECT_EQ(cw.CrosswordGrid(2, 2), 7);
  EXPECT_EQ(Current(w), std::make_pair(2, 3));
  // A box holding "0" is emptied at the next key; a key that is no digit
  // ends the entry and places the number.
  Type(w.MsCruc(), Qt::Key_0);
  Type(w.TexNum(), Qt::Key_9);
  EXPECT_EQ(w.TexNum()->text(), "9");
  Type(w.TexNum(), Qt::Key_Escape);
  EXPECT_EQ(cw.CrosswordGrid(2, 3), 9);
  EXPECT_EQ(Current(w), std::make_pair(2, 4));
  // No box over a black cell.
  cw.CrosswordGrid(4, 4) = 200;
  w.TexNum()->hide();
  Select(w, 4, 4);
  Type(w.MsCruc(), Qt::Key_3);
  EXPECT_FALSE(w.TexNum()->isVisibleTo(&w));
}

TEST_F(CruciverbaEditing, SizeButtonsSetTheGridAndItsRows) {
  Cruciverba w(s, Links());
  // From 5 x 5 up to 25 x 25, the rows and columns following the size.
  for (int side = 6; side <= 25; ++side) {
    w.CommSposta(1)->click();
    w.CommSposta(3)->click();
    if (side == 6 || side == 20 || side == 25) {
      const int px = TwipsToPixelsY(GridLineTwips(side));
      EXPECT_EQ(w.MsCruc()->rowHeight(0), px) << side;
      EXPECT_EQ(w.MsCruc()->columnWidth(side - 1), TwipsToPixelsX(GridLineTwips(side))) << side;
    }
  }
  EXPECT_EQ(std::vector<int>({GridLineTwips(20), GridLineTwips(25), GridLineTwips(6)}),
            std::vector<int>({318, 254, 1058}));
  EXPECT_EQ(Text(w.Label(0)), " 25");
  EXPECT_EQ(w.MsCruc()->Cols(), 25);
  // At the limit: 25 stays, the crossword is marked changed all the same.
  cw.CrosswordChanged = 0;
  w.CommSposta(1)->click();
  EXPECT_EQ(cw.CrosswordColumns, 25);
  EXPECT_EQ(cw.CrosswordChanged, 1);

  // 10 rows to 9 and back: row 9 comes back empty and the summary is zero.
  Fill(w, 10, 10);
  w.editor().SizeColumns = 10;
  w.editor().SizeRows = 10;
  EXPECT_EQ(Text(w.LabSistemi(5)), "20 Sistemi");
  w.CommSposta(2)->click();
  EXPECT_EQ(cw.CrosswordRows, 9);
  EXPECT_EQ(Text(w.LabSistemi(5)), "19 Sistemi");
  // The columns follow at once: nine integral rows of 10, ten columns of 9.
  EXPECT_EQ(Text(w.Label1(0)), "Colonne =  3528");
  w.CommSposta(3)->click();
  for (int c = 0; c < 10; ++c) EXPECT_EQ(cw.CrosswordGrid(9, c), 0) << c;
  EXPECT_EQ(cw.CrosswordGrid(8, 3), 29);
  EXPECT_EQ(Text(w.LabSistemi(5)), "0 Sistemi");
  EXPECT_EQ(Text(w.Label1(0)), "Colonne =  0");
  for (int k = 1; k <= 4; ++k)
    for (int len = 5; len <= 25; ++len)
      for (int f = 0; f <= 3; ++f) EXPECT_EQ(cw.CrosswordSystemCounts(k, len, f), 0);
}

TEST_F(CruciverbaEditing, WithDiagonalsOnASizeChangeAsksBeforeItEmptiesTheNumbers) {
  Cruciverba w(s, Links());
  // Without the options size clicks never ask, and the numbers stay.
  Fill(w, 5, 5, [](int r, int c) { return r == 1 && c == 1 ? 200 : -1; });
  box.shown.clear();
  w.CommSposta(1)->click();
  EXPECT_TRUE(box.shown.empty());
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 1);
  w.CommSposta(0)->click();
  // "Sì" to the option over numbers: emptied.
  box.answers = {1};
  w.Check1(1)->setChecked(true);
  EXPECT_EQ(cw.CrosswordSecondaryDiagonals, 1);
  EXPECT_TRUE(w.CombImp(4)->isEnabled());
  Fill(w, 5, 5, [](int r, int c) { return r == 1 && c == 1 ? 200 : -1; });
  // "Annulla": size and numbers stay.
  box.shown.clear();
  box.answers = {2};
  w.CommSposta(3)->click();
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].style, 101);
  EXPECT_EQ(box.shown[0].caption, "Diagonali:");
  EXPECT_EQ(box.shown[0].lines[0], "");
  EXPECT_EQ(box.shown[0].lines[1], "Attenzione:.. Avendo inserito le diagonali.");
  EXPECT_EQ(box.shown[0].lines[2], "Verrà azzerato tutto il cruciverba.");
  EXPECT_EQ(box.shown[0].lines[3], "Confermare.");
  EXPECT_EQ(cw.CrosswordRows, 5);
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 1);
  // "Sì": every number emptied, the black cell kept, then the new size.
  box.answers = {1};
  w.CommSposta(3)->click();
  EXPECT_EQ(cw.CrosswordRows, 6);
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 0);
  EXPECT_EQ(cw.CrosswordGrid(1, 1), 200);
  EXPECT_EQ(w.MsCruc()->TextMatrix(0, 0), "");
  // Ticked once (with "Annulla"): later resets empty without asking.
  Fill(w, 6, 5);
  w.editor().SizeRows = 6;
  box.shown.clear();
  box.answers = {12};
  w.CommSposta(2)->click();
  EXPECT_EQ(cw.CrosswordRows, 6);
  EXPECT_EQ(cw.CrosswordNoticeMuted[1], 1);
  box.shown.clear();
  w.CommSposta(2)->click();
  EXPECT_TRUE(box.shown.empty());
  EXPECT_EQ(cw.CrosswordRows, 5);
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 0);
}

TEST_F(CruciverbaEditing, TheAvanzataTableChoosesACodePerLengthAndFixedCount) {
  Cruciverba w(s, Links());
  w.show();
  // One row of six numbers: row 5 of the table (length 6, no fixed number).
  Fill(w, 5, 6, [](int r, int) { return r == 0 ? -1 : 200; });
  w.Option1(3)->click();
  EXPECT_TRUE(w.FlxGd()->isVisible());
  EXPECT_FALSE(w.Frame4()->isVisible());
  EXPECT_FALSE(w.Fram4Imp()->isVisible());
  EXPECT_EQ(w.FlxGd()->Rows(), 85);
  EXPECT_EQ(w.FlxGd()->TextMatrix(84, 0), " 25     3");
  EXPECT_EQ(w.FlxGd()->TextMatrix(84, 2), "Integrale        ");
  EXPECT_EQ(w.FlxGd()->TextMatrix(5, 3), " 6");
  // A click on the code of row 5 opens the list over it with its code chosen.
  w.FlxGd()->SetRow(5);
  w.FlxGd()->SetCol(2);
  EXPECT_EQ(w.FlxGd()->CellBackColorAt(5, 2), 0xC0FFFF);  // (255, 255, 192)
  QTest::keyClick(w.FlxGd(), Qt::Key_Return);
  ASSERT_TRUE(w.List3()->isVisible());
  EXPECT_EQ(w.List3()->count(), 7);
  EXPECT_EQ(w.List3()->currentRow(), 0);
  // "4 con 4 Numeri ": 5 columns for a line of six.
  cw.CrosswordChanged = 0;
  w.List3()->setCurrentRow(4);
  QTest::keyClick(w.List3(), Qt::Key_Return);
  EXPECT_FALSE(w.List3()->isVisible());
  EXPECT_EQ(cw.CrosswordAdvancedTable[5], 4);
  EXPECT_EQ(w.FlxGd()->TextMatrix(5, 2), "4 con 4 Numeri ");
  EXPECT_EQ(w.FlxGd()->TextMatrix(5, 3), " 5");
  EXPECT_EQ(Text(w.Label1(0)), "Colonne =  5");
  EXPECT_EQ(cw.CrosswordChanged, 1);
  // Delete empties the cell only: the code and the count stay.
  QTest::keyClick(w.FlxGd(), Qt::Key_Delete);
  EXPECT_EQ(w.FlxGd()->TextMatrix(5, 2), "");
  EXPECT_EQ(cw.CrosswordAdvancedTable[5], 4);
  // The list over the emptied cell has nothing chosen: applying it changes
  // no code but marks the crossword changed and recounts.
  QTest::keyClick(w.FlxGd(), Qt::Key_Space);
  ASSERT_TRUE(w.List3()->isVisible());
  EXPECT_EQ(w.List3()->selectedItems().size(), 0);
  cw.CrosswordChanged = 0;
  QTest::keyClick(w.List3(), Qt::Key_Return);
  EXPECT_EQ(cw.CrosswordAdvancedTable[5], 4);
  EXPECT_EQ(cw.CrosswordChanged, 1);
  EXPECT_EQ(w.FlxGd()->TextMatrix(5, 3), " 5");
  // Another column refills the list but does not show it; leaving a cell marks it visited.
  w.FlxGd()->SetCol(3);
  EXPECT_EQ(w.FlxGd()->CellBackColorAt(5, 2), 0xFFFF80);  // (128, 255, 255)
  QTest::keyClick(w.FlxGd(), Qt::Key_Return);
  EXPECT_FALSE(w.List3()->isVisible());
  // Globale hides the table.
  w.Option1(1)->click();
  EXPECT_FALSE(w.FlxGd()->isVisible());
  EXPECT_TRUE(w.Frame4()->isVisible());
}

TEST_F(CruciverbaEditing, LeavingAFamilyComboMarksTheCrosswordChanged) {
  Cruciverba w(s, Links());
  w.show();
  w.Option1(2)->click();
  cw.CrosswordChanged = 0;
  w.CombImp(2)->setCurrentIndex(3);
  EXPECT_EQ(cw.CrosswordGuarantees[2], 3);
  EXPECT_EQ(cw.CrosswordChanged, 0);  // the choice itself only recounts
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(w.CombImp(2), &out);
  EXPECT_EQ(cw.CrosswordChanged, 1);
}

}  // namespace
}  // namespace kvt
