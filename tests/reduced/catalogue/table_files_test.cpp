// The large table files (data/ridotti, made by the build with
// tools/ridotti) and the ready-made catalogue data/zemo/nomir.rid: every
// file whole and keeping its guarantee, every key that reads one answering
// its rows, and the catalogue listing exactly what the lookups answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <map>
#include <set>
#include <thread>

#include "../../support/file_bytes.h"
#include "../../support/temp_home.h"
#include "table_requirements.h"
#include "core/program_folder.h"
#include "reduced/catalogue/dispatch.h"
#include "reduced/catalogue/generated/table_index.h"
#include "reduced/catalogue/guarantee_check.h"
#include "reduced/catalogue/table_file_check.h"
#include "reduced/development_tables.h"
#include "reduced/ready_catalogue.h"
#include "reduced/reduced_lookup.h"
#include "reduced/table_file.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempHome;
using testing::WriteBytes;

const fs::path kData = KVT_DEFAULTS_DIR;

fs::path TableFile(const std::string& name) { return kData / "ridotti" / (name + ".cna"); }

std::int32_t LineCount(const std::string& bytes) {
  std::int32_t n = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++n;
  return n;
}

TEST(TableFiles, EveryFileTheDispatchersReadIsWholeAndKeepsItsGuarantee) {
  const std::vector<std::string> names = LargeTableFileNames();
  EXPECT_EQ(names.size(), 278u);
  std::map<std::string, std::pair<long, std::string>> families;  // rows in all, largest file
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string bytes = ReadBytes(TableFile(name));
    ASSERT_FALSE(bytes.empty()) << "missing " << TableFile(name);
    const auto problem = TableFileProblem(name, bytes);
    EXPECT_FALSE(problem) << *problem;
    auto& [rows, largest] = families[name.substr(0, 2) + name.substr(7, 3)];
    rows += LineCount(bytes);
    if (largest.empty() || ReadBytes(TableFile(largest)).size() < bytes.size()) largest = name;
  }
  // The bounds of the greedy route at 55 numbers.
  EXPECT_LE(LineCount(ReadBytes(TableFile("O5N55F0G44V01"))), 84830);
  EXPECT_LE(LineCount(ReadBytes(TableFile("O5N55F0G33V01"))), 3718);
  EXPECT_LE(LineCount(ReadBytes(TableFile("O5N55F0G34V01"))), 2395);
  for (const auto& [family, figures] : families)
    std::printf("  %s: %ld rows, largest %s\n", family.c_str(), figures.first, figures.second.c_str());
}

// The files whose count only the crossword's columns table states reach the
// rows listed for them, those above the count are among the shortfalls and those
// below it among the tables held below their count (the crossword follows both).
TEST(TableFiles, StatedSizesOfTheCrosswordsFileTablesAreKnown) {
  std::map<std::string, std::pair<int, int>> above, below;
  for (std::size_t i = 0; i < catalogue_data::kTablesAboveCountSize; ++i)
    above[catalogue_data::kTablesAboveCount[i].key] = {catalogue_data::kTablesAboveCount[i].stated,
                                                       catalogue_data::kTablesAboveCount[i].held};
  for (std::size_t i = 0; i < catalogue_data::kTablesBelowCountSize; ++i)
    below[catalogue_data::kTablesBelowCount[i].key] = {catalogue_data::kTablesBelowCount[i].stated,
                                                       catalogue_data::kTablesBelowCount[i].held};
  ASSERT_FALSE(catalogue_test::StatedFileTables().empty());
  for (const auto& t : catalogue_test::StatedFileTables()) {
    SCOPED_TRACE(t.key);
    EXPECT_EQ(LineCount(ReadBytes(TableFile(t.key))), t.reached);
    for (auto* list : {&above, &below}) {
      const auto it = list->find(t.key);
      if ((list == &above && t.reached > t.stated) || (list == &below && t.reached < t.stated)) {
        ASSERT_NE(it, list->end());
        EXPECT_EQ(it->second, std::make_pair(t.stated, t.reached));
      } else {
        EXPECT_EQ(it, list->end());
      }
    }
  }
}

TEST(TableFiles, ABrokenCopyIsFoundWithTheDrawItMisses) {
  const std::string name = "R5N43F0G35V01";
  const std::string good = ReadBytes(TableFile(name));
  ASSERT_FALSE(TableFileProblem(name, good));
  const std::size_t firstEnd = good.find("\r\n") + 2;
  const std::string firstRow = good.substr(0, firstEnd);
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"first row left out", good.substr(firstEnd), "the draw"},
      {"a row twice", firstRow + good, "repeats an earlier row"},
      {"a position beyond 43", good + "4041424344\r\n", "outside 1..43"},
      {"four positions", "1 2 3 4\r\n" + good, "does not hold 5 positions"},
      {"not ascending", "2 1 3 4 5\r\n" + good, "not ascending"},
      {"a line without CR", good + "1 2 3 4 6\n", "CR LF"},
      {"no rows", "", "no rows"},
  };
  for (const Case& c : cases) {
    const auto problem = TableFileProblem(name, c.bytes);
    ASSERT_TRUE(problem) << c.what;
    EXPECT_NE(problem->find(c.says), std::string::npos) << c.what << ": " << *problem;
  }
  // The draw named misses every row of the broken table, and only that row
  // serves it in the whole one.
  const auto problem = TableFileProblem(name, cases[0].bytes);
  std::vector<std::string> rows;
  for (std::size_t at = firstEnd; at < good.size(); at = good.find("\r\n", at) + 2)
    rows.push_back(good.substr(at, good.find("\r\n", at) - at));
  const auto fail = CheckGuarantee(rows, 43, 3, 5);
  ASSERT_TRUE(fail);
  std::string draw;
  for (int p : fail->draw) draw += ' ' + std::to_string(p);
  EXPECT_NE(problem->find("the draw" + draw + " meets no row in 3"), std::string::npos) << *problem;
  rows.push_back(firstRow.substr(0, firstRow.size() - 2));
  EXPECT_FALSE(CheckGuarantee(rows, 43, 3, 5));
}

// The check by marked subsets finds the first draw that a plain scan of the
// draws in ascending order finds (random small tables, some rows reaching
// past n).
TEST(TableFiles, TheSubsetCheckAgreesWithAPlainScan) {
  std::uint64_t seed = 12345;
  auto next = [&](int below) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(below));
  };
  int failures = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const int n = 7 + next(7), w = 2 + next(4), k = 1 + next(std::min(w, 4)), m = k + next(std::min(3, n - k) + 1);
    std::vector<std::uint64_t> rows(static_cast<std::size_t>(3 + next(25)));
    for (auto& r : rows)
      while (__builtin_popcountll(r) < w) r |= std::uint64_t{1} << (1 + next(n + 1));
    std::optional<std::vector<int>> first;
    std::vector<int> draw(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i) draw[static_cast<std::size_t>(i)] = i + 1;
    while (!first) {
      std::uint64_t d = 0;
      for (int p : draw) d |= std::uint64_t{1} << p;
      if (std::none_of(rows.begin(), rows.end(), [&](std::uint64_t r) { return __builtin_popcountll(r & d) >= k; }))
        first = draw;
      int i = m - 1;
      while (i >= 0 && draw[static_cast<std::size_t>(i)] == n - m + i + 1) --i;
      if (i < 0) break;
      ++draw[static_cast<std::size_t>(i)];
      for (int j = i + 1; j < m; ++j) draw[static_cast<std::size_t>(j)] = draw[static_cast<std::size_t>(j - 1)] + 1;
    }
    const auto fail = CheckGuarantee(rows, n, k, m);
    ASSERT_EQ(fail.has_value(), first.has_value()) << trial;
    if (fail) {
      ++failures;
      EXPECT_EQ(fail->draw, *first) << trial;
      EXPECT_EQ(fail->wins, 0);
    }
  }
  EXPECT_GT(failures, 30);
  EXPECT_LT(failures, 290);
}

// Each key sent to the file reader, with or without fixed numbers, answers
// the rows of its file, the fixed positions in front.
TEST(TableFiles, EveryFileKeyAnswersThroughTheLookup) {
  const LookupContext context{kData, {}};
  std::map<std::string, std::pair<std::int32_t, RowMarks>> files;  // rows, first row's marks
  int keys = 0;
  for (Dispatcher d : {Dispatcher::O5, Dispatcher::O4, Dispatcher::O3, Dispatcher::R5, Dispatcher::R4,
                       Dispatcher::R3, Dispatcher::W2, Dispatcher::Single}) {
    for (const DispatchEntry& e : DispatcherKeys(d)) {
      if (!e.fromFile) continue;
      ++keys;
      const std::string name = TableFileName(e.key);
      if (!files.count(name)) {
        const std::string bytes = ReadBytes(TableFile(name));
        RowMarks first = 0;
        for (int p : ParseTableRow(bytes.substr(0, bytes.find("\r\n"))))
          if (p) first |= RowMarks{1} << p;
        files[name] = {LineCount(bytes), first};
      }
      ReducedState state;
      state.ReducedKey = e.key;
      state.FixedCount = static_cast<std::int16_t>(e.key[6] - '0');
      // The reduced lookup asks the reduced lists, which also hold "O2" keys.
      const bool orthogonalList = d == Dispatcher::O5 || d == Dispatcher::O4 || d == Dispatcher::O3;
      const ReducedLookup table = orthogonalList ? ApriRidProgramma2(state, context) : ApriRidProgramma(state, context);
      ASSERT_EQ(table.status, ReducedTableStatus::Found) << e.key;
      EXPECT_EQ(table.Count(), files[name].first) << e.key << " reads " << name;
      RowMarks expected = files[name].second << state.FixedCount;
      for (int p = 1; p <= state.FixedCount; ++p) expected |= RowMarks{1} << p;
      EXPECT_EQ(table.marks.front(), expected) << e.key;
      EXPECT_EQ(state.ReducedKey, e.key);
    }
  }
  EXPECT_EQ(keys, 459);
  EXPECT_EQ(files.size(), 278u);
}

TEST(TableFiles, ADeletedFileAnswersNoTable) {
  TempHome home;
  fs::create_directories(home / "ridotti");
  ReducedState state;
  state.ReducedKey = "O5N50F0G44V01";
  const ReducedLookup table = ApriRidProgramma2(state, {home.path(), {}});
  EXPECT_EQ(table.Count(), 0);
  EXPECT_NE(table.status, ReducedTableStatus::Found);
}

TEST(TableFiles, AReductionOfFortyThreeNumbersGoesThroughItsFile) {
  SystemState system;
  for (int n = 1; n <= 43; ++n) system.Prediction[n] = 1;
  system.GuaranteeSetting = 3;
  system.ReductionFactor = 3;
  const std::int32_t rows = LineCount(ReadBytes(TableFile("R5N43F0G35V01")));
  const DevelopmentTable t = LoadReducedTableForDevelopment(system, {kData, {}});
  EXPECT_EQ(t.ReducedKey, "R5N43F0G35V01");  // completed by the file reader
  ASSERT_EQ(t.status, ReducedTableStatus::Found);
  EXPECT_EQ(static_cast<std::int32_t>(t.columns.size()), rows);
  // Every five of the 43 numbers meet some column in three.
  std::vector<std::uint64_t> masks;
  for (const ColumnNumbers& c : t.columns) {
    std::uint64_t m = 0;
    for (auto n : c) m |= std::uint64_t{1} << n;
    masks.push_back(m);
  }
  EXPECT_FALSE(CheckGuarantee(masks, 43, 3, 5));
  // Without the file there is no table.
  TempHome empty;
  EXPECT_NE(LoadReducedTableForDevelopment(system, {empty.path(), {}}).status, ReducedTableStatus::Found);
}

TEST(ReadyCatalogue, ListsEveryTableKeyOnceWithTheCountItLooksUpTo) {
  const std::vector<ReadyCatalogueEntry> built = BuildReadyCatalogue(kData);
  EXPECT_EQ(built.size(), 1204u);  // the four O2 G25 files of 52 to 55 under their own keys
  // The committed file is exactly what the lookups answer today: a changed
  // table without a new catalogue fails here.
  EXPECT_EQ(ReadBytes(kData / "zemo" / "nomir.rid"), ReadyCatalogueText(built))
      << "regenerate it: build/kvt_make_tables catalogue";
  const std::vector<std::string> read = ReadReducedCatalogue(kData);
  ASSERT_EQ(read.size(), built.size());
  std::set<std::string> keys;
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i], FormatReadyCatalogueEntry(built[i]));
    EXPECT_TRUE(keys.insert(read[i].substr(0, 13)).second) << read[i] << " listed twice";
    EXPECT_EQ(read[i].size(), 20u);
  }
  std::vector<std::string> n07;
  for (const std::string& e : read)
    if (e.substr(2, 5) == "N07F0") n07.push_back(e.substr(0, 13));
  EXPECT_EQ(n07, (std::vector<std::string>{"R5N07F0G15V01", "R5N07F0G25V01", "R5N07F0G35V01", "R5N07F0G45V01",
                                           "O5N07F0G22V01", "O5N07F0G23V01", "O5N07F0G33V01", "O5N07F0G34V01",
                                           "O5N07F0G44V01"}));
  const auto line = [&](const std::string& key) {
    for (const std::string& e : read)
      if (e.compare(0, 13, key) == 0) return e;
    return std::string();
  };
  EXPECT_EQ(line("O5N07F0G23V01"), "O5N07F0G23V01      2");
  EXPECT_EQ(line("O5N07F0G34V01").back(), '3');
  EXPECT_EQ(line("O5N55F0G44V01"),
            FormatReadyCatalogueEntry({"O5N55F0G44V01", LineCount(ReadBytes(TableFile("O5N55F0G44V01")))}));
  EXPECT_TRUE(line("O5N07F0G24V01").empty());  // not a table of the dispatchers
}

// A copy cut at a line's end holds only whole rows: the catalogue's count of
// the file is what tells it from a whole one, so every file has one.
TEST(ReadyCatalogue, EveryTableFileHasItsCountAndACopyCutAtALineEndIsRefused) {
  std::map<std::string, std::int32_t> stated;
  for (const std::string& e : ReadReducedCatalogue(kData))
    stated.emplace(TableFileName(e.substr(0, 13)), static_cast<std::int32_t>(std::stol(e.substr(13))));
  for (const std::string& name : LargeTableFileNames()) {
    const auto it = stated.find(name);
    ASSERT_NE(it, stated.end()) << name << " has no count in nomir.rid";
    EXPECT_EQ(it->second, LineCount(ReadBytes(TableFile(name)))) << name;
  }
  for (const std::string name : {"O2N52F0G25V01", "O2N53F0G25V01", "O2N54F0G25V01", "O2N55F0G25V01",
                                 "R5N43F0G35V01"}) {
    SCOPED_TRACE(name);
    TempHome home;
    WriteBytes(home / "zemo/nomir.rid", ReadBytes(kData / "zemo" / "nomir.rid"));
    const std::string whole = ReadBytes(TableFile(name));
    ASSERT_GT(whole.size(), 4u);
    std::vector<std::string> rows(static_cast<std::size_t>(LineCount(whole)) + 1);
    std::int32_t count = -1;
    std::string key = name;
    WriteBytes(home / ("ridotti/" + name + ".cna"), whole.substr(0, whole.rfind("\r\n", whole.size() - 3) + 2));
    EXPECT_EQ(LoadTableFile(home.path(), key, rows, count), TableFileRead::Damaged);
    EXPECT_EQ(count, 0);
    WriteBytes(home / ("ridotti/" + name + ".cna"), whole);
    EXPECT_EQ(LoadTableFile(home.path(), key, rows, count), TableFileRead::Ok);
    EXPECT_EQ(count, LineCount(whole));
  }
}

TEST(ReadyCatalogue, AFreshProgramFolderGetsTheFilesAndASecondStartChangesNone) {
  TempHome home;
  ASSERT_TRUE(EnsureProgramFolder(home.path(), kData));
  for (const std::string& name : LargeTableFileNames())
    ASSERT_EQ(ReadBytes(home / ("ridotti/" + name + ".cna")), ReadBytes(TableFile(name))) << name;
  EXPECT_EQ(ReadBytes(home / "zemo/nomir.rid"), ReadBytes(kData / "zemo" / "nomir.rid"));

  // The user's own change stays; nothing else is rewritten.
  WriteBytes(home / "ridotti/O5N55F0G44V01.cna", "1 2 3 4 5\r\n");
  std::map<fs::path, fs::file_time_type> times;
  for (const auto& e : fs::recursive_directory_iterator(home.path()))
    if (e.is_regular_file()) times[e.path()] = e.last_write_time();
  std::uintmax_t shipped = 0, records = 0;
  for (const auto& e : fs::recursive_directory_iterator(kData))
    if (e.is_regular_file()) shipped += e.file_size();
  for (const auto& [path, time] : times)
    if (path.filename() == ".installati") records += fs::file_size(path);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ShippedFilesReport second;
  ASSERT_TRUE(EnsureProgramFolder(home.path(), kData, &second));
  for (const auto& [path, time] : times) EXPECT_EQ(fs::last_write_time(path), time) << path;
  EXPECT_EQ(ReadBytes(home / "ridotti/O5N55F0G44V01.cna"), "1 2 3 4 5\r\n");
  // Settled from the records and the sizes: no shipped file nor copy read.
  EXPECT_GT(shipped, 20'000'000u);
  EXPECT_EQ(second.bytesRead, records);
}

}  // namespace
}  // namespace kvt
