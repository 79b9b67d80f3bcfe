#!/usr/bin/env python3
"""Group-mode searches with forced rows over random splits of the positions.

  group_tries.py --key R5N27F0G25V01 --count 11 --sizes 8+7+7+5[,7+7+7+6]
                 --forced rows.txt [--fixed "1-11"] [--tries 200] [--time 5]
                 [--seed 1] [--sample 300] --out FILE

With at most (m-1)/(k-1) groups, covering the k-subsets inside every group
gives the guarantee. Forced rows (the quoted rows) may cross groups, so the
split that suits them is not known: each try draws one at random (with
--fixed, the listed runs are groups of their own and only the other
positions are split) and runs `covering search --groups` on it for a few
seconds. The search writes a table only after the exact check.
"""
import argparse
import random
import subprocess
from pathlib import Path

EXE = Path(__file__).resolve().parent / "covering"


def runs(text):
    """Groups separated by commas, each a list of positions and runs: "1-11,12 14 20-25"."""
    out = []
    for part in text.split(","):
        g = []
        for item in part.split():
            a, _, b = item.partition("-")
            g += list(range(int(a), int(b or a) + 1))
        out.append(g)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--key", required=True)
    ap.add_argument("--count", type=int, required=True)
    ap.add_argument("--sizes", required=True)
    ap.add_argument("--forced")
    ap.add_argument("--fixed", default="")
    ap.add_argument("--tries", type=int, default=200)
    ap.add_argument("--time", type=float, default=5)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--sample", type=int, default=300, help="splits drawn per try, the best kept")
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    n = int(a.key[3:5])
    rng = random.Random(a.seed)
    fixed = runs(a.fixed) if a.fixed else []
    free = [p for p in range(1, n + 1) if not any(p in g for g in fixed)]
    options = [[int(x) for x in s.split("+")] for s in a.sizes.split(",")]
    forced = []
    if a.forced:
        forced = [[int(x) for x in l.split()] for l in Path(a.forced).read_text().splitlines() if l.strip()]

    def draw():
        sizes = rng.choice(options)
        pts = free[:]
        rng.shuffle(pts)
        groups = [g[:] for g in fixed]
        i = 0
        for s in sizes:
            groups.append(sorted(pts[i:i + s]))
            i += s
        assert i == len(pts), "sizes do not add up"
        return groups

    def inside(groups):
        # Pairs of the forced rows that fall inside one group: splits that keep
        # the quoted rows together leave the search less to cover.
        where = {p: gi for gi, g in enumerate(groups) for p in g}
        return sum(1 for r in forced for i in range(len(r)) for j in range(i + 1, len(r))
                   if where[r[i]] == where[r[j]])

    for t in range(a.tries):
        groups = max((draw() for _ in range(a.sample)), key=inside)
        groups_arg = ",".join(" ".join(str(p) for p in g) for g in groups)
        cmd = [str(EXE), "search", "--key", a.key, "--count", str(a.count), "--groups", groups_arg,
               "--time", str(a.time), "--seed", str(a.seed * 1000 + t), "--all-used", "--out", a.out,
               "--method", "anneal-groups %s (try %d of a random split, seed %d)" % (
                   "+".join(str(len(g)) for g in groups), t, a.seed)]
        if a.forced:
            cmd += ["--forced", a.forced]
        r = subprocess.run(cmd, capture_output=True, text=True)
        print(t, "+".join(str(len(g)) for g in groups), r.stderr.strip().splitlines()[-1], flush=True)
        if r.returncode == 0:
            print("groups:", groups_arg)
            return 0
    return 1


if __name__ == "__main__":
    raise SystemExit(main())
