// The quadri block: a block that reads whole writes, reads and writes again
// to the same bytes.
#include "core/state/filters_state.h"
#include "fuzz_support.h"
#include "system/item_reader.h"
#include "system/quadri_block.h"

using namespace kvt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 200000) return 0;
  static FiltersState f, g;
  f = FiltersState{};
  ItemReader in(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    ReadFilterQuadri(in, f);
  } catch (const DamagedFile&) {
    return 0;
  }
  std::string once;
  if (!WriteFilterQuadri(once, f)) return 0;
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
