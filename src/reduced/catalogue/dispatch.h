// The table dispatchers: each holds a fixed list of reduced-table keys and,
// for every key, the one source of its table (a catalogue table procedure or
// the large-table file reader). Keys compare as whole, case-sensitive strings.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/reduced_state.h"

namespace kvt {

enum class Dispatcher { O5, O4, O3, R5, R4, R3, W2, Single };

struct DispatchEntry {
  std::string key;
  bool fromFile = false;  // answered by the large-table file reader
  std::string procedure;  // the table procedure, "FillTable..." (empty when fromFile)
};

// A dispatcher's keys in list order, each once.
const std::vector<DispatchEntry>& DispatcherKeys(Dispatcher d);
// The entry of a key, or null when the dispatcher does not know it.
const DispatchEntry* FindDispatchEntry(Dispatcher d, std::string_view key);
const char* DispatcherName(Dispatcher d);

// Reads the large table of the current key into the rows and sets the count
// (0 when there is no file). Supplied by the lookup.
using TableFileLoader = std::function<void(std::vector<std::string>& rows, std::int32_t& count)>;

// The dispatch protocol. When the key is on the list: the table's rows go
// into rows[1..n], count becomes n and key becomes "OK", also when the table
// is read from a missing file or its rows are not yet in the catalogue (then
// count is 0). Otherwise nothing changes and the result is false.
bool FindTable(Dispatcher d, std::string& key, std::int32_t& count, std::vector<std::string>& rows,
               const TableFileLoader& loadTableFile = {});

bool FindTableO5(std::string& key, std::int32_t& count, std::vector<std::string>& rows,
                 const TableFileLoader& loadTableFile = {});
bool FindTableO4(std::string& key, std::int32_t& count, std::vector<std::string>& rows,
                 const TableFileLoader& loadTableFile = {});
bool FindTableO3(std::string& key, std::int32_t& count, std::vector<std::string>& rows,
                 const TableFileLoader& loadTableFile = {});
bool FindTableR5(std::string& key, std::int32_t& count, std::vector<std::string>& rows,
                 const TableFileLoader& loadTableFile = {});
bool FindTableR4(std::string& key, std::int32_t& count, std::vector<std::string>& rows,
                 const TableFileLoader& loadTableFile = {});
bool FindTableR3(std::string& key, std::int32_t& count, std::vector<std::string>& rows,
                 const TableFileLoader& loadTableFile = {});
bool FindTableW2(std::string& key, std::int32_t& count, std::vector<std::string>& rows,
                 const TableFileLoader& loadTableFile = {});
bool FindTableSingle(std::string& key, std::int32_t& count, std::vector<std::string>& rows,
                     const TableFileLoader& loadTableFile = {});

// The same on the program-wide row list.
bool FindTable(Dispatcher d, ReducedState& state, std::string& key, std::int32_t& count,
               const TableFileLoader& loadTableFile = {});

// The rows of a key as a plain list (no row list, no file reader): empty when
// the key is unknown, read from a file or its rows are not in the catalogue.
std::vector<std::string> TableRowsOfKey(Dispatcher d, std::string_view key);

}  // namespace kvt
