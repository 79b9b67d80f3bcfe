/*
 * Validates one table file in two stages: the file name yields the row width, the number of
 * positions and the guarantee, then the text is read line by line into bit masks. The first
 * problem ends the work and is returned as a message, so later tests may rely on earlier ones. The
 * exhaustive CheckGuarantee sees the masks only once every row has passed.
 */
#include "reduced/catalogue/table_file_check.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "reduced/catalogue/guarantee_check.h"
#include "reduced/table_file.h"

namespace kvt {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::string> TableFileProblem(std::string_view name, std::string_view bytes) {
  const std::string where(name);
  // The length test must come first, since the later ones index into the name.
  if (name.size() != 13 || TableFileName(std::string(name)) != name || name[6] != '0')
    return where + ": not the name of a table file";
  // The name starts like a table key: O5N30F0G24 would give w 5, n 30, k 2 and m 4.
  const int w = name[1] - '0', k = name[8] - '0', m = name[9] - '0';
  const int n = (name[3] - '0') * 10 + (name[4] - '0');
  if (!IsDigit(name[3]) || w < 1 || w > 5 || k < 1 || k > w || m < k || n < w || n > 55)
    return where + ": not the name of a table file";

  std::vector<std::uint64_t> masks;
  std::unordered_set<std::uint64_t> seen;
  std::size_t at = 0;
  int line = 0;
  while (at < bytes.size()) {
    ++line;
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string_view::npos) return where + ": line " + std::to_string(line) + " does not end in CR LF";
    const std::string_view text = bytes.substr(at, end - at);
    at = end + 2;
    const std::vector<int> positions = ParseTableRow(text);
    std::vector<int> row = positions;
    if (!row.empty() && row.back() == 0 && text.size() % 2 == 0 && text.back() == ' ') row.pop_back();
    const std::string lineName = where + ": line " + std::to_string(line) + " \"" + std::string(text) + "\"";
    if (static_cast<int>(row.size()) != w) return lineName + " does not hold " + std::to_string(w) + " positions";
    const std::string exact = FormatTableRow(row, false);
    // Writing the parsed positions back and comparing catches stray characters and spacing that
    // parsing passes over.
    if (text != exact && text != FormatTableRow(row, true)) return lineName + " is not in the row form";
    // Only the ends are tested here; with the ascending test below that bounds every position and
    // keeps the shift into the mask within 1..55.
    if (row.front() < 1 || row.back() > n) return lineName + " names a position outside 1.." + std::to_string(n);
    if (std::adjacent_find(row.begin(), row.end(), [](int a, int b) { return a >= b; }) != row.end())
      return lineName + " is not ascending";
    std::uint64_t mask = 0;
    for (int p : row) mask |= std::uint64_t{1} << p;
    if (!seen.insert(mask).second) return lineName + " repeats an earlier row";
    masks.push_back(mask);
    if (masks.size() > static_cast<std::size_t>(kMaxTableRows))
      return where + ": more than " + std::to_string(kMaxTableRows) + " rows";
  }
  if (masks.empty()) return where + ": no rows";
  if (auto fail = CheckGuarantee(masks, n, k, m)) {
    std::string draw;
    for (int p : fail->draw) draw += ' ' + std::to_string(p);
    return where + ": the draw" + draw + " meets no row in " + std::to_string(k);
  }
  return std::nullopt;
}

}  // namespace kvt
