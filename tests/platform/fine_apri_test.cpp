#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "../support/wait_for.h"
#include "../system/system_fixture.h"
#include "core/program_state.h"
#include "platform/qt_shell_hooks.h"
#include "system/system_file.h"
#include "platform/fine_apri.h"
#include "platform/form_position.h"
#include "platform/units.h"

using namespace kvt;

namespace {

class FineApriTest : public ::testing::Test {
 protected:
  void SetUp() override {
    area.resize(1000, 700);
    area.show();
  }
  FineApri* Load() { return FineApri::Load(state, busy, &area); }
  static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  ProgramState state;
  std::atomic<bool> busy{false};
  QMdiArea area;
};

}  // namespace

TEST_F(FineApriTest, OpensAtTheTopLeftWhenNeverSavedAndShowsTheJobsTexts) {
  QPointer<FineApri> form = Load();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->FormWindow()->pos(), QPoint(0, 0));
  EXPECT_EQ(form->size(), TwipsSize(4830, 3015));
  EXPECT_EQ(form->CommAnn()->text(), "Annulla");
  EXPECT_EQ(form->CommAnn()->toolTip(), " Annulla Caricamento Colonne ");
  form->SetCaption("Salvataggio colonne");
  form->LabCarSal(0)->setText("Salvataggio delle colonne\ndel sistema kvt0");
  form->LabCarSal(1)->setText("3478761");
  form->LabCarSal(2)->setText("1000");
  EXPECT_EQ(form->FormWindow()->windowTitle(), "Salvataggio colonne");
  EXPECT_TRUE(form->Unload());
  FlushDeletes();
  EXPECT_FALSE(form);
}

TEST_F(FineApriTest, RefusesToCloseWhileBusyThenStoresItsPlace) {
  QPointer<FineApri> form = Load();
  busy = true;
  form->FormWindow()->move(30, 45);
  EXPECT_FALSE(form->FormWindow()->close());  // the window system's close
  EXPECT_FALSE(form->Unload());
  FlushDeletes();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(state.positions.FormPositions[65], 0);

  busy = false;
  EXPECT_TRUE(form->Unload());
  FlushDeletes();
  EXPECT_FALSE(form);
  EXPECT_EQ(state.positions.FormPositions[65], PixelsToTwipsX(30));
  EXPECT_EQ(state.positions.FormPositions[66], PixelsToTwipsY(45));

  // The next load opens there.
  QPointer<FineApri> again = Load();
  EXPECT_EQ(again->FormWindow()->pos(), QPoint(30, 45));
  again->Unload();
}

TEST_F(FineApriTest, AnnullaOnlyAsksTheJobToStopUntilNothingCanStopIt) {
  QPointer<FineApri> form = Load();
  busy = true;
  std::atomic<Integer>& carryOn = state.columns.LoadSaveContinue;
  carryOn = -1;
  QTest::mouseClick(form->CommAnn(), Qt::LeftButton);
  EXPECT_EQ(carryOn, 0);
  QTest::mouseClick(form->CommAnn(), Qt::LeftButton);  // twice is the same as once
  EXPECT_EQ(carryOn, 0);
  EXPECT_TRUE(form->isVisible());
  carryOn = -1;
  QTest::keyClick(form->CommAnn(), Qt::Key_Escape);
  EXPECT_EQ(carryOn, 0);

  // Past the job's last look: the button says so and no press reaches it.
  carryOn = -1;
  form->CommAnn()->setFocus();
  form->NothingCanStop();
  EXPECT_FALSE(form->CanStop());
  EXPECT_FALSE(form->CommAnn()->isEnabled());
  EXPECT_EQ(form->CommAnn()->text(), "Attendi");
  EXPECT_EQ(form->CommAnn()->toolTip(), " Il salvataggio si sta concludendo: non si può più annullare ");
  EXPECT_EQ(form->window()->focusWidget(), form.data()) << "the keys left the window";
  QTest::mouseClick(form->CommAnn(), Qt::LeftButton);
  QTest::keyClick(form.data(), Qt::Key_Escape);
  EXPECT_EQ(carryOn, -1);
  busy = false;
  form->Unload();
}

// A place just inside the screen is taken; one saved past the screen's edge
// (a larger screen's) is pulled into the area from there, never left at the
// area's corner.
TEST_F(FineApriTest, ASavedPlaceOffTheScreenIsPulledIntoTheArea) {
  const QSize screen = ScreenSizeTwips(&area);
  state.positions.FormPositions[65] = screen.width() - 1515;
  state.positions.FormPositions[66] = 300;
  QPointer<FineApri> form = Load();
  EXPECT_EQ(form->FormWindow()->pos(), QPoint(TwipsToPixelsX(screen.width() - 1515), TwipsToPixelsY(300)));
  form->Unload();
  FlushDeletes();

  for (const int left : {screen.width() - 1500, screen.width() + 6000}) {  // equal: not inside
    SCOPED_TRACE(left);
    state.positions.FormPositions[65] = left;
    state.positions.FormPositions[66] = 300;
    form = Load();
    QWidget* frame = form->FormWindow();
    EXPECT_TRUE(kvt::testing::WaitFor([&] { return area.viewport()->rect().contains(frame->geometry()); }, 5000))
        << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height();
    EXPECT_GT(frame->x(), area.viewport()->width() / 2);
    EXPECT_EQ(frame->y(), TwipsToPixelsY(300));
    form->Unload();
    FlushDeletes();
  }
}

// A save of a system's columns that lasts more than a moment shows the
// progress window with its caption, its texts and the columns written; its
// "Annulla" stops the save, which keeps the file saved before; at the end
// the window goes.
class SaveProgressTest : public kvt::testing::SystemTest {
 protected:
  struct Hooks : QtShellHooks {
    int ShowMessage(const MessageRequest&) override { return 1; }
  };
  void SetUp() override {
    SystemTest::SetUp();
    s_.hooks = &hooks;
    delay = std::exchange(QtShellHooks::SaveProgressDelayMs(), 0);
    s_.system.CurrentSystemName = "grande";
    s_.system.SaveColumnsWithSystem = 1;
    FillStore(3003);
  }
  void TearDown() override { QtShellHooks::SaveProgressDelayMs() = delay; }
  // The progress window shown while the save runs, seen from the event loop
  // that the save lets run.
  void WatchSave(bool cancel) {
    auto seen = std::make_shared<QPointer<FineApri>>();
    QTimer::singleShot(0, [seen, cancel] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FineApri*>(w); f && f->isVisible()) *seen = f;
      if (*seen) {
        caption = (*seen)->windowTitle().toStdString();
        texts = (*seen)->LabCarSal(0)->text().toStdString() + "|" + (*seen)->LabCarSal(1)->text().toStdString() +
                "|" + (*seen)->LabCarSal(2)->text().toStdString();
        if (cancel) QTest::mouseClick((*seen)->CommAnn(), Qt::LeftButton);
      }
    });
    pending = seen;
  }
  Hooks hooks;
  int delay = 0;
  std::shared_ptr<QPointer<FineApri>> pending;
  static inline std::string caption, texts;
};

TEST_F(SaveProgressTest, ALongSaveShowsItsProgressWindowWhoseAnnullaStopsIt) {
  caption.clear();
  texts.clear();
  WatchSave(false);
  EXPECT_TRUE(WriteSystemFile(s_));
  EXPECT_EQ(caption, "Carica sistema = grande.cna");
  EXPECT_EQ(texts, "Salvataggio sistema \ngrande\n ATTENDI|3003|1000");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(pending && !*pending) << "the window stays after the save";
  const std::string saved = Read(File("kvt/grande.cna"));
  EXPECT_EQ(Lines(saved).size(), 3003u);

  // Annulla: the save stops and the file saved before stays.
  FillStore(2500, 11);
  caption.clear();
  WatchSave(true);
  EXPECT_FALSE(WriteSystemFile(s_));
  EXPECT_EQ(caption, "Carica sistema = grande.cna");
  EXPECT_EQ(Read(File("kvt/grande.cna")), saved);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<FineApri*>(w), nullptr);
}
