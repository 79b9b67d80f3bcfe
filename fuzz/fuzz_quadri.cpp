// The quadri block: a block that reads whole writes, reads and writes again
// to the same bytes; read from the editor's backup file it reads as from
// the bytes.
#include "core/state/filters_state.h"
#include "fuzz_support.h"
#include "system/item_reader.h"
#include "system/quadri_block.h"

using namespace kvt;
using namespace kvt::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 200000) return 0;
  static FiltersState f, g;
  f = FiltersState{};
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ItemReader in(bytes);
  bool whole = true;
  try {
    ReadFilterQuadri(in, f);
  } catch (const DamagedFile&) {
    whole = false;
  }
  const auto path = Home() / "kvt/quadri.bak";
  Put(path, bytes);
  g = FiltersState{};
  FUZZ_CHECK(ReadFilterQuadriFile(path, g) == whole);
  if (!whole) return 0;
  std::string once;
  if (!WriteFilterQuadri(once, f)) return 0;
  std::string fromFile;
  FUZZ_CHECK(WriteFilterQuadri(fromFile, g) && fromFile == once);
  g = FiltersState{};
  ItemReader again(once);
  try {
    ReadFilterQuadri(again, g);
  } catch (const DamagedFile&) {
    FUZZ_CHECK(!"a written block reads back");
  }
  std::string twice;
  FUZZ_CHECK(WriteFilterQuadri(twice, g));
  FUZZ_CHECK(twice == once);
  return 0;
}
