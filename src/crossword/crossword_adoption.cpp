#include "crossword/crossword_adoption.h"

#include "core/program_state.h"
#include "core/settings_files.h"
#include "core/user_names.h"
#include "core/text_file.h"
#include "printing/shares.h"
#include "system/columns_file.h"
#include "system/new_system.h"
#include "system/current_system.h"

namespace kvt {

void FinishCrosswordDevelopment(ProgramState& s, const CrosswordFinishInput& in, const CrosswordBoardEffects& fx) {
  ColumnsState& c = s.columns;
  SystemState& sys = s.system;
  s.run.DevelopmentRunning = 0;
  auto showStored = [&] {
    if (fx.showStoredCount) fx.showStoredCount(Str(c.StoredColumnCount));
  };
  if (in.runAtOnce) {
    sys.Prediction = in.savedPrediction;
    c.TotalColumnCount = c.FinalColumnCount = c.PassedColumnCount = c.StoredColumnCount;
    c.ColumnsToSave = -1;
    s.crossword.CrosswordChanged = 0;
    return;
  }
  if (in.stopped) {
    sys.Prediction = in.savedPrediction;
    MarkSystemChanged(s);
    ClearDevelopedColumns(s);
    s.hooks->RefreshPredictionBoard();
    s.hooks->SetBoardCounter(3, "0");
    s.hooks->SetBoardCounter(2, "0");
    s.hooks->SetStatusPanel(4, "Colonne finali = 0");
    showStored();
    return;
  }
  // Adopted: the numbers played plain in some line system are the prediction.
  for (int n = 1; n <= 55; ++n) sys.Prediction[n] = in.played[static_cast<std::size_t>(n)] == 1 ? 1 : 0;
  sys.PredictionFixedCount = 0;
  sys.OrthogonalChoice = 0;
  sys.GuaranteeSetting = 5;
  sys.ReductionFactor = 1;
  const Long developed = c.StoredColumnCount;
  c.TotalColumnCount = c.FinalColumnCount = c.PassedColumnCount = developed;
  sys.SystemTitle = "Sistema Cruciverba";
  c.ColumnsToSave = -1;
  // Named after the crossword; the board shows the crossword's counters.
  AdoptAsNewSystem(s, s.crossword.CrosswordName);
  s.hooks->SetBoardCounter(3, Str(developed));
  s.hooks->SetBoardCounter(4, Str(developed));
  s.hooks->SetStatusPanel(4, "Colonne finali = " + Str(developed));
  s.hooks->SetBoardCounter(7, "4");
  s.hooks->SetBoardCounter(10, "4");
  showStored();
  MarkSystemChanged(s);
  // A saved system of the same name is replaced only on "Sì"; on "No" its
  // pair stays as it is and the adopted system, unsaved, takes a free name,
  // so that no later save writes over it either.
  bool save = sys.SaveColumnsWithSystem != 0;
  if (save && IsValidUserFileName(sys.CurrentSystemName) &&
      std::filesystem::exists(s.Path("kvt\\" + sys.CurrentSystemName + ".sse"))) {
    // The question says what goes: the saved system and its columns.
    const std::string& name = sys.CurrentSystemName;
    const Long savedColumns = SavedColumnCount(s, name).value_or(0);
    const int answer = s.Message(103, "Nome sistema = " + name + ".cna",
                                 "Esiste gia il sistema salvato ''" + name + "'' con " +
                                     std::to_string(savedColumns) + " colonne:",
                                 "le " + std::to_string(developed) + " colonne del cruciverba lo sostituiscono.",
                                 "Sostituire il sistema salvato?");
    if (answer % 10 != 1) {
      save = false;
      TakeNewSystemName(s);
    }
  }
  // The recompute reads the columns back from the files the save writes: a
  // save that failed (the user was told) leaves no recompute to prepare, or
  // it would read another system's columns file of that name.
  if (save && SaveCurrentSystem(s)) {
    sys.RecomputeRequest = 1;
    if (fx.lockForRecompute) fx.lockForRecompute(true);
    c.RecomputeSourceCount = developed;
  } else if (sys.SaveColumnsWithSystem == 0) {
    // The columns stay the current system's: the counters keep agreeing
    // with the store.
    s.Message(113, "Ricalcolo non possibile:", "Per poter procedere al Ricalcolo, si devono salvare le colonne",
              "che genera il Cruciverba. Per salvare le colonne:",
              "Selezionare la casella: ''Salva le colonne insieme al sistema'':",
              "Che si trova nella finestra: ''Imposta Sistema''");
  }
  FormatSystemCost(sys, developed < 1 ? c.PassedColumnCount : developed);
  s.hooks->SetBoardCounter(2, sys.SystemCostText);
}

void UndoStoppedCrosswordRun(ProgramState& s, const CrosswordBoardEffects& fx) {
  s.columns.ColumnsToSave = 0;
  s.crossword.CrosswordChanged = 1;
  s.system.RecomputeRequest = 0;
  if (fx.lockForRecompute) fx.lockForRecompute(false);
  s.crossword.CrosswordGuarantees[6] = 0;
}

}  // namespace kvt
