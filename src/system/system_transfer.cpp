#include "system/system_transfer.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "core/program_folder.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "core/user_names.h"

namespace kvt {

namespace {

std::string Lower(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

bool IsRegularNotLink(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::symlink_status(p, ec).type() == std::filesystem::file_type::regular;
}

// Rows for the regular files of `folder` ending in one of the extensions.
void ListFolder(const std::filesystem::path& folder, const char* extension, const char* kind,
                std::vector<TransferRow>& rows) {
  std::vector<TransferRow> found;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (!IsRegularNotLink(it->path())) continue;
    const std::string name = Lower(it->path().filename().string());
    if (name.size() <= 4 || name.compare(name.size() - 4, 4, extension) != 0) continue;
    const std::string base = name.substr(0, name.size() - 4);
    if (!IsValidUserFileName(base)) continue;
    found.push_back({kind, base});
  }
  std::sort(found.begin(), found.end(), [](const TransferRow& a, const TransferRow& b) { return a.name < b.name; });
  rows.insert(rows.end(), found.begin(), found.end());
}

// Adds one file of the copy to `set`: its bytes, or its removal from the
// destination when the source has none (a system saved without columns).
// False when the source is there but cannot be read, or is not a plain file.
bool AddCopy(const std::filesystem::path& fromFolder, const std::filesystem::path& toFolder,
             const std::string& fileName, bool mayBeMissing, ReplacingSet& set) {
  const std::filesystem::path from = ResolvePath(fromFolder, fileName);
  const std::filesystem::path to = ResolvePath(toFolder, fileName);
  std::error_code ec;
  if (std::filesystem::symlink_status(from, ec).type() == std::filesystem::file_type::not_found) {
    if (!mayBeMissing) return false;
    set.Remove(to);
    return true;
  }
  if (!IsRegularNotLink(from)) return false;
  std::string bytes;
  if (!ReadFileBytes(from, bytes)) return false;
  return set.AddBytes(to, bytes);
}

}  // namespace

std::vector<TransferRow> ListProgramTransferFiles(const std::filesystem::path& home) {
  std::vector<TransferRow> rows;
  ListFolder(ResolvePath(home, "kvt"), ".sse", kTransferSystemKind, rows);
  ListFolder(ResolvePath(home, "andor"), ".sck", kTransferCrosswordKind, rows);
  return rows;
}

std::vector<TransferRow> ListVolumeTransferFiles(const std::filesystem::path& root) {
  std::vector<TransferRow> found;
  ListFolder(root, ".sse", kTransferSystemKind, found);
  ListFolder(root, ".sck", kTransferCrosswordKind, found);
  // One list in name order, as the folder's file list gives it.
  std::stable_sort(found.begin(), found.end(), [](const TransferRow& a, const TransferRow& b) { return a.name < b.name; });
  return found;
}

TransferOutcome TransferFiles(const std::filesystem::path& home, const std::filesystem::path& volumeRoot,
                              bool toVolume, const TransferRow& row) {
  const std::string name = TrimBlanks(row.name);
  if (name.empty() || !IsValidUserFileName(name)) return TransferOutcome::NothingToCopy;
  const bool system = row.kind == kTransferSystemKind;
  const std::filesystem::path programFolder = ResolvePath(home, system ? "kvt" : "andor");
  const std::filesystem::path& from = toVolume ? programFolder : volumeRoot;
  const std::filesystem::path& to = toVolume ? volumeRoot : programFolder;
  // A system's two files are replaced as one set: never the new system file
  // beside the old columns, nor a stranger's columns beside the new system.
  std::error_code ec;
  if (!std::filesystem::is_directory(to, ec)) return TransferOutcome::CopyFailed;
  ReplacingSet set;
  if (!AddCopy(from, to, name + (system ? ".sse" : ".sck"), false, set)) return TransferOutcome::CopyFailed;
  if (system && !AddCopy(from, to, name + ".cna", true, set)) return TransferOutcome::CopyFailed;
  if (set.Status() != WriteResult::Ok) return TransferOutcome::CopyFailed;
  return set.Commit() == WriteResult::Ok ? TransferOutcome::Copied : TransferOutcome::CopyFailed;
}

}  // namespace kvt
