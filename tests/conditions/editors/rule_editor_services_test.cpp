/*
 * Checks that RuleEditorServices works directly on the run flags of its ProgramState: StopForClose
 * sets both the close and the stop request during a job and neither otherwise, while
 * ClearCloseRequest resets the close request.
 */
#include <gtest/gtest.h>

#include "conditions/editors/rule_editor_services.h"
#include "core/program_state.h"

using namespace kvt;

TEST(RuleEditorServices, DefaultsFollowTheProgramsRunFlags) {
  ProgramState s;
  RuleEditorServices services(s);
  EXPECT_FALSE(services.JobRunning());
  services.StopForClose();  // nothing runs: nothing is asked
  EXPECT_EQ(s.run.CloseRequest, 0);
  EXPECT_FALSE(s.run.StopRequest.load());

  s.run.JobRunning = 1;
  EXPECT_TRUE(services.JobRunning());
  services.StopForClose();
  EXPECT_EQ(s.run.CloseRequest, kCloseDuringRun);
  EXPECT_TRUE(s.run.StopRequest.load());
  services.ClearCloseRequest();
  EXPECT_EQ(s.run.CloseRequest, 0);

  services.MarkConditionsChanged();
  EXPECT_EQ(s.system.SystemModified, 1);
}
