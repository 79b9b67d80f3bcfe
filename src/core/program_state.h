// The one set of program-wide data that several windows and engines share.
// The program makes one at start-up and hands it by reference; tests make
// their own. Each concern keeps its group under the names the windows use.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <type_traits>

#include "core/file_verdicts.h"
#include "core/program_random.h"
#include "core/shell_hooks.h"
#include "core/state/archive_state.h"
#include "core/state/board_state.h"
#include "core/state/columns_store.h"
#include "core/state/conditions_state.h"
#include "core/state/crossword_state.h"
#include "core/state/development_statistics_state.h"
#include "core/state/internet_state.h"
#include "core/state/positions_state.h"
#include "core/state/reduced_state.h"
#include "core/state/filters_state.h"
#include "core/state/rules_state.h"
#include "core/state/printing_state.h"
#include "core/state/run_state.h"
#include "core/state/settings_state.h"
#include "core/state/shell_state.h"
#include "core/state/system_state.h"
#include "core/state/tables_state.h"

namespace kvt {

struct ProgramState {
  ProgramState() = default;
  // hooks may point at this object's own defaultHooks: a copy's hooks would
  // still point into the object it was copied from.
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  std::filesystem::path home;  // the program folder

  ArchiveState archive;
  ShellState shell;
  TablesState tables;
  DevelopmentStatistics developmentStatistics;
  PositionsState positions;
  ReducedState reduced;
  SystemState system;          // prediction, names, settings of the current system
  ColumnsState columns;        // the columns store and its counters
  ConditionsState conditions;  // every condition table by id
  FiltersState filters;        // filter columns and quadri
  RulesState rules;            // levels, links, points
  PrintingState printing;
  RunState run;                // run-state flags of developments and long jobs
  SettingsState settings;      // settings files, window positions, slip calibrations
  BoardState board;            // music panel, frequency sort of the board
  InternetState internet;
  CrosswordState crossword;    // the crossword scheme and what its editor counted
  ProgramRandom random;        // the windows' one random generator
  // What the readings of the user's files concluded, while the files stay
  // as they were read (kept by readers that take only `const` state).
  mutable FileVerdicts readVerdicts;

  // The windows' side; never null (a default that answers like Esc).
  ShellHooks* hooks = &defaultHooks;

  // A program path ("zemo\archivio.cna") resolved under the program folder.
  std::filesystem::path Path(std::string_view relPath) const;

  // The message box protocol: sets MessageCode to the style, shows the box
  // through the hooks and leaves the answer in MessageCode, which it returns.
  int Message(int style, std::string caption, std::string line1 = "", std::string line2 = "",
              std::string line3 = "", std::string line4 = "");

 private:
  ShellHooks defaultHooks;
};

static_assert(!std::is_copy_constructible_v<ProgramState> && !std::is_copy_assignable_v<ProgramState>);

}  // namespace kvt
