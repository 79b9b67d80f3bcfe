/*
 * Writes the draws as a columnar system of two files, one with a column per draw and one with the
 * header that states their count. AddArchiveSystem only adds both to a caller's set, so they can
 * change together with other files; BuildArchiveSystem reads the archive in use and commits a set
 * of its own.
 */
#include "archive/archive_system.h"

#include <filesystem>

#include "archive/archive_files.h"
#include "archive/line_source.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "system/columnar_header.h"

namespace kvt {

std::string ArchiveSystemHeader(std::int64_t columns) {
  // Every number in play, none fixed, no extra numbers.
  ColumnarPrediction prediction{};
  prediction.fill(1);
  prediction[0] = 0;
  return ColumnarHeaderText(columns, prediction, ColumnarExtra{}, "Sistema Colonnare");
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
    // The 17 bytes are five groups of two characters and a blank, then CR LF: "05-12-20-33-41"
    // becomes "05 12 20 33 41 ". The terminating zero stays out.
    columns.Write(std::string_view(field, 17));
    ++count;
  }
  if (!columns.FlushBuffer()) return false;
  // The header comes second because the count is known only once the lines have run out or the
  // maximum is reached.
  return set.AddBytes(s.Path(kArchiveSystemFile), ArchiveSystemHeader(count));
}

bool BuildArchiveSystem(ProgramState& s, WriteResult* why) {
  WriteResult r = WriteResult::Failed;
  LineSource in(s.Path(kArchiveInUse));
  if (in.IsOpen()) {
    ReplacingSet set;
    if (!AddArchiveSystem(set, s, [&](std::string_view& line) { return in.Next(line); }))
      r = set.Status() == WriteResult::Ok ? WriteResult::Failed : set.Status();
    else if (!in.Failed())
      r = set.Commit();
  }
  if (why) *why = r;
  return r == WriteResult::Ok;
}

}  // namespace kvt
