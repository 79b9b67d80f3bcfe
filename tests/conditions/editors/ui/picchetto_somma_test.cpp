// The picchetto-sum panel driven like a user: numbers picked on the pad,
// bounds typed, "OK" committing the list, deleting rows, the refusal of a
// gap, "Annulla" bringing the opening's entries back, and panels saved and
// appended.
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "../../../scripted_message_box.h"
#include "conditions/editors/picchetto_panels.h"
#include "conditions/editors/picchetto_tables.h"
#include "core/text_file.h"
#include "../../../support/file_lines.h"
#include "conditions/editors/ui/interval_range_editor.h"
#include "conditions/editors/ui/picchetto_somma.h"
#include "core/program_state.h"
#include "fake_rule_services.h"
#include "platform/flex_grid.h"
#include "../../../support/temp_home.h"
#include "../../../support/wait_for.h"

using namespace kvt;

namespace {

// Keeps the platform's message boxes apart from the scripted ones: their titles are collected
// here, while the base class records its own in shown and replies from answers.
struct Hooks : kvt::testing::ScriptedMessageBox<ShellHooks> {
  std::vector<std::string> titles;
  std::deque<int> platformAnswers;
  int ShowPlatformMessage(int, const std::string& title, const std::string&) override {
    titles.push_back(title);
    // With no answer queued the box returns 1, so a test queues answers only where another reply
    // matters; they are used up in order.
    if (platformAnswers.empty()) return 1;
    const int a = platformAnswers.front();
    platformAnswers.pop_front();
    return a;
  }
};

// Answers the window's request for a name without a dialog: the name set in typedName is put where
// the window looks for it, in shell.FormArgument.
struct Services : testing_rules::FakeRuleServices {
  using FakeRuleServices::FakeRuleServices;
  std::string typedName;
  void AskName() override { state_.shell.FormArgument = typedName; }
};

// home is initialised from folder_, and services from s, so both depend on the order of
// declaration. w is reset first, while the tables and the folder still exist.
struct PicchettoSommaTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  ProgramState s;
  Hooks hooks;
  Services services{s};
  std::unique_ptr<PicchettoSomma> w;
  std::filesystem::path home = folder_.path();
  PicchettoSommaTest() {
    s.hooks = &hooks;
    s.home = home;
    std::filesystem::create_directories(home / "picchetto");
  }
  ~PicchettoSommaTest() override {
    w.reset();
  }
  void Open() {
    w = std::make_unique<PicchettoSomma>(s, services);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  // Row r of the list shows entry r, so rows count from 1 as the tables do.
  void SelectRow(int r) { w->MSFGrande()->SetRow(r); }
  // Column 1 is the lower bound and column 2 the upper one. Clicking the cell opens the text box
  // over it, and Return closes the entry.
  void TypeBound(int orRow, int col, const char* text) {
    FlexGrid* g = w->Intervals()->MSFPunti();
    const QRect rect = g->visualRect(g->model()->index(orRow, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rect.center());
    QLineEdit* box = w->Intervals()->Text1();
    ASSERT_TRUE(box->isVisible());
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  // Entry e in the tables: numbers {e}, plain sum, e to e on OR row 1.
  void TableEntry(int e) {
    // Each entry is recognisable after a move: entry 4 holds the number 4 and the bounds 400,
    // which is 4 in the hundredths the tables use.
    s.conditions.PicchettoSumNumbers(e, e) = 1;
    s.conditions.PicchettoSumMode[e] = 0;
    s.conditions.PicchettoSumRanges(e, 1, 1) = 100 * e;
    s.conditions.PicchettoSumRanges(e, 1, 2) = 100 * e;
  }
};

}  // namespace

TEST_F(PicchettoSommaTest, PadAndBoundsCommitOnOk) {
  Open();
  EXPECT_EQ(w->windowTitle(), "Somma + Somma Picchetto");
  EXPECT_TRUE(w->CheckCol()->isChecked());  // a new panel starts switched on
  w->Option1(1)->click();                   // "Somma"
  w->PadClick(3);
  w->PadClick(12);
  EXPECT_EQ(w->MSFGrande()->TextMatrix(1, 1), " 3    12  ");
  EXPECT_EQ(w->MSFGrande()->TextMatrix(1, 2), "Somma");
  EXPECT_EQ(w->Texstat()->text(), "2");
  TypeBound(1, 1, "15");
  TypeBound(1, 2, "15");
  // OR row 2 gets an upper bound only, and that is enough for "OK" to accept it; "1,5" is stored
  // as 150.
  TypeBound(2, 2, "1,5");
  w->Cancella(1)->click();
  const ConditionsState& c = s.conditions;
  EXPECT_EQ(c.PicchettoSumCount, 1);
  EXPECT_EQ(c.PicchettoSumNumbers(1, 3), 1);
  EXPECT_EQ(c.PicchettoSumNumbers(1, 12), 1);
  EXPECT_EQ(c.PicchettoSumMode[1], 0);
  EXPECT_EQ(c.PicchettoSumRanges(1, 1, 1), 1500);
  EXPECT_EQ(c.PicchettoSumRanges(1, 1, 2), 1500);
  EXPECT_EQ(c.PicchettoSumRanges(1, 2, 2), 150);
  EXPECT_EQ(c.ConditionActive[143], 1);
  EXPECT_EQ(services.marked, 1);
}

// "1.5" typed with the point is 1,5, as "1,5" is; ".4" is 0,4.
TEST_F(PicchettoSommaTest, APointTypedIsTheDecimalSign) {
  Open();
  w->Option1(1)->click();
  w->PadClick(3);
  const std::pair<const char*, Long> cases[] = {{"1.5", 150}, {".4", 40}, {"0.40", 40}, {"0,40", 40}};
  int orRow = 1;
  for (const auto& [typed, hundredths] : cases) {
    TypeBound(orRow, 1, typed);
    TypeBound(orRow, 2, typed);
    ++orRow;
  }
  w->Cancella(1)->click();
  // Walks the cases again from OR row 1, in the order they were typed: ".4" went to row 2 and must
  // be found there as 40.
  orRow = 1;
  for (const auto& [typed, hundredths] : cases) {
    EXPECT_EQ(s.conditions.PicchettoSumRanges(1, orRow, 1), hundredths) << typed;
    EXPECT_EQ(s.conditions.PicchettoSumRanges(1, orRow, 2), hundredths) << typed;
    ++orRow;
  }
}

TEST_F(PicchettoSommaTest, DeleteGapAndAnnulla) {
  for (int e = 1; e <= 6; ++e) TableEntry(e);
  s.conditions.PicchettoSumCount = 6;
  std::filesystem::remove_all(home / "picchetto");  // the backup cannot be written
  Open();
  hooks.answers = {6};  // Yes
  // Entries 5 and 6 move up to rows 3 and 4, bounds included, and the freed row 5 is blank in the
  // list and zero in the tables.
  w->DeleteEntries(3, 4);
  EXPECT_EQ(w->MSFGrande()->TextMatrix(3, 1), " 5    ");
  EXPECT_EQ(w->MSFGrande()->TextMatrix(5, 1), "");
  EXPECT_EQ(s.conditions.PicchettoSumRanges(3, 1, 1), 500);
  EXPECT_EQ(s.conditions.PicchettoSumRanges(5, 1, 1), 0);

  // A set typed on row 8 goes to the first free row.
  SelectRow(8);
  w->PadClick(40);
  // Four entries are left, so the new set becomes entry 5 and no gap opens between it and row 8.
  EXPECT_EQ(w->CurrentEntry(), 5);
  EXPECT_EQ(w->MSFGrande()->TextMatrix(5, 1), " 40  ");

  // Every entry deleted, then "Annulla": the opening's entries are back.
  hooks.answers = {6};
  w->DeleteEntries(1, 5);
  // The folder is gone, so the six entries can come only from what the window kept in memory, not
  // from a backup on disk.
  w->Cancella(5)->click();
  EXPECT_EQ(s.conditions.PicchettoSumCount, 6);
  EXPECT_EQ(s.conditions.PicchettoSumNumbers(6, 6), 1);
  EXPECT_EQ(s.conditions.PicchettoSumRanges(4, 1, 2), 400);
}

TEST_F(PicchettoSommaTest, EmptiedRowGoesAndAnEntryWithoutMaxIsRefusedAtOk) {
  for (int e = 1; e <= 3; ++e) TableEntry(e);
  s.conditions.PicchettoSumCount = 3;
  Open();
  SelectRow(2);
  // Number 2 is the only one of entry 2, so the click on the pad switches it off and leaves the
  // row empty; entry 3 moves up with its bounds.
  w->PadClick(2);  // row 2 emptied between entries: removed without a question
  EXPECT_TRUE(hooks.shown.empty());
  EXPECT_EQ(w->MSFGrande()->TextMatrix(2, 1), " 3    ");
  EXPECT_EQ(s.conditions.PicchettoSumRanges(2, 1, 1), 300);
  // A new entry with numbers and no Max.
  SelectRow(3);
  // Two entries are left, so this becomes entry 3. It has numbers but no upper bound: "OK" keeps
  // the window open and makes that entry the current one.
  w->PadClick(9);
  w->Cancella(1)->click();
  EXPECT_TRUE(w->isVisible());
  ASSERT_FALSE(hooks.titles.empty());
  EXPECT_EQ(hooks.titles.back(), "Punti mancanti:");
  EXPECT_EQ(w->CurrentEntry(), 3);
}

TEST_F(PicchettoSommaTest, SavedPanelsAreAppendedAndBadNamesRefused) {
  TableEntry(1);
  s.conditions.PicchettoSumCount = 1;
  Open();
  // This name would put the file outside the picchetto folder, in home itself, so the test looks
  // there to see that nothing was written.
  services.typedName = "../x";
  w->Cancella(7)->click();
  EXPECT_EQ(hooks.titles.back(), "Nome non valido:");
  EXPECT_FALSE(std::filesystem::exists(home / "x.txt"));

  services.typedName = "due";
  w->Cancella(7)->click();
  ASSERT_TRUE(std::filesystem::exists(home / "picchetto" / "due.txt"));

  // Appended after the three listed entries.
  w.reset();
  for (int e = 1; e <= 3; ++e) TableEntry(e);
  s.conditions.PicchettoSumCount = 3;
  PicchettoPanel two;
  two.entries.resize(2);
  // A panel's numbers count from 0 and the tables' from 1: index 20 is number 21, and index 30
  // comes back as PicchettoSumNumbers(5, 31).
  two.entries[0].numbers[20] = 1;
  two.entries[0].bounds[0] = {100, 900, 0, 0};
  two.entries[1].numbers[30] = 1;
  two.entries[1].mode = 4;
  two.entries[1].bounds[0] = {0, 500, 0, 0};
  // Overwrites the one-entry panel saved above under the same name, so the two entries appended
  // below come from this content.
  ASSERT_EQ(WritePanelFile(home / "picchetto" / "due.txt", two), WriteResult::Ok);
  Open();
  // Takes the place of choosing a panel by hand: it returns the name without folder or extension.
  w->pickPanel = [] { return std::optional<std::string>("due"); };
  w->Cancella(6)->click();
  EXPECT_EQ(w->MSFGrande()->TextMatrix(4, 1), " 21  ");
  EXPECT_EQ(w->MSFGrande()->TextMatrix(5, 2), " 4");
  w->Cancella(1)->click();
  EXPECT_EQ(s.conditions.PicchettoSumCount, 5);
  EXPECT_EQ(s.conditions.PicchettoSumRanges(4, 1, 2), 900);
  EXPECT_EQ(s.conditions.PicchettoSumMode[5], 4);
  EXPECT_EQ(s.conditions.PicchettoSumNumbers(5, 31), 1);
}

TEST_F(PicchettoSommaTest, ListedEntriesFollowCompactedPicchetti) {
  TableEntry(1);
  s.conditions.PicchettoSumMode[1] = 3;
  s.conditions.PicchettoSumCount = 1;
  Open();
  EXPECT_EQ(w->MSFGrande()->TextMatrix(1, 2), " 3");
  // Element i - 1 is the new place of picchetto i. The entry works with picchetto 3, and the third
  // element is 2, so its mode turns from 3 to 2.
  w->openPicchettoTables = [] { return std::array<int, 10>{1, 3, 2, 3, 3, 3, 3, 3, 3, 3}; };
  w->Cancella(2)->click();
  EXPECT_EQ(w->MSFGrande()->TextMatrix(1, 2), " 2");
  w->Cancella(5)->click();  // "Annulla" too keeps the new place
  EXPECT_EQ(s.conditions.PicchettoSumMode[1], 2);
}

TEST_F(PicchettoSommaTest, OkCountsALevelChosenWithNoRecountYetBeforeItCloses) {
  s.system.ImmediateRecount = 1;
  TableEntry(1);
  Open();
  // A level picked from a box: its recount waits for the grid's box to be
  // left, which "OK" straight after never does.
  QComboBox* level = nullptr;
  // Takes the first combo box whose object name begins with "CombRec".
  for (QComboBox* b : w->Intervals()->findChildren<QComboBox*>())
    if (b->objectName().startsWith("CombRec") && !level) level = b;
  ASSERT_NE(level, nullptr);
  level->setCurrentIndex(2);
  // Choosing the level has not recounted yet, so the single recount found at the end must come
  // from "OK".
  EXPECT_EQ(services.recounts, 0);
  w->Cancella(1)->click();
  ASSERT_TRUE(kvt::testing::WaitFor([&] { return !w->isVisible(); }));
  EXPECT_EQ(services.recounts, 1);
  EXPECT_EQ(services.givenBack, 0);
}

// The picchetti file with a garbage line 3: told as the editor opens, the
// tables in memory kept as they were; read again after the picchetto window,
// it is not told twice; nothing writes it.
TEST_F(PicchettoSommaTest, APicchettiFileThatDoesNotReadWholeIsToldAndTheTablesKept) {
  ConditionsState sound;
  for (int n = 1; n <= 55; ++n) sound.PicchettoTable(1, n) = 100 + n;
  std::vector<std::string> lines = kvt::testing::SplitCrLfLines(PicchettiFileBytes(sound));
  const std::string bytes = kvt::testing::WithLine(lines, 3, "x 7 ?? zz");
  {
    std::ofstream f(home / "picchetto" / "picchetto.txt", std::ios::binary);
    f << bytes;
  }
  // The file's intact first line holds 101 and 102 for these two cells; 500 and 0 differ from
  // both, so a partial read would show.
  s.conditions.PicchettoTable(1, 1) = 500;
  s.conditions.PicchettoTable(1, 2) = 0;
  Open();
  ASSERT_EQ(hooks.shown.size(), 1u);
  std::string told;
  for (const std::string& l : hooks.shown[0].lines) told += l + " ";
  EXPECT_NE(told.find("picchetto\\picchetto.txt"), std::string::npos) << told;
  EXPECT_NE(told.find("la riga 3"), std::string::npos) << told;
  EXPECT_EQ(s.conditions.PicchettoTable(1, 1), 500);
  EXPECT_EQ(s.conditions.PicchettoTable(1, 2), 0);
  // Each picchetto stays in its own place; the click after it only serves to have the file read a
  // second time.
  w->openPicchettoTables = [] { return std::array<int, 10>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}; };
  w->Cancella(2)->click();
  EXPECT_EQ(hooks.shown.size(), 1u);
  EXPECT_EQ(s.conditions.PicchettoTable(1, 1), 500);
  w->Cancella(5)->click();
  std::string after;
  ASSERT_TRUE(ReadFileBytes(home / "picchetto" / "picchetto.txt", after));
  EXPECT_EQ(after, bytes);
}
