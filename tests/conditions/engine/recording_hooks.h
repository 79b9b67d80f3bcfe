// A ShellHooks that writes down every window effect, in order.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/shell_hooks.h"

namespace kvt::testing_hooks {

class RecordingHooks : public ShellHooks {
 public:
  std::vector<std::string> calls;
  int platformAnswer = 1;
  std::string platformText, platformTitle;
  int platformStyle = -1;

  bool Has(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  int ShowMessage(const MessageRequest& r) override {
    calls.push_back("Message " + r.caption);
    return 1;
  }
  void DisableColumnCommands() override { calls.push_back("DisableColumnCommands"); }
  void EnableColumnCommands() override { calls.push_back("EnableColumnCommands"); }
  void RefreshConditionBoard() override { calls.push_back("RefreshConditionBoard"); }
  void SetBoardCounter(int index, const std::string& text) override {
    calls.push_back("Counter " + std::to_string(index) + "=" + text);
  }
  void SetConditionsModifiedLabelVisible(bool visible) override {
    calls.push_back(visible ? "ModifiedLabel shown" : "ModifiedLabel hidden");
  }
  void SetDevelopmentMenusEnabled(bool enabled) override {
    calls.push_back(enabled ? "Menus on" : "Menus off");
  }
  void SetDevelopmentButtonsRunning(bool running) override {
    calls.push_back(running ? "Buttons running" : "Buttons idle");
  }
  void SetToolbarEnabled(bool enabled) override { calls.push_back(enabled ? "Toolbar on" : "Toolbar off"); }
  void ShowStatisticsViewButton(bool visible) override {
    calls.push_back(visible ? "ViewButton shown" : "ViewButton hidden");
  }
  void EnablePredictionNumbersUnlessLocked() override { calls.push_back("Frame1 on"); }
  void PlayNotifySound() override { calls.push_back("Sound"); }
  int ShowPlatformMessage(int style, const std::string& title, const std::string& text) override {
    platformStyle = style;
    platformTitle = title;
    platformText = text;
    calls.push_back("PlatformMessage");
    return platformAnswer;
  }
};

}  // namespace kvt::testing_hooks
