/*
 * Reduces each archive draw to the values of the groups switched on and counts how often each
 * distinct combination occurs. ReadArchiveGroupValues reads the latest draws and passes them to
 * ComputeGroupProfiles, where a GroupValueReader evaluates every draw and a hash map finds the row
 * of its combination. InsertGroupValues goes the other way and makes chosen group values accepted
 * in the system's conditions. The table in ConditionGroups ties both directions together through
 * group number, name and condition id.
 */
#include "conditions/assistants/do_it_all_groups.h"

#include <algorithm>
#include <unordered_map>

#include "archive/archive_files.h"
#include "core/program_state.h"
#include "statistics/statistics_draws.h"
#include "system/current_system.h"

namespace kvt {

namespace {

// This condition keeps its accepted values in DigitCountState, so InsertGroupValues has to tell it
// apart by id.
constexpr int kDigitCountId = 110;
// Groups from here on stand for the digits 0..9 in order, so number - 29 is the digit: group 31 is
// digit 2.
constexpr int kFirstDigitGroup = 29;

// A value vector as a hash key: every group value fits a byte.
using ProfileKey = std::array<std::uint8_t, kConditionGroupCount>;
// The hash only picks the bucket. Keys that collide are still told apart by comparing the whole
// array.
struct ProfileKeyHash {
  std::size_t operator()(const ProfileKey& k) const noexcept {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : k) h = (h ^ b) * 1099511628211ull;
    return static_cast<std::size_t>(h);
  }
};

// Without a stop flag the work cannot be interrupted.
bool Stopped(const std::atomic<bool>* stop) { return stop && stop->load(std::memory_order_relaxed); }

}  // namespace

const std::array<ConditionGroupDef, kConditionGroupCount>& ConditionGroups() {
  // Built once, at the first call, and kept until the program ends, so the pointers from
  // FindConditionGroup stay valid. Number and condition id part ways from group 23 on: group 24 is
  // condition 45.
  static const std::array<ConditionGroupDef, kConditionGroupCount> groups = {{
      {1, "Segni Pari", 1},
      {2, "Pari Consecutivi", 2},
      {3, "Segni Dispari", 3},
      {4, "Dispari Consecutivi", 4},
      {5, "Consecutivi 4", 5},
      {6, "Consecutivi 3", 6},
      {7, "Consecutivi 2", 7},
      {8, "Consecutivi 2  P.n", 8},
      {9, "Simmetrie Totali", 9},
      {10, "Simmetrie Diretta", 10},
      {11, "Simmetrie Inversa", 11},
      {12, "Gemelli", 12},
      {13, "Ponte", 13},
      {14, "Ponte Passo n", 14},
      {15, "Interruzioni", 15},
      {16, "Interruzioni Pari", 16},
      {17, "Interruzioni Dispari", 17},
      {18, "Interr. Consecutivi", 18},
      {19, "Distanze Pari", 19},
      {20, "Distanze Dispari", 20},
      {21, "Gruppi Pari", 21},
      {22, "Gruppi Dispari", 22},
      {23, "Numero di Cifre", kDigitCountId},
      {24, "Decine Differenti", 45},
      {25, "Vortice diretto", 34},
      {26, "Bracci diretto", 35},
      {27, "Vortice inverso", 36},
      {28, "Bracci inverso", 37},
      {29, "Presenza Cifra N°0", 131},
      {30, "Presenza Cifra N°1", 132},
      {31, "Presenza Cifra N°2", 133},
      {32, "Presenza Cifra N°3", 134},
      {33, "Presenza Cifra N°4", 135},
      {34, "Presenza Cifra N°5", 136},
      {35, "Presenza Cifra N°6", 137},
      {36, "Presenza Cifra N°7", 138},
      {37, "Presenza Cifra N°8", 139},
      {38, "Presenza Cifra N°9", 140},
  }};
  return groups;
}

const ConditionGroupDef* FindConditionGroup(std::string_view name) {
  // The match is exact, down to the two blanks in "Consecutivi 2  P.n", so rows must carry the
  // names as the table spells them.
  for (const ConditionGroupDef& g : ConditionGroups())
    if (name == g.name) return &g;
  return nullptr;
}

std::vector<std::string> BuildActiveGroupNames(const GroupFlags& disabled) {
  std::vector<std::string> names;
  for (const ConditionGroupDef& g : ConditionGroups())
    if (disabled[static_cast<std::size_t>(g.number)] == 0) names.emplace_back(g.name);
  return names;
}

GroupValueReader::GroupValueReader(const ConditionInputs& inputs, const GroupFlags& disabled)
    : evaluator_(inputs) {
  // groups_ and ids_ grow together, so position i in both, and in what Read returns, is the same
  // group. Only the evaluator sections of the active groups are gathered.
  for (const ConditionGroupDef& g : ConditionGroups()) {
    if (disabled[static_cast<std::size_t>(g.number)] != 0) continue;
    groups_.push_back(g.number);
    ids_.push_back(g.conditionId);
    parts_ |= ColumnEvaluator::PartOf(g.conditionId);
  }
}

void GroupValueReader::Read(const ColumnNumbers& column, std::vector<std::int32_t>& out) const {
  ColumnValues v;
  evaluator_.Evaluate(column, v, parts_);
  // The caller's vector is resized rather than replaced, so a loop over draws can reuse its
  // storage.
  out.resize(ids_.size());
  for (std::size_t i = 0; i < ids_.size(); ++i) out[i] = v.value[ids_[i]];
}

std::optional<GroupProfileTable> ComputeGroupProfiles(const std::vector<ColumnNumbers>& draws,
                                                      const ConditionInputs& inputs, const GroupFlags& disabled,
                                                      const std::atomic<bool>* stop, std::atomic<int>* progress) {
  const GroupValueReader reader(inputs, disabled);
  GroupProfileTable table;
  table.groups = reader.ActiveGroups();
  const std::size_t width = table.groups.size();
  std::unordered_map<ProfileKey, std::size_t, ProfileKeyHash> rowOf;
  std::vector<std::int32_t> values;
  const std::size_t total = draws.size();
  for (std::size_t i = 0; i < total; ++i) {
    if ((i & 1023u) == 0) {
      if (Stopped(stop)) return std::nullopt;
      // The draws account for 0..900 of the progress, and 1000 is stored after the sort. At draw
      // 2048 of 4096 it shows 450.
      if (progress) progress->store(static_cast<int>(900 * i / total), std::memory_order_relaxed);
    }
    reader.Read(draws[i], values);
    // Places past the active groups stay 0 in every key, so two keys are equal exactly when all
    // active values are. With every group off, all draws fall into one profile.
    ProfileKey key{};
    for (std::size_t k = 0; k < width; ++k) key[k] = static_cast<std::uint8_t>(values[k]);
    // The index offered is the one a new profile would get; for a known key try_emplace keeps the
    // old index. These indexes hold only until the sort below, after which the map is not used.
    const auto [it, fresh] = rowOf.try_emplace(key, table.profiles.size());
    if (fresh) table.profiles.push_back({1, values});
    else ++table.profiles[it->second].count;
  }
  if (Stopped(stop)) return std::nullopt;
  // Stable: profiles of equal count keep the order of their first draw.
  std::stable_sort(table.profiles.begin(), table.profiles.end(),
                   [](const GroupProfile& a, const GroupProfile& b) { return a.count > b.count; });
  if (progress) progress->store(1000, std::memory_order_relaxed);
  return table;
}

GroupArchiveRead ReadGroupArchiveDraws(const std::filesystem::path& archive, std::int64_t drawCount) {
  GroupArchiveRead out;
  out.windowed = drawCount > kDoItAllDrawWindow;
  // No draws is not an error: the result is empty with no message.
  if (drawCount <= 0) return out;
  StatDrawReadOptions options;
  options.maxLines = drawCount;
  // Only the latest draws are kept, at most kDoItAllDrawWindow of them; `windowed` tells the
  // caller that older ones were left out.
  options.keepLast = kDoItAllDrawWindow;
  StatDrawRead read = ReadStatisticsDraws(archive, kWorkingArchive, options);
  if (!read.Ok()) {
    out.error = std::move(read.error);
    return out;
  }
  out.draws.reserve(read.draws.size());
  for (const StatDraw& d : read.draws) {
    ColumnNumbers c{};
    for (std::size_t k = 0; k < 5; ++k) c[k] = static_cast<std::uint8_t>(d.numbers[k]);
    out.draws.push_back(c);
  }
  return out;
}

GroupArchiveRead ReadGroupArchiveDraws(const ProgramState& s) {
  return ReadGroupArchiveDraws(s.Path(kWorkingArchive), s.archive.ArchiveDrawCount);
}

GroupComputation ReadArchiveGroupValues(const std::filesystem::path& archive, std::int64_t drawCount,
                                        const ConditionInputs& inputs, const GroupFlags& disabled,
                                        const std::atomic<bool>* stop, std::atomic<int>* progress) {
  GroupComputation out;
  GroupArchiveRead read = ReadGroupArchiveDraws(archive, drawCount);
  out.windowed = read.windowed;
  if (!read.error.empty()) {
    out.error = std::move(read.error);
    return out;
  }
  // A stop leaves the table without a value while the error stays empty, which is how a caller
  // tells it from a failed read. An archive with no draws still gives a table, with no profiles.
  out.table = ComputeGroupProfiles(read.draws, inputs, disabled, stop, progress);
  return out;
}

GroupComputation ReadArchiveGroupValues(const ProgramState& s, const ConditionInputs& inputs,
                                        const GroupFlags& disabled, const std::atomic<bool>* stop,
                                        std::atomic<int>* progress) {
  return ReadArchiveGroupValues(s.Path(kWorkingArchive), s.archive.ArchiveDrawCount, inputs, disabled, stop,
                                progress);
}

// Rows are applied in order. An unknown name or a value out of range ends the pass and gives
// false, while the rows before it stay accepted.
bool InsertGroupValues(ProgramState& s, const std::vector<std::pair<std::string, std::int32_t>>& rows) {
  ConditionsState& c = s.conditions;
  // Only a value that was not accepted yet changes the system.
  bool changed = false;
  // Remembers whether any cell really changed, so inserting values that are all accepted already
  // does not mark the columns out of date.
  auto accept = [&changed](Byte& cell) {
    if (cell == 1) return;
    cell = 1;
    changed = true;
  };
  bool whole = true;
  for (const auto& [name, v] : rows) {
    const ConditionGroupDef* g = FindConditionGroup(name);
    if (!g) {
      whole = false;
      break;
    }
    if (g->conditionId == kDigitCountId) {
      if (v < 0 || v > 10) {
        whole = false;
        break;
      }
      accept(c.DigitCountState[v]);
    } else if (g->number >= kFirstDigitGroup) {
      if (v < 0 || v > 7) {
        whole = false;
        break;
      }
      // The digit picks the row of the state: group 31 with value 3 sets DigitPresenceState(2, 3).
      accept(c.DigitPresenceState(g->number - kFirstDigitGroup, v));
    } else {
      if (v < 0 || v > 5) {
        whole = false;
        break;
      }
      // The cell is addressed by condition id, not by group number: group 25 with value 2 sets
      // cell (34, 2).
      accept(c.ConditionCellState(g->conditionId, v));
    }
    // Reached only once the value has passed its range check, so a refused row does not bring its
    // condition into play. Other values accepted earlier are left as they are.
    accept(c.ConditionActive[g->conditionId]);
  }
  // Done before the result is checked, because rows ahead of a refused one may already have
  // changed cells.
  if (changed) MarkColumnsOutOfDate(s);
  if (!whole) return false;
  s.hooks->RefreshConditionBoard();
  return true;
}

}  // namespace kvt
