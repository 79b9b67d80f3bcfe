/*
 * Loads a system's columns from memory or from its two files, keeps them in an editable list with
 * a count per number, copies a selection out for analysis and writes columns back to disk. The
 * file loader, the selection copy and the saver share one header reader, and the saver writes its
 * four records in the layout that reader expects, so the two must change together. List rows count
 * from 1, while the vector behind them starts at 0.
 */
#include "analysis/column_viewer.h"

#include <algorithm>
#include <cstring>

#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "core/user_names.h"
#include "printing/shares.h"
#include "system/columns_file.h"
#include "system/item_reader.h"

namespace kvt {

namespace {

constexpr Long kProgressStep = 100;

std::string SystemPath(const std::string& name, const char* extension) { return "kvt\\" + name + extension; }

// Both the published count and the stop flag are handled only at multiples of 100, so a stop asked
// at row 101 takes effect at row 200. Without a progress object a load cannot be stopped.
bool Stopped(ViewerLoadProgress* progress, Long row) {
  if (!progress || row % kProgressStep != 0) return false;
  progress->rows.store(row);
  return progress->stop.load();
}

}  // namespace

std::string ViewerColumnText(const ColumnNumbers& column) {
  std::string text = "  ";
  for (std::uint8_t n : column) {
    text += ' ';
    text += std::to_string(n);
    text += n < 10 ? "    " : "  ";
  }
  return text;
}

ColumnNumbers ReadViewerColumnText(std::string_view text) {
  ColumnNumbers out{};
  std::size_t at = 3;  // position 4, from 1
  for (std::uint8_t& n : out) {
    if (at >= text.size()) break;
    const long long v = static_cast<long long>(Val(text.substr(at, 2)));
    n = v >= 0 && v <= 255 ? static_cast<std::uint8_t>(v) : 0;
    // The steps match the widths ViewerColumnText writes. In "   5     12   33" the 5 is read at
    // index 3, the 12 at 3 + 6 = 9 and the 33 at 9 + 5 = 14.
    at += v < 10 ? 6 : 5;
  }
  return out;
}

bool IsValidColumn(const ColumnNumbers& column) {
  std::array<bool, 56> seen{};
  for (std::uint8_t n : column) {
    // The range test comes first because it keeps the index into seen within bounds.
    if (n < 1 || n > 55 || seen[n]) return false;
    seen[n] = true;
  }
  return true;
}

// An empty file succeeds with out.empty still true, while one to three lines fail with it false.
// After a damaged number the entries read before it stay in out, so the result must be checked
// before they are used.
bool ReadColumnarHeader(const ProgramState& s, const std::string& name, ColumnarHeader& out) {
  out = ColumnarHeader{};
  if (!IsValidUserFileName(name)) return false;
  // Only the four records matter; a full system file goes on for long.
  std::vector<std::string> lines;
  if (!ReadFirstLines(s.Path(SystemPath(name, ".sse")), 4, lines)) return false;
  if (lines.empty()) return true;
  out.empty = false;
  if (lines.size() < 4) return false;
  try {
    ItemReader first(lines[0]);
    for (int i = 1; i <= 20; ++i) out.first[static_cast<std::size_t>(i)] = first.Number();
    ItemReader prediction(lines[1]);
    for (int n = 1; n <= 55; ++n) out.prediction[static_cast<std::size_t>(n)] = static_cast<Long>(prediction.NumberIn(0, 2));
  } catch (const DamagedFile&) {
    return false;
  }
  out.title = Cp1252ToUtf8(Trim(lines[3]));
  return true;
}

ViewerLoad LoadViewerFromStore(const ProgramState& s, ViewerLoadProgress* progress) {
  ViewerLoad load;
  const ColumnsState& c = s.columns;
  load.headerCount = c.TotalColumnCount;
  for (int n = 1; n <= 55; ++n) load.prediction[static_cast<std::size_t>(n)] = s.system.Prediction[n];
  if (c.TotalColumnCount > kViewerMaxColumns) {
    load.outcome = ViewerLoad::Outcome::TooMany;
    return load;
  }
  // The smallest count bounds the loop, while headerCount keeps the full total: with 500 in total
  // and 300 stored, 300 columns are loaded and headerCount says 500.
  const Long count = std::min<Long>(c.TotalColumnCount, std::min<Long>(c.StoredColumnCount, c.ColumnsStore.Capacity()));
  load.columns.reserve(static_cast<std::size_t>(std::max<Long>(count, 0)));
  for (Long r = 1; r <= count; ++r) {
    load.columns.push_back(c.ColumnsStore.Rows()[static_cast<std::size_t>(r)]);
    if (Stopped(progress, r)) {
      load.outcome = ViewerLoad::Outcome::Stopped;
      return load;
    }
  }
  if (progress) progress->rows.store(count);
  return load;
}

ViewerLoad LoadViewerFromFiles(const ProgramState& s, const std::string& name, ViewerLoadProgress* progress) {
  ViewerLoad load;
  auto fail = [&](std::string why) {
    load.outcome = ViewerLoad::Outcome::Failed;
    load.failure = std::move(why);
    return load;
  };
  ColumnarHeader header;
  if (!ReadColumnarHeader(s, name, header))
    return fail("Il file " + SystemPath(name, ".sse") + " non si può leggere.");
  if (header.empty) return load;
  // A count below 0 is no count: taken as 0 it would show an empty system,
  // and a Salva of it would replace the columns the file still holds.
  if (header.first[9] < 0)
    return fail("Il file " + SystemPath(name, ".sse") + " dà un numero di colonne non valido (" +
                std::to_string(header.first[9]) + ").");
  // The count is clipped to fit headerCount, but the limit below is tested on the unclipped value.
  // Count, prediction and title are set first so that a refused system still reports them.
  load.headerCount = static_cast<Long>(std::min<long long>(header.first[9], INT32_MAX));
  load.prediction = header.prediction;
  load.title = header.title;
  if (header.first[9] > kViewerMaxColumns) {
    load.outcome = ViewerLoad::Outcome::TooMany;
    return load;
  }
  const Long count = load.headerCount;
  if (count == 0) return load;
  MappedFile file(s.Path(SystemPath(name, ".cna")));
  if (!file.IsOpen()) return fail("Il file " + SystemPath(name, ".cna") + " non si può leggere.");
  const std::string_view data = file.View();
  const char* p = data.data();
  const char* end = p + data.size();
  load.columns.reserve(static_cast<std::size_t>(count));
  for (Long r = 1; r <= count; ++r) {
    // An empty file maps to no bytes at all (a null view): memchr is never
    // handed it.
    const char* lineEnd = end;
    if (p < end)
      if (const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p)))
        lineEnd = static_cast<const char*>(nl);
    ColumnNumbers column{};
    // With a count of 3 and only two lines, row 3 starts at the end of the data and fails here.
    // Lines beyond the count are not looked at.
    bool ok = p < end;
    for (int k = 0; k < 5 && ok; ++k) ok = ReadColumnsFileNumber(p, lineEnd, column[static_cast<std::size_t>(k)]);
    while (ok && p < lineEnd && (*p == ' ' || *p == '\t' || *p == '\r')) ++p;
    if (!ok || p != lineEnd || !IsValidColumn(column)) {
      // Emptied before fail copies load, so a failed load carries no partial list.
      load.columns.clear();
      return fail("Il file " + SystemPath(name, ".cna") + " alla riga " + std::to_string(r) +
                  (p >= end && !ok ? " e finito prima delle sue colonne." : " non ha una colonna valida."));
    }
    load.columns.push_back(column);
    p = lineEnd < end ? lineEnd + 1 : end;
    if (Stopped(progress, r)) {
      load.outcome = ViewerLoad::Outcome::Stopped;
      return load;
    }
  }
  if (progress) progress->rows.store(count);
  return load;
}

// --- the list ---

void ViewerColumns::CountColumn(const ColumnNumbers& column, int delta) {
  // Numbers outside 1..55, such as the 0 of an unreadable text, are skipped both when adding and
  // when removing, which keeps the counts balanced.
  for (std::uint8_t n : column)
    if (n >= 1 && n <= 55) counts_[n] += delta;
}

void ViewerColumns::Assign(std::vector<ColumnNumbers> columns) {
  columns_ = std::move(columns);
  counts_.fill(0);
  for (const ColumnNumbers& c : columns_) CountColumn(c, 1);
}

std::vector<int> ViewerColumns::Capogiochi() const {
  std::vector<int> out;
  if (columns_.empty()) return out;
  // Equality proves that every column holds n only while no column holds a number twice, since
  // CountColumn would count it twice.
  for (int n = 1; n <= 55; ++n)
    if (counts_[static_cast<std::size_t>(n)] == Count()) out.push_back(n);
  return out;
}

void ViewerColumns::Modify(Long row, const ColumnNumbers& column) {
  if (row < 1 || row > Count()) return;
  ColumnNumbers& old = columns_[static_cast<std::size_t>(row - 1)];
  // old refers to the stored row, so its numbers must leave the counts before it is overwritten.
  CountColumn(old, -1);
  old = column;
  CountColumn(column, 1);
}

void ViewerColumns::Append(const ColumnNumbers& column) {
  columns_.push_back(column);
  CountColumn(column, 1);
}

void ViewerColumns::DeleteRows(Long first, Long last) {
  if (first > last) std::swap(first, last);
  first = std::max<Long>(first, 1);
  last = std::min(last, Count());
  if (first > last) return;
  // The counts are lowered while the rows still exist. Deleting rows 2..4 then erases indexes 1 to
  // 3.
  for (Long r = first; r <= last; ++r) CountColumn(At(r), -1);
  columns_.erase(columns_.begin() + (first - 1), columns_.begin() + last);
}

void ViewerColumns::SortRows(Long first, Long last) {
  if (first > last) std::swap(first, last);
  first = std::max<Long>(first, 1);
  last = std::min(last, Count());
  if (first >= last) return;
  // The texts compared are those the rows show; built once per row.
  std::vector<std::pair<std::string, ColumnNumbers>> keyed;
  keyed.reserve(static_cast<std::size_t>(last - first + 1));
  for (Long r = first; r <= last; ++r) keyed.emplace_back(ViewerColumnText(At(r)), At(r));
  // This is text order, not number order: a column starting with 12 comes before one starting with
  // 5. The counts need no update because rows only trade places.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (Long r = first; r <= last; ++r) columns_[static_cast<std::size_t>(r - 1)] = keyed[static_cast<std::size_t>(r - first)].second;
}

// --- the selection step ---

bool CopySelectedColumns(const ProgramState& s, const ViewerColumns& list, const std::string& viewerSystemName,
                         Long row, Long rowSel, ViewerResultMarks& marks, ViewerSelection& selection) {
  Long first = std::min(row, rowSel), last = std::max(row, rowSel);
  // Widening happens before the comparison with the kept selection, so row 3 or row 7 alone in a
  // list of ten both become 1..10. An empty list gives 1..1, and the copy loop then copies
  // nothing.
  if (first == last) {
    first = 1;
    last = std::max<Long>(list.Count(), 1);
  }
  // Only the row bounds are compared, so after an edit or a change of system the marks must be
  // cleared for a new copy to be made.
  if (marks.Any() && first == selection.firstRow && last == selection.lastRow) return false;
  marks.Clear();
  selection = ViewerSelection{};
  selection.firstRow = first;
  selection.lastRow = last;
  for (Long r = first; r <= std::min(last, list.Count()); ++r) {
    const ColumnNumbers& c = list.At(r);
    selection.columns.push_back(c);
    for (std::uint8_t n : c)
      if (n >= 1 && n <= 55) ++selection.numberCounts[n];
  }
  if (viewerSystemName == s.system.CurrentSystemName) {
    for (int n = 1; n <= 55; ++n) selection.prediction[static_cast<std::size_t>(n)] = s.system.Prediction[n];
  } else {
    // Whatever of the prediction can be read stays; nothing is created.
    ColumnarHeader header;
    if (ReadColumnarHeader(s, viewerSystemName, header)) selection.prediction = header.prediction;
  }
  return true;
}

// --- saving ---

bool SaveColumnarSystem(ProgramState& s, const std::string& name, const std::vector<ColumnNumbers>& columns,
                        const ViewerPredictionValues& prediction, bool keepFirstRecord, bool* diskFull,
                        bool* cancelled) {
  if (diskFull) *diskFull = false;
  if (cancelled) *cancelled = false;
  if (!IsValidUserFileName(name)) return false;
  std::array<long long, 21> first{};
  if (keepFirstRecord) {
    ColumnarHeader old;
    if (ReadColumnarHeader(s, name, old) && !old.empty) first = old.first;
  }
  const long long count = static_cast<long long>(columns.size());
  first[5] = 0;
  // LoadViewerFromFiles takes the ninth number as its row count, so it must equal the lines
  // written to the .cna file.
  first[6] = first[8] = first[9] = count;

  std::string sse;
  for (int i = 1; i <= 20; ++i) AppendNumber(sse, first[static_cast<std::size_t>(i)]);
  AppendLineEnd(sse);
  for (int n = 1; n <= 55; ++n) AppendNumber(sse, prediction[static_cast<std::size_t>(n)]);
  AppendLineEnd(sse);
  for (int i = 0; i < 10; ++i) AppendNumber(sse, 0);
  AppendLineEnd(sse);
  sse += Utf8ToCp1252(kColumnarSystemTitle);
  AppendLineEnd(sse);

  // Millions of columns: the progress window as a save shows it, its
  // "Annulla" heard between the columns and until the renames.
  ColumnsProgress begin;
  begin.caption = "Carica sistema = " + name + ".cna";
  begin.description = "Salvataggio sistema \n" + name + "\n ATTENDI";
  begin.total = std::to_string(count);
  const ColumnsProgressFn shown = SaveProgressOfHooks(s);
  bool stopped = false;
  WriteResult result = WriteResult::Ok;
  {
    SaveProgressScope progressWindow(s, shown, begin);
    // The two files are one set: a crash or a full disk leaves the old pair
    // or the new pair, never a system file announcing columns it does not
    // have.
    ReplacingSet set;
    ReplacingFile& cnaFile = set.Add(s.Path(SystemPath(name, ".cna")));
    constexpr long long kColumnsPerStep = 1000;
    std::string chunk;
    for (long long j = 0; j < count; ++j) {
      AppendColumnsFileLine(chunk, columns[static_cast<std::size_t>(j)]);
      // Size and cancel are checked once per 1000 columns, so a chunk can grow somewhat past 1 MiB
      // before it is written.
      if ((j + 1) % kColumnsPerStep != 0) continue;
      if (chunk.size() >= (1u << 20)) {
        if (!cnaFile.Write(chunk)) break;  // the set's status tells
        chunk.clear();
      }
      ColumnsProgress step;
      step.done = std::to_string(j + 1);
      shown(step);
      if (s.columns.LoadSaveContinue == 0) {
        stopped = true;
        break;
      }
    }
    // With fewer than 1000 columns the loop never reaches its own cancel test, so this one is
    // needed.
    if (!stopped && s.columns.LoadSaveContinue == 0) stopped = true;
    if (!stopped) {
      // The remaining text is written and flushed before Status is asked, so that the result
      // covers the whole columns file. Preparing comes before the last chance to cancel, and
      // Commit runs only if both went well.
      cnaFile.Write(chunk);
      cnaFile.FlushBuffer();
      set.AddBytes(s.Path(SystemPath(name, ".sse")), sse);
      result = set.Status();
      if (result == WriteResult::Ok) result = set.Prepare();
      if (result == WriteResult::Ok && !SaveGoesOnToCommit(s, shown)) stopped = true;
      if (result == WriteResult::Ok && !stopped) result = set.Commit();
    }
  }
  // A cancel is reported through cancelled alone; diskFull stays false.
  if (stopped) {
    if (cancelled) *cancelled = true;
    ReportSaveCancelled(s, "Il sistema ( " + name + " )");
    return false;
  }
  if (diskFull) *diskFull = result == WriteResult::DiskFull;
  return result == WriteResult::Ok;
}

}  // namespace kvt
