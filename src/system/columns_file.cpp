#include "system/columns_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "archive/line_source.h"
#include "core/program_state.h"
#include "conditions/engine/development_statistics.h"
#include "core/safe_file.h"
#include "system/item_reader.h"
#include "system/current_system.h"

namespace kvt {

namespace {

constexpr long long kLinesPerStep = 1000;

// The 3-character field of a number in a columns file line: a blank, then
// the digits left-aligned ("·7·", "·12"); longer numbers are cut as a
// 3-character field would cut them.
struct FieldTable {
  char f[256][3];
  FieldTable() {
    for (int n = 0; n < 256; ++n) {
      std::string t = " " + std::to_string(n) + "  ";
      std::memcpy(f[n], t.data(), 3);
    }
  }
};
const FieldTable& Fields() {
  static const FieldTable table;
  return table;
}

}  // namespace

void ShowSystemDamagedMessage(ProgramState& s, const std::string& name) {
  const std::string& system = name.empty() ? s.system.CurrentSystemName : name;
  s.Message(113, "Avviso:", "Il sistema ( " + system + ".cna ) Non esiste o e stato manomesso!",
            "Questo potrebbe succedere anche scaricando un aggiornamento",
            "del programma, Può darsi che nell'aggiornamento",
            "sia stata aggiunta qualche altra condizione.");
}

bool ReadColumnsFileNumber(const char*& p, const char* end, std::uint8_t& out) {
  while (p < end && (*p == ' ' || *p == '\t' || *p == ',' || *p == '\r' || *p == '\n')) ++p;
  if (p >= end || *p < '0' || *p > '9') return false;
  unsigned v = 0;
  int digits = 0;
  while (p < end && *p >= '0' && *p <= '9') {
    v = v * 10 + static_cast<unsigned>(*p - '0');
    if (++digits > 3) return false;
    ++p;
  }
  if (p < end && !(*p == ' ' || *p == '\t' || *p == ',' || *p == '\r' || *p == '\n')) return false;
  if (v < 1 || v > 55) return false;
  out = static_cast<std::uint8_t>(v);
  return true;
}

namespace {

bool IsColumnsFileSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }

// A column is five different numbers in ascending order; a hand-edited
// line with a repeat or out of order is damage, as in the other readers.
bool IsAscendingColumn(const ColumnNumbers& column) {
  for (std::size_t k = 1; k < column.size(); ++k)
    if (column[k] <= column[k - 1]) return false;
  return true;
}

}  // namespace

bool ReadColumnsFileColumn(const char*& p, const char* end, ColumnNumbers& out) {
  for (std::uint8_t& n : out)
    if (!ReadColumnsFileNumber(p, end, n)) return false;
  return IsAscendingColumn(out);
}

bool OnlyColumnsFileSeparatorsLeft(const char* p, const char* end) {
  while (p < end && IsColumnsFileSeparator(*p)) ++p;
  return p == end;
}

void AppendColumnsFileLine(std::string& out, const ColumnNumbers& column) {
  for (std::uint8_t n : column) out.append(Fields().f[n], 3);
  out += "\r\n";
}

namespace {

// One overflow line of a columns file: its text with the leading blanks
// removed, running to the end of the line (or a comma), which must hold the
// five numbers of a column. Moves p past the line's end. False when the line
// is missing or is not a column.
bool NextOverflowLine(const char*& p, const char* end, std::string_view& text) {
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  if (p >= end) return false;
  const char* lineEnd = p;
  while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n') ++lineEnd;
  const char* fieldEnd = std::find(p, lineEnd, ',');
  text = std::string_view(p, static_cast<std::size_t>(fieldEnd - p));
  const char* q = p;
  ColumnNumbers column{};
  for (std::uint8_t& n : column)
    if (!ReadColumnsFileNumber(q, fieldEnd, n)) return false;
  if (!IsAscendingColumn(column)) return false;
  while (q < fieldEnd && (*q == ' ' || *q == '\t')) ++q;
  // A comma would end the field inside the column: such a line is no column.
  if (q != fieldEnd || fieldEnd != lineEnd) return false;
  p = lineEnd;
  if (p < end && *p == '\r') ++p;
  if (p < end && *p == '\n') ++p;
  return true;
}

void ZeroCounters(ColumnsState& c) {
  c.StoredColumnCount = 0;
  c.TotalColumnCount = 0;
  c.ColumnsToSave = 0;
  c.FinalColumnCount = 0;
  c.PassedColumnCount = 0;
}

}  // namespace

std::string ColumnsFileRelPath(const ProgramState& s) {
  return "kvt\\" + s.system.CurrentSystemName + ".cna";
}

void DisableColumnCommands(ProgramState& s) { s.hooks->DisableColumnCommands(); }

void EnableColumnCommands(ProgramState& s) {
  if (s.columns.StoredColumnCount < 1) return;
  s.hooks->EnableColumnCommands();
}

bool ReadColumnNumberCounts(const std::filesystem::path& path, Long total, std::array<Long, 56>& counts,
                            const std::function<void(Long)>& progress) {
  counts.fill(0);
  LineSource in(path);
  bool ok = in.IsOpen();
  std::string_view line;
  Long sinceProgress = 0;
  for (Long i = 1; ok && i <= total && in.Next(line); ++i) {
    const char* p = line.data();
    const char* end = p + line.size();
    for (int k = 0; k < 5 && ok; ++k) {
      std::uint8_t n = 0;
      ok = ReadColumnsFileNumber(p, end, n);
      if (ok) ++counts[n];
    }
    if (++sinceProgress > 100) {
      if (progress) progress(i);
      sinceProgress = 0;
    }
  }
  return ok && !in.Failed();
}

void EmptyOverflowFile(ProgramState& s) {
  // Only after a failed load, whose counts are zero: nothing reads what a
  // failed emptying leaves.
  (void)WriteFileReplacing(s.Path(kOverflowFileRelPath), std::string_view());
}

WriteResult CopyOverflowToColumnsFile(ProgramState& s) {
  const auto target = s.Path(ColumnsFileRelPath(s));
  std::string bytes;
  if (!ReadWholeFile(s.Path(kOverflowFileRelPath), bytes)) {
    (void)RemoveProgramFile(s.home, target);  // Failed says the copy is missing either way
    return WriteResult::Failed;
  }
  return WriteFileReplacing(target, bytes);
}

ColumnsJobScope::ColumnsJobScope(ProgramState& s, const ColumnsProgressFn& progress,
                                 ColumnsProgress begin)
    : s_(s), progress_(progress) {
  s_.columns.LoadSaveContinue = -1;
  s_.hooks->LockMainWindow(true);
  s_.columns.ProgressFormBusy = -1;
  begin.kind = ColumnsProgress::Kind::Begin;
  if (progress_) progress_(begin);
}

ColumnsJobScope::~ColumnsJobScope() {
  s_.hooks->LockMainWindow(false);
  s_.columns.ProgressFormBusy = 0;
  ColumnsProgress end;
  end.kind = ColumnsProgress::Kind::End;
  if (progress_) progress_(end);
}

SaveProgressScope::SaveProgressScope(ProgramState& s, const ColumnsProgressFn& progress, ColumnsProgress begin)
    : s_(s), progress_(progress) {
  s_.columns.LoadSaveContinue = -1;
  s_.columns.ProgressFormBusy = -1;
  begin.kind = ColumnsProgress::Kind::Begin;
  if (progress_) progress_(begin);
}

SaveProgressScope::~SaveProgressScope() {
  s_.columns.ProgressFormBusy = 0;
  ColumnsProgress end;
  end.kind = ColumnsProgress::Kind::End;
  if (progress_) progress_(end);
}

ColumnsProgress SaveProgressBegin(const ProgramState& s) {
  ColumnsProgress p;
  p.caption = "Carica sistema = " + s.system.CurrentSystemName + ".cna";
  p.description = "Salvataggio sistema \n" + s.system.CurrentSystemName + "\n ATTENDI";
  p.total = std::to_string(s.columns.TotalColumnCount);
  return p;
}

namespace {
SaveReportHook& SaveReportHookSlot() {
  static SaveReportHook hook;
  return hook;
}
}  // namespace

SaveReportHook SetSaveReportHook(SaveReportHook hook) { return std::exchange(SaveReportHookSlot(), std::move(hook)); }

ColumnsProgressFn SaveProgressOfHooks(ProgramState& s) {
  return [&s](const ColumnsProgress& p) {
    int stage = 2;
    switch (p.kind) {
      case ColumnsProgress::Kind::Begin: stage = 0; break;
      case ColumnsProgress::Kind::Step: stage = 1; break;
      case ColumnsProgress::Kind::Commit: stage = 3; break;
      case ColumnsProgress::Kind::End: stage = 2; break;
    }
    s.hooks->ShowSaveProgress(s, stage, p.caption, p.description, p.total, p.done);
    if (const SaveReportHook& hook = SaveReportHookSlot(); hook && p.kind != ColumnsProgress::Kind::End) hook(p);
  };
}

bool SaveGoesOnToCommit(const ProgramState& s, const ColumnsProgressFn& progress) {
  if (progress) {
    ColumnsProgress commit;
    commit.kind = ColumnsProgress::Kind::Commit;
    progress(commit);
  }
  return s.columns.LoadSaveContinue != 0;
}

void ReportSaveCancelled(ProgramState& s, const std::string& what) {
  s.Message(113, "Salvataggio annullato:", "", what + " non è stato salvato:",
            "i file sul disco sono rimasti come erano.");
}

namespace {

enum class WalkEnd { Done, Damaged, Stopped };

// The one walk of a columns file that holds `total` columns, the first
// `overflowCount` of them as overflow lines: each overflow line's text goes
// to `onOverflow(i, text)`, each stored column to `onStored(j)`, which
// returns the row to read it into; either returns false to stop.
template <class OnOverflow, class OnStored>
WalkEnd WalkColumnsFile(std::string_view data, Long total, long long overflowCount, Long stored,
                        OnOverflow&& onOverflow, OnStored&& onStored) {
  const char* p = data.data();
  const char* end = p + data.size();
  for (long long i = 1; i <= overflowCount; ++i) {
    std::string_view line;
    if (!NextOverflowLine(p, end, line)) return WalkEnd::Damaged;
    if (!onOverflow(i, line)) return WalkEnd::Stopped;
  }
  for (Long j = 1; j <= stored; ++j) {
    ColumnNumbers* row = onStored(j);
    if (!row) return WalkEnd::Stopped;
    if (!ReadColumnsFileColumn(p, end, *row)) return WalkEnd::Damaged;
  }
  // More columns than the system file records: the pair disagrees. (A
  // system saved without its columns records none and may sit beside an
  // older columns file.)
  if (total > 0 && !OnlyColumnsFileSeparatorsLeft(p, end)) return WalkEnd::Damaged;
  return WalkEnd::Done;
}

}  // namespace

std::string ColumnsFileQuestion(const ProgramState& s, Long total) {
  return "columns " + std::to_string(total) + " " + std::to_string(std::min(total, s.columns.StoreCapacity));
}

bool ColumnsFileHoldsColumns(const ProgramState& s, const std::string& name, Long total) {
  if (total < 0) return false;
  const std::filesystem::path path = s.Path("kvt\\" + name + ".cna");
  // Walked once while it stays as it is: every list of saved systems asks.
  return s.readVerdicts.Judged(path, ColumnsFileQuestion(s, total), [&] {
    MappedFile file(path);
    if (!file.IsOpen()) return total == 0;
    const Long stored = std::min(total, s.columns.StoreCapacity);
    ColumnNumbers column{};
    return WalkColumnsFile(
               file.View(), total, static_cast<long long>(total) - stored, stored,
               [](long long, std::string_view) { return true; }, [&column](Long) { return &column; }) ==
           WalkEnd::Done;
  });
}

ColumnsReadEnd ReadColumnsFileApart(ProgramState& s, const std::string& name, Long total, ColumnMatrix& store,
                                    ReplacingFile& overflow, WriteResult& spill, const ColumnsProgressFn& progress) {
  ColumnsState& c = s.columns;
  spill = WriteResult::Ok;
  ColumnsJobScope scope(s, progress, ColumnsProgress{});
  const Long stored = std::min(total, c.StoreCapacity);
  const long long overflowCount = static_cast<long long>(total) - stored;

  // Opened even for a system without columns: a missing file empties the
  // counters read from the system file (PassedColumnCount among them).
  const std::filesystem::path path = s.Path("kvt\\" + name + ".cna");
  const long long startedAt = FileVerdicts::Now();
  const std::optional<FileStamp> before = StampOfFile(path);
  MappedFile file(path);
  if (!file.IsOpen()) return total == 0 ? ColumnsReadEnd::NoColumnsSaved : ColumnsReadEnd::Damaged;
  if (total < 0) return ColumnsReadEnd::Damaged;
  // Without columns beyond the store nothing reads the overflow file: a
  // folder that refuses it (read-only, full) does not stop the load.
  const bool needOverflow = overflowCount > 0;
  bool spillFailed = false;
  auto failSpill = [&] {
    spill = overflow.Status() == WriteResult::DiskFull ? WriteResult::DiskFull : WriteResult::Failed;
    return ColumnsReadEnd::OverflowUnwritable;
  };
  if (needOverflow && !overflow.IsOpen()) return failSpill();
  if (store.Capacity() < c.StoreCapacity) store.Allocate(c.StoreCapacity);
  long long counter = 0;
  // False once "Annulla" was pressed.
  auto step = [&](long long i, long long n) {
    if (++counter < kLinesPerStep) return true;
    counter = 0;
    if (progress) {
      ColumnsProgress st;
      st.widthTwips = i * kLoadProgressFullTwips / n;
      progress(st);
    }
    return c.LoadSaveContinue != 0;
  };

  // The overflow columns: each line's text as it stands, leading blanks
  // removed.
  std::string chunk;
  ColumnNumbers* rows = store.Rows().data();
  const WalkEnd walked = WalkColumnsFile(
      file.View(), total, overflowCount, stored,
      [&](long long i, std::string_view line) {
        chunk.append(line);
        AppendLineEnd(chunk);
        if (chunk.size() >= (1u << 20)) {
          if (!overflow.Write(chunk)) {
            spillFailed = true;
            return false;
          }
          chunk.clear();
        }
        if (i == overflowCount && !chunk.empty() && !overflow.Write(chunk)) {
          spillFailed = true;
          return false;
        }
        return step(i, overflowCount);
      },
      [&](Long j) -> ColumnNumbers* {
        // The step before the row: a cancel stops before reading it.
        if (j > 1 && !step(j - 1, stored)) return nullptr;
        return &rows[j];
      });
  if (spillFailed) return failSpill();
  // Read through, the file's verdict is known: the lists need not walk it.
  if (walked != WalkEnd::Stopped && before)
    s.readVerdicts.KeepRead(path, ColumnsFileQuestion(s, total), *before, startedAt, walked == WalkEnd::Done);
  if (walked == WalkEnd::Damaged) return ColumnsReadEnd::Damaged;
  if (walked == WalkEnd::Stopped) return ColumnsReadEnd::Cancelled;
  if (stored > 0 && !step(stored, stored)) return ColumnsReadEnd::Cancelled;
  if (needOverflow && !overflow.FlushBuffer()) return failSpill();
  return ColumnsReadEnd::Read;
}

bool LoadColumnsFile(ProgramState& s, const ColumnsProgressFn& progress) {
  ColumnsState& c = s.columns;
  const Long total = c.TotalColumnCount;
  WriteResult spill = WriteResult::Ok;
  ColumnsReadEnd read;
  {
    ReplacingFile overflow(s.Path(kOverflowFileRelPath));
    read = ReadColumnsFileApart(s, s.system.CurrentSystemName, total, c.ColumnsStore, overflow, spill, progress);
    if (read == ColumnsReadEnd::Read && overflow.IsOpen()) {
      const WriteResult committed = overflow.Commit();
      if (committed != WriteResult::Ok && total > std::min(total, c.StoreCapacity)) {
        spill = committed;
        read = ColumnsReadEnd::OverflowUnwritable;
      }
    }
  }
  const bool ok = read == ColumnsReadEnd::Read;
  if (ok) {
    c.StoredColumnCount = std::min(total, c.StoreCapacity);
  } else {
    ZeroCounters(c);
    c.ColumnsStore.Allocate(c.StoreCapacity);
    EmptyOverflowFile(s);
  }
  s.system.DevelopmentDone = -1;
  EnableColumnCommands(s);
  // A system saved without its columns (no columns file, no columns counted)
  // loads quietly with every counter at 0. The spill of the extra columns
  // failing leaves both files whole: the message names the overflow file.
  if (read == ColumnsReadEnd::OverflowUnwritable)
    ReportSystemFileNotWritten(s, spill, s.system.CurrentSystemName + ".cna", "non è stato caricato", "kvt.kvt");
  else if (read == ColumnsReadEnd::Damaged)
    ShowSystemDamagedMessage(s);
  return ok;
}

ColumnsWriteOutcome WriteColumnsContent(ProgramState& s, ReplacingFile& file,
                                        const ColumnsProgressFn& progress) {
  ColumnsState& c = s.columns;
  if (!file.IsOpen())
    return file.Status() == WriteResult::DiskFull ? ColumnsWriteOutcome::DiskFull
                                                  : ColumnsWriteOutcome::Failed;
  auto failed = [&] {
    return file.Status() == WriteResult::DiskFull ? ColumnsWriteOutcome::DiskFull
                                                  : ColumnsWriteOutcome::Failed;
  };
  const Long stored = std::max<Long>(0, std::min(c.StoredColumnCount, c.ColumnsStore.Capacity()));
  const long long overflowCount = static_cast<long long>(c.TotalColumnCount) - stored;

  if (overflowCount > 0) {
    // The overflow lines as they stand, each ended by CR LF.
    std::string bytes;
    if (!ReadWholeFile(s.Path(kOverflowFileRelPath), bytes)) return ColumnsWriteOutcome::OverflowShort;
    std::string chunk;
    std::size_t at = 0;
    for (long long i = 0; i < overflowCount; ++i) {
      if (at >= bytes.size()) return ColumnsWriteOutcome::OverflowShort;
      std::size_t e = bytes.find_first_of("\r\n", at);
      if (e == std::string::npos) e = bytes.size();
      const char* q = bytes.data() + at;
      std::string_view column;
      if (!NextOverflowLine(q, bytes.data() + e, column)) return ColumnsWriteOutcome::OverflowShort;
      chunk.append(bytes, at, e - at);
      AppendLineEnd(chunk);
      if (e < bytes.size() && bytes[e] == '\r') ++e;
      if (e < bytes.size() && bytes[e] == '\n') ++e;
      at = e;
      if (chunk.size() >= (1u << 20)) {
        if (!file.Write(chunk)) return failed();
        chunk.clear();
      }
      if ((i + 1) % kLinesPerStep == 0 && c.LoadSaveContinue == 0) return ColumnsWriteOutcome::Cancelled;
    }
    if (!file.Write(chunk)) return failed();
  }

  const FieldTable& fields = Fields();
  const ColumnNumbers* rows = c.ColumnsStore.Rows().data();
  constexpr std::size_t kLine = 17;
  constexpr std::size_t kChunkLines = 1 << 15;
  std::string chunk(kChunkLines * kLine, '\0');
  char* out = chunk.data();
  std::size_t inChunk = 0;
  long long counter = 0;
  for (Long j = 1; j <= stored; ++j) {
    const ColumnNumbers& row = rows[j];
    for (int k = 0; k < 5; ++k) {
      std::memcpy(out, fields.f[row[k]], 3);
      out += 3;
    }
    *out++ = '\r';
    *out++ = '\n';
    if (++inChunk == kChunkLines) {
      if (!file.Write(std::string_view(chunk.data(), inChunk * kLine))) return failed();
      out = chunk.data();
      inChunk = 0;
    }
    if (++counter >= kLinesPerStep) {
      counter = 0;
      if (progress) {
        ColumnsProgress st;
        st.done = std::to_string(overflowCount + j);
        progress(st);
      }
      if (c.LoadSaveContinue == 0) return ColumnsWriteOutcome::Cancelled;
    }
  }
  // The columns after the last step: an "Annulla" given meanwhile stops the
  // save here, before anything is put on disk.
  if (c.LoadSaveContinue == 0) return ColumnsWriteOutcome::Cancelled;
  if (inChunk > 0 && !file.Write(std::string_view(chunk.data(), inChunk * kLine))) return failed();
  if (!file.FlushBuffer()) return failed();
  return ColumnsWriteOutcome::Ok;
}

void ReportSystemFileNotWritten(ProgramState& s, WriteResult why, const std::string& systemFile,
                                const std::string& notDone, const std::string& unwritten, const std::string& then) {
  const std::string system = "Il sistema ( " + systemFile + " ) " + notDone;
  switch (why) {
    case WriteResult::Ok:
      return;
    case WriteResult::DiskFull:
      s.Message(113, "Disco pieno:", "Spazio sul disco esaurito elaborazione interrotta", system + ":",
                "impossibile scrivere il file " + (unwritten.empty() ? systemFile : unwritten) + ".", then);
      return;
    case WriteResult::Failed:
      s.Message(113, "Avviso:", system + ":",
                "impossibile scrivere il file " + (unwritten.empty() ? "" : unwritten + " ") + "nella cartella kvt.",
                then);
      return;
  }
}

void ReportColumnsSaveFailure(ProgramState& s, ColumnsWriteOutcome outcome,
                              const std::string& extension) {
  const std::string file = s.system.CurrentSystemName + extension;
  switch (outcome) {
    case ColumnsWriteOutcome::Ok:
      return;
    case ColumnsWriteOutcome::Cancelled:
      ReportSaveCancelled(s, "Il sistema ( " + s.system.CurrentSystemName + " )");
      return;
    case ColumnsWriteOutcome::DiskFull:
      ReportSystemFileNotWritten(s, WriteResult::DiskFull, file, "non è stato salvato");
      return;
    case ColumnsWriteOutcome::OverflowShort:
      s.Message(113, "Avviso:",
                "Il sistema ( " + s.system.CurrentSystemName + ".cna ) non è stato salvato:",
                "il file delle colonne in più ( kvt\\kvt.kvt ) manca o è incompleto.");
      return;
    case ColumnsWriteOutcome::Failed:
      ReportSystemFileNotWritten(s, WriteResult::Failed, file, "non è stato salvato");
      return;
  }
}

bool SaveColumnsFile(ProgramState& s, const ColumnsProgressFn& progress) {
  ColumnsWriteOutcome outcome;
  {
    ColumnsJobScope scope(s, progress, SaveProgressBegin(s));
    ReplacingFile file(s.Path(ColumnsFileRelPath(s)));
    outcome = WriteColumnsContent(s, file, progress);
    if (outcome == ColumnsWriteOutcome::Ok && file.Prepare() == WriteResult::Ok &&
        !SaveGoesOnToCommit(s, progress))
      outcome = ColumnsWriteOutcome::Cancelled;
    if (outcome == ColumnsWriteOutcome::Ok && file.Commit() != WriteResult::Ok)
      outcome = file.Status() == WriteResult::DiskFull ? ColumnsWriteOutcome::DiskFull
                                                        : ColumnsWriteOutcome::Failed;
  }
  if (outcome != ColumnsWriteOutcome::Ok) {
    ReportColumnsSaveFailure(s, outcome);
    return false;
  }
  KeepWrittenColumnsVerdict(s);
  s.columns.UnsavedColumns = 0;
  MarkSystemUnchanged(s);
  s.columns.ColumnsToSave = 0;
  return true;
}

void KeepWrittenColumnsVerdict(const ProgramState& s) {
  const ColumnsState& c = s.columns;
  // Written from the store alone, the file holds the columns counted in
  // memory; one that took lines of the overflow file is walked when asked.
  const Long total = c.TotalColumnCount;
  if (total < 0 || c.StoredColumnCount != total || total > std::min(c.StoreCapacity, c.ColumnsStore.Capacity()))
    return;
  const std::filesystem::path path = s.Path(ColumnsFileRelPath(s));
  if (const std::optional<FileStamp> stamp = StampOfFile(path))
    s.readVerdicts.Keep(path, ColumnsFileQuestion(s, total), *stamp, true);
}

}  // namespace kvt
