// The columns section: the columns of the system side by side in column
// blocks, five numbers one under the other, every five columns one slip.
// Only one column block is held at a time, whatever the number of columns.
#include <algorithm>
#include <array>

#include "core/program_state.h"
#include "printing/listing_sections.h"
#include "printing/listing_texts.h"

namespace kvt {

namespace {

// The cell of every value a store byte can hold.
const std::array<std::string, 256>& CellTexts() {
  static const std::array<std::string, 256> cells = [] {
    std::array<std::string, 256> t;
    for (int v = 0; v < 256; ++v) t[static_cast<std::size_t>(v)] = NumberCell(v);
    return t;
  }();
  return cells;
}

std::string BlockRule(int columnsPerLine) {
  switch (columnsPerLine) {
    case 35: return " " + std::string(113, '-');
    case 25: return " " + std::string(81, '-');
    case 20: return " " + std::string(65, '-');
    default: return {};
  }
}

std::string SlipGroup(long long slip) {
  const std::size_t fill = slip < 10 ? 4 : slip < 100 ? 3 : slip < 1000 ? 2 : slip < 10000 ? 1 : 0;
  return "  Sch. N°" + SignLed(slip) + std::string(fill, ' ') + "|";
}

}  // namespace

bool PrintListingColumns(ListingContext& ctx) {
  ListingPrinter& out = ctx.out;
  const Long n = ctx.plan.columnCount;
  if (n <= 0) return true;
  if (ctx.request.columnsOnly)
    out.Line("Nome = " + ctx.state.system.CurrentSystemName + "   Colonne N° =" + SignLed(n), kStyleBoldCentred);
  out.ListingTrimFlag = 1;

  const auto& cells = CellTexts();
  const ColumnMatrix& store = ctx.state.columns.ColumnsStore;
  const int per = out.ListingColumnsPerLine > 0 ? out.ListingColumnsPerLine : 1;
  const std::string rule = BlockRule(out.ListingColumnsPerLine);
  long long slip = 0;
  std::string line;
  for (Long first = 1; first <= n; first += per) {
    const Long b = std::min<Long>(per, n - first + 1);
    out.Line(rule);
    line = " |";
    for (Long g = 0; g < (b + 4) / 5; ++g) line += SlipGroup(++slip);
    out.ListingKeepLines = 6;
    out.Line(line);
    out.ListingKeepLines = 0;
    for (int k = 1; k <= 5; ++k) {
      line = " |";
      for (Long i = 0; i < b; ++i) {
        line += cells[store(first + i, k)];
        if ((i + 1) % 5 == 0) line += "|";
      }
      out.Line(line);
    }
    if (first + b <= n) {
      if (ctx.stop.load(std::memory_order_relaxed)) return false;
    } else {
      out.Line(rule);
    }
  }
  return true;
}

}  // namespace kvt
