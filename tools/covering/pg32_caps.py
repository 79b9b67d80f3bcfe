#!/usr/bin/env python3
"""A table of five-position rows over 15 positions in which every triple that
is not a line of PG(3,2) stands in exactly one row and no line does: the rows
are five-point caps (no three points on a line) that split the 420 other
triples exactly. Any five positions then hold at most two lines, so at least
eight of their ten triples stand in rows: eight wins for every draw; every
pair lies in four rows and every four positions hold a triple of some row.

  pg32_caps.py [--seed S] > found/R5N15F0G35V08.txt

Exact cover by Knuth's Algorithm X (columns: the 420 triples), the caps tried
in a random order drawn from the seed. Points are the nonzero vectors of
GF(2)^4, written as the positions 1 to 15.
"""
import argparse
import itertools
import random
import sys


def caps():
    pts = range(1, 16)
    line = lambda a, b, c: a ^ b ^ c == 0
    out = []
    for s in itertools.combinations(pts, 5):
        if not any(line(*t) for t in itertools.combinations(s, 3)):
            out.append(s)
    return out


def exact_cover(cols, rows, rng):
    """Algorithm X over dict-of-sets; returns the chosen row ids or None."""
    X = {c: set() for c in cols}
    for i, r in rows.items():
        for c in r:
            X[c].add(i)
    sol = []

    def select(i):
        removed = []
        for c in rows[i]:
            for j in X[c]:
                for c2 in rows[j]:
                    if c2 != c:
                        X[c2].discard(j)
            removed.append(X.pop(c))
        return removed

    def deselect(i, removed):
        for c in reversed(rows[i]):
            X[c] = removed.pop()
            for j in X[c]:
                for c2 in rows[j]:
                    if c2 != c:
                        X[c2].add(j)

    def search():
        if not X:
            return True
        c = min(X, key=lambda c: len(X[c]))
        cand = list(X[c])
        rng.shuffle(cand)
        for i in cand:
            sol.append(i)
            rem = select(i)
            if search():
                return True
            deselect(i, rem)
            sol.pop()
        return False

    return sol if search() else None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    cs = caps()
    rows = {i: [t for t in itertools.combinations(c, 3)] for i, c in enumerate(cs)}
    cols = sorted({t for r in rows.values() for t in r})
    sol = exact_cover(cols, rows, rng)
    if sol is None:
        sys.exit("no exact cover")
    table = sorted(cs[i] for i in sol)
    print("# key R5N15F0G35V08")
    print("# n 15 w 5 k 3 m 5 f 0")
    print("# count %d" % len(table))
    print("# method caps of PG(3,2) splitting the non-collinear triples, exact cover seed %d" % args.seed)
    print("# stated 42 meets-stated-count yes")
    print("# family three-hit-tables-9-to-18-numbers-with-the-variant-tables keys R5N15F0G35V08")
    for r in table:
        print(" ".join("%02d" % x for x in r))


if __name__ == "__main__":
    main()
