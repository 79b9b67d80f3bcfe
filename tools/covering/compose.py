#!/usr/bin/env python3
"""Build tables from tables at hand: group sums, one-point extension, deletion.

  compose.py [--only REGEX] [--write]

Library: every verified table in found/ and sub/ with k = m (a t-covering:
every t positions lie together in a row), and every such table the catalogue
holds (tools/catalogue/data, its rule tables too). From it:
  * deletion: a covering of n+1 positions gives one of n (the rows that held
    the dropped position take another one instead);
  * extension: a covering (n, w, t) plus a covering (n, w-1, t-1) with the new
    position added to each of its rows covers n+1 positions;
  * group sums: with at most (m-1)/(k-1) groups, any m drawn put k into one
    group, so the t-coverings of the groups, side by side, give "k if m".
A table made here is written (with --write) only when the exact verifier passes.
"""
import argparse
import functools
import itertools
import re
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import run_inventory as ri  # noqa: E402

EXE = HERE / "covering"


def read_table(path):
    hdr, rows = {}, []
    for line in path.read_text().splitlines():
        if line.startswith("# n "):
            t = line[2:].split()
            hdr.update({t[i]: int(t[i + 1]) for i in range(0, len(t), 2)})
        elif line.startswith("# key "):
            hdr["key"] = line.split()[2]
        elif line and not line.startswith("#"):
            rows.append(tuple(int(x) for x in line.split()))
    return hdr, rows


LIB = {}  # (w, t, n) -> rows


def load_library():
    for d in ("found", "sub"):
        for p in sorted((HERE / d).glob("*.txt")):
            if p.name.endswith(".trial.txt"):
                continue
            h, rows = read_table(p)
            if h.get("k") != h.get("m") or h.get("f", 0) != 0:
                continue
            key = (h["w"], h["k"], h["n"])
            if key not in LIB or len(rows) < len(LIB[key]):
                LIB[key] = rows
    # The catalogue's own tables (rule tables and supplied ones alike).
    sys.path.insert(0, str(HERE.parent / "catalogue"))
    from common import parse  # noqa: E402
    for p in sorted((HERE.parent / "catalogue" / "data").glob("*.txt")):
        name, rows = None, []
        for line in p.read_text(encoding="ascii").splitlines() + ["@ end 0 ()"]:
            if line.startswith("@ "):
                m = re.match(r"FillTable([OR])(\d)N(\d\d)F0G(\d)(\d)V01$", name or "")
                if m and m.group(4) == m.group(5) and rows and all(len(r) == int(m.group(2)) for r in rows):
                    key = (int(m.group(2)), int(m.group(4)), int(m.group(3)))
                    if key not in LIB or len(rows) < len(LIB[key]):
                        LIB[key] = rows
                name, rows = line.split()[1], []
            elif line.startswith('"'):
                rows.append(tuple(x for x in parse(line[1:-1]) if x))


@functools.lru_cache(maxsize=None)
def best(w, t, n, depth=0):
    """Fewest rows of w positions covering every t-subset of 1..n (rows, how)."""
    if t <= 0:
        return ((),), "one row"  # the empty set lies in any row: one row is needed
    if n < t:
        return (), "none needed"
    if n <= w:
        return (tuple(range(1, n + 1)),), "one row"
    cands = []
    if (w, t, n) in LIB:
        cands.append((tuple(LIB[(w, t, n)]), "table"))
    if t == 1:
        rows = [tuple(range(i, min(i + w, n + 1))) for i in range(1, n + 1, w)]
        cands.append((tuple(rows), "partition"))
    if depth < 6:
        # Extension from n-1.
        a, _ = best(w, t, n - 1, depth + 1)
        b, _ = best(w - 1, t - 1, n - 1, depth + 1) if w > 1 else ((), "")
        if a is not None and b is not None and w - 1 >= t - 1:
            rows = list(a) + [tuple(sorted(r + (n,))) for r in b]
            cands.append((tuple(rows), "extension"))
        # Deletion from n+1 (library tables only, to keep it finite).
        if (w, t, n + 1) in LIB:
            d = delete_point(LIB[(w, t, n + 1)], n + 1, n)
            if d is not None:
                cands.append((tuple(d), "deletion"))
    cands = [c for c in cands if c[0] is not None]
    if not cands:
        return None, ""
    return min(cands, key=lambda c: len(c[0]))


def delete_point(rows, p, n):
    out = set()
    res = []
    for r in rows:
        if p in r:
            rest = [x for x in r if x != p]
            for q in range(1, n + 1):
                if q not in rest:
                    cand = tuple(sorted(rest + [q]))
                    if cand not in out:
                        break
            else:
                return None
            r = cand
        if r in out:
            continue
        out.add(r)
        res.append(r)
    return res


def ri_expand(group):
    out = []
    for item in group.split():
        a, _, b = item.partition("-")
        out += list(range(int(a), int(b or a) + 1))
    return out


def pad_row(r, w, n, taken):
    """Fill a short row up to w positions, avoiding rows already there."""
    r = list(r)
    if len(r) >= w:
        return tuple(sorted(r))
    for extra in itertools.combinations([x for x in range(1, n + 1) if x not in r], w - len(r)):
        cand = tuple(sorted(r + list(extra)))
        if cand not in taken:
            return cand
    return None


def compose(e, write):
    n, w, k, m, f = e["N"], e["w"] - e["f"], e["k"] - e["f"], e["m"] - e["f"], e["f"]
    count = e["count"]
    if k == m:
        g = 1
    else:
        if k < 2:
            return None
        g = (m - 1) // (k - 1)
        if g < 1:
            return None
    best_split = None
    stated = ri.group_layout(e, stated_only=True) if g > 1 else None
    stated_sizes = None
    if stated and "+" in stated:
        stated_sizes = [int(x) for x in stated.split("+")]
    elif stated:
        stated_sizes = [len(ri_expand(gr)) for gr in stated.split(",")]

    def splits():
        if stated_sizes:
            yield sorted(stated_sizes, reverse=True)
        for parts in range(1, g + 1):
            for cut in itertools.combinations(range(1, n), parts - 1):
                yield [b - a for a, b in zip((0,) + cut, cut + (n,))]
    for sizes in splits():
            if sizes != sorted(sizes, reverse=True):
                continue
            total, pieces, ok = 0, [], True
            for s in sizes:
                rows, how = best(w, k, s)
                if rows is None:
                    ok = False
                    break
                total += len(rows)
                pieces.append((s, rows, how))
            if ok and (best_split is None or total < best_split[0]):
                best_split = (total, pieces)
            if stated_sizes and sizes == sorted(stated_sizes, reverse=True) and ok and total <= count:
                break
    if best_split is None:
        return None
    short = best_split[0] > count
    if short:
        sp = HERE / "found" / f"{e['key']}.short.txt"
        if sp.exists():
            have = sum(1 for l in sp.read_text().splitlines() if l and not l.startswith("#"))
            if have <= best_split[0]:
                return best_split[0]
        count = best_split[0]
    # Lay the group tables on consecutive runs.
    table, taken, start, hows = [], set(), 0, []
    for s, rows, how in best_split[1]:
        hows.append(f"{s}:{how}")
        for r in rows:
            rr = tuple(x + start for x in r if x <= s)
            rr = pad_row(rr, w, n, taken)
            if rr is None or rr in taken:
                continue
            taken.add(rr)
            table.append(rr)
        start += s
    # Exactly the stated count: add rows (they only add hits).
    for extra in itertools.combinations(range(1, n + 1), w):
        if len(table) >= count:
            break
        if extra not in taken:
            taken.add(extra)
            table.append(extra)
    if len(table) != count:
        return len(table)
    stated_count = e["count"]
    first, last = ri.quoted_rows(e.get("constraints", ""), n, w)
    note = ""
    if first or last:
        rel = ri.relabel([list(r) for r in table], (first + last)[:2])
        if rel is not None:
            table = [tuple(r) for r in rel]
            note = "# positions renamed so that the quoted rows stand in the table\n"
        else:
            note = "# quoted rows NOT present (no renaming fits)\n"
    ftxt = [" ".join(f"{p:02d}" for p in r) for r in first]
    ltxt = [" ".join(f"{p:02d}" for p in r) for r in last]
    body = [" ".join(f"{p:02d}" for p in r) for r in sorted(table)]
    body = [r for r in ftxt if r in body] + [r for r in body if r not in ftxt and r not in ltxt] + \
        [r for r in ltxt if r in body and r not in ftxt]
    method = "group sum " + " + ".join(hows) if len(hows) > 1 else "construction " + hows[0]
    used_sizes = sorted((s for s, _, _ in best_split[1]), reverse=True)
    if stated_sizes and used_sizes != sorted(stated_sizes, reverse=True):
        method += (f" (group sizes differ from the member table: {'+'.join(map(str, sorted(stated_sizes, reverse=True)))}"
                   f", whose held tables come to more rows)")
    text = (f"# key {e['key']}\n# n {n} w {w} k {k} m {m} f {f}\n# count {len(body)}\n"
            f"# method {method} (compose.py)\n# stated {stated_count} meets-stated-count "
            f"{'yes' if not short else f'no (stated {stated_count}, reached {count})'}\n"
            f"# family {e['section']} keys {e['keys']}\n{note}"
            "# verified: every draw of m positions meets some row in k (exhaustive check)\n"
            + "\n".join(body) + "\n")
    out = HERE / "found" / (f"{e['key']}.short.txt" if short else f"{e['key']}.txt")
    tmp = HERE / "found" / f"{e['key']}.txt.cand"
    tmp.write_text(text)
    ver = subprocess.run([str(EXE), "verify", "--key", e["key"], str(tmp)], capture_output=True, text=True)
    if ver.returncode != 0:
        tmp.unlink()
        print("REJECTED", e["key"], ver.stdout.strip(), file=sys.stderr)
        return None
    if write:
        tmp.rename(out)
    else:
        tmp.unlink()
    return ("short " if short else "ok ") + method


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="")
    ap.add_argument("--write", action="store_true")
    args = ap.parse_args()
    load_library()
    for e in ri.entries(HERE / "inventory.tsv"):
        if not re.search(args.only, e["key"] + " " + e["section"]):
            continue
        if (HERE / "found" / f"{e['key']}.txt").exists():
            continue
        res = compose(e, args.write)
        print(e["key"], e["count"], res if isinstance(res, str) else f"reached {res}", flush=True)


if __name__ == "__main__":
    main()
