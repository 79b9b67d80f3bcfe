// The universal calibration panel's logic: numbering the panel grid, the
// panel shape, the value checks and steps, the preview marks, the files of a
// calibration and the manager's folder.
#include "printing/universal_calibration.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/number_items.h"
#include "core/state/settings_state.h"
#include "printing/slip_marks.h"
#include "printing_fixture.h"
#include "../support/write_failures.h"

namespace kvt {
namespace {

// Row and column count from zero here, unlike SettingsState::PanelShape, which these tests address
// from one. The casts keep signed loop variables usable as indices.
int At(const PanelTable& t, int row, int column) {
  return t[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

TEST(PanelGrid, TheFirstFreeCellsInWritingOrderHoldOneToN) {
  PanelTable none{};
  // The braces are {vertical, forward}. With 16 columns, 20 numbers fill row 0 with 1 to 16 and
  // leave 17 to 20 for columns 0 to 3 of row 1; cells past the count stay 0.
  const PanelTable forward = NumberPanelGrid(none, 20, {false, true});
  for (int c = 0; c < 16; ++c) EXPECT_EQ(At(forward, 0, c), c + 1);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(At(forward, 1, c), 17 + c);
  EXPECT_EQ(At(forward, 1, 4), 0);
  EXPECT_EQ(At(forward, 2, 0), 0);

  // Writing backward reverses the columns but not the rows: 1 stands at column 15 of row 0, and 17
  // starts again at column 15 of row 1, which puts 20 at column 12.
  const PanelTable backward = NumberPanelGrid(none, 20, {false, false});
  EXPECT_EQ(At(backward, 0, 15), 1);
  EXPECT_EQ(At(backward, 0, 0), 16);
  EXPECT_EQ(At(backward, 1, 15), 17);
  EXPECT_EQ(At(backward, 1, 12), 20);
  EXPECT_EQ(At(backward, 1, 11), 0);

  // Vertical writing fills column 0 with 1 to 16, so 17 to 20 take rows 0 to 3 of column 1.
  const PanelTable vertical = NumberPanelGrid(none, 20, {true, true});
  for (int r = 0; r < 16; ++r) EXPECT_EQ(At(vertical, r, 0), r + 1);
  EXPECT_EQ(At(vertical, 3, 1), 20);
  EXPECT_EQ(At(vertical, 0, 2), 0);

  PanelTable blocked{};
  BlockedEntry(blocked, 0, 1, false) = kBlockedCell;
  // A blocked cell uses up no number: 2 moves on to column 2, row 0 ends with 15 instead of 16,
  // and 20 lands one cell further, at column 4 of row 1.
  const PanelTable skipping = NumberPanelGrid(blocked, 20, {false, true});
  EXPECT_EQ(At(skipping, 0, 0), 1);
  EXPECT_EQ(At(skipping, 0, 1), 0);
  for (int c = 2; c < 16; ++c) EXPECT_EQ(At(skipping, 0, c), c);
  EXPECT_EQ(At(skipping, 1, 0), 16);
  EXPECT_EQ(At(skipping, 1, 4), 20);
  EXPECT_EQ(NumberPanelGrid(none, 0, {false, true}), PanelTable{});
}

TEST(PanelGrid, BlockedCellsStayInWritingCoordinatesAcrossAnOrientationChange) {
  PanelTable blocked{};
  BlockedEntry(blocked, 0, 2, false) = kBlockedCell;
  BlockedEntry(blocked, 0, 3, false) = kBlockedCell;
  // Vertical: the same entries are rows 3 and 4 of column 1.
  EXPECT_EQ(BlockedEntry(blocked, 2, 0, true), kBlockedCell);
  EXPECT_EQ(BlockedEntry(blocked, 3, 0, true), kBlockedCell);
  // The blocked entries now fall on rows 2 and 3 of column 0, so 1 and 2 stand above them and 3
  // goes on at row 4.
  const PanelTable v = NumberPanelGrid(blocked, 20, {true, true});
  EXPECT_EQ(At(v, 1, 0), 2);
  EXPECT_EQ(At(v, 2, 0), 0);
  EXPECT_EQ(At(v, 4, 0), 3);
}

TEST(PanelGrid, TheShapeTakesTheNumbersAndTheirExtent) {
  SettingsState s;
  s.PanelShape(20, 20) = 9;  // anything outside is cleared
  // 55 numbers over 16 columns make three full rows (48) and seven cells of a fourth, hence 4 rows
  // and 55 at row 4, column 7, counted from one.
  ComputePanelShape(s, NumberPanelGrid(PanelTable{}, 55, {false, true}));
  EXPECT_EQ(s.PanelColumns, 16);
  EXPECT_EQ(s.PanelRows, 4);
  EXPECT_EQ(s.PanelShape(1, 1), 1);
  EXPECT_EQ(s.PanelShape(4, 7), 55);
  EXPECT_EQ(s.PanelShape(20, 20), 0);
  // An empty table must bring the extent back to 0 by 0 and not leave the 16 by 4 of the call
  // before.
  ComputePanelShape(s, PanelTable{});
  EXPECT_EQ(s.PanelColumns, 0);
  EXPECT_EQ(s.PanelRows, 0);
}

TEST(PanelGrid, TheSlipLiesTurnedWithMoreThanTwoPanelsDownAndMoreDownThanAcross) {
  struct Case {
    int down, across, flag;
  };
  // Both conditions are needed: 3 by 3 fails because down does not exceed across, and 2 by 1
  // because it has just two panels down.
  for (const Case& c : {Case{3, 2, 1}, Case{3, 3, 0}, Case{2, 1, 0}, Case{6, 1, 1}}) {
    SettingsState s;
    s.PanelsDown = c.down;
    s.PanelsAcross = c.across;
    EXPECT_EQ(ClosingSlipPrintFlag(s), c.flag) << c.down << " " << c.across;
  }
}

TEST(UniversalValues, TheDisplayStepReplacesWhatIsOutOfRange) {
  SettingsState s;
  SlipCalibration c;
  std::int32_t ink = 4;
  c.MarkWidth = 0;
  c.OriginX = -1000;
  c.CommentY = 10000;
  // The check corrects its arguments in place, the ink level included. MarkWidth 0 and OriginX
  // -1000 come back unchanged, so they still count as in range, while CommentY 10000 falls back to
  // 1 and ink 4 to 1.
  const UniversalDisplayChecks k = CheckUniversalValues(c, s, ink);
  EXPECT_EQ(c.MarkHeight, 280);
  EXPECT_EQ(c.MarkWidth, 0);
  EXPECT_EQ(c.OriginX, -1000);
  EXPECT_EQ(c.OriginY, 0);
  EXPECT_EQ(c.NumberPitchX, 30);
  EXPECT_EQ(c.CommentX, 1);
  EXPECT_EQ(c.CommentY, 1);
  EXPECT_EQ(s.PanelGapX, 200);
  EXPECT_EQ(ink, 1);
  EXPECT_FALSE(k.panelsAcross);
  EXPECT_EQ(s.PanelsAcross, 6);
  EXPECT_EQ(s.PanelsDown, 1);
}

TEST(UniversalValues, ButtonsStepTheirValueAndStopAtTheFloor) {
  SettingsState s;
  SlipCalibration c;
  c.OriginX = -995;
  // The flag and the number pick the value together: 3 is OriginX with true and NumberPitchX with
  // false. The floor differs by value: -1000 for this origin, 1 for the panel gap, 0 for the
  // number pitch.
  EXPECT_TRUE(StepUniversalValue(c, s, true, 3));
  EXPECT_EQ(c.OriginX, -1000);
  s.PanelGapX = 5;
  EXPECT_TRUE(StepUniversalValue(c, s, false, 14));
  EXPECT_EQ(s.PanelGapX, 1);
  c.NumberPitchX = 1;
  // Two presses starting from 1 end at 0, so the pitch cannot turn negative.
  StepUniversalValue(c, s, false, 3);
  StepUniversalValue(c, s, false, 3);
  EXPECT_EQ(c.NumberPitchX, 0);
  c.MarkHeight = 0;
  StepUniversalValue(c, s, false, 5);
  EXPECT_EQ(c.MarkHeight, -1);  // no floor for the marks
  // These numbers belong to no value, which the false return tells the caller.
  for (int idle : {0, 9, 10, 11}) EXPECT_FALSE(StepUniversalValue(c, s, false, idle)) << idle;
  StepUniversalValue(c, s, false, 13);
  EXPECT_EQ(s.PanelGapY, 10);
}

// Builds settings whose panel is five columns wide by blocking the other eleven before numbering,
// so the numbers wrap after five cells: 55 of them give 11 rows.
SettingsState ResetWithPanels(int across, int down, int count) {
  SettingsState s;
  s.PanelsAcross = across;
  s.PanelsDown = down;
  PanelTable none{};
  // A panel five columns wide: block columns 6..16 of every row.
  for (int r = 0; r < 16; ++r)
    for (int c = 5; c < 16; ++c) BlockedEntry(none, r, c, false) = kBlockedCell;
  ComputePanelShape(s, NumberPanelGrid(none, count, {false, true}));
  return s;
}

TEST(UniversalPreview, MarksFollowThePanelsAndStopAtTheLimit) {
  SettingsState s = ResetWithPanels(2, 2, 55);
  SlipCalibration c;
  ResetUniversalValues(c, s);
  ASSERT_EQ(s.PanelColumns, 5);
  ASSERT_EQ(s.PanelRows, 11);
  bool complete = false;
  // Two by two panels of 55 numbers need 220 marks, below the limit of 600, so the list is
  // complete.
  const auto marks = UniversalPreviewMarks(s, c, 600, complete);
  ASSERT_EQ(marks.size(), 220u);
  EXPECT_TRUE(complete);
  EXPECT_EQ(marks[0].left, 1590);
  EXPECT_EQ(marks[0].top, 1340);
  // The fifth number lies four pitches of 450 to the right: 1590 + 4 * 450 = 3390.
  EXPECT_EQ(marks[4].left, 3390);
  // A panel starts five pitches and one gap after its neighbour: 1590 + 5 * 450 + 400 = 4240.
  // Downwards it is eleven pitches and a gap: 1340 + 11 * 400 + 400 = 6140.
  EXPECT_EQ(marks[55].left, 4240);  // the second panel
  EXPECT_EQ(marks[110].top, 6140);  // the second panel row

  SettingsState big = ResetWithPanels(9, 6, 55);
  ResetUniversalValues(c, big);
  // Nine by six panels would need 2970 marks. The list is cut at the limit and the flag, still
  // true from the call before, has to be set back to false.
  const auto first = UniversalPreviewMarks(big, c, 600, complete);
  EXPECT_EQ(first.size(), 600u);
  EXPECT_FALSE(complete);
  // One row of panels takes 9 * 55 = 495 marks, so index 495 is the first mark below it.
  EXPECT_EQ(first[495].top, 1340 + 11 * 400 + 400);  // the 496th starts the second row
}

TEST(UniversalPreview, TheTestMarksCoverEveryNumberOfEveryPanel) {
  const MarkMatrix m = AllPanelsMarked();
  EXPECT_EQ(m.Get(1, 1), 1);
  // Panels and numbers count from one: 96 and 55 are the last ones marked, and index 0 stays
  // empty.
  EXPECT_EQ(m.Get(96, 55), 1);
  EXPECT_EQ(m.Get(96, 56), 0);
  EXPECT_EQ(m.Get(0, 1), 0);
}

class UniversalFiles : public test::PrintingHome {};

TEST_F(UniversalFiles, ACalibrationSavedIsReadBackWhole) {
  state_.settings.UniversalCalibrationName = "Banco";
  state_.settings.PanelsAcross = 2;
  state_.settings.PanelsDown = 1;
  UniversalCalibrationDocument d;
  d.kept = {1, 2, 3, 3};
  d.InkLevel = 2;
  ResetUniversalValues(d.calibration, state_.settings);
  d.calibration.OriginX = -10;
  d.PanelNumberCount = 20;
  d.writing = {true, false};
  BlockedEntry(d.blocked, 2, 0, true) = kBlockedCell;
  ComputePanelShape(state_.settings, NumberPanelGrid(d.blocked, 20, d.writing));
  EXPECT_EQ(SaveUniversalCalibration(state_, d), 0);
  EXPECT_TRUE(std::filesystem::exists(home_ / "zemo/Banco.txx"));
  EXPECT_TRUE(std::filesystem::exists(home_ / "zemo/Banco.txr"));
  // The first two kept options are written as they are. The third goes out as 0 and the last as 2,
  // which is the document's InkLevel and not the 3 held in kept.
  EXPECT_EQ(Read("zemo/variestampa.txt"), PrintOptionsBytes({1, 2, 0, 2}));

  UniversalCalibrationDocument back;
  ReadUniversalOptions(state_, back);
  EXPECT_EQ(back.InkLevel, 2);
  EXPECT_EQ(back.kept.PrintMode, 2);
  // Cleared so that the 2 expected below can come from nowhere but the file.
  state_.settings.PanelsAcross = 0;
  ReadUniversalCalibration(state_, back.calibration);
  EXPECT_EQ(back.calibration, d.calibration);
  EXPECT_EQ(state_.settings.PanelsAcross, 2);
  ASSERT_TRUE(ReadUniversalShape(state_, back));
  EXPECT_EQ(back.blocked, d.blocked);
  EXPECT_EQ(back.PanelNumberCount, 20);
  EXPECT_TRUE(back.writing.vertical);
  EXPECT_FALSE(back.writing.forward);
  // Vertical writing, row 3 of column 1 blocked: record i = 0, j = 2.
  const std::string linesBytes = Read("zemo/Banco.txr");
  const auto lines = SplitFileLines(linesBytes);
  EXPECT_EQ(lines[3], " 0  200 ");
}

// The print options, the calibration and its shape are one save: a disk that
// fills at the second or the last file leaves all three old files.
TEST_F(UniversalFiles, AFailedSaveIsToldAndLeavesEveryOldFile) {
  state_.settings.UniversalCalibrationName = "Banco";
  UniversalCalibrationDocument d;
  d.kept = {1, 1, 0, 1};
  d.InkLevel = 1;
  ASSERT_EQ(SaveUniversalCalibration(state_, d), 0);
  const char* files[] = {"zemo/variestampa.txt", "zemo/Banco.txx", "zemo/Banco.txr"};
  std::vector<std::string> old;
  for (const char* f : files) old.push_back(Read(f));
  // The old sizes set where the room runs out: one byte past the options stops the second file,
  // one byte past options and calibration stops the third.
  const long long options = static_cast<long long>(old[0].size()), calibration = static_cast<long long>(old[1].size());

  d.kept = {1, 2, 0, 3};
  d.InkLevel = 3;
  d.calibration.OriginX += 50;
  d.PanelNumberCount = 30;
  for (const long long room : {options + 1, options + calibration + 1}) {
    // The messages of the pass before must go, or the count of exactly one below would fail on the
    // second pass.
    hooks_.shown.clear();
    ASSERT_TRUE(kvt::testing::RunUnderWriteFailure(home_ / "zemo", false, room, [&] {
      EXPECT_EQ(SaveUniversalCalibration(state_, d), kUniversalCalibrationFiles) << room;
    }));
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(Read(files[k]), old[k]) << files[k] << " room " << room;
    ASSERT_EQ(hooks_.shown.size(), 1u);
    EXPECT_EQ(hooks_.shown[0].caption, "Disco pieno:");  // the room ran out
  }
  EXPECT_EQ(SaveUniversalCalibration(state_, d), 0);
  // The new document really gives other bytes; without that, the comparisons with the old
  // calibration file would prove nothing.
  EXPECT_NE(Read("zemo/Banco.txx"), old[1]);
}

TEST_F(UniversalFiles, TheManagerListsLowerCasedNamesAndDeletesBothFiles) {
  Write("zemo/alfa.txx", "x");
  Write("zemo/alfa.txr", "x");
  Write("zemo/Beta.TXX", "x");
  Write("zemo/BETA.txr", "x");
  Write("zemo/gamma.txr", "x");
  Write("zemo/.txx", "x");
  Write("zemo/.txr", "x");
  // The list follows the .txx files: gamma, with just a .txr, is missing, and the file named only
  // by its extension appears as an empty name.
  EXPECT_EQ(ListUniversalCalibrations(state_), (std::vector<std::string>{"", "alfa", "beta"}));
  // The lower-cased name from the list has to find both files, although their names are spelled
  // Beta.TXX and BETA.txr on disk. The result is the number of files removed.
  EXPECT_EQ(DeleteUniversalCalibration(state_, "beta"), 2);
  EXPECT_FALSE(std::filesystem::exists(home_ / "zemo/Beta.TXX"));
  EXPECT_FALSE(std::filesystem::exists(home_ / "zemo/BETA.txr"));
  // An empty or unsafe name removes nothing.
  EXPECT_EQ(DeleteUniversalCalibration(state_, ""), 0);
  // Taken as a path, this name would lead back to the existing alfa files, so the 0 shows that the
  // name itself is refused.
  EXPECT_EQ(DeleteUniversalCalibration(state_, "../zemo/alfa"), 0);
  EXPECT_TRUE(std::filesystem::exists(home_ / "zemo/.txx"));
  EXPECT_TRUE(std::filesystem::exists(home_ / "zemo/alfa.txx"));
  EXPECT_EQ(DeleteUniversalCalibration(state_, "gamma"), 1);  // only one of the two was there
}

}  // namespace
}  // namespace kvt
