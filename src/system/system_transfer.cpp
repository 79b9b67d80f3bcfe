#include "system/system_transfer.h"

#include <algorithm>
#include <cctype>
#include <iterator>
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

// The program folder for a row's kind, and its main file's name; false for a
// row that names nothing that can be copied.
bool TransferSides(const std::filesystem::path& home, const TransferRow& row, std::string& name, bool& system,
                   std::filesystem::path& programFolder) {
  name = TrimBlanks(row.name);
  if (name.empty() || !IsValidUserFileName(name)) return false;
  system = row.kind == kTransferSystemKind;
  programFolder = ResolvePath(home, system ? "kvt" : "andor");
  return true;
}

// A mount point where removable media are mounted: /media/<name> or
// /media/<user>/<name>, /run/media/<user>/<name>, /mnt/<name>. Deeper mounts
// are the system's own.
bool IsMediaFolder(const std::filesystem::path& folder) {
  struct Base {
    const char* folder;
    int fewest, most;  // components below it
  };
  for (const Base& base : {Base{"/media", 1, 2}, Base{"/run/media", 2, 2}, Base{"/mnt", 1, 1}}) {
    const std::filesystem::path prefix(base.folder);
    auto [b, f] = std::mismatch(prefix.begin(), prefix.end(), folder.begin(), folder.end());
    if (b != prefix.end()) continue;
    const auto below = std::distance(f, folder.end());
    if (below >= base.fewest && below <= base.most) return true;
  }
  return false;
}

std::filesystem::path NormalFolder(const std::filesystem::path& folder) {
  std::filesystem::path p = folder.lexically_normal();
  if (p.has_relative_path() && p.filename().empty()) p = p.parent_path();
  return p;
}

}  // namespace

std::vector<TransferPlace> TransferPlacesAmong(const std::filesystem::path& userFolder,
                                               const std::vector<TransferMount>& mounts) {
  std::vector<TransferPlace> places;
  auto offered = [&places](const std::filesystem::path& p) {
    return std::any_of(places.begin(), places.end(), [&p](const TransferPlace& t) { return t.root == p; });
  };
  const std::filesystem::path user = NormalFolder(userFolder);
  std::error_code ec;
  if (user.is_absolute() && user.has_relative_path() && std::filesystem::is_directory(user, ec))
    places.push_back({"Cartella personale  " + user.string(), user});
  for (const TransferMount& m : mounts) {
    const std::filesystem::path folder = NormalFolder(m.folder);
    if (!folder.is_absolute() || !IsMediaFolder(folder) || offered(folder)) continue;
    std::string label = folder.string();
    if (!m.name.empty() && m.name != label) label += "  [" + m.name + "]";
    places.push_back({label, folder});
  }
  return places;
}

bool TransferReplacesFile(const std::filesystem::path& home, const std::filesystem::path& volumeRoot, bool toVolume,
                          const TransferRow& row) {
  std::string name;
  bool system = false;
  std::filesystem::path programFolder;
  if (!TransferSides(home, row, name, system, programFolder)) return false;
  const std::filesystem::path& to = toVolume ? volumeRoot : programFolder;
  std::vector<std::string> files{name + (system ? ".sse" : ".sck")};
  if (system) files.push_back(name + ".cna");
  std::error_code ec;
  return std::any_of(files.begin(), files.end(), [&](const std::string& file) {
    return std::filesystem::symlink_status(ResolvePath(to, file), ec).type() != std::filesystem::file_type::not_found;
  });
}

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
  std::string name;
  bool system = false;
  std::filesystem::path programFolder;
  if (!TransferSides(home, row, name, system, programFolder)) return TransferOutcome::NothingToCopy;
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
