// The editor's scheme commands driven from its toolbar: "Salva" and
// "SalvaColNome" with the question before a file is replaced, "Apri" with a
// scheme chosen, none chosen, and one that cannot be read.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>

#include <gtest/gtest.h>

#include "../../support/file_bytes.h"
#include "cruciverba_window_fixture.h"
#include "crossword/crossword_schemes.h"
#include "platform/flex_grid.h"

namespace kvt {
namespace {

using testing::CruciverbaWindow;
using testing::ReadBytes;
using testing::WriteBytes;

class CruciverbaSchemes : public CruciverbaWindow {
 protected:
  std::string typedName;  // what the name prompt hands back
  std::string chosenFile;  // what the open dialog hands back
  CruciverbaLinks SchemeLinks() {
    CruciverbaLinks links = Links();
    links.askSchemeName = [this] { s.shell.FormArgument = typedName; };
    links.chooseScheme = [this] { cw.CrosswordFileChoice = chosenFile; };
    return links;
  }
  static void Click(Cruciverba& w, const char* key) { w.ToolbarButton(std::string_view(key))->trigger(); }
};

TEST_F(CruciverbaSchemes, SavingReplacesItsOwnFileAndAsksBeforeAnother) {
  Cruciverba w(s, SchemeLinks());
  ASSERT_EQ(cw.CrosswordName, "kvt0");
  Fill(w, 5, 5);
  w.Slider1(2)->setValue(10);
  Click(w, "Salva");
  EXPECT_TRUE(box.shown.size() == 1u);  // only the question of the opening
  const std::string first = ReadBytes(home / "andor/kvt0.sck");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first.find(" 0  10  0 \r\n"), std::string::npos);
  cw.CrosswordGrid(0, 0) = 44;
  Click(w, "Salva");
  EXPECT_EQ(box.shown.size(), 1u);
  EXPECT_NE(ReadBytes(home / "andor/kvt0.sck"), first);
  EXPECT_TRUE(s.shell.FormArgument.empty());

  // Onto an existing name: asked, and "No" writes nothing.
  WriteBytes(home / "andor/alfa.sck", "old");
  typedName = "alfa";
  Click(w, "SalvaColNome");
  ASSERT_EQ(box.shown.size(), 2u);
  EXPECT_EQ(box.shown[1].style, 100);
  EXPECT_EQ(box.shown[1].caption, "Nome sistema = alfa");
  EXPECT_EQ(box.shown[1].lines[1], "File gia esistente     =  alfa");
  EXPECT_EQ(box.shown[1].lines[2], "Sostituire il file?");
  EXPECT_EQ(ReadBytes(home / "andor/alfa.sck"), "old");
  EXPECT_EQ(cw.CrosswordName, "kvt0");
  box.answers = {1};
  Click(w, "SalvaColNome");
  EXPECT_NE(ReadBytes(home / "andor/alfa.sck"), "old");
  EXPECT_EQ(cw.CrosswordName, "alfa");
  EXPECT_EQ(w.windowTitle(), "Nome Sistema   = alfa.sck");
  // A cancelled prompt writes nothing.
  typedName.clear();
  Click(w, "SalvaColNome");
  EXPECT_FALSE(std::filesystem::exists(home / "andor/.sck"));
  EXPECT_EQ(cw.CrosswordName, "alfa");
}

TEST_F(CruciverbaSchemes, OpeningShowsTheSchemeAndItsPoolAndSliders) {
  {
    Cruciverba w(s, SchemeLinks());
    w.Check1(1)->setChecked(true);
    Fill(w, 6, 7, [](int r, int c) { return r == 1 && c == 1 ? 200 : r == 2 && c == 3 ? 109 : -1; });
    w.editor().PoolCells(0, 4) = 2;
    w.Slider1(3)->setValue(4);
    w.HScrQuota()->setValue(7);
    s.shell.FormArgument = "beta";
    w.WriteSchemeFile();
    s.shell.FormArgument.clear();
    w.close();
  }
  // A fresh crossword and pool in the editor, then the scheme opened.
  cw = CrosswordState{};
  std::filesystem::remove(home / "andor/casual.txt");
  Cruciverba w(s, SchemeLinks());
  EXPECT_EQ(cw.CrosswordName, "kvt0");
  cw.CrosswordChanged = 0;
  chosenFile = "beta.sck";
  Click(w, "Apri");
  EXPECT_EQ(w.windowTitle(), "Nome Sistema   = beta.sck");
  EXPECT_EQ(cw.CrosswordName, "beta");
  EXPECT_EQ(cw.CrosswordChanged, 1);
  EXPECT_EQ(w.MsCruc()->Rows(), 6);
  EXPECT_EQ(w.MsCruc()->Cols(), 7);
  EXPECT_EQ(w.MsCruc()->TextMatrix(2, 3), "9");
  EXPECT_EQ(w.MsCruc()->CellBackColorAt(2, 3), 0x00FFFF);
  EXPECT_EQ(w.Label(0)->text(), " 7");
  EXPECT_TRUE(w.Check1(1)->isChecked());
  EXPECT_EQ(w.Slider1(3)->value(), 4);
  EXPECT_EQ(w.LabelPro(3)->text(), "4");
  EXPECT_EQ(w.HScrQuota()->value(), 7);
  EXPECT_EQ(w.editor().PoolCells(0, 4), 2);
  EXPECT_EQ(w.MsCasuale()->CellBackColorAt(0, 4), 0x00FFFF);
  EXPECT_TRUE(w.Option1(1)->isChecked());
  EXPECT_EQ(w.MsCruc()->Row(), 0);

  // The dialog closed without a choice: the scheme stays, marked changed.
  cw.CrosswordChanged = 0;
  chosenFile.clear();
  Click(w, "Apri");
  EXPECT_EQ(cw.CrosswordName, "beta");
  EXPECT_EQ(cw.CrosswordGrid(2, 3), 109);
  EXPECT_EQ(cw.CrosswordChanged, 1);
}

TEST_F(CruciverbaSchemes, ASchemeThatCannotBeReadIsSaidAndLeavesAnEmptyOneUnderANewName) {
  Cruciverba w(s, SchemeLinks());
  Fill(w, 5, 5);
  // A stored mode 4 (the last field of line 3).
  s.shell.FormArgument = "alfa";
  w.WriteSchemeFile();
  std::string bytes = ReadBytes(home / "andor/alfa.sck");
  const std::size_t lineEnd = bytes.find("\r\n", bytes.find("\r\n", bytes.find("\r\n") + 2) + 2);
  ASSERT_EQ(bytes.substr(lineEnd - 3, 3), " 1 ");
  bytes.replace(lineEnd - 3, 3, " 4 ");
  WriteBytes(home / "andor/alfa.sck", bytes);
  chosenFile = "alfa.sck";
  box.shown.clear();
  Click(w, "Apri");
  // Said, so that a damaged file is not taken for an empty scheme.
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].caption, "Schema non leggibile:");
  EXPECT_EQ(box.shown[0].lines[2], "andor\\alfa.sck");
  EXPECT_EQ(w.windowTitle(), "KVT-Cruciverba");
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 0);
  EXPECT_EQ(w.MsCruc()->TextMatrix(0, 0), "");
  EXPECT_EQ(cw.CrosswordName, "kvt0");
  EXPECT_FALSE(w.ToolbarButton(std::string_view("Salva"))->isEnabled());
  // "Salva" on the new name would never touch the file that failed.
  EXPECT_EQ(ReadBytes(home / "andor/alfa.sck"), bytes);
}

TEST_F(CruciverbaSchemes, TheRandomSelectionFileFollowsTheEditor) {
  {
    Cruciverba w(s, SchemeLinks());
    w.editor().PoolCells(0, 0) = 1;
    w.editor().PoolCells(0, 1) = 2;
    w.Slider1(1)->setValue(5);
    w.Slider1(2)->setValue(10);
    w.HScrQuota()->setValue(3);
    w.close();
  }
  std::string expected = " 1 \r\n 2 \r\n";
  for (int i = 0; i < 58; ++i) expected += " 0 \r\n";
  // The system's shares (4) given back, then the crossword's.
  expected += " 5  10  0      4 \r\n 3 \r\n";
  EXPECT_EQ(ReadBytes(home / "andor/casual.txt"), expected);
  Cruciverba w(s, SchemeLinks());
  EXPECT_EQ(w.editor().PoolCells(0, 1), 2);
  EXPECT_EQ(w.editor().PoolFixedCount, 1);
  EXPECT_EQ(w.MsCasuale()->CellBackColorAt(0, 0), 0x0000FF);
  EXPECT_EQ(w.Slider1(2)->value(), 10);
  EXPECT_EQ(w.LabelPro(2)->text(), "10");
  EXPECT_EQ(w.HScrQuota()->value(), 3);
  EXPECT_EQ(s.system.QuotaCount, 3);
  EXPECT_EQ(w.MsCasuale()->CellBackColorAt(5, 7), 0x00FF00);
  w.close();
  // A file cut short empties the pool and keeps the sliders and shares.
  WriteBytes(home / "andor/casual.txt", expected.substr(0, 40 * 5));
  Cruciverba again(s, SchemeLinks());
  EXPECT_EQ(again.editor().PoolCells(0, 1), 0);
  EXPECT_EQ(again.Slider1(2)->value(), 0);
}

}  // namespace
}  // namespace kvt
