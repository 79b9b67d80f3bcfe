#!/usr/bin/env python3
"""The 42 rows of the 21-position triple table: five points of PG(3,2) (1-15 as
nonzero 4-bit vectors) with xor 0 and no three on a line, covering every
triple that is not a line exactly once (exact cover by backtracking)."""
import itertools, sys
pts=range(1,16)
cands=[]
for c in itertools.combinations(pts,5):
    x=0
    for p in c: x^=p
    if x: continue
    if any(a^b^d==0 for a,b,d in itertools.combinations(c,3)): continue
    cands.append(c)
print(len(cands), file=sys.stderr)
triples=[t for t in itertools.combinations(pts,3) if t[0]^t[1]^t[2]!=0]
cover={t:[] for t in triples}
for i,c in enumerate(cands):
    for t in itertools.combinations(c,3): cover[t].append(i)
sys.setrecursionlimit(10000)
chosen=[]; used=set()
def solve():
    best=None
    for t in triples:
        if t in used: continue
        opts=[i for i in cover[t] if not any(s in used for s in itertools.combinations(cands[i],3))]
        if best is None or len(opts)<len(best[1]): best=(t,opts)
        if not opts: return False
    if best is None: return True
    for i in best[1]:
        ts=list(itertools.combinations(cands[i],3))
        used.update(ts); chosen.append(cands[i])
        if solve(): return True
        used.difference_update(ts); chosen.pop()
    return False
print(solve(), len(chosen), file=sys.stderr)
for c in chosen: print(" ".join(f"{p:02d}" for p in c))
