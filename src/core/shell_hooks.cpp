#include "core/shell_hooks.h"

namespace kvt {

int EscAnswerOfStyle(int style) { return style == 120 ? 3 : 2; }

int ShellHooks::ShowMessage(const MessageRequest& request) { return EscAnswerOfStyle(request.style); }

}  // namespace kvt
