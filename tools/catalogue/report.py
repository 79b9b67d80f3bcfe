#!/usr/bin/env python3
"""Per dispatcher: the tables the tools make where the table definitions leave the
rows open (supplied by tools/covering, or composed of other held tables) that
meet their stated count, those held short of it with the largest gap, and
the keys still open; then the short tables.

Run: python3 tools/catalogue/report.py [--research]
With --research, the tables held above their stated count are written from
shortfalls.txt: in tools/catalogue/research.md each with what was tried for it
and how far it got (tries.txt: the key, a blank, the text) and the best
published count (published.txt, the same form), followed by the tables held
below their stated count (below_count.txt); in the README of the repository
their number and their keys with the stated and held counts. Nothing else in
either file changes.
"""
import os
import re
import subprocess
import sys
import tempfile
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def dispatch_procedures():
    with tempfile.TemporaryDirectory() as tmp:
        exe = os.path.join(tmp, "list")
        srcs = [os.path.join(HERE, "list_open_keys.cpp")]
        for d in ("src/reduced/catalogue", "src/reduced/catalogue/generated"):
            # The table-file check belongs to tools/ridotti and needs the program's file layer.
            srcs += [os.path.join(ROOT, d, f) for f in sorted(os.listdir(os.path.join(ROOT, d)))
                     if f.endswith(".cpp") and f != "table_file_check.cpp"]
        subprocess.run(["c++", "-std=c++20", "-O1", "-I" + os.path.join(ROOT, "src"), "-o", exe] + srcs, check=True)
        out = subprocess.run([exe, "procedures"], capture_output=True, text=True, check=True).stdout
        keys = subprocess.run([exe], capture_output=True, text=True, check=True).stdout
    procs = [l.split() for l in out.splitlines()]
    open_keys = [l.split() for l in keys.splitlines() if l and not l.startswith("#")]
    return procs, open_keys


def rows_of_cells(cells):
    return ["  " + "; ".join(cells[i:i + 4]) for i in range(0, len(cells), 4)]


def keyed_texts(name):
    """Key -> text of a list in the form of tries.txt."""
    out = {}
    for line in open(os.path.join(HERE, name), encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            continue
        key, text = line.rstrip("\n").split(" ", 1)
        out[key] = text
    return out


def tries():
    """What was tried for each table held above its count (tries.txt)."""
    return keyed_texts("tries.txt")


def held_list(name):
    """(family, key, stated, held) of shortfalls.txt or below_count.txt."""
    out = []
    for line in open(os.path.join(HERE, name), encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            continue
        fam, proc, stated, held = line.split()
        out.append((fam, proc[len("FillTable"):] if proc.startswith("FillTable") else proc, stated, held))
    return out


def write_between(path, first, last, block):
    """Replaces the lines of `path` after the one that `first` matches and
    before the one that `last` matches by `block`."""
    lines = open(path, encoding="utf-8").read().split("\n")
    start = next(i for i, l in enumerate(lines) if re.match(first, l))
    end = next(i for i in range(start + 1, len(lines)) if re.match(last, lines[i]))
    lines[start + 1:end] = block
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    os.replace(tmp, path)


def research_list():
    """Rewrites the lists of the tables held off their stated count: in
    research.md with what was tried for each, in the README their keys."""
    cat, files, below, cells = [], [], [], []
    tried, published = tries(), keyed_texts("published.txt")
    for fam, key, stated, reached in held_list("shortfalls.txt"):
        for known, what in ((tried, "tries.txt"), (published, "published.txt")):
            if key not in known:
                sys.exit("%s says nothing of %s" % (what, key))
        line = "- %s %s/%s: %s; %s" % (key, stated, reached, tried[key], published[key])
        (files if fam == "ridotti" else cat).append(line)
        cells.append("%s %s/%s" % (key, stated, reached))
    for fam, key, stated, held in held_list("below_count.txt"):
        if key not in tried or key not in published:
            sys.exit("tries.txt or published.txt says nothing of " + key)
        below.append("- %s %s/%s: %s; %s" % (key, stated, held, tried[key], published[key]))
    block = ["%d tables hold more rows than their stated count. Every one went through the orbit"
             % (len(cat) + len(files)),
             "search under the groups its size offers and the polish at a fixed temperature",
             "(tools/covering); per table: key, stated/held rows, what else was tried, the",
             "closest a try came below the rows held (\"2 open\": the best run at that count",
             "left two draws without the guarantee) and the best published count where one",
             "is known.", ""]
    block += cat
    block += ["", "Table files whose count only the crossword's columns table states:", ""]
    block += files
    if below:
        block += ["", "Held below their stated count, a departure in the player's favour (a column",
                  "less, the stated form kept; `below_count.txt`):", ""]
        block += below
    write_between(os.path.join(HERE, "research.md"), r"<!-- report\.py: from here -->",
                  r"<!-- report\.py: to here -->", block)
    readme = ["- **%d reduced tables hold more rows than their stated count** (key" % len(cells),
              "  stated/held); each meets its guarantee, and the crossword editor counts",
              "  the rows held:"]
    readme += textwrap.wrap("; ".join(cells) + ".", 78, initial_indent="  ", subsequent_indent="  ",
                            break_on_hyphens=False)
    write_between(os.path.join(ROOT, "README.md"), r"## What it does not do$",
                  r"  The list is `tools/catalogue/shortfalls.txt`", [""] + readme)
    print("%d tables above their stated count (%d of the catalogue, %d table files), %d below"
          % (len(cells), len(cat), len(files), len(below)))


def main():
    if "--research" in sys.argv[1:]:
        return research_list()
    supplied = set()
    for fn in os.listdir(os.path.join(HERE, "data")):
        for line in open(os.path.join(HERE, "data", fn), encoding="ascii"):
            m = re.match(r"@ (\S+) \d+ \((?:supplied|composed)", line)
            if m:
                supplied.add(m.group(1))
    short = {}
    for line in open(os.path.join(HERE, "shortfalls.txt"), encoding="utf-8"):
        if line.startswith("#"):
            continue
        _, name, stated, reached = line.split()
        short[name] = (int(stated), int(reached))
    procs, open_keys = dispatch_procedures()
    order = []
    for d, _ in procs:
        if d not in order:
            order.append(d)
    print("dispatcher  supplied  meet-count  short  open-keys  largest-gap")
    for d in order:
        names = [p for dd, p in procs if dd == d and p in supplied]
        sh = [p for p in names if p in short]
        gap = max(sh, key=lambda p: short[p][1] - short[p][0], default=None)
        gtext = "%s %d/%d (+%d)" % (gap, short[gap][0], short[gap][1], short[gap][1] - short[gap][0]) if gap else "-"
        nopen = sum(1 for k in open_keys if k[0] == d)
        print("%-11s %8d  %10d  %5d  %9d  %s" % (d, len(names), len(names) - len(sh), len(sh), nopen, gtext))
    print("\n%d tables above their stated count (key stated/reached):" % len(short))
    cells = ["%s %d/%d" % (n[len("FillTable"):] if n.startswith("FillTable") else n, a, b)
             for n, (a, b) in short.items()]
    for row in rows_of_cells(cells):
        print(row)


if __name__ == "__main__":
    main()
