#!/usr/bin/env python3
"""Renames the pair tables of rows of four of 38, 39, 41, 43 and 55 numbers into
their stated form and order (a renaming keeps the guarantee).

  place_pair4.py [--only REGEX] [--restarts 400] [--seed 1] [--write]

What the table of members states and a renaming can give (place.PAIR4_FORMS):
the positions standing in one row more than the others, the positions twice
in the rows through the last position, the pair in three rows, the rows
all below 10 (seven characters), the first and last row, and the ascending
order, position by position as numbers, with the last row last: no row may
stand above it. The positions those statements name are given first (the
position taken for N, its two twice-held positions, the positions in one row
more, the rows taken for the first and last row and for "1 5 6 7"), then the
other positions are swapped while the rows above the last row and the rows
all below 10 that are not stated grow no fewer. The result is checked by
place.faults and the verifier before it replaces the found/ file. The
43-number table (attempt43) is renamed onto its stated rows: the pair in
four rows, the seven rows of consecutive positions, the row shared with 42.
The 55-number table (attempt55) is renamed onto its seventeen named rows
(place.N55_ROWS): rows of the table meeting one another as the named rows
do are looked for row by row, the four rows through its pair in four rows
first and a row meeting none of the others next (every other pair lies in
one row, so a row with two positions placed is fixed); the positions no named row holds then take the labels left, the
first two rows the only ones all below 10 and the last row last.
"""
import itertools
import argparse
import random
import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import place  # noqa: E402

LAST = {38: (23, 26, 27, 31), 39: (30, 31, 34, 35), 41: (30, 32, 35, 37)}


def twice_through(rows, v):
    c = {}
    for r in rows:
        if v in r:
            for p in r:
                if p != v:
                    c[p] = c.get(p, 0) + 1
    return {p for p, k in c.items() if k == 2}


def attempt(rows, n, rng):
    form = place.PAIR4_FORMS[n]
    last = LAST[n]
    use = {p: 0 for p in range(1, n + 1)}
    for r in rows:
        for p in r:
            use[p] += 1
    low = min(use.values())
    more = [p for p in use if use[p] > low]
    if len(more) != len(form["more"]):
        return None
    lab = {}  # old position -> new label

    def give(p, label):
        if p in lab:
            return lab[p] == label
        if label in lab.values():
            return False
        lab[p] = label
        return True

    # The position taken for n: in one row more exactly when n is so stated.
    vs = [p for p in use if (p in more) == (n in form["more"]) and len(twice_through(rows, p)) == len(form["twice"])]
    if not vs:
        return None
    v = rng.choice(vs)
    give(v, n)
    for p, label in zip(sorted(twice_through(rows, v)), rng.sample(sorted(form["twice"]), len(form["twice"]))):
        if (p in more) != (label in form["more"]) or not give(p, label):
            return None
    if form["three"]:
        (a, b), = form["three"]
        threes = [pq for pq, c in place._pairs(rows).items() if c == 3]
        if len(threes) != 1:
            return None
        x, y = threes[0] if rng.random() < 0.5 else threes[0][::-1]
        if not (give(x, a) and give(y, b)):
            return None
    left_more = [p for p in more if p not in lab]
    left_labels = [q for q in sorted(form["more"]) if q not in lab.values()]
    rng.shuffle(left_labels)
    for p, q in zip(left_more, left_labels):
        if not give(p, q):
            return None
    # The stated rows all below 10: rows of the table, meeting as they do.
    for want in sorted(form["short"]):
        ok = False
        for r in rng.sample(rows, len(rows)):
            trial = dict(lab)
            labels = list(want)
            free = [p for p in r if p not in trial]
            fixed = {trial[p] for p in r if p in trial}
            if not fixed <= set(labels):
                continue
            rest = [q for q in labels if q not in fixed]
            if len(rest) != len(free) or any(q in trial.values() for q in rest):
                continue
            rng.shuffle(rest)
            if any((p in more) != (q in form["more"]) for p, q in zip(free, rest)):
                continue
            trial.update(zip(free, rest))
            lab = trial
            ok = True
            break
        if not ok:
            return None
    # The last row.
    ok = False
    for r in rng.sample(rows, len(rows)):
        fixed = {lab[p] for p in r if p in lab}
        if not fixed <= set(last):
            continue
        free = [p for p in r if p not in lab]
        rest = [q for q in last if q not in fixed and q not in lab.values()]
        if len(rest) != len(free):
            continue
        rng.shuffle(rest)
        if any((p in more) != (q in form["more"]) for p, q in zip(free, rest)):
            continue
        lab.update(zip(free, rest))
        ok = True
        break
    if not ok:
        return None
    fixed_positions = set(lab)
    free_pos = [p for p in range(1, n + 1) if p not in lab]
    free_lab = [q for q in range(1, n + 1) if q not in lab.values()]
    rng.shuffle(free_lab)
    lab.update(zip(free_pos, free_lab))

    def cost():
        t = [tuple(sorted(lab[p] for p in r)) for r in rows]
        return sum(1 for r in t if r > last) + len({r for r in t if max(r) < 10} ^ form["short"])

    c = cost()
    for _ in range(6000):
        if c == 0:
            break
        a, b = rng.sample(free_pos, 2)
        lab[a], lab[b] = lab[b], lab[a]
        c2 = cost()
        if c2 <= c:
            c = c2
        else:
            lab[a], lab[b] = lab[b], lab[a]
    if c:
        return None
    assert fixed_positions | set(free_pos) == set(range(1, n + 1))
    table = sorted(tuple(sorted(lab[p] for p in r)) for r in rows)
    if table[0] != (1, 2, 3, 4) or table[-1] != last:
        return None
    if place.faults(table, place.ORDERS.get("O4N%02dF0G22V01" % n), None, "O4N%02dF0G22V01" % n):
        return None
    if n == 38 and set(table) & set(place._pair_table_rows(37) or ()):
        return None  # the tables of 37 and 38 share no row
    return table


def attempt43(rows, rng):
    """The 43-number form (place.N43_ROWS): the two positions in fifteen rows
    become 42 and 43, the matching of their four common rows 34-35 to 40-41,
    a row of one of those and three others becomes 5 19 27 35, and seven
    disjoint rows away from them 1-4 to 25-28, three of them through 5, 19
    and 27."""
    n = 43
    use = {p: 0 for p in range(1, n + 1)}
    for r in rows:
        for p in r:
            use[p] += 1
    p, q = [x for x in use if use[x] == 15]
    pq = [r for r in rows if p in r and q in r]
    pairs = [tuple(x for x in r if x not in (p, q)) for r in pq]
    a_pts = {x for pr in pairs for x in pr}
    b_pts = set(use) - a_pts - {p, q}
    inside = [r for r in rows if set(r) <= b_pts]
    crossing = [r for r in rows if p not in r and q not in r and len(set(r) & a_pts) == 1]
    s = rng.choice(crossing)
    a_star = next(x for x in s if x in a_pts)
    s_b = [x for x in s if x != a_star]
    rng.shuffle(s_b)
    chosen, used = [], set()
    for x in s_b:
        cands = [r for r in inside if x in r and not (set(r) & used)]
        if not cands:
            return None
        r = rng.choice(cands)
        chosen.append(r)
        used |= set(r)
    extra = []
    for r in rng.sample(inside, len(inside)):
        if len(extra) == 4:
            break
        if not (set(r) & used):
            extra.append(r)
            used |= set(r)
    if len(extra) < 4:
        return None
    lab = {}
    a, b = (p, q) if rng.random() < 0.5 else (q, p)
    lab[a], lab[b] = 42, 43
    first = next(pr for pr in pairs if a_star in pr)
    lab[a_star] = 35
    lab[next(x for x in first if x != a_star)] = 34
    others = [pr for pr in pairs if pr != first]
    rng.shuffle(others)
    for pr, lo in zip(others, (36, 38, 40)):
        x, y = pr if rng.random() < 0.5 else pr[::-1]
        lab[x], lab[y] = lo, lo + 1
    for r, x, lo, at in zip(chosen, s_b, (5, 17, 25), (5, 19, 27)):
        lab[x] = at
        rest = [y for y in r if y != x]
        rest_labels = [z for z in range(lo, lo + 4) if z != at]
        rng.shuffle(rest_labels)
        lab.update(zip(rest, rest_labels))
    starts = [1, 9, 13, 21]
    rng.shuffle(starts)
    for r, lo in zip(extra, starts):
        labels = list(range(lo, lo + 4))
        rng.shuffle(labels)
        lab.update(zip(r, labels))
    left = [x for x in b_pts if x not in lab]
    labels = list(range(29, 34))
    rng.shuffle(labels)
    lab.update(zip(left, labels))
    assert sorted(lab.values()) == list(range(1, n + 1))
    table = sorted(tuple(sorted(lab[x] for x in r)) for r in rows)
    if place.faults(table, place.ORDERS.get("O4N43F0G22V01"), None, "O4N43F0G22V01"):
        return None
    return table


def attempt55(rows, rng):
    """The 55-number form: an image in the table of each named row, found
    row by row (rows tried in a random order), the positions of the image
    taking the named row's labels; then the positions left take the labels
    left, in a random order, until place.n55_faults finds nothing."""
    named = list(place.N55_ROWS)
    through = [r for r in named if 53 in r and 54 in r]
    # A named row sharing no label with the others is placed early, while
    # many positions are still free: last, few rows of the table would fit it.
    alone = [r for r in named if not any(set(r) & set(o) for o in named if o != r)]
    order = through + alone
    rest = [r for r in named if r not in order]
    seen = {x for r in order for x in r}
    while rest:
        rest.sort(key=lambda r: -len(set(r) & seen))
        order.append(rest.pop(0))
        seen |= set(order[-1])
    sets = [set(r) for r in rows]
    by_pos = {}
    for i, r in enumerate(rows):
        for x in r:
            by_pos.setdefault(x, []).append(i)
    img = {}  # named label -> position of the table
    used = set()

    def walk(k):
        if k == len(order):
            return True
        r = order[k]
        placed = [img[x] for x in r if x in img]
        free = [x for x in r if x not in img]
        cands = list(by_pos[placed[0]]) if placed else list(range(len(rows)))
        rng.shuffle(cands)
        taken = set(img.values())
        for c in cands:
            if c in used or not set(placed) <= sets[c]:
                continue
            left = [y for y in rows[c] if y not in placed]
            if len(left) != len(free) or any(y in taken for y in left):
                continue
            for perm in itertools.permutations(left):
                img.update(zip(free, perm))
                used.add(c)
                if walk(k + 1):
                    return True
                used.discard(c)
                for x in free:
                    del img[x]
        return False

    if not walk(0):
        return None
    lab = {p: x for x, p in img.items()}
    left = [p for p in range(1, 56) if p not in lab]
    rng.shuffle(left)
    labels = [x for x in range(1, 56) if x not in img]
    # Only the labels below 10 and from 42 up can make a row all below 10 or
    # one above the last row: those are tried in every placing, the others
    # follow in turn.
    edge = [x for x in labels if x < 10 or x >= place.N55_LAST[0]]
    middle = [x for x in labels if x not in edge]

    def fits(r):
        return (r[3] >= 10 or r in place.N55_FIRST) and r <= place.N55_LAST

    for at in itertools.permutations(left, len(edge)):
        lab.update(zip(at, edge))
        lab.update(zip([p for p in left if p not in at], middle))
        table = sorted(tuple(sorted(lab[x] for x in r)) for r in rows)
        if all(fits(r) for r in table):
            if not place.faults(table, place.ORDERS.get("O4N55F0G22V01"), None, "O4N55F0G22V01"):
                return table
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="")
    ap.add_argument("--restarts", type=int, default=4000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--write", action="store_true")
    args = ap.parse_args()
    for n in sorted(place.PAIR4_FORMS) + [43, 55]:
        key = "O4N%02dF0G22V01" % n
        if args.only and not re.search(args.only, key):
            continue
        path = HERE / "found" / (key + ".txt")
        head, rows = place.read_found(path)
        rng = random.Random(args.seed)
        table = None
        for i in range(args.restarts):
            table = {43: attempt43, 55: attempt55}.get(n, lambda r, g: attempt(r, n, g))(rows, rng)
            if table:
                break
        if not table:
            print("%s: no renaming found in %d restarts" % (key, args.restarts))
            continue
        note = "positions renamed (place_pair4.py, seed %d) to the stated form and order" % args.seed
        new_head = []
        for l in head:
            if l.startswith("# quoted rows") or l.startswith("# positions renamed"):
                continue
            if l.startswith("# method "):
                l = re.sub(r", positions renamed.*$", "", l) + ", " + note
            new_head.append(l)
        if not place.write_verified(key, path, new_head, table, ".place.tmp", args.write):
            print("%s: renamed table FAILS the verifier" % key)
            continue
        if args.write:
            print("%s: placed after %d restarts" % (key, i + 1))
        else:
            print("%s: can be placed (%d restarts)" % (key, i + 1))


if __name__ == "__main__":
    main()
