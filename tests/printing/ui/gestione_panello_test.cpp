// The universal calibration manager: the list, opening, deleting after the
// question, and what ChosenFileName holds when it closes.
#include "printing/ui/gestione_panello.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

#include "../printing_fixture.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt {
namespace {

// Drives the calibration list window against files placed in zemo under `home_`. A test writes its
// files first, then calls `Open()`, queues replies in `hooks_.answers` before the click or key
// that raises a question, and reads the messages raised from `hooks_.shown`. Results are checked
// in three places: the grid and text box, the files left on disk, and
// `state_.shell.ChosenFileName`, through which the window hands back the choice.
class CalibrationManager : public test::PrintingHome {
 protected:
  std::unique_ptr<GestionePanello> Open() {
    // A leftover name is planted so that a later check for an empty `ChosenFileName` proves the
    // window cleared it; starting from empty, that check would pass even if the window did
    // nothing.
    state_.shell.ChosenFileName = ".txx";
    return std::make_unique<GestionePanello>(state_, nullptr);
  }
  bool Exists(const char* rel) const { return std::filesystem::exists(home_ / rel); }
  void Key(GestionePanello& w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // Sent straight to the grid and handled before the call returns, so the window need not be
    // shown or focused and the checks can follow at once.
    QCoreApplication::sendEvent(w.MSFGestioneS(), &press);
  }
};

TEST_F(CalibrationManager, ListsLowerCasedNamesAndOpensOne) {
  Write("zemo/alfa.txx", "x");
  Write("zemo/Beta.TXX", "x");
  Write("zemo/alfa.txr", "x");
  auto w = Open();
  EXPECT_EQ(w->windowTitle(), "Apri Tararura di stampa:");
  EXPECT_TRUE(state_.shell.ChosenFileName.empty());
  FlexGrid* g = w->MSFGestioneS();
  // Three files give two rows: the .txr is not listed, while Beta.TXX is, whatever its case.
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(0, 0), "Taratura");
  // There is no heading row: names start at row 0 in column 1, beside the label in column 0.
  EXPECT_EQ(g->TextMatrix(0, 1), "alfa");
  EXPECT_EQ(g->TextMatrix(1, 1), "beta");
  EXPECT_EQ(g->CellBackColorAt(0, 0), RgbLong(255, 192, 192));
  EXPECT_EQ(g->CellBackColorAt(1, 0), RgbLong(255, 224, 192));
  EXPECT_EQ(g->CellBackColorAt(0, 1), RgbLong(0, 255, 255));
  EXPECT_EQ(w->Text1()->text(), "alfa");
  // Moving the row by code is enough to shift the highlight and refill the text box.
  g->SetRow(1);
  EXPECT_EQ(g->CellBackColorAt(0, 1), 0);
  EXPECT_EQ(w->Text1()->text(), "beta");
  w->CommApri()->click();
  EXPECT_EQ(state_.shell.ChosenFileName, "beta.txx");
}

TEST_F(CalibrationManager, DeletesBothFilesOnlyOnSiAndEmptiesTheLastRow) {
  Write("zemo/Beta.TXX", "x");
  Write("zemo/beta.txr", "x");
  auto w = Open();
  hooks_.answers = {2};
  w->CommGestione()->click();
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].style, 103);
  EXPECT_EQ(hooks_.shown[0].caption, "Nome Taratura di Stampa = beta.txx");
  EXPECT_EQ(hooks_.shown[0].lines[2], "Eliminare la taratura..?   = beta.txx");
  EXPECT_TRUE(Exists("zemo/Beta.TXX"));

  hooks_.answers = {1};
  w->CommGestione()->click();
  // The row says beta.txx but the disk holds Beta.TXX, so the deletion has to match names without
  // regard to case.
  EXPECT_FALSE(Exists("zemo/Beta.TXX"));
  EXPECT_FALSE(Exists("zemo/beta.txr"));
  // The grid keeps at least one row: the last entry is blanked, not removed, and the text box
  // still shows the deleted name.
  EXPECT_EQ(w->MSFGestioneS()->Rows(), 1);
  EXPECT_EQ(w->MSFGestioneS()->TextMatrix(0, 1), "");
  EXPECT_EQ(w->Text1()->text(), "beta");

  // The empty row asks nothing and deletes nothing.
  Write("zemo/.txx", "x");
  // An empty name plus the extension gives ".txx", so this file would go if the blank row were
  // treated as an entry. The count stays at 2, one question for each earlier click.
  w->CommGestione()->click();
  EXPECT_EQ(hooks_.shown.size(), 2u);
  EXPECT_TRUE(Exists("zemo/.txx"));

  // Annulla after a deletion hands back no name.
  w->CommApriEsci()->click();
  EXPECT_TRUE(state_.shell.ChosenFileName.empty());
}

// A calibration whose name the program cannot delete by ("prova..1", put in
// zemo by hand) is told after the question and keeps its row and its files.
TEST_F(CalibrationManager, ACalibrationNotDeletedIsToldAndKeepsItsRow) {
  Write("zemo/alfa.txx", "x");
  Write("zemo/prova..1.txx", "x");
  Write("zemo/prova..1.txr", "x");
  auto w = Open();
  FlexGrid* g = w->MSFGestioneS();
  ASSERT_EQ(g->Rows(), 2);
  g->SetRow(1);
  ASSERT_EQ(g->TextMatrix(1, 1), "prova..1");
  hooks_.answers = {1};
  w->CommGestione()->click();
  // The question comes first, then the notice that the deletion failed.
  ASSERT_EQ(hooks_.shown.size(), 2u);
  EXPECT_EQ(hooks_.shown[0].style, 103);
  EXPECT_EQ(hooks_.shown[1].style, 113);
  EXPECT_EQ(hooks_.shown[1].caption, "Nome Taratura di Stampa = prova..1.txx");
  EXPECT_EQ(hooks_.shown[1].lines[1], "La taratura non e stata eliminata:");
  EXPECT_EQ(hooks_.shown[1].lines[2], "Il nome non può contenere \"..\".");
  EXPECT_TRUE(Exists("zemo/prova..1.txx"));
  EXPECT_TRUE(Exists("zemo/prova..1.txr"));
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 1), "prova..1");
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(w->Text1()->text(), "prova..1");
  // The other one still goes.
  g->SetRow(0);
  hooks_.answers = {1};
  w->CommGestione()->click();
  EXPECT_FALSE(Exists("zemo/alfa.txx"));
  ASSERT_EQ(g->Rows(), 1);
  EXPECT_EQ(g->TextMatrix(0, 1), "prova..1");
}

TEST_F(CalibrationManager, DeletingOneOfSeveralMovesTheNextUpAndKeysActOnTheGrid) {
  for (const char* f : {"zemo/a.txx", "zemo/b.txx", "zemo/c.txx"}) Write(f, "x");
  auto w = Open();
  hooks_.answers = {1};
  // Delete on the grid takes the same path as the button, starting from row 0.
  Key(*w, Qt::Key_Delete);
  EXPECT_FALSE(Exists("zemo/a.txx"));
  ASSERT_EQ(w->MSFGestioneS()->Rows(), 2);
  EXPECT_EQ(w->MSFGestioneS()->TextMatrix(0, 1), "b");
  EXPECT_EQ(w->Text1()->text(), "b");
  // An arrow key moves to the next entry and opens nothing; a typed key
  // opens the entry it stands on.
  Key(*w, Qt::Key_Down);
  EXPECT_EQ(w->Text1()->text(), "c");
  EXPECT_TRUE(state_.shell.ChosenFileName.empty());
  Key(*w, Qt::Key_Space);
  EXPECT_EQ(state_.shell.ChosenFileName, "c.txx");
}

TEST_F(CalibrationManager, AnEmptyFolderShowsOneEmptyRowAndAnnullaHandsBackNothing) {
  auto w = Open();
  // One file also gives one row, so only the blank name tells an empty folder apart.
  EXPECT_EQ(w->MSFGestioneS()->Rows(), 1);
  EXPECT_EQ(w->MSFGestioneS()->TextMatrix(0, 1), "");
  w->CommApriEsci()->click();
  EXPECT_TRUE(state_.shell.ChosenFileName.empty());
}

}  // namespace
}  // namespace kvt
