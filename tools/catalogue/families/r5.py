"""Five-wide reduced tables without fixed numbers: 1, 2, 3 and 4 if 5."""
import re
from common import *
from o5_g34_g44_o3_small import members
from o4_g33_g35_o5_g22 import text_rows

COLS = ["proc", "keys", "n", "high", "notes"]


def lists(text):
    out = {}
    for line in text.splitlines():
        m = re.match(r"- `(FillTable\w+)`: (\"[^:]*)$", line)
        if m and "first" not in line and "row " not in line:
            out[m.group(1)] = quoted(m.group(2))
    return out


def telling(text):
    """Quoted row numbers from 'first ..., second ..., last ...' lines."""
    out = {}
    for line in text.splitlines():
        m = re.match(r"- `(FillTable\w+)`: first \"([^\"]+)\", second \"([^\"]+)\", last \"([^\"]+)\"", line)
        if m:
            out[m.group(1)] = (m.group(2), m.group(3), m.group(4))
    return out


def telling_places(text):
    """Quoted rows with their places from lines '"a", "b", ..., row 68 "c",
    row 69 "d", ..., row 176 "e".' (the first two rows unnumbered)."""
    out = {}
    for line in text.splitlines():
        m = re.match(r'- `(FillTable\w+)`: "([^"]+)", "([^"]+)", \.\.\., (row \d+ "[^"]+".*)$', line)
        if m:
            q = {1: m.group(2), 2: m.group(3)}
            q.update({int(i): r for i, r in re.findall(r'row (\d+) "([^"]+)"', m.group(4))})
            out[m.group(1)] = q
    return out


def residue_rule(line):
    """The rows of a rule "give the positions a, b, ... the residues 0 to
    m - 1 ... the sets {..} + t and {..} + t": each base set moved by every t,
    residues turned back into positions; in that order (first set first)."""
    order = [int(x) for x in re.search(r"give the positions ([\d, ]+), in this order", line).group(1).split(",")
             if x.strip()]
    m = len(order)
    bases = [[int(x) for x in b.split(",")] for b in re.findall(r"the eleven sets \{([\d, ]+)\} \+ t", line)]
    assert len(bases) == 2 and m == 11
    return [tuple(sorted(order[(r + t) % m] for r in b)) for b in bases for t in range(m)]


def placed(rows, told):
    """Text rows: the quoted rows at their places, the others in rule order."""
    texts = [fmt(r, trailing=False) for r in rows]
    assert set(told.values()) <= set(texts), told
    rest = iter([x for x in texts if x not in told.values()])
    return [told[i] if i in told else next(rest) for i in range(1, len(texts) + 1)]


def cyc_run(row, s, r, L):
    return tuple(sorted(r + 1 + (p - r - 1 + s) % L if r < p <= r + L else p for p in row))


def build(families, expect):
    fam = Family("r5_g15_g25", "Five-wide reduced tables, 1 if 5 (25 to 50) and 2 if 5")
    # One-hit tables.
    t = section("One-hit tables")
    mem = members(t, COLS)
    ten = quoted(after(t, "The rows of `FillTableR5N50F0G15V01`, as row literals in their order:").split("All of them")[0])
    assert ten == [fmt(range(5 * r - 4, 5 * r + 1)) for r in range(1, 11)]
    for m in range(5, 11):
        name = "FillTableR5N%02dF0G15V01" % (5 * m)
        stated = int(mem[name]["n"])
        expect(name, stated, {1: "1 2 3 4 5 "})
        fam.add(name, ten[:m], "block rule")
    # Two-hit tables, 9 to 45.
    t = section("Two-hit tables, 9 to 45 numbers")
    mem = members(t, COLS)
    given = lists(t)
    tell = telling(t)
    r28 = []
    for g in range(4):
        a = 7 * g + 1
        r28 += [tuple(range(a, a + 5)), (a, a + 1, a + 2, a + 5, a + 6), tuple(range(a + 2, a + 7))]
    given["FillTableR5N28F0G25V01"] = text_rows(r28)
    for n, name in ((29, "FillTableR5N29F0G25V01"), (30, "FillTableR5N30F0G25V01")):
        tail = quoted(line_starting(t, "- `%s`, rows 10 to" % name))
        given[name] = given["FillTableR5N28F0G25V01"][:9] + tail
    for n in list(range(9, 12)) + list(range(13, 46)):
        name = "FillTableR5N%02dF0G25V01" % n
        stated = int(mem[name]["n"])
        q = {}
        if name in tell:
            q = {1: tell[name][0], 2: tell[name][1], stated: tell[name][2]}
        if n == 28:
            q = {1: "1 2 3 4 5", 2: "1 2 3 6 7", 12: "2425262728"}
        expect(name, stated, q)
        if name in given:
            assert len(given[name]) == stated, name
            fam.add(name, given[name], "rule" if n in (28, 29, 30) else "given whole")
        else:
            fam.open_(name, stated, "quoted rows and order only; rows left open")
    # Two-hit tables, 46 to 55.
    t = section("Two-hit tables, 46 to 55 numbers")
    mem = members(t, COLS)
    tell = telling(t)
    algo = after(t, "**Algorithms**")
    s52 = after(algo, "52-number table (`").split("53-number table (`")[0]
    a52 = quoted(line_starting(s52, "1. Rows 1 to 3"))
    b52 = quoted(line_starting(s52, "2. Rows 4 to 12").split(". They hold")[0])
    assert len(a52) == 3 and len(b52) == 9
    base = [tuple(parse(r)) for r in b52]
    r52 = [tuple(parse(r)) for r in a52] + base
    for d in (13, 26, 39):
        r52 += [tuple(p + d for p in r) for r in base]
    s53 = after(algo, "53-number table (`").split("51-number table (`")[0]
    a53 = quoted(line_starting(s53, "1. Rows 1 to 3"))
    b53 = quoted(line_starting(s53, "2. Rows 4 to 13").split(". They hold")[0])
    assert len(a53) == 3 and len(b53) == 10
    r53 = [tuple(parse(r)) for r in a53 + b53]
    for d in (14, 27, 40):
        r53 += [tuple(p + d for p in r) for r in base]
    s51 = after(algo, "51-number table (`")
    r51 = r53[:33] + [tuple(parse(r)) for r in quoted(line_starting(s51, "2. Rows 34 to 37").split(". With rows")[0])]
    built = {51: text_rows(r51), 52: text_rows(r52), 53: text_rows(r53)}
    q52 = {13: "1417181920", 39: "4245464950"}
    q53 = {14: "1518192021", 40: "4346475051"}
    for n in range(46, 56):
        name = "FillTableR5N%02dF0G25V01" % n
        stated = int(mem[name]["n"])
        q = {}
        if name in tell:
            q = {1: tell[name][0], 2: tell[name][1], stated: tell[name][2]}
        q.update({52: q52, 53: q53}.get(n, {}))
        expect(name, stated, q)
        if n in built:
            assert len(built[n]) == stated, n
            fam.add(name, built[n], "rule")
        else:
            fam.open_(name, stated, "groups, order and quoted rows only; rows left open")
    families.append(fam)

    g35 = Family("r5_g35_g45", "Five-wide reduced tables, 3 if 5 and 4 if 5")
    t = section("Three-hit tables, 9 to 18 numbers, with the variant tables")
    mem = members(t, COLS)
    given = lists(t)
    tell = telling(t)
    algo = after(t, "**Algorithms**")
    bases = quoted(line_starting(algo, "1. Its eighteen base rows"))
    assert len(bases) == 18
    v02 = []
    for b in bases:
        v02 += [b, fmt([p + 9 for p in parse(b)], trailing=False)]
    given["FillTableR5N18F0G35V02"] = v02
    # Rows a table shares with another at a named place: 'row 3, "2 3 4 8 11",
    # is also row 3 of the 15-number V01 table'.
    shared = {}
    for name in mem:
        for m in re.finditer(r'row (\d+), "([^"]+)", is also row (\d+) of the (\d+)-number (?:V01 )?table',
                             mem[name]["notes"]):
            other = "FillTableR5N%sF0G35V01" % m.group(4)
            shared.setdefault(name, {})[int(m.group(1))] = m.group(2)
            shared.setdefault(other, {})[int(m.group(3))] = m.group(2)
    assert shared["FillTableR5N18F0G35V01"] == {3: "1 10111213"}, shared
    for name in sorted(mem):
        stated = int(mem[name]["n"])
        q = {}
        if name in tell:
            q = {1: tell[name][0], 2: tell[name][1], stated: tell[name][2]}
        q.update(shared.get(name, {}))
        if name.endswith("N18F0G35V02"):
            q = {1: "1 2 3 4 5", 2: "1011121314", 35: "3 6 7 8 9", 36: "1215161718"}
        expect(name, stated, q)
        if name in given:
            assert len(given[name]) == stated, name
            fam_note = "rule" if name.endswith("V02") else "given whole"
            g35.add(name, given[name], fam_note)
        else:
            g35.open_(name, stated, "quoted rows and properties only; rows left open")
    # Two-group tables made of group tables placed on runs of positions (rows
    # raised by the run's start): the cyclic table of 17 positions, and the
    # group tables of 18, 19, 22 and 23 positions, which are the rows of the
    # 3 if 3 tables of as many positions (the one of 23 sorted ascending).
    def o5(v):
        return "FillTableO5N%02dF0G33V01" % v
    made_of = {
        "FillTableR5N35F0G35V01": [("cyclic17", 0), (o5(18), 17)],
        "FillTableR5N36F0G35V01": [("cyclic17", 0), (o5(19), 17)],
        "FillTableR5N38F0G35V01": [(o5(19), 0), (o5(19), 19)],
        "FillTableR5N39F0G35V01": [("cyclic17", 0), (o5(22), 17)],
        "FillTableR5N41F0G35V01": [(o5(19), 0), (o5(22), 19)],
        "FillTableR5N42F0G35V01": [(o5(19), 0), (o5(23), 19)],
    }

    def group_tables(name):
        def build(rows):
            out = []
            for part, g in made_of[name]:
                got = cyc17 if part == "cyclic17" else rows(part)
                out += [tuple(p + g for p in r) for r in got]
            return sort_rows(out)
        return build

    def open_or_composed(name, stated, why):
        g35.open_(name, stated, why)
        if name in made_of:
            g35.compose(name, stated, group_tables(name), "composed: group tables %s" % " + ".join(
                ("the cyclic table of 17" if p == "cyclic17" else p[len("FillTable"):]) + (" raised by %d" % g if g else "")
                for p, g in made_of[name]))
    for title in ("Three-hit tables, 19 to 29 numbers", "Three-hit tables, 30 to 34 numbers", "Three-hit tables, 35 to 38 numbers"):
        t = section(title)
        places = telling_places(t)
        for name, d in sorted(members(t, COLS).items()):
            quote = name in made_of
            expect(name, int(d["n"]), places.get(name) if quote else None)
            open_or_composed(name, int(d["n"]), "group tables are catalogue data left open")
    t = section("Three-hit tables, 39 to 42 numbers")
    mem = members(t, COLS)
    algo = after(t, "**Algorithms**")
    l1 = line_starting(algo, "1. The cyclic group table of 17 positions")
    cyc17 = sorted({cyc_run(tuple(parse(b)), s, 0, 17) for b in quoted(l1.split("which stand")[0]) for s in range(17)})
    assert len(cyc17) == 68
    l2 = line_starting(algo, "   a. the 22 shifts")
    b23 = [tuple(parse(b)) for b in quoted(after(l2, "for g = 17").split("(rows 69")[0])]
    assert len(b23) == 6
    g = 17
    grp = {cyc_run(b, s, g, 22) for b in b23 for s in range(22)}
    assert len(grp) == 132
    grp |= {(g + i, g + j, g + i + 11, g + j + 11, g + 23) for i in range(1, 12) for j in range(i + 1, 12)}
    r40 = cyc17 + sorted(tuple(sorted(r)) for r in grp)
    for name, d in sorted(mem.items()):
        stated = int(d["n"])
        if name == "FillTableR5N40F0G35V01":
            expect(name, stated, {1: "1 2 3 7 14", 2: "1 2 4 1016", 3: "1 2 5 8 9", 68: "9 10131617",
                                  69: "1819202833", 255: "3132343739"})
            assert len(r40) == stated
            g35.add(name, text_rows(r40), "rule")
        else:
            expect(name, stated, telling_places(t).get(name))
            open_or_composed(name, stated, "group tables of 19 or 22 positions are catalogue data left open")
    t = section("Four-hit tables, 7 to 16 numbers")
    mem = members(t, COLS)
    given = lists(t)
    r11 = residue_rule(line_starting(t, "2. 11-number table:"))
    for name, d in sorted(mem.items()):
        stated = int(d["n"])
        if name == "FillTableR5N11F0G45V01":
            told = {int(i): r for i, r in re.findall(r'row (\d+) "([^"]+)"', line_starting(t, "- `%s`: row 1" % name))}
            expect(name, stated, told)
            g35.add(name, placed(r11, told), "rule: quadratic residues modulo 11, quoted rows in place")
            continue
        expect(name, stated)
        if name in given:
            assert len(given[name]) == stated
            g35.add(name, given[name], "given whole")
        else:
            g35.open_(name, stated, "quoted rows and properties only; rows left open")
    t = section("Four-hit tables, 17 to 19 numbers")
    for name, d in sorted(members(t, COLS).items()):
        expect(name, int(d["n"]))
        g35.open_(name, int(d["n"]), "quoted rows and properties only; rows left open")
    families.append(g35)
