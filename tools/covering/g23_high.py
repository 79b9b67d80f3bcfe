#!/usr/bin/env python3
"""The 2 if 3 tables of rows of four for 31, 34, 35, 37 and 52 to 55 numbers
in their stated form.

  g23_high.py [--only REGEX] [--secs 600] [--seed S] [--side37 FILE] [--write]

31, 34 and 35 are integer programs (CBC, `apt-get install coinor-cbc`) over
the rows of the side or group left free, the rest of the table being rows the
table definitions give:

* 31: the side 1, 2, 4, 7, 8, 10, 13-15, 18, 24-29 is its 20 given rows, the
  other side 15 positions whose pairs 18 rows and the across row "1 3 3031"
  hold; of those 18 rows exactly 8 stand in the table for 30 and 8 in the
  table for 32 (28 rows shared with each, the 20 given ones counted).
* 34 and 35: the group 3, 5, 6, ..., 30-32 is its 20 given rows, the other
  group 27 (31) rows holding its pairs, of which 15 stand in the 33-number
  table (35 shared) and, for 35, 12 in the 34-number table (32 shared).

37 is renamed: the second side is the held table's group of 16 positions
(every pair once), the first side 36 rows on 1..21 and a row of three of
them that, with a position of the second side, is the across row "2 9 1419"
(--side37: a table of 22 positions from `covering tabu --groups 1-21,22-22`
with a row holding 22 forced; without it, a row of the held 21-position
group whose position's pairs other rows hold, where there is one).

Rows only where the ascending order lets them stand (between the quoted first
and last rows), with a position of 10 or more, and none of a neighbouring
table said to share no row with it (36 and 38). 52 to 55 take the 63 rows of
the upper run of the 51-number table, raised by one for each further number,
and the lower run of the table held, renamed onto 1..N-28 so that its quoted
first row comes first, the positions stated to stand in 10 rows do, and it
shares with the table before it the stated number of rows (2 for 51/52, one
for 52/53 to 54/55). place.g23_high_faults checks each result again; the
verifier checks the guarantee before adopt.py takes it into found/.
"""
import argparse
import itertools
import os
import random
import re
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import place  # noqa: E402


def ilp(cands, count, need, bands=(), secs=600, seed=1):
    """count rows of cands holding every pair of need; bands: (rows, lo, hi) bounds on how many of the given
    rows are taken. Returns the rows or None."""
    idx = {r: i for i, r in enumerate(cands)}
    by_pair = {}
    for r in cands:
        for p in itertools.combinations(r, 2):
            by_pair.setdefault(p, []).append(idx[r])
    rng = random.Random(seed)
    with tempfile.TemporaryDirectory() as tmp:
        lp, sol = os.path.join(tmp, "m.lp"), os.path.join(tmp, "m.sol")
        with open(lp, "w") as f:
            # A random objective: the solver's first feasible point differs by seed.
            f.write("Minimize\n obj: " + " + ".join("%d x%d" % (rng.randint(1, 9), i)
                                                     for i in range(len(cands))) + "\n")
            f.write("Subject To\n total: " + " + ".join("x%d" % i for i in range(len(cands)))
                    + " = %d\n" % count)
            for j, p in enumerate(sorted(need)):
                lst = by_pair.get(p)
                if not lst:
                    return None
                f.write(" p%d: %s >= 1\n" % (j, " + ".join("x%d" % i for i in lst)))
            for j, (rows, lo, hi) in enumerate(bands):
                lst = [idx[r] for r in rows if r in idx]
                expr = " + ".join("x%d" % i for i in lst) if lst else "0 x0"
                f.write(" b%da: %s >= %d\n b%db: %s <= %d\n" % (j, expr, lo, j, expr, hi))
            f.write("Binary\n " + " ".join("x%d" % i for i in range(len(cands))) + "\nEnd\n")
        subprocess.run(["cbc", lp, "sec", str(secs), "threads", "1", "randomSeed", str(seed),
                        "solve", "solu", sol], capture_output=True, text=True)
        if not os.path.exists(sol):
            return None
        lines = open(sol).read().splitlines()
        head = lines[0].lower() if lines else "infeasible"
        if "infeasible" in head or "no feasible" in head or "no integer" in head or "stopped" in head \
                and "objective" not in head:
            return None
        out = [cands[int(p[1][1:])] for p in (l.split() for l in lines[1:])
               if len(p) >= 3 and p[1].startswith("x") and float(p[2]) > 0.5]
    return sorted(out) if len(out) == count else None


def free_rows(points, first, last, avoid):
    """The rows on points that the ascending order and the row text allow."""
    return [r for r in itertools.combinations(sorted(points), 4)
            if first < r < last and max(r) >= 10 and r not in avoid]


def pairs(points):
    return set(itertools.combinations(sorted(points), 2))


def build_ilp(n, secs, seed):
    f = place.g23_high_forms()[n]
    given = place.g23_given()
    (g1, c1), (g2, c2) = f["groups"]
    avoid = set(given[36]) if n == 35 else set()
    first, last = f["first"], f["last"]
    if n == 31:
        a20, other = given["A20"], g2
        cands = free_rows(other, first, last, avoid)
        need = pairs(other) - pairs(f["across"][0])
        b30 = [r for r in given[30] if set(r) <= set(other)]
        b32 = [r for r in given[32] if set(r) <= set(other)]
        got = ilp(cands, f["count"] - 21, need, bands=[(b30, 8, 8), (b32, 8, 8)], secs=secs, seed=seed)
        return None if got is None else sorted(a20 + f["across"] + got)
    if n in (34, 35):
        b20 = given["B20"]
        cands = free_rows(g1, first, last, avoid)
        prev = [r for r in (given[33] if n == 34 else place.read_found(HERE / "found" / "O4N34F0G23V01.txt")[1])
                if set(r) <= set(g1)]
        bands = [(prev, 15 if n == 34 else 12, 15 if n == 34 else 12)]
        bands.append(([first], 1, 1))
        bands.append(([last], 1, 1))
        got = ilp(cands + [first, last], c1, pairs(g1), bands=bands, secs=secs, seed=seed)
        return None if got is None else sorted(b20 + got)
    return None


def groups_of(rows, n):
    """The positions of 1..n split by the pairs the rows hold (two positions
    of one group stand together in some row), smallest position first."""
    cov = {p: {p} for p in range(1, n + 1)}
    for r in rows:
        for p in r:
            cov[p].update(r)
    out, seen = [], set()
    for p in range(1, n + 1):
        if p not in seen:
            g = sorted(q for q in range(1, n + 1) if q in cov[p])
            seen.update(g)
            out.append(g)
    return out


def build37(rng, side=None, tries=200000):
    """The held 37-number table (two groups, 21 and 16 positions) in the
    stated form: a row of the 21-position group with a position whose pairs
    in it other rows hold loses that position and takes one of the other
    group, becoming the across row; then both groups are renamed onto the
    stated sides until the quoted first and last rows and the order hold."""
    f = place.g23_high_forms()[37]
    given = place.g23_given()
    avoid = set(given[36]) | set(given[38])
    (s1, _), (s2, _) = f["groups"]
    held = place.read_found(HERE / "found" / "O4N37F0G23V01.txt")[1]
    gs = sorted(groups_of(held, 37), key=len, reverse=True)
    # two groups of 21 and 16 positions, or a table held in its form (sides)
    big, small = gs[:2] if [len(g) for g in gs] == [21, 16] else (s1, s2)
    r1 = [r for r in held if set(r) <= set(big)]
    r2 = [r for r in held if set(r) <= set(small)]
    if len(r2) != 20:
        return None
    cnt = place._pairs(r1)
    spare = [(r, d) for r in r1 for d in r if all(cnt[tuple(sorted((d, x)))] > 1 for x in r if x != d)]
    if side:
        # 36 rows on 1..21 and a row of three of them with 22 (the across row)
        rows = place.read_found(Path(side))[1]
        big = list(range(1, 22))
        r1 = [r for r in rows if 22 not in r]
        spare = [(r, 22) for r in rows if 22 in r]
        r1 += [r for r, _ in spare]
        if len(r1) != 37 or len(spare) != 1:
            return None
    if not spare or len(r1) != 37:
        return None
    across = f["across"][0]
    first, last = f["first"], f["last"]
    a_in = [p for p in across if p in s1]  # 2, 9, 19
    a_out = [p for p in across if p in s2][0]  # 14
    hit = [p for p in first if p in last][0]
    for _ in range(tries):
        row, d = rng.choice(spare)
        tri = [x for x in row if x != d]
        rest = [r for r in r1 if r != row]
        fl = [(a, b) for a in rng.sample(rest, min(len(rest), 12)) for b in rest
              if len(set(a) & set(b)) == 1 and len(set(a) & set(tri)) == 1 and not set(b) & set(tri)]
        if not fl:
            continue
        a, b = rng.choice(fl)
        perm = {}
        x = (set(a) & set(b)).pop()
        perm[x] = hit
        t = (set(a) & set(tri)).pop()
        perm[t] = [p for p in first if p in a_in][0]
        others = [p for p in a_in if p != perm[t]]
        rng.shuffle(others)
        perm.update(zip([q for q in tri if q != t], others))
        fa = [p for p in first if p not in perm.values()]
        rng.shuffle(fa)
        perm.update(zip([q for q in a if q not in perm], fa))
        lb = [p for p in last if p not in perm.values()]
        rng.shuffle(lb)
        perm.update(zip([q for q in b if q not in perm], lb))
        if len(set(perm.values())) != len(perm):
            continue
        free_src = [q for q in big if q not in perm]
        free_dst = [p for p in s1 if p not in perm.values()]
        rng.shuffle(free_dst)
        perm.update(zip(free_src, free_dst))
        rows1 = sorted(tuple(sorted(perm[q] for q in r)) for r in rest)
        if rows1[0] != first or rows1[-1] != last or any(r in avoid or max(r) < 10 for r in rows1):
            continue
        # the other side: its position in the across row becomes 14, the rest at random
        for _ in range(200):
            src = list(small)
            rng.shuffle(src)
            dst = [a_out] + [p for p in s2 if p != a_out]
            perm2 = dict(zip(src, dst))
            rows2 = sorted(tuple(sorted(perm2[q] for q in r)) for r in r2)
            if first < rows2[0] and rows2[-1] < last and not any(r in avoid or max(r) < 10 for r in rows2):
                rows = sorted(rows1 + rows2 + [across])
                if not place.g23_high_faults(rows, 37):
                    return rows
    return None


def upper_run(n):
    """The 63 rows of the 51-number table's upper run raised to n positions."""
    rows = place.read_found(HERE / "found" / "O4N51F0G23V01.txt")[1]
    return [tuple(p + n - 51 for p in r) for r in rows if min(r) >= 24]


def build_low(n, prev_low, rng, tries=20000):
    """The held lower run of n renamed onto 1..n-28 in the stated form."""
    f = place.g23_high_forms()[n]
    held = place.read_found(HERE / "found" / ("O4N%02dF0G23V01.txt" % n))[1]
    size = n - 28
    # The held table's lower run: the group that is not the 28 positions of
    # 63 rows (its rows hold no position of that group).
    cov = {}
    for r in held:
        for p in r:
            cov.setdefault(p, set()).update(r)
    low_pts = None
    for p in range(1, n + 1):
        grp = {p} | {q for q in range(1, n + 1) if q in cov[p]}
        if len(grp) == size:
            low_pts = sorted(grp)
            break
    low = [r for r in held if set(r) <= set(low_pts)]
    if low_pts is None or len(low) != f["groups"][0][1]:
        return None
    share = place.G23_HIGH_SHARED[n]
    use = {p: sum(1 for r in low if p in r) for p in low_pts}
    base = min(use.values())
    deg = place.G23_HIGH_DEGREES.get(n, {})

    def want(y):
        return deg.get(y, base)

    short = sorted(place.G23_HIGH_SHORT.get(n, ()))
    prev_set = set(prev_low)
    first = f["first"]
    for _ in range(tries):
        # The quoted first row, the stated rows all below 10 and the shared
        # rows come from rows of the held lower run; the rest is drawn at random.
        srcs = rng.sample(low, 1 + len(short) + share)
        dsts = [first] + short + rng.sample([r for r in prev_low if r != first and max(r) >= 10], share)
        perm = {}
        ok = True
        for src, dst in zip(srcs, dsts):
            d = [y for y in dst if y not in perm.values()]
            left = [x for x in src if x not in perm]
            if any(perm[x] not in dst for x in src if x in perm) or len(left) != len(d):
                ok = False
                break
            rng.shuffle(d)
            d.sort(key=lambda y: -want(y))
            left.sort(key=lambda x: (-use[x], rng.random()))
            perm.update(zip(left, d))
        if not ok:
            continue
        rest_src = [x for x in low_pts if x not in perm]
        rest_dst = [y for y in range(1, size + 1) if y not in perm.values()]
        rng.shuffle(rest_dst)
        rest_dst.sort(key=lambda y: -want(y))
        rest_src.sort(key=lambda x: (-use[x], rng.random()))
        perm.update(zip(rest_src, rest_dst))
        if any(use[x] != want(perm[x]) for x in low_pts):
            continue
        rows = sorted(tuple(sorted(perm[x] for x in r)) for r in low)
        if rows[0] != first or len(set(rows) & prev_set) != share:
            continue
        if sorted(r for r in rows if max(r) < 10) != short:
            continue
        return rows
    return None


def write(key, n, rows, how):
    tmp = Path(tempfile.mkdtemp()) / (key + ".txt")
    head = ["# key " + key, "# n %d w 4 k 2 m 3 f 0" % n, "# count %d" % len(rows),
            "# method stated form (g23_high.py): %s" % how]
    tmp.write_text("\n".join(head + [" ".join("%02d" % p for p in r) for r in rows]) + "\n")
    r = subprocess.run([sys.executable, str(HERE / "adopt.py"), key, str(tmp)], capture_output=True, text=True)
    print((r.stdout + r.stderr).strip())
    return r.returncode == 0


def check(key, rows):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as t:
        t.write("\n".join(" ".join("%02d" % p for p in r) for r in rows) + "\n")
    ok = subprocess.run([str(HERE / "covering"), "verify", "--key", key, t.name],
                        capture_output=True).returncode == 0
    os.unlink(t.name)
    return ok


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="")
    ap.add_argument("--secs", type=int, default=600)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--side37", help="36 rows on 1..21 and one row of three of them with 22 (covering tabu"
                    " --key O4N22F0G23V01 --count 37 --groups 1-21,22-22 --forced a row with 22)")
    ap.add_argument("--write", action="store_true")
    args = ap.parse_args()
    prev_low = [r for r in place.read_found(HERE / "found" / "O4N51F0G23V01.txt")[1] if max(r) <= 23]
    for n in (31, 34, 35, 37, 52, 53, 54, 55):
        key = "O4N%02dF0G23V01" % n
        if args.only and not re.search(args.only, key):
            if n >= 52:  # the table held is the one the next is renamed against
                prev_low = [r for r in place.read_found(HERE / "found" / (key + ".txt"))[1] if max(r) <= n - 28]
            continue
        if n >= 52:
            low = build_low(n, prev_low, random.Random(args.seed))
            if low is None:
                print("%s: no renaming of the lower run found" % key)
                break
            prev_low = low
        if n >= 52:
            rows = sorted(low + upper_run(n))
            how = "upper run of 51 raised by %d, lower run of the held table renamed (seed %d)" % (n - 51, args.seed)
        else:
            if n == 37:
                rows = build37(random.Random(args.seed), args.side37)
                how = ("the held table's 16-position group and %s, both renamed onto the sides (seed %d)"
                       % ("the 36 rows and across row of a table of 22 positions (" + next(
                           (l[9:] for l in Path(args.side37).read_text().splitlines() if l.startswith("# method ")),
                           "") + ", forced row 1 2 3 22)" if args.side37 else
                          "its 21-position group less a position of a row whose pairs other rows hold",
                          args.seed))
            else:
                rows = build_ilp(n, args.secs, args.seed)
                how = "integer program over the free rows (CBC, seed %d)" % args.seed
        if rows is None:
            print("%s: no table of the stated form found" % key)
            continue
        bad = place.g23_high_faults(rows, n)
        if bad or not check(key, rows):
            print("%s: %d faults against the stated form%s" % (key, bad, "" if bad else ", fails the verifier"))
            continue
        if args.write:
            write(key, n, rows, how)
        else:
            print("%s: %d rows of the stated form" % (key, len(rows)))


if __name__ == "__main__":
    main()
