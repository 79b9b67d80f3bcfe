"""Five-wide orthogonal tables: 2 if 2 for 54/55, 2 if 3, 2 if 4, 3 if 3."""
import re
from common import *
from o4_g25_g22_low import member_rows
from o4_g33_g35_o5_g22 import rows_of, text_rows, asc


def listed(text):
    """'- `FillTable...`: "row", "row"' lines: name -> rows."""
    out = {}
    for line in text.splitlines():
        m = re.match(r"- `(FillTable\w+)`: (\".*)$", line)
        if m:
            out[m.group(1)] = quoted(m.group(2))
    return out


def block_run(firsts, m):
    rows = []
    for first in firsts:
        r = tuple(sorted(first))
        block = [r]
        while True:
            nxt = tuple(sorted(p % m + 1 if p <= m else p for p in block[-1]))
            if nxt == r:
                break
            block.append(nxt)
        rows += block
    return rows


def g22_high(fam, expect):
    t = section("Table procedures and G22 tables for 54 and 55 numbers")
    mem = member_rows(t, ["proc", "keys", "N", "rows", "notes"])
    name54, name55 = "FillTableO5N54F0G22V01", "FillTableO5N55F0G22V01"
    expect(name54, int(mem[name54]["rows"]), {1: "1 2 3 1011", 152: "4649515254"})
    fam.open_(name54, int(mem[name54]["rows"]), "structure described; row values left open")
    rows = [(1 + a, 12 + b, 23 + (b - a) % 11, 34 + (b - 2 * a) % 11, 45 + (b - 3 * a) % 11)
            for a in range(11) for b in range(11)]
    body = after(t, "The table for 55 numbers, `FillTableO5N55F0G22V01`, is exactly")
    six = [tuple(int(x) for x in s.split(",")) for s in
           re.findall(r"\{([\d, ]+)\}", line_starting(body, "2. The six rows").split(", and the same six")[0])]
    assert len(six) == 6
    for d in (0, 11, 22, 33, 44):
        rows += [tuple(p + d for p in r) for r in six]
    rows += [tuple(int(x) for x in s.split(",")) for s in
             re.findall(r"\{([\d, ]+)\}", line_starting(body, "3. The four rows").split(", which hold")[0])]
    built = asc(rows)
    stated = int(mem[name55]["rows"])
    assert len(built) == stated
    expect(name55, stated, {1: "1 2 3 4 5", 4: "1 2 364143", 155: "4849515455"})
    fam.add(name55, built, "rule")


def g23(fam, expect):
    t = section("G23 tables for 7 to 55 numbers")
    mem = member_rows(t, ["proc", "keys", "N", "rows", "groups"])
    lists = listed(t)
    for n in range(7, 56):
        name = "FillTableO5N%02dF0G23V01" % n
        stated = int(mem[name]["rows"])
        expect(name, stated, {14: "1 2 3 1314"} if n == 22 else {})
        if name in lists:
            assert len(lists[name]) == stated
            fam.add(name, lists[name], "given whole")
        else:
            fam.open_(name, stated, "groups %s; rows left open" % mem[name]["groups"])
            sizes = [int(x) for x in re.findall(r"(\d+)(?: [A-Z]G\(2,\d\))?(?: \+ |;)", mem[name]["groups"])]
            if n >= 53:
                fam.compose(name, stated, two_pair_groups(sizes),
                            "composed: groups of %s holding pair tables" % " + ".join(map(str, sizes)))


def two_pair_groups(sizes):
    """Two groups in runs, each holding the five-number pair table of its size
    (the table of 25 positions is the affine plane of order 5): any three
    positions have two in one group, so 2 if 3 holds."""
    def build(rows):
        groups, lo = [], 1
        for size in sizes:
            groups.append(list(range(lo, lo + size)))
            lo += size
        return lay_groups(groups, [rows("FillTableO5N%02dF0G22V01" % s) for s in sizes])
    return build


def g24(fam, expect):
    t = section("G24 tables for 8 to 55 numbers")
    mem = member_rows(t, ["proc", "keys", "N", "rows", "groups"])
    lists = listed(t)
    for n in [8] + list(range(10, 56)):
        name = "FillTableO5N%02dF0G24V01" % n
        stated = int(mem[name]["rows"])
        expect(name, stated)
        if name in lists:
            assert len(lists[name]) == stated
            fam.add(name, lists[name], "given whole")
        else:
            fam.open_(name, stated, "groups %s; rows left open (some planes and recurring rows fixed)"
                      % mem[name]["groups"])


def g33(fam, expect):
    t = section("G33 tables for 6 to 26 numbers")
    mem = member_rows(t, ["proc", "key", "N", "rows", "bound", "mult", "top", "per", "order"])
    built = {}
    for n in (6, 7):
        built[n] = quoted(line_starting(t, "- `O5N%02dF0G33V01`:" % n).split(". These")[0])
    l = line_starting(t, "  - First rows: \"1 2 3 7 14\"")
    built[17] = text_rows(block_run(rows_of(l.split(" and ")[0] + l.split(" and ")[1]), 17))
    l = line_starting(t, "  - First rows: \"2 6 7 1011\"")
    built[20] = text_rows(block_run(rows_of(l), 19))
    l1 = line_starting(t, "  - First rows of the 22-row blocks:")
    l2 = line_starting(t, "  - First rows of the 11-row blocks:")
    built[23] = text_rows(block_run(rows_of(l1) + rows_of(l2), 22))
    circle = [int(x) for x in re.search(r"circle of all 26 positions: ([\d, ]+), and from", t).group(1).split(",")]
    nxt = {circle[i]: circle[(i + 1) % 26] for i in range(26)}
    bases = rows_of(after(t, "The base rows are").split("; each is")[0])
    r26 = []
    for b in bases:
        r = tuple(sorted(b))
        for _ in range(26):
            r26.append(r)
            r = tuple(sorted(nxt[p] for p in r))
        assert r == tuple(sorted(b))
    built[26] = text_rows(r26)
    quotes = {17: {2: "2 3 4 8 15", 3: "3 4 5 9 16", 17: "1 2 6 1317", 18: "1 2 4 1016"},
              20: {19: "1 5 6 9 10", 133: "1 7 101220"},
              23: {22: "1 2 4 7 9", 143: "1 2 121323", 187: "1 6 121723"}}
    # The 19-position table stands, in its order, as rows 1 to 108 of the
    # 38-number 3 if 5 table, whose first two rows and row 108 are quoted.
    r38 = quoted(line_starting(section("Three-hit tables, 35 to 38 numbers"), "- `FillTableR5N38F0G35V01`: \""))
    quotes[19] = {1: r38[0], 2: r38[1], 108: r38[2]}
    for n in range(6, 27):
        name = "FillTableO5N%02dF0G33V01" % n
        stated = int(mem[name]["rows"])
        expect(name, stated, quotes.get(n, {}))
        if n in built:
            assert len(built[n]) == stated, (n, len(built[n]))
            how = {6: "given whole", 7: "given whole", 26: "cycle rule; stored block by block"}.get(n, "cyclic blocks")
            fam.add(name, built[n], how)
        else:
            fam.open_(name, stated, "rows left open; order %s" % mem[name]["order"])


def build(families, expect):
    a = Family("o5_g22_high", "Five-wide orthogonal tables, 2 if 2, 54 and 55 numbers")
    g22_high(a, expect)
    b = Family("o5_g23", "Five-wide orthogonal tables, 2 if 3")
    g23(b, expect)
    c = Family("o5_g24", "Five-wide orthogonal tables, 2 if 4")
    g24(c, expect)
    d = Family("o5_g33", "Five-wide orthogonal tables, 3 if 3")
    g33(d, expect)
    families += [a, b, c, d]
