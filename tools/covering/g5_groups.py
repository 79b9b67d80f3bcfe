#!/usr/bin/env python3
"""The 2 if 3 tables of rows of five for 14 to 55 numbers on their stated
groups.

  g5_groups.py [--only REGEX] [--seed 1] [--time 300] [--write]

For each table whose found/ table misses its stated form (place.g5_23_faults:
the one split into two groups that the pairs no row holds give, of the stated
sizes with the group of position 1 first, every pair inside a group in a row,
the planes, no row that could be left out):

* a table on groups of the stated sizes, the other way round or as runs of
  consecutive positions, is renamed at random, position 1 taken from a group
  of the first size, until the groups interleave (each in three runs or
  more);
* any other (14 to 52 numbers) is searched again at its stated count on
  groups of the stated sizes (`covering search --groups A+B`: every pair
  inside a group in a row, rows free to cross the groups), then renamed at
  random, position 1 kept in the first group, so that the groups interleave.

The rows are then in ascending order. place.g5_23_faults checks the result
and the verifier the guarantee before the table replaces found/<key>.txt.

With --neighbours, the tables from 39 numbers on that share rows with the
table for one number fewer or one more other than stated (none, but one row
of 51 and 52) are renamed instead: 52 with one of its rows carried onto a row
of 51 that meets its groups alike, any other at random, position 1 kept in
its group, until the shares are as stated and the form holds.
"""
import argparse
import random
import re
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import place  # noqa: E402


def renamed(rows, lab):
    return sorted(tuple(sorted(lab[p] for p in r)) for r in rows)


def search(key, n, count, sizes, seed, secs):
    with tempfile.TemporaryDirectory() as tmp:
        out = Path(tmp) / "t.txt"
        r = subprocess.run([str(place.EXE), "search", "--key", key, "--count", str(count), "--groups",
                            "%d+%d" % sizes, "--seed", str(seed), "--time", str(secs), "--out", str(out)],
                           capture_output=True, text=True)
        if r.returncode != 0 or not out.exists():
            return None
        return [tuple(int(x) for x in l.split()) for l in out.read_text().splitlines() if l and l[0] != "#"]


# Rows shared with the table for one number fewer, from 39 numbers on.
SHARED = {52: 1}


def shared_rows(a, b):
    return len({tuple(r) for r in a} & {tuple(r) for r in b})


def neighbours(args):
    tables = {}
    for n in range(38, 56):
        tables[n] = place.read_found(HERE / "found" / ("O5N%02dF0G23V01.txt" % n))
    for n in range(39, 56):
        key = "O5N%02dF0G23V01" % n
        if args.only and not re.search(args.only, key):
            continue
        head, rows = tables[n]
        before = tables[n - 1][1]
        after = tables[n + 1][1] if n < 55 else []
        want = SHARED.get(n, 0)
        if shared_rows(rows, before) == want and shared_rows(rows, after) == SHARED.get(n + 1, 0):
            continue
        first, _ = place.two_groups(rows, n)
        g_before = place.two_groups(before, n - 1)
        rng = random.Random(args.seed)
        table = None
        for _ in range(20000):
            lab = {}
            if want:
                # A row of n carried onto a row of n - 1: position 1 only onto
                # itself, the rest of the first group never onto position 1.
                s_row, r_row = rng.choice(rows), rng.choice(before)
                if (1 in s_row) != (1 in r_row):
                    continue
                if sum(p in first for p in s_row) != sum(p in g_before[0] for p in r_row):
                    continue
                src = sorted(s_row, key=lambda p: (p != 1, p not in first))
                dst = sorted(r_row, key=lambda p: (p != 1, p not in g_before[0]))
                mid = [x for x in dst[1:] if x != 1]
                rng.shuffle(mid)
                dst = dst[:1] + mid if 1 in r_row else mid
                lab = dict(zip(src, dst))
            rest = [p for p in range(1, n + 1) if p not in lab]
            free = [x for x in range(1, n + 1) if x not in lab.values()]
            rng.shuffle(free)
            if 1 in rest:
                free.remove(1)
                free.insert(rest.index(1), 1)
            lab.update(zip(rest, free))
            t = renamed(rows, lab)
            if shared_rows(t, before) == want and shared_rows(t, after) == SHARED.get(n + 1, 0) \
                    and not place.g5_23_faults(t, n):
                table = t
                break
        if table is None:
            print("%s: no renaming keeps the shared rows as stated" % key)
            continue
        note = ("positions renamed (g5_groups.py --neighbours, seed %d) to share %s with the table for %d"
                % (args.seed, "one row" if want else "no row", n - 1))
        write(key, HERE / "found" / (key + ".txt"), head, table, None, note, args.write)
        tables[n] = (head, table)


def write(key, path, head, table, method, note, really):
    new_head = []
    for l in head:
        if l.startswith("# method "):
            l = ("# method " + method) if method else (l + ", " + note)
        if not l.startswith("# quoted rows"):
            new_head.append(l)
    if not place.write_verified(key, path, new_head, table, ".groups.tmp", really):
        print("%s: FAILS the verifier" % key)
        return
    print("%s: %s" % (key, "written" if really else "can be made"))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--time", type=int, default=300)
    ap.add_argument("--write", action="store_true")
    ap.add_argument("--neighbours", action="store_true")
    args = ap.parse_args()
    if args.neighbours:
        return neighbours(args)
    for n in range(14, 56):
        key = "O5N%02dF0G23V01" % n
        if args.only and not re.search(args.only, key):
            continue
        path = HERE / "found" / (key + ".txt")
        head, rows = place.read_found(path)
        if not place.g5_23_faults(rows, n):
            continue
        sizes = place.g5_23_forms()[n][0]
        split = place.two_groups(rows, n)
        table = None
        if split and sorted(map(len, split)) == sorted(sizes):
            # The stated groups, perhaps the other way round or as runs: a
            # renaming at random with position 1 taken from a group of the
            # first size.
            rng = random.Random(args.seed)
            starts = [p for g in split if len(g) == sizes[0] for p in sorted(g)]
            for _ in range(1000):
                one = rng.choice(starts)
                labels = list(range(2, n + 1))
                rng.shuffle(labels)
                lab = dict(zip([p for p in range(1, n + 1) if p != one], labels))
                lab[one] = 1
                table = renamed(rows, lab)
                if not place.g5_23_faults(table, n):
                    break
            method = None
            note = ("positions renamed at random (g5_groups.py, seed %d): the group of 1 first, the groups "
                    "interleaving" % args.seed)
        else:
            if n > 52:
                print("%s: not on the stated groups" % key)
                continue
            found = search(key, n, len(rows), sizes, args.seed, args.time)
            if found is None:
                print("%s: no table on groups %d + %d in %d s" % ((key,) + sizes + (args.time,)))
                continue
            rng = random.Random(args.seed)
            for _ in range(1000):
                rest = list(range(2, n + 1))
                rng.shuffle(rest)
                labels = [1] + rest
                lab = {p: labels[p - 1] for p in range(1, n + 1)}
                table = renamed(found, lab)
                if not place.g5_23_faults(table, n):
                    break
            method = ("groups %d + %d (covering search --groups %d+%d --count %d --seed %d), positions renamed "
                      "at random (seed %d), the group of 1 first (g5_groups.py)"
                      % (sizes + sizes + (len(rows), args.seed, args.seed)))
            note = None
        if place.g5_23_faults(table, n):
            print("%s: %s" % (key, "; ".join(place.g5_23_fault_list(table, n))))
            continue
        write(key, path, head, table, method, note, args.write)


if __name__ == "__main__":
    main()
