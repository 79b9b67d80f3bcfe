// The calibration windows' files and checks: what they read, what the range
// checks make of a bad value, the value buttons' limits and what "OK" writes.
#include "printing/slip_calibration.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/number_items.h"
#include "core/safe_file.h"
#include "core/scoped_hook.h"
#include "core/settings_files.h"
#include "core/text_file.h"
#include "printing/print_settings_files.h"
#include "printing_fixture.h"

namespace kvt {
namespace {

// The settings in state_, the messages collected in hooks_ and the Read and Write file helpers all
// come from PrintingHome. Each test gets a fresh fixture, so nothing carries over between them.
class SlipCalibrationFiles : public test::PrintingHome {};

TEST_F(SlipCalibrationFiles, WithoutFilesTheChecksShowTheirFallbacks) {
  // The discrepancy lives in the settings, not in SlipCalibrationValues. It starts at 7 rather
  // than 0 so that a read without files that reset it would show.
  state_.settings.PrinterDiscrepancy = 7;
  SlipCalibrationValues v;
  ReadSlipCalibrationFiles(state_, false, v);
  const CalibrationChecks k = CheckCalibrationValues(false, v);
  EXPECT_EQ(v.PrintOriginX, 0);
  EXPECT_EQ(v.PrintOriginY, 0);
  // An origin that was not read stays 0 and passes its check. One out of range becomes 1 and
  // clears this flag, as the next test shows.
  EXPECT_TRUE(k.originX);
  EXPECT_EQ(v.RowDistance, 30);
  EXPECT_EQ(v.ColumnDistance, 30);
  EXPECT_EQ(v.MarkerHeight, 280);
  EXPECT_EQ(v.MarkerWidth, 0);
  EXPECT_EQ(v.CommentX, 1);
  EXPECT_EQ(v.CommentY, 1);
  EXPECT_EQ(v.InkLevel, 1);
  EXPECT_EQ(v.PositionStep, 1);
  EXPECT_EQ(state_.settings.PrinterDiscrepancy, 7);  // kept when not read
  EXPECT_EQ(v.PrintSlipNumber, 1);                    // the test print shows its comment
}

TEST_F(SlipCalibrationFiles, ReadsTheFilesByPositionAndChecksEachValue) {
  state_.settings.SlipPrintFlag = 3;
  // The leading 0 replaces the SlipPrintFlag of 3, and the 2 becomes the receipt mode. The final 4
  // is too high for an ink, so the checks turn it into 1.
  Write("zemo/variestampa.txt", PrintOptionsBytes({0, 2, 3, 4}));
  SlipCalibration file;  // by position: X, Y, rows, columns, height, comment X, Y, width
  // Position decides, not the field's name: OriginY comes back as PrintOriginX, where 20001 is
  // refused and becomes 1, while the -1000 in OriginX comes back as PrintOriginY and is kept.
  // NumberPitchX and NumberPitchY likewise end up as row and column distance.
  file.OriginY = 20001;
  file.OriginX = -1000;
  file.NumberPitchX = 4001;
  file.NumberPitchY = 700;
  file.MarkHeight = 401;
  file.CommentX = 7000;
  // The limits differ by axis and by window. The single-play check refuses 7000 for CommentX but
  // keeps 20999 for CommentY; the five-play check below keeps 9999 for CommentX and turns this
  // same 20999 into 1.
  file.CommentY = 20999;
  file.MarkWidth = -3;
  Write("zemo/generic.txt", SlipCalibrationBytes(file, -12));
  SlipCalibrationValues v;
  ReadSlipCalibrationFiles(state_, false, v);
  EXPECT_EQ(state_.settings.SlipPrintFlag, 0);
  EXPECT_EQ(state_.settings.PrinterDiscrepancy, -12);
  EXPECT_EQ(v.SavedPrintSlipNumber, 0);
  EXPECT_EQ(v.ReceiptMode, 2);
  const CalibrationChecks k = CheckCalibrationValues(false, v);
  EXPECT_FALSE(k.originX);
  EXPECT_EQ(v.PrintOriginX, 1);
  EXPECT_EQ(v.PrintOriginY, -1000);
  EXPECT_EQ(v.RowDistance, 30);
  EXPECT_EQ(v.ColumnDistance, 700);
  EXPECT_EQ(v.MarkerHeight, 280);
  EXPECT_EQ(v.MarkerWidth, -3);  // no range for the width
  EXPECT_EQ(v.CommentX, 1);
  EXPECT_EQ(v.CommentY, 20999);
  EXPECT_EQ(v.InkLevel, 1);

  // The five-play window accepts comments up to 9999 only, leaves the
  // slip's lie alone and keeps a negative ink as read.
  state_.settings.SlipPrintFlag = 3;
  Write("zemo/variestampa.txt", PrintOptionsBytes({1, 0, 9, -2}));
  file.CommentX = 9999;
  Write("zemo/generic5.txt", SlipCalibrationBytes(file, 0));
  SlipCalibrationValues f;
  ReadSlipCalibrationFiles(state_, true, f);
  CheckCalibrationValues(true, f);
  EXPECT_EQ(state_.settings.SlipPrintFlag, 3);
  EXPECT_EQ(f.CommentX, 9999);
  EXPECT_EQ(f.CommentY, 1);
  EXPECT_EQ(f.InkLevel, -2);
}

// Reading overwrites only the values the file supplies, so whatever the caller put in the others
// beforehand survives. The range checks are not run here, which leaves the 99 exactly as reading
// left it.
TEST_F(SlipCalibrationFiles, AShortFileKeepsWhatItCouldNotSupply) {
  Write("zemo/generic.txt", " 1200  2500 \r\n");
  SlipCalibrationValues v;
  v.MarkerHeight = 99;
  ReadSlipCalibrationFiles(state_, false, v);
  EXPECT_EQ(v.PrintOriginX, 1200);
  EXPECT_EQ(v.PrintOriginY, 2500);
  EXPECT_EQ(v.MarkerHeight, 99);
}

// The last argument is the floor for lowering: 5 - 10 would be -5 and stops at 0, and -995 - 10
// would be -1005 and stops at -1000. Raising has no ceiling here; too large a value is left to
// CheckCalibrationValues.
TEST(SlipCalibrationSteps, LoweredValuesStopAtTheirFloorRaisedOnesDoNot) {
  EXPECT_EQ(StepValue(5, 10, false, 0), 0);
  EXPECT_EQ(StepValue(-995, 10, false, -1000), -1000);
  EXPECT_EQ(StepValue(-990, 10, false, -1000), -1000);
  EXPECT_EQ(StepValue(20000, 10, true, -1000), 20010);
  // The smallest 32-bit number serves as a floor for a value without one, so 250 simply drops to
  // 249.
  EXPECT_EQ(StepValue(250, 1, false, std::numeric_limits<std::int32_t>::min()), 249);
}

TEST_F(SlipCalibrationFiles, DefaultsThenOkWriteTheDefaultCalibrationKeepingInkAndOptions) {
  Write("zemo/variestampa.txt", PrintOptionsBytes({0, 1, 5, 3}));
  SlipCalibrationValues v;
  // Reading comes before the defaults so that the ink of 3 and the options are already loaded.
  // SetDefaultCalibration then replaces the calibration and leaves those alone.
  ReadSlipCalibrationFiles(state_, false, v);
  SetDefaultCalibration(false, v, state_.settings.PrinterDiscrepancy);
  CheckCalibrationValues(false, v);
  SlipModel model(false);
  const SlipModelValues m = ModelValues(v, 0);
  // The saved positions are taken from the model, so both layout passes have to run before
  // SaveSlipCalibration.
  model.LayoutSlipRows(m);
  model.LayoutSlipColumns(m);
  EXPECT_EQ(SaveSlipCalibration(state_, false, v, model), 0);
  // The 5 in third place comes back as 0; the other three options are written as they were read.
  EXPECT_EQ(Read("zemo/variestampa.txt"), PrintOptionsBytes({0, 1, 0, 3}));
  SlipCalibration expected{1070, 2418, 810, 800, 250, 1500, 1, 250};
  EXPECT_EQ(Read("zemo/generic.txt"), SlipCalibrationBytes(expected, 0));
  EXPECT_EQ(Read("zemo/generic.txt").substr(0, 12), " 1070  2418 ");
  const std::string linesBytes = Read("zemo/stampaver.txt");
  const auto lines = SplitFileLines(linesBytes);
  ASSERT_GE(lines.size(), 150u);
  EXPECT_EQ(lines[10], " 5070 ");  // cell 6's X
  EXPECT_EQ(state_.settings.SlipCellY[6], 3078);

  // The five-play window stores 0 as the slip's lie and its play distances.
  SlipCalibrationValues f;
  // Starts with a nonzero distance so that the reset to 0 by SetDefaultCalibration can be seen.
  f.playDistances = {5, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  SetDefaultCalibration(true, f, state_.settings.PrinterDiscrepancy);
  EXPECT_EQ(f.playDistances[0], 0);
  f.InkLevel = 2;
  state_.settings.SlipPrintFlag = 1;
  EXPECT_EQ(SaveSlipCalibration(state_, true, f, SlipModel(true)), 0);
  EXPECT_EQ(PrintOptionsBytes({0, 0, 0, 2}), Read("zemo/variestampa.txt"));
  const std::string fiveBytes = Read("zemo/stampaver2.txt");
  const auto five = SplitFileLines(fiveBytes);
  ASSERT_GE(five.size(), 650u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(five[static_cast<std::size_t>(i)], " 0 ") << i;
}

TEST_F(SlipCalibrationFiles, AFailedWriteIsToldAndTheValuesStayInMemory) {
  // Eight values unlike the defaults, so the old file can be told from a new one after the failed
  // save.
  Write("zemo/generic.txt", SlipCalibrationBytes({1, 2, 3, 4, 5, 6, 7, 8}, 0));
  SlipCalibrationValues v;
  SetDefaultCalibration(false, v, state_.settings.PrinterDiscrepancy);
  SlipModel model(false);
  model.LayoutSlipColumns(ModelValues(v, 0));
  model.LayoutSlipRows(ModelValues(v, 0));
  {
    // The limit of 0 bytes makes the very first write fail, and the inner block confines the full
    // disk to the save.
    ScopedHook full(SimulateDiskFullAfter, 0LL);
    EXPECT_EQ(SaveSlipCalibration(state_, false, v, model), 3);
  }
  ASSERT_FALSE(hooks_.shown.empty());
  EXPECT_EQ(hooks_.shown[0].caption, "Disco pieno:");
  EXPECT_EQ(Read("zemo/generic.txt"), SlipCalibrationBytes({1, 2, 3, 4, 5, 6, 7, 8}, 0));
  EXPECT_EQ(state_.settings.SlipCellX[6], 5070);  // the positions are in use
}

}  // namespace
}  // namespace kvt
