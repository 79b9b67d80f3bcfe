// Scheme files andor\<name>.sck: the layout written, what reading one back
// gives to the crossword and the pool, the values a reader mends or refuses,
// the default names and the list of the open dialog.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../support/file_bytes.h"
#include "../support/file_lines.h"
#include "../support/temp_home.h"
#include "core/program_state.h"
#include "core/user_files.h"
#include "crossword/crossword_editor.h"
#include "crossword/crossword_schemes.h"
#include "crossword_fixture.h"

namespace kvt {
namespace {

using testing::FillCrossword;
using testing::ReadBytes;
using testing::WriteBytes;
using testing::JoinCrLfLines;
using testing::SplitCrLfLines;
using testing::WithLine;
using testing::WithoutLine;

int FieldCount(const std::string& line) {
  std::istringstream in(line);
  int n = 0;
  for (std::string f; in >> f;) ++n;
  return n;
}

std::string Field(const std::string& line, int index) {
  std::istringstream in(line);
  std::string f;
  for (int i = 0; i <= index; ++i) in >> f;
  return f;
}

class CrosswordSchemes : public ::testing::Test {
 protected:
  testing::TempHome home;
  ProgramState s;
  CrosswordState& cw = s.crossword;
  CrosswordEditor editor{s};

  void SetUp() override {
    s.home = home.path();
    std::filesystem::create_directories(home / "andor");
  }
  // A 5 x 5 scheme with every kind of cell and setting in use.
  void MakeScheme() {
    FillCrossword(cw, 5, 5, [](int r, int c) { return r == 1 && c == 2 ? 200 : r == 3 && c == 0 ? 107 : -1; });
    for (int k = 1; k <= 5; ++k) cw.CrosswordGuarantees[k] = k;
    for (int k = 1; k <= 84; ++k) cw.CrosswordAdvancedTable[k] = static_cast<Byte>(k % 7);
    cw.CrosswordMode = 3;
    cw.CrosswordMainDiagonals = 1;
    cw.CrosswordRemoveDuplicates = 1;
    s.system.QuotaCount = 12;
    for (int n = 1; n <= 55; ++n) editor.PoolCells(PoolRowOf(n), PoolColOf(n)) = static_cast<Byte>(n % 3);
  }
  std::string Written() { return ReadBytes(home / "andor/alfa.sck"); }
  // The saved scheme with field `index` (counted from 0 over the whole file)
  // replaced, or the file cut after `keepLines` lines.
  // The lines keep the writer's layout.
  std::string WithField(std::size_t index, const std::string& value) {
    std::string out;
    std::size_t at = 0;
    for (const std::string& line : SplitCrLfLines(Written())) {
      std::istringstream in(line);
      for (std::string f; in >> f; ++at) out += " " + (at == index ? value : f) + " ";
      out += "\r\n";
    }
    EXPECT_GT(at, index);
    return out;
  }
};

TEST_F(CrosswordSchemes, ASavedSchemeHasItsLayoutAndReadsBackWhole) {
  MakeScheme();
  ASSERT_TRUE(editor.WriteScheme("alfa", {5, 10, 0}, 12));
  const std::vector<std::string> lines = SplitCrLfLines(Written());
  ASSERT_EQ(lines.size(), 67u);
  EXPECT_EQ(lines[0], " 5  5 ");
  EXPECT_EQ(lines[1], " 1  2  3  4  5 ");
  EXPECT_EQ(FieldCount(lines[2]), 26);
  // Column by column: the black cell (1, 2) is the 12th field, the mode last.
  EXPECT_EQ(lines[2].substr(0, 22), " 1  6  11  107  21  2 ");
  EXPECT_EQ(Field(lines[2], 11), "200");
  EXPECT_EQ(Field(lines[2], 25), "3");
  EXPECT_EQ(FieldCount(lines[3]), 80);
  EXPECT_EQ(lines[4], " 1  0 ");
  EXPECT_EQ(lines[5], " 1 ");
  EXPECT_EQ(lines[6], " 12 ");
  EXPECT_EQ(lines[7], " 1 ");   // the state of 1
  EXPECT_EQ(lines[56], " 2 ");  // the state of 50
  EXPECT_EQ(lines[57], " 5  10  0 ");
  EXPECT_EQ(lines[58], " 12 ");
  for (std::size_t i = 59; i < 67; ++i) EXPECT_EQ(lines[i], "0");

  const CrosswordState saved = cw;
  const PoolGrid savedPool = editor.PoolCells;
  // Memory changed everywhere before reading back.
  FillCrossword(cw, 7, 9, [](int, int) { return 0; });
  cw.CrosswordAdvancedTable.Fill(6);
  editor.PoolCells.Fill(0);
  editor.PoolCells(5, 2) = 2;  // 53
  const SchemeRead read = ReadSchemeFile(home / "andor/alfa.sck");
  ASSERT_TRUE(read.complete());
  EXPECT_EQ(read.scheme.sliders, (std::array<int, 3>{5, 10, 0}));
  editor.ApplyScheme(read.scheme);
  EXPECT_EQ(cw.CrosswordRows, 5);
  EXPECT_EQ(editor.SizeColumns, 5);
  EXPECT_EQ(cw.CrosswordGrid, saved.CrosswordGrid);
  EXPECT_EQ(cw.CrosswordGuarantees[5], 5);
  EXPECT_EQ(cw.CrosswordMode, 3);
  EXPECT_EQ(cw.CrosswordMainDiagonals, 1);
  EXPECT_EQ(cw.CrosswordSecondaryDiagonals, 0);
  EXPECT_EQ(cw.CrosswordRemoveDuplicates, 1);
  EXPECT_EQ(s.system.QuotaCount, 12);
  EXPECT_EQ(cw.CrosswordChanged, 1);
  for (int k = 1; k <= 80; ++k) EXPECT_EQ(cw.CrosswordAdvancedTable[k], saved.CrosswordAdvancedTable[k]) << k;
  // Lines of length 25 and the numbers 51..55 are not in the file.
  for (int k = 81; k <= 84; ++k) EXPECT_EQ(cw.CrosswordAdvancedTable[k], 6) << k;
  for (int n = 1; n <= 50; ++n)
    EXPECT_EQ(editor.PoolCells(PoolRowOf(n), PoolColOf(n)), savedPool(PoolRowOf(n), PoolColOf(n))) << n;
  EXPECT_EQ(editor.PoolCells(5, 0), 0);
  EXPECT_EQ(editor.PoolCells(5, 2), 2);
  EXPECT_EQ(editor.PoolFixedCount, CountFixedInPool(editor.PoolCells));
}

TEST_F(CrosswordSchemes, StoredValuesAreMendedOrRefusedAsTheReaderSays) {
  MakeScheme();
  ASSERT_TRUE(editor.WriteScheme("alfa", {5, 10, 0}, 12));
  // Field indexes: 0..1 size, 2..6 guarantees, 7..31 cells, 32 mode, 33..112
  // Avanzata, 113..115 flags, 116 QuotaCount, 117..166 pool, 167..169
  // sliders, 170 shares.
  struct Case {
    std::size_t field;
    const char* value;
    bool loads;
  };
  const Case cases[] = {
      {32, "0", true},    {32, "4", false},   {0, "26", false},  {0, "4", false},   {2, "7", false},
      {7, "77", false},   {7, "-1", false},   {7, "156", false}, {7, "255", true},  {33, "7", false},
      {113, "2", false},  {116, "0", true},   {117, "-1", false}, {117, "200", true}, {167, "-3", false},
      {167, "56", true},  {170, "0", true},   {170, "1001", true}, {170, "99999999999", false},
  };
  for (const Case& c : cases) {
    const SchemeRead read = ParseSchemeFile(WithField(c.field, c.value));
    EXPECT_EQ(read.complete(), c.loads) << c.field << " = " << c.value;
  }
  EXPECT_EQ(ParseSchemeFile(WithField(32, "0")).scheme.mode, 0);
  CrosswordScheme mended = ParseSchemeFile(WithField(170, "1001")).scheme;
  EXPECT_EQ(mended.shares, 1);
  EXPECT_EQ(ParseSchemeFile(WithField(170, "0")).scheme.shares, 1);
  EXPECT_EQ(ParseSchemeFile(WithField(117, "200")).scheme.pool[0], 0);
  EXPECT_EQ(ParseSchemeFile(WithField(117, "3")).scheme.pool[0], 0);
  EXPECT_EQ(ParseSchemeFile(WithField(167, "56")).scheme.sliders[0], 56);  // leaves the slider
  // Mode 0 opens as Globale.
  editor.ApplyScheme(ParseSchemeFile(WithField(32, "0")).scheme);
  EXPECT_EQ(cw.CrosswordMode, 1);
  // QuotaCount 0 on line 7 gives way to the shares of line 59.
  editor.ApplyScheme(ParseSchemeFile(WithField(116, "0")).scheme);
  EXPECT_EQ(s.system.QuotaCount, 12);

  // Cut after line 4: no diagonal flags. Without the eight "0" lines: whole.
  const std::vector<std::string> lines = SplitCrLfLines(Written());
  std::string four;
  std::string fiftyNine;
  for (std::size_t i = 0; i < 59; ++i) (i < 4 ? four : fiftyNine) += lines[i] + "\r\n";
  EXPECT_EQ(ParseSchemeFile(four).reached, SchemeStage::Advanced);
  EXPECT_TRUE(ParseSchemeFile(four + fiftyNine).complete());
  EXPECT_FALSE(ParseSchemeFile(four + fiftyNine.substr(0, fiftyNine.size() - 6)).complete());
  EXPECT_EQ(ParseSchemeFile("").reached, SchemeStage::Nothing);
}

// The rule by which a scheme reads whole: a scheme cut, short, missing a
// line or holding a line of garbage is damage, told in words; the list
// shows it damaged, with no size; the file stays as it was.
TEST_F(CrosswordSchemes, EveryDamagedFormIsToldByTheOneRule) {
  MakeScheme();
  ASSERT_TRUE(editor.WriteScheme("alfa", {5, 10, 0}, 12));
  const std::string whole = Written();
  const std::vector<std::string> lines = SplitCrLfLines(whole);
  std::vector<std::string> longer = lines;
  longer.push_back("0");
  struct Case {
    const char* what;
    std::string bytes;
    const char* damage;
  };
  const Case cases[] = {
      {"cut to 40 %", whole.substr(0, whole.size() * 4 / 10), "l'ultima riga è interrotta"},
      {"three lines", JoinCrLfLines({lines[0], lines[1], lines[2]}), "3 righe invece di 67"},
      {"a pool line missing", WithoutLine(lines, 20) /* the state of number 13 */, "la riga 57 ha 3 valori invece di 1"},
      {"a line more", JoinCrLfLines(longer), "68 righe invece di 67"},
      {"garbage line 6", WithLine(lines, 6, "x 7 ?? zz"), "la riga 6 non è fatta di numeri: \"x 7 ?? zz\""},
      {"garbage line 62", WithLine(lines, 62, "x 7 ?? zz"), "la riga 62 non è fatta di numeri: \"x 7 ?? zz\""},
      {"cut inside the shares", JoinCrLfLines({lines.begin(), lines.begin() + 58}) + " 1", "l'ultima riga è interrotta"},
      {"a mode out of bounds", WithField(32, "4"), "un valore è fuori dai suoi limiti"},
      {"a size out of bounds", WithLine(lines, 1, " 4  5 "), "la riga 1 non dà la misura di uno schema: \" 4  5 \""},
      {"saved as UTF-16LE", testing::TwoByteForm(whole), kTwoByteText},
      {"a NUL in a line", WithLine(lines, 6, std::string(" 0 \0 1 ", 7)), "non è un testo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(home / "andor/alfa.sck", c.bytes);
    EXPECT_EQ(CrosswordSchemeDamage(c.bytes), c.damage);
    const SchemeRead read = ReadSchemeFile(home / "andor/alfa.sck");
    EXPECT_FALSE(read.complete());
    const std::vector<ListedScheme> listed = ListSchemes(home.path());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_FALSE(listed[0].whole);
    EXPECT_EQ(listed[0].rows, 0);
    EXPECT_EQ(ReadBytes(home / "andor/alfa.sck"), c.bytes);
  }
  EXPECT_EQ(CrosswordSchemeDamage(whole), "");
}

TEST_F(CrosswordSchemes, ARunOfFourFixedNumbersIsRefused) {
  // Four fixed numbers in row 0: one black cell between them makes two runs.
  for (bool split : {false, true}) {
    FillCrossword(cw, 5, 9, [split](int r, int c) {
      if (r != 0) return -1;
      if (split && c == 4) return 200;
      return c == 0 || c == 2 || c == 6 || c == 8 ? 101 + c : -1;
    });
    ASSERT_TRUE(editor.WriteScheme("alfa", {0, 0, 0}, 1));
    EXPECT_EQ(ReadSchemeFile(home / "andor/alfa.sck").complete(), split) << split;
  }
}

TEST_F(CrosswordSchemes, NewNamesTakeTheFirstFreeNumber) {
  for (const char* f : {"kvt0.sck", "KVT1.sck", "kvt3.sck"}) WriteBytes(home / "andor" / f, "x");
  EXPECT_EQ(editor.PickNewSchemeName(), "kvt2");
  cw.CrosswordName = "kvt2";
  EXPECT_EQ(editor.SchemeCaption(), "Nome Sistema   = kvt2.sck");
}

TEST_F(CrosswordSchemes, TheListHoldsTheSchemesOfAnyLetterCaseWithTheirSizes) {
  EXPECT_TRUE(ListSchemes(home.path()).empty());
  FillCrossword(cw, 15, 20);
  ASSERT_TRUE(editor.WriteScheme("alfa", {0, 0, 0}, 1));
  FillCrossword(cw, 6, 5);
  ASSERT_TRUE(editor.WriteScheme("Beta", {0, 0, 0}, 1));
  std::filesystem::rename(home / "andor/Beta.sck", home / "andor/Beta.SCK");
  WriteBytes(home / "andor/note.txt", " 5  5 ");
  WriteBytes(home / "andor/vuoto.sck", "");
  const std::vector<ListedScheme> listed = ListSchemes(home.path());
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].name, "alfa");
  EXPECT_EQ(listed[0].rows, 15);
  EXPECT_EQ(listed[0].cols, 20);
  EXPECT_EQ(listed[1].name, "beta");
  EXPECT_EQ(listed[1].fileName, "Beta.SCK");
  EXPECT_EQ(listed[1].rows, 6);
  // "beta" reads the file of any letter case.
  EXPECT_TRUE(ReadSchemeFile(SchemeFilePath(home.path(), "beta")).complete());
}

}  // namespace
}  // namespace kvt
