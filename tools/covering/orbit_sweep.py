#!/usr/bin/env python3
"""Sweeps the orbit search (orbits.cpp) over the group shapes, for every table
held above its stated count (tools/catalogue/shortfalls.txt), longest gap first.

  orbit_sweep.py --out DIR [--jobs 4] [--time 60] [--budget 900] [--nice 19]
                 [--deadline EPOCH] [--only REGEX] [--skip REGEX] [--max-fixed F]
                 [--at-stated] [--shapes] [--adopt]

The shapes of a table of N positions:
  runs   copies:A:C, every split of C runs of A positions (A >= 3, A * C <= N)
         turned together, the other N - A * C positions fixed (at most
         --max-fixed of them, default A * C);
  grid   Z_a x Z_b on an a x b grid of the first a * b positions (2 <= a <= b),
         the rest fixed;
  pair   Z_a x Z_b turning a run of a positions and the next run of b on their
         own (3 <= a < b), the rest fixed.
Shapes are tried fewest fixed positions first (a pair counted as four more),
runs before grids before pairs, then the largest group first; a
shape is kept only where the count fits it (the count is a sum of the row-orbit
sizes the group can give, which the search itself tells: a shape it refuses
costs nothing). Each try runs `orbits --descend` for --time seconds from one row
below the smallest table at hand (or, with --at-stated, at the smallest count
from the stated one up that the group's orbit sizes make up), so
every smaller table it finds is written at once (DIR/<key>.<shape>.txt, the
search's own checkpoint); the driver checks it with `covering verify` and keeps
the smallest of each key as DIR/<key>.txt. Every try is logged in
DIR/sweep.log, and a try logged there is not repeated when the sweep is run
again. A table's tries stop at its --budget, all of them at --deadline. Every
search is niced and single-threaded. --shapes prints the shapes of each table
and stops; --adopt takes the results in as `orbit_pass.py --adopt` does.
"""
import argparse
import re
import subprocess
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import orbit_pass as op  # noqa: E402


def shapes_for(n, max_fixed=None):
    """(name, group options, fixed positions, group order) of every shape on n positions."""
    out = []
    for a in range(3, n + 1):
        for c in range(1, n // a + 1):
            fixed = n - a * c
            if max_fixed is not None and fixed > max_fixed:
                continue
            if fixed > a * c:
                continue
            out.append(("runs%dx%d" % (a, c), ["copies:%d:%d" % (a, c)], fixed, a))
    for a in range(2, n + 1):
        for b in range(a, n // a + 1):
            if a * b > n or a * b < 6:
                continue
            fixed = n - a * b
            if (max_fixed is not None and fixed > max_fixed) or fixed > a * b:
                continue
            along = list(range(1, n + 1))
            across = list(range(1, n + 1))
            for i in range(a):
                for j in range(b):
                    along[i * b + j] = i * b + (j + 1) % b + 1
                    across[i * b + j] = ((i + 1) % a) * b + j + 1
            gens = ["perm:" + " ".join(map(str, along))]
            if a > 1:
                gens.append("perm:" + " ".join(map(str, across)))
            out.append(("grid%dx%d" % (a, b), gens, fixed, a * b))
    for a in range(3, n + 1):
        for b in range(a + 1, n - a + 1):
            fixed = n - a - b
            if (max_fixed is not None and fixed > max_fixed) or fixed > a + b:
                continue
            first = list(range(1, n + 1))
            second = list(range(1, n + 1))
            for x in range(a):
                first[x] = (x + 1) % a + 1
            for x in range(b):
                second[a + x] = a + (x + 1) % b + 1
            out.append(("pair%d+%d" % (a, b), ["perm:" + " ".join(map(str, first)),
                                               "perm:" + " ".join(map(str, second))], fixed, a * b))
    rank = {"runs": 0, "grid": 1, "pair": 2}
    out.sort(key=lambda s: (s[2] + (4 if s[0].startswith("pair") else 0), rank[s[0][:4]], -s[3], s[0]))
    return out


def tried(log_path):
    done = set()
    if log_path.exists():
        for line in log_path.read_text().splitlines():
            f = line.split()
            if len(f) >= 2:
                done.add((f[0], f[1]))
    return done


class Sweep:
    def __init__(self, args):
        self.args = args
        self.out = Path(args.out)
        self.out.mkdir(parents=True, exist_ok=True)
        self.log_path = self.out / "sweep.log"
        self.done = tried(self.log_path)
        self.lock = threading.Lock()
        self.spent = {}

    def best(self, t):
        p = self.out / (t["key"] + ".txt")
        return min(t["held"], op.rows_in(p)) if p.exists() else t["held"]

    def left(self, t):
        left = self.args.budget - self.spent.get(t["key"], 0.0)
        if self.args.deadline:
            left = min(left, self.args.deadline - time.time())
        return left

    def run(self, t, shape):
        name, gens, fixed, order = shape
        with self.lock:
            best = self.best(t)
            left = self.left(t)
        if best <= t["stated"] or left < 10:
            return
        secs = int(min(self.args.time, left))
        cand = self.out / ("%s.%s.txt" % (t["key"], name))
        t0 = time.time()
        # With --at-stated, the smallest count from the stated one up that the
        # group's orbit sizes can make up; else down from one below the best.
        for start in (range(t["stated"], best) if self.args.at_stated else [best - 1]):
            cmd = ["nice", "-n", str(self.args.nice), str(HERE / "orbits"), "--key", t["key"], "--count",
                   str(start), "--descend", "--time", str(max(1, int(secs - (time.time() - t0)))), "--seed", "1",
                   "--max-entries", self.args.max_entries, "--method", "orbit search, group %s" % name,
                   "--out", str(cand)]
            if self.args.at_stated:
                cmd.remove("--descend")
            for g in gens:
                cmd += ["--group", g]
            r = subprocess.run(cmd, capture_output=True, text=True)
            if "not a sum of the orbit sizes" not in r.stderr or time.time() - t0 > secs - 5:
                break
        took = time.time() - t0
        got = None
        with self.lock:
            self.spent[t["key"]] = self.spent.get(t["key"], 0.0) + took
            if cand.exists():
                v = subprocess.run([str(HERE / "covering"), "verify", "--key", t["key"], str(cand)],
                                   capture_output=True, text=True)
                if v.returncode == 0:
                    got = op.rows_in(cand)
                    if got < self.best(t) or not (self.out / (t["key"] + ".txt")).exists():
                        cand.replace(self.out / (t["key"] + ".txt"))
                    else:
                        cand.unlink()
                else:
                    cand.unlink()
            err = [l for l in r.stderr.strip().splitlines() if l]
            tail = err[-1] if err else ""
            line = "%s %s held %d stated %d from %d: %s (%.0f s) %s" % (
                t["key"], name, t["held"], t["stated"], start, got if got else "none", took, tail)
            with open(self.log_path, "a") as log:
                log.write(line + "\n")
            print(line, flush=True)

    def tasks(self):
        tabs = op.tables(self.args.only)
        if self.args.skip:
            tabs = [t for t in tabs if not re.search(self.args.skip, t["key"])]
        tabs.sort(key=lambda t: -(t["held"] - t["stated"]))
        for t in tabs:
            for s in shapes_for(t["n"], self.args.max_fixed):
                if (t["key"], s[0]) not in self.done:
                    yield t, s


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--time", type=float, default=60, help="seconds per shape")
    ap.add_argument("--budget", type=float, default=900, help="seconds per table")
    ap.add_argument("--nice", type=int, default=19)
    ap.add_argument("--deadline", type=float, default=0, help="no search runs past this time (epoch)")
    ap.add_argument("--only", default="")
    ap.add_argument("--skip", default="")
    ap.add_argument("--max-fixed", type=int, default=None)
    ap.add_argument("--max-entries", default="5e7")
    ap.add_argument("--at-stated", action="store_true", help="search at the stated count, then below")
    ap.add_argument("--shapes", action="store_true", help="print the shapes of each table and stop")
    ap.add_argument("--adopt", action="store_true", help="take the results in DIR into found/ and files/")
    args = ap.parse_args()
    if args.adopt:
        return op.adopt(args.out)
    if args.shapes:
        for t in op.tables(args.only):
            print(t["key"], " ".join(s[0] for s in shapes_for(t["n"], args.max_fixed)))
        return 0
    sweep = Sweep(args)
    with ThreadPoolExecutor(max_workers=max(1, min(args.jobs, 8))) as pool:
        for f in [pool.submit(sweep.run, t, s) for t, s in sweep.tasks()]:
            f.result()
    return 0


if __name__ == "__main__":
    sys.exit(main())
