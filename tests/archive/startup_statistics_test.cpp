/*
 * Computes delays, frequencies and pair delays from zemo/archivio2.cna and checks them against
 * hand-made archives. A test writes the file first, because the routines read it from disk, and
 * then looks at the results in `h.s.archive`. The last line is the newest draw, so a delay is the
 * number of draws after the latest appearance. Most figures cover a window of the last 5000 draws,
 * while RecomputedDelays, filled by ComputeCurrentDelays, covers the whole file. Unreadable
 * content is reported through `h.s.shell.DamagedFiles`.
 */
#include "archive/startup_statistics.h"

#include <gtest/gtest.h>

#include "archive/archive_files.h"
#include "archive_fixture.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

using testing_archive::TempHome;

// `count` draws that hold none of the numbers in `absent`, one a day.
std::vector<Draw> DrawsWithout(int count, std::vector<int> absent, unsigned seed = 7) {
  // The pool must keep at least five numbers, since each pick removes one and the index is taken
  // modulo what is left.
  std::vector<int> pool;
  for (int n = 1; n <= 55; ++n)
    if (std::find(absent.begin(), absent.end(), n) == absent.end()) pool.push_back(n);
  std::vector<Draw> out;
  unsigned x = seed;
  int d = 1, m = 1, y = 2000;
  for (int i = 0; i < count; ++i) {
    std::vector<int> p = pool;
    Draw dr{{}, d, m, y};
    for (int k = 0; k < 5; ++k) {
      // A small generator with a fixed seed and wrapping unsigned arithmetic gives the same draws
      // on each run, so expected figures can be written as constants.
      x = x * 1103515245u + 12345u;
      std::size_t j = (x >> 16) % p.size();
      dr.numbers[k] = p[j];
      // Erasing the pick from this draw's copy of the pool keeps its five numbers distinct.
      p.erase(p.begin() + static_cast<long>(j));
    }
    std::sort(dr.numbers.begin(), dr.numbers.end());
    out.push_back(dr);
    testing_archive::NextDay(d, m, y);
  }
  return out;
}

// Puts the number into draw i (1-based), replacing a number of it.
void Put(std::vector<Draw>& draws, int i, int number) {
  auto& n = draws[static_cast<std::size_t>(i - 1)].numbers;
  // A draw that already has the number stays as it is. Otherwise the smallest number is
  // overwritten and the draw sorted again, so a second Put into the same draw can push out the
  // first one's number.
  if (std::find(n.begin(), n.end(), number) != n.end()) return;
  n[0] = number;
  std::sort(n.begin(), n.end());
}

void WriteWorking(const TempHome& h, const std::vector<Draw>& draws) {
  h.WriteLines("zemo/archivio2.cna", testing_archive::Lines(draws));
}

TEST(StartupStatistics, RunsAndDelaysInAWindowOfTwenty) {
  TempHome h;
  auto draws = DrawsWithout(20, {1, 2, 3, 4});
  Put(draws, 3, 1);
  Put(draws, 10, 1);   // drawn in draws 3 and 10
  Put(draws, 1, 2);    // only in the first draw
  Put(draws, 20, 3);   // in the newest draw
  WriteWorking(h, draws);
  ComputeStartupStatistics(h.s);
  ComputeCurrentDelays(h.s);
  const ArchiveState& a = h.s.archive;
  EXPECT_EQ(a.ArchiveDrawCount, 20);
  // Number 1 is missing from draws 4 to 9, a closed run of 6. The 10 draws since its last
  // appearance are longer but still open, so they count in NumberDelay and not in the maximum.
  EXPECT_EQ(a.NumberMaxDelay[1], 6);
  EXPECT_EQ(a.NumberDelay[1], 10);
  EXPECT_EQ(a.NumberDrawnCount[1], 2);
  EXPECT_EQ(a.CurrentDelays[1], 10);
  // A number drawn just once, in the first draw, has no closed run before it, so its maximum is 0
  // although its delay is 19.
  EXPECT_EQ(a.NumberMaxDelay[2], 0);
  EXPECT_EQ(a.NumberDelay[2], 19);
  EXPECT_EQ(a.NumberMaxDelay[3], 19);  // the run before its only draw
  for (int v : {a.CurrentDelays[3], a.NumberDelay[3], a.RecomputedDelays[3]}) EXPECT_EQ(v, 0);
  // Never drawn: delays are the window size, everything else 0.
  EXPECT_EQ(a.CurrentDelays[4], 20);
  EXPECT_EQ(a.NumberDelay[4], 20);
  EXPECT_EQ(a.RecomputedDelays[4], 20);
  EXPECT_EQ(a.NumberDrawnCount[4], 0);
  EXPECT_EQ(a.NumberMaxDelay[4], 0);
  // With no appearances there is nothing to divide by, so frequency, cycle and percentage all have
  // to come out as zero.
  EXPECT_EQ(a.NumberFrequency[4], Currency{});
  EXPECT_EQ(a.NumberCycle[4], Currency{});
  EXPECT_EQ(a.NumberOutPercent[4], Currency{});
  EXPECT_EQ(a.CurrentDelays[0], 0);
  // Pairs: none formed with 4, the pair of the newest draw 0, no pair at 100.
  const auto& last = draws.back().numbers;
  // A pair is stored at 100 times its lower number plus the higher one, which is why the sorted
  // draw's first and last elements are used. Entries that match no ascending pair, such as 5501,
  // hold the window size like a pair not yet drawn, but entry 0 stays 0.
  EXPECT_EQ(a.PairDelays[100 * last[0] + last[4]], 0);
  EXPECT_EQ(a.PairDelays[100 * 4 + 5], 20);
  EXPECT_EQ(a.PairDelays[100], 20);
  EXPECT_EQ(a.PairDelays[5501], 20);
  EXPECT_EQ(a.PairDelays[0], 0);
}

TEST(StartupStatistics, FrequencyPercentageAndCycleOverFiveThousandDraws) {
  TempHome h;
  auto draws = DrawsWithout(5000, {7});
  // The steps of 10 run from draw 4988 down to 4988 - 4540 = 448, which makes 455 appearances. The
  // 447 draws before the first one form the longest run, and 5000 - 4988 = 12 is the delay.
  for (int k = 0; k < 455; ++k) Put(draws, 4988 - 10 * k, 7);  // last in draw 4988
  WriteWorking(h, draws);
  ComputeStartupStatistics(h.s);
  const ArchiveState& a = h.s.archive;
  EXPECT_EQ(a.NumberDrawnCount[7], 455);
  EXPECT_EQ(a.NumberDelay[7], 12);
  // Currency holds ten-thousandths, so 109900 stands for 10.99, the rounded result of 5000 / 455.
  EXPECT_EQ(a.NumberFrequency[7], Currency{109900});  // 10.9890 -> 10.99
  EXPECT_EQ(a.NumberOutPercent[7], Currency{91000});  // 9.10
  EXPECT_EQ(a.NumberCycle[7], Currency{10900});       // 12 / 10.9890 -> 1.09
  EXPECT_EQ(a.NumberMaxDelay[7], 447);  // first drawn in draw 448, then every 10th
}

TEST(StartupStatistics, RoundingOfTheTwoDecimalForms) {
  // The last three columns are Currency values in ten-thousandths, rounded to two decimals.
  // Results pass through four decimals first, and that step matters for ties: 0.03125 becomes
  // 0.0312 and then 0.03.
  struct Case { std::int64_t b, drawn, delay, frequency, cycle, percent; } cases[] = {
      {5000, 455, 12, 109900, 10900, 91000},
      {5000, 1600, 3, 31300, 9600, 320000},   // 3.1250 -> 3.13 (halves up); 0.96
      {800, 1, 800, 8000000, 10000, 1300},    // 0.1250 % -> 0.13
      {3200, 1, 5, 32000000, 0, 300},         // 0.03125 % -> 0.0312 -> 0.03
      {3, 2, 1, 15000, 6700, 666700},         // 1.5; 1 / 1.5 = 0.6667 -> 0.67
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FrequencyOf(c.b, c.drawn), Currency{c.frequency}) << c.b << "/" << c.drawn;
    EXPECT_EQ(CycleOf(c.b, c.drawn, c.delay), Currency{c.cycle}) << c.b << "/" << c.drawn;
    EXPECT_EQ(OutPercentOf(c.b, c.drawn), Currency{c.percent}) << c.b << "/" << c.drawn;
  }
}

TEST(StartupStatistics, TheWindowIsTheLastFiveThousandDraws) {
  // One draw more than the window pushes the first draw out. Number 9 then goes from one
  // appearance and a delay of 4999 to none and a delay of 5000, the same as a number that was not
  // drawn at all.
  for (int count : {5000, 5001}) {
    TempHome h;
    auto draws = DrawsWithout(count, {9, 10});
    Put(draws, 1, 9);  // only in the archive's first draw
    WriteWorking(h, draws);
    ComputeStartupStatistics(h.s);
    ComputeCurrentDelays(h.s);
    const ArchiveState& a = h.s.archive;
    const bool inWindow = count == 5000;
    EXPECT_EQ(a.NumberDrawnCount[9], inWindow ? 1 : 0) << count;
    EXPECT_EQ(a.CurrentDelays[9], inWindow ? 4999 : 5000) << count;
    EXPECT_EQ(a.CurrentDelays[10], 5000) << count;
    // Over the whole working archive the first draw still counts.
    EXPECT_EQ(a.RecomputedDelays[9], count - 1) << count;
    EXPECT_EQ(a.RecomputedDelays[10], count) << count;
    EXPECT_EQ(a.PairDelays[0], 0);
  }
}

TEST(StartupStatistics, SeparateRoutinesMatchTheCombinedOne) {
  TempHome h;
  WriteWorking(h, testing_archive::MakeDraws(300));
  ArchivioF(h.s);
  AmbataC(h.s);
  AmboSx(h.s);
  RitardiVari(h.s);
  // The results are copied and the state is reset before the combined routine runs, so it has to
  // produce every compared value itself and cannot pass on leftovers.
  ArchiveState separate = h.s.archive;
  h.s.archive = ArchiveState{};
  ComputeStartupStatistics(h.s);
  EXPECT_EQ(h.s.archive.ArchiveDrawCount, 300);
  EXPECT_EQ(h.s.archive.CurrentDelays, separate.CurrentDelays);
  EXPECT_EQ(h.s.archive.PairDelays, separate.PairDelays);
  EXPECT_EQ(h.s.archive.NumberCycle, separate.NumberCycle);
  EXPECT_EQ(h.s.archive.NumberMaxDelay, separate.NumberMaxDelay);
  ComputeCurrentDelays(h.s);
  EXPECT_EQ(h.s.archive.RecomputedDelays, h.s.archive.CurrentDelays);  // under 5000 draws
}

TEST(StartupStatistics, EmptyOrMissingWorkingArchiveGivesZeros) {
  for (bool missing : {true, false}) {
    TempHome h;
    if (!missing) h.WriteBytes("zemo/archivio2.cna", "");
    // The arrays start with 9 so that the routines must overwrite old results even when there is
    // no draw to read. Delays become 0 here because the window size itself is 0.
    h.s.archive.CurrentDelays.Fill(9);
    h.s.archive.NumberDelay.Fill(9);
    h.s.archive.NumberDrawnCount.Fill(9);
    h.s.archive.RecomputedDelays.Fill(9);
    ComputeStartupStatistics(h.s);
    ComputeCurrentDelays(h.s);
    ArchiveState zero;
    zero.Search = h.s.archive.Search;
    EXPECT_EQ(h.s.archive.ArchiveDrawCount, 0);
    EXPECT_EQ(h.s.archive.CurrentDelays, zero.CurrentDelays);
    EXPECT_EQ(h.s.archive.PairDelays, zero.PairDelays);
    EXPECT_EQ(h.s.archive.NumberDelay, zero.NumberDelay);
    EXPECT_EQ(h.s.archive.NumberDrawnCount, zero.NumberDrawnCount);
    EXPECT_EQ(h.s.archive.RecomputedDelays, zero.RecomputedDelays);
  }
}

TEST(StartupStatistics, ABadLineIsADrawWithNoNumber) {
  // Line 4's date does not exist: its numbers count all the same.
  TempHome h;
  h.WriteLines("zemo/archivio2.cna", {"01-02-03-04-05    01-01-2021", "01-02-03-04-77    02-01-2021",
                                      "05-04-03-02-01    03-01-2021", "01-02-03-04-05    31-02-2021",
                                      "xx", "06-07-08-09-10    06-01-2021"});
  ComputeStartupStatistics(h.s);
  ComputeCurrentDelays(h.s);
  const ArchiveState& a = h.s.archive;
  EXPECT_EQ(a.ArchiveDrawCount, 6);
  EXPECT_EQ(a.CurrentDelays[1], 2);
  EXPECT_EQ(a.CurrentDelays[6], 0);
  EXPECT_EQ(a.CurrentDelays[55], 6);
  EXPECT_EQ(a.RecomputedDelays[1], 2);
  EXPECT_EQ(a.NumberDrawnCount[1], 2);
  // The five lines before number 6 first appears form its longest run, bad lines included.
  EXPECT_EQ(a.NumberMaxDelay[6], 5);
  EXPECT_EQ(a.PairDelays[102], 2);
  EXPECT_EQ(a.PairDelays[607], 0);
}

TEST(StartupStatistics, AnImpossibleDateKeepsTheNumbersAndTheNoticeNamesItsLine) {
  TempHome h;
  const std::vector<std::string> lines = {"01-02-04-05-06    01-04-2021", "07-08-09-10-11    02-04-2021",
                                          "12-13-14-15-16    03-04-2021", "03-17-20-30-40    31-04-2021"};
  h.WriteLines("zemo/archivio2.cna", lines);
  const std::string before = h.ReadBytes("zemo/archivio2.cna");
  AmbataC(h.s);
  AmboSx(h.s);
  RitardiVari(h.s);
  const ArchiveState& a = h.s.archive;
  EXPECT_EQ(a.CurrentDelays[3], 0);
  EXPECT_EQ(a.NumberDrawnCount[3], 1);
  // Index 317 is the pair 3 and 17 from the newest line, whose date does not exist, so its delay
  // is 0.
  EXPECT_EQ(a.PairDelays[317], 0);
  // Three routines have read the same file by now, yet it is listed a single time.
  ASSERT_EQ(h.s.shell.DamagedFiles.size(), 1u);
  EXPECT_NE(h.s.shell.DamagedFiles[0].kept.find("data impossibile (la prima alla riga 4)"), std::string::npos)
      << h.s.shell.DamagedFiles[0].kept;
  EXPECT_EQ(h.ReadBytes("zemo/archivio2.cna"), before);
}

TEST(StartupStatistics, TheStartUpTellsOfAFolderAnEmptyArchiveAndUnreadableDates) {
  // `told` is a piece of text looked for in the notice, and `what` labels a failure. The explicit
  // length of 60 in the NUL case, two lines of 30 bytes, keeps the string from ending at its first
  // NUL.
  struct Case {
    const char* what;
    std::string bytes;  // empty with folder: a folder in its place
    bool folder;
    const char* told;
  } cases[] = {
      {"a folder", "", true, "e una cartella"},
      {"empty", "", false, "archivio vuoto"},
      {"NUL in a date", std::string("01-02-03-04-05    01-01-2021\r\n06-07-08-09-10    \0\0-01-2021\r\n", 60),
       false, "data impossibile (la prima alla riga 2)"},
      {"an undefined byte", "01-02-03-04-05    1\x81-01-2021\r\n", false, "data impossibile (la prima alla riga 1)"},
  };
  for (const Case& c : cases) {
    TempHome h;
    const fs::path archive = h.s.Path(kWorkingArchive);
    if (c.folder) {
      fs::create_directories(archive);
    } else {
      h.WriteBytes("zemo/archivio2.cna", c.bytes);
    }
    // Reading through this one routine is enough to record the problem, and each kind must yield
    // exactly one notice.
    AmbataC(h.s);
    ASSERT_EQ(h.s.shell.DamagedFiles.size(), 1u) << c.what;
    EXPECT_NE(h.s.shell.DamagedFiles[0].kept.find(c.told), std::string::npos)
        << c.what << ": " << h.s.shell.DamagedFiles[0].kept;
    // A folder has no bytes to compare; for a file, the check makes sure that reporting did not
    // alter it.
    if (!c.folder) {
      EXPECT_EQ(h.ReadBytes("zemo/archivio2.cna"), c.bytes) << c.what;
    }
  }
}

}  // namespace
}  // namespace kvt
