/*
 * Exercises how text files are opened, split into items and lines, counted and written back. Most
 * tests feed TextReader a string in memory and take items in order, since each read moves the
 * reader on; the others write a real file in a temporary folder and compare what comes back. Text
 * is UTF-8 in memory and Windows-1252 on disk, and the round trips check both directions.
 */
#include "core/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>

#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/settings_files.h"
#include "archive/line_source.h"
#include "../support/pipe_watchdog.h"
#include "../support/temp_home.h"

namespace kvt {
namespace {

// What stands where a file is read decides the answer, and no reader waits:
// a named pipe with no writer would hold a plain open for ever.
TEST(TextFile, OnlyARegularFileIsReadAndNothingElseMakesTheReaderWait) {
  testing::TempHome home;
  const std::filesystem::path pipe = home / "quadri.csv", folder = home / "cartella", file = home / "file.txt";
  ASSERT_TRUE(testing::MakePipe(pipe));
  std::filesystem::create_directories(folder);
  std::ofstream(file, std::ios::binary) << "12345";
  // Set up before the first read, so that a reader held on the pipe shows up in Stop() at the end.
  testing::PipeWatchdog watchdog({pipe});
  struct Case {
    std::filesystem::path path;
    std::uintmax_t bound;
    FileReadStatus status;
    const char* words;
  } cases[] = {
      {file, 5, FileReadStatus::Ok, ""},
      {file, 4, FileReadStatus::TooLarge, ""},
      {home / "manca.txt", 100, FileReadStatus::Missing, ""},
      {folder, 100, FileReadStatus::Folder, "una cartella"},
      {pipe, 100, FileReadStatus::NotAFile, "una pipe o un dispositivo"},
      {"/dev/zero", 100, FileReadStatus::NotAFile, "una pipe o un dispositivo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    // The preset text shows that a refused read leaves the caller's string alone. The bound is
    // inclusive: five bytes pass with bound 5 and are too large with bound 4.
    std::string bytes = "prima";
    EXPECT_EQ(ReadRegularFile(c.path, bytes, c.bound), c.status);
    EXPECT_EQ(bytes, c.status == FileReadStatus::Ok ? "12345" : "prima");
    // The probe is given no bound, so the file that is too large for the read is Ok here.
    EXPECT_EQ(ProbeFileToRead(c.path), c.status == FileReadStatus::TooLarge ? FileReadStatus::Ok : c.status);
    EXPECT_EQ(NotAFileWords(c.status), c.words);
    // The line reader of the archives refuses the same.
    EXPECT_EQ(LineSource(c.path).IsOpen(), c.status == FileReadStatus::Ok || c.status == FileReadStatus::TooLarge);
  }
  std::string bytes;
  EXPECT_FALSE(ReadFileBytes(pipe, bytes));
  EXPECT_FALSE(watchdog.Stop()) << "a reader waited on the pipe";
}

TEST(TextFile, NumberFormMatchesTheSystemsFiles) {
  TextWriter w;
  // Each number takes a sign place, its digits and a closing blank: 0 gives " 0 " and -3 gives "-3
  // ". StrReal below has no closing blank and drops the zero before the point.
  w.Number(0).Number(12).Number(-3);
  EXPECT_EQ(w.Bytes(), " 0  12 -3 ");
  struct Case { double v; const char* str; } cases[] = {
      {0.5, " .5"}, {-0.25, "-.25"}, {1.5, " 1.5"}, {10, " 10"}, {-7, "-7"}};
  for (auto c : cases) EXPECT_EQ(StrReal(c.v), c.str) << c.v;
}

TEST(TextFile, ValReadsLikeTheProgramExpects) {
  // Blanks are skipped even between digits, so " 4 5" is 45; reading stops at the first character
  // that cannot belong to a number, and a text with no number is 0.
  struct Case { const char* text; double v; } cases[] = {
      {"  12 ", 12}, {"-3", -3}, {"1.25abc", 1.25}, {"abc", 0}, {"", 0}, {" 4 5", 45}, {"2e3", 2000}};
  for (auto c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.v) << c.text;
}

TEST(TextFile, ReadsItemsAcrossBlanksCommasQuotesAndLineEnds) {
  TextReader r(std::string(" 1  2 \r\n-3,\"a, b\",plain text , 4\n 5 \r\nlast line\r\n"));
  long long a, b, c, d, e;
  std::string t1, t2, line;
  ASSERT_TRUE(r.ReadInt(a));
  ASSERT_TRUE(r.ReadInt(b));
  ASSERT_TRUE(r.ReadInt(c));
  ASSERT_TRUE(r.ReadText(t1));
  ASSERT_TRUE(r.ReadText(t2));
  ASSERT_TRUE(r.ReadInt(d));
  ASSERT_TRUE(r.ReadInt(e));
  // Reading the 5 must also use up the blank and CR LF after it, or this call would return an
  // empty line instead of the last one.
  ASSERT_TRUE(r.ReadLine(line));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, -3);
  EXPECT_EQ(t1, "a, b");
  EXPECT_EQ(t2, "plain text");
  EXPECT_EQ(d, 4);
  EXPECT_EQ(e, 5);
  EXPECT_EQ(line, "last line");
  EXPECT_FALSE(r.ReadLine(line));
  EXPECT_FALSE(r.ReadInt(a));
}

TEST(TextFile, NumbersRoundHalvesToEvenWhenReadAsWholeNumbers) {
  // 2.5 and 3.5 both end in a half and go to 2 and 4, so rounding always up or always down would
  // fail one of them.
  TextReader r(std::string(" 2.5  3.5 -2.5 "));
  long long v;
  for (long long expected : {2, 4, -2}) {
    ASSERT_TRUE(r.ReadInt(v));
    EXPECT_EQ(v, expected);
  }
}

TEST(TextFile, WholeNumbersInARangeRefuseWhatDoesNotFit) {
  // Bounds hold after rounding: 6.5 rounds to 6 and fits [0, 6], 6.6 does not.
  TextReader r(std::string(" 6.5  6.6 -1 3 abc"));
  // Five items serve six calls: 6.6 rounds to 7 and is refused above the range, -1 below it.
  long long v = -7;
  EXPECT_TRUE(r.ReadIntIn(0, 6, v));
  EXPECT_EQ(v, 6);
  EXPECT_FALSE(r.ReadIntIn(0, 6, v));
  EXPECT_FALSE(r.ReadIntIn(0, 6, v));
  EXPECT_TRUE(r.ReadIntIn(0, 6, v));  // a refused item is still passed over
  EXPECT_EQ(v, 3);
  EXPECT_TRUE(r.ReadIntIn(0, 6, v));  // a text reads as its value, 0
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(r.ReadIntIn(0, 6, v));  // the end of the data
}

TEST(TextFile, WholeNumbersBeyondTheRangeOfLongLongAreReadFailures) {
  // Each refused item is passed over, so the 7 after them still reads.
  TextReader r(std::string(" 1e30  66666666666666666666666666  9223372036854775808 -1e300  1e999  7 "));
  // 9223372036854775808 is one more than a long long holds, and 1e999 is too large even for a
  // double. The -7 must survive all five refusals.
  long long v = -7;
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(r.ReadInt(v)) << "item " << k;
  EXPECT_EQ(v, -7);
  ASSERT_TRUE(r.ReadInt(v));
  EXPECT_EQ(v, 7);
}

TEST(TextFile, Windows1252AtTheFileBoundary) {
  testing::TempHome dir;
  auto p = dir / "e.txt";
  TextWriter w;
  w.Line("è €");
  ASSERT_EQ(WriteFileReplacing(p, w.Bytes()), WriteResult::Ok);
  std::ifstream in(p, std::ios::binary);
  std::string raw((std::istreambuf_iterator<char>(in)), {});
  // One byte per character on disk: è is E8 and the euro sign 80, then the line end that Line
  // adds.
  EXPECT_EQ(raw, std::string("\xE8 \x80\r\n"));
  TextReader r;
  ASSERT_TRUE(r.Open(p));
  std::string line;
  ASSERT_TRUE(r.ReadLine(line));
  EXPECT_EQ(line, "è €");
  // A character with no Windows-1252 byte becomes a question mark.
  EXPECT_EQ(Utf8ToCp1252("日"), "?");
}

TEST(TextFile, CountsLinesWithOrWithoutTheLastLineEnd) {
  testing::TempHome dir;
  struct Case { const char* content; long long lines; } cases[] = {
      {"", 0}, {"a\r\n", 1}, {"a\r\nb", 2}, {"a\nb\n", 2}, {"\r\n\r\n", 2}};
  for (auto c : cases) {
    { std::ofstream(dir / "f", std::ios::binary) << c.content; }
    EXPECT_EQ(CountFileLines(dir / "f"), c.lines) << c.content;
  }
  EXPECT_EQ(CountFileLines(dir / "missing"), 0);
}

// The count of a long file, read in parts, agrees with the lines the reader
// gives, whatever ends fall where the parts meet: a CR LF split between two
// of them is one line end.
TEST(TextFile, CountsTheLinesOfALongFileAsTheReaderReadsThem) {
  testing::TempHome dir;
  // The offsets are chosen around 1048576 bytes and around byte 64: a CR LF at 62 fills bytes 62
  // and 63, one at 63 falls on 63 and 64.
  const std::size_t part = std::size_t{1} << 20;
  struct Case { const char* name; std::size_t at; const char* ends; } cases[] = {
      {"CR LF across the parts", part - 1, "\r\n"},  {"CR LF within a block", 62, "\r\n"},
      {"CR LF across blocks", 63, "\r\n"},          {"CR CR", part - 1, "\r\r"},
      {"LF CR", part - 1, "\n\r"},                  {"a last CR", 2 * part + 9, "\r"},
  };
  for (const Case& c : cases) {
    std::string bytes;
    for (std::size_t i = 0; bytes.size() < 2 * part + 10; ++i) bytes += i % 3 == 0 ? " 1  2  3  4  5\n" : " 6  7\r\n";
    bytes.resize(2 * part + 10, 'x');
    // As many bytes go out as come in, so the length stays 2 * part + 10 and the last CR lands on
    // the final byte, 2 * part + 9.
    bytes.replace(c.at, std::strlen(c.ends), c.ends);
    { std::ofstream(dir / "f", std::ios::binary) << bytes; }
    TextReader r;
    ASSERT_TRUE(r.Open(dir / "f"));
    long long read = 0;
    for (std::string line; r.ReadRawLine(line);) ++read;
    EXPECT_EQ(CountFileLines(dir / "f"), read) << c.name;
  }
}

TEST(TextFile, UndefinedWindows1252BytesWriteBackUnchanged) {
  std::string every;
  for (int b = 0; b < 256; ++b) every.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(every)), every);
  // A printer name holding them comes back byte for byte, never as "?".
  for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    const std::string bytes = std::string("Stampante ") + static_cast<char>(b) + "\r\nA\r\nB\r\nC\r\n";
    ProgramState s;
    ASSERT_TRUE(ParsePrinterChoice(bytes, s));
    EXPECT_EQ(PrinterChoiceBytes(s), bytes) << static_cast<int>(b);
  }
}

}  // namespace
}  // namespace kvt
