// The block of the twenty quadri A..T inside the system file, also written
// alone to andor\AndOr.txt by the quadri editor as its backup.
//   Q1  QuadroActive(1..20)
//   Q2  QuadriOrToGuess(0..20)
//   Q3  20 lines: QuadroLogic, QuadroAcceptedMin/Max, QuadroHitsMin/Max
//   Q4  per quadro: its count line, then per filter column a row line (its
//       numbers ascending, then 0) and a points line (6 values).
#pragma once

#include <filesystem>
#include <string>

#include "core/state/filters_state.h"
#include "system/item_reader.h"

namespace kvt {

// Appends the block. False (with the block written up to that filter
// column's row line) when a quadro counts more than 1,000 filter columns.
bool WriteFilterQuadri(std::string& out, const FiltersState& f);
// Reads the block into the quadri state; throws DamagedFile on an early end
// or a value out of place (a count outside 0..1,000, a number above 55, an
// 8-bit or 16-bit field that overflows), with the state filled as far as read.
void ReadFilterQuadri(ItemReader& in, FiltersState& f);

// The editor's backup file: the block alone. False on any failure; the
// reader then leaves the quadri as far as they were read.
[[nodiscard]] bool WriteFilterQuadriFile(const std::filesystem::path& path, const FiltersState& f);
bool ReadFilterQuadriFile(const std::filesystem::path& path, FiltersState& f);

}  // namespace kvt
