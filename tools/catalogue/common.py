"""Shared helpers of the catalogue tools: reading the source text, the row
text form, and the row rules (shifts, block layouts) used by the families."""
import itertools
import os
import re

TEXTS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "texts")
_cache = {}


def slug(title):
    """The file name under texts/ of the section headed by title."""
    return re.sub(r"[^a-z0-9]+", "-", title.lower()).strip("-") + ".txt"


def section(title):
    """The text of the section of the table definitions headed by title, as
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
        self.composed = []  # (procedure, stated count, builder, note, trailing blank)

    def add(self, name, rows, note=""):
        rows = list(rows)
        assert all(isinstance(r, str) for r in rows), name
        self.tables.append(Table(name, rows, note))

    def open_(self, name, count, why):
        self.not_given.append((name, count, why))

    def compose(self, name, count, builder, note, trailing=False):
        """A table made of other held tables (some of them supplied): builder
        gets a function giving the rows of a held table (row tuples) by
        procedure name and returns the rows as tuples; run once every family
        and the supplied tables are in. A name also left open (open_) keeps a
        supplied table that has fewer rows than the composed one."""
        self.composed.append((name, count, builder, note, trailing))


def cover(points, k, allow, forced=(), demand=None, extra=None):
    """Rows of k positions inside points, each one allow(row) accepts, holding
    the forced rows, that hold every pair of points as often as demand says
    (once where it says nothing), no row twice: the first such set of rows
    (the pair with the fewest rows left first, rows tried ascending), sorted,
    or None. extra(rows) may refuse a complete set."""
    points = tuple(sorted(points))
    need = {p: 1 for p in itertools.combinations(points, 2)}
    need.update(demand or {})
    per_row = k * (k - 1) // 2
    if sum(need.values()) % per_row:
        return None
    forced = [tuple(sorted(t)) for t in forced]
    allowed = [t for t in itertools.combinations(points, k) if t in forced or allow(t)]
    by_pair = {p: [] for p in need}
    for t in allowed:
        for p in itertools.combinations(t, 2):
            by_pair[p].append(t)
    chosen = []

    def take(t, d):
        for p in itertools.combinations(t, 2):
            need[p] -= d

    for t in forced:
        if t in chosen:
            continue
        if t not in allowed or any(need[p] <= 0 for p in itertools.combinations(t, 2)):
            return None
        take(t, 1)
        chosen.append(t)
    used = set(chosen)

    def fits(t):
        return t not in used and all(need[p] > 0 for p in itertools.combinations(t, 2))

    def walk():
        open_ = [p for p, n in need.items() if n > 0]
        if not open_:
            return extra is None or extra(chosen)
        options = None
        for p in open_:
            o = [t for t in by_pair[p] if fits(t)]
            if len(o) < need[p]:
                return False
            if options is None or len(o) < len(options):
                options = o
        for t in options:
            take(t, 1)
            used.add(t)
            chosen.append(t)
            if walk():
                return True
            chosen.pop()
            used.discard(t)
            take(t, -1)
        return False

    return sort_rows(chosen) if walk() else None


def line_starting(text, prefix):
    lines = [l for l in text.splitlines() if l.startswith(prefix)]
    if len(lines) != 1:
        raise ValueError("%d lines start with %r" % (len(lines), prefix))
    return lines[0]


def lay_groups(groups, tables, quoted=None, seed=1, tries=200000, last=None):
    """The rows of group tables laid side by side: tables[g] (rows over the
    positions 1..len(groups[g])) renumbered onto the positions groups[g], all
    rows in ascending order. Where rows are quoted ({row number: row text},
    the stated count's number being the last row), the renumbering inside
    each group is chosen (seeded tries; a renumbering keeps each group
    table's guarantee) so that the quoted rows stand at their places."""
    import random
    quoted = {i: tuple(parse(t)) for i, t in (quoted or {}).items()}
    total = sum(len(t) for t in tables)
    home = {}
    for i, q in quoted.items():
        owners = [g for g, grp in enumerate(groups) if set(q) <= set(grp)]
        assert len(owners) == 1, q
        home.setdefault(owners[0], []).append(q)
    rng = random.Random(seed)

    def laid(maps):
        rows = [tuple(sorted(maps[g][p] for p in r)) for g, t in enumerate(tables) for r in t]
        return sort_rows(rows)

    last = total if last is None else last

    def fits(rows):
        return all(rows[(total if i == last else i) - 1] == q for i, q in quoted.items())

    maps = [{k + 1: p for k, p in enumerate(grp)} for grp in groups]
    # A group whose own numbering already gives its quoted rows keeps it.
    moved = [g for g in home if not {q for q in home[g]} <= {
        tuple(sorted(maps[g][p] for p in r)) for r in tables[g]}]
    for attempt in range(tries):
        if attempt:  # the first try keeps each group's own numbering
            # then, failing that, every group holding a quoted row
            for g in (moved if moved and attempt < tries // 10 else list(home)):
                m = _map_onto(tables[g], groups[g], home[g], rng)
                if m is not None:
                    maps[g] = m
        rows = laid(maps)
        if fits(rows):
            return rows
    raise ValueError("no renumbering of the group tables holds the quoted rows")


def _map_onto(table, grp, wanted, rng):
    """A random renumbering of table's labels onto grp under which every
    row of wanted is a row of the table, or None when the draw fails."""
    labels = list(range(1, len(grp) + 1))
    m = {}
    used = set()
    for q in wanted:
        r = rng.choice(table)
        free_l = [x for x in r if x not in m]
        need = [p for p in q if p not in used]
        # labels already placed must land inside q; q's placed positions
        # must come from labels of r
        if any(m[x] not in q for x in r if x in m):
            return None
        if len(free_l) != len(need):
            return None
        rng.shuffle(need)
        for x, p in zip(free_l, need):
            m[x] = p
            used.add(p)
    rest = [p for p in grp if p not in used]
    rng.shuffle(rest)
    for x in labels:
        if x not in m:
            m[x] = rest.pop()
    return m
