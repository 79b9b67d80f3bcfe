/*
 * Writes reduced files and saved systems as exact bytes into the fixture's folders, then checks
 * what the loaders, the lists, the writer and the delete make of them. A reduced file is a head of
 * four values, a "*" line and one line for each column; a system is a .sse file that states a
 * total and a .cna file that holds the columns. The two fail differently: a damaged reduced file
 * still gives the columns before the fault, a damaged system gives none. The lists must agree with
 * the loaders, so several tests check both on the same files.
 */
#include "reduced/personal/personal_reduced_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/file_verdicts.h"
#include "core/text_file.h"
#include "system/columnar_header.h"
#include "system/columns_file.h"
#include "system/item_reader.h"
#include "system/saved_systems.h"
#include "../../system/system_fixture.h"

namespace kvt::testing {
namespace {

class PersonalReducedFileTest : public SystemTest {
 protected:
  // The base comes first because File needs the folder it sets up. The "ridotti" folder is made
  // here since the writer does not create it.
  void SetUp() override {
    SystemTest::SetUp();
    std::filesystem::create_directories(File("ridotti"));
  }
  std::string Read(const std::string& rel) {
    std::string bytes;
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. After a failure the caller goes on with whatever bytes were read.
    EXPECT_TRUE(ReadWholeFile(File(rel), bytes));
    return bytes;
  }
  // A columnar system stating `total` columns, and its columns file.
  void WriteSystem(const std::string& name, long long total, const std::string& columns) {
    Write(File("kvt/" + name + ".sse"), ColumnarHeaderText(total, ColumnarPrediction{}, ColumnarExtra{}, "Sistema"));
    Write(File("kvt/" + name + ".cna"), columns);
  }
};

TEST_F(PersonalReducedFileTest, WritesTheHeadAndFifteenCharacterLinesAndReadsThemBack) {
  std::vector<ColumnNumbers> cols(20, ColumnNumbers{1, 5, 12, 33, 41});
  cols[1] = {2, 3, 4, 9, 55};
  ASSERT_EQ(SavePersonalReduced(s_, "prova", 7, 3, 2, cols), WriteResult::Ok);
  const std::string bytes = Read("ridotti/prova.rid");
  // The head is 24 bytes: 6 for the count, 5 for each of the three other values and 3 for the star
  // line. Each column adds 15 characters and a line end, so the second one starts at 24 + 17 = 41.
  EXPECT_EQ(bytes.substr(0, 24), " 20 \r\n 7 \r\n 3 \r\n 2 \r\n*\r\n");
  EXPECT_EQ(bytes.substr(24, 17), " 1  5  12 33 41\r\n");
  EXPECT_EQ(bytes.substr(41, 17), " 2  3  4  9  55\r\n");

  const EditorLoad load = LoadPersonalReduced(s_, "prova");
  EXPECT_EQ(load.status, EditorLoad::Status::Ok);
  EXPECT_EQ(load.count, 20);
  EXPECT_EQ(load.guarantee, 2);
  EXPECT_EQ(load.inPlayText, "7");
  EXPECT_EQ(load.columns, cols);
  // Writing back what was loaded must give the same bytes. The 3 is passed again by hand, as the
  // checks above take only the count, the guarantee and the numbers in play from the load.
  ASSERT_EQ(SavePersonalReduced(s_, "prova", 7, 3, load.guarantee, load.columns), WriteResult::Ok);
  EXPECT_EQ(Read("ridotti/prova.rid"), bytes);
}

TEST_F(PersonalReducedFileTest, ReadingEdgeCases) {
  // An empty file counts as an empty reduced system, not as a damaged one.
  Write(File("ridotti/vuoto.rid"), "");
  EditorLoad l = LoadPersonalReduced(s_, "vuoto");
  EXPECT_EQ(l.status, EditorLoad::Status::Ok);
  EXPECT_EQ(l.count, 0);
  EXPECT_TRUE(l.columns.empty());

  // More columns promised than held; extra lines before "*"; the 18-character form.
  Write(File("ridotti/corto.rid"), " 5 \r\n 6 \r\n 1 \r\n 3 \r\nnota\r\n * \r\n 1  2  3  4  5\r\n 1  2  3  4  6 \r\n");
  l = LoadPersonalReduced(s_, "corto");
  // The count is the one stated in the head; the columns are those really read, so the two can
  // differ.
  EXPECT_EQ(l.count, 5);
  EXPECT_EQ(l.columns.size(), 2u);
  EXPECT_EQ(l.columns[1], (ColumnNumbers{1, 2, 3, 4, 6}));

  // A bad column line ends the reading there: no crash, the first column stays.
  for (const char* bad : {" 1  2  3  4 99\r\n", " 1  2  3\r\n", " 1  2  x  4  5\r\n"}) {
    Write(File("ridotti/rotto.rid"), std::string(" 3 \r\n 6 \r\n 1 \r\n 3 \r\n*\r\n 1  2  3  4  5\r\n") + bad +
                                         " 1  2  3  4  6\r\n");
    l = LoadPersonalReduced(s_, "rotto");
    // The sound line after the bad one is not read either, otherwise there would be two columns.
    EXPECT_EQ(l.columns.size(), 1u) << bad;
  }

  // 10000 columns is the most the editor takes. The file with 10001 holds a single column line, so
  // it is the stated count that refuses it.
  std::string ten(" 10000 \r\n 5 \r\n 5 \r\n 4 \r\n*\r\n");
  for (int i = 0; i < 10000; ++i) ten += " 1  2  3  4  5\r\n";
  Write(File("ridotti/diecimila.rid"), ten);
  EXPECT_EQ(LoadPersonalReduced(s_, "diecimila").columns.size(), 10000u);
  Write(File("ridotti/troppe.rid"), " 10001 \r\n 5 \r\n 5 \r\n 4 \r\n*\r\n 1  2  3  4  5\r\n");
  l = LoadPersonalReduced(s_, "troppe");
  EXPECT_EQ(l.status, EditorLoad::Status::TooMany);
  EXPECT_EQ(l.count, 10001);
  EXPECT_TRUE(l.columns.empty());
  EXPECT_EQ(LoadPersonalReduced(s_, "assente").status, EditorLoad::Status::Missing);
}

// Ten different columns in the writer's line form, and `count` different
// ascending columns of a columns file.
std::vector<std::string> ColumnLines(int count) {
  // A column is a, a + 1, a + 2, a + 3 and a last number e from a + 4 up to 55, so each pair of a
  // and e gives a different ascending column. For a = 1 there are 51 of them, and 1326 in all; a
  // larger count would return fewer lines than asked. Both loops test the size, since leaving the
  // inner one alone would not end the outer.
  std::vector<std::string> lines;
  for (int a = 1; a <= 51 && static_cast<int>(lines.size()) < count; ++a)
    for (int e = a + 4; e <= 55 && static_cast<int>(lines.size()) < count; ++e) {
      std::string line;
      AppendColumnsFileLine(line, ColumnNumbers{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(a + 1),
                                                static_cast<std::uint8_t>(a + 2), static_cast<std::uint8_t>(a + 3),
                                                static_cast<std::uint8_t>(e)});
      lines.push_back(line);
    }
  return lines;
}
// Joins lines from first up to but not including last, so leaving out index 3 takes the ranges 0
// to 3 and 4 to 10.
std::string Joined(const std::vector<std::string>& lines, std::size_t first, std::size_t last) {
  std::string out;
  for (std::size_t i = first; i < last && i < lines.size(); ++i) out += lines[i];
  return out;
}

// Every shape of a .rid that the editor cannot read whole is Damaged, with
// the columns read before the fault; the lists show it without a count or
// leave it out.
TEST_F(PersonalReducedFileTest, DamagedReducedFilesAreToldApartFromSoundOnes) {
  const std::vector<std::string> ten = ColumnLines(10);
  const std::string all = Joined(ten, 0, 10);
  struct Case {
    const char* shape;
    std::string bytes;
    EditorLoad::Status status;
    std::size_t columns;
  };
  // The last value is how many columns must survive. A fault in the head leaves none, one in the
  // columns leaves those before it, and a file with more than it states gives only the stated 8.
  const Case cases[] = {
      {"sound", " 10 \r\n 14 \r\n 0 \r\n 3 \r\n*\r\n" + all, EditorLoad::Status::Ok, 10},
      {"sound, a blank line after", " 10 \r\n 14 \r\n 0 \r\n 3 \r\n*\r\n" + all + "\r\n", EditorLoad::Status::Ok, 10},
      {"guarantee x", " 10 \r\n 14 \r\n 0 \r\nx\r\n*\r\n" + all, EditorLoad::Status::Damaged, 0},
      {"guarantee 7", " 10 \r\n 14 \r\n 0 \r\n 7 \r\n*\r\n" + all, EditorLoad::Status::Damaged, 0},
      {"no star line", " 10 \r\n 14 \r\n 0 \r\n 3 \r\n" + all, EditorLoad::Status::Damaged, 0},
      {"cut after 6 of 10", " 10 \r\n 14 \r\n 0 \r\n 3 \r\n*\r\n" + Joined(ten, 0, 6), EditorLoad::Status::Damaged, 6},
      {"a bad fourth line", " 10 \r\n 14 \r\n 0 \r\n 3 \r\n*\r\n" + Joined(ten, 0, 3) + " 1  2  x  4  5\r\n" +
                                Joined(ten, 4, 10),
       EditorLoad::Status::Damaged, 3},
      {"8 stated, 10 there", " 8 \r\n 14 \r\n 0 \r\n 3 \r\n*\r\n" + all, EditorLoad::Status::Damaged, 8},
      {"count x", "x\r\n 14 \r\n 0 \r\n 3 \r\n*\r\n" + all, EditorLoad::Status::Damaged, 0},
      {"count -7", " -7 \r\n 14 \r\n 0 \r\n 3 \r\n*\r\n" + all, EditorLoad::Status::Damaged, 0},
      {"head cut", " 10 \r\n 14 \r\n", EditorLoad::Status::Damaged, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    // The folder is emptied for each case so that the lists hold this one file and nothing from
    // the case before.
    std::filesystem::remove_all(File("ridotti"));
    std::filesystem::create_directories(File("ridotti"));
    Write(File("ridotti/caso.rid"), c.bytes);
    const EditorLoad load = LoadPersonalReduced(s_, "caso");
    EXPECT_EQ(load.status, c.status);
    EXPECT_EQ(load.columns.size(), c.columns);
    const bool sound = c.status == EditorLoad::Status::Ok;
    using Row3 = std::array<std::string, 3>;
    // A damaged file keeps its row here with an empty count, so it can still be seen, but is left
    // out of the heads.
    EXPECT_EQ(ListPersonalReducedSystems(s_), (std::vector<Row3>{{"Ridotto", "caso", sound ? " 10" : ""}}));
    EXPECT_EQ(ListPersonalReducedHeads(s_).size(), sound ? 1u : 0u);
  }
}

// A saved system whose files do not hold what its system file states is
// refused whole, as the systems manager refuses it, and is listed with no
// count, as the systems manager lists it.
TEST_F(PersonalReducedFileTest, DamagedSystemsAreRefusedAndListedWithoutACount) {
  const std::vector<std::string> lines = ColumnLines(252);
  // Guards the cases below: with fewer lines even the sound system would not hold its stated
  // total.
  ASSERT_EQ(lines.size(), 252u);
  const std::string all = Joined(lines, 0, 252);
  struct Case {
    const char* shape;
    long long stated;
    std::string columns;
    bool sound;
  };
  // In the garbled and repeated cases the bad line replaces a good one: 49 + 1 + 202 and 20 + 1 +
  // 231 are both 252. Counting lines would not reveal the fault; each line has to be parsed.
  const Case cases[] = {
      {"sound", 252, all, true},
      {"cut after 100 of 252", 252, Joined(lines, 0, 100), false},
      {"garbled after 49", 252, Joined(lines, 0, 49) + " 1  2  3 ?? 5\r\n" + Joined(lines, 50, 252), false},
      {"a repeated number", 252, Joined(lines, 0, 20) + " 1  1  3  4  5\r\n" + Joined(lines, 21, 252), false},
      {"stated 500", 500, all, false},
      {"stated 100", 100, all, false},
      {"stated -7", -7, all, false},
      {"no columns file", 252, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    std::filesystem::remove_all(File("kvt"));
    std::filesystem::create_directories(File("kvt"));
    WriteSystem("caso", c.stated, c.columns);
    // WriteSystem creates the columns file even for empty text, so it is removed to get a system
    // without one.
    if (c.columns.empty()) std::filesystem::remove(File("kvt/caso.cna"));
    const EditorLoad load = LoadSystemIntoEditor(s_, "caso");
    EXPECT_EQ(load.status, c.sound ? EditorLoad::Status::Ok : EditorLoad::Status::Damaged);
    EXPECT_EQ(load.columns.size(), c.sound ? 252u : 0u);
    using Row3 = std::array<std::string, 3>;
    // The list goes by the columns files: a system without one is not there.
    const std::vector<Row3> expected =
        c.columns.empty() ? std::vector<Row3>{} : std::vector<Row3>{{"Sistema", "caso", c.sound ? " 252" : ""}};
    EXPECT_EQ(ListPersonalReducedSystems(s_), expected);
  }
}

// The missing folder, a name that leads out of it and a full disk must each be reported, and none
// may leave anything behind: no folder in the first case, no partly written file in the last.
TEST_F(PersonalReducedFileTest, WriterReportsFailuresAndNeverCreatesTheFolder) {
  std::filesystem::remove_all(File("ridotti"));
  EXPECT_NE(SavePersonalReduced(s_, "prova", 0, 0, 4, {}), WriteResult::Ok);
  EXPECT_FALSE(std::filesystem::exists(File("ridotti")));
  std::filesystem::create_directories(File("ridotti"));
  EXPECT_EQ(SavePersonalReduced(s_, "../fuori", 0, 0, 4, {}), WriteResult::Failed);
  // The simulated limit holds until the end of the scope, so it must come after the checks that do
  // not want it.
  ScopedHook full(SimulateDiskFullAfter, 10LL);
  EXPECT_EQ(SavePersonalReduced(s_, "prova", 0, 0, 4, {{1, 2, 3, 4, 5}}), WriteResult::DiskFull);
  EXPECT_FALSE(std::filesystem::exists(File("ridotti/prova.rid")));
}

TEST_F(PersonalReducedFileTest, RowTextDefaultNamesAndRecount) {
  // The input is out of order and the row comes out ascending. Digits stand at 3, 9, 15, 20 and
  // 25, with the second digit of 12, 33 and 41 right after; these are the positions checked below.
  const std::string row = ReducedRowText({41, 5, 12, 33, 1});
  ASSERT_EQ(row.size(), 29u);
  EXPECT_EQ(row, "   1     5     12   33   41  ");
  for (std::size_t pos : {3u, 9u, 15u, 16u, 20u, 21u, 25u, 26u}) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(row[pos])));
  ColumnNumbers back{};
  ASSERT_TRUE(ParseReducedRowText(row, back));
  EXPECT_EQ(back, (ColumnNumbers{1, 5, 12, 33, 41}));
  EXPECT_FALSE(ParseReducedRowText("", back));

  EXPECT_EQ(FreeDefaultReducedName(s_), "rkvt0");
  // Names are compared without regard to case, so RKVT1 takes number 1. The first gap is 2,
  // although 3 is in use.
  for (const char* n : {"rkvt0.rid", "RKVT1.rid", "rkvt3.rid"}) Write(File(std::string("ridotti/") + n), "");
  EXPECT_EQ(FreeDefaultReducedName(s_), "rkvt2");

  // Seven different numbers occur, and three of them, 1, 2 and 3, are in both columns. With no
  // columns both results are 0.
  EXPECT_EQ(RecountReducedNumbers({{1, 2, 3, 4, 5}, {1, 2, 3, 6, 7}}), std::make_pair(7, 3));
  EXPECT_EQ(RecountReducedNumbers({}), std::make_pair(0, 0));
}

TEST_F(PersonalReducedFileTest, SystemColumnsIntoTheEditor) {
  // The second line is in the wider form with an extra blank after each number, which the reader
  // takes as well.
  WriteSystem("giugno", 2, " 1  2  3  4  5\r\n 10  20  30  40  50 \r\n");
  EditorLoad l = LoadSystemIntoEditor(s_, "giugno");
  EXPECT_EQ(l.guarantee, 4);
  ASSERT_EQ(l.columns.size(), 2u);
  EXPECT_EQ(l.columns[1], (ColumnNumbers{10, 20, 30, 40, 50}));
  std::string many;
  for (int k = 0; k < 10001; ++k) many += " 1  2  3  4  5\r\n";
  WriteSystem("grande", 10001, many);
  // Files a tick old would keep the verdict of a reading through: none is
  // made for a system the editor cannot take.
  std::this_thread::sleep_for(std::chrono::nanoseconds(2 * FileVerdicts::SettleNs()));
  EXPECT_EQ(LoadSystemIntoEditor(s_, "grande").status, EditorLoad::Status::TooMany);
  SavedSystem head;
  ASSERT_TRUE(ReadSavedSystemSummary(s_, "grande", head, SystemFileLayout::Current, VerdictReading::AsKnown));
  // Still pending means that the refused load stored no verdict on the system's files.
  EXPECT_TRUE(head.pending);
}

// Fills both folders with sound, damaged and foreign files and checks the whole lists, so an extra
// row fails as much as a missing one.
TEST_F(PersonalReducedFileTest, ManagerAndOpenDialogLists) {
  Write(File("ridotti/Prova.RID"), " 2 \r\n 7 \r\n 3 \r\n 4 \r\n*\r\n 1  2  3  4  5\r\n 1  2  3  6  7\r\n");
  Write(File("ridotti/abc.rid"), "");
  Write(File("ridotti/testa.rid"), " 0 \r\n 0 \r\n 0 \r\n 4 \r\n");
  Write(File("ridotti/zero.rid"), " 0 \r\n 0 \r\n 0 \r\n 4 \r\n*\r\n");
  Write(File("ridotti/nota.txt"), "x");
  WriteSystem("giugno", 2, " 1  2  3  4  5\r\n 1  2  3  4  6\r\n");
  std::string many;
  for (int k = 0; k < 10001; ++k) many += " 1  2  3  4  5\r\n";
  WriteSystem("grande", 10001, many);
  // A columns file without its system file: no "Sistema" row is expected for abc, only the
  // "Ridotto" one from abc.rid.
  Write(File("kvt/abc.cna"), " 1  2  3  4  5\r\n");
  // System files that cannot be read: listed with no count, never opened;
  // one of more columns than the editor holds is not listed.
  for (const char* name : {"rotto", "nove"}) Write(File("kvt/" + std::string(name) + ".cna"), " 1  2  3  4  5\r\n");
  Write(File("kvt/rotto.sse"), " 0  0  x  0\r\n");
  Write(File("kvt/nove.sse"), " 0  0  0  0  0  0  0  0  12 \r\n");
  EXPECT_EQ(LoadSystemIntoEditor(s_, "rotto").status, EditorLoad::Status::Damaged);
  EXPECT_EQ(LoadSystemIntoEditor(s_, "nove").status, EditorLoad::Status::Damaged);

  // A head without its "*" line is no whole file: listed without a count.
  using Row3 = std::array<std::string, 3>;
  // Reduced files come before systems, each group by name, and Prova.RID appears in lower case.
  // The empty abc.rid has no count here, although loading an empty file succeeds with 0.
  EXPECT_EQ(ListPersonalReducedSystems(s_),
            (std::vector<Row3>{{"Ridotto", "abc", ""}, {"Ridotto", "prova", " 2"}, {"Ridotto", "testa", ""},
                               {"Ridotto", "zero", " 0"}, {"Sistema", "giugno", " 2"}, {"Sistema", "nove", ""},
                               {"Sistema", "rotto", ""}}));
  using Row5 = std::array<std::string, 5>;
  // The values are not in file order: prova has 2, 7, 3, 4 in its head and 7, 4, 3, 2 in its row,
  // so the count stated first comes last before the name.
  EXPECT_EQ(ListPersonalReducedHeads(s_),
            (std::vector<Row5>{{" 7", " 4", " 3", " 2", "prova.rid"}, {" 0", " 4", " 0", " 0", "zero.rid"}}));

  // An empty result means success and any text is the failure. The lower-case name must find
  // Prova.RID, and a second delete has to fail because the file is gone.
  EXPECT_EQ(DeletePersonalReduced(s_, "prova"), "");
  EXPECT_FALSE(std::filesystem::exists(File("ridotti/Prova.RID")));
  EXPECT_NE(DeletePersonalReduced(s_, "prova"), "");
}

}  // namespace
}  // namespace kvt::testing
