// The settings files, the default system name, the store allocation, the slip
// calibrations and slip text, the program's temporary files.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/file_bytes.h"
#include "../support/temp_home.h"

#include "core/program_state.h"
#include "core/settings_files.h"

namespace fs = std::filesystem;
using namespace kvt;
using kvt::testing::ReadBytes;
using kvt::testing::WriteBytes;

namespace {

// Gives each test its own home folder with the three subfolders the program expects. A test that
// needs one absent removes it after construction, since the constructor creates all three.
struct Home {
  kvt::testing::TempHome dir;
  ProgramState state;
  Home() {
    state.home = dir.path();
    fs::create_directories(state.home / "zemo");
    fs::create_directories(state.home / "kvt");
    fs::create_directories(state.home / "giocate");
  }
  // Joins a relative name, which may itself contain folders, to the home: h / "zemo/varie.csv".
  fs::path operator/(const char* rel) const { return state.home / rel; }
};

// KVT_TEST_DATA has to be defined by the build as the path of the test data. The fixtures are read
// or copied from here, and no test writes back to them.
const fs::path kFixture = fs::path(KVT_TEST_DATA) / "core" / "settings" / "zemo";
// The first four go through ReadSettingsFiles and SaveSettingsFiles. The last, varie.csv, has its
// own pair, LoadMiscSettings and SaveMiscSettings, so a round trip over the whole list needs both.
const char* const kSettingsFiles[] = {"quadri.csv", "stampante.csv", "couscit2.txt", "cedolina.txt",
                                      "varie.csv"};

}  // namespace

// Loads the fixture files, checks a sample of the values, saves, and compares the bytes. The value
// checks matter as well: a field that is read wrongly and written back wrongly in the same way
// would still pass the byte comparison.
TEST(SettingsFiles, RoundTripIsByteExact) {
  Home h;
  for (const char* f : kSettingsFiles) fs::copy_file(kFixture / f, h.state.home / "zemo" / f);
  ReadSettingsFiles(h.state);
  // An ASSERT, because the expectations below mean nothing if the load fell back to the defaults.
  ASSERT_EQ(LoadMiscSettings(h.state), MiscLoadResult::Loaded);

  // What the values are, read from the fixture.
  const auto& st = h.state.settings;
  EXPECT_EQ(h.state.positions.FormPositions[5], 1200);
  EXPECT_EQ(h.state.positions.FormPositions[66], 1500);
  EXPECT_EQ(st.ReachableOnly, 1);
  EXPECT_EQ(st.SlipPrinterName, "EPSON_LX-350");
  EXPECT_EQ(h.state.printing.CurrentPrinterName, "PDF");
  EXPECT_EQ(st.SlipReceiptPrinterName, "");
  EXPECT_EQ(st.VerticalCompareTo, 40);
  EXPECT_EQ(st.VerticalCompareLast, 10);
  EXPECT_EQ(st.ShopName, "Ricevitoria Più Fortuna, di Rossi");  // the comma does not cut it
  EXPECT_EQ(st.ShopKind, 3);
  EXPECT_EQ(st.ShopTown, "Città di Castello");
  EXPECT_EQ(st.ReservedShopByte, 7);
  EXPECT_EQ(st.ShopPhone, "075 855 1234");
  // The file holds the price with a decimal comma, "1,25"; it is compared as a Currency, not as a
  // double.
  EXPECT_EQ(h.state.system.ColumnPrice, Currency::FromDouble(1.25));
  EXPECT_EQ(h.state.system.ContestNumber, 4512);
  EXPECT_EQ(h.state.system.StatisticsSwitch, 1);
  EXPECT_EQ(h.state.system.NotifySound, 0);
  EXPECT_EQ(st.UniversalCalibrationName, "Schedina universale");
  EXPECT_EQ(st.SlipType, 2);
  EXPECT_EQ(st.PrintAlignment, 1);

  // The copies are deleted before saving. Otherwise a save that wrote nothing would leave them in
  // place and the comparison would still succeed.
  for (const char* f : kSettingsFiles) fs::remove(h.state.home / "zemo" / f);
  // The result is the list of files that could not be written, so empty means success.
  // SaveMiscSettings returns a bool instead.
  EXPECT_TRUE(SaveSettingsFiles(h.state).empty());
  EXPECT_TRUE(SaveMiscSettings(h.state));
  for (const char* f : kSettingsFiles)
    EXPECT_EQ(ReadBytes(h.state.home / "zemo" / f), ReadBytes(kFixture / f)) << f;
}

// With zemo empty, the loaders must replace stale values with the defaults and not just leave the
// state alone. The fields are first set to values that differ from their defaults, except the
// length, which must survive.
TEST(SettingsFiles, MissingFilesGiveTheDefaults) {
  Home h;
  // Index 0 of a sequela row is its length, while the later entries are values that get a default.
  // So (4, 0) stays 3 while (4, 2) goes from 1 to 3.
  h.state.conditions.SequelaPatterns(4, 0) = 3;  // a length: left alone
  h.state.conditions.SequelaPatterns(4, 2) = 1;
  h.state.conditions.ParityPatterns(11, 5) = 0;
  LoadSettingsFiles(h.state);
  EXPECT_EQ(h.state.conditions.SequelaPatterns(4, 0), 3);
  EXPECT_EQ(h.state.conditions.SequelaPatterns(4, 2), 3);
  EXPECT_EQ(h.state.conditions.ParityPatterns(11, 5), 2);
  // Failed still leaves usable settings: contest number 1 and price 0.5 are put in place even
  // though no file was read.
  EXPECT_EQ(LoadMiscSettings(h.state), MiscLoadResult::Failed);
  // Window positions are numbered from 1 to 120.
  for (int i = 1; i <= 120; ++i) EXPECT_EQ(h.state.positions.FormPositions[i], 0);
  EXPECT_EQ(h.state.system.ContestNumber, 1);
  EXPECT_EQ(h.state.system.ColumnPrice, Currency::FromDouble(0.5));
  EXPECT_EQ(h.state.system.StatisticsSwitch, 0);
  EXPECT_EQ(h.state.system.RecalcMode, 0);
}

// A missing folder must make each write fail and be reported, and must not be created as a side
// effect.
TEST(SettingsFiles, WritingWithoutZemoDoesNothing) {
  Home h;
  fs::remove_all(h.state.home / "zemo");
  std::vector<std::string> notSaved;
  for (const SettingsFileNotSaved& f : SaveSettingsFiles(h.state)) {
    notSaved.push_back(f.file);
    EXPECT_EQ(f.result, WriteResult::Failed);
  }
  // The names are reported with a backslash whatever the platform, and in this order. varie.csv is
  // not among them because SaveMiscSettings reports its own failure.
  EXPECT_EQ(notSaved, (std::vector<std::string>{"zemo\\quadri.csv", "zemo\\stampante.csv", "zemo\\couscit2.txt",
                                                "zemo\\cedolina.txt"}));
  EXPECT_FALSE(SaveMiscSettings(h.state));
  EXPECT_FALSE(fs::exists(h.state.home / "zemo"));
}

// Reading goes on to the first item that is not a usable number, and the slots from there on keep
// their old value.
TEST(SettingsFiles, DamagedWindowPositionsKeepWhatCameBefore) {
  struct Case {
    const char* bytes;
    // Each list ends with at least one slot that must be untouched, which also catches a parser
    // that writes past its input.
    std::vector<int> expect;  // slots 1..n
  } cases[] = {
      {" 100 \r\n-200 \r\n 300 \r\n", {100, 0, 300, 7}},          // negative read as 0
      {" 100 \r\n abc \r\n 300 \r\n", {100, 7, 7, 7}},             // not a number: stop
      {" 100 \r\n 99999999999 \r\n", {100, 7, 7}},                 // beyond a Long: stop
      {" 100 ,  200 \r\n", {100, 200, 7}},                         // items, not lines
      {"", {7, 7}},
  };
  for (const auto& c : cases) {
    PositionsState p;
    // 7 marks a slot that was not written. It has to differ from 0, because a negative number is
    // stored as 0: in the first case slot 2 becomes 0 and slot 4 stays 7.
    p.FormPositions.Fill(7);
    ParseWindowPositions(c.bytes, p);
    for (std::size_t i = 0; i < c.expect.size(); ++i)
      EXPECT_EQ(p.FormPositions[static_cast<int>(i) + 1], c.expect[i]) << c.bytes << " slot " << i + 1;
  }
}

// Two kinds of bad shop kind behave differently. A number out of range is stored as 0 and reading
// continues; text that is not a number stops the reading there.
TEST(SettingsFiles, ShopDataCutShortOrOutOfRange) {
  SettingsState s;
  s.ShopPhone = "kept";
  // Name, kind and street are present but the lines after them are missing, so the result is false
  // although the three values were taken. The blanks around the name are trimmed.
  EXPECT_FALSE(ParseShopData("  Bar Sport  \r\n 9 \r\n Via Roma 1\r\n", s));
  EXPECT_EQ(s.ShopName, "Bar Sport");
  EXPECT_EQ(s.ShopKind, 0);  // above 5
  EXPECT_EQ(s.ShopStreet, "Via Roma 1");
  EXPECT_EQ(s.ShopPhone, "kept");

  SettingsState t;
  t.ShopTown = "kept";
  // "due" is on the second line, so the street and town after it are not read, even though they
  // are well formed.
  EXPECT_FALSE(ParseShopData("Bar\r\n due \r\nVia\r\nTown\r\n", t));  // kind not a number
  EXPECT_EQ(t.ShopKind, 0);
  EXPECT_EQ(t.ShopStreet, "");
  EXPECT_EQ(t.ShopTown, "kept");
}

// The first number is VerticalCompareTo and the second VerticalCompareFrom, the reverse of what
// one might expect. Values read before a bad item are kept: " 5  x  9 " returns false but leaves
// To at 5.
TEST(SettingsFiles, ThreeSettingsNeedFiveNumbers) {
  SettingsState s;
  EXPECT_TRUE(ParseThreeSettings(" 5  2  9  121  121 \r\n", s));
  EXPECT_EQ(s.VerticalCompareFrom, 2);
  SettingsState t;
  EXPECT_FALSE(ParseThreeSettings(" 5  x  9 ", t));
  EXPECT_EQ(t.VerticalCompareTo, 5);
  EXPECT_EQ(t.VerticalCompareFrom, 0);
  // Writing gives the five numbers back with the same spacing, a blank on each side of each
  // number.
  EXPECT_EQ(ThreeSettingsBytes(s), " 5  2  9  121  121 \r\n");
}

TEST(SettingsFiles, MiscSettingsShortDamagedAndEmpty) {
  const std::string full = ReadBytes(kFixture / "varie.csv");
  // Returns the first n lines with their line ends, and an empty string for 0. n must not exceed
  // the number of lines in the fixture: find would return npos, and npos + 2 wraps round to 1.
  auto firstLines = [&](int n) {
    std::size_t pos = 0;
    for (int i = 0; i < n; ++i) pos = full.find("\r\n", pos) + 2;
    return full.substr(0, pos);
  };
  {
    // Eight lines: the eight values, the price applied, the rest kept.
    ProgramState s;
    // These two fields come after the eighth line of the file. The values 9 and 5 show that a
    // short file leaves them as they were.
    s.system.ImmediateRecount = 9;
    s.settings.SlipType = 5;
    EXPECT_EQ(ParseMiscSettings(firstLines(8), s), MiscLoadResult::Loaded);
    EXPECT_EQ(s.system.ContestNumber, 4512);
    EXPECT_EQ(s.system.RecalcMode, 1);
    EXPECT_EQ(s.system.ColumnPrice, Currency::FromDouble(1.25));
    EXPECT_EQ(s.system.ImmediateRecount, 9);
    EXPECT_EQ(s.settings.SlipType, 5);
  }
  {
    // Only the price: it is applied all the same (a price of 0 is never
    // kept); the contest number takes its default.
    ProgramState s;
    // 0 is not the default, so the 1 expected below must have been set by the parser, although the
    // contest line is absent.
    s.system.ContestNumber = 0;
    EXPECT_EQ(ParseMiscSettings("0,75\r\n", s), MiscLoadResult::Loaded);
    EXPECT_EQ(s.system.ColumnPrice, Currency::FromDouble(0.75));
    EXPECT_EQ(s.system.ContestNumber, 1);
  }
  {
    ProgramState s;
    // An empty text is the case that counts as Failed; a single line is enough for Loaded. The
    // defaults are applied all the same.
    EXPECT_EQ(ParseMiscSettings("", s), MiscLoadResult::Failed);
    EXPECT_EQ(s.system.ColumnPrice, Currency::FromDouble(0.5));
    EXPECT_EQ(s.system.ContestNumber, 1);
  }
  // One damaged value costs only that value: the others are read as written.
  struct Damage {
    // Counted from 1, as in the file.
    int line;
    const char* text;
    // What the parser calls the value in its list of damaged ones.
    const char* name;
  } damages[] = {{1, "gratis", "prezzo della colonna"},
                 {3, "uno", "salva colonne"},
                 {4, " 300 ", "avviso a fine lavoro"},  // beyond a Byte: damage, not a wrapped value
                 {6, "12a", "numero del concorso"}};
  for (const Damage& d : damages) {
    ProgramState s;
    // 7 differs from the fixture's 1, so it tells a kept value from a read one. For " 300 " the 7
    // must remain; a conversion that wrapped would give 300 - 256 = 44.
    s.system.NotifyAtEnd = 7;
    const std::string bad = firstLines(d.line - 1) + d.text + "\r\n" + full.substr(firstLines(d.line).size());
    std::vector<std::string> damaged;
    EXPECT_EQ(ParseMiscSettings(bad, s, &damaged), MiscLoadResult::Loaded) << d.line;
    EXPECT_EQ(damaged, std::vector<std::string>{d.name}) << d.line;
    // The fallback depends on the value: a damaged price becomes 0.5 and a damaged contest number
    // becomes 1, whereas a damaged NotifyAtEnd keeps what the state held.
    EXPECT_EQ(s.system.ColumnPrice, Currency::FromDouble(d.line == 1 ? 0.5 : 1.25)) << d.line;
    EXPECT_EQ(s.system.ContestNumber, d.line == 6 ? 1 : 4512) << d.line;
    EXPECT_EQ(s.system.RecalcMode, 1) << d.line;
    EXPECT_EQ(s.system.NotifyAtEnd, d.line == 4 ? 7 : 1) << d.line;
    // The calibration name comes later in the file than the damaged lines, so finding it shows
    // that reading went on.
    EXPECT_FALSE(s.settings.UniversalCalibrationName.empty()) << d.line;
  }
}

// These files still load, but the loss must be noted in DamagedFiles so that it can be told, and
// the file on disk must stay as it was.
TEST(SettingsFiles, MiscSettingsCutShortOrNamingAPathAreTold) {
  const std::string full = ReadBytes(kFixture / "varie.csv");
  std::string threeLines = full.substr(0, full.find("\r\n", full.find("\r\n", full.find("\r\n") + 2) + 2) + 2);
  std::string pathName = full;
  const std::string name = "Schedina universale";
  // The fixture must contain this exact name: with npos as position, replace throws
  // std::out_of_range.
  pathName.replace(pathName.find(name), name.size(), "../../etc/passwd");
  struct Case {
    const char* what;
    std::string bytes;
    const char* told;
  } cases[] = {
      {"cut short", threeLines, "le righe dalla 4 in poi (file troncato)"},
      {"a path", pathName, "nome della taratura non valido (../../etc/passwd)"},
  };
  for (const Case& c : cases) {
    Home h;
    WriteBytes(h / "zemo/varie.csv", c.bytes);
    EXPECT_EQ(LoadMiscSettings(h.state), MiscLoadResult::Loaded) << c.what;
    // Exactly one note, and an ASSERT because the next line indexes the list.
    ASSERT_EQ(h.state.shell.DamagedFiles.size(), 1u) << c.what;
    EXPECT_NE(h.state.shell.DamagedFiles[0].kept.find(c.told), std::string::npos)
        << c.what << ": " << h.state.shell.DamagedFiles[0].kept;
    // Loading must not rewrite a damaged file, so its remaining contents can still be recovered.
    EXPECT_EQ(ReadBytes(h / "zemo/varie.csv"), c.bytes) << c.what;
  }
  // The counterpart: the intact fixture must leave no note.
  Home whole;
  WriteBytes(whole / "zemo/varie.csv", full);
  LoadMiscSettings(whole.state);
  EXPECT_TRUE(whole.state.shell.DamagedFiles.empty());
}

// Prices are written with a decimal comma, without trailing zeros and without a thousands
// separator: 2 gives "2" and 1234.5 gives "1234,5". The smallest case, 0.0001, needs four
// decimals.
TEST(SettingsFiles, PriceText) {
  struct Case {
    double price;
    const char* text;
  } cases[] = {{0.5, "0,5"}, {1.25, "1,25"}, {2, "2"}, {0.0001, "0,0001"}, {1234.5, "1234,5"}};
  for (const auto& c : cases) {
    EXPECT_EQ(PriceText(Currency::FromDouble(c.price)), c.text);
    EXPECT_EQ(ParsePriceText(c.text), Currency::FromDouble(c.price)) << c.text;
  }
  EXPECT_EQ(ParsePriceText("0.5"), Currency::FromDouble(0.5));  // a point is understood too
  // A zero Currency is how ParsePriceText says that the text is not a price. ParseMiscSettings
  // then turns that zero into 0.5, as the end of this test shows.
  EXPECT_EQ(ParsePriceText("1.000,5"), Currency{});                // ambiguous: not a price
  EXPECT_EQ(ParsePriceText("euro"), Currency{});
  // An unreadable or zero price becomes 0.5.
  ProgramState s;
  EXPECT_EQ(ParseMiscSettings("gratis\r\n", s), MiscLoadResult::Loaded);
  EXPECT_EQ(s.system.ColumnPrice, Currency::FromDouble(0.5));
}

TEST(SettingsFiles, DevelopmentSettingsWindowWritesTheContestAsTyped) {
  ProgramState s;
  s.system.ContestNumber = 12;
  const std::string typed = "0012";
  // The optional second argument is the contest text as typed, written in place of the number in
  // the state. The leading zeros survive in the file, and reading it back gives 12.
  const std::string bytes = MiscSettingsBytes(s, &typed);
  EXPECT_NE(bytes.find("\r\n0012\r\n"), std::string::npos);
  ProgramState back;
  ParseMiscSettings(bytes, back);
  EXPECT_EQ(back.system.ContestNumber, 12);
}

// The lowest free number wins, even when a higher one is in use.
TEST(SystemName, FirstFreeDefaultName) {
  Home h;
  EXPECT_EQ(CeilFileSi(h.state.home), "kvt0");
  // kvt0 and KVT1 are taken, so the case of the name does not count. kvt2 has only a .cna file,
  // which does not reserve the name, so the answer is kvt2 and not kvt4.
  for (const char* f : {"kvt/kvt0.sse", "kvt/KVT1.SSE", "kvt/kvt3.sse", "kvt/kvt2.cna"}) WriteBytes(h / f, "x");
  EXPECT_EQ(CeilFileSi(h.state.home), "kvt2");
  fs::remove_all(h.state.home / "kvt");
  // A missing folder is treated like an empty one.
  EXPECT_EQ(CeilFileSi(h.state.home), "kvt0");
}

TEST(SystemName, CaptionsAndOverflowFile) {
  // The captions show the name with .cna, although the existence of a system is decided by its
  // .sse file, as checked below.
  EXPECT_EQ(MainWindowCaption("kvt3"), "Programma del Serovanta   ...Nome sistema = kvt3.cna");
  EXPECT_EQ(PredictionBoardCaption("kvt3"), "Pronostico   ...Nome sistema = kvt3.cna");
  Home h;
  WriteBytes(h / "kvt/kvt.kvt", "cols");
  DeleteOverflowFile(h.state.home);
  EXPECT_FALSE(fs::exists(h / "kvt/kvt.kvt"));
  DeleteOverflowFile(h.state.home);  // missing: fine
  WriteBytes(h / "kvt/prova.cna", "x");
  EXPECT_FALSE(SystemFileExists(h.state.home, "prova"));
  WriteBytes(h / "kvt/prova.sse", "x");
  EXPECT_TRUE(SystemFileExists(h.state.home, "prova"));
  // From the kvt folder this path leads to prova.sse, which exists at this point. False therefore
  // means that a name containing a path is refused, not that the file was not found.
  EXPECT_FALSE(SystemFileExists(h.state.home, "../kvt/prova"));
}

// The allocator is a callback that accepts or refuses a capacity, so the fallback can be tested
// without claiming memory. A capacity of 2480000 still counts as enough; 1480000 is usable but
// reported as not enough.
TEST(ColumnsStore, AllocationFallsBackAndStopsAtTheFloor) {
  struct Case {
    // How many attempts are refused before one succeeds. 1000 is more than the eight sizes there
    // are to try, so nothing is ever granted and the capacity is -1.
    int failures;
    std::int32_t capacity;
    bool enough;
  } cases[] = {{0, 3480000, true}, {1, 2480000, true}, {2, 1480000, false}, {3, 480000, false},
               {1000, -1, false}};
  for (const auto& c : cases) {
    std::vector<std::int32_t> tried;
    auto r = ColumnBufferAllocation([&](std::int32_t cap) {
      tried.push_back(cap);
      // The attempt has already been added to the list, so with 1 failure the first call compares
      // 1 > 1 and refuses, and the second compares 2 > 1 and accepts.
      return static_cast<int>(tried.size()) > c.failures;
    });
    EXPECT_EQ(r.capacity, c.capacity) << c.failures;
    EXPECT_EQ(r.enough, c.enough) << c.failures;
    if (c.failures == 1000) {
      // Steps of 1000000 down to 480000, then of 100000 down to 80000; one more step would go
      // below zero.
      const std::vector<std::int32_t> expect = {3480000, 2480000, 1480000, 480000, 380000,
                                                280000,  180000,  80000};
      EXPECT_EQ(tried, expect);
    }
  }
}

namespace {

// Makes count lines with consecutive numbers from first. The value found in a field then tells
// which position in the file it was read from.
std::string Numbers(int count, int first) {
  std::string out;
  for (int i = 0; i < count; ++i) out += " " + std::to_string(first + i) + " \r\n";
  return out;
}

}  // namespace

// With no calibration name set, both functions return false, yet the positions in the two
// stampaver files must still be loaded.
TEST(SlipCalibrations, PositionsLoadWithoutAUniversalCalibration) {
  Home h;
  WriteBytes(h / "zemo/stampaver.txt", Numbers(150, 1));
  // 10 leading numbers, 5 x 61 pairs for the cells and 15 pairs for the boxes make 650, so the
  // last field, Slip5BoxY[15], must hold 650.
  WriteBytes(h / "zemo/stampaver2.txt", Numbers(10 + 5 * 61 * 2 + 30, 1));
  EXPECT_FALSE(ReadPanelShape(h.state));
  EXPECT_FALSE(TaratStampa(h.state));
  EXPECT_EQ(h.state.settings.SlipCellX[1], 1);
  EXPECT_EQ(h.state.settings.Slip5BoxY[15], 650);
  EXPECT_EQ(h.state.settings.PanelRows, 0);
  EXPECT_EQ(h.state.settings.PanelsDown, 0);
}

TEST(SlipCalibrations, ReadWhole) {
  Home h;
  h.state.settings.UniversalCalibrationName = "Mia";
  // A whole shape file has 258 lines: the size, 16 x 16 cells, and a closing line. The remainder
  // by 56 keeps each cell number within 0 to 55: cell (1, 1) is 17, and cell (16, 16) is 272 % 56
  // = 48.
  std::string txr = " 4  5 \r\n";
  for (int i = 1; i <= 16; ++i)
    for (int j = 1; j <= 16; ++j) txr += " " + std::to_string((i * 16 + j) % 56) + "  " + (j % 2 ? "200" : "0") + " \r\n";
  txr += " 55             1  0 \r\n";
  WriteBytes(h / "zemo/Mia.txr", txr);
  // The file is mia.txx while the setting says "Mia", so the lookup must ignore case where the
  // file system does not. There is one number on each line here; a later test puts several on a
  // line, so the numbers are taken in sequence whatever the line breaks.
  WriteBytes(h / "zemo/mia.txx", Numbers(8, 900) + Numbers(20, 1));
  WriteBytes(h / "zemo/stampaver.txt", Numbers(150, 1));
  // The first ten numbers come before the cells, so the second run starts at 1 exactly where
  // Slip5CellX(1, 0) is read.
  WriteBytes(h / "zemo/stampaver2.txt", Numbers(10, 0) + Numbers(5 * 61 * 2 + 30, 1));
  EXPECT_TRUE(ReadPanelShape(h.state));
  EXPECT_TRUE(TaratStampa(h.state));
  const auto& s = h.state.settings;
  // Line 1 of the shape file: columns, then rows; line 2 of the
  // calibration: gaps, then panels across and down.
  EXPECT_EQ(s.PanelColumns, 4);
  EXPECT_EQ(s.PanelRows, 5);
  EXPECT_EQ(s.PanelShape(1, 1), 17);
  EXPECT_EQ(s.PanelShape(16, 16), 48);
  EXPECT_EQ(s.PanelsAcross, 3);
  EXPECT_EQ(s.PanelsDown, 4);
  EXPECT_EQ(s.SlipCellX[1], 1);
  // Positions are stored as x, y pairs. Cell 60 ends at 60 x 2 = 120, the boxes start at 121, and
  // 15 pairs later the file ends at 150.
  EXPECT_EQ(s.SlipCellY[60], 120);
  EXPECT_EQ(s.SlipBoxX[1], 121);
  EXPECT_EQ(s.SlipBoxY[15], 150);
  EXPECT_EQ(s.Slip5CellX(1, 0), 1);
  EXPECT_EQ(s.Slip5CellY(5, 60), 610);
  EXPECT_EQ(s.Slip5BoxY[15], 640);
}

// The panel shape as its writer makes it (55 numbers on four rows, the
// cells of column 16 blocked), then damaged: a missing, garbage or
// out-of-bounds line, cut inside a line, one line more, the two-byte form
// are told at the start and nothing of them is taken; the first three lines
// alone (a panel stopped after its second record) read as far as they go.
TEST(SlipCalibrations, APanelShapeThatDoesNotReadWholeIsNotedAndNothingOfItTaken) {
  std::vector<std::string> lines = {" 16  4 "};
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 16; ++j) {
      // Numbers 1 to 55 in reading order, then 0. The last one is at i = 3, j = 6: 3 x 16 + 6 =
      // 54, which is below 55 and gives 55.
      const int n = i < 4 && i * 16 + j < 55 ? i * 16 + j + 1 : 0;
      lines.push_back(" " + std::to_string(n) + "  " + (j == 15 ? "200" : "0") + " ");
    }
  lines.push_back(" 55             0  1 ");
  const auto join = [](const std::vector<std::string>& ls) {
    std::string out;
    for (const std::string& l : ls) out += l + "\r\n";
    return out;
  };
  const std::string sound = join(lines);
  // Replaces one line, counted from 1 to match the line numbers in the expected messages.
  const auto with = [&](std::size_t line, const std::string& text) {
    std::vector<std::string> ls = lines;
    ls[line - 1] = text;
    return join(ls);
  };
  std::vector<std::string> missing = lines;
  missing.erase(missing.begin() + 1);
  std::vector<std::string> more = lines;
  more.push_back(" 0  0 ");
  // The byte order mark FF FE, followed by each character with a zero byte after it, gives the
  // little-endian two-byte form.
  std::string wide = "\xFF\xFE";
  // The braces matter: they build a string of two characters, whereas parentheses would select the
  // constructor taking a count and a character.
  for (char ch : sound) wide += std::string{ch, '\0'};
  const struct {
    std::string bytes;
    std::string told;  // empty: read whole
  } cases[] = {
      {sound, ""},
      {join({lines[0], lines[1], lines[2]}), ""},
      {"", ""},
      {sound.substr(0, sound.size() * 4 / 10 - 1), "l'ultima riga è interrotta"},
      {join(missing), "257 righe invece di 258"},
      {with(2, "x 7 ?? zz"), "la riga 2 non è una casella del pannello: \"x 7 ?? zz\""},
      {with(3, " 2  7 "), "la riga 3 non è una casella"},
      {with(2, " 56  0 "), "la riga 2 non è una casella"},
      {with(1, " 17  4 "), "la riga 1 non dà le colonne e le righe"},
      {with(258, " 55             2  1 "), "la riga 258 non dà il conto dei numeri"},
      {join(more), "259 righe invece di 258"},
      {wide, "due byte per carattere"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told.empty() ? std::to_string(c.bytes.size()) + " bytes read whole" : c.told);
    Home h;
    h.state.settings.UniversalCalibrationName = "Mia";
    // 9 and 99 occur nowhere in the test files at these places, so finding them afterwards proves
    // that a refused file changed nothing, not even through its valid first lines.
    h.state.settings.PanelRows = 9;
    h.state.settings.PanelShape(1, 2) = 99;
    WriteBytes(h / "zemo/Mia.txr", c.bytes);
    const bool read = ReadPanelShape(h.state);
    const auto& damaged = h.state.shell.DamagedFiles;
    if (c.told.empty()) {
      EXPECT_TRUE(read) << "an empty or shorter panel reads as far as its records go";
      EXPECT_TRUE(damaged.empty());
      if (!c.bytes.empty()) {
        EXPECT_EQ(h.state.settings.PanelRows, 4);
        EXPECT_EQ(h.state.settings.PanelShape(1, 2), 2);
      }
      continue;
    }
    EXPECT_FALSE(read);
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged[0].file, "zemo\\Mia.txr");
    EXPECT_NE(damaged[0].kept.find(c.told), std::string::npos) << damaged[0].kept;
    // The note can quote text from the file, and the two-byte form is full of zero bytes; none may
    // reach the message.
    EXPECT_EQ(damaged[0].kept.find('\0'), std::string::npos);
    EXPECT_EQ(h.state.settings.PanelRows, 9);
    EXPECT_EQ(h.state.settings.PanelShape(1, 2), 99);
    EXPECT_EQ(ReadBytes(h / "zemo/Mia.txr"), c.bytes);
  }
}

TEST(SlipCalibrations, ShortFilesKeepWhatWasRead) {
  Home h;
  h.state.settings.UniversalCalibrationName = "Mia";
  WriteBytes(h / "zemo/Mia.txr", " 4  5 \r\n");
  EXPECT_TRUE(ReadPanelShape(h.state));
  EXPECT_EQ(h.state.settings.PanelColumns, 4);
  EXPECT_EQ(h.state.settings.PanelRows, 5);
  // True is returned although no cell line was present: the cells simply stay 0.
  EXPECT_EQ(h.state.settings.PanelShape(1, 1), 0);

  // stampaver.txt ends early: stampaver2.txt is still read.
  WriteBytes(h / "zemo/Mia.txx", Numbers(28, 1));
  // Three numbers fill x and y of cell 1 and x of cell 2; y of cell 2 keeps its 0. The false
  // result reports the short file, but does not mean that nothing was loaded.
  WriteBytes(h / "zemo/stampaver.txt", Numbers(3, 50));
  WriteBytes(h / "zemo/stampaver2.txt", Numbers(10, 0) + Numbers(5 * 61 * 2 + 30, 1));
  EXPECT_FALSE(TaratStampa(h.state));
  EXPECT_EQ(h.state.settings.SlipCellX[1], 50);
  EXPECT_EQ(h.state.settings.SlipCellY[1], 51);
  EXPECT_EQ(h.state.settings.SlipCellX[2], 52);
  EXPECT_EQ(h.state.settings.SlipCellY[2], 0);
  EXPECT_EQ(h.state.settings.Slip5CellX(1, 0), 1);
}

// Up to 12 panels across and 8 down are taken, including 0 x 0; 13 across, 9 down or a negative
// count is refused. 2000000000 still fits in 32 bits, so it is the range check that must reject
// it, not the number parsing.
TEST(SlipCalibrations, PanelCountsNoSlipCanHoldMakeTheUniversalCalibrationDamaged) {
  struct Case {
    long long across, down;
    bool taken;
  };
  const Case cases[] = {
      {30000, 30000, false}, {2000000000, 2000000000, false}, {13, 1, false}, {1, 9, false},
      {-1, 2, false},        {12, 8, true},                   {9, 6, true},   {0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.across) + " x " + std::to_string(c.down));
    Home h;
    h.state.settings.UniversalCalibrationName = "Mia";
    // Earlier counts that must survive a refusal. Both are kept even if only one of the new counts
    // is out of range, as with 13 x 1.
    h.state.settings.PanelsAcross = 2;
    h.state.settings.PanelsDown = 1;
    // Two gaps, the two counts and 16 zeros make the 20 numbers of this line, after the 8 of the
    // first.
    std::string line2 = " 400  400  " + std::to_string(c.across) + "  " + std::to_string(c.down) + " ";
    for (int i = 0; i < 16; ++i) line2 += " 0 ";
    WriteBytes(h / "zemo/Mia.txx", " 1340  1590  450  400  170  1000  1  210 \r\n" + line2 + "\r\n");
    // This home has no stampaver files, so the test goes by the fields and the damage list, not by
    // the result.
    TaratStampa(h.state);
    EXPECT_EQ(h.state.settings.PanelsAcross, c.taken ? c.across : 2);
    EXPECT_EQ(h.state.settings.PanelsDown, c.taken ? c.down : 1);
    // The start-up names the file among the damaged ones.
    const auto& damaged = h.state.shell.DamagedFiles;
    const bool named = std::any_of(damaged.begin(), damaged.end(),
                                   [](const auto& d) { return d.file == "zemo\\Mia.txx"; });
    EXPECT_EQ(named, !c.taken);
  }
}

TEST(SlipCalibrations, ACalibrationNameCannotLeaveZemo) {
  Home h;
  // A valid shape file placed where the name "../outside" would lead from zemo. If the name were
  // simply joined to the folder, the read would succeed and PanelRows would be 5.
  WriteBytes(h / "outside.txr", " 4  5 \r\n");
  h.state.settings.UniversalCalibrationName = "../outside";
  EXPECT_FALSE(ReadPanelShape(h.state));
  EXPECT_EQ(h.state.settings.PanelRows, 0);
}

TEST(SlipText, SevenLines) {
  Bounded<std::int32_t, 0, 55> pred{};
  for (int n : {3, 9, 17, 22, 40}) pred[n] = 1;
  pred[1] = 2;
  pred[55] = 2;
  SlipTextData d;
  // The data holds a pointer, not a copy, so pred must outlive d.
  d.prediction = &pred;
  d.systemTitle = "Sistema di prova";
  d.costText = "10,50";
  d.dateText = "16/12/2026";
  d.timeText = "20:30:00";
  d.storedColumnCount = 21;
  d.quotaCount = 3;
  const std::string bytes = SlipTextBytes(d);
  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < bytes.size();) {
    std::size_t end = bytes.find("\r\n", pos);
    // Each line, the last one included, must end in a line break. The ASSERT also ends the loop:
    // npos + 2 would wrap to 1 and the scan would start over.
    ASSERT_NE(end, std::string::npos);
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "***");
  // The prediction line starts with number 1, not with index 0: numbers 1 to 4 hold 2, 0, 1, 0.
  EXPECT_EQ(lines[1].substr(0, 12), " 2  0  1  0 ");
  EXPECT_EQ(lines[2], "Sistema di prova");
  EXPECT_EQ(lines[3], "10,50");
  // 21 and 3 are the stored column count and the quota count set above.
  EXPECT_EQ(lines[6], " 7  21  2  55  0  0  3  0  0 ");

  Home h;
  EXPECT_TRUE(WriteSlipText(h.state, d));
  EXPECT_EQ(ReadBytes(h / "giocate/cedolina.txt"), bytes);
  EXPECT_EQ(h.state.system.SystemOriginTag, "Cedolina");
  fs::remove_all(h.state.home / "giocate");
  // Cleared so that the tag seen after the next call can only come from that call, which sets it
  // even though the file cannot be written.
  h.state.system.SystemOriginTag.clear();
  EXPECT_FALSE(WriteSlipText(h.state, d));  // no folder: no file, the printing goes on
  EXPECT_EQ(h.state.system.SystemOriginTag, "Cedolina");
}

// A file is deleted only if its name begins with a tilde and it lies directly in the temporary
// folder; the extension does not matter. A tilde elsewhere in the name, a subfolder, or another
// folder of the home protects it.
TEST(TemporaryFiles, OnlyTheProgramsOwnAreDeleted) {
  Home h;
  const fs::path tmp = TemporaryFilesFolder(h.state.home);
  WriteBytes(tmp / "~pagina1.svg", "x");
  WriteBytes(tmp / "~pagina2.emf", "x");
  WriteBytes(tmp / "nota~.txt", "x");
  WriteBytes(tmp / "sub/~dentro.svg", "x");
  WriteBytes(h / "~lettera.doc", "user");  // a user's file in the program folder
  WriteBytes(h / "zemo/~copia.cna", "user");
  EXPECT_EQ(DeleteLeftoverFiles(h.state.home), 2);
  EXPECT_FALSE(fs::exists(tmp / "~pagina1.svg"));
  EXPECT_TRUE(fs::exists(tmp / "nota~.txt"));
  EXPECT_TRUE(fs::exists(tmp / "sub/~dentro.svg"));
  EXPECT_TRUE(fs::exists(h / "~lettera.doc"));
  EXPECT_TRUE(fs::exists(h / "zemo/~copia.cna"));
  fs::remove_all(tmp);
  // A missing temporary folder counts as nothing to delete.
  EXPECT_EQ(DeleteLeftoverFiles(h.state.home), 0);
}

// The path is stored as one line, so the comma in it is not a separator. The line end is added on
// writing and removed on reading, and a missing file reads as an empty path.
TEST(BackgroundPath, WholeLineAndNoFolderCreated) {
  Home h;
  EXPECT_EQ(ReadBackgroundPath(h.state.home), "");
  EXPECT_TRUE(WriteBackgroundPath(h.state.home, "/home/anna/foto, mare.jpg"));
  EXPECT_EQ(ReadBytes(h / "zemo/foto.txt"), "/home/anna/foto, mare.jpg\r\n");
  EXPECT_EQ(ReadBackgroundPath(h.state.home), "/home/anna/foto, mare.jpg");
  fs::remove_all(h.state.home / "zemo");
  EXPECT_FALSE(WriteBackgroundPath(h.state.home, "/x.jpg"));
  EXPECT_FALSE(fs::exists(h.state.home / "zemo"));
}

TEST(AboutBox, VersionText) {
  EXPECT_EQ(AboutVersionText(3, 0, 12), "Versione 3.0.12");
}
