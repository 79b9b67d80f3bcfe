// What the covering tools share: the problem a catalogue key names, the
// table file's rows, and the exact check of a table's guarantee.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace covering {

using u64 = std::uint64_t;

// The tool's name, put in front of its error messages.
inline std::string& ToolName() {
    static std::string name = "covering";
    return name;
}

[[noreturn]] inline void Fail(const std::string& s) {
    std::cerr << ToolName() << ": " << s << "\n";
    std::exit(2);
}

// Replaces `path` with `text` only once the text is written whole: into a
// fresh temporary beside it (made here, so a name planted there beforehand
// is never followed), then renamed over it. Standard output when `path` is
// empty.
inline void WriteWhole(const std::string& path, const std::string& text) {
    if (path.empty()) {
        std::cout << text << std::flush;
        return;
    }
    std::string tmp = path + ".XXXXXX";
    const int fd = mkstemp(tmp.data());
    if (fd < 0) Fail("cannot write " + path);
    bool ok = fchmod(fd, 0644) == 0;  // a table, as any file the tools write
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) ok = false;
        else done += std::size_t(n);
    }
    if (close(fd) != 0) ok = false;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        Fail("cannot write " + path);
    }
}

// Rows of w positions out of n, k hits on any m drawn; f fixed numbers are
// already taken out of w, k and m.
struct Problem {
    int n = 0, w = 0, k = 0, m = 0, f = 0;
    std::string key;
};

inline u64 Binom(int a, int b) {
    if (b < 0 || a < b) return 0;
    u64 r = 1;
    for (int i = 1; i <= b; ++i) r = r * u64(a - b + i) / u64(i);
    return r;
}

// "R5N25F0G35V01": row size, positions, fixed numbers, guarantee k if m.
inline bool ParseKey(const std::string& key, Problem& p) {
    if (key.size() < 10 || (key[0] != 'R' && key[0] != 'O') || key[2] != 'N' || key[5] != 'F' ||
        key[7] != 'G')
        return false;
    int w = key[1] - '0', n = std::stoi(key.substr(3, 2)), f = key[6] - '0';
    int k = key[8] - '0', m = key[9] - '0';
    p.key = key.size() >= 13 ? key.substr(0, 13) : key + "V01";
    p.n = n;
    p.f = f;
    p.w = w - f;
    p.k = k - f;
    p.m = m - f;
    return true;
}

// A table file: one row a line, positions 1..n separated by blanks; empty
// lines and lines starting with '#' are passed over.
inline std::vector<u64> ReadRows(const std::string& path, int n) {
    std::ifstream in(path);
    if (!in) Fail("cannot read " + path);
    std::vector<u64> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        u64 mask = 0;
        int v;
        int c = 0;
        while (ls >> v) {
            if (v < 1 || v > n) Fail("position out of range in " + path + ": " + line);
            if (mask >> (v - 1) & 1) Fail("repeated position in " + path + ": " + line);
            mask |= u64(1) << (v - 1);
            ++c;
        }
        if (c) rows.push_back(mask);
    }
    return rows;
}

// Two-digit positions separated by one blank ("01 02 03 04 05").
inline std::string RowText(u64 r) {
    std::string s;
    for (int i = 0; i < 64; ++i)
        if (r >> i & 1) {
            char b[4];
            std::snprintf(b, sizeof b, "%02d", i + 1);
            if (!s.empty()) s += ' ';
            s += b;
        }
    return s;
}

// Exact check, independent of any search: every m-subset, by nested
// enumeration, against every row until one meets it in k positions.
// Returns the number of m-subsets that no row meets in k.
// With wins > 1 a draw counts as covered only when the rows give at least
// `wins` wins: every k drawn positions standing together in a row are one win.
inline u64 CountUncovered(const Problem& p, const std::vector<u64>& rows, u64* example, int wins = 1) {
    if (p.m <= 0 || p.k <= 0) return 0;
    if (rows.empty()) return Binom(p.n, p.m);
    std::vector<int> idx(p.m);
    for (int i = 0; i < p.m; ++i) idx[i] = i;
    u64 bad = 0;
    std::vector<u64> prefix(p.m + 1, 0);
    for (int i = 0; i < p.m; ++i) prefix[i + 1] = prefix[i] | (u64(1) << idx[i]);
    for (;;) {
        u64 s = prefix[p.m];
        bool ok = false;
        if (wins <= 1) {
            for (u64 r : rows)
                if (std::popcount(r & s) >= p.k) { ok = true; break; }
        } else {
            u64 got = 0;
            for (u64 r : rows) {
                got += Binom(std::popcount(r & s), p.k);
                if (got >= u64(wins)) { ok = true; break; }
            }
        }
        if (!ok) {
            if (bad == 0 && example) *example = s;
            ++bad;
        }
        int i = p.m - 1;
        while (i >= 0 && idx[i] == p.n - p.m + i) --i;
        if (i < 0) break;
        ++idx[i];
        for (int j = i + 1; j < p.m; ++j) idx[j] = idx[j - 1] + 1;
        for (int j = i; j < p.m; ++j) prefix[j + 1] = prefix[j] | (u64(1) << idx[j]);
    }
    return bad;
}

}  // namespace covering
