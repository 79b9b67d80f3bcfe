"""Four-wide reduced tables 1 if 4 (20..50), 2 if 4, 3 if 4; five-wide
reduced 1 if 5 (10..24)."""
import re
from common import *
from steiner import covering_systems, disjoint_systems, three_groups
from o5_g34_g44_o3_small import members


def build(families, expect):
    g14 = Family("r4_g14", "Four-wide reduced tables, 1 if 4, 20 to 50 numbers")
    t = section("Four-number table procedures and the guarantee 1 if 4 tables")
    mem = members(t, ["proc", "keys", "N", "n", "notes"])
    for line in t.splitlines():
        m = re.match(r"- `(FillTableR4N\d\dF0G14V01)`: (.*)\.$", line)
        if m:
            rows = quoted(m.group(2))
            assert len(rows) == int(mem[m.group(1)]["n"])
            expect(m.group(1), len(rows), {3: "17181920"} if m.group(1).endswith("N20F0G14V01") else {})
            g14.add(m.group(1), rows, "given whole")
    g24 = Family("r4_g24", "Four-wide reduced tables, 2 if 4")
    t = section("Four-number tables of guarantee 2 if 4")
    mem = members(t, ["proc", "keys", "N", "n", "notes"])
    given = {}
    for line in t.splitlines():
        m = re.match(r"\| (\d+) \| (\".*\") \|$", line)
        if m:
            given[int(m.group(1))] = quoted(m.group(2))
    l = line_with(t, "The table for 26 positions holds, in this order")
    second = quoted(after(l, "added to every position:"))
    plane = quoted(after(line_with(t, "Rows 1 to 13 of the table for 26 positions lay it"), "and the row of the positions 10 to 13:"))
    assert len(plane) == len(second) == 13
    given[26] = plane + second
    for r, s in zip(plane, second):
        assert fmt([p + 13 for p in parse(r)], trailing=False) == s
    for n in range(7, 56):
        name = "FillTableR4N%02dF0G24V01" % n
        stated = int(mem[name]["n"])
        expect(name, stated)
        m = re.match(r"groups ([\d\-, and]+) with [\d, and]+ rows", mem[name]["notes"])
        if n in given:
            assert len(given[n]) == stated, n
            g24.add(name, given[n], "given whole")
        elif m:
            # Any four positions have two in one of the three groups; each
            # group holds the four-number pair table of its size.
            runs = [tuple(map(int, r.split("-"))) for r in re.findall(r"\d+-\d+", m.group(1))]
            groups = [list(range(a, b + 1)) for a, b in runs]
            assert sorted(p for g in groups for p in g) == list(range(1, n + 1)), n
            g24.open_(name, stated, mem[name]["notes"])
            g24.compose(name, stated, lambda rows, groups=groups: lay_groups(
                groups, [rows("FillTableO4N%02dF0G22V01" % len(g)) for g in groups]),
                "composed: groups %s holding the pair tables of their sizes" % m.group(1))
        else:
            g24.open_(name, stated, mem[name]["notes"])
    g34 = Family("r4_g34", "Four-wide reduced tables, 3 if 4")
    t = section("Four-number tables of guarantee 3 if 4")
    mem = members(t, ["proc", "keys", "N", "n", "notes"])
    cols = {6: [], 7: [], 8: [], 9: []}
    for line in t.splitlines():
        m = re.match(r"\| \d+ \| (.*) \|$", line)
        if m and '"' in line:
            cells = [c.strip() for c in m.group(1).split("|")]
            for n, c in zip((6, 7, 8, 9), cells):
                cols[n] += quoted(c)
    for n in range(6, 27):
        name = "FillTableR4N%02dF0G34V01" % n
        stated = int(mem[name]["n"])
        expect(name, stated)
        if n in cols:
            assert len(cols[n]) == stated
            g34.add(name, cols[n], "given whole")
        elif "Three-group construction on" in mem[name]["notes"]:
            rows = three_group_table(t, n, mem[name]["notes"])
            assert len(rows) == stated, (n, len(rows))
            g34.add(name, [fmt(r, trailing=False) for r in rows], "rule: three-group construction")
        else:
            g34.open_(name, stated, "rows left open")
    g15 = Family("r5_g15_low", "Five-wide reduced tables, 1 if 5, 10 to 24 numbers")
    t = section("Five-number tables: the single column and guarantee 1 if 5")
    blocks = {}
    for line in t.splitlines():
        m = re.match(r"\| (\d) \| \"([^\"]+)\" \|$", line)
        if m:
            blocks[int(m.group(1))] = m.group(2)
    for r, n in ((2, 10), (3, 15), (4, 20)):
        name = "FillTableR5N%02dF0G15V01" % n
        l = line_starting(t, "| `%s` |" % name)
        assert "| %d |" % r in l
        rows = [blocks[b] for b in range(1, r + 1)]
        expect(name, r, {1: "1 2 3 4 5 ", 2: "6 7 8 9 10"})
        g15.add(name, rows, "block rule")
    families += [g14, g24, g34, g15]


def three_group_table(text, n, notes):
    """3 if 4 over n positions from three groups in a cycle: three positions
    of a group X and one y of the group after X, the triples for y forming a
    Steiner triple system on X, all of X's triples held. A group of 9 before
    a group of 7 gets seven systems without a common triple; a system the
    table definitions show for one position is that position's."""
    cells = after(notes, "Three-group construction on").split(", in that cycle")[0]
    groups = []
    for g in re.findall(r"\{([\d, ]+)\}|(\d+)-(\d+)", cells):
        groups.append([int(x) for x in g[0].split(",")] if g[0] else list(range(int(g[1]), int(g[2]) + 1)))
    assert len(groups) == 3 and sorted(p for g in groups for p in g) == list(range(1, n + 1)), n
    shown = {}
    for line in text.splitlines():
        m = re.match(r"- N = %d, position (\d+) joined to a system on the group" % n, line)
        if m:
            y = int(m.group(1))
            shown[y] = [tuple(q for q in parse(r) if q != y) for r in quoted(line)]

    def systems_for(x, nxt):
        first = shown.get(min(nxt))
        if len(x) == 9 and len(nxt) == 7:
            return disjoint_systems(x, first)
        if len(x) == 9:
            return (disjoint_systems(x, first) * 2)[:len(nxt)]
        return covering_systems(x, len(nxt), first)
    return three_groups(groups, systems_for)
