/*
 * Checks the text format of a pyramid scheme by writing one sample scheme, reading it back and
 * breaking it in controlled ways. The bytes are first pinned line by line; the file tests then go
 * through the writer, the reader, the damage check and the folder list. Those must agree on one
 * notion of a whole file: 330 lines ended by CR LF, each holding a value its place allows. Damage
 * is reported with the values that could be read, and the tests confirm that the damaged file
 * itself stays unchanged.
 */
#include "reduced/pyramid/pyramid_scheme.h"

#include <gtest/gtest.h>

#include "../../system/system_fixture.h"
#include "../../support/file_lines.h"
#include "core/text_file.h"

namespace kvt::testing {
namespace {

// Splits at CR LF and drops the endings, so file line k is element k - 1 of the result. An unended
// tail fails the expectation and is left out, which also shows up in the line count.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
    if (end == std::string::npos) break;
    out.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

PyramidScheme Sample() {
  PyramidScheme p;
  for (int i = 1; i <= kPyramidCells; ++i) {
    p.captions[static_cast<std::size_t>(i)] = "0";
    p.lefts[static_cast<std::size_t>(i)] = 8.47f + 12.35f * static_cast<float>((i - 1) % 9);
  }
  for (int i = 1; i <= 21; ++i) {
    p.states[static_cast<std::size_t>(i + 9)] = i <= 2 ? 2 : 1;
    p.captions[static_cast<std::size_t>(i + 9)] = std::to_string(i);
  }
  // Cell 19 starts a group of nine and would get 8.47 from the loop; a value of its own shows that
  // edges are stored cell by cell.
  p.lefts[19] = 1.97f;
  p.inPlayColour = 255;
  p.labelColours = {1, 2, 3, 4, 5, 6, 7, 8};
  p.shareCaption = " 12";
  p.lineColour = 9;
  p.quotaLabelColour = 10;
  p.totalColour = 16777215;
  for (int n = 1; n <= 21; ++n) p.marks[static_cast<std::size_t>(n - 1)] = n <= 2 ? 2 : 1;
  p.tableIndex = 3;
  p.gameNameColour = 11;
  p.topTextColour = 12;
  p.topText = "Sistema della ricevitoria";
  p.advertColour = 13;
  // The comma, the accented letter, the leading blanks and the empty text each exercise a
  // different part of writing and reading text lines.
  p.adverts = {"Bar Sport, via Roma 1", "  Caff\xc3\xa8 e giornali", ""};
  return p;
}

class PyramidSchemeFileTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    std::filesystem::create_directories(File("piramide"));
  }
  std::filesystem::path Scheme(const std::string& name) { return s_.Path(PyramidSchemePath(name)); }
};

TEST(PyramidSchemeBytesTest, LayoutLineByLine) {
  // An empty shape: two zeros, 81 zero states, and always 330 lines.
  PyramidScheme empty;
  const auto e = Lines(PyramidSchemeBytes(empty));
  ASSERT_EQ(e.size(), 330u);
  EXPECT_EQ(e[0], " 0  0 ");
  for (int i = 3; i <= 83; ++i) EXPECT_EQ(e[static_cast<std::size_t>(i - 1)], " 0 ") << i;

  const std::string bytes = PyramidSchemeBytes(Sample());
  const auto l = Lines(bytes);
  ASSERT_EQ(l.size(), 330u);
  EXPECT_EQ(l[0], " 21  2 ");
  EXPECT_EQ(l[1], " 255");
  EXPECT_EQ(l[11], " 2 ");    // cell 10, fixed
  EXPECT_EQ(l[92], "1");      // caption of cell 10
  EXPECT_EQ(l[164], " 8.47");  // left edge of cell 1, single precision
  EXPECT_EQ(l[182], " 1.97");  // cell 19
  for (int i = 246; i <= 250; ++i) EXPECT_EQ(l[static_cast<std::size_t>(i - 1)], l[244]) << i;
  EXPECT_EQ(l[250], " 1");
  EXPECT_EQ(l[258], " 12");  // the share caption as shown
  EXPECT_EQ(l[261], " 16777215");
  EXPECT_EQ(l[262], " 2 ");  // mark of number 1
  for (int i = 318; i <= 322; ++i) EXPECT_EQ(l[static_cast<std::size_t>(i - 1)], " 0 ") << i;
  EXPECT_EQ(l[322], " 3");
  EXPECT_EQ(l[325], "Sistema della ricevitoria");
  EXPECT_EQ(l[327], "Bar Sport, via Roma 1");
  // Windows-1252 on disk.
  EXPECT_EQ(l[328], std::string("  Caff\xe8 e giornali"));
}

TEST_F(PyramidSchemeFileTest, RoundTripRestoresEveryValue) {
  const PyramidScheme written = Sample();
  ASSERT_EQ(WritePyramidSchemeFile(Scheme("mio"), written), WriteResult::Ok);
  PyramidScheme back;
  // Filled with a wrong value, so that cells which are 0 in the file must really be reset by the
  // read.
  back.states.fill(1);  // emptied by the read
  const PyramidSchemeRead r = ReadPyramidSchemeFile(Scheme("mio"), back);
  EXPECT_TRUE(r.opened);
  EXPECT_EQ(r.linesRead, 330);
  EXPECT_EQ(back.states, written.states);
  EXPECT_EQ(back.captions, written.captions);
  // Left edges travel as seven significant digits.
  for (int i = 1; i <= kPyramidCells; ++i)
    EXPECT_NEAR(back.lefts[static_cast<std::size_t>(i)], written.lefts[static_cast<std::size_t>(i)], 1e-4) << i;
  EXPECT_EQ(back.inPlayColour, 255);
  EXPECT_EQ(back.labelColours, written.labelColours);
  EXPECT_EQ(r.shareCount, 12);
  EXPECT_EQ(back.marks, written.marks);
  EXPECT_EQ(r.tableIndex, 3);
  EXPECT_EQ(back.totalColour, 16777215);
  EXPECT_EQ(back.topText, written.topText);
  EXPECT_EQ(back.adverts[0], "Bar Sport, via Roma 1");  // the comma keeps the text whole
  EXPECT_EQ(back.adverts[1], "Caff\xc3\xa8 e giornali");  // leading blanks dropped
  EXPECT_EQ(ReadPyramidSchemeCounts(Scheme("mio")), std::make_pair(21, 2));
}

// A share count outside 1 to 1000 reads as 1, and the scheme is damage:
// the window never writes one.
TEST_F(PyramidSchemeFileTest, ShareCountOutsideItsRangeReadsAsOne) {
  const std::pair<const char*, int> cases[] = {{"1000", 1000}, {" 1001", 1}, {" 0", 1},      {"-5", 1},
                                               {"abc", 1},     {" 7", 7},    {" 99999", 1}};
  for (const auto& [line, expected] : cases) {
    PyramidScheme p = Sample();
    p.shareCaption = line;
    ASSERT_EQ(WritePyramidSchemeFile(Scheme("q"), p), WriteResult::Ok);
    PyramidScheme back;
    const PyramidSchemeRead r = ReadPyramidSchemeFile(Scheme("q"), back);
    EXPECT_EQ(r.shareCount, expected) << line;
    // Treating an expected 1 as damage works because each row expecting 1 has a refused text. A
    // row with a valid count of 1 would need its own damage flag.
    EXPECT_EQ(r.damaged, expected == 1) << line;
  }
}

// The rule by which a scheme reads whole: every form of damage the reader
// and the list meet is told, in words, and the file is left as it was.
TEST_F(PyramidSchemeFileTest, EveryDamagedFormIsToldByTheOneRule) {
  const std::string whole = PyramidSchemeBytes(Sample());
  const std::vector<std::string> lines = Lines(whole);
  std::vector<std::string> longer = lines;
  longer.push_back("0");
  struct Case {
    const char* what;
    std::string bytes;
    const char* damage;
  };
  const Case cases[] = {
      {"cut to 40 %", whole.substr(0, whole.size() * 4 / 10), "173 righe invece di 330"},
      {"three lines", JoinCrLfLines({lines[0], lines[1], lines[2]}), "3 righe invece di 330"},
      {"a line missing", WithoutLine(lines, 100), "329 righe invece di 330"},
      {"a line more", JoinCrLfLines(longer), "331 righe invece di 330"},
      {"the last line not ended", whole.substr(0, whole.size() - 1), "l'ultima riga è interrotta"},
      {"garbage line 2", WithLine(lines, 2, "x 7 ?? zz"), "la riga 2 non è un colore: \"x 7 ?? zz\""},
      {"garbage line 3", WithLine(lines, 3, "x 7 ?? zz"), "la riga 3 non è lo stato di una casella: \"x 7 ?? zz\""},
      {"garbage line 170", WithLine(lines, 170, "x 7 ?? zz"),
       "la riga 170 non è una posizione nella finestra: \"x 7 ?? zz\""},
      {"share count 99999", WithLine(lines, 259, " 99999"), "la riga 259 non è un numero di quote da 1 a 1000: \" 99999\""},
      {"counts that disagree", WithLine(lines, 1, " 22  2 "), "la riga 1 non conta le caselle dello schema: \" 22  2 \""},
      {"a mark out of bounds", WithLine(lines, 263, " 7 "), "la riga 263 non è il segno di un numero: \" 7 \""},
      {"a table index below 0", WithLine(lines, 323, "-1"), "la riga 323 non è la scelta di un ridotto: \"-1\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(Scheme("guasto"), c.bytes);
    EXPECT_EQ(PyramidSchemeDamage(Scheme("guasto")), c.damage);
    PyramidScheme back = Sample();
    const PyramidSchemeRead r = ReadPyramidSchemeFile(Scheme("guasto"), back);
    EXPECT_TRUE(r.damaged);
    EXPECT_EQ(r.damage, c.damage);
    EXPECT_EQ(Read(Scheme("guasto")), c.bytes);
    const auto listed = ListPyramidSchemes(s_);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_FALSE(listed[0].whole);
    EXPECT_EQ(listed[0].cells, 0);
  }
  // The same path with sound bytes must report no damage, so no verdict may be kept from the
  // earlier cases.
  Write(Scheme("guasto"), whole);
  EXPECT_EQ(PyramidSchemeDamage(Scheme("guasto")), "");
  EXPECT_TRUE(ListPyramidSchemes(s_)[0].whole);
  EXPECT_EQ(PyramidSchemeDamage(Scheme("assente")), "");  // no file: nothing to tell
}

TEST_F(PyramidSchemeFileTest, ShortFileLeavesTheRestAsItWas) {
  const std::string whole = PyramidSchemeBytes(Sample());
  std::size_t at = 0;
  for (int k = 0; k < 100; ++k) at = whole.find("\r\n", at) + 2;
  Write(Scheme("cut"), whole.substr(0, at));
  PyramidScheme back;
  back.lefts.fill(5.5f);
  back.topText = "prima";
  back.adverts = {"a", "b", "c"};
  back.tableIndex = 7;
  const PyramidSchemeRead r = ReadPyramidSchemeFile(Scheme("cut"), back);
  EXPECT_EQ(r.linesRead, 100);
  EXPECT_EQ(back.states, Sample().states);
  EXPECT_EQ(back.captions[17], "8");  // line 100, the last one there
  EXPECT_EQ(back.captions[18], "");   // never read
  EXPECT_EQ(back.lefts[1], 5.5f);
  EXPECT_EQ(back.topText, "prima");
  EXPECT_EQ(back.adverts[2], "c");
  EXPECT_EQ(back.tableIndex, 7);
  // Both results stay empty rather than taking a default, so a caller can tell a line that was not
  // reached from a count read as 1.
  EXPECT_FALSE(r.shareCount);
  EXPECT_FALSE(r.tableIndex);

  // Missing, empty or damaged: nothing read, no crash.
  PyramidScheme none = Sample();
  EXPECT_FALSE(ReadPyramidSchemeFile(Scheme("assente"), none).opened);
  EXPECT_EQ(none.captions, Sample().captions);
  // The explicit length is needed because the text contains a zero byte, at which a plain C string
  // would end.
  Write(Scheme("rotto"), std::string("\xff\x00garbage\n-9999999999\n", 23));
  EXPECT_NO_FATAL_FAILURE(ReadPyramidSchemeFile(Scheme("rotto"), none));
  EXPECT_FALSE(ReadPyramidSchemeCounts(Scheme("rotto")));
}

TEST_F(PyramidSchemeFileTest, ImpossibleStatesAndEdgesAreDamage) {
  // Line 3 is cell 1's state, line 165 its left edge.
  const std::pair<int, const char*> cases[] = {
      {3, " 7"}, {3, "-1"}, {3, " 1.5"}, {165, " 1e300"}, {165, "-3"}, {165, " 250"}};
  // The states are outside 0, 1 and 2 or not whole; the edges are far too large, negative, or
  // beyond what the reader accepts for a position.
  for (const auto& [line, text] : cases) {
    std::vector<std::string> lines = Lines(PyramidSchemeBytes(Sample()));
    lines[static_cast<std::size_t>(line - 1)] = text;
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    Write(Scheme("guasto"), bytes);
    PyramidScheme back = Sample();
    EXPECT_TRUE(ReadPyramidSchemeFile(Scheme("guasto"), back).damaged) << line << ": " << text;
    EXPECT_EQ(Read(Scheme("guasto")), bytes);
  }
  PyramidScheme back;
  // The unchanged sample reads as undamaged, so the failures above come from the one replaced
  // line.
  ASSERT_EQ(WritePyramidSchemeFile(Scheme("sano"), Sample()), WriteResult::Ok);
  EXPECT_FALSE(ReadPyramidSchemeFile(Scheme("sano"), back).damaged);

  // A count beyond every whole number in the list's line 1.
  Write(Scheme("enorme"), " 6.66667e+25  2 \r\n");
  EXPECT_FALSE(ReadPyramidSchemeCounts(Scheme("enorme")));
}

// The extension matches in either case and names are listed in lower case, so Mio.PSC appears as
// mio. The empty file and the .txt file are left out, while a damaged scheme stays listed with a
// count of 0, although its first line says 5.
TEST_F(PyramidSchemeFileTest, ListAndDefaultNames) {
  EXPECT_TRUE(ListPyramidSchemes(s_).empty());
  ASSERT_EQ(WritePyramidSchemeFile(File("piramide/Mio.PSC"), Sample()), WriteResult::Ok);
  Write(File("piramide/abc.psc"), " 5  0 \r\n");  // its first line alone: damaged
  Write(File("piramide/vuoto.psc"), "");
  Write(File("piramide/note.txt"), " 1  1 \r\n");
  const auto list = ListPyramidSchemes(s_);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "abc");
  EXPECT_FALSE(list[0].whole);
  EXPECT_EQ(list[0].cells, 0);
  EXPECT_EQ(list[1].name, "mio");
  EXPECT_TRUE(list[1].whole);
  EXPECT_EQ(list[1].cells, 21);
  EXPECT_EQ(list[1].fixed, 2);

  Write(File("piramide/kvt0.psc"), " 0  0 \r\n");
  Write(File("piramide/kvt1.psc"), " 0  0 \r\n");
  Write(File("piramide/kvt3.psc"), " 0  0 \r\n");
  // With kvt0, kvt1 and kvt3 present, the first gap is taken, not the number after the highest.
  // One-line files are enough to occupy their names.
  EXPECT_EQ(NewPyramidSchemeName(s_), "kvt2");
}

}  // namespace
}  // namespace kvt::testing
