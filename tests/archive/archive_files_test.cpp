/*
 * Covers the text forms the archive code reads and writes: the fixed-width draw line, the one-line
 * file holding the archive choice, and the working archive whose lines are counted. Parsing and
 * validity are separate steps, so a damaged line still yields a Draw, which IsValidDraw then
 * refuses. The file tests go through a ProgramState whose home is a temporary folder.
 */
#include "archive/archive_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "archive/draw_line.h"
#include "core/program_state.h"
#include "../support/temp_home.h"

namespace fs = std::filesystem;

namespace kvt {
namespace {

struct ArchiveHome {
  testing::TempHome folder;
  ProgramState s;
  ArchiveHome() {
    s.home = folder.path();
    fs::create_directories(s.home / "zemo");
  }
  // Binary mode keeps the CR LF in `content` exactly as given.
  void Write(const char* name, const std::string& content) {
    std::ofstream(s.home / "zemo" / name, std::ios::binary) << content;
  }
};

TEST(DrawLine, FormatsAndParsesTheTwentyEightCharacterLine) {
  Draw d{{3, 17, 22, 41, 55}, 12, 5, 2021};
  EXPECT_EQ(FormatDrawLine(d), "03-17-22-41-55    12-05-2021");
  EXPECT_EQ(ParseDrawLine("03-17-22-41-55    12-05-2021 extra"), d);
  EXPECT_TRUE(IsValidDraw(d));
  // An unreadable number becomes 0, outside 1 to 55, and that is how the damage shows up in the
  // validity check.
  Draw bad = ParseDrawLine("03-xx-22-41-55    12-05-2021");
  EXPECT_EQ(bad.numbers[1], 0);
  EXPECT_FALSE(IsValidDraw(bad));
  // Unlike the editor's field check, this one follows the calendar: 29 February passes in 2024 and
  // fails in 2023.
  struct Case { const char* line; bool ok; } cases[] = {
      {"01-02-03-04-05    29-02-2024", true},  {"01-02-03-04-05    29-02-2023", false},
      {"05-04-03-02-01    01-01-2020", false}, {"01-01-03-04-05    01-01-2020", false},
      {"01-02-03-04-56    01-01-2020", false}, {"01-02-03", false}};
  for (auto c : cases) EXPECT_EQ(IsValidDraw(ParseDrawLine(c.line)), c.ok) << c.line;
}

TEST(ArchiveFiles, ChoiceDefaultsToTheEveningArchive) {
  struct Case { const char* content; int choice; } cases[] = {
      {" 1 \r\n", 1}, {" 2 \r\n", 2}, {" 0 \r\n", 2}, {" 3 \r\n", 2}, {"testo\r\n", 2}, {"", 2}};
  for (auto c : cases) {
    ArchiveHome h;
    h.Write("qualearch.txt", c.content);
    // Zero is neither choice, so the value found afterwards must come from ReadArchiveChoice.
    h.s.archive.ArchiveChoice = 0;
    ReadArchiveChoice(h.s);
    EXPECT_EQ(h.s.archive.ArchiveChoice, c.choice) << c.content;
  }
  ArchiveHome missing;
  ReadArchiveChoice(missing.s);
  EXPECT_EQ(missing.s.archive.ArchiveChoice, 2);
}

TEST(ArchiveFiles, SavesTheChoiceAndCountsWorkingDraws) {
  ArchiveHome h;
  h.s.archive.ArchiveChoice = 1;
  ASSERT_TRUE(SaveArchiveChoice(h.s));
  std::ifstream in(h.s.home / "zemo" / "qualearch.txt", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), " 1 \r\n");

  // The working archive does not exist yet, and that counts as no draws.
  CountWorkingDraws(h.s);
  EXPECT_EQ(h.s.archive.ArchiveDrawCount, 0);
  h.Write("archivio2.cna", "03-17-22-41-55    12-05-2021\r\n04-17-22-41-55    13-05-2021\r\n");
  CountWorkingDraws(h.s);
  EXPECT_EQ(h.s.archive.ArchiveDrawCount, 2);
}

}  // namespace
}  // namespace kvt
