/*
 * Holds the board's rules apart from its widgets: the state of each number, the counter texts and
 * the statistics by key. In the prediction a number is 0 when out, 1 when in play and 2 when
 * fixed, and ApplyCellMode changes it under the limit on fixed numbers. RefreshColumnCounterTexts
 * builds the texts and also writes to the program state. ComputeKeyStatistics gathers figures from
 * the archive file, and FormatStatisticsRow turns one key of them into display texts.
 */
#include "system/board_logic.h"

#include <algorithm>
#include <cmath>

#include "archive/archive_files.h"
#include "archive/statistics_archive.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "development/percentage_reduction.h"

namespace kvt {

// A fixed number counts as in play too: the values 1, 2 and 0 give inPlay 2 and fixed 1.
PredictionCounts CountPrediction(const Bounded<Long, 0, 55>& prediction) {
  PredictionCounts c;
  for (int n = 1; n <= 55; ++n) {
    if (prediction[n] > 0) ++c.inPlay;
    if (prediction[n] == 2) ++c.fixed;
  }
  return c;
}

PredictionCounts CountPrediction(const SystemState& s) { return CountPrediction(s.Prediction); }

bool ApplyCellMode(Bounded<Long, 0, 55>& prediction, int n, int mode) {
  if (n < 1 || n > 55) return false;
  Long& v = prediction[n];
  const Long before = v;
  // Counted before the change and with n itself included, so a number that is already fixed uses
  // up one of the places.
  const bool roomForFixed = CountPrediction(prediction).fixed < kMaxFixedNumbers;
  switch (mode) {
    // Switches between out and fixed and never gives 1: a number in play goes out, and so does a
    // fixed one. With no place left, a number that is out stays out.
    case cell_mode::Cycle: v = (v == 0 && roomForFixed) ? 2 : 0; break;
    case cell_mode::InPlay: v = 1; break;
    case cell_mode::Fixed:
      if (roomForFixed) v = 2;
      break;
    case cell_mode::Out: v = 0; break;
    case cell_mode::Toggle: v = (v == 0) ? 1 : 0; break;
    default: break;  // DragDone and NoChange only refresh
  }
  // False also when a request had no effect, such as Fixed with no place left or InPlay on a
  // number already at 1.
  return v != before;
}

bool ApplyCellMode(SystemState& s, int n, int mode) {
  const bool changed = ApplyCellMode(s.Prediction, n, mode);
  // Recounted on each call, so the stored count matches the prediction even when this cell did not
  // change.
  s.PredictionFixedCount = CountPrediction(s).fixed;
  return changed;
}

// Code 8 is the ASCII backspace. A key without a mode gives -1, which callers must tell apart from
// a mode.
int CellModeOfKey(int keyAscii) {
  switch (keyAscii) {
    case 8: case '-': case 'C': case 'c': return cell_mode::Out;
    case ' ': case '+': case 'S': case 's': return cell_mode::InPlay;
    case 'F': case 'f': return cell_mode::Fixed;
    default: return -1;
  }
}

namespace {
// Entries 1..9 of the orthogonal choices: guarantee k, numbers drawn m.
constexpr std::array<int, 10> kOrthogonalK{0, 4, 3, 2, 3, 2, 1, 2, 1, 1};
// Read in parallel with the array above: choice 7 has guarantee 2 with 3 numbers drawn. Entry 0
// holds the same values that the two functions below return for a choice outside 1 to 9.
constexpr std::array<int, 10> kOrthogonalM{5, 4, 3, 2, 4, 4, 4, 3, 3, 2};

// The text kept in a field of exactly `width` characters.
std::string Field(std::string t, std::size_t width) {
  // Pads a short text with spaces and cuts a long one, so fixed positions can be read from it
  // afterwards.
  t.resize(width, ' ');
  return t;
}
}  // namespace

int OrthogonalDrawnCount(Long choice) { return choice >= 1 && choice <= 9 ? kOrthogonalM[choice] : 5; }
int OrthogonalGuarantee(Long choice) { return choice >= 1 && choice <= 9 ? kOrthogonalK[choice] : 0; }

std::string GuaranteeLabelText(const SystemState& s) {
  std::string t = "5";
  if (s.GuaranteeSetting > 20) t = "0";
  // A setting from 1 to 19 takes precedence over the orthogonal choice, which is looked at only
  // when this test fails.
  if (s.GuaranteeSetting > 0 && s.GuaranteeSetting < 20)
    t = Str(s.GuaranteeSetting);
  else if (s.OrthogonalChoice > 0)
    t = Str(s.OrthogonalChoice);
  return t;
}

std::string DrawnCountLabelText(const SystemState& s) {
  return std::to_string(OrthogonalDrawnCount(s.OrthogonalChoice));
}

std::string ReductionRatioText(Long represented, Long finalCount) {
  if (finalCount == 0) return "0";
  const Single ratio = static_cast<Single>(represented) / static_cast<Single>(finalCount);
  // The ratio's shortest text cut to five characters, then its decimals after
  // a comma: the figures are cut, never rounded (162.39996 shows 162,3).
  const std::string t = Field(ShortestSingleText(ratio), 5);
  // A whole ratio shows no comma, as a number never ends in its separator.
  auto withDecimals = [](const std::string& whole, const std::string& decimals) {
    const bool none = decimals.find_first_not_of(' ') == std::string::npos;
    return none ? whole : whole + "," + decimals;
  };
  std::string text;
  // The bounds tell how many digits precede the point, and so where to split. 7.253 is cut to
  // 7.253, split into 7 and 25, and shows 7,25; 12.5 gives 12 and a 5 followed by a space, so
  // 12,5; 8 has blank decimals and shows 8.
  if (ratio < 10.0f) text = withDecimals(t.substr(0, 1), t.substr(2, 2));
  else if (ratio < 100.0f) text = withDecimals(t.substr(0, 2), t.substr(3, 2));
  else if (ratio < 1000.0f) text = withDecimals(t.substr(0, 3), t.substr(4, 1));
  else text = t;
  return Field(text, 5);
}

Long IntegralColumnCount(const TablesState& t, int numbersInPlay) {
  // Keeps the index inside the table. Fewer than five numbers cannot form a column of five, so the
  // count is then 0.
  numbersInPlay = std::clamp(numbersInPlay, 0, 55);
  return numbersInPlay < 5 ? 0 : t.CombinationCounts[numbersInPlay];
}

ColumnCounterTexts RefreshColumnCounterTexts(ProgramState& s, int numbersInPlay) {
  ColumnCounterTexts t;
  const ColumnsState& c = s.columns;
  // c refers to the same state, so this write is a lasting side effect of refreshing the texts.
  if (c.TotalColumnCount > 0) s.columns.UnsavedColumns = -1;
  t.integral = Str(IntegralColumnCount(s.tables, numbersInPlay));
  t.passed = Str(c.PassedColumnCount);
  t.finalCount = Str(c.FinalColumnCount);
  t.eliminated = "0";
  // Until there are final columns, the status line shows the passed ones in their place.
  t.status = "Colonne finali = " + Str(c.FinalColumnCount < 1 ? c.PassedColumnCount : c.FinalColumnCount);
  t.represented = "0";
  t.ratio = "0";
  if (c.FinalColumnCount > 0) {
    t.represented = Str(c.RepresentedColumnCount);
    if (c.RepresentedColumnCount > 0) t.ratio = ReductionRatioText(c.RepresentedColumnCount, c.FinalColumnCount);
  }
  // Undeveloped, the system costs its integral columns, as after a click
  // on the board; developed, the columns it holds.
  const bool developed = c.TotalColumnCount > 0 || s.system.DevelopmentDone == -1;
  t.cost = FormatSystemCostText(s.system.ColumnPrice, s.system.DrawsToPlay,
                                developed ? c.TotalColumnCount : IntegralColumnCount(s.tables, numbersInPlay));
  // Kept in the state as well, so it agrees with the cost text returned here.
  s.system.SystemCostText = t.cost;
  return t;
}

bool ComputeKeyStatistics(const std::filesystem::path& workingArchive, Long archiveDrawCount,
                          StatisticsKind kind, const SystemState& prediction, KeyStatistics& out,
                          std::string* notice) {
  if (notice) notice->clear();
  KeyStatistics st;
  // Keys index the arrays directly. For numbers, slots 1 to 55 are the numbers themselves; for the
  // other kind, slots 0 to 5 are how many predicted numbers a draw contained.
  st.keyCount = kind == StatisticsKind::Numbers ? 56 : 6;
  // A copy, not a mapping: a file cut while it is read (another program
  // writing it in place) would leave the mapping's pages past its new end,
  // and reading them kills the program.
  std::string bytes;
  // On this failure, as on a damaged line, out is left untouched; here the notice stays empty.
  if (!ReadFileBytes(workingArchive, bytes)) return false;
  const std::string_view data = bytes;
  // Counts down to the draws that follow the current line. With three draws the lines get 2, 1 and
  // 0, which relies on archiveDrawCount matching the lines in the file.
  Long d = archiveDrawCount;
  std::size_t pos = 0;
  std::array<int, 5> keys{};
  long long lineNumber = 0;
  while (pos < data.size()) {
    ++lineNumber;
    std::size_t end = data.find('\n', pos);
    // A last line without a line feed is still read; pos then passes the end of the data and the
    // loop stops.
    if (end == std::string_view::npos) end = data.size();
    std::string_view line = data.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::array<std::uint8_t, 5> drawn{};
    if (!DrawNumbersOfLine(line, drawn)) {
      if (notice)
        *notice = DamagedArchiveLineNotice(kWorkingArchive, lineNumber, line, DamagedLineEffect::EndsTheStatistics);
      return false;
    }
    --d;
    int keyCount = 0;
    if (kind == StatisticsKind::Numbers) {
      for (std::size_t k = 0; k < 5; ++k) keys[k] = drawn[k];
      keyCount = 5;
    } else {
      int hits = 0;
      for (const int n : drawn)
        if (prediction.Prediction[n] > 0) ++hits;
      keys[0] = hits;
      keyCount = 1;
    }
    // Marks the keys of this draw, so that each key either closes its gap or lengthens it once per
    // line.
    std::array<bool, 56> onLine{};
    for (int k = 0; k < keyCount; ++k) onLine[static_cast<std::size_t>(keys[static_cast<std::size_t>(k)])] = true;
    for (int x = 0; x < st.keyCount; ++x) {
      const auto i = static_cast<std::size_t>(x);
      if (onLine[i]) {
        for (int k = 0; k < keyCount; ++k)
          if (keys[static_cast<std::size_t>(k)] == x) ++st.occurrences[i];
        st.drawsSince[i] = d;
        st.longestGap[i] = std::max(st.longestGap[i], st.runningGap[i]);
        st.runningGap[i] = 0;
      } else {
        ++st.runningGap[i];
      }
    }
  }
  for (int x = 0; x < st.keyCount; ++x) {
    const auto i = static_cast<std::size_t>(x);
    // No line set a value for such a key, so its delay is the whole archive.
    if (st.occurrences[i] == 0) st.drawsSince[i] = archiveDrawCount;
  }
  out = st;
  return true;
}

StatisticsRow FormatStatisticsRow(const KeyStatistics& st, int key, Long archiveDrawCount) {
  const auto i = static_cast<std::size_t>(key);
  StatisticsRow row;
  Currency average{};
  Currency cycle{};
  // A key that never came out keeps average and cycle at zero, which avoids dividing by its count.
  if (st.occurrences[i] > 0) {
    average = Currency::FromDouble(static_cast<double>(archiveDrawCount) / st.occurrences[i]);
    const double a = average.ToDouble();
    if (a != 0) {
      // The cycle is the current delay measured in average intervals. With 1000 draws and 100
      // occurrences the average is 10, so a delay of 25 gives 2.5 and tone 2.
      const float ratio = static_cast<float>(static_cast<double>(st.drawsSince[i]) / a);
      cycle = Currency::FromDouble(static_cast<double>(ratio));
    }
  }
  row.occurrences = Str(st.occurrences[i]);
  row.averageInterval = FormatFixedComma(average.ToDouble(), 2);
  row.drawsSince = Str(st.drawsSince[i]);
  row.longestGap = Str(st.longestGap[i]);
  // Cut to four characters, then shown with the comma: 120.00 reads "120".
  row.cycle = WithDecimalComma(FormatFixed(cycle.ToDouble(), 2).substr(0, 4));
  // The tone is judged on the two-decimal text and not on the raw value, so it follows the rounded
  // figure.
  const double shown = Val(FormatFixed(cycle.ToDouble(), 2));
  row.cycleTone = shown >= 2 ? 2 : (shown >= 1 ? 1 : 0);
  return row;
}

}  // namespace kvt
