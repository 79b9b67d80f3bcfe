/*
 * Checks how slip positions travel between the on-screen model, the settings and two text files.
 * The single-play file has 150 lines: X and Y of cells 1 to 60, then of boxes 1 to 15. The
 * five-play file has 650: ten play distances, X and Y of cells 0 to 60 for each of five plays,
 * then the boxes. Reading goes strictly by line order, so a line added or dropped would shift
 * every value after it. Failed saves are seen through the messages in hooks_, and the settings
 * must survive them.
 */
#include "printing/slip_positions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings_files.h"
#include "printing_fixture.h"
#include "core/scoped_hook.h"

namespace kvt {
namespace {

// Builds count lines in the writer's form, each one higher than the last, so a value read back
// tells which line it came from.
std::string Numbers(int count, int first) {
  std::string out;
  for (int i = 0; i < count; ++i) out += " " + std::to_string(first + i) + " \r\n";
  return out;
}

long long Lines(const std::string& bytes) { return std::count(bytes.begin(), bytes.end(), '\n'); }

// The n-th line (1-based) without its line end.
std::string LineOf(const std::string& bytes, int n) {
  // The line must exist: past the last one, find returns npos, and npos + 1 wraps to 0, which
  // starts the search again at the first line.
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) start = bytes.find('\n', start) + 1;
  return bytes.substr(start, bytes.find("\r\n", start) - start);
}

class SlipPositions : public test::PrintingHome {
 protected:
  // Every position a distinct value, some negative.
  void FillDistinct() {
    SettingsState& s = state_.settings;
    int v = -40;
    // Counts in threes from -120. The 790 values end at 2247, well inside 16 bits, so none is
    // clamped and no two are equal.
    auto next = [&v] { return static_cast<std::int16_t>(v++ * 3); };
    for (int c = 1; c <= 60; ++c) {
      s.SlipCellX[c] = next();
      s.SlipCellY[c] = next();
    }
    for (int b = 1; b <= 15; ++b) {
      s.SlipBoxX[b] = next();
      s.SlipBoxY[b] = next();
    }
    // Starts at cell 0, unlike the single-play loop, because the five-play file stores that cell
    // too.
    for (int p = 1; p <= 5; ++p)
      for (int c = 0; c <= 60; ++c) {
        s.Slip5CellX(p, c) = next();
        s.Slip5CellY(p, c) = next();
      }
    for (int b = 1; b <= 15; ++b) {
      s.Slip5BoxX[b] = next();
      s.Slip5BoxY[b] = next();
    }
  }
};

TEST_F(SlipPositions, FilesHoldOneNumberALineInTheWriterForm) {
  SettingsState& s = state_.settings;
  s.SlipCellX[1] = -5;
  s.SlipCellY[1] = 1070;
  s.SlipBoxX[15] = 7;
  s.Slip5CellX(1, 0) = 7;
  s.Slip5CellY(1, 0) = 8;
  s.Slip5CellX(1, 1) = 9;
  s.Slip5BoxY[15] = -1;
  PlayDistances d{};
  d[0] = 5000;
  d[9] = -50;
  const std::string one = SinglePlayPositionsBytes(s), five = FivePlayPositionsBytes(s, d);
  EXPECT_EQ(Lines(one), 150);
  EXPECT_EQ(Lines(five), 650);
  EXPECT_EQ(one.substr(0, 13), "-5 \r\n 1070 \r\n");
  EXPECT_EQ(LineOf(one, 149), " 7 ");
  EXPECT_EQ(LineOf(five, 1), " 5000 ");
  EXPECT_EQ(LineOf(five, 10), "-50 ");
  EXPECT_EQ(LineOf(five, 11), " 7 ");
  EXPECT_EQ(LineOf(five, 12), " 8 ");
  EXPECT_EQ(LineOf(five, 13), " 9 ");
  EXPECT_EQ(LineOf(five, 650), "-1 ");
}

TEST_F(SlipPositions, WhatIsReadIsWrittenBackByteForByte) {
  FillDistinct();
  PlayDistances d{1, -2, 3, -4, 5, 1000, -1000, 0, 9, 10};
  ASSERT_TRUE(SaveSinglePlayPositions(state_));
  ASSERT_TRUE(SaveFivePlayPositions(state_, d));
  const std::string one = Read("zemo/stampaver.txt"), five = Read("zemo/stampaver2.txt");

  // A new state on the same folder, so what it holds can only have come from the files.
  // TaratStampa loads the positions, while the play distances are read by a call of their own.
  ProgramState fresh;
  fresh.home = home_;
  TaratStampa(fresh);  // no universal calibration: the positions still load
  PlayDistances readBack{};
  ReadPlayDistances(fresh, readBack);
  EXPECT_EQ(readBack, d);
  EXPECT_EQ(SinglePlayPositionsBytes(fresh.settings), one);
  EXPECT_EQ(FivePlayPositionsBytes(fresh.settings, readBack), five);
  // Confirms that real values were loaded and that the comparisons above did not match on zeros.
  EXPECT_EQ(fresh.settings.SlipCellX[1], -120);
}

TEST_F(SlipPositions, TheFivePlayFileGivesCellZeroOfEachPlay) {
  // 10 distances, the 2 numbers of cell 0 and 638 more make the full 650 lines. The distances from
  // 5000 up must not end up in a cell.
  std::string five = Numbers(10, 5000) + " 7 \r\n 8 \r\n" + Numbers(5 * 61 * 2 + 30 - 2, 100);
  Write("zemo/stampaver2.txt", five);
  EXPECT_TRUE(ReadFivePlayPositions(state_));
  EXPECT_EQ(state_.settings.Slip5CellX(1, 0), 7);
  EXPECT_EQ(state_.settings.Slip5CellY(1, 0), 8);
  EXPECT_EQ(state_.settings.Slip5CellX(1, 1), 100);
}

// A false result does not mean that nothing was loaded. A hundred lines cover cells 1 to 50, so
// cell 50's Y is 100 and cell 51 keeps its 0.
TEST_F(SlipPositions, AtStartUpEachFileIsReadOnItsOwn) {
  // The single-play file cut after line 100, no universal calibration.
  Write("zemo/stampaver.txt", Numbers(100, 1));
  Write("zemo/stampaver2.txt", Numbers(10, 0) + Numbers(5 * 61 * 2 + 30, 1));
  state_.settings.UniversalCalibrationName = "Mancante";
  EXPECT_FALSE(TaratStampa(state_));
  const SettingsState& s = state_.settings;
  EXPECT_EQ(s.SlipCellX[1], 1);
  EXPECT_EQ(s.SlipCellY[50], 100);
  EXPECT_EQ(s.SlipCellX[51], 0);
  EXPECT_EQ(s.SlipBoxY[15], 0);
  EXPECT_EQ(s.Slip5CellX(1, 0), 1);  // the five-play file still loads
  EXPECT_EQ(s.Slip5BoxY[15], 640);

  // A value beyond 16 bits ends that file there; the other still loads.
  ProgramState other;
  other.home = home_;
  Write("zemo/stampaver.txt", Numbers(150, 1));
  // The bad number stands in the first position line, so no position is taken from this file and
  // cell 0 stays 0.
  Write("zemo/stampaver2.txt", Numbers(10, 0) + " 40000 \r\n" + Numbers(5 * 61 * 2 + 30, 1));
  EXPECT_FALSE(TaratStampa(other));
  EXPECT_EQ(other.settings.SlipBoxY[15], 150);
  EXPECT_EQ(other.settings.Slip5CellX(1, 0), 0);
}

// Unlike a position file, where a bad value ends the reading, a bad distance only skips its own
// entry. The x leaves 99 in place, -30 still goes to index 2, and the missing lines leave the rest
// unchanged.
TEST_F(SlipPositions, PlayDistancesReadEachOnItsOwn) {
  Write("zemo/stampaver2.txt", " 10 \r\n x \r\n-30 \r\n");
  PlayDistances d{};
  d.fill(99);
  ReadPlayDistances(state_, d);
  EXPECT_EQ(d, (PlayDistances{10, 99, -30, 99, 99, 99, 99, 99, 99, 99}));
}

TEST_F(SlipPositions, ModelEdgesBecomeRoundedClampedPositions) {
  SinglePlayModel one;
  one.cells[6] = {5070, 3228};
  one.cells[1] = {1070, 3228};
  one.boxes[9] = {7390, 8776.5};  // 8626.5 rounds to the even neighbour
  one.boxes[10] = {0, 0};         // a box the single-play slip does not lay out
  // Both edges exceed 16 bits: 40000.4 is held at 32767 and -40000 - 150 at -32768, since a plain
  // conversion would not keep them at the limit.
  one.cells[60] = {40000.4, -40000};
  StoreCellPositions(state_.settings, one);
  // A reference to the settings, so it also sees what the second StoreCellPositions writes.
  const SettingsState& s = state_.settings;
  EXPECT_EQ(s.SlipCellX[6], 5070);
  EXPECT_EQ(s.SlipCellY[6], 3078);
  EXPECT_EQ(s.SlipCellX[1], 1070);
  EXPECT_EQ(s.SlipBoxY[9], 8626);
  EXPECT_EQ(s.SlipBoxY[10], -150);
  EXPECT_EQ(s.SlipCellX[60], 32767);
  EXPECT_EQ(s.SlipCellY[60], -32768);

  FivePlayModel five;
  five.cells[1][6] = {3760, 3616};
  five.cells[2][6] = {3760, 6547.2};
  five.boxes[9] = {7792, 4742.68};
  // A marker value in cell 0, which the model's store has to leave alone.
  state_.settings.Slip5CellX(3, 0) = 12;
  StoreCellPositions(state_.settings, five);
  EXPECT_EQ(s.Slip5CellY(1, 6), 3616);  // nothing taken off a five-play cell
  EXPECT_EQ(s.Slip5CellY(2, 6), 6547);
  EXPECT_EQ(s.Slip5BoxX[9], 7792);
  EXPECT_EQ(s.Slip5BoxY[9], 4543);
  EXPECT_EQ(s.Slip5BoxY[5], -200);
  EXPECT_EQ(s.Slip5CellX(3, 0), 12);  // cell 0 is never set from the model
  // A tie goes to the even neighbour on both sides of zero.
  EXPECT_EQ(StoredPosition(2.5), 2);
  EXPECT_EQ(StoredPosition(-2.5), -2);
}

TEST_F(SlipPositions, AFailedWriteIsToldAndThePositionsStay) {
  std::filesystem::remove_all(home_ / "zemo");  // no folder: the file cannot be made
  state_.settings.SlipCellX[3] = 321;
  EXPECT_FALSE(SaveSinglePlayPositions(state_));
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].caption, "Errore:");
  EXPECT_NE(hooks_.shown[0].lines[1].find("stampaver.txt"), std::string::npos);
  EXPECT_EQ(state_.settings.SlipCellX[3], 321);

  // The folder is put back so that the second failure comes from the disk and not from the path.
  std::filesystem::create_directories(home_ / "zemo");
  Write("zemo/stampaver2.txt", "vecchio");
  // Allows 100 bytes, so the save fails midway and not at its start. The old file can only survive
  // that if it is not overwritten until the new content is complete.
  ScopedHook diskFull(SimulateDiskFullAfter, 100LL);
  EXPECT_FALSE(SaveFivePlayPositions(state_, PlayDistances{}));
  ASSERT_EQ(hooks_.shown.size(), 2u);
  EXPECT_EQ(hooks_.shown[1].caption, "Disco pieno:");
  EXPECT_EQ(Read("zemo/stampaver2.txt"), "vecchio");  // the old file is whole
}

}  // namespace
}  // namespace kvt
