"""Three-wide pair tables 37..42, 2 if 5 and 3 if 5 tables, two-wide 1 if 2
tables for 2..9."""
import itertools
import re
from common import *
from o4_g33_g35_o5_g22 import text_rows, asc
from o5_g34_g44_o3_small import members
import o3_g25


def sets(s):
    return [[int(x) for x in m.split()] for m in re.findall(r"\{([\d ]+)\}", s)]


def all_triples(groups):
    return [t for g in groups for t in itertools.combinations(sorted(g), 3)]


def g22_high(fam, expect):
    t = section("Three-number tables with guarantee 2 if 2, 37 to 42 numbers")
    mem = members(t, ["proc", "N", "n", "first", "last"])
    # The rows through position 1 open each table; the telling rows after them.
    through_one = {}
    for n in (37, 39, 41):
        assert "37, 39 and 41 positions: position 1 with 2k and 2k + 1" in t
        through_one[n] = {k: fmt((1, 2 * k, 2 * k + 1), trailing=False) for k in range(1, (n - 1) // 2 + 1)}
    for n in (38, 40, 42):
        rows = quoted(line_starting(t, "   - %d positions, " % n))
        through_one[n] = {i + 1: r for i, r in enumerate(rows)}
    tell = {n: {} for n in range(37, 43)}
    for part in after(line_starting(t, "- Telling rows beyond the rows through position 1:"), ":").split(";"):
        m = re.match(r'\s*(\d+) positions, rows? ([\d and]+?) (".*)$', part)
        places = [int(x) for x in m.group(2).split(" and ")]
        rows = quoted(m.group(3).split("(")[0])
        assert len(places) == len(rows), part
        tell[int(m.group(1))] = dict(zip(places, rows))
    for n in range(37, 43):
        name = "FillTableO3N%02dF0G22V01" % n
        d = mem[name]
        stated = int(d["n"])
        q = {1: quoted(d["first"])[0], stated: quoted(d["last"])[0]}
        q.update(through_one[n])
        q.update(tell[n])
        expect(name, stated, q)
        fam.open_(name, stated, "only the rows through position 1 and a few others given")


def g25(fam, expect):
    t = section("Three-number tables with guarantee 2 if 5")
    mem = members(t, ["proc", "N", "n", "groups", "first", "last"])
    edge = after(t, "**Edge cases worth testing**")
    given = {}
    given[7] = quoted(line_with(edge, "- 7 positions:").split(" and the count")[0])
    given[8] = quoted(line_with(edge, "- 8 positions:").split(", count")[0])
    given[9] = quoted(line_with(edge, "- 9 and 10 positions:").split(", count")[0])
    l = line_with(edge, "- 11 positions:")
    given[11] = quoted(after(l, "11 positions:").split("12 positions:")[0])
    given[12] = quoted(after(l, "12 positions:").split("13 positions:")[0])
    given[13] = quoted(after(l, "13 positions:"))
    # 11 and 13 grow from 10 and 12 as the larger tables do.
    assert set(given[11]) == set(given[9]) | {fmt(r, False) for r in o3_g25.grown((10,), 11)}
    assert set(given[13]) == set(given[12]) | {fmt(r, False) for r in o3_g25.grown((1, 10, 11), 13)}
    built = o3_g25.build_tables(t)
    for n in [7, 8, 9] + list(range(11, 56)):
        name = "FillTableO3N%02dF0G25V01" % n
        d = mem[name]
        stated = int(d["n"])
        expect(name, stated, {1: quoted(d["first"])[0], stated: quoted(d["last"])[0]})
        if n in given:
            assert len(given[n]) == stated, n
            fam.add(name, given[n], "given whole")
        else:
            rows, _, how = built[n]
            fam.add(name, [fmt(r, False) for r in rows], how)


def g35(fam, expect):
    t = section("Three-number tables with guarantee 3 if 5")
    mem = members(t, ["proc", "N", "n", "first", "last"])
    built = {}
    for n in (6, 8, 16, 18, 20):
        l = line_with(t, "   - %d positions: {" % n)
        built[n] = all_triples(sets(l.split("; the rows")[0]))
    built[7] = [tuple(parse(q)) for q in quoted(line_with(t, "2. 7 positions:").split("; no pair")[0])]
    l = after(t, "3. 14 positions:").split("\n4. ")[0]
    s14 = []
    for line in l.splitlines():
        if "five-position sets" in line or "four-position sets {3" in line:
            s14 += sets(line.split("(the triples")[0])
        elif "nine four-position sets" in line:
            s14 += sets(line.split(". Each takes")[0])
    # the triples {5 7 12} and {8 9 11} lie in two of the sets: once each
    built[14] = sorted(set(all_triples(s14)))

    def symbols_rule(line):
        syms = [tuple(int(x) for x in m.split()) for m in
                re.findall(r"\{([\d ]+)\}", after(line, "Symbols:").split("Base triples:")[0])]
        singles = re.search(r"(?:single position|single positions) ([\d, and]+)\.", line).group(1)
        syms += [(int(x),) for x in singles.replace("and", ",").split(",") if x.strip()]

        def parse_triples(s):
            out = []
            for tr in re.findall(r"\(([^()]*)\)", s):
                parts = re.findall(r"\{[\d ]+\}|\b\d+\b", tr)
                out.append(tuple(tuple(int(x) for x in p.strip("{}").split()) for p in parts))
            return out
        base = parse_triples(after(line, "Base triples:").split("Designated base triples")[0])
        assert len(base) == 12
        rows = []
        for b in base:
            rows += list(itertools.product(*b))
        desig = after(line, "Designated base triples")
        for sym in [s for s in syms if len(s) == 2]:
            mine = []
            if "holds it with 17" in desig:
                mine.append(next(b for b in base if sym in b and (17,) in b))
                m = re.search(r"for \{%d %d\} (\([^()]*\))" % sym, desig)
                mine += parse_triples(m.group(1))
            else:
                m = re.search(r"for \{%d %d\} (\([^()]*\)) and (\([^()]*\))" % sym, desig)
                mine += parse_triples(m.group(1) + m.group(2))
            assert len(mine) == 2, sym
            for b in mine:
                for other in b:
                    if other != sym:
                        rows += [tuple(sorted(sym + (p,))) for p in other]
        return rows
    built[17] = symbols_rule(line_with(t, "   - 17 positions. Symbols:"))
    built[15] = symbols_rule(line_with(t, "   - 15 positions. Symbols:"))

    def groups_rule(line, both):
        groups = {tuple(int(x) for x in m.split()) for m in re.findall(r"\{([\d ]+)\}", line)}
        rows = []
        if line.strip().startswith("- 21"):
            rows += [tuple(g) for g in sets(after(line, "Rows: the three triples").split(";")[0])]
        pats = after(line, "triples of groups").split(";")[0] if "21 positions" in line[:20] else \
            after(line, "twenty triples of groups (128 rows):").split("; and")[0]
        for tr in re.findall(r"\(([^()]*\{[^()]*)\)", pats):
            gs = [tuple(int(x) for x in g.split()) for g in re.findall(r"\{([\d ]+)\}", tr)]
            rows += list(itertools.product(*gs))
        tail = after(line, "for these y of each x")
        for m in re.finditer(r"\{([\d ]+)\} with ((?:\{[\d ]+\}(?:, )?)+)", tail):
            x = [int(v) for v in m.group(1).split()]
            for y in sets(m.group(2)):
                for pair in itertools.combinations(x, 2):
                    rows += [tuple(sorted(pair + (p,))) for p in y]
        return rows
    built[21] = groups_rule(line_with(t, "   - 21 positions. Groups"), False)
    built[19] = groups_rule(line_with(t, "   - 19 positions. Groups"), True)
    for n in (6, 7, 8) + tuple(range(14, 22)):
        name = "FillTableO3N%02dF0G35V01" % n
        d = mem[name]
        stated = int(d["n"])
        expect(name, stated, {1: quoted(d["first"])[0], stated: quoted(d["last"])[0]})
        rows = asc(built[n])
        assert len(set(rows)) == len(rows) == stated, (n, len(rows), len(set(rows)), stated)
        fam.add(name, rows, "rule")


def w2(fam, expect):
    t = section("Two-number tables with guarantee 1 if 2, 2 to 9 numbers")
    for n in (2, 4, 6, 8):
        name = "FillTableR2N%02dF0G12V01" % n
        l = line_starting(t, "| `%s` |" % name)
        cells = [c.strip() for c in l.strip().strip("|").split("|")]
        rows = quoted(cells[2])
        assert len(rows) == int(cells[3])
        expect(name, len(rows), {i + 1: r for i, r in enumerate(rows)}) if n != 2 else None
        if n != 2:  # the one-row table is held with the small procedures
            fam.add(name, rows, "given whole")


def build(families, expect):
    a = Family("o3_g22_high", "Three-wide orthogonal pair tables, 37 to 42 numbers")
    g22_high(a, expect)
    b = Family("o3_g25", "Three-wide orthogonal tables, 2 if 5")
    g25(b, expect)
    c = Family("o3_g35", "Three-wide orthogonal tables, 3 if 5")
    g35(c, expect)
    d = Family("r2_g12_low", "Two-wide reduced tables, 1 if 2, 2 to 9 numbers")
    w2(d, expect)
    families += [a, b, c, d]
