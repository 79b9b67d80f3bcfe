#!/usr/bin/env python3
"""Status of every inventory table: found at the stated count, short, or missing.

Writes status.tsv and prints counts per section and family (w, guarantee).
"""
import collections
import re
from pathlib import Path

HERE = Path(__file__).resolve().parent


def count_rows(p):
    return sum(1 for l in p.read_text().splitlines() if l and not l.startswith("#"))


def method(p):
    for l in p.read_text().splitlines():
        if l.startswith("# method "):
            return l[9:]
    return ""


def main():
    lines = (HERE / "inventory.tsv").read_text().splitlines()
    head = lines[0].split("\t")
    out = ["key\tsection\tstated\tstatus\treached\tmethod"]
    per = collections.defaultdict(collections.Counter)
    shorts = []
    for line in lines[1:]:
        e = dict(zip(head, line.split("\t")))
        if e["left"] != "yes":
            continue
        key, stated = e["key"], int(e["count"])
        fam = f"{e['section']} {key[0]}{key[1]} G{key[8:10]}"
        full, short = HERE / "found" / f"{key}.txt", HERE / "found" / f"{key}.short.txt"
        if full.exists():
            st, n, m = "meets", count_rows(full), method(full)
        elif short.exists():
            st, n, m = "short", count_rows(short), method(short)
            shorts.append((fam, key, stated, n))
        else:
            st, n, m = "missing", "", ""
        per[fam][st] += 1
        out.append(f"{key}\t{e['section']}\t{stated}\t{st}\t{n}\t{m}")
    (HERE / "status.tsv").write_text("\n".join(out) + "\n")
    tot = collections.Counter()
    for fam in per:  # in the order of the inventory
        c = per[fam]
        tot.update(c)
        print(f"{fam:60s} tables {sum(c.values()):3d}  meets {c['meets']:3d}  short {c['short']:3d}  missing {c['missing']:3d}")
    print("total", dict(tot))
    for fam, key, stated, n in shorts:
        print(f"short: {key} stated {stated} reached {n}")


if __name__ == "__main__":
    main()
