/*
 * Merges downloaded draw files into the local archives and produces the files that such a download
 * consists of. The start of the last local 20:30 line is the merge key: it tells whether a
 * download brings anything different and, in the merge, whether the download overlaps the local
 * archive. Backups are a separate step to be taken before the merge, which falls back on them when
 * its writing fails; the scratch files are deleted last. Version texts are read, compared and
 * written here too.
 */
#include "archive/download_merge.h"

#include <cstdio>
#include <fstream>

#include "archive/archive_files.h"
#include "archive/draw_line.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "core/user_files.h"

namespace fs = std::filesystem;

namespace kvt {

namespace {

bool ReadAll(const fs::path& path, std::string& out) {
  TextReader r;
  if (!r.Open(path)) return false;
  out = r.Bytes();
  return true;
}

bool CopyReplacing(const fs::path& from, const fs::path& to) {
  std::string bytes;
  if (!ReadAll(from, bytes)) return false;
  return WriteFileReplacing(to, bytes) == WriteResult::Ok;
}

bool IsDrawLine(std::string_view line) {
  if (line.size() != static_cast<std::size_t>(kDrawLineLength)) return false;
  const Draw d = ParseDrawLine(line);
  // Formatting the parsed draw again must give the same text, so a line with valid numbers but
  // other separators or spacing is refused as well.
  return IsValidDraw(d) && FormatDrawLine(d) == line;
}

}  // namespace

std::string ReadMergeKey(ProgramState& s, ProgramFileStatus* refused) {
  const fs::path path = s.Path(kArchive2030);
  const ProgramFileStatus made = CreateProgramFileWhenMissing(s.home, path);
  if (refused) *refused = made;
  if (made != ProgramFileStatus::Ok) return "";
  std::string bytes;
  if (!ReadAll(path, bytes)) return "";
  const std::vector<std::string> lines = SplitLines(bytes);
  // A refused, unreadable or empty archive gives an empty key; a caller that must tell a refusal
  // from the rest looks at refused.
  if (lines.empty()) return "";
  return lines.back().substr(0, kMergeKeyLength);
}

std::optional<bool> ReadDownloadIsNewer(const ProgramState& s, std::string_view mergeKey) {
  TextReader downloaded;
  if (!downloaded.Open(s.Path(kDownloaded2030))) return std::nullopt;
  return IsDownloadNewer(downloaded.Bytes(), mergeKey);
}

bool BackupArchivesBeforeDownload(ProgramState& s) {
  // The copies are made one after another and stop at the first failure, so false can leave some
  // backups new and others old.
  return CopyReplacing(s.Path(kArchive1300), s.Path(kArchive1300Backup)) &&
         CopyReplacing(s.Path(kArchive2030), s.Path(kArchive2030Backup)) &&
         CopyReplacing(s.Path(kArchiveInUse), s.Path(kArchiveInUseBackup));
}

bool RestoreArchiveBackups(ProgramState& s) {
  return CopyReplacing(s.Path(kArchive1300Backup), s.Path(kArchive1300)) &&
         CopyReplacing(s.Path(kArchive2030Backup), s.Path(kArchive2030)) &&
         CopyReplacing(s.Path(kArchiveInUseBackup), s.Path(kArchiveInUse));
}

void DeleteDownloadScratch(ProgramState& s) {
  // The backups go too, so after this call RestoreArchiveBackups has nothing to copy from. Call it
  // only when the merge is over.
  for (const char* f : {kDownloaded2030, kDownloaded1300, kArchive1300Backup, kArchive2030Backup,
                        kArchiveInUseBackup, kMerged2030}) {
    (void)RemoveProgramFile(s.home, s.Path(f));  // scratch files: one left is replaced by the next download
  }
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t p = 0;
  while (p < bytes.size()) {
    std::size_t e = p;
    while (e < bytes.size() && bytes[e] != '\r' && bytes[e] != '\n') ++e;
    lines.emplace_back(bytes.substr(p, e - p));
    // CR LF counts as one line end, a lone CR or LF as one each. "a\r\nb\r\n" gives two lines with
    // no empty one after them, while "a\n\nb" gives three, the middle one empty.
    if (e < bytes.size() && bytes[e] == '\r') ++e;
    if (e < bytes.size() && bytes[e] == '\n') ++e;
    p = e;
  }
  return lines;
}

bool IsDrawFile(std::string_view bytes) {
  const std::vector<std::string> lines = SplitLines(bytes);
  if (lines.empty()) return false;
  for (const std::string& l : lines)
    if (!IsDrawLine(l)) return false;
  return true;
}

bool IsDownloadNewer(std::string_view downloaded2030, std::string_view mergeKey) {
  const std::vector<std::string> lines = SplitLines(downloaded2030);
  const std::string last = lines.empty() ? std::string() : lines.back();
  // Newer here means only that the last line starts differently from the key; no dates are
  // compared. An empty download is compared as an empty text.
  return std::string_view(last).substr(0, std::min(last.size(), kMergeKeyLength)) != mergeKey;
}

DownloadMergeOutcome MergeDownloadedArchive(ProgramState& s, std::string_view mergeKey) {
  std::string new2030Part, new1300;
  if (!ReadAll(s.Path(kDownloaded2030), new2030Part) || !ReadAll(s.Path(kDownloaded1300), new1300))
    return DownloadMergeOutcome::NotADrawFile;
  // Both files are checked whole before anything is replaced: a cut or
  // garbled transfer must never reach an archive.
  if (!IsDrawFile(new2030Part) || !IsDrawFile(new1300)) return DownloadMergeOutcome::NotADrawFile;
  // An archive the user saved in two bytes a character reads as no draw:
  // merged, its draws would become garbage.
  for (const char* archive : {kArchive2030, kArchive1300, kArchiveInUse})
    if (FileIsTwoByteText(s.Path(archive))) return DownloadMergeOutcome::LocalTwoByte;
  const std::vector<std::string> downloaded = SplitLines(new2030Part);
  bool keyFound = false;
  for (const std::string& l : downloaded) {
    if (std::string_view(l).substr(0, kMergeKeyLength) == mergeKey) {
      keyFound = true;
      break;
    }
  }
  // Without the key line the download does not reach back to the last local draw, and joining the
  // two could leave a gap of missing draws.
  if (!keyFound) return DownloadMergeOutcome::NoKeyLine;

  std::string local2030;
  if (!ReadAll(s.Path(kArchive2030), local2030)) return DownloadMergeOutcome::WriteFailed;
  std::string merged;
  const std::vector<std::string> local = SplitLines(local2030);
  // The download replaces everything after the kept lines instead of being appended. Were the
  // constant 3, local lines a b c d e and a download of d e f would give a b c d e f, with d and e
  // not doubled. ExportDownloadFiles leaves out the same number of lines at the start, and the two
  // must stay in step.
  for (std::size_t i = 0; i < local.size() && i < static_cast<std::size_t>(kDownloadKeptLines2030); ++i)
    merged += local[i] + "\r\n";
  for (const std::string& l : downloaded) merged += l + "\r\n";
  std::string new1300Lines;
  for (const std::string& l : SplitLines(new1300)) new1300Lines += l + "\r\n";

  const std::string& inUse = s.archive.ArchiveChoice == 1 ? new1300Lines : merged;
  // The four files change as one set.
  ReplacingSet set;
  if (!set.AddBytes(s.Path(kMerged2030), merged) || !set.AddBytes(s.Path(kArchive2030), merged) ||
      !set.AddBytes(s.Path(kArchive1300), new1300Lines) || !set.AddBytes(s.Path(kArchiveInUse), inUse) ||
      set.Commit() != WriteResult::Ok) {
    // The backups are not made in this function: BackupArchivesBeforeDownload has to have run
    // earlier for this to bring back the present archives. Its result is not passed on; the caller
    // learns WriteFailed either way.
    RestoreArchiveBackups(s);
    return DownloadMergeOutcome::WriteFailed;
  }
  return DownloadMergeOutcome::Merged;
}

VersionFileItems ParseVersionFile(std::string bytes) {
  VersionFileItems v;
  TextReader r(std::move(bytes));
  // Items are filled in the order ExportDownloadFiles writes them, and a file that ends early
  // leaves the remaining ones empty. The date it writes as fourth line is not read.
  if (r.AtEnd() || !r.ReadText(v.version)) return v;
  if (r.AtEnd() || !r.ReadText(v.second)) return v;
  std::string line;
  if (r.AtEnd() || !r.ReadLine(line)) return v;
  v.info = TrimBlanks(line);
  return v;
}

VersionFileItems ReadVersionFile(const fs::path& path) {
  std::string bytes;
  if (!ReadAll(path, bytes)) return {};
  return ParseVersionFile(std::move(bytes));
}

std::string ProgramVersionNumber(int major, int minor, int revision) {
  // The parts are joined without separators: 3, 1 and 4 give "314", a text that IsUpdateAvailable
  // can compare as a number.
  return std::to_string(major) + std::to_string(minor) + std::to_string(revision);
}

bool IsUpdateAvailable(std::string_view published, std::string_view programNumber) {
  // A strict conversion: the whole text, blanks aside, must be a number.
  const std::string t = TrimBlanks(published);
  if (t.empty()) return false;
  std::size_t i = 0;
  if (t[i] == '+' || t[i] == '-') ++i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      ++digits;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (digits == 0 || Val(t) < 1) return false;
  // Any difference counts, a lower published number included. Against "314", both "315" and "313"
  // give true and " 314 " false; "3.1.4" was already refused above at its second point.
  return Val(t) != Val(programNumber);
}

bool ExportDownloadFiles(const ProgramState& s, const fs::path& folder, const std::string& info,
                         const std::string& today, std::string* why) {
  auto fail = [&](const fs::path& p) {
    if (why) *why = p.string();
    return false;
  };
  std::string a2030, a1300;
  if (!ReadAll(s.Path(kArchive2030), a2030)) return fail(s.Path(kArchive2030));
  const std::vector<std::string> lines2030 = SplitLines(a2030);
  std::string out2030;
  // An archive no longer than the kept lines gives an empty text here, not an error.
  for (std::size_t i = kDownloadKeptLines2030; i < lines2030.size(); ++i) out2030 += lines2030[i] + "\r\n";

  if (!ReadAll(s.Path(kArchive1300), a1300)) return fail(s.Path(kArchive1300));
  const std::vector<std::string> lines1300 = SplitLines(a1300);
  std::string out1300;
  for (std::size_t i = kDownloadKeptLines1300; i < lines1300.size(); ++i) out1300 += lines1300[i] + "\r\n";

  TextWriter w;
  w.Line(ProgramVersionNumber(s.internet.VersionMajor, s.internet.VersionMinor, s.internet.VersionRevision));
  // This is the count of the whole local archive, kept lines included, not of the shorter part
  // that is exported.
  w.Line(std::to_string(lines2030.size()));
  w.Line(info);
  w.Line(today);

  // The version file counts the lines of the 20:30 file: the three are
  // published together, all replaced or none.
  ReplacingSet set;
  const std::pair<const char*, const std::string*> files[] = {
      {"arch2030.txt", &out2030}, {"arch1300.txt", &out1300}, {"versione.txt", &w.Bytes()}};
  for (const auto& [name, bytes] : files)
    if (!set.AddBytes(folder / name, *bytes)) return fail(folder / name);
  if (set.Commit() != WriteResult::Ok) return fail(folder);
  return true;
}

}  // namespace kvt
