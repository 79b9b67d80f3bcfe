// Window hooks whose message box answers from a script and records every box
// it was asked to show.
#pragma once

#include <deque>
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
};

}  // namespace kvt::testing
