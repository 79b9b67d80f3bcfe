#!/usr/bin/env python3
"""Sub-tables made by rule, as building blocks for compose.py (written to sub/).

  O5N17F0G33: four base rows shifted over Z17 (every triple once).
  O5N20F0G33: seven base rows shifted over Z19, position 20 fixed.
  O5N23F0G33: six base rows shifted over Z22 (22-row blocks) and five 11-row
              blocks, position 23 fixed.
  O5N26F0G33: ten base rows under a cycle of all 26 positions (every triple once).
  forced rows for the 21- and 22-position triple tables (sub/forced_*.rows).
"""
from pathlib import Path

HERE = Path(__file__).resolve().parent
SUB = HERE / "sub"


def shift_blocks(bases, m):
    rows = []
    for b in bases:
        seen = []
        r = tuple(sorted(b))
        while r not in seen:
            seen.append(r)
            r = tuple(sorted((p % m) + 1 if p <= m else p for p in r))
        rows += seen
    return rows


def cycle_blocks(bases, circle):
    nxt = {circle[i]: circle[(i + 1) % len(circle)] for i in range(len(circle))}
    rows = []
    for b in bases:
        r = tuple(sorted(b))
        for _ in range(len(circle)):
            rows.append(r)
            r = tuple(sorted(nxt[p] for p in r))
    return rows


def write(key, n, k, rows, how):
    assert len(set(rows)) == len(rows)
    with open(SUB / f"{key}.txt", "w") as f:
        f.write(f"# key {key}\n# n {n} w 5 k {k} m {k} f 0\n# count {len(rows)}\n# method {how}\n")
        for r in rows:
            f.write(" ".join(f"{p:02d}" for p in r) + "\n")


def main():
    SUB.mkdir(exist_ok=True)
    n17 = shift_blocks([(1, 2, 3, 7, 14), (1, 2, 4, 10, 16), (1, 2, 5, 8, 9), (1, 3, 5, 10, 13)], 17)
    write("O5N17F0G33V01", 17, 3, n17, "rule: four base rows shifted over Z17")
    n20 = shift_blocks([(2, 6, 7, 10, 11), (2, 5, 6, 8, 12), (2, 4, 5, 10, 14), (2, 7, 12, 13, 14),
                        (2, 4, 6, 9, 15), (2, 9, 10, 13, 20), (2, 8, 11, 13, 20)], 19)
    write("O5N20F0G33V01", 20, 3, n20, "rule: seven base rows shifted over Z19, 20 fixed")
    big = shift_blocks([(2, 3, 5, 8, 10), (2, 7, 8, 11, 12), (2, 6, 8, 9, 15), (2, 4, 6, 10, 16),
                        (2, 7, 14, 15, 16), (2, 5, 9, 14, 17)], 22)
    small = shift_blocks([(2, 2 + d, 13, 13 + d, 23) for d in range(1, 6)], 22)
    write("O5N23F0G33V01", 23, 3, big + small, "rule: base rows shifted over Z22, 23 fixed")
    circle = [1, 6, 21, 7, 25, 14, 19, 26, 15, 8, 20, 18, 22, 2, 5, 17, 4, 13, 24, 10, 12, 23, 3, 9, 11, 16]
    n26 = cycle_blocks([(1, 2, 3, 4, 5), (1, 2, 9, 13, 16), (1, 2, 10, 14, 17), (1, 2, 11, 12, 15),
                        (1, 3, 6, 16, 25), (1, 3, 7, 10, 18), (1, 3, 11, 13, 14), (1, 4, 6, 17, 23),
                        (1, 4, 8, 13, 20), (1, 5, 7, 9, 22)], circle)
    write("O5N26F0G33V01", 26, 3, sorted(set(n26)), "rule: ten base rows under a cycle of 26 positions")
    with open(SUB / "forced_O5N22F0G33V01.rows", "w") as f:
        for r in big:
            f.write(" ".join(f"{p:02d}" for p in r) + "\n")
    classes = [
        ("1 2 3; 4 8 12; 5 11 14; 6 9 15; 7 10 13", "16 21; 17 18; 19 20"),
        ("1 4 5; 2 13 15; 3 9 10; 6 8 14; 7 11 12", "16 21; 17 19; 18 20"),
        ("1 6 7; 2 12 14; 3 8 11; 4 9 13; 5 10 15", "16 21; 17 20; 18 19"),
        ("1 8 9; 2 5 7; 3 12 15; 4 10 14; 6 11 13", "16 18; 17 21; 19 20"),
        ("1 10 11; 2 4 6; 3 13 14; 5 9 12; 7 8 15", "16 17; 18 21; 19 20"),
        ("1 12 13; 2 8 10; 3 5 6; 4 11 15; 7 9 14", "16 20; 17 18; 19 21"),
        ("1 14 15; 2 9 11; 3 4 7; 5 8 13; 6 10 12", "16 19; 17 18; 20 21"),
    ]
    rows21 = []
    for lines, pairs in classes:
        for ln in lines.split("; "):
            for pr in pairs.split("; "):
                rows21.append(tuple(sorted([int(x) for x in ln.split()] + [int(x) for x in pr.split()])))
    rows21 += [(16, 17, 18, 19, 20), (16, 17, 18, 19, 21), (16, 17, 18, 20, 21), (1, 2, 19, 20, 21)]
    with open(SUB / "forced_O5N21F0G33V01.rows", "w") as f:
        for r in rows21:
            f.write(" ".join(f"{p:02d}" for p in r) + "\n")


if __name__ == "__main__":
    main()


def planes():
    """Projective and affine planes as pair tables (every pair exactly once)."""
    import td as tdmod
    out = {}
    # PG(2,q) from Singer difference sets.
    for q, ds in ((2, (0, 1, 3)), (3, (0, 1, 3, 9)), (4, (0, 1, 4, 14, 16))):
        v = q * q + q + 1
        out[(q + 1, v, f"PG(2,{q}) from the difference set {ds} mod {v}")] = sorted(
            tuple(sorted((d + s) % v + 1 for d in ds)) for s in range(v))
    # AG(2,q): lines y = a x + b and x = c over GF(q); point (x, y) is x*q + y + 1.
    for q in (3, 4, 5):
        add, mul = tdmod.field(q)
        rows = []
        for a in range(q):
            for b in range(q):
                rows.append(tuple(sorted(x * q + add[mul[a][x]][b] + 1 for x in range(q))))
        for c in range(q):
            rows.append(tuple(sorted(c * q + y + 1 for y in range(q))))
        out[(q, q * q, f"AG(2,{q}), lines over GF({q})")] = sorted(rows)
    return out


def write_planes():
    for (w, v, how), rows in planes().items():
        key = f"O{w}N{v:02d}F0G22V01"
        with open(SUB / f"{key}.txt", "w") as f:
            f.write(f"# key {key}\n# n {v} w {w} k 2 m 2 f 0\n# count {len(rows)}\n# method rule: {how}\n")
            for r in rows:
                f.write(" ".join(f"{p:02d}" for p in r) + "\n")


if __name__ == "__main__":
    write_planes()


def pair4_rules():
    """Pair tables of four positions that the catalogue builds by rule (28, 30, 36)."""
    out = {}

    def grp_shift(base, size, groups, k):
        return tuple(sorted(((p - 1) // size) * size + ((p - 1) % size + k) % size + 1 for p in base))
    b28 = [(1, 8, 15, 22), (2, 4, 12, 13), (9, 11, 19, 20), (17, 21, 23, 25), (5, 6, 24, 28),
           (3, 7, 16, 18), (10, 14, 26, 27), (1, 14, 20, 25), (1, 13, 18, 28)]
    out[28] = sorted({grp_shift(b, 7, 4, k) for b in b28 for k in range(7)})
    b36 = [(1, 2, 5, 7), (1, 13, 14, 17), (1, 15, 22, 31), (1, 16, 30, 36), (1, 18, 24, 35),
           (1, 19, 21, 34), (1, 20, 27, 32), (1, 23, 29, 33), (1, 25, 26, 28)]
    out[36] = sorted({grp_shift(b, 12, 3, k) for b in b36 for k in range(12)})
    rows30 = set()
    for b, ks in (((1, 8, 16, 23), 15), ((1, 3, 15, 20), 30), ((1, 2, 5, 11), 30)):
        for k in range(ks):
            rows30.add(tuple(sorted((p - 1 + k) % 30 + 1 for p in b)))
    out[30] = sorted(rows30)
    for n, rows in out.items():
        key = f"O4N{n:02d}F0G22V01"
        with open(SUB / f"{key}.txt", "w") as f:
            f.write(f"# key {key}\n# n {n} w 4 k 2 m 2 f 0\n# count {len(rows)}\n# method rule of the catalogue\n")
            for r in rows:
                f.write(" ".join(f"{p:02d}" for p in r) + "\n")


if __name__ == "__main__":
    pair4_rules()


def pair4_52():
    """The 52-position pair table of four (every pair once): 51 shifts of four base rows, 52 fixed."""
    rows = set()
    for b in ((1, 2, 4, 9), (1, 5, 19, 31), (1, 7, 20, 30), (1, 10, 21, 37)):
        for s in range(51):
            rows.add(tuple(sorted((p - 1 + s) % 51 + 1 for p in b)))
    for k in range(1, 18):
        rows.add((k, k + 17, k + 34, 52))
    rows = sorted(rows)
    with open(SUB / "O4N52F0G22V01.txt", "w") as f:
        f.write(f"# key O4N52F0G22V01\n# n 52 w 4 k 2 m 2 f 0\n# count {len(rows)}\n# method rule of the catalogue\n")
        for r in rows:
            f.write(" ".join(f"{p:02d}" for p in r) + "\n")


if __name__ == "__main__":
    pair4_52()
