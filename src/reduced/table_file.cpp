#include "reduced/table_file.h"

#include <algorithm>

#include "core/program_folder.h"
#include "core/text_file.h"
#include "reduced/catalogue/guarantee_check.h"
#include "reduced/ready_catalogue.h"
#include "system/item_reader.h"

namespace kvt {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// [OR][0-9]N[0-9]{2}F[0-9]G[0-9]{2}V[0-9]{2}
bool IsFileKey(const std::string& key) {
  static constexpr const char* kShape = "K#N##F#G##V##";
  if (key.size() != 13) return false;
  for (std::size_t i = 0; i < 13; ++i) {
    const char want = kShape[i];
    const char c = key[i];
    if (want == 'K' ? c != 'R' && c != 'O' : want == '#' ? !IsDigit(c) : c != want) return false;
  }
  return true;
}

}  // namespace

std::string TableFileName(const std::string& key) {
  if (!IsFileKey(key)) return {};
  int w = key[1] - '0';
  int k = key[8] - '0';
  int m = key[9] - '0';
  const int f = key[6] - '0';
  if (f >= 1 && f <= 4) {
    w -= f;
    k -= f;
    m -= f;
  }
  if (w < 0 || k < 0 || m < 0) return {};
  std::string name;
  name += key[0];
  name += std::to_string(w);
  name += key.substr(2, 4);  // "N", the two digits, "F"
  name += "0G";
  name += std::to_string(k);
  name += std::to_string(m);
  name += key.substr(10, 3);
  return name.substr(0, 13);
}

namespace {

// A row holds exactly `width` positions of 1 to 55 (a blank after the last
// allowed).
bool RowHasWidth(const std::string& row, int width) {
  std::vector<int> positions = ParseTableRow(row);
  if (!positions.empty() && positions.back() == 0 && row.size() % 2 == 0 && row.back() == ' ') positions.pop_back();
  if (static_cast<int>(positions.size()) != width) return false;
  return std::all_of(positions.begin(), positions.end(), [](int p) { return p >= 1 && p <= 55; });
}

// The rows the ready-made catalogue states for the file `name`: the count of
// every key it lists that reads that file (they agree); -1 when none does.
long long CatalogueRowsOf(const std::filesystem::path& home, const std::string& name) {
  for (const std::string& entry : ReadReducedCatalogue(home)) {
    if (entry.size() < 14 || TableFileName(entry.substr(0, 13)) != name) continue;
    const double rows = Val(std::string_view(entry).substr(13));
    return rows >= 1 && rows <= kMaxTableRows ? static_cast<long long>(rows) : -1;
  }
  return -1;
}

}  // namespace

TableFileRead LoadTableFile(const std::filesystem::path& home, std::string& reducedKey,
                            std::vector<std::string>& rows, std::int32_t& count, bool checkCatalogueCount) {
  count = 0;
  if (reducedKey.size() < 13) reducedKey += "V01";
  if (reducedKey.size() > 13) reducedKey.resize(13);
  const std::string name = TableFileName(reducedKey);
  if (name.empty()) return TableFileRead::Missing;
  std::string bytes;
  if (!ReadWholeFile(ResolvePath(home, "ridotti\\" + name + ".cna"), bytes)) return TableFileRead::Missing;
  const std::size_t room = rows.empty() ? 0 : std::min<std::size_t>(rows.size() - 1, kMaxTableRows);
  const int width = name[1] - '0';
  std::size_t n = 0;
  ItemReader reader(bytes);
  try {
    while (!reader.AtEnd()) {
      std::string row = reader.Item();
      if (row.empty()) continue;
      // A row cut short (or any row not of the table's width) makes the
      // whole table unusable: its guarantee would not hold.
      if (!RowHasWidth(row, width)) return TableFileRead::Damaged;
      if (++n > room) return TableFileRead::Missing;
      rows[n] = std::move(row);
    }
  } catch (const DamagedFile&) {
    // Only blanks after the last row.
  }
  // A file cut at a line's end has whole rows, but not all of them.
  if (checkCatalogueCount)
    if (const long long stated = CatalogueRowsOf(home, name); stated > 0 && stated != static_cast<long long>(n))
      return TableFileRead::Damaged;
  count = static_cast<std::int32_t>(n);
  return n > 0 ? TableFileRead::Ok : TableFileRead::Missing;
}

}  // namespace kvt
