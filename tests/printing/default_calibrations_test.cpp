// The calibrations a new installation starts from: what data/zemo ships is
// what the built-in calibration values give, and a new program folder loads
// slip calibrations whose marks have an area and cell positions in place.
#include "printing/default_calibrations.h"

#include <gtest/gtest.h>

#include <string>

#include "core/program_folder.h"
#include "core/settings_files.h"
#include "core/text_file.h"
#include "printing/print_settings_files.h"
#include "printing_fixture.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

class DefaultCalibrations : public test::PrintingHome {};

TEST_F(DefaultCalibrations, ShippedFilesAreWhatTheBuiltInValuesGive) {
  ASSERT_EQ(WriteDefaultCalibrations(state_), 0);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(home_ / "zemo")) {
    const std::string name = entry.path().filename().string();
    std::string made, shipped;
    ASSERT_TRUE(ReadFileBytes(entry.path(), made));
    ASSERT_TRUE(ReadFileBytes(DefaultsFolder() / "zemo" / name, shipped)) << name << " is not shipped";
    EXPECT_EQ(made, shipped) << name << ": run kvt_make_calibrations";
    ++files;
  }
  // The print options, two slip calibrations with their cell positions, the
  // universal calibration and its panel shape.
  EXPECT_EQ(files, 7);
}

TEST_F(DefaultCalibrations, ANewProgramFolderPrintsMarksOnTheirCells) {
  const fs::path fresh = home_ / "nuova";
  ASSERT_TRUE(EnsureProgramFolder(fresh, DefaultsFolder()));
  state_.home = fresh;
  // The start-up's order: the panel shape, then the calibrations.
  EXPECT_TRUE(ReadPanelShape(state_));
  EXPECT_TRUE(TaratStampa(state_));
  const SettingsState& s = state_.settings;
  EXPECT_EQ(s.UniversalCalibrationName, kDefaultUniversalCalibration);
  EXPECT_EQ(s.PanelsAcross, 1);
  EXPECT_EQ(s.PanelsDown, 1);
  // Number 1 stands on cell 6 of each slip; number 55 on cell 60.
  EXPECT_EQ(s.SlipCellX[6], 5070);
  EXPECT_EQ(s.SlipCellY[6], 3078);
  EXPECT_EQ(s.SlipCellX[60], 8270);
  EXPECT_EQ(s.SlipCellY[60], 7128);
  EXPECT_EQ(s.Slip5CellX(1, 6), 3760);
  EXPECT_EQ(s.Slip5CellY(1, 6), 3616);
  EXPECT_EQ(s.Slip5CellY(2, 6), 6547);
  EXPECT_EQ(s.Slip5BoxX[9], 7792);
  EXPECT_EQ(s.Slip5BoxY[9], 4543);

  struct Case {
    int slipType;
    SlipCalibration expected;
  };
  const Case cases[] = {
      {0, {560, 3158, 458, 640, 200, 1500, 1, 250}},
      {1, {1070, 2418, 810, 800, 250, 1500, 1, 250}},
      {2, {1340, 1590, 450, 400, 170, 1000, 1, 210}},
  };
  for (const Case& c : cases) {
    state_.settings.SlipType = static_cast<std::int16_t>(c.slipType);
    PrintSettings w;
    LoadPrintSettings(state_, w);
    EXPECT_EQ(w.calibration, c.expected) << "slip type " << c.slipType;
    EXPECT_EQ(w.options.InkLevel, 1);
  }
  // The universal slip: 55 numbers, ten a line.
  EXPECT_EQ(s.PanelColumns, 10);
  EXPECT_EQ(s.PanelRows, 6);
  EXPECT_EQ(s.PanelShape(1, 1), 1);
  EXPECT_EQ(s.PanelShape(6, 5), 55);
  EXPECT_EQ(s.PanelShape(1, 11), 0);
}

}  // namespace
}  // namespace kvt
