#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "core/program_state.h"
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
  FineApri* Load() { return FineApri::Load(state, busy, carryOn, &area); }
  static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  ProgramState state;
  std::atomic<bool> busy{false};
  std::atomic<bool> carryOn{true};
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

TEST_F(FineApriTest, AnnullaOnlyAsksTheJobToStop) {
  QPointer<FineApri> form = Load();
  busy = true;
  QTest::mouseClick(form->CommAnn(), Qt::LeftButton);
  EXPECT_FALSE(carryOn);
  QTest::mouseClick(form->CommAnn(), Qt::LeftButton);  // twice is the same as once
  EXPECT_FALSE(carryOn);
  EXPECT_TRUE(form->isVisible());
  carryOn = true;
  QTest::keyClick(form->CommAnn(), Qt::Key_Escape);
  EXPECT_FALSE(carryOn);
  busy = false;
  form->Unload();
}

TEST_F(FineApriTest, ASavedPlaceOffTheScreenIsNotUsed) {
  const QSize screen = ScreenSizeTwips(&area);
  state.positions.FormPositions[65] = screen.width() - 1500;  // equal: not inside
  state.positions.FormPositions[66] = 300;
  QPointer<FineApri> form = Load();
  EXPECT_EQ(form->FormWindow()->pos(), QPoint(0, 0));
  form->Unload();
  FlushDeletes();
  // Closing stored the place it had, the top left.
  EXPECT_EQ(state.positions.FormPositions[65], 0);
  EXPECT_EQ(state.positions.FormPositions[66], 0);

  state.positions.FormPositions[65] = screen.width() - 1515;
  state.positions.FormPositions[66] = 300;
  form = Load();
  EXPECT_EQ(form->FormWindow()->pos(), QPoint(TwipsToPixelsX(screen.width() - 1515), TwipsToPixelsY(300)));
  form->Unload();
}
