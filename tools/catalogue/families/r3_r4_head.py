"""Three-wide reduced 1 if 3 and 2 if 3 tables; the four-wide 1 if 4 tables
for 12..19."""
import re
from common import *
from o5_g34_g44_o3_small import members


def slash_rows(s):
    return [fmt([int(x) for x in r.split()], trailing=False) for r in s.split("/")]


def build(families, expect):
    fam = Family("r3_g13_g23", "Three-wide reduced tables, 1 if 3 and 2 if 3")
    t = section("One-if-three three-number tables")
    for line in t.splitlines():
        m = re.match(r"\| `(FillTableR3N\d\dF0G13V01)` \| [\d, ]+ \| (\d+) \| (.*) \|$", line)
        if m:
            rows = slash_rows(m.group(3))
            assert len(rows) == int(m.group(2))
            expect(m.group(1), len(rows), {1: "1 2 3"})
            fam.add(m.group(1), rows, "given whole")
    t = section("Two-if-three three-number tables")
    mem = members(t, ["proc", "N", "n", "sizes", "per", "remarks"])
    small = {}
    for line in t.splitlines():
        m = re.match(r"\| `(FillTableR3N\d\dF0G23V01)` \| \d+ \| ([\d /]+) \| .* \|$", line)
        if m and "/" in m.group(2):
            small[m.group(1)] = slash_rows(m.group(2))
    for n in [5] + list(range(7, 56)):
        name = "FillTableR3N%02dF0G23V01" % n
        stated = int(mem[name]["n"])
        expect(name, stated, {1: "1 2 3", 2: "1 4 5"} if n == 5 else {})
        if name in small:
            assert len(small[name]) == stated
            fam.add(name, small[name], "given whole")
        else:
            fam.open_(name, stated, "groups %s, rows per group %s; rows left open" %
                      (mem[name]["sizes"], mem[name]["per"]))
    four = Family("r4_g14_low", "Four-wide reduced tables, 1 if 4, 12 to 19 numbers")
    t = section("Four-number tables at the head of the four-number reduced family")
    for name in ("FillTableR4N12F0G14V01", "FillTableR4N16F0G14V01"):
        cells = [c.strip() for c in line_starting(t, "| `%s` |" % name).strip().strip("|").split("|")]
        rows = quoted(cells[3])
        assert len(rows) == int(cells[2])
        expect(name, len(rows), {i + 1: r for i, r in enumerate(rows)})
        four.add(name, rows, "given whole")
    cells = [c.strip() for c in line_starting(t, "| `FillTableO4N06F0G25V01` |").strip().strip("|").split("|")]
    assert quoted(cells[3]) == ["1 2 3 4"]
    families += [fam, four]
