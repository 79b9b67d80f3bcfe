#!/usr/bin/env python3
"""Rows of a transversal design TD(k, q) for q = 2..11 prime or 4, 8, 9.

  td.py K Q > rows.txt

Positions g*q+1 .. g*q+q form group g (g = 0..k-1); row (x, y) holds, in
group g, the point x + e_g * y of GF(q) (e_g the g-th field element), so any
two positions of different groups lie together in exactly one row. Used as
forced rows for pair tables: the search then only covers the pairs inside
the groups and those of the extra positions.
"""
import sys


def field(q):
    """Addition and multiplication tables of GF(q)."""
    if q in (2, 3, 5, 7, 11):
        return [[(a + b) % q for b in range(q)] for a in range(q)], [[(a * b) % q for b in range(q)] for a in range(q)]
    if q in (4, 8):
        deg, poly = {4: (2, 0b111), 8: (3, 0b1011)}[q]
        add = [[a ^ b for b in range(q)] for a in range(q)]

        def mul(a, b):
            r = 0
            while b:
                if b & 1:
                    r ^= a
                b >>= 1
                a <<= 1
                if a & q:
                    a ^= poly
            return r
        return add, [[mul(a, b) for b in range(q)] for a in range(q)]
    if q == 9:  # GF(3)[i], i^2 = -1; element a = a0 + 3*a1
        def sp(a):
            return a % 3, a // 3
        add = [[((sp(a)[0] + sp(b)[0]) % 3) + 3 * ((sp(a)[1] + sp(b)[1]) % 3) for b in range(9)] for a in range(9)]

        def mul(a, b):
            a0, a1 = sp(a)
            b0, b1 = sp(b)
            return ((a0 * b0 - a1 * b1) % 3) + 3 * ((a0 * b1 + a1 * b0) % 3)
        return add, [[mul(a, b) for b in range(9)] for a in range(9)]
    raise SystemExit(f"no field of order {q}")


def td(k, q):
    add, mul = field(q)
    rows = []
    for x in range(q):
        for y in range(q):
            rows.append(sorted(g * q + add[x][mul[g][y]] + 1 for g in range(k)))
    return rows


if __name__ == "__main__":
    k, q = int(sys.argv[1]), int(sys.argv[2])
    for r in td(k, q):
        print(" ".join(f"{p:02d}" for p in r))
