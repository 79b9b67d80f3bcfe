#!/usr/bin/env python3
"""Brings the number of rows through each position of a covering table into a
stated range (the member tables' "each position in 23 or 24 rows") without
losing the guarantee.

  balance.py KEY FILE --per LO-HI [--seed S] [--out FILE]

A move trades, in one row, a position standing in too many rows (or any
position, when one stands in too few) for a position standing in fewer; it is
kept only when every draw the old row covered is still covered by some row
(the other draws are untouched) and the row does not repeat another. Moves
are tried in random order until every position is in range or no move helps.
The table (header lines kept, the method line extended) is written only after
`covering verify` passes; the exit status is 0 only when the range is met.
"""
import argparse
import itertools
import random
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("key")
    ap.add_argument("file")
    ap.add_argument("--per", required=True)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--walk", type=int, default=3000,
                    help="moves that keep every count as near the range, made where no move helps")
    ap.add_argument("--max-open", type=int, default=6,
                    help="most draws a first trade may open for a second trade to close")
    ap.add_argument("--out")
    a = ap.parse_args()
    key = a.key
    w, n, k, m = int(key[1]), int(key[3:5]), int(key[8]), int(key[9])
    lo, hi = (int(x) for x in a.per.split("-"))
    rng = random.Random(a.seed)
    lines = Path(a.file).read_text().splitlines()
    head = [l for l in lines if l.startswith("#")]
    rows = [frozenset(int(x) for x in l.split()) for l in lines if l.strip() and not l.startswith("#")]
    use = {p: 0 for p in range(1, n + 1)}
    for r in rows:
        for p in r:
            use[p] += 1

    def covered_without(i, new):
        """Every draw row i covers is still covered once row i is `new`."""
        old = rows[i]
        others = [r for j, r in enumerate(rows) if j != i] + [new]
        rest = [p for p in range(1, n + 1) if p not in old]
        for h in range(k, min(w, m) + 1):
            for inside in itertools.combinations(sorted(old), h):
                for outside in itertools.combinations(rest, m - h):
                    d = set(inside) | set(outside)
                    if not any(len(d & r) >= k for r in others):
                        return False
        return True

    def broken(i, new):
        """Draws row i covers that no other row, nor `new`, covers."""
        old = rows[i]
        others = [r for j, r in enumerate(rows) if j != i] + [new]
        rest = [p for p in range(1, n + 1) if p not in old]
        out = []
        for h in range(k, min(w, m) + 1):
            for inside in itertools.combinations(sorted(old), h):
                for outside in itertools.combinations(rest, m - h):
                    d = set(inside) | set(outside)
                    if not any(len(d & r) >= k for r in others):
                        out.append(frozenset(d))
        return out

    def two_trades(pairs, rowset):
        """A trade that opens a few draws and a second trade, in another row,
        that closes them again, every count staying as near the range."""
        for p, q in pairs:
            for i in [i for i, r in enumerate(rows) if p in r and q not in r]:
                new = (rows[i] - {p}) | {q}
                if new in rowset:
                    continue
                b = broken(i, new)
                if not b or len(b) > a.max_open:
                    continue
                old = rows[i]
                rows[i] = new
                use[p] -= 1
                use[q] += 1
                for j, r in enumerate(rows):
                    if j == i:
                        continue
                    for x in r:
                        if use[x] - 1 < lo and not use[x] > hi:
                            continue
                        for y in range(1, n + 1):
                            if y in r or (use[y] + 1 > hi and not use[y] < lo):
                                continue
                            nj = (r - {x}) | {y}
                            if nj in rowset or nj == new or any(len(d & nj) < k for d in b):
                                continue
                            before = off()
                            use[x] -= 1
                            use[y] += 1
                            if off() <= before and covered_without(j, nj):
                                rows[j] = nj
                                return True
                            use[x] += 1
                            use[y] -= 1
                rows[i] = old
                use[p] += 1
                use[q] -= 1
        return False

    def trade(i, p, q, new):
        """Row i takes q in place of p."""
        rows[i] = new
        use[p] -= 1
        use[q] += 1

    def off():
        return sum(max(0, use[p] - hi) + max(0, lo - use[p]) for p in use)

    moves = walked = 0
    while off():
        done = False
        over = [p for p in use if use[p] > hi]
        under = [p for p in use if use[p] < lo]
        pairs = []
        for p in over:  # p out, q (below hi) in
            pairs += [(p, q) for q in use if q != p and use[q] < hi]
        for q in under:  # q in, p (above lo) out
            pairs += [(p, q) for p in use if p != q and use[p] > lo]
        rng.shuffle(pairs)
        rowset = set(rows)
        for p, q in pairs:
            idx = [i for i, r in enumerate(rows) if p in r and q not in r]
            rng.shuffle(idx)
            for i in idx:
                new = (rows[i] - {p}) | {q}
                if new in rowset or not covered_without(i, new):
                    continue
                trade(i, p, q, new)
                moves += 1
                done = True
                break
            if done:
                break
        if not done and two_trades(pairs, rowset):
            moves += 2
            done = True
        if not done and walked < a.walk:
            # No move helps: trade a position for another without going out of
            # range, so that the rows change and new moves open up.
            for _ in range(200):
                p, q = rng.sample(range(1, n + 1), 2)
                if not (use[p] > lo and use[q] < hi and use[p] <= hi and use[q] >= lo):
                    continue
                idx = [i for i, r in enumerate(rows) if p in r and q not in r]
                if not idx:
                    continue
                i = rng.choice(idx)
                new = (rows[i] - {p}) | {q}
                if new in rowset or not covered_without(i, new):
                    continue
                trade(i, p, q, new)
                moves += 1
                walked += 1
                done = True
                break
        if not done:
            break
    left = off()
    print("%s: %d moves, rows per position %d to %d%s" % (
        key, moves, min(use.values()), max(use.values()), "" if not left else " (range %d-%d not met)" % (lo, hi)),
        file=sys.stderr)
    method = " rows per position brought to %d-%d (balance.py, seed %d, %d moves)" % (lo, hi, a.seed, moves)
    head = [(l + "," + method) if l.startswith("# method ") and moves else l for l in head]
    text = "\n".join(head + [" ".join("%02d" % p for p in sorted(r)) for r in rows]) + "\n"
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(text)
        tmp = f.name
    v = subprocess.run([str(HERE / "covering"), "verify", "--key", key, tmp], capture_output=True, text=True)
    Path(tmp).unlink()
    if v.returncode != 0:
        print("FAILS the verifier: " + (v.stdout + v.stderr).strip(), file=sys.stderr)
        return 2
    if a.out:
        Path(a.out).write_text(text)
    else:
        sys.stdout.write(text)
    return 0 if not left else 1


if __name__ == "__main__":
    raise SystemExit(main())
