// What core routines ask of the windows: the main window implements it; tests
// use a recording fake; the default answers as a box closed with Esc would.
#pragma once

#include <array>
#include <string>

namespace kvt {

struct MessageRequest {
  int style = 113;
  std::string caption;
  std::array<std::string, 4> lines;  // lines 1 to 4; empty shows one blank
};

class ShellHooks {
 public:
  virtual ~ShellHooks() = default;
  // Shows the message box modally; returns the answer (1..3, +10 ticked).
  virtual int ShowMessage(const MessageRequest& request);
};

// The answer of the Esc button of a style: 3 for style 120, else 2.
int EscAnswerOfStyle(int style);

}  // namespace kvt
