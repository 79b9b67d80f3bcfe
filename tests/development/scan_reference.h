// Straightforward scan implementations of the overlap checks and the
// reductions, written from their plain description (every question a scan
// of the kept rows in order), to hold the indexed engines against.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/state/columns_store.h"

namespace kvt::testing {

using Col = ColumnNumbers;

inline int Common(const Col& a, const Col& b) {
  int n = 0;
  for (auto x : a)
    for (auto y : b) n += x == y;
  return n;
}
// Fewer than R numbers of b missing from a.
inline bool NearScan(const Col& a, const Col& b, int R) {
  // With R = 2 and a = 1 2 3 4 5, the column 1 2 3 4 9 has one number missing and is near, while 1
  // 2 3 8 9 reaches two and returns false.
  int missing = 0;
  for (auto y : b) {
    if (std::find(a.begin(), a.end(), y) == a.end()) ++missing;
    if (missing >= R) return false;
  }
  return true;
}

// The same through bit masks (the large reference runs).
inline std::uint64_t MaskOf(const Col& c) {
  // Each number sets the bit of its own value, so numbers must stay below 64.
  std::uint64_t m = 0;
  for (auto x : c) m |= 1ull << x;
  return m;
}
// For two columns of five different numbers, fewer than R missing means more than 5 - R shared,
// hence 6 - R: with R = 2 at least 4 common bits. Under that condition it agrees with NearScan.
inline bool NearMask(std::uint64_t a, std::uint64_t b, int R) { return __builtin_popcountll(a & b) >= 6 - R; }

// All 5-subsets of `numbers` (ascending) in lexicographic order.
inline std::vector<Col> AllColumns(const std::vector<int>& numbers) {
  std::vector<Col> out;
  const int n = static_cast<int>(numbers.size());
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b)
      for (int c = b + 1; c < n; ++c)
        for (int d = c + 1; d < n; ++d)
          for (int e = d + 1; e < n; ++e)
            out.push_back(Col{static_cast<std::uint8_t>(numbers[a]), static_cast<std::uint8_t>(numbers[b]),
                              static_cast<std::uint8_t>(numbers[c]), static_cast<std::uint8_t>(numbers[d]),
                              static_cast<std::uint8_t>(numbers[e])});
  return out;
}
inline std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

// --- overlap checks: rows[1..n], rows with first number 0 skipped when
// skipDeleted, row `self` skipped (0: none) ---
inline std::vector<std::vector<int>> PositionSubsetsOf(int s) {
  std::vector<std::vector<int>> out;
  // The 32 masks are all subsets of the five positions; s = 2 keeps ten. They come as {0,1},
  // {0,2}, {1,2}, {0,3}, so the sort below is what puts {0,3} before {1,2}.
  for (int m = 0; m < 32; ++m) {
    if (__builtin_popcount(static_cast<unsigned>(m)) != s) continue;
    std::vector<int> p;
    for (int i = 0; i < 5; ++i)
      if (m & (1 << i)) p.push_back(i);
    out.push_back(p);
  }
  std::sort(out.begin(), out.end());
  return out;
}
// Returns 1 when every choice of s positions finds some row sharing more than `limit` of those
// numbers, and 0 at the first choice that finds none. With s = 3 and limit = 2 one row must hold
// all three numbers, but different choices may be covered by different rows.
inline int CoverageScan(const std::vector<Col>& rows, long n, const Col& column, int s, long limit,
                        long self, bool skipDeleted) {
  for (const auto& sub : PositionSubsetsOf(s)) {
    bool covered = false;
    for (long c = 1; c <= n && !covered; ++c) {
      if (c == self) continue;
      if (skipDeleted && rows[static_cast<std::size_t>(c)][0] == 0) continue;
      int count = 0;
      for (int p : sub)
        for (auto x : rows[static_cast<std::size_t>(c)]) count += x == column[static_cast<std::size_t>(p)];
      covered = count > limit;
    }
    if (!covered) return 0;
  }
  return 1;
}
// EliminaColonneInPiu on rows[0..], returns the new row count; Final out.
inline long EliminateScan(std::vector<Col>& rows, long stored, int s, long limit, long& final) {
  const long n = stored;
  // A mark takes effect at once, because a row set to 0 no longer covers the rows after it. With
  // limit below s, the first of two equal rows is marked thanks to the second, and the second then
  // needs another row to cover it.
  for (long r = 1; r <= n; ++r) {
    if (CoverageScan(rows, stored, rows[static_cast<std::size_t>(r)], s, limit, r, true) == 1) {
      rows[static_cast<std::size_t>(r)][0] = 0;
      --final;
    }
  }
  // Each gap is filled with the last row, so the order is not kept. The index stays put after a
  // move because the moved row may be marked too: A 0 C 0 becomes A 0 C, then A C.
  for (long i = 1; i <= n && i <= stored;) {
    if (rows[static_cast<std::size_t>(i)][0] == 0) {
      rows[static_cast<std::size_t>(i)] = rows[static_cast<std::size_t>(stored)];
      --stored;
    } else {
      ++i;
    }
  }
  final = stored;
  return stored;
}

// --- the greedy cover of a block, scanned ---
struct ScanBlock {
  std::vector<Col> rows;
  std::vector<long> score;
  int R = 2;
  void Score() {
    score.assign(rows.size(), 1);
    std::vector<std::uint64_t> m;
    for (const auto& r : rows) m.push_back(MaskOf(r));
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t j = i + 1; j < rows.size(); ++j)
        if (NearMask(m[i], m[j], R)) ++score[i], ++score[j];
  }
  // -1 when empty.
  long Pick() {
    for (;;) {
      if (rows.empty()) return -1;
      std::size_t best = 0;
      for (std::size_t i = 1; i < rows.size(); ++i)
        if (score[i] > score[best]) best = i;
      // RemoveNear leaves the remaining scores as they were, so they can only be too high, and the
      // leader is recounted before it is trusted. A lower count is stored and the search starts
      // again; as each retry lowers a score, the loop ends. After a fresh Score the row returned
      // has the highest true count, the lowest index winning a tie.
      long c = 0;
      for (const auto& r : rows) c += NearScan(rows[best], r, R);
      if (c < score[best]) {
        score[best] = c;
        continue;
      }
      return static_cast<long>(best);
    }
  }
  // `k` must not refer into `rows`, which is overwritten during the loop; the callers pass a copy.
  // With R of 1 or more the kept column removes itself too and is counted.
  long RemoveNear(const Col& k) {
    long removed = 0;
    for (std::size_t i = 0; i < rows.size();) {
      if (NearScan(k, rows[i], R)) {
        rows[i] = rows.back();
        score[i] = score.back();
        rows.pop_back();
        score.pop_back();
        ++removed;
      } else {
        ++i;
      }
    }
    return removed;
  }
};

// A run of the ordinary path with reduction factor R >= 2 over `passed`,
// store of `capacity` rows starting with `given` rows; kept columns beyond
// the store in `overflow`. Records every LastNearRow rejection row.
struct DifferenceRunScan {
  std::vector<Col> store{Col{}};  // row 0 unused
  std::vector<Col> overflow;
  long final = 0;
  std::vector<long> rejectRows;  // per rejected column, the rejecting row
  void Run(const std::vector<Col>& given, const std::vector<Col>& passed, int R, long capacity) {
    for (const auto& g : given) store.push_back(g);
    final = static_cast<long>(given.size());
    long lastNear = 0;
    ScanBlock block;
    block.R = R;
    auto keep = [&](const Col& c) {
      if (static_cast<long>(store.size()) - 1 < capacity) store.push_back(c);
      else overflow.push_back(c);
    };
    auto select = [&](bool more) {
      for (;;) {
        long b = block.Pick();
        if (b < 0) return;
        Col k = block.rows[static_cast<std::size_t>(b)];
        ++final;
        keep(k);
        block.RemoveNear(k);
        // While more columns are to come, at most 400 rows stay behind to compete with them; the
        // closing call runs until the block is empty.
        if (more && block.rows.size() <= 400) return;
      }
    };
    for (const auto& c : passed) {
      if (final >= 1) {
        long rej = 0;
        // The row that rejected last is tried before the scan from row 1, which decides the number
        // recorded: if rows 2 and 7 are both near and lastNear is 7, the entry is 7.
        if (lastNear >= 1 && NearScan(c, store[static_cast<std::size_t>(lastNear)], R)) rej = lastNear;
        for (long r = 1; rej == 0 && r < static_cast<long>(store.size()); ++r)
          if (NearScan(c, store[static_cast<std::size_t>(r)], R)) rej = lastNear = r;
        if (rej) {
          rejectRows.push_back(rej);
          continue;
        }
      }
      block.rows.push_back(c);
      block.score.push_back(0);
      if (block.rows.size() > 600) {
        block.Score();
        select(true);
      }
    }
    if (!block.rows.empty()) {
      block.Score();
      select(false);
    }
  }
};

// The percentage reduction, scanned: store rows 1..storeInput, then the
// overflow lines. Returns the kept columns in the order the store and the
// overflow file receive them.
struct PercentScan {
  std::vector<Col> kept;  // keeping order
  std::vector<Col> systemOrder;
  long represented = 0;
  long target = 0;
  void Run(std::vector<Col> store, long storeInput, const std::vector<Col>& overflowLines, long passed,
           int R, float percent, long targetIn) {
    target = targetIn;
    const bool reducing = percent < 100.0f;
    bool readingOverflow = !overflowLines.empty() || passed > storeInput;
    std::vector<Col> ring(10002);
    long ringLength = 0;
    bool wrapped = false;
    std::vector<Col> spill;
    ScanBlock block;
    block.R = R;
    std::vector<std::uint64_t> storeMasks;
    for (const auto& c : store) storeMasks.push_back(MaskOf(c));
    // At 100 percent the target is ignored and the run goes on until the input is used up.
    auto reached = [&] { return reducing && represented >= target; };
    auto select = [&](long s) {
      block.Score();
      for (;;) {
        long b = block.Pick();
        if (b < 0) return;
        Col k = block.rows[static_cast<std::size_t>(b)];
        kept.push_back(k);
        if (++ringLength > 10000) ringLength = 1, wrapped = true;
        // The replaced column is saved before its slot is reused. The 10001st kept column takes
        // slot 1 and sends the 1st to `spill`, so `systemOrder` then begins with the 1st, the
        // 10001st and the 2nd.
        if (wrapped) spill.push_back(ring[static_cast<std::size_t>(ringLength)]);
        ring[static_cast<std::size_t>(ringLength)] = k;
        represented += block.RemoveNear(k);
        const std::uint64_t km = MaskOf(k);
        // `s` is the first store row the block has not yet taken in. Rows struck here count as
        // represented and are passed over when the filling loop reaches them. The masks still hold
        // the old numbers, so the test for 0 has to come first.
        for (long r = s; r <= storeInput; ++r) {
          if (store[static_cast<std::size_t>(r)][0] == 0) continue;
          if (NearMask(km, storeMasks[static_cast<std::size_t>(r)], R)) {
            store[static_cast<std::size_t>(r)][0] = 0;
            ++represented;
          }
        }
        if (reached()) return;
        if ((storeInput > 2000 || readingOverflow) && block.rows.size() <= 1000) return;
        if (block.rows.empty()) return;
      }
    };
    bool finish = false;
    for (long i = 1; i <= storeInput && !finish; ++i) {
      if (store[static_cast<std::size_t>(i)][0] == 0) continue;
      block.rows.push_back(store[static_cast<std::size_t>(i)]);
      block.score.push_back(0);
      if (block.rows.size() == 2000) {
        select(i + 1);
        finish = reached();
      }
    }
    if (!finish && readingOverflow) {
      for (const auto& line : overflowLines) {
        bool near = false;
        const std::uint64_t lm = MaskOf(line);
        // Once the ring has wrapped, slots 1 to ringLength hold just the columns kept since the
        // latest wrap, and the line is compared with those alone.
        for (long r = 1; r <= ringLength && !near; ++r) near = NearMask(lm, MaskOf(ring[static_cast<std::size_t>(r)]), R);
        if (near) {
          ++represented;
          continue;
        }
        block.rows.push_back(line);
        block.score.push_back(0);
        if (block.rows.size() == 2000) {
          select(storeInput + 1);
          if (reached()) {
            finish = true;
            break;
          }
        }
      }
      if (!finish) {
        readingOverflow = false;
        // Near lines raise `represented` without passing through `select`, so the target may have
        // been reached since the last check.
        finish = reached();
      }
    }
    if (!finish) {
      // `select` sees this change because it captures by reference: no store row is left to
      // strike, and the early return at 1000 rows is off, so the last block runs until it is empty
      // or the target is reached.
      storeInput = 0;
      if (!block.rows.empty()) select(1);
    }
    const long final = static_cast<long>(kept.size());
    if (final > 10000) {
      systemOrder = spill;
      for (long r = 1; r <= 10000; ++r) systemOrder.push_back(ring[static_cast<std::size_t>(r)]);
    } else {
      for (long r = 1; r <= final; ++r) systemOrder.push_back(ring[static_cast<std::size_t>(r)]);
    }
  }
};

}  // namespace kvt::testing
