#!/usr/bin/env python3
"""Covering tables invariant under a permutation group, solved as a set cover
over orbits by an integer program (the CBC solver, Debian package coinor-cbc).

  orbit_ilp.py --n 19 --w 5 --k 3 --m 3 --gen "x if x == 18 else (x + 1) % 18"
               [--gen ...] [--count 108] [--secs 600] [--fixed ROWS] [--min-new D]
               [--name TEXT] [--out FILE]

Points are 0..n-1 inside the tool and 1..n in the written table. Each --gen is
a Python expression in x giving the image of point x; the group is the one the
generators span. A row orbit covers a draw orbit when some row of it holds k
positions of some draw of it, so choosing orbits whole keeps the symmetry and
the program has one variable per row orbit and one constraint per draw orbit
(hundreds to a few thousand of each for groups of order 5 to 20, where the
plain problem has a hundred thousand). The program asks for the fewest rows
within the time; --count is the count the table is for (a larger result is
still written, and said to be above it). The table is written only after
`covering verify` passes (the key is made of n, w, k and m).
"""
import argparse
import itertools
import os
import subprocess
import sys
import tempfile
import time
from collections import Counter
from pathlib import Path

HERE = Path(__file__).resolve().parent


def group_of(n, gens):
    ident = tuple(range(n))
    elems = {ident}
    frontier = [ident]
    while frontier:
        nxt = []
        for g in frontier:
            for h in gens:
                c = tuple(h[g[x]] for x in range(n))
                if c not in elems:
                    elems.add(c)
                    nxt.append(c)
        frontier = nxt
    return sorted(elems)


def group_from_args(n, gen_texts):
    """The group on positions 0..n-1 that the --gen expressions in x make."""
    gens = [tuple(eval("lambda x: " + g)(x) for x in range(n)) for g in gen_texts]  # noqa: S307 (our own command line)
    for g in gens:
        assert sorted(g) == list(range(n)), "a generator is not a permutation"
    return group_of(n, gens)


def orbits(n, size, group):
    """Canonical representative (smallest sorted image) of every size-subset
    and the orbits: rep -> list of members."""
    rep = {}
    orbs = {}
    for s in itertools.combinations(range(n), size):
        if s in rep:
            continue
        imgs = {tuple(sorted(g[x] for x in s)) for g in group}
        r = min(imgs)
        for i in imgs:
            rep[i] = r
        orbs[r] = sorted(imgs)
    return rep, orbs


def draw_counts(n, k, m, row, draw_rep):
    """Draw orbit -> how many of its draws meet the row in at least k."""
    out = Counter()
    rs = set(row)
    others = [x for x in range(n) if x not in rs]
    for h in range(k, min(len(row), m) + 1):
        for inside in itertools.combinations(row, h):
            for outside in itertools.combinations(others, m - h):
                out[draw_rep[tuple(sorted(inside + outside))]] += 1
    return out


def covered_draws(n, k, m, row, draw_rep):
    """Representatives of the draw orbits that meet the row in at least k."""
    return set(draw_counts(n, k, m, row, draw_rep))


def solve(n, w, k, m, group, secs, fixed_rows=(), min_new=1):
    t0 = time.time()
    row_rep, row_orbs = orbits(n, w, group)
    draw_rep, draw_orbs = orbits(n, m, group)
    reps = sorted(row_orbs)
    cover = {r: covered_draws(n, k, m, r, draw_rep) for r in reps}
    # Orbits of fixed rows are taken whole; their draws need nothing more. A
    # fixed row may hold fewer than w positions (a place left free, filled at
    # the end), so its orbit is its own.
    must = {row_rep[tuple(sorted(r))] for r in fixed_rows if len(r) == w}
    short = sorted({tuple(sorted(g[x] for x in r)) for r in fixed_rows if len(r) < w for g in group})
    done = set()
    for r in must:
        done |= cover[r]
    for r in short:
        done |= covered_draws(n, k, m, r, draw_rep)
    by_draw = {d: [] for d in draw_orbs if d not in done}
    # Rows that cover few of the draws left only waste places.
    reps = [r for r in reps if r in must or len(cover[r] - done) >= min_new]
    for i, r in enumerate(reps):
        for d in cover[r]:
            if d in by_draw:
                by_draw[d].append(i)
    print("group order %d: %d row orbits, %d draw orbits (%.1fs)" % (
        len(group), len(reps), len(by_draw), time.time() - t0), file=sys.stderr)
    with tempfile.TemporaryDirectory() as tmp:
        lp = os.path.join(tmp, "m.lp")
        sol = os.path.join(tmp, "m.sol")
        with open(lp, "w") as f:
            f.write("Minimize\n obj: " + " + ".join(
                "%d x%d" % (len(row_orbs[r]), i) for i, r in enumerate(reps) if r not in must) + "\n")
            f.write("Subject To\n")
            for j, (d, lst) in enumerate(sorted(by_draw.items())):
                lst = [i for i in lst if reps[i] not in must]
                if not lst:
                    print("a draw orbit no row orbit covers", file=sys.stderr)
                    return None
                f.write(" d%d: " % j + " + ".join("x%d" % i for i in lst) + " >= 1\n")
            f.write("Binary\n")
            f.write(" ".join("x%d" % i for i, r in enumerate(reps) if r not in must) + "\n")
            f.write("End\n")
        # No bound on the total: the solver's heuristics start from larger covers
        # and improve them, and a bound would leave them nothing to start from.
        r = subprocess.run(["cbc", lp, "sec", str(secs), "threads", "1", "solve", "solu", sol],
                           capture_output=True, text=True)
        if not os.path.exists(sol):
            print(r.stdout[-2000:], file=sys.stderr)
            return None
        lines = open(sol).read().splitlines()
        print(lines[0], file=sys.stderr)
        head = lines[0].lower()
        if "infeasible" in head or "no feasible" in head or "no integer" in head:
            return None
        chosen = set(must)
        for line in lines[1:]:
            p = line.split()
            if len(p) >= 3 and p[1].startswith("x") and float(p[2]) > 0.5:
                chosen.add(reps[int(p[1][1:])])
    rows = sorted(b for r in chosen for b in row_orbs[r])
    for r in short:  # free places take the lowest positions that keep rows distinct
        pad = next(c for c in itertools.combinations([x for x in range(n) if x not in r], w - len(r))
                   if tuple(sorted(r + c)) not in rows)
        rows.append(tuple(sorted(r + pad)))
    return sorted(rows)


def problem_args(ap):
    """The table's shape, its group's generators and the count, as both orbit tools take them."""
    ap.add_argument("--n", type=int, required=True)
    ap.add_argument("--w", type=int, required=True)
    ap.add_argument("--k", type=int, required=True)
    ap.add_argument("--m", type=int, required=True)
    ap.add_argument("--gen", action="append", default=[])
    ap.add_argument("--count", type=int)


def main():
    ap = argparse.ArgumentParser()
    problem_args(ap)
    ap.add_argument("--secs", type=int, default=600)
    ap.add_argument("--fixed", help="file of rows (positions 1..n) whose orbits are taken; "
                    "a shorter row leaves places free")
    ap.add_argument("--min-new", type=int, default=1,
                    help="leave out row orbits covering fewer draw orbits the fixed rows leave")
    ap.add_argument("--name", help="the group as the method line names it")
    ap.add_argument("--out")
    a = ap.parse_args()
    n = a.n
    group = group_from_args(n, a.gen)
    fixed = []
    if a.fixed:
        fixed = [[int(x) - 1 for x in l.split()] for l in open(a.fixed) if l.strip() and not l.startswith("#")]
    rows = solve(n, a.w, a.k, a.m, group, a.secs, fixed, a.min_new)
    if rows is None:
        print("no table found")
        return 1
    key = "X%dN%02dF0G%d%dV01" % (a.w, n, a.k, a.m)
    text = "# method orbit ILP under %s\n" % (a.name or "a group of order %d" % len(group)) + "".join(
        " ".join("%02d" % (x + 1) for x in r) + "\n" for r in rows)
    out = a.out or "/dev/stdout"
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(text)
        tmpname = f.name
    v = subprocess.run([str(HERE / "covering"), "verify", "--key", key.replace("X", "R"), tmpname],
                       capture_output=True, text=True)
    above = " (above the count %d)" % a.count if a.count is not None and len(rows) > a.count else ""
    print("%d rows%s; verify: %s" % (len(rows), above, (v.stdout + v.stderr).strip()), file=sys.stderr)
    if v.returncode != 0:
        os.unlink(tmpname)
        return 1
    Path(out).write_text(text) if a.out else sys.stdout.write(text)
    os.unlink(tmpname)
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
