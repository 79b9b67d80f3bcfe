#include "app/startup.h"

#include "archive/archive_files.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/shared_tables.h"

namespace kvt {

void PrepareProgramState(ProgramState& s) {
  if (s.home.empty()) s.home = DefaultProgramHome();
  EnsureProgramFolder(s.home, DefaultsFolder());
  FillStartupTables(s.tables);
  ReadArchiveChoice(s);
  CountWorkingDraws(s);
  LettereLivello(s.tables);
  FillCombinationCountsOfFive(s.tables);
}

}  // namespace kvt
