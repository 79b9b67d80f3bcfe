/*
 * Checks the text block that holds the filter quadri, written by WriteFilterQuadri and read back
 * by ReadFilterQuadri through an ItemReader. The block has two lines of flags and limits, then 20
 * lines of five numbers, then a count for each of the 20 quadri, followed by two lines for each
 * filter column counted. The writer reports failure by returning false, while the reader throws
 * DamagedFile; the file versions of both are tried last.
 */
#include "system/quadri_block.h"

#include "system_fixture.h"

namespace kvt::testing {
namespace {

using QuadriBlockTest = SystemTest;

TEST_F(QuadriBlockTest, EmptyQuadriAre42Lines) {
  std::string out;
  ASSERT_TRUE(WriteFilterQuadri(out, s_.filters));
  auto lines = Lines(out);
  // 2 + 20 + 20 = 42 lines. A zero takes three characters, so the first line holds 20 numbers and
  // the second 21.
  ASSERT_EQ(lines.size(), 42u);
  EXPECT_EQ(lines[0].size(), 20u * 3);
  EXPECT_EQ(lines[1].size(), 21u * 3);
  EXPECT_EQ(lines[2], " 0  0  0  0  0 ");
  EXPECT_EQ(lines[41], " 0 ");
}

TEST_F(QuadriBlockTest, FilterColumnsWriteRowAndPointsLinesAndReadBack) {
  FiltersState& f = s_.filters;
  f.QuadroActive[2] = 1;
  f.QuadriOrToGuess[0] = 3;
  f.QuadroLogic[2] = 1;
  f.QuadroAcceptedMin[2] = 1;
  f.QuadroHitsMax[2] = -4;
  // The count and the rows of the table go together: three filter columns need rows 1 to 3. The
  // third is left without numbers on purpose.
  f.QuadroColumnCount[2] = 3;
  f.QuadroColumns[2].Redim(1, 3, 1, 55);
  for (int n : {3, 17, 22}) f.QuadroColumns[2](1, n) = 1;
  for (int n : {5, 40}) f.QuadroColumns[2](2, n) = 1;
  f.QuadroColumns[2](1, 30) = 7;  // only the value 1 counts as a member
  f.QuadroPoints(2, 1, 0) = f.QuadroPoints(2, 1, 3) = f.QuadroPoints(2, 1, 4) =
      f.QuadroPoints(2, 1, 5) = 1;
  std::string out;
  ASSERT_TRUE(WriteFilterQuadri(out, f));
  auto lines = Lines(out);
  // Three filter columns add two lines each, 6 in all, right after the count of quadro 2 at index
  // 23.
  ASSERT_EQ(lines.size(), 42u + 6);
  EXPECT_EQ(lines[3], " 1  1  0  0 -4 ");
  EXPECT_EQ(lines[23], " 3 ");
  // The numbers of the row are listed in rising order and closed by a 0. Number 30 is missing
  // because its cell holds 7.
  EXPECT_EQ(lines[24], " 3  17  22  0 ");
  EXPECT_EQ(lines[25], " 1  0  0  1  1  1 ");
  EXPECT_EQ(lines[26], " 5  40  0 ");
  EXPECT_EQ(lines[28], " 0 ");  // a filter column with no number

  FiltersState g;
  g.QuadroColumns[5].Redim(1, 2, 1, 55);  // count 0 in the block: left as it was
  g.QuadroColumns[5](2, 9) = 1;
  ItemReader in(out);
  ReadFilterQuadri(in, g);
  // Nothing may be left over: the reader has to use up exactly what the writer produced.
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(g.QuadroColumnCount[2], 3);
  EXPECT_EQ(g.QuadroColumns[2](1, 17), 1);
  // The 7 was never written, so the cell comes back as 0 and not as it was.
  EXPECT_EQ(g.QuadroColumns[2](1, 30), 0);
  EXPECT_EQ(g.QuadroColumns[2](2, 40), 1);
  EXPECT_EQ(g.QuadroColumns[2](3, 1), 0);
  EXPECT_EQ(g.QuadroPoints(2, 1, 5), 1);
  EXPECT_EQ(g.QuadroHitsMax[2], -4);
  EXPECT_EQ(g.QuadriOrToGuess[0], 3);
  EXPECT_EQ(g.QuadroColumns[5](2, 9), 1);
}

TEST_F(QuadriBlockTest, MoreThanAThousandFilterColumnsIsRefused) {
  s_.filters.QuadroColumnCount[1] = 1001;
  s_.filters.QuadroColumns[1].Redim(1, 1001, 1, 55);
  std::string out;
  EXPECT_FALSE(WriteFilterQuadri(out, s_.filters));
}

TEST_F(QuadriBlockTest, BadBlocksAreDamage) {
  std::string good;
  ASSERT_TRUE(WriteFilterQuadri(good, s_.filters));
  // Each empty count line is 5 bytes with its line end, so this cuts off all 20 and keeps the
  // first 22 lines. A case then adds its own entry for quadro 1 and the 19 zero counts for quadri
  // 2 to 20.
  std::string head = good.substr(0, good.size() - 20 * 5);  // Q1 to Q3
  std::string zeros;
  for (int q = 2; q <= 20; ++q) zeros += " 0 \r\n";
  // Each block is spoiled in one way. The last case puts 99999, above the 16-bit maximum of 32767,
  // into the first line of five numbers.
  struct Case {
    const char* name;
    std::string block;
  } cases[] = {
      {"ends early", good.substr(0, good.size() - 5)},
      {"number 56 in a row", head + " 1 \r\n 56  0 \r\n 0  0  0  0  0  0 \r\n" + zeros},
      {"1,001 filter columns", head + " 1001 \r\n" + zeros},
      {"negative count", head + "-1 \r\n" + zeros},
      {"points value 256", head + " 1 \r\n 5  0 \r\n 256  0  0  0  0  0 \r\n" + zeros},
      {"16-bit overflow", std::string(good).replace(good.find("\r\n", good.find("\r\n") + 2) + 2,
                                                    3, " 1  99999 ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FiltersState g;
    ItemReader in(c.block);
    EXPECT_THROW(ReadFilterQuadri(in, g), DamagedFile);
  }
  // The well-formed block built the same way reads.
  FiltersState g;
  std::string fine = head + " 1 \r\n 5  0 \r\n 1  0  0  0  0  0 \r\n" + zeros;
  ItemReader in(fine);
  EXPECT_NO_THROW(ReadFilterQuadri(in, g));
  // The row line names 5 before its closing 0, which sets cell (1, 5).
  EXPECT_EQ(g.QuadroColumns[1](1, 5), 1);
}

TEST_F(QuadriBlockTest, TheEditorsBackupFile) {
  s_.filters.QuadroActive[20] = 1;
  const auto path = File("AndOr.txt");
  ASSERT_TRUE(WriteFilterQuadriFile(path, s_.filters));
  FiltersState g;
  ASSERT_TRUE(ReadFilterQuadriFile(path, g));
  EXPECT_EQ(g.QuadroActive[20], 1);
  // A file that is not there gives false, not an exception.
  EXPECT_FALSE(ReadFilterQuadriFile(File("missing.txt"), g));
}

}  // namespace
}  // namespace kvt::testing
