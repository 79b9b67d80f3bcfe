// Row exchanges: finish a table that a search left a few draws short.
//
//   exchange --key R5N17F0G45V01 --near FILE [--depth D] [--max-open K] [--out FILE]
//
// FILE holds one or more tables (rows of two-digit positions, tables apart by
// a blank line, '#' lines ignored), each with as many rows as the count sought
// and a few draws open, as `covering tabu --near` writes them. For each table
// every exchange of up to D rows (2 unless told) is tried in full: new rows
// for old ones, any of each (only the tables with at most K draws open, with
// --max-open). The first table that covers every draw is written to --out (or
// standard output); `covering verify` is the check that it holds.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <fstream>
#include <exception>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "table_basics.h"

using namespace covering;

namespace {

int n, w, k, m;
std::vector<u64> draws;                 // every m-subset
std::unordered_map<u64, int> drawIndex;  // draw -> its index

void Subsets(const std::vector<int>& from, int size, const std::function<void(u64)>& f) {
    std::function<void(int, int, u64)> rec = [&](int start, int depth, u64 acc) {
        if (depth == size) { f(acc); return; }
        for (int i = start; i + (size - depth) <= int(from.size()); ++i)
            rec(i + 1, depth + 1, acc | (u64(1) << from[std::size_t(i)]));
    };
    rec(0, 0, 0);
}

std::vector<int> Bits(u64 s) {
    std::vector<int> out;
    for (; s; s &= s - 1) out.push_back(std::countr_zero(s));
    return out;
}

// Every set of `size` positions meeting `s` in at least `least`.
std::vector<u64> Near(u64 s, int size, int least) {
    std::vector<int> in = Bits(s), out;
    for (int i = 0; i < n; ++i)
        if (!(s >> i & 1)) out.push_back(i);
    std::vector<u64> res;
    for (int h = least; h <= std::min<int>(size, int(in.size())); ++h)
        Subsets(in, h, [&](u64 a) { Subsets(out, size - h, [&](u64 b) { res.push_back(a | b); }); });
    return res;
}

// The rows bringing draw d to k, worked out once per draw.
const std::vector<u64>& RowsNear(int d) {
    static std::vector<std::vector<u64>> cache;
    static std::vector<char> done;
    if (cache.empty()) {
        cache.resize(draws.size());
        done.assign(draws.size(), 0);
    }
    if (!done[std::size_t(d)]) {
        cache[std::size_t(d)] = Near(draws[std::size_t(d)], w, k);
        done[std::size_t(d)] = 1;
    }
    return cache[std::size_t(d)];
}

std::vector<int> DrawsOf(u64 row) {
    std::vector<int> out;
    for (u64 d : Near(row, m, k)) out.push_back(drawIndex.at(d));
    return out;
}

std::vector<std::vector<u64>> ReadTables(const std::string& path) {
    std::ifstream f(path);
    if (!f) Fail("cannot read " + path);
    std::vector<std::vector<u64>> tables(1);
    std::string line;
    while (std::getline(f, line)) {
        if (!line.empty() && line[0] == '#') continue;
        std::istringstream is(line);
        u64 r = 0;
        int x, c = 0;
        while (is >> x) {
            if (x < 1 || x > n) Fail("position out of range in " + path + ": " + line);
            if (r >> (x - 1) & 1) Fail("repeated position in " + path + ": " + line);
            r |= u64(1) << (x - 1);
            ++c;
        }
        if (c == 0) {
            if (!tables.back().empty()) tables.emplace_back();
            continue;
        }
        if (c != w || !is.eof()) Fail("row of wrong width in " + path + ": " + line);
        tables.back().push_back(r);
    }
    if (tables.back().empty()) tables.pop_back();
    return tables;
}

// Exchanges of up to `depth` rows, depth first. Some new row must cover the
// first open draw, so at each level every row bringing that draw to k is tried
// in the place of every row not yet exchanged; a level is cut when its open
// draws cannot be covered by as many new rows as are left (removing rows only
// opens more).
struct Exchanger {
    std::vector<u64> rows;
    std::vector<std::vector<int>> cov;
    std::vector<int> cnt;
    std::vector<char> changed;
    std::unordered_set<u64> held;

    explicit Exchanger(std::vector<u64> r) : rows(std::move(r)), cov(rows.size()), cnt(draws.size(), 0),
                                              changed(rows.size(), 0), held(rows.begin(), rows.end()) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            cov[i] = DrawsOf(rows[i]);
            for (int d : cov[i]) ++cnt[std::size_t(d)];
        }
    }

    std::vector<int> Open() const {
        std::vector<int> open;
        for (std::size_t d = 0; d < draws.size(); ++d)
            if (!cnt[d]) open.push_back(int(d));
        return open;
    }

    static bool Holds(u64 r, int d) { return std::popcount(r & draws[std::size_t(d)]) >= k; }

    // Can `left` rows of any kind cover every draw of `open`?
    static bool Coverable(const std::vector<int>& open, int left) {
        if (open.empty()) return true;
        if (left == 0) return false;
        for (u64 r : RowsNear(open[0])) {
            std::vector<int> rest;
            for (std::size_t i = 1; i < open.size(); ++i)
                if (!Holds(r, open[i])) rest.push_back(open[i]);
            if (Coverable(rest, left - 1)) return true;
        }
        return false;
    }

    bool Solve(const std::vector<int>& open, int depth) {
        if (open.empty()) return true;
        if (!Coverable(open, depth)) return false;
        for (u64 r : RowsNear(open[0])) {
            if (held.count(r)) continue;
            std::vector<int> rest;
            for (std::size_t i = 1; i < open.size(); ++i)
                if (!Holds(r, open[i])) rest.push_back(open[i]);
            if (!Coverable(rest, depth - 1)) continue;  // taking out a row only opens more
            std::vector<int> c = DrawsOf(r);
            for (int d : c) ++cnt[std::size_t(d)];
            for (std::size_t x = 0; x < rows.size(); ++x) {
                if (changed[x]) continue;
                for (int d : cov[x]) --cnt[std::size_t(d)];
                std::vector<int> next;
                for (int d : open)
                    if (!cnt[std::size_t(d)]) next.push_back(d);
                for (int d : cov[x])
                    if (!cnt[std::size_t(d)]) next.push_back(d);
                const u64 old = rows[x];
                bool done = next.empty();
                if (!done && depth > 1) {
                    rows[x] = r;
                    std::swap(cov[x], c);
                    changed[x] = 1;
                    held.erase(old);
                    held.insert(r);
                    done = Solve(next, depth - 1);
                    if (!done) {
                        held.erase(r);
                        held.insert(old);
                        changed[x] = 0;
                        std::swap(cov[x], c);
                        rows[x] = old;
                    }
                }
                if (done) {
                    rows[x] = r;
                    return true;
                }
                for (int d : cov[x]) ++cnt[std::size_t(d)];
            }
            for (int d : c) --cnt[std::size_t(d)];
        }
        return false;
    }
};

std::vector<u64> Finish(const std::vector<u64>& table, int depth, int maxOpen) {
    Exchanger e(table);
    const std::vector<int> open = e.Open();
    std::cerr << table.size() << " rows, " << open.size() << " open\n";
    if (int(open.size()) <= maxOpen && e.Solve(open, depth)) return e.rows;
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::string key, nearPath, outPath;
    int depth = 2, maxOpen = 1 << 30;
    ToolName() = "exchange";
    auto number = [](const std::string& name, const std::string& text, int least) {
        std::size_t used = 0;
        int v = -1;
        try {
            v = std::stoi(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used != text.size() || v < least)
            Fail(name + " wants a whole number of at least " + std::to_string(least) + ", not \"" + text + "\"");
        return v;
    };
    for (int i = 1; i < argc; i += 2) {
        std::string a = argv[i];
        if (i + 1 >= argc) Fail(a + " wants a value");
        if (a == "--key") key = argv[i + 1];
        else if (a == "--near") nearPath = argv[i + 1];
        else if (a == "--out") outPath = argv[i + 1];
        else if (a == "--depth") depth = number(a, argv[i + 1], 1);
        else if (a == "--max-open") maxOpen = number(a, argv[i + 1], 0);
        else Fail("unknown option " + a);
    }
    Problem p;
    if (!ParseKey(key, p) || nearPath.empty())
        Fail("usage: exchange --key R5N17F0G45V01 --near FILE [--depth D] [--max-open K] [--out FILE]");
    n = p.n;
    w = p.w;
    k = p.k;
    m = p.m;
    std::vector<int> all(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) all[std::size_t(i)] = i;
    Subsets(all, m, [&](u64 d) { drawIndex.emplace(d, int(draws.size())); draws.push_back(d); });
    int t = 0;
    for (const auto& table : ReadTables(nearPath)) {
        std::cerr << "table " << ++t << ": ";
        std::vector<u64> done = Finish(table, depth, maxOpen);
        if (done.empty()) continue;
        u64 example = 0;
        if (CountUncovered(p, done, &example) != 0) Fail("an exchange left {" + RowText(example) + "} open");
        std::sort(done.begin(), done.end(), [](u64 a, u64 b) { return RowText(a) < RowText(b); });
        std::ostringstream o;
        o << "# key " << key << "\n# method tabu search, then an exchange of up to " << depth << " rows\n";
        for (u64 r : done) o << RowText(r) << "\n";
        WriteWhole(outPath, o.str());
        std::cerr << "covered after an exchange\n";
        return 0;
    }
    std::cerr << "no exchange of up to " << depth << " rows covers every draw\n";
    return 1;
}
