// Builds the large reduced tables (ridotti\<key>.cna) and the ready-made
// catalogue (zemo\nomir.rid). Run by hand (see README.md beside this file);
// the build only compiles it, CI only verifies what it wrote.
//
//   kvt_make_tables tables [--out DIR] [--only TEXT] [--methods FILE] [--supplied DIR] [--quiet]
//   kvt_make_tables catalogue --home DIR [--out FILE]
//
// Every table starts from the orthogonal engine's greedy construction at the
// table's own row width (packing, then completion when fewer numbers are
// drawn than a row holds). A table of "3 if 5" is also built as two groups,
// each holding a "3 if 3" table of its size (the catalogue's or one built
// here before), "2 if 5" over rows of two as four groups holding every
// pair, and every table as the one of a position fewer with the new position
// added to a narrower table of one hit less. Rows that the guarantee does not
// need are dropped ("k if k" tables: rows whose every k-subset another row
// also holds). A table supplied by the covering tools (--supplied DIR,
// <key>.txt, one row of positions a line, '#' lines skipped) is one more
// candidate. The smallest candidate that passes the exhaustive check is
// written.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/safe_file.h"
#include "core/state/columns_store.h"
#include "reduced/catalogue/dispatch.h"
#include "reduced/catalogue/guarantee_check.h"
#include "reduced/catalogue/table_file_check.h"
#include "reduced/orthogonal_development.h"
#include "reduced/ready_catalogue.h"
#include "reduced/table_file.h"

namespace {

using namespace kvt;
using Row = std::vector<int>;  // ascending positions
using Table = std::vector<Row>;

struct Shape {
  char kind = 'O';
  int w = 0, n = 0, k = 0, m = 0;
  std::string Key() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%dN%02dF0G%d%dV01", kind, w, n, k, m);
    return buf;
  }
};

Shape ShapeOf(const std::string& name) {
  Shape s;
  s.kind = name[0];
  s.w = name[1] - '0';
  s.n = std::stoi(name.substr(3, 2));
  s.k = name[8] - '0';
  s.m = name[9] - '0';
  return s;
}

// Tables built in this run, by key.
std::map<std::string, Table> g_built;

Table Greedy(const Shape& s) {
  OrthogonalGreedy::Setup setup;
  for (int p = 1; p <= s.n; ++p) setup.numbers.push_back(static_cast<std::uint8_t>(p));
  setup.MaxSharedNumbers = s.k - 1;
  setup.m = s.m;
  setup.width = s.w;
  ColumnsState columns;
  columns.StoreCapacity = 4'000'000;
  columns.ColumnsStore.Allocate(columns.StoreCapacity);
  std::atomic<bool> stop{false};
  OrthogonalGreedy greedy(setup, columns, stop, {});
  if (!greedy.Pack() || !greedy.CompleteOrthogonalGuarantee()) {
    std::cerr << s.Key() << ": the greedy construction did not finish\n";
    std::exit(2);
  }
  Table t;
  const auto rows = columns.ColumnsStore.Rows();
  for (Long r = 1; r <= columns.StoredColumnCount; ++r) {
    const ColumnNumbers& c = rows[static_cast<std::size_t>(r)];
    t.emplace_back(c.begin(), c.begin() + s.w);
  }
  return t;
}

Table AllSubsets(int n, int w) {
  Table t;
  Row idx(static_cast<std::size_t>(w));
  for (int i = 0; i < w; ++i) idx[static_cast<std::size_t>(i)] = i + 1;
  if (n < w) return t;
  for (;;) {
    t.push_back(idx);
    int i = w - 1;
    while (i >= 0 && idx[static_cast<std::size_t>(i)] == n - w + i + 1) --i;
    if (i < 0) return t;
    ++idx[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < w; ++j) idx[static_cast<std::size_t>(j)] = idx[static_cast<std::size_t>(j - 1)] + 1;
  }
}

// The table of a key: one built in this run, else the catalogue's rows
// (taken only when every row has the key's width and positions 1..n).
std::optional<Table> KnownTable(const Shape& s) {
  const std::string key = s.Key();
  if (auto it = g_built.find(key); it != g_built.end()) return it->second;
  for (Dispatcher d : {Dispatcher::O5, Dispatcher::O4, Dispatcher::O3, Dispatcher::R5, Dispatcher::R4,
                       Dispatcher::R3, Dispatcher::W2}) {
    const std::vector<std::string> rows = TableRowsOfKey(d, key);
    if (rows.empty()) continue;
    Table t;
    for (const std::string& text : rows) {
      Row r = ParseTableRow(text);
      while (!r.empty() && r.back() == 0) r.pop_back();
      if (static_cast<int>(r.size()) != s.w || r.front() < 1 || r.back() > s.n) return std::nullopt;
      t.push_back(r);
    }
    return t;
  }
  return std::nullopt;
}

// Group tables side by side: group i takes the positions after groups 1..i-1.
Table GroupSum(const std::vector<std::pair<int, Table>>& groups) {
  Table t;
  int offset = 0;
  for (const auto& [size, rows] : groups) {
    for (Row r : rows) {
      for (int& p : r) p += offset;
      t.push_back(r);
    }
    offset += size;
  }
  return t;
}

// "3 if 5" as two groups a + b, each with a "3 if 3" table: any five drawn
// numbers put three in one group. The split with the fewest rows.
std::optional<Table> TwoGroupsOfThreeIfThree(const Shape& s, std::string& how) {
  auto groupTable = [&](int g) -> std::optional<Table> {
    if (s.w == 3) return AllSubsets(g, 3);
    return KnownTable({'O', s.w, g, 3, 3});
  };
  std::optional<Table> best;
  for (int b = std::max(s.w, 3); b <= s.n / 2; ++b) {
    const int a = s.n - b;
    auto ta = groupTable(a), tb = groupTable(b);
    if (!ta || !tb) continue;
    if (best && ta->size() + tb->size() >= best->size()) continue;
    best = GroupSum({{a, *ta}, {b, *tb}});
    how = "two groups " + std::to_string(a) + "+" + std::to_string(b) + " of 3 if 3 tables";
  }
  return best;
}

// "2 if 5" over rows of two: four groups as equal as can be, every pair
// inside a group (five drawn numbers put two in one group).
Table FourGroupsOfPairs(const Shape& s, std::string& how) {
  std::vector<std::pair<int, Table>> groups;
  how = "four groups";
  for (int i = 0; i < 4; ++i) {
    const int size = s.n / 4 + (i < s.n % 4 ? 1 : 0);
    groups.emplace_back(size, AllSubsets(size, 2));
    how += (i ? "+" : " ") + std::to_string(size);
  }
  how += " of every pair";
  return GroupSum(groups);
}

// Every position in some row of `width` consecutive positions (the last row
// ends at n): one hit whenever anything is drawn.
Table OneHitTable(int n, int width) {
  Table t;
  for (int first = 1; first <= n; first += width) {
    const int start = std::min(first, n - width + 1);
    Row r;
    for (int p = start; p < start + width; ++p) r.push_back(p);
    t.push_back(r);
  }
  return t;
}

// One position more: the table of n - 1 positions, and the new position n
// added to every row of a table of n - 1 positions, rows one narrower, with
// k - 1 hits if m - 1 (a draw holding n gets its other hit from there).
std::optional<Table> OnePositionMore(const Shape& s, std::string& how) {
  if (s.w < 2 || s.k < 2) return std::nullopt;
  Shape smaller = s;
  smaller.n = s.n - 1;
  std::optional<Table> base = KnownTable(smaller);
  if (!base) {
    smaller.kind = s.kind == 'O' ? 'R' : 'O';
    base = KnownTable(smaller);
  }
  if (!base) return std::nullopt;
  Shape side{'O', s.w - 1, s.n - 1, s.k - 1, s.m - 1};
  std::optional<Table> beside;
  if (side.k == 1 && side.w <= side.n) {
    beside = OneHitTable(side.n, side.w);
  } else {
    beside = KnownTable(side);
    if (!beside) {
      side.kind = 'R';
      beside = KnownTable(side);
    }
  }
  if (!beside) return std::nullopt;
  Table t = *base;
  for (Row r : *beside) {
    r.push_back(s.n);
    t.push_back(r);
  }
  how = "one position more: " + smaller.Key() + " and " + (side.k == 1 ? std::string("one-hit rows") : side.Key()) +
        " with position " + std::to_string(s.n);
  return t;
}

// A table found by the covering tools (tools/covering/files): rows of
// positions separated by blanks, comment lines starting with '#'. The
// method line of its header says how it was made.
std::optional<Table> SuppliedTable(const std::filesystem::path& dir, const std::string& name, std::string& how) {
  if (dir.empty()) return std::nullopt;
  std::ifstream in(dir / (name + ".txt"));
  if (!in) return std::nullopt;
  Table t;
  how = "supplied";
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("# method ", 0) == 0) how = "supplied: " + line.substr(9);
    if (line.empty() || line[0] == '#') continue;
    Row r;
    std::size_t pos = 0;
    while (pos < line.size()) {
      const std::size_t next = line.find(' ', pos);
      const std::string field = line.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
      if (!field.empty()) r.push_back(std::stoi(field));
      if (next == std::string::npos) break;
      pos = next + 1;
    }
    t.push_back(r);
  }
  return t;
}

// "k if k": drops, last first, every row whose k-subsets all stand in other
// rows too.
Table DropRedundantRows(const Table& t, const Shape& s) {
  if (s.k != s.m) return t;
  std::map<std::vector<int>, int> cover;
  auto subsets = [&](const Row& r) {
    std::vector<std::vector<int>> out;
    for (const Row& idx : AllSubsets(s.w, s.k)) {
      std::vector<int> sub;
      for (int i : idx) sub.push_back(r[static_cast<std::size_t>(i - 1)]);
      out.push_back(sub);
    }
    return out;
  };
  for (const Row& r : t)
    for (auto& sub : subsets(r)) ++cover[sub];
  std::vector<bool> keep(t.size(), true);
  for (std::size_t i = t.size(); i-- > 0;) {
    auto subs = subsets(t[i]);
    if (std::all_of(subs.begin(), subs.end(), [&](const std::vector<int>& sub) { return cover[sub] >= 2; })) {
      keep[i] = false;
      for (auto& sub : subs) --cover[sub];
    }
  }
  Table out;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (keep[i]) out.push_back(t[i]);
  return out;
}

std::string FileText(const Table& t) {
  std::string text;
  for (const Row& r : t) text += FormatTableRow(r, false) + "\r\n";
  return text;
}

// An unchanged file is left as it is (its time stamp too).
bool SameContent(const std::filesystem::path& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return bytes == text;
}

int MakeTables(const std::filesystem::path& out, const std::string& only, const std::filesystem::path& methods,
               const std::filesystem::path& suppliedDir, bool quiet) {
  std::vector<std::string> names = LargeTableFileNames();
  // "k if k" tables first: the group constructions use them.
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const bool ea = a[8] == a[9], eb = b[8] == b[9];
    return ea != eb ? ea : a < b;
  });
  std::filesystem::create_directories(out);
  std::map<std::string, std::string> methodLines;
  if (std::ifstream in(methods); in) {
    std::string line;
    while (std::getline(in, line))
      if (line.size() > 13 && line[0] != '#') methodLines[line.substr(0, 13)] = line;
  }
  for (const std::string& name : names) {
    const Shape s = ShapeOf(name);
    const auto start = std::chrono::steady_clock::now();
    // Candidates, smallest first; the first that passes the check is kept.
    std::vector<std::pair<Table, std::string>> candidates;
    candidates.emplace_back(Greedy(s), "greedy");
    const std::size_t greedyRows = candidates.front().first.size();
    std::string groupHow;
    if (s.k == 3 && s.m == 5)
      if (auto g = TwoGroupsOfThreeIfThree(s, groupHow)) candidates.emplace_back(std::move(*g), groupHow);
    if (s.w == 2 && s.k == 2 && s.m == 5) {
      Table g = FourGroupsOfPairs(s, groupHow);
      candidates.emplace_back(std::move(g), groupHow);
    }
    if (auto e = OnePositionMore(s, groupHow)) candidates.emplace_back(std::move(*e), groupHow);
    if (auto t = SuppliedTable(suppliedDir, name, groupHow)) candidates.emplace_back(std::move(*t), groupHow);
    for (auto& [table, how] : candidates) {
      const std::size_t before = table.size();
      table = DropRedundantRows(table, s);
      if (table.size() < before) how += ", " + std::to_string(before - table.size()) + " rows not needed dropped";
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& x, const auto& y) { return x.first.size() < y.first.size(); });
    Table best;
    std::string how;
    std::string text;
    for (auto& [table, method] : candidates) {
      text = FileText(table);
      if (auto problem = TableFileProblem(name, text)) {
        std::cerr << "  " << method << ": " << *problem << "; not taken\n";
        if (method == "greedy") return 1;
        continue;
      }
      best = std::move(table);
      how = method;
      break;
    }
    g_built[name] = best;
    if (!only.empty() && name.find(only) == std::string::npos) continue;
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!SameContent(out / (name + ".cna"), text) &&
        WriteFileReplacing(out / (name + ".cna"), text) != WriteResult::Ok) {
      std::cerr << name << ": cannot write\n";
      return 1;
    }
    char line[256];
    std::snprintf(line, sizeof line, "%s %6zu greedy %6zu: %s", name.c_str(), best.size(), greedyRows, how.c_str());
    methodLines[name] = line;
    if (!quiet) std::cout << line << "  (" << secs << " s)\n" << std::flush;
  }
  std::string text =
      "# The table files of data/ridotti: rows written, rows of the greedy construction, how made.\n"
      "# Written by kvt_make_tables tables (tools/ridotti/README.md).\n";
  for (const auto& [name, line] : methodLines) text += line + "\n";
  return WriteFileReplacing(methods, text) == WriteResult::Ok ? 0 : 1;
}

int MakeCatalogue(const std::filesystem::path& home, const std::filesystem::path& out) {
  const std::vector<ReadyCatalogueEntry> entries = BuildReadyCatalogue(home);
  const std::string text = ReadyCatalogueText(entries);
  if (text.empty()) {
    std::cerr << entries.size() << " entries: more than the " << kReadyCatalogueSlots
              << " the windows read, nothing written\n";
    return 1;
  }
  if (WriteFileReplacing(out, text) != WriteResult::Ok) {
    std::cerr << "cannot write " << out << "\n";
    return 1;
  }
  std::cout << entries.size() << " entries\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto option = [&](const std::string& name, const std::string& fallback) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
      if (args[i] == name) return args[i + 1];
    return fallback;
  };
  if (!args.empty() && args[0] == "tables")
    return MakeTables(option("--out", "data/ridotti"), option("--only", ""),
                      option("--methods", "ridotti_tables.txt"), option("--supplied", ""),
                      std::find(args.begin(), args.end(), "--quiet") != args.end());
  if (!args.empty() && args[0] == "catalogue")
    return MakeCatalogue(option("--home", "data"), option("--out", "data/zemo/nomir.rid"));
  std::cerr << "kvt_make_tables tables [--out DIR] [--only TEXT] [--methods FILE] [--supplied DIR] [--quiet]\n"
               "kvt_make_tables catalogue [--home DIR] [--out FILE]\n";
  return 2;
}
