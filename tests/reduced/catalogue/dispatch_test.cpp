// The dispatch protocol, the table-procedure contract and the checker's
// counter-examples.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/program_state.h"
#include "reduced/catalogue/dispatch.h"
#include "reduced/catalogue/guarantee_check.h"
#include "reduced/catalogue/table_store.h"

namespace kvt {
namespace {

// Exercises key lookup, table copying and the guarantee checker through their public functions.
// Most lookups go through a helper that calls FindTable on a fresh row list and trims the result
// to the rows delivered. A lookup talks back through its own arguments: the key is overwritten
// with "OK", the count with the number of rows, and the rows start at element 1. The checker tests
// use catalogue tables and small hand-made ones, and confirm reported draws with a separate direct
// count.
std::vector<std::string> FreshRows() { return std::vector<std::string>(120001); }

// State of the in-out arguments after one FindTable call. key holds "OK" when answered and the
// original text otherwise; rows is shifted so that the first table row is element 0.
struct Asked {
  bool answered;
  std::string key;
  std::int32_t count;
  std::vector<std::string> rows;
};

// The preset count is an unlikely row total, so a test can tell a count written by the call from
// one left alone. The key is taken by const reference and copied, because FindTable overwrites its
// argument.
Asked Ask(Dispatcher d, const std::string& key, std::int32_t preset = 200000) {
  Asked a{false, key, preset, FreshRows()};
  a.answered = FindTable(d, a.key, a.count, a.rows);
  // Keeps elements 0 to count, then drops unused element 0: a count of 3 leaves 4 elements and
  // finally 3 rows. The max guards the conversion to size_t against a negative count. On an
  // unanswered key the preset stays, so the list grows to 200000 blank rows.
  a.rows.resize(static_cast<std::size_t>(std::max(a.count, 0)) + 1);
  a.rows.erase(a.rows.begin());
  return a;
}

// Expected rows are compared character for character, so trailing blanks matter: "1 2 3 4 5 " and
// "1 2 3 4 5" are different rows.
TEST(CatalogueDispatch, AnswersWithRowsAndOk) {
  struct Case {
    Dispatcher d;
    const char* key;
    std::vector<std::string> rows;
  } cases[] = {
      {Dispatcher::R5, "R0N00F0G00V00", {"1 2 3 4 5"}},
      {Dispatcher::R4, "O0N00F0G00V00", {"1 2 3 4"}},
      {Dispatcher::R3, "O0N00F0G00V00", {"1 2 3"}},
      {Dispatcher::W2, "R0N00F0G00V00", {"1 2"}},
      {Dispatcher::O5, "O5N20F2G22V01", {"1 2 3 4 5"}},
      {Dispatcher::R5, "R5N45F0G05V01", {"1 2 3 4 5"}},
      {Dispatcher::R3, "R3N06F0G23V01", {"1 2 3", "4 5 6"}},
      {Dispatcher::R3, "R3N07F0G13V01", {"1 2 3", "4 5 6"}},
      {Dispatcher::R3, "R4N08F1G24V01", {"1 2 3", "4 5 6"}},
      {Dispatcher::R3, "R5N06F2G35V01", {"1 2 3", "4 5 6"}},
      {Dispatcher::O3, "O4N10F1G36V01", {"1 2 3", "4 5 6", "7 8 9"}},
      {Dispatcher::O5, "O5N09F0G24V01", {"1 2 3 6 7", "2 3 4 5 8"}},
      {Dispatcher::O4, "O4N07F0G25V01", {"1 2 3 4"}},
      {Dispatcher::O4, "O5N05F1G33V01", {"1 2 3 4", "1 2 3 5", "1 2 4 5"}},
      {Dispatcher::Single, "R1N30F0G11V01", {"1 2 3 4 5"}},
      {Dispatcher::R5, "R5N14F0G15V01", {"1 2 3 4 5 ", "6 7 8 9 10"}},
      {Dispatcher::W2, "R5N11F3G45V01", {"1 3 ", "4 6 ", "2 7 ", "5 9 ", "8 10"}},
      {Dispatcher::R4, "R5N19F1G25V01", {"1 2 3 4 ", "13141516", "5 6 7 8 ", "9 101112"}},
      // The 11-number table misses 2 6 8 9 12: the 12-number key has its own.
      {Dispatcher::R5, "R5N12F0G25V01", {"1 2 3 4 5", "6 7 8 9 10"}},
  };
  for (const auto& c : cases) {
    Asked a = Ask(c.d, c.key);
    EXPECT_TRUE(a.answered) << c.key;
    EXPECT_EQ(a.key, "OK") << c.key;
    EXPECT_EQ(a.count, static_cast<std::int32_t>(c.rows.size())) << c.key;
    EXPECT_EQ(a.rows, c.rows) << c.key;
  }
}

TEST(CatalogueDispatch, TwinsGetTheSameRows) {
  std::pair<std::pair<Dispatcher, const char*>, std::pair<Dispatcher, const char*>> twins[] = {
      {{Dispatcher::O4, "O4N30F0G22V01"}, {Dispatcher::O4, "O5N30F1G33V01"}},
      {{Dispatcher::O3, "O3N40F0G25V01"}, {Dispatcher::O3, "O5N40F2G47V01"}},
      {{Dispatcher::W2, "R2N50F0G12V01"}, {Dispatcher::W2, "R5N50F3G45V01"}},
      {{Dispatcher::R3, "R3N55F0G23V01"}, {Dispatcher::R3, "R5N55F2G45V01"}},
  };
  for (const auto& [a, b] : twins) {
    auto ra = TableRowsOfKey(a.first, a.second), rb = TableRowsOfKey(b.first, b.second);
    // Equal rows could also come from two separate copies, so the procedures of both entries are
    // compared as well.
    EXPECT_EQ(ra, rb) << a.second << " / " << b.second;
    EXPECT_EQ(FindDispatchEntry(a.first, a.second)->procedure,
              FindDispatchEntry(b.first, b.second)->procedure);
  }
}

// Keys must match exactly and belong to the dispatcher asked: a small first letter, a trailing
// blank or a dropped ending is refused. "O0N00F0G00V00" is answered by R4 and R3 but not by
// Single.
TEST(CatalogueDispatch, UnknownKeysChangeNothing) {
  struct Case {
    Dispatcher d;
    const char* key;
  } cases[] = {
      {Dispatcher::Single, "O0N00F0G00V00"}, {Dispatcher::R5, "R5N51F0G05V01"},
      {Dispatcher::R5, "R5N51F0G15V01"},   {Dispatcher::R5, "r5N30F0G25V01"},
      {Dispatcher::R5, "R5N30F0G25V01 "},  {Dispatcher::R5, "R5N15F0G35V02"},
      {Dispatcher::R5, "R5N30F0G25"},      {Dispatcher::O5, "O5N26F2G22V01"},
      {Dispatcher::O4, "O4N19F0G23V01"},   {Dispatcher::O4, "O4N16F0G35V01"},
      {Dispatcher::O4, "O4N05F0G25V01"},   {Dispatcher::O3, "O3N10F0G35V01"},
      {Dispatcher::O3, "O4N51F1G36V01"},   {Dispatcher::W2, "R2N51F0G12V01"},
      {Dispatcher::O5, "O5N30F0G22V02"},   {Dispatcher::R3, "R3N51F0G13V01"},
  };
  for (const auto& c : cases) {
    Asked a = Ask(c.d, c.key, 200000);
    EXPECT_FALSE(a.answered) << c.key;
    EXPECT_EQ(a.key, c.key);
    EXPECT_EQ(a.count, 200000);
  }
}

TEST(CatalogueDispatch, FileKeysGoToTheLoaderAndAnswerOkWhenNothingIsRead) {
  // The first element names std::pair so that the element type can be deduced; the plain braces
  // after it convert to that type.
  for (auto [d, key] : {std::pair{Dispatcher::R5, "R5N43F0G35V01"}, {Dispatcher::R4, "R4N27F0G34V01"},
                        {Dispatcher::R4, "R5N27F1G45V01"}, {Dispatcher::W2, "O2N52F0G25V01"},
                        {Dispatcher::O5, "O5N50F0G44V01"}, {Dispatcher::O4, "O5N30F1G44V01"},
                        {Dispatcher::O3, "O5N40F2G57V01"}}) {
    std::string k = key;
    std::int32_t count = 200000;
    auto rows = FreshRows();
    EXPECT_TRUE(FindTable(d, k, count, rows)) << key;  // no loader: nothing read
    EXPECT_EQ(k, "OK");
    EXPECT_EQ(count, 0);
    // The first call left "OK" in k, so the key has to be restored before it can be looked up
    // again.
    k = key;
    int calls = 0;
    // The loader fills the caller's own list from element 1 and sets the count itself. It runs
    // before FindTable returns, which is why calls can be checked straight afterwards.
    FindTable(d, k, count, rows, [&](std::vector<std::string>& r, std::int32_t& n) {
      ++calls;
      r[1] = "1 2 3 4 5";
      n = 1;
    });
    EXPECT_EQ(calls, 1) << key;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(rows[1], "1 2 3 4 5");
  }
}

TEST(CatalogueDispatch, OpenTablesAnswerOkWithNoRows) {
  // Keys whose rows the catalogue does not hold yet stay on the list.
  for (Dispatcher d : {Dispatcher::O5, Dispatcher::O4, Dispatcher::O3, Dispatcher::R5, Dispatcher::R4,
                       Dispatcher::R3, Dispatcher::W2, Dispatcher::Single})
    for (const auto& e : DispatcherKeys(d)) {
      // Leaves only keys with neither a file nor a stored table. Once every listed key has rows,
      // the loop asserts nothing and the test still passes.
      if (e.fromFile || FindCatalogueTable(e.procedure)) continue;
      Asked a = Ask(d, e.key);
      EXPECT_TRUE(a.answered) << e.key;
      EXPECT_EQ(a.key, "OK") << e.key;
      EXPECT_EQ(a.count, 0) << e.key;
    }
}

// This overload takes the reduced state instead of a list and fills its ReducedTableRows. Three
// rows land in elements 1 to 3, with the elements on either side untouched.
TEST(CatalogueDispatch, WorksOnTheProgramWideRowList) {
  ProgramState st;
  st.reduced.ReducedTableRows.assign(120001, "");
  std::string key = "O4N06F0G22V01";
  std::int32_t count = 0;
  ASSERT_TRUE(FindTable(Dispatcher::O4, st.reduced, key, count));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(st.reduced.ReducedTableRows[0], "");
  EXPECT_EQ(st.reduced.ReducedTableRows[3], "3 4 5 6");
  EXPECT_EQ(st.reduced.ReducedTableRows[4], "");
}

TEST(CatalogueTableContract, RowsAboveTheCountAndATooShortListStayAsTheyWere) {
  const CatalogueTable* big = FindCatalogueTable("FillTableR2N50F0G12V01");
  const CatalogueTable* small = FindCatalogueTable("FillTableR2N10F0G12V01");
  ASSERT_TRUE(big && small);
  auto rows = FreshRows();
  std::int32_t count = -1;
  // The longer table must go in first: the shorter one then overwrites elements 1 to 5 only, and
  // what remains above shows that filling does not clear the list.
  ASSERT_TRUE(FillTable(*big, rows, count));
  ASSERT_TRUE(FillTable(*small, rows, count));
  EXPECT_EQ(count, 5);
  EXPECT_EQ(rows[5], "8 10");
  // The list counts from 1 and the table from 0, so element 6 holds table row index 5.
  EXPECT_EQ(rows[6], big->rows[5]);  // left from the longer table
  EXPECT_EQ(rows[25], "3548");

  // Five rows need six elements. The three that fit are copied before the fill fails, and count is
  // written only on success, so a failed call can leave a partly changed list.
  std::vector<std::string> shortList(4, "x");  // elements 0..3
  count = 777;
  EXPECT_FALSE(FillTable(*small, shortList, count));
  EXPECT_EQ(count, 777);
  EXPECT_EQ(shortList, (std::vector<std::string>{"x", "1 3 ", "4 6 ", "2 7 "}));
  std::vector<std::string> none(1, "");
  EXPECT_FALSE(FillTable(*small, none, count));
  EXPECT_EQ(count, 777);
  EXPECT_EQ(none[0], "");
}

// A row is a run of two-character columns, numbers left-aligned. "3  4  5" splits into "3 ", " 4",
// "  " and "5", so the blank column reads as 0 and the last column may be a single character.
// Formatting pads each number to two, and false drops the final blank.
TEST(CatalogueRows, ParseAndFormat) {
  EXPECT_EQ(ParseTableRow("8 9 1011"), (std::vector<int>{8, 9, 10, 11}));
  EXPECT_EQ(ParseTableRow("1 2 3 4"), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(ParseTableRow("3  4  5"), (std::vector<int>{3, 4, 0, 5}));
  EXPECT_EQ(ParseTableRow("1 10"), (std::vector<int>{1, 10}));
  EXPECT_EQ(FormatTableRow({1, 2, 3, 4}), "1 2 3 4 ");
  EXPECT_EQ(FormatTableRow({1, 2, 3, 4}, false), "1 2 3 4");
  EXPECT_EQ(FormatTableRow({9, 10, 11, 12}), "9 101112");
}

// The wins of a draw counted directly: C(h, hits) for a row with h hits.
int Wins(const std::vector<std::string>& rows, const std::vector<int>& draw, int hits) {
  int wins = 0;
  for (const auto& r : rows) {
    int h = 0;
    // The comparison adds 0 or 1, so a position counts once even if the draw repeats it.
    for (int p : ParseTableRow(r)) h += std::count(draw.begin(), draw.end(), p) > 0;
    int c = 1;
    // Builds the binomial step by step, and each division is exact because c is C(h, i + 1) after
    // the step. For h = 4 and hits = 3 it runs 1, 4, 6, 4.
    for (int i = 0; i < hits; ++i) c = c * (h - i) / (i + 1);
    wins += h >= hits ? c : 0;
  }
  return wins;
}

// CheckGuarantee returns an empty result when the guarantee holds and a failing draw otherwise, so
// EXPECT_FALSE means the table passes. Each dropRow, counted from 0, must be the sole cover of
// some draw, or removing it would break nothing.
TEST(CatalogueCheck, ReportsACounterExampleOnABrokenTable) {
  struct Case {
    const char* procedure;
    int n, hits, drawn, dropRow;
  } cases[] = {
      {"FillTableO4N16F0G25V01", 16, 2, 5, 2},
      {"FillTableO3N15F0G22V01", 15, 2, 2, 7},
      {"FillTableO5N17F0G33V01", 17, 3, 3, 40},
      {"FillTableR5N40F0G35V01", 40, 3, 5, 100},
      {"FillTableO2N51F0G25V01", 51, 2, 5, 299},
  };
  for (const auto& c : cases) {
    const CatalogueTable* t = FindCatalogueTable(c.procedure);
    ASSERT_NE(t, nullptr) << c.procedure;
    std::vector<std::string> rows(t->rows, t->rows + t->count);
    EXPECT_FALSE(CheckGuarantee(rows, c.n, c.hits, c.drawn)) << c.procedure;
    rows.erase(rows.begin() + c.dropRow);
    auto fail = CheckGuarantee(rows, c.n, c.hits, c.drawn);
    ASSERT_TRUE(fail) << c.procedure << " still passes without row " << c.dropRow + 1;
    // Asserted rather than expected, since front() and back() below need a non-empty draw.
    ASSERT_EQ(static_cast<int>(fail->draw.size()), c.drawn);
    EXPECT_TRUE(std::is_sorted(fail->draw.begin(), fail->draw.end()));
    EXPECT_GE(fail->draw.front(), 1);
    EXPECT_LE(fail->draw.back(), c.n);
    EXPECT_EQ(Wins(rows, fail->draw, c.hits), 0) << c.procedure;
    EXPECT_EQ(fail->wins, 0);
  }
}

TEST(CatalogueCheck, MinimumWinsAndVariantCounts) {
  // The 18-number variant table gives 2 wins, exactly: 1 2 4 10 11 reaches 2.
  auto v02 = TableRowsOfKey(Dispatcher::R5, "R5N18F0G35V02");
  ASSERT_EQ(v02.size(), 36u);
  EXPECT_FALSE(CheckGuarantee(v02, 18, 3, 5, 2));
  // The last argument is the minimum number of wins wanted. Asking for one more than the table
  // gives forces a report, which carries the wins actually reached.
  auto three = CheckGuarantee(v02, 18, 3, 5, 3);
  ASSERT_TRUE(three);
  EXPECT_EQ(three->wins, 2);
  EXPECT_EQ(Wins(v02, three->draw, 3), 2);
  EXPECT_EQ(Wins(v02, {1, 2, 4, 10, 11}, 3), 2);
  std::vector<std::uint64_t> masks;
  for (const auto& r : v02) {
    std::uint64_t m = 0;
    // Bit p stands for number p, so bit 0 stays clear for rows without blank columns and numbers
    // up to 63 fit.
    for (int p : ParseTableRow(r)) m |= std::uint64_t{1} << p;
    masks.push_back(m);
  }
  EXPECT_EQ(MinimumWins(masks, 18, 3, 5), 2);
  // A row with four of the drawn positions gives four wins, with five ten.
  std::vector<std::string> one{"1 2 3 4 5"};
  EXPECT_EQ(Wins(one, {1, 2, 3, 4, 9}, 3), 4);
  // With 5 numbers and 5 drawn there is a single draw, worth C(5,3) = 10 wins: ten holds and
  // eleven fails.
  EXPECT_FALSE(CheckGuarantee(one, 5, 3, 5, 10));
  auto eleven = CheckGuarantee(one, 5, 3, 5, 11);
  ASSERT_TRUE(eleven);
  EXPECT_EQ(eleven->wins, 10);
  EXPECT_FALSE(CheckGuarantee(one, 6, 3, 5, 4));   // 1 2 3 4 6 gives 4
  EXPECT_TRUE(CheckGuarantee(one, 6, 3, 5, 5));
  // Empty guarantees hold for any rows.
  EXPECT_FALSE(CheckGuarantee(std::vector<std::string>{}, 10, 0, 5));
  // Four numbers cannot be drawn from three, so there is no draw that could fail.
  EXPECT_FALSE(CheckGuarantee(std::vector<std::string>{"1 2"}, 3, 1, 4));
  // A single column over 12 numbers misses 6 7 8 9 10 (first in order).
  auto miss = CheckGuarantee(std::vector<std::string>{"1 2 3 4 5"}, 12, 1, 5);
  ASSERT_TRUE(miss);
  // Any 5 of the numbers 6 to 12 miss the row, 21 draws in all; the expected one pins the report
  // to the lowest in ascending order.
  EXPECT_EQ(miss->draw, (std::vector<int>{6, 7, 8, 9, 10}));
}

}  // namespace
}  // namespace kvt
