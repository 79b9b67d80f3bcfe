"""Five-wide 3 if 4 and 4 if 4 tables, the two spaced tables of the
three-wide dispatcher, and three-wide pair tables for 4..36."""
import re
from common import *
from o4_g33_g35_o5_g22 import text_rows


def members(text, cols):
    out = {}
    for line in text.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if line.startswith("|") and len(cells) == len(cols):
            d = dict(zip(cols, cells))
            m = re.match(r"`(FillTable\w+)`", d.get("proc", ""))
            if m and m.group(1) not in out:
                out[m.group(1)] = d
    return out


def whole(text):
    out = {}
    for line in text.splitlines():
        m = re.match(r"\s+- N = (\d+), (\d+) rows: (.*)$", line)
        if m:
            rows = quoted(m.group(3))
            assert len(rows) == int(m.group(2))
            out[int(m.group(1))] = rows
    return out


def o5(fam, expect, title, k, m, lo, hi, cols):
    t = section(title)
    mem = members(t, cols)
    given = whole(t)
    for n in range(lo, hi + 1):
        name = "FillTableO5N%02dF0G%d%dV01" % (n, k, m)
        d = mem[name]
        stated = int(d["n"])
        q = {1: quoted(d["row1"])[0]}
        if "rown" in d:
            q[stated] = quoted(d["rown"])[0]
        if n == 33 and k == 3:
            q.update({2: "1017222529", 3: "3 7 9 1319"})
        expect(name, stated, q)
        if n in given:
            assert len(given[n]) == stated
            fam.add(name, given[n], "given whole")
        else:
            fam.open_(name, stated, "rows left open")


def spaced(fam, expect):
    t = section("Small spaced tables of the three-number dispatcher")
    for name in ("FillTableO2N00F0G11V01", "FillTableO3N02F0G22V01"):
        l = line_starting(t, '| "%s" | `%s` |' % (name[9:], name))
        cells = [c.strip() for c in l.strip().strip("|").split("|")]
        rows = quoted(cells[3])
        assert len(rows) == int(cells[2])
        fam.add(name, rows, "given whole; spaced rows kept as stated")
        expect(name, len(rows), {i + 1: r for i, r in enumerate(rows)})


def o3g22(fam, expect):
    t = section("Orthogonal three-number pair tables, 4 to 36 positions")
    mem = members(t, ["N", "key", "proc", "n", "row1"])
    given = whole(t)

    def xor_table(n):
        return [(a, b, a ^ b) for a in range(1, n + 1) for b in range(a + 1, n + 1) if b < (a ^ b) <= n]
    for n in (15, 31):
        given[n] = text_rows(xor_table(n))
    for n in (16, 32):
        closing = [(2 * i - 1, 2 * i, n) for i in range(1, n // 2)] + [(1, n - 1, n)]
        given[n] = given[n - 1] + text_rows(closing)
    assert given[16][-8:] == quoted(after(t, "For N = 16 these closing rows are").split("(43 rows")[0])
    for n in range(4, 37):
        name = "FillTableO3N%02dF0G22V01" % n
        d = mem[name]
        stated = int(d["n"])
        q = {1: quoted(d["row1"])[0]}
        if n == 32:
            q.update({170: "293032", 171: "1 3132"})
        if n == 30:
            q.update({150: "1 2 4"})
        expect(name, stated, q)
        if n in given:
            assert len(given[n]) == stated, (n, len(given[n]))
            fam.add(name, given[n], "given whole" if n <= 7 else "rule")
        else:
            fam.open_(name, stated, "rows left open")


def build(families, expect):
    a = Family("o5_g34_g44", "Five-wide orthogonal tables, 3 if 4 and 4 if 4")
    o5(a, expect, "Orthogonal five-number tables, three of four", 3, 4, 7, 33, ["key", "proc", "N", "n", "row1", "occ"])
    o5(a, expect, "Orthogonal five-number tables, four of four", 4, 4, 6, 15, ["key", "proc", "N", "n", "row1", "rown", "occ"])
    b = Family("spaced", "The two spaced tables of the three-wide dispatcher")
    spaced(b, expect)
    c = Family("o3_g22", "Three-wide orthogonal pair tables, 4 to 36 numbers")
    o3g22(c, expect)
    families += [a, b, c]
