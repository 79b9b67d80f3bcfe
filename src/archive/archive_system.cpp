#include "archive/archive_system.h"

#include <filesystem>

#include "archive/archive_files.h"
#include "archive/line_source.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"

namespace kvt {

std::string ArchiveSystemHeader(std::int64_t columns) {
  TextWriter w;
  // Record 1: twenty counters; the column count goes to the passed, stored
  // and total fields (6th, 8th, 9th).
  for (int k = 1; k <= 10; ++k) w.Number(k == 6 || k == 8 || k == 9 ? columns : 0);
  // The eleventh value starts the next 14-column print zone, as the file has
  // always been written; readers take blanks as separators either way.
  w.NextZone();
  for (int k = 11; k <= 20; ++k) w.Number(0);
  w.EndLine();
  // Record 2: every number in play, none fixed.
  for (int n = 1; n <= 55; ++n) w.Number(1);
  w.EndLine();
  // Record 3: no extra numbers.
  for (int k = 1; k <= 10; ++k) w.Number(0);
  w.EndLine();
  // Record 4: the title.
  w.Line("Sistema Colonnare");
  return w.Bytes();
}

bool AddArchiveSystem(ReplacingSet& set, ProgramState& s,
                      const std::function<bool(std::string_view&)>& nextLine) {
  ReplacingFile& columns = set.Add(s.Path(kArchiveSystemColumns));
  std::int64_t count = 0;
  std::string_view line;
  char field[18] = "               \r\n";
  while (count < kArchiveSystemMaxDraws && nextLine(line)) {
    // The number texts of the draw line as they stand, blank-padded when
    // the line is short.
    for (std::size_t k = 0; k < 5; ++k)
      for (std::size_t c = 0; c < 2; ++c)
        field[3 * k + c] = 3 * k + c < line.size() ? line[3 * k + c] : ' ';
    columns.Write(std::string_view(field, 17));
    ++count;
  }
  if (!columns.FlushBuffer()) return false;
  return set.AddBytes(s.Path(kArchiveSystemFile), ArchiveSystemHeader(count));
}

bool BuildArchiveSystem(ProgramState& s) {
  LineSource in(s.Path(kArchiveInUse));
  if (!in.IsOpen()) return false;
  ReplacingSet set;
  if (!AddArchiveSystem(set, s, [&](std::string_view& line) { return in.Next(line); })) return false;
  if (in.Failed()) return false;
  return set.Commit() == WriteResult::Ok;
}

}  // namespace kvt
