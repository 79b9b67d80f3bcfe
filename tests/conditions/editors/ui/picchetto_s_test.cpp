// The picchetto window driven like a user: values typed through the box,
// tabs, clearing, generation from the archive, "OK" compacting and saving,
// "Annulla" putting the tables back, and a save that cannot be written.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../../scripted_message_box.h"
#include "conditions/editors/picchetto_tables.h"
#include "conditions/editors/ui/picchetto_s.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "../../../support/file_lines.h"
#include "platform/flex_grid.h"
#include "../../../support/temp_home.h"

using namespace kvt;

namespace {

struct PicchettoWindowTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  ProgramState s;
  kvt::testing::ScriptedMessageBox<ShellHooks> hooks;
  std::unique_ptr<PicchettoS> w;
  std::filesystem::path home = folder_.path();
  PicchettoWindowTest() {
    s.hooks = &hooks;
    s.home = home;
    std::filesystem::create_directories(home / "picchetto");
    std::filesystem::create_directories(home / "zemo");
  }
  ~PicchettoWindowTest() override {
    w.reset();
  }
  void Open() {
    w = std::make_unique<PicchettoS>(s, nullptr);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  FlexGrid* Grid() { return w->Picchetto90(); }
  QString Cell(int n) { return Grid()->TextMatrix(PicchettoS::RowOf(n), PicchettoS::ValueColOf(n)); }
  // Makes the value cell of n current, types a character to open the box,
  // then types `text` and Enter.
  void Type(int n, const char* text, bool enter = true) {
    Grid()->SetRow(PicchettoS::RowOf(n));
    Grid()->SetCol(PicchettoS::ValueColOf(n));
    Grid()->setFocus();
    QTest::keyClick(Grid(), 'a');
    ASSERT_TRUE(w->Text1()->isVisible());
    w->Text1()->clear();
    QTest::keyClicks(w->Text1(), text);
    if (enter) QTest::keyClick(w->Text1(), Qt::Key_Return);
  }
  std::string FileBytes() {
    std::string bytes;
    ReadFileBytes(home / "picchetto" / "picchetto.txt", bytes);
    return bytes;
  }
};

}  // namespace

TEST_F(PicchettoWindowTest, OpensOnPicchettoOneAndOkWithoutFileWritesZeros) {
  s.conditions.PicchettoTable(11, 5) = 9;  // cleared at load, the spare row too
  Open();
  EXPECT_EQ(w->windowTitle(), "Generazione e inserimento Picchetto");
  EXPECT_EQ(w->TabStrip1()->count(), 10);
  EXPECT_EQ(w->TabStrip1()->tabText(0), "  1");
  EXPECT_EQ(w->TabStrip1()->tabText(9), " 10");
  EXPECT_EQ(Grid()->TextMatrix(0, 0), "1");
  EXPECT_EQ(Grid()->TextMatrix(4, 10), "55");
  EXPECT_EQ(Grid()->TextMatrix(5, 10), "");
  EXPECT_EQ(Cell(1), "0");
  EXPECT_EQ(Grid()->Row(), 0);
  EXPECT_EQ(Grid()->Col(), 1);
  EXPECT_EQ(Grid()->CellBackColorAt(0, 1), 16776960);
  EXPECT_EQ(Grid()->CellForeColorAt(3, 5), 255);
  EXPECT_EQ(s.conditions.PicchettoTable(11, 5), 0);
  w->Cancella(1)->click();
  const std::string bytes = FileBytes();
  EXPECT_EQ(bytes.size(), 50u * 32 + 10u * 17);
  EXPECT_EQ(bytes.substr(0, 6), " 0  0 ");
}

TEST_F(PicchettoWindowTest, CellBoxNormalisesClampsAndStoresInHundredths) {
  Open();
  const std::pair<const char*, const char*> cases[] = {
      {",5", "0,5"}, {"3,456", "3,45"}, {"12345", "9999"}, {"10000", "10000"}, {"10000,5", "10000,5"}, {"007", "7"},
  };
  int n = 1;
  for (const auto& [typed, shown] : cases) {
    Type(n, typed);
    EXPECT_EQ(Cell(n), shown) << typed;
    EXPECT_FALSE(w->Text1()->isVisible());
    ++n;
  }
  // The point is the decimal sign as the comma is.
  n = 20;
  const std::pair<const char*, const char*> pointed[] = {{"0.40", "0,40"}, {".4", "0,4"}, {"0,40", "0,40"}, {"1.5", "1,5"}};
  for (const auto& [typed, shown] : pointed) {
    Type(n, typed);
    EXPECT_EQ(Cell(n), shown) << typed;
    ++n;
  }
  // A second comma and letters are refused.
  Type(10, "1,2,3x");
  EXPECT_EQ(Cell(10), "1,23");
  // The cell follows the box while typing; clearing gives "0".
  Type(11, "45", false);
  EXPECT_EQ(Cell(11), "45");
  w->Text1()->clear();
  EXPECT_EQ(Cell(11), "0");
  QTest::keyClick(w->Text1(), Qt::Key_Return);
  EXPECT_EQ(w->PicchettoChanged(), 1);
  // A cell beside no number takes nothing.
  Grid()->SetRow(7);
  Grid()->SetCol(11);
  QTest::keyClick(Grid(), 'a');
  QTest::keyClicks(w->Text1(), "5");
  EXPECT_EQ(Grid()->TextMatrix(7, 11), "");
  QTest::keyClick(w->Text1(), Qt::Key_Return);

  w->Cancella(1)->click();
  EXPECT_EQ(s.conditions.PicchettoTable(1, 1), 50);
  EXPECT_EQ(s.conditions.PicchettoTable(1, 2), 345);
  EXPECT_EQ(s.conditions.PicchettoTable(1, 3), 999900);
  EXPECT_EQ(s.conditions.PicchettoTable(1, 5), 1000050);
  EXPECT_EQ(s.conditions.PicchettoTable(1, 10), 123);
}

TEST_F(PicchettoWindowTest, TabsClearAndOkCompactWithEntriesFollowing) {
  Open();
  for (int p = 1; p <= 3; ++p) {
    w->TabStrip1()->setCurrentIndex(p - 1);
    Type(p, std::to_string(p * 10).c_str());
  }
  w->TabStrip1()->setCurrentIndex(0);
  EXPECT_EQ(Cell(1), "10");
  EXPECT_EQ(s.conditions.PicchettoTable(3, 3), 3000);  // stored by the tab change
  w->TabStrip1()->setCurrentIndex(1);
  EXPECT_EQ(Cell(2), "20");
  w->Cancella(3)->click();
  EXPECT_EQ(Cell(2), "0");
  EXPECT_EQ(s.conditions.PicchettoTable(2, 2), 0);
  s.conditions.PicchettoSumMode[1] = 3;
  s.conditions.PicchettoSumMode[2] = 2;
  w->Cancella(1)->click();

  ConditionsState saved;
  ReadPicchetti(home / "picchetto" / "picchetto.txt", saved);
  EXPECT_EQ(saved.PicchettoTable(1, 1), 1000);
  EXPECT_EQ(saved.PicchettoTable(2, 3), 3000);
  for (int p = 3; p <= 10; ++p) EXPECT_TRUE(IsPicchettoEmpty(saved, p)) << p;
  EXPECT_EQ(s.conditions.PicchettoSumMode[1], 2);
  EXPECT_EQ(s.conditions.PicchettoSumMode[2], 3);
}

TEST_F(PicchettoWindowTest, AnnullaAndCloseBoxWriteNothing) {
  ConditionsState before;
  before.PicchettoTable(1, 1) = 700;
  before.PicchettoTable(2, 2) = 800;
  ASSERT_EQ(WritePicchetti(home / "picchetto" / "picchetto.txt", before), WriteResult::Ok);
  const std::string original = FileBytes();
  s.conditions.PicchettoTable(1, 1) = 1;  // not yet read from the file
  Open();
  EXPECT_EQ(Cell(1), "7");
  w->Cancella(3)->click();
  w->TabStrip1()->setCurrentIndex(1);
  w->Cancella(0)->click();
  EXPECT_EQ(FileBytes(), original);
  EXPECT_EQ(s.conditions.PicchettoTable(1, 1), 1);  // as the window found it
  EXPECT_EQ(s.conditions.PicchettoTable(2, 2), 0);

  // The close box with nothing changed: the tab change's store stays.
  Open();
  w->TabStrip1()->setCurrentIndex(1);
  w->close();
  EXPECT_EQ(FileBytes(), original);
  EXPECT_EQ(s.conditions.PicchettoTable(2, 2), 800);
}

TEST_F(PicchettoWindowTest, GeneratesIntoTheShownPicchettoOnly) {
  std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
  for (int d = 1; d <= 100; ++d)
    f << (d % 10 == 0 && d <= 70 ? "07-11-12-13-14" : "01-02-03-04-05") << "    01-01-2020\r\n";
  f.close();
  s.archive.ArchiveDrawCount = 100;
  s.conditions.PicchettoTable(2, 7) = 0;
  Open();
  const std::pair<int, const char*> expected[] = {{0, "7"}, {1, "14,28"}, {2, "30"}, {3, "9"}, {4, "2,1"}};
  for (const auto& [mode, text] : expected) {
    w->OptGenerazione(mode)->click();
    w->Cancella(2)->click();
    EXPECT_EQ(Cell(7), text) << mode;
  }
  EXPECT_EQ(Cell(6), "0");
  EXPECT_EQ(Cell(1), "0");  // drawn in the last draw: cycle 0
  w->OptGenerazione(2)->click();
  w->Cancella(2)->click();
  EXPECT_EQ(Cell(6), "100");
  w->Cancella(1)->click();
  EXPECT_EQ(s.conditions.PicchettoTable(1, 7), 3000);
  EXPECT_EQ(s.conditions.PicchettoTable(2, 7), 0);
}

TEST_F(PicchettoWindowTest, FailedSaveTellsAndKeepsTheValues) {
  Open();
  Type(1, "5");
  std::filesystem::remove_all(home / "picchetto");
  w->Cancella(1)->click();
  ASSERT_EQ(hooks.shown.size(), 1u);
  EXPECT_EQ(s.conditions.PicchettoTable(1, 1), 500);
  EXPECT_FALSE(std::filesystem::exists(home / "picchetto" / "picchetto.txt"));
}

// A file that does not read whole (a value of line 8 "7.45", cut to 40 %,
// its first three lines, the two-byte form) is told as the window opens,
// nothing of it is shown, and OK replaces it only on "Sì".
TEST_F(PicchettoWindowTest, AFileThatDidNotReadWholeIsToldShowsNothingAndIsReplacedOnlyWhenConfirmed) {
  for (int p = 1; p <= 10; ++p)
    for (int n = 1; n <= 55; ++n) s.conditions.PicchettoTable(p, n) = p * 100 + n;
  const std::string sound = PicchettiFileBytes(s.conditions);
  // Line 8 (picchetto 2, numbers 11-20) starts with " 211 ".
  std::string badValue = sound;
  const std::size_t at = badValue.find(" 211 ");
  ASSERT_NE(at, std::string::npos);
  badValue.replace(at, 5, " 7.45 ");
  const std::vector<std::string> lines = kvt::testing::SplitCrLfLines(sound);
  const std::pair<std::string, std::string> damaged[] = {
      {badValue, "la riga 8"},
      {sound.substr(0, sound.size() * 4 / 10 - 1), kLastLineCut},
      {kvt::testing::JoinCrLfLines({lines.begin(), lines.begin() + 3}), "30 valori invece di 550"},
      {kvt::testing::TwoByteForm(sound), kTwoByteText},
  };
  for (const auto& [bytes, words] : damaged) {
    for (const int answer : {2, 1}) {  // "No", then "Sì"
      SCOPED_TRACE(words + (answer == 1 ? " Sì" : " No"));
      {
        std::ofstream f(home / "picchetto" / "picchetto.txt", std::ios::binary);
        f << bytes;
      }
      hooks.shown.clear();
      Open();
      ASSERT_EQ(hooks.shown.size(), 1u);
      std::string told;
      for (const std::string& l : hooks.shown[0].lines) told += l + " ";
      EXPECT_NE(told.find("picchetto\\picchetto.txt"), std::string::npos) << told;
      EXPECT_NE(told.find(words), std::string::npos) << told;
      // Nothing of it shown: the values that did read are not taken either.
      EXPECT_EQ(s.conditions.PicchettoTable(1, 1), 0);
      EXPECT_EQ(s.conditions.PicchettoTable(2, 12), 0);
      EXPECT_EQ(s.conditions.PicchettoTable(10, 55), 0);
      EXPECT_EQ(Cell(1), "0");
      EXPECT_EQ(Cell(55), "0");
      Type(1, "3");
      hooks.answers = {answer};
      w->Cancella(1)->click();
      ASSERT_EQ(hooks.shown.size(), 2u);
      EXPECT_EQ(hooks.shown[1].lines.back(), "Sostituire il file?");
      if (answer == 2) {
        EXPECT_EQ(FileBytes(), bytes);
        EXPECT_EQ(s.conditions.PicchettoTable(1, 1), 300);  // kept in memory
      } else {
        ConditionsState back;
        EXPECT_EQ(ReadPicchetti(home / "picchetto" / "picchetto.txt", back), "");
        EXPECT_EQ(back.PicchettoTable(1, 1), 300);
        EXPECT_EQ(back.PicchettoTable(2, 12), 0);
      }
      w.reset();
    }
  }
}
