// The crossword's files: schemes (.sck), the random-pool file casual.txt and
// the development's line index. A scheme or pool that reads whole writes,
// reads and writes again to the same bytes; no reading changes a file. The
// scrutiny over an index and the stored columns counts every column once,
// in one line, and a line's cells stay inside the grid.
#include <atomic>
#include <string>

#include "crossword/crossword_development.h"
#include "crossword/crossword_pool.h"
#include "crossword/crossword_schemes.h"
#include "crossword/crossword_scrutiny.h"
#include "fuzz_support.h"

using namespace kvt;
using namespace kvt::fuzz;

namespace {

void Scheme(const std::string& bytes) {
  const SchemeRead once = ParseSchemeFile(bytes);
  // The open and the list go by the one rule.
  FUZZ_CHECK(once.complete() == CrosswordSchemeDamage(bytes).empty());
  if (!once.complete()) return;
  const std::string written = SchemeFileBytes(once.scheme);
  const SchemeRead again = ParseSchemeFile(written);
  FUZZ_CHECK(again.complete());
  FUZZ_CHECK(SchemeFileBytes(again.scheme) == written);
}

void RandomPool(const std::string& bytes) {
  const RandomFileRead once = ParseRandomFile(bytes);
  if (!once.ok) {
    // Damage empties the pool and sets no slider.
    FUZZ_CHECK(once.pool == PoolGrid{});
    return;
  }
  RandomFileValues values;
  for (std::size_t i = 0; i < 3; ++i) values.sliders[i] = once.sliderSet[i] ? once.sliders[i] : 0;
  values.quotaCount = 1;
  values.shares = once.shares;
  const std::string written = RandomFileBytes(once.pool, values);
  FUZZ_CHECK(RandomFileDamage(written).empty());  // what the writer writes reads whole
  const RandomFileRead again = ParseRandomFile(written);
  FUZZ_CHECK(again.ok);
  FUZZ_CHECK(again.pool == once.pool);
  FUZZ_CHECK(again.shares == once.shares);
  FUZZ_CHECK(again.sliders == values.sliders);
}

// The readers that take the files from the folder (the open dialog's list
// of schemes too) change none of them.
void FromTheFolder(const std::string& bytes) {
  ClearHome();
  std::filesystem::create_directories(Home() / "andor");
  const auto parts = Split(bytes, 3);
  Put(Home() / "andor/prova.sck", parts[0]);
  Put(Home() / "andor/casual.txt", parts[1]);
  Put(Home() / "andor/nomecruc.s2k", parts[2]);
  const auto before = Snapshot();
  ReadSchemeFile(SchemeFilePath(Home(), "prova"));
  // The pool's reading and the check of its file alone say the same.
  FUZZ_CHECK(ReadRandomFile(Home()).damage == RandomFileDamage(Home()));
  const CrosswordIndex index = ReadCrosswordIndex(Home() / "andor/nomecruc.s2k");
  FUZZ_CHECK(index.records.size() <= static_cast<std::size_t>(kCrosswordIndexSlots));
  FUZZ_CHECK(index.texts.size() <= static_cast<std::size_t>(kCrosswordIndexSlots));
  CrosswordIndexFits(index, 100);
  const std::vector<ListedScheme> listed = ListSchemes(Home());
  FUZZ_CHECK(listed.size() <= 1);
  // A scheme is listed with its size exactly when it opens.
  if (!listed.empty()) FUZZ_CHECK(listed[0].whole == ReadSchemeFile(SchemeFilePath(Home(), "prova")).complete());
  FUZZ_CHECK(Snapshot() == before);
}

void Scrutiny(const std::string& bytes) {
  const auto parts = Split(bytes, 2);
  ClearHome();
  std::filesystem::create_directories(Home() / "andor");
  Put(Home() / "andor/nomecruc.s2k", parts[0]);
  const CrosswordIndex index = ReadCrosswordIndex(Home() / "andor/nomecruc.s2k");
  // The stored columns: five numbers a column from the second part (the
  // store holds only numbers 1..55); the first five bytes mark the draw.
  const std::string& cols = parts[1];
  Bounded<Long, 0, 55> marks{};
  for (std::size_t i = 0; i < 5 && i < cols.size(); ++i)
    ApplyCrosswordMark(marks, 1 + static_cast<unsigned char>(cols[i]) % 55, static_cast<unsigned char>(cols[i]) / 55 % 3);
  int drawn = 0;
  for (int n = 1; n <= 55; ++n) drawn += marks[n] == 1 ? 1 : 0;
  FUZZ_CHECK(drawn <= 5);
  const Long stored = static_cast<Long>(cols.size() / 5);
  ColumnMatrix store;
  store.Allocate(stored + 1);
  for (Long l = 1; l <= stored; ++l)
    for (std::size_t k = 0; k < 5; ++k)
      store.Rows()[static_cast<std::size_t>(l)][k] =
          static_cast<std::uint8_t>(1 + static_cast<unsigned char>(cols[static_cast<std::size_t>(l - 1) * 5 + k]) % 55);
  const std::atomic<bool> stop{false};
  CrosswordScrutinyProgress progress;
  FUZZ_CHECK(RunCrosswordScrutiny(index, store, stored, marks, stop, progress));
  Long total = 0, inRows = 0;
  for (const auto& t : progress.totals) total += t.load();
  FUZZ_CHECK(total == stored);
  for (const CrosswordLineHits& row : progress.rows) {
    for (Long h : row.hits) inRows += h;
    FUZZ_CHECK(row.family >= 0 && row.textIndex >= 1);
    const int gridRows = 1 + static_cast<int>(row.lineNumber & 15), gridCols = 1 + static_cast<int>(row.lineNumber >> 4 & 15);
    for (const auto& cell : CrosswordLineCells(row.family, row.lineNumber, gridRows, gridCols))
      FUZZ_CHECK(cell[0] >= 0 && cell[0] < gridRows && cell[1] >= 0 && cell[1] < gridCols);
  }
  FUZZ_CHECK(inRows == stored);
  if (stored >= 1 && CrosswordIndexFits(index, stored)) {
    std::size_t lines = 0;
    for (const CrosswordIndexRecord& r : index.records) lines += r.first <= 500 ? 1 : 0;
    FUZZ_CHECK(progress.rows.size() == lines);
    FUZZ_CHECK(progress.rows.back().textIndex <= static_cast<int>(index.texts.size()));
  }
  // Any family and line number the window may be handed.
  for (int family = 0; family <= 9; ++family)
    for (const CrosswordIndexRecord& r : index.records)
      for (const auto& cell : CrosswordLineCells(family, r.first, 7, 9))
        FUZZ_CHECK(cell[0] >= 0 && cell[0] < 7 && cell[1] >= 0 && cell[1] < 9);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 100000) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0: Scheme(bytes); break;
    case 1: RandomPool(bytes); break;
    case 2: FromTheFolder(bytes); break;
    default: Scrutiny(bytes); break;
  }
  return 0;
}
