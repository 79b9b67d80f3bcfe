// The download merge and the version file: a refused merge changes no file;
// a merge keeps the local head of the 20:30 archive and puts the download
// after it, in every archive it writes.
#include "archive/archive_files.h"
#include "archive/download_merge.h"
#include "core/program_state.h"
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
  const auto before = Snapshot();
  const std::string key = parts[4].substr(0, kMergeKeyLength);
  const DownloadMergeOutcome r = MergeDownloadedArchive(s, key);
  if (r != DownloadMergeOutcome::Merged) {
    FUZZ_CHECK(r != DownloadMergeOutcome::WriteFailed);
    FUZZ_CHECK(Snapshot() == before);
    return 0;
  }
  FUZZ_CHECK(IsDrawFile(parts[0]) && IsDrawFile(parts[1]));
  const std::string merged = Get(s.Path(kArchive2030));
  FUZZ_CHECK(Get(s.Path(kMerged2030)) == merged);
  FUZZ_CHECK(Get(s.Path(kArchiveInUse)) == (s.archive.ArchiveChoice == 1 ? Get(s.Path(kArchive1300)) : merged));
  const auto lines = SplitLines(merged);
  const auto local = SplitLines(parts[2]);
  const auto downloaded = SplitLines(parts[0]);
  const std::size_t kept = std::min<std::size_t>(local.size(), kDownloadKeptLines2030);
  FUZZ_CHECK(lines.size() == kept + downloaded.size());
  for (std::size_t i = 0; i < downloaded.size(); ++i) FUZZ_CHECK(lines[kept + i] == downloaded[i]);
  return 0;
}
