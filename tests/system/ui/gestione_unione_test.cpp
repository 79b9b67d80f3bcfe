#include "system/ui/gestione_unione.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../system_fixture.h"
#include "../../support/wait_for.h"
#include "platform/qt_shell_hooks.h"
#include "platform/flex_grid.h"
#include "system/columnar_header.h"
#include "system/system_file.h"

namespace kvt::testing {
namespace {

class PlatformHooks : public RecordingHooks {
 public:
  std::vector<std::string> titles;
  int answer = 7;
  int ShowPlatformMessage(int, const std::string& title, const std::string&) override {
    titles.push_back(title);
    return answer;
  }
};

class PickerTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    s_.hooks = &platform_;
  }
  // A columnar system of `total` columns, both files whole.
  void SaveColumnar(const std::string& name, Long total, const std::string& title) {
    Write(File("kvt/" + name + ".sse"), ColumnarHeaderText(total, ColumnarPrediction{}, ColumnarExtra{}, title));
    std::string columns;
    for (Long k = 0; k < total; ++k) columns += " 1  2  3  4  5\r\n";
    Write(File("kvt/" + name + ".cna"), columns);
  }
  static QString Cell(GestioneUnione& d, int row, int col) { return d.List()->TextMatrix(row, col); }

  PlatformHooks platform_;
};

// Each system shows what its files hold, the current one too: the count it
// has in memory since its save is none of theirs.
TEST_F(PickerTest, ListsColumnarSystemsByWhatTheirFilesHold) {
  SaveColumnar("alfa", 12, "Primo");
  SaveColumnar("prova", 3, "Su disco");
  s_.columns.TotalColumnCount = 77;
  s_.system.SystemTitle = "In memoria";
  Write(File("kvt/rotto.cna"), "");  // no system file
  GestioneUnione d(s_, PickerMode::Systems);
  d.show();
  ASSERT_TRUE(WaitFor([&] { return !d.Checking(); }));
  EXPECT_EQ(d.windowTitle(), "Apri sistemi colonnari:");
  ASSERT_EQ(d.List()->Rows(), 2);
  EXPECT_EQ(Cell(d, 0, 0), "Primo");
  EXPECT_EQ(Cell(d, 0, 2), " 12");
  EXPECT_EQ(Cell(d, 1, 0), "Su disco");
  EXPECT_EQ(Cell(d, 1, 1), "prova");
  EXPECT_EQ(Cell(d, 1, 2), " 3");
  EXPECT_EQ(d.findChild<QLineEdit*>("Text1")->text(), "alfa");

  // A pick in the totals column hands back the same row's name.
  d.List()->SetRow(1);
  d.List()->SetCol(2);
  d.Pick();
  ASSERT_TRUE(d.Choice().has_value());
  EXPECT_EQ(*d.Choice(), "prova.cna");
  EXPECT_FALSE(d.isVisible());
}

// The integral system "tutti" saved, then re-elaborated on the board to
// 60,918 columns not saved: "Sistema 1" of "Unisci sistemi" offers what its
// files hold, the 3,478,761 a pick of it hands on; its columns saved without
// a system file alone show what memory holds.
TEST_F(PickerTest, TheCurrentSystemShowsItsSavedCountNotTheBoards) {
  FillEveryColumn();
  s_.system.SystemTitle = "Sistema Rielaborato";
  s_.system.CurrentSystemName = "tutti";
  s_.system.SaveColumnsWithSystem = 1;
  ASSERT_TRUE(WriteSystemFile(s_));
  s_.columns.TotalColumnCount = s_.columns.StoredColumnCount = 60918;
  s_.system.SystemModified = 1;
  GestioneUnione d(s_, PickerMode::Systems);
  d.show();
  ASSERT_TRUE(WaitFor([&] { return !d.Checking(); }));
  ASSERT_EQ(d.List()->Rows(), 1);
  EXPECT_EQ(Cell(d, 0, 0), "Sistema Rielaborato");
  EXPECT_EQ(Cell(d, 0, 1), "tutti");
  EXPECT_EQ(Cell(d, 0, 2), " 3478761");

  std::filesystem::remove(File("kvt/tutti.sse"));
  GestioneUnione alone(s_, PickerMode::Systems);
  ASSERT_TRUE(WaitFor([&] { return !alone.Checking(); }));
  EXPECT_EQ(Cell(alone, 0, 2), " 60918");
}

// A system file of nine values (its ninth 12), of a count that is no number,
// or one whose columns file is cut, is not offered with a made-up count: it
// is listed with none, so that it can be deleted, and a pick of it is
// refused in the open's words, the picker staying for another choice.
TEST_F(PickerTest, DamagedSystemFilesAreListedWithNoCountAndNotHandedOn) {
  SaveColumnar("base", 3, "Sano");
  Write(File("kvt/nove.sse"), " 0  0  0  0  0  0  0  0  12 \r\n");
  Write(File("kvt/nove.cna"), " 1  2  3  4  5\r\n");
  Write(File("kvt/rotto.sse"), " 0  0  x  0\r\n");
  Write(File("kvt/rotto.cna"), " 1  2  3  4  5\r\n");
  SaveColumnar("tagliato", 3, "Tagliato");
  Write(File("kvt/tagliato.cna"), " 1  2  3  4  5\r\n 1  2");
  GestioneUnione d(s_, PickerMode::Systems);
  d.show();
  ASSERT_TRUE(WaitFor([&] { return !d.Checking(); }));
  ASSERT_EQ(d.List()->Rows(), 4);
  const char* names[] = {"base", "nove", "rotto", "tagliato"};
  const char* counts[] = {" 3", "", "", ""};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(Cell(d, r, 1), names[r]);
    EXPECT_EQ(Cell(d, r, 2), counts[r]);
  }
  d.List()->SetRow(3);
  d.List()->SetCol(1);
  d.Pick();
  EXPECT_FALSE(d.Choice().has_value());
  EXPECT_TRUE(d.isVisible());
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.messages[0].lines[0], "Il sistema ( tagliato.cna ) Non esiste o e stato manomesso!");
  d.List()->SetRow(0);
  d.Pick();
  ASSERT_TRUE(d.Choice().has_value());
  EXPECT_EQ(*d.Choice(), "base.cna");
}

TEST_F(PickerTest, PicchettoModeListsSavedFilesOnly) {
  std::filesystem::create_directories(File("picchetto"));
  for (const char* f : {"PICCHETTO.txt", "SalvPicchetto.TXT", "PROVA.TXT", "altro.txt"})
    Write(File(std::string("picchetto/") + f), "");
  GestioneUnione d(s_, PickerMode::Picchetto);
  d.show();
  EXPECT_EQ(d.windowTitle(), "Apri Colonne Picchetto Salvate");
  ASSERT_EQ(d.List()->Rows(), 2);
  EXPECT_EQ(Cell(d, 0, 0), "Picchetto");
  EXPECT_EQ(Cell(d, 0, 1), "altro");
  EXPECT_EQ(Cell(d, 1, 1), "prova");
  d.List()->SetRow(1);
  d.Pick();
  EXPECT_EQ(d.Choice().value_or(""), "prova");

  // Through the string protocol: the mode in, the choice out.
  std::string argument = kPicchettoPickerArgument;
  QTimer::singleShot(0, [] {
    if (auto* p = qobject_cast<GestioneUnione*>(QApplication::activeModalWidget())) p->Pick();
  });
  PickColumnarFileByArgument(s_, argument, nullptr);
  EXPECT_EQ(argument, "altro");
}

TEST_F(PickerTest, ClosingWithoutAChoiceHandsBackNothing) {
  SaveColumnar("alfa", 1, "");
  for (const char* how : {"Annulla", "Esc", "close"}) {
    GestioneUnione d(s_, PickerMode::Systems);
    d.show();
    if (std::string(how) == "Annulla") d.findChild<QPushButton*>("ComChiudi")->click();
    else if (std::string(how) == "Esc") QTest::keyClick(&d, Qt::Key_Escape);
    else d.close();
    EXPECT_FALSE(d.isVisible()) << how;
    EXPECT_FALSE(d.Choice().has_value()) << how;
  }
  // The empty row of an empty list names nothing.
  std::filesystem::remove(File("kvt/alfa.cna"));
  GestioneUnione empty(s_, PickerMode::Systems);
  empty.show();
  empty.Pick();
  EXPECT_FALSE(empty.Choice().has_value());
  std::string argument;
  QTimer::singleShot(0, [] {
    if (auto* p = qobject_cast<GestioneUnione*>(QApplication::activeModalWidget())) p->reject();
  });
  PickColumnarFileByArgument(s_, argument, nullptr);
  EXPECT_EQ(argument, "");
}

TEST_F(PickerTest, DeleteAsksAndLeavesTheParticipantCard) {
  SaveColumnar("alfa", 1, "");
  SaveColumnar("beta", 2, "");
  Write(File("kvt/alfa.par"), "Mario");
  GestioneUnione d(s_, PickerMode::Systems);
  d.show();
  platform_.answer = 7;  // No
  d.Delete();
  EXPECT_TRUE(std::filesystem::exists(File("kvt/alfa.cna")));
  ASSERT_EQ(platform_.titles.size(), 1u);
  EXPECT_EQ(platform_.titles[0], "Eliminare il sistema  = alfa");
  platform_.answer = 6;  // Yes
  d.Delete();
  EXPECT_FALSE(std::filesystem::exists(File("kvt/alfa.cna")));
  EXPECT_FALSE(std::filesystem::exists(File("kvt/alfa.sse")));
  EXPECT_TRUE(std::filesystem::exists(File("kvt/alfa.par")));
  ASSERT_EQ(d.List()->Rows(), 1);
  EXPECT_EQ(Cell(d, 0, 1), "beta");
  EXPECT_EQ(d.findChild<QLineEdit*>("Text1")->text(), "beta");
  d.Delete();
  EXPECT_EQ(d.List()->Rows(), 1);
  EXPECT_EQ(Cell(d, 0, 1), "");
  // The empty row asks nothing.
  d.Delete();
  EXPECT_EQ(platform_.titles.size(), 3u);
}

// A refused pick is told over the program's own box; once it is answered,
// the list takes the keys again, as the systems manager's does: the arrows
// and PageUp move, Tab and Shift+Tab leave it and come back, and Enter picks
// the row they reached.
TEST_F(PickerTest, AfterARefusalTheListKeepsTakingKeys) {
  SaveColumnar("alfa", 3, "Uno");
  SaveColumnar("beta", 3, "Due");
  SaveColumnar("gamma", 3, "Tre");
  SaveColumnar("zeta", 3, "Quattro");
  Write(File("kvt/gamma.cna"), " 1  2  3  4  5\r\n");  // a column where three are stated
  QWidget main;  // the main window: the box's owner
  main.resize(600, 400);
  main.show();
  QtShellHooks hooks;
  hooks.SetOwner(&main);
  s_.hooks = &hooks;
  GestioneUnione d(s_, PickerMode::Systems, {}, &main);
  auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* at = QApplication::focusWidget();
    ASSERT_NE(at, nullptr);
    QTest::keyClick(at, k, m);
  };
  std::vector<QString> told;
  QWidget* focusAfter = nullptr;
  std::vector<int> rows;
  bool tabMoved = false, backTabMoved = false;
  // Each box, once up, is answered with its OK.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, &d, [&] {
    auto* box = main.findChild<QWidget*>("Avviso");
    if (!box || !box->isVisible()) return;
    for (QLabel* l : box->findChildren<QLabel*>()) told.push_back(l->text());
    box->findChild<QPushButton*>("CommAvv_1")->click();
  });
  answer.start(10);
  QTimer::singleShot(0, &d, [&] {
    ASSERT_TRUE(WaitFor(
        [&] { return d.isActiveWindow() && QApplication::focusWidget() == d.List() && !d.Checking(); }));
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    ASSERT_EQ(d.List()->Row(), 2);
    key(Qt::Key_Return);
    EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == d.List(); }, 5000));
    focusAfter = QApplication::focusWidget();
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Down}) {
      key(k);
      rows.push_back(d.List()->Row() * 10 + d.List()->Col());
    }
    key(Qt::Key_Tab);
    tabMoved = QApplication::focusWidget() != d.List();
    key(Qt::Key_Tab, Qt::ShiftModifier);
    backTabMoved = QApplication::focusWidget() == d.List();
    key(Qt::Key_Return);  // beta
    if (d.isVisible()) d.reject();
  });
  d.exec();
  answer.stop();
  EXPECT_NE(std::find(told.begin(), told.end(), "Il sistema ( gamma.cna ) Non esiste o e stato manomesso!"), told.end())
      << told.size();
  EXPECT_EQ(focusAfter, d.List());
  EXPECT_EQ(rows, (std::vector<int>{31, 21, 11, 1, 11}));  // row and column
  EXPECT_TRUE(tabMoved);
  EXPECT_TRUE(backTabMoved);
  ASSERT_TRUE(d.Choice().has_value());
  EXPECT_EQ(*d.Choice(), "beta.cna");
}

}  // namespace
}  // namespace kvt::testing
