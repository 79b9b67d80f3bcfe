// Backup of the archive in use to a folder of the user's choice, and its
// restore from such a copy.
#pragma once

#include <filesystem>
#include <string_view>

namespace kvt {

struct ProgramState;

enum class RestoreCheck {
  Empty,       // nothing to restore: no message
  NotArchive,  // not a draw archive of this program
  Unreadable,
  Ok,
};
// The first line, cut at its first comma and trimmed, must be 28 characters
// long, and every line must be a draw line (its date as the archive editor
// takes it: day 1 to 31, month 1 to 12), empty lines at the end aside,
// before anything is replaced.
RestoreCheck CheckRestoreSource(const std::filesystem::path& file);
RestoreCheck CheckRestoreBytes(std::string_view bytes);

enum class BackupResult {
  Copied,
  Failed,
  NotRestorable,  // the archive in use is not one a restore would take back
};
// Copies zemo\archivio.cna to <folder>/archivio.cna (replaced once whole),
// only when the copy could be restored.
BackupResult BackupArchiveTo(const ProgramState& s, const std::filesystem::path& folder);
// Checks <folder>/archivio.cna and, when it passes, copies it over
// zemo\archivio.cna. Unreadable also when the copy failed.
RestoreCheck RestoreArchiveFrom(const ProgramState& s, const std::filesystem::path& folder);

// The archive file of a folder, found without regard to letter case.
std::filesystem::path ArchiveFileIn(const std::filesystem::path& folder);

}  // namespace kvt
