#include "development/cover_lookahead.h"

#include <algorithm>
#include <initializer_list>
#include <thread>
#include <utility>

namespace kvt {

namespace {
std::size_t gSpare = 256;
bool gWaits = false;

// The job's stage once it is past `busy` (at once unless the keeping waits).
template <class Stage>
std::uint8_t StageAfter(const std::atomic<std::uint8_t>& stage, std::initializer_list<Stage> busy) {
  for (;;) {
    const std::uint8_t now = stage.load(std::memory_order_acquire);
    if (!gWaits || std::find(busy.begin(), busy.end(), now) == busy.end()) return now;
    std::this_thread::yield();
  }
}
}  // namespace

std::size_t SetCoverLookaheadSpare(std::size_t spare) { return std::exchange(gSpare, spare); }
std::size_t CoverLookaheadSpare() { return gSpare; }
bool SetCoverLookaheadWaits(bool waits) { return std::exchange(gWaits, waits); }

CoverLookahead::CoverLookahead(std::size_t recent, std::size_t spare)
    : spare_(spare) {
  staying_.Reset(4, recent > spare ? recent - spare : 0);
  candidates_.reserve(kMostCandidates);
}

void CoverLookahead::Serve() {
  // Every ask and the stop ring the bell once; an ask made before the
  // worker came is heard too.
  std::uint32_t heard = 0;
  for (;;) {
    std::uint32_t now = bell_.load(std::memory_order_acquire);
    for (; now == heard; now = bell_.load(std::memory_order_acquire)) bell_.wait(heard);
    heard = now;
    if (stop_.load()) return;
    if (Job* job = asked_.exchange(nullptr, std::memory_order_acq_rel)) Do(*job);
  }
}

void CoverLookahead::Stop() {
  stop_.store(true);
  bell_.fetch_add(1, std::memory_order_release);
  bell_.notify_all();
}

void CoverLookahead::Do(Job& job) {
  // The kept columns first, even for a look no longer wanted: the window
  // follows every one of them.
  for (const ColumnNumbers& column : job.kept) staying_.Add(column);
  const auto dropped = [&] { return job.cancel.load(std::memory_order_relaxed) || stop_.load(std::memory_order_relaxed); };
  if (dropped()) {
    job.stage.store(kDropped, std::memory_order_release);
    return;
  }
  job.verdict.resize(job.count);
  candidates_.clear();
  std::size_t at = 0;
  for (; at < job.count; ++at) {
    if (at % 256 == 0 && dropped()) {
      job.stage.store(kDropped, std::memory_order_release);
      return;
    }
    if (job.passed[at] != 1) {
      job.verdict[at] = 2;
      continue;
    }
    if (staying_.SharesWith(job.from[at])) {
      job.verdict[at] = 0;
      continue;
    }
    job.verdict[at] = 1;
    candidates_.push_back(job.from[at]);
    if (candidates_.size() == kMostCandidates) {
      ++at;
      break;
    }
  }
  job.judged = at;
  job.candidates = candidates_.size();
  job.stage.store(kJudged, std::memory_order_release);
  if (dropped()) {  // the verdicts stand; the keys are not wanted
    job.stage.store(kDropped, std::memory_order_release);
    return;
  }
  CoverBlock::MakeFourKeys(candidates_.data(), candidates_.size(), job.keys, scratch_);
  job.stage.store(kMade, std::memory_order_release);
}

void CoverLookahead::NoteKept(const ColumnNumbers& column) { pendingKept_.push_back(column); }

void CoverLookahead::Ask(const ColumnNumbers* from, const std::uint8_t* passed, std::size_t n) {
  open_ = allOpen_ = false;
  last_ = kUnknown;
  if (job_) {
    const std::uint8_t stage = StageAfter(job_->stage, {kAsked, kJudged});
    if (stage == kAsked || stage == kJudged) {
      // Still busy with the last: let it go, and ask again at the next block.
      job_->cancel.store(true, std::memory_order_relaxed);
      return;
    }
  }
  if (n == 0) return;
  // Not the last job's slot: the scoring about to come may read its keys.
  Job& job = job_ == &jobs_[0] ? jobs_[1] : jobs_[0];
  job.from = from;
  job.count = std::min(n, kMostColumns);
  job.passed.assign(passed, passed + job.count);
  job.kept.swap(pendingKept_);
  pendingKept_.clear();
  job.cancel.store(false, std::memory_order_relaxed);
  job.stage.store(kAsked, std::memory_order_relaxed);
  job_ = &job;
  open_ = allOpen_ = true;
  judgedSeen_ = false;
  openSeen_ = 0;
  added_.clear();
  asked_.store(&job, std::memory_order_release);
  bell_.fetch_add(1, std::memory_order_release);
  bell_.notify_one();
}

void CoverLookahead::Reduced(std::size_t kept) {
  if (kept <= spare_) return;
  open_ = allOpen_ = false;
  if (job_) job_->cancel.store(true, std::memory_order_relaxed);
}

CoverLookahead::Verdict CoverLookahead::Look(const ColumnNumbers* column) {
  last_ = kUnknown;
  if (!open_) return last_;
  if (!judgedSeen_) {
    // The worker has had a whole reduction for it: the keeping does not wait.
    const std::uint8_t stage = StageAfter(job_->stage, {kAsked});
    if (stage != kJudged && stage != kMade) {
      open_ = false;
      job_->cancel.store(true, std::memory_order_relaxed);
      return last_;
    }
    judgedSeen_ = true;
  }
  const std::size_t at = static_cast<std::size_t>(column - job_->from);
  if (at >= job_->judged) {
    open_ = false;
    return last_;
  }
  switch (job_->verdict[at]) {
    case 0: last_ = kNear; break;
    case 1: last_ = kOpen; ++openSeen_; break;
    default: break;
  }
  return last_;
}

void CoverLookahead::Added() {
  if (last_ == kOpen) added_.push_back(openSeen_ - 1);
  else allOpen_ = false;
}

bool CoverLookahead::MadeKeys(CoverBlock::MadeKeys& made) {
  if (!job_ || !allOpen_ || added_.empty()) return false;
  if (StageAfter(job_->stage, {kAsked, kJudged}) != kMade) {
    job_->cancel.store(true, std::memory_order_relaxed);
    return false;
  }
  job_->rowOf.assign(job_->candidates, CoverBlock::kNotAdded);
  for (std::size_t r = 0; r < added_.size(); ++r) job_->rowOf[added_[r]] = static_cast<std::uint32_t>(r);
  made = {&job_->keys, &job_->rowOf, added_.size()};
  return true;
}

}  // namespace kvt
