#include "conditions/assistants/condition_sheet.h"

#include <filesystem>
#include <system_error>

#include "core/program_state.h"
#include "core/text_file.h"
#include "core/user_names.h"
#include "system/saved_systems.h"
#include "core/safe_file.h"

namespace kvt {

namespace {

constexpr const char* kSheetFolder = "giocate";

// A sheet entry: a whole number 0..255 between blanks, else nothing.
bool ReadSheetFlag(std::string_view line, Byte& flag) {
  const std::string t = Trim(line);
  if (t.empty() || t.size() > 3) return false;
  int v = 0;
  for (char ch : t) {
    if (ch < '0' || ch > '9') return false;
    v = v * 10 + (ch - '0');
  }
  if (v > 255) return false;
  flag = v > 1 ? 1 : static_cast<Byte>(v);
  return true;
}

}  // namespace

std::string ConditionSheetPath(std::string_view name) {
  return std::string(kSheetFolder) + "\\" + std::string(name) + ".cne";
}

bool ConditionSheetExists(const ProgramState& s, std::string_view name) {
  if (!IsValidUserFileName(name)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(s.Path(ConditionSheetPath(name)), ec);
}

void ReadConditionSheetFile(const ProgramState& s, std::string_view name, GroupFlags& disabled) {
  disabled.fill(0);
  if (!IsValidUserFileName(name)) return;
  std::string bytes;
  if (!ReadFileBytes(s.Path(ConditionSheetPath(name)), bytes)) return;
  std::size_t at = 0;
  for (int k = 1; k <= kGroupFlagCount && at < bytes.size(); ++k) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string_view line(bytes.data() + at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Byte flag = 0;
    if (ReadSheetFlag(line, flag)) disabled[static_cast<std::size_t>(k)] = flag;
    at = end + 1;
  }
}

WriteResult WriteConditionSheetFile(const ProgramState& s, std::string_view name, const GroupFlags& disabled) {
  if (!IsValidUserFileName(name)) return WriteResult::Failed;
  const std::filesystem::path path = s.Path(ConditionSheetPath(name));
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  TextWriter w;
  for (int k = 1; k <= kGroupFlagCount; ++k) w.Number(disabled[static_cast<std::size_t>(k)] != 0 ? 1 : 0).EndLine();
  return WriteFileReplacing(path, w.Bytes());
}

std::string ChooseNewSheetName(const ProgramState& s) {
  for (long long n = 0;; ++n) {
    std::string name = "scheda" + std::to_string(n);
    if (!ConditionSheetExists(s, name)) return name;
  }
}

std::vector<std::string> ListConditionSheets(const ProgramState& s) {
  return ListFileNamesEndingIn(s.Path(kSheetFolder), "cne");
}

void DeleteConditionSheetFile(const ProgramState& s, std::string_view name) {
  if (!ConditionSheetExists(s, name)) return;
  (void)RemoveProgramFile(s.home, s.Path(ConditionSheetPath(name)));  // a sheet left in place loses nothing
}

}  // namespace kvt
