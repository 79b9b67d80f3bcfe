/*
 * Takes archive editing from typed fields to saved files, with no window involved. A load splits
 * the archive in use into the rows shown and a count of older lines kept aside, with the last of
 * those lines as marker. A save uses that state to put the older lines back in front of the rows,
 * so it has to follow a load on the same EditorArchive. Each test works in its own temporary
 * folder and compares files byte for byte or line by line.
 */
#include "archive/archive_editor.h"

#include <gtest/gtest.h>

#include "archive/archive_files.h"
#include "archive/archive_system.h"
#include "archive_fixture.h"
#include "core/safe_file.h"

namespace kvt {
namespace {



using testing_archive::Lines;
using testing_archive::P;
using testing_archive::MakeDraws;
using testing_archive::TempHome;

NewDrawFields Fields(std::array<std::string, 3> date, std::array<std::string, 5> numbers) {
  NewDrawFields f;
  f.date = std::move(date);
  f.numbers = std::move(numbers);
  return f;
}

// Day, month and year are checked apart, each against its own range, so 31-2-2021 passes although
// no calendar has it. Numbers must rise strictly from 1 to 55, which refuses the repeated 12, the
// pair 12, 5 and an empty field. The accepted years have four digits: 1000 passes, 999 and 10000
// do not.
TEST(ArchiveEditor, NewDrawChecksAndForms) {
  struct Case {
    NewDrawFields f;
    bool ok;
    const char* date;
    const char* numbers;
  };
  const Case cases[] = {
      {Fields({"7", "6", "2016"}, {"5", "12", "23", "30", "41"}), true, "07-06-2016", "05-12-23-30-41"},
      {Fields({"16", "06", "2016"}, {"5", "12", "23", "34", "45"}), true, "16-06-2016", "05-12-23-34-45"},
      {Fields({"31", "2", "2021"}, {"1", "2", "3", "4", "55"}), true, "31-02-2021", "01-02-03-04-55"},
      {Fields({"1", "1", "1000"}, {"1", "2", "3", "4", "5"}), true, "01-01-1000", "01-02-03-04-05"},
      {Fields({"7", "6", "2016"}, {"5", "12", "12", "30", "41"}), false, "", ""},
      {Fields({"7", "6", "2016"}, {"12", "5", "23", "30", "41"}), false, "", ""},
      {Fields({"7", "6", "2016"}, {"0", "12", "23", "30", "41"}), false, "", ""},
      {Fields({"7", "6", "2016"}, {"5", "12", "23", "30", "56"}), false, "", ""},
      {Fields({"7", "6", "2016"}, {"5", "12", "23", "30", ""}), false, "", ""},
      {Fields({"32", "6", "2016"}, {"5", "12", "23", "30", "41"}), false, "", ""},
      {Fields({"7", "13", "2016"}, {"5", "12", "23", "30", "41"}), false, "", ""},
      {Fields({"7", "6", "999"}, {"5", "12", "23", "30", "41"}), false, "", ""},
      {Fields({"7", "6", "10000"}, {"5", "12", "23", "30", "41"}), false, "", ""},
      {Fields({"", "6", "2016"}, {"5", "12", "23", "30", "41"}), false, "", ""},
  };
  for (const Case& c : cases) {
    EditorRow row;
    std::array<int, 5> n{};
    EXPECT_EQ(CheckNewDraw(c.f, row, n), c.ok) << c.f.date[0] << " " << c.f.numbers[1];
    // The row is compared only after success; what a refused draw leaves in it is not pinned down
    // here.
    if (c.ok) {
      EXPECT_EQ(row.date, c.date);
      EXPECT_EQ(row.numbers, c.numbers);
      EXPECT_EQ(EditorRowLine(row), std::string(c.numbers) + "    " + c.date);
    }
  }
}

TEST(ArchiveEditor, LoadKeepsTheNewest4500AndTheMarker) {
  // The sizes sit on both sides of the limit: 4500 still fits whole, and 4501 is the first size
  // that leaves a line out.
  for (int n : {0, 10, 4500, 4501, 5000}) {
    TempHome t;
    const auto lines = Lines(MakeDraws(n));
    t.WriteLines(P(kArchiveInUse), lines);
    EditorArchive a;
    LoadArchiveEditorGrid(t.s, a);
    const int shown = std::min(n, kEditorMaxRows);
    ASSERT_EQ(static_cast<int>(a.rows.size()), shown) << n;
    EXPECT_EQ(a.keptLines, n - shown);
    // The marker is the newest line left out of the grid: with 5000 draws 500 are kept aside and
    // it is lines[499], with 4501 it is lines[0]. An archive that fits has an empty marker.
    EXPECT_EQ(a.EditorSaveMarker, n > kEditorMaxRows ? lines[static_cast<std::size_t>(n - shown - 1)] : "");
    if (shown > 0) {
      // A line is 14 characters of numbers, four blanks and the date, which therefore starts at
      // offset 18.
      EXPECT_EQ(a.rows.back().date, lines.back().substr(18));
      EXPECT_EQ(a.rows.back().numbers, lines.back().substr(0, 14));
      // This holds for 5000 draws too, so the lines kept aside add nothing to the delays of the
      // first row shown.
      EXPECT_EQ(a.rows.front().values[51], 0);  // the first row's sum of delays
    }
  }
}

TEST(ArchiveEditor, SaveWithoutChangeRewritesTheFileByteForByte) {
  for (int n : {0, 1, 4500, 4501, 6000}) {
    TempHome t;
    // Choice 2 makes the save write the 2030 copy beside the archive in use, and the 1300 copy
    // must not appear.
    t.s.archive.ArchiveChoice = 2;
    t.WriteLines(P(kArchiveInUse), Lines(MakeDraws(n)));
    const std::string before = t.ReadBytes(P(kArchiveInUse));
    EditorArchive a;
    LoadArchiveEditorGrid(t.s, a);
    ASSERT_EQ(SaveArchive(t.s, a), SaveArchiveResult::Saved) << n;
    EXPECT_EQ(t.ReadBytes(P(kArchiveInUse)), before) << n;
    EXPECT_EQ(t.ReadBytes(P(kArchive2030)), before) << n;
    EXPECT_FALSE(std::filesystem::exists(t.File("zemo/arch1300.cna")));
    // The header counts the whole file, not just the rows shown: 6000 draws give 6000, though the
    // grid holds 4500.
    EXPECT_EQ(t.ReadBytes(P(kArchiveSystemFile)), ArchiveSystemHeader(n));
  }
}

// The first 29 of 30 draws are loaded and the last is typed in. The values AddDraw works out for
// that row must equal those a fresh load computes from the saved file, otherwise the grid would
// change on reopening.
TEST(ArchiveEditor, AddedDrawGetsTheValuesALoadWouldGive) {
  TempHome t;
  t.s.archive.ArchiveChoice = 1;
  const auto draws = MakeDraws(30);
  t.WriteLines(P(kArchiveInUse), Lines(std::vector<Draw>(draws.begin(), draws.end() - 1)));
  EditorArchive a;
  LoadArchiveEditorGrid(t.s, a);
  const Draw& last = draws.back();
  NewDrawFields f;
  f.date = {std::to_string(last.day), std::to_string(last.month), std::to_string(last.year)};
  // Numbers go in without a leading zero, as a user may type them, so CheckNewDraw has to pad them
  // for the saved lines to match.
  for (std::size_t k = 0; k < 5; ++k) f.numbers[k] = std::to_string(last.numbers[k]);
  EditorRow row;
  std::array<int, 5> n{};
  ASSERT_TRUE(CheckNewDraw(f, row, n));
  AddDraw(a, row, n);
  ASSERT_EQ(SaveArchive(t.s, a), SaveArchiveResult::Saved);
  EXPECT_EQ(t.ReadLines(P(kArchiveInUse)), Lines(draws));
  EXPECT_EQ(t.ReadBytes(P(kArchive1300)), t.ReadBytes(P(kArchiveInUse)));
  EditorArchive reloaded;
  LoadArchiveEditorGrid(t.s, reloaded);
  EXPECT_EQ(reloaded.rows.back().values, a.rows.back().values);
}

TEST(ArchiveEditor, SaveRefusesWhenTheFileChangedUnderTheEditor) {
  TempHome t;
  t.s.archive.ArchiveChoice = 2;
  auto lines = Lines(MakeDraws(4600));
  t.WriteLines(P(kArchiveInUse), lines);
  EditorArchive a;
  LoadArchiveEditorGrid(t.s, a);
  // Another draw was put in front of the grid's rows: the marker is no
  // longer line 100, and saving would drop a draw.
  lines.insert(lines.begin() + 50, lines[10]);
  t.WriteLines(P(kArchiveInUse), lines);
  const std::string changed = t.ReadBytes(P(kArchiveInUse));
  EXPECT_EQ(SaveArchive(t.s, a), SaveArchiveResult::ArchiveChanged);
  EXPECT_EQ(t.ReadBytes(P(kArchiveInUse)), changed);
  // The refusal has to come before any file is written, the copy for the chosen archive included.
  EXPECT_FALSE(std::filesystem::exists(t.File("zemo/arch2030.cna")));
  // A file cut short before the marker is refused too.
  lines.resize(60);
  t.WriteLines(P(kArchiveInUse), lines);
  EXPECT_EQ(SaveArchive(t.s, a), SaveArchiveResult::ArchiveChanged);
}

// EditorRowLine trims the numbers, leaves out the four blanks when there is no date, and cuts a
// date to ten characters. Bar heights scale to the largest value, which gets 1100, so 5 out of 10
// gives 550 and 1 gives 110. Six zeros give six empty bars, a case with no largest value to divide
// by.
TEST(ArchiveEditor, RowLinesAndChart) {
  EditorRow r;
  r.numbers = " 05-12-23-30-41 ";
  r.date = "";
  EXPECT_EQ(EditorRowLine(r), "05-12-23-30-41");
  r.date = "07-06-2016XYZ";
  EXPECT_EQ(EditorRowLine(r), "05-12-23-30-41    07-06-2016");
  EXPECT_EQ(ChartBarHeights({0, 0, 0, 0, 0, 0}), (std::array<int, 6>{}));
  EXPECT_EQ(ChartBarHeights({10, 5, 0, 1, 0, 0}), (std::array<int, 6>{1100, 550, 0, 110, 0, 0}));
}

}  // namespace
}  // namespace kvt
