"""Two-wide tables: reduced 1 if 2 for 10..50 and orthogonal 2 if 5."""
import itertools
import re
from common import *


def pair4(a, b):
    """Both fields two characters: "1 3 ", "8 10"."""
    return fmt([a, b], trailing=True)


def pair_bare(a, b):
    """First field two characters, second bare: "1 4", "1 10"."""
    return fmt([a], trailing=True) + str(b)


def reduced(fam, expect):
    t = section("Reduced pair tables")
    counts = {}
    for line in t.splitlines():
        m = re.match(r"\| `FillTableR2N(\d\d)F0G12V01` \| \d+ \| [\d, ]+ \| (\d+) \|", line)
        if m:
            counts[int(m.group(1))] = int(m.group(2))
    head = [tuple(int(x) for x in p.split(",")) for p in
            re.findall(r"\((\d+, \d+)\)", line_starting(t, "1. (1, 3)"))]
    assert head == [(1, 3), (4, 6), (2, 7), (5, 9)]
    lists = {}
    for line in t.splitlines():
        m = re.match(r"- N = (\d+): (.*)$", line)
        if m:
            lists[int(m.group(1))] = [tuple(int(x) for x in p.split("-")) for p in m.group(2).split(", ")]
    for n in range(10, 51, 2):
        name = "FillTableR2N%02dF0G12V01" % n
        if n <= 24:
            rows = head + [(2 * j, 2 * j + 3) for j in range(4, n // 2 - 1)] + [(n - 2, n)]
            how = "construction"
        else:
            rows = lists[n]
            how = "given whole"
        q = {}
        if n == 10:
            q = {i + 1: r for i, r in enumerate(["1 3 ", "4 6 ", "2 7 ", "5 9 ", "8 10"])}
        if n == 14:
            q = {i + 1: r for i, r in enumerate(["1 3 ", "4 6 ", "2 7 ", "5 9 ", "8 11", "1013", "1214"])}
        if n == 24:
            q = {11: "2023", 12: "2224"}
        if n == 50:
            q = {1: "1 2 ", 2: "4950", 25: "3548"}
        expect(name, counts[n], q)
        assert len(rows) == counts[n], n
        fam.add(name, [pair4(a, b) for a, b in rows], how)


def orthogonal(fam, expect):
    t = section("Orthogonal pair tables")
    for line in t.splitlines():
        m = re.match(r"\| (O2N(\d\d)F0G25V01) \| (\d+) \| (.*) \|$", line)
        if not m:
            continue
        key, n, stated = m.group(1), int(m.group(2)), int(m.group(3))
        groups = [[int(x) for x in g.split()] for g in m.group(4).split("|")]
        assert sorted(p for g in groups for p in g) == list(range(1, n + 1)), key
        pairs = sorted(p for g in groups for p in itertools.combinations(sorted(g), 2))
        assert len(pairs) == stated
        name = "FillTable" + key
        q = {}
        if n == 6:
            q = {1: "1 4", 2: "5 6"}
        if n == 20:
            q = {i + 1: r for i, r in enumerate(["1 2", "1 4", "1 18", "1 20", "2 4", "2 18", "2 20", "3 10"])}
        if n == 29:
            q = {1: "1 2", 91: "2829"}
        if n == 51:
            q = {300: "4951"}
        expect(name, stated, q)
        fam.add(name, [pair_bare(a, b) for a, b in pairs], "groupings")


def build(families, expect):
    a = Family("r2_g12", "Two-wide reduced tables, 1 if 2, 10 to 50 numbers")
    reduced(a, expect)
    b = Family("o2_g25", "Two-wide orthogonal tables, 2 if 5")
    orthogonal(b, expect)
    families += [a, b]
