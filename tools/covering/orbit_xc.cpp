// Exact cover with multiplicities over orbits, for orbit_sat.py --dlx.
//
//   orbit_xc SEED SECONDS < instance > chosen
//
// Instance: "C R B", then C demands (T > 0: the column covered exactly T
// times; 0: at least once), then R rows "w k c1 m1 ... ck mk" (w rows of
// the table, column c covered m times by them); at most B rows in all
// (0: no bound), then C column sizes (draws in the orbit) and C counts of
// what fixed rows already cover of the free columns. With a bound,
// the draws a table of B rows covers beyond the demands are the slack: a
// free column covered again wastes its size each time, and a branch whose
// waste passes the slack is cut. Prints the chosen rows, one index a line,
// and exits 0; exits 1 when there is none (the whole tree searched), 2 when
// the time ran out. Depth-first: the open column with the fewest live rows
// first; choosing a row kills every row that would overfill an exact
// column, and a row tried for a column is barred from its later siblings.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>
using namespace std;

static int C, R, B, total = 0;
static vector<int> weight, colsize, freecov;
static long long slack = -1, waste = 0;
static vector<int> demand, rem, live;          // per column
static vector<char> covered;                   // free columns: covered at least once
static vector<vector<pair<int, int>>> rowcols; // per row
static vector<vector<int>> colrows;            // per column: rows through it
static vector<int> dead;                       // per row: 0 alive, else the depth that killed it
static vector<int> chosen;
static long long nodes = 0;
static chrono::steady_clock::time_point stop;
static bool timeout = false;

static void kill_row(int r, int depth, vector<int>& killed) {
  dead[r] = depth;
  killed.push_back(r);
  for (auto [c, m] : rowcols[r]) live[c]--;
}
static void revive(vector<int>& killed) {
  for (int r : killed) {
    dead[r] = 0;
    for (auto [c, m] : rowcols[r]) live[c]++;
  }
  killed.clear();
}

static bool search(int depth) {
  if ((++nodes & 1023) == 0 && chrono::steady_clock::now() > stop) timeout = true;
  if (timeout) return false;
  int best = -1, bl = 1 << 30;
  for (int c = 0; c < C; c++) {
    bool open = demand[c] ? rem[c] > 0 : !covered[c];
    if (open && live[c] < bl) { bl = live[c]; best = c; }
  }
  if (best < 0) return true;
  if (bl == 0) return false;
  vector<int> cand;
  for (int r : colrows[best]) if (!dead[r]) cand.push_back(r);
  vector<int> barred;
  for (int r : cand) {
    if (dead[r]) continue;
    if (B && total + weight[r] > B) continue;
    long long w = 0;
    for (auto [c, m] : rowcols[r]) if (!demand[c]) w += (long long)colsize[c] * (freecov[c] ? m : m - 1);
    if (slack >= 0 && waste + w > slack) continue;
    // take r
    vector<int> killed;
    vector<int> cov;
    chosen.push_back(r);
    total += weight[r];
    kill_row(r, depth + 1, killed);
    for (auto [c, m] : rowcols[r]) {
      if (demand[c]) rem[c] -= m;
      else { freecov[c] += m; if (!covered[c]) { covered[c] = 1; cov.push_back(c); } }
    }
    waste += w;
    bool bad = false;
    for (auto [c, m] : rowcols[r]) {
      if (!demand[c]) continue;
      if (rem[c] < 0) bad = true;
      for (int s : colrows[c]) {
        if (dead[s]) continue;
        for (auto [c2, m2] : rowcols[s]) if (c2 == c && m2 > rem[c]) { kill_row(s, depth + 1, killed); break; }
      }
    }
    if (!bad && search(depth + 1)) return true;
    chosen.pop_back();
    total -= weight[r];
    for (auto [c, m] : rowcols[r]) if (demand[c]) rem[c] += m; else freecov[c] -= m;
    for (int c : cov) covered[c] = 0;
    waste -= w;
    revive(killed);
    if (timeout) break;
    // r is barred from the siblings that follow
    dead[r] = -1;
    barred.push_back(r);
    for (auto [c, m] : rowcols[r]) live[c]--;
  }
  revive(barred);
  return false;
}

int main(int argc, char** argv) {
  if (argc < 3) { fprintf(stderr, "usage: orbit_xc SEED SECONDS < instance\n"); return 3; }
  unsigned seed = atoi(argv[1]);
  stop = chrono::steady_clock::now() + chrono::seconds(atoi(argv[2]));
  if (scanf("%d %d %d", &C, &R, &B) != 3) return 3;
  weight.resize(R);
  demand.resize(C);
  for (auto& d : demand) if (scanf("%d", &d) != 1) return 3;
  colsize.resize(C);
  for (auto& z : colsize) if (scanf("%d", &z) != 1) return 3;
  freecov.assign(C, 0);
  for (auto& z : freecov) if (scanf("%d", &z) != 1) return 3;
  rowcols.resize(R);
  colrows.resize(C);
  for (int r = 0; r < R; r++) {
    int k;
    if (scanf("%d %d", &weight[r], &k) != 2) return 3;
    for (int i = 0; i < k; i++) {
      int c, m;
      if (scanf("%d %d", &c, &m) != 2) return 3;
      rowcols[r].push_back({c, m});
    }
  }
  mt19937 rng(seed);
  vector<int> order(R);
  for (int i = 0; i < R; i++) order[i] = i;
  if (seed) shuffle(order.begin(), order.end(), rng);
  for (int r : order) for (auto [c, m] : rowcols[r]) colrows[c].push_back(r);
  rem = demand;
  live.assign(C, 0);
  covered.assign(C, 0);
  for (int c = 0; c < C; c++) covered[c] = freecov[c] > 0;
  if (B && R) {
    long long per = 0, need = 0;  // draws a row covers (the same for every row), draws asked
    for (auto [c, m] : rowcols[0]) per += (long long)m * colsize[c];
    per /= weight[0];
    // what a row covers, counted once over the columns it meets (every
    // column it meets is in the instance)
    for (int c = 0; c < C; c++) need += (long long)colsize[c] * (demand[c] ? demand[c] : !covered[c]);
    slack = B * per - need;
    fprintf(stderr, "slack %lld draws\n", slack);
  }
  dead.assign(R, 0);
  for (int c = 0; c < C; c++) live[c] = colrows[c].size();
  // rows that overfill a column on their own never fit
  vector<int> none;
  for (int r = 0; r < R; r++)
    for (auto [c, m] : rowcols[r]) if (demand[c] && m > demand[c]) { kill_row(r, -2, none); break; }
  bool ok = search(0);
  fprintf(stderr, "%s after %lld nodes\n", ok ? "found" : timeout ? "time out" : "none", nodes);
  if (!ok) return timeout ? 2 : 1;
  for (int r : chosen) printf("%d\n", r);
  return 0;
}
