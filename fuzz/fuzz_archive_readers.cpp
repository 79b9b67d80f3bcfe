// What the scrutiny, the statistics, the archive editor and the debug window
// read of the archive and of their small files: the drawn column's marks file
// and the archive tail, the statistics' reads of the working archive, the
// archive editor's grid, the archive comparison's check, a backup copy
// offered for a restore, the version file and the debug column file. No read
// changes a file; what each hands back keeps to its bounds.
#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "analysis/archive_comparison.h"
#include "analysis/scrutiny.h"
#include "archive/archive_backup.h"
#include "archive/archive_editor.h"
#include "archive/archive_files.h"
#include "archive/download_merge.h"
#include "conditions/analysis/debug/winning_column_debug.h"
#include "conditions/assistants/do_it_all_groups.h"
#include "conditions/editors/rule_statistics.h"
#include "conditions/engine/column_values.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "fuzz_support.h"
#include "statistics/statistics_draws.h"

using namespace kvt;
using namespace kvt::fuzz;

namespace {

bool IsDraw(const std::array<int, 5>& n) {
  for (std::size_t k = 0; k < 5; ++k)
    if (n[k] < 1 || n[k] > 55 || (k > 0 && n[k] <= n[k - 1])) return false;
  return true;
}

template <class M>
void CheckMarks(const M& marks) {
  for (int n = 1; n <= 55; ++n) FUZZ_CHECK(marks[n] >= 0 && marks[n] <= 55);
}

// The marks file of the scrutiny and the debug window's pick file: values
// 0..55 only, and what is read writes and reads back the same.
void MarksFiles(const std::string& bytes, ProgramState& s) {
  const auto path = s.Path(kWinningMarksFileRelPath);
  Put(path, bytes);
  Marks marks;
  for (int n = 0; n <= 55; ++n) marks[n] = n % 2;
  LoadWinningMarks(s, marks);
  CheckMarks(marks);
  FUZZ_CHECK(Get(path) == bytes);
  FUZZ_CHECK(SaveWinningMarks(s, marks));
  Marks again;
  LoadWinningMarks(s, again);
  for (int n = 1; n <= 55; ++n) FUZZ_CHECK(again[n] == marks[n]);

  Put(s.Path(kDebugColumnFileRelPath), bytes);
  DebugMarks picks;
  LoadDebugColumnFile(s, picks);
  CheckMarks(picks);
  FUZZ_CHECK(CountDebugPicks(picks) >= 0 && CountDebugPicks(picks) <= 55);
}

// The scrutiny's tail of the archive in use: at most its size, every line
// 29 characters, and a line marks at most five numbers.
void ArchiveTail(const std::string& bytes, ProgramState& s) {
  Put(s.Path(kArchiveInUse), bytes);
  std::vector<std::string> tail;
  FUZZ_CHECK(LoadArchiveTail(s, tail));
  const long long lines = CountFileLines(s.Path(kArchiveInUse));
  FUZZ_CHECK(static_cast<long long>(tail.size()) == std::min<long long>(lines, kArchiveTailSize));
  Marks marks;
  for (const std::string& line : tail) {
    FUZZ_CHECK(line.size() == 29);
    FUZZ_CHECK(ArchiveDateLabel(line).size() == 14);
    MarkDrawOfLine(line, marks);
    FUZZ_CHECK(CountMarked(marks) <= 5);
  }
}

// The statistics' reads of the working archive: whole or nothing, within
// the lines asked for and the window kept.
void StatisticsDraws(const std::string& bytes, ProgramState& s, unsigned char pick) {
  const auto path = s.Path(kWorkingArchive);
  Put(path, bytes);
  const long long lines = CountFileLines(path);
  StatDrawReadOptions o;
  o.maxLines = pick & 1 ? static_cast<std::int64_t>(pick >> 2) : -1;
  o.keepLast = pick & 2 ? static_cast<std::int64_t>(pick >> 4) : -1;
  o.acceptShifted = pick & 0x80;
  const StatDrawRead read = ReadStatisticsDraws(path, kWorkingArchive, o);
  FUZZ_CHECK(read.linesInFile <= lines);
  if (o.maxLines >= 0) FUZZ_CHECK(read.linesInFile <= o.maxLines);
  if (read.Ok()) {
    FUZZ_CHECK(static_cast<long long>(read.draws.size()) <= read.linesInFile);
    if (o.keepLast >= 0) FUZZ_CHECK(static_cast<long long>(read.draws.size()) <= o.keepLast);
    for (const StatDraw& d : read.draws) FUZZ_CHECK(d.date.size() <= 10);
  } else {
    FUZZ_CHECK(read.draws.empty());
  }

  const std::int64_t count = pick & 4 ? lines : lines / 2;
  const GroupArchiveRead group = ReadGroupArchiveDraws(path, count);
  FUZZ_CHECK(group.error.empty() || group.draws.empty());
  FUZZ_CHECK(static_cast<long long>(group.draws.size()) <= std::min<long long>(count, kDoItAllDrawWindow));
  const ConditionInputs inputs;
  GroupFlags disabled{};
  for (std::size_t k = 0; k < disabled.size(); ++k) disabled[k] = (pick >> (k % 8)) & 1;
  const std::atomic<bool> stop{false};
  const GroupComputation values = ReadArchiveGroupValues(path, count, inputs, disabled, &stop);
  FUZZ_CHECK(values.error == group.error);
  FUZZ_CHECK(values.error.empty() == values.table.has_value());
  if (values.table) {
    long long drawn = 0;
    for (const GroupProfile& p : values.table->profiles) drawn += p.count;
    FUZZ_CHECK(drawn == static_cast<long long>(group.draws.size()));
  }

  TextReader r(bytes);
  std::string line;
  while (r.ReadRawLine(line)) {
    ColumnNumbers draw{};
    if (!ReadStatisticsDraw(line, draw)) continue;
    FUZZ_CHECK(IsDraw({draw[0], draw[1], draw[2], draw[3], draw[4]}));
  }
  FUZZ_CHECK(Get(path) == bytes);
}

// The archive editor's grid, the comparison's check, a restore's source and
// the version file, read from the same bytes.
void ArchiveFiles(const std::string& bytes, ProgramState& s, unsigned char pick) {
  Put(s.Path(kArchiveInUse), bytes);
  EditorArchive a;
  LoadArchiveEditorGrid(s, a);
  const long long lines = CountFileLines(s.Path(kArchiveInUse));
  FUZZ_CHECK(a.rows.size() <= static_cast<std::size_t>(kEditorMaxRows));
  FUZZ_CHECK(a.keptLines + static_cast<long long>(a.rows.size()) == lines);
  FUZZ_CHECK(a.keptLines > 0 || a.EditorSaveMarker.empty());
  for (const EditorRow& r : a.rows) FUZZ_CHECK(r.date.size() <= 10 && r.numbers.size() <= 14);
  (void)RunningDelaysAfter(a.rows);

  PointsTally tally;
  tally.fill(7);
  const ArchiveCheck check = CheckWorkingArchive(s.Path(kArchiveInUse), pick % 3 == 0 ? 0 : pick, tally);
  for (long long t : tally) FUZZ_CHECK(t == 0);
  FUZZ_CHECK(check == (pick % 3 == 0 ? ArchiveCheck::NoDraws : ArchiveCheck::Ready));

  FUZZ_CHECK(CheckRestoreSource(s.Path(kArchiveInUse)) == CheckRestoreBytes(bytes));

  Put(s.Path(kVersionFile), bytes);
  const VersionFileItems read = ReadVersionFile(s.Path(kVersionFile));
  const VersionFileItems parsed = ParseVersionFile(bytes);
  FUZZ_CHECK(read.version == parsed.version && read.second == parsed.second && read.info == parsed.info);
  FUZZ_CHECK(Get(s.Path(kArchiveInUse)) == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SteeredInput in;
  if (!TakeSteeredInput(data, size, in)) return 0;
  const std::string& bytes = in.bytes;
  ProgramState s;
  s.home = Home();
  switch (in.choice % 4) {
    case 0: MarksFiles(bytes, s); break;
    case 1: ArchiveTail(bytes, s); break;
    case 2: StatisticsDraws(bytes, s, in.detail); break;
    default: ArchiveFiles(bytes, s, in.detail); break;
  }
  return 0;
}
