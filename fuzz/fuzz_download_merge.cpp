// The download merge and the version file: a refused merge changes no file;
// a merge keeps the local head of the 20:30 archive and puts the download
// after it, in every archive it writes. The merge key is the start of the
// 20:30 archive's last line; the backups taken before the merge put the
// archives back as they were; the files exported for the server hold the
// archives past their shipped heads.
#include "archive/archive_files.h"
#include "archive/download_merge.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "fuzz_support.h"

using namespace kvt;
using namespace kvt::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 300000) return 0;
  const std::string_view all(reinterpret_cast<const char*>(data) + 1, size - 1);
  (void)ParseVersionFile(std::string(all));
  (void)IsUpdateAvailable(all, "100");

  const auto parts = Split(all, 5);
  ClearHome();
  ProgramState s;
  s.home = Home();
  s.archive.ArchiveChoice = static_cast<std::int16_t>(1 + data[0] % 2);
  Put(s.Path(kDownloaded2030), parts[0]);
  Put(s.Path(kDownloaded1300), parts[1]);
  Put(s.Path(kArchive2030), parts[2]);
  Put(s.Path(kArchive1300), parts[3]);
  Put(s.Path(kArchiveInUse), parts[3]);
  const auto local = SplitLines(parts[2]);
  FUZZ_CHECK(ReadMergeKey(s) == (local.empty() ? "" : local.back().substr(0, kMergeKeyLength)));
  FUZZ_CHECK(BackupArchivesBeforeDownload(s));
  const auto before = Snapshot();
  const std::string key = parts[4].substr(0, kMergeKeyLength);
  FUZZ_CHECK(ReadDownloadIsNewer(s, key) == IsDownloadNewer(parts[0], key));
  const DownloadMergeOutcome r = MergeDownloadedArchive(s, key);
  if (r != DownloadMergeOutcome::Merged) {
    FUZZ_CHECK(r != DownloadMergeOutcome::WriteFailed);
    FUZZ_CHECK(Snapshot() == before);
  } else {
    FUZZ_CHECK(IsDrawFile(parts[0]) && IsDrawFile(parts[1]));
    const std::string merged = Get(s.Path(kArchive2030));
    FUZZ_CHECK(Get(s.Path(kMerged2030)) == merged);
    FUZZ_CHECK(Get(s.Path(kArchiveInUse)) == (s.archive.ArchiveChoice == 1 ? Get(s.Path(kArchive1300)) : merged));
    const auto lines = SplitLines(merged);
    const auto downloaded = SplitLines(parts[0]);
    const std::size_t kept = std::min<std::size_t>(local.size(), kDownloadKeptLines2030);
    FUZZ_CHECK(lines.size() == kept + downloaded.size());
    for (std::size_t i = 0; i < downloaded.size(); ++i) FUZZ_CHECK(lines[kept + i] == downloaded[i]);
  }

  // The export for the server: the lines past the shipped heads, and the
  // version file counting the 20:30 archive's lines.
  const auto folder = Home() / "zemo/esporta";
  std::filesystem::create_directories(folder);
  FUZZ_CHECK(ExportDownloadFiles(s, folder, "info", "01/01/2026", nullptr));
  const auto a2030 = SplitLines(Get(s.Path(kArchive2030))), a1300 = SplitLines(Get(s.Path(kArchive1300)));
  FUZZ_CHECK(SplitLines(Get(folder / "arch2030.txt")).size() ==
             a2030.size() - std::min<std::size_t>(a2030.size(), kDownloadKeptLines2030));
  FUZZ_CHECK(SplitLines(Get(folder / "arch1300.txt")).size() ==
             a1300.size() - std::min<std::size_t>(a1300.size(), kDownloadKeptLines1300));
  FUZZ_CHECK(Val(ParseVersionFile(Get(folder / "versione.txt")).second) == static_cast<double>(a2030.size()));

  FUZZ_CHECK(RestoreArchiveBackups(s));
  FUZZ_CHECK(Get(s.Path(kArchive2030)) == parts[2] && Get(s.Path(kArchive1300)) == parts[3] &&
             Get(s.Path(kArchiveInUse)) == parts[3]);
  return 0;
}
