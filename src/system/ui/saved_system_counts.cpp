/*
 * Fills the count column of a list of saved systems, asking for background checks where a count is
 * not yet known. CountText and CheckAgain enter the system in pending_, ask for its check and
 * start the timer; Poll collects the verdicts and writes them into the rows.
 */
#include "system/ui/saved_system_counts.h"

#include "core/program_state.h"
#include "platform/flex_grid.h"

namespace kvt {

namespace {
// How often the window's thread looks for verdicts come while rows wait.
constexpr int kPollMs = 25;
}  // namespace

SavedSystemCounts::SavedSystemCounts(const ProgramState& s, FlexGrid* grid, int nameCol, int countCol,
                                     std::function<void(const SavedSystem&)> onVerdict, QObject* parent)
    : QObject(parent),
      s_(s),
      grid_(grid),
      nameCol_(nameCol),
      countCol_(countCol),
      onVerdict_(std::move(onVerdict)),
      checks_(s) {
  poll_.setInterval(kPollMs);
  connect(&poll_, &QTimer::timeout, this, &SavedSystemCounts::Poll);
}

SavedSystemCounts::~SavedSystemCounts() = default;

std::string SavedSystemCounts::CountText(const SavedSystem& sys, SystemFileLayout layout) {
  if (!sys.pending) return SavedSystemTotalText(sys);
  Pending& p = pending_[sys.name];
  p.headTotal = sys.total;
  // A system can be asked about again before its first verdict comes, so the requests are counted.
  ++p.asked;
  checks_.Ask(sys.name, layout);
  poll_.start();
  return kSystemBeingChecked;
}

void SavedSystemCounts::CheckAgain(const std::string& name, SystemFileLayout layout) {
  const int row = RowOf(name);
  if (row < 0) return;
  SavedSystem head;
  (void)ReadSavedSystemSummaryAt(s_.Path("kvt\\" + name + ".sse"), head);
  head.name = name;
  // Forced on, so that CountText asks for a check instead of showing a count.
  head.pending = true;
  grid_->SetTextMatrix(row, countCol_, QString::fromStdString(CountText(head, layout)));
}

std::optional<Long> SavedSystemCounts::PendingTotal(const std::string& name) const {
  const auto it = pending_.find(name);
  if (it == pending_.end()) return std::nullopt;
  return it->second.headTotal;
}

// Rows are found by name at the time of writing, since they may have moved or gone since the check
// was asked.
int SavedSystemCounts::RowOf(const std::string& name) const {
  const QString wanted = QString::fromStdString(name);
  for (int r = 0; r < grid_->Rows(); ++r)
    if (grid_->TextMatrix(r, nameCol_).trimmed() == wanted) return r;
  return -1;
}

void SavedSystemCounts::Poll() {
  for (const SavedSystem& sys : checks_.Collect()) {
    const auto it = pending_.find(sys.name);
    // With two checks asked, the first verdict brings the count to 1 and is dropped; the second
    // brings it to 0 and is shown.
    if (it == pending_.end() || --it->second.asked > 0) continue;  // a later check of it is coming
    pending_.erase(it);
    const int row = RowOf(sys.name);
    if (row < 0) continue;  // deleted meanwhile
    grid_->SetTextMatrix(row, countCol_, QString::fromStdString(SavedSystemTotalText(sys)));
    if (onVerdict_) onVerdict_(sys);
  }
  // CountText starts the timer again with the next request.
  if (!checks_.Waiting()) poll_.stop();
}

}  // namespace kvt
