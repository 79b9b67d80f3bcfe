// The number pool: the actions of its keys and clicks with the limit of three
// fixed numbers, the slider budget, the file andor\casual.txt, and the
// statistical pool chosen from the draw counts of the working archive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/user_files.h"
#include "../support/file_bytes.h"
#include "../support/temp_home.h"
#include "crossword/crossword_pool.h"

namespace kvt {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

Byte& At(PoolGrid& pool, int n) { return pool(PoolRowOf(n), PoolColOf(n)); }

TEST(CrosswordPool, ThreeFixedNumbersAtMost) {
  PoolGrid pool{};
  int fixed = 0;
  for (int n : {3, 17, 42}) fixed = ApplyPoolAction(pool, PoolRowOf(n), PoolColOf(n), PoolAction::FixOrClear, fixed);
  EXPECT_EQ(fixed, 3);
  At(pool, 8) = 1;
  fixed = ApplyPoolAction(pool, 0, 7, PoolAction::FixOrClear, fixed);  // a right click on 8 clears it
  EXPECT_EQ(At(pool, 8), 0);
  fixed = ApplyPoolAction(pool, 0, 7, PoolAction::Fix, fixed);  // "F" does nothing
  EXPECT_EQ(At(pool, 8), 0);
  fixed = ApplyPoolAction(pool, 1, 6, PoolAction::Toggle, fixed);  // the left button unmarks 17
  EXPECT_EQ(At(pool, 17), 0);
  fixed = ApplyPoolAction(pool, 0, 7, PoolAction::FixOrClear, fixed);
  EXPECT_EQ(At(pool, 8), 2);
  EXPECT_EQ(fixed, 3);
  // "S" on a fixed number leaves it merely chosen; the cells after 55 take nothing.
  fixed = ApplyPoolAction(pool, 0, 7, PoolAction::Choose, fixed);
  EXPECT_EQ(At(pool, 8), 1);
  EXPECT_EQ(fixed, 2);
  ApplyPoolAction(pool, 5, 7, PoolAction::Choose, fixed);
  EXPECT_EQ(pool(5, 7), 0);
  // Fixing 53 counts as any other.
  fixed = ApplyPoolAction(pool, 5, 2, PoolAction::Fix, fixed);
  EXPECT_EQ(fixed, 3);
  ChooseWholePool(pool, true);
  EXPECT_EQ(CountFixedInPool(pool), 0);
  EXPECT_EQ(At(pool, 55), 1);
  EXPECT_EQ(pool(5, 5), 0);

  EXPECT_TRUE(SliderBudgetFits({20, 20, 13}, 2));
  EXPECT_FALSE(SliderBudgetFits({20, 20, 13}, 3));
  EXPECT_TRUE(SliderBudgetFits({3, 10, 2}, 2));
}

TEST(CrosswordPool, TheRandomSelectionFileKeepsPoolSlidersAndShares) {
  testing::TempHome home;
  PoolGrid pool{};
  pool(0, 0) = 1;
  pool(0, 1) = 2;
  RandomFileValues values;
  values.sliders = {5, 10, 0};
  values.quotaCount = 1;
  values.shares = 3;
  // No folder andor: nothing is written, and none is made.
  EXPECT_FALSE(WriteRandomFile(home.path(), pool, values));
  EXPECT_FALSE(std::filesystem::exists(home / "andor"));
  std::filesystem::create_directories(home / "andor");
  ASSERT_TRUE(WriteRandomFile(home.path(), pool, values));
  std::string poolLines = " 1 \r\n 2 \r\n";
  for (int i = 0; i < 58; ++i) poolLines += " 0 \r\n";
  const std::string expected = poolLines + " 5  10  0      1 \r\n 3 \r\n";
  EXPECT_EQ(ReadBytes(home / "andor/casual.txt"), expected);

  RandomFileRead read = ReadRandomFile(home.path());
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.pool, pool);
  EXPECT_EQ(read.sliders, values.sliders);
  EXPECT_EQ(read.sliderSet, (std::array<bool, 3>{true, true, true}));
  EXPECT_EQ(read.shares, 3);

  // Shares out of range give one; a slider of 56 is left as it was.
  std::string odd = poolLines + " 55  56  0     1 \r\n 1001 \r\n";
  read = ParseRandomFile(odd);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.sliders[0], 55);
  EXPECT_EQ(read.sliderSet, (std::array<bool, 3>{true, false, true}));
  EXPECT_EQ(read.shares, 1);

  // A file ending after line 40 empties the pool and sets nothing else; a
  // missing one too.
  read = ParseRandomFile(expected.substr(0, 40 * 5));
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.pool, PoolGrid{});
  EXPECT_EQ(read.sliderSet, (std::array<bool, 3>{}));
  EXPECT_FALSE(read.sharesRead);
  // A negative slider count stops the reading there; what came before stays.
  read = ParseRandomFile(poolLines + " 5  -1  0      1 \r\n 3 \r\n");
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.sliderSet, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(read.pool, PoolGrid{});
  // A file in UTF-16, or with a field that is not a number, is damaged as a
  // short one is: the pool emptied, sliders and shares left as they were.
  std::string utf16 = "\xff\xfe";
  for (char c : expected) utf16 += std::string{c, '\0'};
  for (const std::string& damaged :
       {utf16, poolLines + " 5  x10  0      1 \r\n 3 \r\n", std::string(" 1 \r\n 2a \r\n")}) {
    WriteBytes(home / "andor/casual.txt", damaged);
    read = ReadRandomFile(home.path());
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.pool, PoolGrid{});
    EXPECT_EQ(read.sliderSet, (std::array<bool, 3>{}));
    EXPECT_FALSE(read.sharesRead);
    EXPECT_EQ(ReadBytes(home / "andor/casual.txt"), damaged);
  }
  // The file that does not read whole says why, and nothing of it is taken:
  // cut to 100 of its 324 bytes, a line missing, a negative slider, garbage,
  // two bytes a character, the last line cut.
  ASSERT_EQ(expected.size(), 324u);
  const struct {
    std::string bytes, damage;
  } told[] = {
      {expected.substr(0, 100), "20 righe invece di 62"},
      {expected.substr(5), "61 righe invece di 62"},
      {poolLines + " 5  -1  0      1 \r\n 3 \r\n", "la riga 61 non dà i cursori e le quote: \" 5  -1  0      1 \""},
      {" 1 \r\nx 7 ?? zz\r\n" + expected.substr(10), "la riga 2 non è lo stato di un numero: \"x 7 ?? zz\""},
      {utf16, kTwoByteText},
      {expected.substr(0, 322), "l'ultima riga è interrotta"},
  };
  for (const auto& t : told) {
    SCOPED_TRACE(t.damage);
    WriteBytes(home / "andor/casual.txt", t.bytes);
    read = ReadRandomFile(home.path());
    EXPECT_EQ(read.damage, t.damage);
    EXPECT_EQ(RandomFileDamage(home.path()), t.damage);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.sliderSet, (std::array<bool, 3>{}));
    EXPECT_FALSE(read.sharesRead);
    EXPECT_EQ(ReadBytes(home / "andor/casual.txt"), t.bytes);
  }
  WriteBytes(home / "andor/casual.txt", expected);
  EXPECT_EQ(RandomFileDamage(home.path()), "");
  std::filesystem::remove(home / "andor/casual.txt");
  EXPECT_FALSE(ReadRandomFile(home.path()).ok);
  EXPECT_EQ(ReadRandomFile(home.path()).damage, "");
}

// An archive line with the five numbers given.
std::string Draw(int a, int b, int c, int d, int e) {
  char line[40];
  std::snprintf(line, sizeof line, "%02d-%02d-%02d-%02d-%02d    01/01/2020\r\n", a, b, c, d, e);
  return line;
}

class StatisticalPool : public ::testing::Test {
 protected:
  testing::TempHome home;
  std::filesystem::path archive = home / "zemo/archivio2.cna";
  PoolGrid pool{};
  PoolGrid chosen{};

  // Number n drawn n - 1 times (1 never, 55 fifty-four times), in 297 whole
  // draws: the numbers in ascending order, dealt out by fifths, so that each
  // draw holds five different numbers in ascending order.
  std::int32_t WriteRisingArchive() {
    std::vector<int> all;
    for (int n = 2; n <= 55; ++n) all.insert(all.end(), static_cast<std::size_t>(n - 1), n);
    const std::size_t draws = all.size() / 5;
    std::string text;
    for (std::size_t i = 0; i < draws; ++i)
      text += Draw(all[i], all[i + draws], all[i + 2 * draws], all[i + 3 * draws], all[i + 4 * draws]);
    WriteBytes(archive, text);
    return static_cast<std::int32_t>(draws);
  }
  std::vector<int> Chosen(int code = 1) {
    std::vector<int> out;
    for (int n = 1; n <= 55; ++n)
      if (chosen(PoolRowOf(n), PoolColOf(n)) == code) out.push_back(n);
    return out;
  }
};

TEST_F(StatisticalPool, TheThreeBandsFollowTheDrawCounts) {
  const std::int32_t draws = WriteRisingArchive();
  // Medium 10 alone: places 24 to 33 of the ascending counts.
  ASSERT_TRUE(ComputeStatisticalPool(archive, draws, pool, {0, 10, 0}, chosen));
  std::vector<int> band;
  for (int n = 24; n <= 33; ++n) band.push_back(n);
  EXPECT_EQ(Chosen(), band);
  // Most frequent 3, least frequent 2 (1 never drawn can be least, never most).
  ASSERT_TRUE(ComputeStatisticalPool(archive, draws, pool, {3, 0, 2}, chosen));
  EXPECT_EQ(Chosen(), (std::vector<int>{1, 2, 53, 54, 55}));
  // Fixed numbers are never chosen and keep their code.
  At(pool, 55) = 2;
  ASSERT_TRUE(ComputeStatisticalPool(archive, draws, pool, {1, 0, 0}, chosen));
  EXPECT_EQ(Chosen(), (std::vector<int>{54}));
  EXPECT_EQ(Chosen(2), (std::vector<int>{55}));
  // Only the first ArchiveDrawCount lines count: none gives none.
  ASSERT_TRUE(ComputeStatisticalPool(archive, 0, pool, {3, 10, 3}, chosen));
  EXPECT_TRUE(Chosen().empty());
  EXPECT_EQ(Chosen(2), (std::vector<int>{55}));
}

TEST_F(StatisticalPool, EqualCountsGoToTheSmallerNumber) {
  // 10, 20 and 30 twice, 40, 41, 50 and 51 once.
  WriteBytes(archive, Draw(10, 20, 30, 40, 50) + Draw(10, 20, 30, 41, 51));
  ASSERT_TRUE(ComputeStatisticalPool(archive, 2, pool, {2, 0, 0}, chosen));
  EXPECT_EQ(Chosen(), (std::vector<int>{10, 20}));
  ASSERT_TRUE(ComputeStatisticalPool(archive, 2, pool, {0, 0, 2}, chosen));
  EXPECT_EQ(Chosen(), (std::vector<int>{1, 2}));
  // Medium 55 takes every number that is not in every draw.
  ASSERT_TRUE(ComputeStatisticalPool(archive, 2, pool, {0, 55, 0}, chosen));
  EXPECT_EQ(Chosen().size(), 52u);
}

TEST_F(StatisticalPool, AnUnreadableArchiveOrABadFieldKeepsTheLastPool) {
  chosen(0, 0) = 1;
  const PoolGrid before = chosen;
  EXPECT_FALSE(ComputeStatisticalPool(archive, 5, pool, {3, 3, 3}, chosen));
  WriteBytes(archive, Draw(1, 2, 3, 4, 99));
  EXPECT_FALSE(ComputeStatisticalPool(archive, 5, pool, {3, 3, 3}, chosen));
  EXPECT_EQ(chosen, before);
  // A number twice, or above 55 on the last line: the line is named.
  for (const std::string& bad : {Draw(1, 1, 2, 3, 4), std::string("01-25-27-37-77    30-11-2026\r\n")}) {
    WriteBytes(archive, Draw(1, 2, 3, 4, 5) + bad);
    std::string notice;
    EXPECT_FALSE(ComputeStatisticalPool(archive, 2, pool, {3, 3, 3}, chosen, &notice));
    EXPECT_EQ(notice, "Riga 2 dell'archivio zemo\\archivio2.cna non valida:\n\"" + bad.substr(0, bad.size() - 2) + "\"");
    EXPECT_EQ(chosen, before);
  }
  // The bad line past the counted ones is never looked at.
  WriteBytes(archive, Draw(1, 2, 3, 4, 5) + Draw(1, 2, 3, 4, 99));
  EXPECT_TRUE(ComputeStatisticalPool(archive, 1, pool, {1, 0, 0}, chosen));
  EXPECT_EQ(Chosen(), (std::vector<int>{1}));
}

}  // namespace
}  // namespace kvt
