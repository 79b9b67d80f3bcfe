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

// Row orders the descriptions state for tables whose rows are supplied:
// "asc" position by position, "desc" its reverse, "colex" largest position
// first, over rows first..last (0: the last row).
struct StatedOrder {
  std::string name;
  std::string kind;
  int first, last;
};

const std::vector<StatedOrder>& StatedOrders();

// Rows first..last lie within positions low..high.
struct StatedRun {
  std::string name;
  int first, last, low, high;
};

const std::vector<StatedRun>& StatedRuns();

}  // namespace kvt::catalogue_test
