#!/usr/bin/env python3
"""Take a table written by `covering search` (or another tool) into found/.

  adopt.py KEY FILE [--wins W]

The file's rows are checked by the exact verifier (with W, every draw must
give W wins); the header gets the stated count, the family and the keys from
inventory.tsv. A table at the stated count becomes found/KEY.txt, one above
it found/KEY.short.txt, unless a table at least as small is already there. A
table below the stated count (a row or more fewer for the player) is held as
found/KEY.txt too, marked "below" so that the catalogue lists it.
Rows keep their order; place.py then brings in quoted rows and order.
"""
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import run_inventory as ri  # noqa: E402


def main():
    key, src = sys.argv[1], Path(sys.argv[2])
    wins = sys.argv[4] if len(sys.argv) > 4 and sys.argv[3] == "--wins" else "1"
    inv = {}
    for line in (HERE / "inventory.tsv").read_text(encoding="utf-8").splitlines()[1:]:
        f = line.split("\t")
        inv[f[0]] = f
    e = inv[key]
    n, w, k, m, fx, stated, part, keys = int(e[1]), int(e[2]), int(e[3]), int(e[4]), int(e[5]), int(e[6]), e[7], e[9]
    lines = src.read_text().splitlines()
    method = next((l[len("# method "):] for l in lines if l.startswith("# method ")), "unknown")
    rows = [l for l in lines if l and not l.startswith("#")]
    short = len(rows) > stated
    meets = "yes" if len(rows) == stated else "%s (stated %d, reached %d)" % (
        "no" if short else "below", stated, len(rows))
    head = ["# key " + key, "# n %d w %d k %d m %d f %d" % (n, w - fx, k - fx, m - fx, fx),
            "# count %d" % len(rows), "# method " + method, "# stated %d meets-stated-count %s" % (stated, meets),
            "# family %s keys %s" % (part, keys),
            "# verified: every draw of m positions meets some row in k (exhaustive check)"]
    found = HERE / "found"
    dst = found / (key + (".short.txt" if short else ".txt"))
    if (found / (key + ".txt")).exists() and short:
        print("a table at the stated count is already held")
        return 1
    if dst.exists():
        have = sum(1 for l in dst.read_text().splitlines() if l and not l.startswith("#"))
        if have < len(rows):
            print("a smaller table is already held (%d rows)" % have)
            return 1
    tmp = dst.with_suffix(".adopt.tmp")
    tmp.write_text("\n".join(head + rows) + "\n")
    r = subprocess.run([str(HERE / "covering"), "verify", "--key", key, "--wins", wins, str(tmp)],
                       capture_output=True, text=True)
    if r.returncode != 0:
        tmp.unlink()
        print("FAILS the verifier:", r.stdout.strip(), r.stderr.strip())
        return 1
    tmp.replace(dst)
    if not short and (found / (key + ".short.txt")).exists():
        (found / (key + ".short.txt")).unlink()
    print("%s: %d rows -> %s" % (key, len(rows), dst.name))
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
