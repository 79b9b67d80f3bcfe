/*
 * Checks how print settings turn into bytes and back, first on strings alone and then through
 * files in a temporary program folder. A parser fills a struct the caller has already set up, so a
 * field it cannot read keeps its earlier value, and its bool result tells whether the input was
 * whole. The folder tests mostly go through LoadPrintSettings and SavePrintSettings, which share
 * state_.settings: the slip type and the calibration name there choose the calibration file, and
 * loading stores the print flag, the discrepancy and the panel layout back into it.
 */
#include "printing/print_settings_files.h"

#include "core/scoped_hook.h"

#include <gtest/gtest.h>

#include "core/number_items.h"
#include "core/settings_files.h"
#include "printing_fixture.h"

namespace kvt {
namespace {

using test::PrintingHome;

std::string Repeat(const std::string& item, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += item;
  return out;
}

// The eight values all differ, so a field written or read in another's place fails the comparison.
// They are set in file order: OriginY comes before OriginX, and MarkWidth is last.
SlipCalibration ResetCalibration() {
  SlipCalibration c;
  c.OriginY = 1340;
  c.OriginX = 1590;
  c.NumberPitchX = 450;
  c.NumberPitchY = 400;
  c.MarkHeight = 170;
  c.CommentX = 1000;
  c.CommentY = 1;
  c.MarkWidth = 210;
  return c;
}

TEST(PrintSettingsBytes, EachFileInItsNumberForm) {
  // A number has a blank after it and a blank or its minus sign before it, so two blanks part
  // non-negative numbers and only one stands before -10 below.
  EXPECT_EQ(PrintOptionsBytes({1, 0, 0, 2}), " 1  0  0  2 \r\n" + Repeat(" 0 ", 20) + "\r\n");
  SlipCalibration c = ResetCalibration();
  c.OriginX = -10;
  // The discrepancy goes out as a ninth number after the eight calibration fields, and the second
  // line has 19 zeros where the options file has 20.
  EXPECT_EQ(SlipCalibrationBytes(c, 3),
            " 1340 -10  450  400  170  1000  1  210  3 \r\n" + Repeat(" 0 ", 19) + "\r\n");
  EXPECT_EQ(DrawChoiceBytes(2), " 2 \r\n");
  // This form carries no discrepancy. Its second line holds the two gaps and the two panel counts,
  // and 16 zeros bring it to 20 numbers.
  EXPECT_EQ(UniversalCalibrationBytes(ResetCalibration(), {400, 400, 2, 1}),
            " 1340  1590  450  400  170  1000  1  210 \r\n 400  400  2  1 " + Repeat(" 0 ", 16) + "\r\n");
}

TEST(PrintSettingsBytes, ReadersKeepWhatALineCannotSupply) {
  struct Case {
    const char* bytes;
    PrintOptions expected;
    bool whole;
  };
  // 7 occurs in none of the inputs, so a 7 in a result marks a field the parser left alone.
  // Reading stops at the first field that is no number: " 1  x  1  3 " gives 1 7 7 7, and the
  // later 1 and 3 are not taken.
  const PrintOptions start{7, 7, 7, 7};
  const Case cases[] = {
      {" 1  2  1  3 \r\n", {1, 2, 1, 3}, true},
      {" 1  2 \r\n 0  0 \r\n", {1, 2, 7, 7}, false},  // line 2 never fills line 1
      {" 1  x  1  3 \r\n", {1, 7, 7, 7}, false},       // text where a number belongs
      {"", {7, 7, 7, 7}, false},
      {" 1,1,0,2\n", {1, 1, 0, 2}, true},              // commas and LF read too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    PrintOptions o = start;
    EXPECT_EQ(ParsePrintOptions(c.bytes, o), c.whole);
    EXPECT_EQ(o, c.expected);
  }
  SlipCalibration cal;
  std::int16_t discrepancy = 5;
  // Three numbers fill OriginY, OriginX and NumberPitchX. The discrepancy would be the ninth
  // number, so it keeps its 5.
  EXPECT_FALSE(ParseSlipCalibration(" 1  2  3 \r\n", cal, discrepancy));
  EXPECT_EQ(cal.NumberPitchX, 3);
  EXPECT_EQ(cal.NumberPitchY, 0);
  EXPECT_EQ(discrepancy, 5);
  int draw = 2;
  EXPECT_FALSE(ParseDrawChoice(" 4 \r\n", draw));  // outside 0..3: nothing chosen
  EXPECT_EQ(draw, 2);
}

TEST(PrintSettingsBytes, UniversalPanelCountsNoSlipCanHoldAreNotTaken) {
  struct Case {
    PanelLayout file;
    bool whole;
  };
  // 12 across by 8 down is accepted and 13 across is not. The pair of 2000000000 still fits a
  // 32-bit int, but a product of the two does not, so the check must hold for such counts as well.
  const Case cases[] = {
      {{300, 500, 30000, 30000}, false},
      {{300, 500, 2000000000, 2000000000}, false},
      {{300, 500, 13, 1}, false},
      {{300, 500, 3, -2}, false},
      {{300, 500, 12, 8}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.file.PanelsAcross) + " x " + std::to_string(c.file.PanelsDown));
    SlipCalibration cal;
    PanelLayout layout{400, 400, 2, 1};
    // A refused count makes the result false but costs nothing else: the calibration and the new
    // gap of 300 are taken all the same. The counts are taken or refused as a pair, so with 3 and
    // -2 the valid 3 is dropped too and the layout stays 2 by 1.
    EXPECT_EQ(ParseUniversalCalibration(UniversalCalibrationBytes(ResetCalibration(), c.file), cal, layout), c.whole);
    EXPECT_EQ(cal, ResetCalibration());
    EXPECT_EQ(layout.PanelGapX, 300);
    EXPECT_EQ(layout.PanelsAcross, c.whole ? c.file.PanelsAcross : 2);
    EXPECT_EQ(layout.PanelsDown, c.whole ? c.file.PanelsDown : 1);
  }
}

// The file has one line for columns and rows, 256 records of a number and its blocked value, and a
// last line with the count and the writing order: 1 + 256 + 1 = 258 lines.
TEST(PanelShapeFiles, ShapeOfFiftyFiveNumbersAcrossForward) {
  PanelShapeFile f;
  f.PanelColumns = 16;
  f.PanelRows = 4;
  // Fills the cells row by row, 16 to a row. Number 55 lands in row 54 / 16 = 3 and column 54 % 16
  // = 6, both counted from 0.
  for (int n = 1; n <= 55; ++n) f.numbers[static_cast<std::size_t>((n - 1) / 16)][static_cast<std::size_t>((n - 1) % 16)] = n;
  f.PanelNumberCount = 55;
  f.orientation = 0;
  f.direction = 1;
  const std::string bytes = PanelShapeBytes(f);
  const auto lines = SplitFileLines(bytes);
  ASSERT_EQ(lines.size(), 258u);
  EXPECT_EQ(lines[0], " 16  4 ");
  EXPECT_EQ(lines[1], " 1  0 ");
  EXPECT_EQ(lines[56], " 0  0 ");
  // The count, blanks up to column 14, then the writing order from column 15.
  EXPECT_EQ(lines[257], std::string(" 55 ") + std::string(10, ' ') + " 0  1 ");

  PanelShapeFile read;
  PanelShapeReading r = ParsePanelShapeForPanel(bytes, read);
  EXPECT_TRUE(r.recordsWhole && r.lastLine);
  EXPECT_EQ(read.PanelNumberCount, 55);
  EXPECT_EQ(read.direction, 1);

  // A count of 0 reads as 55; a file cut inside its records keeps the
  // blocked cells read and sets neither the count nor the order.
  f.PanelNumberCount = 0;
  f.blocked[0][2] = 200;
  read = PanelShapeFile{};
  read.PanelNumberCount = 9;
  EXPECT_TRUE(ParsePanelShapeForPanel(PanelShapeBytes(f), read).lastLine);
  EXPECT_EQ(read.PanelNumberCount, 55);
  // 80 bytes end inside the ninth record. The first line takes 9 bytes, two records 8 each and the
  // third, which holds the 200, takes 10, so that record ends at byte 35 and is read before the
  // cut.
  const std::string cut = PanelShapeBytes(f).substr(0, 10 * 8);
  read = PanelShapeFile{};
  read.PanelNumberCount = 9;
  r = ParsePanelShapeForPanel(cut, read);
  EXPECT_FALSE(r.recordsWhole);
  EXPECT_EQ(read.blocked[0][2], 200);
  EXPECT_EQ(read.PanelNumberCount, 9);
}

// Gives the folder tests a suite name of their own. GoogleTest builds a new fixture object for
// each test, so no files or settings carry over from one to the next.
class PrintSettingsLoad : public PrintingHome {};

TEST_F(PrintSettingsLoad, NoFilesLeaveTheFreshWindowsValues) {
  PrintSettings w;
  LoadPrintSettings(state_, w);
  EXPECT_EQ(w.options, PrintOptions{});
  EXPECT_EQ(w.calibration, SlipCalibration{});
  EXPECT_EQ(w.drawChoice, 0);
}

TEST_F(PrintSettingsLoad, LoadSaveLoadSaveGivesTheSameBytesForEachSlipType) {
  for (int type : {0, 1, 2}) {
    SCOPED_TRACE(type);
    state_.settings.SlipType = static_cast<std::int16_t>(type);
    state_.settings.UniversalCalibrationName = "Mia";
    // Slip types 0 and 1 have fixed calibration files, while type 2 uses the one named in the
    // settings, with the ending .txx.
    const char* cal = type == 0 ? "zemo/generic5.txt" : type == 1 ? "zemo/generic.txt" : "zemo/Mia.txx";
    // The inputs are deliberately not in the form that saving writes: the second line is short and
    // the 3 has no blanks around it. The first save therefore changes the bytes, and only the
    // output of the second save can be compared with that of the first.
    Write("zemo/variestampa.txt", " 1  1  1  3 \r\n 0 \r\n");
    Write(cal, type == 2 ? " 1340  1590  450  400  170  1000  1  210 \r\n 400  400  2  1 \r\n"
                         : " 5 -6  7  8  9  10  11  12  -3 \r\n");
    Write("zemo/orastampa.txt", "3\r\n");
    PrintSettings w;
    LoadPrintSettings(state_, w);
    EXPECT_EQ(w.options, (PrintOptions{1, 1, 1, 3}));
    EXPECT_EQ(state_.settings.SlipPrintFlag, 1);
    EXPECT_EQ(w.drawChoice, 3);
    EXPECT_EQ(SavePrintSettings(state_, w), WriteResult::Ok);
    const std::string first = Read("zemo/variestampa.txt") + Read(cal) + Read("zemo/orastampa.txt");
    PrintSettings again;
    LoadPrintSettings(state_, again);
    EXPECT_EQ(SavePrintSettings(state_, again), WriteResult::Ok);
    EXPECT_EQ(Read("zemo/variestampa.txt") + Read(cal) + Read("zemo/orastampa.txt"), first);
    // The ninth number, -3, ends up in the settings and not in PrintSettings. For type 2 there is
    // no ninth number, and the settings receive the panel layout instead.
    if (type != 2) {
      EXPECT_EQ(state_.settings.PrinterDiscrepancy, -3);
      EXPECT_EQ(again.calibration.OriginX, -6);
    } else {
      EXPECT_EQ(state_.settings.PanelsAcross, 2);
      EXPECT_EQ(state_.settings.PanelsDown, 1);
      EXPECT_EQ(state_.settings.PanelGapY, 400);
    }
  }
}

TEST_F(PrintSettingsLoad, DamagedFilesReadAsTheShippedOnesAndAreNotedAtStartUp) {
  // Random bytes in the three files the print window reads.
  std::string noise;
  // The bytes are the same on every run. As 251 is prime and does not divide 7919, any 251
  // consecutive steps give every value from 0 to 250 once, so the 600 bytes include NUL, CR and
  // LF.
  for (int i = 0; i < 600; ++i) noise += static_cast<char>((i * 7919 + 13) % 251);
  const std::string damaged = "\x81\x8D x" + noise;
  for (const char* rel : {"zemo/variestampa.txt", "zemo/generic.txt", "zemo/generic5.txt"}) Write(rel, damaged);
  for (int type : {0, 1}) {
    SCOPED_TRACE(type);
    state_.settings.SlipType = static_cast<std::int16_t>(type);
    // Non-zero values from before the load, so that the zeros expected below prove that loading
    // replaced them.
    state_.settings.PrinterDiscrepancy = 9;
    state_.settings.SlipPrintFlag = 1;
    PrintSettings w;
    LoadPrintSettings(state_, w);
    // The values shipped in data/zemo, not zeros: the slips print as on a
    // new installation.
    SlipCalibration shipped;
    // The two slip types fall back to different values, so a mix-up of the two calibration files
    // would fail here. The order is that of the file, with OriginY first.
    if (type == 1) shipped = {1070, 2418, 810, 800, 250, 1500, 1, 250};
    else shipped = {560, 3158, 458, 640, 200, 1500, 1, 250};
    EXPECT_EQ(w.calibration, shipped);
    EXPECT_EQ(state_.settings.PrinterDiscrepancy, 0);
    EXPECT_EQ(w.options, (PrintOptions{0, 0, 0, 1}));
    EXPECT_EQ(state_.settings.SlipPrintFlag, 0);
  }
  // The user's files stay until the user saves.
  for (const char* rel : {"zemo/variestampa.txt", "zemo/generic.txt", "zemo/generic5.txt"})
    EXPECT_EQ(Read(rel), damaged) << rel;

  // Looks at both fixed calibration files whatever the slip type is; it is 0 at this point, yet
  // generic.txt is listed. The loads above read the damaged files several times, and still the
  // list has one entry for each file, with a backslash in its name.
  NoteDamagedPrintSettings(state_);
  std::vector<std::string> noted;
  for (const auto& d : state_.shell.DamagedFiles) noted.push_back(d.file);
  EXPECT_EQ(noted, (std::vector<std::string>{"zemo\\variestampa.txt", "zemo\\generic.txt", "zemo\\generic5.txt"}));

  // Whole files are read as they are, and not noted.
  state_.shell.DamagedFiles.clear();
  // All three are replaced, because a calibration file that stayed damaged would be noted again
  // even though slip type 1 does not load it.
  Write("zemo/variestampa.txt", " 1  2  0  3 \r\n");
  Write("zemo/generic.txt", " 5 -6  7  8  9  10  11  12  -3 \r\n");
  Write("zemo/generic5.txt", " 5 -6  7  8  9  10  11  12  -3 \r\n");
  state_.settings.SlipType = 1;
  PrintSettings w;
  LoadPrintSettings(state_, w);
  EXPECT_EQ(w.calibration, (SlipCalibration{5, -6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(w.options, (PrintOptions{1, 2, 0, 3}));
  NoteDamagedPrintSettings(state_);
  EXPECT_TRUE(state_.shell.DamagedFiles.empty());
}

TEST_F(PrintSettingsLoad, StartUpReadersReadTheWrittenUniversalFilesBack) {
  state_.settings.UniversalCalibrationName = "Mia";
  Write("zemo/Mia.txx", UniversalCalibrationBytes(ResetCalibration(), {400, 400, 2, 1}));
  PanelShapeFile f;
  f.PanelColumns = 16;
  f.PanelRows = 4;
  // The array counts from 0 and settings.PanelShape from 1, so numbers[3][6] comes back below as
  // PanelShape(4, 7).
  f.numbers[3][6] = 55;
  Write("zemo/Mia.txr", PanelShapeBytes(f));
  TaratStampa(state_);
  EXPECT_TRUE(ReadPanelShape(state_));
  EXPECT_EQ(state_.settings.PanelsAcross, 2);
  EXPECT_EQ(state_.settings.PanelsDown, 1);
  EXPECT_EQ(state_.settings.PanelColumns, 16);
  EXPECT_EQ(state_.settings.PanelRows, 4);
  EXPECT_EQ(state_.settings.PanelShape(4, 7), 55);
  const PanelShapeFile back = PanelShapeOf(state_.settings);
  // The first 8 bytes are " 16 ", " 4 " and the CR, which shows that the columns and rows made the
  // way from the file through the settings and back into a file.
  EXPECT_EQ(PanelShapeBytes(back).substr(0, 8), " 16  4 \r");
}

TEST_F(PrintSettingsLoad, ANameThatLeavesZemoIsNeitherReadNorWritten) {
  state_.settings.SlipType = 2;
  // Below zemo this name would lead to fuori.txx in the program folder itself. The save has to
  // report failure and must not create that file.
  state_.settings.UniversalCalibrationName = "../fuori";
  PrintSettings w;
  EXPECT_EQ(SavePrintSettings(state_, w), WriteResult::Failed);
  EXPECT_FALSE(std::filesystem::exists(home_ / "fuori.txx"));
}

TEST_F(PrintSettingsLoad, TheThreeFilesAreSavedTogetherOrNotAtAll) {
  state_.settings.SlipType = 1;
  Write("zemo/variestampa.txt", " 1  1  1  3 \r\n 0 \r\n");
  Write("zemo/generic.txt", " 5 -6  7  8  9  10  11  12  -3 \r\n");
  Write("zemo/orastampa.txt", "3\r\n");
  const std::string old = Read("zemo/variestampa.txt") + Read("zemo/generic.txt") + Read("zemo/orastampa.txt");
  PrintSettings w;
  w.options = PrintOptions{0, 2, 0, 1};
  w.drawChoice = 1;
  // The options take 14 bytes for their numbers and 62 for the zeros, 76 together, so this limit
  // is 116. That is more than the options file needs and less than the three files need in total,
  // so the failure comes after one file's worth of data.
  const std::size_t total = PrintOptionsBytes(w.options).size() + 40;
  for (long long limit : {0LL, 10LL, static_cast<long long>(total)}) {
    SCOPED_TRACE(limit);
    // The hook object lives for one pass of the loop, so the save after the loop runs without a
    // limit and must succeed with the same settings.
    ScopedHook full(SimulateDiskFullAfter, limit);
    EXPECT_EQ(SavePrintSettings(state_, w), WriteResult::DiskFull);
    EXPECT_EQ(Read("zemo/variestampa.txt") + Read("zemo/generic.txt") + Read("zemo/orastampa.txt"), old);
  }
  EXPECT_EQ(SavePrintSettings(state_, w), WriteResult::Ok);
  EXPECT_EQ(Read("zemo/orastampa.txt"), DrawChoiceBytes(1));
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

// The save takes the calibration and the shape as arguments but the gaps and panel counts from
// state_.settings. Of the options passed in, 1 1 1 3, the third goes out as 0 and the fourth is
// replaced by the separate argument 2.
TEST_F(PrintSettingsLoad, ThePanelsSaveWritesBothFilesAndTheOptionsWithValueThreeAtZero) {
  state_.settings.UniversalCalibrationName = "nuova";
  state_.settings.PanelGapX = 400;
  state_.settings.PanelGapY = 400;
  state_.settings.PanelsAcross = 2;
  state_.settings.PanelsDown = 1;
  Write("zemo/variestampa.txt", " 1  1  1  3 \r\n");
  PrintOptions kept;
  // The options file here has no line of zeros after its first line and still counts as whole.
  ASSERT_TRUE(ReadPrintOptions(state_, kept));
  PanelShapeFile shape;
  shape.blocked[0][2] = 200;
  shape.orientation = 1;
  EXPECT_EQ(WriteUniversalCalibration(state_, kept, 2, ResetCalibration(), shape), WriteResult::Ok);
  EXPECT_EQ(Read("zemo/variestampa.txt").substr(0, 14), " 1  1  0  2 \r\n");
  EXPECT_EQ(Read("zemo/nuova.txx"), UniversalCalibrationBytes(ResetCalibration(), {400, 400, 2, 1}));

  // A wrong value on purpose: only a read that stores the file's layout in the settings brings the
  // 2 back.
  state_.settings.PanelsAcross = 9;
  SlipCalibration read;
  EXPECT_TRUE(ReadUniversalCalibration(state_, read));
  EXPECT_EQ(read, ResetCalibration());
  EXPECT_EQ(state_.settings.PanelsAcross, 2);
  PanelShapeFile back;
  EXPECT_TRUE(ReadPanelShapeForPanel(state_, back).lastLine);
  EXPECT_EQ(back.blocked[0][2], 200);
  EXPECT_EQ(back.orientation, 1);
  EXPECT_EQ(back.PanelNumberCount, 55);
}

}  // namespace
}  // namespace kvt
