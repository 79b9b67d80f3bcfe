// The system fixture with hooks that also keep what the core writes into the
// prediction board's counters, the status bar and the platform's message box.
#pragma once

#include <map>
#include <vector>

#include "system_fixture.h"

namespace kvt::testing {

class BoardHooks : public RecordingHooks {
 public:
  std::map<int, std::string> counters;
  std::map<int, std::string> status;
  struct PlatformMessage {
    int style;
    std::string title, text;
  };
  std::vector<PlatformMessage> platformMessages;

  void SetBoardCounter(int index, const std::string& text) override { counters[index] = text; }
  void SetStatusPanel(int panel, const std::string& text) override { status[panel] = text; }
  void ShowRecomputeLock(bool locked) override { recomputeLocks.push_back(locked); }
  std::vector<bool> recomputeLocks;
  int ShowPlatformMessage(int style, const std::string& title, const std::string& text) override {
    platformMessages.push_back({style, title, text});
    return 1;
  }
};

class BoardTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    s_.hooks = &board_;
    FillCombinationCountsOfFive(s_.tables);
    std::filesystem::create_directories(home_ / "zemo");
    std::filesystem::create_directories(home_ / "ridotti");
  }
  // Numbers in play, the first `fixed` of them fixed.
  void SetPrediction(std::initializer_list<int> numbers, int fixed = 0) {
    s_.system.Prediction.Fill(0);
    int i = 0;
    for (int n : numbers) s_.system.Prediction[n] = i++ < fixed ? 2 : 1;
    s_.system.PredictionFixedCount = fixed;
  }
  BoardHooks board_;
};

}  // namespace kvt::testing
