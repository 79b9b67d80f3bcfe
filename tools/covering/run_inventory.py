#!/usr/bin/env python3
"""Run the generator over inventory.tsv and keep verified tables in found/.

  run_inventory.py [--jobs 3] [--time 20] [--slack 0] [--only REGEX] [--seed 1]

Entries are taken easiest first (fewest draws to check). A table is kept only
when the independent verifier passes. With --slack s, entries without a table
at the stated count are retried at count+1 .. count+s (a table above the
stated count is written as found/<key>.short.txt, never in place of one that
meets it).
"""
import argparse
import math
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

HERE = Path(__file__).resolve().parent
EXE = HERE / "covering"
FOUND = HERE / "found"


def parse_row(text, n):
    """Catalogue row text: 2-character fields, blanks ignored."""
    pos = []
    for i in range(0, len(text), 2):
        f = text[i:i + 2].strip()
        if f:
            pos.append(int(f))
    if not pos or any(p < 1 or p > n for p in pos) or len(set(pos)) != len(pos):
        return None
    return sorted(pos)


def quoted_rows(constraints, n, width):
    """Row 1 / row n quoted in the member table, in that order."""
    first, last = [], []
    for item in constraints.split("; "):
        if ":" not in item:
            continue
        name, val = item.split(":", 1)
        name = name.strip().lower()
        if name in ("row 1", "first row"):
            target = first
        elif name in ("row n", "last row"):
            target = last
        elif name == "first row, last row":
            qs = re.findall(r'"([^"]*)"', val)
            if len(qs) == 2:
                for q, t in ((qs[0], first), (qs[1], last)):
                    r = parse_row(q, n)
                    if r and len(r) == width:
                        t.append(r)
            continue
        else:
            continue
        for q in re.findall(r'"([^"]*)"', val):
            r = parse_row(q, n)
            if r and len(r) == width:
                target.append(r)
    return first, last


def entries(path):
    lines = Path(path).read_text(encoding="utf-8").splitlines()
    head = lines[0].split("\t")
    for line in lines[1:]:
        e = dict(zip(head, line.split("\t")))
        if e.get("left") != "yes":
            continue
        for k in ("N", "w", "k", "m", "f", "count"):
            e[k] = int(e[k])
        yield e


def cost(e):
    n, w, k, m, f = e["N"], e["w"], e["k"], e["m"], e["f"]
    return math.comb(n, m - f) * max(1, e["count"])


def group_spec(e):
    """Groups for the group mode, or None when it does not apply.

    With at most (m-1)/(k-1) groups any m drawn put k into one group, so the
    k-subsets inside the groups are all that must be covered. Sizes come from
    the member notes when they add up to N, else balanced runs.
    """
    k, m, n = e["k"] - e["f"], e["m"] - e["f"], e["N"]
    if k < 2 or m <= k:
        return None
    g = (m - 1) // (k - 1)
    if g < 2:
        return None
    c = e.get("constraints", "")
    sizes = None
    for pat in (r"Groups?(?: sizes)?: ([0-9][0-9 +,]*)", r"groups of ([0-9][0-9, and]*) positions"):
        mm = re.search(pat, c)
        if mm:
            nums = [int(x) for x in re.findall(r"[0-9]+", mm.group(1))]
            if sum(nums) == n and len(nums) <= g:
                sizes = nums
                break
    if sizes is None:
        sizes = [n // g + (1 if i < n % g else 0) for i in range(g)]
    return "+".join(str(x) for x in sizes)


def run_one(e, args, count, out_path, groups=None):
    n, width = e["N"], e["w"] - e["f"]
    first, last = quoted_rows(e.get("constraints", ""), n, width)
    forced = []
    for r in first + last:
        if r not in forced:
            forced.append(r)
    if len(forced) > count:
        forced = []
    cmd = [str(EXE), "search", "--key", e["key"], "--count", str(count), "--time", str(args.time),
           "--seed", str(args.seed), "--out", str(out_path) + ".cand"]
    if groups:
        cmd += ["--groups", groups]
    tmp = None
    if forced:
        tmp = tempfile.NamedTemporaryFile("w", delete=False, suffix=".rows")
        for r in forced:
            tmp.write(" ".join(f"{p:02d}" for p in r) + "\n")
        tmp.close()
        method = f"anneal-groups {groups}" if groups else "anneal"
        cmd += ["--forced", tmp.name, "--method", f"{method} with quoted rows ({len(forced)} forced)"]
    res = subprocess.run(cmd, capture_output=True, text=True)
    if tmp:
        os.unlink(tmp.name)
    cand = Path(str(out_path) + ".cand")
    if res.returncode != 0 or not cand.exists():
        return False, res.stderr.strip().splitlines()[-1] if res.stderr.strip() else "no output"
    ver = subprocess.run([str(EXE), "verify", "--key", e["key"], str(cand)], capture_output=True, text=True)
    if ver.returncode != 0:
        cand.unlink()
        return False, "verifier rejected: " + ver.stdout.strip()
    # Put the quoted last row(s) at the end, as the catalogue stores them.
    text = cand.read_text().splitlines()
    hdr = [l for l in text if l.startswith("#")]
    rows = [l for l in text if l and not l.startswith("#")]
    last_txt = [" ".join(f"{p:02d}" for p in r) for r in last]
    rows = [r for r in rows if r not in last_txt] + [r for r in last_txt if r in rows]
    stated = e["count"]
    meets = "yes" if len(rows) <= stated else f"no (stated {stated}, reached {len(rows)})"
    hdr.append(f"# stated {stated} meets-stated-count {meets}")
    hdr.append(f"# part {e['part']} keys {e['keys']}")
    if first or last:
        hdr.append("# quoted rows kept: first row(s) first, last row last")
    hdr.append("# verified: every draw of m positions meets some row in k (exhaustive check)")
    out_path.write_text("\n".join(hdr + rows) + "\n")
    cand.unlink()
    return True, res.stderr.strip().splitlines()[-1]


def work(e, args):
    key = e["key"]
    target = FOUND / f"{key}.txt"
    if target.exists():
        return key, "already"
    groups = group_spec(e)
    if groups:
        ok, msg = run_one(e, args, e["count"], target, groups)
        if ok:
            return key, "FOUND(groups) " + msg
    ok, msg = run_one(e, args, e["count"], target)
    if ok:
        return key, "FOUND " + msg
    for extra in range(1, args.slack + 1):
        short = FOUND / f"{key}.short.txt"
        ok2, msg2 = run_one(e, args, e["count"] + extra, short, groups)
        if not ok2 and groups:
            ok2, msg2 = run_one(e, args, e["count"] + extra, short)
        if ok2:
            return key, f"SHORT +{extra} " + msg2
    return key, "miss " + msg


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--time", type=float, default=20)
    ap.add_argument("--slack", type=int, default=0)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--only", default="")
    ap.add_argument("--max-cost", type=float, default=float("inf"))
    ap.add_argument("--inventory", default=str(HERE / "inventory.tsv"))
    args = ap.parse_args()
    FOUND.mkdir(exist_ok=True)
    todo = [e for e in entries(args.inventory) if re.search(args.only, e["key"] + " " + e["part"])]
    todo = [e for e in todo if cost(e) <= args.max_cost]
    todo.sort(key=cost)
    with ThreadPoolExecutor(args.jobs) as ex:
        for key, msg in ex.map(lambda e: work(e, args), todo):
            print(key, msg, flush=True)


if __name__ == "__main__":
    main()
