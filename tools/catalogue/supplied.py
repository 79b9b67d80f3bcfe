"""The tables supplied for the procedures whose rows the table definitions leave
open (tools/covering): the exported exact-count tables and, where the search
stayed above the stated count, the smallest verified table found. A supplied
table is taken only when it keeps what is stated of it: its quoted rows in
their places and a row order the table definitions name. Everything else stays
open, with the reason written next to it in not_given.txt."""
import csv
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
COVERING = os.path.join(os.path.dirname(HERE), "covering")
sys.path.insert(0, COVERING)
from export_catalogue import FULL_WIDTH, FULL_WIDTH_KEYS, row_text  # noqa: E402
from place import CHECKS, ORDERS, WITHIN, faults  # noqa: E402
from common import parse  # noqa: E402

# Orders the supplied rows (quoted rows placed, the rest ascending) can keep.
ORDERS_KEPT = {"none", "lexicographic"}


def _exact():
    out = {}
    with open(os.path.join(COVERING, "catalogue_rows.txt"), encoding="ascii") as f:
        cur = None
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("@ "):
                m = re.match(r"@ (FillTable\w+) (\d+) \((.*)\)$", line)
                cur = out[m.group(1)] = {"count": int(m.group(2)), "how": m.group(3), "rows": []}
            elif line.startswith('"'):
                cur["rows"].append(line[1:-1])
    for name, t in out.items():
        assert len(t["rows"]) == t["count"], name
    return out


def _short():
    out = {}
    found = os.path.join(COVERING, "found")
    for fn in sorted(os.listdir(found)):
        if not fn.endswith(".short.txt"):
            continue
        lines = open(os.path.join(found, fn), encoding="ascii").read().splitlines()
        h = {l.split()[1]: l for l in lines if l.startswith("# ")}
        m = re.search(r"stated (\d+), reached (\d+)", h["stated"])
        stated, reached = int(m.group(1)), int(m.group(2))
        section = h["family"].split()[2]
        rows = [row_text([int(x) for x in l.split()], section in FULL_WIDTH or h["key"].split()[2] in FULL_WIDTH_KEYS)
                for l in lines if l and not l.startswith("#")]
        assert len(rows) == reached > stated, fn
        name = "FillTable" + h["key"].split()[2]
        how = "supplied: %s; verified over every draw; stated %d rows, reached %d" % (
            h["method"][len("# method "):], stated, reached)
        out[name] = {"count": reached, "stated": stated, "how": how, "rows": rows}
    return out


def _orders():
    out = {}
    with open(os.path.join(COVERING, "inventory.tsv"), encoding="utf-8") as f:
        for r in csv.reader(f, delimiter="\t"):
            m = re.search(r"Order of rows: ([^;]*)", r[-1])
            if m:
                out["FillTable" + r[0]] = m.group(1).strip()
    return out


def _place_quoted(rows, stated, quoted):
    """The rows with every quoted row that the table holds moved to its stated
    place (a quoted last row last), the others keeping their order."""
    if not quoted:
        return rows
    want = {}
    for i, text in quoted.items():
        want[len(rows) if i == stated else i] = text
    if max(want) > len(rows):
        return rows
    keys = {tuple(parse(t)) for t in want.values()}
    rest = iter([r for r in rows if tuple(parse(r)) not in keys])
    if len(rows) - len(want) != sum(1 for r in rows if tuple(parse(r)) not in keys):
        return rows  # some quoted row is not in the table
    return [want[i] if i in want else next(rest) for i in range(1, len(rows) + 1)]


def _check(name, stated, rows, quoted, order):
    """Why the supplied rows cannot stand for the procedure, or None."""
    key = name[len("FillTable"):]
    if key in ORDERS or key in WITHIN or key in CHECKS:
        # The order, the runs some rows keep to and the draws and pairs that
        # the table definitions give.
        if faults([tuple(parse(r)) for r in rows], ORDERS.get(key), WITHIN.get(key), key):
            return "rows out of the stated order or runs, or stated draws and pairs not met"
        order = None
    if order is not None and order not in ORDERS_KEPT:
        return "order required: %s (supplied rows ascending)" % order
    if order == "lexicographic" and [parse(r) for r in rows] != sorted(parse(r) for r in rows):
        return "order required: lexicographic (supplied rows are not)"
    for i, text in sorted(quoted.items()):
        at = len(rows) if i == stated else i  # a quoted last row stays last
        if at > len(rows) or rows[at - 1] != text:
            return "quoted row %d \"%s\" not held by the supplied table" % (i, text)
    if len(set(rows)) != len(rows):
        return "supplied table repeats a row"
    return None


def apply(families, stated, Table):
    """Moves the open procedures that have an acceptable supplied table into
    their family's tables. Returns (shortfalls, kept_open, ignored); the
    shortfalls are the tables held at another count than stated (more rows,
    or fewer where a smaller table keeps the stated form)."""
    exact, short, orders = _exact(), _short(), _orders()
    open_names = {n for fam in families for n, _, _ in fam.not_given}
    ignored = sorted(n for n in list(exact) + list(short) if n not in open_names)
    shortfalls, kept_open = [], []
    for fam in families:
        still = []
        for name, count, why in fam.not_given:
            t = exact.get(name) or short.get(name)
            quoted = stated.get(name, (count, {}))[1]
            if t is None:
                still.append((name, count, why + "; no table supplied"))
                continue
            if name in exact:
                assert t["count"] <= count, name
            else:
                assert t["stated"] == count, name
            t["rows"] = _place_quoted(t["rows"], count, quoted)
            reason = _check(name, count, t["rows"], quoted, orders.get(name))
            if reason:
                still.append((name, count, why + "; supplied table left out: " + reason))
                kept_open.append((fam.name, name, reason))
                continue
            fam.tables.append(Table(name, t["rows"], t["how"]))
            if t["count"] != count:
                shortfalls.append((fam.name, name, count, t["count"]))
        fam.not_given = still
    return shortfalls, kept_open, ignored
