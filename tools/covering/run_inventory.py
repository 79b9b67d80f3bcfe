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
        if e["key"][11:13] != "01":
            continue  # variant tables need a count of wins, which the search does not score
        for k in ("N", "w", "k", "m", "f", "count"):
            e[k] = int(e[k])
        yield e


def cost(e):
    n, w, k, m, f = e["N"], e["w"], e["k"], e["m"], e["f"]
    return math.comb(n, m - f) * max(1, e["count"])


def group_layout(e, stated_only=False):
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
    c = re.sub(r"[A-Z]+\(\d,\d\)", "", e.get("constraints", ""))
    # Groups listed by their positions: "two groups: 1–25 (50 rows) and 26–53 (63 rows)".
    mm = re.search(r"groups: (.*?)(?:;|$)", c)
    if mm and "–" in mm.group(1):
        groups = []
        for part in re.split(r"\) and |\), ", mm.group(1)):
            part = re.sub(r"\(.*", "", part)
            items = []
            for it in re.findall(r"[0-9]+(?:–[0-9]+)?", part):
                a, _, b = it.partition("–")
                items += list(range(int(a), int(b or a) + 1))
            groups.append(items)
        flat = [x for gr in groups for x in gr]
        if len(groups) <= g and sorted(flat) == list(range(1, n + 1)):
            return ",".join(" ".join(str(x) for x in gr) for gr in groups)
    mm = re.search(r"groups ((?:[0-9]+-[0-9]+(?:, | and )?)+)", c)
    if mm:
        runs = [(int(a), int(b)) for a, b in re.findall(r"([0-9]+)-([0-9]+)", mm.group(1))]
        flat = sorted(x for a, b in runs for x in range(a, b + 1))
        if len(runs) <= g and flat == list(range(1, n + 1)):
            return ",".join(f"{a}-{b}" for a, b in runs)
    mm = re.search(r"Groups ([0-9]+ to [0-9]+.*?)(?:\. |$)", c)
    if mm:
        runs = [(int(a), int(b)) for a, b in re.findall(r"([0-9]+) to ([0-9]+)", mm.group(1))]
        runs = [r for r in runs if r[1] > r[0]]
        flat = sorted(x for a, b in runs for x in range(a, b + 1))
        if len(runs) <= g and flat == list(range(1, n + 1)):
            return ",".join(f"{a}-{b}" for a, b in runs)
    sizes = None
    for pat in (r"Groups?(?: sizes| and mixed rows)?: ([0-9][0-9 +,]*)", r"groups of ([0-9][0-9, and]*) positions"):
        mm = re.search(pat, c)
        if mm:
            nums = [int(x) for x in re.findall(r"[0-9]+", mm.group(1))]
            if sum(nums) == n and len(nums) <= g:
                sizes = nums
                break
    if sizes is None:
        if stated_only:
            return None
        sizes = [n // g + (1 if i < n % g else 0) for i in range(g)]
    return "+".join(str(x) for x in sizes)


def relabel(rows, quoted):
    """Rename positions so that the quoted rows (one or two) stand in the table.

    A renaming keeps every guarantee, so a table found without the quoted rows
    can take them when two of its rows meet as the quoted rows meet.
    Returns the renamed rows, or None.
    """
    if not quoted:
        return rows
    sets = [frozenset(r) for r in rows]
    q = [frozenset(r) for r in quoted]
    n = max(max(r) for r in rows + quoted)
    if len(q) == 1:
        cands = [(a, None) for a in sets]
    else:
        inter = len(q[0] & q[1])
        cands = [(a, b) for a in sets for b in sets if a != b and len(a & b) == inter]
        if not cands:
            return None
    a, b = cands[0]
    perm = {}
    if b is None:
        for x, y in zip(sorted(a), sorted(q[0])):
            perm[x] = y
    else:
        for src, dst in ((a & b, q[0] & q[1]), (a - b, q[0] - q[1]), (b - a, q[1] - q[0])):
            for x, y in zip(sorted(src), sorted(dst)):
                perm[x] = y
    rest_src = [x for x in range(1, n + 1) if x not in perm]
    rest_dst = [y for y in range(1, n + 1) if y not in perm.values()]
    perm.update(zip(rest_src, rest_dst))
    return [sorted(perm.get(x, x) for x in r) for r in rows]


def cyclic_options(n, count, nforced):
    """Group actions to try for pure coverings: (G, orbits)."""
    opts = []
    for g in range(3, n + 1):
        c = n // g
        if n - c * g > 3:
            continue
        b = (count - nforced) // g
        if b < 1:
            continue
        opts.append((g, b))
        if b > 1 and count - nforced - (b - 1) * g <= 12:
            opts.append((g, b - 1))
    # Large groups first: fewer free choices.
    opts.sort(key=lambda o: (-o[0] * o[1], -o[0]))
    return opts


def run_one(e, args, count, out_path, groups=None, cyclic=None, use_forced=True, turan=False):
    n, width = e["N"], e["w"] - e["f"]
    first, last = quoted_rows(e.get("constraints", ""), n, width)
    forced = []
    for r in first + last:
        if r not in forced:
            forced.append(r)
    if len(forced) > count or not use_forced:
        forced = []
    cmd = [str(EXE), "search", "--key", e["key"], "--count", str(count), "--time", str(args.time),
           "--seed", str(args.seed), "--out", str(out_path) + ".cand"]
    if groups:
        cmd += ["--groups", groups]
    if cyclic:
        cmd += ["--cyclic", str(cyclic[0]), "--orbits", str(cyclic[1])]
    if turan:
        cmd += ["--turan"]
    tmp = None
    if forced:
        tmp = tempfile.NamedTemporaryFile("w", delete=False, suffix=".rows")
        for r in forced:
            tmp.write(" ".join(f"{p:02d}" for p in r) + "\n")
        tmp.close()
        method = f"anneal-groups {groups}" if groups else "anneal"
        cmd += ["--forced", tmp.name, "--method", f"{method} with quoted rows ({len(forced)} forced)"]
    header_extra = []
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
    if not forced and (first or last):
        quoted = (first + last)[:2]
        rel = relabel([[int(x) for x in r.split()] for r in rows], quoted)
        if rel is not None:
            rows = [" ".join(f"{p:02d}" for p in r) for r in rel]
            first_txt = [" ".join(f"{p:02d}" for p in r) for r in first]
            rows = [r for r in first_txt if r in rows] + sorted(r for r in rows if r not in first_txt)
            cand.write_text("\n".join(hdr + rows) + "\n")
            ver = subprocess.run([str(EXE), "verify", "--key", e["key"], str(cand)], capture_output=True, text=True)
            if ver.returncode != 0:
                cand.unlink()
                return False, "relabelled table rejected: " + ver.stdout.strip()
            hdr.append("# positions renamed so that the quoted rows stand in the table")
        else:
            hdr.append("# quoted rows NOT present (no renaming fits)")
    last_txt = [" ".join(f"{p:02d}" for p in r) for r in last]
    rows = [r for r in rows if r not in last_txt] + [r for r in last_txt if r in rows]
    stated = e["count"]
    meets = "yes" if len(rows) <= stated else f"no (stated {stated}, reached {len(rows)})"
    hdr.append(f"# stated {stated} meets-stated-count {meets}")
    hdr.append(f"# family {e['section']} keys {e['keys']}")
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
    groups = group_layout(e)
    uf = not args.relabel
    turan = (e["k"] - e["f"], e["m"] - e["f"]) == (3, 4)
    if args.skip_stated:
        pass
    elif turan:
        ok, msg = run_one(e, args, e["count"], target, use_forced=uf, turan=True)
        if ok:
            return key, "FOUND(turan) " + msg
    elif groups:
        ok, msg = run_one(e, args, e["count"], target, groups, use_forced=uf)
        if ok:
            return key, "FOUND(groups) " + msg
    ok, msg = (False, "stated count skipped") if args.skip_stated else run_one(e, args, e["count"], target, use_forced=uf)
    if ok:
        return key, "FOUND " + msg
    if args.cyclic and e["k"] == e["m"]:
        for opt in cyclic_options(e["N"], e["count"], 0)[: args.cyclic]:
            ok, msg = run_one(e, args, e["count"], target, cyclic=opt, use_forced=False)
            if ok:
                return key, f"FOUND(cyclic {opt}) " + msg
    short = FOUND / f"{key}.short.txt"
    # Reach: from well above the stated count downwards, keeping the lowest found,
    # until a count is missed.
    tries = sorted({e["count"] + x for x in range(1, args.slack + 1)} |
                   ({math.ceil(e["count"] * (1 + p)) for p in (0.02, 0.05, 0.1, 0.2, 0.4)}
                    if args.reach else set()), reverse=True)
    best = None
    have = None
    if short.exists():
        have = sum(1 for l in short.read_text().splitlines() if l and not l.startswith("#"))
        tries = [c for c in tries if c < have]
    for cnt in tries:
        trial = FOUND / f"{key}.trial.txt"
        ok2, msg2 = run_one(e, args, cnt, trial, groups, use_forced=uf, turan=turan)
        if not ok2 and (groups or turan):
            ok2, msg2 = run_one(e, args, cnt, trial, use_forced=uf)
        if not ok2:
            break
        trial.replace(short)
        best = cnt
    if best is not None:
        return key, f"SHORT reached {best} (stated {e['count']})"
    return key, "miss " + msg


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--time", type=float, default=20)
    ap.add_argument("--slack", type=int, default=0)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--only", default="")
    ap.add_argument("--reverse", action="store_true", help="hardest first")
    ap.add_argument("--reach", action="store_true",
                    help="after a miss, try counts 2%% to 45%% above the stated one and keep the first found")
    ap.add_argument("--skip-stated", action="store_true", help="do not retry the stated count")
    ap.add_argument("--relabel", action="store_true",
                    help="search without the quoted rows, then rename positions to bring them in")
    ap.add_argument("--cyclic", type=int, default=0,
                    help="for pure coverings, try up to this many group actions after a miss")
    ap.add_argument("--max-cost", type=float, default=float("inf"))
    ap.add_argument("--inventory", default=str(HERE / "inventory.tsv"))
    args = ap.parse_args()
    FOUND.mkdir(exist_ok=True)
    todo = [e for e in entries(args.inventory) if re.search(args.only, e["key"] + " " + e["section"])]
    todo = [e for e in todo if cost(e) <= args.max_cost]
    todo.sort(key=cost, reverse=args.reverse)
    with ThreadPoolExecutor(args.jobs) as ex:
        for key, msg in ex.map(lambda e: work(e, args), todo):
            print(key, msg, flush=True)


if __name__ == "__main__":
    main()
