#!/usr/bin/env python3
"""Bring every table in found/ to the one file form and check it again.

Tables placed by place.py keep their row order and are only checked again.
Header: key, n w k m f, count, method, stated count and whether it is met,
section and keys served, whether the quoted first/last rows stand in it,
verified. Rows: the quoted first row(s) first, the quoted last row last, the
others ascending. A file that fails the exact verifier is removed.
"""
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import run_inventory as ri  # noqa: E402


def main():
    inv = {e["key"]: e for e in ri.entries(HERE / "inventory.tsv")}
    bad = 0
    for p in sorted((HERE / "found").glob("*.short.txt")):
        if (HERE / "found" / p.name.replace(".short.txt", ".txt")).exists():
            p.unlink()  # a table at the stated count supersedes it
    for p in sorted((HERE / "found").glob("*.trial.txt")):
        p.unlink()
    for p in sorted((HERE / "found").glob("*.txt")):
        key = p.name.split(".")[0]
        e = inv.get(key)
        if e is None:
            print("not in inventory:", p.name)
            continue
        lines = p.read_text().splitlines()
        method = next((l[9:] for l in lines if l.startswith("# method ")), "unknown")
        if "to hold the quoted rows" in method:
            # Placed by place.py: its row order is the stated one; only check it again.
            ver = subprocess.run([str(HERE / "covering"), "verify", "--key", key, "--wins", key[11:13], str(p)],
                                 capture_output=True, text=True)
            if ver.returncode != 0:
                print("REMOVED (fails check):", p.name, ver.stdout.strip())
                p.unlink()
                bad += 1
            continue
        extra = [l for l in lines if l.startswith("# positions renamed") or l.startswith("# quoted rows NOT")]
        rows = [tuple(int(x) for x in l.split()) for l in lines if l and not l.startswith("#")]
        n, w, k, m, f = e["N"], e["w"] - e["f"], e["k"] - e["f"], e["m"] - e["f"], e["f"]
        first, last = ri.quoted_rows(e.get("constraints", ""), n, w)
        first = [tuple(r) for r in first]
        last = [tuple(r) for r in last]
        have = set(rows)
        if (first or last) and not all(r in have for r in first + last):
            rel = ri.relabel([list(r) for r in rows], [list(r) for r in (first + last)[:2]])
            if rel is not None and all(tuple(r) in {tuple(x) for x in rel} for r in (first + last)[:2]):
                rows = [tuple(r) for r in rel]
                have = set(rows)
                extra = extra + ["# positions renamed so that the quoted rows stand in the table"]
        f_in = [r for r in first if r in have]
        l_in = [r for r in last if r in have and r not in f_in]
        body = f_in + sorted(r for r in have if r not in f_in and r not in l_in) + l_in
        stated = e["count"]
        meets = "yes" if len(body) <= stated else f"no (stated {stated}, reached {len(body)})"
        hdr = [f"# key {key}", f"# n {n} w {w} k {k} m {m} f {f}", f"# count {len(body)}",
               f"# method {method}", f"# stated {stated} meets-stated-count {meets}",
               f"# family {e['section']} keys {e['keys']}"]
        if first or last:
            ok = len(f_in) == len(first) and len(l_in) == len(last)
            hdr.append("# quoted rows: " + ("present, first row(s) first and last row last" if ok
                                           else "NOT all present"))
        hdr += [l for l in extra if l.startswith("# positions renamed")]
        hdr.append("# verified: every draw of m positions meets some row in k (exhaustive check)")
        tmp = p.with_suffix(".tmp")
        tmp.write_text("\n".join(hdr + [" ".join(f"{x:02d}" for x in r) for r in body]) + "\n")
        ver = subprocess.run([str(HERE / "covering"), "verify", "--key", key, str(tmp)],
                             capture_output=True, text=True)
        if ver.returncode != 0 or len(body) != len(rows):
            print("REMOVED (fails check):", p.name, ver.stdout.strip())
            tmp.unlink()
            p.unlink()
            bad += 1
            continue
        tmp.replace(p)
    print("bad", bad)


if __name__ == "__main__":
    main()
