#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QGroupBox>
#include <QResizeEvent>
#include <QToolButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/shell_hooks.h"
#include "core/state/shell_state.h"
#include "platform/platform_message_box.h"

using namespace kvt;

TEST(PlatformMessageBox, ButtonsIconAndDefaultFollowTheStyle) {
  ShellState shell;
  shell.MsgText = "Prima riga\r\nSeconda riga";
  shell.MsgTitle = "Archivio";
  shell.MsgStyle = 4 + 32 + 256;  // Yes/No, question, the second button first
  auto box = BuildPlatformMessageBox(shell, nullptr);
  EXPECT_EQ(box->windowTitle(), "Archivio");
  EXPECT_EQ(box->text(), "Prima riga\nSeconda riga");
  EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box->icon(), QMessageBox::Question);
  EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));

  shell.MsgStyle = 1 + 48;
  box = BuildPlatformMessageBox(shell, nullptr);
  EXPECT_EQ(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(box->icon(), QMessageBox::Warning);
  EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Ok));
}

TEST(PlatformMessageBox, TheAnswerKeepsTheWindowsNumbers) {
  ShellState shell;
  shell.MsgText = "Continuare?";
  struct Case {
    int style;
    QMessageBox::StandardButton press;  // NoButton: Esc
    int answer;
  };
  // Esc answers every style with its cancelling button.
  const Case cases[] = {{4, QMessageBox::Yes, 6},      {4, QMessageBox::No, 7},       {4, QMessageBox::NoButton, 7},
                        {3, QMessageBox::NoButton, 2},  {0, QMessageBox::Ok, 1},       {0, QMessageBox::NoButton, 1},
                        {1, QMessageBox::Cancel, 2},    {1, QMessageBox::NoButton, 2}, {2, QMessageBox::Retry, 4},
                        {2, QMessageBox::NoButton, 3},  {5, QMessageBox::NoButton, 2}, {4 + 32 + 256, QMessageBox::NoButton, 7}};
  for (const Case& c : cases) {
    shell.MsgStyle = c.style;
    shell.MsgAnswer = -1;
    QTimer::singleShot(0, [c] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      if (c.press == QMessageBox::NoButton)
        QTest::keyClick(box, Qt::Key_Escape);
      else
        box->button(c.press)->click();
    });
    EXPECT_EQ(ShowPlatformMessage(shell, nullptr), c.answer) << c.style;
    EXPECT_EQ(shell.MsgAnswer, c.answer);
    // The hooks answer unattended runs the same way.
    if (c.press == QMessageBox::NoButton) {
      EXPECT_EQ(PlatformEscAnswer(c.style), c.answer) << c.style;
    }
  }
}

namespace {

// A dialog that places its controls once, by hand, narrower than its title.
struct HandPlaced : QDialog {
  QGroupBox* frame = new QGroupBox(this);
  QPushButton* ok = new QPushButton("OK", this);
  QToolButton* help = new QToolButton(this);
  QPushButton* inside = new QPushButton("Uno", frame);
  QGroupBox* tall = new QGroupBox(this);
  // A box over another control, as a grid's cell editor stands over its cell.
  QPushButton* under = new QPushButton("Sotto", tall);
  QPushButton* over = new QPushButton("Sopra", tall);
  HandPlaced() {
    under->setGeometry(4, 20, 80, 24);
    over->setGeometry(40, 20, 40, 24);
    setWindowTitle(QString(60, 'T'));
    frame->setGeometry(8, 8, 184, 60);
    tall->setGeometry(8, 110, 100, 100);  // as high as wide, yet no small control
    inside->setGeometry(10, 20, 164, 30);
    ok->setGeometry(8, 76, 120, 24);
    help->setGeometry(168, 76, 24, 24);
    setFixedSize(200, 218);
  }
};

// A dialog that places its controls again at each resize, by its width.
struct PlacesItself : QDialog {
  QPushButton* right = new QPushButton("Destra", this);
  PlacesItself() {
    setWindowTitle(QString(60, 'T'));
    resize(200, 108);
  }
  void resizeEvent(QResizeEvent* e) override {
    QDialog::resizeEvent(e);
    right->setGeometry(width() - 108, 8, 100, 24);
  }
};

}  // namespace

// Widened to its title as it shows, a dialog placed by hand spreads its
// controls over the new width, the small square one keeping its size; a
// dialog that places its controls as it is resized keeps its own places.
TEST(WidenToTitle, HandPlacedControlsFillTheNewWidthAndWindowsThatPlaceThemselvesKeepTheirPlaces) {
  HandPlaced d;
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  const int need = std::min(TitleBarWidth(d.windowTitle()), d.screen()->availableGeometry().width() - 16);
  ASSERT_GT(need, 260);
  EXPECT_EQ(d.width(), need);
  EXPECT_NEAR(d.frame->geometry().right(), need - 9, 2);
  EXPECT_NEAR(d.inside->geometry().right(), d.frame->width() - 11, 2);
  EXPECT_NEAR(d.ok->width(), 120 * (need - 16) / 184, 2);
  EXPECT_EQ(d.help->size(), QSize(24, 24));
  EXPECT_EQ(d.help->geometry().right(), need - 9);
  EXPECT_EQ(d.under->geometry(), QRect(4, 20, 80, 24));
  EXPECT_EQ(d.over->geometry(), QRect(40, 20, 40, 24));
  EXPECT_EQ(d.tall->x(), 8);
  EXPECT_NEAR(d.tall->width(), 100 * (need - 16) / 184, 2);

  PlacesItself p;
  p.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
  EXPECT_EQ(p.width(), need);
  EXPECT_EQ(p.right->geometry(), QRect(need - 108, 8, 100, 24));
}
