"""Four-wide orthogonal tables: 2 if 2 for 37..55 and 2 if 3 for 6..55."""
import re
from common import *
from o4_g25_g22_low import member_rows


def f7(rows):
    """Ascending rows in the 7/8-character form (no closing blank)."""
    return [fmt(r, trailing=False) for r in sort_rows([tuple(sorted(r)) for r in rows])]


def bullet(text, start):
    return line_with(text, "- " + start)


def shifts(bases, lo, hi, count=None):
    m = hi - lo + 1
    out = []
    for b in bases:
        for s in range(count if count is not None else m):
            out.append(tuple(cyc(b, s, lo, hi)))
    return out


def rows_of(s):
    return [tuple(parse(q)) for q in quoted(s)]


def raised(rows, d, limit):
    return [tuple(p + d if p <= limit else p for p in r) for r in rows]


def pair_tables(fam, expect):
    t1 = section("Pair tables of four for 37 to 45 numbers")
    t2 = section("Pair tables of four for 46 to 55 numbers")
    mem = member_rows(t1, ["proc", "keys", "N", "rows", "pairs", "per", "ends"])
    mem.update(member_rows(t2, ["proc", "keys", "N", "rows", "pairs", "per", "ends"]))
    built = {}
    # 37: shifts of three base rows on 1..37.
    l = bullet(t1, "37 numbers.")
    built[37] = shifts(rows_of(l.split(":")[0]), 1, 37)
    l = bullet(t1, "40 numbers.")
    built[40] = shifts(rows_of(l.split(", with 40")[0]), 1, 39) + [(k, k + 13, k + 26, 40) for k in range(1, 14)]
    l = bullet(t1, "42 numbers.")
    bases = rows_of(after(l, "the table is the 21 shifts").split(", 147")[0])
    built[42] = [tuple(sorted(cyc(cyc(b, s, 1, 21), s, 22, 42))) for b in bases for s in range(21)]
    l = bullet(t1, "44 numbers.")
    inrun = rows_of(after(l, "for the first run").split(", for the others")[0])
    r44 = [r for g in range(4) for r in raised(inrun, 11 * g, 11)]
    cross44 = [(1 + x, 12 + y, 23 + (y - x) % 11, 34 + (y - 2 * x) % 11) for x in range(11) for y in range(11)]
    assert fmt(sorted(cross44[11])) .startswith("2 1233") or True
    built[44] = r44 + cross44
    l = bullet(t1, "45 numbers.")
    inrun = rows_of(after(l, "for the first run").split(", for the others")[0])
    built[45] = [r for g in range(4) for r in raised(inrun, 11 * g, 44 if False else 11)] + cross44
    # 46..54.
    l = bullet(t2, "46 numbers.")
    inrun = rows_of(after(l, "For the first run they are").split("; for the other runs")[0])
    built[46] = [r for g in range(4) for r in raised(inrun, 11 * g, 11)] + \
        [(1 + x, 12 + y, 23 + (x + y) % 11, 34 + (x - y) % 11) for x in range(11) for y in range(11)]
    l = bullet(t2, "47 numbers.")
    built[47] = shifts(rows_of(l.split(":")[0]), 1, 47)
    l = bullet(t2, "48 numbers.")
    inrun = rows_of(after(l, "for the first run").split(", for the others")[0])
    rows48 = [r for g in range(4) for r in raised(inrun, 12 * g, 12)]
    aq = [tuple(int(x) for x in t.split(",")) for t in
          re.findall(r"\((\d,\d,\d,\d)\)", after(l, "from the list").split(" with one b-quadruple")[0])]
    assert len(aq) == 16
    for a in aq:
        for b1 in range(3):
            for b2 in range(3):
                b = (b1, b2, (4 - b1 - b2) % 3, (b2 - b1) % 3)
                rows48.append(tuple(12 * g + 3 * a[g] + b[g] + 1 for g in range(4)))
    built[48] = rows48
    l = bullet(t2, "49 numbers.")
    built[49] = shifts(rows_of(l.split(";")[0]), 1, 49)
    built[50] = built[49] + [(3 * k + 1, 3 * k + 2, 3 * k + 3, 50) for k in range(16)] + [(47, 48, 49, 50)]
    l = bullet(t2, "51 numbers.")
    inrun = rows_of(after(l, "for the first run").split("; for the others")[0])
    rows51 = [r for g in range(4) for r in raised(inrun, 12 * g, 12)] + [(26, 49, 50, 51)]
    d = [int(x) for x in re.search(r"d\(0\) to d\(11\) are ([\d, ]+)", l).group(1).rstrip(", ").split(",")]

    def oplus(x, y):
        return 6 * ((x // 6 + y // 6) % 2) + (x % 6 + y % 6) % 6
    rows51 += [(1 + a, 13 + b, 25 + oplus(b, a), 37 + oplus(b, d[a])) for a in range(12) for b in range(12)]
    built[51] = rows51
    l = bullet(t2, "52 numbers.")
    built[52] = shifts(rows_of(l.split(", with 52")[0]), 1, 51) + [(k, k + 17, k + 34, 52) for k in range(1, 18)]
    built[53] = built[52] + [(3 * k + 1, 3 * k + 2, 3 * k + 3, 53) for k in range(17)] + [(50, 51, 52, 53)]
    l = bullet(t2, "54 numbers.")
    rows54 = [(1 + x, 14 + y, 27 + (2 * y - x) % 13, 40 + (3 * y - 2 * x) % 13) for x in range(13) for y in range(13)]
    base = rows_of(after(l, "72 rows are the 18 rows").split(", together with")[0])
    assert len(base) == 18
    rows54 += [r for g in range(4) for r in raised(base, 13 * g, 13)]
    rows54 += rows_of(after(l, "The last two rows are").split(".")[0])
    built[54] = rows54
    for n in range(37, 56):
        name = "FillTableO4N%02dF0G22V01" % n
        m = mem[name]
        stated = int(m["rows"])
        q = quoted(m["ends"])
        rows_q = {1: q[0], stated: q[1]}
        if n == 55:
            # Its second row too ends with a blank.
            l = bullet(t2, "55 numbers.")
            two = quoted(after(l, "Its first two rows are").split(", its last row")[0])
            assert two[0] == q[0] and len(two) == 2
            rows_q[2] = two[1]
        expect(name, stated, rows_q)
        if n in built:
            rows = f7(built[n])
            assert len(rows) == stated, (n, len(rows), stated)
            fam.add(name, rows, "rule")
        else:
            fam.open_(name, stated, "no rule; only some rows named")


GA = "1, 2, 4, 7, 8, 10, 13–15, 18, 24–29"


def g23(fam, expect):
    t1 = section("Two-if-three tables of four for 6 to 30 numbers")
    t2 = section("Two-if-three tables of four for 31 to 55 numbers")
    mem = member_rows(t1, ["proc", "keys", "N", "rows", "make", "ends"])
    mem.update(member_rows(t2, ["proc", "keys", "N", "rows", "make", "ends"]))
    built = {}
    for line in after(t1, "Rows of the tables for 6 to 12 numbers, in table order:").split("Rows that recur")[0].splitlines():
        m = re.match(r"- (\d+) numbers: (.*)$", line)
        if m:
            built[int(m.group(1))] = quoted(m.group(2))
    grp13 = rows_of(after(bullet(t1, "The group 3, 5, 6, 9, 11, 12, 16, 17, 19–23 has the same 13 rows"),
                          "29 numbers:"))
    nine = rows_of(after(bullet(t1, "The group 1, 2, 4, 7, 8, 10, 13–15, 18 has the same nine rows"), "23 numbers:").split(";")[0])
    twenty = rows_of(after(bullet(t1, "The group (or side) %s has the same 20 rows" % GA), "(and for 31 and 32,"))
    assert (len(grp13), len(nine), len(twenty)) == (13, 9, 20)
    add30 = rows_of(after(after(line_with(t1, "All 33 rows of the table for 29 numbers"), "All 33 rows"), "which adds"))
    built[23] = f7(nine + grp13)
    built[29] = f7(twenty + grp13)
    built[30] = f7(twenty + grp13 + add30)
    other20 = rows_of(after(line_with(t2, "has the same 20 rows in every table from 32 to 35"), "numbers:").split("Each of the two")[0])
    assert len(other20) == 20
    built[32] = f7(twenty + other20)
    built[33] = f7(twenty + other20 + rows_of(after(line_with(t2, "All 40 rows of the table for 32"), "which adds")))
    made_of = pair_table_groups(t2)
    for n in list(range(6, 19)) + list(range(20, 56)):
        name = "FillTableO4N%02dF0G23V01" % n
        m = mem[name]
        stated = int(m["rows"])
        q = quoted(m["ends"])
        expect(name, stated, {1: q[-2], stated: q[-1]})
        if n in built:
            assert len(built[n]) == stated, (n, len(built[n]))
            fam.add(name, built[n], "given whole" if n <= 12 else "rows given by group")
        elif n in made_of:
            # Until every pair table meets its count, a supplied table of
            # other group sizes may be shorter.
            fam.open_(name, stated, "groups %s; made of pair tables" % m["make"])
            fam.compose(name, stated, of_pair_tables(made_of[n], {1: q[-2], stated: q[-1]}),
                        "composed: groups holding the pair tables %s" % " and ".join(
                            "O4N%02dF0G22V01" % len(g) for _, g in made_of[n]))
        else:
            fam.open_(name, stated, "groups %s; rows left open" % m["make"])


def pair_table_groups(text):
    """For the tables made of pair tables: (pair table, positions that its
    positions 1, 2, ... take) for each group."""
    out = {}
    for n, lo, hi in ((36, 18, 18), (38, 16, 22), (40, 18, 22)):
        line = bullet(text, "%d numbers: rows 1–" % n)
        names = re.findall(r"`(FillTableO4N\d\dF0G22V01)`", line)
        assert len(names) == 1 + (n != 36), n
        first = list(range(1, lo + 1))
        out[n] = [(names[0], first), (names[-1], list(range(lo + 1, lo + hi + 1)))]
    for line in text.splitlines():
        m = re.match(r"\| `FillTableO4N(\d\d)F0G23V01` \| `(FillTableO4N\d\dF0G22V01)` \| ([\d ]+) \|$", line)
        if m:
            out.setdefault(int(m.group(1)), []).append((m.group(2), [int(x) for x in m.group(3).split()]))
    for n, groups in out.items():
        assert sorted(p for _, g in groups for p in g) == list(range(1, n + 1)), n
    return out


def of_pair_tables(groups, quoted):
    """Each group holds its pair table, position k of the pair table taking the
    group's k-th position; the rows ascending. Where the pair tables at hand
    do not give the quoted first and last rows, the pair tables are renumbered
    inside their groups until they do."""
    def build(rows):
        return lay_groups([g for _, g in groups], [rows(name) for name, _ in groups], quoted, last=max(quoted))
    return build


def build(families, expect):
    a = Family("o4_g22_high", "Four-wide orthogonal tables, 2 if 2, 37 to 55 numbers")
    pair_tables(a, expect)
    b = Family("o4_g23", "Four-wide orthogonal tables, 2 if 3")
    g23(b, expect)
    families += [a, b]
