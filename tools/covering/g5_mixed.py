#!/usr/bin/env python3
"""The 2 if 3 tables of rows of five for 53 to 55 numbers with their stated
mixed rows.

  g5_mixed.py N FIRST [--second SECOND] [--write]

FIRST is a table of the first group (positions 1..a, a the group's size)
whose mixed rows hold four of its positions and a + 1, as `covering tabu`
writes it with those rows forced, e.g. for 54 (groups 29 + 25, one mixed row):

  covering tabu --key O5N30F0G23V01 --count 43 --groups 1-29,30-30
                --forced "01 02 03 04 30" --from found/O5N29F0G22V01.txt

(the group's pair table less its least-needed row, the other rows free); a
start nearer the end is the pair table less one row, that row less the
position whose pairs in it other rows hold but one, forced (--from the rest).
The second group is the catalogue's pair table of its size on a + 1..N (for
25 positions the affine plane) or SECOND, a table of its b positions whose
mixed rows hold b + 1, which stands for position 1 (55: one mixed row in
each group, 27 + 28, as the rows each position needs leave no other way). Every pair inside a group stands in a row, so any
three positions have two in one; the rows are in ascending order, and the
second group is renamed within itself until the table shares no row with the
tables for one number fewer and one more.
place.g5_23_faults checks the groups and the number of mixed rows, the
verifier the guarantee, before adopt.py takes the table into found/.
"""
import argparse
import random
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import place  # noqa: E402


def pair_table(size):
    """The catalogue's rows of the 2 if 2 table of rows of five of size positions."""
    rows = pair_table_named("FillTableO5N%02dF0G22V01" % size)
    if rows is None:
        raise SystemExit("no pair table of %d positions" % size)
    return rows


def neighbours(n):
    """The rows of the tables for n - 1 and n + 1 numbers as held: from 39
    numbers on, consecutive tables share no row (but 51 and 52)."""
    out = set()
    for m in (n - 1, n + 1):
        path = HERE / "found" / ("O5N%02dF0G23V01.txt" % m)
        if path.exists():
            out |= set(place.read_found(path)[1])
        elif m <= 55:
            out |= set(pair_table_named("FillTableO5N%02dF0G23V01" % m) or ())
    return out


def pair_table_named(name):
    sys.path.insert(0, str(HERE.parent / "catalogue"))
    from common import parse
    for path in sorted((HERE.parent / "catalogue" / "data").glob("*.txt")):
        text = path.read_text(encoding="ascii")
        if "@ %s " % name in text:
            block = text.split("@ %s " % name, 1)[1].split("\n\n")[0].splitlines()[1:]
            return [tuple(parse(l.strip('"'))) for l in block if l.startswith('"')]
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("n", type=int)
    ap.add_argument("first")
    ap.add_argument("--second")
    ap.add_argument("--write", action="store_true")
    args = ap.parse_args()
    n = args.n
    (a, b), mixed, _ = place.g5_23_forms()[n]
    head, first = place.read_found(Path(args.first))
    second, how2 = pair_table(b), "the pair table of %d positions" % b
    if args.second:
        head2, second = place.read_found(Path(args.second))
        how2 = "the same for %d positions (%s)" % (b, next(
            (l[len("# method "):] for l in head2 if l.startswith("# method ")), ""))
    held = sum(1 for r in first if a + 1 in r) + sum(1 for r in second if b + 1 in r)
    if max(max(r) for r in first) != a + 1 or held != mixed:
        raise SystemExit("the groups' tables must hold their next position in %d rows" % mixed)
    # The second group renamed within itself (seeded) until the table shares
    # no row with its neighbours.
    avoid = neighbours(n)
    rng = random.Random(n)
    perm = list(range(a + 1, n + 1))
    for _ in range(5000):
        rows = sorted(first + [tuple(sorted(1 if p == b + 1 else perm[p - 1] for p in r)) for r in second])
        if not set(rows) & avoid:
            break
        rng.shuffle(perm)
    else:
        raise SystemExit("no renaming of the second group shares no row with the neighbours")
    bad = place.g5_23_faults(rows, n)
    if bad or len(set(rows)) != len(rows):
        raise SystemExit("%d faults against the stated groups and mixed rows" % bad)
    how = next((l[len("# method "):] for l in head if l.startswith("# method ")), "")
    key = "O5N%02dF0G23V01" % n
    with tempfile.TemporaryDirectory() as tmp:
        path = Path(tmp) / (key + ".txt")
        path.write_text("\n".join(["# method groups %d + %d, %d mixed row%s: the first group the pair table of %d"
                                   " positions searched again with its mixed rows forced (%s); the second %s"
                                   " (g5_mixed.py)" % (a, b, mixed, "s" if mixed > 1 else "", a, how, how2)]
                                  + [" ".join("%02d" % p for p in r) for r in rows]) + "\n")
        ok = subprocess.run([str(HERE / "covering"), "verify", "--key", key, str(path)],
                            capture_output=True).returncode == 0
        if not ok:
            raise SystemExit("%s: fails the verifier" % key)
        if args.write:
            r = subprocess.run([sys.executable, str(HERE / "adopt.py"), key, str(path)], capture_output=True, text=True)
            print((r.stdout + r.stderr).strip())
        else:
            print("%s: %d rows, groups %d + %d, %d mixed" % (key, len(rows), a, b, mixed))


if __name__ == "__main__":
    main()
