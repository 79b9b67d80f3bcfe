// The text layer: Windows-1252 conversions, number items, Val and the item
// and line readers. Bytes that start as a save set's journal are also that
// journal, left by a crash beside two files and their temporaries: finishing
// it only renames the program's files or removes them, inside the program
// folder, and drops the journal.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/numeric.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "fuzz_support.h"
#include "system/item_reader.h"

using namespace kvt;
using namespace kvt::fuzz;

namespace {

void Journal(std::string_view bytes) {
  ClearHome();
  const auto kvt = Home() / "kvt";
  Put(Home() / "zemo/altro.txt", "altro");
  Put(kvt / "a.sse", "vecchio a");
  Put(kvt / "b.cna", "vecchio b");
  Put(kvt / ".a.sse.kvt-tmp-999999999-1", "nuovo a");
  Put(kvt / ".b.cna.kvt-tmp-999999999-2", "nuovo b");
  const auto journal = kvt / ".kvt-set-999999999-3";
  Put(journal, std::string(bytes));
  const auto before = Snapshot();
  FinishInterruptedSaves(kvt, Home());
  FUZZ_CHECK(!std::filesystem::exists(journal));
  // Files only renamed or removed: no new bytes anywhere, one file fewer at
  // least (the journal).
  const auto after = Snapshot();
  for (const auto& file : after)
    FUZZ_CHECK(std::any_of(before.begin(), before.end(), [&](const auto& f) { return f.second == file.second; }));
  FUZZ_CHECK(after.size() < before.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // Every byte reads to one character and writes back as itself.
  const std::string utf8 = Cp1252ToUtf8(bytes);
  FUZZ_CHECK(Utf8ToCp1252(utf8) == bytes);
  // Any UTF-8 text, valid or not, becomes single bytes no longer than it.
  FUZZ_CHECK(Utf8ToCp1252(bytes).size() <= bytes.size());

  (void)Val(bytes);
  (void)Trim(bytes);
  (void)TrimBlanks(bytes);

  // A whole number written as an item reads back as itself.
  if (size >= 8) {
    long long v;
    std::memcpy(&v, data, 8);
    v %= (1LL << 52);
    FUZZ_CHECK(static_cast<long long>(Val(NumberItem(v))) == v);
    TextReader r(NumberItem(v) + "," + NumberItem(-v));
    long long a = 0, b = 0;
    FUZZ_CHECK(r.ReadInt(a) && r.ReadInt(b) && a == v && b == -v);
  }

  // The readers always move forward and stop at the end.
  {
    TextReader r{std::string(bytes)};
    std::size_t last = 0;
    for (int k = 0; !r.AtEnd(); ++k) {
      double d;
      std::string t;
      const bool got = k % 3 == 0 ? r.ReadNumber(d) : k % 3 == 1 ? r.ReadText(t) : r.ReadLine(t);
      FUZZ_CHECK(r.Position() <= size);
      if (!got) break;
      FUZZ_CHECK(r.Position() > last || r.AtEnd());
      last = r.Position();
    }
  }
  {
    ItemReader in(bytes);
    try {
      for (int k = 0; !in.AtEnd(); ++k) {
        if (k % 2)
          (void)in.Text();
        else
          (void)in.Number();
      }
    } catch (const DamagedFile&) {
    }
  }
  (void)OverlongLineAt(bytes);
  if (bytes.starts_with("kvt-set")) Journal(bytes);
  return 0;
}
