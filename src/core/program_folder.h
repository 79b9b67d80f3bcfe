// The program folder: every path the system names is relative to it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_file.h"

namespace kvt {

// $KVT_HOME when set, else $XDG_DATA_HOME/kvt-serovanta, else
// ~/.local/share/kvt-serovanta.
std::filesystem::path DefaultProgramHome();

// Where the files a new program folder starts with were looked for, and the
// first folder that holds them (empty when none does).
struct DefaultsLookup {
  std::filesystem::path found;
  std::vector<std::filesystem::path> lookedIn;
};

// True when `folder` holds the shipped defaults (their "kvt" and "zemo").
bool HoldsDefaults(const std::filesystem::path& folder);

// The file a build folder holds beside its programs: one line, the folder
// of the sources' data/. Only a program inside a build folder (the nearest
// folder above it that holds CMakeCache.txt) reads it; no path of the
// machine that built a program is compiled into it.
inline constexpr const char* kBuildDefaultsFile = "kvt-build-defaults.txt";

// The shipped defaults of the program at `executable`: $KVT_DEFAULTS alone
// when it is set; else <executable's folder>/../share/kvt-serovanta, where an
// installation puts them; else, for a program run from its build folder, the
// folder its kBuildDefaultsFile names (the sources' data/). An installed
// program never falls back on the sources.
DefaultsLookup FindDefaultsFolder(const std::filesystem::path& executable);
// Of this process (/proc/self/exe).
DefaultsLookup FindDefaultsFolder();

// The folder FindDefaultsFolder() found, else the first it looked in.
std::filesystem::path DefaultsFolder();

// True when `home` has not yet been filled (no "zemo" folder in it).
bool IsNewProgramFolder(const std::filesystem::path& home);

// What a first start says when no folder holds the defaults: the folders
// looked in, and how to mend it (Italian, one line each).
std::string DefaultsMissingWords(const DefaultsLookup& lookup, const std::filesystem::path& home);

// The list the installation writes into the shipped defaults: each folder
// ("help/") and file ("help/index.html") it installed there, one a line.
inline constexpr const char* kShippedListFile = ".elenco";

// The entries of a shipped list, in its order: relative paths with "/",
// folders ending in "/". A line that could lead out of the defaults (an
// absolute path, "..", a control character) or is empty is left out.
std::vector<std::string> ParseShippedList(std::string_view bytes);

// What the shipped list of `defaults` names and `defaults` lacks, named as
// the program names its files ("ridotti\\O4N31F0G33V01.cna"); a missing
// folder stands for everything in it ("help (la cartella intera)"). Nothing
// when `defaults` has no list (the sources' data/, a copy made by hand).
std::vector<std::string> MissingDefaults(const std::filesystem::path& defaults);

// What a start says of `missing` (MissingDefaults): which, then what was
// done (Italian). The first `named` are named, the rest counted.
std::string DefaultsIncompleteWords(const std::filesystem::path& defaults, const std::vector<std::string>& missing,
                                    std::size_t named);

// Resolves a path written with "\" or "/" (e.g. "zemo\archivio.cna") under
// `home`, matching each component without regard to letter case, as on
// Windows. A component that does not exist keeps the given spelling.
std::filesystem::path ResolvePath(const std::filesystem::path& home, std::string_view relPath);

// What installing the shipped files left undone, named as the program names
// its files ("zemo\\quadri.csv", "help\\finestre").
struct ShippedFilesReport {
  std::vector<std::string> notInstalled;  // could not be written (the old one, if any, kept)
  bool diskFull = false;                  // some of them for want of room
  // Folders or files that a link takes out of the program folder: nothing
  // is read or written through them.
  std::vector<std::string> throughLinks;
  // Something else than a file (a folder, a pipe, a device) where a shipped
  // file goes: left as it is.
  struct NotAFile {
    std::string file;
    FileReadStatus what;
  };
  std::vector<NotAFile> notFiles;
  // Shipped folders missing (a file in their place, or not to be created).
  std::vector<std::string> foldersMissing;
  // The bytes the check read: the records, and the shipped files and their
  // copies it had to read to decide.
  std::uintmax_t bytesRead = 0;
};

// Creates `home` with the shipped folder tree, then brings the files of each
// shipped folder up to date (RefreshShippedFolder). False on an error, told
// in `report`.
bool EnsureProgramFolder(const std::filesystem::path& home, const std::filesystem::path& defaults,
                         ShippedFilesReport* report = nullptr);

// Brings the shipped files of `folder` (relative to both, e.g. "help") up to
// date, each written whole or not at all: a missing file is installed; a
// file still as the program installed it is replaced when the shipped one
// changed; a file the user changed is kept. A file of which no install is
// recorded and that is shorter than the shipped one and the same as far as
// it goes (a copy cut short) is installed again. What was installed is
// recorded in "<folder>/.installati", with the size, times and inode of each
// copy and shipped file as last read: a file that keeps them, or whose size
// alone decides, is not read again. Nothing is read or written through a
// link that leaves `home`. False on an error, told in `report`.
bool RefreshShippedFolder(const std::filesystem::path& home, const std::filesystem::path& defaults,
                          std::string_view folder, ShippedFilesReport* report = nullptr);

}  // namespace kvt
