// Message boxes answered as Esc answers them, and counted, for the harnesses
// whose readers tell what they refuse.
#pragma once

#include "core/shell_hooks.h"

namespace kvt::fuzz {

struct CountingHooks : ShellHooks {
  int messages = 0;
  int platformMessages = 0;  // the boxes given as style, title and text
  int ShowMessage(const MessageRequest& r) override {
    ++messages;
    return ShellHooks::ShowMessage(r);
  }
  int ShowPlatformMessage(int style, const std::string& title, const std::string& text) override {
    ++platformMessages;
    return ShellHooks::ShowPlatformMessage(style, title, text);
  }
};

}  // namespace kvt::fuzz
