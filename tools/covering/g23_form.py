#!/usr/bin/env python3
"""The 2 if 3 tables of rows of four for 13 to 28 numbers in their stated form.

  g23_form.py [--only REGEX] [--seeds 1-50] [--time 20] [--write]

Each table is built on the positions the table of members gives it: two
groups, each holding exactly its stated number of rows, or one group with two
sides and the rows named as crossing them. Every pair inside a group (side)
stands in a row, so any three positions have two in a row. The rows that recur
between tables are kept (the 13-row group of 23 to 29, the nine rows of 22 and
23 and the first eight of them in 20, the three rows of 14 and 15, the pair
table of six in 13; 27 holds all of 26), and so are the quoted first and last
rows. The free rows are found by annealing over the pairs of their group,
with a row allowed only where the table's order lets it stand: above the
quoted first row and below the quoted last one (the table is ascending,
position by position as numbers), and with a position of 10 or more (rows of
seven characters stand only in 13 and 21, and those are quoted). Side tables
try every split of their free rows between the sides. place.g23_faults checks
the result again (also one of the checks supplied.py applies); the verifier
checks the guarantee before adopt.py takes the table into found/.
"""
import argparse
import itertools
import math
import random
import re
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import place  # noqa: E402


def pairs_of(rows):
    out = {}
    for r in rows:
        for p in itertools.combinations(sorted(r), 2):
            out[p] = out.get(p, 0) + 1
    return out


def anneal(points, count, forced, covered, allowed, rng, seconds):
    """count rows inside points (forced ones among them) covering every pair
    of points not in covered; allowed(row) says whether a free row may stand.
    Returns the rows or None."""
    points = sorted(points)
    free = count - len(forced)
    if free < 0:
        return None
    need = {p for p in itertools.combinations(points, 2) if p not in covered}
    taken = set(forced)

    def random_row():
        for _ in range(2000):
            r = tuple(sorted(rng.sample(points, 4)))
            if r not in taken and allowed(r):
                return r
        return None

    deadline = time.time() + seconds
    while time.time() < deadline:
        rows = list(forced)
        taken = set(forced)
        for _ in range(free):
            r = random_row()
            if r is None:
                return None
            rows.append(r)
            taken.add(r)
        cnt = pairs_of(rows)
        unc = {p for p in need if not cnt.get(p)}
        temp = 0.5
        for it in range(200000):
            if not unc:
                return rows
            if it % 256 == 0 and time.time() > deadline:
                return None
            if it % 2000 == 0:
                temp = max(0.05, temp * 0.97)
            a, b = rng.choice(sorted(unc))
            idx = [i for i in range(len(forced), len(rows)) if (a in rows[i]) != (b in rows[i])]
            if not idx:
                idx = list(range(len(forced), len(rows)))
                if not idx:
                    break
            i = rng.choice(idx)
            old = rows[i]
            keep, add = (a, b) if a in old else (b, a)
            if keep not in old:
                keep, add = None, a
            out = rng.choice([p for p in old if p != keep])
            new = tuple(sorted([p for p in old if p != out] + [add]))
            if new in taken or not allowed(new):
                continue
            old_p, new_p = set(itertools.combinations(old, 2)), set(itertools.combinations(new, 2))
            delta = sum(1 for p in old_p - new_p if p in need and cnt[p] == 1)
            delta -= sum(1 for p in new_p - old_p if p in need and not cnt.get(p))
            if delta <= 0 or rng.random() < math.exp(-delta / temp):
                for p in old_p - new_p:
                    cnt[p] -= 1
                    if p in need and cnt[p] == 0:
                        unc.add(p)
                for p in new_p - old_p:
                    cnt[p] = cnt.get(p, 0) + 1
                    unc.discard(p)
                rows[i] = new
                taken.discard(old)
                taken.add(new)
    return None


def build(n, form, rng, seconds, held=None):
    """A table of the stated form of n positions, or None."""
    first, last = form["first"], form["last"]
    forced = set(form["forced"]) | {first, last} | set(form["across"])
    if held:
        forced |= set(held)
    allowed_short = place.G23_SHORT.get(n, set())

    def allowed(r):
        return first < r < last and (max(r) >= 10 or r in allowed_short)

    covered = pairs_of(form["across"])
    groups = form["groups"]
    if form["sides"]:
        free_total = form["count"] - len(forced)
        inside = [[r for r in forced if set(r) <= set(g)] for g, _ in groups]
        splits = [(a, free_total - a) for a in range(free_total + 1)]
        splits.sort(key=lambda s: abs(s[0] - free_total * len(groups[0][0]) / len(form["positions"])))
        for split in splits:
            out = list(form["across"])
            ok = True
            for (g, _), fr, extra in zip(groups, inside, split):
                got = anneal(g, len(fr) + extra, fr, covered, allowed, rng, seconds / len(splits) / 2 + 0.2)
                if got is None:
                    ok = False
                    break
                out += got
            if ok:
                return sorted(set(out))
        return None
    out = []
    for g, count in groups:
        fr = [r for r in forced if set(r) <= set(g)]
        got = anneal(g, count, fr, {}, allowed, rng, seconds / len(groups))
        if got is None:
            return None
        out += got
    return sorted(set(out))


def write(key, n, rows, seed, how):
    tmp = Path(tempfile.mkdtemp()) / (key + ".txt")
    head = ["# key " + key, "# n %d w 4 k 2 m 3 f 0" % n, "# count %d" % len(rows),
            "# method stated groups (g23_form.py): %s, seed %d" % (how, seed)]
    tmp.write_text("\n".join(head + [" ".join("%02d" % p for p in r) for r in rows]) + "\n")
    r = subprocess.run([sys.executable, str(HERE / "adopt.py"), key, str(tmp)], capture_output=True, text=True)
    print((r.stdout + r.stderr).strip())
    return r.returncode == 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="")
    ap.add_argument("--seeds", default="1-50")
    ap.add_argument("--time", type=float, default=20)
    ap.add_argument("--write", action="store_true")
    args = ap.parse_args()
    forms = place.g23_forms()
    lo, _, hi = args.seeds.partition("-")
    made = {}
    for n in sorted(forms):
        key = "O4N%02dF0G23V01" % n
        if args.only and not re.search(args.only, key):
            continue
        form = forms[n]
        held = made.get(26) if n == 27 else None
        if n == 27 and held is None:
            path = HERE / "found" / "O4N26F0G23V01.txt"
            held = place.read_found(path)[1] if path.exists() else None
        got = None
        for seed in range(int(lo), int(hi or lo) + 1):
            rng = random.Random(seed)
            rows = build(n, form, rng, args.time, held)
            if rows is None:
                continue
            bad = place.g23_faults(rows, n)
            if bad:
                print("%s seed %d: %d faults against the stated form" % (key, seed, bad))
                continue
            got = (rows, seed)
            break
        if got is None:
            print("%s: no table of the stated form found" % key)
            continue
        rows, seed = got
        made[n] = rows
        how = ("27 holds the 26 rows of 26 and its five added rows" if n == 27 else
               "two groups" if not form["sides"] else "one group with two sides")
        if args.write:
            write(key, n, rows, seed, how)
        else:
            print("%s: %d rows of the stated form (seed %d)" % (key, len(rows), seed))


if __name__ == "__main__":
    main()
