#include "system/reduced_load.h"

#include <algorithm>
#include <string>

#include "conditions/engine/development_statistics.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "core/user_names.h"
#include "reduced/position_mapper.h"
#include "system/board_logic.h"
#include "system/item_reader.h"
#include "system/new_system.h"
#include "system/current_system.h"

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
  const MessageRequest m = TamperedTableMessage(s.reduced.ReducedKey);
  s.Message(m.style, m.caption, m.lines[0], m.lines[1], m.lines[2], m.lines[3]);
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
  // The table is read and mapped whole apart from the store: one that
  // cannot be leaves the system in memory as it was.
  if (count > kMaxPersonalReducedColumns || count > s.columns.StoreCapacity) {
    SayDamaged(s);
    return 0;
  }
  std::vector<ColumnNumbers> columns;
  try {
    ItemReader r(bytes);
    r.Number();
    r.Number();
    r.Number();
    bool star = false;
    for (int i = 0; i < kMaxSkippedItems && !star; ++i) star = r.Text() == "*";
    // A table of no column is none: every value would be the fifth of all
    // its columns, more fixed values than a column has.
    if (!star || count <= 0) throw DamagedFile{};
    columns.resize(static_cast<std::size_t>(count));
    for (auto& col : columns)
      for (std::uint8_t& v : col) v = static_cast<std::uint8_t>(r.NumberIn(0, 255));
  } catch (const DamagedFile&) {
    SayMissing(s);
    return 0;
  }
  const PositionMapOutcome outcome = MapPositionsToNumbers(columns, MarksOfPrediction(s.system.Prediction),
                                                           {FixedValueRule::SharedFifthValues, false});
  if (outcome != PositionMapOutcome::Ok) {
    if (outcome == PositionMapOutcome::Unplaced) SayMissing(s); else SayDamaged(s);
    return 0;
  }

  ColumnsState& c = s.columns;
  c.ColumnsStore.Allocate(c.StoreCapacity);
  s.system.ColumnDifferenceOn = 0;
  s.system.ColumnDifference = 0;
  s.system.ReductionPercent = 100.0f;
  c.StoredColumnCount = c.TotalColumnCount = c.FinalColumnCount = static_cast<Long>(count);
  c.ColumnsToSave = -1;
  EraseDevelopmentStatistics(s.developmentStatistics);
  c.PassedColumnCount = 0;
  s.system.ReductionFactor = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const ColumnNumbers& col = columns[i];
    c.ColumnsStore.SetColumn(static_cast<Long>(i + 1), col[0], col[1], col[2], col[3], col[4]);
  }
  s.system.SystemCostText = FormatSystemCostText(s.system.ColumnPrice, s.system.DrawsToPlay, count);
  s.hooks->SetBoardCounter(2, s.system.SystemCostText);
  s.hooks->SetBoardCounter(7, Str(guarantee));
  s.hooks->SetBoardCounter(10, "5");
  s.hooks->SetBoardCounter(3, Str(count));
  s.hooks->SetBoardCounter(5, "0");
  s.hooks->SetBoardCounter(4, "0");
  s.system.GuaranteeSetting = static_cast<Long>(guarantee);
  MarkSystemChanged(s);
  c.UnsavedColumns = -1;
  s.system.OrthogonalChoice = 0;
  s.system.ReductionFactor = FactorOfGuarantee(guarantee);
  AdoptAsNewSystem(s);
  return 1;
}

}  // namespace kvt
