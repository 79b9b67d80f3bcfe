#!/usr/bin/env python3
"""The 2 if 3 tables of rows of three in their stated form.

  r3_g23_form.py [--only REGEX] [--seed 1] [--all] [--write]

Each table the table of members describes is built on two groups of its
stated sizes (their positions drawn at random over 1..N, so that they
interleave), every row inside one group but for the bridging row where one
is stated: a pair of the stated group, held by no other row, with a position
of the other group. A group's other rows hold every pair of the group (less
the bridging pair) once, and the pairs the group's size prescribes more than
once (place.r3_23_multiple): a pair three times, pairs twice sharing no
position, three through one position and one through each other, or for the
group of 15 of 29 numbers a cycle of four twice and a pair three times. Those
rows are a decomposition of that multigraph into triangles, found by hill
climbing (a live position, two of its open pairs, the triangle they make
taken in, the rows that stood on an already full pair of it given up), which
for groups of up to 28 positions ends in well under a second. The rows are
ascending. place.r3_23_faults checks the result (one of the checks
supplied.py applies) and the verifier checks the guarantee before the table
replaces found/<key>.txt. Without --all only the tables whose found/ table
misses its stated form are made.
"""
import argparse
import itertools
import random
import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import place  # noqa: E402


def excess(points, bridge_pair, fifteen_of_29, rng):
    """{pair: extra rows} the group's size prescribes, on random positions."""
    v = len(points)
    k2, k3, shape = place.r3_23_multiple(v, bridge_pair is not None, fifteen_of_29)
    pts = list(points)
    rng.shuffle(pts)
    extra = {}

    def add(a, b, k):
        extra[tuple(sorted((a, b)))] = k

    if k3:
        add(pts[0], pts[1], 2)
        pts = pts[2:]
    if shape == "matching":
        rest = [p for p in pts if bridge_pair is None or p not in bridge_pair]
        for i in range(0, len(rest), 2):
            add(rest[i], rest[i + 1], 1)
    elif shape == "star":
        c, rest = pts[0], pts[1:]
        for p in rest[:3]:
            add(c, p, 1)
        rest = rest[3:]
        for i in range(0, len(rest), 2):
            add(rest[i], rest[i + 1], 1)
    elif shape == "cycle":
        a, b, c, d = pts[:4]
        for p, q in ((a, b), (b, c), (c, d), (d, a)):
            add(p, q, 1)
    assert sum(1 for k in extra.values() if k == 1) == k2
    return extra


def decompose(points, need, rng, steps=2000000):
    """Triangles of points using each pair exactly need[pair] times, no
    triangle twice (hill climbing), or None."""
    need = dict(need)
    tri = set()
    on = {p: [] for p in need}  # pair -> triangles holding it (a pair not in need: none may)

    def pairs3(t):
        return ((t[0], t[1]), (t[0], t[2]), (t[1], t[2]))

    def take(t):
        tri.add(t)
        for p in pairs3(t):
            need[p] -= 1
            on[p].append(t)

    def drop(t):
        tri.discard(t)
        for p in pairs3(t):
            need[p] += 1
            on[p].remove(t)

    pair = {(x, y): tuple(sorted((x, y))) for x in points for y in points if x != y}
    for _ in range(steps):
        open_pts = [x for x in points if any(need.get(pair[x, y], 0) > 0 for y in points if y != x)]
        if not open_pts:
            return sorted(tri)
        x = rng.choice(open_pts)
        ys = [y for y in points if y != x and need.get(pair[x, y], 0) > 0]
        y = rng.choice(ys)
        zs = [z for z in ys if z != y]
        z = rng.choice(zs) if zs else rng.choice([z for z in points if z not in (x, y)])
        t = tuple(sorted((x, y, z)))
        if t in tri or any(p not in need for p in pairs3(t)):
            continue  # no row twice; the bridging pair stays out
        for p in pairs3(t):
            if need[p] <= 0:
                drop(rng.choice(on[p]))
        take(t)
    return None


def build(n, rng):
    (sa, ra), (sb, rb), bridge = place.r3_23_forms()[n]
    pos = list(range(1, n + 1))
    rng.shuffle(pos)
    groups = [sorted(pos[:sa]), sorted(pos[sa:])]
    rows = []
    for i, (g, count) in enumerate(zip(groups, (ra, rb))):
        bridged = len(g) == bridge
        need = {p: 1 for p in itertools.combinations(g, 2)}
        bp = None
        if bridged:
            bp = tuple(sorted(rng.sample(g, 2)))
            rows.append(tuple(sorted(bp + (rng.choice(groups[1 - i]),))))
            del need[bp]
        for p, k in excess(g, bp, n == 29 and len(g) == 15, rng).items():
            need[p] += k
        assert sum(need.values()) == 3 * (count - bridged), (n, len(g))
        got = decompose(g, need, rng)
        if got is None:
            return None
        rows += got
    return sorted(rows)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--all", action="store_true")
    ap.add_argument("--write", action="store_true")
    args = ap.parse_args()
    for n in sorted(place.r3_23_forms()):
        key = "R3N%02dF0G23V01" % n
        if args.only and not re.search(args.only, key):
            continue
        path = HERE / "found" / (key + ".txt")
        if not path.exists():
            continue  # a table given whole
        head, rows = place.read_found(path)
        if not args.all and not place.r3_23_faults(rows, n):
            continue
        rng = random.Random(args.seed * 1000 + n)
        table = None
        for attempt in range(20):
            table = build(n, rng)
            if table and not place.r3_23_faults(table, n):
                break
            table = None
        if not table:
            print("%s: not built" % key)
            continue
        (sa, ra), (sb, rb), bridge = place.r3_23_forms()[n]
        method = ("groups %d + %d with %d + %d rows%s, each group's rows a triangle decomposition of its pairs "
                  "and the pairs its size holds more than once (r3_g23_form.py, seed %d)"
                  % (sa, sb, ra, rb, ", bridging row in the group of %d" % bridge if bridge else "", args.seed))
        new_head = [("# method " + method) if l.startswith("# method ") else l for l in head
                    if not l.startswith("# quoted rows")]
        if not place.write_verified(key, path, new_head, table, ".form.tmp", args.write):
            print("%s: built table FAILS the verifier" % key)
            continue
        print("%s: %s" % (key, "written" if args.write else "can be built"))


if __name__ == "__main__":
    main()
