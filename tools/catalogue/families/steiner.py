"""Steiner triple systems on 7 and 9 positions, and the sets of them that the
three-group tables join to the positions of the next group. Everything is
found by ordered backtracking, so the same systems come out on every run."""
from itertools import combinations


def systems(points):
    """Every Steiner triple system on the points (7 or 9 of them), each a
    sorted tuple of sorted triples, in the order the search meets them."""
    points = sorted(points)
    pairs = list(combinations(points, 2))
    out = []

    def extend(covered, triples):
        rest = [p for p in pairs if p not in covered]
        if not rest:
            out.append(tuple(sorted(triples)))
            return
        a, b = rest[0]
        for c in points:
            if c in (a, b):
                continue
            t = tuple(sorted((a, b, c)))
            new = list(combinations(t, 2))
            if any(p in covered for p in new):
                continue
            extend(covered | set(new), triples + [t])
    extend(frozenset(), [])
    return out


def disjoint_systems(points, first=None):
    """Seven Steiner triple systems on 9 points that share no triple, so that
    together they hold each of the 84 triples once; first, when given, is the
    first of them."""
    every = systems(points)
    first = tuple(sorted(tuple(sorted(t)) for t in first)) if first else every[0]
    assert first in every
    chosen = [first]

    def search():
        if len(chosen) == 7:
            return True
        used = {t for s in chosen for t in s}
        for s in every:
            if s > chosen[-1] or len(chosen) == 1:
                if not used.intersection(s) and s not in chosen:
                    chosen.append(s)
                    if search():
                        return True
                    chosen.pop()
        return False
    assert search()
    return chosen


def covering_systems(points, count, first=None):
    """count Steiner triple systems on 7 points that together hold every one
    of the 35 triples (the first ones cover them, the rest repeat from the
    start); first, when given, is the first of them."""
    every = systems(points)
    triples = set(combinations(sorted(points), 3))
    first = tuple(sorted(tuple(sorted(t)) for t in first)) if first else every[0]
    chosen = [first]

    def search(k):
        held = {t for s in chosen for t in s}
        if held == triples:
            return True
        if len(chosen) == k:
            return False
        need = min(triples - held)
        for s in every:
            if need in s and s not in chosen:
                chosen.append(s)
                if search(k):
                    return True
                chosen.pop()
        return False
    for k in range(5, 8):
        if search(k):
            break
    assert len(chosen) <= count
    cover = len(chosen)
    for i in range(cover, count):
        chosen.append(chosen[i % cover])
    return chosen


def three_groups(groups, systems_for):
    """The rows of the three-group construction: for each group X (in cycle
    order) and each position y of the group after X, the triples of the
    system systems_for(X, next group)[i] joined with the i-th position y."""
    rows = []
    for i, x in enumerate(groups):
        nxt = groups[(i + 1) % len(groups)]
        for y, s in zip(sorted(nxt), systems_for(x, nxt)):
            rows += [tuple(sorted(t + (y,))) for t in s]
    return sorted(rows)
