/*
 * Checks saving filter columns as a matrix file, loading one back, the overwrite question and the
 * backup of the filter tables. Rows filled by the fixture are saved under andor; a load takes the
 * file named in s_.shell.ChosenFileName and appends its columns after the last filled row. A load
 * either appends the whole matrix or leaves the rows alone. The tables are a separate store:
 * CommitFilterColumns must carry the rows over before a table or its backup is looked at.
 */
#include "conditions/editors/filtercolumns/filter_matrix_file.h"

#include <gtest/gtest.h>

#include "filter_fixture.h"

using namespace kvt;
using kvt::testing_filters::FilterTest;

namespace {

struct MatrixTest : FilterTest {
  FilterColumnEdit edit;
  struct NoView : FilterCommitView {} view;
};

}  // namespace

TEST_F(MatrixTest, SavedLinesKeepTheirLayout) {
  Fill(1, {3, 7, 12, 45}, "012", "3", "------A ----", "01", "2", "----AA------");
  Fill(2, {9});  // no values: a record of seven Z
  ASSERT_TRUE(SaveFilterMatrix(s_, rows_, "prova"));
  // The numbers lines come first, one for each row and without the cell's leading blank, then the
  // records in the same order. In a record seven Z part eight fields: points accepted and
  // recovery, consecutives accepted and recovery, then an empty field before each of the two
  // levels.
  EXPECT_EQ(ReadFile("andor/prova.cac"),
            "3    7    12  45  \r\n9    \r\n012Z3Z01Z2ZZ------A ----ZZ----AA------\r\nZZZZZZZ\r\n");

  // An empty row 1 writes nothing; a gap ends what is saved.
  FilterColumnList empty;
  EXPECT_FALSE(SaveFilterMatrix(s_, empty, "vuota"));
  EXPECT_FALSE(std::filesystem::exists(home_ / "andor/vuota.cac"));
  // Row 3 is empty, so the filled row 4 is not saved and the bytes stay as before.
  Fill(4, {4}, "1");
  EXPECT_EQ(FilterMatrixBytes(rows_), ReadFile("andor/prova.cac"));

  // A name that would leave the folder is refused with a message.
  EXPECT_FALSE(SaveFilterMatrix(s_, rows_, "../fuori"));
  // One message in all: the refusal of the bad name shows it, the empty matrix above showed none.
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(home_ / "fuori.cac"));
}

TEST_F(MatrixTest, LoadingAppendsAfterTheFilledRows) {
  Fill(1, {3, 7, 12, 45}, "012", "3", "------A ----", "01", "5", "----------A ");
  Fill(2, {9, 10});
  ASSERT_TRUE(SaveFilterMatrix(s_, rows_, "m"));
  const FilterColumnRowText first = rows_.Row(1);

  s_.shell.ChosenFileName = "m.cac";
  // Two rows were filled, so the two saved ones become rows 3 and 4 and both edit fields point at
  // 4.
  ASSERT_EQ(LoadFilterMatrix(s_, rows_, edit), MatrixLoad::Loaded);
  EXPECT_EQ(edit.CurrentRow, 4);
  EXPECT_EQ(edit.LastUsedRow, 4);
  EXPECT_EQ(rows_.Row(3).numbers, first.numbers);
  EXPECT_EQ(rows_.Row(3).pointsAccepted, "012");
  EXPECT_EQ(rows_.Row(3).pointsLevels, "------A ----");
  EXPECT_EQ(rows_.Row(3).consecutivesLevels, "----------A");  // the trailing blank goes with the trim
  EXPECT_EQ(rows_.Row(4).numbers, " 9    10  ");
  EXPECT_TRUE(rows_.Row(4).pointsAccepted.empty());

  // The level without its blank still commits to level A.
  rows_.Row(4).pointsAccepted = "1";
  rows_.Row(2).pointsAccepted = "1";
  ASSERT_TRUE(CommitFilterColumns(s_, rows_, view));
  // Index 1 is for consecutives and index 0 for points. Two characters belong to a score, so the A
  // at offset 10 is score 5 and the one at offset 6 is score 3.
  EXPECT_EQ(s_.filters.FilterColumnLevels(1, 3, 5), 1);
  EXPECT_EQ(s_.filters.FilterColumnLevels(0, 3, 3), 1);

  // Cancelled choice: nothing.
  s_.shell.ChosenFileName.clear();
  EXPECT_EQ(LoadFilterMatrix(s_, rows_, edit), MatrixLoad::Nothing);
}

// A matrix that does not read whole (cut after 3 of its 8 lines, one line
// too many, a record line cut short or its file's end cut mid-line, a
// garbage line where a record belongs) is told as tampered and loads
// nothing: the rows and the edit state stay as before the open.
TEST_F(MatrixTest, AMatrixThatDoesNotReadWholeLoadsNothing) {
  Fill(1, {3, 7, 12, 45}, "012", "3", "------A ----", "01", "5", "----------A ");
  Fill(2, {9, 10}, "1");
  Fill(3, {1, 2, 3, 4, 5}, "2");
  Fill(4, {55}, "3");
  ASSERT_TRUE(SaveFilterMatrix(s_, rows_, "otto"));
  const std::string whole = ReadFile("andor/otto.cac");
  std::vector<std::string> lines;
  for (std::size_t p = 0, e; (e = whole.find("\r\n", p)) != std::string::npos; p = e + 2)
    lines.push_back(whole.substr(p, e - p));
  ASSERT_EQ(lines.size(), 8u);
  const auto join = [&](std::size_t n) {
    std::string b;
    for (std::size_t k = 0; k < n; ++k) b += lines[k] + "\r\n";
    return b;
  };
  struct Case { const char* what; std::string bytes; };
  // The last case has the right eight lines, but numbers stand where the records belong, so
  // counting lines is not enough to find it.
  const Case cases[] = {
      {"cut after 3 lines", join(3)},
      {"one line too many", whole + "1Z2Z\r\n"},
      {"an empty line too many", whole + "\r\n"},
      {"the last line cut", whole.substr(0, whole.size() - 9)},
      {"the last line's end cut", whole.substr(0, whole.size() - 2)},
      {"a garbage record", join(7) + "x 7 ?? zz\r\n"},
      {"a numbers line for a record", join(4) + lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n" +
                                          lines[3] + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("andor/rotta.cac", c.bytes);
    FilterColumnList rows;
    rows.Row(1).numbers = " 4    ";
    rows.Row(1).pointsAccepted = "1";
    const FilterColumnList before = rows;
    edit.CurrentRow = edit.LastUsedRow = 1;
    hooks_.shown.clear();
    s_.shell.ChosenFileName = "rotta.cac";
    EXPECT_EQ(LoadFilterMatrix(s_, rows, edit), MatrixLoad::Tampered);
    ASSERT_EQ(hooks_.shown.size(), 1u);
    EXPECT_EQ(hooks_.shown[0].caption, "Matrice manomessa:");
    EXPECT_EQ(hooks_.shown[0].lines[3], "Eliminata = rotta.cac");
    EXPECT_EQ(rows.LastFilledRow(), 1);
    EXPECT_TRUE(rows.Row(2).numbers.empty());
    EXPECT_EQ(rows.Row(1).pointsAccepted, "1");
    EXPECT_EQ(FilterMatrixBytes(rows), FilterMatrixBytes(before));
    EXPECT_EQ(edit.CurrentRow, 1);
    EXPECT_EQ(edit.LastUsedRow, 1);
    // The refusal leaves the file on disk byte for byte.
    EXPECT_EQ(ReadFile("andor/rotta.cac"), c.bytes);
  }
  // The whole one loads its 4 filter columns after the filled row.
  FilterColumnList rows;
  rows.Row(1).numbers = " 4    ";
  s_.shell.ChosenFileName = "otto.cac";
  ASSERT_EQ(LoadFilterMatrix(s_, rows, edit), MatrixLoad::Loaded);
  EXPECT_EQ(edit.LastUsedRow, 5);
  EXPECT_EQ(rows.Row(5).numbers, " 55  ");
  EXPECT_EQ(rows.Row(5).pointsAccepted, "3");
}

TEST_F(MatrixTest, MatricesOfMoreThan20000LinesAreIgnored) {
  std::string big;
  for (int i = 0; i < 20002; ++i) big += "1    \r\n";
  WriteFile("andor/grande.cac", big);
  rows_.Clear();
  hooks_.shown.clear();
  s_.shell.ChosenFileName = "grande.cac";
  // Past this size a file is passed over without a message, unlike a matrix that is tampered with
  // or whose columns do not fit.
  EXPECT_EQ(LoadFilterMatrix(s_, rows_, edit), MatrixLoad::Nothing);
  EXPECT_TRUE(hooks_.shown.empty());
  EXPECT_TRUE(rows_.Row(1).numbers.empty());
}

TEST_F(MatrixTest, ContentNoSaveWritesIsTamperingAndChangesNoRow) {
  // Either editor's matrix: a number above 55, a 0 or a letter on a numbers
  // line, or a value digit beyond 5, would be dropped from its filter column
  // (a row of no numbers stops every filter column after it).
  struct Case { FilterGridShape shape; const char* file; const char* bytes; const char* line4; };
  // In each file the first numbers line is good, so a loader that wrote rows as it read would
  // already have filled row 2. The quadro records hold points alone, without Z, and the quadro
  // message puts a colon where the other has an equals sign.
  const Case cases[] = {
      {kAndFilterGrid, "alta.cac", "3    \r\n77  99  \r\n1Z\r\n2Z\r\n", "Eliminata = alta.cac"},
      {kQuadroFilterGrid, "alta.car", "3    \r\n7    56  \r\n1\r\n2\r\n", "Eliminata: alta.car"},
      {kAndFilterGrid, "zero.cac", "3    \r\n7    0    9    \r\n1Z\r\n2Z\r\n", "Eliminata = zero.cac"},
      {kAndFilterGrid, "lettera.cac", "3    \r\n7    x    9    \r\n1Z\r\n2Z\r\n", "Eliminata = lettera.cac"},
      {kAndFilterGrid, "attaccata.cac", "3    \r\n7x   9    \r\n1Z\r\n2Z\r\n", "Eliminata = attaccata.cac"},
      {kQuadroFilterGrid, "lettera.car", "3    \r\n12  ab  \r\n1\r\n2\r\n", "Eliminata: lettera.car"},
      {kAndFilterGrid, "punti7.cac", "3    \r\n4    \r\n17Z\r\n2Z\r\n", "Eliminata = punti7.cac"},
      {kAndFilterGrid, "punti8.cac", "3    \r\n4    \r\n1Z\r\nZ8Z\r\n", "Eliminata = punti8.cac"},
      {kAndFilterGrid, "consec9.cac", "3    \r\n4    \r\n1ZZZ9ZZ\r\n2Z\r\n", "Eliminata = consec9.cac"},
      {kAndFilterGrid, "puntix.cac", "3    \r\n4    \r\n1ZZxZZZ\r\n2Z\r\n", "Eliminata = puntix.cac"},
      {kQuadroFilterGrid, "punti9.car", "3    \r\n4    \r\n1\r\n9\r\n", "Eliminata: punti9.car"},
  };
  for (const Case& c : cases) {
    FilterColumnList rows{c.shape};
    rows.Row(1).numbers = " 4    ";
    rows.Row(1).pointsAccepted = "1";
    WriteFile(std::string("andor/") + c.file, c.bytes);
    s_.shell.ChosenFileName = c.file;
    edit.CurrentRow = edit.LastUsedRow = 1;
    hooks_.shown.clear();
    EXPECT_EQ(LoadFilterMatrix(s_, rows, edit), MatrixLoad::Tampered) << c.file;
    ASSERT_EQ(hooks_.shown.size(), 1u);
    EXPECT_EQ(hooks_.shown[0].caption, "Matrice manomessa:");
    EXPECT_EQ(hooks_.shown[0].lines[3], c.line4);
    EXPECT_EQ(rows.Row(1).numbers, " 4    ");
    EXPECT_TRUE(rows.Row(2).numbers.empty()) << c.file;
    EXPECT_TRUE(rows.Row(3).numbers.empty()) << c.file;
    EXPECT_EQ(rows.LastFilledRow(), 1);
    EXPECT_EQ(edit.LastUsedRow, 1);
    EXPECT_EQ(ReadFile(std::string("andor/") + c.file), c.bytes);
  }
}

TEST_F(MatrixTest, AStrayZAfterTheLastFieldSavesBackAsItReads) {
  WriteFile("andor/z.cac", "3    \r\n1Z2Z3Z4ZZ-A--ZZ--A- Z\r\n");
  s_.shell.ChosenFileName = "z.cac";
  ASSERT_EQ(LoadFilterMatrix(s_, rows_, edit), MatrixLoad::Loaded);
  // An eighth Z follows the last field in the file. It is not kept as part of the level, whose
  // trailing blank also goes, leaving four characters.
  EXPECT_EQ(rows_.Row(1).consecutivesLevels, "--A-");
  const std::string once = FilterMatrixBytes(rows_);
  WriteFile("andor/z.cac", once);
  FilterColumnList back;
  ASSERT_EQ(LoadFilterMatrix(s_, back, edit), MatrixLoad::Loaded);
  // Once written back, the bytes must not change on a further load and save.
  EXPECT_EQ(FilterMatrixBytes(back), once);
}

TEST_F(MatrixTest, TooManyFilterColumnsChangeNothing) {
  std::string m;
  for (int i = 0; i < 300; ++i) m += "5    \r\n";
  for (int i = 0; i < 300; ++i) m += "1ZZZZZZ\r\n";
  WriteFile("andor/trecento.cac", m);
  // 19800 filled rows and 300 columns make 20100, above 20000, so not even the 200 that would fit
  // are taken.
  for (int r = 1; r <= 19800; ++r) Fill(r, {1});
  s_.shell.ChosenFileName = "trecento.cac";
  EXPECT_EQ(LoadFilterMatrix(s_, rows_, edit), MatrixLoad::TooMany);
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].caption, "Troppe colonne filtro: Max 20000");
  EXPECT_EQ(hooks_.shown[0].lines[1], "Troppe colonne  N°= 20100");
  EXPECT_TRUE(rows_.Row(19801).numbers.empty());
}

TEST_F(MatrixTest, OverwriteIsAskedOnlyForAnExistingMatrix) {
  s_.shell.FormArgument = "nuova";
  // The outcome comes back through FormArgument: answer 6 keeps the name there and answer 7
  // empties it. When no such file exists no question is put and the name stays.
  ConfirmMatrixOverwrite(s_);
  EXPECT_TRUE(hooks_.platformTitles.empty());
  EXPECT_EQ(s_.shell.FormArgument, "nuova");

  WriteFile("andor/vecchia.cac", "1    \r\nZZZZZZZ\r\n");
  s_.shell.FormArgument = "vecchia";
  hooks_.platformAnswers = {7};
  ConfirmMatrixOverwrite(s_);
  ASSERT_EQ(hooks_.platformTitles.size(), 1u);
  EXPECT_EQ(hooks_.platformTitles[0],
            "Nome sistema = vecchia.cac|File gia esistente  = vecchia.cac\nSostituire il file?");
  EXPECT_EQ(s_.shell.MessageCode, 7);
  EXPECT_TRUE(s_.shell.FormArgument.empty());

  s_.shell.FormArgument = "vecchia";
  hooks_.platformAnswers = {6};
  ConfirmMatrixOverwrite(s_);
  EXPECT_EQ(s_.shell.FormArgument, "vecchia");
}

TEST_F(MatrixTest, BackupHoldsTheTablesAndRestoreNeverLeavesHalfTables) {
  Fill(1, {3, 7}, "0", "1", "--B --------");
  Fill(2, {55}, "", "", "", "5");
  // The backup is made from the tables of s_, not from rows_, so the rows must be committed first.
  ASSERT_TRUE(CommitFilterColumns(s_, rows_, view));
  s_.conditions.ConditionActive[0] = 1;
  // A copy of its own, which later commits do not touch; it is the fallback when the backup cannot
  // be read.
  const FilterTablesCopy opening = CopyFilterTables(s_);
  ASSERT_TRUE(SaveFilterBackup(s_));
  const std::string bytes = ReadFile("andor/Salv.txt");
  // Line 1: the count, then ConditionActive(0) in the next print zone.
  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), " 3             1 ");
  EXPECT_NE(bytes.find(" 56  56  56  56 \r\n"), std::string::npos);
  EXPECT_NE(bytes.find(" 6  6 \r\n"), std::string::npos);
  FilterTablesCopy read;
  ASSERT_TRUE(ReadFilterBackup(bytes, read));
  // Two rows give a count of 3, one past the last.
  EXPECT_EQ(read.FilterColumnCount, 3);
  EXPECT_EQ(read.active, 1);
  // The B at offset 2 of row 1 is level 2 on score 1.
  EXPECT_EQ((*read.levels)(0, 1, 1), 2);
  // Recovery is stored as 2 and accepted as 1, so row 1 has 2 on point 1 and row 2 has 1 on
  // consecutive 5.
  EXPECT_EQ(read.points(1, 1), 2);
  EXPECT_EQ(read.consecutives(2, 5), 1);
  EXPECT_EQ(read.numbers(1, 7), 1);

  // The editor changed the tables; the backup puts them back.
  rows_.Clear();
  ASSERT_TRUE(CommitFilterColumns(s_, rows_, view));
  s_.conditions.ConditionActive[0] = 0;
  // True means the tables came from the backup file; the loop below gets false, when the opening
  // copy was used.
  EXPECT_TRUE(RestoreFilterBackup(s_, opening));
  EXPECT_TRUE(SameFilterTables(CopyFilterTables(s_), opening));

  // A damaged or missing backup: the copy of the opening.
  for (const std::string& damaged : {bytes.substr(0, bytes.size() / 2), std::string()}) {
    // The tables are first changed again to those of the cleared rows, or the comparison at the
    // end would pass without a restore.
    ASSERT_TRUE(CommitFilterColumns(s_, rows_, view));
    WriteFile("andor/Salv.txt", damaged);
    EXPECT_FALSE(ReadFilterBackup(damaged, read));
    EXPECT_FALSE(RestoreFilterBackup(s_, opening));
    EXPECT_TRUE(SameFilterTables(CopyFilterTables(s_), opening));
  }
}
