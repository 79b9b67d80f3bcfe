#!/usr/bin/env python3
"""Makes the sample archives shipped in data/zemo: SIMULATED draws, not real
ones. Deterministic: the same run always gives the same files.

    python3 tools/make_sample_archive.py data/zemo
"""
import datetime
import os
import sys

FIRST_DAY = datetime.date(2020, 1, 1)
LAST_DAY = datetime.date(2026, 11, 30)


class Lcg:
    """64-bit linear congruential generator (Knuth's MMIX constants)."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def below(self, n):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) & 0xFFFFFFFFFFFFFFFF
        return (self.state >> 33) % n


def draws(seed):
    rng = Lcg(seed)
    day = FIRST_DAY
    while day <= LAST_DAY:
        nums = set()
        while len(nums) < 5:
            nums.add(rng.below(55) + 1)
        line = "-".join("%02d" % n for n in sorted(nums))
        yield line + "    " + day.strftime("%d-%m-%Y")
        day += datetime.timedelta(days=1)


def write(path, lines):
    with open(path, "wb") as f:
        for line in lines:
            f.write(line.encode("cp1252") + b"\r\n")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "data/zemo"
    os.makedirs(out, exist_ok=True)
    a1300 = list(draws(1300))
    a2030 = list(draws(2030))
    write(os.path.join(out, "arch1300.cna"), a1300)
    write(os.path.join(out, "arch2030.cna"), a2030)
    # The 20:30 archive is in use at first start; the working archive holds
    # every draw until the user chooses otherwise.
    write(os.path.join(out, "archivio.cna"), a2030)
    write(os.path.join(out, "archivio2.cna"), a2030)
    write(os.path.join(out, "qualearch.txt"), [" 2 "])


if __name__ == "__main__":
    main()
