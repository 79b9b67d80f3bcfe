// The open-scheme dialog driven as a user does: the list of the folder
// andor, the preview of the current scheme, the open command and the
// deletion after its question.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "../../scripted_message_box.h"
#include "../../support/file_bytes.h"
#include "../../support/temp_home.h"
#include "../crossword_fixture.h"
#include "core/program_state.h"
#include "crossword/crossword_editor.h"
#include "crossword/ui/cruciverba_apri.h"
#include "platform/flex_grid.h"

namespace kvt {
namespace {

constexpr std::int32_t kLightYellow = 0x00FFFF;
constexpr std::int32_t kBlackBack = 0x020202;
constexpr std::int32_t kLightCyan = 0xFFFF00;

class PlatformBox : public testing::ScriptedMessageBox<ShellHooks> {
 public:
  struct Shown {
    int style;
    std::string title, text;
  };
  std::vector<Shown> platform;
  std::deque<int> platformAnswers;  // 6 yes, 7 no; No once they run out
  int recycled = 0;
  int ShowPlatformMessage(int style, const std::string& title, const std::string& text) override {
    platform.push_back({style, title, text});
    if (platformAnswers.empty()) return 7;
    const int a = platformAnswers.front();
    platformAnswers.pop_front();
    return a;
  }
  void PlayRecycleSound() override { ++recycled; }
};

class CruciverbaApriTest : public ::testing::Test {
 protected:
  testing::TempHome home;
  ProgramState s;
  PlatformBox box;
  CrosswordEditor editor{s};

  void SetUp() override {
    s.home = home.path();
    s.hooks = &box;
    std::filesystem::create_directories(home / "andor");
  }
  // A scheme of rows x cols saved under `file`, with a fixed 7 at (0, 0) and
  // a black cell at (0, 1).
  void Save(const std::string& file, int rows, int cols, int mainDiagonals = 0) {
    testing::FillCrossword(s.crossword, rows, cols, [](int r, int c) { return r == 0 && c == 0 ? 107 : r == 0 && c == 1 ? 203 : -1; });
    s.crossword.CrosswordMainDiagonals = static_cast<Byte>(mainDiagonals);
    ASSERT_TRUE(editor.WriteScheme("tmp", {0, 0, 0}, 1));
    std::filesystem::rename(home / "andor/tmp.sck", home / "andor" / file);
  }
  static std::string Cell(FlexGrid* g, int r, int c) { return g->TextMatrix(r, c).toStdString(); }
};

TEST_F(CruciverbaApriTest, ListsTheSchemesAndPreviewsTheCurrentOne) {
  Save("alfa.sck", 15, 20, 1);
  Save("Beta.SCK", 6, 5);
  testing::WriteBytes(home / "andor/note.txt", " 5  5 ");
  CruciverbaApri d(s);
  FlexGrid* list = d.MSFGestioneS();
  ASSERT_EQ(list->Rows(), 2);
  EXPECT_EQ(Cell(list, 0, 0), "Schema Cruciverba");
  EXPECT_EQ(Cell(list, 0, 1), "alfa");
  EXPECT_EQ(Cell(list, 0, 2), " 15   x   20");
  EXPECT_EQ(Cell(list, 1, 1), "beta");
  EXPECT_EQ(list->CellBackColorAt(0, 0), 0xC0C0FF);  // (255, 192, 192)
  EXPECT_EQ(list->CellBackColorAt(1, 0), 0xC0E0FF);  // (255, 224, 192)
  EXPECT_EQ(list->CellBackColorAt(0, 1), kLightCyan);
  EXPECT_EQ(d.Text1()->text(), "alfa");
  // The first scheme previewed.
  EXPECT_EQ(d.Label(0)->text(), "  Verticale     = 15");
  EXPECT_EQ(d.Label(1)->text(), "  Orizzontale = 20");
  EXPECT_EQ(d.windowTitle(), "Apri Sistema   = alfa.sck");
  EXPECT_TRUE(d.Check1(0)->isChecked());
  EXPECT_EQ(d.MsCruc()->Rows(), 15);
  EXPECT_EQ(d.MsCruc()->Cols(), 20);
  EXPECT_EQ(Cell(d.MsCruc(), 0, 0), "7");
  EXPECT_EQ(d.MsCruc()->CellBackColorAt(0, 0), kLightYellow);
  EXPECT_EQ(Cell(d.MsCruc(), 0, 1), "");
  EXPECT_EQ(d.MsCruc()->CellBackColorAt(0, 1), kBlackBack);
  EXPECT_EQ(Cell(d.MsCruc(), 1, 0), "21");
  // The options only show: a click puts them back.
  d.Check1(0)->click();
  EXPECT_TRUE(d.Check1(0)->isChecked());
  // Moving to the second row previews it; the cell left loses its colour.
  list->SetRow(1);
  EXPECT_EQ(list->CellBackColorAt(0, 1), 0);
  EXPECT_EQ(d.Text1()->text(), "beta");
  EXPECT_EQ(d.MsCruc()->Rows(), 6);
  EXPECT_FALSE(d.Check1(0)->isChecked());
  EXPECT_EQ(d.windowTitle(), "Apri Sistema   = beta.sck");
  // Opening from the size column hands back the name.
  list->SetCol(2);
  d.CommApri()->click();
  EXPECT_EQ(s.crossword.CrosswordFileChoice, "beta.sck");
}

// A scheme cut to half its bytes is listed as damaged, with no size.
TEST_F(CruciverbaApriTest, ADamagedSchemeIsListedAsSuchWithoutASize) {
  Save("kvt0.sck", 5, 5);
  const std::string whole = testing::ReadBytes(home / "andor/kvt0.sck");
  testing::WriteBytes(home / "andor/crtaglio.sck", whole.substr(0, whole.size() / 2));
  CruciverbaApri d(s);
  FlexGrid* list = d.MSFGestioneS();
  ASSERT_EQ(list->Rows(), 2);
  EXPECT_EQ(Cell(list, 0, 1), "crtaglio");
  EXPECT_EQ(Cell(list, 0, 2), "Non leggibile");
  EXPECT_EQ(Cell(list, 1, 1), "kvt0");
  EXPECT_EQ(Cell(list, 1, 2), " 5   x   5");
  // Previewed first: nothing of it is drawn, nor its size.
  EXPECT_EQ(d.Label(0)->text(), "  Verticale     =");
  EXPECT_EQ(d.Label(1)->text(), "  Orizzontale =");
  EXPECT_EQ(Cell(d.MsCruc(), 0, 0), "");
  list->SetRow(1);
  EXPECT_EQ(d.Label(0)->text(), "  Verticale     = 5");
}

TEST_F(CruciverbaApriTest, AKeyInTheListOpensAndClosingChoosesNothing) {
  Save("alfa.sck", 5, 5);
  {
    CruciverbaApri d(s);
    QTest::keyClick(d.MSFGestioneS(), Qt::Key_Down);
    EXPECT_TRUE(s.crossword.CrosswordFileChoice.empty());
    QTest::keyClick(d.MSFGestioneS(), Qt::Key_A);
    EXPECT_EQ(s.crossword.CrosswordFileChoice, "alfa.sck");
  }
  s.crossword.CrosswordFileChoice = "x.sck";
  {
    CruciverbaApri d(s);
    d.ComChiudi()->click();
    EXPECT_TRUE(s.crossword.CrosswordFileChoice.empty());
  }
  // An empty folder: one empty row, no choice, nothing to delete.
  std::filesystem::remove(home / "andor/alfa.sck");
  CruciverbaApri d(s);
  EXPECT_EQ(d.MSFGestioneS()->Rows(), 1);
  d.CommGestione()->click();
  EXPECT_TRUE(box.platform.empty());
  d.CommApri()->click();
  EXPECT_TRUE(s.crossword.CrosswordFileChoice.empty());
}

TEST_F(CruciverbaApriTest, DeletingAsksThenRemovesTheRowOrEmptiesTheLastOne) {
  Save("alfa.sck", 5, 5);
  Save("beta.sck", 6, 6);
  Save("gamma.sck", 7, 7);
  CruciverbaApri d(s);
  FlexGrid* list = d.MSFGestioneS();
  list->SetRow(1);
  d.CommGestione()->click();  // "No"
  ASSERT_EQ(box.platform.size(), 1u);
  EXPECT_EQ(box.platform[0].style, 52);
  EXPECT_EQ(box.platform[0].title, "Eliminare il sistema  = beta");
  EXPECT_EQ(box.platform[0].text, "Eliminare questo sistema = beta");
  EXPECT_TRUE(std::filesystem::exists(home / "andor/beta.sck"));
  EXPECT_EQ(list->Rows(), 3);
  box.platformAnswers = {6};
  d.CommGestione()->click();
  EXPECT_EQ(box.recycled, 1);
  EXPECT_FALSE(std::filesystem::exists(home / "andor/beta.sck"));
  ASSERT_EQ(list->Rows(), 2);
  // gamma takes its place and is previewed.
  EXPECT_EQ(Cell(list, 1, 1), "gamma");
  EXPECT_EQ(d.Text1()->text(), "gamma");
  EXPECT_EQ(d.MsCruc()->Rows(), 7);
  // A file that cannot be deleted keeps its row, and the user is told.
  std::filesystem::remove(home / "andor/gamma.sck");
  std::filesystem::create_directories(home / "andor/gamma.sck/inside");
  box.platformAnswers = {6};
  d.CommGestione()->click();
  EXPECT_EQ(list->Rows(), 2);
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].caption, "Sistema non eliminato:");
}

TEST_F(CruciverbaApriTest, DeletingTheOnlySchemeEmptiesItsRow) {
  Save("alfa.sck", 5, 5);
  CruciverbaApri d(s);
  box.platformAnswers = {6};
  d.CommGestione()->click();
  EXPECT_FALSE(std::filesystem::exists(home / "andor/alfa.sck"));
  ASSERT_EQ(d.MSFGestioneS()->Rows(), 1);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(Cell(d.MSFGestioneS(), 0, c), "") << c;
  // Nothing left to open or delete.
  d.CommGestione()->click();
  EXPECT_EQ(box.platform.size(), 1u);
  d.CommApri()->click();
  EXPECT_TRUE(s.crossword.CrosswordFileChoice.empty());
}

}  // namespace
}  // namespace kvt
