/*
 * Serves the compiled-in tables: a binary search finds one by name, and its rows are copied into a
 * caller's list that starts at index 1.
 */
#include "reduced/catalogue/table_store.h"

#include <algorithm>
#include <cstring>

#include "reduced/catalogue/generated/table_index.h"

namespace kvt {

std::span<const CatalogueTable> CatalogueTables() {
  return {catalogue_data::kTables, catalogue_data::kTableCount};
}

const CatalogueTable* FindCatalogueTable(std::string_view procedure) {
  auto all = CatalogueTables();
  auto it = std::lower_bound(all.begin(), all.end(), procedure,
                             [](const CatalogueTable& t, std::string_view name) {
                               return std::string_view(t.name) < name;
                             });
  // lower_bound stops at the first name not below the wanted one, so equality still has to be
  // tested.
  if (it == all.end() || std::string_view(it->name) != procedure) return nullptr;
  return &*it;
}

bool FillTable(const CatalogueTable& table, std::vector<std::string>& rows, std::int32_t& count) {
  for (std::int32_t i = 1; i <= table.count; ++i) {
    // With rows.size() 4 and count 5, rows 1 to 3 are written before the call fails.
    if (static_cast<std::size_t>(i) >= rows.size()) return false;
    rows[static_cast<std::size_t>(i)] = table.rows[i - 1];
  }
  count = table.count;
  return true;
}

}  // namespace kvt
