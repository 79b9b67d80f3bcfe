/*
 * Turns a table key into one set of position marks per row, ready to be mapped onto a prediction.
 * A lookup offers the key to a list of dispatchers, and the first that knows it fills the row list
 * in ReducedState, which counts from 1. The rows are then shifted behind the fixed numbers, read
 * into bit marks and released, so the list is large only while a lookup runs. The orthogonal
 * lookup falls back on the reduced one under an "R" key. Both write to the ReducedState they are
 * given, so two lookups must not share one at the same time.
 */
#include "reduced/reduced_lookup.h"

#include "core/program_state.h"
#include "reduced/catalogue/dispatch.h"
#include "reduced/table_file.h"

namespace kvt {

namespace {

// The numeric value of a 2-character field: its leading digits, blanks
// ignored; 0 when there are none.
int FieldValue(const std::string& row, std::size_t at) {
  int value = 0;
  // The second bound lets a row end in a one-character field: "1 2 3 4 5" has nine characters and
  // its last field, at offset 8, still reads 5.
  for (std::size_t i = at; i < at + 2 && i < row.size(); ++i) {
    const char c = row[i];
    if (c == ' ') continue;
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

void AppendField(std::string& row, int p) {
  // A position beyond two digits cannot be a field: it is written as the
  // empty position, which ends the row's marks.
  std::string digits = p <= 99 ? std::to_string(p) : "0";
  // The blank keeps each field two characters wide, so that field i starts at offset 2 * i: 7
  // becomes "7 ".
  if (digits.size() < 2) digits += ' ';
  row += digits;
}

MessageRequest NotCompatibleMessage(bool orthogonal) {
  MessageRequest m;
  m.style = 113;
  m.caption = "Ridotto non compatibile:";
  m.lines[1] = orthogonal ? "Ridotto non compatibile " : "Ridotto non compatibile al";
  m.lines[2] = orthogonal ? "al pronostico inserito!" : "pronostico inserito!";
  return m;
}

using DispatcherFn = bool (*)(std::string&, std::int32_t&, std::vector<std::string>&, const TableFileLoader&);

// Asks the dispatchers in order; the rows of the first that knows the key.
// Returns false when none does.
bool Dispatch(std::initializer_list<DispatcherFn> dispatchers, const std::string& askedKey, ReducedState& state,
              const LookupContext& context, std::int32_t& count) {
  // One entry more than the limit, because entry 0 is not used. The refill also empties rows
  // written by an earlier lookup.
  state.ReducedTableRows.assign(static_cast<std::size_t>(kMaxTableRows) + 1, std::string());
  // The loader works on ReducedKey itself, not on the dispatcher's copy, so the file reader
  // completes or cuts the caller's key in place.
  const TableFileLoader loader = [&](std::vector<std::string>& rows, std::int32_t& n) {
    // A cut or damaged file is refused whole, and named as a tampered table.
    if (LoadTableFile(context.home, state.ReducedKey, rows, n, context.checkCatalogueCounts) ==
            TableFileRead::Damaged &&
        context.show)
      context.show(TamperedTableMessage(state.ReducedKey));
  };
  for (const DispatcherFn find : dispatchers) {
    // A fresh copy for each dispatcher: the parameter is a reference, and a change made by one
    // must not reach the next.
    std::string key = askedKey;
    if (find(key, count, state.ReducedTableRows, loader)) return true;
  }
  return false;
}

// Steps shared by both lookups once a dispatcher answered: the fixed
// positions, the marks, the release of the row list.
ReducedLookup FinishLookup(ReducedState& state, const LookupContext& context, std::int32_t count,
                           bool orthogonal) {
  ReducedLookup out;
  std::vector<std::string>& rows = state.ReducedTableRows;
  // A dispatcher can know the key and still bring no rows, as when its file is refused and the
  // count stays 0. The answer is then the default NoTable.
  if (count < 1 || count > kMaxTableRows || static_cast<std::size_t>(count) >= rows.size()) {
    // Swapping with an empty list gives the memory back, where clear() would keep room for 120001
    // strings.
    std::vector<std::string>().swap(rows);
    return out;
  }
  if (state.FixedCount >= 1) {
    // A row has five fields, so five fixed numbers fill it and a sixth has no place.
    if (state.FixedCount > 5) {
      if (context.show) context.show(NotCompatibleMessage(orthogonal));
      std::vector<std::string>().swap(rows);
      out.status = ReducedTableStatus::NotCompatible;
      return out;
    }
    for (std::int32_t r = 1; r <= count; ++r)
      rows[static_cast<std::size_t>(r)] = ShiftRowByFixedNumbers(rows[static_cast<std::size_t>(r)], state.FixedCount);
  }
  out.marks = MarkReducedPositions(rows, count);
  out.status = ReducedTableStatus::Found;
  std::vector<std::string>().swap(rows);
  return out;
}

}  // namespace

// The message function keeps a reference to `s`, so the context must not outlive the program
// state.
LookupContext ProgramLookupContext(ProgramState& s) {
  return {s.home, [&s](const MessageRequest& m) {
            s.Message(m.style, m.caption, m.lines[0], m.lines[1], m.lines[2], m.lines[3]);
          }};
}

std::vector<RowMarks> MarkReducedPositions(const std::vector<std::string>& rows, std::int32_t count) {
  // Entries start at 0 and number `count` even when marking stops early; a negative count gives an
  // empty list.
  std::vector<RowMarks> marks(static_cast<std::size_t>(std::max(count, 0)), 0);
  for (std::int32_t r = 1; r <= count && static_cast<std::size_t>(r) < rows.size(); ++r) {
    const std::string& row = rows[static_cast<std::size_t>(r)];
    RowMarks m = 0;
    for (std::size_t at = 0; at < row.size(); at += 2) {
      const int p = FieldValue(row, at);
      if (p < 1 || p > 55) {
        marks[static_cast<std::size_t>(r - 1)] = m;
        return marks;
      }
      // Bit p stands for position p, bit 0 staying unused: positions 1 and 3 give 2 + 8 = 10.
      m |= RowMarks{1} << p;
    }
    marks[static_cast<std::size_t>(r - 1)] = m;
  }
  return marks;
}

std::string ShiftRowByFixedNumbers(const std::string& row, int fixedCount) {
  std::string shifted;
  shifted.reserve(10);
  // With two fixed numbers, "1 3 5 7 9 " becomes "1 2 3 5 7 ": the prefix 1 and 2, then 1, 3 and 5
  // raised by 2. A missing field gives 0 + 2, which repeats a fixed position and adds no new mark.
  for (int i = 1; i <= fixedCount; ++i) AppendField(shifted, i);
  for (int i = 0; i < 5 - fixedCount; ++i) {
    const std::size_t at = static_cast<std::size_t>(2 * i);
    AppendField(shifted, (at < row.size() ? FieldValue(row, at) : 0) + fixedCount);
  }
  return shifted;
}

ReducedLookup ApriRidProgramma(ReducedState& state, const LookupContext& context) {
  std::string asked = state.ReducedKey.substr(0, 13);
  // The suffix goes on the copy only, unlike in ApriRidProgramma2.
  if (asked.size() <= 10) asked += "V01";
  if (state.ReducedKey.empty()) return {};
  std::int32_t count = 0;
  if (!Dispatch({FindTableR5, FindTableR4, FindTableR3, FindTableW2, FindTableSingle}, asked, state, context,
                count)) {
    std::vector<std::string>().swap(state.ReducedTableRows);
    return {};
  }
  return FinishLookup(state, context, count, false);
}

ReducedLookup ApriRidProgramma2(ReducedState& state, const LookupContext& context) {
  if (state.ReducedKey.size() <= 10) state.ReducedKey += "V01";
  const std::string asked = state.ReducedKey.substr(0, 13);
  std::int32_t count = 0;
  if (!Dispatch({FindTableO5, FindTableO4, FindTableO3}, asked, state, context, count)) {
    // Only the first letter changes. The key has at least the three characters "V01" by now, so
    // substr(1) is in range.
    state.ReducedKey = "R" + state.ReducedKey.substr(1);
    return ApriRidProgramma(state, context);
  }
  return FinishLookup(state, context, count, true);
}

ReducedLookup ApriRidProgramma(ProgramState& s) { return ApriRidProgramma(s.reduced, ProgramLookupContext(s)); }
ReducedLookup ApriRidProgramma2(ProgramState& s) { return ApriRidProgramma2(s.reduced, ProgramLookupContext(s)); }

bool MapReducedPositionsToNumbers(const ReducedLookup& table, const NumberMarks& prediction,
                                  const std::string& reducedKey, const LookupContext& context,
                                  std::vector<ColumnNumbers>& columns, bool singleRow) {
  columns = CompactRowMarks(table.marks);
  PositionMapOptions options;
  options.singleRowTakesSmallest = singleRow;
  // Only a found table that fails to map is reported here; the lookup has already dealt with the
  // other answers.
  if (table.status == ReducedTableStatus::Found &&
      MapPositionsToNumbers(columns, prediction, options) == PositionMapOutcome::Ok)
    return true;
  if (table.status == ReducedTableStatus::Found && context.show) context.show(TamperedTableMessage(reducedKey));
  columns.clear();
  return false;
}

}  // namespace kvt
