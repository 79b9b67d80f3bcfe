#!/usr/bin/env python3
"""Bring the rows through position 1, the telling rows, the last row and the
short rows into the pair tables of rows of three (2 if 2, 37 to 42 positions)
by renaming positions.

  place_pairs.py [--only REGEX] [--seed S] [--write]

The table opens with the rows through position 1 that the catalogue lists;
they fix a point x of the table, whose rows must meet the others as the listed
rows meet (a perfect matching of the other positions, and for 38, 40 and 42
one position twice: a path of two pairs). A renaming that maps x to 1 and its
rows onto the listed ones is fixed by the order of the matching's pairs and
their orientations; a hill climb over swaps and flips of those looks for one
under which the quoted rows stand at their places (the table in ascending
order) and the rows all below 10 are exactly the listed five-character rows.
The result is checked by the exact verifier before it replaces the found/
file; the method line records the renaming.
"""
import argparse
import random
import re
import sys
from collections import Counter
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "catalogue"))
from place import SHORT_ROWS, read_found, write_verified  # noqa: E402

KEYS = ["O3N%02dF0G22V01" % n for n in range(37, 43)]


def link(rows, x):
    """The pairs that lie with x in a row."""
    return [tuple(p for p in r if p != x) for r in rows if x in r]


def shape(pairs):
    """(matching pairs, path or None): a path (a, c, b) when one position c
    lies in two pairs (c, a) and (c, b); None when the pairs are not so."""
    deg = Counter(p for e in pairs for p in e)
    twice = [p for p, v in deg.items() if v == 2]
    if any(v > 2 for v in deg.values()) or len(twice) > 1:
        return None
    if not twice:
        return list(pairs), None
    c = twice[0]
    ends = [e[0] if e[1] == c else e[1] for e in pairs if c in e]
    if len(ends) != 2 or any(deg[a] != 1 for a in ends):
        return None
    return [e for e in pairs if c not in e], (ends[0], c, ends[1])


class Problem:
    def __init__(self, rows, n, quoted, short):
        self.rows, self.n, self.quoted, self.short = rows, n, quoted, short
        self.count = len(rows)

    def cost(self, perm):
        table = sorted(tuple(sorted(perm[p] for p in r)) for r in self.rows)
        bad = 0
        for i, q in self.quoted.items():
            if table[i - 1] != q:
                bad += 1
        last = self.quoted.get(self.count)
        if last is not None:
            bad += sum(1 for r in table if r > last)
        small = {r for r in table if r[-1] < 10}
        bad += len(small ^ self.short)
        return bad, table


def solve(rows, n, quoted, short, rng, tries=60, steps=1500):
    first = [q for i, q in sorted(quoted.items()) if q[0] == 1]
    target = shape([q[1:] for q in first])
    assert target is not None
    tm, tpath = target
    prob = Problem(rows, n, quoted, short)
    points = list(range(1, n + 1))
    best = None
    for attempt in range(tries):
        x = rng.choice(points)
        got = shape(link(rows, x))
        if got is None:
            continue
        m, path = got
        if len(m) != len(tm) or (path is None) != (tpath is None):
            continue
        # state: order of the matching pairs onto tm, orientation of each, path ends
        order = list(range(len(m)))
        rng.shuffle(order)
        flip = [rng.random() < 0.5 for _ in m]
        pflip = rng.random() < 0.5

        def perm_of(order, flip, pflip):
            perm = {x: 1}
            for j, i in enumerate(order):
                a, b = m[i]
                if flip[i]:
                    a, b = b, a
                perm[a], perm[b] = tm[j]
            if path:
                a, c, b = path
                if pflip:
                    a, b = b, a
                perm[a], perm[c], perm[b] = tpath
            return perm
        cur, table = prob.cost(perm_of(order, flip, pflip))
        for _ in range(steps):
            if cur == 0:
                break
            o2, f2, p2 = order[:], flip[:], pflip
            kind = rng.random()
            if kind < 0.6:
                i, j = rng.sample(range(len(o2)), 2)
                o2[i], o2[j] = o2[j], o2[i]
            elif kind < 0.95 or not path:
                i = rng.randrange(len(f2))
                f2[i] = not f2[i]
            else:
                p2 = not p2
            c2, t2 = prob.cost(perm_of(o2, f2, p2))
            if c2 <= cur or rng.random() < 0.02:
                order, flip, pflip, cur, table = o2, f2, p2, c2, t2
        if best is None or cur < best[0]:
            best = (cur, table)
        if cur == 0:
            return table, attempt
    return None, best[0] if best else None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--write", action="store_true")
    args = ap.parse_args()
    import build_data  # noqa: E402
    from common import parse  # noqa: E402
    from place import CHECKS  # noqa: E402
    _, stated = build_data.collect()
    for key in KEYS:
        if args.only and not re.search(args.only, key):
            continue
        name = "FillTable" + key
        count, qtext = stated[name]
        quoted = {i: tuple(parse(t)) for i, t in qtext.items()}
        short = SHORT_ROWS[int(key[3:5])]
        path = HERE / "found" / (key + ".txt")
        head, rows = read_found(path)
        table, info = solve(rows, int(key[3:5]), quoted, short, random.Random(args.seed))
        if table is None:
            print("%s: no renaming found (closest: %s faults)" % (key, info))
            continue
        assert CHECKS[key](table) == 0
        if not args.write:
            print("%s: placed (try %d)" % (key, info))
            continue
        note = "positions renamed (seed %d) to open with the rows through position 1 and hold the quoted rows" % args.seed
        new_head = [(h.rstrip() + ", " + note) if h.startswith("# method") else h for h in head]
        if not write_verified(key, path, new_head, table, ".tmp"):
            print("%s: renamed table FAILS the verifier" % key)
            continue
        print("%s: placed (try %d)" % (key, info))


if __name__ == "__main__":
    main()
