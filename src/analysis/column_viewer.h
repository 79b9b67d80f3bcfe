// The column viewer's list without its window: the columns of one system
// (the system in use or a columnar system kvt\<name>.cna with its short
// system file kvt\<name>.sse), their texts, counts per number, editing,
// sorting, the copy of a selection for the analyses, and saving.
#pragma once

#include <array>
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/basic_types.h"

namespace kvt {

struct ProgramState;

inline constexpr Long kViewerMaxColumns = 100000;
inline constexpr std::string_view kColumnarSystemTitle = "Sistema Colonnare";

// The text a list row shows: two blanks, then per number a blank, its digits
// and four blanks (below 10) or two ("   5     12   33   41   50  ").
std::string ViewerColumnText(const ColumnNumbers& column);
// Reads a row text back: two characters at position 4 (from 1), then 6
// positions on after a number below 10 and 5 after a larger one, five times.
// What cannot be read is 0.
ColumnNumbers ReadViewerColumnText(std::string_view text);

// True when the five numbers are different and lie in 1..55.
bool IsValidColumn(const ColumnNumbers& column);

// Per number 1..55 (0 unused): 0 out, 1 in play, 2 fixed.
using ViewerPredictionValues = std::array<Long, 56>;

// The four records of a columnar system file that the viewer uses.
struct ColumnarHeader {
  std::array<long long, 21> first{};  // numbers 1..20 of the first record
  ViewerPredictionValues prediction{};
  std::string title;
  bool empty = true;  // the file holds nothing
};
// False when kvt\<name>.sse cannot be opened or its records are cut short
// (an empty file reads as an empty header).
bool ReadColumnarHeader(const ProgramState& s, const std::string& name, ColumnarHeader& out);

// What a load hands to the window.
struct ViewerLoad {
  enum class Outcome { Loaded, TooMany, Stopped, Failed };
  Outcome outcome = Outcome::Loaded;
  Long headerCount = 0;  // the count the system gives (also when refused)
  std::vector<ColumnNumbers> columns;
  ViewerPredictionValues prediction{};
  std::string title;
  std::string failure;  // the message line naming the file (Failed)
};

// Progress of a load on a worker thread: the rows read so far, and the stop
// asked by the window (checked every 100 rows).
struct ViewerLoadProgress {
  std::atomic<Long> rows{0};
  std::atomic<bool> stop{false};
};

// The columns of the current system (store), its prediction, no title.
ViewerLoad LoadViewerFromStore(const ProgramState& s, ViewerLoadProgress* progress = nullptr);
// A columnar system: the count and prediction from kvt\<name>.sse, the
// columns from kvt\<name>.cna, each checked to be five different numbers of
// 1..55. A missing system file, a short columns file or a bad line fails.
ViewerLoad LoadViewerFromFiles(const ProgramState& s, const std::string& name,
                               ViewerLoadProgress* progress = nullptr);

// The listed columns and what is counted over them.
class ViewerColumns {
 public:
  void Assign(std::vector<ColumnNumbers> columns);
  Long Count() const { return static_cast<Long>(columns_.size()); }
  const ColumnNumbers& At(Long row) const { return columns_[static_cast<std::size_t>(row - 1)]; }  // row from 1
  const std::vector<ColumnNumbers>& All() const { return columns_; }

  // How many listed columns hold n (1..55).
  Long NumberCount(int n) const { return counts_[static_cast<std::size_t>(n)]; }
  // The numbers every listed column holds (none for an empty list).
  std::vector<int> Capogiochi() const;

  void Modify(Long row, const ColumnNumbers& column);
  void Append(const ColumnNumbers& column);
  // Removes rows first..last (from 1, either order, clipped to the list).
  void DeleteRows(Long first, Long last);
  // Sorts rows first..last (either order) by their row text, character
  // codes ascending; equal texts keep their order.
  void SortRows(Long first, Long last);

 private:
  void CountColumn(const ColumnNumbers& column, int delta);
  std::vector<ColumnNumbers> columns_;
  std::array<Long, 56> counts_{};
};

// The copy of a selection that the analyses compute on, kept while a
// result of the same selection is kept.
struct ViewerSelection {
  Long firstRow = 0, lastRow = 0;  // rows of the list, from 1
  std::vector<ColumnNumbers> columns;  // rows firstRow..lastRow
  std::array<Long, 56> numberCounts{};
  ViewerPredictionValues prediction{};
};
// The three marks of kept results: win chart, distribution of signs, win
// tables.
struct ViewerResultMarks {
  std::array<std::string, 3> marks;
  bool Any() const { return !marks[0].empty() || !marks[1].empty() || !marks[2].empty(); }
  void Clear() { marks = {}; }
};

// The selection step: the rows from `row` to `rowSel` (a single row means
// the whole list). When a result is kept for the same selection, nothing is
// copied (false); otherwise the marks are cleared and the rows copied with
// the prediction of the shown system: the current one when it is shown,
// else read from kvt\<name>.sse (a missing file leaves zeros; none is made).
bool CopySelectedColumns(const ProgramState& s, const ViewerColumns& list, const std::string& viewerSystemName,
                         Long row, Long rowSel, ViewerResultMarks& marks, ViewerSelection& selection);

// --- saving ---

// Writes kvt\<name>.cna and kvt\<name>.sse of a columnar system holding
// `columns`. The system file's first record keeps the numbers of the file it
// replaces when `keepFirstRecord` (fifth set to 0, sixth, eighth and ninth to
// the count), else all 0 but those three. The two files are replaced as one
// set, only once both are whole. Its progress shows as a save's
// (ShowSaveProgress), whose "Annulla" stops it until the renames, the old
// files kept and the user told. False on failure; `diskFull` and
// `cancelled` tell why.
[[nodiscard]] bool SaveColumnarSystem(ProgramState& s, const std::string& name, const std::vector<ColumnNumbers>& columns,
                                      const ViewerPredictionValues& prediction, bool keepFirstRecord,
                                      bool* diskFull = nullptr, bool* cancelled = nullptr);

// The columns saved into the system in use go through the keeper
// (TakeColumnsIntoStore).

}  // namespace kvt
