// Lists, per dispatcher, the keys whose tables the catalogue does not hold
// (rows left open by the sources) and the keys read from table files.
// Build and run: tools/catalogue/list_open_keys.sh. With the argument
// "procedures" it prints, per dispatcher, every procedure its keys reach.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "reduced/catalogue/dispatch.h"
#include "reduced/catalogue/table_store.h"

int main(int argc, char** argv) {
  using namespace kvt;
  if (argc > 1 && std::strcmp(argv[1], "procedures") == 0) {
    for (auto d : {Dispatcher::O5, Dispatcher::O4, Dispatcher::O3, Dispatcher::R5, Dispatcher::R4,
                   Dispatcher::R3, Dispatcher::W2, Dispatcher::Single}) {
      std::set<std::string> seen;
      for (const auto& e : DispatcherKeys(d))
        if (!e.fromFile && seen.insert(e.procedure).second)
          std::printf("%s %s\n", DispatcherName(d), e.procedure.c_str());
    }
    return 0;
  }
  int open = 0, files = 0, held = 0;
  std::printf("# Keys on the dispatchers' lists whose rows the catalogue does not hold:\n");
  std::printf("# the sources fix only the count and some properties. They answer \"OK\"\n");
  std::printf("# with count 0 until the tables are supplied.\n");
  std::printf("# dispatcher key procedure\n");
  for (auto d : {Dispatcher::O5, Dispatcher::O4, Dispatcher::O3, Dispatcher::R5, Dispatcher::R4,
                 Dispatcher::R3, Dispatcher::W2, Dispatcher::Single}) {
    for (const auto& e : DispatcherKeys(d)) {
      if (e.fromFile) {
        ++files;
      } else if (!FindCatalogueTable(e.procedure)) {
        std::printf("%s %s %s\n", DispatcherName(d), e.key.c_str(), e.procedure.c_str());
        ++open;
      } else {
        ++held;
      }
    }
  }
  std::printf("# %d keys with rows, %d keys left open, %d keys read from table files\n", held, open, files);
  return 0;
}
