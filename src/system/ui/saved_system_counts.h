// The count column of a list of saved systems read as known
// (VerdictReading::AsKnown), so that the list shows at once however large
// the systems: a system whose verdict needs its files read through shows
// kSystemBeingChecked until its check, on the worker pool, gives it; then
// its count, or none when it does not read whole.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/state/basic_types.h"
#include "system/saved_systems.h"

namespace kvt {

class FlexGrid;
struct ProgramState;

// What a row still being checked shows in place of its count.
inline constexpr const char* kSystemBeingChecked = "in verifica";

class SavedSystemCounts : public QObject {
 public:
  // The rows of `grid` name their system in `nameCol` and show its count in
  // `countCol`. `onVerdict` runs on the window's thread once a row has been
  // filled in with its verdict.
  SavedSystemCounts(const ProgramState& s, FlexGrid* grid, int nameCol, int countCol,
                    std::function<void(const SavedSystem&)> onVerdict = {}, QObject* parent = nullptr);
  ~SavedSystemCounts() override;

  // What the row of `sys` shows in its count column now: its count, none,
  // or kSystemBeingChecked, its check asked for (in `layout`).
  std::string CountText(const SavedSystem& sys, SystemFileLayout layout = SystemFileLayout::Current);
  // A row whose system a reader has just refused (or whose files changed):
  // it loses its count at once and shows its verdict once checked again.
  void CheckAgain(const std::string& name, SystemFileLayout layout = SystemFileLayout::Current);
  // The count of its system file's head, for a row still being checked.
  std::optional<Long> PendingTotal(const std::string& name) const;
  // Some row is still being checked.
  bool Checking() const { return !pending_.empty(); }

 private:
  void Poll();
  int RowOf(const std::string& name) const;

  const ProgramState& s_;
  FlexGrid* grid_;
  int nameCol_, countCol_;
  std::function<void(const SavedSystem&)> onVerdict_;
  SavedSystemChecks checks_;
  struct Pending {
    Long headTotal = 0;
    int asked = 0;  // checks asked whose verdict has not come
  };
  std::map<std::string, Pending> pending_;
  QTimer poll_;
};

}  // namespace kvt
