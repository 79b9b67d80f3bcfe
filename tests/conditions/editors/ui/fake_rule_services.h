// A recording stand-in for what the rule editors ask of the program.
#pragma once

#include <string>

#include "conditions/editors/rule_editor_services.h"
#include "conditions/engine/recount_controller.h"
#include "system/current_system.h"

namespace kvt::testing_rules {

struct FakeRuleServices : RuleEditorServices {
  using RuleEditorServices::RuleEditorServices;
  int recounts = 0;
  int lastOwner = -1;
  int marked = 0;
  int givenBack = 0;
  int stops = 0;
  int helpTopic = 0;
  int levelEditorClosed = 0;
  int forgotten = 0;
  bool running = false;
  std::string openedEditor;
  int handedId = -99;

  // One run, done at once: the window's steps in the controller's order.
  void RecountAfterChange(RecountClient& window) override {
    ++recounts;
    lastOwner = window.RecountOwnerCode();
    if (SystemAsFound* found = window.SystemToGiveBack()) found->KeepColumns(state_);
    window.PrepareRun();
    window.ShowRunProgress(1, 2, 34);
    window.RunFinished();
  }
  void ForgetWindow(RecountClient&) override { ++forgotten; }
  void ClearCloseRequest() override {}
  bool JobRunning() const override { return running; }
  void StopForClose() override { ++stops; }
  void MarkConditionsChanged() override { ++marked; }
  // "Annulla" after a run gives the system back.
  void GiveBackSystem(SystemAsFound& found) override { givenBack += found.ColumnsKept() ? 1 : 0; }
  bool OpenConditionEditor(std::string_view editor, int id) override {
    openedEditor = std::string(editor);
    handedId = id;
    return true;
  }
  void ShowHelp(int topic) override { helpTopic = topic; }
  void LevelEditorClosed() override { ++levelEditorClosed; }
};

}  // namespace kvt::testing_rules
