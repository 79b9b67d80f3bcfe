#include "system/columns_text.h"

#include <algorithm>

#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "system/columns_file.h"
#include "system/current_system.h"

namespace kvt {

namespace {

void TooManyColumns(ProgramState& s) {
  s.Message(113, "Troppe Colonne:", "", "Max Colonne = " + Str(s.columns.StoreCapacity));
}

void NotSuitable(ProgramState& s, const char* why) {
  s.Message(113, "Sistema non Idoneo:", "", "Le colonne memorizzate non sono valide:", why,
            "Le colonne non possono essere caricate.");
}

// The lines of a text as Line Input gives them: CR LF, LF or CR end a line;
// a last line without its end counts.
template <class Visit>
void ForEachLine(std::string_view bytes, Visit&& visit) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t e = at;
    while (e < bytes.size() && bytes[e] != '\r' && bytes[e] != '\n') ++e;
    if (!visit(bytes.substr(at, e - at))) return;
    if (e < bytes.size() && bytes[e] == '\r') ++e;
    if (e < bytes.size() && bytes[e] == '\n') ++e;
    at = e;
  }
}

}  // namespace

namespace {

// Rows first..last of the store as the export writes them.
void AppendColumnsTextLines(std::string& out, const ColumnMatrix& store, Long first, Long last) {
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(std::max<Long>(last - first + 1, 0)) * 17);
  char* p = out.data() + at;
  for (Long c = first; c <= last; ++c) {
    for (int k = 1; k <= 5; ++k) {
      const unsigned n = store(c, k);
      *p++ = static_cast<char>('0' + n / 10 % 10);
      *p++ = static_cast<char>('0' + n % 10);
      *p++ = ' ';
    }
    *p++ = '\r';
    *p++ = '\n';
  }
}

}  // namespace

std::string ColumnsTextBytes(const ColumnMatrix& store, Long count) {
  std::string out;
  AppendColumnsTextLines(out, store, 1, count);
  return out;
}

bool ExportColumnsText(ProgramState& s, const std::filesystem::path& path) {
  ColumnsState& c = s.columns;
  // A full store may leave further columns in the overflow file.
  if (c.StoredColumnCount >= c.StoreCapacity) {
    TooManyColumns(s);
    return false;
  }
  const Long count = std::max<Long>(0, std::min(c.StoredColumnCount, c.ColumnsStore.Capacity()));
  const std::string name = path.filename().string();
  ColumnsProgress begin;
  begin.caption = "Salva " + name;
  begin.description = "Salvataggio colonne su file di testo \n" + name + "\n ATTENDI";
  begin.total = std::to_string(count);
  const ColumnsProgressFn shown = SaveProgressOfHooks(s);
  WriteResult r = WriteResult::Ok;
  bool cancelled = false;
  {
    // The progress window as a save shows it; its "Annulla" keeps the file
    // there was.
    SaveProgressScope progressWindow(s, shown, begin);
    ReplacingFile file(path);
    constexpr Long kLinesPerStep = 1000;
    std::string chunk;
    for (Long first = 1; file.IsOpen() && first <= count; first += kLinesPerStep) {
      const Long last = std::min(count, first + kLinesPerStep - 1);
      chunk.clear();
      AppendColumnsTextLines(chunk, c.ColumnsStore, first, last);
      if (!file.Write(chunk)) break;
      ColumnsProgress step;
      step.done = std::to_string(last);
      shown(step);
      if (c.LoadSaveContinue == 0) {
        cancelled = true;
        break;
      }
    }
    // "Annulla" is heard until the rename, the file whole and on disk.
    if (!cancelled && file.IsOpen() && file.Prepare() == WriteResult::Ok && !SaveGoesOnToCommit(s, shown))
      cancelled = true;
    if (!cancelled) r = file.IsOpen() || file.Status() == WriteResult::Ok ? file.Commit() : file.Status();
  }
  if (cancelled) {
    ReportSaveCancelled(s, "Il file " + name);
    return false;
  }
  if (r == WriteResult::Ok) return true;
  const std::string file = "il file " + name + " non è stato scritto.";
  if (r == WriteResult::DiskFull)
    s.Message(113, "Disco pieno:", "Spazio sul disco esaurito,", file);
  else
    s.Message(113, "Errore:", "Impossibile salvare le colonne,", file);
  return false;
}

bool ReadTextColumnsLine(std::string_view line, std::uint8_t numbers[5], int& count, bool& outOfRange) {
  count = 0;
  outOfRange = false;
  // Trimmed of blanks, so that a digit at the end reads alone.
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
  std::size_t i = 0;
  while (i < line.size() && count < 5) {
    if (!digit(line[i])) {
      ++i;
      continue;
    }
    int value = line[i] - '0';
    if (i + 1 < line.size() && digit(line[i + 1])) value = value * 10 + (line[i + 1] - '0');
    i += 2;
    if (value < 1 || value > 55) {
      outOfRange = true;
      return false;
    }
    numbers[count++] = static_cast<std::uint8_t>(value);
  }
  return true;
}

TextImportRead ReadTextColumns(const std::filesystem::path& path, ColumnMatrix& store, Long stored,
                               Long capacity) {
  TextImportRead result;
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return result;
  long long lines = 0;
  ForEachLine(bytes, [&](std::string_view) {
    ++lines;
    return true;
  });
  if (stored + lines > capacity - 2 || stored + lines > store.Capacity()) {
    result.status = TextImportStatus::TooMany;
    return result;
  }
  result.status = TextImportStatus::Ok;
  Long row = stored;
  ForEachLine(bytes, [&](std::string_view line) {
    std::uint8_t n[5];
    int count = 0;
    bool outOfRange = false;
    if (!ReadTextColumnsLine(line, n, count, outOfRange)) {
      result.status = TextImportStatus::OutOfRange;
      return false;
    }
    for (int k = 0; k < count; ++k) result.numbers |= 1ull << n[k];
    if (count < 5) return true;  // no column, its numbers still in play
    std::sort(n, n + 5);
    for (int k = 1; k < 5; ++k) {
      if (n[k] == n[k - 1]) {
        result.status = TextImportStatus::EqualNumbers;
        return false;
      }
    }
    store.SetColumn(++row, n[0], n[1], n[2], n[3], n[4]);
    return true;
  });
  if (result.status == TextImportStatus::Ok) result.columns = row - stored;
  return result;
}

bool FinishTextImport(ProgramState& s, const TextImportRead& read) {
  ColumnsState& c = s.columns;
  SystemState& sys = s.system;
  bool adopted = false;
  switch (read.status) {
    case TextImportStatus::TooMany: TooManyColumns(s); break;
    case TextImportStatus::OutOfRange: NotSuitable(s, "(qualche numero e superiore a 55)"); break;
    case TextImportStatus::EqualNumbers: NotSuitable(s, "(qualche numero e uguale nel valore)"); break;
    case TextImportStatus::Unreadable: break;  // the store and its counters stay as they were
    case TextImportStatus::Ok: {
      const Long total = c.StoredColumnCount + read.columns;
      c.StoredColumnCount = c.FinalColumnCount = c.TotalColumnCount = c.PassedColumnCount = total;
      c.RecomputeSourceCount = total;
      sys.GuaranteeSetting = 5;
      // The numbers read are in play, a fixed one too.
      for (int n = 1; n <= 55; ++n)
        if (read.numbers & (1ull << n)) sys.Prediction[n] = 1;
      Long fixed = 0;
      for (int n = 1; n <= 55; ++n) fixed += sys.Prediction[n] == 2 ? 1 : 0;
      sys.PredictionFixedCount = fixed;
      c.ColumnsToSave = -1;
      // Changed until saved: a save that fails leaves it to ask before it goes.
      MarkSystemChanged(s);
      // The next development re-filters these columns, read back from the
      // files this save writes: after a failed save (the user was told) it
      // would read an older columns file of that name.
      sys.RecomputeRequest = SaveCurrentSystem(s) ? 1 : 0;
      s.hooks->RefreshPredictionBoard();
      EnableColumnCommands(s);
      adopted = true;
      break;
    }
  }
  c.ProgressFormBusy = 0;
  sys.DevelopmentDone = -1;
  return adopted;
}

}  // namespace kvt
