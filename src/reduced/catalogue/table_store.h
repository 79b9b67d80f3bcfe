// The ready-made tables of the catalogue, held as constant row texts
// compiled into the program (generated from tools/catalogue/data).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

// One table procedure: its name ("FillTable" + the first key it serves) and
// its rows 1..count, byte for byte as they are stored.
struct CatalogueTable {
  const char* name;
  std::int32_t count;
  const char* const* rows;
};

// Every table the catalogue holds, sorted by name.
std::span<const CatalogueTable> CatalogueTables();

// The table of a procedure, or null when the catalogue holds no rows for it.
const CatalogueTable* FindCatalogueTable(std::string_view procedure);

// The table-procedure contract: rows 1..n into rows[1..n] (rows[0] and the
// entries above n untouched), then count = n. A row list too short for the
// table (a caller that sized it for a smaller table) gets the rows up to its
// last entry, count keeps its value, and the call returns false.
bool FillTable(const CatalogueTable& table, std::vector<std::string>& rows, std::int32_t& count);

}  // namespace kvt
