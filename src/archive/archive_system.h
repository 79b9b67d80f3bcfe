// The archive in use kept as a columnar system "archivio" in kvt\: one
// column per draw, and the short system file of a columnar system.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/safe_file.h"

namespace kvt {

struct ProgramState;
class ReplacingSet;

inline constexpr const char* kArchiveSystemColumns = "kvt\\archivio.cna";
inline constexpr const char* kArchiveSystemFile = "kvt\\archivio.sse";
inline constexpr int kArchiveSystemMaxDraws = 1000000;

// The four records of the columnar system file for `columns` columns.
std::string ArchiveSystemHeader(std::int64_t columns);

// Rebuilds kvt\archivio.cna and kvt\archivio.sse from zemo\archivio.cna.
// False when a file could not be read or written (no folder is created),
// `why` telling which (DiskFull on a full disk); the two files are replaced
// together, as one set, so that the old pair then stays whole.
bool BuildArchiveSystem(ProgramState& s, WriteResult* why = nullptr);

// Adds both files of the archive as a system to `set`, one column per line
// that `nextLine` gives (false at the end). False when a write failed.
bool AddArchiveSystem(ReplacingSet& set, ProgramState& s,
                      const std::function<bool(std::string_view&)>& nextLine);

}  // namespace kvt
