// The program folder: every path the system names is relative to it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kvt {

// $KVT_HOME when set, else $XDG_DATA_HOME/kvt-serovanta, else
// ~/.local/share/kvt-serovanta.
std::filesystem::path DefaultProgramHome();

// The folder of defaults shipped with the program (data/ of the sources or
// share/kvt-serovanta/data beside the installed program).
std::filesystem::path DefaultsFolder();

// Resolves a path written with "\" or "/" (e.g. "zemo\archivio.cna") under
// `home`, matching each component without regard to letter case, as on
// Windows. A component that does not exist keeps the given spelling.
std::filesystem::path ResolvePath(const std::filesystem::path& home, std::string_view relPath);

// Creates `home` and copies into it every file and folder of `defaults` that
// is missing; never overwrites an existing file. Returns false on an error.
bool EnsureProgramFolder(const std::filesystem::path& home, const std::filesystem::path& defaults);

// Brings the shipped files of `folder` (relative to both, e.g. "help") up to
// date: a file still as the program installed it is replaced when the shipped
// one changed; a file the user changed is kept; a missing one is copied. What
// was installed is recorded in "<folder>/.installati". False on an error.
bool RefreshShippedFolder(const std::filesystem::path& home, const std::filesystem::path& defaults,
                          std::string_view folder);

}  // namespace kvt
