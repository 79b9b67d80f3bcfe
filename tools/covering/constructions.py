#!/usr/bin/env python3
"""Classical constructions and the group tables found by the orbit search,
rebuilt from their recipes.

  constructions.py [--only REGEX] [--write]

Each recipe names a key, a count and how its rows are made:
  * orbits GROUP [SEED]: the orbit search (orbits.cpp) under that group at
    exactly that count, e.g. the cyclic Steiner quadruple system of 22
    positions (Z_22: 17 full orbits and one of 11), S(4,5,23) under
    x -> a x + b mod 23 with a a non-zero square (7 orbits of 253);
  * extend A B: the one-position extension of a table A of (n, w, t) by a
    table B of (n, w-1, t-1) with position n+1 added to each of its rows
    (C(v+1,4,3) <= C(v,4,3) + C(v,3,2), C(v+1,5,4) <= C(v,5,4) + C(v,4,3)).
    The table files (tools/ridotti) do this by themselves once A is there.
  * resolvable Q C: pair tables of five from a resolvable design of four:
    the Hermitian unital of order Q (the Q^3 + 1 absolute points of the
    Hermitian curve in PG(2, Q^2), blocks its secant lines of Q + 1 points)
    with a resolution into parallel classes (an exact cover, by search);
    C classes get a new position each, added to every block of the class,
    the blocks of the classes left get any fifth position, and a small pair
    table of five covers the pairs of the new positions. Above the count,
    the rows whose removal opens fewest pairs go and `covering polish` brings
    the table down (u = 28: 63 + C(9,5,2) = 68 rows on 37 positions; 8
    classes give 56 + 7 + 4 = 67 rows on 36, polished to 66).
  * s17pairs: the 19-position triple table of rows of five: the cyclic
    S(3,5,17) on 1..17 (68 rows, the catalogue's 17-position table) and, for
    every triple of a minimum covering of the pairs of 1..17 by triples (46,
    the Schoenheim bound; found by a depth-first search, so always the same),
    the row of that triple with 18 and 19: 114 rows holding every triple (a
    triple inside 1..17 by the Steiner system, one with 18 or 19 by the triple
    over its pair). Then `covering polish` takes one row out at a time, from
    each result to the next (seed 1, temperature 0.3), to the stated 108 in
    about a second. (From the same start at 0.12 the 113 step stalls.)
  * threepart SIZES SEED [POLISH]: 3 if 4 tables of rows of four. The
    positions fall into three runs A0, A1, A2 of the given sizes; every four
    positions hold a triple inside one run or two of A_i with one of A_i+1
    (indices mod 3), so those triples are covered: rows "triangle + point",
    three positions of A_i and one y of A_i+1, the triangles used with one y
    holding every pair of A_i. A run of 7 or 9 takes a Steiner triple system
    per point (for 9 with at least seven points, the seven disjoint systems
    of a large set, which hold every triple of the run once); a run of 6 or 8
    pairs up the points: a maximum packing P of its pairs by triangles leaves
    a perfect matching L, and the points y, y' get pi(P) and pi(sigma(P))
    (sigma keeping L) and one row {x, x', y, y'} per pair of L, 2|P| + |L|
    rows a pair of points; an odd point left gets a minimum covering of the
    pairs. Each relabelling pi (and sigma) is the best of 300 draws by the
    triples inside the run it adds; inside triples still open get rows of four
    inside the run, greedily. 24 = 7+8+9 gives 231 rows, 26 = 8+9+9 295.
    With POLISH the table is brought down one row at a time (seed 1,
    temperature 0.3) as far as POLISH.
Group sums of held tables are compose.py's (its library holds the
catalogue's tables too).

A result is checked by `covering verify` (every draw) and then, with --write,
taken into found/ by adopt.py when the key is a catalogue procedure
(inventory.tsv), else written to files/<key>.txt, the tables that
`kvt_make_tables` reads for the table files.
"""
import argparse
import functools
import itertools
import math
import random
import re
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
ORBITS = HERE / "orbits"
EXE = HERE / "covering"

# key, count, recipe
RECIPES = [
    ("O4N18F0G33V01", 207, ("orbits", "cyclic", 1)),       # Z_18: 11 full orbits, one of 9
    ("O4N22F0G33V01", 385, ("orbits", "cyclic", 1)),       # cyclic SQS(22)
    ("O4N24F0G33V01", 510, ("orbits", "cyclic", 1)),       # Z_24: 21 full orbits and {0,6,12,18}
    ("O5N23F0G44V01", 1771, ("orbits", "mult:23:2", 1)),   # S(4,5,23)
    ("O5N16F0G34V01", 31, ("orbits", "copies:5:3", 1)),    # Z_5 on 3 copies, 1 fixed
    ("O5N35F0G22V01", 63, ("orbits", "copies:7:5", 2)),    # Z_7 on 5 copies
    ("R5N19F0G45V01", 344, ("orbits", "copies:4:4", 1)),   # Z_4 on 4 copies, 3 fixed
    ("R5N20F0G45V01", 460, ("orbits", "copies:5:4", 1)),   # Z_5 on 4 copies
    ("R5N21F0G45V01", 560, ("orbits", "copies:4:5", 1)),   # Z_4 on 5 copies, 1 fixed
    ("O5N37F0G22V01", 68, ("resolvable", 3, 9)),         # unital of order 3, 9 classes extended
    ("O5N36F0G22V01", 66, ("resolvable", 3, 8)),         # 8 classes extended, polished from 67
    ("O5N19F0G33V01", 108, ("s17pairs",)),               # 114 rows polished to 108
    ("R4N24F0G34V01", 231, ("threepart", (7, 8, 9), 2)),   # seeds 1 to 12: 231 to 233 rows
    ("R4N26F0G34V01", 295, ("threepart", (8, 9, 9), 3)),   # seeds 1 to 12: 295 to 297
    ("R4N22F0G34V01", 176, ("threepart", (6, 9, 7), 1)),
    # 114 rows; the polish reaches 113 (112 leaves one 4-set open at 0.12-0.4
    # and cooling from 0.3, seeds 1-4 of 10-15 s; the 112 held came from
    # another start of this construction)
    ("R4N19F0G34V01", 113, ("threepart", (6, 6, 7), 1, 113)),
    ("R4N20F0G34V01", 129, ("threepart", (6, 7, 7), 1, 129)),  # 130 rows, polished
]

# A large set of STS(9) on 0..8: seven pairwise disjoint Steiner triple
# systems, together every triple once.
LARGE_SET_9 = [
    "014 025 037 068 126 135 178 238 247 346 458 567",
    "015 028 036 047 123 148 167 246 257 345 378 568",
    "016 023 045 078 127 134 158 248 256 357 368 467",
    "017 026 034 058 124 138 156 235 278 367 457 468",
    "018 024 035 067 125 136 147 237 268 348 456 578",
    "012 038 046 057 137 145 168 234 258 267 356 478",
    "013 027 048 056 128 146 157 236 245 347 358 678",
]


def rows_of(path):
    return [l for l in Path(path).read_text().splitlines() if l and not l.startswith("#")]


def catalogue_keys():
    keys = set()
    for line in (HERE / "inventory.tsv").read_text(encoding="utf-8").splitlines()[1:]:
        keys.add(line.split("\t")[0])
    return keys


def library_table(key):
    """Rows (tuples) of a held table: files/, found/, sub/, or the catalogue's data."""
    for p in (HERE / "files" / (key + ".txt"), HERE / "found" / (key + ".txt"), HERE / "sub" / (key + ".txt")):
        if p.exists():
            return [tuple(int(x) for x in r.split()) for r in rows_of(p)]
    sys.path.insert(0, str(HERE.parent / "catalogue"))
    from common import parse  # noqa: E402
    for p in sorted((HERE.parent / "catalogue" / "data").glob("*.txt")):
        cur = None
        rows = []
        for line in p.read_text(encoding="ascii").splitlines():
            if line.startswith("@ "):
                if cur == key:
                    break
                cur = line.split()[1][len("FillTable"):]
                rows = []
            elif line.startswith('"') and cur == key:
                rows.append(tuple(x for x in parse(line[1:-1]) if x))
        if cur == key and rows:
            return rows
    return None


def extend(key_a, key_b):
    a, b = library_table(key_a), library_table(key_b)
    if a is None or b is None:
        return None
    n = int(key_a[3:5])
    return [tuple(sorted(r)) for r in a] + [tuple(sorted(r)) + (n + 1,) for r in b]


def gf_square(q):
    """GF(q^2) for a prime q = 3 mod 4 as pairs a + b i, i^2 = -1: (add, mul, elements)."""
    els = [(a, b) for b in range(q) for a in range(q)]

    def add(x, y):
        return ((x[0] + y[0]) % q, (x[1] + y[1]) % q)

    def mul(x, y):
        return ((x[0] * y[0] - x[1] * y[1]) % q, (x[0] * y[1] + x[1] * y[0]) % q)
    return add, mul, els


def hermitian_unital(q):
    """Points (0-based) and blocks of the Hermitian unital of order q: the
    absolute points of x^(q+1) + y^(q+1) + z^(q+1) = 0 in PG(2, q^2), blocks
    the secant lines (q + 1 points each)."""
    if q % 4 != 3 or any(q % d == 0 for d in range(2, q)):
        raise ValueError("order %d: a prime 3 mod 4 is needed here" % q)
    add, mul, els = gf_square(q)
    zero, one = (0, 0), (1, 0)

    def power(x, e):
        r = one
        for _ in range(e):
            r = mul(r, x)
        return r

    def dot(u, v):
        s = zero
        for a, b in zip(u, v):
            s = add(s, mul(a, b))
        return s
    pts = [v for v in ((x, y, z) for x in els for y in els for z in els)
           if v != (zero, zero, zero) and next(c for c in v if c != zero) == one]
    curve = []
    for v in pts:
        s = zero
        for c in v:
            s = add(s, power(c, q + 1))
        if s == zero:
            curve.append(v)
    blocks = set()
    for line in pts:
        on = tuple(i for i, v in enumerate(curve) if dot(line, v) == zero)
        if len(on) == q + 1:
            blocks.add(on)
    return len(curve), sorted(blocks)


def resolution(npoints, blocks):
    """Parallel classes (lists of block indices) that split the blocks, or None:
    every class found by search, then an exact cover of the blocks by classes."""
    full = (1 << npoints) - 1
    bm = [sum(1 << p for p in b) for b in blocks]
    classes = []

    def cls(cov, chosen):
        if cov == full:
            classes.append(sum(1 << j for j in chosen))
            return
        p = next(i for i in range(npoints) if not cov >> i & 1)
        for j, m in enumerate(bm):
            if m >> p & 1 and not m & cov:
                cls(cov | m, chosen + [j])
    cls(0, [])
    allb = (1 << len(blocks)) - 1

    def cover(cov, chosen):
        if cov == allb:
            return chosen
        j = next(i for i in range(len(blocks)) if not cov >> i & 1)
        for c in classes:
            if c >> j & 1 and not c & cov:
                got = cover(cov | c, chosen + [c])
                if got:
                    return got
        return None
    got = cover(0, [])
    if got is None:
        return None
    return [[j for j in range(len(blocks)) if c >> j & 1] for c in got]


def resolvable_pairs(q, extended, tmpdir):
    """Rows (1-based) of the pair table of five from the unital of order q with
    `extended` classes given a new position each, as the recipe above says."""
    u, blocks = hermitian_unital(q)
    classes = resolution(u, blocks)
    if classes is None or len(classes) < extended:
        return None
    rows = []
    for c, cl in enumerate(classes):
        for j in cl:
            b = [p + 1 for p in blocks[j]]
            if c < extended:
                rows.append(tuple(b + [u + c + 1]))
            else:
                # any fifth position: one outside the block, taken in turn
                spare = [p for p in range(1, u + extended + 1) if p not in b]
                rows.append(tuple(sorted(b + [spare[(j * 7) % len(spare)]])))
    small = Path(tmpdir) / ("pairs_%d.txt" % extended)
    for count in range(1, extended * extended):
        if count * 10 < extended * (extended - 1) // 2:
            continue
        r = subprocess.run([str(EXE), "search", "--n", str(extended), "--w", "5", "--k", "2", "--m", "2",
                            "--count", str(count), "--time", "5", "--out", str(small)],
                           capture_output=True, text=True)
        if r.returncode == 0:
            break
    for line in rows_of(small):
        rows.append(tuple(u + int(x) for x in line.split()))
    return rows


def tri_packing(a):
    """A maximum set of triangles on 0..a-1 sharing no pair, and its leave
    (the pairs in none of them)."""
    target = int(a / 3 * ((a - 1) // 2)) - (1 if a % 6 == 5 else 0) if a >= 3 else 0
    tris = list(itertools.combinations(range(a), 3))
    best = []

    def go(start, used, chosen):
        nonlocal best
        if len(chosen) > len(best):
            best = chosen[:]
        if len(best) >= target:
            return True
        for j in range(start, len(tris)):
            e = set(itertools.combinations(tris[j], 2))
            if e & used:
                continue
            chosen.append(tris[j])
            if go(j + 1, used | e, chosen):
                return True
            chosen.pop()
        return False
    go(0, frozenset(), [])
    held = {p for t in best for p in itertools.combinations(t, 2)}
    return best, [p for p in itertools.combinations(range(a), 2) if p not in held]


def tri_covering(a):
    """A minimum set of triangles on 0..a-1 holding every pair (the Schoenheim
    bound, met for every a)."""
    target = math.ceil(a / 3 * math.ceil((a - 1) / 2))
    pairs = list(itertools.combinations(range(a), 2))

    def go(cov, chosen, left):
        open_ = [p for p in pairs if p not in cov]
        if not open_:
            return chosen
        if len(open_) > 3 * left:
            return None
        x, y = open_[0]
        for z in range(a):
            if z not in (x, y):
                t = tuple(sorted((x, y, z)))
                got = go(cov | set(itertools.combinations(t, 2)), chosen + [t], left - 1)
                if got:
                    return got
        return None
    return go(set(), [], target)


@functools.lru_cache(maxsize=None)
def _keepers(a, leave):
    edges = {frozenset(e) for e in leave}
    return [s for s in itertools.permutations(range(a)) if {frozenset((s[x], s[y])) for x, y in leave} == edges]


def leave_keepers(a, leave):
    """The permutations of 0..a-1 that map the leave onto itself."""
    return _keepers(a, tuple(leave))


def three_part(sizes, seed, tries=300):
    """Rows (1-based) of the 3 if 4 table of rows of four over three runs of
    the given sizes, as the recipe says."""
    rng = random.Random(seed)
    starts = [1 + sum(sizes[:i]) for i in range(3)]
    runs = [list(range(starts[i], starts[i] + sizes[i])) for i in range(3)]
    rows = []
    for i in range(3):
        run, pts = runs[i], runs[(i + 1) % 3]
        a = len(run)
        covered = set()

        def best_of(systems_of):
            """The best of `tries` relabellings by the inside triples they add."""
            best = None
            for _ in range(tries):
                perm = run[:]
                rng.shuffle(perm)
                systems = systems_of(perm)
                gain = len({t for sys_ in systems for t in sys_} - covered)
                if best is None or gain > best[0]:
                    best = (gain, systems)
            return best[1]

        def lift(tris, perm):
            return [tuple(sorted(perm[x] for x in t)) for t in tris]
        packing, leave = tri_packing(a)
        cover = tri_covering(a)
        shared = a % 6 in (0, 2) and 2 * len(packing) + len(leave) < 2 * len(cover)
        left = list(pts)
        if a == 9 and len(left) >= 7:
            large = [[tuple(int(c) for c in t) for t in line.split()] for line in LARGE_SET_9]
            systems = best_of(lambda perm: [lift(s_, perm) for s_ in large])
            for y, sys_ in zip(left, systems):
                rows += [t + (y,) for t in sys_]
                covered |= set(sys_)
            left = left[7:]
        if shared:
            keepers = leave_keepers(a, leave)
            while len(left) >= 2:
                y, y2 = left[0], left[1]
                left = left[2:]

                def pair_systems(perm):
                    s_ = rng.choice(keepers)
                    return [lift(packing, perm), lift([tuple(s_[x] for x in t) for t in packing], perm),
                            [tuple(sorted((perm[x], perm[x2]))) for x, x2 in leave]]
                p1, p2, lv = best_of(pair_systems)
                rows += [t + (y,) for t in p1] + [t + (y2,) for t in p2] + [tuple(sorted(e + (y, y2))) for e in lv]
                covered |= set(p1) | set(p2)
        for y in left:
            sys_ = best_of(lambda perm: [lift(cover, perm)])[0]
            rows += [t + (y,) for t in sys_]
            covered |= set(sys_)
        # Inside triples still open: rows of four inside the run, greedily.
        open_ = set(itertools.combinations(run, 3)) - covered
        while open_:
            q = max(itertools.combinations(run, 4), key=lambda q: len(open_ & set(itertools.combinations(q, 3))))
            rows.append(q)
            open_ -= set(itertools.combinations(q, 3))
    return sorted(tuple(sorted(r)) for r in rows)


def polish_down(key, start, rows_now, target, out, tmpdir, how):
    """covering polish one row at a time from rows_now down to target, each
    step from the one before (seed 1); the last file is written to out."""
    prev = start
    for count in range(rows_now - 1, target - 1, -1):
        step = Path(tmpdir) / ("%s.%d.txt" % (key, count))
        r = subprocess.run([str(EXE), "polish", "--key", key, "--from", str(prev), "--count", str(count),
                            "--seed", "1", "--temp", "0.3", "--time", "60", "--out", str(step),
                            "--method", how + ", %d rows polished to %d" % (rows_now, count)],
                           capture_output=True, text=True)
        if r.returncode != 0:
            return None, count
        prev = step
    Path(out).write_text(Path(prev).read_text())
    return out, target


def write_rows(path, key, rows, how):
    n, w, k, m = int(key[3:5]), int(key[1]), int(key[8]), int(key[9])
    Path(path).write_text("# key %s\n# n %d w %d k %d m %d f 0\n# count %d\n# method %s\n"
                          % (key, n, w, k, m, len(rows), how)
                          + "".join(" ".join("%02d" % x for x in sorted(r)) + "\n" for r in rows))


def make(key, count, recipe, tmpdir):
    out = Path(tmpdir) / (key + ".txt")
    if recipe[0] == "orbits":
        _, group, seed = recipe
        r = subprocess.run([str(ORBITS), "--key", key, "--count", str(count), "--group", group, "--seed",
                            str(seed), "--time", "600", "--out", str(out)], capture_output=True, text=True)
        if r.returncode != 0:
            return None, r.stderr.strip().splitlines()[-1:]
        return out, "orbits " + group
    if recipe[0] == "extend":
        rows = extend(recipe[1], recipe[2])
        if rows is None or len(rows) != count:
            return None, "tables not held"
        n, w, k, m = int(key[3:5]), int(key[1]), int(key[8]), int(key[9])
        out.write_text("# key %s\n# n %d w %d k %d m %d f 0\n# count %d\n# method one position more: %s and %s\n"
                       % (key, n, w, k, m, len(rows), recipe[1], recipe[2])
                       + "\n".join(" ".join("%02d" % x for x in r) for r in rows) + "\n")
        return out, "extension"
    if recipe[0] == "resolvable":
        _, q, extended = recipe
        rows = resolvable_pairs(q, extended, tmpdir)
        if rows is None:
            return None, "no resolution"
        n, w, k, m = int(key[3:5]), int(key[1]), int(key[8]), int(key[9])
        how = "resolvable design: Hermitian unital of order %d, %d classes extended" % (q, extended)
        made = Path(tmpdir) / (key + ".made.txt")
        made.write_text("".join(" ".join("%02d" % x for x in sorted(r)) + "\n" for r in rows))
        if len(rows) > count:
            for seed in range(1, 9):
                r = subprocess.run([str(EXE), "polish", "--key", key, "--from", str(made), "--count", str(count),
                                    "--seed", str(seed), "--time", "60", "--temp", "0.12", "--out", str(out),
                                    "--method", how + ", %d rows polished to %d" % (len(rows), count)],
                                   capture_output=True, text=True)
                if r.returncode == 0:
                    return out, how + ", %d rows polished to %d (seed %d)" % (len(rows), count, seed)
            return None, "%d rows, not polished to %d" % (len(rows), count)
        if len(rows) != count:
            return None, "%d rows" % len(rows)
        out.write_text("# key %s\n# n %d w %d k %d m %d f 0\n# count %d\n# method %s\n"
                       % (key, n, w, k, m, len(rows), how) + made.read_text())
        return out, how
    if recipe[0] == "s17pairs":
        cyc17 = library_table("O5N17F0G33V01")
        if cyc17 is None:
            return None, "the 17-position table is not held"
        pairs = tri_covering(17)
        rows = [tuple(sorted(x)) for x in cyc17] + [tuple(p + 1 for p in t) + (18, 19) for t in pairs]
        how = "cyclic S(3,5,17) and %d rows 18 19 + a minimum pair cover of 1..17 by triples (%d rows)" % (
            len(pairs), len(rows))
        made = Path(tmpdir) / (key + ".made.txt")
        write_rows(made, key, rows, how)
        got, at = polish_down(key, made, len(rows), count, out, tmpdir, how)
        if got is None:
            return None, "%d rows, the polish stopped at %d" % (len(rows), at)
        return out, how + ", polished one row at a time to %d (seed 1, temperature 0.3)" % count
    if recipe[0] == "threepart":
        sizes, seed = recipe[1], recipe[2]
        target = recipe[3] if len(recipe) > 3 else None
        rows = three_part(sizes, seed)
        how = "three-part construction, triangle + point (parts %s, seed %d)" % ("+".join(map(str, sizes)), seed)
        made = Path(tmpdir) / (key + ".made.txt")
        write_rows(made, key, rows, how + ", %d rows" % len(rows))
        if target is not None and len(rows) > target:
            got, at = polish_down(key, made, len(rows), target, out, tmpdir, how)
            if got is None:
                return None, "%d rows, the polish stopped at %d" % (len(rows), at)
            return out, how + ", %d rows polished to %d" % (len(rows), target)
        if len(rows) > count:
            return None, "%d rows" % len(rows)
        write_rows(out, key, rows, how)
        return out, how
    raise ValueError(recipe)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="")
    ap.add_argument("--write", action="store_true")
    args = ap.parse_args()
    cat = catalogue_keys()
    with tempfile.TemporaryDirectory() as tmp:
        for key, count, recipe in RECIPES:
            if args.only and not re.search(args.only, key):
                continue
            path, how = make(key, count, recipe, tmp)
            if path is None:
                print("%s %d: not made (%s)" % (key, count, how))
                continue
            v = subprocess.run([str(EXE), "verify", "--key", key, str(path)], capture_output=True, text=True)
            if v.returncode != 0:
                print("%s %d: FAILS the verifier: %s" % (key, count, v.stdout.strip()))
                continue
            if not args.write:
                print("%s %d: made (%s), verified" % (key, count, how))
                continue
            if key in cat:
                r = subprocess.run([sys.executable, str(HERE / "adopt.py"), key, str(path)],
                                   capture_output=True, text=True)
                print("%s %d: %s" % (key, count, (r.stdout + r.stderr).strip()))
            else:
                dst = HERE / "files" / (key + ".txt")
                if dst.exists() and len(rows_of(dst)) <= count:
                    print("%s %d: files/ holds %d rows already" % (key, count, len(rows_of(dst))))
                    continue
                dst.parent.mkdir(exist_ok=True)
                text = path.read_text()
                text = text.replace("# count", "# verified: every draw of m positions meets some row in k"
                                    " (exhaustive check)\n# count", 1)
                dst.write_text(text)
                print("%s %d: -> files/%s" % (key, count, dst.name))


if __name__ == "__main__":
    sys.exit(main())
