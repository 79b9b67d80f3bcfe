// The 39-row pair table of four on 22 positions (every two positions in some
// row), built by its forced structure and an exact cover.
//
// 39 rows of four hold 234 pairs, three more than the 231 of 22 positions,
// and every position needs at least 7 rows (21 partners, 3 a row); with
// 39 x 4 = 156 = 22 x 7 + 2 exactly two positions p, q lie in 8 rows, and
// the three surplus pairs can only be pq: p and q share 4 rows. So:
//   - 4 rows {p, q, a_i, b_i} on 8 positions A (the pairs a_i b_i a matching),
//   - 4 rows {p} + a triangle, the triangles splitting the other 12 positions B,
//   - 4 rows {q} + a triangle, another splitting of B sharing no pair,
//   - 27 rows that hold every other pair of the 20 positions exactly once:
//     a decomposition of K20 minus those 4 + 24 pairs into K4s, found by
//     Algorithm X with dancing links (random tie-breaks, node limit, fresh
//     splittings until one decomposes).
// p and q are printed as 21 and 22; rows one a line, positions ascending,
// two digits each (the found/ form).
//
// Build: g++ -std=c++20 -O2 -o pairs22 tools/covering/pairs22.cpp
// Use:   ./pairs22 SEED NODE_LIMIT TRIES [N] > rows.txt   (e.g. 1 2000000 50)
// With N (default 22) the same shape on N positions, where it is forced too
// (N(N-1)/2 + 3 a multiple of 6, N - 10 of 3: 31 for one); p and q are N-1, N.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>
using namespace std;
struct DLX{
  vector<int> L,R,U,D,C,S,RowOf; int root=0; vector<int> sol; long long nodes=0,lim; mt19937 rng;
  DLX(int ncol):rng(1){ int n=ncol+1; L.resize(n);R.resize(n);U.resize(n);D.resize(n);C.resize(n);S.assign(n,0);RowOf.assign(n,-1);
    for(int i=0;i<n;i++){L[i]=(i+n-1)%n;R[i]=(i+1)%n;U[i]=D[i]=i;C[i]=i;} }
  void addRow(int r,const vector<int>&cols){ int first=-1; for(int c0:cols){int c=c0+1; int x=L.size(); L.push_back(x);R.push_back(x);U.push_back(U[c]);D.push_back(c);C.push_back(c);S.push_back(0);RowOf.push_back(r);
      D[U[c]]=x;U[c]=x;S[c]++; if(first<0) first=x; else {L[x]=L[first];R[x]=first;R[L[first]]=x;L[first]=x;} } }
  void cover(int c){L[R[c]]=L[c];R[L[c]]=R[c]; for(int i=D[c];i!=c;i=D[i]) for(int j=R[i];j!=i;j=R[j]){U[D[j]]=U[j];D[U[j]]=D[j];S[C[j]]--;}}
  void uncover(int c){for(int i=U[c];i!=c;i=U[i]) for(int j=L[i];j!=i;j=L[j]){S[C[j]]++;U[D[j]]=j;D[U[j]]=j;} L[R[c]]=c;R[L[c]]=c;}
  bool search(){ if(R[root]==root) return true; if(++nodes>lim) return false;
    int c=-1,best=INT_MAX,cnt=0; for(int j=R[root];j!=root;j=R[j]){ if(S[j]<best){best=S[j];c=j;cnt=1;} else if(S[j]==best && (rng()%(++cnt))==0) c=j; }
    if(best==0) return false;
    cover(c); vector<int> rs; for(int r=D[c];r!=c;r=D[r]) rs.push_back(r); shuffle(rs.begin(),rs.end(),rng);
    for(int r:rs){ sol.push_back(RowOf[r]); for(int j=R[r];j!=r;j=R[j]) cover(C[j]);
      if(search()) return true;
      for(int j=L[r];j!=r;j=L[j]) uncover(C[j]);
      sol.pop_back();
      if(nodes>lim) break;
    }
    uncover(c); return false; }
};
// The same shape under tau of order 3: p, q and two more positions f1, f2 fixed,
// the other N - 4 in orbits of three (x -> x + 1 inside each run of three).
// The matching is f1 f2 and the three pairs between two orbits; each splitting
// into triangles is made of orbits taken as triangles and of orbits of three
// triangles across three runs; the K4 decomposition of the rest is an exact
// cover of its pair orbits by row orbits (three rows, or one row f + a run).
// It answers where N - 4 is a multiple of 3 and the shape holds (31, 43, 55).
int Symmetric(int N,int seed,long long lim,int tries,int disjoint){
  const int M=N-2, K=(M-2)/3, F1=3*K, F2=3*K+1;
  if((M-2)%3||(M-8)%3){fprintf(stderr,"no such shape for %d positions\n",N);return 2;}
  auto tau=[&](int x){return x>=3*K?x:3*(x/3)+(x%3+1)%3;};
  vector<vector<int>> orb(M,vector<int>(M,-1)); int no=0;
  for(int a=0;a<M;a++)for(int b=a+1;b<M;b++){ if(orb[a][b]>=0) continue; int x=a,y=b;
    for(int j=0;j<3;j++){orb[x][y]=orb[y][x]=no; x=tau(x); y=tau(y);} no++; }
  mt19937 rng(seed);
  for(int t=0;t<tries;t++){
    vector<char> in(no,1);
    vector<int> O(K); iota(O.begin(),O.end(),0); shuffle(O.begin(),O.end(),rng);
    int d0=rng()%3;
    in[orb[F1][F2]]=0; in[orb[3*O[0]][3*O[1]+d0]]=0;
    vector<array<int,3>> T[2];
    bool ok=true;
    for(int s=0;s<2&&ok;s++){
      bool got=false;
      for(int a=0;a<200&&!got;a++){
        vector<int> R(O.begin()+2,O.end()); shuffle(R.begin(),R.end(),rng);
        int whole=(K-2)%3; whole+=3*(rng()%((K-2-whole)/3+1));
        vector<array<int,3>> tr; bool fine=true;
        for(int i=0;i<whole&&fine;i++){ int o=R[i]; if(!in[orb[3*o][3*o+1]]) fine=false; else tr.push_back({3*o,3*o+1,3*o+2}); }
        for(int i=whole;i+2<(int)R.size()&&fine;i+=3){ int x=R[i],y=R[i+1],z=R[i+2]; int b=rng()%3,c=rng()%3;
          if(!in[orb[3*x][3*y+b]]||!in[orb[3*x][3*z+c]]||!in[orb[3*y+b][3*z+c]]||orb[3*x][3*y+b]==orb[3*x][3*z+c]) {fine=false;break;}
          for(int j=0;j<3;j++) tr.push_back({3*x+j,3*y+(b+j)%3,3*z+(c+j)%3}); }
        if(!fine) continue;
        got=true; T[s]=tr;
        for(auto&a3:tr){ in[orb[a3[0]][a3[1]]]=0; in[orb[a3[0]][a3[2]]]=0; in[orb[a3[1]][a3[2]]]=0; }
      }
      ok=got;
    }
    if(!ok) continue;
    // D disjoint rows among the triangles' positions, asked for: orbits of
    // three rows across four runs (their rows meet nowhere), then rows on the
    // runs left, each with its orbit.
    vector<array<int,4>> forced;
    if(disjoint){
      bool got=false;
      for(int a=0;a<400&&!got;a++){
        vector<int> R(O.begin()+2,O.end()); shuffle(R.begin(),R.end(),rng);
        vector<char> in2=in; vector<array<int,4>> fr; bool fine=true; int at=0;
        auto take=[&](array<int,4> q){ vector<int> os; for(int x=0;x<4;x++)for(int y=x+1;y<4;y++){int o=orb[q[x]][q[y]]; if(!in2[o]) return false; os.push_back(o);}
          sort(os.begin(),os.end()); if(adjacent_find(os.begin(),os.end())!=os.end()) return false; for(int o:os) in2[o]=0; sort(q.begin(),q.end()); fr.push_back(q); return true; };
        for(int i=0;i<disjoint/3&&fine;i++,at+=4){ if(at+4>(int)R.size()){fine=false;break;}
          fine=take({3*R[at],3*R[at+1]+int(rng()%3),3*R[at+2]+int(rng()%3),3*R[at+3]+int(rng()%3)}); }
        for(int i=0;i<disjoint%3&&fine;i++){ int left=(int)R.size()-at; if(left<2){fine=false;break;}
          int x=R[at+rng()%left], y=R[at+rng()%left], z=R[at+rng()%left]; int i0=rng()%3, i1=(i0+1+rng()%2)%3;
          array<int,4> q={3*x+i0,3*x+i1,3*y+int(rng()%3),3*z+int(rng()%3)}; set<int> dd(q.begin(),q.end()); if(dd.size()<4||y==x||z==x){fine=false;break;}
          fine=take(q); }
        if(fine){ got=true; in=in2; forced=fr; }
      }
      if(!got) continue;
    }
    vector<int> colOf(no,-1); int nc=0; for(int e=0;e<no;e++) if(in[e]) colOf[e]=nc++;
    DLX d(nc); d.lim=lim; d.rng.seed(seed*1000+t);
    vector<array<int,4>> rows;
    for(int a=0;a<M;a++)for(int b=a+1;b<M;b++)for(int c=b+1;c<M;c++)for(int e=c+1;e<M;e++){
      array<int,4> q={a,b,c,e}, im=q; bool rep=true, fixed=false;
      for(int j=1;j<3&&rep;j++){ for(auto&x:im) x=tau(x); array<int,4> s2=im; sort(s2.begin(),s2.end()); if(s2<q) rep=false; if(s2==q) fixed=true; }
      if(!rep) continue;
      vector<int> cols; bool good=true;
      for(int x=0;x<4&&good;x++)for(int y=x+1;y<4;y++){ int o=orb[q[x]][q[y]]; if(!in[o]){good=false;break;} cols.push_back(colOf[o]); }
      if(!good) continue;
      sort(cols.begin(),cols.end());
      if(fixed) cols.erase(unique(cols.begin(),cols.end()),cols.end());
      else if(adjacent_find(cols.begin(),cols.end())!=cols.end()) continue;
      d.addRow(rows.size(),cols); rows.push_back(q);
    }
    if(d.search()){
      vector<array<int,4>> out;
      out.push_back({F1+1,F2+1,N-1,N});
      for(int j=0;j<3;j++) out.push_back({3*O[0]+j+1,3*O[1]+(d0+j)%3+1,N-1,N});
      for(auto&a:T[0]) out.push_back({a[0]+1,a[1]+1,a[2]+1,N-1});
      for(auto&a:T[1]) out.push_back({a[0]+1,a[1]+1,a[2]+1,N});
      for(auto q:forced) rows.push_back(q);
      for(int i=0;i<(int)forced.size();i++) d.sol.push_back(rows.size()-forced.size()+i);
      for(int r:d.sol){ array<int,4> q=rows[r];
        for(int j=0;j<3;j++){ array<int,4> s2=q; for(auto&x:s2) x++; out.push_back(s2); for(auto&x:q) x=tau(x); } }
      for(auto&r:out) sort(r.begin(),r.end());
      sort(out.begin(),out.end()); out.erase(unique(out.begin(),out.end()),out.end());
      printf("# method exact cover under a shift of order 3 (p, q, f1, f2 fixed): p, q in 4 common rows, two triangle splittings, K4 decomposition of the rest over orbits by dancing links (pairs22 sym seed %d try %d)\n",seed,t);
      for(auto&r:out) printf("%02d %02d %02d %02d\n",r[0],r[1],r[2],r[3]);
      fprintf(stderr,"found at try %d after %lld nodes (%zu rows)\n",t,d.nodes,out.size()); return 0; }
    if(t%20==0) fprintf(stderr,"try %d: %d columns, %zu row orbits, no decomposition within %lld nodes\n",t,nc,rows.size(),d.nodes);
  }
  return 1;
}
int main(int argc,char**argv){
  if(argc>5&&string(argv[1])=="sym") return Symmetric(atoi(argv[2]),atoi(argv[3]),atoll(argv[4]),atoi(argv[5]),argc>6?atoi(argv[6]):0);
  if(argc<4){fprintf(stderr,"usage: pairs22 SEED NODE_LIMIT TRIES [N] | pairs22 sym N SEED NODE_LIMIT TRIES [DISJOINT]\n");return 2;}
  int seed=atoi(argv[1]); long long lim=atoll(argv[2]); int tries=atoi(argv[3]);
  // N positions: the same shape holds wherever N(N-1)/2 + 3 is a multiple of 6
  // and N - 10 of 3 (22, 31, ...): M = N - 2 others, G triangles a splitting.
  const int N=argc>4?atoi(argv[4]):22, M=N-2, G=(M-8)/3, NP=M*(M-1)/2;
  if(N>64||(N*(N-1)/2+3)%6||(M-8)%3){fprintf(stderr,"no such shape for %d positions\n",N);return 2;}
  mt19937 rng(seed);
  vector<vector<int>> eid(M,vector<int>(M,-1)); int k=0; for(int i=0;i<M;i++)for(int j=i+1;j<M;j++){eid[i][j]=eid[j][i]=k++;}
  for(int t=0;t<tries;t++){
    vector<char> inG(NP,1);
    vector<int> P(M); iota(P.begin(),P.end(),0); shuffle(P.begin(),P.end(),rng);
    for(int i=0;i<4;i++) inG[eid[P[2*i]][P[2*i+1]]]=0;
    vector<array<int,3>> T,Uu;
    for(int i=0;i<G;i++) T.push_back({P[8+3*i],P[9+3*i],P[10+3*i]});
    for(auto&a:T) for(int x=0;x<3;x++)for(int y=x+1;y<3;y++) inG[eid[a[x]][a[y]]]=0;
    vector<int> B(P.begin()+8,P.end()); bool ok=false;
    for(int a=0;a<2000&&!ok;a++){ shuffle(B.begin(),B.end(),rng); ok=true; for(int i=0;i<G&&ok;i++){int x=B[3*i],y=B[3*i+1],z=B[3*i+2]; if(!inG[eid[x][y]]||!inG[eid[x][z]]||!inG[eid[y][z]]) ok=false;} }
    if(!ok) continue;
    for(int i=0;i<G;i++){ Uu.push_back({B[3*i],B[3*i+1],B[3*i+2]}); auto&a=Uu.back(); for(int x=0;x<3;x++)for(int y=x+1;y<3;y++) inG[eid[a[x]][a[y]]]=0;}
    vector<int> colOf(NP,-1); int nc=0; for(int e=0;e<NP;e++) if(inG[e]) colOf[e]=nc++;
    DLX d(nc); d.lim=lim; d.rng.seed(seed*1000+t);
    vector<array<int,4>> rows;
    for(int a=0;a<M;a++)for(int b=a+1;b<M;b++)for(int c=b+1;c<M;c++)for(int e=c+1;e<M;e++){
      int q[4]={a,b,c,e}; vector<int> cols; bool good=true;
      for(int x=0;x<4&&good;x++)for(int y=x+1;y<4;y++){ int ed=eid[q[x]][q[y]]; if(!inG[ed]){good=false;break;} cols.push_back(colOf[ed]); }
      if(!good) continue;
      d.addRow(rows.size(),cols);
      rows.push_back({a,b,c,e});
    }
    if(d.search()){
      vector<array<int,4>> out;
      for(int i=0;i<4;i++) out.push_back({P[2*i]+1,P[2*i+1]+1,N-1,N});
      for(auto&a:T) out.push_back({a[0]+1,a[1]+1,a[2]+1,N-1});
      for(auto&a:Uu) out.push_back({a[0]+1,a[1]+1,a[2]+1,N});
      for(int r:d.sol) out.push_back({rows[r][0]+1,rows[r][1]+1,rows[r][2]+1,rows[r][3]+1});
      for(auto&r:out) sort(r.begin(),r.end());
      sort(out.begin(),out.end());
      printf("# method exact cover: p, q in 4 common rows, two triangle splittings, K4 decomposition by dancing links (pairs22 seed %d try %d)\n",seed,t);
      for(auto&r:out) printf("%02d %02d %02d %02d\n",r[0],r[1],r[2],r[3]);
      fprintf(stderr,"found at try %d after %lld nodes\n",t,d.nodes); return 0; }
    if(t%50==0) fprintf(stderr,"try %d: no decomposition within %lld nodes\n",t,d.nodes);
  }
  return 1;
}
