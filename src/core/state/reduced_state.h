// The reduced-table lookup's program-wide data: the key asked for, the
// fixed numbers to put in front of every row, and the rows of the table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvt {

// What a table lookup answers: the table was found (its rows are usable),
// there is none for the key (unknown key, missing, empty or oversized file),
// or it was found but does not fit the prediction (too many fixed numbers,
// rows that do not map onto the numbers in play).
enum class ReducedTableStatus { Found, NoTable, NotCompatible };

struct ReducedState {
  std::string ReducedKey;                     // e.g. "R5N30F2G35V01"
  std::int16_t FixedCount = 0;                // fixed numbers added to every row
  std::vector<std::string> ReducedTableRows;  // entries 0..120000 during a lookup; 0 unused
};

}  // namespace kvt
