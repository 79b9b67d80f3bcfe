// The delay bound tables: "Ritardo Ambi" (id 142) and "Ritardi Vari" (id 78),
// three accepted intervals, a recovery interval and a level per row.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "printing/listing_blocks.h"
#include "printing/listing_sections.h"
#include "printing/listing_texts.h"

namespace kvt {

namespace {

// Describes one table to PrintDelayTable. The position of a label in `labels` is the row index r
// passed to `bound` and `level`, so reordering labels without reordering the stored rows would
// print bounds under the wrong name.
struct DelayTable {
  int id;
  const char* heading;
  const char* columnHeader;
  std::size_t width;  // field width w
  std::vector<const char*> labels;
  // The text of bound j (1..8) of row r, empty when not set; the row's level.
  std::function<std::string(int r, int j)> bound;
  // Asked for only when bound 8 of the row is set; a level stored without a recovery maximum does
  // not show.
  std::function<long long(int r)> level;
};

// Builds the part of a row right of its label: bounds 1 to 6 are the accepted intervals, 7 and 8
// the recovery interval. Bounds 1 to 7 take w characters and a blank each, which is the pitch of
// `columnHeader`, so width and header must change together.
std::string RowText(const TablesState& tables, const DelayTable& t, int r) {
  const std::string unset = std::string(t.width, '.') + " ";
  std::string row;
  for (int j = 1; j <= 7; ++j) {
    std::string text = t.bound(r, j);
    if (text.empty()) {
      row += unset;
    } else {
      PadChars(text, t.width);
      row += text + " ";
    }
  }
  // Bound 8 stands outside the loop because the level code follows it directly instead of a blank.
  // Unset, its dots are followed by three blanks, the room of "-" and a two-character code, so the
  // closing bar stays in line.
  std::string recoveryMax = t.bound(r, 8);
  if (recoveryMax.empty()) {
    row += std::string(t.width, '.') + "   |";
  } else {
    PadChars(recoveryMax, t.width);
    row += recoveryMax + "-" + LevelCode(tables, t.level(r)) + "|";
  }
  return row;
}

// Prints nothing for a condition not in play, not even the heading.
void PrintDelayTable(ListingContext& ctx, const DelayTable& t) {
  ListingPrinter& out = ctx.out;
  if (ctx.state.conditions.ConditionActive[t.id] != 1) return;
  PrintKeptHeading(out, t.heading);
  std::vector<std::string> rows;
  for (int r = 0; r < static_cast<int>(t.labels.size()); ++r) rows.push_back(RowText(ctx.state.tables, t, r));
  // The 22 blanks equal the characters before the bar in each label; a label of another length
  // would shift its row against the header.
  out.Line(std::string(22, ' ') + "| " + t.columnHeader);
  for (std::size_t r = 0; r < rows.size(); ++r) out.Line(t.labels[r] + rows[r]);
  PrintKeptRule(out, 16);
}

}  // namespace

void PrintListingDelayTables(ListingContext& ctx) {
  const ConditionsState& c = ctx.state.conditions;
  PrintDelayTable(ctx, DelayTable{
                           142,
                           "<<--  Ritardo Ambi  -->>",
                           "Min  Max  Min  Max  Min  Max  Min  Max  L |",
                           4,
                           {"  Ritardo Totale Ambi | ", "  Ritardo Ambo N° 1 2 | ", "  Ritardo Ambo N° 1 3 | ",
                            "  Ritardo Ambo N° 1 4 | ", "  Ritardo Ambo N° 1 5 | ", "  Ritardo Ambo N° 2 3 | ",
                            "  Ritardo Ambo N° 2 4 | ", "  Ritardo Ambo N° 2 5 | ", "  Ritardo Ambo N° 3 4 | ",
                            "  Ritardo Ambo N° 3 5 | ", "  Ritardo Ambo N° 4 5 | "},
                           [&](int r, int j) {
                             // Zero means not set, so a bound of 0 shows as dots and not as a
                             // number.
                             const Long b = c.PairDelayRanges(r, j);
                             return b > 0 ? Bare(b) : std::string();
                           },
                           [&](int r) { return static_cast<long long>(c.PairDelayLevels[r]); },
                       });
  PrintDelayTable(ctx, DelayTable{
                           78,
                           "<<--  Ritardi Vari  -->>",
                           " Min   Max   Min   Max   Min   Max   Min   Max  L |",
                           5,
                           {"  Ritaro Usciti       | ", "  Ritardo Frequenza   | ", "  Ritardo             | ",
                            "  Ritardo Max         | ", "  Ritardo Ciclo       | ", "  Ritardo %Usciti     | "},
                           [&](int r, int j) {
                             // These bounds are fixed-point values with four decimals: 1.5 is held
                             // as 15000, and even a fraction such as 0.5 (5000) counts as set.
                             const Currency b = c.NumberStatRanges(r, j);
                             return b.tenThousandths > 0 ? CurrencyPlainText(b) : std::string();
                           },
                           [&](int r) { return static_cast<long long>(c.NumberStatLevels[r]); },
                       });
}

}  // namespace kvt
