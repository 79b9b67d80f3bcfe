#include "reduced/ready_catalogue.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "core/program_folder.h"
#include "reduced/catalogue/dispatch.h"
#include "reduced/reduced_lookup.h"
#include "reduced/table_file.h"
#include "system/item_reader.h"

namespace kvt {

namespace {

constexpr Dispatcher kAllDispatchers[] = {Dispatcher::O5, Dispatcher::O4, Dispatcher::O3, Dispatcher::R5,
                                          Dispatcher::R4, Dispatcher::R3, Dispatcher::W2, Dispatcher::Single};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A catalogue candidate: a full key of width 5 with k at least 1.
bool OffersFiveNumberTable(const std::string& key) {
  if (key.size() != 13 || (key[0] != 'R' && key[0] != 'O')) return false;
  if (key == kNoTableKeyR || key == kNoTableKeyO) return false;
  if (key[1] != '5' || key[2] != 'N' || key[5] != 'F' || key[7] != 'G' || key[10] != 'V') return false;
  for (std::size_t i : {3u, 4u, 6u, 8u, 9u, 11u, 12u})
    if (!IsDigit(key[i])) return false;
  return key[8] >= '1';
}

// Numbers in play, fixed numbers, "R" before "O", guarantee digits, variant.
auto CatalogueOrder(const std::string& key) {
  return std::make_tuple(key.substr(3, 2), key[6], key[0] == 'R' ? 0 : 1, key.substr(8, 2), key.substr(11, 2));
}

}  // namespace

std::string FormatReadyCatalogueEntry(const ReadyCatalogueEntry& entry) {
  std::string count = std::to_string(entry.columns);
  if (count.size() < 6) count.insert(0, 6 - count.size(), ' ');
  return entry.key + ' ' + count;
}

std::vector<ReadyCatalogueEntry> BuildReadyCatalogue(const std::filesystem::path& home) {
  std::set<std::string> keys;
  for (Dispatcher d : kAllDispatchers)
    for (const DispatchEntry& e : DispatcherKeys(d))
      if (OffersFiveNumberTable(e.key)) keys.insert(e.key);
  std::vector<ReadyCatalogueEntry> out;
  // The catalogue is made from the files as they are, whatever an older
  // catalogue says of their rows.
  const LookupContext context{home, {}, false};
  for (const std::string& key : keys) {
    ReducedState state;
    state.ReducedKey = key;
    state.FixedCount = static_cast<std::int16_t>(key[6] - '0');
    const ReducedLookup table = key[0] == 'R' ? ApriRidProgramma(state, context) : ApriRidProgramma2(state, context);
    if (table.status == ReducedTableStatus::Found && table.Count() >= 1) out.push_back({key, table.Count()});
  }
  // Every table file has its count here, so that a copy cut at a line's end
  // is told from a whole one: a file that no five-number key reads (the
  // windows offer none of them) stands under its own key.
  std::set<std::string> counted;
  for (const ReadyCatalogueEntry& e : out) counted.insert(TableFileName(e.key));
  std::vector<std::string> rows(static_cast<std::size_t>(kMaxTableRows) + 1);
  for (std::string name : LargeTableFileNames()) {
    if (counted.count(name)) continue;
    std::int32_t count = 0;
    if (LoadTableFile(home, name, rows, count, false) == TableFileRead::Ok && count >= 1) out.push_back({name, count});
  }
  std::stable_sort(out.begin(), out.end(), [](const ReadyCatalogueEntry& a, const ReadyCatalogueEntry& b) {
    return CatalogueOrder(a.key) < CatalogueOrder(b.key);
  });
  return out;
}

std::string ReadyCatalogueText(const std::vector<ReadyCatalogueEntry>& entries) {
  if (entries.size() > static_cast<std::size_t>(kReadyCatalogueSlots)) return {};
  std::string text;
  for (const ReadyCatalogueEntry& e : entries) text += FormatReadyCatalogueEntry(e) + "\r\n";
  return text;
}

std::vector<std::string> ReadReducedCatalogue(const std::filesystem::path& home, int slots) {
  std::vector<std::string> entries;
  std::string bytes;
  if (!ReadWholeFile(ResolvePath(home, "zemo\\nomir.rid"), bytes)) return entries;
  ItemReader reader(bytes);
  try {
    for (int attempt = 1; attempt <= 1000000 && !reader.AtEnd(); ++attempt) {
      if (static_cast<int>(entries.size()) >= slots) break;  // no slot left for the item
      entries.push_back(reader.Item());
    }
  } catch (const DamagedFile&) {
    // Only blanks after the last entry.
  }
  return entries;
}

std::vector<std::string> LargeTableFileNames() {
  std::set<std::string> names;
  for (Dispatcher d : kAllDispatchers)
    for (const DispatchEntry& e : DispatcherKeys(d))
      if (e.fromFile) names.insert(TableFileName(e.key));
  return {names.begin(), names.end()};
}

}  // namespace kvt
