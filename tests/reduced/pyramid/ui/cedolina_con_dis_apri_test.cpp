/*
 * Drives the dialog that lists saved pyramid schemes, previews the selected one, and opens or
 * deletes it. Each test writes real scheme files into the "piramide" folder first and opens the
 * dialog afterwards, because the list is taken at opening and does not follow later changes on
 * disk. Moving the grid's row redraws the preview and the caption. The outcome is read from
 * Chosen() and s_.reduced.ReducedKey, while DeleteHooks supplies the answers to the deletion
 * question.
 */
#include "reduced/pyramid/ui/cedolina_con_dis_apri.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../../../system/system_fixture.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "reduced/pyramid/pyramid_scheme.h"

namespace kvt::testing {
namespace {

// Answers the platform's Yes/No box from a queue and keeps each title, so a test can check both
// what was asked and how often.
class DeleteHooks : public RecordingHooks {
 public:
  std::deque<int> platformAnswers;  // 6 Yes, 7 No
  std::vector<std::string> questions;
  int ShowPlatformMessage(int, const std::string& title, const std::string&) override {
    questions.push_back(title);
    // With nothing queued the reply is No, so a question a test did not plan for deletes nothing.
    if (platformAnswers.empty()) return 7;
    const int a = platformAnswers.front();
    platformAnswers.pop_front();
    return a;
  }
};

class CedolinaConDisApriTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    // Has to follow the base set-up and point to this class's own hooks; otherwise the queued
    // answers would never be asked for.
    s_.hooks = &hooks_;
    std::filesystem::create_directories(File("piramide"));
  }
  // A scheme whose cells 1..states.size() have the given states and
  // captions "c<k>", and whose first cell of row 3 stands at `left19`.
  void Scheme(const std::string& file, std::vector<int> states, double inPlay = 255, float left19 = 8.47f) {
    PyramidScheme p;
    for (std::size_t k = 0; k < states.size(); ++k) {
      // The list counts from 0 and the cells from 1, so states[0] belongs to cell 1. Cells past
      // the end of the list keep the scheme's default.
      p.states[k + 1] = static_cast<std::uint8_t>(states[k]);
      p.captions[k + 1] = "c" + std::to_string(k + 1);
    }
    for (int k = 1; k <= 81; ++k) p.lefts[static_cast<std::size_t>(k)] = 8.47f;
    // Comes after the loop that gives every cell the same left edge, or that loop would overwrite
    // it.
    p.lefts[19] = left19;
    p.inPlayColour = inPlay;
    // A failed ASSERT leaves this helper only; the calling test goes on after it.
    ASSERT_EQ(WritePyramidSchemeFile(File("piramide") / file, p), WriteResult::Ok);
  }
  // The dialog is shown without a modal loop, so the test can go on driving it; the caller owns
  // it.
  std::unique_ptr<CedolinaConDisApri> Open() {
    auto d = std::make_unique<CedolinaConDisApri>(s_);
    d->show();
    return d;
  }
  static std::string Cell(CedolinaConDisApri& d, int row, int col) {
    return d.Grid()->TextMatrix(row, col).toStdString();
  }
  // A cell's colour is its label's text colour, turned into the same Long form that the scheme
  // file stores.
  static std::int32_t Colour(QLabel* l) { return LongFromColor(l->palette().color(QPalette::WindowText)); }
  // Sets the row first and then returns to column 1, which holds the scheme's name.
  static void GoTo(CedolinaConDisApri& d, int row) {
    d.Grid()->SetRow(row);
    d.Grid()->SetCol(1);
  }

  // Hides the base fixture's hooks_, so the tests here read messages and questions from the same
  // object the dialog uses.
  DeleteHooks hooks_;
};

TEST_F(CedolinaConDisApriTest, ListsInNameOrderAndOpensTheChosenRow) {
  Scheme("Mio.PSC", std::vector<int>(21, 1));
  {
    std::vector<int> st(21, 1);
    st[0] = st[1] = 2;
    Scheme("abc.psc", st);
  }
  auto d = Open();
  // Two schemes make two rows: there is no heading row, and row 0 already holds a scheme.
  ASSERT_EQ(d->Grid()->Rows(), 2);
  EXPECT_EQ(Cell(*d, 0, 0), "Schema Piramidi");
  EXPECT_EQ(Cell(*d, 0, 1), "abc");
  // The 21 counts the fixed cells too: 19 in play and 2 fixed.
  EXPECT_EQ(Cell(*d, 0, 2), "Numeri: 21   Fisse 2");
  // The file is "Mio.PSC": the extension is accepted in capitals, and the name is listed in small
  // letters without it.
  EXPECT_EQ(Cell(*d, 1, 1), "mio");
  EXPECT_EQ(d->Text1()->text(), "abc");
  EXPECT_EQ(d->windowTitle(), "Apri Sistema   = abc.psc");
  // From column 2 the open command still names the row.
  GoTo(*d, 1);
  d->Grid()->SetCol(2);
  d->OpenCurrent();
  EXPECT_EQ(d->Chosen(), "mio");
  EXPECT_EQ(s_.reduced.ReducedKey, "mio");

  // A typed key on the list opens at once, an arrow only moves; "Annulla"
  // hands back nothing.
  auto k = Open();
  QTest::keyClick(k->Grid(), Qt::Key_Down);
  EXPECT_TRUE(k->isVisible());
  QTest::keyClick(k->Grid(), Qt::Key_A);
  EXPECT_FALSE(k->isVisible());
  // The name is not pinned down here, only that a typed key closes the dialog with a choice made.
  EXPECT_FALSE(k->Chosen().empty());
  auto c = Open();
  GoTo(*c, 1);
  c->ComChiudi()->click();
  EXPECT_EQ(c->Chosen(), "");
  // The key still held a name from the earlier openings, so closing without a choice must actively
  // clear it.
  EXPECT_EQ(s_.reduced.ReducedKey, "");
}

TEST_F(CedolinaConDisApriTest, PreviewColoursCaptionsAndRowShift) {
  Scheme("a.psc", {0, 1, 2, 1}, 255, 1.97f);
  Scheme("b.psc", {2, 0, 1, 2}, 4000, 8.47f);
  Scheme("c.psc", {1, 1, 1, 1}, 255, 180.0f);
  Scheme("d.psc", {1, 1, 1, 3});  // a state no cell has: damaged
  auto d = Open();
  // The shift is a fixed 150 twips, not a distance worked out from the file's left edge.
  const int shift = TwipsToPixelsX(150);
  EXPECT_EQ(Colour(d->LabNumeri(1)), RgbLong(255, 255, 255));
  EXPECT_EQ(Colour(d->LabNumeri(2)), 255);
  EXPECT_EQ(Colour(d->LabNumeri(3)), kPyramidFixedColour);
  EXPECT_EQ(d->LabNumeri(2)->text(), "c2");
  EXPECT_EQ(d->LabNumeri(19)->x(), d->HomeLeft(19) - shift);  // 1.97: row 3 moved
  EXPECT_EQ(d->LabNumeri(27)->x(), d->HomeLeft(27) - shift);
  // Cell 10 begins row 2, whose left edge is 8.47 in the file, so it must not move along with row
  // 3.
  EXPECT_EQ(d->LabNumeri(10)->x(), d->HomeLeft(10));
  GoTo(*d, 1);
  EXPECT_EQ(d->windowTitle(), "Apri Sistema   = b.psc");
  EXPECT_EQ(Colour(d->LabNumeri(1)), kPyramidFixedColour);
  EXPECT_EQ(Colour(d->LabNumeri(3)), 4000);
  EXPECT_EQ(Colour(d->LabNumeri(4)), kPyramidFixedColour);
  EXPECT_EQ(d->LabNumeri(19)->x(), d->HomeLeft(19));  // 8.47 stays
  GoTo(*d, 2);
  // 180 moves the row by the same step as 1.97 did: the stored edge decides whether the row
  // shifts, not how far.
  EXPECT_EQ(d->LabNumeri(19)->x(), d->HomeLeft(19) - shift);  // 180 moves it
  // A damaged scheme is listed as such, with no counts, and nothing of it is
  // drawn: the cells stand empty and in place.
  EXPECT_EQ(Cell(*d, 3, 2), "Non leggibile");
  GoTo(*d, 3);
  for (int k : {1, 4, 19})
    EXPECT_EQ(d->LabNumeri(k)->text(), "0") << k;
  EXPECT_EQ(Colour(d->LabNumeri(1)), RgbLong(255, 255, 255));
  // The scheme shown before had row 3 shifted, so this also proves that the preview puts the row
  // back.
  EXPECT_EQ(d->LabNumeri(19)->x(), d->HomeLeft(19));
}

TEST_F(CedolinaConDisApriTest, DeletingAsksRemovesAndEmptiesTheLastRow) {
  Scheme("a.psc", {1});
  Scheme("b.psc", {1, 1});
  Scheme("c.psc", {1, 1, 1});
  auto d = Open();
  // "No": nothing changes, no sound.
  d->DeleteCurrent();
  EXPECT_EQ(hooks_.questions, std::vector<std::string>{"Eliminare il sistema  = a"});
  EXPECT_TRUE(std::filesystem::exists(File("piramide/a.psc")));
  EXPECT_EQ(hooks_.recycleSounds, 0);
  EXPECT_EQ(d->Grid()->Rows(), 3);

  GoTo(*d, 1);
  // One Yes for each of the three deletions that follow.
  hooks_.platformAnswers = {6, 6, 6};
  d->DeleteCurrent();
  EXPECT_FALSE(std::filesystem::exists(File("piramide/b.psc")));
  ASSERT_EQ(d->Grid()->Rows(), 2);
  EXPECT_EQ(d->Text1()->text(), "c");  // the row that took its place, previewed
  EXPECT_EQ(d->windowTitle(), "Apri Sistema   = c.psc");
  d->DeleteCurrent();
  // Row 1 was the last one, so the selection falls back to row 0 and the next deletion takes "a".
  ASSERT_EQ(d->Grid()->Rows(), 1);
  d->DeleteCurrent();
  EXPECT_FALSE(std::filesystem::exists(File("piramide/a.psc")));
  // The grid never drops to zero rows: removing the last scheme blanks its row instead.
  ASSERT_EQ(d->Grid()->Rows(), 1);
  EXPECT_EQ(Cell(*d, 0, 1), "");
  EXPECT_EQ(Cell(*d, 0, 2), "");
  // On the emptied row: no question, only the sound.
  const auto asked = hooks_.questions.size();
  d->DeleteCurrent();
  EXPECT_EQ(hooks_.questions.size(), asked);
  // Three deletions and the call on the emptied row make four; the "No" at the start made no
  // sound.
  EXPECT_EQ(hooks_.recycleSounds, 4);
}

TEST_F(CedolinaConDisApriTest, AFailedDeletionIsToldAndKeepsTheRow) {
  Scheme("a.psc", {1});
  Scheme("b.psc", {1});
  auto d = Open();
  // The list still shows "a", so the confirmed deletion finds no file to remove.
  std::filesystem::remove(File("piramide/a.psc"));  // gone behind the list's back
  hooks_.platformAnswers = {6};
  d->DeleteCurrent();
  ASSERT_EQ(hooks_.messages.size(), 1u);
  EXPECT_EQ(hooks_.messages[0].caption, "Eliminazione non riuscita:");
  EXPECT_EQ(d->Grid()->Rows(), 2);
  EXPECT_EQ(Cell(*d, 0, 1), "a");
}

TEST_F(CedolinaConDisApriTest, AnEmptyOrMissingFolderListsOneEmptyRow) {
  // remove() takes away an empty folder, which this still is because no scheme was written.
  std::filesystem::remove(File("piramide"));
  auto d = Open();
  EXPECT_EQ(d->Grid()->Rows(), 1);
  EXPECT_EQ(Cell(*d, 0, 1), "");
  d->OpenCurrent();
  // Opening the empty row yields no name, the same result as leaving without a choice.
  EXPECT_EQ(d->Chosen(), "");
}

}  // namespace
}  // namespace kvt::testing
