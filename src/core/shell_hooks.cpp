#include "core/shell_hooks.h"

namespace kvt {

int EscAnswerOfStyle(int style) { return style == 120 ? 3 : 2; }

int PlatformEscAnswer(int style) {
  switch (style & 7) {
    case 0: return 1;  // OK only
    case 4: return 7;  // Yes/No: No
    default: return 2;
  }
}

int ShellHooks::ShowPlatformMessage(int style, const std::string& /*title*/,
                                    const std::string& /*text*/) {
  return PlatformEscAnswer(style);
}

int ShellHooks::ShowMessage(const MessageRequest& request) { return EscAnswerOfStyle(request.style); }

}  // namespace kvt
