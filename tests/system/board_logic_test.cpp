#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "board_fixture.h"
#include "archive/draw_line.h"
#include "system/board_logic.h"
#include "core/text_file.h"

namespace kvt::testing {
namespace {

TEST(ReductionRatioText, FieldOfFiveCharacters) {
  struct Case {
    Long represented, finalCount;
    const char* shown;
  } cases[] = {
      {987, 300, "3,29 "},   // r < 10
      {2, 1, "2    "},       // a whole r: no comma left hanging
      {252, 18, "14   "},
      {34567, 1000, "34,56"},
      {34567, 100, "345,6"},
      {123456, 100, "1234."},  // r >= 1000: the text as it stands, cut to five
      {7, 2, "3,5  "},
      // Just below a rounding step the figures are cut, never rounded up.
      {740219, 4558, "162,3"},    // 162.39996
      {52435, 4497, "11,65"},     // 11.659996
      {3488618, 1961, "1778."},   // 1778.9995
      {897009, 59326, "15,11"},   // 15.119998
      {1686932, 6783, "248,6"},   // 248.69998
      {3451693, 3158, "1092."},   // 1092.9997
      {3265833, 247, "13221"},    // 13221.996
      {19999, 2000, "9,99 "},     // 9.9995
      {199999, 2000, "99,99"},    // 99.9995
      {999999, 1000, "999,9"},    // 999.999
      {3478761, 3478, "1000."},
      {1000, 1, "1000 "},
  };
  for (const Case& c : cases) EXPECT_EQ(ReductionRatioText(c.represented, c.finalCount), c.shown) << c.represented;
}

TEST(GuaranteeLabels, FromTheStoredSettings) {
  SystemState s;
  s.GuaranteeSetting = 23;
  EXPECT_EQ(GuaranteeLabelText(s), "0");
  s.GuaranteeSetting = 1;
  s.OrthogonalChoice = 8;
  EXPECT_EQ(GuaranteeLabelText(s), " 1");
  EXPECT_EQ(DrawnCountLabelText(s), "3");
  s.GuaranteeSetting = 0;
  s.OrthogonalChoice = 0;
  EXPECT_EQ(GuaranteeLabelText(s), "5");
  EXPECT_EQ(DrawnCountLabelText(s), "5");
  s.GuaranteeSetting = 0;
  s.OrthogonalChoice = 4;  // no guarantee stored: the choice stands in
  EXPECT_EQ(GuaranteeLabelText(s), " 4");
}

TEST(CellModes, AtMostFourFixedNumbers) {
  SystemState s;
  for (int n : {1, 2, 3, 4}) EXPECT_TRUE(ApplyCellMode(s, n, cell_mode::Fixed));
  EXPECT_EQ(s.PredictionFixedCount, 4);
  // A fifth is refused by the cycle and by "F" alike.
  EXPECT_FALSE(ApplyCellMode(s, 9, cell_mode::Cycle));
  EXPECT_FALSE(ApplyCellMode(s, 9, cell_mode::Fixed));
  EXPECT_EQ(s.Prediction[9], 0);
  // In play: a cycle sets it out, never fixed.
  ApplyCellMode(s, 10, cell_mode::InPlay);
  ApplyCellMode(s, 10, cell_mode::Cycle);
  EXPECT_EQ(s.Prediction[10], 0);
  // A toggle of a fixed number sets it out; numbers above 55 change nothing.
  EXPECT_TRUE(ApplyCellMode(s, 1, cell_mode::Toggle));
  EXPECT_EQ(s.Prediction[1], 0);
  EXPECT_EQ(s.PredictionFixedCount, 3);
  EXPECT_FALSE(ApplyCellMode(s, 56, cell_mode::InPlay));
  EXPECT_EQ(CellModeOfKey('f'), cell_mode::Fixed);
  EXPECT_EQ(CellModeOfKey(8), cell_mode::Out);
  EXPECT_EQ(CellModeOfKey(' '), cell_mode::InPlay);
  EXPECT_EQ(CellModeOfKey('x'), -1);
}

class BoardCounters : public BoardTest {};

TEST_F(BoardCounters, StatusAndRatioFromTheColumnCounts) {
  s_.columns.PassedColumnCount = 987;
  s_.columns.FinalColumnCount = 0;
  ColumnCounterTexts t = RefreshColumnCounterTexts(s_, 8);
  EXPECT_EQ(t.status, "Colonne finali =  987");
  EXPECT_EQ(t.integral, " 56");
  EXPECT_EQ(t.ratio, "0");
  s_.columns.FinalColumnCount = 300;
  s_.columns.RepresentedColumnCount = 987;
  s_.columns.TotalColumnCount = 300;
  t = RefreshColumnCounterTexts(s_, 8);
  EXPECT_EQ(t.status, "Colonne finali =  300");
  EXPECT_EQ(t.ratio, "3,29 ");
  EXPECT_EQ(t.represented, " 987");
  EXPECT_EQ(s_.columns.UnsavedColumns, -1);
}

// Fewer than five numbers in play make no column: the board says 0, not the
// 1 that the table holds there.
TEST_F(BoardCounters, TheIntegralSystemOfFewerThanFiveNumbersHasNoColumns) {
  const std::pair<int, const char*> cases[] = {{0, " 0"}, {4, " 0"}, {5, " 1"}, {8, " 56"}};
  for (const auto& [inPlay, integral] : cases) {
    EXPECT_EQ(RefreshColumnCounterTexts(s_, inPlay).integral, integral) << inPlay;
    EXPECT_EQ(IntegralColumnCount(s_.tables, inPlay), std::stoi(integral)) << inPlay;
  }
}

class ArchivePanels : public BoardTest {
 protected:
  // A working archive of `lines` draws; `draws` gives line i's numbers.
  void WriteArchive(int lines, const std::function<std::array<int, 5>(int)>& draws) {
    std::string bytes;
    for (int i = 0; i < lines; ++i) {
      Draw d;
      d.numbers = draws(i);
      d.day = 1;
      d.month = 1;
      d.year = 2020;
      bytes += FormatDrawLine(d) + "\r\n";
    }
    Write(File("zemo/archivio2.cna"), bytes);
    s_.archive.ArchiveDrawCount = lines;
  }
};

TEST_F(ArchivePanels, NumberFiguresOverTheArchive) {
  // 1 drawn in the first and last of 100 lines; 2 in the last line only;
  // 55 never.
  WriteArchive(100, [](int i) -> std::array<int, 5> {
    if (i == 0 || i == 99) return {1, 2 + (i == 0 ? 1 : 0), 10, 20, 30};
    return {3, 10, 20, 30, 40};
  });
  KeyStatistics st;
  ASSERT_TRUE(ComputeKeyStatistics(File("zemo/archivio2.cna"), 100, StatisticsKind::Numbers, s_.system, st));
  StatisticsRow one = FormatStatisticsRow(st, 1, 100);
  EXPECT_EQ(one.occurrences, " 2");
  EXPECT_EQ(one.averageInterval, "50,00");
  EXPECT_EQ(one.drawsSince, " 0");
  EXPECT_EQ(one.longestGap, " 98");
  StatisticsRow never = FormatStatisticsRow(st, 55, 100);
  EXPECT_EQ(never.occurrences, " 0");
  EXPECT_EQ(never.averageInterval, "0,00");
  EXPECT_EQ(never.drawsSince, " 100");
  EXPECT_EQ(never.cycle, "0,00");
  EXPECT_EQ(never.cycleTone, 0);
  // A cycle of 120 (200 draws of 1000, the last 600 ago) cut to four
  // characters reads "120", not "120,".
  KeyStatistics late;
  late.occurrences[3] = 200;
  late.drawsSince[3] = 600;
  EXPECT_EQ(FormatStatisticsRow(late, 3, 1000).cycle, "120");
  EXPECT_EQ(FormatStatisticsRow(late, 3, 1000).cycleTone, 2);
  // 40 last drawn on line 98 of 100 (one draw after it), every 98/98 lines.
  StatisticsRow forty = FormatStatisticsRow(st, 40, 100);
  EXPECT_EQ(forty.drawsSince, " 1");
}

TEST_F(ArchivePanels, CycleColoursFollowTheRoundedValue) {
  KeyStatistics st;
  st.keyCount = 56;
  st.occurrences[1] = 10;  // average 10 of 100
  struct Case {
    Long since;
    const char* text;
    int tone;
  } cases[] = {{15, "1,50", 1}, {20, "2,00", 2}, {9, "0,90", 0}, {125, "12,5", 2}, {12340, "1234", 2}};
  for (const Case& c : cases) {
    st.drawsSince[1] = c.since;
    StatisticsRow r = FormatStatisticsRow(st, 1, 100);
    EXPECT_EQ(r.cycle, c.text) << c.since;
    EXPECT_EQ(r.cycleTone, c.tone) << c.since;
  }
}

TEST_F(ArchivePanels, PredictionHitsAndBadLines) {
  WriteArchive(10, [](int i) -> std::array<int, 5> { return {1, 2, 3, 4, 5 + i}; });
  KeyStatistics st;
  // An empty prediction: every draw has 0 hits.
  ASSERT_TRUE(ComputeKeyStatistics(File("zemo/archivio2.cna"), 10, StatisticsKind::PredictionHits, s_.system, st));
  EXPECT_EQ(st.occurrences[0], 10);
  SetPrediction({1, 2, 14});
  ASSERT_TRUE(ComputeKeyStatistics(File("zemo/archivio2.cna"), 10, StatisticsKind::PredictionHits, s_.system, st));
  EXPECT_EQ(st.occurrences[2], 9);
  EXPECT_EQ(st.occurrences[3], 1);  // the last line holds 14
  EXPECT_EQ(st.drawsSince[3], 0);
  EXPECT_EQ(st.longestGap[2], 0);
  // A number above 55 on the last line, or a number twice: the panels end
  // with an error, no figures, and the line is named.
  for (const char* bad : {"01-25-27-37-77", "05-05-06-07-08"}) {
    Write(File("zemo/archivio2.cna"), std::string("01-02-03-04-05    01-01-2020\r\n") + bad + "    01-01-2020\r\n");
    std::string notice;
    EXPECT_FALSE(ComputeKeyStatistics(File("zemo/archivio2.cna"), 2, StatisticsKind::Numbers, s_.system, st, &notice));
    EXPECT_EQ(notice, std::string("La riga 2 dell'archivio zemo\\archivio2.cna non contiene un'estrazione valida: \"") +
                          bad + "    01-01-2020\". Le statistiche si fermano a questa riga.");
    notice.clear();
    EXPECT_FALSE(
        ComputeKeyStatistics(File("zemo/archivio2.cna"), 2, StatisticsKind::PredictionHits, s_.system, st, &notice));
    EXPECT_NE(notice.find("La riga 2 "), std::string::npos) << notice;
  }
  EXPECT_FALSE(ComputeKeyStatistics(File("zemo/missing.cna"), 1, StatisticsKind::Numbers, s_.system, st));
}

// Another program writing the working archive in place while the panels read
// it: each reading gives the figures of the lines it found or names the line
// it found cut, and never reads past the file's new end (a mapping of the
// file did, and the program died of SIGBUS).
TEST_F(ArchivePanels, AnArchiveRewrittenInPlaceWhileReadIsReadOrRefused) {
  WriteArchive(5000, [](int i) -> std::array<int, 5> { return {1, 2, 3, 4, 5 + i % 50}; });
  const std::filesystem::path archive = File("zemo/archivio2.cna");
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(archive, bytes));
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    while (!stop) std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
  });
  for (int i = 0; i < 200; ++i) {
    KeyStatistics st;
    std::string notice;
    if (ComputeKeyStatistics(archive, 5000, StatisticsKind::Numbers, s_.system, st, &notice)) {
      // 1 is on every line read: the lines not read count as draws since.
      EXPECT_EQ(st.occurrences[1] + st.drawsSince[1], 5000) << i;
    } else {
      EXPECT_NE(notice.find("non contiene un'estrazione valida"), std::string::npos) << notice;
    }
  }
  stop = true;
  writer.join();
}

}  // namespace
}  // namespace kvt::testing
