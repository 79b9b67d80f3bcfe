"""The one-row tables and the small procedures of the reduced dispatch, and
the two-row table given to the 12-number key of 2 if 5. (A one-row table
answers with the fixed numbers and the smallest numbers in play up to five,
so "1 2 3" also serves one fixed number and four in play.)"""
from common import *


def build(families, expect):
    fam = Family("small", "One-row tables and small procedures of the dispatchers")
    text = section("Reduced-key table dispatch")
    single = quoted(line_starting(text, "| `FillTableSingleRow` |"))
    o3 = quoted(line_starting(text, "| `FillTableO3N03F0G22V01` |"))
    r3 = quoted(line_starting(text, "| `FillTableR3N06F0G13V01` |"))
    fam.add("FillTableSingleRow", single, "given whole")
    fam.add("FillTableO3N03F0G22V01", o3, "given whole")
    fam.add("FillTableR3N06F0G13V01", r3, "given whole")
    one = line_with(text, "- One-row tables.")
    for name, row in [("FillTableO5N05F0G22V01", "1 2 3 4 5"), ("FillTableO4N06F0G25V01", "1 2 3 4"),
                      ("FillTableR2N02F0G12V01", "1 2")]:
        assert '`%s` ("%s"' % (name, row) in one, name
        fam.add(name, [row], "given whole")
    for name, rows in [("FillTableSingleRow", single), ("FillTableO3N03F0G22V01", o3),
                       ("FillTableR3N06F0G13V01", r3), ("FillTableO5N05F0G22V01", ["1 2 3 4 5"]),
                       ("FillTableO4N06F0G25V01", ["1 2 3 4"]), ("FillTableR2N02F0G12V01", ["1 2"])]:
        expect(name, len(rows), {i + 1: r for i, r in enumerate(rows)})
    # The 11-number table does not give 2 if 5 over 12 numbers; this one does:
    # of any five of 1..12 at most two lie in 11..12, so one half of 1..10
    # holds two of them.
    fam.add("FillTableR5N12F0G25V01", ["1 2 3 4 5", "6 7 8 9 10"], "mended: valid 2 if 5 over 12")
    expect("FillTableR5N12F0G25V01", 2)
    families.append(fam)
