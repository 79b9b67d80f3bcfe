/*
 * Reads a file line by line through LineSource and compares the result with TextReader, which gets
 * the same bytes from memory. The contents aim at mixed line ends, lines longer than a chunk and
 * line ends that fall on a chunk boundary. A missing file must behave as a source with no lines.
 */
#include "archive/line_source.h"

#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "core/text_file.h"

namespace kvt {
namespace {

using testing_archive::TempHome;

std::vector<std::string> ReadAll(const TempHome& h, const std::string& rel) {
  LineSource in(h.File(rel));
  std::vector<std::string> out;
  std::string_view l;
  while (in.Next(l)) out.emplace_back(l);
  // Next stops both at the end and on a read error, so a short result counts as the whole file
  // only with this check.
  EXPECT_FALSE(in.Failed());
  return out;
}

// The same lines as the program's text reader finds, whatever the line ends
// and wherever the 64 KiB chunks split them.
TEST(LineSource, AgreesWithTheTextReader) {
  const std::string draw = "03-17-22-41-55    12-05-2021";
  std::vector<std::string> contents = {
      "", "a", "a\r\nb", "a\nb\n", "a\rb\r", "\r\n\r\n", "a\r\r\nb", std::string(70000, 'x') + "\r\nend",
      std::string(65535, 'y') + "\r\n" + draw, std::string(65536, 'z') + "\nq", std::string(200000, 'w')};
  // About 148000 bytes, enough to cross two chunk boundaries with ordinary lines and both kinds of
  // line end.
  std::string many;
  for (int i = 0; i < 5000; ++i) many += draw + (i % 3 == 0 ? "\n" : "\r\n");
  contents.push_back(many);
  for (int shift = 0; shift < 4; ++shift) {
    // A CR LF pair split by the chunk boundary.
    contents.push_back(std::string(65535 - shift, 'p') + "\r\n" + "next\r\n");
  }
  for (const auto& c : contents) {
    TempHome h;
    h.WriteBytes("zemo/f.cna", c);
    TextReader r(c);
    std::vector<std::string> expected;
    std::string line;
    while (r.ReadRawLine(line)) expected.push_back(line);
    auto got = ReadAll(h, "zemo/f.cna");
    ASSERT_EQ(got.size(), expected.size()) << c.size();
    for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], expected[i]) << c.size() << " line " << i;
  }
}

TEST(LineSource, MissingFile) {
  TempHome h;
  LineSource in(h.File("zemo/manca.cna"));
  std::string_view l;
  EXPECT_FALSE(in.IsOpen());
  EXPECT_FALSE(in.Next(l));
}

}  // namespace
}  // namespace kvt
