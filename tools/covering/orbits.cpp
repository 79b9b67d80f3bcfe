// Covering tables invariant under a permutation group of the positions.
//
// All rows (w-subsets) and all draws (m-subsets) of 1..N fall into orbits
// under a group G. A row orbit covers a draw orbit when one of its rows holds
// k of one of that orbit's draws (G maps the whole relation onto itself, so
// the representative of the row orbit tells it). A table is a set of row
// orbits whose sizes add up to exactly the count; the search is annealing on
// the uncovered draw orbits with swaps of row orbits of the same size.
//
//   orbits --key O4N22F0G33V01 --count 385 --group cyclic [options]
//   orbits --n 22 --w 4 --k 3 --m 3 --count 385 --group cyclic [options]
//
// Groups (--group, positions 1..N; a position a group does not move is fixed):
//   cyclic            x -> x + 1 mod N
//   copies:A:C        Z_A on C copies: positions cA+1 .. cA+A turn together
//   mult:P:A          x -> A x + b mod P on positions 1..P (A should be a unit)
//   affine:P          x -> a x + b mod P, every a != 0 (P prime)
//   psl:P             PSL(2,P) on the projective line: P+1 positions, the last is infinity
//   perm:"i1 .. iN"   one generator, the image of every position (1-based)
// Several --group options give the group they generate together.
//
// Options:
//   --seed S --time SECS  (default 1 and 60)
//   --sizes "22x17+11x1"  the orbit sizes to use (default: every split of the
//                         count into the sizes at hand with fewest short orbits)
//   --descend             after a table is found, go on with the next smaller count
//   --out FILE            table written there (with --descend: the smallest so far);
//                         only after the exhaustive check over every draw
//   --method TEXT         text for the header
//   --max-entries E       refuse a problem with more orbit-cover entries (2e8)
#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "table_basics.h"

using namespace covering;

namespace {

using Perm = std::vector<int>;  // 0-based images

int PowMod(long long b, long long e, long long p) {
    long long r = 1;
    b %= p;
    while (e) {
        if (e & 1) r = r * b % p;
        b = b * b % p;
        e >>= 1;
    }
    return int(r);
}

int PrimitiveRoot(int p) {
    for (int g = 2; g < p; ++g) {
        bool ok = true;
        for (int q = 2; q * q <= p - 1 && ok; ++q)
            if ((p - 1) % q == 0 && (PowMod(g, (p - 1) / q, p) == 1 || PowMod(g, q, p) == 1)) ok = false;
        if (ok && PowMod(g, (p - 1) / 2, p) != 1) return g;
    }
    return 1;
}

std::vector<Perm> GroupGenerators(const std::string& groupText, int n) {
    auto identity = [n] {
        Perm g(static_cast<std::size_t>(n));
        std::iota(g.begin(), g.end(), 0);
        return g;
    };
    std::vector<std::string> part;
    {
        std::stringstream ss(groupText);
        std::string s;
        while (std::getline(ss, s, ':')) part.push_back(s);
    }
    std::vector<Perm> gens;
    const std::string& kind = part[0];
    if (kind == "cyclic") {
        Perm g = identity();
        for (int x = 0; x < n; ++x) g[std::size_t(x)] = (x + 1) % n;
        gens.push_back(g);
    } else if (kind == "copies" && part.size() == 3) {
        int a = std::stoi(part[1]), c = std::stoi(part[2]);
        if (a * c > n) Fail("copies: " + groupText + " does not fit " + std::to_string(n));
        Perm g = identity();
        for (int i = 0; i < c; ++i)
            for (int x = 0; x < a; ++x) g[std::size_t(i * a + x)] = i * a + (x + 1) % a;
        gens.push_back(g);
    } else if ((kind == "mult" && part.size() == 3) || (kind == "affine" && part.size() == 2)) {
        int p = std::stoi(part[1]);
        if (p > n) Fail(groupText + " does not fit " + std::to_string(n));
        int a = kind == "mult" ? std::stoi(part[2]) : PrimitiveRoot(p);
        Perm t = identity(), s = identity();
        for (int x = 0; x < p; ++x) {
            t[std::size_t(x)] = (x + 1) % p;
            s[std::size_t(x)] = int((long long)a * x % p);
        }
        gens.push_back(t);
        gens.push_back(s);
    } else if (kind == "psl" && part.size() == 2) {
        int p = std::stoi(part[1]);
        if (p + 1 > n) Fail(groupText + " does not fit " + std::to_string(n));
        const int inf = p;
        int r = PrimitiveRoot(p);
        Perm t = identity(), s = identity(), u = identity();
        for (int x = 0; x < p; ++x) {
            t[std::size_t(x)] = (x + 1) % p;
            s[std::size_t(x)] = int((long long)r * r % p * x % p);
            u[std::size_t(x)] = x == 0 ? inf : int((p - PowMod(x, p - 2, p)) % p);
        }
        u[std::size_t(inf)] = 0;
        gens.push_back(t);
        gens.push_back(s);
        gens.push_back(u);
    } else if (kind == "perm" && part.size() == 2) {
        std::istringstream is(part[1]);
        Perm g;
        int v;
        while (is >> v) g.push_back(v - 1);
        Perm sorted = g;
        std::sort(sorted.begin(), sorted.end());
        if (int(g.size()) != n || sorted != identity()) Fail("perm: not a permutation of 1.." + std::to_string(n));
        gens.push_back(g);
    } else {
        Fail("unknown group " + groupText);
    }
    return gens;
}

u64 Apply(const Perm& g, u64 mask) {
    u64 r = 0;
    while (mask) {
        int i = std::countr_zero(mask);
        mask &= mask - 1;
        r |= u64(1) << g[std::size_t(i)];
    }
    return r;
}

// Next subset of the same size (Gosper).
u64 NextSubset(u64 x) {
    u64 c = x & (~x + 1), r = x + c;
    return (((r ^ x) >> 2) / c) | r;
}

struct Orbits {
    std::vector<u64> rep;
    std::vector<int> size;
    std::unordered_map<u64, int> id;  // every member -> orbit
};

Orbits OrbitsOf(int n, int t, const std::vector<Perm>& gens) {
    Orbits o;
    if (t == 0 || t > n) return o;
    const u64 end = u64(1) << n;
    std::vector<u64> stack, members;
    for (u64 x = (u64(1) << t) - 1; x < end; x = NextSubset(x)) {
        if (o.id.count(x)) continue;
        const int oid = int(o.rep.size());
        o.rep.push_back(x);
        members.assign(1, x);
        o.id.emplace(x, oid);
        for (std::size_t i = 0; i < members.size(); ++i)
            for (const Perm& g : gens) {
                u64 y = Apply(g, members[i]);
                if (o.id.emplace(y, oid).second) members.push_back(y);
            }
        o.size.push_back(int(members.size()));
        if (t == n) break;
    }
    return o;
}

std::vector<u64> Expand(u64 rep, const std::vector<Perm>& gens) {
    std::vector<u64> members{rep};
    std::unordered_map<u64, bool> seen{{rep, true}};
    for (std::size_t i = 0; i < members.size(); ++i)
        for (const Perm& g : gens) {
            u64 y = Apply(g, members[i]);
            if (seen.emplace(y, true).second) members.push_back(y);
        }
    return members;
}

struct Args {
    std::map<std::string, std::string> opt;
    std::vector<std::string> groups;
    bool descend = false;
    std::string Get(const std::string& k, const std::string& d = "") const {
        auto it = opt.find(k);
        return it == opt.end() ? d : it->second;
    }
};

// A split of the count into orbit sizes: how many orbits of each size.
using Split = std::map<int, int>;

Split ParseSizes(const std::string& text) {
    Split s;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, '+')) {
        auto x = part.find('x');
        if (x == std::string::npos) Fail("--sizes wants SIZExCOUNT+...: " + text);
        s[std::stoi(part.substr(0, x))] += std::stoi(part.substr(x + 1));
    }
    return s;
}

// The splits of `count` into the sizes at hand using fewest orbits smaller
// than the largest size, and those with one short orbit more.
std::vector<Split> Splits(int count, const std::map<int, int>& avail) {
    std::vector<Split> out;
    if (avail.empty()) return out;
    const int full = avail.rbegin()->first;
    std::vector<std::pair<int, int>> shorts(avail.begin(), std::prev(avail.end()));
    std::reverse(shorts.begin(), shorts.end());
    for (int limit = 0; limit <= 8 && out.size() < 2000; ++limit) {
        std::vector<Split> found;
        Split cur;
        auto dfs = [&](auto&& self, std::size_t i, int left, int used) -> void {
            if (found.size() >= 2000) return;
            if (i == shorts.size()) {
                if (used == limit && left % full == 0 && left / full <= avail.at(full)) {
                    Split s = cur;
                    if (left) s[full] = left / full;
                    found.push_back(s);
                }
                return;
            }
            auto [sz, have] = shorts[i];
            for (int c = 0; c <= have && used + c <= limit && c * sz <= left; ++c) {
                if (c) cur[sz] = c;
                else cur.erase(sz);
                self(self, i + 1, left - c * sz, used + c);
            }
            cur.erase(sz);
        };
        dfs(dfs, 0, count, 0);
        if (!found.empty() && !out.empty()) {
            out.insert(out.end(), found.begin(), found.end());
            break;
        }
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

struct Search {
    // Problem in orbits.
    int nr = 0, nd = 0;
    std::vector<int> rsize;
    std::vector<std::vector<int>> cov, inv;  // row orbit -> draw orbits, draw orbit -> row orbits
    std::mt19937_64 rng;

    // State.
    std::vector<int> cnt;
    std::vector<long long> sumId;
    std::vector<int> uniq;
    std::vector<char> chosen;
    std::vector<int> unc, uncPos;                   // uncovered draw orbits, their place
    std::map<int, std::vector<int>> bySize;         // chosen row orbits of each size
    std::vector<int> posInSize;

    void Init() {
        cnt.assign(std::size_t(nd), 0);
        sumId.assign(std::size_t(nd), 0);
        uniq.assign(std::size_t(nr), 0);
        chosen.assign(std::size_t(nr), 0);
        posInSize.assign(std::size_t(nr), -1);
        unc.resize(std::size_t(nd));
        uncPos.resize(std::size_t(nd));
        for (int d = 0; d < nd; ++d) unc[std::size_t(d)] = d, uncPos[std::size_t(d)] = d;
        bySize.clear();
    }
    void UncRemove(int d) {
        int p = uncPos[std::size_t(d)], last = unc.back();
        unc[std::size_t(p)] = last;
        uncPos[std::size_t(last)] = p;
        unc.pop_back();
        uncPos[std::size_t(d)] = -1;
    }
    void UncAdd(int d) {
        uncPos[std::size_t(d)] = int(unc.size());
        unc.push_back(d);
    }
    void Add(int r) {
        chosen[std::size_t(r)] = 1;
        auto& v = bySize[rsize[std::size_t(r)]];
        posInSize[std::size_t(r)] = int(v.size());
        v.push_back(r);
        uniq[std::size_t(r)] = 0;
        for (int d : cov[std::size_t(r)]) {
            int& c = cnt[std::size_t(d)];
            if (c == 0) {
                UncRemove(d);
                ++uniq[std::size_t(r)];
            } else if (c == 1) {
                --uniq[std::size_t(sumId[std::size_t(d)])];
            }
            ++c;
            sumId[std::size_t(d)] += r;
        }
    }
    void Remove(int r) {
        chosen[std::size_t(r)] = 0;
        auto& v = bySize[rsize[std::size_t(r)]];
        int p = posInSize[std::size_t(r)], last = v.back();
        v[std::size_t(p)] = last;
        posInSize[std::size_t(last)] = p;
        v.pop_back();
        posInSize[std::size_t(r)] = -1;
        for (int d : cov[std::size_t(r)]) {
            int& c = cnt[std::size_t(d)];
            --c;
            sumId[std::size_t(d)] -= r;
            if (c == 0) UncAdd(d);
            else if (c == 1) ++uniq[std::size_t(sumId[std::size_t(d)])];
        }
    }

    // Random greedy fill: for each size, the orbits adding most new cover
    // (out of a sample), ties at random.
    bool Greedy(const Split& split) {
        Init();
        std::map<int, std::vector<int>> pool;
        for (int r = 0; r < nr; ++r) pool[rsize[std::size_t(r)]].push_back(r);
        for (auto [sz, need] : split) {
            auto& cand = pool[sz];
            if (int(cand.size()) < need) return false;
            for (int i = 0; i < need; ++i) {
                int best = -1, bestGain = -1;
                const int tries = std::min<int>(int(cand.size()), 3000);
                for (int t = 0; t < tries; ++t) {
                    int j = int(rng() % cand.size());
                    int r = cand[std::size_t(j)];
                    if (chosen[std::size_t(r)]) continue;
                    int gain = 0;
                    for (int d : cov[std::size_t(r)]) gain += cnt[std::size_t(d)] == 0;
                    if (gain > bestGain) bestGain = gain, best = r;
                }
                if (best < 0)
                    for (int r : cand)
                        if (!chosen[std::size_t(r)]) {
                            best = r;
                            break;
                        }
                Add(best);
            }
        }
        return true;
    }

    // Annealing until every draw orbit is covered or the time is up.
    bool Anneal(double seconds, long long& moves) {
        const auto start = std::chrono::steady_clock::now();
        std::uniform_real_distribution<double> uni(0, 1);
        double T = 0.6;
        std::vector<int> ties;
        for (moves = 0;; ++moves) {
            if (unc.empty()) return true;
            if ((moves & 1023) == 0 &&
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
                return false;
            if (moves % 20000 == 19999) {
                T *= 0.995;
                if (T < 0.05) T = 0.6;
            }
            int d = unc[std::size_t(rng() % unc.size())];
            const auto& rs = inv[std::size_t(d)];
            int r = rs[std::size_t(rng() % rs.size())];
            auto it = bySize.find(rsize[std::size_t(r)]);
            if (it == bySize.end() || it->second.empty()) continue;
            const int before = int(unc.size());
            Add(r);
            ties.clear();
            int least = 1 << 30;
            for (int s : it->second) {
                if (s == r) continue;
                int u = uniq[std::size_t(s)];
                if (u < least) least = u, ties.clear();
                if (u == least) ties.push_back(s);
            }
            int s = ties[std::size_t(rng() % ties.size())];
            Remove(s);
            const int delta = int(unc.size()) - before;
            if (delta > 0 && uni(rng) >= std::exp(-delta / T)) {
                Remove(r);
                Add(s);
            }
        }
    }
};

int Run(const Args& a) {
    Problem p;
    if (!a.Get("--key").empty()) {
        const std::string key = a.Get("--key");
        if (!ParseKey(key, p)) Fail("bad key " + key);
    } else {
        p.n = std::stoi(a.Get("--n", "0"));
        p.w = std::stoi(a.Get("--w", "0"));
        p.k = std::stoi(a.Get("--k", "0"));
        p.m = std::stoi(a.Get("--m", "0"));
    }
    if (p.n < 1 || p.n > 63 || p.w < 1 || p.w > p.n || p.k < 1 || p.k > p.w || p.m < p.k || p.m > p.n)
        Fail("bad problem");
    int count = std::stoi(a.Get("--count", "0"));
    if (count < 1) Fail("--count is needed");
    const u64 seed = std::stoull(a.Get("--seed", "1"));
    const double seconds = std::stod(a.Get("--time", "60"));
    const double maxEntries = std::stod(a.Get("--max-entries", "2e8"));
    if (a.groups.empty()) Fail("--group is needed");
    std::vector<Perm> gens;
    std::string groupText;
    for (const std::string& g : a.groups) {
        for (Perm& x : GroupGenerators(g, p.n)) gens.push_back(std::move(x));
        groupText += (groupText.empty() ? "" : ",") + g;
    }
    const auto t0 = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };

    Orbits rows = OrbitsOf(p.n, p.w, gens);
    Orbits draws = OrbitsOf(p.n, p.m, gens);
    Search s;
    s.rng.seed(seed);
    s.nr = int(rows.rep.size());
    s.nd = int(draws.rep.size());
    s.rsize = rows.size;
    s.cov.resize(std::size_t(s.nr));
    s.inv.resize(std::size_t(s.nd));
    // Draw orbits covered by a row orbit: those of the draws holding k or more
    // of its representative.
    std::vector<int> stamp(std::size_t(s.nd), -1);
    double entries = 0;
    for (int r = 0; r < s.nr; ++r) {
        const u64 rep = rows.rep[std::size_t(r)];
        const u64 rest = ((p.n == 64 ? ~u64(0) : (u64(1) << p.n) - 1)) & ~rep;
        auto& out = s.cov[std::size_t(r)];
        for (int j = p.k; j <= std::min(p.w, p.m); ++j) {
            if (p.m - j > p.n - p.w) continue;
            // j positions of the row, m - j of the rest.
            std::vector<int> in, outp;
            for (int i = 0; i < p.n; ++i) (rep >> i & 1 ? in : outp).push_back(i);
            std::vector<int> a1(static_cast<std::size_t>(j)), b1(static_cast<std::size_t>(p.m - j));
            std::iota(a1.begin(), a1.end(), 0);
            for (;;) {
                u64 A = 0;
                for (int i : a1) A |= u64(1) << in[std::size_t(i)];
                std::iota(b1.begin(), b1.end(), 0);
                for (;;) {
                    u64 d = A;
                    for (int i : b1) d |= u64(1) << outp[std::size_t(i)];
                    int id = draws.id.at(d);
                    if (stamp[std::size_t(id)] != r) {
                        stamp[std::size_t(id)] = r;
                        out.push_back(id);
                    }
                    int i = int(b1.size()) - 1;
                    while (i >= 0 && b1[std::size_t(i)] == int(outp.size()) - int(b1.size()) + i) --i;
                    if (i < 0) break;
                    ++b1[std::size_t(i)];
                    for (std::size_t q = std::size_t(i) + 1; q < b1.size(); ++q) b1[q] = b1[q - 1] + 1;
                }
                int i = int(a1.size()) - 1;
                while (i >= 0 && a1[std::size_t(i)] == int(in.size()) - int(a1.size()) + i) --i;
                if (i < 0) break;
                ++a1[std::size_t(i)];
                for (std::size_t q = std::size_t(i) + 1; q < a1.size(); ++q) a1[q] = a1[q - 1] + 1;
            }
        }
        (void)rest;
        entries += double(out.size());
        if (entries > maxEntries) Fail("more than --max-entries orbit covers; take a larger group");
    }
    for (int r = 0; r < s.nr; ++r)
        for (int d : s.cov[std::size_t(r)]) s.inv[std::size_t(d)].push_back(r);
    std::map<int, int> avail;
    for (int sz : rows.size) ++avail[sz];
    std::cerr << "row orbits " << s.nr << ", draw orbits " << s.nd << ", sizes";
    for (auto [sz, c] : avail) std::cerr << " " << sz << "x" << c;
    std::cerr << " (" << elapsed() << " s)\n";
    rows.id.clear();
    draws.id.clear();

    int best = 0;
    while (elapsed() < seconds) {
        std::vector<Split> splits =
            a.Get("--sizes").empty() ? Splits(count, avail) : std::vector<Split>{ParseSizes(a.Get("--sizes"))};
        if (splits.empty()) {
            std::cerr << count << " rows: not a sum of the orbit sizes at hand\n";
            if (!a.descend || count <= 1) return best ? 0 : 1;
            --count;
            continue;
        }
        bool solved = false;
        for (int attempt = 0; elapsed() < seconds && !solved; ++attempt) {
            const Split& split = splits[attempt == 0 ? 0 : std::size_t(s.rng() % splits.size())];
            if (!s.Greedy(split)) continue;
            long long moves = 0;
            // A split is given a share of the time; with a single split, all of it.
            double share = splits.size() == 1 ? seconds - elapsed() : std::max(5.0, (seconds - elapsed()) / 4);
            solved = s.Anneal(std::min(share, seconds - elapsed()), moves);
            std::cerr << count << " rows:";
            for (auto [sz, c] : split) std::cerr << " " << sz << "x" << c;
            std::cerr << (solved ? " covered" : " uncovered orbits ") << (solved ? "" : std::to_string(s.unc.size()))
                      << " after " << moves << " moves (" << int(elapsed()) << " s)\n";
        }
        if (!solved) break;
        std::vector<u64> table;
        for (int r = 0; r < s.nr; ++r)
            if (s.chosen[std::size_t(r)])
                for (u64 x : Expand(rows.rep[std::size_t(r)], gens)) table.push_back(x);
        std::sort(table.begin(), table.end());
        if (int(table.size()) != count || std::adjacent_find(table.begin(), table.end()) != table.end())
            Fail("expanded table has " + std::to_string(table.size()) + " rows, not " + std::to_string(count));
        const u64 missed = CountUncovered(p, table, nullptr);
        if (missed) Fail("expanded table misses " + std::to_string(missed) + " draws");
        std::sort(table.begin(), table.end(), [](u64 x, u64 y) {
            u64 d = x ^ y;
            return (x & d & (~d + 1)) != 0;  // the lowest differing position is in x
        });
        std::ostringstream o;
        o << "# key " << (p.key.empty() ? "-" : p.key) << "\n";
        o << "# n " << p.n << " w " << p.w << " k " << p.k << " m " << p.m << " f " << p.f << "\n";
        o << "# count " << table.size() << "\n";
        o << "# method " << a.Get("--method", "orbits " + groupText) << " seed " << seed << " secs "
          << int(elapsed()) << "\n";
        for (u64 r : table) o << RowText(r) << "\n";
        WriteWhole(a.Get("--out"), o.str());
        std::cerr << count << " rows: found and checked over every draw\n";
        best = count;
        if (!a.descend) break;
        --count;
    }
    return best ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    ToolName() = "orbits";
    Args a;
    for (int i = 1; i < argc; ++i) {
        std::string s = argv[i];
        if (s == "--descend") {
            a.descend = true;
        } else if (s.rfind("--", 0) == 0 && i + 1 < argc) {
            if (s == "--group") a.groups.push_back(argv[++i]);
            else a.opt[s] = argv[++i];
        } else {
            std::cerr << "usage: orbits --key KEY --count C --group G [--group G2] [--seed S] [--time T]\n"
                         "              [--sizes SxC+..] [--descend] [--out FILE]\n";
            return 2;
        }
    }
    return Run(a);
}
