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

bool BackupArchiveTo(const ProgramState& s, const fs::path& folder) {
  TextReader r;
  if (!r.Open(s.Path(kArchiveInUse))) return false;
  return WriteFileReplacing(ArchiveFileIn(folder), r.Bytes()) == WriteResult::Ok;
}

RestoreCheck CheckRestoreSource(const fs::path& file) {
  TextReader r;
  if (!r.Open(file)) return RestoreCheck::Unreadable;
  if (r.Bytes().empty()) return RestoreCheck::Empty;
  const std::vector<std::string> lines = SplitLines(r.Bytes());
  std::string first = lines.empty() ? std::string() : lines.front();
  first = TrimBlanks(first.substr(0, first.find(',')));
  if (first.size() != static_cast<std::size_t>(kDrawLineLength)) return RestoreCheck::NotArchive;
  // Every line must be a draw: a file cut short or garbled must not replace
  // the archive in use.
  for (const std::string& l : lines) {
    const Draw d = ParseDrawLine(l);
    if (l.size() < static_cast<std::size_t>(kDrawLineLength) || !IsValidDraw(d) ||
        FormatDrawLine(d) != l.substr(0, kDrawLineLength))
      return RestoreCheck::NotArchive;
  }
  return RestoreCheck::Ok;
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
