/*
 * Turns the conditions, filters and rules of a run into compact tests once, then judges
 * five-number columns with them. The constructor lists the checks, drops those found to pass every
 * column and gives others a cheaper form where one fits: a mask by position, an outcome by key, a
 * difference of two numbers or a table over the fifth number. JudgeFifths sorts the fifth numbers
 * of one first four into rejected and to be tested, and notes in PrefixCounts what it settled, so
 * that Test skips that part on the same first four. The tables are filled during construction and
 * only read by these two; what changes from column to column lives in the caller's counts, values
 * and counters.
 */
#include "development/engine/column_tester.h"

#include <algorithm>
#include <bit>

#include "conditions/engine/redevelopment.h"
#include "conditions/engine/rules_in_use.h"
#include "core/state/conditions_state.h"
#include "core/state/filters_state.h"
#include "core/state/rules_state.h"
#include "core/worker_pool.h"

namespace kvt {

namespace {

// The conditions whose value is read straight off the column: the positions
// whose numbers it is the difference of (5 stands for 0).
bool LightOperands(int id, std::uint8_t& plus, std::uint8_t& minus) {
  // Positions count from 0, the larger number first. Id 150 is entry 5, {3, 1}: on 4 9 20 31 50
  // its value is 31 - 9 = 22.
  static constexpr std::uint8_t kPairs[10][2] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {2, 1},
                                                 {3, 1}, {4, 1}, {3, 2}, {4, 2}, {4, 3}};
  if (id == 115) {
    plus = 4, minus = 0;
  } else if (id >= 119 && id <= 123) {
    // Operand 5 is the zero the callers keep at x[5], so the value is the number of that position
    // itself.
    plus = static_cast<std::uint8_t>(id - 119), minus = 5;
  } else if (id >= 145 && id <= 154) {
    plus = kPairs[id - 145][0], minus = kPairs[id - 145][1];
  } else {
    return false;
  }
  return true;
}

// Saturates instead of wrapping: a level of 3000000000 becomes 2147483647 and stays positive.
std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// Whether one of the accepted intervals of a row (the first three, in use
// when their Max is above 0) holds every value within `b`: the interval
// verdict then passes every column at once.
template <class T>
bool AcceptsEvery(const std::array<T, 8>& bounds, ColumnEvaluator::Bounds64 b) {
  // One interval must hold the whole range alone. For values 0..20, the intervals 0..10 and 11..20
  // together still give false, which only keeps a check that could have been left out.
  for (std::size_t k = 0; k < 3; ++k) {
    const std::int64_t lo = bounds[2 * k], hi = bounds[2 * k + 1];
    if (hi > 0 && lo <= b.lo && b.hi <= hi) return true;
  }
  return false;
}

}  // namespace

void ColumnTester::AddCell(const ConditionsState& k, int id) {
  const int maxValue = LastCellValue(id);
  // The offset is taken before the states are added, so value v of this check is at states_[offset
  // + v], and its level at the same place in levels_. Both must grow together. Offsets stay good
  // when checks are copied from list to list, since the two vectors are only appended to.
  Check c{CheckKind::Cell, id, maxValue, states_.size()};
  c.part = ColumnEvaluator::PartOf(id);
  // Plain means that the check can only accept or reject: no link, no points and, after the loop,
  // no recovery cell. Only plain checks may be reduced to a mask and then forgotten; the others
  // also have something to count.
  c.plain = !judge_.IsLinked(id) && !judge_.UsesPoints(id);
  for (int v = 0; v <= maxValue; ++v) {
    states_.push_back(static_cast<std::uint8_t>(CellStateOf(k, id, v)));
    levels_.push_back(Clamp32(CellLevelOf(k, id, v)));
    c.plain = c.plain && states_.back() != kCellRecovery;
  }
  checks_.push_back(c);
}

// The steps build on each other: the two loops fill checks_, the filters are set up, then the
// position, keyed, light and fifth-table forms take their cells from what the step before left.
// BuildFifthVerdicts comes last because it reads the lists all the others have made.
ColumnTester::ColumnTester(const ConditionsState& k, const FiltersState& f, const RulesState& r,
                           const ConditionsInPlay& lists, const RuleCountsInUse& counts,
                           const ConditionInputs& inputs, std::uint64_t fixedNumbers, Long fixedCount,
                           bool filterSubsetIndex)
    : evaluator_(inputs), judge_(r, counts), fixedNumbers_(fixedNumbers),
      fixedCount_(static_cast<int>(fixedCount)) {
  // First loop: the kinds.
  for (int i = 1; i <= lists.TableCodeCount; ++i) {
    const int kind = static_cast<int>(lists.TableCodes[i]);
    if (kind == 1) {
      checks_.push_back({CheckKind::Fixed});
    } else if (kind == 2) {
      checks_.push_back({CheckKind::FilterColumns});
    } else if (kind == 3) {
      // Packed patterns: the ones with cells are patterns 1..count.
      const int count = static_cast<int>(std::clamp<Long>(lists.ParityConditionCount, 0, 11));
      // The clamp keeps 50 + j within 51..61.
      for (int j = 1; j <= count; ++j)
        if (k.ConditionActive[50 + j] == 1) AddCell(k, 50 + j);
    } else if (const int id = ConditionIdOfTableCode(kind); id != 0) {
      AddCell(k, id);
    }
  }

  // Second loop: the condition codes.
  for (int i = 1; i <= lists.ConditionCodeCount; ++i) {
    const int code = static_cast<int>(lists.ConditionCodes[i]);
    if (code >= 42 && code <= 44) continue;  // no test in a run
    const int id = ConditionIdOfCode(code);
    // A row or entry whose accepted interval takes in every value a column
    // can have passes every column without counting anything: left out.
    if (id == 78) {
      for (int row = 0; row <= 5; ++row) {
        const NumberStatRule rule = NumberStatRuleOf(k, row);
        // Bounds and levels are stored by row number for all rows, while statRows_ lists the rows
        // that still need a test. Test goes through that list and uses its entries as indexes
        // here.
        statRanges_[static_cast<std::size_t>(row)] = rule.bounds;
        statLevels_[static_cast<std::size_t>(row)] = rule.level;
        if (AnyIntervalInUse(rule.bounds) && !AcceptsEvery(rule.bounds, evaluator_.NumberStatBounds(row)))
          statRows_.push_back(static_cast<std::size_t>(row));
      }
      if (!statRows_.empty()) checks_.push_back({CheckKind::NumberStats, 78});
    } else if (id == 142) {
      for (int row = 0; row <= 10; ++row) {
        const PairDelayRule rule = PairDelayRuleOf(k, row);
        pairRanges_[static_cast<std::size_t>(row)] = rule.bounds;
        pairLevels_[static_cast<std::size_t>(row)] = rule.level;
        if (AnyIntervalInUse(rule.bounds) && !AcceptsEvery(rule.bounds, evaluator_.PairDelayBounds(row)))
          pairRows_.push_back(static_cast<std::size_t>(row));
      }
      if (!pairRows_.empty()) checks_.push_back({CheckKind::PairDelays, 142});
    } else if (id == 143) {
      // The values of every mode are made before the entries are read, since the bounds below, and
      // later the sums in Test, are taken from them.
      for (int mode = 1; mode <= 10; ++mode) picchettoValues_[mode] = PicchettoValuesOf(k, mode);
      const int entries = PicchettoEntryCount(k);
      for (int e = 1; e <= entries; ++e) {
        const PicchettoEntry entry = PicchettoEntryRuleOf(k, e);
        const ColumnEvaluator::Bounds64 b = PicchettoEntrySumBounds(
            entry.members, entry.mode, std::span<const std::int32_t, 56>(picchettoValues_[entry.mode]));
        // An entry is left out when a single range in use holds both the lowest and the highest
        // sum its members can give.
        bool every = false;
        for (const auto& r : entry.ranges) every = every || (r[1] >= 1 && r[0] <= b.lo && b.hi <= r[1]);
        if (!every) picchetto_.push_back(entry);
      }
      if (!picchetto_.empty()) checks_.push_back({CheckKind::Picchetto, 143});
    } else if (LastCellValue(id) >= 0) {
      AddCell(k, id);  // 141: a delay sum beyond its table is not judged
    }
  }

  // The uses of filters_ in Test, JudgeFifths and BuildFifthVerdicts all sit behind a check of
  // this kind, so without one the set is not built.
  for (const Check& c : checks_) filtersInPlay_ = filtersInPlay_ || c.kind == CheckKind::FilterColumns;
  if (filtersInPlay_) filters_ = FilterColumnSet(f, lists, filterSubsetIndex);

  // Rejection is final whatever the order, and the counters only matter for
  // a column that passes them all, so the position, keyed and light checks
  // may go first.
  BuildPositionRejects();
  // The keyed cells leave checks_ here, so the loop below no longer meets them.
  BuildKeyedGroups();
  std::vector<Check> rest;
  for (Check c : checks_) {
    if (c.kind == CheckKind::Cell && c.plain) {
      // Every cell accepted, no link, no points: it passes every column.
      bool everyValue = true;
      for (int v = 0; v <= c.maxValue && everyValue; ++v)
        everyValue = states_[c.offset + static_cast<std::size_t>(v)] == kCellAccepted;
      if (everyValue) continue;
    }
    // The operands are written into the loop's own copy of the check, which is then the one stored
    // in light_.
    if (c.kind == CheckKind::Cell && LightOperands(c.id, c.plus, c.minus)) {
      light_.push_back(c);
      continue;
    }
    (c.kind == CheckKind::Cell ? cells_ : rest).push_back(c);
    if (c.kind == CheckKind::Cell) parts_ |= ColumnEvaluator::PartOf(c.id);
    if (c.kind == CheckKind::NumberStats) parts_ |= ColumnEvaluator::kStatPart;
    if (c.kind == CheckKind::PairDelays) parts_ |= ColumnEvaluator::kPairDelayPart;
  }
  // From here on checks_ holds only the kinds with a test of their own; the cells are in cells_,
  // light_ or groups_.
  checks_ = std::move(rest);
  BuildFifthTables();
  BuildFifthVerdicts();
}

// Each key stands for what the first four numbers bring to a cell's value. For each key two masks
// are kept, with bit n for the fifth number n: rejected outright, or to be judged on the column.
// If the fifth number 23 leads to an excluded, unlinked value, bit 23 of the first mask is set; if
// it leads to an accepted value without points, neither bit is.
void ColumnTester::BuildFifthTables() {
  // The tables of the cells with a key, their entries filled by the pool's
  // workers in even shares of all the keys (each entry written by one).
  std::vector<std::size_t> tableOf(cells_.size(), SIZE_MAX);
  std::vector<FifthTable> tables;
  std::vector<std::pair<std::size_t, unsigned>> entries;  // (table, key)
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    // JudgeFifths writes one slot of fifthsJudged per table, so there may be no more tables than
    // slots. A cell that comes after the last slot is given 0 keys and stays an ordinary evaluated
    // cell.
    const unsigned keys = tables.size() < std::tuple_size_v<decltype(PrefixCounts::fifthsJudged)>
                              ? ColumnEvaluator::FifthKeyCount(cells_[i].id)
                              : 0u;
    if (keys == 0) continue;
    tableOf[i] = tables.size();
    for (unsigned key = 0; key < keys; ++key) entries.emplace_back(tables.size(), key);
    tables.push_back({cells_[i].id, std::vector<std::array<std::uint64_t, 2>>(keys)});
  }
  std::vector<const Check*> checkOf(tables.size());
  // These pointers go into cells_, which must not change until the tables are filled; it is
  // replaced only after that.
  for (std::size_t i = 0; i < cells_.size(); ++i)
    if (tableOf[i] != SIZE_MAX) checkOf[tableOf[i]] = &cells_[i];
  const auto fill = [&](std::size_t from, std::size_t to) {
    // Each call has its own buffer, because several threads run this at once.
    std::array<std::int32_t, 56> values{};
    for (std::size_t e = from; e < to; ++e) {
      const auto [table, key] = entries[e];
      const Check& c = *checkOf[table];
      evaluator_.FifthKeyedValues(key, c.id, values);
      auto& [rejected, judged] = tables[table].byKey[key];
      for (int n = 1; n <= 55; ++n) {
        const std::int32_t v = values[static_cast<std::size_t>(n)];
        if (v < 0 || v > c.maxValue) continue;  // beyond its table: not judged
        const int state = states_[c.offset + static_cast<std::size_t>(v)];
        if (state == kCellAccepted && !judge_.UsesPoints(c.id)) continue;
        // A linked cell may be excluded without rejecting the column, and recovery cells and
        // points are counted, so all of these go to the judged mask.
        if (state != kCellAccepted && state != kCellRecovery && !judge_.IsLinked(c.id))
          rejected |= 1ull << n;
        else
          judged |= 1ull << n;
      }
    }
  };
  // In pieces of some hundred entries, taken by this thread and the pool's.
  constexpr std::size_t kEntriesAtOnce = 256;
  // The number of pieces is rounded up: 600 entries make 3, the last being 512..600, and no
  // entries make none.
  ShareChunks(EngineThreadCount(), (entries.size() + kEntriesAtOnce - 1) / kEntriesAtOnce, [&](std::size_t c) {
    fill(c * kEntriesAtOnce, std::min(entries.size(), (c + 1) * kEntriesAtOnce));
  });

  std::vector<Check> kept;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    Check c = cells_[i];
    // Settled: no key asks for a judgement, so the masks say everything about the cell. Inert: the
    // masks are empty as well.
    bool settled = false;
    if (tableOf[i] != SIZE_MAX) {
      FifthTable& t = tables[tableOf[i]];
      bool inert = true;
      settled = true;
      for (const auto& [rejected, judged] : t.byKey) {
        settled = settled && judged == 0;
        inert = inert && rejected == 0 && judged == 0;
      }
      // Neither rejecting nor counting on any first four: it passes every column.
      if (inert && ColumnEvaluator::FifthKeyAlwaysHeld(c.id)) continue;
      // The index is given anew, since dropped tables leave gaps. It is also the cell's slot in
      // fifthsJudged, so the order of fifthTables_ must not change afterwards.
      c.fifthTable = static_cast<int>(fifthTables_.size());
      fifthTables_.push_back(std::move(t));
    }
    kept.push_back(c);
    // A settled cell enters neither list and is not judged again after JudgeFifths. It stays in
    // cells_ for columns tested without it.
    if (!settled) (c.fifthTable >= 0 ? tabledAfterFifths_ : cellsAfterFifths_).push_back(c);
  }
  cells_ = std::move(kept);
  // Counted afresh, as cells dropped above may have been the only ones needing a section.
  parts_ = 0;
  for (const Check& c : cells_) parts_ |= c.part;
  for (const Check& c : cellsAfterFifths_) partsAfterFifths_ |= c.part;
  for (const Check& c : checks_) {
    const unsigned part = c.kind == CheckKind::NumberStats ? ColumnEvaluator::kStatPart
                          : c.kind == CheckKind::PairDelays ? ColumnEvaluator::kPairDelayPart
                                                            : 0u;
    parts_ |= part;
    partsAfterFifths_ |= part;
  }
  for (const Check& c : light_)
    if (!c.plain) lightAfterFifths_.push_back(c);
  prefixParts_ = parts_;
  for (const FifthTable& t : fifthTables_) prefixParts_ |= ColumnEvaluator::PartOf(t.id);
}

// Keeps the work on the first four numbers in counts and reuses it while they stay the same and no
// further section is asked for: 3 7 12 20 followed by 33, 34 and 35 is started once. The method is
// const and writes only to counts, so threads sharing a tester need one each.
const ColumnPrefix& ColumnTester::PrefixValues(const ColumnNumbers& column, PrefixCounts& counts,
                                               unsigned parts) const {
  ColumnPrefix& p = counts.values;
  // valuesReady comes first because before the first start the numbers in p say nothing.
  if (!counts.valuesReady || p.numbers[0] != column[0] || p.numbers[1] != column[1] || p.numbers[2] != column[2] ||
      p.numbers[3] != column[3] || (parts & ~counts.valuesParts) != 0) {
    // The run's own sections at least, so that its columns share one start.
    const unsigned started = parts | prefixParts_;
    evaluator_.StartColumn(column, p, started);
    counts.valuesReady = true;
    counts.valuesParts = started;
  }
  return p;
}

// Prepares what JudgeFifths needs to answer for all fifth numbers at once, and decides whether
// some check forces every column left to go through Test anyway. It needs the final light_,
// groups_, checks_ and cellsAfterFifths_.
void ColumnTester::BuildFifthVerdicts() {
  for (int n = 1; n <= 55; ++n)
    if (evaluator_.Number(n).parity != 0) evenNumbers_ |= 1ull << n;
  // Entry m has a bit for each number whose prediction position is one after that of m, so the
  // fifth numbers that follow the fourth are found by one lookup.
  for (int m = 0; m <= 55; ++m)
    for (int n = 1; n <= 55; ++n)
      if (evaluator_.Number(n).predictionPosition - evaluator_.Number(m).predictionPosition == 1)
        nextInPrediction_[static_cast<std::size_t>(m)] |= 1ull << n;
  // The cells of fifth tables are sorted by JudgeFifths, with the columns
  // they must judge one by one.
  fifthsNeedTest_ = !judge_.FinalChecksIdle();
  fifthsNeedTest_ = fifthsNeedTest_ || !cellsAfterFifths_.empty();
  for (const Check& c : light_) {
    // Bit v stands for an excluded value v. A check that is not plain gets 0 rather than no entry,
    // because lightExcluded_ is read with the indexes of light_.
    std::uint64_t excluded = 0;
    if (c.plain)
      for (int v = 0; v <= c.maxValue && v < 64; ++v)
        if (states_[c.offset + static_cast<std::size_t>(v)] != kCellAccepted) excluded |= 1ull << v;
    lightExcluded_.push_back(excluded);
    fifthsNeedTest_ = fifthsNeedTest_ || !c.plain;
  }
  for (const Check& c : checks_) {
    const bool atOnce = c.kind == CheckKind::Fixed || (c.kind == CheckKind::FilterColumns && filters_.FifthsJudgedAtOnce());
    fifthsNeedTest_ = fifthsNeedTest_ || !atOnce;
  }
  for (const KeyedGroup& g : groups_) {
    if (g.key != Key::Sum) continue;
    for (std::size_t sum = 0; sum < g.outcome.size(); ++sum) {
      // A sum of 130 is bit 2 of word 2.
      if (g.outcome[sum] == kRejects) sumRejects_[sum / 64] |= 1ull << (sum % 64);
      if (g.outcome[sum] == kJudgeEach) sumJudged_[sum / 64] |= 1ull << (sum % 64);
    }
  }
}

// Bit n of each mask speaks of the column made of these first four and n. A number may be in both
// masks, and rejected then decides. Bits that are no possible fifth number, such as 0 or 56..63,
// can be set too, so only the bits of real candidates may be read.
ColumnTester::FifthVerdicts ColumnTester::JudgeFifths(const ColumnNumbers& column, PrefixCounts& counts) const {
  FifthVerdicts out;
  // Only the fifth position is looked up here, yet Test then leaves out all five. The first four
  // numbers therefore count as already checked against their own position masks.
  out.rejected = positionRejects_[5];
  bool settled = true;
  if (!fifthTables_.empty()) {
    const ColumnPrefix& p = PrefixValues(column, counts, prefixParts_);
      std::uint64_t rejected = 0, judged = 0;
    std::uint64_t* judgedBy = counts.fifthsJudged.data();
    for (const FifthTable& t : fifthTables_) {
      const unsigned key = evaluator_.FifthKey(p, t.id);
      if (key >= t.byKey.size()) {
        // No table for this first four: every column judged whole.
        judged = ~0ull;
        // One table without a key for this first four makes Test fall back to all of its checks.
        // The slot is passed over without being written, so that later tables keep theirs, and its
        // old content is not read because fifthsSettled is false.
        settled = false;
        ++judgedBy;
        continue;
      }
      const std::array<std::uint64_t, 2>& verdict = t.byKey.data()[key];
      rejected |= verdict[0];
      judged |= verdict[1];
      *judgedBy++ = verdict[1];
    }
    out.rejected |= rejected;
    out.toTest |= judged;
  }
  // Test compares these numbers with its column to know whether the slots and the settled flag are
  // about it.
  counts.fifthsOf = {column[0], column[1], column[2], column[3]};
  counts.fifthsSettled = settled;
  const std::array<int, 6> x{column[0], column[1], column[2], column[3], 0, 0};
  for (std::size_t i = 0; i < light_.size(); ++i) {
    const Check& check = light_[i];
    // The shift turns values into numbers: with 7 as the first number and a difference of 30
    // excluded, bit 30 moves to bit 37, the fifth number that gives it.
    if (check.plus == 4) {
      // The value is the fifth number less a number before it (or 0).
      out.rejected |= lightExcluded_[i] << x[check.minus];
    } else if (const int v = x[check.plus] - x[check.minus]; v >= 0 && v < 64 && ((lightExcluded_[i] >> v) & 1u)) {
      // This value does not depend on the fifth number, so an excluded one rejects them all.
      out.rejected = ~0ull;
    }
  }
  for (const KeyedGroup& g : groups_) {
    switch (g.key) {
      case Key::Parity: {
        unsigned key = 0;
        // Bits 0 to 3 are the first four numbers and bit 4 the fifth. With a parity bit on the
        // first and third only, the key is 5, or 21 when the fifth has it as well.
        for (std::size_t k = 0; k < 4; ++k) key |= static_cast<unsigned>(evaluator_.Number(column[k]).parity) << k;
        SortFifths(g.outcome[key | 16u], evenNumbers_, out);
        SortFifths(g.outcome[key], ~evenNumbers_, out);
        break;
      }
      case Key::UnitGaps: {
        // A zero stands in for the fifth number and the & 7 removes the bit it could affect. Bit 3
        // is then set only for the number just after the fourth: with 20 there, only for 21.
        const unsigned key = ColumnEvaluator::UnitGapMaskOf({column[0], column[1], column[2], column[3], 0}) & 7u;
        const std::uint64_t next = 1ull << (column[3] + 1);
        SortFifths(g.outcome[key | 8u], next, out);
        SortFifths(g.outcome[key], ~next, out);
        break;
      }
      case Key::Neighbours: {
        const unsigned key = evaluator_.NeighbourMaskOf({column[0], column[1], column[2], column[3], 0}) & 7u;
        const std::uint64_t next = nextInPrediction_[column[3]];
        SortFifths(g.outcome[key | 8u], next, out);
        SortFifths(g.outcome[key], ~next, out);
        break;
      }
      case Key::Sum: {
        // Bit n of the window: the sum of the first four and n.
        const int from = x[0] + x[1] + x[2] + x[3];
        // Reads 64 sums starting at `from`, across two words when needed. For 100 it takes word 1
        // with a shift of 36: the sum 105, bit 41 of that word, lands on bit 5. A shift of 0 is
        // kept apart because shifting by 64 is undefined.
        const auto window = [from](const std::array<std::uint64_t, kSumWords + 1>& bits) {
          const auto w = static_cast<std::size_t>(from / 64);
          const int shift = from % 64;
          return shift == 0 ? bits[w] : (bits[w] >> shift) | (bits[w + 1] << (64 - shift));
        };
        out.rejected |= window(sumRejects_);
        out.toTest |= window(sumJudged_);
        break;
      }
    }
  }
  for (const Check& check : checks_) {
    if (check.kind == CheckKind::Fixed) {
      const std::uint64_t four = (1ull << column[0]) | (1ull << column[1]) | (1ull << column[2]) | (1ull << column[3]);
      // With none missing, a further fixed number would be one too many. With one missing, only a
      // fixed number will do: if 5 and 9 are both required and 5 is there, 9 is the one left.
      // Otherwise no fifth number can bring the count right.
      const int missing = fixedCount_ - std::popcount(four & fixedNumbers_);
      out.rejected |= missing == 0 ? fixedNumbers_ : missing == 1 ? ~fixedNumbers_ : ~0ull;
    } else if (check.kind == CheckKind::FilterColumns) {
      // The call is not given the column, so its answer rests on what counts.filters holds at this
      // moment.
      out.rejected |= filters_.RejectedFifths(counts.filters);
    }
  }
  if (fifthsNeedTest_) out.toTest = ~0ull;
  return out;
}

// Makes a mask of rejected numbers for each position, counted from 1, out of the cells that look
// at one number alone. Linked cells stay whole, since their exclusion is not a rejection by
// itself.
void ColumnTester::BuildPositionRejects() {
  std::vector<Check> rest;
  for (const Check& c : checks_) {
    // The boxes (119..123) and the digit of each position (88..97) judge
    // one position's number alone: outside a link, the numbers whose cell
    // is excluded are rejected there whatever the rest of the column, and a
    // plain check is nothing more.
    int position = 0;
    if (c.kind == CheckKind::Cell && c.id >= 119 && c.id <= 123) position = c.id - 118;
    // Two ids per position, tens before units: 90 is the tens digit of position 2, and 97 the
    // units digit of position 5.
    if (c.kind == CheckKind::Cell && c.id >= 88 && c.id <= 97) position = (c.id - 88) / 2 + 1;
    if (position == 0 || judge_.IsLinked(c.id)) {
      rest.push_back(c);
      continue;
    }
    for (int n = 1; n <= 55; ++n) {
      const NumberProfile& digits = evaluator_.Number(n);
      const int v = c.id >= 119 ? n : ((c.id - 88) % 2 == 0 ? digits.tens : digits.units);
      if (v > c.maxValue) continue;
      const int state = states_[c.offset + static_cast<std::size_t>(v)];
      if (state != kCellAccepted && state != kCellRecovery)
        positionRejects_[static_cast<std::size_t>(position)] |= 1ull << n;
    }
    // A check with points or recovery cells stays in the list although its rejections are in the
    // mask, because it still has to count.
    if (!c.plain) rest.push_back(c);
  }
  checks_ = std::move(rest);
}

// keyValue is a bit mask for the first three keys and the sum itself for the last.
std::int32_t ColumnTester::KeyedValue(Key key, unsigned keyValue, int id) const {
  switch (key) {
    case Key::Parity: return evaluator_.ParityValue(keyValue, id);
    case Key::UnitGaps: return evaluator_.RunValue(keyValue, id);
    case Key::Neighbours: return evaluator_.NeighbourValue(keyValue, id);
    case Key::Sum: return ColumnEvaluator::SumValue(static_cast<int>(keyValue), id);
  }
  return 0;
}

// Cells whose value follows from a small key of the column are judged here for every key, so that
// a column costs one lookup per group instead of one judgement per cell. A group is given one of
// three outcomes for each key, and the counter changes where there are any.
void ColumnTester::BuildKeyedGroups() {
  const struct {
    Key key;
    bool (*holds)(int);
    // Five parities make 32 keys and four gaps between neighbours make 16. Sums run up to 51 + 52
    // + 53 + 54 + 55 = 265, hence 266.
    unsigned keys;
  } kinds[] = {{Key::Parity, &ColumnEvaluator::ParityKeyed, 32},
               {Key::UnitGaps, &ColumnEvaluator::UnitGapKeyed, 16},
               {Key::Neighbours, &ColumnEvaluator::NeighbourKeyed, 16},
               {Key::Sum, &ColumnEvaluator::SumKeyed, 266}};
  for (const auto& kind : kinds) {
    KeyedGroup g{kind.key, {}, {}, {}, {}};
    std::vector<Check> rest;
    for (const Check& c : checks_) (c.kind == CheckKind::Cell && kind.holds(c.id) ? g.checks : rest).push_back(c);
    if (g.checks.empty()) continue;
    checks_ = std::move(rest);
    g.outcome.assign(kind.keys, kNothingToDo);
    for (unsigned key = 0; key < kind.keys; ++key) {
      std::uint8_t& out = g.outcome[key];
      for (const Check& c : g.checks) {
        const std::int32_t v = KeyedValue(kind.key, key, c.id);
        if (v < 0 || v > c.maxValue) continue;  // beyond its table: not judged
        const int state = states_[c.offset + static_cast<std::size_t>(v)];
        if (state == kCellAccepted && !judge_.UsesPoints(c.id)) continue;
        if (state != kCellAccepted && state != kCellRecovery && !judge_.IsLinked(c.id)) {
          // A rejection overrides an earlier kJudgeEach, and leaving the loop keeps a later cell
          // from overwriting it.
          out = kRejects;
          break;
        }
        out = kJudgeEach;
      }
    }
    // The judgement of a key is the same on every column: judged once here,
    // a column only adds what it counted.
    g.changeStart.assign(kind.keys + 1, 0);
    for (unsigned key = 0; key < kind.keys; ++key) {
      // The changes of a key run from its start to the start of the next. It is set before the
      // skip below, so that keys without changes get an empty range; the extra entry at the end
      // closes the last one.
      g.changeStart[key] = static_cast<std::uint32_t>(g.changes.size());
      if (g.outcome[key] != kJudgeEach) continue;
      // Starts from fresh counters, so what they hold afterwards is the whole change made by this
      // key. Adding it later is right only as long as judging a cell adds to the counters without
      // depending on what they held.
      ColumnRuleCounters counted;
      bool passes = true;
      for (const Check& c : g.checks)
        passes = passes && JudgeCell(c, KeyedValue(kind.key, key, c.id), counted);
      if (!passes) {
        // JudgeCell can still refuse a key that the states alone left open.
        g.outcome[key] = kRejects;
        continue;
      }
      for (std::size_t i = 0; i < ColumnRuleCounters::kCount; ++i)
        if (counted[i] != 0) g.changes.emplace_back(static_cast<std::uint8_t>(i), counted[i]);
    }
    g.changeStart[kind.keys] = static_cast<std::uint32_t>(g.changes.size());
    // A group whose every key needs nothing done passes every column.
    if (std::any_of(g.outcome.begin(), g.outcome.end(), [](std::uint8_t o) { return o != kNothingToDo; }))
      groups_.push_back(std::move(g));
  }
}

// Gives the result of judging all cells of the group: false for a rejection, otherwise true with
// the stored changes added to the caller's counters.
bool ColumnTester::JudgeGroup(const KeyedGroup& g, unsigned keyValue, ColumnRuleCounters& c) const {
  switch (g.outcome[keyValue]) {
    case kNothingToDo: return true;
    case kRejects: return false;
    default: break;
  }
  for (std::uint32_t i = g.changeStart[keyValue]; i < g.changeStart[keyValue + 1]; ++i)
    c[g.changes[i].first] += g.changes[i].second;
  return true;
}

void ColumnTester::Evaluate(const ColumnNumbers& column, ColumnValues& values, PrefixCounts& counts,
                            unsigned parts) const {
  // The same sections go to both calls, so the prefix is sure to have been started for what is
  // evaluated.
  evaluator_.Evaluate(PrefixValues(column, counts, parts), column[4], values, parts);
}

// Judges one column and stops at the first rejection, so after false the counters and values are
// incomplete. Even after true, `values` holds only the sections some check asked for, which may be
// none.
bool ColumnTester::Test(const ColumnNumbers& column, ColumnValues& values, ColumnRuleCounters& c,
                        PrefixCounts& counts) const {
  // The counters are read by the final checks only; with none in play they
  // may keep whatever earlier columns left.
  const bool finalChecks = !judge_.FinalChecksIdle();
  if (finalChecks) c.Reset();
  // After JudgeFifths on these first four, what it settled is left out: the
  // positions, the light checks that neither count nor link, the fixed
  // numbers and the cells of fifth tables that only reject.
  const bool afterFifths = counts.fifthsSettled && counts.fifthsOf[0] == column[0] &&
                           counts.fifthsOf[1] == column[1] && counts.fifthsOf[2] == column[2] &&
                           counts.fifthsOf[3] == column[3];
  if (!afterFifths)
    for (std::size_t k = 0; k < 5; ++k)
      if ((positionRejects_[k + 1] >> column[k]) & 1u) return false;
  // The last 0 is the operand of the light checks that take a number by itself.
  const std::array<int, 6> x{column[0], column[1], column[2], column[3], column[4], 0};
  for (const Check& check : afterFifths ? lightAfterFifths_ : light_)
    if (!JudgeCell(check, x[check.plus] - x[check.minus], c)) return false;
  for (const KeyedGroup& g : groups_) {
    unsigned key = 0;
    switch (g.key) {
      case Key::Parity: key = evaluator_.ParityMaskOf(column); break;
      case Key::UnitGaps: key = ColumnEvaluator::UnitGapMaskOf(column); break;
      case Key::Neighbours: key = evaluator_.NeighbourMaskOf(column); break;
      case Key::Sum: key = static_cast<unsigned>(column[0] + column[1] + column[2] + column[3] + column[4]); break;
    }
    if (!JudgeGroup(g, key, c)) return false;
  }
  // The checks with tests of their own, then the cells of evaluated values.
  // The values of the sections asked for, each evaluated once.
  unsigned evaluated = 0;
  // Evaluates only the sections this column does not have yet, so several checks can ask for the
  // same one at no further cost.
  const auto evaluate = [&](unsigned parts) {
    if ((parts & ~evaluated) == 0) return;
    Evaluate(column, values, counts, parts & ~evaluated);
    evaluated |= parts;
  };
  for (const Check& check : checks_) {
    switch (check.kind) {
      case CheckKind::Fixed: {
        if (afterFifths) break;
        const std::uint64_t mask = (1ull << column[0]) | (1ull << column[1]) | (1ull << column[2]) |
                                   (1ull << column[3]) | (1ull << column[4]);
        if (std::popcount(mask & fixedNumbers_) != fixedCount_) return false;
        break;
      }
      case CheckKind::FilterColumns:
        if (!filters_.Judge(column, counts.filters, c)) return false;
        break;
      case CheckKind::Cell:
        break;  // in cells_
      case CheckKind::NumberStats:
        evaluate(ColumnEvaluator::kStatPart);
        for (const std::size_t row : statRows_)
          if (!IntervalVerdict<std::int64_t>(values.numberStatSums[row], statRanges_[row], statLevels_[row], c))
            return false;
        break;
      case CheckKind::PairDelays:
        evaluate(ColumnEvaluator::kPairDelayPart);
        for (const std::size_t row : pairRows_)
          if (!IntervalVerdict<std::int32_t>(values.pairDelays[row], pairRanges_[row], pairLevels_[row], c))
            return false;
        break;
      case CheckKind::Picchetto:
        for (const PicchettoEntry& e : picchetto_) {
          const std::int64_t sum = PicchettoEntrySum(
              column, e.members, e.mode, std::span<const std::int32_t, 56>(picchettoValues_[e.mode]));
          if (!EntryVerdict(sum, e.ranges, e.levels, c)) return false;
        }
        break;
    }
  }
  if (!afterFifths) {
    if (!cells_.empty()) evaluate(parts_);
    for (const Check& check : cells_)
      if (!JudgeCell(check, values.value[check.id], c)) return false;
  } else {
    // A cell of a fifth table is judged only where its table asked for it.
    const auto asked = [&](const Check& check) {
      // The slot was filled for this first four, so only the bit of the fifth number has to be
      // read.
      return ((counts.fifthsJudged[static_cast<std::size_t>(check.fifthTable)] >> column[4]) & 1u) != 0;
    };
    unsigned parts = partsAfterFifths_;
    // The sections are gathered before any cell is judged, so that one evaluation serves both
    // loops below.
    for (const Check& check : tabledAfterFifths_)
      if (asked(check)) parts |= check.part;
    if (parts != 0) evaluate(parts);
    for (const Check& check : cellsAfterFifths_)
      if (!JudgeCell(check, values.value[check.id], c)) return false;
    for (const Check& check : tabledAfterFifths_)
      if (asked(check) && !JudgeCell(check, values.value[check.id], c)) return false;
  }
  return !finalChecks || judge_.FinalChecks(c);
}

// Prepares all that judges the columns of a run. The counts and lists come first, since the tester
// is built from them and makes its tables from their contents at once.
RunColumnJudges BuildRunColumnJudges(RunSnapshot& in, bool filterSubsetIndex) {
  RunColumnJudges j;
  // Needed only for the call below; the members it gets are not used further.
  Bounded<Long, 1, 15> members;
  CountLinksInUse(in.rules, members, j.counts.LinksInUseCount, j.counts.PointQuadriInUseCount);
  CountActiveQuadri(in.filters, j.orQuadri, j.activeQuadri);
  CountRecoveryLevelsInUse(in.conditions, in.filters, in.rules, j.counts.HighestLevelInUse,
                           j.counts.LevelCellsInUse, j.counts.HighestMixedGroup);
  const SystemState& sys = in.system;
  j.lists = ListConditionsInPlay(in.conditions, in.filters, sys.PredictionFixedCount);
  std::uint64_t fixedMask = 0;
  for (int n = 1; n <= 55; ++n)
    if (sys.Prediction[n] == 2) fixedMask |= 1ull << n;
  j.tester = std::make_unique<ColumnTester>(in.conditions, in.filters, in.rules, j.lists, j.counts, in.inputs,
                                            fixedMask, sys.PredictionFixedCount, filterSubsetIndex);
  // `quadri` stays null when none is active, so it has to be tested before use.
  if (j.activeQuadri[0] > 0) j.quadri = std::make_unique<QuadriTester>(in.filters, j.activeQuadri, j.orQuadri);
  return j;
}

// For differences 2 to 5 this is 5 less the difference: columns that must differ in 4 numbers may
// share 1. Any other value gives 0, the strictest limit, so it does not switch the check off.
int MaxSharedNumbersOf(Long columnDifference) {
  switch (columnDifference) {
    case 2: return 3;
    case 3: return 2;
    case 4: return 1;
    default: return 0;
  }
}

}  // namespace kvt
