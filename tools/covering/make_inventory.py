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
    "31.101": set(range(17, 31)) | {32, 34, 36, 41, 43} | set(range(46, 56)),
    "31.102": set(range(14, 28)) | {29} | set(range(31, 36)),
    "31.201": {38, 39, 41, 43},
    "32.101": {55},
    "32.102": set(range(13, 23)) | set(range(24, 29)),
    "32.103": {31, 34, 35, 36, 37} | set(range(38, 56)),  # 36, 38-48: built from pair tables that are not all held
    "33.101": {11, 12, 13, 14, 15, 18, 19},
    "33.102": None,
    "34.101": {27, 28, 29},
    "34.102": set(range(32, 38)) | {43, 48, 49, 51},
    "34.201": {54},
    "34.202": "rows>5",
    "35.101": set(range(18, 56)),
    "35.102": set(range(8, 17)) | {18, 19, 21, 22, 24, 25},
    "36.101": set(range(12, 34)),
    "36.102": set(range(8, 16)),
    "37.101": set(range(8, 15)) | set(range(17, 31)) | set(range(33, 37)),
    "37.201": set(range(37, 43)),
    "38.101": None,
    "40.102": set(range(11, 56)),
    "41.102": set(range(21, 26)) | set(range(27, 56)),
    "41.103": set(range(10, 27)),
    "42.102": {27} | set(range(31, 46)),
    "42.103": set(range(46, 51)) | {54, 55},
    "42.104": {15, 16, 17, 18},
    "42.105": None,
    "42.106": None,
    "42.107": None,
    "42.108": None,
    "42.109": None,
    "42.110": {17, 18, 19},
}

# Transposed member tables: "Numbers in play | ..." / "Rows | ..." -> key pattern.
TRANSPOSED = {
    "33.101": "O4N{:02d}F0G33V01",
    "33.102": "O4N{:02d}F0G35V01",
    "34.101": "O5N{:02d}F0G22V01",
    "34.102": "O5N{:02d}F0G22V01",
}

KEY_RE = re.compile(r"[RO][0-9]N[0-9]{2}F[0-9]G[0-9]{2}V[0-9]{2}")


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def parts(spec_dir):
    for f in sorted(Path(spec_dir).glob("piece-*.md")):
        cur, buf = None, []
        for line in f.read_text(encoding="utf-8").splitlines():
            m = re.match(r"^# Part ([0-9]+\.[0-9]+):", line)
            if m or line.startswith("# "):
                if cur:
                    yield cur, buf
                cur, buf = (m.group(1) if m else None), []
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
    for part, lines in parts(docs):
        major = int(part.split(".")[0])
        if not 31 <= major <= 42 or part not in LEFT:
            continue
        left = LEFT[part]
        for header, body in tables(lines):
            if part in TRANSPOSED and header[0] == "Numbers in play" and body and body[0][0] == "Rows":
                for n_txt, r_txt in zip(header[1:], body[0][1:]):
                    n = int(n_txt)
                    key = TRANSPOSED[part].format(n)
                    mark = left is None or (isinstance(left, set) and n in left)
                    out.append((key, [key], int(r_txt), "", part, mark))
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
                out.append((key, keys or [key], count, notes, part, mark))
    print("key\tN\tw\tk\tm\tf\tcount\tpart\tleft\tkeys\tconstraints")
    seen = set()
    for key, keys, count, notes, part, mark in out:
        if (key, part) in seen:
            continue
        seen.add((key, part))
        w, n, f, k, m = int(key[1]), int(key[3:5]), int(key[6]), int(key[8]), int(key[9])
        notes = notes.replace("\t", " ")
        if key[11:13] != "01":
            notes = f"WINS: every draw must give {int(key[11:13])} wins; " + notes
        print(f"{key}\t{n}\t{w}\t{k}\t{m}\t{f}\t{count}\t{part}\t{'yes' if mark else 'no'}\t"
              f"{','.join(dict.fromkeys(keys))}\t{notes}")


if __name__ == "__main__":
    main()
