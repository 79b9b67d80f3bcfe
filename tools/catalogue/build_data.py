#!/usr/bin/env python3
"""Builds the catalogue's text sources (data/*.txt), the list of tables whose
rows are left open (not_given.txt) and the stated counts and quoted rows the
catalogue test compares against. Literal rows are taken from the source text
by the family modules; rule tables are computed by them.

Run: python3 tools/catalogue/build_data.py && python3 tools/catalogue/gen_cpp.py
(either takes a folder to write into instead of the repository)
"""
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from common import Table, fmt, parse  # noqa: E402
import supplied  # noqa: E402
from place import CHECKS, ORDERS, WITHIN  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
# The family modules, in the order their families are written out.
MODULES = ["o4_g22_g23", "o4_g25_g22_low", "o4_g33_g35_o5_g22", "o5_g22_g23_g24_g33", "o5_g34_g44_o3_small",
           "o3_g22_g25_g35_o2", "two_wide", "r3_r4_head", "r4_r5_g15", "r5", "small_tables"]


def collect():
    """The families as the table definitions give them, and the stated count and
    quoted rows of every table procedure."""
    families = []
    stated = {}

    def expect(name, count, rows=None):
        assert name not in stated, name
        stated[name] = (count, dict(rows or {}))

    sys.path.insert(0, os.path.join(HERE, "families"))
    for mod in MODULES:
        importlib.import_module(mod).build(families, expect)
    return families, stated


def compose(families, shortfalls):
    """Builds the tables made of other held tables, in the order the families
    list them (a composed table may use one composed before it). A table made
    of parts held above their stated counts may exceed its own: it is listed
    with the shortfalls."""
    held = {t.name: t for fam in families for t in fam.tables}

    def rows(name):
        return [tuple(parse(r)) for r in held[name].rows]
    for fam in families:
        for name, count, builder, note, trailing in fam.composed:
            made = builder(rows)
            assert len(made) >= count, (name, len(made), count)
            assert len(set(made)) == len(made), name
            if name in held:
                # Also left open to the supplied tables: a supplied table
                # with fewer rows than the composed one stays, and so does one
                # with as many that holds a stated form the composed one may
                # not (it passed the form's checks to be held).
                if held[name].count < len(made) or (
                        held[name].count == len(made) and name[len("FillTable"):] in CHECKS):
                    continue
                fam.tables.remove(held[name])
                shortfalls[:] = [x for x in shortfalls if x[1] != name]
            if len(made) > count:
                shortfalls.append((fam.name, name, count, len(made)))
                note += "; stated %d rows, reached %d" % (count, len(made))
            t = Table(name, [fmt(r, trailing=trailing) for r in made], note)
            fam.tables.append(t)
            fam.not_given = [x for x in fam.not_given if x[0] != name]
            held[name] = t


def file_table_sizes():
    """(key, stated, reached) of the tables read from files whose row count is
    stated only by the crossword's columns-per-line table."""
    out = []
    for line in open(os.path.join(HERE, "file_table_sizes.txt"), encoding="utf-8"):
        if line.strip() and not line.startswith("#"):
            key, stated, reached = line.split()
            out.append((key, int(stated), int(reached)))
    return out


def main(root=ROOT):
    """Writes the outputs under root (the repository, or a folder laid out
    like it when the outputs are checked)."""
    families, stated = collect()
    shortfalls, kept_open, ignored = supplied.apply(families, stated, Table)
    compose(families, shortfalls)

    names = set()
    data_dir = os.path.join(root, "tools", "catalogue", "data")
    os.makedirs(data_dir, exist_ok=True)
    for old in os.listdir(data_dir):
        os.remove(os.path.join(data_dir, old))
    for fam in families:
        if not fam.tables:
            continue
        with open(os.path.join(data_dir, fam.name + ".txt"), "w", encoding="ascii", newline="\n") as f:
            f.write("# %s\n" % fam.title)
            f.write("# @ procedure count (how the rows are fixed), then the rows, quoted\n")
            for t in fam.tables:
                assert t.name not in names, t.name
                names.add(t.name)
                assert len(set(t.rows)) == len(t.rows), t.name + " repeats a row"
                for r in t.rows:
                    assert '"' not in r
                f.write("@ %s %d (%s)\n" % (t.name, t.count, t.note))
                for r in t.rows:
                    f.write('"%s"\n' % r)
                f.write("\n")
    with open(os.path.join(root, "tools", "catalogue", "not_given.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("# Table procedures whose rows the sources leave to the implementer\n")
        f.write("# (stated row count, then what is fixed). Their keys stay in the\n")
        f.write("# dispatchers' lists and answer with no table (count 0).\n")
        for fam in families:
            for name, count, why in fam.not_given:
                assert name not in names, name
                f.write("%s %d %s\n" % (name, count, why))
                names.add(name)
    with open(os.path.join(root, "tools", "catalogue", "shortfalls.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("# Supplied tables with more rows than stated: the smallest verified table\n")
        f.write("# found is held. family procedure stated-count reached-count\n")
        for fam, name, count, reached in sorted(shortfalls):
            if reached > count:
                f.write("%s %s %d %d\n" % (fam, name, count, reached))
        for key, count, reached in file_table_sizes():
            if reached > count:
                f.write("ridotti %s %d %d\n" % (key, count, reached))
    with open(os.path.join(root, "tools", "catalogue", "below_count.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("# Tables held with fewer rows than stated: a smaller verified table that\n")
        f.write("# keeps the stated form, a column less for the player.\n")
        f.write("# family procedure stated-count held-count\n")
        for fam, name, count, reached in sorted(shortfalls):
            if reached < count:
                f.write("%s %s %d %d\n" % (fam, name, count, reached))
        for key, count, reached in file_table_sizes():
            if reached < count:
                f.write("ridotti %s %d %d\n" % (key, count, reached))
    # Required counts and quoted rows, for the catalogue test.
    out = os.path.join(root, "tests", "reduced", "catalogue", "table_requirements.cpp")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="ascii", newline="\n") as f:
        f.write("// Generated by tools/catalogue/build_data.py: the row counts and quoted\n")
        f.write("// rows required of each table procedure.\n")
        f.write('#include "table_requirements.h"\n\nnamespace kvt::catalogue_test {\n\n')
        f.write("const std::vector<TableRequirement>& TableRequirements() {\n")
        f.write("  static const std::vector<TableRequirement> all = {\n")
        open_names = {n for fam in families for n, _, _ in fam.not_given}
        for fam in families:
            for name, count, _ in fam.not_given:
                stated.setdefault(name, (count, {}))
        for name in sorted(stated):
            count, rows = stated[name]
            cells = ", ".join('{%d, "%s"}' % (i, r) for i, r in sorted(rows.items()))
            f.write('      {"%s", %d, %s, {%s}},\n' % (name, count, "false" if name in open_names else "true", cells))
        f.write("  };\n  return all;\n}\n\n")
        f.write("const std::vector<Shortfall>& KnownShortfalls() {\n")
        f.write("  static const std::vector<Shortfall> all = {\n")
        for _, name, count, reached in sorted(shortfalls, key=lambda s: s[1]):
            if reached > count:
                f.write('      {"%s", %d, %d},\n' % (name, count, reached))
        f.write("  };\n  return all;\n}\n\n")
        f.write("const std::vector<Shortfall>& HeldBelowCount() {\n")
        f.write("  static const std::vector<Shortfall> all = {\n")
        for _, name, count, reached in sorted(shortfalls, key=lambda s: s[1]):
            if reached < count:
                f.write('      {"%s", %d, %d},\n' % (name, count, reached))
        f.write("  };\n  return all;\n}\n\n")
        f.write("const std::vector<StatedFileTable>& StatedFileTables() {\n")
        f.write("  static const std::vector<StatedFileTable> all = {\n")
        for key, count, reached in file_table_sizes():
            f.write('      {"%s", %d, %d},\n' % (key, count, reached))
        f.write("  };\n  return all;\n}\n\n")
        f.write("const std::vector<RequiredOrder>& RequiredOrders() {\n")
        f.write("  static const std::vector<RequiredOrder> all = {\n")
        for key in sorted(ORDERS):
            for kind, lo, hi in ([ORDERS[key]] if isinstance(ORDERS[key], tuple) else ORDERS[key]):
                f.write('      {"FillTable%s", "%s", %d, %d},\n' % (key, kind, lo, hi))
        f.write("  };\n  return all;\n}\n\n")
        f.write("const std::vector<RequiredRun>& RequiredRuns() {\n")
        f.write("  static const std::vector<RequiredRun> all = {\n")
        for key in sorted(WITHIN):
            for lo, hi, a, b in WITHIN[key]:
                f.write('      {"FillTable%s", %d, %d, %d, %d},\n' % (key, lo, hi, a, b))
        f.write("  };\n  return all;\n}\n\n}  // namespace kvt::catalogue_test\n")
    given = sum(len(f.tables) for f in families)
    print("tables with rows: %d, left open: %d, stated: %d" %
          (given, sum(len(f.not_given) for f in families), len(stated)))
    print("supplied tables above the stated count: %d, below it: %d; supplied but left open: %d" %
          (sum(1 for s in shortfalls if s[3] > s[2]), sum(1 for s in shortfalls if s[3] < s[2]), len(kept_open)))
    for fam, name, reason in kept_open:
        print("  left open: %s %s: %s" % (fam, name, reason))
    if ignored:
        print("supplied for procedures the catalogue already holds (not used): " + " ".join(ignored))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ROOT)
