// Window hooks whose message box answers from a script and records every box
// it was asked to show; the platform's own box is recorded and closed.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/shell_hooks.h"

namespace kvt::testing {

template <class Hooks>
class ScriptedMessageBox : public Hooks {
 public:
  std::vector<MessageRequest> shown;
  std::deque<int> answers;  // given in turn; once they run out, the box is closed (its Esc answer)

  int ShowMessage(const MessageRequest& r) override {
    shown.push_back(r);
    if (answers.empty()) return EscAnswerOfStyle(r.style);
    const int a = answers.front();
    answers.pop_front();
    return a;
  }

  struct PlatformBox {
    int style;
    std::string title, text;
  };
  std::vector<PlatformBox> platformShown;
  int ShowPlatformMessage(int style, const std::string& title, const std::string& text) override {
    platformShown.push_back({style, title, text});
    return Hooks::ShowPlatformMessage(style, title, text);
  }
};

}  // namespace kvt::testing
