#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <functional>

#include "../../support/focus_keys.h"
#include "../../support/up_down_presses.h"
#include "../../support/wait_for.h"
#include "board_ui_fixture.h"
#include "core/settings_files.h"
#include "core/text_file.h"
#include "system/ui/sviluppatore.h"

namespace kvt::testing {
namespace {

class SettingsDialogTest : public BoardWindowTest {
 protected:
  void SetUp() override {
    BoardWindowTest::SetUp();
    s_.system.ColumnPrice = Currency::FromUnits(1);
    s_.system.ContestNumber = 12;
  }
  std::unique_ptr<Sviluppatore> Open() {
    auto d = std::make_unique<Sviluppatore>(s_, board_ui_.get());
    d->show();
    return d;
  }
  template <class W>
  static W* Find(Sviluppatore& d, const char* name) {
    W* w = d.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static void Ok(Sviluppatore& d) { Find<QPushButton>(d, "CalcSviluppo1")->click(); }
  bool SettingsFileExists() const { return std::filesystem::exists(home_ / "zemo" / "varie.csv"); }
};

TEST_F(SettingsDialogTest, OrthogonalOnePointOfThree) {
  s_.system.ReductionFactor = 1;
  auto d = Open();
  QTest::mouseClick(Find<QCheckBox>(*d, "Check3"), Qt::LeftButton);
  auto* combs = Find<QComboBox>(*d, "Combs");
  EXPECT_TRUE(combs->isEnabled());
  EXPECT_FALSE(Find<QRadioButton>(*d, "Option1_2")->isEnabled());
  combs->setCurrentIndex(7);
  EXPECT_EQ(combs->currentText(), "1 Punti con 3 estratti");
  Ok(*d);
  EXPECT_EQ(s_.system.OrthogonalChoice, 8);
  EXPECT_EQ(s_.system.GuaranteeSetting, 1);
  EXPECT_EQ(s_.system.ReductionFactor, 2);  // kept, raised to 2
  EXPECT_EQ(Labba(7), " 1");
  EXPECT_EQ(Labba(10), "3");
  EXPECT_EQ(s_.shell.FormArgument, "Ok");
  EXPECT_EQ(s_.system.SystemModified, 1);
}

TEST_F(SettingsDialogTest, PriceOnlyWritesTheFileAndLeavesTheSystemAlone) {
  s_.shell.FormArgument = "prima";
  auto d = Open();
  auto* price = Find<QPushButton>(*d, "CmdCosto");
  for (int i = 0; i < 3; ++i) QTest::mouseClick(price, Qt::LeftButton);
  EXPECT_EQ(price->text(), "1,30");  // the comma, whatever the machine's locale
  EXPECT_NE(price->toolTip().indexOf("doppio clic conta come due clic"), -1);
  Ok(*d);
  EXPECT_EQ(s_.system.ColumnPrice, Currency{13000});
  EXPECT_EQ(s_.system.SystemModified, 0);
  EXPECT_EQ(s_.shell.FormArgument, "prima");
  ASSERT_TRUE(SettingsFileExists());
  const std::vector<std::string> lines = Lines(Read(home_ / "zemo" / "varie.csv"));
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(ParsePriceText(lines[0]), Currency{13000});
  EXPECT_EQ(lines[5], "12");  // the contest as the box held it
  EXPECT_EQ(lines[7], " 1 ");  // RecalcMode
  for (int i = 13; i < 18; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "0");
}

TEST_F(SettingsDialogTest, NothingChangedWritesNothing) {
  auto d = Open();
  Ok(*d);
  EXPECT_FALSE(SettingsFileExists());
  EXPECT_EQ(s_.system.SystemModified, 0);
  EXPECT_TRUE(s_.shell.FormArgument.empty());
}

TEST_F(SettingsDialogTest, PriceStaysWithinItsLimits) {
  struct Case {
    std::int64_t from;
    Qt::MouseButton button;
    std::int64_t to;
  } cases[] = {{599000, Qt::LeftButton, 599000}, {2000, Qt::RightButton, 2000}, {10000, Qt::RightButton, 9000}};
  for (const Case& c : cases) {
    s_.system.ColumnPrice = Currency{c.from};
    auto d = Open();
    QTest::mouseClick(Find<QPushButton>(*d, "CmdCosto"), c.button);
    Ok(*d);
    EXPECT_EQ(s_.system.ColumnPrice, Currency{c.to}) << c.from;
  }
}

// What is typed is kept: the number at the start of the text ("50%" is 50),
// and the text itself when the slider already stands for it ("60.25" at
// 602); a text that starts with no number or lies outside 1..101 is "100".
TEST_F(SettingsDialogTest, TypedPercentages) {
  struct Case {
    const char* typed;
    float percent;
    const char* shown;
  } cases[] = {{"0.5", 100, "100"},      {"250", 100, "100"},       {"12,5", 12.5f, "12,5"},
               {"55.5", 55.5f, "55.5"},   {"7.5", 7.5f, "7.5"},      {"abc", 100, "100"},
               {"60.25", 60.25f, "60.25"}, {"50%", 50, "50%"},        {"33,3 %", 33.3f, "33,3 %"},
               {"%50", 100, "100"}};
  for (const Case& c : cases) {
    s_.system.ReductionFactor = 2;
    s_.system.ReductionPercent = 100;
    auto d = Open();
    auto* text = Find<QLineEdit>(*d, "Text1");
    ASSERT_TRUE(text->isEnabled());
    text->setText(c.typed);
    Ok(*d);
    EXPECT_FLOAT_EQ(s_.system.ReductionPercent, c.percent) << c.typed;
    EXPECT_EQ(text->text().toStdString(), c.shown) << c.typed;
  }
}

TEST_F(SettingsDialogTest, ReductionOptionsAndTheDifferenceMode) {
  s_.system.ReductionFactor = 5;
  {
    auto d = Open();
    EXPECT_TRUE(Find<QRadioButton>(*d, "Option1_4")->isChecked());
    Find<QRadioButton>(*d, "Option1_1")->click();
    Ok(*d);
  }
  EXPECT_EQ(s_.system.ReductionFactor, 2);
  EXPECT_EQ(s_.system.GuaranteeSetting, 4);
  EXPECT_EQ(Labba(7), " 4");

  s_.system.SystemModified = 0;
  s_.system.GuaranteeSetting = 23;
  s_.system.ReductionFactor = 0;
  s_.shell.FormArgument.clear();
  auto d = Open();
  EXPECT_TRUE(Find<QCheckBox>(*d, "Check2")->isChecked());
  EXPECT_EQ(Find<QScrollBar>(*d, "VScroll1")->value(), 3);
  EXPECT_EQ(Find<QLineEdit>(*d, "TexMR")->text(), " 3");
  EXPECT_FALSE(Find<QRadioButton>(*d, "Option1_0")->isEnabled());
  EXPECT_TRUE(Find<QRadioButton>(*d, "Option1_0")->isChecked());
  EXPECT_EQ(s_.system.ReductionFactor, 1);
  Ok(*d);
  EXPECT_EQ(s_.system.ReductionFactor, 0);
  EXPECT_EQ(s_.system.GuaranteeSetting, 23);
  EXPECT_FALSE(d->SettingsChanged());
  EXPECT_EQ(Labba(7), "0");
}

// The difference spinner runs as its arrows point, by the mouse, by the
// keys and by the wheel, within 2 and 5 (5 at the top).
TEST_F(SettingsDialogTest, TheDifferenceSpinnerRisesUpwards) {
  auto d = Open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
  QTest::mouseClick(Find<QCheckBox>(*d, "Check2"), Qt::LeftButton);
  auto* bar = Find<QScrollBar>(*d, "VScroll1");
  ASSERT_TRUE(bar->isEnabled());
  EXPECT_TRUE(bar->focusPolicy() & Qt::TabFocus);
  ASSERT_NO_FATAL_FAILURE(ExpectUpDownPresses(bar, {
      {UpDownPress::UpperArrow, 3, 4}, {UpDownPress::LowerArrow, 3, 2}, {UpDownPress::UpperArrow, 5, 5},
      {UpDownPress::LowerArrow, 2, 2}, {UpDownPress::UpKey, 3, 4},      {UpDownPress::DownKey, 3, 2},
      {UpDownPress::HomeKey, 3, 5},    {UpDownPress::EndKey, 3, 2},     {UpDownPress::WheelUp, 3, 4},
      {UpDownPress::WheelDown, 3, 2},
  }, [&] { return Find<QLineEdit>(*d, "TexMR")->text().toStdString(); }));
  bar->setValue(4);
  Ok(*d);
  EXPECT_EQ(s_.system.ColumnDifference, 4);
  EXPECT_EQ(s_.system.GuaranteeSetting, 24);
}

TEST_F(SettingsDialogTest, ContestNumberBox) {
  auto d = Open();
  auto* box = Find<QLineEdit>(*d, "TexNumConcorso");
  EXPECT_EQ(box->text(), "12");
  box->clear();
  EXPECT_EQ(box->text(), "1");
  box->setText("730");  // two draws a day pass 700 contests in a year
  EXPECT_EQ(box->text(), "730");
  box->setText("1000");
  EXPECT_EQ(box->text(), "100");  // three digits: the fourth is not taken
  box->setText("");
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, "4x7");
  EXPECT_EQ(box->text(), "47");  // letters are dropped
  QTest::keyClick(box, Qt::Key_Space);  // a blank deletes the character before the cursor
  EXPECT_EQ(box->text(), "4");
  Ok(*d);
  EXPECT_EQ(s_.system.ContestNumber, 4);
  EXPECT_EQ(Lines(Read(home_ / "zemo" / "varie.csv"))[5], "4");
}

// As people type: a double-click on the shown number and the new one over
// it; a box emptied with Backspace, then the new number; each kept through
// OK and shown whole when the window opens again.
TEST_F(SettingsDialogTest, ContestTypedOverTheShownNumber) {
  auto typeAndReopen = [&](const std::function<void(QLineEdit*)>& type, const char* shown, Long kept) {
    SCOPED_TRACE(shown);
    {
      auto d = Open();
      auto* box = Find<QLineEdit>(*d, "TexNumConcorso");
      box->setFocus();
      type(box);
      EXPECT_EQ(box->text().toStdString(), shown);
      Ok(*d);
    }
    EXPECT_EQ(s_.system.ContestNumber, kept);
    EXPECT_EQ(Lines(Read(home_ / "zemo" / "varie.csv"))[5], shown);
    auto again = Open();
    auto* box = Find<QLineEdit>(*again, "TexNumConcorso");
    EXPECT_EQ(box->text().toStdString(), shown);
    Ok(*again);
    EXPECT_EQ(s_.system.ContestNumber, kept);
  };
  s_.system.ContestNumber = 1;
  auto doubleClickFirstDigit = [](QLineEdit* box) {
    // The middle of the first digit: where a click turns from before it to after it.
    QPoint at(0, box->height() / 2);
    while (at.x() < box->width() && box->cursorPositionAt(at) < 1) at.rx()++;
    QTest::mouseDClick(box, Qt::LeftButton, {}, at);
    EXPECT_EQ(box->selectedText(), box->text());  // the whole number
  };
  typeAndReopen([&](QLineEdit* box) {
    doubleClickFirstDigit(box);
    QTest::keyClicks(box, "730");
  }, "730", 730);
  typeAndReopen([](QLineEdit* box) {
    box->end(false);
    for (int i = 0; i < 3; ++i) QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "1");
    QTest::keyClicks(box, "999");
  }, "999", 999);
  typeAndReopen([&](QLineEdit* box) {
    doubleClickFirstDigit(box);
    QTest::keyClicks(box, "58");
  }, "58", 58);
}

TEST_F(SettingsDialogTest, SwitchesAndTheirWarning) {
  s_.system.StatisticsSwitch = 1;
  auto d = Open();
  ASSERT_EQ(routing_.messages.size(), 1u);  // the warning of Check1, once
  EXPECT_EQ(routing_.messages[0].caption, "Visualizza condizioni");
  QTest::mouseClick(Find<QCheckBox>(*d, "Check1"), Qt::LeftButton);  // off
  QTest::mouseClick(Find<QCheckBox>(*d, "Check8"), Qt::LeftButton);  // on
  Ok(*d);
  EXPECT_EQ(s_.system.StatisticsSwitch, 2);
  EXPECT_EQ(s_.system.ImmediateRecount, 1);
  EXPECT_EQ(Lines(Read(home_ / "zemo" / "varie.csv"))[1], " 2 ");
  EXPECT_EQ(s_.shell.FormArgument, "Ok");  // the recount option is a setting of the system
}

// The keys that bring the focus onto "Visualizza finestra: condizioni sul
// sistema." (Tab, Shift+Tab with its Shift) leave the box as it was; a key
// pressed on it ticks it, and its notice opens.
TEST_F(SettingsDialogTest, TabAndShiftTabOntoCheck1LeaveItAlone) {
  s_.system.StatisticsSwitch = 0;
  auto d = Open();
  d->activateWindow();
  auto* check1 = Find<QCheckBox>(*d, "Check1");
  check1->setFocus();
  ASSERT_TRUE(WaitFor([&] { return check1->hasFocus(); }, 5000));
  TabFrom(check1);
  ASSERT_NE(d->focusWidget(), check1);
  TabFrom(d->focusWidget(), true);
  ASSERT_EQ(d->focusWidget(), check1);
  TabRound(d.get(), 6, 6);
  EXPECT_FALSE(check1->isChecked());
  EXPECT_TRUE(routing_.messages.empty());
  QTest::keyClick(check1, Qt::Key_Space);
  EXPECT_TRUE(check1->isChecked());
  ASSERT_EQ(routing_.messages.size(), 1u);
  EXPECT_EQ(routing_.messages[0].caption, "Visualizza condizioni");
  Ok(*d);
  EXPECT_EQ(s_.system.StatisticsSwitch, 1);
}

// Enter on "Annulla" presses "Annulla", not the default "OK"; Enter in the
// contest box, which has no use of its own for it, presses "OK".
TEST_F(SettingsDialogTest, EnterPressesTheFocusedButtonElseTheDefault) {
  auto d = Open();
  d->activateWindow();
  auto* cancel = Find<QPushButton>(*d, "CalcSviluppo0");
  cancel->setFocus();
  ASSERT_TRUE(WaitFor([&] { return cancel->hasFocus(); }, 5000));
  QTest::keyClick(cancel, Qt::Key_Return);
  EXPECT_FALSE(d->isVisible());
  EXPECT_FALSE(d->ConfirmedWithOk());
  d = Open();
  d->activateWindow();
  auto* contest = Find<QLineEdit>(*d, "TexNumConcorso");
  contest->setFocus();
  ASSERT_TRUE(WaitFor([&] { return contest->hasFocus(); }, 5000));
  QTest::keyClick(contest, Qt::Key_Return);
  EXPECT_FALSE(d->isVisible());
  EXPECT_TRUE(d->ConfirmedWithOk());
}

TEST_F(SettingsDialogTest, CancelKeepsOnlyTheOpeningCorrections) {
  s_.system.RecalcMode = 0;
  s_.system.ReductionPercent = 0.5f;
  s_.system.RecomputeRequest = 1;
  s_.system.OrthogonalChoice = 4;
  auto d = Open();
  EXPECT_FALSE(Find<QCheckBox>(*d, "Check3")->isEnabled());
  EXPECT_FALSE(Find<QComboBox>(*d, "Combs")->isEnabled());
  EXPECT_EQ(Find<QComboBox>(*d, "Combs")->currentIndex(), 0);
  QTest::mouseClick(Find<QPushButton>(*d, "CmdCosto"), Qt::LeftButton);
  Find<QPushButton>(*d, "CalcSviluppo0")->click();
  EXPECT_EQ(s_.system.RecalcMode, 1);
  EXPECT_FLOAT_EQ(s_.system.ReductionPercent, 100);
  EXPECT_EQ(s_.system.OrthogonalChoice, 0);
  EXPECT_EQ(s_.system.ColumnPrice, Currency::FromUnits(1));
  EXPECT_FALSE(SettingsFileExists());
}

// Outside a re-elaboration, closing with Esc leaves the automatic
// recalculation setting as it was: set to 1 it would keep the developed
// columns beside new numbers of the statistical prediction.
TEST_F(SettingsDialogTest, EscOutsideAReelaborationLeavesRecalcModeAsItWas) {
  for (const Byte before : {Byte{0}, Byte{2}}) {
    SCOPED_TRACE(static_cast<int>(before));
    s_.system.RecalcMode = before;
    s_.system.RecomputeRequest = 0;
    auto d = Open();
    EXPECT_EQ(s_.system.RecalcMode, 1);  // while it is open
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(s_.system.RecalcMode, before);
  }
}

// With the focus on the price button "0,50", Tab and Shift+Tab move on to
// the next and previous control and Esc closes the dialog as "Annulla" does:
// the price and the settings stay as they were.
TEST_F(SettingsDialogTest, TabAndEscFromThePriceButton) {
  s_.system.ColumnPrice = Currency::FromDouble(0.5);
  s_.system.RecalcMode = 0;
  auto d = Open();
  d->activateWindow();
  auto* price = Find<QPushButton>(*d, "CmdCosto");
  ASSERT_EQ(price->text(), "0,50");
  for (const Qt::KeyboardModifiers shift : {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier}}) {
    price->setFocus();
    ASSERT_TRUE(WaitFor([&] { return price->hasFocus(); }, 5000));
    QTest::keyClick(price, Qt::Key_Tab, shift);
    EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() && QApplication::focusWidget() != price; }, 5000))
        << (shift ? "Shift+Tab" : "Tab");
  }
  EXPECT_EQ(price->text(), "0,50");
  price->setFocus();
  ASSERT_TRUE(WaitFor([&] { return price->hasFocus(); }, 5000));
  QTest::keyClick(price, Qt::Key_Escape);
  EXPECT_TRUE(WaitFor([&] { return !d->isVisible(); }, 5000));
  EXPECT_FALSE(d->ConfirmedWithOk());
  EXPECT_EQ(s_.system.ColumnPrice, Currency::FromDouble(0.5));
  EXPECT_EQ(s_.system.RecalcMode, 0);
  EXPECT_FALSE(SettingsFileExists());
}

TEST_F(SettingsDialogTest, BoardCommandFourOpensTheDialog) {
  // Command 4 runs the dialog modally; close it from a timer.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<Sviluppatore*>(w)) d->findChild<QPushButton*>("CalcSviluppo1")->click();
  });
  board_ui_->CommandButton(4)->click();
  EXPECT_TRUE(s_.shell.FormArgument.empty());  // emptied after every command
}

}  // namespace
}  // namespace kvt::testing
