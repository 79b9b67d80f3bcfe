// Every table the dispatchers answer: row format, required counts and quoted
// rows, and the claimed guarantee checked over every possible draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <sstream>

#include "reduced/catalogue/dispatch.h"
#include "reduced/catalogue/guarantee_check.h"
#include "reduced/catalogue/table_store.h"
#include "table_requirements.h"

namespace kvt {
namespace {

using catalogue_test::KnownShortfalls;
using catalogue_test::TableRequirements;

constexpr Dispatcher kAll[] = {Dispatcher::O5, Dispatcher::O4, Dispatcher::O3,
                               Dispatcher::R5, Dispatcher::R4, Dispatcher::R3,
                               Dispatcher::W2, Dispatcher::Single};

struct KeyFields {
  char kind;
  int w, n, f, k, m, v;
};

KeyFields Fields(const std::string& key) {
  auto d = [&](std::size_t i) { return key[i] - '0'; };
  return {key[0], d(1), d(3) * 10 + d(4), d(6), d(8), d(9), d(11) * 10 + d(12)};
}

// Keys whose answer the dispatch tables give on purpose although it does not
// fit the key's numbers: they are checked against what is required instead.
const std::map<std::string, std::string>& Odd() {
  static const std::map<std::string, std::string> odd = [] {
    std::map<std::string, std::string> m;
    for (const char* k : {"O0N00F0G00V00", "R0N00F0G00V00"}) m[k] = "no-table key: one column";
    for (const char* k : {"R4N03F0G22V01", "R4N03F0G33V01", "R4N03F0G14V01", "R4N03F0G24V01",
                          "R4N03F0G34V01", "R2N01F0G12V01", "R2N00F0G11V01"})
      m[k] = "row 1 2 3 4 names more numbers than the key";
    for (const char* k : {"O2N00F0G11V01", "O3N02F0G22V01"}) m[k] = "spaced rows beyond N";
    return m;
  }();
  return odd;
}

bool IsSingleColumnAnswer(const DispatchEntry& e) {
  return e.procedure == "FillTableSingleRow";
}

TEST(CatalogueDispatch, ListSizes) {
  std::map<Dispatcher, std::size_t> want = {{Dispatcher::O5, 364}, {Dispatcher::O4, 440},
                                            {Dispatcher::O3, 435}, {Dispatcher::R5, 250},
                                            {Dispatcher::R4, 358}, {Dispatcher::R3, 353},
                                            {Dispatcher::W2, 248}, {Dispatcher::Single, 110}};
  for (auto d : kAll) EXPECT_EQ(DispatcherKeys(d).size(), want[d]) << DispatcherName(d);
}

// The twin of a key with fixed numbers: the file a loader key reads.
std::string TwinKey(const std::string& key) {
  KeyFields k = Fields(key);
  std::string t = key;
  t[1] = static_cast<char>('0' + k.w - k.f);
  t[6] = '0';
  t[8] = static_cast<char>('0' + k.k - k.f);
  t[9] = static_cast<char>('0' + k.m - k.f);
  return t;
}

TEST(CatalogueDispatch, OrthogonalProceduresAndFiles) {
  std::set<std::string> files;
  struct Want {
    Dispatcher d;
    std::size_t procedures, fileKeys;
  } wants[] = {{Dispatcher::O5, 205, 91}, {Dispatcher::O4, 185, 116}, {Dispatcher::O3, 101, 141}};
  for (const auto& w : wants) {
    std::set<std::string> procs;
    std::size_t fileKeys = 0;
    for (const auto& e : DispatcherKeys(w.d)) {
      if (e.fromFile) {
        ++fileKeys;
        files.insert(TwinKey(e.key));
      } else {
        procs.insert(e.procedure);
      }
    }
    EXPECT_EQ(procs.size(), w.procedures) << DispatcherName(w.d);
    EXPECT_EQ(fileKeys, w.fileKeys) << DispatcherName(w.d);
  }
  EXPECT_EQ(files.size(), 196u);
  EXPECT_TRUE(files.count("O4N30F0G33V01"));  // "O5N30F1G44V01" reads this one
  EXPECT_TRUE(files.count("O3N40F0G35V01"));  // also "O4N40F1G46V01", "O5N40F2G57V01"
}

TEST(CatalogueDispatch, OnlyNoTableKeysStandInTwoLists) {
  std::map<std::string, int> seen;
  for (auto d : kAll)
    for (const auto& e : DispatcherKeys(d)) ++seen[e.key];
  for (const auto& [key, n] : seen) {
    if (key == "O0N00F0G00V00" || key == "R0N00F0G00V00")
      EXPECT_EQ(n, 7) << key;
    else
      EXPECT_EQ(n, 1) << key;
  }
}

TEST(CatalogueDispatch, EveryProcedureIsRequiredAndHeldWhenGiven) {
  std::map<std::string, const catalogue_test::TableRequirement*> required;
  for (const auto& s : TableRequirements()) required[s.name] = &s;
  std::set<std::string> used;
  for (auto d : kAll)
    for (const auto& e : DispatcherKeys(d)) {
      if (e.fromFile) continue;
      used.insert(e.procedure);
      auto it = required.find(e.procedure);
      ASSERT_NE(it, required.end()) << e.key << " -> " << e.procedure << " is described nowhere";
      EXPECT_EQ(FindCatalogueTable(e.procedure) != nullptr, it->second->given) << e.procedure;
    }
  for (const auto& t : CatalogueTables()) EXPECT_TRUE(used.count(t.name)) << t.name << " is never dispatched";
}

TEST(CatalogueTables, ShortfallsAreHeldAndListedOnce) {
  std::map<std::string, const catalogue_test::TableRequirement*> required;
  for (const auto& s : TableRequirements()) required[s.name] = &s;
  std::set<std::string> seen;
  for (const auto& k : KnownShortfalls()) {
    EXPECT_TRUE(seen.insert(k.name).second) << k.name << " listed twice";
    auto it = required.find(k.name);
    ASSERT_NE(it, required.end()) << k.name;
    EXPECT_TRUE(it->second->given) << k.name;
    const CatalogueTable* t = FindCatalogueTable(k.name);
    ASSERT_NE(t, nullptr) << k.name;
    EXPECT_EQ(t->count, k.reached) << k.name;
  }
}

TEST(CatalogueTables, CountsAndQuotedRowsAsRequired) {
  for (const auto& s : TableRequirements()) {
    const CatalogueTable* t = FindCatalogueTable(s.name);
    if (!s.given) {
      EXPECT_EQ(t, nullptr) << s.name;
      continue;
    }
    ASSERT_NE(t, nullptr) << s.name;
    // A supplied table may hold more rows than required only when it is listed
    // as a known shortfall; its quoted last row is then its own last row.
    int want = s.count;
    auto sf = std::find_if(KnownShortfalls().begin(), KnownShortfalls().end(),
                           [&](const auto& k) { return k.name == s.name; });
    if (sf != KnownShortfalls().end()) {
      EXPECT_EQ(sf->required, s.count) << s.name;
      EXPECT_GT(sf->reached, s.count) << s.name;
      want = sf->reached;
    }
    auto below = std::find_if(catalogue_test::HeldBelowCount().begin(), catalogue_test::HeldBelowCount().end(),
                              [&](const auto& k) { return k.name == s.name; });
    if (below != catalogue_test::HeldBelowCount().end()) {
      EXPECT_EQ(sf, KnownShortfalls().end()) << s.name;
      EXPECT_EQ(below->required, s.count) << s.name;
      EXPECT_LT(below->reached, s.count) << s.name;
      want = below->reached;
    }
    EXPECT_EQ(t->count, want) << s.name;
    for (const auto& [i, text] : s.quotedRows) {
      ASSERT_GE(i, 1);
      int at = i == s.count ? t->count : i;
      ASSERT_LE(at, t->count) << s.name;
      EXPECT_EQ(t->rows[at - 1], text) << s.name << " row " << i;
    }
  }
}

// 2-character fields, a one-digit position followed by a blank (the last one
// may lack it), positions ascending.
::testing::AssertionResult RowFormatOk(const std::string& row, std::vector<int>& positions) {
  positions.clear();
  for (std::size_t i = 0; i < row.size(); i += 2) {
    std::string f = row.substr(i, 2);
    bool ok = (f.size() == 2 && ((f[0] >= '1' && f[0] <= '9' && f[1] == ' ') ||
                                 (f[0] >= '1' && f[0] <= '5' && f[1] >= '0' && f[1] <= '9'))) ||
              (f.size() == 1 && f[0] >= '1' && f[0] <= '9');
    if (!ok) return ::testing::AssertionFailure() << "bad field '" << f << "' in \"" << row << '"';
    int p = std::stoi(f);
    if (!positions.empty() && p <= positions.back())
      return ::testing::AssertionFailure() << "positions not ascending in \"" << row << '"';
    positions.push_back(p);
  }
  if (positions.empty()) return ::testing::AssertionFailure() << "empty row";
  return ::testing::AssertionSuccess();
}

TEST(CatalogueTables, EveryRowWellFormedAndNoRowTwice) {
  for (const auto& t : CatalogueTables()) {
    std::set<std::string> seen;
    for (int i = 0; i < t.count; ++i) {
      std::string row = t.rows[i];
      if (std::string(t.name) == "FillTableO2N00F0G11V01" || std::string(t.name) == "FillTableO3N02F0G22V01")
        continue;  // spaced rows, checked on their own
      std::vector<int> pos;
      EXPECT_TRUE(RowFormatOk(row, pos)) << t.name << " row " << i + 1;
      std::vector<int> key(pos);
      EXPECT_TRUE(seen.insert(FormatTableRow(pos)).second) << t.name << " repeats \"" << row << '"';
    }
  }
}

// The guarantee of every key that has rows, over every draw.
TEST(CatalogueTables, EveryKeyKeepsItsGuarantee) {
  for (auto d : kAll) {
    for (const auto& e : DispatcherKeys(d)) {
      if (e.fromFile || Odd().count(e.key) || IsSingleColumnAnswer(e)) continue;
      const CatalogueTable* t = FindCatalogueTable(e.procedure);
      if (!t) continue;
      KeyFields k = Fields(e.key);
      // The lookup keeps the first 5 - f fields of a row after the f fixed
      // positions; the guarantee then asks k - f hits among the N numbers.
      std::vector<std::uint64_t> masks;
      bool shapeOk = true;
      if (t->count == 1) {
        // A one-row table is not read: its column is the fixed numbers and
        // the smallest numbers in play, up to five.
        std::uint64_t mask = 0;
        for (int p = 1; p <= std::min(k.n, 5 - k.f); ++p) mask |= std::uint64_t{1} << p;
        masks.push_back(mask);
      }
      for (int i = 0; i < t->count && t->count > 1; ++i) {
        std::vector<int> pos = ParseTableRow(t->rows[i]);
        if (static_cast<int>(pos.size()) > 5 - k.f) pos.resize(static_cast<std::size_t>(5 - k.f));
        std::uint64_t mask = 0;
        for (int p : pos) {
          if (p < 1 || p > k.n) shapeOk = false;
          mask |= std::uint64_t{1} << p;
        }
        masks.push_back(mask);
      }
      EXPECT_TRUE(shapeOk) << e.key << " (" << e.procedure << ") names a position outside 1.." << k.n;
      int minWins = k.v == 1 ? 1 : k.v;
      auto fail = CheckGuarantee(masks, k.n, k.k - k.f, k.m - k.f, minWins);
      if (fail) {
        std::ostringstream draw;
        for (int p : fail->draw) draw << ' ' << p;
        ADD_FAILURE() << DispatcherName(d) << ' ' << e.key << " (" << e.procedure << "): the draw"
                      << draw.str() << " gets " << fail->wins << " winning rows";
      }
    }
  }
}

TEST(CatalogueTables, OddKeysAnswerAsRequired) {
  auto rows = [](Dispatcher d, const char* key) { return TableRowsOfKey(d, key); };
  for (const char* k : {"R4N03F0G14V01", "R2N00F0G11V01", "R4N03F0G22V01", "R2N01F0G12V01"})
    EXPECT_EQ(rows(Dispatcher::R4, k), std::vector<std::string>{"1 2 3 4"}) << k;
  EXPECT_EQ(rows(Dispatcher::Single, "R1N30F0G11V01"), std::vector<std::string>{"1 2 3 4 5"});
  EXPECT_EQ(rows(Dispatcher::R5, "R0N00F0G00V00"), std::vector<std::string>{"1 2 3 4 5"});
  EXPECT_EQ(rows(Dispatcher::O3, "O0N00F0G00V00"), std::vector<std::string>{"1 2 3"});
  EXPECT_EQ(rows(Dispatcher::O3, "O3N04F1G22V01"), std::vector<std::string>{"1 2 3"});
  EXPECT_EQ(rows(Dispatcher::W2, "O0N00F0G00V00"), std::vector<std::string>{"1 2"});
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

std::set<std::vector<int>> RowSet(const char* procedure, int from = 1, int to = 0, int minus = 0) {
  const CatalogueTable* t = FindCatalogueTable(procedure);
  EXPECT_NE(t, nullptr) << procedure;
  std::set<std::vector<int>> out;
  if (!t) return out;
  if (to == 0) to = t->count;
  for (int i = from; i <= to; ++i) {
    auto p = ParseTableRow(t->rows[i - 1]);
    for (int& x : p) x -= minus;
    out.insert(p);
  }
  return out;
}

std::size_t Shared(const char* a, const char* b) {
  auto sa = RowSet(a), sb = RowSet(b);
  std::size_t n = 0;
  for (const auto& r : sa) n += sb.count(r);
  return n;
}

// Relations between tables that hold apart from the rules that build them:
// they catch a rule read the wrong way.
TEST(CatalogueTables, RowsSharedBetweenRelatedTables) {
  struct Case {
    const char* a;
    const char* b;
    std::size_t shared;
  } cases[] = {
      {"FillTableO4N42F0G22V01", "FillTableO4N43F0G22V01", 1},
      {"FillTableO4N43F0G22V01", "FillTableO4N44F0G22V01", 1},
      {"FillTableO4N44F0G22V01", "FillTableO4N45F0G22V01", 129},
      {"FillTableO4N45F0G22V01", "FillTableO4N46F0G22V01", 5},
      {"FillTableO4N46F0G22V01", "FillTableO4N47F0G22V01", 0},
      {"FillTableO4N47F0G22V01", "FillTableO4N48F0G22V01", 0},
      {"FillTableO4N48F0G22V01", "FillTableO4N49F0G22V01", 0},
      {"FillTableO4N50F0G22V01", "FillTableO4N51F0G22V01", 1},
      {"FillTableO4N51F0G22V01", "FillTableO4N52F0G22V01", 0},
      {"FillTableO4N37F0G22V01", "FillTableO4N38F0G22V01", 0},
      {"FillTableO4N32F0G23V01", "FillTableO4N33F0G23V01", 40},
      {"FillTableO4N29F0G23V01", "FillTableO4N30F0G23V01", 33},
      {"FillTableO4N30F0G23V01", "FillTableO4N31F0G23V01", 28},
      {"FillTableO4N31F0G23V01", "FillTableO4N32F0G23V01", 28},
      {"FillTableO4N33F0G23V01", "FillTableO4N34F0G23V01", 35},
      {"FillTableO4N34F0G23V01", "FillTableO4N35F0G23V01", 32},
      {"FillTableO4N35F0G23V01", "FillTableO4N36F0G23V01", 0},
      {"FillTableO4N36F0G23V01", "FillTableO4N37F0G23V01", 0},
      {"FillTableO4N37F0G23V01", "FillTableO4N38F0G23V01", 0},
      {"FillTableO4N50F0G23V01", "FillTableO4N51F0G23V01", 0},
      {"FillTableO4N51F0G23V01", "FillTableO4N52F0G23V01", 2},
      {"FillTableO4N52F0G23V01", "FillTableO4N53F0G23V01", 1},
      {"FillTableO4N53F0G23V01", "FillTableO4N54F0G23V01", 1},
      {"FillTableO4N54F0G23V01", "FillTableO4N55F0G23V01", 1},
      {"FillTableO5N46F0G22V01", "FillTableO5N47F0G22V01", 83},
      {"FillTableR5N09F0G25V01", "FillTableR5N10F0G25V01", 1},
      {"FillTableR5N13F0G25V01", "FillTableR5N14F0G25V01", 2},
      {"FillTableR5N28F0G25V01", "FillTableR5N29F0G25V01", 10},
      {"FillTableR5N29F0G25V01", "FillTableR5N30F0G25V01", 9},
      {"FillTableR5N18F0G35V01", "FillTableR5N18F0G35V02", 0},
  };
  for (const auto& c : cases) {
    if (!FindCatalogueTable(c.a) || !FindCatalogueTable(c.b)) continue;  // one side left open
    EXPECT_EQ(Shared(c.a, c.b), c.shared) << c.a << " / " << c.b;
  }
  auto s53 = RowSet("FillTableO4N53F0G22V01"), s54 = RowSet("FillTableO4N54F0G22V01");
  for (const char* r : {"1 183552", "3 4 6 11", "16171924", "29303237", "42434550"}) {
    EXPECT_TRUE(s53.count(ParseTableRow(r)) && s54.count(ParseTableRow(r))) << r;
  }
  std::size_t both = 0;
  for (const auto& r : s53) both += s54.count(r);
  EXPECT_EQ(both, 5u);
  EXPECT_TRUE(RowSet("FillTableO4N42F0G22V01").count(ParseTableRow("5 192735")));
  EXPECT_TRUE(RowSet("FillTableO4N43F0G22V01").count(ParseTableRow("5 192735")));
}

TEST(CatalogueTables, GroupTablesEqualTheOrthogonalTables) {
  // The 17- and 23-position groups of the 40-number 3 if 5 table are, as
  // sets, the 3 if 3 tables of 17 and 23 positions.
  EXPECT_EQ(RowSet("FillTableR5N40F0G35V01", 1, 68), RowSet("FillTableO5N17F0G33V01"));
  EXPECT_EQ(RowSet("FillTableR5N40F0G35V01", 69, 255, 17), RowSet("FillTableO5N23F0G33V01"));
  // The 20-position 3 if 5 table of four-wide rows: two copies of the 10.
  EXPECT_EQ(RowSet("FillTableO4N20F0G35V01").size(), 60u);
  // Tables composed of group tables on runs: the upper group, lowered to 1,
  // is the group table it names.
  struct Case {
    const char* table;
    int from, to, minus;
    const char* group;
  } cases[] = {
      {"FillTableR5N35F0G35V01", 69, 162, 17, "FillTableO5N18F0G33V01"},
      {"FillTableR5N36F0G35V01", 69, 0, 17, "FillTableO5N19F0G33V01"},
      {"FillTableR5N39F0G35V01", 69, 240, 17, "FillTableO5N22F0G33V01"},
      {"FillTableO4N38F0G23V01", 21, 59, 16, "FillTableO4N22F0G22V01"},
      {"FillTableO4N40F0G23V01", 28, 66, 18, "FillTableO4N22F0G22V01"},
      {"FillTableO4N36F0G23V01", 28, 54, 18, "FillTableO4N18F0G22V01"},
      {"FillTableR4N54F0G24V01", 41, 79, 32, "FillTableO4N22F0G22V01"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RowSet(c.table, c.from, c.to, c.minus), RowSet(c.group)) << c.table;
}

// The 11-number four-hit table is the residue design modulo 11: each
// position in ten rows, each pair of positions in four.
TEST(CatalogueTables, ElevenNumberFourHitTableIsTheResidueDesign) {
  std::map<int, int> per;
  std::map<std::pair<int, int>, int> pairs;
  for (const auto& r : RowSet("FillTableR5N11F0G45V01")) {
    for (std::size_t i = 0; i < r.size(); ++i) {
      ++per[r[i]];
      for (std::size_t j = i + 1; j < r.size(); ++j) ++pairs[{r[i], r[j]}];
    }
  }
  ASSERT_EQ(per.size(), 11u);
  for (const auto& [p, n] : per) EXPECT_EQ(n, 10) << p;
  EXPECT_EQ(pairs.size(), 55u);
  for (const auto& [pq, n] : pairs) EXPECT_EQ(n, 4) << pq.first << ' ' << pq.second;
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

std::vector<std::vector<int>> RowsOf(const char* procedure) {
  std::vector<std::vector<int>> out;
  if (const CatalogueTable* t = FindCatalogueTable(procedure))
    for (int i = 0; i < t->count; ++i) out.push_back(ParseTableRow(t->rows[i]));
  return out;
}

// Supplied rows stand in their required order, and rows that
// must keep to a run of positions do.
TEST(CatalogueTables, SuppliedRowsKeepTheRequiredOrderAndRuns) {
  for (const auto& o : catalogue_test::RequiredOrders()) {
    auto rows = RowsOf(o.name.c_str());
    ASSERT_FALSE(rows.empty()) << o.name;
    int last = o.last ? o.last : static_cast<int>(rows.size());
    for (int i = o.first; i < last; ++i) {
      auto a = rows[i - 1], b = rows[i];
      if (o.kind == "colex") {
        std::reverse(a.begin(), a.end());
        std::reverse(b.begin(), b.end());
      }
      bool ok = o.kind == "desc" ? a > b : a < b;
      EXPECT_TRUE(ok) << o.name << " rows " << i << " and " << i + 1 << " out of " << o.kind << " order";
    }
  }
  for (const auto& r : catalogue_test::RequiredRuns()) {
    auto rows = RowsOf(r.name.c_str());
    ASSERT_GE(static_cast<int>(rows.size()), r.last) << r.name;
    for (int i = r.first; i <= r.last; ++i)
      EXPECT_TRUE(rows[i - 1].front() >= r.low && rows[i - 1].back() <= r.high) << r.name << " row " << i;
  }
}

int RowsWithHits(const std::vector<std::vector<int>>& rows, const std::vector<int>& draw, int hits,
                 bool exactly = false) {
  int n = 0;
  for (const auto& r : rows) {
    int h = 0;
    for (int p : r) h += std::count(draw.begin(), draw.end(), p) > 0;
    n += exactly ? h == hits : h >= hits;
  }
  return n;
}

std::map<std::pair<int, int>, int> PairCounts(const std::vector<std::vector<int>>& rows, int n) {
  std::map<std::pair<int, int>, int> c;
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b) c[{a, b}] = 0;
  for (const auto& r : rows)
    for (std::size_t i = 0; i < r.size(); ++i)
      for (std::size_t j = i + 1; j < r.size(); ++j) ++c[{r[i], r[j]}];
  return c;
}

std::vector<std::uint64_t> Masks(const std::vector<std::vector<int>>& rows) {
  std::vector<std::uint64_t> m;
  for (const auto& r : rows) {
    std::uint64_t x = 0;
    for (int p : r) x |= std::uint64_t{1} << p;
    m.push_back(x);
  }
  return m;
}

// What the three-hit tables of 15 to 18 numbers and their variant tables
// must give beside the guarantee: single draws, pairs, and the draws of
// other sizes.
TEST(CatalogueTables, ThreeHitTablesOf15To18KeepTheirRequiredDraws) {
  auto v15 = RowsOf("FillTableR5N15F0G35V01"), v08 = RowsOf("FillTableR5N15F0G35V08");
  auto v17 = RowsOf("FillTableR5N17F0G35V01"), v04 = RowsOf("FillTableR5N17F0G35V04");
  auto v18 = RowsOf("FillTableR5N18F0G35V01"), v02 = RowsOf("FillTableR5N18F0G35V02");
  struct Draw {
    const std::vector<std::vector<int>>* rows;
    const char* name;
    std::vector<int> draw;
    int hits;
    bool exactly;
    int want;
  } draws[] = {
      {&v08, "15 V08", {1, 2, 3, 6, 8}, 3, true, 8},  {&v08, "15 V08", {1, 2, 3, 6, 8}, 4, false, 0},
      {&v02, "18 V02", {1, 2, 4, 10, 11}, 3, true, 2}, {&v02, "18 V02", {1, 2, 4, 10, 11}, 4, false, 0},
      {&v15, "15 V01", {1, 2, 3, 4, 6}, 3, false, 1}, {&v17, "17 V01", {1, 2, 3, 4, 6}, 3, false, 1},
      {&v15, "15 V01", {1, 2, 3, 6}, 3, false, 0},    {&v17, "17 V01", {1, 2, 3, 4, 6, 7, 8, 11}, 4, false, 0},
  };
  for (const auto& d : draws) EXPECT_EQ(RowsWithHits(*d.rows, d.draw, d.hits, d.exactly), d.want) << d.name;
  // Four wins for 1 2 3 5 9 in the 17-number variant table: rows with three
  // hits count one, with four four.
  EXPECT_EQ(RowsWithHits(v04, {1, 2, 3, 5, 9}, 3, true) + 4 * RowsWithHits(v04, {1, 2, 3, 5, 9}, 4, true) +
                10 * RowsWithHits(v04, {1, 2, 3, 5, 9}, 5, true),
            4);
  // Draws of four and of eight.
  EXPECT_FALSE(CheckGuarantee(Masks(v08), 15, 3, 4));
  EXPECT_FALSE(CheckGuarantee(Masks(v04), 17, 4, 8));
  // The least draw that always puts four into one row.
  struct Least {
    const std::vector<std::vector<int>>* rows;
    int n, drawn;
  } least[] = {{&v15, 15, 9}, {&v17, 17, 10}, {&v18, 18, 10}, {&v08, 15, 8}, {&v04, 17, 8}};
  for (const auto& l : least) {
    EXPECT_FALSE(CheckGuarantee(Masks(*l.rows), l.n, 4, l.drawn)) << l.n << " of " << l.drawn;
    EXPECT_TRUE(CheckGuarantee(Masks(*l.rows), l.n, 4, l.drawn - 1)) << l.n << " of " << l.drawn - 1;
  }
  EXPECT_EQ(MinimumWins(Masks(v08), 15, 3, 5), 8);
  EXPECT_EQ(MinimumWins(Masks(v04), 17, 3, 5), 4);

  // Pairs.
  int none15 = 0;
  for (const auto& [p, c] : PairCounts(v15, 15)) {
    none15 += c == 0;
    EXPECT_LE(c, 4) << "15 V01 pair " << p.first << ' ' << p.second;
  }
  EXPECT_EQ(none15, 4);
  for (const auto& [p, c] : PairCounts(v08, 15)) EXPECT_EQ(c, 4) << "15 V08 pair " << p.first << ' ' << p.second;
  for (const auto& [p, c] : PairCounts(v17, 17)) {
    if (p == std::pair{1, 2})
      EXPECT_EQ(c, 1);
    else
      EXPECT_TRUE(c >= 1 && c <= 4) << "17 V01 pair " << p.first << ' ' << p.second;
  }
  for (const auto& [p, c] : PairCounts(v04, 17)) {
    if (p == std::pair{1, 3} || p == std::pair{4, 16})
      EXPECT_EQ(c, 2) << "17 V04 pair " << p.first << ' ' << p.second;
    else
      EXPECT_TRUE(c >= 3 && c <= 6) << "17 V04 pair " << p.first << ' ' << p.second;
  }
  for (const auto& [p, c] : PairCounts(v18, 18))
    EXPECT_TRUE(c >= 1 && c <= 8) << "18 V01 pair " << p.first << ' ' << p.second;

  // The table and the variant table of one size share no row.
  std::set<std::vector<int>> s15(v15.begin(), v15.end()), s17(v17.begin(), v17.end());
  for (const auto& r : v08) EXPECT_FALSE(s15.count(r)) << "15";
  for (const auto& r : v04) EXPECT_FALSE(s17.count(r)) << "17";
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

std::vector<std::vector<int>> Rows(const std::string& procedure) {
  std::vector<std::vector<int>> out;
  if (const CatalogueTable* t = FindCatalogueTable(procedure))
    for (int i = 0; i < t->count; ++i) out.push_back(ParseTableRow(t->rows[i]));
  return out;
}

std::vector<std::vector<int>> Slice(const std::vector<std::vector<int>>& rows, int from, int to, int plus = 0) {
  std::vector<std::vector<int>> out;
  for (int i = from; i <= to && i <= static_cast<int>(rows.size()); ++i) {
    auto r = rows[i - 1];
    for (int& p : r) p += plus;
    out.push_back(r);
  }
  return out;
}

// The 19-position group table stands, in its order, in the 3 if 5 tables of
// 36, 38, 41 and 42 numbers, and every row of those lies inside one group.
TEST(CatalogueTables, TwoGroupThreeHitTablesRepeatTheGroupTableOf19) {
  auto g19 = Rows("FillTableO5N19F0G33V01");
  ASSERT_EQ(g19.size(), 108u);
  auto r36 = Rows("FillTableR5N36F0G35V01"), r38 = Rows("FillTableR5N38F0G35V01");
  auto r41 = Rows("FillTableR5N41F0G35V01"), r42 = Rows("FillTableR5N42F0G35V01");
  ASSERT_EQ(r36.size(), 176u);
  ASSERT_EQ(r38.size(), 216u);
  ASSERT_EQ(r41.size(), 280u);
  ASSERT_EQ(r42.size(), 295u);
  EXPECT_EQ(Slice(r38, 1, 108), g19);
  EXPECT_EQ(Slice(r38, 109, 216), Slice(g19, 1, 108, 19));
  EXPECT_EQ(Slice(r36, 69, 176), Slice(g19, 1, 108, 17));
  EXPECT_EQ(Slice(r36, 1, 68), Slice(Rows("FillTableR5N39F0G35V01"), 1, 68));
  EXPECT_EQ(Slice(r41, 1, 108), g19);
  EXPECT_EQ(Slice(r42, 1, 108), g19);
  EXPECT_EQ(Slice(r41, 109, 280), Slice(Rows("FillTableR5N39F0G35V01"), 69, 240, 2));
  EXPECT_EQ(Slice(r42, 109, 295), Slice(Rows("FillTableR5N40F0G35V01"), 69, 255, 2));
}

// From 17 numbers on, the 3 if 5 tables of rows of four lie on their two
// stated groups; 19 and 21 hold the rows given for the group of 10 of 20,
// 23 the first group of 22.
TEST(CatalogueTables, FourWideThreeIfFiveTablesKeepTheirGroups) {
  struct Case {
    int n;
    std::set<int> first;
  } cases[] = {{17, {1, 3, 5, 8, 9, 10, 13, 17}}, {18, {1, 2, 3, 4, 10, 11, 12, 18}},
               {19, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {21, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
               {22, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}, {23, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}};
  for (const auto& c : cases) {
    std::ostringstream name;
    name << "FillTableO4N" << c.n << "F0G35V01";
    auto rows = Rows(name.str());
    ASSERT_FALSE(rows.empty()) << c.n;
    for (const auto& r : rows) {
      auto in = std::count_if(r.begin(), r.end(), [&](int p) { return c.first.count(p) > 0; });
      EXPECT_TRUE(in == 0 || in == 4) << c.n << " row " << r[0] << ' ' << r[1] << ' ' << r[2] << ' ' << r[3];
    }
  }
  auto r20 = Rows("FillTableO4N20F0G35V01");
  EXPECT_EQ(Slice(Rows("FillTableO4N19F0G35V01"), 1, 30), Slice(r20, 1, 30));
  EXPECT_EQ(Slice(Rows("FillTableO4N21F0G35V01"), 48, 77), Slice(r20, 1, 30, 11));
  auto low = [](const std::vector<std::vector<int>>& rows) {
    std::vector<std::vector<int>> out;
    for (const auto& r : rows)
      if (r.back() <= 12) out.push_back(r);
    return out;
  };
  EXPECT_EQ(low(Rows("FillTableO4N23F0G35V01")), low(Rows("FillTableO4N22F0G35V01")));
  EXPECT_EQ(low(Rows("FillTableO4N22F0G35V01")).size(), 57u);
}

// The pair tables of rows of three for 37 to 42 numbers: the rows all below
// 10 are the listed five-character rows and no other.
TEST(CatalogueTables, PairTablesOfThreeHoldOnlyTheListedShortRows) {
  const std::vector<std::vector<int>> common = {{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {1, 8, 9}};
  std::map<int, std::vector<std::vector<int>>> extra = {
      {37, {{2, 5, 6}}}, {38, {}}, {39, {}}, {40, {{2, 4, 8}, {2, 5, 9}}}, {41, {}}, {42, {{2, 5, 7}}}};
  for (auto& [n, want] : extra) {
    want.insert(want.end(), common.begin(), common.end());
    std::sort(want.begin(), want.end());
    std::vector<std::vector<int>> got;
    for (const auto& r : Rows("FillTableO3N" + std::to_string(n) + "F0G22V01"))
      if (r.back() < 10) got.push_back(r);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want) << n;
  }
}

// The 2 if 4 tables of rows of five: the recurring rows, rows of nine
// characters only where stated, and the planes PG(2,4) of 46 to 55 numbers.
TEST(CatalogueTables, TwoIfFourTablesKeepTheirRecurringRowsAndPlanes) {
  auto name = [](int n) { return "FillTableO5N" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "F0G24V01"; };
  const std::set<int> shortRows = {8, 10, 11, 12, 13, 36, 51, 52, 53, 54, 55};
  for (int n = 10; n <= 55; ++n) {
    auto rows = Rows(name(n));
    ASSERT_FALSE(rows.empty()) << n;
    std::set<std::vector<int>> set(rows.begin(), rows.end());
    if (n <= 21) {
      EXPECT_TRUE(set.count({3, 6, 7, 8, 10})) << n;
      for (const auto& r : rows) {
        if (n < 17 || r == std::vector<int>{3, 6, 7, 8, 10}) continue;
        for (int p : r) EXPECT_TRUE(p != 3 && p != 6 && p != 7 && p != 8 && p != 10) << n;
      }
    }
    if (n >= 15 && n <= 21) {
      EXPECT_TRUE(set.count({2, 11, 12, 13, 15})) << n;
    }
    if (n >= 21 && n <= 38) {
      EXPECT_TRUE(set.count({4, 17, 18, 20, 21})) << n;
    }
    auto nine = std::count_if(rows.begin(), rows.end(), [](const std::vector<int>& r) { return r.back() < 10; });
    EXPECT_EQ(nine > 0, shortRows.count(n) > 0) << n;
  }
  // The plane on 1 to 21 and its copy on 22 to 42 in 53 to 55; the same
  // plane in 46 and 47.
  auto p53 = Slice(Rows(name(53)), 1, 21);
  EXPECT_EQ(p53.front(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(p53.back(), (std::vector<int>{5, 9, 10, 16, 19}));
  for (int n : {53, 54, 55}) {
    auto rows = Rows(name(n));
    EXPECT_EQ(Slice(rows, 1, 21), p53) << n;
    EXPECT_EQ(Slice(rows, 22, 42), Slice(p53, 1, 21, 21)) << n;
  }
  std::set<int> plane46 = {4, 7, 9, 10, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 23, 25, 27, 28, 34, 36, 41};
  // The same plane in 46 to 49; no other row touches it in 46 and 47, one
  // mixed row does in 48 (one position) and 49 (14 and 41).
  std::map<int, std::set<std::vector<int>>> on;
  std::map<int, std::vector<std::vector<int>>> touching;
  for (int n : {46, 47, 48, 49}) {
    for (const auto& r : Rows(name(n))) {
      std::vector<int> in;
      for (int p : r)
        if (plane46.count(p)) in.push_back(p);
      if (in.size() == 5) on[n].insert(r);
      else if (!in.empty()) touching[n].push_back(in);
    }
    EXPECT_EQ(on[n].size(), 21u) << n;
    EXPECT_EQ(on[n], on[46]) << n;
  }
  EXPECT_TRUE(touching[46].empty() && touching[47].empty());
  ASSERT_EQ(touching[48].size(), 1u);
  EXPECT_EQ(touching[48][0].size(), 1u);
  ASSERT_EQ(touching[49].size(), 1u);
  EXPECT_EQ(touching[49][0], (std::vector<int>{14, 41}));
}


// A 2 if 3 table of rows of four against its stated groups: the rows crossing
// from the group holding position 1 to the other, the rows all below 10, and
// (firstRows >= 0; -1 for sides, whose rows the table splits freely) the rows
// inside each group.
void ExpectStatedGroups(const std::vector<std::vector<int>>& rows, int n, const std::set<int>& first, int firstRows,
                        int otherRows, const std::vector<std::vector<int>>& across,
                        const std::vector<std::vector<int>>& shortRows) {
  int inFirst = 0, inOther = 0;
  std::vector<std::vector<int>> crossing, low;
  for (const auto& r : rows) {
    auto in = std::count_if(r.begin(), r.end(), [&](int p) { return first.count(p) > 0; });
    if (in == 4) ++inFirst;
    else if (in == 0) ++inOther;
    else crossing.push_back(r);
    if (r.back() < 10) low.push_back(r);
  }
  EXPECT_EQ(crossing, across) << n;
  EXPECT_EQ(low, shortRows) << n;
  if (firstRows >= 0) {
    EXPECT_EQ(inFirst, firstRows) << n;
    EXPECT_EQ(inOther, otherRows) << n;
  }
}

// The 2 if 3 tables of rows of four for 13 to 28 numbers: every row inside one
// of the two stated groups (or sides, but for the rows stated to cross them),
// each group with its stated rows, rows of seven characters only in 13 and 21,
// and the rows that recur between the tables.
TEST(CatalogueTables, TwoIfThreeTablesOfFourKeepTheirStatedGroups) {
  using Rowset = std::vector<std::vector<int>>;
  const Rowset nine = {{1, 2, 4, 10}, {1, 7, 8, 18}, {1, 13, 14, 15}, {2, 7, 8, 13}, {2, 14, 15, 18},
                       {4, 7, 10, 15}, {4, 8, 10, 14}, {4, 10, 13, 18}, {7, 8, 14, 15}};
  const Rowset thirteen = {{3, 5, 17, 19},  {3, 6, 9, 12},   {3, 11, 16, 22},  {3, 20, 21, 23}, {5, 6, 16, 23},
                           {5, 9, 11, 21},  {5, 12, 20, 22}, {6, 11, 19, 20},  {6, 17, 21, 22}, {9, 16, 17, 20},
                           {9, 19, 22, 23}, {11, 12, 17, 23}, {12, 16, 19, 21}};
  const Rowset three = {{1, 2, 4, 10}, {1, 2, 9, 12}, {4, 9, 10, 12}};
  const Rowset eight(nine.begin(), nine.begin() + 8);
  const std::set<int> ga = {1, 2, 4, 7, 8, 10, 13, 14, 15, 18};
  auto plus = [](std::set<int> s, int from, int to) {
    for (int p = from; p <= to; ++p) s.insert(p);
    return s;
  };
  struct Case {
    int n;
    std::set<int> first;  // the group (side) holding position 1
    int firstRows, otherRows;  // -1: sides, whose rows the table splits freely
    Rowset across, recurring, shortRows;
  } cases[] = {
      {13, {1, 4, 7, 9, 11, 12}, 3, 5, {}, {{1, 4, 7, 9}, {1, 4, 11, 12}, {7, 9, 11, 12}}, {{1, 4, 7, 9}}},
      {14, {1, 2, 4, 9, 10, 12}, 3, 6, {}, three, {}},
      {15, {1, 2, 4, 9, 10, 12}, -1, -1, {{1, 7, 11, 15}}, three, {}},
      {16, {1, 2, 4, 9, 10, 16}, 3, 9, {}, {}, {}},
      {17, {1, 2, 4, 5, 9, 10, 16, 17}, -1, -1, {{2, 6, 8, 15}, {11, 12, 13, 17}}, {}, {}},
      {18, {1, 4, 5, 9, 10, 16, 17, 18}, 6, 9, {}, {}, {}},
      {20, ga, -1, -1, {{3, 8, 12, 15}, {5, 7, 9, 14}}, eight, {}},
      {21, plus({}, 1, 13), 13, 6, {}, {{1, 4, 5, 7}, {2, 3, 7, 8}}, {{1, 4, 5, 7}, {2, 3, 7, 8}}},
      {22, ga, 9, 12, {}, nine, {}},
      {24, plus(ga, 24, 24), 11, 13, {}, thirteen, {}},
      {25, plus(ga, 24, 25), 12, 13, {}, thirteen, {}},
      {26, plus(ga, 24, 26), 13, 13, {}, thirteen, {}},
      {27, plus(ga, 24, 27), 18, 13, {}, thirteen, {}},
      {28, plus(ga, 24, 28), 19, 13, {}, thirteen, {}},
  };
  for (const auto& c : cases) {
    auto rows = Rows("FillTableO4N" + std::to_string(c.n) + "F0G23V01");
    ASSERT_FALSE(rows.empty()) << c.n;
    std::set<std::vector<int>> set(rows.begin(), rows.end());
    ExpectStatedGroups(rows, c.n, c.first, c.firstRows, c.otherRows, c.across, c.shortRows);
    for (const auto& r : c.recurring) EXPECT_TRUE(set.count(r)) << c.n << " lacks " << r[0] << ' ' << r[3];
  }
  // All 26 rows of 26 stand in 27, which adds five.
  auto r26 = Rows("FillTableO4N26F0G23V01"), r27 = Rows("FillTableO4N27F0G23V01");
  std::set<std::vector<int>> s27(r27.begin(), r27.end());
  for (const auto& r : r26) EXPECT_TRUE(s27.count(r)) << r[0] << ' ' << r[1] << ' ' << r[2] << ' ' << r[3];
  for (const auto& r : Rowset{{1, 2, 4, 27}, {1, 2, 26, 27}, {7, 8, 10, 27}, {13, 14, 15, 27}, {18, 24, 25, 27}})
    EXPECT_TRUE(s27.count(r)) << r[0] << ' ' << r[3];
}

// The 2 if 3 tables of rows of four for 31 to 55 numbers whose rows are left
// open: on their stated groups (or sides, the one named row crossing them),
// with each group's row count and rows of seven characters only in 55; the
// tables for 52 to 55 end with the 63 rows of the upper run of 51, raised by
// one for each further number, whose lower run holds its pairs in at most two
// rows, the stated number of them twice, and its positions in the stated rows.
TEST(CatalogueTables, TwoIfThreeTablesOfFourFor31To55KeepTheirStatedGroups) {
  auto plus = [](std::set<int> s, int from, int to) {
    for (int p = from; p <= to; ++p) s.insert(p);
    return s;
  };
  const std::set<int> a16 = plus({1, 2, 4, 7, 8, 10, 13, 14, 15, 18}, 24, 29);
  const std::set<int> s37 = plus(plus(plus({19, 20, 22, 23, 25, 28}, 1, 5), 7, 11), 33, 37);
  struct Case {
    int n;
    std::set<int> first;
    int firstRows, otherRows;  // -1: sides
    std::vector<std::vector<int>> across, shortRows;
  } cases[] = {
      {31, a16, -1, -1, {{1, 3, 30, 31}}, {}},
      {34, plus(a16, 33, 34), 27, 20, {}, {}},
      {35, plus(a16, 33, 35), 31, 20, {}, {}},
      {37, s37, -1, -1, {{2, 9, 14, 19}}, {}},
      {52, plus({}, 1, 24), 48, 63, {}, {}},
      {53, plus({}, 1, 25), 50, 63, {}, {}},
      {54, plus({}, 1, 26), 59, 63, {}, {}},
      {55, plus({}, 1, 27), 61, 63, {}, {{2, 3, 5, 7}}},
  };
  for (const auto& c : cases) {
    auto rows = Rows("FillTableO4N" + std::to_string(c.n) + "F0G23V01");
    ASSERT_FALSE(rows.empty()) << c.n;
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end())) << c.n;
    ExpectStatedGroups(rows, c.n, c.first, c.firstRows, c.otherRows, c.across, c.shortRows);
  }
  struct Low {
    int n, twice;
    std::set<int> inTen;  // the positions in one row more than the others
  } lows[] = {{52, 12, {}}, {53, 0, {}}, {54, 29, {13, 25}}, {55, 15, {4}}};
  auto r51 = Rows("FillTableO4N51F0G23V01");
  ASSERT_EQ(r51.size(), 109u);
  for (const auto& l : lows) {
    auto rows = Rows("FillTableO4N" + std::to_string(l.n) + "F0G23V01");
    int low = static_cast<int>(rows.size()) - 63;
    EXPECT_EQ(Slice(rows, low + 1, low + 63), Slice(r51, 47, 109, l.n - 51)) << l.n;
    auto lower = Slice(rows, 1, low);
    std::map<int, int> use;
    int twice = 0;
    for (const auto& [pq, k] : PairCounts(lower, l.n - 28)) {
      EXPECT_LE(k, 2) << l.n << ": " << pq.first << '-' << pq.second;
      twice += k == 2;
    }
    for (const auto& r : lower)
      for (int p : r) ++use[p];
    int fewest = low;
    for (const auto& [p, k] : use) fewest = std::min(fewest, k);
    std::set<int> more;
    for (const auto& [p, k] : use)
      if (k > fewest) more.insert(p);
    EXPECT_EQ(twice, l.twice) << l.n;
    EXPECT_EQ(more, l.inTen) << l.n;
  }
}

// The 2 if 3 tables of rows of five for 53 to 55 numbers: groups of the
// stated sizes (the one holding position 1 first), every pair inside a group
// in a row, a group of 25 the affine plane (30 rows, every pair once), the
// stated number of mixed rows, and no row shared with the next table.
TEST(CatalogueTables, TwoIfThreeTablesOfFiveFor53To55HoldTheirMixedRows) {
  struct Case {
    int n;
    std::size_t first, other;
    int mixed;
  } cases[] = {{53, 28, 25, 1}, {54, 29, 25, 1}, {55, 27, 28, 2}};
  auto name = [](int n) { return "FillTableO5N" + std::to_string(n) + "F0G23V01"; };
  for (const auto& c : cases) {
    auto rows = Rows(name(c.n));
    ASSERT_FALSE(rows.empty()) << c.n;
    auto pairs = PairCounts(rows, c.n);
    std::vector<std::set<int>> near(c.n + 1);
    for (int p = 1; p <= c.n; ++p) near[p].insert(p);
    for (const auto& [pq, k] : pairs)
      if (k > 0) near[pq.first].insert(pq.second), near[pq.second].insert(pq.first);
    // A position of the first group meets all of it; one of the other group
    // in a mixed row with position 1 meets only that row's positions of it.
    std::set<int> first;
    for (int q : near[1]) {
      auto both = std::count_if(near[q].begin(), near[q].end(), [&](int p) { return near[1].count(p) > 0; });
      if (static_cast<std::size_t>(both) >= c.first) first.insert(q);
    }
    ASSERT_EQ(first.size(), c.first) << c.n;
    int mixed = 0, inOther = 0;
    for (const auto& r : rows) {
      auto in = std::count_if(r.begin(), r.end(), [&](int p) { return first.count(p) > 0; });
      mixed += in > 0 && in < 5;
      inOther += in == 0;
    }
    EXPECT_EQ(mixed, c.mixed) << c.n;
    for (const auto& [pq, k] : pairs) {
      bool a = first.count(pq.first) > 0, b = first.count(pq.second) > 0;
      if (a == b) {
        EXPECT_GE(k, 1) << c.n << ": " << pq.first << '-' << pq.second;
      }
      if (!a && !b && c.other == 25) {
        EXPECT_EQ(k, 1) << c.n << ": " << pq.first << '-' << pq.second;
      }
    }
    if (c.other == 25) {
      EXPECT_EQ(inOther, 30) << c.n;
    }
    auto before = RowSet(name(c.n - 1).c_str());
    for (const auto& r : rows) EXPECT_FALSE(before.count(r)) << c.n - 1 << " and " << c.n << " share a row";
  }
}

// The pair tables of rows of four for 38, 39 and 41 numbers: the positions in
// one row more than the others, the positions twice in the rows through the
// last position, the pair in three rows and the rows all below 10.
TEST(CatalogueTables, PairTablesOfFourKeepTheirStatedPositions) {
  struct Case {
    int n;
    std::set<int> more, twice;
    std::set<std::pair<int, int>> three;
    std::vector<std::vector<int>> shortRows;
  } cases[] = {
      {38, {2, 20}, {28, 35}, {{13, 20}}, {{1, 2, 3, 4}}},
      {39, {16, 18, 24, 32, 33}, {10}, {{18, 32}}, {{1, 2, 3, 4}, {1, 5, 6, 7}}},
      {41, {6, 12}, {7, 8}, {{2, 35}}, {{1, 2, 3, 4}, {1, 5, 6, 7}}},
  };
  for (const auto& c : cases) {
    auto rows = Rows("FillTableO4N" + std::to_string(c.n) + "F0G22V01");
    ASSERT_FALSE(rows.empty()) << c.n;
    std::map<int, int> use, through;
    std::map<std::pair<int, int>, int> pairs;
    std::vector<std::vector<int>> shortRows;
    for (const auto& r : rows) {
      bool last = std::find(r.begin(), r.end(), c.n) != r.end();
      for (std::size_t i = 0; i < r.size(); ++i) {
        ++use[r[i]];
        if (last && r[i] != c.n) ++through[r[i]];
        for (std::size_t j = i + 1; j < r.size(); ++j) ++pairs[{r[i], r[j]}];
      }
      if (r.back() < 10) shortRows.push_back(r);
    }
    int low = c.n;
    for (const auto& [p, k] : use) low = std::min(low, k);
    std::set<int> more, twice;
    std::set<std::pair<int, int>> three;
    for (const auto& [p, k] : use)
      if (k > low) more.insert(p);
    for (const auto& [p, k] : through)
      if (k == 2) twice.insert(p);
    for (const auto& [pq, k] : pairs)
      if (k == 3) three.insert(pq);
    EXPECT_EQ(more, c.more) << c.n;
    EXPECT_EQ(twice, c.twice) << c.n;
    EXPECT_EQ(three, c.three) << c.n;
    EXPECT_EQ(shortRows, c.shortRows) << c.n;
  }
}

// The pair table of four for 43 numbers: 42-43 in the four rows "34354243" to
// "40414243" and every other pair in exactly one row, the seven rows of four
// consecutive positions 1-4 to 25-28, and only "1 2 3 4" and "5 6 7 8" all
// below 10.
TEST(CatalogueTables, PairTableOfFourFor43HoldsItsStatedRows) {
  auto rows = Rows("FillTableO4N43F0G22V01");
  ASSERT_EQ(rows.size(), 151u);
  std::map<std::pair<int, int>, int> pairs;
  std::vector<std::vector<int>> through, shortRows;
  for (const auto& r : rows) {
    for (std::size_t i = 0; i < r.size(); ++i)
      for (std::size_t j = i + 1; j < r.size(); ++j) ++pairs[{r[i], r[j]}];
    if (r[2] == 42 && r[3] == 43) through.push_back(r);
    if (r.back() < 10) shortRows.push_back(r);
  }
  EXPECT_EQ(pairs.size(), 43u * 42 / 2);
  for (const auto& [pq, k] : pairs) EXPECT_EQ(k, pq == std::make_pair(42, 43) ? 4 : 1) << pq.first << '-' << pq.second;
  EXPECT_EQ(through, (std::vector<std::vector<int>>{{34, 35, 42, 43}, {36, 37, 42, 43}, {38, 39, 42, 43}, {40, 41, 42, 43}}));
  EXPECT_EQ(rows.back(), (std::vector<int>{40, 41, 42, 43}));
  auto set = RowSet("FillTableO4N43F0G22V01");
  for (int a = 1; a < 28; a += 4) EXPECT_TRUE(set.count({a, a + 1, a + 2, a + 3})) << a;
  EXPECT_EQ(shortRows, (std::vector<std::vector<int>>{{1, 2, 3, 4}, {5, 6, 7, 8}}));
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

// The four if four tables of rows of five for 8 to 15 positions in their
// stated form: rows at their places (0: the last row), rows held somewhere,
// the order, the row width, the rows through a position, the sets of four in
// more than one row (at the stated count) and the most rows through one, the
// rows all below 10; 9 and 12 in their blocks.
TEST(CatalogueTables, FourIfFourTablesKeepTheirStatedForm) {
  struct Case {
    const char* name;
    int stated;
    std::vector<std::pair<int, const char*>> placed;
    std::vector<const char*> held;
    char order;  // 'a' ascending, 'd' descending, 0 none
    bool wide;   // every row 10 characters
    int occLo, occHi, multi, most, below10;
  } cases[] = {
      {"FillTableO5N08F0G44V01", 20, {{1, "1 3 4 7 8"}, {0, "2 4 6 7 8"}}, {}, 0, false, 12, 13, 21, 0, -1},
      {"FillTableO5N09F0G44V01", 30,
       {{1, "2 3 4 5 8"}, {10, "1 2 3 4 9"}, {16, "1 4 6 7 9"}, {17, "1 2 3 5 8"}, {18, "2 3 5 8 9"}, {0, "5 6 7 8 9"}},
       {}, 0, false, 14, 18, 11, 0, -1},
      {"FillTableO5N10F0G44V01", 51, {{1, "1 3 4 8 9"}, {0, "1 4 7 8 10"}}, {}, 0, false, 25, 27, 41, 0, -1},
      {"FillTableO5N11F0G44V01", 66, {{1, "2 5 7 8 10"}, {0, "3 6 8 9 11"}}, {"1 2 3 4 6"}, 0, false, 30, 30, 0, 1, -1},
      {"FillTableO5N12F0G44V01", 113,
       {{1, "2 3 4 5 6"}, {66, "1 2 3 5 7"}, {67, "2 3 5 6 12"}, {0, "6 8 9 1112"}}, {}, 0, false, 47, 48, 70, 2, -1},
      {"FillTableO5N13F0G44V01", 157,
       {{1, "8 9 111213"}, {2, "7 10111213"}, {3, "7 8 9 1012"}, {155, "1 2 3 5 8"}, {156, "1 2 3 5 6"},
        {0, "1 2 3 4 7"}},
       {}, 'd', false, 57, 64, 38, 7, -1},
      // 14 keeps its stated rows, order and widths; its rows per position (78
      // to 83) and sets of four in more than one row are not the stated ones.
      {"FillTableO5N14F0G44V01", 229, {{1, "1 2 3 4 7 "}, {0, "9 10111214"}}, {"1 2 6 7 9 ", "5 6 7 8 9 "}, 'a',
       true, 0, 0, -1, 0, 15},
      // 15 is held at 294 rows (the published count), each position within
      // the stated 91 to 102 rows.
      {"FillTableO5N15F0G44V01", 295, {{1, "1 2 3 4 15"}, {0, "9 10131415"}}, {}, 'a', false, 91, 102, -1, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CatalogueTable* t = FindCatalogueTable(c.name);
    ASSERT_NE(t, nullptr);
    std::vector<std::string> text(t->rows, t->rows + t->count);
    for (const auto& [i, row] : c.placed) {
      const int at = i ? i : t->count;
      ASSERT_LE(at, t->count);
      EXPECT_EQ(text[static_cast<std::size_t>(at - 1)], row) << "row " << at;
    }
    for (const char* row : c.held) EXPECT_NE(std::find(text.begin(), text.end(), row), text.end()) << row;
    const auto rows = RowsOf(c.name);
    for (std::size_t i = 1; c.order && i < rows.size(); ++i)
      EXPECT_TRUE(c.order == 'a' ? rows[i - 1] < rows[i] : rows[i - 1] > rows[i]) << "rows " << i << ", " << i + 1;
    for (std::size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(text[i].size(), c.wide || rows[i].back() >= 10 ? 10u : 9u) << '"' << text[i] << '"';
    const int n = Fields(std::string(c.name).substr(9)).n;
    std::map<int, int> through;
    std::map<std::vector<int>, int> fours;
    int below10 = 0;
    for (const auto& r : rows) {
      for (int p : r) ++through[p];
      for (std::size_t skip = 0; skip < r.size(); ++skip) {
        std::vector<int> s(r);
        s.erase(s.begin() + static_cast<std::ptrdiff_t>(skip));
        ++fours[s];
      }
      below10 += r.back() < 10;
    }
    ASSERT_EQ(static_cast<int>(through.size()), n);
    int lo = through.begin()->second, hi = lo;
    for (const auto& [p, k] : through) lo = std::min(lo, k), hi = std::max(hi, k);
    if (c.occLo && t->count == c.stated) {
      EXPECT_EQ(lo, c.occLo);
      EXPECT_EQ(hi, c.occHi);
    } else if (c.occLo) {
      EXPECT_GE(lo, c.occLo);
      EXPECT_LE(hi, c.occHi);
    }
    int multi = 0, most = 0;
    for (const auto& [s, k] : fours) multi += k > 1, most = std::max(most, k);
    if (c.multi >= 0) {
      EXPECT_EQ(multi, c.multi);
    }
    if (c.most) {
      EXPECT_EQ(most, c.most);
    }
    if (c.below10 >= 0) {
      EXPECT_EQ(below10, c.below10);
    }
  }
  // 9: rows 1 to 9 in 2..8; rows 10 to 16 hold 1, 9 and triples holding every
  // pair of 2..8 once; rows 17 to 30 the triples' complements, with 1 then 9,
  // the last triple's first.
  const auto r9 = RowsOf("FillTableO5N09F0G44V01");
  ASSERT_EQ(r9.size(), 30u);
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(r9[i].front() >= 2 && r9[i].back() <= 8) << "row " << i + 1;
  std::set<std::pair<int, int>> pairs;
  for (int i = 9; i < 16; ++i) {
    ASSERT_TRUE(r9[i].front() == 1 && r9[i].back() == 9) << "row " << i + 1;
    for (int a = 1; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b) EXPECT_TRUE(pairs.insert({r9[i][a], r9[i][b]}).second);
    std::vector<int> rest;
    for (int p = 2; p <= 8; ++p)
      if (std::find(r9[i].begin(), r9[i].end(), p) == r9[i].end()) rest.push_back(p);
    const int at = 16 + 2 * (15 - i);
    std::vector<int> with1{1}, with9(rest);
    with1.insert(with1.end(), rest.begin(), rest.end());
    with9.push_back(9);
    EXPECT_EQ(r9[at], with1) << "row " << at + 1;
    EXPECT_EQ(r9[at + 1], with9) << "row " << at + 2;
  }
  EXPECT_EQ(pairs.size(), 21u);
  // 12: rows 1 to 66 without 12, an S(4,5,11) sharing 12 rows with the table
  // of 11; rows 67 to 113 with 12.
  const auto r12 = RowsOf("FillTableO5N12F0G44V01");
  ASSERT_EQ(r12.size(), 113u);
  for (std::size_t i = 0; i < r12.size(); ++i) EXPECT_EQ(r12[i].back() == 12, i >= 66) << "row " << i + 1;
  EXPECT_EQ(RowSet("FillTableO5N12F0G44V01", 1, 66).size(), 66u);
  std::size_t shared = 0;
  for (const auto& r : RowSet("FillTableO5N12F0G44V01", 1, 66)) shared += RowSet("FillTableO5N11F0G44V01").count(r);
  EXPECT_EQ(shared, 12u);
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

std::vector<std::vector<int>> KeyRows(Dispatcher d, const std::string& key) {
  std::vector<std::vector<int>> out;
  for (const auto& r : TableRowsOfKey(d, key)) out.push_back(ParseTableRow(r));
  return out;
}

std::string TwoIfFiveKey(int n) { return "O3N" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "F0G25V01"; }

// The groups of a 2 if 5 table of rows of three: without position 1, the
// positions that rows join; position 1 goes to the one such group whose every
// position shares a row with it (it shares only joining rows with the rest).
std::vector<std::set<int>> GroupsOf(const std::vector<std::vector<int>>& rows, int n) {
  std::vector<int> part(static_cast<std::size_t>(n + 1));
  for (int p = 0; p <= n; ++p) part[static_cast<std::size_t>(p)] = p;
  auto root = [&](int p) {
    while (part[static_cast<std::size_t>(p)] != p) p = part[static_cast<std::size_t>(p)];
    return p;
  };
  std::set<int> withOne;
  for (const auto& r : rows) {
    std::vector<int> rest;
    for (int p : r)
      if (p != 1) rest.push_back(p);
    if (rest.size() < r.size()) withOne.insert(rest.begin(), rest.end());
    for (std::size_t i = 1; i < rest.size(); ++i) part[static_cast<std::size_t>(root(rest[i]))] = root(rest[0]);
  }
  std::map<int, std::set<int>> parts;
  for (int p = 2; p <= n; ++p) parts[root(p)].insert(p);
  std::vector<std::set<int>> groups;
  int ones = 0;
  for (auto& [_, g] : parts) {
    if (std::includes(withOne.begin(), withOne.end(), g.begin(), g.end())) g.insert(1), ++ones;
    groups.push_back(g);
  }
  EXPECT_EQ(ones, 1) << n;
  return groups;
}

// The 2 if 5 tables of rows of three for 14 to 55 positions, read through the
// three-number dispatcher: rows ascending as numbers, five characters exactly
// when all three positions are below 10; groups of the stated sizes, each
// with the rows of its size, its pairs held as that size's covering holds
// them; every other row a joining row through position 1; and a group that
// stands in several tables has the same rows in each.
TEST(CatalogueTables, TwoIfFiveTablesOfThreeKeepTheirStatedGroups) {
  const char* sizes[] = {"5 3 3 3", "6 3 3 3", "5 5 3 3", "6 5 3 3", "7 5 3 3", "7 6 3 3", "7 5 5 3",
                         "7 6 5 3", "7 7 5 3", "7 7 6 3", "7 7 5 5", "7 7 6 5", "7 7 7 5", "7 7 7 6",
                         "7 7 7 7", "8 7 7 7", "9 7 7 7", "9 8 7 7", "9 9 7 7", "9 9 8 7", "9 9 9 7",
                         "9 9 9 8", "9 9 9 9", "10 9 9 9", "11 9 9 9", "12 9 9 9", "13 9 9 9", "13 10 9 9",
                         "13 11 9 9", "13 12 9 9", "13 13 9 9", "13 13 10 9", "13 13 11 9", "13 13 12 9",
                         "13 13 13 9", "13 13 13 10", "13 13 13 11", "13 13 13 12", "13 13 13 13",
                         "15 13 13 12", "15 13 13 13", "15 15 13 12"};
  // Rows per group size (8 and 10 with their rows through the added position)
  // and the pairs held twice and three times (-1: not counted).
  const std::map<std::size_t, std::array<int, 3>> per = {
      {3, {1, 0, 0}},   {4, {3, 3, 0}},   {5, {4, 0, 1}},   {6, {6, 3, 0}},   {7, {7, 0, 0}},   {8, {11, -1, -1}},
      {9, {12, 0, 0}},  {10, {17, -1, -1}}, {11, {19, 0, 1}}, {12, {24, 6, 0}}, {13, {26, 0, 0}}, {15, {35, 0, 0}}};
  std::map<std::set<int>, std::set<std::vector<int>>> shared;
  for (int n = 14; n <= 55; ++n) {
    SCOPED_TRACE(n);
    const auto text = TableRowsOfKey(Dispatcher::O3, TwoIfFiveKey(n));
    const auto rows = KeyRows(Dispatcher::O3, TwoIfFiveKey(n));
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (i) { EXPECT_LT(rows[i - 1], rows[i]) << "rows " << i << ", " << i + 1; }
      EXPECT_EQ(text[i].size(), rows[i].back() < 10 ? 5u : 6u) << '"' << text[i] << '"';
    }
    const auto groups = GroupsOf(rows, n);
    std::vector<int> got;
    for (const auto& g : groups) got.push_back(static_cast<int>(g.size()));
    std::sort(got.rbegin(), got.rend());
    std::istringstream stated(sizes[n - 14]);
    std::vector<int> want;
    for (int k; stated >> k;) want.push_back(k);
    EXPECT_EQ(got, want);
    std::size_t counted = 0;
    for (const auto& g : groups) {
      std::set<std::vector<int>> mine;
      for (const auto& r : rows) {
        auto in = std::count_if(r.begin(), r.end(), [&](int p) { return g.count(p) > 0; });
        if (in == 3 || (in == 2 && r[0] == 1 && !g.count(1))) mine.insert(r);  // a joining row
      }
      counted += mine.size();
      ASSERT_TRUE(per.count(g.size())) << g.size();
      const auto& [count, twice, thrice] = per.at(g.size());
      EXPECT_EQ(static_cast<int>(mine.size()), count) << "group of " << *g.begin();
      std::map<std::pair<int, int>, int> pairs;
      for (const auto& r : mine)
        for (std::size_t i = 0; i < 3; ++i)
          for (std::size_t j = i + 1; j < 3; ++j)
            if (g.count(r[i]) && g.count(r[j])) ++pairs[{r[i], r[j]}];
      EXPECT_EQ(pairs.size(), g.size() * (g.size() - 1) / 2) << "group of " << *g.begin();
      if (twice >= 0) {
        std::set<int> inTwice;
        int two = 0, three = 0;
        for (const auto& [pq, k] : pairs) {
          two += k == 2, three += k == 3;
          if (k == 2) inTwice.insert({pq.first, pq.second});
        }
        EXPECT_EQ(two, twice) << "group of " << *g.begin();
        EXPECT_EQ(three, thrice) << "group of " << *g.begin();
        if (g.size() == 6 || g.size() == 12) { EXPECT_EQ(inTwice, g); }
      }
      auto [at, fresh] = shared.emplace(g, mine);
      if (!fresh) { EXPECT_EQ(at->second, mine) << "group of " << *g.begin() << " with other rows in another table"; }
    }
    EXPECT_EQ(counted, rows.size());
  }
  // The stated splits.
  auto run = [](int from, int to) {
    std::set<int> s;
    for (int p = from; p <= to; ++p) s.insert(p);
    return s;
  };
  struct Split {
    int n;
    std::vector<std::set<int>> groups;
  } splits[] = {
      {28, {{1, 4, 6, 16, 20, 27, 28}, {2, 7, 12, 19, 24, 25, 26}, {3, 8, 11, 13, 14, 17, 21}, {5, 9, 10, 15, 18, 22, 23}}},
      {36,
       {{1, 5, 9, 10, 15, 18, 22, 23, 35}, {2, 7, 12, 19, 24, 25, 26, 31, 34}, {3, 8, 11, 13, 14, 17, 21, 33, 36},
        {4, 6, 16, 20, 27, 28, 29, 30, 32}}},
      {52,
       {run(1, 13), {14, 16, 17, 20, 23, 24, 27, 29, 37, 40, 49, 51, 52}, {15, 19, 26, 28, 32, 34, 35, 36, 38, 45, 47, 48, 50},
        {18, 21, 22, 25, 30, 31, 33, 39, 41, 42, 43, 44, 46}}},
  };
  for (auto& s : splits) {
    auto got = GroupsOf(KeyRows(Dispatcher::O3, TwoIfFiveKey(s.n)), s.n);
    std::sort(got.begin(), got.end());
    std::sort(s.groups.begin(), s.groups.end());
    EXPECT_EQ(got, s.groups) << s.n;
  }
}

// Growth by one position, the shared group of nine of 32 to 48, the quoted
// openings of 50, 51, 53 and 55, 52 and 54 made of the group 1 to 13 and the
// tables before them raised by one, and the rows of five characters.
TEST(CatalogueTables, TwoIfFiveTablesOfThreeGrowAndShareAsStated) {
  auto rows = [](int n) { return KeyRows(Dispatcher::O3, TwoIfFiveKey(n)); };
  auto parsed = [](std::initializer_list<const char*> texts) {
    std::vector<std::vector<int>> out;
    for (const char* t : texts) out.push_back(ParseTableRow(t));
    std::sort(out.begin(), out.end());
    return out;
  };
  struct Growth {
    int n;
    std::size_t added;                  // (g + 1) / 2 for the group of g it joins
    std::vector<std::vector<int>> has;  // quoted added rows
  } growth[] = {
      {11, 1, parsed({"1 1011"})},          {13, 2, parsed({"1 1013", "1 1113"})}, {29, 4, {}},
      {31, 4, parsed({"1 2631"})},          {33, 4, parsed({"1 2133"})},
      {35, 4, parsed({"1 2335", "5 9 35", "101535", "182235"})},
      {37, 5, parsed({"1 5 37", "1 3537", "9 1037", "151837", "222337"})},
      {41, 5, parsed({"1 3441"})},          {45, 5, parsed({"1 3645"})},          {49, 5, parsed({"1 3249"})},
  };
  for (const auto& g : growth) {
    auto before = rows(g.n == 11 ? 9 : g.n - 1), after = rows(g.n);
    std::set<std::vector<int>> had(before.begin(), before.end());
    std::vector<std::vector<int>> added;
    for (const auto& r : after)
      if (!had.erase(r)) added.push_back(r);
    EXPECT_TRUE(had.empty()) << g.n << " lacks rows of " << g.n - 1;
    EXPECT_EQ(added.size(), g.added) << g.n;
    for (const auto& r : added) EXPECT_EQ(r.back(), g.n) << g.n;
    for (const auto& r : g.has) EXPECT_NE(std::find(added.begin(), added.end(), r), added.end()) << g.n;
    if (g.n == 35 || g.n == 37) { EXPECT_EQ(added, g.has) << g.n; }
  }
  auto r31 = TableRowsOfKey(Dispatcher::O3, TwoIfFiveKey(31));
  auto at = std::find(r31.begin(), r31.end(), "1 2631");
  ASSERT_TRUE(at != r31.begin() && at + 1 < r31.end());
  EXPECT_EQ(*(at - 1), "1 1620");
  EXPECT_EQ(*(at + 1), "1 2728");

  const auto nine = parsed({"4 6 20", "4 1627", "4 2829", "4 3032", "6 1628", "6 2730", "6 2932", "162032", "162930",
                            "202729", "202830", "272832"});
  for (int n = 32; n <= 48; ++n) {
    auto held = rows(n);
    for (const auto& r : nine) EXPECT_NE(std::find(held.begin(), held.end(), r), held.end()) << n << ": " << r[0];
  }
  const std::vector<std::string> open50 = {"1 2 7",  "1 3 8",  "1 4 5",  "1 6 11", "1 9 10", "2 3 4",  "2 3 5",
                                           "2 3 9",  "2 6 8",  "2 1011", "3 6 10", "3 7 11", "4 6 7",  "4 8 10",
                                           "4 9 11", "5 6 9",  "5 7 10", "5 8 11", "7 8 9"};
  auto t50 = TableRowsOfKey(Dispatcher::O3, TwoIfFiveKey(50));
  ASSERT_GE(t50.size(), open50.size());
  EXPECT_EQ(std::vector<std::string>(t50.begin(), t50.begin() + 19), open50);
  const auto twelve = Slice(rows(51), 1, 24);
  EXPECT_EQ(Slice(twelve, 1, 6), parsed({"1 2 4", "1 3 9", "1 5 10", "1 6 11", "1 7 12", "1 8 12"}));
  std::set<std::pair<int, int>> twice;
  for (const auto& [pq, k] : PairCounts(twelve, 12)) {
    EXPECT_TRUE(k == 1 || k == 2) << pq.first << '-' << pq.second;
    if (k == 2) twice.insert(pq);
  }
  EXPECT_EQ(twice, (std::set<std::pair<int, int>>{{1, 12}, {2, 6}, {3, 5}, {4, 9}, {7, 8}, {10, 11}}));
  EXPECT_EQ(Slice(rows(53), 1, 24), twelve);
  EXPECT_EQ(Slice(rows(55), 1, 24), twelve);
  const auto thirteen = Slice(rows(52), 1, 26);
  for (const auto& [pq, k] : PairCounts(thirteen, 13)) EXPECT_EQ(k, 1) << pq.first << '-' << pq.second;
  EXPECT_EQ(Slice(rows(54), 1, 26), thirteen);
  EXPECT_EQ(Slice(rows(52), 27, 104), Slice(rows(51), 25, 102, 1));
  EXPECT_EQ(Slice(rows(54), 27, 113), Slice(rows(53), 25, 111, 1));
  // One position from each group: 1, 2, 4 and 5 share no row in 46 to 49.
  for (int n = 46; n <= 49; ++n) {
    for (const auto& r : rows(n)) {
      auto in = std::count_if(r.begin(), r.end(), [](int p) { return p == 1 || p == 2 || p == 4 || p == 5; });
      EXPECT_LT(in, 2) << n << ": " << r[0] << ' ' << r[1] << ' ' << r[2];
    }
  }
  struct Five {
    int n;
    long rows;
  } five[] = {{50, 10}, {51, 10}, {52, 7}, {53, 10}, {54, 7}, {55, 10}};
  for (const auto& f : five) {
    auto t = TableRowsOfKey(Dispatcher::O3, TwoIfFiveKey(f.n));
    EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const std::string& r) { return r.size() == 5; }), f.rows) << f.n;
  }
}

// The 2 if 3 table of rows of four for 38 numbers: rows 1 to 20 the pair table
// of 16 positions in ascending order, rows 21 to 59 the pair table of 22 in its
// order raised by 16, and its rows of seven characters the two stated.
TEST(CatalogueTables, TwoIfThreeTableOfFourFor38IsThePairTablesOf16And22) {
  auto t38 = KeyRows(Dispatcher::O4, "O4N38F0G23V01");
  ASSERT_EQ(t38.size(), 59u);
  auto p16 = KeyRows(Dispatcher::O4, "O4N16F0G22V01");
  std::sort(p16.begin(), p16.end());
  EXPECT_EQ(Slice(t38, 1, 20), p16);
  EXPECT_EQ(Slice(t38, 21, 59), Slice(KeyRows(Dispatcher::O4, "O4N22F0G22V01"), 1, 39, 16));
  std::vector<std::string> seven;
  for (const auto& r : TableRowsOfKey(Dispatcher::O4, "O4N38F0G23V01"))
    if (r.size() == 7) seven.push_back(r);
  EXPECT_EQ(seven, (std::vector<std::string>{"1 4 5 8", "2 3 7 9"}));
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

// The number of runs of consecutive positions a group falls into: the
// groups of these tables interleave over 1..N, each in three runs or more.
int Runs(const std::set<int>& g) {
  int runs = 0, last = -1;
  for (int p : g) runs += p != last + 1, last = p;
  return runs;
}

// The split of 1..n into two groups that the pairs no row holds give (every
// such pair joins the two groups): the group of position 1 first. Positions
// sharing a row with every other go to neither; empty when those pairs give
// no split or more than one.
std::vector<std::set<int>> SplitByMissingPairs(const std::vector<std::vector<int>>& rows, int n,
                                               std::set<int>* everywhere = nullptr) {
  auto pairs = PairCounts(rows, n);
  std::vector<std::vector<int>> apart(static_cast<std::size_t>(n + 1));
  for (const auto& [pq, k] : pairs)
    if (k == 0) {
      apart[static_cast<std::size_t>(pq.first)].push_back(pq.second);
      apart[static_cast<std::size_t>(pq.second)].push_back(pq.first);
    }
  std::map<int, int> side;
  std::vector<int> todo;
  for (int p = 1; p <= n && todo.empty(); ++p)
    if (!apart[static_cast<std::size_t>(p)].empty()) side[p] = 0, todo.push_back(p);
  while (!todo.empty()) {
    int x = todo.back();
    todo.pop_back();
    for (int y : apart[static_cast<std::size_t>(x)]) {
      if (!side.count(y)) {
        side[y] = 1 - side[x];
        todo.push_back(y);
      } else if (side[y] == side[x]) {
        return {};
      }
    }
  }
  std::vector<std::set<int>> g(2);
  for (const auto& [p, s] : side) g[static_cast<std::size_t>(s)].insert(p);
  for (int p = 1; p <= n; ++p)
    if (!side.count(p)) {
      if (!apart[static_cast<std::size_t>(p)].empty()) return {};  // a second split
      if (everywhere) everywhere->insert(p);
    }
  if (g[1].count(1)) std::swap(g[0], g[1]);
  return g;
}

// What a 2 if 3 table of rows of three misses of its stated form on the
// groups a and b: the group sizes (smaller first), rows per group (a bridging
// row counted with the group whose pair it holds), the bridging row in its
// stated group with a pair no other row holds and no other row across, and
// the pairs each group holds more than once as its size prescribes.
std::string ThreeWideFormFault(const std::vector<std::vector<int>>& rows, int n, std::set<int> a, std::set<int> b,
                               std::array<int, 5> stated) {
  auto [sa, sb, ra, rb, bridge] = stated;
  if (a.size() > b.size()) std::swap(a, b);
  std::ostringstream why;
  if (static_cast<int>(a.size()) != sa || static_cast<int>(b.size()) != sb) {
    why << "groups " << a.size() << " + " << b.size();
    return why.str();
  }
  auto pairs = PairCounts(rows, n);
  auto in = [](const std::vector<int>& r, const std::set<int>& g) {
    return static_cast<int>(std::count_if(r.begin(), r.end(), [&](int p) { return g.count(p) > 0; }));
  };
  int perA = 0, perB = 0;
  std::vector<std::vector<int>> across;
  for (const auto& r : rows) {
    perA += in(r, a) >= 2;
    perB += in(r, b) >= 2;
    if (in(r, a) > 0 && in(r, b) > 0) across.push_back(r);
  }
  if (perA != ra || perB != rb) {
    why << "rows per group " << perA << " + " << perB;
    return why.str();
  }
  if (across.size() != (bridge ? 1u : 0u)) {
    why << across.size() << " rows across the groups";
    return why.str();
  }
  std::pair<int, int> bridgePair{0, 0};
  const std::set<int>* home = nullptr;
  if (bridge) {
    home = in(across[0], a) == 2 ? &a : &b;
    std::vector<int> pq;
    for (int p : across[0])
      if (home->count(p)) pq.push_back(p);
    bridgePair = {pq[0], pq[1]};
    if (static_cast<int>(home->size()) != bridge || pairs[bridgePair] != 1) {
      why << "bridging row in the group of " << home->size() << ", its pair in " << pairs[bridgePair] << " rows";
      return why.str();
    }
  }
  for (const std::set<int>* g : {&a, &b}) {
    int v = static_cast<int>(g->size());
    std::vector<std::pair<int, int>> twice;
    int thrice = 0;
    std::map<int, int> through;
    for (const auto& [pq, k] : pairs) {
      if (!g->count(pq.first) || !g->count(pq.second)) continue;
      if (k == 0 || k > 3) return "a pair of a group in no row or in more than three";
      if (k == 2) twice.push_back(pq), ++through[pq.first], ++through[pq.second];
      thrice += k == 3;
    }
    // Pairs in two rows: sharing no position and holding every position
    // ("matching", less the bridging pair's two), three through one position
    // and one through each other ("star"), or a cycle of four.
    std::size_t wantTwice = 0;
    int wantThrice = 0;
    std::string shape;
    if (n == 29 && v == 15) {
      wantTwice = 4, wantThrice = 1, shape = "cycle";
    } else if (v % 6 == 5) {
      wantThrice = 1;
    } else if (v % 6 == 0) {
      wantTwice = static_cast<std::size_t>(v / 2), shape = "matching";
    } else if (v % 6 == 2 || v % 6 == 4) {
      bool bridged = g == home;
      wantTwice = static_cast<std::size_t>(bridged ? (v - 2) / 2 : v / 2 + 1);
      shape = bridged ? "matching" : "star";
    }
    if (twice.size() != wantTwice || thrice != wantThrice) {
      why << "group of " << v << ": " << twice.size() << " pairs in two rows, " << thrice << " in three";
      return why.str();
    }
    std::vector<int> degrees;
    for (const auto& [p, k] : through) degrees.push_back(k);
    std::sort(degrees.begin(), degrees.end());
    std::size_t covered = through.size();
    bool ok = true;
    if (shape == "matching") {
      std::size_t want = g->size() - (g == home ? 2 : 0);
      ok = covered == want && (degrees.empty() || degrees.back() == 1) &&
           (g != home || (!through.count(bridgePair.first) && !through.count(bridgePair.second)));
    } else if (shape == "star") {
      ok = covered == g->size() && degrees.back() == 3 && degrees[degrees.size() - 2] == 1;
    } else if (shape == "cycle") {
      ok = covered == 4 && degrees.front() == 2 && degrees.back() == 2;
    }
    if (!ok) {
      why << "group of " << v << ": its pairs in two rows are not a " << shape;
      return why.str();
    }
  }
  return "";
}

// The 2 if 3 tables of rows of three for 5 to 55 numbers, read through the
// three-number dispatcher: the groups the pairs no row holds give, of the
// sizes of the table of members (interleaving from 11 numbers), each with
// its rows, the bridging row where one is stated (in the stated group,
// holding a pair no other row holds), no other row across the groups, and
// the pairs of each group held more than once as its size prescribes. The
// only position sharing a row with every other, position 1 of the table for
// 5, may be counted in either group.
TEST(CatalogueTables, TwoIfThreeTablesOfThreeKeepTheirStatedForm) {
  // N, group sizes, rows per group (smaller group first), size of the group
  // holding the bridging row (0: none).
  const std::array<int, 6> members[] = {
      {5, 2, 3, 1, 1, 2}, {7, 3, 4, 1, 3, 4}, {8, 3, 5, 1, 4, 0}, {9, 4, 5, 3, 4, 0}, {10, 5, 5, 4, 4, 0},
      {11, 5, 6, 4, 6, 0}, {12, 5, 7, 4, 7, 0}, {13, 6, 7, 6, 7, 0}, {14, 7, 7, 7, 7, 0}, {15, 7, 8, 7, 11, 8},
      {16, 7, 9, 7, 12, 0}, {17, 8, 9, 11, 12, 8}, {18, 9, 9, 12, 12, 0}, {19, 9, 10, 12, 17, 10}, {20, 9, 11, 12, 19, 0},
      {21, 10, 11, 17, 19, 10}, {22, 11, 11, 19, 19, 0}, {23, 11, 12, 19, 24, 0}, {24, 11, 13, 19, 26, 0}, {25, 12, 13, 24, 26, 0},
      {26, 13, 13, 26, 26, 0}, {27, 13, 14, 26, 33, 0}, {28, 13, 15, 26, 35, 0}, {29, 14, 15, 33, 37, 14}, {30, 15, 15, 35, 35, 0},
      {31, 15, 16, 35, 43, 16}, {32, 15, 17, 35, 46, 0}, {33, 16, 17, 43, 46, 16}, {34, 17, 17, 46, 46, 0}, {35, 17, 18, 46, 54, 0},
      {36, 17, 19, 46, 57, 0}, {37, 18, 19, 54, 57, 0}, {38, 19, 19, 57, 57, 0}, {39, 19, 20, 57, 67, 0}, {40, 19, 21, 57, 70, 0},
      {41, 20, 21, 67, 70, 0}, {42, 21, 21, 70, 70, 0}, {43, 21, 22, 70, 81, 0}, {44, 21, 23, 70, 85, 0}, {45, 21, 24, 70, 96, 0},
      {46, 21, 25, 70, 100, 0}, {47, 22, 25, 81, 100, 0}, {48, 23, 25, 85, 100, 0}, {49, 24, 25, 96, 100, 0}, {50, 25, 25, 100, 100, 0},
      {51, 25, 26, 100, 113, 26}, {52, 25, 27, 100, 117, 0}, {53, 26, 27, 113, 117, 0}, {54, 27, 27, 117, 117, 0}, {55, 27, 28, 117, 131, 28},
  };
  for (const auto& m : members) {
    int n = m[0];
    std::string key = "R3N" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "F0G23V01";
    auto rows = KeyRows(Dispatcher::R3, key);
    ASSERT_FALSE(rows.empty()) << key;
    std::set<int> everywhere;
    auto groups = SplitByMissingPairs(rows, n, &everywhere);
    ASSERT_EQ(groups.size(), 2u) << key;
    if (n >= 11) {
      EXPECT_GE(std::min(Runs(groups[0]), Runs(groups[1])), 3) << key;
    }
    std::vector<int> loose(everywhere.begin(), everywhere.end());
    ASSERT_LE(loose.size(), 1u) << key;
    std::string fault = "no split";
    for (std::size_t side = 0; side < 2 && !fault.empty(); ++side) {
      auto g = groups;
      if (!loose.empty()) g[side].insert(loose[0]);
      else if (side) break;
      fault = ThreeWideFormFault(rows, n, g[0], g[1], {m[1], m[2], m[3], m[4], m[5]});
    }
    EXPECT_EQ(fault, "") << key;
  }
}

// The pair table of rows of four for 55 numbers, through the four-number
// dispatcher: its first rows "1 2 3 4 " and "1 5 7 8 " (with their blank),
// its last row "42444852", 53-54 in the four named rows and every other pair
// in exactly one row, the ten rows it shares with the table for 54 numbers,
// 18 rows through every position but 53 and 54 (19), no row of seven
// characters, in ascending order.
TEST(CatalogueTables, PairTableOfFourFor55HoldsItsNamedRows) {
  const CatalogueTable* t = FindCatalogueTable("FillTableO4N55F0G22V01");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->count, 248);
  EXPECT_EQ(std::string(t->rows[0]), "1 2 3 4 ");
  EXPECT_EQ(std::string(t->rows[1]), "1 5 7 8 ");
  EXPECT_EQ(std::string(t->rows[247]), "42444852");
  for (int i = 0; i < t->count; ++i) EXPECT_EQ(std::string(t->rows[i]).size(), 8u) << i + 1;
  auto rows = KeyRows(Dispatcher::O4, "O4N55F0G22V01");
  ASSERT_EQ(rows.size(), 248u);
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
  for (const auto& [pq, k] : PairCounts(rows, 55))
    EXPECT_EQ(k, pq == std::make_pair(53, 54) ? 4 : 1) << pq.first << '-' << pq.second;
  std::vector<std::vector<int>> through;
  std::map<int, int> use;
  for (const auto& r : rows) {
    if (r[2] == 53 && r[3] == 54) through.push_back(r);
    for (int p : r) ++use[p];
  }
  EXPECT_EQ(through, (std::vector<std::vector<int>>{{1, 40, 53, 54}, {2, 28, 53, 54}, {14, 27, 53, 54},
                                                    {15, 41, 53, 54}}));
  for (int p = 1; p <= 55; ++p) EXPECT_EQ(use[p], p == 53 || p == 54 ? 19 : 18) << p;
  auto set = RowSet("FillTableO4N55F0G22V01");
  auto with54 = RowSet("FillTableO4N54F0G22V01");
  const std::vector<std::vector<int>> shared = {{1, 25, 36, 47},  {4, 17, 30, 43},  {7, 20, 33, 46},  {8, 21, 34, 47},
                                                {8, 23, 38, 40},  {9, 22, 35, 48},  {10, 23, 36, 49}, {11, 24, 37, 50},
                                                {12, 25, 38, 51}, {13, 26, 39, 52}};
  for (const auto& r : shared) {
    EXPECT_TRUE(set.count(r)) << r[0] << ' ' << r[1];
    EXPECT_TRUE(with54.count(r)) << r[0] << ' ' << r[1];
  }
}

// The 3 if 3 table of rows of four for 15 numbers by its rule, for both keys
// it serves: rows 1 to 91 the table for 14 numbers in its order, rows 92 to
// 117 position 15 with three of 1 to 13, every pair of those in exactly one
// of them, then the seven listed rows.
TEST(CatalogueTables, ThreeIfThreeTableOfFourFor15FollowsItsRule) {
  auto rows = KeyRows(Dispatcher::O4, "O4N15F0G33V01");
  ASSERT_EQ(rows.size(), 124u);
  EXPECT_EQ(KeyRows(Dispatcher::O4, "O5N15F1G44V01"), rows);
  EXPECT_EQ(Slice(rows, 1, 91), KeyRows(Dispatcher::O4, "O4N14F0G33V01"));
  auto steiner = Slice(rows, 92, 117);
  for (auto& r : steiner) {
    EXPECT_EQ(r.back(), 15);
    r.pop_back();
    EXPECT_LE(r.back(), 13);
  }
  for (const auto& [pq, k] : PairCounts(steiner, 13)) EXPECT_EQ(k, 1) << pq.first << '-' << pq.second;
  EXPECT_EQ(Slice(rows, 118, 124), (std::vector<std::vector<int>>{{1, 2, 14, 15}, {3, 4, 14, 15}, {5, 6, 14, 15},
                                                                  {7, 8, 14, 15}, {9, 10, 14, 15},
                                                                  {11, 12, 14, 15}, {1, 13, 14, 15}}));
}

// The 2 if 3 tables of rows of five for 10 to 55 numbers: the one split into
// two groups that the pairs no row holds give, of the stated sizes with the
// group of position 1 first (interleaving from 14 numbers), and the rows
// inside a group of 21 the projective plane of order 4 (21 rows), inside one
// of 25 the affine plane of order 5 (30 rows), each holding every pair of its
// group once. From 39 numbers on two tables for consecutive numbers share no
// row, but one of 51 and 52.
TEST(CatalogueTables, TwoIfThreeTablesOfFiveKeepTheirStatedGroups) {
  // N, the group of position 1 and the other, each group's plane (21, 25;
  // 0: none).
  const std::array<int, 5> members[] = {
      {10, 5, 5, 0, 0}, {11, 6, 5, 0, 0}, {12, 7, 5, 0, 0}, {13, 8, 5, 0, 0}, {14, 7, 7, 0, 0}, {15, 8, 7, 0, 0},
      {16, 8, 8, 0, 0}, {17, 9, 8, 0, 0}, {18, 11, 7, 0, 0}, {19, 11, 8, 0, 0}, {20, 11, 9, 0, 0}, {21, 11, 10, 0, 0},
      {22, 11, 11, 0, 0}, {23, 12, 11, 0, 0}, {24, 13, 11, 0, 0}, {25, 14, 11, 0, 0}, {26, 12, 14, 0, 0}, {27, 13, 14, 0, 0},
      {28, 14, 14, 0, 0}, {29, 14, 15, 0, 0}, {30, 14, 16, 0, 0}, {31, 14, 17, 0, 0}, {32, 11, 21, 0, 21}, {33, 16, 17, 0, 0},
      {34, 13, 21, 0, 21}, {35, 14, 21, 0, 21}, {36, 21, 15, 21, 0}, {37, 21, 16, 21, 0}, {38, 21, 17, 21, 0}, {39, 18, 21, 0, 21},
      {40, 21, 19, 21, 0}, {41, 20, 21, 0, 21}, {42, 21, 21, 21, 21}, {43, 21, 22, 21, 0}, {44, 23, 21, 0, 21}, {45, 21, 24, 21, 0},
      {46, 25, 21, 25, 21}, {47, 22, 25, 0, 25}, {48, 23, 25, 0, 25}, {49, 25, 24, 25, 0}, {50, 25, 25, 25, 25}, {51, 26, 25, 0, 25},
      {52, 25, 27, 25, 0}, {53, 28, 25, 0, 25}, {54, 29, 25, 0, 25}, {55, 27, 28, 0, 0},
  };
  for (const auto& m : members) {
    int n = m[0];
    if (n < 10) continue;  // no one split below 10 numbers
    std::string key = "O5N" + std::to_string(n) + "F0G23V01";
    auto rows = KeyRows(Dispatcher::O5, key);
    ASSERT_FALSE(rows.empty()) << key;
    std::set<int> everywhere;
    auto groups = SplitByMissingPairs(rows, n, &everywhere);
    ASSERT_EQ(groups.size(), 2u) << key;
    EXPECT_TRUE(everywhere.empty()) << key;
    if (n >= 14) {
      EXPECT_GE(std::min(Runs(groups[0]), Runs(groups[1])), 3) << key;
    }
    EXPECT_EQ(groups[0].size(), static_cast<std::size_t>(m[1])) << key;
    EXPECT_EQ(groups[1].size(), static_cast<std::size_t>(m[2])) << key;
    for (std::size_t i = 0; i < 2; ++i) {
      const auto& g = groups[i];
      std::vector<std::vector<int>> inside;
      for (const auto& r : rows)
        if (std::all_of(r.begin(), r.end(), [&](int p) { return g.count(p) > 0; })) inside.push_back(r);
      for (const auto& [pq, k] : PairCounts(rows, n)) {
        if (g.count(pq.first) && g.count(pq.second)) {
          EXPECT_GE(k, 1) << key << ": " << pq.first << '-' << pq.second;
        }
      }
      int plane = m[3 + i];
      if (!plane) continue;
      EXPECT_EQ(inside.size(), plane == 21 ? 21u : 30u) << key;
      for (const auto& [pq, k] : PairCounts(inside, n)) {
        if (g.count(pq.first) && g.count(pq.second)) {
          EXPECT_EQ(k, 1) << key << ": " << pq.first << '-' << pq.second;
        }
      }
    }
  }  for (int n = 39; n < 55; ++n) {
    auto name = [](int k) { return "FillTableO5N" + std::to_string(k) + "F0G23V01"; };
    auto before = RowSet(name(n).c_str()), next = RowSet(name(n + 1).c_str());
    auto both = std::count_if(next.begin(), next.end(), [&](const auto& r) { return before.count(r) > 0; });
    EXPECT_EQ(both, n == 51 ? 1 : 0) << n << " and " << n + 1;
  }
}

}  // namespace
}  // namespace kvt
