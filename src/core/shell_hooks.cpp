#include "core/shell_hooks.h"

namespace kvt {

int EscAnswerOfStyle(int style) { return style == 120 ? 3 : 2; }

bool IsYes(int answer) { return answer == 1 || answer == 11; }

int PlatformEscAnswer(int style) {
  switch (style & 0x0F) {
    case 1: return 2;  // OK/Cancel: Cancel
    case 2: return 3;  // Abort/Retry/Ignore: Abort
    case 3: return 2;  // Yes/No/Cancel: Cancel
    case 4: return 7;  // Yes/No: No
    case 5: return 2;  // Retry/Cancel: Cancel
    default: return 1;  // OK only
  }
}

int ShellHooks::ShowPlatformMessage(int style, const std::string& /*title*/,
                                    const std::string& /*text*/) {
  return PlatformEscAnswer(style);
}

int ShellHooks::ShowMessage(const MessageRequest& request) { return EscAnswerOfStyle(request.style); }

}  // namespace kvt
