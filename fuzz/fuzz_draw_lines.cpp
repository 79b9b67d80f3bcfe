// Draw lines and archives: a valid draw line formats to a line that parses
// to the same draw; personal archive lines read safely; reading
// an archive changes nothing and sees as many lines as the line counter.
#include "archive/draw_line.h"
#include "archive/line_source.h"
#include "archive/personal_archives.h"
#include "archive/startup_statistics.h"
#include "core/text_file.h"
#include "fuzz_support.h"

using namespace kvt;
using namespace kvt::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 300000) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TextReader lines(bytes);
  std::string line;
  long long counted = 0;
  while (lines.ReadRawLine(line)) {
    ++counted;
    const Draw d = ParseDrawLine(line);
    if (IsValidDraw(d)) {
      const std::string formatted = FormatDrawLine(d);
      FUZZ_CHECK(formatted.size() == static_cast<std::size_t>(kDrawLineLength));
      FUZZ_CHECK(ParseDrawLine(formatted) == d);
    }
    // Personal archive lines are read by fixed character places that their
    // own saved form does not keep: only read here, for safety.
    (void)PersonalArchiveLine(ParsePersonalArchiveLine(line));
  }

  const auto path = Home() / "zemo/archivio2.cna";
  Put(path, bytes);
  std::vector<DrawNumbers> draws;
  DrawLineFaults f;
  FUZZ_CHECK(ReadDrawNumbers(path, draws, &f));
  FUZZ_CHECK(static_cast<long long>(draws.size()) == counted);
  FUZZ_CHECK(f.badLines == 0 || (f.firstBadLine >= 1 && f.firstBadLine <= counted));
  FUZZ_CHECK(f.badDates == 0 || (f.firstBadDate >= 1 && f.firstBadDate <= counted));
  // A line brings out numbers or is counted bad, never both.
  long long withNumbers = 0;
  for (const DrawNumbers& n : draws) withNumbers += n[0] != 0;
  FUZZ_CHECK(withNumbers + f.badLines == counted);
  LineSource in(path);
  std::string_view l;
  long long seen = 0;
  while (in.Next(l)) ++seen;
  FUZZ_CHECK(!in.Failed() && seen == counted);
  FUZZ_CHECK(CountFileLines(path) == counted);
  FUZZ_CHECK(Get(path) == bytes);
  return 0;
}
