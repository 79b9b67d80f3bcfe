/*
 * Drives RuleGroupEditor through real clicks, focus events and combo box changes, once as the
 * "Link" editor and once as the "Quadro" points editor. Input starts as values put in the
 * ProgramState tables before the window opens, because opening already tidies and clamps them.
 * Results are then read back from three places: the window's grids and boxes, the shared tables,
 * and the counters of FakeRuleServices. Conditions 1, 3, 110 and 111 are in play, and a short
 * archive copied into a temporary home supplies the draws for the statistics.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "conditions/editors/ui/rule_group_editor.h"
#include "core/program_state.h"
#include "fake_rule_services.h"
#include "platform/flex_grid.h"
#include "../../../support/temp_home.h"

using namespace kvt;
using kvt::testing_rules::FakeRuleServices;

namespace {

namespace fs = std::filesystem;

struct RuleGroupEditorTest : ::testing::Test {
  kvt::testing::TempHome home;
  ProgramState s;
  FakeRuleServices services{s};
  // Declared last, so it is destroyed before the state and services it was constructed with.
  std::unique_ptr<RuleGroupEditor> w;

  RuleGroupEditorTest() {
    s.home = home.path();
    fs::create_directories(s.home / "zemo");
    fs::copy_file(KVT_TEST_DATA "/conditions/rule_statistics_archive.cna", s.home / "zemo" / "archivio2.cna");
    // Even numbers get 1 and odd ones 0, so 4 gives 1 and 7 gives 0; zero counts as even.
    for (int n = 0; n <= 55; ++n) s.tables.ParityTable[n] = n % 2 == 0 ? 1 : 0;
    for (int i = 1; i <= 11; ++i)
      for (int k = 1; k <= 5; ++k) s.conditions.ParityPatterns(i, k) = 2;
    // In id order these appear in the grids as "Segni Pari", "Segni Dispari", "Numero di Cifre"
    // and "Somma Totale". The row numbers in the tests follow from this list minus the members of
    // the group shown.
    for (int id : {1, 3, 110, 111}) s.conditions.ConditionActive[id] = 1;
    // "Segni Pari" accepts 1..3, "Somma Totale" 100..180 and 15.
    for (int v = 1; v <= 3; ++v) s.conditions.ConditionCellState(1, v) = 1;
    for (int v = 100; v <= 180; ++v) s.conditions.SumTable(1, v) = 1;
    // Marked 2 (recovery) rather than 1, yet it still satisfies the condition: the statistics
    // tests count the draw with sum 15 as passing.
    s.conditions.SumTable(1, 15) = 2;
  }
  ~RuleGroupEditorTest() override {
    w.reset();
    fs::remove_all(s.home);
  }
  // A failed ASSERT here returns only from this helper; the calling test carries on.
  void Open(RuleGroupKind kind) {
    w = std::make_unique<RuleGroupEditor>(kind, s, services);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  void Press(int button) { QTest::mouseClick(w->ComTogAgg(button), Qt::LeftButton); }
  // The user picks an item of a range box.
  void Choose(QComboBox* box, const QString& item) {
    // The focus events are sent directly, so the box receives both of them around the change even
    // if the window system does not move the focus. setCurrentIndex emits currentIndexChanged but
    // not activated.
    box->setFocus();
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(box, &in);
    // The default match is exact, so the leading space counts: the CombTra and Combo1 entries have
    // one (" 7"), the CombTraL entries do not ("5").
    const int i = box->findText(item);
    ASSERT_GE(i, 0) << item.toStdString();
    box->setCurrentIndex(i);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(box, &out);
  }
  QStringList Items(QComboBox* box) {
    QStringList l;
    for (int i = 0; i < box->count(); ++i) l << box->itemText(i);
    return l;
  }
};

}  // namespace

TEST_F(RuleGroupEditorTest, LinkListsAndMovesKeepTheTablesInStep) {
  // A member sits in the slot of its own id: group first, then condition id, with the id again as
  // the value and 0 for no member.
  s.rules.LinkMembers(1, 3) = 3;
  // The first index picks the bound, 0 for the lower and 1 for the upper; the second is the link.
  s.rules.LinkErrorRange(1, 1) = 1;
  Open(RuleGroupKind::Links);
  EXPECT_EQ(w->windowTitle(), "Link:");
  FlexGrid* in = w->MSFLink1();
  FlexGrid* members = w->MSFLink2();
  EXPECT_EQ(in->TextMatrix(0, 0), "Condizioni in Gioco");
  EXPECT_EQ(in->TextMatrix(1, 0), "Segni Pari");
  EXPECT_EQ(in->TextMatrix(1, 1), " 1");
  EXPECT_EQ(in->TextMatrix(2, 0), "Numero di Cifre");
  EXPECT_EQ(in->TextMatrix(3, 0), "Somma Totale");
  EXPECT_EQ(members->TextMatrix(0, 0), "Link N°  1");
  EXPECT_EQ(members->TextMatrix(1, 0), "Segni Dispari");
  EXPECT_EQ(w->Frame1(1)->title(), "Condizioni Inserite nella Link  1");
  EXPECT_EQ(w->Label1(0)->text(), "Numero = 1");
  // The error range runs from 0 to the number of members: one member gives 0 and 1, and the move
  // below adds 2.
  EXPECT_EQ(Items(w->Combo1(0)), (QStringList{" 0", " 1"}));
  EXPECT_EQ(w->CombTra(1)->count(), 2001);
  EXPECT_EQ(w->CombTraL(1)->count(), 16);

  in->setFocus();
  in->SetRow(1);
  Press(0);  // "<>"
  EXPECT_EQ(s.rules.LinkMembers(1, 1), 1);
  EXPECT_EQ(members->TextMatrix(2, 0), "Segni Pari");
  EXPECT_EQ(members->TextMatrix(2, 1), "1");
  EXPECT_EQ(in->TextMatrix(1, 0), "Numero di Cifre");
  // The grid keeps its 201 rows after a move; the later conditions just shift up one row.
  EXPECT_EQ(in->Rows(), 201);
  EXPECT_EQ(w->Frame1(1)->title(), "Condizioni Inserite nella Link  2");
  EXPECT_EQ(Items(w->Combo1(1)), (QStringList{" 0", " 1", " 2"}));

  // Raising "Da" above "A" drags "A" up; both reach the table.
  Choose(w->Combo1(0), " 2");
  EXPECT_EQ(s.rules.LinkErrorRange(0, 1), 2);
  EXPECT_EQ(s.rules.LinkErrorRange(1, 1), 2);
  EXPECT_EQ(w->Combo1(1)->currentText(), " 2");
  Choose(w->CombTra(1), " 7");
  EXPECT_EQ(s.rules.AllLinksErrorsMax, 7);
  EXPECT_EQ(services.recounts, 0);  // the immediate recount was off

  QTest::mouseClick(w->CommOkAnn(1), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  // The tables of which link holds a condition and which links are in use are checked after "OK",
  // which also reports the change once.
  EXPECT_EQ(s.rules.LinkOfCondition[1], 1);
  EXPECT_EQ(s.rules.LinkOfCondition[3], 1);
  EXPECT_EQ(s.rules.LinkInUse[1], 1);
  EXPECT_EQ(services.marked, 1);
}

TEST_F(RuleGroupEditorTest, MovingOutOfTheLinkAndStepping) {
  s.rules.LinkMembers(1, 3) = 3;
  s.rules.LinkMembers(1, 111) = 111;
  s.rules.LinkErrorRange(0, 1) = 2;
  s.rules.LinkErrorRange(1, 1) = 2;
  Open(RuleGroupKind::Links);
  FlexGrid* members = w->MSFLink2();
  // Button 0 moves a condition either way. Having the member list lose the focus last makes it
  // move out of the link; the tests that press it without this event move a condition in.
  members->setFocus();
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(members, &out);  // the button takes the focus from it
  members->SetRow(1);
  Press(0);
  EXPECT_EQ(s.rules.LinkMembers(1, 3), 0);
  EXPECT_EQ(members->TextMatrix(1, 0), "Somma Totale");
  EXPECT_EQ(w->MSFLink1()->TextMatrix(3, 0), "Segni Dispari");  // appended at the end
  EXPECT_EQ(w->MSFLink1()->TextMatrix(3, 1), " 3");
  // With two members the range was 2 to 2. One is left, so both bounds drop to 1.
  EXPECT_EQ(s.rules.LinkErrorRange(0, 1), 1);  // lowered to the member count
  EXPECT_EQ(s.rules.LinkErrorRange(1, 1), 1);

  Press(4);  // "Ordina": back in id order
  EXPECT_EQ(w->MSFLink1()->TextMatrix(2, 0), "Segni Dispari");

  Press(1);  // "--" at link 1 does nothing
  EXPECT_EQ(w->ShownGroup(), 1);
  Press(2);
  EXPECT_EQ(w->ShownGroup(), 2);
  EXPECT_EQ(w->LabLinkNum()->text(), " 2");
  EXPECT_EQ(w->MSFLink2()->TextMatrix(1, 0), "");
  // Link 2 is already empty, so the step forward stops there instead of reaching link 3.
  Press(2);  // an empty link: no further
  EXPECT_EQ(w->ShownGroup(), 2);
  Press(1);
  EXPECT_EQ(w->ShownGroup(), 1);
}

TEST_F(RuleGroupEditorTest, OpeningCompactsLinksAndAnnullaPutsThemBack) {
  s.rules.LinkMembers(1, 1) = 1;
  // Condition 5 is not among the active ids, so link 2 counts as empty at opening. Link 3 then
  // moves down to 2 and takes its error range along.
  s.rules.LinkMembers(2, 5) = 5;  // out of play
  s.rules.LinkMembers(3, 3) = 3;
  s.rules.LinkErrorRange(0, 3) = 1;
  s.rules.LinkErrorRange(1, 3) = 1;
  s.rules.WrongLinksMax = 2;
  Open(RuleGroupKind::Links);
  EXPECT_EQ(s.rules.LinkMembers(2, 3), 3);
  EXPECT_EQ(s.rules.LinkMembers(3, 3), 0);
  EXPECT_EQ(s.rules.LinkErrorRange(1, 2), 1);
  Choose(w->CombTraL(1), "5");
  EXPECT_EQ(s.rules.WrongLinksMax, 5);

  // "Elimina Link" on link 1 brings the old link 2 into view as link 1.
  Press(3);
  EXPECT_EQ(w->MSFLink2()->TextMatrix(1, 0), "Segni Dispari");
  EXPECT_EQ(s.rules.LinkMembers(1, 3), 3);

  QTest::mouseClick(w->CommOkAnn(0), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  // "Annulla" returns to the tables as they were before opening, not to the compacted ones: the
  // gap and the idle member 5 are back. The index is rebuilt from them, so condition 3 belongs to
  // link 3 again, and no change is reported.
  EXPECT_EQ(s.rules.LinkMembers(1, 1), 1);
  EXPECT_EQ(s.rules.LinkMembers(2, 5), 5);
  EXPECT_EQ(s.rules.LinkMembers(3, 3), 3);
  EXPECT_EQ(s.rules.LinkErrorRange(1, 3), 1);
  EXPECT_EQ(s.rules.LinkOfCondition[3], 3);
  EXPECT_EQ(s.rules.WrongLinksMax, 2);
  EXPECT_EQ(services.marked, 0);
}

// A range loaded from outside its box's list shows as it is.
TEST_F(RuleGroupEditorTest, ARangeOutsideItsListStillShows) {
  s.rules.LinkMembers(1, 1) = 1;
  s.rules.AllLinksErrorsMin = 2500;
  s.rules.AllLinksErrorsMax = 3000;
  s.rules.WrongLinksMin = -3;
  s.rules.WrongLinksMax = 4;
  Open(RuleGroupKind::Links);
  const std::pair<QComboBox*, QString> shown[] = {
      {w->CombTra(0), " 2500"}, {w->CombTra(1), " 3000"}, {w->CombTraL(0), "-3"}, {w->CombTraL(1), "4"}};
  for (const auto& [box, text] : shown) {
    // A value missing from the list leaves the box without a current index, and its placeholder
    // text carries the number instead.
    const QString seen = box->currentIndex() < 0 ? box->placeholderText() : box->currentText();
    EXPECT_EQ(seen, text) << box->objectName().toStdString();
  }
}

TEST_F(RuleGroupEditorTest, TheCloseBoxKeepsTheOverallRanges) {
  s.rules.LinkMembers(1, 1) = 1;
  // With the immediate recount on, the development panel is shown, and an edit that changes a
  // value starts a run at once.
  s.system.ImmediateRecount = 1;
  Open(RuleGroupKind::Links);
  EXPECT_TRUE(w->FramSviluppo()->isVisible());
  Choose(w->CombTraL(1), "4");
  EXPECT_EQ(services.recounts, 1);
  EXPECT_EQ(services.lastOwner, 15);
  Choose(w->CombTraL(1), "4");  // the same numbers again: no recount
  EXPECT_EQ(services.recounts, 1);
  w->MSFLink1()->SetRow(1);
  Press(0);
  EXPECT_EQ(services.recounts, 2);
  EXPECT_EQ(s.rules.LinkOfCondition[3], 1);  // rebuilt before the run

  services.running = true;
  w->close();
  EXPECT_TRUE(w->isVisible());  // refused during a run
  services.running = false;
  w->close();
  EXPECT_FALSE(w->isVisible());
  // Closing by the window's box undoes the member moves but keeps the overall ranges, whereas
  // "Annulla" restores those too.
  EXPECT_EQ(s.rules.WrongLinksMax, 4);
  EXPECT_EQ(s.rules.LinkMembers(1, 3), 0);
  EXPECT_EQ(s.rules.LinkOfCondition[3], 0);
  EXPECT_EQ(services.givenBack, 1);
}

TEST_F(RuleGroupEditorTest, LinkStatisticsOverTheWorkingArchive) {
  s.rules.LinkMembers(1, 1) = 1;
  Open(RuleGroupKind::Links);
  // Row r holds the percentage of draws on which exactly r members fail, starting from row 0. The
  // archive has five lines, so each is worth 20 percent.
  EXPECT_EQ(w->MSFColFilRis()->Rows(), 201);
  EXPECT_EQ(w->MSFColFilRis()->TextMatrix(7, 0), "7");
  EXPECT_FALSE(w->ComTogAgg(6)->isVisible());
  Press(5);
  EXPECT_TRUE(w->StatisticsShown());
  EXPECT_TRUE(w->Frame1(4)->isVisible());
  EXPECT_TRUE(w->ComTogAgg(6)->isVisible());
  // "Segni Pari" accepts 1..3: draws 1 and 4 pass, 2 and 3 and the damaged line fail.
  EXPECT_EQ(w->MSFColFilRis()->TextMatrix(0, 1), "40,00");
  EXPECT_EQ(w->MSFColFilRis()->TextMatrix(1, 1), "60,00");
  EXPECT_EQ(w->MSFColFilRis()->TextMatrix(2, 1), "0,00");
  // Moving a second member in refreshes them.
  w->MSFLink1()->SetRow(3);  // "Somma Totale"
  ASSERT_EQ(w->MSFLink1()->TextMatrix(3, 0), "Somma Totale");
  Press(0);
  // Draws 1 (sum 15, a recovery cell) and 4 satisfy both; the others fail both.
  EXPECT_EQ(w->MSFColFilRis()->TextMatrix(0, 1), "40,00");
  EXPECT_EQ(w->MSFColFilRis()->TextMatrix(1, 1), "0,00");
  EXPECT_EQ(w->MSFColFilRis()->TextMatrix(2, 1), "60,00");
  Press(5);
  EXPECT_FALSE(w->Frame1(4)->isVisible());
}

TEST_F(RuleGroupEditorTest, RightClickOpensTheConditionsEditor) {
  Open(RuleGroupKind::Links);
  FlexGrid* in = w->MSFLink1();
  ASSERT_EQ(in->TextMatrix(3, 0), "Numero di Cifre");
  const QPoint at = in->visualRect(in->model()->index(3, 0)).center();
  QTest::mouseClick(in->viewport(), Qt::RightButton, {}, at);
  EXPECT_EQ(services.openedEditor, "CondizCifree");
  // The editor is handed 1, not 110, the id under which the tables hold this condition.
  EXPECT_EQ(services.handedId, 1);
  services.openedEditor.clear();
  services.running = true;
  QTest::mouseClick(in->viewport(), Qt::RightButton, {}, at);
  EXPECT_EQ(services.openedEditor, "");
}

TEST_F(RuleGroupEditorTest, PointsQuadroOffersTheTotalsItsMembersAllow) {
  s.rules.PointQuadroMembers(1, 1) = 1;
  s.rules.PointQuadroMembers(1, 111) = 111;
  // 0 to 300 is wider than the members allow. Opening narrows the stored range itself to 16 to
  // 183, not just the boxes.
  s.rules.PointQuadroRange(0, 1) = 0;
  s.rules.PointQuadroRange(1, 1) = 300;
  s.rules.WrongPointQuadriMax = 1;
  Open(RuleGroupKind::Points);
  EXPECT_EQ(w->windowTitle(), "Punti tra Condizioni:");
  EXPECT_EQ(w->MSFLink2()->TextMatrix(0, 0), "Quadro N°  1");
  EXPECT_EQ(w->Frame1(1)->title(), "Condizioni Inserite nel Quadro:  2");
  // Least 1 + 15, greatest 3 + 180.
  EXPECT_EQ(w->Combo1(0)->itemText(0), " 16");
  EXPECT_EQ(w->Combo1(0)->itemText(w->Combo1(0)->count() - 1), " 183");
  EXPECT_EQ(s.rules.PointQuadroRange(0, 1), 16);
  EXPECT_EQ(s.rules.PointQuadroRange(1, 1), 183);
  EXPECT_EQ(w->MSFColFilRis()->Rows(), 3001);

  Press(5);
  // Draw 1: 2 even + 15; draw 4: 3 even + 160; 2, 3 and the damaged line fail.
  EXPECT_EQ(w->MSFColFilRis()->TextMatrix(17, 1), "20,00");
  EXPECT_EQ(w->MSFColFilRis()->TextMatrix(163, 1), "20,00");
  EXPECT_EQ(w->MSFColFilRis()->TextMatrix(16, 1), " 0");
  EXPECT_EQ(w->LabSt()->text(), "Condizioni Sbagliate= 60,00%");

  w->MSFLink2()->setFocus();
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(w->MSFLink2(), &out);
  w->MSFLink2()->SetRow(2);  // "Somma Totale" out
  Press(0);
  EXPECT_EQ(w->Frame1(1)->title(), "Condizioni Inserite nel quadro  1");
  EXPECT_EQ(Items(w->Combo1(1)), (QStringList{" 1", " 2", " 3"}));
  // Only "Segni Pari" is left, with totals 1 to 3. Both old bounds, 16 and 183, lie above that and
  // end at 3.
  EXPECT_EQ(s.rules.PointQuadroRange(0, 1), 3);  // clamped to the new totals
  EXPECT_EQ(s.rules.PointQuadroRange(1, 1), 3);
  EXPECT_EQ(w->MSFColFilRis()->TextMatrix(2, 1), "20,00");
  Choose(w->CombTraL(0), "2");  // raises the upper bound with it
  EXPECT_EQ(s.rules.WrongPointQuadriMin, 2);
  EXPECT_EQ(s.rules.WrongPointQuadriMax, 2);

  QTest::mouseClick(w->CommOkAnn(0), Qt::LeftButton);
  EXPECT_EQ(s.rules.PointQuadroMembers(1, 111), 111);
  // The range returns as first stored, before the narrowing at opening.
  EXPECT_EQ(s.rules.PointQuadroRange(1, 1), 300);
  EXPECT_EQ(s.rules.PointConditionUsed[111], 1);
  EXPECT_EQ(s.rules.PointQuadroInUse[1], 1);
  EXPECT_EQ(s.rules.WrongPointQuadriMax, 1);
}

TEST_F(RuleGroupEditorTest, PointsOkRebuildsTheIndexAndReportsTheChange) {
  Open(RuleGroupKind::Points);
  EXPECT_EQ(w->Combo1(0)->count(), 1);  // an empty quadro offers only 0
  w->MSFLink1()->SetRow(1);
  Press(0);
  EXPECT_EQ(s.rules.PointQuadroMembers(1, 1), 1);
  QTest::mouseClick(w->CommOkAnn(1), Qt::LeftButton);
  EXPECT_EQ(s.rules.PointConditionUsed[1], 1);
  EXPECT_EQ(s.rules.PointQuadroInUse[1], 1);
  EXPECT_EQ(services.marked, 1);
  // The empty quadro's range was 0 to 0; the new member scores at least 1, so the lower bound
  // rises to 1.
  EXPECT_EQ(s.rules.PointQuadroRange(0, 1), 1);
}

// The range frame's rows stand inside its frame, below its caption: before,
// "Numero = 1" of the points editor stood across the frame's top line.
TEST_F(RuleGroupEditorTest, TheRangeFramesRowsStandBelowItsCaption) {
  for (RuleGroupKind kind : {RuleGroupKind::Links, RuleGroupKind::Points}) {
    Open(kind);
    SCOPED_TRACE(w->windowTitle().toStdString());
    auto* frame = w->findChild<QGroupBox*>("Frame3_0");
    ASSERT_NE(frame, nullptr);
    // For a group box the contents rectangle leaves out the caption, so its top is the highest a
    // row may start.
    const QRect inside = frame->contentsRect();
    // Direct children only, because geometry() is relative to the parent and deeper widgets would
    // be measured from another origin.
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Rows that this kind of editor hides are not on screen, so their position does not matter.
      if (!child->isVisibleTo(frame)) continue;
      const auto* label = qobject_cast<QLabel*>(child);
      SCOPED_TRACE(label ? label->text().toStdString() : child->metaObject()->className());
      EXPECT_GE(child->geometry().top(), inside.top());
      EXPECT_LE(child->geometry().bottom(), frame->rect().bottom());
    }
    // Below it, the frame of the conditions starts where the range frame ends.
    auto* below = w->findChild<QGroupBox*>("Frame1_0");
    ASSERT_NE(below, nullptr);
    EXPECT_LE(frame->geometry().bottom(), below->geometry().top());
    EXPECT_LE(below->geometry().bottom(), w->findChild<QPushButton*>("CommOkAnn0")->geometry().top());
  }
}
