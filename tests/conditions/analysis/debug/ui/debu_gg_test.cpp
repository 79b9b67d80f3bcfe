/*
 * Drives the DebuGG window with simulated clicks and keys and checks its grids, its buttons and
 * the files it reads and writes. A test first writes zemo/colonnadebug.txt, then creates the
 * window, which loads the pick from it; closing the window saves the pick back. Values show, and
 * printing and saving are enabled, while exactly five numbers are picked. Recorders replace the
 * dialogs and the printer, so no test waits for a user.
 */
#include "conditions/analysis/debug/ui/debu_gg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "../../../../printing/print_fakes.h"
#include "../../../../system/system_fixture.h"
#include "core/text_file.h"
#include "platform/common_dialogs.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt::testing {
namespace {

// Answers message boxes from platformAnswer instead of opening them, and keeps each one for later
// checks. The default 6 is Yes, which lets printing go on; 7 is No.
class PlatformBoxHooks : public RecordingHooks {
 public:
  int ShowPlatformMessage(int style, const std::string& title, const std::string& text) override {
    boxes.push_back({style, title, text});
    return platformAnswer;
  }
  struct Box {
    int style;
    std::string title, text;
  };
  std::vector<Box> boxes;
  int platformAnswer = 6;
};

class DebuGGTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    s_.hooks = &boxHooks_;
    std::filesystem::create_directories(home_ / "zemo");
  }
  // Line n holds the mark of number n. Fewer than 55 lines make a short file, whose missing
  // numbers load as unpicked.
  void WritePick(std::initializer_list<int> picked, int lines = 55) {
    std::string text;
    for (int n = 1; n <= lines; ++n)
      text += std::find(picked.begin(), picked.end(), n) != picked.end() ? " 1 \r\n" : " 0 \r\n";
    Write(File("zemo/colonnadebug.txt"), text);
  }
  static void Click(DebuGG& w, int n) {
    FlexGrid* g = w.NumberGrid();
    // Ten numbers to a row: 14 is at row 1, column 3. visualRect answers in viewport coordinates,
    // so the click goes to the viewport, not the grid.
    const QRect r = g->visualRect(g->model()->index((n - 1) / 10, (n - 1) % 10));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
  }
  static QString Value(DebuGG& w, int row) { return w.ValueGrid()->TextMatrix(row, 1); }
  PlatformBoxHooks boxHooks_;
};

TEST_F(DebuGGTest, OpensOnTheSavedPickAndPicksByMouse) {
  WritePick({3, 8, 17, 24, 50});
  auto* w = new DebuGG(s_);
  w->show();
  EXPECT_EQ(w->windowTitle(), "Debug della colonna Vincente.!");
  EXPECT_EQ(w->NumberGrid()->TextMatrix(0, 0), " 1");
  EXPECT_EQ(w->NumberGrid()->TextMatrix(5, 4), " 55");
  // The cursor starts on the last cell, beyond 55, where there is no number to pick.
  EXPECT_EQ(w->NumberGrid()->Row(), 5);
  EXPECT_EQ(w->NumberGrid()->Col(), 9);
  EXPECT_EQ(w->NumberGrid()->CellBackColorAt(5, 7), RgbLong(0, 255, 0));
  EXPECT_EQ(w->NumberGrid()->CellBackColorAt(0, 2), RgbLong(255, 0, 0));
  EXPECT_EQ(w->ValueGrid()->TextMatrix(1, 0), "Segni Pari");
  // The even numbers are 8, 24 and 50; row 48 is the sum, 102; row 58 is (50 - 3) / 4 = 11.75,
  // rounded to 12.
  EXPECT_EQ(Value(*w, 1), "3");
  EXPECT_EQ(Value(*w, 48), "102");
  EXPECT_EQ(Value(*w, 58), "12");
  EXPECT_TRUE(w->Button(2)->isEnabled());
  EXPECT_TRUE(w->Button(3)->isEnabled());

  // Unpicking one empties the list, names included; a new fifth fills it.
  Click(*w, 50);
  EXPECT_EQ(w->ValueGrid()->TextMatrix(1, 0), "");
  EXPECT_EQ(Value(*w, 1), "");
  EXPECT_FALSE(w->Button(2)->isEnabled());
  EXPECT_FALSE(w->Button(3)->isEnabled());
  Click(*w, 14);
  EXPECT_EQ(w->ValueGrid()->TextMatrix(1, 0), "Segni Pari");
  EXPECT_EQ(Value(*w, 1), "3");  // 3 8 14 17 24
  EXPECT_EQ(Value(*w, 63), "24");
  // A sixth is refused.
  Click(*w, 1);
  EXPECT_EQ(w->Marks()[1], 0);
  EXPECT_EQ(w->NumberGrid()->CellBackColorAt(0, 0), 0);

  // Closing writes the pick back.
  w->close();
  QApplication::processEvents();
  const auto lines = Lines(Read(File("zemo/colonnadebug.txt")));
  ASSERT_EQ(lines.size(), 55u);
  EXPECT_EQ(lines[13], " 1 ");
  EXPECT_EQ(lines[49], " 0 ");
}

TEST_F(DebuGGTest, KeysPickMoveAndClose) {
  WritePick({1, 2}, 40);
  auto* w = new DebuGG(s_);
  w->show();
  EXPECT_EQ(w->Marks()[1], 1);
  FlexGrid* g = w->NumberGrid();
  // On an empty cell nothing happens and the cursor stays.
  QTest::keyClick(g, Qt::Key_Space);
  EXPECT_EQ(g->Row(), 5);
  EXPECT_EQ(g->Col(), 9);
  // From number 3 on, each of these keys steps to the next cell, whether it marks the number or
  // not.
  g->SetRow(0);
  g->SetCol(2);
  QTest::keyClick(g, Qt::Key_Space);  // 3
  QTest::keyClick(g, 'x');            // 4 unchanged, moves on
  QTest::keyClick(g, '+');            // 5
  EXPECT_EQ(w->Marks()[3], 1);
  EXPECT_EQ(w->Marks()[4], 0);
  EXPECT_EQ(w->Marks()[5], 1);
  // Only 1, 2, 3 and 5 are marked so far, one short of the five that bring values.
  EXPECT_EQ(Value(*w, 1), "");
  g->SetCol(9);
  QTest::keyClick(g, 's');  // 10, then row 1 column 0
  // The picks are now 1, 2, 3, 5 and 10, of which 2 and 10 are even.
  EXPECT_EQ(Value(*w, 1), "2");
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(g->Col(), 0);
  g->SetRow(0);
  g->SetCol(0);
  QTest::keyClick(g, Qt::Key_Backspace);
  EXPECT_EQ(w->Marks()[1], 0);
  EXPECT_FALSE(w->Button(3)->isEnabled());
  // The clear button.
  w->Button(0)->click();
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(w->Marks()[n], 0);
  // QPointer turns null when the window is destroyed, so it proves that the key closes and deletes
  // the window without touching w again.
  QPointer<DebuGG> alive(w);
  QTest::keyClick(w->ValueGrid(), 'p');
  QApplication::processEvents();
  EXPECT_TRUE(alive.isNull());
}

TEST_F(DebuGGTest, SavesTextAndPrintsThePage) {
  WritePick({3, 8, 17, 24, 50});
  auto* w = new DebuGG(s_);
  w->show();
  const std::filesystem::path out = File("debug.txt");
  FileDialogRequest asked;
  // The responder stands in for the save dialog. It captures locals by reference, so the old one
  // is put back right after the click.
  const FileDialogResponder old = SetFileDialogResponder([&](const FileDialogRequest& r) {
    asked = r;
    return std::optional<std::string>(out.string());
  });
  w->Button(3)->click();
  SetFileDialogResponder(old);
  EXPECT_EQ(asked.title, "Salva ");
  EXPECT_EQ(asked.initialName, "prova");
  const auto lines = Lines(Read(out));
  ASSERT_EQ(lines.size(), 82u);
  for (const auto& l : lines) EXPECT_EQ(l.size(), 43u);
  EXPECT_EQ(lines[47], "Somma Totale                       102     ");
  EXPECT_TRUE(s_.shell.ChosenFileName.empty());

  test::FixedMeasurer measurer;
  test::FakePrinter printer(measurer);
  printer.names = {"PDF"};
  s_.printing.CurrentPrinterName = "PDF";
  // The window gets the address of a local printer, so it is closed before the test ends.
  w->SetPrinter(&printer);
  boxHooks_.platformAnswer = 7;  // No: nothing printed
  w->Button(2)->click();
  ASSERT_EQ(boxHooks_.boxes.size(), 1u);
  EXPECT_EQ(boxHooks_.boxes[0].title, " Stampa Debug:");
  EXPECT_NE(boxHooks_.boxes[0].text.find("Stampante in corso... PDF"), std::string::npos);
  EXPECT_EQ(printer.endDocs, 0);
  boxHooks_.platformAnswer = 6;
  w->Button(2)->click();
  EXPECT_EQ(printer.endDocs, 1);
  EXPECT_EQ(printer.FontName(), "Courier New");
  EXPECT_EQ(printer.FontSize(), 10);
  std::string printed;
  for (const test::Drawn& d : printer.Texts()) printed += d.text + "\n";
  EXPECT_NE(printed.find("- 3 - 8 - 17 - 24 - 50 -"), std::string::npos);
  EXPECT_NE(printed.find("Distanza tra caselle 1 4"), std::string::npos);  // row 75
  EXPECT_EQ(printed.find("Distanza tra caselle 1 5"), std::string::npos);  // row 76
  w->close();
}

}  // namespace
}  // namespace kvt::testing
