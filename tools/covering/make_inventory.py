#!/usr/bin/env python3
"""Build inventory.tsv: the catalogue tables whose rows are left to us.

Reads the catalogue text (markdown member tables), takes every table
procedure with its keys, row count and notes, and marks the ones whose rows
are not given (the N lists below come from each section's closing notes).
Usage: make_inventory.py DOCS_DIR > inventory.tsv
"""
import re
import sys
from pathlib import Path

# Section -> numbers of positions whose rows we must supply (None: all tables of
# the section that are not quoted in full; see the note column).
LEFT = {
    "four-number-tables-for-the-guarantee-2-if-5": set(range(17, 31)) | {32, 34, 36, 41, 43} | set(range(46, 56)),
    "four-number-tables-for-the-guarantee-2-if-2": set(range(14, 28)) | {29} | set(range(31, 36)),
    "pair-tables-of-four-for-37-to-45-numbers": {38, 39, 41, 43},
    "pair-tables-of-four-for-46-to-55-numbers": {55},
    "two-if-three-tables-of-four-for-6-to-30-numbers": set(range(13, 23)) | set(range(24, 29)),
    "two-if-three-tables-of-four-for-31-to-55-numbers": {31, 34, 35, 36, 37} | set(range(38, 56)),  # 36, 38-48: built from pair tables that are not all held
    "four-number-tables-guarantee-3-if-3": {11, 12, 13, 14, 15, 18, 19},
    "four-number-tables-guarantee-3-if-5": None,
    "five-number-tables-guarantee-2-if-2-6-to-31-numbers": {27, 28, 29},
    "five-number-tables-guarantee-2-if-2-32-to-53-numbers": set(range(32, 38)) | {43, 48, 49, 51},
    "table-procedures-and-g22-tables-for-54-and-55-numbers": {54},
    "g23-tables-for-7-to-55-numbers": "rows>5",
    "g24-tables-for-8-to-55-numbers": set(range(18, 56)),
    "g33-tables-for-6-to-26-numbers": set(range(8, 17)) | {18, 19, 21, 22, 24, 25},
    "orthogonal-five-number-tables-three-of-four": set(range(12, 34)),
    "orthogonal-five-number-tables-four-of-four": set(range(8, 16)),
    "orthogonal-three-number-pair-tables-4-to-36-positions": set(range(8, 15)) | set(range(17, 31)) | set(range(33, 37)),
    "three-number-tables-with-guarantee-2-if-2-37-to-42-numbers": set(range(37, 43)),
    "three-number-tables-with-guarantee-2-if-5": None,
    "two-if-three-three-number-tables": set(range(11, 56)),
    "four-number-tables-of-guarantee-2-if-4": set(range(21, 26)) | set(range(27, 56)),
    "four-number-tables-of-guarantee-3-if-4": set(range(10, 27)),
    "two-hit-tables-9-to-45-numbers": {27} | set(range(31, 46)),
    "two-hit-tables-46-to-55-numbers": set(range(46, 51)) | {54, 55},
    "three-hit-tables-9-to-18-numbers-with-the-variant-tables": {15, 16, 17, 18},
    "three-hit-tables-19-to-29-numbers": None,
    "three-hit-tables-30-to-34-numbers": None,
    "three-hit-tables-35-to-38-numbers": None,
    "three-hit-tables-39-to-42-numbers": None,
    "four-hit-tables-7-to-16-numbers": None,
    "four-hit-tables-17-to-19-numbers": {17, 18, 19},
}

# Transposed member tables: "Numbers in play | ..." / "Rows | ..." -> key pattern.
TRANSPOSED = {
    "four-number-tables-guarantee-3-if-3": "O4N{:02d}F0G33V01",
    "four-number-tables-guarantee-3-if-5": "O4N{:02d}F0G35V01",
    "five-number-tables-guarantee-2-if-2-6-to-31-numbers": "O5N{:02d}F0G22V01",
    "five-number-tables-guarantee-2-if-2-32-to-53-numbers": "O5N{:02d}F0G22V01",
}

KEY_RE = re.compile(r"[RO][0-9]N[0-9]{2}F[0-9]G[0-9]{2}V[0-9]{2}")


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def slug(title):
    return re.sub(r"[^a-z0-9]+", "-", title.lower()).strip("-")


def sections(docs_dir):
    """(section name, its lines) for every titled section of the table definitions."""
    for f in sorted(Path(docs_dir).glob("*.md")):
        cur, buf = None, []
        for line in f.read_text(encoding="utf-8").splitlines():
            if line.startswith("# "):
                if cur:
                    yield cur, buf
                m = re.match(r"^# [^:]*: (.*)$", line)
                cur, buf = (slug(m.group(1)) if m else None), []
                continue
            if cur:
                buf.append(line)
        if cur:
            yield cur, buf


def tables(lines):
    t = []
    for line in lines + [""]:
        if line.startswith("|"):
            t.append(cells(line))
        elif t:
            if len(t) > 2:
                yield t[0], t[2:]
            t = []


def rows_col(header):
    for i, h in enumerate(header):
        hl = h.lower()
        if hl in ("rows", "rows n", "rows (n)", "count"):
            return i
    return None


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: make_inventory.py DOCS_DIR > inventory.tsv")
    docs = sys.argv[1]
    out = []
    for section, lines in sections(docs):
        if section not in LEFT:
            continue
        left = LEFT[section]
        for header, body in tables(lines):
            if section in TRANSPOSED and header[0] == "Numbers in play" and body and body[0][0] == "Rows":
                for n_txt, r_txt in zip(header[1:], body[0][1:]):
                    n = int(n_txt)
                    key = TRANSPOSED[section].format(n)
                    mark = left is None or (isinstance(left, set) and n in left)
                    out.append((key, [key], int(r_txt), "", section, mark))
                continue
            proc = next((i for i, h in enumerate(header) if h.lower() in ("procedure", "routine")), None)
            rc = rows_col(header)
            if proc is None or rc is None:
                continue
            for r in body:
                m = re.search(r"FillTable([A-Z0-9]+)", r[proc])
                if not m or len(r) <= rc:
                    continue
                key = m.group(1)
                try:
                    count = int(r[rc].replace(",", ""))
                except ValueError:
                    continue
                keys = []
                for i, c in enumerate(r):
                    if i != proc:
                        keys += KEY_RE.findall(c)
                notes = "; ".join(f"{header[i]}: {c}" for i, c in enumerate(r)
                                  if i not in (proc, rc) and not KEY_RE.fullmatch(c.strip('"`')))
                n = int(key[3:5])
                if key == "R5N18F0G35V02V01"[:13] or key == "R5N18F0G35V02":
                    mark = False  # given whole by its rule
                elif left is None:
                    mark = True
                elif left == "rows>5":
                    mark = count > 5
                else:
                    mark = n in left
                out.append((key, keys or [key], count, notes, section, mark))
    print("key\tN\tw\tk\tm\tf\tcount\tsection\tleft\tkeys\tconstraints")
    seen = set()
    for key, keys, count, notes, section, mark in out:
        if (key, section) in seen:
            continue
        seen.add((key, section))
        w, n, f, k, m = int(key[1]), int(key[3:5]), int(key[6]), int(key[8]), int(key[9])
        # Cross-references between sections say nothing the keys do not.
        notes = re.sub(r" of \S+ [0-9]+\.[0-9]+", "", notes.replace("\t", " "))
        if key[11:13] != "01":
            notes = f"WINS: every draw must give {int(key[11:13])} wins; " + notes
        print(f"{key}\t{n}\t{w}\t{k}\t{m}\t{f}\t{count}\t{section}\t{'yes' if mark else 'no'}\t"
              f"{','.join(dict.fromkeys(keys))}\t{notes}")


if __name__ == "__main__":
    main()
