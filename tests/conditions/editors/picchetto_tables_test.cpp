// The picchetto file, its refusal of a file that does not read whole, the compaction
// with the picchetto-sum entries following their tables, the cell texts and
// the values generated from the numbers' statistics.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/value_statistics.h"
#include "conditions/editors/picchetto_tables.h"
#include "core/program_state.h"
#include "core/user_files.h"
#include "../../support/file_lines.h"
#include "../../support/temp_home.h"

using namespace kvt;

namespace {

// Marks a last line that lacks its CR LF, so that comparing its text or length fails: "a\r\nb"
// gives "a" and "b<no CR LF>".
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) {
      out.push_back(bytes.substr(pos) + "<no CR LF>");
      break;
    }
    out.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  return out;
}

struct PicchettoFileTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  std::filesystem::path dir = folder_.path();
  ConditionsState c;
};

}  // namespace

// Each of the 10 picchetti takes six lines: five of ten numbers and one with the last five. An
// item " 0 " is three characters, hence lengths of 30 and 15.
TEST_F(PicchettoFileTest, WritesSixtyLinesOfNumberItems) {
  std::vector<std::string> lines = Lines(PicchettiFileBytes(c));
  ASSERT_EQ(lines.size(), 60u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool sixth = i % 6 == 5;
    EXPECT_EQ(lines[i].size(), sixth ? 15u : 30u) << i;
    EXPECT_EQ(lines[i].substr(0, 3), " 0 ");
  }
  c.PicchettoTable(2, 51) = 745;
  c.PicchettoTable(2, 52) = 1200;
  c.PicchettoTable(2, 55) = 50;
  // The minus sign takes the place of the leading blank, so the item keeps its width: "-3 "
  // against " 0 ".
  c.PicchettoTable(1, 1) = -3;
  lines = Lines(PicchettiFileBytes(c));
  // Index 11 is the sixth line of picchetto 2, numbers 51 to 55; 53 and 54 were left at 0.
  EXPECT_EQ(lines[11], " 745  1200  0  0  50 ");
  EXPECT_EQ(lines[0].substr(0, 6), "-3  0 ");

  // Written and read back whole, negatives included.
  ASSERT_EQ(WritePicchetti(dir / "picchetto.txt", c), WriteResult::Ok);
  ConditionsState back;
  ReadPicchetti(dir / "picchetto.txt", back);
  for (int p = 1; p <= 10; ++p)
    for (int n = 1; n <= 55; ++n) ASSERT_EQ(back.PicchettoTable(p, n), c.PicchettoTable(p, n)) << p << "," << n;
}

// Line breaks need not match and commas separate too; a file that does not
// hold the 550 whole numbers its writer gives is told and nothing of it is
// taken; a missing one leaves the table in silence.
TEST_F(PicchettoFileTest, AFileThatDoesNotReadWholeIsToldAndNothingOfItTaken) {
  // No two cells share a value (101 to 155, 201 to 255, up to 1055), so a value read into the
  // wrong cell would show.
  for (int p = 1; p <= 10; ++p)
    for (int n = 1; n <= 55; ++n) c.PicchettoTable(p, n) = p * 100 + n;
  const std::string sound = PicchettiFileBytes(c);
  {
    std::string loose;
    // Breaks fall after numbers 7, 14, up to 49, so numbers 50 to 55 share a line with the first
    // seven of the next picchetto. The reader must count values, not lines. The comma after the
    // last value must not count as one more.
    for (int p = 1; p <= 10; ++p)
      for (int n = 1; n <= 55; ++n) loose += std::to_string(p * 100 + n) + (n % 7 == 0 ? "\n" : ",");
    std::ofstream(dir / "loose.txt", std::ios::binary) << loose << "\r\n";
    ConditionsState r;
    EXPECT_EQ(ReadPicchetti(dir / "loose.txt", r), "");
    EXPECT_EQ(r.PicchettoTable(4, 21), 421);
    EXPECT_EQ(r.PicchettoTable(10, 55), 1055);
  }
  const std::vector<std::string> lines = Lines(sound);
  std::string badValue = sound;
  badValue.replace(badValue.find(" 211 "), 5, " 7.45 ");  // line 8: picchetto 2, numbers 11-20
  const std::pair<std::string, std::string> damaged[] = {
      {kvt::testing::JoinCrLfLines({lines.begin(), lines.begin() + 20}), "185 valori invece di 550"},
      {kvt::testing::WithoutLine(lines, 8), "540 valori invece di 550"},
      {sound.substr(0, sound.size() * 4 / 10 - 1), kLastLineCut},
      {kvt::testing::WithLine(lines, 3, "x 7 ?? zz"), "la riga 3 non è un numero intero: \"x 7 ?? zz\""},
      {badValue, "la riga 8 non è un numero intero: \" 7.45  212  213"},
      {kvt::testing::TwoByteForm(sound), kTwoByteText},
  };
  for (const auto& [bytes, words] : damaged) {
    SCOPED_TRACE(words);
    std::ofstream(dir / "bad.txt", std::ios::binary) << bytes;
    ConditionsState r;
    // Marks set before reading: one in the first cell and one just after the bad value 211 of
    // picchetto 2. If values were stored while reading, the sound ones ahead of the damage would
    // replace the first mark and put 102 in cell (1, 2), which must stay 0.
    r.PicchettoTable(1, 1) = 9;
    r.PicchettoTable(2, 12) = 9;
    const std::string told = ReadPicchetti(dir / "bad.txt", r);
    EXPECT_EQ(told.substr(0, words.size()), words) << told;
    EXPECT_EQ(r.PicchettoTable(1, 1), 9);
    EXPECT_EQ(r.PicchettoTable(2, 12), 9);
    EXPECT_EQ(r.PicchettoTable(1, 2), 0);
  }

  ConditionsState missing;
  missing.PicchettoTable(1, 1) = 7;
  // The empty text is also what a good read returns, so it does not tell the caller that a file
  // was there.
  EXPECT_EQ(ReadPicchetti(dir / "none.txt", missing), "");
  EXPECT_EQ(missing.PicchettoTable(1, 1), 7);
}

// Picchetti 1, 3 and 5 are filled and become 1, 2 and 3 in the same order. An entry's mode is the
// number of its picchetto, so modes 3 and 5 must become 2 and 3, or the entries would sum with
// other values.
TEST(PicchettoCompaction, MovesFilledToTheFrontAndEntriesFollow) {
  ConditionsState c;
  c.PicchettoTable(1, 1) = 100;
  c.PicchettoTable(3, 2) = 1;  // 0,01: not empty
  c.PicchettoTable(5, 3) = 500;
  c.PicchettoTable(4, 4) = -7;  // nothing above 0: empty
  EXPECT_FALSE(IsPicchettoEmpty(c, 3));
  EXPECT_TRUE(IsPicchettoEmpty(c, 4));
  c.PicchettoSumMode[1] = 3;
  c.PicchettoSumMode[2] = 5;
  c.PicchettoSumMode[3] = 2;  // an emptied picchetto
  c.PicchettoSumMode[4] = 0;  // the plain sum
  c.PicchettoSumMode[5] = 1;
  // The compaction changes the tables at once, so the old places are known afterwards only from
  // the returned moves. They have to be applied to the entries before anything uses the modes.
  const auto moved = CompactPicchetti(c);
  FollowMovedPicchetti(c, moved);
  EXPECT_EQ(c.PicchettoTable(1, 1), 100);
  EXPECT_EQ(c.PicchettoTable(2, 2), 1);
  EXPECT_EQ(c.PicchettoTable(3, 3), 500);
  for (int p = 4; p <= 10; ++p) EXPECT_TRUE(IsPicchettoEmpty(c, p)) << p;
  // The -7 does not survive: a picchetto that counts as empty is cleared, negative values
  // included.
  EXPECT_EQ(c.PicchettoTable(4, 4), 0);
  EXPECT_EQ(c.PicchettoTable(5, 3), 0);
  EXPECT_EQ(c.PicchettoSumMode[1], 2);
  EXPECT_EQ(c.PicchettoSumMode[2], 3);
  EXPECT_EQ(c.PicchettoSumMode[3], 4);  // the first empty place
  EXPECT_EQ(c.PicchettoSumMode[4], 0);
  EXPECT_EQ(c.PicchettoSumMode[5], 1);
}

// Values are whole hundredths. The text uses a decimal comma and drops closing zeros: 50 is "0,5"
// and 1200 is "12". Reading the text back has to give the same hundredths.
TEST(PicchettoTexts, CellTextsAndBack) {
  const std::pair<Long, const char*> shown[] = {{745, "7,45"}, {1200, "12"}, {50, "0,5"}, {5, "0,05"},
                                                {0, "0"},      {-250, "-2,5"}};
  for (const auto& [v, text] : shown) {
    EXPECT_EQ(PicchettoValueText(v), text) << v;
    EXPECT_EQ(PicchettoTextValue(text), v) << text;
  }
}

TEST(PicchettoGenerationTexts, EachModeFromTheNumbersStatistics) {
  // N = 100; number 7 in draws 10, 20, ..., 70; number 9 in draws 5 and 100.
  std::vector<RowEntries> rows(100);
  // Draw d sits at index d - 1, so draw 10 is rows[9].
  for (int d = 10; d <= 70; d += 10) rows[static_cast<std::size_t>(d - 1)] = {{7, 1, 2, 3, 4}, 5};
  rows[4] = {{9, 0, 0, 0, 0}, 5};
  rows[99] = {{9, 0, 0, 0, 0}, 5};
  ValueStatisticsOptions o;
  o.lo = 1;
  o.hi = 55;
  o.drawCount = 100;
  const std::vector<ValueStat> stats = ComputeValueStatistics(rows, o);
  const auto text = [&](PicchettoGeneration m, int n) { return PicchettoTextsOf(stats, m)[static_cast<std::size_t>(n - 1)]; };
  EXPECT_EQ(text(PicchettoGeneration::Usciti, 7), "7");
  // 100 draws / 7 times out = 14.2857, cut to two decimals and not rounded to 14,29. The cycle
  // below is the present delay over this frequency: 30 / 14.2857 = 2.1.
  EXPECT_EQ(text(PicchettoGeneration::Frequenza, 7), "14,28");
  EXPECT_EQ(text(PicchettoGeneration::Ritardo, 7), "30");
  EXPECT_EQ(text(PicchettoGeneration::Ciclo, 7), "2,1");
  EXPECT_EQ(text(PicchettoGeneration::RitardoMassimo, 7), "9");  // the present 30 does not count
  EXPECT_EQ(text(PicchettoGeneration::Ritardo, 9), "0");
  // The draws strictly between 5 and 100 number 94. In the same way, draws 10 and 20 have 9
  // between them, the maximum for number 7.
  EXPECT_EQ(text(PicchettoGeneration::RitardoMassimo, 9), "94");
  // A number that never came out has the whole archive as its delay, while frequency and cycle,
  // which would divide by zero, give 0.
  EXPECT_EQ(text(PicchettoGeneration::Ritardo, 50), "100");
  EXPECT_EQ(text(PicchettoGeneration::Frequenza, 50), "0");
  EXPECT_EQ(text(PicchettoGeneration::Ciclo, 50), "0");
}
