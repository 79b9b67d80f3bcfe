// What the scrutiny, the statistics, the archive editor and the debug window
// read of the archive and of their small files: the drawn column's marks file
// and the archive tail, the statistics' reads of the working archive (those
// of the condition editors, the yield, the board's panels, the crossword's
// pool and the comparison of a system with the archive), the archive
// editor's grid and its save, the archive comparison's check, a backup copy
// offered for a restore, the version file, the debug column file and the
// working archive built from the search settings or a personal archive. No
// read changes a file; what each hands back keeps to its bounds.
#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "analysis/archive_comparison.h"
#include "analysis/scrutiny.h"
#include "archive/archive_backup.h"
#include "archive/archive_editor.h"
#include "archive/archive_files.h"
#include "archive/archive_system.h"
#include "archive/download_merge.h"
#include "archive/search_settings.h"
#include "archive/startup_statistics.h"
#include "archive/statistics_archive.h"
#include "conditions/analysis/debug/winning_column_debug.h"
#include "conditions/assistants/born_tired_statistics.h"
#include "conditions/assistants/do_it_all_groups.h"
#include "conditions/editors/ambata_delay_sum.h"
#include "conditions/editors/filtercolumns/filter_column_statistics.h"
#include "conditions/editors/number_stat_ranges.h"
#include "conditions/editors/pair_delay_statistics.h"
#include "conditions/editors/picchetto_tables.h"
#include "conditions/editors/rule_statistics.h"
#include "conditions/editors/twins_digit_count_conditions.h"
#include "conditions/editors/value_grid_conditions.h"
#include "conditions/engine/column_values.h"
#include "conditions/engine/condition_inputs.h"
#include "conditions/yield/condition_yield.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "crossword/crossword_pool.h"
#include "fuzz_support.h"
#include "statistics/statistics_draws.h"
#include "system/board_logic.h"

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

// The statistics' reads of the working archive: whole or nothing (or the
// good lines, told), within the lines asked for and the window kept.
void StatisticsDraws(const std::string& bytes, ProgramState& s, unsigned char pick) {
  const auto path = s.Path(kWorkingArchive);
  Put(path, bytes);
  const long long lines = CountFileLines(path);
  StatDrawReadOptions o;
  o.maxLines = pick & 1 ? static_cast<std::int64_t>(pick >> 2) : -1;
  o.keepLast = pick & 2 ? static_cast<std::int64_t>(pick >> 4) : -1;
  o.acceptShifted = pick & 0x80;
  o.leaveOutDamaged = pick & 0x40;
  const StatDrawRead read = ReadStatisticsDraws(path, kWorkingArchive, o);
  // Only a read that leaves lines out names them; it names them exactly
  // when some line gave no draw.
  if (!o.leaveOutDamaged) FUZZ_CHECK(read.notice.empty());
  if (o.leaveOutDamaged && read.Ok() && o.keepLast < 0)
    FUZZ_CHECK(read.notice.empty() == (static_cast<long long>(read.draws.size()) == read.linesInFile));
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
  // The same from the state's draw count.
  s.archive.ArchiveDrawCount = static_cast<std::int32_t>(count);
  FUZZ_CHECK(ReadGroupArchiveDraws(s).draws == group.draws);
  FUZZ_CHECK(ReadArchiveGroupValues(s, inputs, disabled, &stop).error == group.error);
  FUZZ_CHECK(values.error.empty() == values.table.has_value());
  if (values.table) {
    long long drawn = 0;
    for (const GroupProfile& p : values.table->profiles) drawn += p.count;
    FUZZ_CHECK(drawn == static_cast<long long>(group.draws.size()));
  }

  const StatisticsArchiveRead archive = ReadStatisticsArchive(path, kWorkingArchive, -1);
  long long damaged = 0;
  for (const StatisticsArchiveLine& l : archive.lines) {
    if (l.damaged) {
      ++damaged;
      continue;
    }
    const auto& d = l.numbers;
    FUZZ_CHECK(IsDraw({d[0], d[1], d[2], d[3], d[4]}));
  }
  FUZZ_CHECK(damaged == archive.damagedLines);
  FUZZ_CHECK(archive.notice.empty() == (archive.readable && damaged == 0));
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
  // The editor's check before it shows: the archive in use alone here (no
  // archive of a choice), told exactly when the start-up's rule finds fault.
  s.archive.ArchiveChoice = 0;
  const std::vector<EditorArchiveDamage> damaged = ArchiveEditorDamage(s);
  std::vector<DrawNumbers> draws;
  DrawLineFaults faults;
  FUZZ_CHECK(ReadDrawNumbers(s.Path(kArchiveInUse), draws, &faults));
  FUZZ_CHECK(damaged.size() == (DrawLineFaultWords(faults).empty() ? 0u : 1u));
  for (const EditorArchiveDamage& d : damaged)
    FUZZ_CHECK(d.file == kArchiveInUse && d.damage == DrawLineFaultWords(faults) && d.twoByte == faults.twoByte);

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

  // The grid saved as it was loaded: the archive as a system the save
  // writes is the one a rebuild makes of the saved archive.
  s.archive.ArchiveChoice = static_cast<std::int16_t>(pick % 3);
  FUZZ_CHECK(SaveArchive(s, a) == SaveArchiveResult::Saved);
  const std::string columns = Get(s.Path(kArchiveSystemColumns)), header = Get(s.Path(kArchiveSystemFile));
  FUZZ_CHECK(BuildArchiveSystem(s));
  FUZZ_CHECK(Get(s.Path(kArchiveSystemColumns)) == columns && Get(s.Path(kArchiveSystemFile)) == header);
}

// The draws the statistics take: the first `pick`-steered part of the
// working archive's lines.
std::int32_t DrawCountOf(const std::filesystem::path& archive, unsigned char pick) {
  const long long lines = CountFileLines(archive);
  return static_cast<std::int32_t>(pick & 1 ? lines : lines * (pick >> 1) / 127);
}

// The condition editors' statistics and the yield over the working archive.
void ConditionStatistics(const std::string& bytes, ProgramState& s, unsigned char pick) {
  const auto path = s.Path(kWorkingArchive);
  Put(path, bytes);
  FillStartupTables(s.tables);
  FillStartupSystemTables(s);
  s.archive.ArchiveDrawCount = DrawCountOf(path, pick);
  const std::int32_t n = s.archive.ArchiveDrawCount;

  const ValueCellStatistics cells = ComputeValueCellStatistics(s, TwinsCondition(), kTwinsConditionId);
  FUZZ_CHECK(cells.complete || cells.values.empty());
  std::vector<ValueStat> values;
  const GapCondition gaps;
  std::string notice;
  if (ComputeArchiveStatistics(s, gaps, pick % 2, values, notice))
    FUZZ_CHECK(values.size() == static_cast<std::size_t>(gaps.lastValue - gaps.firstValue + 1));
  if (ComputeNumberFrequency(s, values, notice)) FUZZ_CHECK(values.size() == 55);
  std::array<Byte, 56> members{};
  for (int k = 1; k <= 55; ++k) members[static_cast<std::size_t>(k)] = (k + pick) % 4 == 0;
  const HighlightedColumnStatistics columns =
      ComputeHighlightedColumnStatistics(s, members, static_cast<FilterScoreKind>(pick % 3));
  FUZZ_CHECK(!columns.read || columns.scores.size() == 6);

  std::vector<ValueStat> picchetti;
  if (PicchettoArchiveStatistics(s, picchetti, notice)) FUZZ_CHECK(!picchetti.empty());
  DebugDelays delays;
  ComputeDebugNumberDelays(s, delays);
  const long long lines = CountFileLines(path);
  for (int k = 1; k <= 55; ++k) FUZZ_CHECK(delays[k] >= 0 && delays[k] <= lines);
  BornTiredInput born;
  born.archive = path;
  born.archiveDrawCount = n;
  born.inputs = FillConditionInputs(s);
  const BornTiredResult tired = ComputeBornTiredStatistics(born);
  FUZZ_CHECK(tired.error.empty() || tired.rows.empty());

  const ConditionYieldCounts yield = ComputeConditionYield(s);
  FUZZ_CHECK(yield.Completed() == yield.message.empty());
  if (yield.Completed()) FUZZ_CHECK(yield.YieldDrawCount <= n && yield.YieldPassedCount <= yield.YieldDrawCount);
  FUZZ_CHECK(Get(path) == bytes);
}

// The statistics of the board's panels, of the delay and column editors and
// of the crossword's pool.
void ToolStatistics(const std::string& bytes, ProgramState& s, unsigned char pick) {
  const auto path = s.Path(kWorkingArchive);
  Put(path, bytes);
  const std::int32_t n = DrawCountOf(path, pick);

  AmbataDelayStatistics ambata;
  if (ComputeAmbataDelayStatistics(path, n, ambata)) FUZZ_CHECK(ambata.values.size() == 211);
  const PairDelayPass pairs = ComputePairDelayStatistics(path, n, 1 + pick % 10);
  if (pairs.completed) FUZZ_CHECK(pairs.values.size() == 1200);
  const WinningColumnStatistics winning = ComputeWinningColumnStatistics(path, n);
  FUZZ_CHECK(static_cast<Long>(winning.rows.size()) <= WinningColumnRows(n));

  SystemState board;
  for (int k = 1; k <= 55; k += 1 + pick % 5) board.Prediction[k] = 1;
  KeyStatistics keys;
  if (ComputeKeyStatistics(path, n, pick & 2 ? StatisticsKind::Numbers : StatisticsKind::PredictionHits, board,
                           keys)) {
    Long drawn = 0;
    for (int k = 0; k < keys.keyCount; ++k) drawn += keys.occurrences[static_cast<std::size_t>(k)];
    FUZZ_CHECK(drawn <= 5LL * CountFileLines(path));
  }

  PoolGrid pool{}, statistical{};
  pool(0, 0) = 2;
  const SliderCounts counts = {pick % 7, pick / 7 % 7, pick / 49 % 7};
  if (ComputeStatisticalPool(path, n, pool, counts, statistical)) FUZZ_CHECK(statistical(0, 0) == 2);

  FUZZ_CHECK(Get(path) == bytes);
}

// The system compared with the archive: the store of 3 columns and the
// overflow file from the second part.
void SystemComparison(const std::string& bytes, ProgramState& s, unsigned char pick) {
  const auto parts = Split(bytes, 2);
  const auto path = s.Path(kWorkingArchive);
  Put(path, parts[0]);
  Put(s.Path("kvt\\kvt.kvt"), parts[1]);
  const std::int32_t n = DrawCountOf(path, pick);
  ColumnMatrix store;
  store.Allocate(4);
  for (Long c = 1; c <= 3; ++c)
    store.Rows()[static_cast<std::size_t>(c)] = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c + 10),
                                                 static_cast<std::uint8_t>(c + 20), static_cast<std::uint8_t>(c + 30),
                                                 static_cast<std::uint8_t>(c + 40)};
  ComparisonInput in;
  in.store = &store;
  in.stored = 3;
  in.total = 3 + pick / 16;
  in.overflowFile = s.Path("kvt\\kvt.kvt");
  in.archiveFile = path;
  in.drawCount = n;
  const std::atomic<bool> stop{false};
  const ComparisonResult compared = CompareSystemWithArchive(in, stop);
  if (compared.end == ComparisonEnd::Finished) {
    long long pairsCounted = 0;
    for (long long t : compared.tally) pairsCounted += t;
    FUZZ_CHECK(pairsCounted == compared.columnsCompared * n);
  }
  FUZZ_CHECK(Get(path) == parts[0]);
  FUZZ_CHECK(Get(s.Path("kvt\\kvt.kvt")) == parts[1]);
}

// The working archive built from the archive in use (first part) as the
// search settings choose, or copied from a personal archive (second part).
void WorkingArchiveBuilds(const std::string& bytes, ProgramState& s, unsigned char pick) {
  const auto parts = Split(bytes, 2);
  Put(s.Path(kArchiveInUse), parts[0]);
  Put(s.Path("zemo\\mio.cna"), parts[1]);
  const long long lines = CountFileLines(s.Path(kArchiveInUse));
  // The years the search window shows over the range, as few as it keeps.
  const int most = 1 + pick % 8;
  const ArchiveYears years = ReadArchiveYears(s.Path(kArchiveInUse), most);
  FUZZ_CHECK(years.lines >= 0 && years.lines <= most + 1);
  FUZZ_CHECK(years.years.size() == static_cast<std::size_t>(std::min(years.lines, most)) + 1);
  FUZZ_CHECK(years.years[0].empty() && years.lastDate.size() <= 10);
  for (const std::string& y : years.years) FUZZ_CHECK(y.size() <= 4);
  SearchSettings st;
  st.FirstDraw = 1 + pick % 4;
  st.LastDraw = pick & 0x80 ? static_cast<std::int32_t>(lines) : st.FirstDraw + pick / 4 % 32;
  for (int d = 1; d <= 31; ++d) st.DayOn[d] = (d + pick) % 5 != 0;
  const SelectionPreview preview = CountSelectedDraws(s, st);
  FUZZ_CHECK(preview.count >= 0 && preview.count <= std::max(0, st.LastDraw - st.FirstDraw));
  FUZZ_CHECK(preview.lastDrawRead == (lines >= std::max(1, st.LastDraw)));

  // Each line written is the start of a line of the archive in use.
  FUZZ_CHECK(BuildWorkingArchive(s, st));
  FUZZ_CHECK(s.archive.ArchiveDrawCount == CountFileLines(s.Path(kWorkingArchive)));
  FUZZ_CHECK(s.archive.ArchiveDrawCount <= std::max(0, st.LastDraw - st.FirstDraw + 1));
  FUZZ_CHECK(BuildWorkingArchiveAll(s));
  FUZZ_CHECK(s.archive.ArchiveDrawCount == lines && CountFileLines(s.Path(kWorkingArchive)) == lines);
  std::string notice;
  UsePersonalArchive(s, "mio", &notice);
  FUZZ_CHECK(CountFileLines(s.Path(kWorkingArchive)) == CountFileLines(s.Path("zemo\\mio.cna")));
  // Told exactly when the statistics will find a line that is no draw.
  FUZZ_CHECK(notice.empty() ==
             ReadStatisticsArchive(s.Path(kWorkingArchive), kWorkingArchive, -1).notice.empty());
  FUZZ_CHECK(Get(s.Path(kArchiveInUse)) == parts[0] && Get(s.Path("zemo\\mio.cna")) == parts[1]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SteeredInput in;
  if (!TakeSteeredInput(data, size, in)) return 0;
  const std::string& bytes = in.bytes;
  ProgramState s;
  s.home = Home();
  switch (in.choice % 8) {
    case 0: MarksFiles(bytes, s); break;
    case 1: ArchiveTail(bytes, s); break;
    case 2: StatisticsDraws(bytes, s, in.detail); break;
    case 3: ArchiveFiles(bytes, s, in.detail); break;
    case 4: ConditionStatistics(bytes, s, in.detail); break;
    case 5: ToolStatistics(bytes, s, in.detail); break;
    case 6: WorkingArchiveBuilds(bytes, s, in.detail); break;
    default: SystemComparison(bytes, s, in.detail); break;
  }
  return 0;
}
