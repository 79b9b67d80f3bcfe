// "Fatt. Riduz." on the program's own board: the figure a development
// leaves there at its end is the one the board shows again when it
// refreshes, for a development that reduces and for a ratio just below a
// rounding step.
#include <gtest/gtest.h>

#include <QApplication>

#include "../../app/fresh_program.h"
#include "../../support/wait_for.h"
#include "development/engine/development_run.h"
#include "system/ui/pronostico.h"

namespace kvt::testing {
namespace {

Pronostico* Board(FreshProgram& p) { return qobject_cast<Pronostico*>(p.main->predictionBoard()); }

std::string RatioShown(FreshProgram& p) { return Board(p)->Counter(8).toStdString(); }

// The board refreshed as the program's routines refresh it.
std::string RatioAfterARefresh(FreshProgram& p) {
  p.hooks.RefreshPredictionBoard();
  QApplication::processEvents();
  return RatioShown(p);
}

TEST(ReductionRatioRoutes, TheBoardShowsTheSameFigureRightAfterADevelopmentAndAfterARefresh) {
  {
    // A development on the board that reduces the 252 columns of ten numbers
    // to one.
    FreshProgram p(FreshProgram::kAsTheProgram);
    p.state.system.ReductionFactor = 2;
    ASSERT_NO_FATAL_FAILURE(DevelopFirstNumbers(p, 10, 1));
    ASSERT_EQ(p.state.columns.PassedColumnCount, 252);
    ASSERT_TRUE(WaitFor([&] { return RatioShown(p) != "0" && !RatioShown(p).empty(); }));
    EXPECT_EQ(RatioShown(p), "252  ");
    EXPECT_EQ(RatioAfterARefresh(p), "252  ");
  }

  // The end of a development of 740219 columns kept as 4558 (162.39996):
  // the figures cut, right after it and after a refresh.
  FreshProgram p(FreshProgram::kAsTheProgram);
  p.state.columns.PassedColumnCount = 740219;
  p.state.columns.FinalColumnCount = 4558;
  p.state.columns.TotalColumnCount = 4558;
  ShowKeptRunCounters(p.state.hooks, p.state.system, p.state.columns);
  ASSERT_TRUE(WaitFor([&] { return RatioShown(p) != "0"; }));
  EXPECT_EQ(RatioShown(p), "162,3");
  EXPECT_EQ(Board(p)->Counter(9).toStdString(), " 740219");
  EXPECT_EQ(RatioAfterARefresh(p), "162,3");
}

}  // namespace
}  // namespace kvt::testing
