#include "reduced/table_file.h"

#include <algorithm>

#include "core/program_folder.h"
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

void LoadTableFile(const std::filesystem::path& home, std::string& reducedKey, std::vector<std::string>& rows,
                   std::int32_t& count) {
  count = 0;
  if (reducedKey.size() < 13) reducedKey += "V01";
  if (reducedKey.size() > 13) reducedKey.resize(13);
  const std::string name = TableFileName(reducedKey);
  if (name.empty()) return;
  std::string bytes;
  if (!ReadWholeFile(ResolvePath(home, "ridotti\\" + name + ".cna"), bytes)) return;
  const std::size_t room = rows.empty() ? 0 : std::min<std::size_t>(rows.size() - 1, kMaxTableRows);
  std::size_t n = 0;
  ItemReader reader(bytes);
  try {
    while (!reader.AtEnd()) {
      std::string row = reader.Item();
      if (row.empty()) continue;
      if (++n > room) return;
      rows[n] = std::move(row);
    }
  } catch (const DamagedFile&) {
    // Only blanks after the last row.
  }
  count = static_cast<std::int32_t>(n);
}

}  // namespace kvt
