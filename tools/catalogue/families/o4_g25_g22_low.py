"""Four-wide orthogonal tables: 2 if 5 (N 8..55) and 2 if 2 (N 5..36)."""
import re
from common import *


def member_rows(text, cols):
    """Rows of a member table: dict procedure -> list of cells."""
    out = {}
    for line in text.splitlines():
        m = re.match(r"\| `(FillTable\w+)` \|", line)
        if m and m.group(1) not in out:
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            out[m.group(1)] = dict(zip(cols, cells))
    return out


# Block layouts on local positions 1..g.
LAYOUT = {}


def layouts(text):
    for line in text.splitlines():
        m = re.match(r"\| (\d+) \| (\d+) \| (.*) \|$", line)
        if m and "(" in m.group(3):
            g = int(m.group(1))
            LAYOUT[g] = [tuple(int(x) for x in t.split(",")) for t in re.findall(r"\(([\d, ]+)\)", m.group(3))]
            assert len(LAYOUT[g]) == int(m.group(2)), g
    # "2 to 4: the g positions" in one row; a full group of four is that row.
    assert "| 2 to 4 | 1 | the g positions" in text
    LAYOUT[4] = [(1, 2, 3, 4)]


def g25(fam, expect):
    text = section("Four-number tables for the guarantee 2 if 5")
    layouts(text)
    members = member_rows(text, ["proc", "keys", "N", "rows", "groups", "row1", "rown"])
    # Whole tables N 8..16: row 1, the rows between, row n.
    between = {}
    for line in after(text, "Between those two rows the others hold:").split("**Algorithms**")[0].splitlines():
        m = re.match(r"- N = (\d+): (.*);?\.?$", line)
        if m:
            between[int(m.group(1))] = quoted(m.group(2))
    blocks = {}
    for line in text.splitlines():
        m = re.match(r"\| (\d+) \| (\d+ on .*) \| (\d+) \|$", line)
        if m:
            blocks[int(m.group(1))] = (m.group(2), int(m.group(3)))
    for n in range(8, 56):
        name = "FillTableO4N%02dF0G25V01" % n
        mem = members[name]
        stated = int(mem["rows"])
        q = quoted(mem["row1"]) + quoted(mem["rown"])
        expect(name, stated, {1: q[0], stated: q[1]})
        if n in blocks:
            rows = []
            for chunk in blocks[n][0].split(","):
                g, a, b = map(int, re.match(r"\s*(\d+) on (\d+)–(\d+)", chunk).groups())
                assert b - a + 1 == g
                rows += [tuple(a + k - 1 for k in lay) for lay in LAYOUT[g]]
            rows = sort_rows(rows)
            assert len(rows) == blocks[n][1] == stated, n
            fam.add(name, [fmt(r) for r in rows], "block rule")
        elif n <= 16:
            fam.add(name, [q[0]] + between.get(n, []) + [q[1]], "given whole")
        else:
            fam.open_(name, stated, "groups of %s; rows left open" % mem["groups"])


def plane16(first, last):
    """The pair table of 16 positions: every pair in exactly one row (the
    affine plane of order 4). The 2 if 3 table of 38 numbers takes its rows,
    ascending, as its rows 1 to 20: so it holds that table's first row and its
    rows of seven characters, and no other row all below 10. Its own first and
    last row at the ends, the others ascending between them."""
    t = section("Two-if-three tables of four for 31 to 55 numbers")
    m = re.search(r"\| `FillTableO4N38F0G23V01` \|.*\| (\"[^|]*\") \|$", t, re.M)
    first38 = quoted(m.group(1))[0]
    seven = re.search(r"all below 10: (.*?)\. No row", t).group(1)
    short = quoted(re.search(r'((?:"[\d ]+"(?:,| and| )*)+)\(38\)', seven).group(1))
    forced = [tuple(parse(r)) for r in [first, last, first38] + short]
    chosen = cover(range(1, 17), 4, lambda b: b[-1] >= 10, forced)
    assert chosen and len(chosen) == 20
    ends = [tuple(parse(first)), tuple(parse(last))]
    middle = sort_rows([b for b in chosen if b not in ends])
    return [fmt(r, trailing=False) for r in [ends[0]] + middle + [ends[1]]]


def g22(fam, expect):
    text = section("Four-number tables for the guarantee 2 if 2")
    members = member_rows(text, ["proc", "keys", "N", "rows", "bound", "row1", "rown"])
    full = {}
    for line in after(text, "Tables given in full, rows in table order:").splitlines():
        m = re.match(r"- N = (\d+) \((\d+) rows\): (.*)$", line)
        if m:
            rows = quoted(m.group(3).split(";")[0])
            assert len(rows) == int(m.group(2))
            full[int(m.group(1))] = rows
    bases = re.search(r"Base rows: positions (.*?)\.\n", text).group(1)
    cyc_base = {}
    for m in re.finditer(r"([\d, ]+) for N = (\d+)", bases):
        cyc_base[int(m.group(2))] = [int(x) for x in m.group(1).split(",")]

    def f(r):
        return fmt(r, trailing=False)

    for n in range(5, 37):
        name = "FillTableO4N%02dF0G22V01" % n
        mem = members[name]
        stated = int(mem["rows"])
        q = quoted(mem["row1"]) + quoted(mem["rown"])
        expect(name, stated, {1: q[0], stated: q[1]})
        if n in full:
            fam.add(name, full[n], "given whole")
        elif n in cyc_base:
            base = cyc_base[n]
            rows = [sorted((p + i - 1) % n + 1 for p in base) for i in range(1, n + 1)]
            fam.add(name, [f(r) for r in rows], "cyclic")
        elif n == 28:
            line = line_with(text, "- N = 28 is cyclic")
            bl = re.search(r"Base rows, in run order: (.*?) \(row 1", line).group(1)
            base_rows = [[int(x) for x in b.split(",")] for b in bl.split(";")]
            rows = []
            for b in base_rows:
                for k in range(7):
                    rows.append(sorted(((p - 1) // 7) * 7 + ((p - 1) % 7 + k) % 7 + 1 for p in b))
            fam.add(name, [f(r) for r in rows], "cyclic within groups")
        elif n == 30:
            line = line_with(text, "- N = 30 is cyclic")
            rows = []
            for m in re.finditer(r"base ([\d, ]+) with k from 0 to (\d+)", line):
                b = [int(x) for x in m.group(1).split(",")]
                for k in range(int(m.group(2)) + 1):
                    rows.append(sorted((p - 1 + k) % 30 + 1 for p in b))
            fam.add(name, [f(r) for r in rows], "cyclic")
        elif n == 16:
            fam.add(name, plane16(q[0], q[1]), "affine plane holding the rows the 38-number 2 if 3 table takes from it")
        elif n == 36:
            line = line_with(text, "- N = 36 is cyclic")
            bl = re.search(r"each of nine base rows, (.*?), stored", line).group(1)
            base_rows = [[int(x) for x in b.split(",")] for b in bl.split(";")]
            rows = []
            for b in base_rows:
                for k in range(12):
                    rows.append(sorted(((p - 1) // 12) * 12 + ((p - 1) % 12 + k) % 12 + 1 for p in b))
            fam.add(name, [f(r) for r in sort_rows(rows)], "cyclic within groups")
        else:
            fam.open_(name, stated, "only row 1, row n and the covering property given")


def build(families, expect):
    a = Family("o4_g25", "Four-wide orthogonal tables, 2 if 5")
    g25(a, expect)
    b = Family("o4_g22", "Four-wide orthogonal tables, 2 if 2")
    g22(b, expect)
    families += [a, b]
