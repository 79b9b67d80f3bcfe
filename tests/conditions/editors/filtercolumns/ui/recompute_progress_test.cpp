// A live recount started from "Somma punti uguali:" while the system is
// recomputed from its columns file: the real controller runs the recompute
// engine on its worker, and the bar and the column count are drawn in the
// window that asked for the run and in the filter-column window below it.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../../../../scripted_message_box.h"
#include "../../../../support/temp_home.h"
#include "conditions/editors/filtercolumns/ui/colonne_filtro.h"
#include "conditions/editors/filtercolumns/ui/colonne_filtro_uguali.h"
#include "conditions/editors/rule_editor_services.h"
#include "conditions/engine/recount_controller.h"
#include "conditions/engine/redevelopment.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "core/text_file.h"
#include "development/engine/recompute_run.h"
#include "platform/units.h"

using namespace kvt;
using namespace std::chrono_literals;

namespace {

struct RecomputeProgressTest : ::testing::Test {
  kvt::testing::TempHome folder;
  std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
  kvt::testing::ScriptedMessageBox<ShellHooks> hooks;
  std::unique_ptr<RecomputeEngine> engine;
  TaskQueue queue;
  std::unique_ptr<RecountController> controller;
  std::unique_ptr<RuleEditorServices> services;

  RecomputeProgressTest() {
    const std::filesystem::path home = folder.path();
    std::filesystem::create_directories(home / "andor");
    std::filesystem::create_directories(home / "kvt");
    s->home = home;
    s->hooks = &hooks;
    FillStartupTables(s->tables);
    FillStartupSystemTables(*s);
    LettereLivello(s->tables);
    s->columns.StoreCapacity = 100000;
    for (int n = 1; n <= 10; ++n) s->system.Prediction[n] = 1;
    s->system.CurrentSystemName = "prova";
    s->system.RecomputeRequest = 1;
    s->system.ImmediateRecount = 1;
    // The saved system: every column of 1..10 (252 columns).
    std::string text;
    for (int a = 1; a <= 10; ++a)
      for (int b = a + 1; b <= 10; ++b)
        for (int c = b + 1; c <= 10; ++c)
          for (int d = c + 1; d <= 10; ++d)
            for (int e = d + 1; e <= 10; ++e)
              text += Str(a) + " " + Str(b) + " " + Str(c) + " " + Str(d) + " " + Str(e) + "\r\n";
    std::ofstream(home / "kvt" / "prova.cna", std::ios::binary) << text;
    engine = std::make_unique<RecomputeEngine>(home, &hooks);
    controller = std::make_unique<RecountController>(*s, *engine, queue.Poster());
    s->run.Recount = controller.get();
    services = std::make_unique<RuleEditorServices>(*s);
  }
  ~RecomputeProgressTest() override {
    s->run.Recount = nullptr;
    controller.reset();
  }
};

}  // namespace

TEST_F(RecomputeProgressTest, OwnerTwentyFourDrawsInBothFilterColumnWindows) {
  // The file read whole is a quarter of the count it is expected to hold.
  s->columns.RecomputeSourceCount = 4 * 252;
  ColonneFiltro filter(*s, *services);
  filter.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&filter));
  ColonneFiltroUguali limits(*s, *services, &filter);
  limits.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&limits));
  ASSERT_TRUE(filter.FramSviluppo()->isVisible());

  QLineEdit* box = limits.TexPicche(1);
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, "0");
  ASSERT_TRUE(controller->Running() || controller->FinishedRuns() == 1);
  EXPECT_EQ(s->run.RecountOwner, recount_owner::ColonneFiltroUguali);
  ASSERT_TRUE(queue.RunUntil([this] { return !controller->Running(); }, 20s));
  ASSERT_EQ(controller->FinishedRuns(), 1);

  EXPECT_EQ(s->columns.TotalColumnCount, 252);
  const int quarter = TwipsToPixelsX(2400.0 * 252 / (4 * 252));
  for (QFrame* frame : {limits.FramSviluppo(), filter.FramSviluppo()}) {
    EXPECT_EQ(frame->findChild<QLabel*>("PictCalcolo")->width(), quarter) << frame->parentWidget()->objectName().toStdString();
    EXPECT_EQ(frame->findChild<QLabel*>("LabSegno")->text().toStdString(), ColumnCountCaption(252));
  }
}
