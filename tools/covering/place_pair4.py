#!/usr/bin/env python3
"""Renames the pair tables of rows of four of 38, 39 and 41 numbers into their
stated form and order (a renaming keeps the guarantee).

  place_pair4.py [--only REGEX] [--restarts 400] [--seed 1] [--write]

What the table of members states and a renaming can give (place.PAIR4_FORMS):
the positions standing in one row more than the others, the positions twice
in the rows through the last position, the pair in three rows (39), the rows
all below 10 (seven characters), the first and last row, and the ascending
order, position by position as numbers, with the last row last: no row may
stand above it. The positions those statements name are given first (the
position taken for N, its two twice-held positions, the positions in one row
more, the rows taken for the first and last row and for "1 5 6 7"), then the
other positions are swapped while the rows above the last row and the rows
all below 10 that are not stated grow no fewer. The result is checked by
place.faults and the verifier before it replaces the found/ file.
"""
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
    return table


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="")
    ap.add_argument("--restarts", type=int, default=4000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--write", action="store_true")
    args = ap.parse_args()
    for n in sorted(place.PAIR4_FORMS):
        key = "O4N%02dF0G22V01" % n
        if args.only and not re.search(args.only, key):
            continue
        path = HERE / "found" / (key + ".txt")
        head, rows = place.read_found(path)
        rng = random.Random(args.seed)
        table = None
        for i in range(args.restarts):
            table = attempt(rows, n, rng)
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
        tmp = path.with_suffix(".place.tmp")
        tmp.write_text("\n".join(new_head + [" ".join("%02d" % x for x in r) for r in table]) + "\n")
        if not place.verify(key, tmp):
            print("%s: renamed table FAILS the verifier" % key)
            tmp.unlink()
            continue
        if args.write:
            tmp.replace(path)
            print("%s: placed after %d restarts" % (key, i + 1))
        else:
            tmp.unlink()
            print("%s: can be placed (%d restarts)" % (key, i + 1))


if __name__ == "__main__":
    main()
