#!/usr/bin/env python3
"""Regenerates the catalogue into a temporary folder from what the repository
holds (texts/, the covering tables, the family modules) and compares every
output with the committed file, byte for byte. Exit status 1 on any
difference, missing file or extra file. Run by the test command."""
import filecmp
import os
import sys
import tempfile

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.dirname(os.path.dirname(HERE))

# Outputs as files or as folders whose whole content is generated.
OUTPUT_FILES = ["tools/catalogue/not_given.txt", "tools/catalogue/shortfalls.txt",
                "tools/catalogue/below_count.txt",
                "tests/reduced/catalogue/table_requirements.cpp"]
OUTPUT_DIRS = ["tools/catalogue/data", "src/reduced/catalogue/generated"]


def compare(tmp):
    faults = []
    for rel in OUTPUT_FILES:
        a, b = os.path.join(ROOT, rel), os.path.join(tmp, rel)
        if not os.path.exists(a) or not filecmp.cmp(a, b, shallow=False):
            faults.append("differs: " + rel)
    for rel in OUTPUT_DIRS:
        held = set(os.listdir(os.path.join(ROOT, rel)))
        made = set(os.listdir(os.path.join(tmp, rel)))
        faults += ["not regenerated: %s/%s" % (rel, n) for n in sorted(held - made)]
        faults += ["missing: %s/%s" % (rel, n) for n in sorted(made - held)]
        for n in sorted(held & made):
            if not filecmp.cmp(os.path.join(ROOT, rel, n), os.path.join(tmp, rel, n), shallow=False):
                faults.append("differs: %s/%s" % (rel, n))
    return faults


def main():
    import build_data
    import gen_cpp
    with tempfile.TemporaryDirectory(prefix="kvt-catalogue-") as tmp:
        build_data.main(tmp)
        gen_cpp.main(tmp)
        faults = compare(tmp)
    for f in faults:
        print(f)
    print("regenerated catalogue %s the committed files" % ("differs from" if faults else "matches"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
