#!/usr/bin/env python3
"""Copies the sections of the table definitions that the families read into
texts/, so that build_data.py runs from the repository alone.

Run (by hand, after the table definitions change):
    KVT_DOCS_DIR=<folder of the table definitions> python3 tools/catalogue/extract_texts.py

Only the lines that can carry table data are kept (the heading, and lines
holding a digit, a quoted row or a table cell); cross-references to other
sections are reduced to their title-free form. build_data.py is then run from
the texts and must give the same output as before.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import common  # noqa: E402

DOCS_DIR = os.environ.get("KVT_DOCS_DIR", "")
_docs = []


def _documents():
    if not _docs:
        for f in sorted(os.listdir(DOCS_DIR)):
            if f.endswith(".md"):
                with open(os.path.join(DOCS_DIR, f), encoding="utf-8") as fh:
                    _docs.append(fh.read())
    return _docs


def from_docs(title):
    """The one section of the table definitions headed by title (a numbered
    heading "# <number>: <title>" or "# <title>")."""
    found = []
    for text in _documents():
        for m in re.finditer(r"^# (?:[^\n]*: )?%s$" % re.escape(title), text, re.M):
            end = re.search(r"^# ", text[m.end():], re.M)
            found.append(text[m.end(): m.end() + (end.start() if end else len(text))])
    if len(found) != 1:
        raise KeyError("%d sections headed %r" % (len(found), title))
    return found[0]


def kept(title, body):
    lines = ["# " + title]
    for line in body.split("\n"):
        if re.search(r'[0-9"|]', line) or line.rstrip().endswith(":") or line.startswith("**"):
            lines.append(re.sub(r"\b[Pp]art (\d+\.\d+)", r"section \1", line))
    return "\n".join(lines) + "\n"


def main():
    if not DOCS_DIR:
        sys.exit("set KVT_DOCS_DIR to the folder of the table definitions")
    titles = []

    def record(title):
        titles.append(title)
        return kept(title, from_docs(title))

    common.section = record
    import build_data
    build_data.collect()
    os.makedirs(common.TEXTS_DIR, exist_ok=True)
    for old in os.listdir(common.TEXTS_DIR):
        os.remove(os.path.join(common.TEXTS_DIR, old))
    for title in sorted(set(titles)):
        with open(os.path.join(common.TEXTS_DIR, common.slug(title)), "w", encoding="utf-8", newline="\n") as f:
            f.write(kept(title, from_docs(title)))
    print("kept %d sections in %s" % (len(set(titles)), common.TEXTS_DIR))


if __name__ == "__main__":
    main()
