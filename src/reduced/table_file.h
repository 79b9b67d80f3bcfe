// The large reduced tables kept as files ridotti\<key>.cna beside the
// program: one row of positions per line. A key with fixed numbers reads
// the file of its twin without them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kvt {

// The most rows a table holds (the row list's last entry).
inline constexpr std::int32_t kMaxTableRows = 120000;

// The file name (without ".cna") of a 13-character key of the form
// [OR]<w>N<nn>F<f>G<k><m>V<vv>: with f of 1 to 4, the twin's key with w, k
// and m lowered by f and F0. Empty for any other key.
std::string TableFileName(const std::string& key);

enum class TableFileRead { Ok, Missing, Damaged };

// Reads the table of `reducedKey` into rows[1..n] and sets count to n. The
// key is first completed in place (shorter than 13 characters: "V01"
// appended; longer: cut to 13). A key of another form, a missing or
// unreadable file, an empty file or one over kMaxTableRows rows (or more
// than `rows` has room for) gives count 0 and Missing. A file with a row not
// of the table's width, or (with `checkCatalogueCount`) with another row
// count than the ready-made catalogue zemo\nomir.rid states for it, is
// Damaged: count 0, never used. Empty lines give no row. Shows no message.
TableFileRead LoadTableFile(const std::filesystem::path& home, std::string& reducedKey,
                            std::vector<std::string>& rows, std::int32_t& count, bool checkCatalogueCount = true);

}  // namespace kvt
