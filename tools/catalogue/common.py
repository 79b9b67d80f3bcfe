"""Shared helpers of the catalogue tools: reading the source text, the row
text form, and the row rules (shifts, block layouts) used by the families."""
import os
import re

TEXTS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "texts")
_cache = {}


def slug(title):
    """The file name under texts/ of the section headed by title."""
    return re.sub(r"[^a-z0-9]+", "-", title.lower()).strip("-") + ".txt"


def section(title):
    """The text of the section of the table descriptions headed by title, as
    extract_texts.py keeps it under texts/ (the lines the families read)."""
    if title not in _cache:
        path = os.path.join(TEXTS_DIR, slug(title))
        if not os.path.exists(path):
            raise KeyError("no section headed %r (run extract_texts.py)" % title)
        with open(path, encoding="utf-8", newline="") as f:
            _cache[title] = f.read()
    return _cache[title]


def line_with(text, needle):
    """The one line of text that holds needle."""
    lines = [l for l in text.splitlines() if needle in l]
    if len(lines) != 1:
        raise ValueError("%d lines hold %r" % (len(lines), needle))
    return lines[0]


def quoted(text):
    """The double-quoted strings of a text, in order."""
    return re.findall(r'"([^"]*)"', text)


def after(text, needle):
    i = text.index(needle)
    return text[i + len(needle):]


def fmt(positions, trailing=True):
    s = "".join(str(p) if p >= 10 else "%d " % p for p in positions)
    if not trailing and s.endswith(" "):
        s = s[:-1]
    return s


def parse(row):
    out = []
    for i in range(0, len(row), 2):
        f = row[i:i + 2].lstrip(" ")
        d = re.match(r"\d*", f).group(0)
        out.append(int(d) if d else 0)
    return out


def cyc(row, s, lo, hi):
    """Shift by s within the range lo..hi (wrapping), other positions kept."""
    m = hi - lo + 1
    return sorted(lo + (p - lo + s) % m if lo <= p <= hi else p for p in row)


def sort_rows(rows):
    return sorted(rows, key=lambda r: list(r))


class Table:
    def __init__(self, name, rows, note=""):
        self.name = name
        self.rows = list(rows)
        self.note = note

    @property
    def count(self):
        return len(self.rows)


class Family:
    """One text source: a family of tables, plus the procedures the sources
    name for it whose rows they leave open."""

    def __init__(self, name, title):
        self.name = name
        self.title = title
        self.tables = []
        self.not_given = []  # (procedure, stated count, why)

    def add(self, name, rows, note=""):
        rows = list(rows)
        assert all(isinstance(r, str) for r in rows), name
        self.tables.append(Table(name, rows, note))

    def open_(self, name, count, why):
        self.not_given.append((name, count, why))


def line_starting(text, prefix):
    lines = [l for l in text.splitlines() if l.startswith(prefix)]
    if len(lines) != 1:
        raise ValueError("%d lines start with %r" % (len(lines), prefix))
    return lines[0]
