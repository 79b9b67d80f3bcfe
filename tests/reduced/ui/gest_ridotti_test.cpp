/*
 * Drives the GestRidotti window through its grids, buttons and keys. A prediction entered on the
 * number grid sets SystemOriginTag and filters the catalogue; choosing a row puts its entry in
 * ReducedKey, and the commands then load that table. Adopting replaces the current system and
 * closes the window, while the slip print and the views only borrow the column store and give it
 * back. The windows it would open are replaced by callbacks that note what the program state held
 * at that moment, since it is restored before the click returns.
 */
#include "reduced/ui/gest_ridotti.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <set>

#include "../../support/focus_keys.h"
#include "../../support/wait_for.h"
#include "../../system/system_fixture.h"
#include "core/safe_file.h"
#include "core/scoped_hook.h"
#include "printing/receipt_content.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt::testing {
namespace {

// The tests count on these lines: ten in all, three of width 5 for N10F0 and for N10F2, one for
// N10F3, none for N12F0. Adding or removing one changes the expected lists.
constexpr const char* kCatalogue =
    "R5N07F0G35V01      1\r\n"
    "O5N07F0G44V01      9\r\n"
    "R5N10F0G35V01      2\r\n"
    "R5N10F0G45V01     14\r\n"
    "O5N10F0G23V01      4\r\n"
    "R5N10F2G35V01      3\r\n"
    "R4N10F2G34V01      9\r\n"
    "O5N10F2G44V01     17\r\n"
    "R5N10F2G45V01      8\r\n"
    "R5N10F3G45V01      5\r\n";

class GestRidottiTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    for (const char* f : {"zemo", "giocate", "ridotti"}) std::filesystem::create_directories(File(f));
    Write(File("zemo/nomir.rid"), kCatalogue);
    // The contest number picks the files C123.txt and c123.cna in giocate.
    s_.system.ContestNumber = 123;
    for (int n = 0; n <= 55; ++n) s_.tables.CombinationCounts[n] = n;
  }
  // Prepare files and state before calling this, as the window reads the play counter and the
  // prediction when it opens. The callbacks point to the fixture, which outlives a window held by
  // a test.
  std::unique_ptr<GestRidotti> Open() {
    GestRidottiLinks links;
    // A command whose window is not named in available_ stays disabled.
    links.windowAvailable = [this](std::string_view name) { return available_.count(std::string(name)) > 0; };
    links.openWindow = [this](std::string_view name) {
      opened_.push_back(std::string(name));
      Seen();
      if (name == "ImpostaStampa") {
        // What the receipt would read.
        const auto slip = File("giocate/cedolina.txt");
        // Copied now, because a later print or the closing of the window changes the file.
        seenSlip_ = std::filesystem::exists(slip) ? Read(slip) : "";
      }
      // This tag is how the print window reports a confirmed print. If it is left unset the print
      // counts as cancelled and no play is recorded.
      if (name == "ImpostaStampa" && printConfirmed_) s_.system.SystemOriginTag = "Stampato";
      return true;
    };
    links.openListingColumnsOnly = [this] {
      opened_.push_back("StampaTab");
      Seen();
    };
    links.openReducedScrutiny = [this] {
      opened_.push_back("spoglio");
      Seen();
    };
    // The value stays -1 until the callback runs, so no adoption can be told from a reduced (0) or
    // an orthogonal (1) one.
    links.adoptedOnBoard = [this](bool orthogonal) { boardOrthogonal_ = orthogonal ? 1 : 0; };
    auto w = std::make_unique<GestRidotti>(s_, std::move(links));
    w->show();
    return w;
  }
  // What the opened window saw of the system.
  void Seen() {
    seenName_ = s_.system.CurrentSystemName;
    seenColumns_ = s_.columns.StoredColumnCount;
    seenFixed_ = s_.system.PredictionFixedCount;
    seenTag_ = s_.system.SystemOriginTag;
  }
  // Clears the window, then puts 1 to inPlay in play with the left button and makes the numbers
  // from 20 on fixed with the right. Number n lies at row (n - 1) / 10 and column (n - 1) % 10, so
  // 20 is row 1, column 9. Keep inPlay below 20, or the two ranges overlap, and fixed at 4 or
  // less, as the window refuses a fifth.
  void SetWindowPrediction(GestRidotti& w, int inPlay, int fixed) {
    w.CommCanc_Click();
    for (int n = 1; n <= inPlay; ++n) w.NumberGridClick((n - 1) / 10, (n - 1) % 10, 1);
    for (int n = 20; n < 20 + fixed; ++n) w.NumberGridClick((n - 1) / 10, (n - 1) % 10, 2);
  }
  // Column 5 holds the full catalogue entry; row 0 is the heading.
  std::vector<std::string> ListedEntries(GestRidotti& w) {
    std::vector<std::string> out;
    for (int r = 1; r <= w.ListedRows(); ++r) out.push_back(w.MSFGestioneS()->TextMatrix(r, 5).toStdString());
    return out;
  }
  // Finds a row by its entry, so a test does not depend on the order of the list; -1 if it is not
  // listed.
  int RowOf(GestRidotti& w, const std::string& entry) {
    for (int r = 1; r <= w.ListedRows(); ++r)
      if (w.MSFGestioneS()->TextMatrix(r, 5).toStdString() == entry) return r;
    return -1;
  }

  std::set<std::string> available_ = {"ImpostaStampa", "StampaTab", "Comfronto2", "spoglio"};
  std::vector<std::string> opened_;
  bool printConfirmed_ = true;
  int boardOrthogonal_ = -1;
  std::string seenName_, seenTag_, seenSlip_;
  Long seenColumns_ = -1, seenFixed_ = -1;
};

TEST_F(GestRidottiTest, PlayNumberFromTheCounterFile) {
  Write(File("giocate/C123.txt"), "12\r\n");
  auto w = Open();
  EXPECT_EQ(w->windowTitle(), "Ridotti Immediati:");
  EXPECT_EQ(w->LabNome()->text(), "N13");
  EXPECT_EQ(w->PlayName(), "N13");
  w->HScrNome()->setValue(40);
  EXPECT_EQ(w->LabNome()->text(), "N40");
  // The window goes before the counter file changes, so the next one has to read the number
  // afresh.
  w.reset();
  std::filesystem::remove(File("giocate/C123.txt"));
  EXPECT_EQ(Open()->LabNome()->text(), "N2");
  Write(File("giocate/C123.txt"), "32759");
  EXPECT_EQ(Open()->LabNome()->text(), "N1");
}

TEST_F(GestRidottiTest, ListFollowsThePredictionAndSorts) {
  auto w = Open();
  // An empty prediction lists the whole catalogue, every command off.
  EXPECT_EQ(w->ListedRows(), 10);
  EXPECT_FALSE(w->MatchFound());
  EXPECT_FALSE(w->CommApri(0)->isEnabled());
  EXPECT_FALSE(w->CommApri(1)->isEnabled());
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(w->ComTabulato(i)->isEnabled());

  SetWindowPrediction(*w, 10, 2);
  EXPECT_EQ(w->Frame1()->title(), "Pronostico    10 + 2 Fisse");
  // Entering a prediction already writes the tag that loading later compares with the chosen
  // entry.
  EXPECT_EQ(s_.system.SystemOriginTag, "N10F2");
  // R4N10F2G34V01 matches the prediction but has width 4, so it is not listed.
  EXPECT_EQ(ListedEntries(*w), (std::vector<std::string>{"R5N10F2G35V01      3", "O5N10F2G44V01     17",
                                                          "R5N10F2G45V01      8"}));
  EXPECT_TRUE(w->CommApri(0)->isEnabled());
  EXPECT_TRUE(w->CommApri(1)->isEnabled());
  EXPECT_TRUE(w->ComTabulato(0)->isEnabled());
  EXPECT_TRUE(w->ComTabulato(1)->isEnabled());
  EXPECT_FALSE(w->ComTabulato(2)->isEnabled());  // its window is not there
  EXPECT_TRUE(w->ComTabulato(5)->isEnabled());

  // Selecting a row: key, count and cost.
  w->MSFGestioneS()->SetRow(2);
  // The key holds the whole entry with its padding and count, not just the 13 characters of the
  // table name.
  EXPECT_EQ(s_.reduced.ReducedKey, "O5N10F2G44V01     17");
  EXPECT_EQ(w->LabNumCol()->text(), " 17");
  EXPECT_EQ(w->MSFGestioneS()->CellBackColorAt(2, 0), RgbLong(0, 255, 255));
  // A click on columns 5 to 7 ends on column 4.
  w->MSFGestioneS()->SetCol(6);
  EXPECT_EQ(w->MSFGestioneS()->Col(), 4);

  // "N° Colonne": descending, then ascending.
  w->HeadingClick(4);
  // Sorted by value: as text " 8" and " 3" would both come before " 17" in descending order.
  EXPECT_EQ(w->MSFGestioneS()->TextMatrix(1, 4), " 17");
  EXPECT_EQ(w->MSFGestioneS()->TextMatrix(3, 4), " 3");
  w->HeadingClick(4);
  EXPECT_EQ(w->MSFGestioneS()->TextMatrix(1, 4), " 3");
  EXPECT_EQ(w->MSFGestioneS()->TextMatrix(3, 4), " 17");
  // After sorting the selection is on the first row.
  EXPECT_EQ(w->MSFGestioneS()->Row(), 1);

  // No table for twelve numbers in play.
  SetWindowPrediction(*w, 12, 0);
  EXPECT_EQ(w->ListedRows(), 0);
  EXPECT_FALSE(w->CommApri(0)->isEnabled());
}

TEST_F(GestRidottiTest, PredictionEntryByMouseKeysAndRandom) {
  auto w = Open();
  // The number 30 is row 2, column 9, and 31 to 33 start row 3. Four right clicks reach the limit
  // for fixed numbers.
  for (int n : {30, 31, 32, 33}) w->NumberGridClick((n - 1) / 10, (n - 1) % 10, 2);
  EXPECT_EQ(w->Frame1()->title(), "Pronostico    0 + 4 Fisse");
  // A fifth fixed number is refused, by key and by right click.
  w->MSFlexGrid3()->SetRow(0);
  w->MSFlexGrid3()->SetCol(4);
  QTest::keyClick(w->MSFlexGrid3(), Qt::Key_F, Qt::ShiftModifier);
  EXPECT_EQ(w->WindowPrediction()[5], 0);
  EXPECT_EQ(w->MSFlexGrid3()->Col(), 5);  // the key moved on
  w->NumberGridClick(0, 6, 2);
  EXPECT_EQ(w->WindowPrediction()[7], 0);
  // "+" on a fixed number puts it in play.
  w->MSFlexGrid3()->SetRow(2);
  w->MSFlexGrid3()->SetCol(9);
  QTest::keyClick(w->MSFlexGrid3(), '+');
  EXPECT_EQ(w->WindowPrediction()[30], 1);
  // Putting 30 in play takes it out of the fixed count, which falls from 4 to 3 and leaves room
  // for one more.
  EXPECT_EQ(s_.reduced.FixedCount, 3);
  EXPECT_EQ(w->MSFlexGrid3()->CellBackColorAt(2, 9), RgbLong(255, 0, 0));
  // A right click on a fixed number takes it out; a left click toggles.
  w->NumberGridClick(3, 0, 2);
  EXPECT_EQ(w->WindowPrediction()[31], 0);
  w->NumberGridClick(3, 0, 2);
  EXPECT_EQ(w->WindowPrediction()[31], 2);
  w->NumberGridClick(0, 0, 1);
  EXPECT_EQ(w->WindowPrediction()[1], 1);
  w->NumberGridClick(0, 0, 1);
  EXPECT_EQ(w->WindowPrediction()[1], 0);
  // A key on 55 moves to the first filler, where keys change nothing; the
  // last filler goes back to number 1.
  w->MSFlexGrid3()->SetRow(5);
  // Row 5, column 4 is number 55; columns 5 to 9 of that row are fillers without a number.
  w->MSFlexGrid3()->SetCol(4);
  QTest::keyClick(w->MSFlexGrid3(), Qt::Key_Space);
  EXPECT_EQ(w->WindowPrediction()[55], 1);
  EXPECT_EQ(w->MSFlexGrid3()->Col(), 5);
  QTest::keyClick(w->MSFlexGrid3(), Qt::Key_Space);
  EXPECT_EQ(w->MSFlexGrid3()->CellBackColorAt(5, 5), RgbLong(0, 255, 0));
  w->MSFlexGrid3()->SetCol(9);
  QTest::keyClick(w->MSFlexGrid3(), 'x');
  EXPECT_EQ(w->MSFlexGrid3()->Row(), 0);
  EXPECT_EQ(w->MSFlexGrid3()->Col(), 0);

  // The count box: "7", "0" shows 55; a blank empties it; letters are ignored.
  QTest::keyClicks(w->TexNumComp(), "70");
  EXPECT_EQ(w->TexNumComp()->text(), "55");
  EXPECT_EQ(w->RandomCount(), 55);
  QTest::keyClick(w->TexNumComp(), Qt::Key_Space);
  EXPECT_EQ(w->TexNumComp()->text(), "");
  EXPECT_EQ(w->RandomCount(), 0);
  QTest::keyClicks(w->TexNumComp(), "a1b0");
  EXPECT_EQ(w->TexNumComp()->text(), "10");

  // Random 10 with 3 fixed: ten new in play, the same three fixed.
  w->CommComputer()->click();
  int inPlay = 0;
  for (int n = 1; n <= 55; ++n) inPlay += w->WindowPrediction()[n] == 1;
  EXPECT_EQ(inPlay, 10);
  for (int n : {31, 32, 33}) EXPECT_EQ(w->WindowPrediction()[n], 2);
  EXPECT_EQ(ListedEntries(*w), std::vector<std::string>{"R5N10F3G45V01      5"});
  // 53 and 3 fixed: nothing happens.
  const PredictionStates before = w->WindowPrediction();
  w->TexNumComp()->clear();
  // 53 and 3 fixed make 56, more than the 55 numbers there are, so the prediction must stay as it
  // is.
  QTest::keyClicks(w->TexNumComp(), "53");
  w->CommComputer()->click();
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(w->WindowPrediction()[n], before[n]);
}

// By keyboard alone: Enter where no button has the focus presses none (no
// "Cancella:" behind it), Tab reaches the list of tables, and the count box
// lets Tab, Enter and Esc go on.
TEST_F(GestRidottiTest, TheKeyboardReachesTheListAndClearsNothingUnasked) {
  auto w = Open();
  SetWindowPrediction(*w, 10, 0);
  const PredictionStates ten = w->WindowPrediction();
  w->activateWindow();
  // Focus arrives only once the window system has activated the window, so the test waits for it
  // before sending keys.
  ASSERT_TRUE(WaitFor([&] { return w->focusWidget() != nullptr && w->focusWidget()->hasFocus(); }, 5000));
  QWidget* first = w->focusWidget();
  // The focused widget is looked up again for each key, because Down may move the focus.
  for (int i = 0; i < 3; ++i) QTest::keyClick(w->focusWidget(), Qt::Key_Down);
  QTest::keyClick(w->focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(w->isVisible());
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(w->WindowPrediction()[n], ten[n]) << "after Enter on " << first->objectName().toStdString();
  // A default button would take Enter even when the focus is elsewhere.
  for (QPushButton* b : w->findChildren<QPushButton*>()) EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();

  // Tab goes round every part of the window, the list of tables and the
  // count box among them, and back.
  std::vector<QWidget*> round;
  // Stops on coming back to the first widget. The limit of 40 ends the loop if Tab gets caught
  // somewhere, and the check after it then fails.
  for (int i = 0; i < 40 && (round.empty() || w->focusWidget() != round.front()); ++i) {
    round.push_back(w->focusWidget());
    TabFrom(w->focusWidget());
  }
  EXPECT_EQ(w->focusWidget(), round.front());
  EXPECT_NE(std::find(round.begin(), round.end(), w->MSFGestioneS()), round.end());
  EXPECT_NE(std::find(round.begin(), round.end(), w->TexNumComp()), round.end());
  // In the list, Down chooses the next table.
  w->MSFGestioneS()->setFocus();
  ASSERT_TRUE(WaitFor([&] { return w->MSFGestioneS()->hasFocus(); }, 5000));
  w->MSFGestioneS()->SetRow(1);
  QTest::keyClick(w->MSFGestioneS(), Qt::Key_Down);
  EXPECT_EQ(w->MSFGestioneS()->Row(), 2);
  // Moving by keyboard must choose the table just as a click does, or the commands would act on
  // the earlier key.
  EXPECT_EQ(s_.reduced.ReducedKey, w->MSFGestioneS()->TextMatrix(2, 5).toStdString());

  QLineEdit* count = w->TexNumComp();
  count->setFocus();
  ASSERT_TRUE(WaitFor([&] { return count->hasFocus(); }, 5000));
  QTest::keyClicks(count, "7");
  QTest::keyClick(count, Qt::Key_Return);
  EXPECT_EQ(count->text(), "7");
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(w->WindowPrediction()[n], ten[n]);
  TabFrom(count);
  EXPECT_NE(w->focusWidget(), count);
  // With true the focus goes backwards, here from the next widget to the count box.
  TabFrom(w->focusWidget(), true);
  ASSERT_EQ(w->focusWidget(), count);
  // Escape must get past the box and close the window, without clearing the prediction.
  QTest::keyClick(count, Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(w->WindowPrediction()[n], ten[n]);
}

TEST_F(GestRidottiTest, AdoptionReplacesTheSystem) {
  FillStore(12);
  auto w = Open();
  SetWindowPrediction(*w, 10, 0);
  // The scroll bar value goes to the receipt settings at once, and adoption later copies it to
  // QuotaCount.
  w->HScrQuoteS()->setValue(3);
  EXPECT_EQ(w->Quotes()->text(), "3");
  EXPECT_EQ(s_.settings.ReceiptQuotaCount, 3);
  w->MSFGestioneS()->SetRow(RowOf(*w, "R5N10F0G35V01      2"));
  w->CommApri(0)->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(s_.system.SystemOriginTag, "1x");
  EXPECT_EQ(boardOrthogonal_, 0);
  EXPECT_EQ(s_.columns.StoredColumnCount, 2);
  EXPECT_EQ(s_.columns.ColumnsStore(1, 1), 1);
  EXPECT_EQ(s_.columns.ColumnsStore(2, 5), 10);
  EXPECT_EQ(s_.system.QuotaCount, 3);
  EXPECT_EQ(s_.system.SystemTitle, "Ridotto Gar. di 1 '3' con 5 N\u00b0");
  // The window's prediction becomes the system's, including the zeros for 11 to 55.
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(s_.system.Prediction[n], n <= 10 ? 1 : 0);
  // Closing empties the slip text.
  EXPECT_TRUE(std::filesystem::exists(File("giocate/cedolina.txt")));
  EXPECT_EQ(Read(File("giocate/cedolina.txt")), "");
}

TEST_F(GestRidottiTest, IncompatibleRowChangesNothing) {
  FillStore(12);
  auto w = Open();
  SetWindowPrediction(*w, 10, 0);
  // The prediction changes behind the list's back (as a stale row would).
  s_.system.SystemOriginTag = "N09F0";
  w->MSFGestioneS()->SetRow(1);
  w->CommApri(0)->click();
  ASSERT_FALSE(hooks_.messages.empty());
  EXPECT_EQ(hooks_.messages.back().caption, "Ridotto non compatibile:");
  EXPECT_EQ(s_.reduced.ReducedKey, "");
  EXPECT_TRUE(w->isVisible());
  // After a refusal the window stays open and the twelve columns remain, so another row can be
  // chosen.
  EXPECT_EQ(s_.columns.StoredColumnCount, 12);
}

TEST_F(GestRidottiTest, SlipPrintRecordsThePlayAndKeepsTheSystem) {
  FillStore(12);
  // Number 50, the title and the name differ from what the print uses, so the last checks show
  // that each was put back.
  s_.system.Prediction[50] = 1;
  s_.system.SystemTitle = "corrente";
  s_.system.CurrentSystemName = "prova";
  Write(File("giocate/C123.txt"), "12");
  auto w = Open();
  SetWindowPrediction(*w, 10, 0);
  const int row = RowOf(*w, "R5N10F0G35V01      2");
  w->MSFGestioneS()->SetRow(row);
  w->CommApri(1)->click();
  EXPECT_EQ(opened_, std::vector<std::string>{"ImpostaStampa"});
  EXPECT_EQ(seenName_, "N13");
  EXPECT_EQ(seenColumns_, 2);
  // While the print window is open the tag reads Cedolina; the callback changes it to Stampato to
  // confirm.
  EXPECT_EQ(seenTag_, "Cedolina");
  auto slip = Lines(Read(File("giocate/cedolina.txt")));
  ASSERT_EQ(slip.size(), 7u);
  EXPECT_EQ(slip[2], "Ridotto Gar. di 1 '3' con 5 N\xB0");  // the file's single-byte text
  // Ten numbers, two columns, no fixed number, 3 hits, and play 13 with a quota count of 1.
  EXPECT_EQ(slip[6], " 10  2  0  3  0  13  1  0  0 ");
  // A second print, then a cancelled one.
  w->MSFGestioneS()->SetRow(RowOf(*w, "R5N10F0G45V01     14"));
  w->CommApri(1)->click();
  printConfirmed_ = false;
  w->CommApri(1)->click();
  const auto rec = Lines(Read(File("giocate/c123.cna")));
  // Two blocks of seven heading lines, with 2 and 14 columns. The cancelled print adds nothing.
  ASSERT_EQ(rec.size(), 7u + 2u + 7u + 14u);
  EXPECT_EQ(rec[9], "***");
  EXPECT_EQ(rec[11], "Ridotto Garanzia 4");
  // The current system is as it was.
  EXPECT_EQ(s_.system.SystemOriginTag, "N10F0");
  EXPECT_EQ(s_.columns.StoredColumnCount, 12);
  EXPECT_EQ(s_.columns.PassedColumnCount, 12);
  EXPECT_EQ(s_.system.SystemTitle, "corrente");
  EXPECT_EQ(s_.system.CurrentSystemName, "prova");
  EXPECT_EQ(s_.system.Prediction[50], 1);
  EXPECT_EQ(s_.system.Prediction[1], 0);
  EXPECT_TRUE(w->isVisible());
}

// A print of one table, then of another on a full disk: the slip text of
// the first is not left for the second's receipt, and the user is told.
TEST_F(GestRidottiTest, ASlipPrintOnAFullDiskLeavesNoOtherSystemForTheReceipt) {
  FillStore(12);
  Write(File("giocate/C123.txt"), "12");
  auto w = Open();
  SetWindowPrediction(*w, 10, 0);
  w->MSFGestioneS()->SetRow(RowOf(*w, "R5N10F0G35V01      2"));
  w->CommApri(1)->click();
  ASSERT_EQ(Lines(seenSlip_).size(), 7u);
  w->MSFGestioneS()->SetRow(RowOf(*w, "R5N10F0G45V01     14"));
  // Only messages from the failing print should count below.
  hooks_.messages.clear();
  {
    // The simulated full disk ends with this block; the receipt is read under normal conditions.
    ScopedHook diskFull(SimulateDiskFullAfter, 0LL);
    w->CommApri(1)->click();
  }
  // The print window opens even though the slip could not be written, so an old slip text left in
  // place would have been printed as this play.
  EXPECT_EQ(opened_.size(), 2u);
  EXPECT_EQ(seenSlip_, "") << "the receipt reads no slip text";
  ReceiptData receipt;
  ReadReceiptData(s_, receipt);
  // With no slip text the receipt has no columns, so the first table is not carried over.
  EXPECT_EQ(receipt.ReceiptColumnCount, 0);
  EXPECT_TRUE(std::any_of(hooks_.messages.begin(), hooks_.messages.end(), [](const MessageRequest& m) {
    return m.caption == "Disco pieno:" && !m.lines.empty() && m.lines[0] == "Il file giocate\\cedolina.txt non si può scrivere:";
  }));
}

TEST_F(GestRidottiTest, ViewsBorrowTheColumns) {
  FillStore(12);
  // The current system has one fixed number and the window will have two, so the value seen by the
  // view shows whose count was in place.
  s_.system.Prediction[50] = 2;
  s_.system.PredictionFixedCount = 1;
  s_.system.SystemModified = 0;
  Write(File("giocate/C123.txt"), "12");
  auto w = Open();
  SetWindowPrediction(*w, 10, 2);
  w->MSFGestioneS()->SetRow(RowOf(*w, "R5N10F2G35V01      3"));
  w->ComTabulato(0)->click();
  EXPECT_EQ(seenName_, "N13");
  EXPECT_EQ(seenColumns_, 3);
  // The view sees the window's two fixed numbers; the system's own count of one is back once the
  // click returns.
  EXPECT_EQ(seenFixed_, 2);
  w->ComTabulato(1)->click();
  w->ComTabulato(5)->click();
  EXPECT_EQ(opened_, (std::vector<std::string>{"StampaTab", "Comfronto2", "spoglio"}));
  EXPECT_EQ(s_.columns.StoredColumnCount, 12);
  EXPECT_EQ(s_.system.PredictionFixedCount, 1);
  // Loading a table into the borrowed store must not leave the current system marked as changed.
  EXPECT_EQ(s_.system.SystemModified, 0);
  EXPECT_EQ(s_.system.Prediction[50], 2);
  EXPECT_EQ(s_.system.Prediction[1], 0);
}

TEST_F(GestRidottiTest, ClosingLeavesTheTagAndEmptiesTheSlipText) {
  Write(File("giocate/cedolina.txt"), "***\r\n");
  auto w = Open();
  SetWindowPrediction(*w, 7, 0);
  // Closing the window this way keeps the tag of the last prediction, while CommApri(2) below
  // clears it. Both empty the slip text.
  w->close();
  EXPECT_EQ(s_.system.SystemOriginTag, "N07F0");
  EXPECT_EQ(Read(File("giocate/cedolina.txt")), "");
  w = Open();
  w->CommApri(2)->click();
  EXPECT_EQ(s_.system.SystemOriginTag, "");
  // The window shows the current prediction each time.
  s_.system.Prediction[4] = 2;
  // A new window starts from the system's prediction; fixed number 4 is the yellow cell in row 0,
  // column 3.
  w = Open();
  EXPECT_EQ(w->WindowPrediction()[4], 2);
  EXPECT_EQ(w->MSFlexGrid3()->CellBackColorAt(0, 3), RgbLong(255, 255, 0));
}

TEST_F(GestRidottiTest, DistributionGridFromTheStatisticsFile) {
  // Seven rows follow the count of 8. The grid takes its size from the count: eight rows plus the
  // heading make nine.
  Write(File("ridotti/RidStat.txt"),
        "R5N07F0G35V01      1\r\n8\r\n0w0w1w3w5w2w27w\r\nwwwwwww\r\n0w1w1w0w0w0w50w\r\n1w1w1w1w1w1w1w\r\n"
        "2w2w2w2w2w2w2w\r\n3w3w3w3w3w3w3w\r\n4w4w4w4w4w4w4w\r\n");
  auto w = Open();
  SetWindowPrediction(*w, 7, 0);
  w->MSFGestioneS()->SetRow(RowOf(*w, "R5N07F0G35V01      1"));
  FlexGrid* g = w->MSFlexGrid2();
  EXPECT_EQ(g->Rows(), 9);
  EXPECT_EQ(g->TextMatrix(1, 0), "Zero");
  // Column 0 holds the block name, so the seventh cell lands in column 7.
  EXPECT_EQ(g->TextMatrix(1, 7), "27");
  // The separator row is coloured cyan and the block after it starts at row 3. The seven lines
  // fill rows 1 to 7; row 8 has no line of its own and is cyan too.
  EXPECT_EQ(g->CellBackColorAt(2, 1), RgbLong(0, 255, 255));
  EXPECT_EQ(g->TextMatrix(3, 0), "Uno");
  EXPECT_EQ(g->CellBackColorAt(8, 7), RgbLong(0, 255, 255));
}

}  // namespace
}  // namespace kvt::testing
