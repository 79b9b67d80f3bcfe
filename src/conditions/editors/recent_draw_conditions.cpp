/*
 * The code here compares columns with earlier draws of the working archive, and supplies the
 * editor rows that show the two counts. For the live conditions the numbers of the last draws go
 * into a table in the program state; the statistics instead build a private table for each group
 * of draws and leave the state alone. The viewer count takes another path: its file is created if
 * missing, checked as a whole and only then read, with the default standing in when a step fails.
 * Archive lines are numbered from 1 throughout, and a reader must pass over the earlier lines to
 * reach a later one.
 */
#include "conditions/editors/recent_draw_conditions.h"

#include <algorithm>
#include <fstream>

#include "archive/archive_files.h"
#include "archive/statistics_archive.h"
#include "core/number_items.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/state/run_state.h"
#include "core/text_file.h"
#include "core/user_files.h"

namespace kvt {

namespace {

// The red part sits in the lowest byte: 255 + 192 * 256 + 192 * 65536 = 12632319.
constexpr std::int32_t kLightRed = 12632319;     // RGB 255, 192, 192
constexpr std::int32_t kLightOrange = 12640511;  // RGB 255, 224, 192

const char* const kRowLabels[2] = {"Numeri Uguali", "Distanza di: +1 Or -1"};

}  // namespace

RecentDrawConditions::RecentDrawConditions() {
  windowName = "CondizUguVerticale";
  caption = "Confronta colonne vincenti:    Uguali + Distanza di:  (1 or -1) :";
  recountOwner = recount_owner::CondizUguVerticale;
  leftSlot = 43;
  topSlot = 44;
  helpTopic = 22;
  firstValue = 0;
  // A column has five numbers, so either count runs from 0 to 5; the statistics below use the same
  // bounds.
  lastValue = 5;
  cellWidthTwips = 680;
  cellRowHeightTwips = 420;
  rowLabelColumn = true;
  rowLabelWidthTwips = 1500;
  firstCursorColumn = 1;
  width = 13560;
  closedHeight = 7770;
  openHeight = 7770;
  yearFrameInset = 4380;
  yearGridInset = 4380 + 350;
  statisticsTopTwips = 3400;
  // The year grid's frame ends left of the viewer of the winning columns,
  // which reaches below the statistics' top.
  yearFrameRightTwips = 10540;
  // Both rows are cleared together and asked about value by value; a level
  // or a switched box selects its row and refreshes the statistics shown.
  clearsAllRows = true;
  clearRecomputesArchiveStatistics = false;
  missingLevelsByValue = true;
  levelSelectsRow = true;
  levelRefreshesStatistics = true;
  activationSelectsRow = true;
  activationRefreshesStatistics = true;
}

// The order matters: row 0 must be the equal count and row 1 the near count, because labels and
// colours are chosen by row number.
std::vector<int> RecentDrawConditions::RowIds(ProgramState&) const { return {kRecentEqualId, kRecentNearId}; }

std::optional<std::int32_t> RecentDrawConditions::Distribution(const ProgramState& state, int id, int v) const {
  // The system's distribution keeps these two conditions in slots 35 and 36.
  return state.developmentStatistics.ConditionDistribution(id == kRecentEqualId ? 35 : 36, v);
}

std::string RecentDrawConditions::RowLabel(int row) const { return row == 0 || row == 1 ? kRowLabels[row] : ""; }

std::int32_t RecentDrawConditions::RowLabelColour(int row) const { return row == 0 ? kLightRed : kLightOrange; }

void ReadRecentDrawNumbers(ProgramState& state, int n, std::int32_t last) {
  ConditionsState& k = state.conditions;
  for (int i = 0; i <= 56; ++i) k.RecentDrawNumbers[i] = 0;
  // Set before the archive is opened, so the number of draws compared is kept even when the file
  // cannot be read.
  k.RecentDrawsCompared = static_cast<Integer>(n);
  TextReader reader;
  if (!reader.Open(state.Path("zemo\\archivio2.cna"))) return;
  std::string line;
  for (std::int32_t at = 1; at <= last && reader.ReadRawLine(line); ++at) {
    if (at <= last - n) continue;
    std::array<std::uint8_t, 5> drawn{};
    if (!DrawNumbersOfLine(line, drawn)) continue;  // a line that holds no draw gives no number
    // Each number is stored at its own index, so one that came out in several of the draws still
    // counts once.
    for (const int number : drawn) k.RecentDrawNumbers[number] = number;
  }
}

int ReadViewerCount(const std::filesystem::path& path) {
  // The count stays 0 when the file does not open, is empty or does not start with a number, so
  // one test below covers all these cases.
  long long count = 0;
  TextReader reader;
  if (reader.Open(path) && !reader.AtEnd()) {
    long long value = 0;
    if (reader.ReadInt(value)) count = value;
  }
  if (count <= 0) return kViewerCountDefault;
  // Clamped while still a long long, so a huge number in the file cannot wrap when it is narrowed
  // to int.
  return static_cast<int>(std::clamp<long long>(count, kViewerCountMin, kViewerCountMax));
}

std::string ViewerCountDamage(const std::filesystem::path& path) {
  const WholeLinesRead read = ReadWholeLines(path);
  // A missing or empty file is no damage; ReadViewerCount then turns it into the default.
  if (!read.opened || (read.lines.empty() && !read.nul)) return {};
  if (read.nul) return NulBytesDamage(read);
  if (read.lines.size() != 1) return LineCountDamage(read.lines.size(), 1);
  if (!read.lastEnded) return kLastLineCut;
  NumberItems in(read.lines[0]);
  long long v = 0;
  // Only the form is judged, not the viewer's limits: "40" passes here and is later lowered to 11,
  // while "3 4" is damage because something follows the number.
  if (in.Next(kLongMin, kLongMax, v) != NumberItems::Got::Value || !in.AtEnd())
    return LineDamage(1, "non è un numero", read.lines[0]);
  return {};
}

int OpenViewerCount(const ProgramState& state, ProgramFileStatus* refused, std::string* damage) {
  const std::filesystem::path path = state.Path(kViewerCountFile);
  const ProgramFileStatus created = CreateProgramFileWhenMissing(state.home, path);
  if (refused) *refused = created;
  // Cleared before the early return, so a caller never sees the text of a previous call beside a
  // refused file.
  if (damage) damage->clear();
  if (created != ProgramFileStatus::Ok) return kViewerCountDefault;
  const std::string why = ViewerCountDamage(path);
  if (damage) *damage = why;
  return why.empty() ? ReadViewerCount(path) : kViewerCountDefault;
}

bool WriteViewerCount(const std::filesystem::path& path, int count) {
  TextWriter w;
  w.Number(count).EndLine();
  return WriteFileReplacing(path, w.Bytes()) == WriteResult::Ok;
}

std::vector<std::array<std::string, 5>> ReadWinningColumns(const ProgramState& state, std::int32_t to, int count) {
  std::vector<std::array<std::string, 5>> rows;
  const std::int32_t limit = std::max<std::int32_t>(to, count);
  TextReader reader;
  if (!reader.Open(state.Path("zemo\\archivio2.cna"))) return rows;
  std::string line;
  for (std::int32_t at = 1; at <= limit && reader.ReadRawLine(line); ++at) {
    if (at < limit - count + 1) continue;
    const std::string head = line.substr(0, std::min<std::size_t>(15, line.size()));
    std::array<std::string, 5> fields;
    // Field k starts at character 3 * k and is two characters wide. The length test keeps substr
    // from throwing on a short line: "05 12 33" gives three fields and two empty ones.
    for (std::size_t k = 0; k < 5; ++k)
      fields[k] = 3 * k < head.size() ? head.substr(3 * k, 2) : std::string();
    rows.push_back(std::move(fields));
  }
  return rows;
}

ValueCellStatistics ComputeComparisonStatistics(const ProgramState& state, std::int32_t from, std::int32_t to,
                                                int depth, bool near) {
  ValueCellStatistics out;
  const std::int32_t windowSize = to - from + 1;
  const int group = depth >= 1 ? depth + 1 : 2;
  // Starting one draw before the window lets depth 1 evaluate the draw `from` itself against its
  // predecessor.
  const std::int32_t first = std::max<std::int32_t>(1, from - 1);
  std::vector<RowEntries> rows;
  std::vector<std::string> years;
  const StatisticsArchiveRead archive = ReadStatisticsArchive(state.Path(kWorkingArchive), kWorkingArchive, to);
  const bool complete = archive.readable;
  out.notice = archive.notice;
  // With 57 entries, the neighbours of 1 and 55 fall on indexes 0 and 56, inside the array.
  std::array<Byte, 57> present{};
  bool sawYear = false;
  for (std::int32_t at = 1; at <= static_cast<std::int32_t>(archive.lines.size()); ++at) {
    if (at < first) continue;
    const StatisticsArchiveLine& line = archive.lines[static_cast<std::size_t>(at - 1)];
    const bool evaluated = (at - first) % group == group - 1;
    if ((at - first) % group == 0) present.fill(0);  // a group starts afresh
    // A damaged line is a draw without numbers: it brings none to the
    // group, and gives no value when it is the draw compared.
    if (!evaluated) {
      if (!line.damaged)
        for (std::uint8_t n : line.numbers) present[n] = 1;
      continue;
    }
    RowEntries entry;
    if (!line.damaged) {
      int value = 0;
      for (std::uint8_t n : line.numbers) {
        // A number with both neighbours present still adds one, and an equal number does not count
        // as near: after 10 and 12, an 11 gives 1 for near and 0 for equal.
        if (near ? present[n - 1u] != 0 || present[n + 1u] != 0 : present[n] != 0) ++value;
      }
      entry.e[entry.n++] = value;
    }
    // The row is added even without a value, because rows and years must stay parallel, index by
    // index.
    rows.push_back(entry);
    years.push_back(line.Year());
    // A draw without a year after dated ones ends the reading; it still counts.
    if (Trim(years.back()).empty()) {
      if (sawYear) break;
    } else {
      sawYear = true;
    }
  }
  out.years = ComputeYearTable(rows, years, 0, 5, complete);
  out.complete = complete;
  // The year table is filled even from an incomplete archive, but the value statistics are then
  // left at their defaults.
  if (!complete) return out;
  ValueStatisticsOptions options;
  options.lo = 0;
  options.hi = 5;
  options.drawCount = std::max<std::int32_t>(0, windowSize);
  options.percentHeldToFourDecimals = true;
  out.values = ComputeValueStatistics(rows, options);
  return out;
}

}  // namespace kvt
