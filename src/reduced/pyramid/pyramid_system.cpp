/*
 * Lays marked numbers out on the cells of a shape, finds the tables that suit them and builds the
 * chosen table's columns. Marks and cell states share the codes 0, 1 and 2, so a mark can be
 * copied straight into a cell. MarkGridNumber changes the marks, PlaceMarkedNumbers lays them out
 * and MarksFitShape compares the two splits. BuildPyramidColumns goes from key to lookup,
 * prediction, mapping and store, changing ProgramState on the way.
 */
#include "reduced/pyramid/pyramid_system.h"

#include <cmath>
#include <filesystem>

#include "core/program_state.h"
#include "core/text_file.h"
#include "reduced/ready_made.h"
#include "reduced/reduced_lookup.h"
#include "system/columns_file.h"
#include "system/current_system.h"

namespace kvt {

namespace {

// A field of a catalogue entry by its 1-based characters, read as a number
// (blanks before it skipped, 0 when there is none).
int EntryField(const std::string& entry, std::size_t first, std::size_t length) {
  // substr throws when it starts past the end, so a short entry gives 0 here. In "R5N10F0G35V01"
  // characters 4 and 5 give 10.
  if (first - 1 >= entry.size()) return 0;
  return static_cast<int>(RoundHalfEven(LeadingNumber(entry.substr(first - 1, length))));
}

// The first `count` characters of UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < text.size() && seen < count; ++seen) {
    // One lead byte, then its continuation bytes, so no character is cut in two: the degree sign
    // is two bytes but counts once.
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return text.substr(0, i);
}

std::string Trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

int CountShapeCells(const PyramidCellStates& states) {
  int n = 0;
  for (int i = 1; i <= kPyramidCells; ++i) n += states[static_cast<std::size_t>(i)] != 0;
  return n;
}

// Walks numbers and cells upwards together. With cells 1, 3 and 4 in the shape, 7 in play and 12
// fixed, 7 goes to cell 1 and 12 to cell 3, whose state becomes 2; cell 4 keeps its state.
PyramidPlacement PlaceMarkedNumbers(const PyramidCellStates& states, const NumberMarks& marks) {
  PyramidPlacement p;
  p.states = states;
  int cell = 0;
  for (int n = 1; n <= 55; ++n) {
    const std::uint8_t mark = marks[static_cast<std::size_t>(n)];
    if (mark != 1 && mark != 2) continue;
    // Steps on before testing, so a number does not land on the cell just filled; the bound is
    // tested first because cell 82 has no entry.
    do ++cell;
    while (cell <= kPyramidCells && p.states[static_cast<std::size_t>(cell)] == 0);
    if (cell > kPyramidCells) break;  // more numbers than cells
    p.states[static_cast<std::size_t>(cell)] = mark;
    p.numbers[static_cast<std::size_t>(cell)] = n;
  }
  return p;
}

// Takes the pinned cells and numbers out, lets the plain form fill the rest, then puts them back.
// With cells 1 to 3, marks on 5, 8 and 20, and 20 pinned to cell 1, cells 2 and 3 get 5 and 8. A
// number pinned twice stays in its first valid cell.
PyramidPlacement PlaceMarkedNumbers(const PyramidCellStates& states, const NumberMarks& marks,
                                    const PyramidPinnedNumbers& pinned) {
  PyramidCellStates freeCells = states;
  NumberMarks rest = marks;
  std::array<bool, 56> taken{};
  std::vector<int> kept;
  for (int cell = 1; cell <= kPyramidCells; ++cell) {
    const int n = pinned[static_cast<std::size_t>(cell)];
    if (n < 1 || n > 55 || taken[static_cast<std::size_t>(n)] || states[static_cast<std::size_t>(cell)] == 0 ||
        marks[static_cast<std::size_t>(n)] == 0)
      continue;
    taken[static_cast<std::size_t>(n)] = true;
    freeCells[static_cast<std::size_t>(cell)] = 0;
    rest[static_cast<std::size_t>(n)] = 0;
    kept.push_back(cell);
  }
  PyramidPlacement p = PlaceMarkedNumbers(freeCells, rest);
  for (int cell : kept) {
    const int n = pinned[static_cast<std::size_t>(cell)];
    // The plain form saw this cell as outside the shape, so its state has to be restored from the
    // mark.
    p.states[static_cast<std::size_t>(cell)] = marks[static_cast<std::size_t>(n)];
    p.numbers[static_cast<std::size_t>(cell)] = n;
  }
  return p;
}

bool MarkGridNumber(NumberMarks& marks, const PyramidCellStates& states, int number, GridAction& action) {
  const int shape = CountShapeCells(states);
  if (shape == 0) return false;
  int marked = 0, fixed = 0;
  for (int n = 1; n <= 55; ++n) {
    marked += marks[static_cast<std::size_t>(n)] != 0;
    fixed += marks[static_cast<std::size_t>(n)] == 2;
  }
  // Applied before the number is tested, so `action` turns to Out even for a number outside 1 to
  // 55.
  if (marked >= shape) action = GridAction::Out;
  if (number < 1 || number > 55) return true;
  std::uint8_t& m = marks[static_cast<std::size_t>(number)];
  switch (action) {
    case GridAction::Toggle: m = m == 0 ? 1 : 0; break;
    case GridAction::InPlay: m = 1; break;
    // `fixed` includes this number when it is already fixed, so with three fixed a marking on one
    // of them puts it out.
    case GridAction::FixedOrOut: m = fixed >= kPyramidMaxFixed ? 0 : 2; break;
    case GridAction::Out: m = 0; break;
    case GridAction::Fixed:
      if (fixed < kPyramidMaxFixed) m = 2;
      break;
  }
  return true;
}

bool MarksFitShape(const NumberMarks& marks, const PyramidCellStates& states) {
  int inPlay = 0, fixed = 0, cells1 = 0, cells2 = 0;
  for (int n = 1; n <= 55; ++n) {
    inPlay += marks[static_cast<std::size_t>(n)] == 1;
    fixed += marks[static_cast<std::size_t>(n)] == 2;
  }
  for (int i = 1; i <= kPyramidCells; ++i) {
    cells1 += states[static_cast<std::size_t>(i)] == 1;
    cells2 += states[static_cast<std::size_t>(i)] == 2;
  }
  return inPlay == cells1 && fixed == cells2;
}

PyramidTableItem PyramidTableItemOf(const std::string& entry) {
  PyramidTableItem item;
  item.entry = entry;
  const int hits = EntryField(entry, 9, 1);
  const int drawn = EntryField(entry, 10, 1);
  const int wins = EntryField(entry, 12, 2);
  item.columns = EntryField(entry, 15, 7);
  item.text = "Gar.di" + Str(wins) + (wins < 10 ? "  " : "") + " '" + std::to_string(hits) + "' con" + Str(drawn) +
              " N\u00b0   Col." + Str(item.columns) + std::string(15, ' ') + entry;
  // With a one-digit `wins` the 23 characters end right after the degree sign, a two-byte
  // character that a cut by bytes would miscount.
  item.description = FirstCharacters(item.text, 23);
  return item;
}

std::vector<PyramidTableItem> FittingPyramidTables(const std::vector<std::string>& catalogue, int inPlay,
                                                   int fixed) {
  std::vector<PyramidTableItem> items;
  for (const std::string& entry : catalogue) {
    if (entry.empty()) continue;
    // "R5N10F0G35V01" answers 10 in play and 0 fixed; an entry too short for a field reads 0
    // there.
    if (EntryField(entry, 4, 2) == inPlay && EntryField(entry, 7, 1) == fixed && EntryField(entry, 2, 1) == 5)
      items.push_back(PyramidTableItemOf(entry));
  }
  return items;
}

std::string PyramidNumbersText(const NumberMarks& marks) {
  int inPlay = 0, fixed = 0;
  for (int n = 1; n <= 55; ++n) {
    inPlay += marks[static_cast<std::size_t>(n)] == 1;
    fixed += marks[static_cast<std::size_t>(n)] == 2;
  }
  return Str(inPlay) + " Numeri Con" + Str(fixed) + " Fisse";
}

std::string PyramidShareCostText(Currency price, long long drawsToPlay, long long columns, long long shares,
                                 const std::string& totalCaption) {
  const auto total = MultiplyCurrency(price, columns * drawsToPlay);
  // Rules out a zero divisor for the line below. A price of 1, 20 columns, 3 draws and 8 shares
  // give 60 / 8, shown as 7,50.
  if (!total || total->ToDouble() <= 0 || shares <= 0) return totalCaption;
  return "\u20ac " + FormatFixedComma(total->ToDouble() / static_cast<double>(shares), 2);
}

PyramidBuild BuildPyramidColumns(ProgramState& s, const std::string& entry, const NumberMarks& marks) {
  // The fields are read by position and the first letter picks the lookup, so blanks in front have
  // to go.
  const std::string key = Trimmed(entry);
  s.reduced.ReducedKey = key;
  s.reduced.FixedCount = static_cast<std::int16_t>(EntryField(key, 7, 1));
  const LookupContext context = ProgramLookupContext(s);
  const ReducedLookup table =
      key.starts_with('R') ? ApriRidProgramma(s.reduced, context) : ApriRidProgramma2(s.reduced, context);
  if (table.status == ReducedTableStatus::NoTable) ShowMissingTableMessage(s, key);
  // Leaves before the developed columns are cleared and the prediction is replaced, which happens
  // below once a table with rows is there.
  if (table.status != ReducedTableStatus::Found || table.Count() < 1) return PyramidBuild::NoColumns;

  ClearDevelopedColumns(s);
  // The marks become the prediction the analyses and prints read.
  s.system.Prediction[0] = 0;
  Long fixed = 0;
  for (int n = 1; n <= 55; ++n) {
    s.system.Prediction[n] = marks[static_cast<std::size_t>(n)];
    fixed += marks[static_cast<std::size_t>(n)] == 2;
  }
  s.system.PredictionFixedCount = fixed;
  std::vector<ColumnNumbers> columns;
  // Comes after the clearing and the new prediction, so when the table does not fit, the
  // prediction already holds the marks and no columns are loaded.
  if (!MapReducedPositionsToNumbers(table, marks, key, context, columns, false)) return PyramidBuild::Tampered;
  LoadTableIntoStore(s, columns, true);
  return PyramidBuild::Built;
}

std::string NewPyramidSchemeName(const ProgramState& s) {
  std::error_code ec;
  // The lowest gap wins: with kvt0 and kvt2 there, the answer is kvt1.
  for (int n = 0;; ++n) {
    const std::string name = "kvt" + std::to_string(n);
    if (!std::filesystem::exists(s.Path("piramide\\" + name + ".psc"), ec)) return name;
  }
}

void ConfirmSchemeOverwrite(ProgramState& s) {
  // A reference, so clearing `name` below empties FormArgument itself, which is how a refusal
  // reaches the caller.
  std::string& name = s.shell.FormArgument;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(s.Path("piramide\\" + name + ".psc"), ec)) return;
  const int answer =
      s.Message(100, "Nome sistema = " + name, "", "File gia esistente     =  " + name, "Sostituire il file?");
  if (answer != 1) name.clear();
}

}  // namespace kvt
