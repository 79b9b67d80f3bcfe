#!/usr/bin/env python3
"""The 2 if 4 tables of rows of five (O5N18F0G24V01 to O5N45F0G24V01) in
their three-group form.

  g24_form.py [--only REGEX] [--seeds 1-20] [--time 5] [--write]

Any four positions hold two of one group, so a table holding every pair
inside each of three groups meets 2 if 4. For each N the groups get the sizes
the catalogue states, in the order of their smallest positions, and are laid
so that the recurring rows can stand in them: "3 6 7 8 10" a group of its own
that no other row touches (up to 21 numbers), "2 11121315" inside the second
group (up to 21), "4 17182021" inside the first (21 to 38); no group holds
five positions below 10 (rows of nine characters are stated only for 36
numbers, whose first group holds "1 4 5 6 7"). `covering search --groups`
finds the rows over consecutive groups; renaming each group onto its
positions, one of its rows onto the recurring row, gives the table. A table
is kept when it passes `covering verify`, every row is needed (no row can be
left out) and `place.g24_faults` finds nothing; with --write it goes to
found/ through adopt.py.
"""
import argparse
import itertools
import random
import re
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
EXE = HERE / "covering"
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "catalogue"))
from place import G24_PLANES, G24_ROWS, G24_TOUCH, g24_faults, g24_plane, g24_sizes  # noqa: E402


def layout(n, sizes):
    """The three groups (position lists) and the rows forced into them."""
    groups = [[], [], []]
    forced = []
    isolated = n <= 21
    if isolated:
        groups[2] = [3, 6, 7, 8, 10]
        groups[1] = [2, 11, 12, 13, 15]
    else:
        groups[1] = [2]
        groups[2] = [3]
    groups[0] = [1]
    if 21 <= n <= 38:
        groups[0] += [4, 17, 18, 20, 21]
        forced.append((0, (4, 17, 18, 20, 21)))
    if n == 36:
        groups[0] += [5, 6, 7]
        forced.append((0, (1, 4, 5, 6, 7)))
    if n <= 21:
        forced.append((1, (2, 11, 12, 13, 15)))
    taken = {p for g in groups for p in g}
    # Below 10: at most four positions a group (no group row of nine characters).
    for p in range(1, n + 1):
        if p in taken:
            continue
        order = sorted(range(3), key=lambda g: (len(groups[g]) - sizes[g], g))
        for g in order:
            low = sum(1 for x in groups[g] if x < 10)
            if len(groups[g]) < sizes[g] and (p >= 10 or low < 4 or n == 36):
                groups[g].append(p)
                break
        else:
            return None
        taken.add(p)
    if [len(g) for g in groups] != list(sizes):
        return None
    return [sorted(g) for g in groups], forced, isolated


def search(n, count, sizes, seed, secs, tmp):
    out = Path(tmp) / "s.txt"
    if out.exists():
        out.unlink()
    r = subprocess.run([str(EXE), "search", "--n", str(n), "--w", "5", "--k", "2", "--m", "4", "--count", str(count),
                        "--groups", "+".join(map(str, sizes)), "--seed", str(seed), "--time", str(secs),
                        "--out", str(out)], capture_output=True, text=True)
    if r.returncode != 0 or not out.exists():
        return None
    return [tuple(int(x) for x in l.split()) for l in out.read_text().splitlines() if l and not l.startswith("#")]


def needed(rows, n):
    """Every row needed: leaving any one out opens four positions no two of
    which share a row."""
    def open_four(rs):
        cov = [0] * (n + 1)
        for r in rs:
            for a in r:
                for b in r:
                    if a != b:
                        cov[a] |= 1 << b
        un = [((1 << (n + 1)) - 2) & ~cov[p] & ~(1 << p) for p in range(n + 1)]
        for a in range(1, n + 1):
            s1 = un[a] & ~((1 << (a + 1)) - 1)
            while s1:
                b = (s1 & -s1).bit_length() - 1
                s1 &= s1 - 1
                s2 = s1 & un[b]
                while s2:
                    c = (s2 & -s2).bit_length() - 1
                    s2 &= s2 - 1
                    if s2 & un[c]:
                        return True
        return False
    return all(open_four(rows[:i] + rows[i + 1:]) for i in range(len(rows)))


def build(n, count, sizes, seeds, secs, tmp):
    lay = layout(n, sizes)
    if lay is None:
        return None, "no layout"
    groups, forced, isolated = lay
    blocks, start = [], 1
    for s in sizes:
        blocks.append(list(range(start, start + s)))
        start += s
    for seed in seeds:
        rng = random.Random(seed)
        if isolated:
            # the third group is one row that no other row touches
            got = search(n - 5, count - 1, sizes[:2], seed, secs, tmp)
            if got is None:
                continue
            got = got + [tuple(blocks[2])]
        else:
            got = search(n, count, sizes, seed, secs, tmp)
            if got is None:
                continue
        for _ in range(200):
            perm = {}
            for g, (blk, grp) in enumerate(zip(blocks, groups)):
                want = [q for gg, q in forced if gg == g]
                inside = [r for r in got if set(r) <= set(blk)]
                dst = grp[:]
                src = blk[:]
                rng.shuffle(dst)
                if want:
                    # one row of the group onto each forced row (disjoint forced rows only)
                    r = rng.choice(inside)
                    q = want[0]
                    rest_src = [p for p in src if p not in r]
                    rest_dst = [p for p in dst if p not in q]
                    rng.shuffle(rest_dst)
                    perm.update(zip(r, q))
                    perm.update(zip(rest_src, rest_dst))
                else:
                    perm.update(zip(src, dst))
            table = sorted(tuple(sorted(perm[p] for p in r)) for r in got)
            if g24_faults(table, n) == 0 and needed(table, n):
                return table, "anneal-groups %s seed %d, groups renamed onto %s" % (
                    "+".join(map(str, sizes)), seed, "; ".join(" ".join(map(str, g)) for g in groups))
    return None, "not found"


def build_planes(n, count, sizes, seeds, secs, tmp):
    """46, 47 and 50 to 55 numbers: the planes PG(2,4) on their stated
    positions (the stored plane, position i of it onto the i-th plane
    position; for 50 the stored plane with 1 as 22), and the other positions
    in one or two groups whose pairs a group search covers (for 46 to 52
    any three of them hold two of one row, as stated)."""
    planes = G24_PLANES[n]
    base = g24_plane()
    rows = []
    for pts in planes:
        if n == 50:
            rows += [tuple(sorted(22 if p == 1 else p for p in r)) for r in base]
        else:
            rows += [tuple(sorted(pts[p - 1] for p in r)) for r in base]
    on = {p for pts in planes for p in pts}
    off = [p for p in range(1, n + 1) if p not in on]
    other = [s_ for s_ in sizes if s_ != 21] if n < 53 else [len(off)]
    if n < 53 and (len(other) != 2 or sum(other) != len(off)):
        return None, "no layout"
    need = count - len(rows)
    touch = G24_TOUCH.get(n)
    for seed in seeds:
        rng = random.Random(seed)
        if n >= 53:
            got = search_m(len(off), need, None, 2, seed, secs, tmp)
        else:
            got = search_m(len(off), need, "+".join(map(str, other)), 3, seed, secs, tmp)
        if got is None:
            continue
        blocks = [list(range(1, other[0] + 1)), list(range(other[0] + 1, len(off) + 1))] if n < 53 else [
            list(range(1, len(off) + 1))]
        for _ in range(300):
            # the first group holds the smallest position off the planes; the
            # second its own smallest below the plane's where the sizes say so
            if n < 53:
                rest = off[1:]
                rng.shuffle(rest)
                g1 = [off[0]] + rest[:other[0] - 1]
                g2 = rest[other[0] - 1:]
                groups = [sorted(g1), sorted(g2)]
            else:
                groups = [off]
            perm = {}
            for blk, grp in zip(blocks, groups):
                dst = grp[:]
                rng.shuffle(dst)
                perm.update(zip(blk, dst))
            offrows = [tuple(sorted(perm[p] for p in r)) for r in got]
            if touch is not None:
                offrows = touched(offrows, groups, planes[0], touch, rng)
                if offrows is None:
                    continue
            table = sorted(rows + offrows)
            if g24_faults(table, n) == 0 and needed(table, n):
                return table, "planes PG(2,4) on the stated positions, %s seed %d, renamed onto %s" % (
                    "pairs of the other positions" if n >= 53 else "anneal-groups %s" % "+".join(map(str, other)),
                    seed, "; ".join(" ".join(map(str, g)) for g in groups))
    return None, "not found"


def touched(rows, groups, plane, touch, rng):
    """The rows with positions of one row traded for plane positions (one,
    or the given ones) where the row's other rows still hold every pair of
    its group that the traded positions took along; None when no row can."""
    def pairs(rs):
        return {(a, b) for r in rs for a in r for b in r if a < b}
    grp = {p: g for g, gs in enumerate(groups) for p in gs}
    order = list(range(len(rows)))
    rng.shuffle(order)
    k = touch if isinstance(touch, int) else len(touch)
    for i in order:
        r = rows[i]
        others = pairs(rows[:i] + rows[i + 1:])
        for out in itertools.combinations(r, k):
            keep = [p for p in r if p not in out]
            lost = {(a, b) for a in r for b in r if a < b and (a in out or b in out) and grp[a] == grp[b]}
            if lost <= others:
                new = tuple(keep) + ((rng.choice(plane),) if isinstance(touch, int) else tuple(touch))
                return rows[:i] + [tuple(sorted(new))] + rows[i + 1:]
    return None


def search_m(n, count, groups, m, seed, secs, tmp):
    out = Path(tmp) / "p.txt"
    if out.exists():
        out.unlink()
    cmd = [str(EXE), "search", "--n", str(n), "--w", "5", "--k", "2", "--m", str(m), "--count", str(count),
           "--seed", str(seed), "--time", str(secs), "--out", str(out)]
    if groups:
        cmd += ["--groups", groups]
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0 or not out.exists():
        return None
    return [tuple(int(x) for x in l.split()) for l in out.read_text().splitlines() if l and not l.startswith("#")]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="")
    ap.add_argument("--seeds", default="1-20")
    ap.add_argument("--time", default="5")
    ap.add_argument("--write", action="store_true")
    args = ap.parse_args()
    a, b = (int(x) for x in args.seeds.split("-"))
    counts, sizes = g24_sizes()
    with tempfile.TemporaryDirectory() as tmp:
        for n in range(18, 56):
            key = "O5N%02dF0G24V01" % n
            if args.only and not re.search(args.only, key):
                continue
            make = build_planes if n in G24_PLANES else build
            table, how = make(n, counts[n], sizes[n], range(a, b + 1), args.time, tmp)
            if table is None:
                print("%s: %s" % (key, how), flush=True)
                continue
            path = Path(tmp) / (key + ".txt")
            path.write_text("# method %s\n" % how + "".join(" ".join("%02d" % p for p in r) + "\n" for r in table))
            v = subprocess.run([str(EXE), "verify", "--key", key, str(path)], capture_output=True, text=True)
            if v.returncode != 0:
                print("%s: FAILS the verifier" % key)
                continue
            if not args.write:
                print("%s: %d rows (%s)" % (key, len(table), how), flush=True)
                continue
            r = subprocess.run([sys.executable, str(HERE / "adopt.py"), key, str(path)], capture_output=True, text=True)
            print((r.stdout + r.stderr).strip())


if __name__ == "__main__":
    G24_ROWS  # noqa: B018 (the recurring rows checked by g24_faults)
    sys.exit(main())
