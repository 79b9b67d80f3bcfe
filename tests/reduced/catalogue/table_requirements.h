// What each table procedure must answer: its row
// count, whether its rows are fixed (or left open), and the rows they quote.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kvt::catalogue_test {

struct TableRequirement {
  std::string name;
  int count;
  bool given;  // false: only the count and some properties are fixed
  std::vector<std::pair<int, std::string>> quotedRows;  // (row number, text)
};

const std::vector<TableRequirement>& TableRequirements();

// Supplied tables that hold more rows than required (no table of the required
// count was found); they are accepted only as listed here.
struct Shortfall {
  std::string name;
  int required;
  int reached;
};

const std::vector<Shortfall>& KnownShortfalls();

// Supplied tables that hold fewer rows than required and keep the stated
// form (a column less for the player); "reached" is the count held.
const std::vector<Shortfall>& HeldBelowCount();

// Tables read from files whose row count only the crossword's columns table
// states: the stated count and the rows the file reaches (listed among the
// shortfalls when above it).
struct StatedFileTable {
  std::string key;
  int stated;
  int reached;
};

const std::vector<StatedFileTable>& StatedFileTables();

// Row orders required of tables whose rows are supplied:
// "asc" position by position, "desc" its reverse, "colex" largest position
// first, over rows first..last (0: the last row).
struct RequiredOrder {
  std::string name;
  std::string kind;
  int first, last;
};

const std::vector<RequiredOrder>& RequiredOrders();

// Rows first..last lie within positions low..high.
struct RequiredRun {
  std::string name;
  int first, last, low, high;
};

const std::vector<RequiredRun>& RequiredRuns();

}  // namespace kvt::catalogue_test
