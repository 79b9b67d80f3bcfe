#!/usr/bin/env python3
"""Bring the quoted rows and the stated row order into a verified table by
renaming its positions (a renaming keeps every guarantee).

  place.py [--tries 4000] [--only REGEX] [--write]

For each table procedure still open (tools/catalogue, after the supplied
tables are applied) whose found/ table misses a quoted row or an order, it
looks for rows of the table that meet one another as the quoted rows do
(the same sizes of every intersection), maps them onto the quoted rows, and
places the other positions by random tries and swaps until the stated order
holds over the rows it covers. The result is checked by the exact verifier
before it replaces the found/ file; the method line records the renaming.
"""
import argparse
import collections
import functools
import itertools
import os
import random
import re
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "catalogue"))
EXE = HERE / "covering"

# Orders the table definitions give: kind and the rows (1-based, inclusive, 0 =
# last) over which it holds. "asc" is position by position, "desc" its
# reverse, "colex" largest position first.
ORDERS = {
    "O3N30F0G22V01": ("desc", 1, 0),
    "O4N18F0G33V01": ("asc", 1, 0),
    "O4N22F0G22V01": ("asc", 1, 0),  # raised by 16 and 18, it ends the 38- and 40-number 2 if 3 tables
    "O4N23F0G35V01": ("asc", 1, 0),
    "O4N26F0G35V01": ("asc", 1, 0),
    "O4N32F0G35V01": ("asc", 1, 0),
    "O5N12F0G33V01": ("colex", 1, 0),
    "O5N13F0G33V01": ("colex", 1, 0),
    "O5N14F0G33V01": ("colex", 1, 0),
    "O5N18F0G33V01": ("colex", 1, 68),
    "O5N19F0G33V01": ("asc", 1, 0),  # rows 1 to 108 of the 38-number 3 if 5 table
    "O5N22F0G23V01": ("asc", 1, 13),
    "O5N32F0G22V01": ("asc", 1, 0),
    "O5N37F0G22V01": ("asc", 1, 0),
    "O5N54F0G22V01": ("asc", 1, 0),
    "R5N17F0G35V01": ("asc", 1, 0),
    "R5N15F0G35V08": [("desc", 1, 14), ("desc", 15, 41)],
    "O5N13F0G44V01": ("desc", 1, 0),
    "O5N14F0G44V01": ("asc", 1, 0),
    "O5N15F0G44V01": ("asc", 1, 0),
}
for _n in list(range(31, 51)) + [54, 55]:
    ORDERS["R5N%02dF0G25V01" % _n] = ("asc", 1, 0)

# How the unquoted rows are sorted where the order is not one sort.
ARRANGE = {"R5N15F0G35V08": "desc-ones-first"}

# Rows that must lie inside a run of positions: (first row, last row, low, high).
WITHIN = {
    "O5N18F0G33V01": [(1, 68, 1, 17)],
    "R5N54F0G25V01": [(1, 7, 1, 11), (8, 42, 12, 54)],
    "R5N55F0G25V01": [(1, 21, 1, 21), (22, 43, 22, 55)],
    "R5N15F0G35V08": [(15, 42, 2, 15)],  # rows 1 to 14 are those with position 1
}


def _rows_with(table, draw, hits, exact=False):
    d = set(draw)
    return sum(1 for r in table if (len(d & set(r)) == hits if exact else len(d & set(r)) >= hits))


def _wins(table, draw, k=3):
    from math import comb
    d = set(draw)
    return sum(comb(len(d & set(r)), k) for r in table)


def _pairs(table):
    n = max(max(r) for r in table)
    c = {p: 0 for p in itertools.combinations(range(1, n + 1), 2)}
    for r in table:
        for p in itertools.combinations(r, 2):
            c[p] += 1
    return c


def _pair_faults(table, lo, hi, special=None, zero=None):
    """Pairs outside lo..hi rows (special pairs with their own count; with
    zero, exactly that many pairs in no row and the others within lo..hi)."""
    c = _pairs(table)
    bad = 0
    for p, v in c.items():
        if special and p in special:
            bad += v != special[p]
        elif zero is not None and v == 0:
            continue
        else:
            bad += not (lo <= v <= hi)
    if zero is not None:
        bad += abs(sum(1 for v in c.values() if v == 0) - zero)
    return bad


# What the table definitions say of some draws and pairs of a table, as faults.
CHECKS = {
    "R5N15F0G35V01": lambda t: (_rows_with(t, (1, 2, 3, 4, 6), 3) != 1) + (_rows_with(t, (1, 2, 3, 6), 3) != 0)
    + _pair_faults(t, 1, 4, zero=4),
    "R5N17F0G35V01": lambda t: (_rows_with(t, (1, 2, 3, 4, 6), 3) != 1)
    + (_rows_with(t, (1, 2, 3, 4, 6, 7, 8, 11), 4) != 0) + _pair_faults(t, 1, 4, {(1, 2): 1}),
    "R5N18F0G35V01": lambda t: _pair_faults(t, 1, 8),
    "R5N15F0G35V08": lambda t: (_rows_with(t, (1, 2, 3, 6, 8), 3, exact=True) != 8)
    + (_rows_with(t, (1, 2, 3, 6, 8), 4) != 0) + _pair_faults(t, 4, 4),
    "R5N17F0G35V04": lambda t: (_wins(t, (1, 2, 3, 5, 9)) != 4)
    + _pair_faults(t, 3, 6, {(1, 3): 2, (4, 16): 2}),
}
# The rows all below 10 (five characters) of the pair tables of rows of three
# of 37 to 42 positions: these and no other.
SHORT_ROWS = {n: {(1, 2, 3), (1, 4, 5), (1, 6, 7), (1, 8, 9)} for n in range(37, 43)}
SHORT_ROWS[37] |= {(2, 5, 6)}
SHORT_ROWS[40] |= {(2, 4, 8), (2, 5, 9)}
SHORT_ROWS[42] |= {(2, 5, 7)}
for _n in SHORT_ROWS:
    CHECKS["O3N%02dF0G22V01" % _n] = (lambda s: lambda t: len({tuple(r) for r in t if max(r) < 10} ^ s))(SHORT_ROWS[_n])
    ORDERS["O3N%02dF0G22V01" % _n] = ("asc", 1, 0)


# What the pair tables of rows of four of 38, 39 and 41 numbers state and a
# renaming can give: the positions in one row more than the others, the
# positions twice in the rows through the last position, the pairs in three
# rows and the rows all below 10 (seven characters), these and no other.
PAIR4_FORMS = {
    38: dict(more={2, 20}, twice={28, 35}, three={(13, 20)}, short={(1, 2, 3, 4)}),
    39: dict(more={16, 18, 24, 32, 33}, twice={10}, three={(18, 32)}, short={(1, 2, 3, 4), (1, 5, 6, 7)}),
    41: dict(more={6, 12}, twice={7, 8}, three={(2, 35)}, short={(1, 2, 3, 4), (1, 5, 6, 7)}),
}


def pair4_faults(table, n):
    form = PAIR4_FORMS[n]
    bad = 0
    use = {p: 0 for p in range(1, n + 1)}
    for r in table:
        for p in r:
            use[p] += 1
    low = min(use.values())
    bad += len({p for p, u in use.items() if u > low} ^ form["more"])
    through = {}
    for r in table:
        if n in r:
            for p in r:
                if p != n:
                    through[p] = through.get(p, 0) + 1
    bad += len({p for p, c in through.items() if c == 2} ^ form["twice"])
    if form["three"] is not None:
        bad += len({p for p, c in _pairs(table).items() if c == 3} ^ form["three"])
    bad += len({tuple(r) for r in table if max(r) < 10} ^ form["short"])
    return bad


for _n in PAIR4_FORMS:
    CHECKS["O4N%02dF0G22V01" % _n] = (lambda n: lambda t: pair4_faults(t, n))(_n)
    ORDERS["O4N%02dF0G22V01" % _n] = ("asc", 1, 0)


# The pair table of four of 43 numbers: 42-43 in the four rows 34 35 42 43 to
# 40 41 42 43 (the only pair in more than one row), the seven rows of four
# consecutive positions 1-4 to 25-28, the row 5 19 27 35 it shares with the
# 42-number table, and no other row all below 10 (place_pair4.py, N43_ROWS).
N43_ROWS = {(a, a + 1, 42, 43) for a in (34, 36, 38, 40)} | {(a, a + 1, a + 2, a + 3) for a in range(1, 28, 4)} \
    | {(5, 19, 27, 35)}


def n43_faults(table):
    t = {tuple(r) for r in table}
    bad = len(N43_ROWS - t) + len({r for r in t if max(r) < 10} ^ {(1, 2, 3, 4), (5, 6, 7, 8)})
    return bad + sum(1 for pq, c in _pairs(table).items() if c > 1 and pq != (42, 43))


CHECKS["O4N43F0G22V01"] = n43_faults
ORDERS["O4N43F0G22V01"] = ("asc", 1, 0)

# The pair table of four of 55 numbers: its first rows 1 2 3 4 and 1 5 7 8,
# its last row 42 44 48 52, 53-54 in the four rows 1 40 53 54, 2 28 53 54,
# 14 27 53 54 and 15 41 53 54 (the only pair in more than one row), the ten
# rows it shares with the 54-number table, and no other row all below 10
# (place_pair4.py, attempt55).
N55_FIRST = ((1, 2, 3, 4), (1, 5, 7, 8))
N55_LAST = (42, 44, 48, 52)
N55_DOUBLE = ((1, 40), (2, 28), (14, 27), (15, 41))
N55_SHARED = ((1, 25, 36, 47), (4, 17, 30, 43), (7, 20, 33, 46), (8, 21, 34, 47), (8, 23, 38, 40),
              (9, 22, 35, 48), (10, 23, 36, 49), (11, 24, 37, 50), (12, 25, 38, 51), (13, 26, 39, 52))
N55_ROWS = N55_FIRST + (N55_LAST,) + tuple(a + (53, 54) for a in N55_DOUBLE) + N55_SHARED


def n55_faults(table):
    rows = [tuple(r) for r in table]
    t = set(rows)
    bad = len(set(N55_ROWS) - t) + len({r for r in t if max(r) < 10} ^ set(N55_FIRST))
    bad += rows[:2] != list(N55_FIRST) or rows[-1] != N55_LAST
    return bad + sum(1 for pq, c in _pairs(rows).items() if c != (4 if pq == (53, 54) else 1))


CHECKS["O4N55F0G22V01"] = n55_faults
ORDERS["O4N55F0G22V01"] = ("asc", 1, 0)

# The 2 if 3 tables of rows of four for 13 to 28 numbers (g23_form.py):
# groups or sides as the table of members gives them, the rows that recur
# between tables, rows of seven characters only where stated.
G23_SHORT = {13: {(1, 4, 7, 9)}, 21: {(1, 4, 5, 7), (2, 3, 7, 8)}}
G23_SIZES = list(range(13, 19)) + [20, 21, 22] + list(range(24, 29))


def g23_forms():
    """n -> the stated form of the 2 if 3 table of rows of four of n positions."""
    from common import parse, quoted
    text = (HERE.parent / "catalogue" / "texts" /
            "two-if-three-tables-of-four-for-6-to-30-numbers.txt").read_text(encoding="utf-8")

    def positions(s):
        out = []
        for part in s.split(","):
            a, _, b = part.strip().partition("\u2013")
            out += list(range(int(a), int(b or a) + 1))
        return out

    def rows_after(needle, upto=None):
        line = next(l for l in text.splitlines() if needle in l)
        line = line.split(needle, 1)[1]
        if upto:
            line = line.split(upto)[0]
        return [tuple(parse(q)) for q in quoted(line)]

    grp13 = rows_after("has the same 13 rows in every table from 23 to 29 numbers:")
    nine = rows_after("has the same nine rows in the tables for 22 and 23 numbers:", ";")
    three = rows_after("has the same three rows,", "in the tables")
    add27 = rows_after("All 26 rows of the table for 26 numbers stand in the table for 27 numbers, which adds", "All 33")
    six13 = rows_after("of the table for 13 numbers renumbered 1 to 6 in ascending order, its rows", "are the rows")
    assert (len(grp13), len(nine), len(three), len(add27), len(six13)) == (13, 9, 3, 5, 3)
    forms = {}
    for m in re.finditer(r"\| `FillTableO4N(\d\d)F0G23V01` \|[^|]*\| \d+ \| (\d+) \| ([^|]*) \| ([^|]*) \|", text):
        n, count, make, ends = int(m.group(1)), int(m.group(2)), m.group(3), m.group(4)
        if n not in G23_SIZES:
            continue
        first, last = (tuple(parse(q)) for q in quoted(ends))
        f = dict(count=count, first=first, last=last, across=[], positions=list(range(1, n + 1)))
        g = re.match(r"two groups: (.*) \((\d+) rows\) and (.*) \((\d+) rows\)$", make)
        if g:
            f["sides"] = False
            f["groups"] = [(positions(g.group(1)), int(g.group(2))), (positions(g.group(3)), int(g.group(4)))]
        else:
            s = re.match(r"one group; sides (.*) and (.*); across the sides (.*)$", make)
            f["sides"] = True
            f["groups"] = [(positions(s.group(1)), None), (positions(s.group(2)), None)]
            f["across"] = [tuple(parse(q)) for q in quoted(s.group(3))]
        forced = []
        if 23 <= n <= 29:
            forced += grp13
        if n == 22:
            forced += nine
        if n == 20:
            forced += nine[:8]
        if n in (14, 15):
            forced += three
        if n == 13:
            forced += six13
        if n == 27:
            forced += add27
        forced += sorted(G23_SHORT.get(n, ()))
        f["forced"] = forced
        forms[n] = f
    assert sorted(forms) == G23_SIZES
    return forms


def _pair_table_rows(g):
    """The rows of the pair table of rows of four of g positions, as held."""
    from common import parse
    name = "@ FillTableO4N%02dF0G22V01 " % g
    for path in sorted((HERE.parent / "catalogue" / "data").glob("*.txt")):
        text = path.read_text(encoding="ascii")
        if name in text:
            block = text.split(name, 1)[1].split("\n\n")[0].splitlines()[1:]
            return [tuple(parse(l.strip('"'))) for l in block if l.startswith('"')]
    return None


def _rows_by_group(rows, have, form):
    """The rows inside each stated group (by group index), and how many rows
    stand outside every group without being a stated across row, plus the
    stated across rows the table lacks."""
    inside, bad = {}, 0
    for r in rows:
        home = [i for i, (g, _) in enumerate(form["groups"]) if set(r) <= set(g)]
        if not home:
            bad += r not in form["across"]
        else:
            inside.setdefault(home[0], []).append(r)
    bad += sum(1 for r in form["across"] if r not in have)
    return inside, bad


def g23_faults(table, n):
    """What the 2 if 3 table of n positions misses of its stated form."""
    form = g23_forms()[n]
    rows = [tuple(r) for r in table]
    bad = len(rows) != form["count"] or rows[0] != form["first"] or rows[-1] != form["last"]
    have = set(rows)
    bad += sum(1 for r in form["forced"] if r not in have)
    bad += len({r for r in rows if max(r) < 10} ^ G23_SHORT.get(n, set()))
    inside, misplaced = _rows_by_group(rows, have, form)
    bad += misplaced
    cnt = _pairs(rows) if rows else {}
    for i, (g, count) in enumerate(form["groups"]):
        grows = inside.get(i, [])
        if count is not None:
            bad += len(grows) != count
        bad += sum(1 for p in itertools.combinations(sorted(g), 2) if not cnt.get(p))
        # Renumbered 1.. in ascending order, a group's rows are the pair table's
        # of its size only in the table for 13 numbers (its group of six).
        if len(g) >= 5 and not (n == 13 and len(g) == 6) and count is not None:
            local = {p: j + 1 for j, p in enumerate(sorted(g))}
            mine = sorted(tuple(sorted(local[p] for p in r)) for r in grows)
            theirs = _pair_table_rows(len(g))
            bad += theirs is not None and mine == sorted(theirs)
    return bad


for _n in G23_SIZES:
    CHECKS["O4N%02dF0G23V01" % _n] = (lambda n: lambda t: g23_faults(t, n))(_n)
    ORDERS["O4N%02dF0G23V01" % _n] = ("asc", 1, 0)


# The 2 if 3 tables of rows of four for 31 to 55 numbers held in their
# stated form (g23_high.py), each checked on its own: groups or sides with
# their row counts and across rows, the rows given for them, ascending with
# the quoted first and last rows, rows of seven characters only where stated;
# for 51 to 55 the upper run of 51 raised, its lower run's pairs in at most
# two rows (the stated number twice) and the positions stated to stand in 10
# rows. The rows shared between consecutive tables are the catalogue test's.
G23_HIGH_SIZES = (31, 34, 35, 37, 51, 52, 53, 54, 55)
G23_HIGH_SHARED = {52: 2, 53: 1, 54: 1, 55: 1}  # rows shared with the table for one number fewer
G23_HIGH_DEGREES = {54: {13: 10, 25: 10}, 55: {4: 10}}  # the others in the fewest rows
G23_HIGH_TWICE = {51: 23, 52: 12, 53: 0, 54: 29, 55: 15}  # pairs of the lower run in two rows
G23_HIGH_SHORT = {55: {(2, 3, 5, 7)}}


def _positions(s, dash="\u2013"):
    out = []
    for part in s.split(","):
        a, _, b = part.strip().partition(dash)
        out += list(range(int(a), int(b or a) + 1))
    return out


@functools.lru_cache(maxsize=None)
def g23_high_forms():
    """n -> groups (or sides) with row counts, across rows, first and last
    rows of the 2 if 3 tables of rows of four for 31 to 55 numbers."""
    from common import parse, quoted
    text = (HERE.parent / "catalogue" / "texts" /
            "two-if-three-tables-of-four-for-31-to-55-numbers.txt").read_text(encoding="utf-8")
    forms = {}
    for m in re.finditer(r"\| `FillTableO4N(\d\d)F0G23V01` \|[^|]*\| \d+ \| (\d+) \| ([^|]*) \| ([^|]*) \|", text):
        n, count, make, ends = int(m.group(1)), int(m.group(2)), m.group(3).strip(), m.group(4)
        first, last = (tuple(parse(q)) for q in quoted(ends))
        f = dict(count=count, first=first, last=last, across=[], sides=False)
        g = re.match(r"two groups: (.*) \((\d+) rows\) and (.*) \((\d+) rows\)$", make)
        s = re.match(r"one group; sides (.*) and (.*); across the sides (.*)$", make)
        if g:
            f["groups"] = [(_positions(g.group(1)), int(g.group(2))), (_positions(g.group(3)), int(g.group(4)))]
        elif s:
            f["sides"] = True
            f["groups"] = [(_positions(s.group(1)), None), (_positions(s.group(2)), None)]
            f["across"] = [tuple(parse(q)) for q in quoted(s.group(3))]
        else:
            continue  # groups given by maps (39, 41 to 48)
        forms[n] = f
    return forms


@functools.lru_cache(maxsize=None)
def g23_given():
    """The rows the table definitions give of the 2 if 3 tables of four of 30
    to 38 numbers: the 20 rows of each of the two sides or groups of 16
    positions ("A20", "B20") and the tables for 30, 32, 33, 36 and 38."""
    from common import parse, quoted
    low = (HERE.parent / "catalogue" / "texts" /
           "two-if-three-tables-of-four-for-6-to-30-numbers.txt").read_text(encoding="utf-8")
    high = (HERE.parent / "catalogue" / "texts" /
            "two-if-three-tables-of-four-for-31-to-55-numbers.txt").read_text(encoding="utf-8")

    def rows_after(text, needle, upto=None):
        line = next(l for l in text.splitlines() if needle in l).split(needle, 1)[1]
        return [tuple(parse(q)) for q in quoted(line.split(upto)[0] if upto else line)]

    a20 = rows_after(low, "has the same 20 rows in the tables for 29 and 30 numbers")
    g13 = rows_after(low, "has the same 13 rows in every table from 23 to 29 numbers:")
    add30 = rows_after(low, "All 33 rows of the table for 29 numbers stand in the table for 30 numbers, which adds")
    b20 = rows_after(high, "has the same 20 rows in every table from 32 to 35 numbers:", "Each of the two")
    add33 = rows_after(high, "All 40 rows of the table for 32 numbers stand in the table for 33 numbers, which adds")
    assert (len(a20), len(g13), len(add30), len(b20), len(add33)) == (20, 13, 5, 20, 6)
    out = {"A20": a20, "B20": b20, 30: a20 + g13 + add30, 32: a20 + b20, 33: a20 + b20 + add33}
    p18, p16, p22 = (_pair_table_rows(g) for g in (18, 16, 22))
    if p18 and p16 and p22:
        out[36] = p18 + [tuple(p + 18 for p in r) for r in p18]
        out[38] = p16 + [tuple(p + 16 for p in r) for r in p22]
    return out


def g23_high_faults(table, n):
    """What the 2 if 3 table of four of n positions (31 to 55) misses of its
    stated form."""
    form = g23_high_forms()[n]
    rows = [tuple(r) for r in table]
    have = set(rows)
    bad = len(rows) != form["count"] or rows[0] != form["first"] or rows[-1] != form["last"]
    bad += rows != sorted(rows) or len(have) != len(rows)
    bad += len({r for r in rows if max(r) < 10} ^ G23_HIGH_SHORT.get(n, set()))
    inside, misplaced = _rows_by_group(rows, have, form)
    bad += misplaced
    cnt = _pairs(rows)
    for i, (g, count) in enumerate(form["groups"]):
        if count is not None:
            bad += len(inside.get(i, [])) != count
        bad += sum(1 for p in itertools.combinations(sorted(g), 2) if not cnt.get(p))
    given = g23_given()
    if n == 31:
        bad += sum(1 for r in given["A20"] if r not in have)
    if n in (34, 35):
        bad += sum(1 for r in given["B20"] if r not in have)
    if n == 37:  # the second side: every pair of its 16 positions in one row
        bad += sum(1 for p in itertools.combinations(sorted(form["groups"][1][0]), 2) if cnt[p] != 1)
    if n >= 51:
        low, high = form["groups"]
        lowc = {p: v for p, v in cnt.items() if max(p) <= len(low[0])}
        bad += sum(1 for v in lowc.values() if v > 2)
        bad += sum(1 for v in lowc.values() if v == 2) != G23_HIGH_TWICE[n]
        use = {p: sum(1 for r in rows if p in r) for p in low[0]}
        base = min(use.values())
        bad += sum(1 for p, u in use.items() if u != G23_HIGH_DEGREES.get(n, {}).get(p, base))
        up = {r for r in rows if min(r) > len(low[0])}
        bad += len(up) != 63 or any(cnt[p] != 1 for p in itertools.combinations(sorted(high[0]), 2))
        if n > 51:
            path = HERE / "found" / "O4N51F0G23V01.txt"
            if path.exists():
                up51 = {tuple(p + n - 51 for p in r) for r in read_found(path)[1] if min(r) >= 24}
                bad += len(up ^ up51)
    return bad


for _n in G23_HIGH_SIZES:
    CHECKS["O4N%02dF0G23V01" % _n] = (lambda n: lambda t: g23_high_faults(t, n))(_n)
    ORDERS["O4N%02dF0G23V01" % _n] = ("asc", 1, 0)


# The 2 if 3 tables of rows of three (r3_g23_form.py): two groups of the
# sizes the table of members gives, interleaving over 1..N (from 11 numbers,
# each in three runs of consecutive positions or more), each with its stated rows (a bridging row
# counted with the group whose pair it holds), a bridging row only where
# stated, in the stated group, its pair in no other row, no other row across
# the groups, and each group's pairs held more than once as the group's size
# prescribes.
@functools.lru_cache(maxsize=None)
def r3_23_forms():
    """n -> ((size, rows), (size, rows), size of the bridging row's group or
    0), smaller group first."""
    text = (HERE.parent / "catalogue" / "texts" / "two-if-three-three-number-tables.txt").read_text(encoding="utf-8")
    out = {}
    for m in re.finditer(r"\| `FillTableR3N(\d\d)F0G23V01` \| \d+ \| \d+ \| (\d+) \+ (\d+) \| (\d+) \+ (\d+) \| ([^|]*)\|",
                         text):
        n, a, b, ra, rb = (int(m.group(i)) for i in range(1, 6))
        br = re.search(r"bridging row in the group of (\d+)", m.group(6))
        out[n] = ((a, ra), (b, rb), int(br.group(1)) if br else 0)
    return out


def r3_23_multiple(v, bridged, fifteen_of_29=False):
    """How the pairs of a group of v positions held more than once stand:
    (pairs in two rows, pairs in three rows, shape of the pairs in two rows:
    "matching" (sharing no position), "star" (three through one position,
    one through each other), "cycle" (a cycle of four) or None)."""
    if fifteen_of_29:  # the group of 15 of the table for 29 numbers
        return 4, 1, "cycle"
    if v % 6 in (1, 3):
        return 0, 0, None
    if v % 6 == 5:
        return 0, 1, None
    if v % 6 == 0:
        return v // 2, 0, "matching"
    if bridged:
        return (v - 2) // 2, 0, "matching"
    return v // 2 + 1, 0, "star"


def pairs_apart(rows, n):
    """For each position of 1..n, the positions no row holds together with it."""
    held = {p for r in rows for p in itertools.combinations(sorted(r), 2)}
    apart = {p: set() for p in range(1, n + 1)}
    for a, b in itertools.combinations(range(1, n + 1), 2):
        if (a, b) not in held:
            apart[a].add(b)
            apart[b].add(a)
    return apart


def two_colours(apart, start):
    """The positions reached from `start` through pairs apart, coloured 0
    (start's) and 1 so that every pair apart joins the two colours; None when
    a pair apart would take one colour."""
    colour = {start: 0}
    todo = [start]
    while todo:
        x = todo.pop()
        for y in apart[x]:
            if y not in colour:
                colour[y] = 1 - colour[x]
                todo.append(y)
            elif colour[y] == colour[x]:
                return None
    return colour


def r3_23_groups(rows, n):
    """The two groups a table's rows give, read off the pairs no row holds,
    which must join the groups completely; positions meeting every other
    position (5 numbers: position 1) may go to either group, so every such
    choice is given. Empty when the pairs no row holds give no two groups."""
    apart = pairs_apart(rows, n)
    alone = [p for p in range(1, n + 1) if not apart[p]]
    start = next((p for p in range(1, n + 1) if apart[p]), None)
    if start is None:
        return []
    colour = two_colours(apart, start)
    if colour is None:
        return []
    if len(colour) + len(alone) != n:
        return []  # more than one way to split
    a = {p for p, c in colour.items() if c == 0}
    b = set(colour) - a
    out = []
    for k in range(len(alone) + 1):
        for extra in itertools.combinations(alone, k):
            out.append((a | set(extra), b | (set(alone) - set(extra))))
    return out


def runs_of(group):
    """The number of runs of consecutive positions a group falls into."""
    g = sorted(group)
    return sum(1 for a, b in zip(g, g[1:]) if b != a + 1) + 1 if g else 0


def r3_23_fault_list(table, n):
    """What the 2 if 3 table of rows of three of n positions misses of its
    stated form (empty when it holds it)."""
    (sa, ra), (sb, rb), bridge = r3_23_forms()[n]
    rows = [tuple(sorted(r)) for r in table]
    cnt = collections.Counter(p for r in rows for p in itertools.combinations(r, 2))
    best = None
    for ga, gb in r3_23_groups(rows, n) or [(set(), set())]:
        bad = []
        small, large = sorted((ga, gb), key=len)
        if (len(small), len(large)) != (sa, sb):
            bad.append("groups %d + %d, stated %d + %d" % (len(small), len(large), sa, sb))
        across = [r for r in rows if set(r) & ga and set(r) & gb]
        per = {}
        for g in (small, large):
            per[id(g)] = sum(1 for r in rows if len(set(r) & g) >= 2)
        if (per[id(small)], per[id(large)]) != (ra, rb):
            bad.append("rows per group %d + %d, stated %d + %d" % (per[id(small)], per[id(large)], ra, rb))
        if len(across) != (1 if bridge else 0):
            bad.append("%d rows across the groups, stated %d" % (len(across), 1 if bridge else 0))
        home = None
        if across:
            r = across[0]
            home = small if len(set(r) & small) == 2 else large
            pair = tuple(sorted(set(r) & home))
            if len(home) != bridge or len(small) == len(large):
                bad.append("bridging row %s in the group of %d, stated %d" % (r, len(home), bridge))
            if cnt[pair] != 1:
                bad.append("bridging pair %s in %d rows" % (pair, cnt[pair]))
        for g in (small, large):
            twice = [p for p in itertools.combinations(sorted(g), 2) if cnt[p] == 2]
            thrice = [p for p in itertools.combinations(sorted(g), 2) if cnt[p] == 3]
            if any(cnt[p] == 0 or cnt[p] > 3 for p in itertools.combinations(sorted(g), 2)):
                bad.append("a pair of the group of %d in no row or in more than three" % len(g))
            k2, k3, shape = r3_23_multiple(len(g), g is home, n == 29 and len(g) == 15)
            if (len(twice), len(thrice)) != (k2, k3):
                bad.append("group of %d: %d pairs twice and %d three times, stated %d and %d"
                           % (len(g), len(twice), len(thrice), k2, k3))
                continue
            deg = collections.Counter(x for p in twice for x in p)
            if shape == "matching":
                want = set(g) - (set(pair) if g is home else set())
                if set(deg) != want or any(d != 1 for d in deg.values()):
                    bad.append("group of %d: its pairs twice do not share out its positions" % len(g))
            elif shape == "star":
                if set(deg) != set(g) or sorted(deg.values()) != [1] * (len(g) - 1) + [3]:
                    bad.append("group of %d: its pairs twice are not three through one position" % len(g))
            elif shape == "cycle":
                if len(deg) != 4 or set(deg.values()) != {2}:
                    bad.append("group of %d: its pairs twice are not a cycle of four" % len(g))
        if n >= 11 and min(runs_of(ga), runs_of(gb)) < 3:
            bad.append("the groups do not interleave")
        if len(set(rows)) != len(rows):
            bad.append("a row twice")
        for r in rows:
            if all(cnt[p] > 1 for p in itertools.combinations(r, 2)) and not (set(r) & ga and set(r) & gb):
                bad.append("row %s could be left out" % (r,))
        if best is None or len(bad) < len(best):
            best = bad
    if not r3_23_groups(rows, n):
        best = ["the pairs no row holds do not give two groups"]
    return best


def r3_23_faults(table, n):
    return len(r3_23_fault_list(table, n))


for _n in [5] + list(range(7, 56)):
    CHECKS["R3N%02dF0G23V01" % _n] = (lambda n: lambda t: r3_23_faults(t, n))(_n)


@functools.lru_cache(maxsize=None)
def g5_23_forms():
    """n -> (group sizes, the group holding position 1 first; mixed rows;
    the plane of each group, "PG(2,4)", "AG(2,5)" or None) of the 2 if 3
    tables of rows of five, from the member table."""
    text = (HERE.parent / "catalogue" / "texts" / "g23-tables-for-7-to-55-numbers.txt").read_text(encoding="utf-8")
    out = {}
    for m in re.finditer(r"\| `FillTableO5N(\d\d)F0G23V01` \|[^|]*\| \d+ \| \d+ \| ([^|]*)\|", text):
        g = re.search(r"(\d+)( [A-Z]G\(2,\d\))? \+ (\d+)( [A-Z]G\(2,\d\))?; (no|\d+) mixed row", m.group(2))
        if g:
            out[int(m.group(1))] = ((int(g.group(1)), int(g.group(3))), 0 if g.group(5) == "no" else int(g.group(5)),
                                    tuple(x.strip() if x else None for x in (g.group(2), g.group(4))))
    return out


# The tables whose number of mixed rows was made to be the stated one (the
# others keep the implementer's choice the table definitions leave).
G5_23_MIXED_KEPT = (53, 54, 55)


def two_groups(rows, n):
    """The one split of 1..n into two groups that the pairs no row holds
    give (each such pair joins the groups), the group of position 1 first,
    or None when there is none or more than one."""
    colour = two_colours(pairs_apart(rows, n), 1)
    if colour is None or len(colour) != n:
        return None
    return ({p for p, c in colour.items() if c == 0}, {p for p, c in colour.items() if c == 1})


def needless_rows(rows, n):
    """The rows that could be left out without breaking 2 if 3: no three
    positions have the row as the only one holding two of them."""
    cnt = collections.Counter(p for r in rows for p in itertools.combinations(sorted(r), 2))
    out = []
    for r in rows:
        mine = set(itertools.combinations(sorted(r), 2))

        def other(a, b):
            p = (min(a, b), max(a, b))
            return cnt[p] - (p in mine)
        needed = any(other(a, b) == 0 and any(other(a, z) == 0 and other(b, z) == 0
                                              for z in range(1, n + 1) if z not in (a, b))
                     for a, b in mine)
        if not needed:
            out.append(tuple(r))
    return out


def g5_23_fault_list(table, n):
    """What the 2 if 3 table of rows of five of n positions misses of its
    stated form: its one split into two groups of the stated sizes, the group
    of position 1 first, every pair inside a group in a row, the rows inside
    a group of 21 the projective plane of order 4 (21 rows, every pair of the
    group in one of them) and those inside one of 25 the affine plane of
    order 5 (30 rows), the groups interleaving (each in three runs of
    consecutive positions or more), no row that could be left out,
    and for 53 to 55 the stated number of mixed rows."""
    (s0, s1), mixed, planes = g5_23_forms()[n]
    rows = [tuple(r) for r in table]
    split = two_groups(rows, n)
    if split is None:
        return ["no one split into two groups"]
    bad = []
    first, other = split
    if (len(first), len(other)) != (s0, s1):
        bad.append("groups %d + %d, stated %d + %d" % (len(first), len(other), s0, s1))
    cnt = _pairs(rows)
    for g, plane in zip((first, other), planes):
        if any(not cnt[p] for p in itertools.combinations(sorted(g), 2)):
            bad.append("a pair of the group of %d in no row" % len(g))
        if plane:
            inside = [r for r in rows if set(r) <= g]
            want = {"PG(2,4)": 21, "AG(2,5)": 30}[plane]
            own = _pairs(inside) if inside else {}
            if len(inside) != want or any(own.get(p) != 1 for p in itertools.combinations(sorted(g), 2)):
                bad.append("the group of %d is not %s" % (len(g), plane))
    if min(runs_of(first), runs_of(other)) < 3:
        bad.append("the groups do not interleave")
    if n in G5_23_MIXED_KEPT and sum(1 for r in rows if set(r) & first and set(r) & other) != mixed:
        bad.append("mixed rows")
    bad += ["row %s could be left out" % (r,) for r in needless_rows(rows, n)]
    return bad


def g5_23_faults(table, n):
    return len(g5_23_fault_list(table, n))


for _n in range(14, 56):
    CHECKS["O5N%02dF0G23V01" % _n] = (lambda n: lambda t: g5_23_faults(t, n))(_n)
    if _n != 22:
        ORDERS["O5N%02dF0G23V01" % _n] = ("asc", 1, 0)


def g24_sizes():
    """Row counts and group sizes (in the order of each group's smallest
    position) of the 2 if 4 tables of rows of five, from the catalogue's text."""
    text = (HERE.parent / "catalogue" / "texts" / "g24-tables-for-8-to-55-numbers.txt").read_text(encoding="utf-8")
    counts, sizes = {}, {}
    for m in re.finditer(r"\| `FillTableO5N(\d+)F0G24V01` \|[^|]*\| \d+ \| (\d+) \| ([^|]*)\|", text):
        n = int(m.group(1))
        counts[n] = int(m.group(2))
        g = re.match(r"\s*(\d+)(?: PG\(2,4\))? \+ (\d+)(?: PG\(2,4\))? \+ (\d+)", m.group(3))
        if g:
            sizes[n] = tuple(int(x) for x in g.groups())
    return counts, sizes


# Rows that recur over runs of the 2 if 4 tables: (row, first N, last N).
G24_ROWS = [((3, 6, 7, 8, 10), 10, 21), ((2, 11, 12, 13, 15), 15, 21), ((4, 17, 18, 20, 21), 21, 38)]
G24_SHORT = {8, 10, 11, 12, 13, 36, 51, 52, 53, 54, 55}  # the only tables with rows all below 10


def _has_groups(table, n, sizes):
    """Whether 1..n splits into groups of the given sizes, in the order of
    their smallest positions, each holding all its pairs within rows
    (backtracking with forward checking: a position apart from p in every
    row cannot take p's group)."""
    cov = {p: set() for p in range(1, n + 1)}
    for r in table:
        for a in r:
            cov[a] |= set(r)
    k = len(sizes)
    count = [0] * k

    def go(p, used, dom):
        if p > n:
            return used == k
        for c in range(min(used + 1, k)):
            if not dom[p] >> c & 1 or count[c] >= sizes[c]:
                continue
            nd = dom[:]
            for q in range(p + 1, n + 1):
                if q not in cov[p]:
                    nd[q] &= ~(1 << c)
            if any(nd[q] == 0 for q in range(p + 1, n + 1)):
                continue
            count[c] += 1
            if go(p + 1, max(used, c + 1), nd):
                return True
            count[c] -= 1
        return False
    return go(1, 0, [(1 << k) - 1] * (n + 1))


def g24_plane():
    """The plane of the 53- to 55-number 2 if 4 tables on 1..21, as stored."""
    text = (HERE.parent / "catalogue" / "texts" / "g24-tables-for-8-to-55-numbers.txt").read_text(encoding="utf-8")
    from common import parse, quoted
    line = next(l for l in text.splitlines() if "The plane on 1 to 21 is, in stored order:" in l)
    rows = [tuple(parse(q)) for q in quoted(line.split("in stored order:")[1].split(". The plane on 22")[0])]
    assert len(rows) == 21
    return rows


def _runs(text):
    out = []
    for part in text.split(","):
        a, _, b = part.strip().partition(" to ")
        out += list(range(int(a), int(b or a) + 1))
    return out


# Positions of the planes PG(2,4) of the 2 if 4 tables of 46 to 55 numbers.
G24_PLANES = {n: [_runs("4, 7, 9, 10, 12 to 15, 17 to 23, 25, 27, 28, 34, 36, 41")] for n in (46, 47, 48, 49)}
# One mixed row touches the plane of 48 (in one position) and of 49 (in 14 and 41).
G24_TOUCH = {48: 1, 49: (14, 41)}
G24_PLANES[50] = [list(range(2, 23))]
G24_PLANES[51] = [_runs("4 to 9, 11, 14 to 19, 21 to 28")]
G24_PLANES[52] = [list(range(8, 29))]
for _n in (53, 54, 55):
    G24_PLANES[_n] = [list(range(1, 22)), list(range(22, 43))]


def g24_faults(table, n):
    """What the 2 if 4 table of n positions misses of its stated form: the
    recurring rows (the first one touched by no other row up to 21 numbers),
    rows of nine characters only where stated, the three groups' sizes."""
    bad = 0
    rows = {tuple(r) for r in table}
    for row, lo, hi in G24_ROWS:
        if lo <= n <= hi:
            bad += row not in rows
            if row[0] == 3 and n >= 17:
                bad += sum(1 for r in rows if r != row and set(r) & set(row))
    short = sum(1 for r in rows if max(r) < 10)
    bad += (short == 0) if n in G24_SHORT else short
    for pts in G24_PLANES.get(n, []):
        # 21 rows on the plane's positions, any two sharing one, no other row touching them
        ps = set(pts)
        inside = [r for r in rows if set(r) <= ps]
        touching = [set(r) & ps for r in rows if set(r) & ps and not set(r) <= ps]
        want = G24_TOUCH.get(n)
        if want is None:
            bad += len(touching)
        else:
            bad += len(touching) != 1 or (len(touching[0]) != want if isinstance(want, int) else touching[0] != set(want))
        bad += len(inside) != 21 or any(len(set(a) & set(b)) != 1 for a in inside for b in inside if a < b)
    if n >= 50:
        # the rows of the stated plane (for 50 with position 1 as 22, and on 22..42 raised by 21)
        plane = g24_plane()
        want = [tuple(sorted(22 if p == 1 else p for p in r)) for r in plane] if n == 50 else (
            plane + [tuple(p + 21 for p in r) for r in plane] if n >= 53 else [])
        bad += sum(1 for r in want if r not in rows)
    sizes = g24_sizes()[1].get(n)
    if sizes:
        bad += not _has_groups(table, n, sizes)
    return bad


for _n in range(18, 56):
    CHECKS["O5N%02dF0G24V01" % _n] = (lambda n: lambda t: g24_faults(t, n))(_n)


# The four if four tables of rows of five for 8 to 15 positions, as stated:
# the rows at their places (0: the last row), other rows the table holds
# somewhere, the order, the least and most rows through a position, the sets
# of four in more than one row (at the stated count), the most rows through a
# set of four and the rows all below 10.
def _g44(count, placed, quoted=(), order=None, occ=None, multi=None, most=None, short=None):
    return dict(count=count, placed=placed, quoted=[tuple(q) for q in quoted] + list(placed.values()),
                order=order, occ=occ, multi=multi, most=most, short=short)


G44_FORMS = {
    "O5N08F0G44V01": _g44(20, {1: (1, 3, 4, 7, 8), 20: (2, 4, 6, 7, 8)}, occ=(12, 13), multi=21),
    "O5N09F0G44V01": _g44(30, {1: (2, 3, 4, 5, 8), 10: (1, 2, 3, 4, 9), 16: (1, 4, 6, 7, 9),
                               17: (1, 2, 3, 5, 8), 18: (2, 3, 5, 8, 9), 30: (5, 6, 7, 8, 9)},
                          occ=(14, 18), multi=11),
    "O5N10F0G44V01": _g44(51, {1: (1, 3, 4, 8, 9), 51: (1, 4, 7, 8, 10)}, occ=(25, 27), multi=41),
    "O5N11F0G44V01": _g44(66, {1: (2, 5, 7, 8, 10), 66: (3, 6, 8, 9, 11)}, [(1, 2, 3, 4, 6)], occ=(30, 30),
                          multi=0),
    "O5N12F0G44V01": _g44(113, {1: (2, 3, 4, 5, 6), 66: (1, 2, 3, 5, 7), 67: (2, 3, 5, 6, 12),
                                113: (6, 8, 9, 11, 12)}, occ=(47, 48), multi=70),
    "O5N13F0G44V01": _g44(157, {1: (8, 9, 11, 12, 13), 2: (7, 10, 11, 12, 13), 3: (7, 8, 9, 10, 12),
                                155: (1, 2, 3, 5, 8), 156: (1, 2, 3, 5, 6), 157: (1, 2, 3, 4, 7)},
                          order="desc", occ=(57, 64), multi=38, most=7),
    "O5N14F0G44V01": _g44(229, {1: (1, 2, 3, 4, 7), 229: (9, 10, 11, 12, 14)}, [(1, 2, 6, 7, 9), (5, 6, 7, 8, 9)],
                          order="asc", occ=(80, 84), multi=124, short=15),
    "O5N15F0G44V01": _g44(295, {1: (1, 2, 3, 4, 15), 295: (9, 10, 13, 14, 15)}, order="asc", occ=(91, 102),
                          multi=96),
}
# What a table held keeps of its form only in part (the README says so):
# 13 and 14 have a position in one row fewer or more than stated, and
# 14 more sets of four in more than one row; 15 is held at 294 rows.
G44_NOT_HELD = {"O5N14F0G44V01": {"occurrences", "sets in more than one row"}}


def g44_fault_list(table, key):
    """The stated properties a four if four table misses, by name."""
    f = G44_FORMS[key]
    n = int(key[3:5])
    t = [tuple(r) for r in table]
    out = []
    count = len(t)
    for i, q in f["placed"].items():
        at = count if i == f["count"] else i
        if at > count or t[at - 1] != q:
            out.append("row %d" % i)
    have = set(t)
    out += ["holds %s" % (q,) for q in f["quoted"] if q not in have]
    if f["order"]:
        srt = sorted(t, reverse=f["order"] == "desc")
        if t != srt:
            out.append("order")
    occ = collections.Counter(x for r in t for x in r)
    lo, hi = min(occ[p] for p in range(1, n + 1)), max(occ.values())
    if f["occ"] and (lo, hi) != f["occ"] and not (count < f["count"] and f["occ"][0] <= lo and hi <= f["occ"][1]):
        out.append("occurrences")
    sets = collections.Counter(s for r in t for s in itertools.combinations(r, 4))
    if f["multi"] is not None and count == f["count"] and sum(1 for v in sets.values() if v > 1) != f["multi"]:
        out.append("sets in more than one row")
    if f["most"] and max(sets.values()) != f["most"]:
        out.append("most rows of a set")
    if f["short"] is not None and sum(1 for r in t if max(r) < 10) != f["short"]:
        out.append("rows below 10")
    if key == "O5N09F0G44V01":
        out += _g44_blocks9(t)
    if key == "O5N12F0G44V01":
        out += ["row %d block" % (i + 1) for i, r in enumerate(t) if (12 in r) != (i >= 66)]
    return out


def _g44_blocks9(t):
    """9: rows 1 to 9 in 2..8, rows 10 to 16 holding 1, 9 and a triple (the
    seven triples a Fano plane), rows 17 to 30 each triple's complement in
    2..8 with 1, then with 9, the pairs in the triples' reverse order."""
    out = []
    if len(t) != 30:
        return ["blocks"]
    if any(min(r) < 2 or max(r) > 8 for r in t[:9]):
        out.append("block 1")
    lines = [tuple(x for x in r if x not in (1, 9)) for r in t[9:16]]
    if any(not (r[0] == 1 and r[-1] == 9) for r in t[9:16]) or \
            sorted(p for l in lines for p in itertools.combinations(l, 2)) != list(itertools.combinations(range(2, 9), 2)):
        out.append("block 2")
    for j, l in enumerate(reversed(lines)):
        c = tuple(x for x in range(2, 9) if x not in l)
        if t[16 + 2 * j] != (1,) + c or t[17 + 2 * j] != c + (9,):
            out.append("block 3")
            break
    return out


def g44_faults(table, key):
    return sum(1 for x in g44_fault_list(table, key) if x not in G44_NOT_HELD.get(key, ()))


for _k in G44_FORMS:
    CHECKS[_k] = (lambda k: lambda t: g44_faults(t, k))(_k)


# The V01 table and the variant table of one size share no row.
PARTNERS = {"R5N15F0G35V08": "R5N15F0G35V01", "R5N15F0G35V01": "R5N15F0G35V08",
            "R5N17F0G35V04": "R5N17F0G35V01", "R5N17F0G35V01": "R5N17F0G35V04"}


def partner_rows(key):
    other = PARTNERS.get(key)
    path = HERE / "found" / ("%s.txt" % other) if other else None
    if not path or not path.exists():
        return set()
    return set(read_found(path)[1])


def sort_key(kind):
    if kind == "desc-ones-first":  # the rows with position 1 first, each part descending
        return lambda r: (r[0] == 1, tuple(r))
    if kind == "colex":
        return lambda r: tuple(reversed(r))
    return lambda r: tuple(r)


def arrange(rows, quoted, order, key=None):
    """The rows in table order: quoted rows at their places (a quoted last
    row last), the others sorted by the order (ascending if none)."""
    n = len(rows)
    qset = {tuple(q) for q in quoted.values()}
    first = order if isinstance(order, tuple) else (order[0] if order else None)
    kind = first[0] if first else "asc"
    if key in ARRANGE:
        kind = ARRANGE[key]
    rest = sorted((tuple(r) for r in rows if tuple(r) not in qset), key=sort_key(kind),
                  reverse=kind.startswith("desc"))
    out = [None] * n
    for i, q in quoted.items():
        out[i - 1] = tuple(q)
    it = iter(rest)
    return [r if r is not None else next(it) for r in out]


def faults(table, order, within, key=None, avoid=frozenset()):
    """How far the arranged table is from its order, runs and the other
    stated properties (0 = none)."""
    bad = 0
    if key in CHECKS:
        bad += CHECKS[key](table)
    bad += sum(1 for r in table if tuple(r) in avoid)
    for kind, lo, hi in ([order] if isinstance(order, tuple) else order or []):
        hi = hi or len(table)
        key = sort_key(kind)
        for a, b in zip(table[lo - 1:hi - 1], table[lo:hi]):
            if (key(a) > key(b)) if kind != "desc" else (key(a) < key(b)):
                bad += 1
    for lo, hi, a, b in within or []:
        bad += sum(1 for r in table[lo - 1:hi] if min(r) < a or max(r) > b)
    return bad


def atoms(sets, n, runs=()):
    """Positions grouped by which of the given sets hold them and by the run
    (of those rows must keep to) they lie in."""
    out = {}
    for p in range(1, n + 1):
        run = next((i for i, (a, b) in enumerate(runs) if a <= p <= b), -1)
        out.setdefault(tuple(p in s for s in sets) + (run,), []).append(p)
    return out


def place(rows, n, quoted, order, within, tries, rng, key=None):
    """A renaming of rows that holds the quoted rows and the order, or None."""
    qidx = sorted(quoted)
    qsets = [frozenset(quoted[i]) for i in qidx]
    runs = sorted({(a, b) for _, _, a, b in within or []})
    qatoms = atoms(qsets, n, runs)
    sets = [frozenset(r) for r in rows]
    sig = {k: len(v) for k, v in qatoms.items()}
    # Candidate row tuples whose intersections match the quoted rows'.
    cands = []
    for combo in itertools.permutations(range(len(sets)), len(qsets)):
        ok = True
        for a in range(len(combo)):
            for b in range(a + 1, len(combo)):
                if len(sets[combo[a]] & sets[combo[b]]) != len(qsets[a] & qsets[b]):
                    ok = False
                    break
            if not ok:
                break
        if not ok:
            continue
        src = atoms([sets[c] for c in combo], n, runs)
        if {k: len(v) for k, v in src.items()} == sig:
            cands.append(src)
        if len(cands) >= 400:
            break
    if not cands:
        return None
    avoid = partner_rows(key)
    best = None
    for t in range(tries):
        src = rng.choice(cands)
        perm = {}
        for k, dst in qatoms.items():
            s = src[k][:]
            d = dst[:]
            rng.shuffle(d)
            perm.update(zip(s, d))
        renamed = [tuple(sorted(perm[x] for x in r)) for r in rows]
        table = arrange(renamed, quoted, order, key)
        f = faults(table, order, within, key, avoid)
        # Swaps of two positions of one atom, kept while they do not add faults.
        keys = list(qatoms)
        for _ in range(200 if f else 0):
            k = rng.choice(keys)
            if len(src[k]) < 2:
                continue
            x, y = rng.sample(src[k], 2)
            perm[x], perm[y] = perm[y], perm[x]
            renamed2 = [tuple(sorted(perm[z] for z in r)) for r in rows]
            table2 = arrange(renamed2, quoted, order, key)
            f2 = faults(table2, order, within, key, avoid)
            if f2 <= f:
                table, f = table2, f2
                if f == 0:
                    break
            else:
                perm[x], perm[y] = perm[y], perm[x]
        if f == 0:
            return table
        if best is None or f < best[0]:
            best = (f, table)
    return None


def read_found(path):
    lines = path.read_text().splitlines()
    head = [l for l in lines if l.startswith("#")]
    rows = [tuple(int(x) for x in l.split()) for l in lines if l and not l.startswith("#")]
    return head, rows


def verify(key, path, wins=1):
    r = subprocess.run([str(EXE), "verify", "--key", key, "--wins", str(wins), str(path)],
                       capture_output=True, text=True)
    return r.returncode == 0


def write_verified(key, path, head, table, suffix, really=True):
    """The table under its head written beside `path` (its name ending in
    `suffix`) and checked by the verifier; once passed it takes the place of
    `path`, or with `really` false is only removed. False, and nothing left
    beside `path`, when the verifier refuses it."""
    tmp = path.with_suffix(suffix)
    tmp.write_text("\n".join(head + [" ".join("%02d" % x for x in r) for r in table]) + "\n")
    if not verify(key, tmp):
        tmp.unlink()
        return False
    if really:
        tmp.replace(path)
    else:
        tmp.unlink()
    return True


def open_procedures():
    import build_data  # noqa: E402
    import supplied  # noqa: E402
    from common import Table  # noqa: E402
    families, stated = build_data.collect()
    supplied.apply(families, stated, Table)
    out = []
    for fam in families:
        for name, count, _ in fam.not_given:
            q = stated.get(name, (count, {}))[1]
            out.append((name[len("FillTable"):], count, q))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tries", type=int, default=4000)
    ap.add_argument("--only", default="")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--write", action="store_true")
    args = ap.parse_args()
    from common import parse  # noqa: E402
    for key, count, qtext in open_procedures():
        if args.only and not re.search(args.only, key):
            continue
        found = HERE / "found"
        path = found / (key + ".txt")
        if not path.exists():
            path = found / (key + ".short.txt")
        if not path.exists():
            print("%s: no table" % key)
            continue
        head, rows = read_found(path)
        n = int(key[3:5])
        # A quoted last row stays last in a table that is longer than stated.
        quoted = {(len(rows) if i == count else i): tuple(parse(t)) for i, t in qtext.items()}
        order = ORDERS.get(key)
        rng = random.Random(args.seed)
        table = place(rows, n, quoted, order, WITHIN.get(key), args.tries, rng, key)
        if table is None:
            print("%s: no renaming found (%d rows)" % (key, len(rows)))
            continue
        new_head = []
        note = "positions renamed (seed %d) to hold the quoted rows%s" % (
            args.seed, " in the stated order" if order else "")
        for l in head:
            if l.startswith("# quoted rows") or l.startswith("# positions renamed"):
                continue
            if l.startswith("# method ") and "positions renamed" not in l:
                l = l + ", " + note
            new_head.append(l)
        text = "\n".join(new_head + [" ".join("%02d" % x for x in r) for r in table]) + "\n"
        tmp = path.with_suffix(".place.tmp")
        tmp.write_text(text)
        if not verify(key, tmp, int(key[11:13])):
            print("%s: renamed table FAILS the verifier" % key)
            tmp.unlink()
            continue
        if args.write:
            tmp.replace(path)
            print("%s: placed (%d rows)" % (key, len(table)))
        else:
            tmp.unlink()
            print("%s: can be placed (%d rows)" % (key, len(table)))


if __name__ == "__main__":
    main()
