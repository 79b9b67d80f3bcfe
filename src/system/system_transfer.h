// Copies of saved systems (kvt\<name>.sse and .cna) and crossword schemes
// (andor\<name>.sck) between the program folder and the root folder of
// another volume. Only regular files are listed and copied; links are never
// followed. A copy is put in place only once it is whole.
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

enum class TransferOutcome { Copied, CopyFailed, NothingToCopy };

// Copies the row's main file (".sse" or ".sck") and, for a system, its
// ".cna", from the program folder to the volume's root (toVolume) or back, as
// one set: files of the same name are replaced together, a system without
// columns leaves none at the destination, and a copy that fails changes
// nothing.
TransferOutcome TransferFiles(const std::filesystem::path& home, const std::filesystem::path& volumeRoot,
                              bool toVolume, const TransferRow& row);

}  // namespace kvt
