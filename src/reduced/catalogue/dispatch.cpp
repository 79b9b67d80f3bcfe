/*
 * Maps a table key to the source of its rows and, on request, fetches them. The first lookup
 * builds the lists of all eight dispatchers from key ranges, indexes them and keeps them unchanged
 * for the rest of the run. A lookup then finds the entry, fills the rows from the catalogue or
 * through the caller's loader, and overwrites the key with "OK". A repeated key or a twin without
 * its original throws while the lists are built, so a wrong range shows at the first lookup,
 * whichever dispatcher is asked.
 */
#include "reduced/catalogue/dispatch.h"

#include <cstdio>
#include <stdexcept>
#include <unordered_map>

#include "reduced/catalogue/table_store.h"

namespace kvt {
namespace {

// Key('O', 5, 6, 0, 2, 3) gives "O5N06F0G23V01". That is 13 characters and fits the buffer as long
// as n and v have at most two digits and the other numbers one; snprintf would cut a longer key
// short.
std::string Key(char kind, int w, int n, int f, int k, int m, int v = 1) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%dN%02dF%dG%d%dV%02d", kind, w, n, f, k, m, v);
  return buf;
}

std::string Proc(const std::string& key) { return "FillTable" + key; }

// Builds one dispatcher's list from the ranges of its key table.
class ListBuilder {
 public:
  void Add(const std::string& key, const std::string& procedure) { Push({key, false, procedure}); }
  void AddFile(const std::string& key) { Push({key, true, {}}); }

  // A family: kind, width, fixed, k, m; N from n1 to n2.
  struct Family {
    // Kept an aggregate so that a family can be written as {'O', 5, 0, 2, 3}; leaving out v gives
    // V01 keys.
    char kind;
    int w, f, k, m;
    int v = 1;
    std::string Of(int n) const { return Key(kind, w, n, f, k, m, v); }
  };
  void Range(const Family& fam, int n1, int n2, const std::string& procedure) {
    for (int n = n1; n <= n2; ++n) Add(fam.Of(n), procedure);
  }
  // Each key gets the procedure named after itself, so the catalogue needs a table under that very
  // name for the key to yield rows.
  void Own(const Family& fam, int n1, int n2) {
    for (int n = n1; n <= n2; ++n) Add(fam.Of(n), Proc(fam.Of(n)));
  }
  void File(const Family& fam, int n1, int n2) {
    for (int n = n1; n <= n2; ++n) AddFile(fam.Of(n));
  }
  // Blocks of `size` keys from n1, each by the procedure of its first key.
  void Blocks(const Family& fam, int n1, int n2, int size) {
    // The integer division rounds n down to the start of its block: with n1 = 10 and size 5, n =
    // 13 gives 10 and n = 17 gives 15, so keys 15 to 19 share the N15 procedure. The last block
    // may be shorter.
    for (int n = n1; n <= n2; ++n) Add(fam.Of(n), Proc(fam.Of(n1 + (n - n1) / size * size)));
  }
  // Keys answered exactly like their twins (already in this list).
  void Twins(const Family& fam, int n1, int n2, const Family& twin) {
    for (int n = n1; n <= n2; ++n) {
      auto it = index_.find(twin.Of(n));
      if (it == index_.end()) throw std::logic_error("twin missing: " + twin.Of(n));
      // The whole entry is copied, so a twin of a file-read key is file-read too. The copy is
      // taken before Push, which may reallocate the list.
      DispatchEntry e = list_[it->second];
      e.key = fam.Of(n);
      Push(e);
    }
  }
  // Empties the builder, whose index then no longer matches its list; call it last.
  std::vector<DispatchEntry> Take() { return std::move(list_); }

 private:
  void Push(DispatchEntry e) {
    // The index stores positions, not pointers, because the list moves as it grows. The size is
    // read before the append, so it is the new entry's own position.
    if (!index_.emplace(e.key, list_.size()).second) throw std::logic_error("duplicate key: " + e.key);
    list_.push_back(std::move(e));
  }
  std::vector<DispatchEntry> list_;
  std::unordered_map<std::string, std::size_t> index_;
};

using F = ListBuilder::Family;
const std::string kNoTableO = "O0N00F0G00V00";
const std::string kNoTableR = "R0N00F0G00V00";

std::vector<DispatchEntry> BuildO5() {
  ListBuilder b;
  const std::string one = "FillTableO5N05F0G22V01";
  b.Add(kNoTableO, one);
  b.Add(kNoTableR, one);
  b.Add("O5N05F0G22V01", one);
  b.Add("O5N05F0G33V01", one);
  b.Add("O5N05F0G44V01", one);
  b.Range({'O', 5, 2, 2, 2}, 5, 25, one);
  b.Range({'O', 5, 3, 2, 2}, 5, 25, one);
  b.Range({'O', 5, 3, 3, 3}, 5, 25, one);
  // Starts at 6 because the key for 5 was added by hand above; overlapping it would throw.
  b.Own({'O', 5, 0, 2, 2}, 6, 55);
  b.Own({'O', 5, 0, 2, 3}, 7, 55);
  b.Range({'O', 5, 0, 2, 4}, 8, 9, "FillTableO5N08F0G24V01");
  b.Own({'O', 5, 0, 2, 4}, 10, 55);
  b.Own({'O', 5, 0, 3, 3}, 6, 26);
  b.File({'O', 5, 0, 3, 3}, 27, 55);
  b.Own({'O', 5, 0, 3, 4}, 7, 33);
  b.File({'O', 5, 0, 3, 4}, 34, 55);
  b.Own({'O', 5, 0, 4, 4}, 6, 15);
  b.File({'O', 5, 0, 4, 4}, 16, 55);
  return b.Take();
}

std::vector<DispatchEntry> BuildO4() {
  ListBuilder b;
  const std::string one = "FillTableO4N06F0G25V01";
  b.Add(kNoTableO, one);
  b.Add(kNoTableR, one);
  const F g22{'O', 4, 0, 2, 2}, g23{'O', 4, 0, 2, 3}, g33{'O', 4, 0, 3, 3}, g35{'O', 4, 0, 3, 5},
      g25{'O', 4, 0, 2, 5};
  b.Own(g22, 5, 55);
  // No entry is made for 19 here, nor for 16 in g35 below, so lookups of those keys return false.
  // The twin ranges further down must leave the same gaps, or Twins throws.
  b.Own(g23, 6, 18);
  b.Own(g23, 20, 55);
  b.Own(g33, 5, 20);
  b.File(g33, 21, 55);
  b.Own(g35, 12, 15);
  b.Own(g35, 17, 32);
  b.File(g35, 33, 55);
  b.Range(g25, 6, 7, one);
  b.Own(g25, 8, 55);
  b.Twins({'O', 5, 1, 3, 3}, 5, 55, g22);
  b.Twins({'O', 5, 1, 3, 4}, 6, 18, g23);
  b.Twins({'O', 5, 1, 3, 4}, 20, 55, g23);
  b.Twins({'O', 5, 1, 4, 4}, 5, 55, g33);
  b.Twins({'O', 5, 1, 4, 6}, 12, 15, g35);
  b.Twins({'O', 5, 1, 4, 6}, 17, 55, g35);
  return b.Take();
}

std::vector<DispatchEntry> BuildO3() {
  ListBuilder b;
  const std::string one = "FillTableO3N03F0G22V01";
  b.Add(kNoTableO, one);
  b.Add(kNoTableR, one);
  b.Add("O3N03F0G22V01", one);
  b.Add("O3N03F1G22V01", one);
  // One row: the column is the fixed number and all four numbers in play.
  b.Add("O3N04F1G22V01", one);
  const F g22{'O', 3, 0, 2, 2}, g25{'O', 3, 0, 2, 5}, g35{'O', 3, 0, 3, 5};
  b.Own(g22, 4, 42);
  b.File(g22, 43, 55);
  b.Own(g25, 7, 9);
  b.Own(g25, 11, 55);
  // 10 numbers use the table made for 9. This must stand before the twins of g25, whose ranges run
  // through 10 and copy this entry.
  b.Add(g25.Of(10), "FillTableO3N09F0G25V01");
  b.Own(g35, 6, 8);
  b.Own(g35, 14, 21);
  b.File(g35, 22, 55);
  b.Add("O2N00F0G11V01", "FillTableO2N00F0G11V01");
  b.Add("O3N02F0G22V01", "FillTableO3N02F0G22V01");
  b.Twins({'O', 4, 1, 3, 3}, 4, 55, g22);
  b.Twins({'O', 5, 2, 4, 4}, 4, 55, g22);
  b.Twins({'O', 4, 1, 3, 6}, 7, 50, g25);
  b.Twins({'O', 5, 2, 4, 7}, 7, 50, g25);
  b.Twins({'O', 4, 1, 4, 6}, 6, 8, g35);
  b.Twins({'O', 4, 1, 4, 6}, 14, 55, g35);
  b.Twins({'O', 5, 2, 5, 7}, 6, 8, g35);
  b.Twins({'O', 5, 2, 5, 7}, 14, 55, g35);
  return b.Take();
}

std::vector<DispatchEntry> BuildR5() {
  ListBuilder b;
  const std::string one = "FillTableO5N05F0G22V01";
  b.Add(kNoTableO, one);
  b.Add(kNoTableR, one);
  const F g05{'R', 5, 0, 0, 5}, g15{'R', 5, 0, 1, 5}, g25{'R', 5, 0, 2, 5}, g35{'R', 5, 0, 3, 5},
      g45{'R', 5, 0, 4, 5};
  b.Range(g05, 5, 50, one);
  b.Range(g15, 5, 9, one);
  b.Blocks(g15, 10, 50, 5);
  b.Range(g25, 5, 8, one);
  b.Own(g25, 9, 11);
  b.Own(g25, 13, 55);
  // The 11-number table does not give 2 if 5 over 12 numbers: the 12-number
  // key has a two-row table of its own (see the catalogue notes).
  b.Add(g25.Of(12), Proc(g25.Of(12)));
  b.Range(g35, 5, 7, one);
  // Borrows a table of the O5 family; a procedure need not carry the name of the key it answers.
  b.Add(g35.Of(8), "FillTableO5N08F0G23V01");
  b.Own(g35, 9, 42);
  // Further versions beside the V01 keys just added: the first pair adds "R5N15F0G35V08" with a
  // procedure of its own.
  for (auto [n, v] : {std::pair{15, 8}, {17, 4}, {18, 2}}) {
    F var = g35;
    var.v = v;
    b.Own(var, n, n);
  }
  b.File(g35, 43, 55);
  b.Range(g45, 5, 6, one);
  b.Own(g45, 7, 19);
  b.File(g45, 20, 55);
  return b.Take();
}

std::vector<DispatchEntry> BuildR4() {
  ListBuilder b;
  const std::string one = "FillTableO4N06F0G25V01";
  b.Add(kNoTableO, one);
  b.Add(kNoTableR, one);
  const F g04{'R', 4, 0, 0, 4}, g14{'R', 4, 0, 1, 4}, g24{'R', 4, 0, 2, 4}, g34{'R', 4, 0, 3, 4};
  b.Range(g04, 4, 50, one);
  for (const char* k : {"R4N03F0G22V01", "R4N03F0G33V01", "R2N01F0G12V01", "R2N00F0G11V01"})
    b.Add(k, one);
  b.Range(g14, 3, 7, one);
  b.Range(g14, 8, 11, "FillTableO4N08F0G25V01");
  // Blocks start at 12, 16, 20 and so on; the last starts at 48 and holds only 48, 49 and 50.
  b.Blocks(g14, 12, 50, 4);
  b.Range(g24, 3, 6, one);
  b.Own(g24, 7, 55);
  b.Range(g34, 3, 5, one);
  b.Own(g34, 6, 26);
  b.File(g34, 27, 55);
  b.Twins({'R', 5, 1, 2, 5}, 4, 50, g14);
  b.Twins({'R', 5, 1, 3, 5}, 4, 55, g24);
  b.Twins({'R', 5, 1, 4, 5}, 4, 55, g34);
  return b.Take();
}

std::vector<DispatchEntry> BuildR3() {
  ListBuilder b;
  const std::string one = "FillTableO3N03F0G22V01";
  b.Add(kNoTableO, one);
  b.Add(kNoTableR, one);
  const F g03{'R', 3, 0, 0, 3}, g13{'R', 3, 0, 1, 3}, g23{'R', 3, 0, 2, 3};
  b.Range(g03, 3, 50, one);
  b.Range(g13, 3, 5, one);
  b.Blocks(g13, 6, 50, 3);
  b.Range(g23, 3, 4, one);
  b.Own(g23, 5, 5);
  b.Own(g23, 7, 55);
  // Shares the procedure of the first g13 block, which answers 6 to 8 there.
  b.Add(g23.Of(6), "FillTableR3N06F0G13V01");
  b.Twins({'R', 4, 1, 2, 4}, 3, 50, g13);
  b.Twins({'R', 5, 2, 3, 5}, 3, 50, g13);
  b.Twins({'R', 4, 1, 3, 4}, 3, 55, g23);
  b.Twins({'R', 5, 2, 4, 5}, 3, 55, g23);
  return b.Take();
}

std::vector<DispatchEntry> BuildW2() {
  ListBuilder b;
  const std::string one = "FillTableR2N02F0G12V01";
  b.Add(kNoTableO, one);
  b.Add(kNoTableR, one);
  const F g12{'R', 2, 0, 1, 2}, o25{'O', 2, 0, 2, 5};
  b.Blocks(g12, 2, 50, 2);
  b.Twins({'R', 3, 1, 2, 3}, 2, 50, g12);
  b.Twins({'R', 4, 2, 3, 4}, 2, 50, g12);
  b.Twins({'R', 5, 3, 4, 5}, 2, 50, g12);
  b.Own(o25, 6, 51);
  b.File(o25, 52, 55);
  return b.Take();
}

// Every key here has the same procedure, and unlike the other lists this one does not hold the two
// no-table keys.
std::vector<DispatchEntry> BuildSingle() {
  ListBuilder b;
  b.Range({'R', 1, 0, 0, 1}, 1, 55, "FillTableSingleRow");
  b.Range({'R', 1, 0, 1, 1}, 1, 55, "FillTableSingleRow");
  return b.Take();
}

struct DispatcherData {
  std::vector<DispatchEntry> list;
  // The views and pointers refer into `list`, so the list must not change once this is filled.
  std::unordered_map<std::string_view, const DispatchEntry*> index;
};

// The slots follow the order of the Dispatcher enum, which is used as the index without a range
// check. Indexing waits until each list is final; returning the outer vector leaves the entries
// where they are, so the pointers stay good.
const DispatcherData& Data(Dispatcher d) {
  static const auto all = [] {
    std::vector<DispatcherData> v(8);
    v[0].list = BuildO5();
    v[1].list = BuildO4();
    v[2].list = BuildO3();
    v[3].list = BuildR5();
    v[4].list = BuildR4();
    v[5].list = BuildR3();
    v[6].list = BuildW2();
    v[7].list = BuildSingle();
    for (auto& dd : v)
      for (const auto& e : dd.list) dd.index.emplace(e.key, &e);
    return v;
  }();
  return all[static_cast<std::size_t>(d)];
}

}  // namespace

const std::vector<DispatchEntry>& DispatcherKeys(Dispatcher d) { return Data(d).list; }

// The returned pointer stays valid as long as the static lists live, so callers need not copy the
// entry.
const DispatchEntry* FindDispatchEntry(Dispatcher d, std::string_view key) {
  const auto& idx = Data(d).index;
  auto it = idx.find(key);
  return it == idx.end() ? nullptr : it->second;
}

// Same order as the enum, like the slots in Data.
const char* DispatcherName(Dispatcher d) {
  static const char* const names[] = {"FindTableO5", "FindTableO4", "FindTableO3", "FindTableR5",
                                      "FindTableR4", "FindTableR3", "FindTableW2", "FindTableSingle"};
  return names[static_cast<std::size_t>(d)];
}

bool FindTable(Dispatcher d, std::string& key, std::int32_t& count, std::vector<std::string>& rows,
               const TableFileLoader& loadTableFile) {
  const DispatchEntry* e = FindDispatchEntry(d, key);
  if (!e) return false;
  // The key still has its original text while the loader runs; it becomes "OK" only afterwards.
  // Without a loader the count is 0 and the old rows are left in place, so callers must go by the
  // count.
  if (e->fromFile) {
    if (loadTableFile)
      loadTableFile(rows, count);
    else
      count = 0;
  } else if (const CatalogueTable* t = FindCatalogueTable(e->procedure)) {
    FillTable(*t, rows, count);
  } else {
    count = 0;  // a table whose rows the catalogue does not hold yet
  }
  key = "OK";
  return true;
}

// Stamps out one named function per dispatcher, each fixing only the first argument of FindTable.
#define KVT_DISPATCHER(NAME, D)                                                                  \
  bool NAME(std::string& key, std::int32_t& count, std::vector<std::string>& rows,               \
            const TableFileLoader& loadTableFile) {                                              \
    return FindTable(Dispatcher::D, key, count, rows, loadTableFile);                            \
  }
KVT_DISPATCHER(FindTableO5, O5)
KVT_DISPATCHER(FindTableO4, O4)
KVT_DISPATCHER(FindTableO3, O3)
KVT_DISPATCHER(FindTableR5, R5)
KVT_DISPATCHER(FindTableR4, R4)
KVT_DISPATCHER(FindTableR3, R3)
KVT_DISPATCHER(FindTableW2, W2)
KVT_DISPATCHER(FindTableSingle, Single)
#undef KVT_DISPATCHER

bool FindTable(Dispatcher d, ReducedState& state, std::string& key, std::int32_t& count,
               const TableFileLoader& loadTableFile) {
  return FindTable(d, key, count, state.ReducedTableRows, loadTableFile);
}

std::vector<std::string> TableRowsOfKey(Dispatcher d, std::string_view key) {
  const DispatchEntry* e = FindDispatchEntry(d, key);
  if (!e || e->fromFile) return {};
  const CatalogueTable* t = FindCatalogueTable(e->procedure);
  if (!t) return {};
  // Copies the rows into a list counted from 0, unlike the rows[1..n] that FindTable fills.
  return {t->rows, t->rows + t->count};
}

}  // namespace kvt
