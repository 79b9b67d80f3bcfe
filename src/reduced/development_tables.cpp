/*
 * Builds the starting columns of a development by composing a table key from the prediction,
 * looking it up and mapping the table's positions onto the numbers in play. A run without an
 * orthogonal choice uses the reduced table alone; with one, the orthogonal table comes first,
 * followed by any reduced columns and, where k equals m, columns drawn at random. One ReducedState
 * passes through both lookups, so the key and fixed count reported are those of the last.
 * CatalogueTableSource wraps this for the engine and collects the message boxes on the way.
 */
#include "reduced/development_tables.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "conditions/engine/run_utilities.h"
#include "core/shared_tables.h"
#include "development/guarantee_checks.h"

namespace kvt {

namespace {

std::string NumberField(int n) { return (n < 10 ? "N0" : "N") + std::to_string(n); }

// The order of the entries below matters: choice minus one is the index, and the first three are
// those with k equal to m, the condition that later adds drawn columns.
struct Guarantee {
  int k;
  int m;
  const char* label;
};
// Choices 1..9.
constexpr std::array<Guarantee, 9> kOrthogonalGuarantees{{
    {4, 4, "Gar.4  con 4 Numeri"},
    {3, 3, "Gar.3  con 3 Numeri"},
    {2, 2, "Gar.2  con 2 Numeri"},
    {3, 4, "Gar.3  con 4 Numeri"},
    {2, 4, "Gar.2  con 4 Numeri"},
    {1, 4, "Gar.1  con 4 Numeri"},
    {2, 3, "Gar.2  con 3 Numeri"},
    {1, 3, "Gar.1  con 3 Numeri"},
    {1, 2, "Gar.1  con 2 Numeri"},
}};

// One lookup and its mapping onto the prediction.
ReducedTableStatus LookUp(bool orthogonal, ReducedState& state, const NumberMarks& marks,
                          const LookupContext& context, std::vector<ColumnNumbers>& columns) {
  // Any status but Found returns at once with columns untouched; the mapping reads
  // state.ReducedKey as the lookup left it.
  const ReducedLookup table = orthogonal ? ApriRidProgramma2(state, context) : ApriRidProgramma(state, context);
  if (table.status != ReducedTableStatus::Found) return table.status;
  return MapReducedPositionsToNumbers(table, marks, state.ReducedKey, context, columns)
             ? ReducedTableStatus::Found
             : ReducedTableStatus::NotCompatible;
}

// Columns of five different numbers of the prediction drawn at random,
// the same on every call.
void AppendDrawnColumns(const NumberMarks& marks, Long count, std::vector<ColumnNumbers>& columns) {
  int inPlay = 0;
  for (int n = 1; n <= 55; ++n)
    if (marks[static_cast<std::size_t>(n)] != 0) ++inPlay;
  // With fewer than five marked numbers the redraw loop below could never fill a column.
  if (inPlay < 5) return;
  ShuffleGenerator generator;
  for (Long i = 0; i < count; ++i) {
    ColumnNumbers column{};
    for (std::size_t s = 0; s < 5; ++s) {
      int x = 0;
      do {
        // Draws from all 55 numbers and rejects what is not in play or already in the first s
        // places: 0.5 gives 27 + 1 = 28, which is kept only if marked and new.
        x = static_cast<int>(generator.Uniform() * 55.0) + 1;
      } while (marks[static_cast<std::size_t>(x)] == 0 ||
               std::find(column.begin(), column.begin() + static_cast<std::ptrdiff_t>(s), x) !=
                   column.begin() + static_cast<std::ptrdiff_t>(s));
      column[s] = static_cast<std::uint8_t>(x);
    }
    std::sort(column.begin(), column.end());
    columns.push_back(column);
  }
}

ReducedTableAnswer AnswerOf(DevelopmentTable&& table, std::vector<MessageRequest>&& messages) {
  ReducedTableAnswer answer;
  answer.status = table.status;
  answer.columns = std::move(table.columns);
  answer.messages = std::move(messages);
  answer.ReducedKey = std::move(table.ReducedKey);
  answer.FixedCount = static_cast<std::int16_t>(table.FixedCount);
  return answer;
}

// The callback holds a reference to messages, so the vector must outlive the context and may be
// moved out only after the lookups.
LookupContext GatheringContext(const std::filesystem::path& home, std::vector<MessageRequest>& messages) {
  return {home, [&messages](const MessageRequest& m) { messages.push_back(m); }};
}

}  // namespace

std::string DevelopmentReducedKey(int free, int fixed, Long guarantee) {
  if (fixed + free < 6 || guarantee <= fixed) return kNoTableKeyR;
  // 30 free numbers, none fixed and guarantee 3 give R5N30F0G35.
  return "R5" + NumberField(free) + "F" + std::to_string(fixed) + "G" + std::to_string(guarantee) + "5";
}

std::string OrthogonalReducedKey(int free, int fixed, int k, int m) {
  if (fixed + free < 6 || fixed >= k) return kNoTableKeyR;
  return "O5" + NumberField(free) + "F" + std::to_string(fixed) + "G" + std::to_string(k) + std::to_string(m);
}

void SetOrthogonalGuarantee(Long orthogonalChoice, int& m, int& k, std::string& SystemTitle,
                            Long& GuaranteeOverlapLimit) {
  GuaranteeOverlapLimit = GuaranteeOverlapLimitOf(orthogonalChoice);
  SystemTitle = "Ortogonale ";
  if (orthogonalChoice < 1 || orthogonalChoice > 9) return;
  const Guarantee& g = kOrthogonalGuarantees[static_cast<std::size_t>(orthogonalChoice - 1)];
  m = g.m;
  k = g.k;
  SystemTitle += g.label;
}

DevelopmentTable LoadReducedTableForDevelopment(const SystemState& system, const LookupContext& context) {
  DevelopmentTable out;
  const NumberMarks marks = MarksOfPrediction(system.Prediction);
  int fixed = 0, free = 0;
  for (int n = 1; n <= 55; ++n) {
    if (marks[static_cast<std::size_t>(n)] == 2) ++fixed;
    if (marks[static_cast<std::size_t>(n)] == 1) ++free;
  }
  const Long choice = system.OrthogonalChoice;
  const Long guarantee = system.GuaranteeSetting;
  ReducedState state;
  state.FixedCount = static_cast<std::int16_t>(fixed);
  bool notCompatible = false;
  const auto finish = [&](std::vector<ColumnNumbers>&& columns) {
    out.columns = std::move(columns);
    // Any column at all makes the result Found, even if one of the two lookups was not compatible.
    out.status = !out.columns.empty() ? ReducedTableStatus::Found
                 : notCompatible      ? ReducedTableStatus::NotCompatible
                                      : ReducedTableStatus::NoTable;
    out.ReducedKey = state.ReducedKey;
    out.FixedCount = state.FixedCount;
    return std::move(out);
  };

  // The reduced step: with no orthogonal choice its table is the answer.
  std::vector<ColumnNumbers> reduced;
  const bool tableApplies = fixed < guarantee && fixed + free >= 6;
  // Choices above 3 skip the reduced step when a table could apply; when none can, the step still
  // runs, with the no-table key.
  if (choice <= 0 || !tableApplies || choice <= 3) {
    if (tableApplies) {
      // With an orthogonal choice, settings below 4 are raised by one for the reduced table: 2
      // looks for 3, while 4 stays 4.
      const Long g = choice <= 0 ? guarantee : guarantee < 4 ? guarantee + 1 : guarantee;
      state.ReducedKey = "R5" + NumberField(free) + "F" + std::to_string(fixed) + "G" + std::to_string(g) + "5";
    } else {
      state.ReducedKey = kNoTableKeyR;
    }
    if (LookUp(false, state, marks, context, reduced) == ReducedTableStatus::NotCompatible) notCompatible = true;
    // Without an orthogonal choice there is no orthogonal table to join.
    if (choice <= 0) return finish(std::move(reduced));
  }

  // The orthogonal step.
  int m = 0, k = 0;
  SetOrthogonalGuarantee(choice, m, k, out.SystemTitle, out.GuaranteeOverlapLimit);
  state.ReducedKey = OrthogonalReducedKey(free, fixed, k, m);
  std::vector<ColumnNumbers> columns;
  if (LookUp(true, state, marks, context, columns) == ReducedTableStatus::NotCompatible) notCompatible = true;
  columns.insert(columns.end(), reduced.begin(), reduced.end());

  // Drawn columns for the choices 1 to 3.
  const Long count = static_cast<Long>(columns.size());
  if (count <= kDrawnColumnsCeiling && choice >= 1 && k == m) {
    // A fifth of the combinations of the free numbers, cut to the room left: 10 free give 252 / 5
    // = 50.4, so 50, while 30 free give 28501 and are held to 20000 less the columns present.
    Long drawn = static_cast<Long>(std::llround(static_cast<double>(Binomial(free, 5)) / 5.0));
    drawn = std::min(drawn, kDrawnColumnsCeiling - count);
    AppendDrawnColumns(marks, drawn, columns);
  }
  return finish(std::move(columns));
}

ReducedTableAnswer CatalogueTableSource::LoadReducedTableForDevelopment(const SystemState& system) {
  std::vector<MessageRequest> messages;
  // The kvt:: prefix picks the free function; without it the name would resolve to this member.
  DevelopmentTable table = kvt::LoadReducedTableForDevelopment(system, GatheringContext(home_, messages));
  return AnswerOf(std::move(table), std::move(messages));
}

ReducedTableAnswer CatalogueTableSource::OpenReducedTable(const std::string& key, const SystemState& system) {
  std::vector<MessageRequest> messages;
  const LookupContext context = GatheringContext(home_, messages);
  const NumberMarks marks = MarksOfPrediction(system.Prediction);
  ReducedState state;
  state.ReducedKey = key;
  // The fixed count is taken from the prediction and not from the key.
  for (int n = 1; n <= 55; ++n)
    if (marks[static_cast<std::size_t>(n)] == 2) ++state.FixedCount;
  DevelopmentTable table;
  table.status = LookUp(false, state, marks, context, table.columns);
  table.ReducedKey = state.ReducedKey;
  table.FixedCount = state.FixedCount;
  return AnswerOf(std::move(table), std::move(messages));
}

}  // namespace kvt
