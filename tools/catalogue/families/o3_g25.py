"""The three-wide 2 if 5 tables of 14 to 55 positions, built group by group.

Each table splits its positions into at most four groups; a group of g
positions is covered by its least number of rows (the table of rows per group
size), every row inside one group but for the joining rows through position 1
that growth by one position adds. Where the text leaves a group's positions
open, SPLITS below names them; where it leaves the covering open, the first
covering found (pairs in a fixed order, rows tried ascending) that keeps the
table's first and last rows, and every table holding the same group gets the
same rows. The growth sizes are the table before them plus the rows through
the new position; 52 and 54 are the group 1..13 and the tables of 51 and 53
from their row 25 on, raised by one."""
import itertools
import re
from common import *
from o5_g34_g44_o3_small import members


def tup(text):
    return tuple(parse(text))


def pset(text):
    """The positions of a group written as {1 4 6} or {1 to 13}."""
    m = re.match(r"\s*(\d+) to (\d+)\s*$", text)
    if m:
        return tuple(range(int(m.group(1)), int(m.group(2)) + 1))
    return tuple(sorted(int(x) for x in text.split()))


# The groups the text leaves open, chosen so that the first and last rows,
# the growth of the next table and the groups shared between tables all hold.
# Names stand for groups used in several tables.
A7 = (1, 4, 6, 16, 20, 27, 28)
B7 = (2, 7, 12, 19, 24, 25, 26)
C7 = (3, 8, 11, 13, 14, 17, 21)
D7 = (5, 9, 10, 15, 18, 22, 23)
B9 = B7 + (31, 34)
C9 = C7 + (33, 36)
D9 = (1,) + D7 + (35,)
E13 = tuple(p for p in D9 if p != 1) + (37, 38, 39, 40, 42)
B13 = B9 + (41, 43, 44, 46)
C13 = (1,) + C9 + (45, 47, 48)
LOW = {
    14: [(1, 10, 11, 13, 14), (2, 3, 12), (4, 5, 6), (7, 8, 9)],
    15: [(1, 10, 11, 13, 14, 15), (2, 3, 12), (4, 5, 6), (7, 8, 9)],
    16: [(1, 8, 9, 13, 14), (2, 5, 6, 7, 10), (4, 11, 12), (3, 15, 16)],
    17: [(2, 7, 9, 10, 12, 16), (1, 8, 13, 14, 17), (4, 5, 6), (3, 11, 15)],
    18: [(2, 7, 8, 9, 11, 12, 18), (1, 3, 13, 14, 17), (4, 5, 6), (10, 15, 16)],
    19: [(2, 7, 8, 11, 12, 15, 19), (1, 3, 13, 14, 16, 17), (4, 5, 6), (9, 10, 18)],
    20: [(2, 8, 11, 12, 15, 18, 20), (1, 3, 13, 14, 17), (7, 9, 10, 16, 19), (4, 5, 6)],
    21: [C7, (1, 2, 7, 12, 16, 19), (5, 9, 10, 15, 18), (4, 6, 20)],
    22: [C7, (1, 5, 9, 10, 15, 18, 22), (2, 7, 12, 16, 19), (4, 6, 20)],
    23: [C7, D7, (1, 2, 7, 12, 16, 19), (4, 6, 20)],
    24: [C7, D7, (1, 2, 12, 19, 24), (4, 6, 7, 16, 20)],
    25: [C7, D7, (1, 2, 7, 12, 19, 24), (4, 6, 16, 20, 25)],
    26: [(1, 4, 6, 16, 20), B7, C7, D7],
    27: [(1, 4, 6, 16, 20, 27), B7, C7, D7],
}
SPLITS = {
    30: [(1, 4, 6, 16, 20, 27, 28, 29, 30), B7, C7, D7],
    32: [None, (1,) + B7 + (31,), C7, D7],  # None: the shared group of nine
    34: [None, B9, (1,) + C7 + (33,), D7],
    38: [D9 + (37, 38), B9, C9, None],
    39: [D9 + (37, 38, 39), B9, C9, None],
    40: [D9 + (37, 38, 39, 40), B9, C9, None],
    42: [E13, (1,) + B9 + (41,), C9, None],
    43: [E13, (1,) + B9 + (41, 43), C9, None],
    44: [E13, (1,) + B9 + (41, 43, 44), C9, None],
    46: [E13, B13, C13[:11], None],
    47: [E13, B13, C13[:12], None],
    48: [E13, B13, C13, None],
}

# Rows that stand in a table beside its first and last row: the rows through
# position 1 on either side of the joining row quoted for 31.
KEEP = {30: ["1 1620", "1 2728"]}


def sorted_rows(rows):
    return sort_rows([tuple(sorted(r)) for r in rows])


def matchings(points):
    if not points:
        yield []
        return
    a = points[0]
    for i in range(1, len(points)):
        rest = points[1:i] + points[i + 1:]
        for m in matchings(rest):
            yield [(a, points[i])] + m


def group_rows(points, lo, hi, forced=(), demand=None, extra=None):
    """The rows of one group as the table of rows per group size covers it;
    demand fixes the pairs held more than once where the text names them."""
    g = len(points)
    points = tuple(sorted(points))

    def allow(t):
        return lo <= t <= hi
    if demand is not None or g in (3, 7, 9, 13, 15):
        return cover(points, 3, allow, forced, demand, extra)
    if g == 4:
        for out in points:
            rows = cover(points, 3, allow, forced, {tuple(sorted((out, p))): 2 for p in points if p != out}, extra)
            if rows:
                return rows
        return None
    if g == 11:
        for p in itertools.combinations(points, 2):
            rows = cover(points, 3, allow, forced, {p: 3}, extra)
            if rows:
                return rows
        return None
    if g == 5:
        for p in itertools.combinations(points, 2):
            rows = cover(points, 3, allow, forced, {p: 3}, extra)
            if rows:
                return rows
        return None
    if g in (6, 12):
        for m in matchings(points):
            rows = cover(points, 3, allow, forced, {p: 2 for p in m}, extra)
            if rows:
                return rows
        return None
    raise ValueError("no covering for a group of %d" % g)


def grown(group, n):
    """The rows growth by one position adds: n with the group's positions two
    at a time in ascending order, then n with the last one and position 1."""
    g = sorted(group)
    add = [(g[i], g[i + 1], n) for i in range(0, len(g) - 1, 2)]
    add.append(tuple(sorted((1, g[-1], n))))
    return add


def build_tables(text):
    """{N: (rows, groups, how they are made)} for 14 to 55 positions; groups
    as position tuples, a grown group with its new position."""
    mem = members(text, ["proc", "N", "n", "groups", "first", "last"])
    stated = {}
    for name, d in mem.items():
        n = int(name[len("FillTableO3N"):][:2])
        stated[n] = (int(d["n"]), [int(x) for x in d["groups"].split(",")], tup(quoted(d["first"])[0]),
                     tup(quoted(d["last"])[0]))
    per_size = {}
    for line in text.splitlines():
        m = re.match(r"\| (\d+) \| (\d+) \|", line)
        if m:
            per_size[int(m.group(1))] = int(m.group(2))
    growth = line_with(text, "4. Growth by one position.")
    grows = [int(x) for x in re.findall(r"\d+", re.search(r"The tables for ([\d, and]+) positions hold", growth).group(1))]
    # The group a new position joins: the one ending at the position its
    # quoted joining row holds beside 1, else the group holding position 1.
    joins = {int(m.group(2)): tup(m.group(1))[1] for m in re.finditer(r'"([^"]+)" \((\d+)(?: positions)?\)', growth)}
    added = {}
    for m in re.finditer(r"For (\d+) positions the added rows are (.*?)\(group|for (\d+) positions they are (.*?)\(group", growth):
        n = int(m.group(1) or m.group(3))
        added[n] = sorted_rows(tup(r) for r in quoted(m.group(2) or m.group(4)))
    placed = quoted(after(growth, "stands in its place in the row order"))
    shared_line = line_with(text, "5. Shared groups.")
    g9 = pset(re.search(r"The group ([\d ]+), for instance", shared_line).group(1))
    g9_rows = [tup(r) for r in quoted(after(shared_line, "same twelve rows,").split(" in every table")[0])]
    g9_span = [int(x) for x in re.search(r"in every table from (\d+) to (\d+) positions", shared_line).groups()]
    split_line = {}
    for line in after(text, "6. Examples of splits:").splitlines():
        m = re.match(r"\s+- ([\d, and]+) positions: (.*)$", line)
        if m:
            for n in re.findall(r"\d+", m.group(1)):
                split_line[int(n)] = m.group(2)
    splits = {n: [pset(s) for s in re.findall(r"\{([^}]*)\}", split_line[n])] for n in (28, 36, 52)}
    l12 = split_line[51]
    doubled12 = {tuple(int(x) for x in p.split("-")): 2 for p in re.findall(r"\d+-\d+", l12)}
    open12 = [tup(r) for r in quoted(l12)]
    rows50 = [tup(r) for r in quoted(split_line[50])]
    short = after(line_with(text, "The table for 50 positions has ten rows of five characters"), "five characters")
    assert "52 and 54 have seven" in short and "51, 53 and 55 ten" in short
    short_rows = {50: 10, 51: 10, 52: 7, 53: 10, 54: 7, 55: 10}

    groups = {n: list(s) for n, s in SPLITS.items()}
    for n, s in groups.items():
        groups[n] = [g9 if g is None else g for g in s]
    groups.update(LOW)
    groups[28] = splits[28]
    groups[36] = splits[36]
    one12 = tuple(range(1, 13))
    f1, f2, f3 = [tuple(p - 1 for p in g) for g in splits[52][1:]]
    groups[51] = [one12, f1, f2, f3]
    h15 = tuple(sorted(f1 + (52, 53)))
    groups[53] = [one12, h15, f2, f3]
    groups[55] = [one12, h15, tuple(sorted(f2 + (54, 55))), f3]
    one13 = tuple(range(1, 14))
    for n in range(g9_span[0], g9_span[1] + 1):
        assert n in grows or g9 in groups[n], n

    # Every table that holds a group bounds its rows by its first and last
    # rows and may name some of them.
    quoted_rows = {g9: g9_rows, one12: open12}
    demand = {one12: doubled12}
    # The rows of five characters of 51 to 55 are those of their group of
    # the lowest positions.
    def five(k):
        return lambda rows: sum(max(r) < 10 for r in rows) == k
    extra = {one12: five(short_rows[51]), one13: five(short_rows[52])}
    assert short_rows[51] == short_rows[53] == short_rows[55] and short_rows[52] == short_rows[54]
    holders = {}
    for n, gs in groups.items():
        for g in gs:
            holders.setdefault(g, []).append(n)
    holders.setdefault(one13, []).extend([52, 54])
    made = {}
    for g, ns in sorted(holders.items()):
        lo = max(stated[n][2] for n in ns)
        hi = min(stated[n][3] for n in ns)
        forced = list(quoted_rows.get(g, []))
        for n in ns:
            forced += [r for r in [stated[n][2], stated[n][3]] + [tup(k) for k in KEEP.get(n, [])]
                       if set(r) <= set(g) and r not in forced]
        rows = group_rows(g, lo, hi, forced, demand.get(g), extra.get(g))
        if rows is None:
            raise ValueError("no covering of the group %s within %s..%s holding %s" % (g, lo, hi, forced))
        made[g] = rows
    assert made[g9] == sorted_rows(g9_rows)
    assert made[one12][:len(open12)] == open12

    tables = {}
    how = {}

    def plain(n):
        return [r for g in groups[n] for r in made[g]], [tuple(g) for g in groups[n]]

    for n in range(14, 56):
        if n == 50:
            continue  # made of 51 below
        if n in grows:
            rows, gs = tables[n - 1]
            into, = [g for g in gs if ((g[-1] == joins[n] and 1 not in g) if n in joins else 1 in g)]
            add = grown(into, n)
            assert n not in added or sorted_rows(add) == added[n], (n, add)
            assert (n in joins) == (tuple(sorted((1, joins.get(n, 0), n))) in add), n
            gs = [tuple(sorted(g + (n,))) if g == into else g for g in gs]
            tables[n] = (rows + add, gs)
            how[n] = "the table for %d and %d rows through %d" % (n - 1, len(add), n)
        elif n in groups:
            tables[n] = plain(n)
        elif n in (52, 54):
            rows, gs = tables[n - 1] if n == 54 else plain(51)
            rest = sort_rows(rows)[per_size[12]:]
            tables[n] = ([r for r in made[one13]] + [tuple(p + 1 for p in r) for r in rest],
                         [one13] + [tuple(p + 1 for p in g) for g in gs if g != one12])
            how[n] = "the group 1..13, then the table for %d from its row %d raised by one" % (n - 1, per_size[12] + 1)
        else:
            raise ValueError("no split for %d positions" % n)
    # 50: the quoted group 1..11, then the groups of 51 above 1..12 lowered by one.
    r51, g51 = plain(51)
    low = [tuple(p - 1 for p in r) for r in sort_rows(r51)[per_size[12]:]]
    tables[50] = (rows50 + low, [tuple(range(1, 12))] + [tuple(p - 1 for p in g) for g in g51 if g != one12])
    how[50] = "the group 1..11, then the groups of 51 above 12 lowered by one"
    out = {}
    for n in sorted(tables):
        rows, gs = tables[n]
        rows = sorted_rows(rows)
        count, sizes, first, last = stated[n]
        assert len(set(rows)) == len(rows) == count, (n, len(rows), count)
        assert (rows[0], rows[-1]) == (first, last), (n, rows[0], rows[-1], first, last)
        assert sorted(map(len, gs), reverse=True) == sizes, (n, gs)
        assert sorted(p for g in gs for p in g) == list(range(1, n + 1)), n
        if n in short_rows:
            assert sum(max(r) < 10 for r in rows) == short_rows[n], n
        for g in gs:
            inside = [r for r in rows if set(r) <= set(g) or (1 not in g and g[-1] == n and r == (1, g[-2], n))]
            assert len(inside) == per_size[len(g)], (n, g, len(inside))
        out[n] = (rows, gs, "groups of %s positions" % ", ".join(str(k) for k in sizes) +
                  ("; " + how[n] if n in how else ""))
    # The joining row of 31 between the rows through 1 it is quoted between.
    at = out[31][0].index(tup(placed[0]))
    assert out[31][0][at - 1:at + 2] == [tup(placed[1]), tup(placed[0]), tup(placed[2])]
    return out

