/*
 * Stores the on/off state of the assistant's groups as named text files and reads them back all or
 * nothing. Both ReadConditionSheetFile and ConditionSheetDamage go through WholeSheetLines, so the
 * flags and the reported damage follow the same checks. The functions that open, look up or write
 * a sheet test its name before using its path.
 */
#include "conditions/assistants/condition_sheet.h"

#include <filesystem>
#include <system_error>

#include "core/program_state.h"
#include "core/number_items.h"
#include "core/numeric.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "core/user_names.h"
#include "system/saved_systems.h"
#include "core/safe_file.h"

namespace kvt {

namespace {

constexpr const char* kSheetFolder = "giocate";

// The sheet's lines when it reads whole; `damage` says why not.
std::vector<std::string> WholeSheetLines(const ProgramState& s, std::string_view name, std::string& damage) {
  // An empty result with empty damage means that the name is unusable or the file did not open; an
  // empty result with damage means that the content was refused.
  damage.clear();
  if (!IsValidUserFileName(name)) return {};
  const WholeLinesRead read = ReadWholeLines(s.Path(ConditionSheetPath(name)));
  if (!read.opened) return {};
  // The first check that fails gives the message, and the line-by-line check runs only when the
  // earlier ones passed.
  if (read.nul) damage = NulBytesDamage(read);
  else if (read.lines.size() != static_cast<std::size_t>(kGroupFlagCount))
    damage = LineCountDamage(read.lines.size(), kGroupFlagCount);
  else if (!read.lastEnded) damage = kLastLineCut;
  for (std::size_t k = 0; k < read.lines.size() && damage.empty(); ++k)
    if (!LineHoldsNumbers(read.lines[k], 1, 0, 255))
      damage = LineDamage(k + 1, "non è lo stato di un gruppo", read.lines[k]);
  if (!damage.empty()) return {};
  return read.lines;
}

}  // namespace

std::string ConditionSheetPath(std::string_view name) {
  return std::string(kSheetFolder) + "\\" + std::string(name) + ".cne";
}

bool ConditionSheetExists(const ProgramState& s, std::string_view name) {
  if (!IsValidUserFileName(name)) return false;
  std::error_code ec;
  // With the error code, a failed lookup counts as "no sheet" instead of throwing.
  return std::filesystem::is_regular_file(s.Path(ConditionSheetPath(name)), ec);
}

std::string ConditionSheetDamage(const ProgramState& s, std::string_view name) {
  std::string damage;
  (void)WholeSheetLines(s, name, damage);
  return damage;
}

std::string ReadConditionSheetFile(const ProgramState& s, std::string_view name, GroupFlags& disabled) {
  // Cleared before reading, so every early way out leaves all groups on.
  disabled.fill(0);
  std::string damage;
  const std::vector<std::string> lines = WholeSheetLines(s, name, damage);
  // Lines count from 0 and flags from 1: the first line sets group 1.
  for (std::size_t k = 0; k < lines.size(); ++k)
    disabled[k + 1] = RoundHalfEven(Val(lines[k])) >= 1 ? 1 : 0;
  return damage;
}

WriteResult WriteConditionSheetFile(const ProgramState& s, std::string_view name, const GroupFlags& disabled) {
  if (!IsValidUserFileName(name)) return WriteResult::Failed;
  const std::filesystem::path path = s.Path(ConditionSheetPath(name));
  std::error_code ec;
  // An error here is not reported on its own; the caller gets the outcome of the write.
  std::filesystem::create_directories(path.parent_path(), ec);
  TextWriter w;
  for (int k = 1; k <= kGroupFlagCount; ++k) w.Number(disabled[static_cast<std::size_t>(k)] != 0 ? 1 : 0).EndLine();
  return WriteFileReplacing(path, w.Bytes());
}

std::string ChooseNewSheetName(const ProgramState& s) {
  // Gaps are filled: with scheda0 and scheda2 present the name is scheda1. Nothing is created, so
  // the name stays free only until a sheet is written.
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
