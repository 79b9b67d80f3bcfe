// Draw lines and archives: a valid draw line formats to a line that parses
// to the same draw; personal archive lines read safely; reading
// an archive changes nothing and sees as many lines as the line counter, the
// start-up's statistics included.
// The same bytes as a personal archive give a row per line, a draw where the
// start-up finds one, told otherwise, and its marked rows save to as many
// lines; as a backup copy they replace the archive in
// use exactly when the restore's check takes them, whole, and otherwise
// leave it as it was.
#include "archive/archive_backup.h"
#include "archive/archive_files.h"
#include "archive/draw_line.h"
#include "archive/line_source.h"
#include "archive/personal_archives.h"
#include "archive/startup_statistics.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "core/user_files.h"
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

  // The start-up's statistics over the same bytes as the working archive:
  // every line a draw, and the file as it was.
  ProgramState s;
  s.home = Home();
  ComputeStartupStatistics(s);
  FUZZ_CHECK(s.archive.ArchiveDrawCount == counted);
  AmbataC(s);
  AmboSx(s);
  RitardiVari(s);
  ComputeCurrentDelays(s);
  for (int n = 1; n <= 55; ++n) FUZZ_CHECK(s.archive.RecomputedDelays[n] >= 0 && s.archive.RecomputedDelays[n] <= counted);
  FUZZ_CHECK(Get(path) == bytes);
  const auto personal = Home() / "zemo/mio.cna";
  Put(personal, bytes);
  std::vector<PersonalArchiveRow> rows;
  std::string notice;
  FUZZ_CHECK(LoadPersonalArchiveRows(s, "mio", rows, &notice));
  FUZZ_CHECK(static_cast<long long>(rows.size()) == counted);
  // The personal archive's rows follow the working archive's rule: a row is
  // a draw exactly when the start-up finds numbers and a real date on its
  // line, and a file with a line that is no draw is told.
  long long rowDraws = 0;
  for (const PersonalArchiveRow& r : rows) rowDraws += r.draw;
  FUZZ_CHECK(rowDraws == withNumbers - f.badDates);
  FUZZ_CHECK(notice.empty() == (rowDraws == counted));
  // Taken whole (made the working archive), the same file is damaged exactly
  // when a row is no draw, or when it is a two-byte text.
  bool twoByte = false;
  const std::string damage = PersonalArchiveDamage(s, "mio", &twoByte);
  FUZZ_CHECK(twoByte == FileIsTwoByteText(personal));
  FUZZ_CHECK(damage.empty() == (notice.empty() && !twoByte));
  FUZZ_CHECK(Get(personal) == bytes);
  ParityConditionTable conditions{};
  for (std::size_t k = 0; k < 18 && k < bytes.size(); ++k) conditions[k / 6][k % 6] = bytes[k] & 1;
  const std::vector<bool> marked = MarkRowsByParityConditions(rows, conditions);
  FUZZ_CHECK(marked.size() == rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) FUZZ_CHECK(rows[i].draw || !marked[i]);
  for (const PersonalArchiveRow& r : rows) FUZZ_CHECK(r.pari + r.disp <= 5 && r.inte >= 0 && r.inte <= 4);
  FUZZ_CHECK(SavePersonalArchive(s, "scelte", rows, marked));
  FUZZ_CHECK(CountFileLines(Home() / "zemo/scelte.cna") == std::count(marked.begin(), marked.end(), true));

  const std::string kept = "01-02-03-04-05 06 01/01/2020\r\n";
  Put(s.Path(kArchiveInUse), kept);
  std::filesystem::create_directories(Home() / "copia");
  Put(Home() / "copia/archivio.cna", bytes);
  const RestoreCheck check = CheckRestoreBytes(bytes);
  FUZZ_CHECK(RestoreArchiveFrom(s, Home() / "copia") == check);
  FUZZ_CHECK(Get(s.Path(kArchiveInUse)) == (check == RestoreCheck::Ok ? bytes : kept));
  FUZZ_CHECK(Get(Home() / "copia/archivio.cna") == bytes);
  if (check == RestoreCheck::Ok) {
    // What was restored backs up again, to the same bytes.
    std::filesystem::remove(Home() / "copia/archivio.cna");
    FUZZ_CHECK(BackupArchiveTo(s, Home() / "copia") == BackupResult::Copied);
    FUZZ_CHECK(Get(Home() / "copia/archivio.cna") == bytes);
  }
  return 0;
}
