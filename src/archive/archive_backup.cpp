#include "archive/archive_backup.h"

#include "archive/archive_files.h"
#include "archive/download_merge.h"
#include "archive/draw_line.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"

namespace fs = std::filesystem;

namespace kvt {

fs::path ArchiveFileIn(const fs::path& folder) { return ResolvePath(folder, "archivio.cna"); }

namespace {

// A draw line as the archive editor writes it: the date is taken as typed,
// within the day and month ranges of its entry (31-04 included).
bool IsArchiveLine(const std::string& line) {
  if (line.size() < static_cast<std::size_t>(kDrawLineLength)) return false;
  Draw d = ParseDrawLine(line);
  if (FormatDrawLine(d) != line.substr(0, kDrawLineLength)) return false;
  if (d.day < 1 || d.day > 31) return false;
  d.day = 1;  // the numbers, the month and the year as any draw's
  return IsValidDraw(d);
}

}  // namespace

RestoreCheck CheckRestoreBytes(std::string_view bytes) {
  if (bytes.empty()) return RestoreCheck::Empty;
  std::vector<std::string> lines = SplitLines(bytes);
  while (!lines.empty() && TrimBlanks(lines.back()).empty()) lines.pop_back();
  std::string first = lines.empty() ? std::string() : lines.front();
  first = TrimBlanks(first.substr(0, first.find(',')));
  if (first.size() != static_cast<std::size_t>(kDrawLineLength)) return RestoreCheck::NotArchive;
  // Every line must be a draw: a file cut short or garbled must not replace
  // the archive in use.
  for (const std::string& l : lines)
    if (!IsArchiveLine(l)) return RestoreCheck::NotArchive;
  return RestoreCheck::Ok;
}

RestoreCheck CheckRestoreSource(const fs::path& file) {
  TextReader r;
  if (!r.Open(file)) return RestoreCheck::Unreadable;
  return CheckRestoreBytes(r.Bytes());
}

BackupResult BackupArchiveTo(const ProgramState& s, const fs::path& folder) {
  TextReader r;
  if (!r.Open(s.Path(kArchiveInUse))) return BackupResult::Failed;
  // A copy is made to be restored: one the restore would refuse is no copy.
  if (CheckRestoreBytes(r.Bytes()) != RestoreCheck::Ok) return BackupResult::NotRestorable;
  return WriteFileReplacing(ArchiveFileIn(folder), r.Bytes()) == WriteResult::Ok ? BackupResult::Copied
                                                                                 : BackupResult::Failed;
}

RestoreCheck RestoreArchiveFrom(const ProgramState& s, const fs::path& folder) {
  const fs::path source = ArchiveFileIn(folder);
  const RestoreCheck check = CheckRestoreSource(source);
  if (check != RestoreCheck::Ok) return check;
  TextReader r;
  if (!r.Open(source)) return RestoreCheck::Unreadable;
  if (WriteFileReplacing(s.Path(kArchiveInUse), r.Bytes()) != WriteResult::Ok) return RestoreCheck::Unreadable;
  return RestoreCheck::Ok;
}

}  // namespace kvt
