#include "conditions/engine/run_utilities.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/program_state.h"
#include "core/text_file.h"
#include "core/safe_file.h"
#include "system/current_system.h"

namespace kvt {

std::uint64_t ShuffleGenerator::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void ShuffleStoredColumns(std::span<ColumnNumbers> store, std::int32_t storedColumnCount) {
  if (storedColumnCount < 1 || storedColumnCount > kShuffleColumnLimit) return;
  if (store.size() <= static_cast<std::size_t>(storedColumnCount)) return;
  ShuffleGenerator generator;
  const auto count = static_cast<std::uint32_t>(storedColumnCount);
  for (int pass = 0; pass < 3; ++pass) {
    for (std::uint32_t j = 1; j <= count; ++j) {
      const std::uint32_t i = generator.Below(count) + 1;
      std::swap(store[j], store[i]);
    }
  }
}

void ShuffleStoredColumns(ColumnMatrix& store, std::int32_t storedColumnCount) {
  if (storedColumnCount < 1 || storedColumnCount > kShuffleColumnLimit) return;
  if (!store.IsAllocated() || store.Capacity() < storedColumnCount) return;
  ShuffleGenerator generator;
  const auto count = static_cast<std::uint32_t>(storedColumnCount);
  for (int pass = 0; pass < 3; ++pass) {
    for (std::uint32_t j = 1; j <= count; ++j) {
      const std::uint32_t i = generator.Below(count) + 1;
      for (int k = 1; k <= 5; ++k)
        std::swap(store(static_cast<Long>(j), k), store(static_cast<Long>(i), k));
    }
  }
}

void ShuffleStoredColumns(ProgramState& state) {
  ShuffleStoredColumns(state.columns.ColumnsStore, state.columns.StoredColumnCount);
}

void ListExtraValues(const Bounded<std::int16_t, 0, 10>& EuroNumberChoice, std::string& text,
                     std::int32_t& chosen) {
  for (int v = 1; v <= 10; ++v) {
    if (EuroNumberChoice[v] != 1) continue;
    chosen = 1;
    text += Str(v);
    text += ",";
  }
}

std::string DistributionTitle() { return "Distribuzione del sistema in corso:"; }

int AskMissingLevel(ProgramState& state) {
  return state.Message(102, "Recupero Senza Livello:",
                       "Si e inserito un recupero (Casella Rossa), ma si e",
                       "dimenticato di inserire un livello, se non si inserisce un",
                       "livello la condizione verra processata come se fosse stata",
                       "inserita normalmente (di Colore blu). Inserire il Livello?");
}

void DeleteChosenFile(ProgramState& state) {
  const std::string& name = state.shell.ChosenFileName;
  if (name.empty()) return;
  std::error_code ec;
  const std::filesystem::path path(name);
  // Only a file: a folder picked by mistake is left alone.
  const auto status = std::filesystem::symlink_status(path, ec);
  if (ec || std::filesystem::is_directory(status)) return;
  (void)RemoveProgramFile(state.home, path);  // a file left in place loses nothing
}

void MarkConditionsChanged(ProgramState& s) {
  MarkColumnsOutOfDate(s, s.system.RecalcMode == 1 && s.system.ImmediateRecount == 1);
  s.hooks->RefreshConditionBoard();
}

void WarnSystemNotDeveloped(ProgramState& s) {
  ShellState& sh = s.shell;
  sh.MsgText = "Per poter avere queste statistiche, Bisogna selezionare\n"
               "la caselle (Visualizza finestra condizioni sul sistema.)\n"
               "o Spuntare la casella (Calcolo immediato) Che si trovano nella\n"
               "finestra (Imposta sistema) e mandare poi il programma allo sviluppo.";
  sh.MsgStyle = kInformationOkStyle;
  sh.MsgTitle = kSystemNotDevelopedTitle;
  sh.MsgAnswer = s.hooks->ShowPlatformMessage(sh.MsgStyle, sh.MsgTitle, sh.MsgText);
}

}  // namespace kvt
