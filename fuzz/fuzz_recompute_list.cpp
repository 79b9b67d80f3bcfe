// The recompute's column list: whatever the bytes, the columns read are
// valid and ascending, and reading in several parts gives what one part
// gives (columns and error number alike).
#include <string_view>

#include "development/engine/recompute_run.h"
#include "fuzz_support.h"

using namespace kvt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 200000) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ColumnList one = ReadColumnList(bytes, 1);
  for (const ColumnNumbers& c : one.columns)
    for (std::size_t k = 0; k < c.size(); ++k) {
      FUZZ_CHECK(c[k] >= 1 && c[k] <= 55);
      FUZZ_CHECK(k == 0 || c[k] > c[k - 1]);
    }
  const ColumnList three = ReadColumnList(bytes, 3);
  FUZZ_CHECK(three.error == one.error);
  FUZZ_CHECK(three.columns == one.columns);
  return 0;
}
