// Columns as plain text, one column a line: written from the store as five
// two-digit numbers each followed by a blank, and read back from any text
// that holds five numbers 1..55 a line (an import makes the system a
// re-elaboration of the columns read).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/state/basic_types.h"

namespace kvt {

struct ProgramState;
class ColumnMatrix;

// Writes the stored columns to `path`, replacing it only once the new file
// is whole. A full store ("Troppe Colonne:") and a failed write are told;
// false then, and nothing is replaced. Its progress shows as a save's
// (ShowSaveProgress), whose "Annulla" stops it, the old file kept.
bool ExportColumnsText(ProgramState& s, const std::filesystem::path& path);
// The text of the export of `count` columns of `store` (rows 1..count).
std::string ColumnsTextBytes(const ColumnMatrix& store, Long count);

enum class TextImportStatus { Ok, TooMany, OutOfRange, EqualNumbers, Unreadable };
struct TextImportRead {
  TextImportStatus status = TextImportStatus::Unreadable;
  Long columns = 0;            // columns read (stored after the `stored` ones)
  std::uint64_t numbers = 0;   // bit n: the number n was read
};

// Reads the columns of `path` into rows stored + 1, ... of `store`, first
// counting the lines against capacity - 2 (blank lines counted). Touches
// nothing else, so that it may run on a worker thread.
TextImportRead ReadTextColumns(const std::filesystem::path& path, ColumnMatrix& store, Long stored,
                               Long capacity);
// The numbers of one line as the reader takes them: digits read in pairs
// ("123" is 12 and 3), other characters skipped, at most five. False with
// `outOfRange` set when a numeral lies outside 1..55.
bool ReadTextColumnsLine(std::string_view line, std::uint8_t numbers[5], int& count, bool& outOfRange);

// The end of an import on the user-interface thread: the messages of a
// refused file, or the columns adopted as a re-elaboration of the system
// (counters, guarantee 5, the numbers read in play, the system saved with
// its columns, and RecomputeRequest 1 once saved: 0 after a failed save).
// DevelopmentDone becomes -1 in every case.
// True when the columns were adopted.
bool FinishTextImport(ProgramState& s, const TextImportRead& read);

}  // namespace kvt
