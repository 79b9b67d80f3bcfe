// The ways a new system's files fail to be written that the writers of
// systems are tried with, and the scope that brings one about: a folder that
// refuses new files, or a disk that takes only so many bytes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/safe_file.h"
#include "core/scoped_hook.h"
#include "read_only_folder.h"

namespace kvt::testing {

// A disk with room for the new columns file and no more, so that the system
// file fails: the test measures that room with a run that succeeds.
inline constexpr long long kRoomForColumns = -2;

struct SystemWriteFailure {
  const char* what;
  bool readOnly;
  long long room;  // bytes the disk takes; -1 no limit
  WriteResult why;
  const char* extension;  // of the file that is not written
};

inline const std::vector<SystemWriteFailure>& SystemWriteFailures() {
  static const std::vector<SystemWriteFailure> failures = {
      {"read-only folder", true, -1, WriteResult::Failed, ".cna"},
      {"disk full at once", false, 0, WriteResult::DiskFull, ".cna"},
      {"disk full at the system file", false, kRoomForColumns, WriteResult::DiskFull, ".sse"},
  };
  return failures;
}

// Runs `write` with `folder` read-only or the disk's room limited to `room`
// bytes. False, nothing run, when the folder cannot be made read-only here.
template <class Write>
bool RunUnderWriteFailure(const std::filesystem::path& folder, bool readOnly, long long room, Write&& write) {
  std::optional<ReadOnlyFolder> refusing;
  if (readOnly) {
    refusing.emplace(folder);
    if (!refusing->Holds()) return false;
  }
  ScopedHook full(SimulateDiskFullAfter, room);
  write();
  return true;
}

// What a window says of a new system `cna` it could not write: the caption
// and the first two lines.
inline std::vector<std::string> NotCreatedMessage(bool readOnly, const std::string& cna) {
  if (readOnly)
    return {"Avviso:", "Il sistema ( " + cna + " ) non è stato creato:",
            "impossibile scrivere il file nella cartella kvt."};
  return {"Disco pieno:", "Spazio sul disco esaurito elaborazione interrotta",
          "Il sistema ( " + cna + " ) non è stato creato:"};
}

}  // namespace kvt::testing
