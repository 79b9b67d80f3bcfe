#!/usr/bin/env python3
"""Runs the orbit search (orbits.cpp) over the tables held above their stated
count (tools/catalogue/shortfalls.txt), easiest first, with a time budget.

  orbit_pass.py --out DIR [--jobs 3] [--time 15] [--groups 4] [--first-group 0] [--only REGEX]
                [--max-entries 5e7] [--adopt]

For each table and each group worth trying on its N (Z_N; Z_a on c copies with
at most three fixed positions; x -> a x + b mod p and the squares' version for
a prime p close to N; PSL(2,p) where p + 1 fits), `orbits --descend` starts one
row below the count held and goes down while it finds tables. The smallest
table of each key lands in DIR/<key>.txt (checked over every draw by the
search, and again by `covering verify` here); DIR/pass.log says what was tried.
Nothing in the repository changes until `--adopt`: then every result in DIR
smaller than the table held is taken in, through adopt.py for a catalogue
procedure (found/), else into files/<key>.txt for a table file (README.md).

  orbit_pass.py --out DIR --polish [--jobs 2] [--time 60] [--seeds 4] [--budget 600]
                [--temp 0.12 | --cool 0.15] [--turan] [--first-seed 1] [--only REGEX]

With --polish, each table is brought down from the table held (found/, files/,
or the catalogue's own rows) by `covering polish`: one row fewer at a time,
each count tried with up to --seeds seeds of --time seconds, until a count
finds nothing, the stated count is met or the table's --budget is spent.
--cool polishes with the cooling schedule (restarts from the given start)
in place of the fixed --temp; --turan (3 if 4 only) anneals over the triples
of Turan's three-part family.
"""
import argparse
import re
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor
from math import comb
from pathlib import Path

HERE = Path(__file__).resolve().parent
SHORT = HERE.parent / "catalogue" / "shortfalls.txt"


def is_prime(p):
    return p > 1 and all(p % q for q in range(2, int(p ** 0.5) + 1))


def square_generator(p):
    """An element generating the non-zero squares mod p."""
    half = (p - 1) // 2
    for g in range(2, p):
        sq = g * g % p
        x, order = sq, 1
        while x != 1:
            x = x * sq % p
            order += 1
        if order == half:
            return sq
    return 1


def groups_for(n):
    """Groups worth a try on n positions, the most promising first: Z_n, the
    squares' multipliers mod the largest prime p <= n, Z_(n-1) with a fixed
    position, Z_a on c copies (c = 2..5, at most three fixed), the full
    affine group, PSL(2,p), then the rest of the copies."""
    primes = [p for p in range(n, 4, -1) if is_prime(p) and n - p <= 3]
    out = ["cyclic"]
    if primes:
        out.append("mult:%d:%d" % (primes[0], square_generator(primes[0])))
    out.append("copies:%d:1" % (n - 1))
    for c in range(2, 6):
        a = n // c
        while a > 2 and n - a * c <= 3:
            out.append("copies:%d:%d" % (a, c))
            break
    if primes:
        out.append("affine:%d" % primes[0])
    out += ["psl:%d" % p for p in range(n - 1, max(n - 4, 4), -1) if is_prime(p)]
    for a in range(n - 2, 2, -1):
        c = n // a
        if n - a * c <= 3:
            out.append("copies:%d:%d" % (a, c))
    seen, res = set(), []
    for g in out:
        if g not in seen:
            seen.add(g)
            res.append(g)
    return res


def tables(only):
    out = []
    for line in SHORT.read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        fam, name, stated, held = line.split()
        key = name.replace("FillTable", "")
        if only and not re.search(only, key):
            continue
        n, w, f, k, m = int(key[3:5]), int(key[1]), int(key[6]), int(key[8]), int(key[9])
        out.append(dict(key=key, fam=fam, stated=int(stated), held=int(held), n=n, w=w - f, k=k - f, m=m - f))
    out.sort(key=lambda t: comb(t["n"], t["w"]) + comb(t["n"], t["m"]))
    return out


def rows_in(path):
    return sum(1 for l in path.read_text().splitlines() if l and not l.startswith("#"))


def run_one(t, group, args, log):
    out = Path(args.out)
    cand = out / ("%s.%s.txt" % (t["key"], group.replace(":", "_")))
    best = out / (t["key"] + ".txt")
    start = t["held"] - 1
    if best.exists():
        start = min(start, rows_in(best) - 1)
    cmd = [str(HERE / "orbits"), "--key", t["key"], "--count", str(start), "--group", group, "--descend",
           "--time", str(args.time), "--seed", "1", "--max-entries", args.max_entries, "--out", str(cand)]
    t0 = time.time()
    r = subprocess.run(cmd, capture_output=True, text=True)
    got = None
    if cand.exists():
        v = subprocess.run([str(HERE / "covering"), "verify", "--key", t["key"], str(cand)],
                           capture_output=True, text=True)
        if v.returncode == 0:
            got = rows_in(cand)
            if not best.exists() or got < rows_in(best):
                cand.replace(best)
            else:
                cand.unlink()
        else:
            cand.unlink()
    tail = r.stderr.strip().splitlines()[-1:] if r.stderr.strip() else [""]
    line = "%s %s held %d stated %d: %s (%.0f s) %s" % (
        t["key"], group, t["held"], t["stated"], got if got else "none", time.time() - t0, tail[0])
    log.write(line + "\n")
    log.flush()
    print(line, flush=True)


def held_rows(key, out):
    """The smallest table at hand for a key: DIR's, found/, files/ or the
    catalogue's rows (as constructions.py reads them)."""
    cands = [Path(out) / (key + ".txt"), HERE / "found" / (key + ".short.txt"), HERE / "found" / (key + ".txt"),
             HERE / "files" / (key + ".txt")]
    have = [(rows_in(p), p) for p in cands if p.exists()]
    if have:
        return min(have)[1]
    sys.path.insert(0, str(HERE))
    from constructions import library_table  # noqa: E402
    rows = library_table(key)
    if not rows:
        return None
    path = Path(out) / (key + ".held.txt")
    path.write_text("".join(" ".join("%02d" % x for x in sorted(r)) + "\n" for r in rows))
    return path


def polish_one(t, args, log):
    """One row fewer at a time from the table held, by low-temperature polish."""
    out = Path(args.out)
    best = out / (t["key"] + ".txt")
    start = time.time()
    src = held_rows(t["key"], out)
    if src is None:
        log.write("%s polish: no table at hand\n" % t["key"])
        return
    cur = min(rows_in(src), t["held"])
    while cur > t["stated"] and time.time() - start < args.budget:
        cand = out / ("%s.polish.txt" % t["key"])
        got = None
        for seed in range(args.first_seed, args.first_seed + args.seeds):
            left = args.budget - (time.time() - start)
            if left < 1:
                break
            cmd = [str(HERE / "covering"), "polish", "--key", t["key"], "--from", str(src), "--count", str(cur - 1),
                   "--seed", str(seed), "--time", str(min(args.time, left)), "--out", str(cand)]
            cmd += ["--cool", str(args.cool)] if args.cool else ["--temp", str(args.temp)]
            if args.turan:
                cmd.append("--turan")
            r = subprocess.run(cmd, capture_output=True, text=True)
            tail = r.stderr.strip().splitlines()[-1:] if r.stderr.strip() else [""]
            line = "%s polish held %d stated %d count %d seed %d: %s" % (
                t["key"], t["held"], t["stated"], cur - 1, seed, tail[0])
            log.write(line + "\n")
            log.flush()
            print(line, flush=True)
            if r.returncode == 0 and cand.exists():
                v = subprocess.run([str(HERE / "covering"), "verify", "--key", t["key"], str(cand)],
                                   capture_output=True, text=True)
                if v.returncode == 0:
                    got = cand
                    break
        if got is None:
            break
        got.replace(best)
        src = best
        cur -= 1


def quoted_forced(key, out):
    """The rows the catalogue quotes for a key, as a forced-row file (None when it quotes none)."""
    sys.path.insert(0, str(HERE.parent / "catalogue"))
    import build_data  # noqa: E402
    if not hasattr(quoted_forced, "stated"):
        quoted_forced.stated = build_data.collect()[1]
    from common import parse  # noqa: E402
    got = quoted_forced.stated.get("FillTable" + key)
    if not got or not got[1]:
        return None
    path = Path(out) / (key + ".quoted.txt")
    path.write_text("".join(" ".join("%02d" % x for x in sorted(parse(t))) + "\n" for t in got[1].values()))
    return path


def tabu_one(t, args, log):
    """Tabu search from the table held, the quoted rows kept: seed after seed of
    --time seconds, each going down one row at a time from the smallest table
    found so far, until the stated count is met or --budget is spent."""
    out = Path(args.out)
    best = out / (t["key"] + ".txt")
    start = time.time()
    src = held_rows(t["key"], out)
    if src is None:
        log.write("%s tabu: no table at hand\n" % t["key"])
        return
    forced = quoted_forced(t["key"], out)
    cur = min(rows_in(src), t["held"])
    seed = args.first_seed
    while cur > t["stated"]:
        left = args.budget - (time.time() - start)
        if args.deadline:
            left = min(left, args.deadline - time.time())
        if left < 5:
            break
        cand = out / ("%s.tabu.txt" % t["key"])
        tenure = args.tenures[(seed - args.first_seed) % len(args.tenures)]
        cmd = ["nice", "-n", str(args.nice), str(HERE / "covering"), "tabu", "--key", t["key"], "--from", str(src),
               "--count", str(cur - 1), "--descend", "--seed", str(seed), "--tenure", str(tenure),
               "--time", str(int(min(args.time, left))), "--out", str(cand)]
        if forced:
            cmd += ["--forced", str(forced)]
        r = subprocess.run(cmd, capture_output=True, text=True)
        tail = [l for l in r.stderr.strip().splitlines() if l][-1:] or [""]
        got = None
        if r.returncode == 0 and cand.exists():
            v = subprocess.run([str(HERE / "covering"), "verify", "--key", t["key"], str(cand)],
                               capture_output=True, text=True)
            if v.returncode == 0 and rows_in(cand) < cur:
                got = rows_in(cand)
                cand.replace(best)
                src = best
                cur = got
        line = "%s tabu held %d stated %d from %d seed %d tenure %d: %s -> %s" % (
            t["key"], t["held"], t["stated"], int(cmd[cmd.index("--count") + 1]) + 1, seed, tenure, tail[0],
            got if got else "none")
        log.write(line + "\n")
        log.flush()
        print(line, flush=True)
        seed += 1


def adopt(out):
    inventory = {l.split("\t")[0] for l in (HERE / "inventory.tsv").read_text(encoding="utf-8").splitlines()[1:]}
    for t in tables(""):
        res = Path(out) / (t["key"] + ".txt")
        if not res.exists() or rows_in(res) >= t["held"]:
            continue
        if t["key"] in inventory:
            r = subprocess.run([sys.executable, str(HERE / "adopt.py"), t["key"], str(res)],
                               capture_output=True, text=True)
            print((r.stdout + r.stderr).strip())
            continue
        dst = HERE / "files" / (t["key"] + ".txt")
        if dst.exists() and rows_in(dst) <= rows_in(res):
            continue
        v = subprocess.run([str(HERE / "covering"), "verify", "--key", t["key"], str(res)],
                           capture_output=True, text=True)
        if v.returncode != 0:
            print("%s: FAILS the verifier" % t["key"])
            continue
        text = res.read_text().replace(
            "# count", "# verified: every draw of m positions meets some row in k (exhaustive check)\n# count", 1)
        dst.write_text(text)
        print("%s: %d rows -> files/%s" % (t["key"], rows_in(res), dst.name))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--adopt", action="store_true", help="take the results in DIR into found/ and files/")
    ap.add_argument("--out", required=True)
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--time", type=float, default=15)
    ap.add_argument("--groups", type=int, default=4)
    ap.add_argument("--first-group", type=int, default=0, help="skip the groups a pass before tried")
    ap.add_argument("--only", default="")
    ap.add_argument("--max-entries", default="5e7")
    ap.add_argument("--polish", action="store_true", help="low-temperature polish from the table held")
    ap.add_argument("--seeds", type=int, default=4)
    ap.add_argument("--budget", type=float, default=600, help="seconds per table (polish)")
    ap.add_argument("--temp", type=float, default=0.12)
    ap.add_argument("--cool", type=float, default=0, help="polish cooling from this temperature, with restarts")
    ap.add_argument("--turan", action="store_true", help="polish 3 if 4 over the Turan family's triples")
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--tabu", action="store_true", help="tabu search from the table held, quoted rows kept")
    ap.add_argument("--tenures", default="2,1,3,4", help="tabu tenures, one per seed in turn")
    ap.add_argument("--nice", type=int, default=10, help="niceness of the tabu searches")
    ap.add_argument("--gaps", action="store_true", help="longest gap (held - stated) first")
    ap.add_argument("--deadline", type=float, default=0, help="no tabu search starts or runs past this time (epoch)")
    ap.add_argument("--skip", default="", help="keys left out (regex)")
    args = ap.parse_args()
    if args.adopt:
        return adopt(args.out)
    Path(args.out).mkdir(parents=True, exist_ok=True)
    if args.tabu:
        args.tenures = [int(x) for x in args.tenures.split(",")]
        todo = [t for t in tables(args.only) if not (args.skip and re.search(args.skip, t["key"]))]
        if args.gaps:
            todo.sort(key=lambda t: -(t["held"] - t["stated"]))
        quoted_forced("", args.out) if todo else None
        with open(Path(args.out) / "pass.log", "a") as log, ThreadPoolExecutor(args.jobs) as pool:
            list(pool.map(lambda t: tabu_one(t, args, log), todo))
        return 0
    if args.polish:
        with open(Path(args.out) / "pass.log", "a") as log, ThreadPoolExecutor(args.jobs) as pool:
            list(pool.map(lambda t: polish_one(t, args, log), tables(args.only)))
        return 0
    work = [(t, g) for t in tables(args.only) for g in groups_for(t["n"])[args.first_group:args.first_group + args.groups]]
    with open(Path(args.out) / "pass.log", "a") as log, ThreadPoolExecutor(args.jobs) as pool:
        # Groups of one table one after another, so a later group starts below
        # what an earlier one reached.
        by_key = {}
        for t, g in work:
            by_key.setdefault(t["key"], (t, []))[1].append(g)

        def table_job(item):
            t, gs = item
            for g in gs:
                run_one(t, g, args, log)
        list(pool.map(table_job, by_key.values()))


if __name__ == "__main__":
    sys.exit(main())
