// Message boxes answered as Esc answers them, and counted, for the harnesses
// whose readers tell what they refuse.
#pragma once

#include "core/shell_hooks.h"

namespace kvt::fuzz {

struct CountingHooks : ShellHooks {
  int messages = 0;
  int ShowMessage(const MessageRequest& r) override {
    ++messages;
    return ShellHooks::ShowMessage(r);
  }
};

}  // namespace kvt::fuzz
