#!/usr/bin/env python3
"""Search seed after seed until a table also takes the quoted rows, the order
and the stated draws and pairs (place.py), then keep it in found/.

  seek.py KEY --count C [--seeds 1-200] [--time 5] [--quoted-forced]
          [-- extra covering search options]

With --quoted-forced the quoted rows are forced rows of the search. Each
found table is renamed by place.py's rules; the first that meets them all
is adopted (adopt.py verifies it again) and placed.
"""
import argparse
import os
import random
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "catalogue"))
import place  # noqa: E402
from common import parse  # noqa: E402


def main():
    argv = sys.argv[1:]
    extra = []
    if "--" in argv:
        i = argv.index("--")
        argv, extra = argv[:i], argv[i + 1:]
    ap = argparse.ArgumentParser()
    ap.add_argument("key")
    ap.add_argument("--count", type=int, required=True)
    ap.add_argument("--seeds", default="1-200")
    ap.add_argument("--time", type=float, default=5)
    ap.add_argument("--tries", type=int, default=500)
    ap.add_argument("--quoted-forced", action="store_true")
    a = ap.parse_args(argv)
    import build_data  # noqa: E402
    _, stated = build_data.collect()
    count_stated, qtext = stated["FillTable" + a.key]
    n = int(a.key[3:5])
    wins = int(a.key[11:13])
    tmp = Path(tempfile.mkdtemp())
    forced = tmp / "forced.txt"
    quoted_rows = {i: tuple(parse(t)) for i, t in qtext.items()}
    if a.quoted_forced:
        forced.write_text("\n".join(" ".join(str(p) for p in r) for r in quoted_rows.values()) + "\n")
    lo, _, hi = a.seeds.partition("-")
    for seed in range(int(lo), int(hi or lo) + 1):
        out = tmp / "t.txt"
        cmd = [str(HERE / "covering"), "search", "--key", a.key, "--count", str(a.count), "--seed", str(seed),
               "--time", str(a.time), "--out", str(out)] + extra
        if wins > 1:
            cmd += ["--wins", str(wins)]
        if a.quoted_forced:
            cmd += ["--forced", str(forced)]
        r = subprocess.run(cmd, capture_output=True, text=True)
        if r.returncode != 0:
            print(seed, r.stderr.strip().splitlines()[-1][:120], flush=True)
            continue
        lines = out.read_text().splitlines()
        rows = [tuple(int(x) for x in l.split()) for l in lines if l and not l.startswith("#")]
        quoted = {(len(rows) if i == count_stated else i): q for i, q in quoted_rows.items()}
        table = place.place(rows, n, quoted, place.ORDERS.get(a.key), place.WITHIN.get(a.key), a.tries,
                            random.Random(seed), a.key)
        if table is None:
            print(seed, "found, but the stated rows, order, draws or pairs do not fit", flush=True)
            continue
        r = subprocess.run([sys.executable, str(HERE / "adopt.py"), a.key, str(out), "--wins", str(wins)],
                           capture_output=True, text=True)
        print(seed, r.stdout.strip(), r.stderr.strip(), flush=True)
        if r.returncode == 0:
            r = subprocess.run([sys.executable, str(HERE / "place.py"), "--only", a.key, "--seed", str(seed),
                                "--tries", str(a.tries), "--write"], capture_output=True, text=True)
            print(r.stdout.strip(), flush=True)
            return 0
    return 1


if __name__ == "__main__":
    raise SystemExit(main())
