// The crossword's files: schemes (.sck), the random-pool file casual.txt and
// the development's line index. A scheme or pool that reads whole writes,
// reads and writes again to the same bytes; no reading changes a file.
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
  const RandomFileRead again = ParseRandomFile(written);
  FUZZ_CHECK(again.ok);
  FUZZ_CHECK(again.pool == once.pool);
  FUZZ_CHECK(again.shares == once.shares);
  FUZZ_CHECK(again.sliders == values.sliders);
}

// The readers that take the files from the folder change none of them.
void FromTheFolder(const std::string& bytes) {
  ClearHome();
  std::filesystem::create_directories(Home() / "andor");
  const auto parts = Split(bytes, 3);
  Put(Home() / "andor/prova.sck", parts[0]);
  Put(Home() / "andor/casual.txt", parts[1]);
  Put(Home() / "andor/nomecruc.s2k", parts[2]);
  const auto before = Snapshot();
  ReadSchemeFile(SchemeFilePath(Home(), "prova"));
  ReadRandomFile(Home());
  const CrosswordIndex index = ReadCrosswordIndex(Home() / "andor/nomecruc.s2k");
  FUZZ_CHECK(index.records.size() <= static_cast<std::size_t>(kCrosswordIndexSlots));
  FUZZ_CHECK(index.texts.size() <= static_cast<std::size_t>(kCrosswordIndexSlots));
  CrosswordIndexFits(index, 100);
  FUZZ_CHECK(Snapshot() == before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 100000) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: Scheme(bytes); break;
    case 1: RandomPool(bytes); break;
    default: FromTheFolder(bytes); break;
  }
  return 0;
}
