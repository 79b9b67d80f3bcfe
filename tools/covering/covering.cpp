// Covering-table generator and verifier for the reduced-table catalogue.
//
// A table is a list of rows, each a w-subset of positions 1..N. Guarantee
// "k if m": every m-subset of 1..N meets some row in at least k positions.
// With f fixed numbers (present in every row and always among the drawn) the
// table holds rows of w-f positions and must give k-f hits on any m-f drawn.
//
//   covering search  --key R5N25F0G35V01 --count 30 [options]
//   covering search  --n 25 --w 5 --k 3 --m 5 --count 30 [options]
//   covering polish  --key ... --from FILE --count C [--temp T | --cool T0] [--turan]
//                    (from a table held, less rows, annealed by the move below)
//   covering tabu    --key ... --count C [--from FILE] [--tenure L] [--descend]
//                    (tabu search with the same move, from random rows or a table held)
//                    [--near FILE --near-open K] (when no cover is found, append the
//                    tables passed with the fewest draws open, if at most K, blank-line
//                    separated)
//   covering verify  --key ... [--wins W] file (exit 0 only when the guarantee holds;
//                    with W, every draw must give W wins: k drawn in one row = 1 win)
//
// Search options:
//   --seed S          random seed (default 1)
//   --time T          seconds to search (default 60)
//   --forced FILE     rows that must stay in the table (never moved)
//   --groups LIST     only the k-subsets inside the groups must be covered, e.g.
//                     "1-13,14-26,27-39,40-52" or sizes "13+13+13+13"; the real guarantee
//                     is still verified at the end
//   --all-used        every position 1..N must lie in some row
//   --turan           (3 if 4; search and polish) cover only the triples of Turan's three-part family
//                     (inside a part, or two in part i and one in part i+1)
//   --cyclic G --orbits B  B orbits of G rows under the shift of Z_G acting on
//                     the first floor(N/G)*G positions (others fixed); the
//                     rest of the rows are free
//   --out FILE        write the table (only when it passes the exact verifier)
//   --method TEXT     text recorded in the header
//   --phase SECS      length of the first annealing run (later runs grow by half)
//   --t0 T --t1 T     start and end temperature of each run (2.0 and 0.05)
//   --wins W          every draw must give W wins (k drawn in one row = 1 win)
//   --pairs LO-HI     every pair of positions stands in LO to HI rows
//   --triple-max T    no triple stands in more than T rows
//   --per LO-HI       every position stands in LO to HI rows
//   --cap "P..:H;.."  no free row holds more than H of the positions P
//                     (these five switch to the wins-scored annealing)
//
// Output rows: two-digit positions separated by one blank ("01 02 03 04 05").
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "table_basics.h"

using namespace covering;

namespace {

std::vector<std::vector<int>> ParseGroups(const std::string& groupText, int n) {
    std::vector<std::vector<int>> groups;
    std::stringstream ss(groupText);
    std::string part;
    if (groupText.find('+') != std::string::npos) {
        int start = 1;
        while (std::getline(ss, part, '+')) {
            int g = std::stoi(part);
            std::vector<int> v;
            for (int i = 0; i < g; ++i) v.push_back(start + i);
            start += g;
            groups.push_back(v);
        }
    } else {
        while (std::getline(ss, part, ',')) {
            std::vector<int> v;
            std::stringstream ps(part);
            std::string item;
            while (std::getline(ps, item, ' ')) {
                if (item.empty()) continue;
                auto d = item.find('-');
                if (d == std::string::npos) v.push_back(std::stoi(item));
                else
                    for (int i = std::stoi(item.substr(0, d)); i <= std::stoi(item.substr(d + 1)); ++i)
                        v.push_back(i);
            }
            groups.push_back(v);
        }
    }
    for (auto& g : groups)
        for (int x : g)
            if (x < 1 || x > n) Fail("group position out of range");
    return groups;
}

// Simulated annealing over single-position swaps. Targets are m-subsets
// (all of them, or a marked family); cover[t] counts rows meeting t in >= k.
class Annealer {
public:
    Annealer(int n, int w, int k, int m, std::vector<u64> forced, int count, std::mt19937_64& rng)
        : n_(n), w_(w), k_(k), m_(m), rng_(rng), forced_(std::move(forced)), count_(count) {
        for (int a = 0; a <= n; ++a)
            for (int b = 0; b <= m; ++b) binom_[a][b] = Binom(a, b);
        total_ = Binom(n, m);
        cover_.assign(total_, 0);
        target_.assign(total_, 1);
        pos_.assign(total_, -1);
    }

    // Only the m-subsets inside one group are targets.
    void RestrictToGroups(const std::vector<std::vector<int>>& groups) {
        std::fill(target_.begin(), target_.end(), 0);
        for (auto& g : groups) {
            std::vector<int> v;
            for (int x : g) v.push_back(x - 1);
            Combos(v, m_, [&](u64 s) { target_[Rank(s)] = 1; });
        }
    }

    // Turán's three-part family for "3 if 4": triples inside a part, or with two
    // positions in part i and one in part i+1 (mod 3). Every 4 positions hold one.
    void RestrictToTuran(int parts) {
        std::fill(target_.begin(), target_.end(), 0);
        auto part = [&](int p) { return p * parts / n_; };
        std::vector<int> all(n_);
        for (int i = 0; i < n_; ++i) all[i] = i;
        Combos(all, m_, [&](u64 s) {
            int c[3] = {0, 0, 0};
            for (u64 t = s; t; t &= t - 1) ++c[part(std::countr_zero(t))];
            bool ok = false;
            for (int i = 0; i < 3; ++i)
                if (c[i] == 3 || (c[i] == 2 && c[(i + 1) % 3] == 1)) ok = true;
            if (ok) target_[Rank(s)] = 1;
        });
    }

    u64 Rank(u64 s) const {
        u64 r = 0;
        int i = 1;
        while (s) {
            int b = std::countr_zero(s);
            r += binom_[b][i];
            ++i;
            s &= s - 1;
        }
        return r;
    }

    u64 Unrank(u64 r) const {
        u64 s = 0;
        int x = n_;
        for (int i = m_; i >= 1; --i) {
            while (binom_[x][i] > r) --x;
            r -= binom_[x][i];
            s |= u64(1) << x;
        }
        return s;
    }

    // Calls fn(set) for every m-subset S with |S & row| >= k.
    template <class Fn>
    void ForCovered(u64 row, Fn fn) const {
        std::vector<int> in, out;
        for (int i = 0; i < n_; ++i) (row >> i & 1 ? in : out).push_back(i);
        for (int j = k_; j <= std::min(w_, m_); ++j)
            Combos(in, j, [&](u64 a) { Combos(out, m_ - j, [&](u64 b) { fn(a | b); }); });
    }

    template <class Fn>
    static void Combos(const std::vector<int>& v, int r, Fn fn) {
        Combos(v.data(), int(v.size()), r, fn);
    }

    // Every r-subset of the positions v[0..sz-1], as a set; no allocation.
    template <class Fn>
    static void Combos(const int* v, int sz, int r, Fn fn) {
        if (r > sz || r < 0) return;
        if (r == 0) { fn(u64(0)); return; }
        int idx[64];
        for (int i = 0; i < r; ++i) idx[i] = i;
        for (;;) {
            u64 s = 0;
            for (int i = 0; i < r; ++i) s |= u64(1) << v[idx[i]];
            fn(s);
            int i = r - 1;
            while (i >= 0 && idx[i] == sz - r + i) --i;
            if (i < 0) return;
            ++idx[i];
            for (int j = i + 1; j < r; ++j) idx[j] = idx[j - 1] + 1;
        }
    }

    void AddRow(u64 row, int d) {
        ForCovered(row, [&](u64 s) {
            u64 t = Rank(s);
            if (!target_[t]) return;
            if (d > 0) {
                if (cover_[t]++ == 0) RemoveUncovered(t);
            } else {
                if (--cover_[t] == 0) AddUncovered(t);
            }
        });
    }

    void AddUncovered(u64 t) {
        pos_[t] = int64_t(unc_.size());
        unc_.push_back(t);
    }
    void RemoveUncovered(u64 t) {
        int64_t p = pos_[t];
        u64 last = unc_.back();
        unc_[p] = last;
        pos_[last] = p;
        unc_.pop_back();
        pos_[t] = -1;
    }

    // Sets S with exactly one of x,y and |S & common| == k-1: the only sets whose
    // cover changes when x is swapped for y in a row whose other positions are `common`.
    template <class Fn>
    void ForSwapSets(u64 common, int x, int y, Fn fn) const {
        int in[64], out[64], ni = 0, no = 0;
        for (int i = 0; i < n_; ++i) {
            if (i == x || i == y) continue;
            if (common >> i & 1) in[ni++] = i;
            else out[no++] = i;
        }
        Combos(in, ni, k_ - 1, [&](u64 a) {
            Combos(out, no, m_ - k_, [&](u64 b) {
                fn(a | b | (u64(1) << x), true);
                fn(a | b | (u64(1) << y), false);
            });
        });
    }

    long Delta(u64 common, int x, int y) const {
        long d = 0;
        ForSwapSets(common, x, y, [&](u64 s, bool lose) {
            u64 t = Rank(s);
            if (!target_[t]) return;
            if (lose) {
                if (cover_[t] == 1) ++d;
            } else {
                if (cover_[t] == 0) --d;
            }
        });
        return d;
    }

    void ApplySwap(int ri, int x, int y) {
        u64 common = rows_[ri] & ~(u64(1) << x);
        ForSwapSets(common, x, y, [&](u64 s, bool lose) {
            u64 t = Rank(s);
            if (!target_[t]) return;
            if (lose) {
                if (--cover_[t] == 0) AddUncovered(t);
            } else {
                if (cover_[t]++ == 0) RemoveUncovered(t);
            }
        });
        if (--rowset_[rows_[ri]] == 0) rowset_.erase(rows_[ri]);
        rows_[ri] = common | (u64(1) << y);
        ++rowset_[rows_[ri]];
        --use_[x];
        ++use_[y];
    }

    // Points 0..cyc_points_-1 form orbits of length g_ (point o*g+r moves to
    // o*g+(r+t)%g); the other points are fixed.
    void SetCyclic(int g, int orbits) {
        g_ = g;
        orbits_ = orbits;
        cyc_points_ = (n_ / g) * g;
    }
    int Shift(int p, int t) const {
        if (p >= cyc_points_) return p;
        int o = p / g_, r = p % g_;
        return o * g_ + ((r + t) % g_ + g_) % g_;
    }
    u64 ShiftRow(u64 row, int t) const {
        u64 r = 0;
        while (row) {
            int b = std::countr_zero(row);
            r |= u64(1) << Shift(b, t);
            row &= row - 1;
        }
        return r;
    }

    // Moves x to y in every row of orbit o whose row `shift` holds x.
    // Returns the change of the uncovered count, or a huge value when rows repeat.
    long OrbitMove(int o, int shift, int x, int y, bool& dup) {
        const int nf = int(forced_.size());
        int x0 = Shift(x, -shift), y0 = Shift(y, -shift);
        long before = long(unc_.size());
        dup = false;
        for (int t = 0; t < g_; ++t) {
            int ri = nf + o * g_ + t;
            // Row t is base shifted by t.
            ApplySwap(ri, Shift(x0, t), Shift(y0, t));
        }
        for (int t = 0; t < g_; ++t)
            if (rowset_[rows_[nf + o * g_ + t]] > 1) dup = true;
        return long(unc_.size()) - before;
    }
    void OrbitUndo(int o, int shift, int x, int y) {
        const int nf = int(forced_.size());
        int x0 = Shift(x, -shift), y0 = Shift(y, -shift);
        for (int t = g_ - 1; t >= 0; --t) ApplySwap(nf + o * g_ + t, Shift(y0, t), Shift(x0, t));
    }

    u64 RandomRow() {
        std::vector<int> p(n_);
        for (int i = 0; i < n_; ++i) p[i] = i;
        std::shuffle(p.begin(), p.end(), rng_);
        u64 r = 0;
        for (int i = 0; i < w_; ++i) r |= u64(1) << p[i];
        return r;
    }

    void Init() {
        std::fill(cover_.begin(), cover_.end(), 0);
        unc_.clear();
        std::fill(pos_.begin(), pos_.end(), -1);
        for (u64 t = 0; t < total_; ++t)
            if (target_[t]) AddUncovered(t);
        rows_.clear();
        rowset_.clear();
        use_.assign(n_, 0);
        for (u64 r : forced_) {
            rows_.push_back(r);
            ++rowset_[r];
        }
        // Polish: the rows of a given table stand first among the free rows.
        for (u64 r : start_) {
            if (int(rows_.size()) >= count_) break;
            if (rowset_.count(r)) continue;
            rows_.push_back(r);
            ++rowset_[r];
        }
        // Cyclic mode: orbits of random base rows, all distinct.
        for (int o = 0; o < orbits_; ++o) {
            for (int tries = 0;; ++tries) {
                u64 base = RandomRow();
                bool ok = true;
                for (int t = 0; t < g_ && ok; ++t) {
                    u64 r = ShiftRow(base, t);
                    if (rowset_.count(r)) ok = false;
                    for (int t2 = 0; t2 < t && ok; ++t2)
                        if (ShiftRow(base, t2) == r) ok = false;
                }
                if (!ok && tries < 10000) continue;
                for (int t = 0; t < g_; ++t) {
                    rows_.push_back(ShiftRow(base, t));
                    ++rowset_[rows_.back()];
                }
                break;
            }
        }
        // Spread positions evenly over the free rows to start.
        std::vector<int> deck;
        while (int(rows_.size()) < count_) {
            u64 r = 0;
            for (int tries = 0; tries < 1000; ++tries) {
                r = 0;
                while (std::popcount(r) < w_) {
                    if (deck.empty()) {
                        for (int i = 0; i < n_; ++i) deck.push_back(i);
                        std::shuffle(deck.begin(), deck.end(), rng_);
                    }
                    r |= u64(1) << deck.back();
                    deck.pop_back();
                }
                if (!rowset_.count(r)) break;
                r = RandomRow();
                if (!rowset_.count(r)) break;
            }
            rows_.push_back(r);
            ++rowset_[r];
        }
        for (u64 r : rows_) {
            AddRow(r, +1);
            for (int i = 0; i < n_; ++i)
                if (r >> i & 1) ++use_[i];
        }
    }

    // One annealing run; true when every target is covered.
    bool Run(double seconds, double t0, double t1, bool all_used, long& iters) {
        Init();
        const int nf = int(forced_.size());
        const int free_rows = count_ - nf;
        if (free_rows <= 0) return unc_.empty();
        auto start = std::chrono::steady_clock::now();
        std::uniform_real_distribution<double> U(0, 1);
        double temp = t0;
        size_t best = unc_.size();
        for (long it = 0;; ++it) {
            if ((it & 255) == 0) {
                double el = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                if (el > seconds) { iters += it; return false; }
                temp = t0 * std::pow(t1 / t0, el / seconds);
            }
            if (unc_.empty()) {
                if (!all_used || Repair()) { iters += it; return true; }
            }
            best = std::min(best, unc_.size());
            // Pick an uncovered target and a row that one swap brings to k on it.
            u64 s;
            if (!unc_.empty()) {
                s = Unrank(unc_[rng_() % unc_.size()]);
            } else {
                s = RandomRow();  // only the all-used repair is left
            }
            int ri = nf + int(rng_() % free_rows);
            int hit = std::popcount(rows_[ri] & s);
            for (int tries = 0; tries < 8 && hit != k_ - 1; ++tries) {
                int rj = nf + int(rng_() % free_rows);
                int h2 = std::popcount(rows_[rj] & s);
                if (h2 < k_ && h2 > hit) { ri = rj; hit = h2; }
            }
            if (hit >= k_) continue;
            int x = 0, y = 0;
            if (!PickSwap(ri, s, x, y)) continue;
            const u64 row = rows_[ri];
            int rel = ri - nf;
            if (rel < orbits_ * g_) {
                int o = rel / g_, t = rel % g_;
                bool dup = false;
                long d = OrbitMove(o, t, x, y, dup);
                if (dup || !(d <= 0 || U(rng_) < std::exp(-double(d) / temp))) OrbitUndo(o, t, x, y);
                continue;
            }
            long d = Delta(row & ~(u64(1) << x), x, y);
            if (all_used && use_[x] == 1) d += 1;
            if (d <= 0 || U(rng_) < std::exp(-double(d) / temp)) ApplySwap(ri, x, y);
        }
    }

    // Rows a polish starts from (after the forced rows, before any random row).
    void SetStart(std::vector<u64> rows) { start_ = std::move(rows); }

    // Takes out rows one at a time, each time the one whose removal leaves
    // the fewest targets uncovered (ties drawn at random, so that seeds start
    // apart), until `keep` rows are left.
    std::vector<u64> DropFewest(std::vector<u64> rows, std::size_t keep) {
        std::fill(cover_.begin(), cover_.end(), 0);
        unc_.clear();
        std::fill(pos_.begin(), pos_.end(), -1);
        for (u64 t = 0; t < total_; ++t)
            if (target_[t]) AddUncovered(t);
        for (u64 r : forced_) AddRow(r, +1);
        for (u64 r : rows) AddRow(r, +1);
        while (rows.size() > keep) {
            std::size_t best = 0;
            long bestLoss = -1, ties = 0;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                long loss = 0;
                ForCovered(rows[i], [&](u64 s) {
                    u64 t = Rank(s);
                    if (target_[t] && cover_[t] == 1) ++loss;
                });
                if (bestLoss < 0 || loss < bestLoss) {
                    bestLoss = loss;
                    best = i;
                    ties = 1;
                } else if (loss == bestLoss && long(rng_() % u64(++ties)) == 0) {
                    best = i;
                }
            }
            AddRow(rows[best], -1);
            rows.erase(rows.begin() + long(best));
        }
        return rows;
    }

    // Annealing from the start rows with the move of Nurmela and Ostergard: an
    // uncovered target, a free row holding k - 1 of its positions, one
    // position of the row outside the target traded for one of the target
    // outside the row; kept by the exact change of the uncovered count.
    // `best` is the fewest uncovered seen. With `cool` the temperature is not
    // fixed: it starts at `temp`, is multiplied by kCoolFactor every
    // kCoolMoves moves and goes back to `temp` once below kCoolFloor of it.
    static constexpr long kCoolMoves = 20000;
    static constexpr double kCoolFactor = 0.995, kCoolFloor = 0.05;
    bool Polish(double seconds, double temp0, bool cool, long& iters, std::size_t& best) {
        double temp = temp0;
        Init();
        const int nf = int(forced_.size());
        const int free_rows = count_ - nf;
        best = unc_.size();
        if (free_rows <= 0) return unc_.empty();
        auto start = std::chrono::steady_clock::now();
        std::uniform_real_distribution<double> U(0, 1);
        std::vector<int> near;
        for (long it = 0;; ++it) {
            if (unc_.empty()) { iters += it; return true; }
            if ((it & 255) == 0 &&
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds) {
                iters += it;
                return false;
            }
            if (cool && it > 0 && it % kCoolMoves == 0) {
                temp *= kCoolFactor;
                if (temp < kCoolFloor * temp0) temp = temp0;
            }
            u64 s = Unrank(unc_[rng_() % unc_.size()]);
            near.clear();
            int most = -1;
            for (int ri = nf; ri < count_; ++ri) {
                int h = std::popcount(rows_[ri] & s);
                if (h > most) { most = h; near.clear(); }
                if (h == most) near.push_back(ri);
            }
            int ri = near[rng_() % near.size()];
            int x = 0, y = 0;
            if (!PickSwap(ri, s, x, y)) continue;
            long d = Delta(rows_[ri] & ~(u64(1) << x), x, y);
            if (d <= 0 || U(rng_) < std::exp(-double(d) / temp)) {
                ApplySwap(ri, x, y);
                best = std::min(best, unc_.size());
            }
        }
    }

    // Tabu search with the move of Nurmela and Ostergard: each step takes an
    // uncovered target at random and looks at every free row holding k - 1 of
    // its positions (or the most any row holds) and every trade of one
    // position of the row outside the target for one of the target outside
    // the row; the trade that leaves the fewest targets uncovered is made,
    // even when it loses ground. A position taken out of a row may not come
    // back into that row for `tenure` steps, unless that trade reaches fewer
    // uncovered targets than ever seen (aspiration). Ties are drawn by the
    // seed. `best` is the fewest uncovered seen.
    bool Tabu(double seconds, int tenure, int rowTenure, long& iters, std::size_t& best) {
        Init();
        const int nf = int(forced_.size());
        best = unc_.size();
        if (count_ - nf <= 0) return unc_.empty();
        std::vector<long> until(std::size_t(count_) * std::size_t(n_), -1), rowUntil(std::size_t(count_), -1);
        auto start = std::chrono::steady_clock::now();
        std::vector<int> near;
        std::vector<u64> openSets;
        for (long it = 0;; ++it) {
            if (unc_.empty()) { iters += it; return true; }
            if ((it & 63) == 0 &&
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds) {
                iters += it;
                return false;
            }
            const u64 s = Unrank(unc_[rng_() % unc_.size()]);
            near.clear();
            int most = -1;
            for (int ri = nf; ri < count_; ++ri) {
                int h = std::popcount(rows_[ri] & s);
                if (h >= k_) continue;
                if (h > most) { most = h; near.clear(); }
                if (h == most) near.push_back(ri);
            }
            long bestD = 0, ties = 0;
            int bri = -1, bx = 0, by = 0;
            const long open = long(unc_.size());
            // The open targets as sets: a trade gains those it brings to k.
            openSets.clear();
            for (u64 t : unc_) openSets.push_back(Unrank(t));
            for (int ri : near) {
                const u64 row = rows_[ri];
                const u64 ins = s & ~row;
                int outside[64], no = 0;
                for (int i = 0; i < n_; ++i)
                    if (!(row >> i & 1)) outside[no++] = i;
                for (u64 outs = row & ~s; outs; outs &= outs - 1) {
                    const int x = std::countr_zero(outs);
                    const u64 common = row & ~(u64(1) << x);
                    // Targets this row alone brings to k, with x among their k
                    // hits: lost by the trade unless they hold y.
                    long lossAll = 0, lossWith[64] = {};
                    int in[64], ni = 0;
                    for (u64 c = common; c; c &= c - 1) in[ni++] = std::countr_zero(c);
                    Combos(in, ni, k_ - 1, [&](u64 a) {
                        Combos(outside, no, m_ - k_, [&](u64 b) {
                            const u64 t = a | b | (u64(1) << x);
                            const u64 rk = Rank(t);
                            if (!target_[rk] || cover_[rk] != 1) return;
                            ++lossAll;
                            for (u64 yy = b & ins; yy; yy &= yy - 1) ++lossWith[std::countr_zero(yy)];
                        });
                    });
                    for (u64 insLeft = ins; insLeft; insLeft &= insLeft - 1) {
                        const int y = std::countr_zero(insLeft);
                        if (rowset_.count(common | (u64(1) << y))) continue;
                        long gain = 0;
                        for (u64 u : openSets)
                            if ((u >> y & 1) && !(u >> x & 1) && std::popcount(u & common) >= k_ - 1) ++gain;
                        const long d = (lossAll - lossWith[y]) - gain;
                        if (checkDelta_ && d != Delta(common, x, y)) Fail("tabu: move value differs from the plain count");
                        const bool tabu = until[std::size_t(ri) * n_ + y] > it || rowUntil[std::size_t(ri)] > it;
                        if (tabu && open + d >= long(best)) continue;
                        if (bri < 0 || d < bestD) {
                            bestD = d;
                            bri = ri;
                            bx = x;
                            by = y;
                            ties = 1;
                        } else if (d == bestD && long(rng_() % u64(++ties)) == 0) {
                            bri = ri;
                            bx = x;
                            by = y;
                        }
                    }
                }
            }
            if (bri < 0) continue;
            ApplySwap(bri, bx, by);
            until[std::size_t(bri) * n_ + bx] = it + tenure;
            rowUntil[std::size_t(bri)] = it + rowTenure;
            best = std::min(best, unc_.size());
            // Tables within a few draws of a cover, kept for a finishing step:
            // those with the fewest draws open seen so far.
            if (nearOpen_ >= 0 && long(unc_.size()) <= nearOpen_) {
                if (long(unc_.size()) < nearBest_) {
                    nearBest_ = long(unc_.size());
                    nearStates_.clear();
                }
                if (long(unc_.size()) == nearBest_ && nearStates_.size() < 400 &&
                    (nearStates_.empty() || nearStates_.back() != rows_))
                    nearStates_.push_back(rows_);
            }
        }
    }

    // Every move value of the tabu search is checked against the plain count.
    void CheckDeltas(bool on) { checkDelta_ = on; }
    // Keep the tables the tabu search passes through with at most `open`
    // draws open and no more than the fewest seen (up to 400 of them).
    void KeepNear(long open) { nearOpen_ = open; }
    const std::vector<std::vector<u64>>& NearStates() const { return nearStates_; }

    // The table's number of rows (forced ones included), for a search that
    // goes on one row lower after a success.
    void SetCount(int count) { count_ = count; }

    // Bring unused positions into rows by swaps that lose no target.
    bool Repair() {
        const int nf = int(forced_.size());
        for (int y = 0; y < n_; ++y) {
            if (use_[y]) continue;
            bool done = false;
            for (int ri = nf + orbits_ * g_; ri < count_ && !done; ++ri) {
                u64 row = rows_[ri];
                for (int x = 0; x < n_ && !done; ++x) {
                    if (!(row >> x & 1) || use_[x] <= 1) continue;
                    u64 nr = (row & ~(u64(1) << x)) | (u64(1) << y);
                    if (rowset_.count(nr)) continue;
                    if (Delta(row & ~(u64(1) << x), x, y) <= 0 && LossFree(row & ~(u64(1) << x), x, y)) {
                        ApplySwap(ri, x, y);
                        done = true;
                    }
                }
            }
            if (!done) return false;
        }
        return true;
    }
    bool LossFree(u64 common, int x, int y) const {
        bool ok = true;
        ForSwapSets(common, x, y, [&](u64 s, bool lose) {
            u64 t = Rank(s);
            if (lose && target_[t] && cover_[t] == 1) ok = false;
        });
        return ok;
    }

    // A move of row ri toward s: a number x of the row out, a number y of
    // s in, making a row the table does not hold yet; false when there is none.
    bool PickSwap(int ri, u64 s, int& x, int& y) {
        const u64 row = rows_[ri];
        const u64 outs = row & ~s, ins = s & ~row;
        if (!outs || !ins) return false;
        x = Pick(outs);
        y = Pick(ins);
        return !rowset_.count((row & ~(u64(1) << x)) | (u64(1) << y));
    }

    int Pick(u64 bits) {
        int c = std::popcount(bits);
        int r = int(rng_() % c);
        while (r--) bits &= bits - 1;
        return std::countr_zero(bits);
    }

    const std::vector<u64>& Rows() const { return rows_; }
    size_t Uncovered() const { return unc_.size(); }

private:
    int n_, w_, k_, m_;
    std::mt19937_64& rng_;
    std::vector<u64> forced_;
    int count_;
    u64 binom_[65][8] = {};
    u64 total_ = 0;
    std::vector<uint16_t> cover_;
    std::vector<uint8_t> target_;
    std::vector<int64_t> pos_;
    std::vector<u64> unc_;
    long nearOpen_ = -1, nearBest_ = 1L << 40;
    std::vector<std::vector<u64>> nearStates_;
    std::vector<u64> rows_, start_;
    std::unordered_map<u64, int> rowset_;  // row -> how many times it stands
    int g_ = 0, orbits_ = 0, cyc_points_ = 0;  // cyclic mode
    std::vector<int> use_;
    bool checkDelta_ = false;
};

// Annealing for tables that must give every draw a number of wins (k drawn
// positions standing together in a row are one win), with optional limits on
// how often a pair or a triple of positions stands in the rows and how many
// rows hold a position. Score: the wins missing over all draws, plus every
// pair, triple and position outside its limits. Moves swap one position of a
// free row; only the draws holding exactly one of the two positions change.
class WinsAnnealer {
public:
    struct Limits {
        int pairLo = 0, pairHi = 1 << 20, tripleHi = 1 << 20, useLo = 0, useHi = 1 << 20;
        std::vector<std::pair<u64, int>> caps;  // a free row holds at most that many of the set
    };
    WinsAnnealer(int n, int w, int k, int m, int wins, std::vector<u64> forced, int count, Limits lim,
                 std::mt19937_64& rng)
        : n_(n), w_(w), k_(k), m_(m), wins_(wins), lim_(lim), rng_(rng), forced_(std::move(forced)),
          count_(count) {
        std::vector<int> all(n);
        for (int i = 0; i < n; ++i) all[i] = i;
        Annealer::Combos(all, m, [&](u64 s) { draws_.push_back(s); });
        byPos_.assign(n, {});
        for (u32 i = 0; i < draws_.size(); ++i)
            for (u64 t = draws_[i]; t; t &= t - 1) byPos_[std::countr_zero(t)].push_back(i);
        for (int h = 0; h <= 7; ++h) winsOf_[h] = int(Binom(h, k));
    }

    long Score() const { return score_; }
    const std::vector<u64>& Rows() const { return rows_; }

    bool Run(double seconds, double t0, double t1, long& iters) {
        Init();
        const int nf = int(forced_.size()), free_rows = count_ - nf;
        if (free_rows <= 0) return score_ == 0;
        auto start = std::chrono::steady_clock::now();
        std::uniform_real_distribution<double> U(0, 1);
        double temp = t0;
        for (long it = 0;; ++it) {
            if ((it & 255) == 0) {
                double el = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                if (el > seconds) { iters += it; return false; }
                temp = t0 * std::pow(t1 / t0, el / seconds);
            }
            if (score_ == 0) { iters += it; return true; }
            int ri = nf + int(rng_() % free_rows);
            u64 row = rows_[ri];
            int x = PickBit(row), y = PickBit(~row & ((n_ == 64) ? ~u64(0) : ((u64(1) << n_) - 1)));
            u64 nr = (row & ~(u64(1) << x)) | (u64(1) << y);
            if (rowset_.count(nr)) continue;
            long d = Delta(row, x, y);
            if (d <= 0 || U(rng_) < std::exp(-double(d) / temp)) Apply(ri, x, y);
        }
    }

private:
    using u32 = std::uint32_t;

    int PickBit(u64 bits) {
        int c = std::popcount(bits), r = int(rng_() % c);
        while (r--) bits &= bits - 1;
        return std::countr_zero(bits);
    }
    long WinCost(int w) const { return w >= wins_ ? 0 : wins_ - w; }
    long PairCost(int c) const { return c < lim_.pairLo ? lim_.pairLo - c : (c > lim_.pairHi ? c - lim_.pairHi : 0); }
    long UseCost(int c) const { return c < lim_.useLo ? lim_.useLo - c : (c > lim_.useHi ? c - lim_.useHi : 0); }
    long TripleCost(int c) const { return c > lim_.tripleHi ? c - lim_.tripleHi : 0; }
    int& Pair(int a, int b) { return pair_[a * 64 + b]; }
    int PairAt(int a, int b) const { return pair_[a * 64 + b]; }
    bool Triples() const { return lim_.tripleHi < (1 << 20); }
    int TripleIdx(int a, int b, int c) const { return (a * 64 + b) * 64 + c; }

    // Score change when x leaves and y enters the row.
    long Delta(u64 row, int x, int y) const {
        long d = 0;
        for (u32 i : byPos_[x]) {
            u64 s = draws_[i];
            if (s >> y & 1) continue;
            int h = std::popcount(s & row);
            int nw = wins_of_draw_[i] - winsOf_[h] + winsOf_[h - 1];
            d += WinCost(nw) - WinCost(wins_of_draw_[i]);
        }
        for (u32 i : byPos_[y]) {
            u64 s = draws_[i];
            if (s >> x & 1) continue;
            int h = std::popcount(s & row);
            int nw = wins_of_draw_[i] - winsOf_[h] + winsOf_[h + 1];
            d += WinCost(nw) - WinCost(wins_of_draw_[i]);
        }
        u64 common = row & ~(u64(1) << x);
        for (u64 t = common; t; t &= t - 1) {
            int p = std::countr_zero(t);
            int cx = PairAt(std::min(p, x), std::max(p, x)), cy = PairAt(std::min(p, y), std::max(p, y));
            d += PairCost(cx - 1) - PairCost(cx) + PairCost(cy + 1) - PairCost(cy);
        }
        d += UseCost(use_[x] - 1) - UseCost(use_[x]) + UseCost(use_[y] + 1) - UseCost(use_[y]);
        for (auto& [mask, most] : lim_.caps) {
            int h = std::popcount(row & mask);
            int h2 = h - int(mask >> x & 1) + int(mask >> y & 1);
            d += std::max(0, h2 - most) - std::max(0, h - most);
        }
        if (Triples()) {
            for (u64 a = common; a; a &= a - 1)
                for (u64 b = a & (a - 1); b; b &= b - 1) {
                    int p = std::countr_zero(a), q = std::countr_zero(b);
                    int cx = triple_[Tri(p, q, x)], cy = triple_[Tri(p, q, y)];
                    d += TripleCost(cx - 1) - TripleCost(cx) + TripleCost(cy + 1) - TripleCost(cy);
                }
        }
        return d;
    }
    int Tri(int a, int b, int c) const {
        int v[3] = {a, b, c};
        std::sort(v, v + 3);
        return TripleIdx(v[0], v[1], v[2]);
    }

    void AddRow(u64 row, int sign) {
        for (u32 i = 0; i < draws_.size(); ++i) {
            int h = std::popcount(draws_[i] & row);
            if (h >= k_) wins_of_draw_[i] += sign * winsOf_[h];
        }
        for (u64 a = row; a; a &= a - 1) {
            int p = std::countr_zero(a);
            use_[p] += sign;
            for (u64 b = a & (a - 1); b; b &= b - 1) {
                int q = std::countr_zero(b);
                Pair(p, q) += sign;
                if (Triples())
                    for (u64 c = b & (b - 1); c; c &= c - 1) triple_[TripleIdx(p, q, std::countr_zero(c))] += sign;
            }
        }
    }
    long FullScore() const {
        long s = 0;
        for (std::size_t i = forced_.size(); i < rows_.size(); ++i)
            for (auto& [mask, most] : lim_.caps) s += std::max(0, std::popcount(rows_[i] & mask) - most);
        for (int w : wins_of_draw_) s += WinCost(w);
        for (int a = 0; a < n_; ++a) {
            s += UseCost(use_[a]);
            for (int b = a + 1; b < n_; ++b) {
                s += PairCost(PairAt(a, b));
                if (Triples())
                    for (int c = b + 1; c < n_; ++c) s += TripleCost(triple_[TripleIdx(a, b, c)]);
            }
        }
        return s;
    }
    void Apply(int ri, int x, int y) {
        u64 row = rows_[ri];
        long d = Delta(row, x, y);
        AddRow(row, -1);
        if (--rowset_[row] == 0) rowset_.erase(row);
        rows_[ri] = (row & ~(u64(1) << x)) | (u64(1) << y);
        ++rowset_[rows_[ri]];
        AddRow(rows_[ri], +1);
        score_ += d;
    }
    void Init() {
        wins_of_draw_.assign(draws_.size(), 0);
        pair_.assign(64 * 64, 0);
        if (Triples()) triple_.assign(64 * 64 * 64, 0);
        use_.assign(n_, 0);
        rows_.clear();
        rowset_.clear();
        for (u64 r : forced_) {
            rows_.push_back(r);
            ++rowset_[r];
        }
        while (int(rows_.size()) < count_) {
            std::vector<int> p(n_);
            for (int i = 0; i < n_; ++i) p[i] = i;
            std::shuffle(p.begin(), p.end(), rng_);
            u64 r = 0;
            for (int i = 0; i < w_; ++i) r |= u64(1) << p[i];
            if (rowset_.count(r)) continue;
            rows_.push_back(r);
            ++rowset_[r];
        }
        for (u64 r : rows_) AddRow(r, +1);
        score_ = FullScore();
    }

    int n_, w_, k_, m_, wins_;
    Limits lim_;
    std::mt19937_64& rng_;
    std::vector<u64> forced_;
    int count_;
    std::vector<u64> draws_;
    std::vector<std::vector<u32>> byPos_;
    int winsOf_[8] = {};
    std::vector<int> wins_of_draw_, pair_, triple_, use_;
    std::vector<u64> rows_;
    std::unordered_map<u64, int> rowset_;
    long score_ = 0;
};

struct Args {
    std::vector<std::string> pos;
    std::string Get(const std::string& name, const std::string& def = "") const {
        for (size_t i = 0; i + 1 < opts.size(); i += 2)
            if (opts[i] == name) return opts[i + 1];
        return def;
    }
    bool Has(const std::string& name) const {
        for (auto& f : flags)
            if (f == name) return true;
        return false;
    }
    std::vector<std::string> opts, flags;
};

Args ParseArgs(int argc, char** argv) {
    Args a;
    for (int i = 2; i < argc; ++i) {
        std::string s = argv[i];
        if (s == "--all-used" || s == "--turan" || s == "--descend" || s == "--check-moves") a.flags.push_back(s);
        else if (s.rfind("--", 0) == 0 && i + 1 < argc) {
            a.opts.push_back(s);
            a.opts.push_back(argv[++i]);
        } else a.pos.push_back(s);
    }
    return a;
}

Problem ProblemFrom(const Args& a) {
    Problem p;
    std::string key = a.Get("--key");
    if (!key.empty()) {
        if (!ParseKey(key, p)) Fail("bad key " + key);
    }
    if (!a.Get("--n").empty()) p.n = std::stoi(a.Get("--n"));
    if (!a.Get("--w").empty()) p.w = std::stoi(a.Get("--w"));
    if (!a.Get("--k").empty()) p.k = std::stoi(a.Get("--k"));
    if (!a.Get("--m").empty()) p.m = std::stoi(a.Get("--m"));
    if (p.n < 1 || p.n > 64 || p.w < 1 || p.w > p.n || p.m < 0 || p.m > 7 || p.k > p.m)
        Fail("bad problem (need 1<=w<=n<=64, k<=m<=7)");
    return p;
}


// "--pairs 4-4", "--per 13-16", "--triple-max 1": limits a table keeps.
WinsAnnealer::Limits LimitsFrom(const Args& a) {
    WinsAnnealer::Limits l;
    auto range = [&](const std::string& name, int& lo, int& hi) {
        std::string v = a.Get(name);
        if (v.empty()) return;
        auto d = v.find('-');
        lo = std::stoi(v.substr(0, d));
        hi = d == std::string::npos ? lo : std::stoi(v.substr(d + 1));
    };
    range("--pairs", l.pairLo, l.pairHi);
    range("--per", l.useLo, l.useHi);
    if (!a.Get("--triple-max").empty()) l.tripleHi = std::stoi(a.Get("--triple-max"));
    std::stringstream caps(a.Get("--cap"));
    std::string one;
    while (std::getline(caps, one, ';')) {
        auto c = one.find(':');
        if (c == std::string::npos) Fail("--cap wants \"positions:most\"");
        std::istringstream ps(one.substr(0, c));
        u64 mask = 0;
        for (int v; ps >> v;) mask |= u64(1) << (v - 1);
        l.caps.push_back({mask, std::stoi(one.substr(c + 1))});
    }
    return l;
}

bool HasLimits(const Args& a) {
    return !a.Get("--pairs").empty() || !a.Get("--per").empty() || !a.Get("--triple-max").empty() ||
           !a.Get("--cap").empty();
}

// Counts, by plain enumeration, the pairs, triples and positions outside the limits.
int LimitFaults(const Problem& p, const std::vector<u64>& rows, const WinsAnnealer::Limits& l) {
    int bad = 0;
    for (int a = 0; a < p.n; ++a) {
        int use = 0;
        for (u64 r : rows) use += int(r >> a & 1);
        if (use < l.useLo || use > l.useHi) ++bad;
        for (int b = a + 1; b < p.n; ++b) {
            u64 ab = (u64(1) << a) | (u64(1) << b);
            int c2 = 0;
            for (u64 r : rows) c2 += (r & ab) == ab;
            if (c2 < l.pairLo || c2 > l.pairHi) ++bad;
            for (int c = b + 1; c < p.n && l.tripleHi < (1 << 20); ++c) {
                u64 abc = ab | (u64(1) << c);
                int c3 = 0;
                for (u64 r : rows) c3 += (r & abc) == abc;
                if (c3 > l.tripleHi) ++bad;
            }
        }
    }
    return bad;
}

int Verify(const Args& a) {
    Problem p = ProblemFrom(a);
    if (a.pos.empty()) Fail("verify needs a file");
    auto rows = ReadRows(a.pos[0], p.n);
    std::unordered_set<u64> seen;
    int bad = 0;
    for (u64 r : rows) {
        if (std::popcount(r) != p.w) { std::cerr << "row of wrong width: " << RowText(r) << "\n"; bad = 1; }
        if (!seen.insert(r).second) { std::cerr << "repeated row: " << RowText(r) << "\n"; bad = 1; }
    }
    u64 ex = 0;
    int wins = std::stoi(a.Get("--wins", "1"));
    u64 unc = CountUncovered(p, rows, &ex, wins);
    if (HasLimits(a)) {
        int lf = LimitFaults(p, rows, LimitsFrom(a));
        if (lf) { std::cerr << lf << " pairs, triples or positions outside the limits\n"; bad = 1; }
    }
    u64 used = 0;
    for (u64 r : rows) used |= r;
    int unused = p.n - std::popcount(used);
    std::cout << a.pos[0] << ": rows " << rows.size() << ", uncovered " << unc << ", unused positions "
              << unused;
    if (unc) std::cout << ", e.g. {" << RowText(ex) << "}";
    std::cout << "\n";
    return (unc || bad) ? 1 : 0;
}

// Writes a verified table: forced rows first, the others ascending.
void WriteTable(const Args& a, const Problem& p, std::vector<u64> rows, std::size_t nforced,
                const std::string& method, u64 seed, double el) {
    std::sort(rows.begin() + long(nforced), rows.end(), [](u64 x, u64 y) {
        for (int i = 0; i < 64; ++i) {
            bool bx = x >> i & 1, by = y >> i & 1;
            if (bx != by) return bx;
        }
        return false;
    });
    std::ostringstream o;
    o << "# key " << (p.key.empty() ? "-" : p.key) << "\n";
    o << "# n " << p.n << " w " << p.w << " k " << p.k << " m " << p.m << " f " << p.f << "\n";
    o << "# count " << rows.size() << "\n";
    o << "# method " << a.Get("--method", method) << " seed " << seed << " secs " << int(el) << "\n";
    if (nforced) o << "# forced " << nforced << " rows first\n";
    for (u64 r : rows) o << RowText(r) << "\n";
    WriteWhole(a.Get("--out"), o.str());
}

int SearchWins(const Args& a, const Problem& p, int count, u64 seed, double seconds, double t0, double t1,
               const std::vector<u64>& forced, int wins) {
    std::mt19937_64 rng(seed);
    WinsAnnealer::Limits lim = LimitsFrom(a);
    WinsAnnealer an(p.n, p.w, p.k, p.m, wins, forced, count, lim, rng);
    auto start = std::chrono::steady_clock::now();
    double phase = std::min(seconds, std::max(2.0, seconds / 16));
    if (!a.Get("--phase").empty()) phase = std::stod(a.Get("--phase"));
    long iters = 0, best = -1;
    int restarts = 0;
    bool found = false;
    for (;;) {
        double left = seconds - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (left <= 0.05) break;
        if (an.Run(std::min(phase, left), t0, t1, iters)) {
            u64 ex = 0;
            if (CountUncovered(p, an.Rows(), &ex, wins) == 0 && LimitFaults(p, an.Rows(), lim) == 0) {
                found = true;
                break;
            }
            std::cerr << "search score 0 but the exact check fails\n";
        }
        if (best < 0 || an.Score() < best) best = an.Score();
        ++restarts;
        phase *= 1.5;
    }
    double el = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cerr << (found ? "FOUND" : "not found") << " n=" << p.n << " wins=" << wins << " count=" << count
              << " seed=" << seed << " restarts=" << restarts << " iters=" << iters << " secs=" << el
              << " best score=" << (found ? 0 : best) << "\n";
    if (!found) return 1;
    std::string method = "anneal scored by missing wins (" + std::to_string(wins) + " per draw)";
    if (HasLimits(a)) method += " and pair/triple/position limits";
    WriteTable(a, p, an.Rows(), forced.size(), method, seed, el);
    return 0;
}

int Search(const Args& a) {
    Problem p = ProblemFrom(a);
    int count = std::stoi(a.Get("--count", "0"));
    u64 seed = std::stoull(a.Get("--seed", "1"));
    double seconds = std::stod(a.Get("--time", "60"));
    double t0 = std::stod(a.Get("--t0", "2.0")), t1 = std::stod(a.Get("--t1", "0.05"));
    bool all_used = a.Has("--all-used");
    std::vector<u64> forced;
    if (!a.Get("--forced").empty()) forced = ReadRows(a.Get("--forced"), p.n);
    if (count < int(forced.size()) || count < 1) Fail("bad --count");
    std::mt19937_64 rng(seed);
    bool turan = a.Has("--turan");
    if (turan && !(p.k == 3 && p.m == 4)) Fail("--turan is for the guarantee 3 if 4");
    int wins = std::stoi(a.Get("--wins", "1"));
    if (wins > 1 || HasLimits(a)) return SearchWins(a, p, count, seed, seconds, t0, t1, forced, wins);
    Annealer an(p.n, p.w, p.k, (a.Get("--groups").empty() && !turan) ? p.m : p.k, forced, count, rng);
    if (turan) an.RestrictToTuran(3);
    std::string groups = a.Get("--groups");
    // Group mode: with at most (m-1)/(k-1) groups any m drawn put k into one
    // group, so covering the k-subsets inside the groups is enough.
    Annealer& use = an;
    int cyc = std::stoi(a.Get("--cyclic", "0"));
    if (cyc > 0) {
        int orbits = std::stoi(a.Get("--orbits", "0"));
        if (cyc < 2 || cyc > p.n || int(forced.size()) + orbits * cyc > count) Fail("bad --cyclic/--orbits");
        an.SetCyclic(cyc, orbits);
    }
    if (!groups.empty()) an.RestrictToGroups(ParseGroups(groups, p.n));
    auto start = std::chrono::steady_clock::now();
    double phase = std::min(seconds, std::max(2.0, seconds / 16));
    if (!a.Get("--phase").empty()) phase = std::stod(a.Get("--phase"));
    long iters = 0;
    int restarts = 0;
    bool found = false;
    for (;;) {
        double el = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double left = seconds - el;
        if (left <= 0.05) break;
        if (use.Run(std::min(phase, left), t0, t1, all_used, iters)) {
            auto rows = use.Rows();
            u64 ex = 0;
            if (CountUncovered(p, rows, &ex) == 0) { found = true; break; }
            std::cerr << "group cover does not give the guarantee, e.g. {" << RowText(ex) << "}\n";
        }
        ++restarts;
        phase *= 1.5;
    }
    double el = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cerr << (found ? "FOUND" : "not found") << " n=" << p.n << " w=" << p.w << " k=" << p.k
              << " m=" << p.m << " count=" << count << " seed=" << seed << " restarts=" << restarts
              << " iters=" << iters << " secs=" << el << " uncovered=" << use.Uncovered() << "\n";
    if (!found) return 1;
    std::string method = groups.empty() ? (turan ? "anneal over the triples of a three-part Turan family" : "anneal")
                                        : "anneal-groups " + groups;
    if (cyc > 0)
        method += " cyclic Z" + std::to_string(cyc) + " on " + std::to_string((p.n / cyc) * cyc) +
                  " points, " + a.Get("--orbits") + " orbits";
    WriteTable(a, p, use.Rows(), forced.size(), method, seed, el);
    return 0;
}

// From a table held (--from), less the rows whose removal opens the fewest
// draws down to --count, an annealing run per seed: at a low, fixed
// temperature (--temp) or cooling with restarts from --cool T0.
int Polish(const Args& a) {
    Problem p = ProblemFrom(a);
    if (a.Get("--from").empty()) Fail("polish needs --from FILE");
    auto from = ReadRows(a.Get("--from"), p.n);
    int count = std::stoi(a.Get("--count", "0"));
    u64 seed = std::stoull(a.Get("--seed", "1"));
    double seconds = std::stod(a.Get("--time", "60"));
    const bool cool = !a.Get("--cool").empty();
    if (cool && !a.Get("--temp").empty()) Fail("--temp and --cool exclude each other");
    const std::string tempText = cool ? a.Get("--cool") : a.Get("--temp", "0.12");
    double temp = std::stod(tempText);
    bool turan = a.Has("--turan");
    if (turan && !(p.k == 3 && p.m == 4)) Fail("--turan is for the guarantee 3 if 4");
    std::vector<u64> forced;
    if (!a.Get("--forced").empty()) forced = ReadRows(a.Get("--forced"), p.n);
    if (count < int(forced.size()) || count < 1 || temp <= 0) Fail("bad --count, --temp or --cool");
    std::mt19937_64 rng(seed);
    Annealer an(p.n, p.w, p.k, turan ? p.k : p.m, forced, count, rng);
    if (turan) an.RestrictToTuran(3);
    std::size_t keep = std::size_t(count) - forced.size(), held = from.size();
    if (from.size() > keep) from = an.DropFewest(from, keep);
    an.SetStart(from);
    auto start = std::chrono::steady_clock::now();
    long iters = 0;
    std::size_t best = 0;
    bool found = an.Polish(seconds, temp, cool, iters, best);
    if (found) {
        u64 ex = 0;
        if (CountUncovered(p, an.Rows(), &ex) != 0) {
            std::cerr << "polish ended with no draw open but the exact check fails, e.g. {" << RowText(ex) << "}\n";
            found = false;
        }
    }
    double el = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cerr << (found ? "FOUND" : "not found") << " n=" << p.n << " w=" << p.w << " k=" << p.k << " m=" << p.m
              << " count=" << count << " seed=" << seed << (cool ? " cool=" : " temp=") << temp
              << " iters=" << iters << " secs=" << el
              << " fewest uncovered=" << best << "\n";
    if (!found) return 1;
    WriteTable(a, p, an.Rows(), forced.size(),
               "polish from " + std::to_string(held) + " rows " +
                   (cool ? "cooling from " + tempText + " with restarts" : "at temperature " + tempText) +
                   (turan ? " over the triples of a three-part Turan family" : ""),
               seed, el);
    return 0;
}

// Tabu search (Nurmela-Ostergard move) from random rows or, with --from, from
// a table held less the rows whose removal opens the fewest draws. With
// --descend each verified table is written to --out and the search goes on
// one row lower (the least-needed row dropped) until the time is up.
int Tabu(const Args& a) {
    Problem p = ProblemFrom(a);
    std::vector<u64> from;
    if (!a.Get("--from").empty()) from = ReadRows(a.Get("--from"), p.n);
    int count = std::stoi(a.Get("--count", "0"));
    u64 seed = std::stoull(a.Get("--seed", "1"));
    double seconds = std::stod(a.Get("--time", "60"));
    int tenure = std::stoi(a.Get("--tenure", "4")), rowTenure = std::stoi(a.Get("--row-tenure", "0"));
    bool turan = a.Has("--turan"), descend = a.Has("--descend");
    if (turan && !(p.k == 3 && p.m == 4)) Fail("--turan is for the guarantee 3 if 4");
    std::string groups = a.Get("--groups");
    if (turan && !groups.empty()) Fail("--turan and --groups exclude each other");
    std::vector<u64> forced;
    if (!a.Get("--forced").empty()) forced = ReadRows(a.Get("--forced"), p.n);
    for (u64 r : forced)
        if (std::popcount(r) != p.w) Fail("forced row of wrong width: " + RowText(r));
    for (u64 r : from)
        if (std::popcount(r) != p.w) Fail("row of wrong width in --from: " + RowText(r));
    if (count <= int(forced.size()) || count < 1 || tenure < 0) Fail("bad --count or --tenure");
    if (descend && a.Get("--out").empty()) Fail("--descend needs --out");
    // The rows of --from that are forced anyway are not free rows.
    {
        std::unordered_set<u64> fs(forced.begin(), forced.end());
        std::vector<u64> rest;
        for (u64 r : from)
            if (!fs.count(r)) rest.push_back(r);
        from = rest;
    }
    std::mt19937_64 rng(seed);
    Annealer an(p.n, p.w, p.k, (groups.empty() && !turan) ? p.m : p.k, forced, count, rng);
    if (turan) an.RestrictToTuran(3);
    if (!groups.empty()) an.RestrictToGroups(ParseGroups(groups, p.n));
    an.CheckDeltas(a.Has("--check-moves"));
    if (!a.Get("--near").empty()) an.KeepNear(std::stol(a.Get("--near-open", "1")));
    const std::size_t held = from.size() + forced.size();
    std::string how = from.empty() ? std::string("random start")
                                   : "start: the " + std::to_string(held) + "-row table less its least-needed rows";
    auto start = std::chrono::steady_clock::now();
    long iters = 0;
    int written = 0;
    for (;;) {
        const std::size_t keep = std::size_t(count) - forced.size();
        if (from.size() > keep) from = an.DropFewest(from, keep);
        an.SetStart(from);
        double left = seconds - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::size_t best = 0;
        bool found = left > 0.05 && an.Tabu(left, tenure, rowTenure, iters, best);
        if (found) {
            u64 ex = 0;
            if (CountUncovered(p, an.Rows(), &ex) != 0) {
                if (groups.empty() && !turan) Fail("tabu search ended with no draw open but the exact check fails");
                std::cerr << "the cover of the restricted targets does not give the guarantee, e.g. {"
                          << RowText(ex) << "}\n";
                found = false;
            }
        }
        double el = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cerr << (found ? "FOUND" : "not found") << " n=" << p.n << " w=" << p.w << " k=" << p.k
                  << " m=" << p.m << " count=" << count << " seed=" << seed << " tenure=" << tenure
                  << " iters=" << iters << " secs=" << el << " fewest uncovered=" << best << std::endl;
        if (!found) {
            if (!a.Get("--near").empty() && !an.NearStates().empty()) {
                std::ofstream f(a.Get("--near"), std::ios::app);
                for (const auto& st : an.NearStates()) {
                    f << "# near table, count " << count << ", seed " << seed << "\n";
                    for (u64 r : st) f << RowText(r) << "\n";
                    f << "\n";
                }
                f.close();
                if (!f) Fail("cannot write " + a.Get("--near"));
            }
            return written ? 0 : 1;
        }
        std::string method = "tabu search (Nurmela-Ostergard move, tenure " + std::to_string(tenure) + "), " + how;
        if (!groups.empty()) method += ", groups " + groups;
        if (turan) method += ", over the triples of a three-part Turan family";
        WriteTable(a, p, an.Rows(), forced.size(), method, seed, el);
        ++written;
        if (!descend || count - 1 <= int(forced.size())) return 0;
        from.assign(an.Rows().begin() + long(forced.size()), an.Rows().end());
        --count;
        an.SetCount(count);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: covering search|polish|tabu|verify ...\n";
        return 2;
    }
    Args a = ParseArgs(argc, argv);
    std::string cmd = argv[1];
    if (cmd == "verify") return Verify(a);
    if (cmd == "search") return Search(a);
    if (cmd == "polish") return Polish(a);
    if (cmd == "tabu") return Tabu(a);
    Fail("unknown command " + cmd);
}
