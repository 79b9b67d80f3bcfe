// The ready-made catalogue zemo\nomir.rid: one entry a line, the 13-character
// key of a table, a blank, and the table's column count right-aligned in six
// characters ("O5N07F0G23V01      2"). The windows offer the five-number
// tables; the table file reader checks every file's rows against it. It is
// made from the dispatchers and the table files (tools/ridotti), never by the
// program; the windows read it with ReadReducedCatalogue.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kvt {

// The most entries the windows read.
inline constexpr int kReadyCatalogueSlots = 3000;

struct ReadyCatalogueEntry {
  std::string key;
  std::int32_t columns = 0;
};

// "R5N07F0G15V01     41": the key, a blank, the count right-aligned to six.
std::string FormatReadyCatalogueEntry(const ReadyCatalogueEntry& entry);

// Every key of the eight dispatchers with five numbers a column and at
// least one guaranteed hit (the no-table keys left out) whose lookup, with
// the key's fixed numbers, answers a table from the catalogue or from the
// table files of `home`, and the key of every table file of `home` that none
// of those reads, with the file's rows; each once, ordered by numbers in
// play, fixed numbers, "R" before "O", guarantee digits and variant.
std::vector<ReadyCatalogueEntry> BuildReadyCatalogue(const std::filesystem::path& home);

// The file's bytes (CR LF lines); empty when there are more than
// kReadyCatalogueSlots entries, which the windows would not read.
std::string ReadyCatalogueText(const std::vector<ReadyCatalogueEntry>& entries);

// The catalogue as the windows read it: the items of zemo\nomir.rid in file
// order (comma-separated text, quotes taken off), at most `slots` of them
// and never more than 1,000,000 attempts. A missing or unreadable file
// gives none; what was read before a failure stays.
std::vector<std::string> ReadReducedCatalogue(const std::filesystem::path& home, int slots = kReadyCatalogueSlots);

// The file names (without ".cna") that the dispatchers send to the table
// file reader: the keys without fixed numbers of every file-read key, each
// once, in ascending order.
std::vector<std::string> LargeTableFileNames();

}  // namespace kvt
