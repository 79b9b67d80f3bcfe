/*
 * Resolves program paths under home, and carries a message to the hooks and its answer back
 * through shared shell state.
 */
#include "core/program_state.h"

#include "core/program_folder.h"

namespace kvt {

std::filesystem::path ProgramState::Path(std::string_view relPath) const {
  return ResolvePath(home, relPath);
}

int ProgramState::Message(int style, std::string caption, std::string line1, std::string line2,
                          std::string line3, std::string line4) {
  // While the box is up MessageCode holds the style; the answer then overwrites it.
  shell.MessageCode = style;
  MessageRequest req;
  req.style = style;
  req.caption = std::move(caption);
  req.lines = {std::move(line1), std::move(line2), std::move(line3), std::move(line4)};
  shell.MessageCode = hooks->ShowMessage(req);
  return shell.MessageCode;
}

}  // namespace kvt
