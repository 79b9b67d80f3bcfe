#include "system/reduced_load.h"

#include <algorithm>
#include <string>

#include "conditions/engine/development_statistics.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "core/user_names.h"
#include "system/board_logic.h"
#include "system/item_reader.h"

namespace kvt {

namespace {

constexpr int kMaxSkippedItems = 20000;

void SayMissing(ProgramState& s) {
  s.shell.MsgText =
      "Evidenziare nella finestra ''Pronostico''\ngli stessi valori del Ridotto che si vuole inserire.\n";
  s.shell.MsgStyle = 48;
  s.shell.MsgTitle = "Ridotto inesistente:";
  s.shell.MsgAnswer = s.hooks->ShowPlatformMessage(s.shell.MsgStyle, s.shell.MsgTitle, s.shell.MsgText);
}

void SayDamaged(ProgramState& s) {
  s.Message(114, "Ridotto manomesso:",
            "Ridotto manomesso, o valore cambiato con un numero non valido,",
            "Comunicare alla KVT-Marvendo il nome del ridotto,",
            "Ho provare a reinstallare il programma.", "Nome ridotto = " + s.reduced.ReducedKey);
}

// The store emptied with its counters at zero, as the board then shows it.
void LeaveEmptyStore(ProgramState& s) {
  ColumnsState& c = s.columns;
  c.ColumnsStore.Allocate(c.StoreCapacity);
  c.StoredColumnCount = c.TotalColumnCount = c.FinalColumnCount = c.PassedColumnCount = 0;
  c.RepresentedColumnCount = 0;
  c.ColumnsToSave = 0;
  c.UnsavedColumns = 0;
  s.system.SystemCostText = FormatSystemCostText(s.system.ColumnPrice, s.system.DrawsToPlay, 0);
  for (int i : {3, 4, 5, 8, 9}) s.hooks->SetBoardCounter(i, "0");
  s.hooks->SetBoardCounter(2, s.system.SystemCostText);
  s.hooks->SetStatusPanel(4, "Colonne finali = 0");
}

Long FactorOfGuarantee(long long g) {
  switch (g) {
    case 2: return 4;
    case 3: return 3;
    case 4: return 2;
    default: return 1;
  }
}

}  // namespace

ReducedMapOutcome MapReducedColumns(std::vector<std::array<int, 5>>& columns,
                                    const std::array<int, 56>& board) {
  std::array<int, 56> available{};
  std::array<int, 6> fixedList{};
  int fixedSeen = 0;
  for (int n = 1; n <= 55; ++n) {
    if (board[static_cast<std::size_t>(n)] > 0) available[static_cast<std::size_t>(n)] = n;
    if (board[static_cast<std::size_t>(n)] == 2 && fixedSeen < 5) fixedList[static_cast<std::size_t>(++fixedSeen)] = n;
  }
  auto rewrite = [&](int from, int to) {
    bool any = false;
    for (auto& col : columns)
      for (int& v : col)
        if (v == from) {
          v = to;
          any = true;
        }
    return any;
  };
  // Fixed values: the fifth number of every column.
  int counter = 0;
  for (int v = 1; v <= 55 && !columns.empty(); ++v) {
    const auto inFifth = std::count_if(columns.begin(), columns.end(), [v](const auto& c) { return c[4] == v; });
    if (static_cast<std::size_t>(inFifth) != columns.size()) continue;
    if (++counter > 5) return ReducedMapOutcome::Missing;
    const int fixedNumber = fixedList[static_cast<std::size_t>(counter)];
    rewrite(v, fixedNumber + 100);
    available[static_cast<std::size_t>(fixedNumber)] = 0;
  }
  // Values that are numbers of the board keep their number.
  for (int n = 1; n <= 55; ++n)
    if (available[static_cast<std::size_t>(n)] != 0 && rewrite(n, n + 100)) available[static_cast<std::size_t>(n)] = 0;
  // The others take the remaining board numbers in order of appearance.
  for (int n = 1; n <= 55; ++n) {
    if (available[static_cast<std::size_t>(n)] == 0) continue;
    int found = 0;
    for (const auto& col : columns) {
      for (int v : col)
        if (v >= 1 && v <= 55) {
          found = v;
          break;
        }
      if (found) break;
    }
    if (found) rewrite(found, n + 100);
    available[static_cast<std::size_t>(n)] = 0;
  }
  ReducedMapOutcome outcome = ReducedMapOutcome::Ok;
  for (auto& col : columns)
    for (int& v : col) {
      v -= 100;
      if (v < 0) return ReducedMapOutcome::Missing;
      if ((v == 0 || v > 55) && outcome == ReducedMapOutcome::Ok) outcome = ReducedMapOutcome::Damaged;
    }
  if (outcome != ReducedMapOutcome::Ok) return outcome;
  for (auto& col : columns) std::sort(col.begin(), col.end());
  return ReducedMapOutcome::Ok;
}

int LoadPersonalReducedSystem(ProgramState& s) {
  const std::string& name = s.reduced.ReducedKey;
  std::string bytes;
  if (!IsValidUserFileName(name) || !ReadWholeFile(s.Path("ridotti\\" + name), bytes)) {
    SayMissing(s);
    return 0;
  }
  const PredictionCounts board = CountPrediction(s.system);
  long long count = 0, guarantee = 0;
  // First pass: the table must fit the board before anything changes.
  try {
    ItemReader r(bytes);
    count = r.Number();
    const long long inPlay = r.Number();
    const long long fixed = r.Number();
    guarantee = r.Number();
    if (inPlay != board.inPlay || fixed != s.system.PredictionFixedCount) throw DamagedFile{};
  } catch (const DamagedFile&) {
    SayMissing(s);
    return 0;
  }
  ColumnsState& c = s.columns;
  c.ColumnsStore.Allocate(c.StoreCapacity);
  s.system.SystemCostText = FormatSystemCostText(s.system.ColumnPrice, s.system.DrawsToPlay, count);
  s.hooks->SetBoardCounter(2, s.system.SystemCostText);
  s.system.ColumnDifferenceOn = 0;
  s.system.ColumnDifference = 0;
  s.system.ReductionPercent = 100.0f;
  if (count > kMaxPersonalReducedColumns || count > c.StoreCapacity) {
    LeaveEmptyStore(s);
    SayDamaged(s);
    return 0;
  }
  std::vector<std::array<int, 5>> columns;
  try {
    ItemReader r(bytes);
    r.Number();
    r.Number();
    r.Number();
    bool star = false;
    for (int i = 0; i < kMaxSkippedItems && !star; ++i) star = r.Text() == "*";
    if (!star || count < 0) throw DamagedFile{};
    columns.resize(static_cast<std::size_t>(count));
    for (auto& col : columns)
      for (int& v : col) v = static_cast<int>(r.NumberIn(0, 255));
  } catch (const DamagedFile&) {
    LeaveEmptyStore(s);
    SayMissing(s);
    return 0;
  }
  c.StoredColumnCount = c.TotalColumnCount = c.FinalColumnCount = static_cast<Long>(count);
  c.ColumnsToSave = -1;
  EraseDevelopmentStatistics(s.developmentStatistics);
  c.PassedColumnCount = 0;
  s.system.ReductionFactor = 0;

  std::array<int, 56> prediction{};
  for (int n = 1; n <= 55; ++n) prediction[static_cast<std::size_t>(n)] = s.system.Prediction[n];
  const ReducedMapOutcome outcome = MapReducedColumns(columns, prediction);
  if (outcome != ReducedMapOutcome::Ok) {
    LeaveEmptyStore(s);
    if (outcome == ReducedMapOutcome::Missing) SayMissing(s); else SayDamaged(s);
    return 0;
  }
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const auto& col = columns[i];
    c.ColumnsStore.SetColumn(static_cast<Long>(i + 1), static_cast<std::uint8_t>(col[0]),
                             static_cast<std::uint8_t>(col[1]), static_cast<std::uint8_t>(col[2]),
                             static_cast<std::uint8_t>(col[3]), static_cast<std::uint8_t>(col[4]));
  }
  s.system.SystemCostText = FormatSystemCostText(s.system.ColumnPrice, s.system.DrawsToPlay, count);
  s.hooks->SetBoardCounter(2, s.system.SystemCostText);
  s.hooks->SetBoardCounter(7, Str(guarantee));
  s.hooks->SetBoardCounter(10, "5");
  s.hooks->SetBoardCounter(3, Str(count));
  s.hooks->SetBoardCounter(5, "0");
  s.hooks->SetBoardCounter(4, "0");
  s.system.GuaranteeSetting = static_cast<Long>(guarantee);
  s.system.SystemModified = 1;
  c.UnsavedColumns = -1;
  s.system.OrthogonalChoice = 0;
  s.system.ReductionFactor = FactorOfGuarantee(guarantee);
  return 1;
}

}  // namespace kvt
