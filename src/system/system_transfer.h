// Copies of saved systems (kvt\<name>.sse and .cna) and crossword schemes
// (andor\<name>.sck) between the program folder and a place outside it where
// the user keeps them (the user's own folder, a removable medium). Only
// regular files are listed and copied; links are never followed. A copy is
// put in place only once it is whole.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kvt {

inline constexpr const char* kTransferSystemKind = "Sistema";
inline constexpr const char* kTransferCrosswordKind = "Cruciverba";

struct TransferRow {
  std::string kind;  // "Sistema" or "Cruciverba"
  std::string name;  // lower case, without the extension
  friend bool operator==(const TransferRow&, const TransferRow&) = default;
};

// The program's files: every kvt\*.sse, then every andor\*.sck.
std::vector<TransferRow> ListProgramTransferFiles(const std::filesystem::path& home);
// The systems and schemes in the root folder of a volume; empty when it
// cannot be read.
std::vector<TransferRow> ListVolumeTransferFiles(const std::filesystem::path& root);

// A place offered for the copies: its text in the place list and its folder.
struct TransferPlace {
  std::string label;
  std::filesystem::path root;
};
// A mounted file system as the machine lists it.
struct TransferMount {
  std::string folder;  // where it is mounted
  std::string name;    // its volume name, may be empty
};
// The places offered, from the user's own folder and the machine's mounts:
// the user's folder first (when it is a folder other than the root), then
// every medium mounted at /media/<name>, /media/<user>/<name>,
// /run/media/<user>/<name> or /mnt/<name>, in the mounts' order, each once. The machine's root folder and its system folders are
// never offered: a copy there is no copy the user can carry away.
std::vector<TransferPlace> TransferPlacesAmong(const std::filesystem::path& userFolder,
                                               const std::vector<TransferMount>& mounts);

// Whether the copy of `row` would replace a file of the same name at its
// destination (the main file or, for a system, its columns).
bool TransferReplacesFile(const std::filesystem::path& home, const std::filesystem::path& volumeRoot, bool toVolume,
                          const TransferRow& row);

enum class TransferOutcome { Copied, CopyFailed, NothingToCopy };

// Copies the row's main file (".sse" or ".sck") and, for a system, its
// ".cna", from the program folder to the volume's root (toVolume) or back, as
// one set: files of the same name are replaced together, a system without
// columns leaves none at the destination, and a copy that fails changes
// nothing.
TransferOutcome TransferFiles(const std::filesystem::path& home, const std::filesystem::path& volumeRoot,
                              bool toVolume, const TransferRow& row);

}  // namespace kvt
