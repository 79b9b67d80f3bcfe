#include "core/file_verdicts.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>

namespace kvt {

FileStamp StampOf(const struct stat& st) {
  auto ns = [](const struct timespec& t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec; };
  return {st.st_size > 0 ? static_cast<std::uintmax_t>(st.st_size) : 0, ns(st.st_mtim), ns(st.st_ctim),
          static_cast<unsigned long long>(st.st_ino)};
}

std::optional<FileStamp> StampOfFile(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return StampOf(st);
}

FileVerdicts::FileVerdicts() : shared_(std::make_shared<Shared>()) {}

std::optional<bool> FileVerdicts::Find(const std::filesystem::path& path, const std::string& question,
                                       const FileStamp& stamp) const {
  std::lock_guard lock(shared_->mutex);
  const auto it = shared_->kept.find({path.string(), question});
  if (it == shared_->kept.end() || !(it->second.stamp == stamp)) return std::nullopt;
  return it->second.verdict;
}

void FileVerdicts::Keep(const std::filesystem::path& path, const std::string& question, const FileStamp& stamp,
                        bool verdict) {
  std::lock_guard lock(shared_->mutex);
  shared_->kept[{path.string(), question}] = Kept{stamp, verdict};
}

long long FileVerdicts::Now() {
  struct timespec t {};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

long long FileVerdicts::SettleNs() {
  // File times follow the coarse clock: one tick of it, twice over.
  struct timespec tick {};
  const long long tickNs = ::clock_getres(CLOCK_REALTIME_COARSE, &tick) == 0
                               ? static_cast<long long>(tick.tv_sec) * 1000000000LL + tick.tv_nsec
                               : 10000000LL;
  return 2 * std::max(tickNs, 1000000LL);
}

void FileVerdicts::KeepRead(const std::filesystem::path& path, const std::string& question, const FileStamp& before,
                            long long startedAt, bool verdict) {
  const long long margin = SettleNs();
  if (before.changed + margin > startedAt || before.written + margin > startedAt) return;
  if (StampOfFile(path) != before) return;
  Keep(path, question, before, verdict);
}

FileVerdicts::Judging::Judging(FileVerdicts& verdicts, const std::filesystem::path& path,
                               const std::string& question, const FileStamp& stamp)
    : shared_(*verdicts.shared_), key_(path.string(), question) {
  std::unique_lock lock(shared_.mutex);
  for (;;) {
    const auto it = shared_.judging.find(key_);
    if (it == shared_.judging.end()) break;
    const std::shared_ptr<InProgress> other = it->second;
    // The same file as this asker found it: its verdict is this one's.
    // Another (it changed since), or no verdict given: judged here.
    shared_.judged.wait(lock, [&] { return other->done; });
    if (other->given && other->stamp == stamp) {
      joined_ = other->verdict;
      return;
    }
  }
  led_ = std::make_shared<InProgress>();
  led_->stamp = stamp;
  shared_.judging[key_] = led_;
}

void FileVerdicts::Judging::Give(bool verdict) {
  std::lock_guard lock(shared_.mutex);
  if (!led_) return;
  led_->verdict = verdict;
  led_->given = true;
}

FileVerdicts::Judging::~Judging() {
  if (!led_) return;
  {
    std::lock_guard lock(shared_.mutex);
    led_->done = true;
    shared_.judging.erase(key_);
  }
  shared_.judged.notify_all();
}

}  // namespace kvt
