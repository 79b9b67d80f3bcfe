#!/usr/bin/env python3
"""Covering tables invariant under a permutation group, as a satisfiability
problem over orbits (the CaDiCaL solver, Debian package cadical).

  orbit_sat.py --n 32 --w 5 --k 2 --m 2 --gen "4*(x//4)+(x+1)%4" --count 52
               [--exact] [--surplus "1 2"] [--fixed ROWS] [--secs 600]
               [--seed S] [--name TEXT] [--out FILE]

The orbits and generators are orbit_ilp.py's (one variable per row orbit, a
draw orbit covered when a row of some chosen orbit holds k of one of its
draws); instead of an integer program, "is there such a table of at most
--count rows" goes to a SAT solver. The count is a sequential counter over
the orbits of the largest size, joined to a weighted one over the few
smaller orbits (rows fixed by part of the group).

--exact asks every draw to be covered by exactly one row, except the draws
named by --surplus (positions 1..n, one draw a flag) and the draws inside
the positions of --free-within; row orbits that would cover such a draw
twice are left out. Counting at the bound often forces that much: a pair
table of rows of four at its bound covers every pair once but one, covered
four times (--surplus), and a pair table of rows of five of 33 positions at
55 rows has 11 positions in 9 rows and covers every pair with one of the
other 22 once (--free-within the 11). --fixed rows (positions 1..n) are
taken with their orbits. --times "a b:T" asks the draws of the orbit of
a b to be covered exactly T times (a pair that counting shows covered
twice). The table is written only after `covering verify`
passes (self-check).
"""
import argparse
import itertools
import math
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import orbit_ilp as oi  # noqa: E402


class Cnf:
    def __init__(self):
        self.nv = 0
        self.cl = []

    def var(self):
        self.nv += 1
        return self.nv

    def add(self, *lits):
        self.cl.append(lits)

    def at_most_one(self, lits):
        if len(lits) <= 5:
            for a, b in itertools.combinations(lits, 2):
                self.add(-a, -b)
            return
        prev = None
        for i, x in enumerate(lits):
            if prev is not None:
                self.add(-x, -prev)
            if i < len(lits) - 1:
                s = self.var()
                self.add(-x, s)
                if prev is not None:
                    self.add(-prev, s)
                prev = s

    def at_most(self, lits, weights, bound):
        """Sum of weights of the true lits <= bound (sequential counter)."""
        prev = [None] * (bound + 1)  # prev[j]: the sum so far reaches j
        for x, wt in zip(lits, weights):
            if wt > bound:
                self.add(-x)
                continue
            cur = [None] + [self.var() for _ in range(bound)]
            for j in range(1, bound + 1):
                if prev[j] is not None:
                    self.add(-prev[j], cur[j])
                if j <= wt:
                    self.add(-x, cur[j])
                elif prev[j - wt] is not None:
                    self.add(-x, -prev[j - wt], cur[j])
            if prev[bound + 1 - wt] is not None:
                self.add(-x, -prev[bound + 1 - wt])
            prev = cur
        return prev

    def exactly(self, lits, t):
        """Exactly t of the lits: s[j] <=> at least j of the lits so far, for
        j up to t + 1 (True and False stand for constants)."""
        def or_and(p, x, q):  # a literal for p or (x and q)
            if p is True or q is False:
                return p
            if q is True and p is False:
                return x
            y = self.var()
            if p is not False:
                self.add(-p, y)
                self.add(-y, p, x)
            else:
                self.add(-y, x)
            if q is True:
                self.add(-x, y)
            else:
                self.add(-x, -q, y)
                self.add(-y, q) if p is False else self.add(-y, p, q)
            return y
        s = [True] + [False] * (t + 1)
        for x in lits:
            s = [True] + [or_and(s[j], x, s[j - 1]) for j in range(1, t + 2)]
        for lit, want in ((s[t], True), (s[t + 1], False)):
            if lit is True or lit is False:
                if lit != want:
                    self.add()  # the empty clause: no such table
            else:
                self.add(lit if want else -lit)

    def write(self, path):
        with open(path, "w") as f:
            f.write("p cnf %d %d\n" % (self.nv, len(self.cl)))
            f.write("".join(" ".join(map(str, c)) + " 0\n" for c in self.cl))


def solve(a, n, group, fixed_rows, surplus):
    t0 = time.time()
    row_rep, row_orbs = oi.orbits(n, a.w, group)
    draw_rep, draw_orbs = oi.orbits(n, a.m, group)
    reps = sorted(row_orbs)
    must = {row_rep[tuple(sorted(r))] for r in fixed_rows}
    free = {draw_rep[tuple(sorted(d))] for d in surplus}
    times = {draw_rep[tuple(sorted(d))]: t for d, t in a.times_parsed}
    if a.free_within:
        inside = {int(x) - 1 for x in a.free_within.split()}
        free |= {d for d in draw_orbs if inside.issuperset(d)}
    cnf = Cnf()
    xv = {}
    rowmult = {}
    by_draw = {d: [] for d in draw_orbs}
    mults = {d: [] for d in draw_orbs}
    for r in reps:
        cnt = oi.draw_counts(n, a.k, a.m, r, draw_rep)
        s = len(row_orbs[r])
        mult = {d: s * c // len(draw_orbs[d]) for d, c in cnt.items()}
        if a.exact and any(v > times.get(d, 1) for d, v in mult.items() if d not in free):
            if r in must:
                print("a fixed row covers a draw twice", file=sys.stderr)
                return None
            continue
        xv[r] = cnf.var()
        rowmult[r] = mult
        for d in mult:
            by_draw[d].append(xv[r])
            mults[d].append(mult[d])
    if a.dlx:
        return exact_cover(a, t0, row_orbs, rowmult, must, free, times, draw_orbs)
    for r in must:
        cnf.add(xv[r])
    for d, lits in by_draw.items():
        if not lits:
            print("a draw orbit no row orbit covers", file=sys.stderr)
            return None
        cnf.add(*lits)
        if a.exact and d in times:
            g = 0
            for v in mults[d]:
                g = math.gcd(g, v)
            if times[d] % g:
                print("a draw asked %d times is covered by orbits %d times" % (times[d], g), file=sys.stderr)
                return None
            # an orbit covering each draw twice counts twice
            cnf.exactly([x for x, v in zip(lits, mults[d]) for _ in range(v // g)], times[d] // g)
        elif a.exact and d not in free:
            cnf.at_most_one(lits)
    if a.count is not None:
        # The orbits of the largest size through a unit counter, the few
        # smaller ones (rows fixed by part of the group) through a weighted
        # one, and the two joined: big orbits j => smaller rows <= count - j * size.
        top = max(len(row_orbs[r]) for r in xv)
        big = [xv[r] for r in sorted(xv) if len(row_orbs[r]) == top]
        small = [r for r in sorted(xv) if len(row_orbs[r]) < top]
        ob = cnf.at_most(big, [1] * len(big), a.count // top)
        if small:
            os_ = cnf.at_most([xv[r] for r in small], [len(row_orbs[r]) for r in small], a.count)
            for j in range(1, a.count // top + 1):
                t = a.count - top * j + 1
                if t <= a.count and ob[j] is not None and os_[t] is not None:
                    cnf.add(-ob[j], -os_[t])
    print("group order %d: %d row orbits, %d draw orbits, %d variables, %d clauses (%.1fs)" % (
        len(group), len(xv), len(by_draw), cnf.nv, len(cnf.cl), time.time() - t0), file=sys.stderr)
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "m.cnf")
        cnf.write(path)
        del cnf
        r = subprocess.run(["cadical", "-q", "-t", str(a.secs), "--seed=%d" % a.seed, path],
                           capture_output=True, text=True)
    if r.returncode != 10:
        print("solver: %s (%.0fs)" % ("no such table" if r.returncode == 20 else "no answer in the time",
                                      time.time() - t0), file=sys.stderr)
        return None
    true = set()
    for line in r.stdout.splitlines():
        if line.startswith("v "):
            true.update(int(t) for t in line.split()[1:] if int(t) > 0)
    rows = sorted(b for rep, v in xv.items() if v in true for b in row_orbs[rep])
    print("solved (%.0fs)" % (time.time() - t0), file=sys.stderr)
    return rows


def exact_cover(a, t0, row_orbs, rowmult, must, free, times, draw_orbs):
    """The same exact problem by orbit_xc (depth first, every branch)."""
    need = {d: (0 if d in free or not a.exact else times.get(d, 1)) for d in draw_orbs}
    init = {d: 0 for d in draw_orbs}  # free draws: times the fixed rows cover them
    for r in must:
        for d, v in rowmult[r].items():
            if need[d] == 0:
                init[d] += v
            elif need[d]:
                need[d] -= v
                if need[d] < 0:
                    print("the fixed rows cover a draw too often", file=sys.stderr)
                    return None
                if need[d] == 0:
                    need[d] = -1  # done: no row may touch it
    cols = {d: i for i, d in enumerate(sorted(d for d in draw_orbs if need[d] >= 0))}
    rows = [r for r in sorted(rowmult) if r not in must and all(need[d] != -1 for d in rowmult[r])]
    budget = a.count - sum(len(row_orbs[r]) for r in must) if a.count is not None else 0
    order = sorted(cols, key=cols.get)
    lines = ["%d %d %d" % (len(cols), len(rows), budget), " ".join(str(need[d]) for d in order),
             " ".join(str(len(draw_orbs[d])) for d in order), " ".join(str(init[d]) for d in order)]
    for r in rows:
        cm = [(cols[d], v) for d, v in rowmult[r].items() if d in cols]
        lines.append("%d %d %s" % (len(row_orbs[r]), len(cm), " ".join("%d %d" % x for x in cm)))
    print("group order %d: %d row orbits, %d draw orbits (%.1fs)" % (
        a.order, len(rows), len(cols), time.time() - t0), file=sys.stderr)
    # tries of --try-secs each (the rows shuffled by the seed), within --secs
    seed, end = a.seed, time.time() + a.secs
    while True:
        secs = max(1, int(min(a.try_secs or a.secs, end - time.time())))
        r = subprocess.run([str(HERE / "orbit_xc"), str(seed), str(secs)], input="\n".join(lines) + "\n",
                           capture_output=True, text=True)
        print("orbit_xc seed %d: %s (%.0fs)" % (seed, r.stderr.strip(), time.time() - t0), file=sys.stderr)
        if r.returncode != 2 or end - time.time() < 2:
            break
        seed += 1
    if r.returncode != 0:
        return None
    a.seed = seed
    chosen = list(must) + [rows[int(x)] for x in r.stdout.split()]
    return sorted(b for rep in chosen for b in row_orbs[rep])


def main():
    ap = argparse.ArgumentParser()
    oi.problem_args(ap)
    ap.add_argument("--exact", action="store_true")
    ap.add_argument("--surplus", action="append", default=[])
    ap.add_argument("--free-within", help="positions (1..n) whose draws need not be covered exactly once")
    ap.add_argument("--times", action="append", default=[],
                    help='with --exact, "a b:T": every draw of the orbit of a b covered by exactly T rows')
    ap.add_argument("--fixed")
    ap.add_argument("--secs", type=int, default=600)
    ap.add_argument("--seed", type=int, default=0)
    ap.add_argument("--try-secs", type=int, default=0, help="with --dlx: restart with the next seed after this long")
    ap.add_argument("--dlx", action="store_true", help="with --exact: search every branch (orbit_xc) instead of SAT")
    ap.add_argument("--name")
    ap.add_argument("--out")
    a = ap.parse_args()
    n = a.n
    group = oi.group_from_args(n, a.gen)
    a.order = len(group)
    fixed = []
    if a.fixed:
        fixed = [[int(x) - 1 for x in l.split()] for l in open(a.fixed) if l.strip() and not l.startswith("#")]
    surplus = [[int(x) - 1 for x in s.split()] for s in a.surplus]
    a.times_parsed = [([int(x) - 1 for x in t.split(":")[0].split()], int(t.split(":")[1])) for t in a.times]
    rows = solve(a, n, group, fixed, surplus)
    if rows is None:
        print("no table found")
        return 1
    key = "R%dN%02dF0G%d%dV01" % (a.w, n, a.k, a.m)
    text = "# method orbit %s under %s seed %d\n" % ("exact cover" if a.dlx else "SAT", a.name or "a group of order %d" % len(group), a.seed) + "".join(
        " ".join("%02d" % (x + 1) for x in r) + "\n" for r in rows)
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(text)
        tmpname = f.name
    v = subprocess.run([str(HERE / "covering"), "verify", "--key", key, tmpname], capture_output=True, text=True)
    print("%d rows; verify: %s" % (len(rows), (v.stdout + v.stderr).strip()), file=sys.stderr)
    if v.returncode != 0:
        os.unlink(tmpname)
        return 1
    Path(a.out).write_text(text) if a.out else sys.stdout.write(text)
    os.unlink(tmpname)
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
