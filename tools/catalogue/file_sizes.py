#!/usr/bin/env python3
"""Sets the reached row counts of file_table_sizes.txt from the list that
`kvt_make_tables tables` writes (build/ridotti_tables.txt).

  python3 tools/catalogue/file_sizes.py build/ridotti_tables.txt
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def main(methods):
    made = {}
    for line in open(methods, encoding="utf-8"):
        if line.strip() and not line.startswith("#"):
            f = line.split()
            made[f[0]] = int(f[1])
    path = os.path.join(HERE, "file_table_sizes.txt")
    out = []
    for line in open(path, encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            out.append(line)
            continue
        key, stated, reached = line.split()
        if made.get(key, int(reached)) != int(reached):
            print("%s: %s -> %d rows" % (key, reached, made[key]))
        out.append("%s %s %d\n" % (key, stated, made.get(key, int(reached))))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(out))


if __name__ == "__main__":
    main(sys.argv[1])
