#!/usr/bin/env python3
"""Bring tables held short of their stated count down one row at a time.

  improve.py [--only REGEX] [--time 60] [--seed 1] [--max-draws 200000]

For each table in tools/catalogue/shortfalls.txt (smallest gap first) whose
draws number at most --max-draws, searches below the count held (a third of
the gap at a time, halving the step after a failed search); each table found
is taken by adopt.py (exact check), until the stated count or a failed
one-row step. Quoted rows and orders are
brought in afterwards by place.py.
"""
import argparse
import math
import re
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="")
    ap.add_argument("--time", type=float, default=60)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--max-draws", type=int, default=200000)
    a = ap.parse_args()
    items = []
    for line in (HERE.parent / "catalogue" / "shortfalls.txt").read_text().splitlines():
        if line.startswith("#"):
            continue
        _, name, stated, reached = line.split()
        key = name[len("FillTable"):]
        if a.only and not re.search(a.only, key):
            continue
        n, w, f, k, m = int(key[3:5]), int(key[1]), int(key[6]), int(key[8]), int(key[9])
        if math.comb(n, m - f) > a.max_draws:
            continue
        items.append((int(reached) - int(stated), key, int(stated), int(reached)))
    tmp = Path(tempfile.mkdtemp())
    for _, key, stated, reached in sorted(items):
        # Large gaps are narrowed by a third at a time; a failed step halves.
        cur, step = reached, max(1, (reached - stated) // 3)
        while cur > stated:
            target = max(stated, cur - step)
            out = tmp / (key + ".txt")
            r = subprocess.run([str(HERE / "covering"), "search", "--key", key, "--count", str(target),
                                "--time", str(a.time), "--seed", str(a.seed), "--all-used", "--out", str(out)],
                               capture_output=True, text=True)
            print(key, target, r.stderr.strip().splitlines()[-1][:100], flush=True)
            if r.returncode != 0:
                if step == 1:
                    break
                step //= 2
                continue
            r = subprocess.run([sys.executable, str(HERE / "adopt.py"), key, str(out)], capture_output=True, text=True)
            print("  ", r.stdout.strip(), flush=True)
            if r.returncode != 0:
                break
            cur = target
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
