/*
 * Checks how filter columns enter the grid rows from text lines of numbers, draw archives, system
 * files and saved matrices. The converters that turn one line into a cell, or into nothing, are
 * tested on their own as well as through the imports that read a file. New rows start after the
 * last filled row, gaps above it stay empty, and a total above the grid's limit writes no row. The
 * file tests fill some rows by hand, import, then read back the rows and the messages recorded by
 * the hooks.
 */
#include "conditions/editors/filtercolumns/filter_column_import.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "conditions/editors/filtercolumns/filter_matrix_file.h"
#include "conditions/editors/filtercolumns/filter_text_import.h"
#include "filter_fixture.h"

using namespace kvt;
using kvt::testing_filters::FilterTest;

namespace {

std::string Repeat(const std::string& line, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line;
  return s;
}

struct ImportTest : FilterTest {
  std::filesystem::path Text(const std::string& bytes) {
    WriteFile("cols.txt", bytes);
    return home_ / "cols.txt";
  }
  // Gives an empty string when no message was shown, so the comparison fails instead of reading
  // the back of an empty list.
  std::string LastMessageLine2() const {
    return hooks_.shown.empty() ? std::string() : hooks_.shown.back().lines[1];
  }
};

}  // namespace

// The numbers keep the order of the line, a repeat counts once, and values outside 1 to 55 are
// dropped. A run of three or more digits is not split: 123 gives no number, neither 12 nor 3.
TEST(TextImport, NumbersOfALine) {
  const struct {
    const char* line;
    std::vector<int> numbers;
  } cases[] = {
      {"3 7 12 45", {3, 7, 12, 45}}, {"3,7,12,45", {3, 7, 12, 45}}, {"3-7-12-45", {3, 7, 12, 45}},
      {"45 3", {45, 3}},             {"123", {}},                   {"1234", {}},
      {"07", {7}},                   {"5,5,5", {5}},                {"5a", {5}},
      {"0 56 99", {}},               {"", {}},                      {"abc", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(TextLineNumbers(c.line), c.numbers) << c.line;
  const std::vector<int> order{45, 3};
  // After a leading blank a one-digit number takes five characters and a two-digit one four, here
  // 1 + 4 + 5 = 10. The cell keeps 45 before 3, and the reader on the next line still finds 45.
  EXPECT_EQ(TextNumbersCell(order), " 45  3    ");
  EXPECT_EQ(ReadFilterNumbers(TextNumbersCell(order))[45], 1);
}

TEST_F(ImportTest, TextFileAppendsAfterTheLastFilledRowWithinTheLimit) {
  for (int r = 1; r <= 12; ++r) Fill(r, {r});
  FilterColumnEdit edit;
  // The second line gives nothing but still counts.
  const std::optional<int> e = ImportTextColumns(s_, rows_, edit, Text("3 7 12 45\r\nabc\r\n45 3\r\n"));
  ASSERT_TRUE(e);
  // The result is the last row filled before the import, not the last one written; that one goes
  // to CurrentRow and LastUsedRow, here 14.
  EXPECT_EQ(*e, 12);
  EXPECT_EQ(rows_.Row(12).numbers, FilterNumbersText([] {
              std::array<Byte, 56> n{};
              n[12] = 1;
              return n;
            }()));
  EXPECT_EQ(rows_.Row(13).numbers, TextNumbersCell(std::vector<int>{3, 7, 12, 45}));
  EXPECT_EQ(rows_.Row(14).numbers, " 45  3    ");
  EXPECT_TRUE(rows_.Row(15).numbers.empty());
  EXPECT_EQ(edit.CurrentRow, 14);
  EXPECT_EQ(edit.LastUsedRow, 14);

  // A gap: row 4 empty, row 5 filled; the rows start at 6.
  rows_.Clear();
  Fill(1, {1});
  Fill(2, {2});
  Fill(3, {3});
  Fill(5, {5});
  ASSERT_EQ(*ImportTextColumns(s_, rows_, edit, Text("9\r\n")), 5);
  EXPECT_TRUE(rows_.Row(4).numbers.empty());
  EXPECT_EQ(rows_.Row(6).numbers, " 9    ");
}

// Damaged lines are told, with their numbers: a field of more than two
// digits leaves its line out; zeros, numbers above 55, repeats and stray
// characters are dropped and the line is told as changed.
TEST_F(ImportTest, DamagedLinesAreLeftOutOrChangedAndTold) {
  // An empty line sets neither flag: it gives no numbers and is not told as damaged. In 1234567 20
  // 21 the good fields go too, since one long field drops the whole line.
  struct Case {
    const char* line;
    std::vector<int> numbers;
    bool leftOut, changed;
  } cases[] = {
      {"1234567 20 21", {}, true, false},         {"12 13 99 0 14", {12, 13, 14}, false, true},
      {"15 15 16 17 18", {15, 16, 17, 18}, false, true}, {"7 8 x9 10 11", {7, 8, 9, 10, 11}, false, true},
      {"3 7 12 45", {3, 7, 12, 45}, false, false}, {"", {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const TextColumnLine read = ReadTextColumnLine(c.line);
    EXPECT_EQ(read.numbers, c.numbers);
    EXPECT_EQ(read.leftOut, c.leftOut);
    EXPECT_EQ(read.changed, c.changed);
  }
  FilterColumnEdit edit;
  ASSERT_TRUE(ImportTextColumns(
      s_, rows_, edit, Text("1234567 20 21\r\n12 13 99 0 14\r\n15 15 16 17 18\r\n7 8 x9 10 11\r\n3 7 12 45\r\n")));
  EXPECT_EQ(rows_.Row(1).numbers, TextNumbersCell(std::vector<int>{12, 13, 14}));
  EXPECT_EQ(rows_.Row(4).numbers, TextNumbersCell(std::vector<int>{3, 7, 12, 45}));
  EXPECT_TRUE(rows_.Row(5).numbers.empty());
  ASSERT_EQ(hooks_.platformTitles.size(), 1u);
  EXPECT_EQ(hooks_.platformTitles[0],
            "Importa colonne:|Colonne filtro prese dal file: 4.\n"
            "Righe lasciate fuori: 1 (righe 1): un campo di piu di due cifre, o nessun numero da 1 a 55.\n"
            "Righe prese con modifiche: 3 (righe 2, 3, 4): tolti i numeri 0 o sopra 55, i ripetuti e i caratteri "
            "che non sono cifre.\n");

  hooks_.platformTitles.clear();
  rows_.Clear();
  ASSERT_TRUE(ImportTextColumns(s_, rows_, edit, Text("3 7 12 45\r\n\r\n45 3\r\n")));
  EXPECT_TRUE(hooks_.platformTitles.empty());  // nothing to tell
}

TEST_F(ImportTest, TextFileLimitsAndEmptyFile) {
  FilterColumnEdit edit;
  EXPECT_TRUE(ImportTextColumns(s_, rows_, edit, Text(Repeat("1\r\n", 20000))));
  rows_.Clear();
  // The check counts lines, not columns found: the 20000 blank lines and the last one make 20001,
  // though a single line holds a number. The refusal leaves the rows empty.
  EXPECT_FALSE(ImportTextColumns(s_, rows_, edit, Text(Repeat("\r\n", 20000) + "1\r\n")));
  EXPECT_EQ(hooks_.shown.back().caption, "Troppe colonne filtro: Max 20000");
  EXPECT_EQ(LastMessageLine2(), "Troppe colonne  N°= 20001");
  EXPECT_TRUE(rows_.Row(1).numbers.empty());

  Fill(1, {1});
  Fill(2, {2});
  EXPECT_FALSE(ImportTextColumns(s_, rows_, edit, Text("")));
  // A file without lines is refused with the same message, whose total is then the 2 rows already
  // filled plus 0.
  EXPECT_EQ(LastMessageLine2(), "Troppe colonne  N°= 2");

  FilterColumnList quadro{kQuadroFilterGrid};
  quadro.Row(995).pointsAccepted = "1";  // points alone fill a quadro's row
  // The quadro grid stops at 1000: the last filled row 995 and 6 lines make 1001.
  EXPECT_FALSE(ImportTextColumns(s_, quadro, edit, Text(Repeat("1\r\n", 6))));
  EXPECT_EQ(hooks_.shown.back().caption, "Troppe colonne filtro: Max 1000");
  EXPECT_EQ(LastMessageLine2(), "Troppe colonne  N°= 1001");

  // A file that cannot be read (here a folder) is a read failure, not a count of 0.
  const std::filesystem::path folder = home_ / "cartella.txt";
  std::filesystem::create_directories(folder);
  EXPECT_FALSE(ImportTextColumns(s_, quadro, edit, folder));
  EXPECT_EQ(hooks_.shown.back().caption, "Matrice manomessa:");
}

TEST(ColumnImport, NumbersCellsAndPresetCells) {
  EXPECT_EQ(DrawNumbersCell("03-15-22-40-51 00 01/01/2020"), " 3    15  22  40  51 ");
  // A draw cell ends one character shorter than a text cell: 1 + 5 + 4 + 4 + 4 + 3 = 21. With
  // value_or a refused line gives size 0 and a failed check.
  EXPECT_EQ(DrawNumbersCell("03-15-22-40-51").value_or("").size(), 21u);
  EXPECT_EQ(SystemLineNumbersCell(" 3  9  10 27 55"), " 3    9    10  27  55 ");
  EXPECT_EQ(ReadFilterNumbers(SystemLineNumbersCell(" 3  9  10 27 55").value_or(""))[55], 1);
  // A line that holds no whole column makes no cell (it made one of fewer
  // numbers, or an empty one).
  for (const char* draw : {"00-15-00-40-51", "xx", "", "03-15-22-40-60", "03-15-xx-40-51", "15-03-22-40-51"})
    EXPECT_EQ(DrawNumbersCell(draw), std::nullopt) << draw;
  // A system line needs five numbers from 1 to 55 in rising order, so four, six, a 60, a falling
  // line and a repeated 1 are all refused.
  for (const char* column : {"xx", "", "60", " 1 2 x 4 5", " 1  2  3  4", " 1  2  3  4  60", " 1  2  3  4  5  6",
                             " 5  4  3  2  1", " 1  1  2  3  4"})
    EXPECT_EQ(SystemLineNumbersCell(column), std::nullopt) << column;

  FilterPreset p;
  // Index 0 holds the points and index 1 the consecutives. State 1 puts a score among the accepted
  // ones and 2 among the recovery ones, so scores 0, 1 and 2 give 012 and score 4 goes to
  // recovery.
  p.states[0] = {1, 1, 1, 0, 2, 0};
  p.levels[0][4] = 2;
  ProgramState s;
  FillStartupSystemTables(s);
  LettereLivello(s.tables);
  FilterColumnRowText row;
  WritePresetCells(row, p, s.tables.LevelLabels, true);
  EXPECT_EQ(row.pointsAccepted, "012");
  EXPECT_EQ(row.pointsRecovery, " 4");
  // Each score has two characters, so score 4 starts at offset 8; level 2 writes B there and
  // scores without a level show dashes.
  EXPECT_EQ(row.pointsLevels, "--------B --");
  EXPECT_EQ(row.consecutivesAccepted, " ");
  EXPECT_EQ(row.consecutivesRecovery, " ");
  EXPECT_EQ(row.consecutivesLevels, "------------");
  FilterColumnRowText q;
  WritePresetCells(q, p, s.tables.LevelLabels, false);
  EXPECT_EQ(q.pointsAccepted, "012");
  EXPECT_TRUE(q.pointsRecovery.empty());

  EXPECT_FALSE(FilterPreset{}.AnyPresence(false));
  FilterPreset consecutive;
  consecutive.states[1][3] = 1;
  EXPECT_TRUE(consecutive.AnyPresence(false));
  // With true a state on consecutives does not count, so this preset has nothing present.
  EXPECT_FALSE(consecutive.AnyPresence(true));
}

TEST_F(ImportTest, WinningAndSystemColumnsAppendAfterTheLastFilledRow) {
  std::string archive;
  // Each line starts with its own line number, so the first number of a cell tells which line it
  // came from.
  for (int i = 1; i <= 8; ++i) archive += "0" + std::to_string(i) + "-15-22-40-51 00 01/01/2020\r\n";
  WriteFile("arch.cna", archive);
  FilterPreset p;
  p.states[0][2] = 1;
  Fill(1, {1});
  Fill(2, {2});
  Fill(3, {3});
  Fill(5, {5});
  ColumnImport r = ImportFileColumns(rows_, home_ / "arch.cna", ColumnSource::WinningColumns, 3, 5, 10000, p,
                                     s_.tables.LevelLabels);
  EXPECT_EQ(r.outcome, ColumnImport::Done);
  EXPECT_EQ(r.lastRow, 8);
  EXPECT_TRUE(rows_.Row(4).numbers.empty());
  EXPECT_EQ(rows_.Row(6).numbers, " 3    15  22  40  51 ");
  EXPECT_EQ(rows_.Row(8).numbers, " 5    15  22  40  51 ");
  EXPECT_EQ(rows_.Row(8).pointsAccepted, "2");

  // The limit counts from the last filled row: 8 + 9993 is one too many.
  r = ImportFileColumns(rows_, home_ / "arch.cna", ColumnSource::WinningColumns, 1, 9993, 10000, p,
                        s_.tables.LevelLabels);
  // The total uses the range asked for, 1 to 9993, even though the file has 8 lines, and row 9
  // stays empty.
  EXPECT_EQ(r.outcome, ColumnImport::TooMany);
  EXPECT_EQ(r.total, 10001);
  EXPECT_TRUE(rows_.Row(9).numbers.empty());

  // A file that ends inside the range: the rows written are handed back.
  WriteFile("sys.cna", " 3  9  10 27 55\r\n 1  2  3  4  5\r\n");
  r = ImportFileColumns(rows_, home_ / "sys.cna", ColumnSource::SystemColumns, 1, 5, 20000, p,
                        s_.tables.LevelLabels);
  EXPECT_EQ(r.outcome, ColumnImport::EndedEarly);
  EXPECT_EQ(r.lastRow, 10);
  EXPECT_EQ(rows_.Row(9).numbers, " 3    9    10  27  55 ");

  // The points laid on rows already there leave their numbers.
  const std::string numbers = rows_.Row(2).numbers;
  FilterPreset q;
  q.states[1][5] = 1;
  ApplyPresetToRows(rows_, 2, 3, q, s_.tables.LevelLabels);
  EXPECT_EQ(rows_.Row(2).numbers, numbers);
  EXPECT_EQ(rows_.Row(3).consecutivesAccepted, " 5");
  EXPECT_NE(rows_.Row(4).consecutivesAccepted, " 5");
}

TEST_F(ImportTest, LinesWithoutAColumnAreLeftOutAndNamed) {
  // Lines 2 to 5 of each file are damaged: they become no filter column.
  struct Case {
    ColumnSource source;
    const char* bytes;
  };
  const Case cases[] = {
      {ColumnSource::WinningColumns,
       "01-02-03-04-05    01-01-2020\r\nxx\r\n\r\n01-02-03-04-60    02-01-2020\r\n01-02-xx-04-05    03-01-2020\r\n"
       "06-07-08-09-10    04-01-2020\r\n"},
      {ColumnSource::SystemColumns, " 1  2  3  4  5\r\nxx\r\n\r\n60\r\n 1 2 x 4 5\r\n 6  7  8  9  10\r\n"},
  };
  FilterPreset p;
  p.states[0][1] = 1;
  for (const Case& c : cases) {
    rows_.Clear();
    Fill(1, {20});
    WriteFile("file.cna", c.bytes);
    const ColumnImport r = ImportFileColumns(rows_, home_ / "file.cna", c.source, 1, 6, 20000, p, s_.tables.LevelLabels);
    EXPECT_EQ(r.outcome, ColumnImport::Done);
    EXPECT_EQ(r.leftOut, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(r.lastRow, 3);
    EXPECT_EQ(rows_.Row(2).numbers, " 1    2    3    4    5   ");
    EXPECT_EQ(rows_.Row(3).numbers, " 6    7    8    9    10 ");
    EXPECT_EQ(rows_.Row(3).pointsAccepted, "1");
    EXPECT_TRUE(rows_.Row(4).numbers.empty());
  }
  EXPECT_EQ(LeftOutLinesText({2, 3, 4, 5}),
            (std::vector<std::string>{"4 righe senza una colonna valida lasciate fuori:", "righe 2, 3, 4, 5"}));
  EXPECT_EQ(LeftOutLinesText({7}), (std::vector<std::string>{"1 riga senza una colonna valida lasciata fuori:", "riga 7"}));
  // At most ten line numbers are listed; of twelve, the other two are given as a count.
  EXPECT_EQ(LeftOutLinesText({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})[1], "righe 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 e altre 2");
  EXPECT_TRUE(LeftOutLinesText({}).empty());
}

TEST_F(ImportTest, MatrixLoadStartsAfterTheLastFilledRow) {
  Fill(1, {1});
  Fill(3, {3});
  FilterColumnList matrix;
  matrix.Row(1).numbers = " 9    ";
  matrix.Row(1).pointsAccepted = "1";
  WriteFile("andor/m.cac", FilterMatrixBytes(matrix));
  // LoadFilterMatrix takes the name from the shell state and finds the file in the andor folder.
  s_.shell.ChosenFileName = "m.cac";
  FilterColumnEdit edit;
  ASSERT_EQ(LoadFilterMatrix(s_, rows_, edit), MatrixLoad::Loaded);
  EXPECT_EQ(rows_.Row(3).numbers.substr(0, 2), " 3");
  EXPECT_EQ(rows_.Row(4).numbers.substr(0, 2), " 9");
  EXPECT_TRUE(rows_.Row(2).numbers.empty());
}
