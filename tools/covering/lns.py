#!/usr/bin/env python3
"""Large neighbourhood search over a table held: take out a few dozen rows that
crowd a random set of positions, and cover the draws they leave open again
with the fewest rows, exactly, by an integer program (CBC, as orbit_ilp.py).

  lns.py --key O4N19F0G33V01 --from FILE [--remove 40] [--spread 8]
         [--secs 20] [--time 600] [--seed S] [--deadline EPOCH] [--verbose] --out FILE

A key names rows of w out of n positions and the guarantee k if m (as
`covering`). Each step draws `--spread` positions, takes out the `--remove`
rows holding most of them (ties by the seed), lists every row that brings
some open draw to k, and asks CBC (`--secs`) for the fewest of those that
cover every open draw. A cover with fewer rows than were taken out is a
smaller table: it is checked by `covering verify` and written to --out at
once (the search goes on from it). A cover of as many rows is taken as well,
so the table wanders over its plateau. The search stops at --time or at the
deadline, and the count found is printed.
"""
import argparse
import itertools
import os
import random
import re
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent


def parse_key(key):
    m = re.match(r"^[OR](\d)N(\d\d)F0G(\d)(\d)V\d\d$", key)
    if not m:
        sys.exit("a key of the form R5N25F0G45V01 (no fixed numbers) is needed")
    w, n, k, mm = map(int, m.groups())
    return n, w, k, mm


def read_rows(path):
    rows = []
    for line in open(path):
        if line.strip() and not line.startswith("#"):
            rows.append(sum(1 << (int(x) - 1) for x in line.split()))
    return rows


def bits(mask):
    return [i for i in range(mask.bit_length()) if mask >> i & 1]


class Problem:
    def __init__(self, n, w, k, m):
        self.n, self.w, self.k, self.m = n, w, k, m
        self.full = (1 << n) - 1

    def draws_of(self, row):
        """Every draw of m positions that the row holds k of."""
        inside = bits(row)
        outside = bits(self.full & ~row)
        out = []
        for h in range(self.k, min(self.w, self.m) + 1):
            for a in itertools.combinations(inside, h):
                am = sum(1 << x for x in a)
                for b in itertools.combinations(outside, self.m - h):
                    out.append(am | sum(1 << x for x in b))
        return out

    def rows_of(self, draw):
        """Every row that holds k of the draw's positions."""
        inside = bits(draw)
        outside = bits(self.full & ~draw)
        out = []
        for h in range(self.k, min(self.w, self.m) + 1):
            for a in itertools.combinations(inside, h):
                am = sum(1 << x for x in a)
                for b in itertools.combinations(outside, self.w - h):
                    out.append(am | sum(1 << x for x in b))
        return out


def cover_exactly(open_draws, cands, secs, cap):
    """The fewest candidate rows covering every open draw (CBC), or None."""
    idx = {}
    cols = []
    for r, ds in cands.items():
        idx[r] = len(cols)
        cols.append(r)
    by_draw = {d: [] for d in open_draws}
    for r, ds in cands.items():
        for d in ds:
            by_draw[d].append(idx[r])
    with tempfile.TemporaryDirectory() as tmp:
        lp = os.path.join(tmp, "m.lp")
        sol = os.path.join(tmp, "m.sol")
        with open(lp, "w") as f:
            f.write("Minimize\n obj: " + " + ".join("x%d" % i for i in range(len(cols))) + "\n")
            f.write("Subject To\n")
            for j, (d, lst) in enumerate(by_draw.items()):
                f.write(" d%d: " % j + " + ".join("x%d" % i for i in lst) + " >= 1\n")
            f.write(" cap: " + " + ".join("x%d" % i for i in range(len(cols))) + " <= %d\n" % cap)
            f.write("Binary\n" + " ".join("x%d" % i for i in range(len(cols))) + "\nEnd\n")
        try:  # CBC can overrun its own limit in preprocessing: a hard stop as well
            subprocess.run(["cbc", lp, "sec", str(secs), "threads", "1", "solve", "solu", sol],
                           capture_output=True, text=True, timeout=2 * secs + 10)
        except subprocess.TimeoutExpired:
            return None
        if not os.path.exists(sol):
            return None
        lines = open(sol).read().splitlines()
        head = lines[0].lower() if lines else "infeasible"
        if "infeasible" in head or "no feasible" in head or "no integer" in head:
            return None
        chosen = []
        for line in lines[1:]:
            p = line.split()
            if len(p) >= 3 and p[1].startswith("x") and float(p[2]) > 0.5:
                chosen.append(cols[int(p[1][1:])])
    covered = set()
    for r in chosen:
        covered |= cands[r]
    return chosen if covered >= set(open_draws) else None


def write_table(key, rows, path, note):
    text = "# method %s\n" % note + "".join(
        " ".join("%02d" % (x + 1) for x in bits(r)) + "\n" for r in sorted(rows, key=bits))
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(text)
        tmp = f.name
    v = subprocess.run([str(HERE / "covering"), "verify", "--key", key, tmp], capture_output=True, text=True)
    if v.returncode != 0:
        os.unlink(tmp)
        return False
    os.replace(tmp, path)
    return True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--key", required=True)
    ap.add_argument("--from", dest="src", required=True)
    ap.add_argument("--remove", type=int, default=40)
    ap.add_argument("--spread", type=int, default=8)
    ap.add_argument("--secs", type=int, default=20)
    ap.add_argument("--time", type=float, default=600)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--deadline", type=float, default=0)
    ap.add_argument("--out", required=True)
    ap.add_argument("--verbose", action="store_true", help="one line a step")
    a = ap.parse_args()
    n, w, k, m = parse_key(a.key)
    P = Problem(n, w, k, m)
    rnd = random.Random(a.seed)
    rows = read_rows(a.src)
    assert len(set(rows)) == len(rows), "a row repeated"
    cnt = {}
    for r in rows:
        for d in P.draws_of(r):
            cnt[d] = cnt.get(d, 0) + 1
    end = time.time() + a.time
    if a.deadline:
        end = min(end, a.deadline)
    start_count = len(rows)
    steps = same = 0
    while time.time() < end - a.secs - 5:
        steps += 1
        spot = rnd.sample(range(n), a.spread)
        sm = sum(1 << x for x in spot)
        order = sorted(rows, key=lambda r: (-bin(r & sm).count("1"), rnd.random()))
        out = set(order[:a.remove])
        opened = set()
        for r in out:
            for d in P.draws_of(r):
                cnt[d] -= 1
                if cnt[d] == 0:
                    opened.add(d)
        if not opened:  # the rows were not needed at all
            rows = [r for r in rows if r not in out]
            if write_table(a.key, rows, a.out, "lns seed %d from %d rows" % (a.seed, start_count)):
                print("%d rows (%d taken out, none needed)" % (len(rows), len(out)), flush=True)
            continue
        kept = set(rows) - out
        cands = {}
        for d in opened:
            for r in P.rows_of(d):
                if r not in kept and r not in cands:
                    cands[r] = None
        for r in cands:
            cands[r] = {d for d in P.draws_of(r) if d in opened}
        t0 = time.time()
        chosen = cover_exactly(opened, cands, a.secs, len(out))
        if a.verbose:
            print("step %d: %d out, %d open, %d candidates, %s back (%.1fs)" % (
                steps, len(out), len(opened), len(cands), "no cover" if chosen is None else len(chosen),
                time.time() - t0), flush=True)
        if chosen is None:
            for r in out:
                for d in P.draws_of(r):
                    cnt[d] += 1
            continue
        for r in chosen:
            for d in P.draws_of(r):
                cnt[d] += 1
        rows = sorted(kept | set(chosen))
        if len(chosen) < len(out):
            ok = write_table(a.key, rows, a.out, "lns seed %d from %d rows, %d steps" % (a.seed, start_count, steps))
            print("%d rows at step %d (%d taken out, %d put back)%s" % (
                len(rows), steps, len(out), len(chosen), "" if ok else " NOT VERIFIED"), flush=True)
            if not ok:
                return 1
        else:
            same += 1
    print("end: %d rows (from %d), %d steps, %d moves on the plateau" % (len(rows), start_count, steps, same),
          flush=True)
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
