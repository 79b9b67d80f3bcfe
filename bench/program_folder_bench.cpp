// The start-up's check of the shipped files on a program folder installed
// from the shipped defaults (data/, the reduced tables made by the build):
// the time of one start and the bytes it reads, beside the bytes shipped.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/program_folder.h"

namespace {

namespace fs = std::filesystem;

// A program folder of the benchmark's own, installed once, removed at exit.
class InstalledFolder {
 public:
  InstalledFolder() {
    std::string pattern = (fs::temp_directory_path() / "kvt-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    root_ = pattern;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(Defaults(), ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec) && it->path().filename().string().front() != '.') {
        shippedBytes_ += it->file_size(ec);
        ++shippedFiles_;
      }
    installed_ = kvt::EnsureProgramFolder(Home(), Defaults());
  }
  ~InstalledFolder() {
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  static fs::path Defaults() { return fs::path(KVT_DEFAULTS_DIR); }
  fs::path Home() const { return root_ / "home"; }
  bool Ready() const { return installed_ && tablesBuilt(); }
  std::uintmax_t ShippedBytes() const { return shippedBytes_; }
  int ShippedFiles() const { return shippedFiles_; }

 private:
  static bool tablesBuilt() {
    std::error_code ec;
    return fs::exists(Defaults() / "ridotti" / "O5N55F0G44V01.cna", ec);
  }
  fs::path root_;
  std::uintmax_t shippedBytes_ = 0;
  int shippedFiles_ = 0;
  bool installed_ = false;
};

InstalledFolder& Folder() {
  static InstalledFolder folder;
  return folder;
}

// A start of a folder the previous start left up to date: nothing to
// install, every shipped file to settle.
void BM_StartOfInstalledFolder(benchmark::State& state) {
  InstalledFolder& folder = Folder();
  if (!folder.Ready()) {
    state.SkipWithError("no installed folder: build the ridotti_tables target");
    return;
  }
  kvt::EnsureProgramFolder(folder.Home(), folder.Defaults());  // the start after the install
  std::uintmax_t bytesRead = 0;
  for (auto _ : state) {
    kvt::ShippedFilesReport report;
    benchmark::DoNotOptimize(kvt::EnsureProgramFolder(folder.Home(), folder.Defaults(), &report));
    bytesRead = report.bytesRead;
  }
  state.counters["bytes_read"] = static_cast<double>(bytesRead);
  state.counters["shipped_bytes"] = static_cast<double>(folder.ShippedBytes());
  state.counters["shipped_files"] = folder.ShippedFiles();
}
BENCHMARK(BM_StartOfInstalledFolder)->Unit(benchmark::kMillisecond);

}  // namespace
