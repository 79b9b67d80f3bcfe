#!/usr/bin/env python3
"""The four if four tables of rows of five for 8 to 15 positions in their
stated form: the quoted rows at their places, the stated order, the blocks
of 9 and 12, and the stated draws (positions per row, sets of four in more
than one row).

  g44_form.py [--only REGEX] [--tries 200] [--seed S] [--write]

9 is built from its blocks (a Fano plane on 2..8, as stated); 11, 13, 14 and
8 are verified tables renamed by a search over the renamings that carry some
of their rows onto the quoted rows (rows meeting one another as the quoted
rows do, then the positions each set of quoted rows leaves alike tried in
every order); 12 is a renamed S(4,5,11) beside twelve and a renamed
C(11,4,3). `place.g44_faults` says what a table misses; every table written
passes `covering verify`.
"""
import argparse
import collections
import itertools
import random
import re
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from place import G44_FORMS, G44_NOT_HELD, g44_fault_list, g44_faults, read_found, write_verified  # noqa: E402


def renamings(rows, quoted, n, limit, rng):
    """Renamings of rows (dicts position -> position) that carry some rows onto
    every quoted row: rows chosen one quoted row at a time with the same
    intersections as the quoted ones, then every assignment inside the sets
    of positions the quoted rows leave alike (up to limit of them)."""
    sets = [frozenset(r) for r in rows]
    qs = [frozenset(q) for q in quoted]
    order = list(range(len(sets)))
    out = []

    def atoms(chosen):
        a = collections.defaultdict(list)
        for p in range(1, n + 1):
            a[tuple(p in s for s in chosen)].append(p)
        return a
    qatoms = atoms(qs)

    def rec(chosen):
        if len(out) >= limit:
            return
        i = len(chosen)
        if i == len(qs):
            src = atoms([sets[c] for c in chosen])
            if {k: len(v) for k, v in src.items()} != {k: len(v) for k, v in qatoms.items()}:
                return
            keys = list(qatoms)
            for _ in range(6):
                perm = {}
                for k in keys:
                    d = qatoms[k][:]
                    rng.shuffle(d)
                    perm.update(zip(src[k], d))
                out.append(perm)
            return
        rng.shuffle(order)
        for c in list(order):
            if c in chosen:
                continue
            if all(len(sets[c] & sets[chosen[j]]) == len(qs[i] & qs[j]) for j in range(i)):
                rec(chosen + [c])
                if len(out) >= limit:
                    return
    rec([])
    return out


def arranged(rows, key):
    """The rows in the table's order: the order of its form, its quoted rows
    at their places."""
    form = G44_FORMS[key]
    rows = sorted(tuple(sorted(r)) for r in rows)
    if form.get("order") == "desc":
        rows.reverse()
    placed = form.get("placed", {})
    if placed:
        rest = [r for r in rows if r not in placed.values()]
        it = iter(rest)
        rows = [placed[i] if i in placed else next(it) for i in range(1, len(rows) + 1)]
    return rows


def rename_search(rows, key, tries, rng):
    form = G44_FORMS[key]
    n = int(key[3:5])
    quoted = form["quoted"]
    for perm in renamings(rows, quoted, n, tries, rng):
        table = arranged([tuple(perm[x] for x in r) for r in rows], key)
        if not g44_faults(table, key):
            return table
    return None


def fano9():
    """9 from its blocks: the seven lines of a Fano plane on 2..8 ("1 2 3 4 9"
    to "1 4 6 7 9" ascending), the 4-covering of 2..8 by the complements of
    the pairs inside the parts of a 3 + 4 split, and the pairs of rows of the
    lines' complements, the last line's first."""
    lines = [(2, 3, 4), (2, 5, 6), (2, 7, 8), (3, 5, 7), (3, 6, 8), (4, 5, 8), (4, 6, 7)]
    pts = set(range(2, 9))
    for a in itertools.combinations(sorted(pts), 3):
        b = tuple(sorted(pts - set(a)))
        if not ({6, 7} <= set(a) or {6, 7} <= set(b)):
            continue
        first = [tuple(sorted(pts - set(p))) for part in (a, b) for p in itertools.combinations(part, 2)]
        first.sort(key=lambda r: r != (2, 3, 4, 5, 8))
        mid = [tuple(sorted((1, 9) + l)) for l in lines]
        last = []
        for l in reversed(lines):
            c = tuple(sorted(pts - set(l)))
            last += [(1,) + c, c + (9,)]
        table = first + mid + last
        if not g44_faults(table, "O5N09F0G44V01"):
            return table
    return None


def build12(rng, tries):
    """12: the 11-number table renamed so that it holds "2 3 4 5 6" and
    "1 2 3 5 7" and shares 12 rows with itself unrenamed (rows 1 to 66, the
    quoted ones first and last), then twelve with the rows of four of a
    C(11,4,3) of 47 rows renamed to hold "2 3 5 6" and "6 8 9 11" (rows 67
    to 113, the quoted ones first and last)."""
    key = "O5N12F0G44V01"
    _, t11 = read_found(HERE / "found" / "O5N11F0G44V01.txt")
    _, c11 = read_found(HERE / "found" / "O4N11F0G33V01.txt")
    have11 = set(t11)
    steiner = None
    for perm in renamings(t11, [(2, 3, 4, 5, 6), (1, 2, 3, 5, 7)], 11, tries, rng):
        rows = {tuple(sorted(perm[x] for x in r)) for r in t11}
        if len(rows & have11) == 12:
            steiner = rows
            break
    if steiner is None:
        return None
    for perm in renamings(c11, [(2, 3, 5, 6), (6, 8, 9, 11)], 11, tries, rng):
        quads = {tuple(sorted(perm[x] for x in r)) for r in c11}
        first = [(2, 3, 4, 5, 6)] + sorted(steiner - {(2, 3, 4, 5, 6), (1, 2, 3, 5, 7)}) + [(1, 2, 3, 5, 7)]
        second = [(2, 3, 5, 6, 12)] + sorted(q + (12,) for q in quads - {(2, 3, 5, 6), (6, 8, 9, 11)}) + \
            [(6, 8, 9, 11, 12)]
        table = first + second
        if not g44_faults(table, key):
            return table
    return None


def place13(rows):
    """13 descending: its first three rows lie in 7..13 (row 1 the only row in
    8..13, rows 2 and 3 the rows through 7 there), its last three begin
    "1 2 3" (1 2 3 4 only in the last). Every choice of the six-position set
    holding one row, the seventh position and the rows of 1..6 that fit is
    tried; the first renaming that holds the form is returned."""
    sets = [frozenset(r) for r in rows]
    P = set(range(1, 14))
    for X in itertools.combinations(range(1, 14), 6):
        Xs = frozenset(X)
        inside = [r for r in sets if r <= Xs]
        if len(inside) != 1: continue
        R1 = inside[0]; ten = next(iter(Xs - R1))
        for p in P - Xs:
            ins = [r for r in sets if r <= Xs | {p} and p in r]
            if len(ins) not in (2, 3): continue
            for R2, R3 in itertools.permutations(ins, 2):
                # R2 = {7,10,11,12,13}, R3 = {7,8,9,10,12}
                if ten not in R2 or ten not in R3: continue
                if len(R2 & R3) != 3 or len(R1 & R2) != 3 or len(R1 & R3) != 3: continue
                twelve = (R1 & R2 & R3)
                if len(twelve) != 1: continue
                tw = next(iter(twelve))
                e1113 = (R1 & R2) - twelve; e89 = (R1 & R3) - twelve
                Y = P - Xs - {p}
                for L2 in [r for r in sets if r <= Y]:
                    four = next(iter(Y - L2))
                    for L3 in [r for r in sets if p in r and four in r and len(r & L2) == 3]:
                        one23 = L3 & L2
                        for five in L2 - one23:
                          six = next(iter(L2 - one23 - {five}))
                          for eight in e89:
                            L1 = one23 | {five, eight}
                            if L1 not in sets: continue
                            nine = next(iter(e89 - {eight}))
                            for o in itertools.permutations(sorted(one23)):
                                for e in itertools.permutations(sorted(e1113)):
                                    perm = {o[0]: 1, o[1]: 2, o[2]: 3, four: 4, five: 5, six: 6, p: 7, eight: 8, nine: 9,
                                            ten: 10, e[0]: 11, tw: 12, e[1]: 13}
                                    if len(perm) != 13: continue
                                    t = sorted((tuple(sorted(perm[x] for x in r)) for r in rows), reverse=True)
                                    f = g44_fault_list(t, "O5N13F0G44V01")
                                    if not [x for x in f if x not in G44_NOT_HELD.get("O5N13F0G44V01", ())]:
                                        return t
    return None


def place14(rows):
    """14 ascending: the five positions 10..14 hold no row, 9 with them only
    the last row (and "9 10111213"), 1..9 the stated 15 rows; "1 2 3 4 7" is
    the one row holding 1 to 4 and meets "1 2 6 7 9" and "5 6 7 8 9" as
    they meet. Every such choice is tried; the first renaming that holds the
    form is returned."""
    sets = [frozenset(r) for r in rows]
    P = frozenset(range(1, 15))
    for Z in itertools.combinations(range(1, 15), 5):
        Zs = frozenset(Z)
        if Zs in sets: continue
        W = P - Zs
        if sum(1 for r in sets if r <= W) != 15: continue
        for p in W:
            ins = [r for r in sets if r <= Zs | {p}]
            if not 1 <= len(ins) <= 2: continue
            for last in ins:
                thirteen = next(iter(Zs - last))
                if len(ins) == 2 and thirteen not in (ins[0] ^ ins[1]): continue
                Wp = W - {p}
                for A in [r for r in sets if r <= Wp]:
                    for q1 in [r for r in sets if p in r and r <= W and len(r & A) == 3]:
                        for q2 in [r for r in sets if p in r and r <= W and len(r & A) == 1 and len(r & q1) == 3]:
                            seven = A & q1 & q2
                            if len(seven) != 1: continue
                            s7 = next(iter(seven))
                            if sum(1 for r in sets if (A - seven) <= r) != 1: continue
                            one2 = (A & q1) - seven; three4 = A - q1 - q2
                            if len(three4) != 2: continue
                            six = (q1 & q2) - seven - {p}
                            if len(six) != 1: continue
                            s6 = next(iter(six))
                            five8 = q2 - {s6, s7, p}
                            for a in itertools.permutations(sorted(one2)):
                                for b in itertools.permutations(sorted(three4)):
                                    for c in itertools.permutations(sorted(five8)):
                                        for d in (list(itertools.permutations(sorted(last - {p}))) if len(ins) == 2 else [tuple(sorted(last - {p}))]):
                                            perm = {a[0]: 1, a[1]: 2, b[0]: 3, b[1]: 4, c[0]: 5, s6: 6, s7: 7, c[1]: 8, p: 9,
                                                    d[0]: 10, d[1]: 11, d[2]: 12, d[3]: 14, thirteen: 13}
                                            if len(perm) != 14: continue
                                            t = sorted(tuple(sorted(perm[x] for x in r)) for r in rows)
                                            f = [x for x in g44_fault_list(t, "O5N14F0G44V01") if x not in G44_NOT_HELD.get("O5N14F0G44V01", ())]
                                            if not f:
                                                return t
    return None


def write(key, table, method, out):
    head = ["# key " + key, "# n %d w 5 k 4 m 4 f 0" % int(key[3:5]), "# count %d" % len(table),
            "# method " + method, "# stated %d meets-stated-count yes" % G44_FORMS[key]["count"],
            "# family orthogonal-five-number-tables-four-of-four keys " + key,
            "# verified: every draw of m positions meets some row in k (exhaustive check)"]
    if not write_verified(key, out, head, table, ".g44.tmp"):
        print("%s: FAILS the verifier" % key)
        return False
    return True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="")
    ap.add_argument("--tries", type=int, default=2000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--from", dest="src", default="", help="a verified table to rename instead of the held one")
    ap.add_argument("--write", action="store_true")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    for key in sorted(G44_FORMS):
        if args.only and not re.search(args.only, key):
            continue
        path = HERE / "found" / (key + ".txt")
        if key == "O5N09F0G44V01":
            table, method = fano9(), "built from its blocks (Fano plane on 2 to 8)"
        elif key == "O5N12F0G44V01":
            table = build12(rng, args.tries)
            method = ("the 11-number S(4,5,11) renamed to share 12 rows with itself, and twelve with the "
                      "47-row C(11,4,3) renamed (g44_form.py seed %d)" % args.seed)
        else:
            src = Path(args.src) if args.src else path
            head, rows = read_found(src)
            if not g44_faults(rows, key):
                print("%s: holds its form" % key)
                continue
            table = {"O5N13F0G44V01": place13, "O5N14F0G44V01": place14}.get(
                key, lambda r: rename_search(r, key, args.tries, rng))(rows)
            old = next((l[len("# method "):] for l in head if l.startswith("# method ")), "")
            old = re.sub(r", positions renamed.*$", "", old)
            method = old + ", positions renamed (g44_form.py seed %d) into the stated form" % args.seed
        if table is None:
            print("%s: no renaming found" % key)
            continue
        if args.write and write(key, table, method, path):
            print("%s: written (%d rows)" % (key, len(table)))
        elif not args.write:
            print("%s: can be placed (%d rows)" % (key, len(table)))


if __name__ == "__main__":
    main()
