#include "reduced/catalogue/guarantee_check.h"

#include <algorithm>
#include <climits>

namespace kvt {

std::vector<int> ParseTableRow(std::string_view row) {
  std::vector<int> out;
  for (std::size_t i = 0; i < row.size(); i += 2) {
    std::string_view f = row.substr(i, 2);
    std::size_t j = 0;
    while (j < f.size() && f[j] == ' ') ++j;
    int v = 0;
    while (j < f.size() && f[j] >= '0' && f[j] <= '9') v = v * 10 + (f[j++] - '0');
    out.push_back(v);
  }
  return out;
}

std::string FormatTableRow(const std::vector<int>& positions, bool trailingBlank) {
  std::string s;
  for (int p : positions) {
    s += std::to_string(p);
    if (p < 10) s += ' ';
  }
  if (!trailingBlank && !s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

namespace {

// Depth-first over the draws in ascending order. Each row keeps how many of
// the drawn positions it holds; a row holding h of them gives C(h, hits)
// wins. Once the wins reach `minWins`, every way of completing the draw is
// served and the branch is skipped whole.
class Search {
 public:
  Search(const std::vector<std::uint64_t>& masks, int n, int hits, int drawn, int minWins)
      : n_(n), drawn_(drawn), minWins_(minWins), counts_(masks.size(), 0) {
    // The wins a row gains when its count grows from c to c + 1: C(c, hits - 1).
    gain_.assign(static_cast<std::size_t>(drawn) + 1, 0);
    for (int c = 0; c <= drawn; ++c) gain_[static_cast<std::size_t>(c)] = Choose(c, hits - 1);
    rowsOf_.resize(static_cast<std::size_t>(n) + 1);
    for (std::size_t r = 0; r < masks.size(); ++r)
      for (int p = 1; p <= n; ++p)
        if (masks[r] >> p & 1u) rowsOf_[static_cast<std::size_t>(p)].push_back(static_cast<int>(r));
  }

  // check: stop at the first draw with fewer than minWins winning rows;
  // otherwise find the smallest count of winning rows over all draws.
  int Run(bool check) {
    check_ = check;
    best_ = INT_MAX;
    draw_.clear();
    Go(1, 0);
    return best_;
  }
  const std::vector<int>& Worst() const { return worst_; }

 private:
  // Wins only grow as positions are added, so a branch that already reaches
  // the threshold cannot give a counter-example (or a new minimum).
  bool Go(int from, int wins) {
    if (wins >= (check_ ? minWins_ : best_)) return false;
    int depth = static_cast<int>(draw_.size());
    if (depth == drawn_) {
      best_ = wins;
      worst_ = draw_;
      return check_;
    }
    for (int p = from; p <= n_ - (drawn_ - depth) + 1; ++p) {
      int w = wins;
      for (int r : rowsOf_[static_cast<std::size_t>(p)])
        w += gain_[static_cast<std::size_t>(counts_[static_cast<std::size_t>(r)]++)];
      draw_.push_back(p);
      bool stop = Go(p + 1, w);
      draw_.pop_back();
      for (int r : rowsOf_[static_cast<std::size_t>(p)]) --counts_[static_cast<std::size_t>(r)];
      if (stop) return true;
    }
    return false;
  }

  static int Choose(int a, int b) {
    if (b < 0 || b > a) return 0;
    int r = 1;
    for (int i = 1; i <= b; ++i) r = r * (a - b + i) / i;
    return r;
  }

  int n_, drawn_, minWins_;
  std::vector<int> gain_;
  bool check_ = true;
  int best_ = INT_MAX;
  std::vector<int> counts_;
  std::vector<std::vector<int>> rowsOf_;
  std::vector<int> draw_, worst_;
};

// The one-win check of large tables: every `hits`-subset that some row holds
// is marked once in a bit set (by its rank among the subsets of 1..n); the
// draws are then walked in ascending order, and a draw is served as soon as
// the position just added completes a marked subset with earlier ones, which
// serves every draw of that branch. The first draw left unserved is the one
// the row-count search finds.
class CoveredSubsets {
 public:
  CoveredSubsets(const std::vector<std::uint64_t>& masks, int n, int hits, int drawn)
      : n_(n), hits_(hits), drawn_(drawn) {
    for (int a = 0; a <= 64; ++a) {
      choose_[a][0] = 1;
      for (int b = 1; b <= 5; ++b) choose_[a][b] = a == 0 ? 0 : choose_[a - 1][b - 1] + choose_[a - 1][b];
    }
    marked_.assign(static_cast<std::size_t>(choose_[n][hits] / 64 + 1), 0);
    const std::uint64_t inRange = n >= 63 ? ~std::uint64_t{1} : ((std::uint64_t{1} << (n + 1)) - 2);
    for (std::uint64_t m : masks) {
      m &= inRange;
      int pos[64];
      int size = 0;
      for (std::uint64_t x = m; x; x &= x - 1) pos[size++] = __builtin_ctzll(x);
      if (size < hits) continue;
      int idx[5], subset[5];
      for (int i = 0; i < hits; ++i) idx[i] = i;
      for (;;) {
        for (int i = 0; i < hits; ++i) subset[i] = pos[idx[i]];
        Mark(Rank(subset, hits));
        int i = hits - 1;
        while (i >= 0 && idx[i] == size - hits + i) --i;
        if (i < 0) break;
        ++idx[i];
        for (int j = i + 1; j < hits; ++j) idx[j] = idx[j - 1] + 1;
      }
    }
  }

  // The first draw that no row serves, or nothing.
  std::optional<std::vector<int>> FirstUnserved() {
    draw_.clear();
    if (Go(1)) return draw_;
    return std::nullopt;
  }

 private:
  // Positions are 1-based; the rank counts subsets of 1..n.
  std::uint64_t Rank(const int* ascending, int k) const {
    std::uint64_t r = 0;
    for (int i = 0; i < k; ++i) r += choose_[ascending[i] - 1][i + 1];
    return r;
  }
  void Mark(std::uint64_t r) { marked_[r / 64] |= std::uint64_t{1} << (r % 64); }
  bool Marked(std::uint64_t r) const { return marked_[r / 64] >> (r % 64) & 1u; }

  // Whether the last position of the draw completes a marked subset with
  // hits - 1 of the earlier ones.
  bool ServedByLast() const {
    const int depth = static_cast<int>(draw_.size());
    const int need = hits_ - 1;
    if (depth - 1 < need) return false;
    int subset[5];
    subset[need] = draw_.back();
    if (need == 0) return Marked(Rank(subset, 1));
    int idx[5];
    for (int i = 0; i < need; ++i) idx[i] = i;
    for (;;) {
      for (int i = 0; i < need; ++i) subset[i] = draw_[static_cast<std::size_t>(idx[i])];
      if (Marked(Rank(subset, hits_))) return true;
      int i = need - 1;
      while (i >= 0 && idx[i] == depth - 1 - need + i) --i;
      if (i < 0) return false;
      ++idx[i];
      for (int j = i + 1; j < need; ++j) idx[j] = idx[j - 1] + 1;
    }
  }

  // True when a draw extending the current one is left unserved (draw_ then
  // holds it).
  bool Go(int from) {
    const int depth = static_cast<int>(draw_.size());
    if (depth == drawn_) return true;
    for (int p = from; p <= n_ - (drawn_ - depth) + 1; ++p) {
      draw_.push_back(p);
      if (!ServedByLast() && Go(p + 1)) return true;
      draw_.pop_back();
    }
    return false;
  }

  int n_, hits_, drawn_;
  std::uint64_t choose_[65][6] = {};
  std::vector<std::uint64_t> marked_;
  std::vector<int> draw_;
};

}  // namespace

std::optional<GuaranteeFailure> CheckGuarantee(const std::vector<std::uint64_t>& rowMasks, int n,
                                               int hits, int drawn, int minWins) {
  if (hits <= 0 || minWins <= 0 || drawn > n || drawn <= 0) return std::nullopt;
  if (minWins == 1 && hits <= drawn && hits <= 5 && n <= 63) {
    CoveredSubsets covered(rowMasks, n, hits, drawn);
    if (auto draw = covered.FirstUnserved()) return GuaranteeFailure{*draw, 0};
    return std::nullopt;
  }
  Search s(rowMasks, n, hits, drawn, minWins);
  int got = s.Run(true);
  if (got >= minWins) return std::nullopt;
  return GuaranteeFailure{s.Worst(), got};
}

std::optional<GuaranteeFailure> CheckGuarantee(const std::vector<std::string>& rows, int n,
                                               int hits, int drawn, int minWins) {
  std::vector<std::uint64_t> masks;
  masks.reserve(rows.size());
  for (const auto& r : rows) {
    std::uint64_t m = 0;
    for (int p : ParseTableRow(r))
      if (p >= 1 && p <= 63) m |= std::uint64_t{1} << p;
    masks.push_back(m);
  }
  return CheckGuarantee(masks, n, hits, drawn, minWins);
}

int MinimumWins(const std::vector<std::uint64_t>& rowMasks, int n, int hits, int drawn) {
  if (drawn > n || drawn <= 0) return 0;
  Search s(rowMasks, n, hits, drawn, INT_MAX);
  return s.Run(false);
}

}  // namespace kvt
