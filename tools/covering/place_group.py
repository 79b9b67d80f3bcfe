#!/usr/bin/env python3
"""Rename a group table so that the two-group table it stands in opens and
closes its group with the quoted rows.

  place_group.py KEY --first "1 2 3 4 18" --last "9 11 14 15 16" [--keep 18]
                 [--seed S] [--write]

The group table's rows, raised as the two-group table raises them, stand
there in ascending order, so its smallest row must be --first and its
largest --last. Two rows of the table that meet as the quoted rows meet are
mapped onto them, the other positions drawn at random, and swaps inside each
part (the positions of --first, of --last, the rest) are kept while fewer
rows fall below --first or above --last. Positions in --keep are not moved.
The table keeps its own order (place.py's ORDERS and WITHIN hold again: rows
with a kept position stay after the others as before, each part sorted as
the order says). The verifier passes before the found/ file is replaced.
"""
import argparse
import random
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from place import ORDERS, WITHIN, faults, read_found, sort_key, write_verified  # noqa: E402


def rename(rows, n, first, last, keep, rng, tries=400, steps=3000):
    free = [p for p in range(1, n + 1) if p not in keep]
    sets = [set(r) for r in rows]
    for _ in range(tries):
        ra = rng.choice([s for s in sets if set(first) & set(keep) <= s])
        rb = rng.choice([s for s in sets if len(s & ra) == len(set(first) & set(last)) and s != ra])
        if (rb & set(keep)) != (set(last) & set(keep)):
            continue
        parts = [sorted(ra - set(keep)), sorted(rb - ra - set(keep))]
        dsts = [[p for p in first if p not in keep], [p for p in last if p not in first and p not in keep]]
        if any(len(a) != len(b) for a, b in zip(parts, dsts)):
            continue
        rest_src = [p for p in free if p not in ra and p not in rb]
        rest_dst = [p for p in free if p not in first and p not in last]
        perm = {p: p for p in keep}
        for src, dst in zip(parts + [rest_src], dsts + [rest_dst]):
            d = dst[:]
            rng.shuffle(d)
            perm.update(zip(src, d))
        classes = [d for d in dsts + [rest_dst] if len(d) > 1]
        inv = {v: k for k, v in perm.items()}

        def cost():
            t = [tuple(sorted(perm[p] for p in r)) for r in rows]
            return sum(1 for r in t if r < tuple(first)) + sum(1 for r in t if r > tuple(last)), t
        cur, table = cost()
        for _ in range(steps):
            if cur == 0:
                return table
            cls = rng.choice(classes)
            a, b = rng.sample(cls, 2)
            x, y = inv[a], inv[b]
            perm[x], perm[y] = b, a
            inv[a], inv[b] = y, x
            c2, t2 = cost()
            if c2 <= cur:
                cur, table = c2, t2
            else:
                perm[x], perm[y] = a, b
                inv[a], inv[b] = x, y
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("key")
    ap.add_argument("--first", required=True)
    ap.add_argument("--last", required=True)
    ap.add_argument("--keep", default="")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--write", action="store_true")
    args = ap.parse_args()
    key = args.key
    path = HERE / "found" / (key + ".txt")
    head, rows = read_found(path)
    n = int(key[3:5])
    first = tuple(int(x) for x in args.first.split())
    last = tuple(int(x) for x in args.last.split())
    keep = {int(x) for x in args.keep.split()}
    renamed = rename(rows, n, first, last, keep, random.Random(args.seed))
    if renamed is None:
        print("%s: no renaming found" % key)
        return 1
    # The table's own order: rows without a kept position first, as before.
    order = ORDERS.get(key)
    kind = order[0] if isinstance(order, tuple) else "asc"
    lo = [r for r in renamed if not set(r) & keep]
    hi = [r for r in renamed if set(r) & keep]
    table = sorted(lo, key=sort_key(kind)) + sorted(hi)
    if faults(table, order, WITHIN.get(key), key):
        print("%s: the renamed table breaks its order or runs" % key)
        return 1
    print("%s: renamed, %s first and %s last of the group" % (key, args.first, args.last))
    if not args.write:
        return 0
    note = "positions renamed (seed %d) so that its smallest row is %s and its largest %s" % (
        args.seed, args.first, args.last)
    new_head = [(h.rstrip() + ", " + note) if h.startswith("# method") else h for h in head]
    if not write_verified(key, path, new_head, table, ".tmp"):
        print("%s: renamed table FAILS the verifier" % key)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
