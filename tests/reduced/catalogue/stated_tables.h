// What the catalogue's descriptions state of each table procedure: its row
// count, whether its rows are fixed (or left open), and the rows they quote.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kvt::catalogue_test {

struct StatedTable {
  std::string name;
  int count;
  bool given;  // false: only the count and some properties are fixed
  std::vector<std::pair<int, std::string>> quotedRows;  // (row number, text)
};

const std::vector<StatedTable>& StatedTables();

// Supplied tables that hold more rows than stated (no table of the stated
// count was found); they are accepted only as listed here.
struct Shortfall {
  std::string name;
  int stated;
  int reached;
};

const std::vector<Shortfall>& KnownShortfalls();

}  // namespace kvt::catalogue_test
