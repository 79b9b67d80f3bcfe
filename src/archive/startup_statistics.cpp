#include "archive/startup_statistics.h"

#include <algorithm>

#include "archive/archive_files.h"
#include "archive/draw_line.h"
#include "archive/line_source.h"
#include "core/text_file.h"
#include "core/program_state.h"
#include "core/settings_files.h"
#include "core/user_files.h"

namespace fs = std::filesystem;

namespace kvt {

namespace {

// n / d to the nearest whole number, halves to even (n >= 0, d > 0).
std::int64_t DivRoundHalfEven(std::int64_t n, std::int64_t d) {
  std::int64_t q = n / d, r = n % d;
  if (2 * r > d || (2 * r == d && q % 2 != 0)) ++q;
  return q;
}

// Four decimals to two, halves up (values here are never negative).
Currency ToHundredthsHalfUp(std::int64_t tenThousandths) {
  return Currency{(tenThousandths + 50) / 100 * 100};
}

std::int64_t Frequency4(std::int64_t windowSize, std::int64_t drawn) {
  return DivRoundHalfEven(windowSize * 10000, drawn);
}

// What a failed read leaves: the delay tables all 0.
template <class Table>
void Clear(Table& t) {
  t.Fill(0);
}

}  // namespace

bool ReadDrawNumbers(const fs::path& path, std::vector<DrawNumbers>& out, DrawLineFaults* faults) {
  out.clear();
  if (faults) *faults = {};
  std::error_code ec;
  if (!fs::exists(path, ec)) return true;
  LineSource in(path);
  if (!in.IsOpen()) return false;
  std::string_view line;
  while (in.Next(line)) {
    Draw d = ParseDrawLine(line);
    DrawNumbers n{};
    const long long lineNumber = static_cast<long long>(out.size()) + 1;
    if (faults && lineNumber == 1) faults->twoByte = IsTwoByteText(line);
    if (HasDrawNumbers(d)) {
      for (int k = 0; k < 5; ++k) n[k] = static_cast<std::uint8_t>(d.numbers[k]);
      if (faults && !DrawLineDateReads(line, d) && faults->badDates++ == 0)
        faults->firstBadDate = lineNumber;
    } else if (faults && faults->badLines++ == 0) {
      faults->firstBadLine = lineNumber;
    }
    out.push_back(n);
  }
  return !in.Failed();
}

std::string DrawLineFaultWords(const DrawLineFaults& f) {
  if (f.twoByte) return std::string(kTwoByteText) + ": nessuna riga si legge come estrazione";
  std::string note;
  if (f.badLines > 0)
    note = std::to_string(f.badLines) + (f.badLines == 1 ? " riga non valida" : " righe non valide") +
           " (la prima e la " + std::to_string(f.firstBadLine) + "), contate come estrazioni senza numeri";
  if (f.badDates > 0)
    note += (note.empty() ? "" : "; ") + std::to_string(f.badDates) +
            (f.badDates == 1 ? " data impossibile" : " date impossibili") + " (la prima alla riga " +
            std::to_string(f.firstBadDate) + "), numeri contati";
  return note;
}

std::span<const DrawNumbers> StatisticsWindow(const std::vector<DrawNumbers>& all) {
  std::span<const DrawNumbers> s(all);
  return all.size() > static_cast<std::size_t>(kStatisticsWindow) ? s.last(kStatisticsWindow) : s;
}

void ComputeNumberDelays(std::span<const DrawNumbers> draws, Bounded<std::int32_t, 0, 55>& delays) {
  std::array<std::int32_t, 56> last{};
  std::int32_t i = 0;
  for (const DrawNumbers& d : draws) {
    ++i;
    for (std::uint8_t x : d) last[x] = i;
  }
  const auto w = static_cast<std::int32_t>(draws.size());
  delays[0] = 0;
  for (int x = 1; x <= 55; ++x) delays[x] = w - last[x];
}

void ComputePairDelays(std::span<const DrawNumbers> draws, Bounded<std::int32_t, 0, 5555>& delays) {
  std::vector<std::int32_t> last(5556, 0);
  std::int32_t i = 0;
  for (const DrawNumbers& d : draws) {
    ++i;
    if (d[0] == 0) continue;  // not a valid draw
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 5; ++b) last[100 * d[a] + d[b]] = i;
  }
  const auto w = static_cast<std::int32_t>(draws.size());
  delays[0] = 0;
  for (int j = 1; j <= 5555; ++j) delays[j] = w - last[j];
}

Currency FrequencyOf(std::int64_t b, std::int64_t drawn) {
  return drawn > 0 ? ToHundredthsHalfUp(Frequency4(b, drawn)) : Currency{};
}

Currency CycleOf(std::int64_t b, std::int64_t drawn, std::int64_t delay) {
  if (drawn <= 0) return Currency{};
  // The delay over the four-decimal frequency, in single precision, then to
  // four decimals (halves to even) and two (halves up).
  const double f4 = static_cast<double>(Frequency4(b, drawn)) / 10000.0;
  const float q = static_cast<float>(static_cast<double>(delay) / f4);
  return ToHundredthsHalfUp(Currency::FromDouble(q).tenThousandths);
}

Currency OutPercentOf(std::int64_t b, std::int64_t drawn) {
  if (drawn <= 0 || b <= 0) return Currency{};
  return ToHundredthsHalfUp(DivRoundHalfEven(drawn * 100 * 10000, b));
}

void ComputeNumberStatistics(std::span<const DrawNumbers> window, ArchiveState& a) {
  const auto b = static_cast<std::int32_t>(window.size());
  std::array<std::int32_t, 56> drawn{}, last{}, longest{};
  std::int32_t i = 0;
  for (const DrawNumbers& d : window) {
    ++i;
    if (d[0] == 0) continue;  // not a valid draw: every run grows
    for (std::uint8_t x : d) {
      ++drawn[x];
      // Draws without x since its previous draw (or the window's start).
      longest[x] = std::max(longest[x], i - 1 - last[x]);
      last[x] = i;
    }
  }
  for (int x = 1; x <= 55; ++x) {
    const std::int32_t delay = drawn[x] > 0 ? b - last[x] : b;
    a.NumberDrawnCount[x] = drawn[x];
    a.NumberFrequency[x] = FrequencyOf(b, drawn[x]);
    a.NumberDelay[x] = delay;
    a.NumberMaxDelay[x] = longest[x];
    a.NumberCycle[x] = CycleOf(b, drawn[x], delay);
    a.NumberOutPercent[x] = OutPercentOf(b, drawn[x]);
  }
}

void ArchivioF(ProgramState& s) { CountWorkingDraws(s); }

void AmbataC(ProgramState& s) {
  std::vector<DrawNumbers> all;
  DrawLineFaults f;
  std::error_code ec;
  if (const std::string what = NotAFileWords(ProbeFileToRead(s.Path(kWorkingArchive))); !what.empty())
    NoteDamagedFile(s, kWorkingArchive, "e " + what + ", non un archivio: nessuna estrazione");
  // The archives the editor, the update and the choice of archive rewrite
  // are read later: one saved in two bytes a character is told now, before
  // any of them is used.
  for (const char* archive : {kArchiveInUse, kArchive1300, kArchive2030})
    if (FileIsTwoByteText(s.Path(archive)))
      NoteDamagedFile(s, archive, kTwoByteText);
  if (!ReadDrawNumbers(s.Path(kWorkingArchive), all, &f)) return Clear(s.archive.CurrentDelays);
  if (all.empty() && fs::exists(s.Path(kWorkingArchive), ec))
    NoteDamagedFile(s, kWorkingArchive, "archivio vuoto: nessuna estrazione");
  // The first reader of the archive at start-up tells of lines that are no
  // draw (they count as draws without numbers) and of impossible dates
  // (their numbers count); the file is left as it is.
  if (const std::string note = DrawLineFaultWords(f); !note.empty()) NoteDamagedFile(s, kWorkingArchive, note);
  ComputeNumberDelays(StatisticsWindow(all), s.archive.CurrentDelays);
}

void AmboSx(ProgramState& s) {
  std::vector<DrawNumbers> all;
  if (!ReadDrawNumbers(s.Path(kWorkingArchive), all)) return Clear(s.archive.PairDelays);
  ComputePairDelays(StatisticsWindow(all), s.archive.PairDelays);
}

void RitardiVari(ProgramState& s) {
  std::vector<DrawNumbers> all;
  if (!ReadDrawNumbers(s.Path(kWorkingArchive), all)) return;  // tables unchanged
  ComputeNumberStatistics(StatisticsWindow(all), s.archive);
}

void ComputeCurrentDelays(ProgramState& s) {
  std::vector<DrawNumbers> all;
  if (!ReadDrawNumbers(s.Path(kWorkingArchive), all)) return Clear(s.archive.RecomputedDelays);
  ComputeNumberDelays(all, s.archive.RecomputedDelays);
}

void ComputeStartupStatistics(ProgramState& s) {
  ArchivioF(s);
  std::vector<DrawNumbers> all;
  if (!ReadDrawNumbers(s.Path(kWorkingArchive), all)) {
    Clear(s.archive.CurrentDelays);
    Clear(s.archive.PairDelays);
    return;
  }
  auto window = StatisticsWindow(all);
  ComputeNumberDelays(window, s.archive.CurrentDelays);
  ComputePairDelays(window, s.archive.PairDelays);
  ComputeNumberStatistics(window, s.archive);
}

}  // namespace kvt
