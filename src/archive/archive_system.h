// The archive in use kept as a columnar system "archivio" in kvt\: one
// column per draw, and the short system file of a columnar system.
#pragma once

#include <cstdint>
#include <string>

namespace kvt {

struct ProgramState;

inline constexpr const char* kArchiveSystemColumns = "kvt\\archivio.cna";
inline constexpr const char* kArchiveSystemFile = "kvt\\archivio.sse";
inline constexpr int kArchiveSystemMaxDraws = 1000000;

// The four records of the columnar system file for `columns` columns.
std::string ArchiveSystemHeader(std::int64_t columns);

// Rebuilds kvt\archivio.cna and kvt\archivio.sse from zemo\archivio.cna.
// False when a file could not be read or written (no folder is created);
// each file is replaced only once whole, and the system file only after
// the columns file.
bool BuildArchiveSystem(ProgramState& s);

}  // namespace kvt
