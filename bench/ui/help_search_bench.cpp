// The help's search over the shipped pages: the index made once (every page
// read and parsed), then one search on it, as the viewer runs them, for the
// words a user types (verbs in several forms, two words, an accent).
#include <benchmark/benchmark.h>

#include <QString>

#include "app/help_search.h"
#include "app/help_topics.h"
#include "core/program_folder.h"

namespace {

using namespace kvt;

void BM_HelpIndexMade(benchmark::State& bs) {
  for (auto _ : bs) {
    HelpIndex index(ReadHelpPages(DefaultsFolder() / kHelpFolder));
    benchmark::DoNotOptimize(index.Pages().size());
  }
}
BENCHMARK(BM_HelpIndexMade)->Unit(benchmark::kMillisecond);

void BM_HelpSearchOnTheIndex(benchmark::State& bs) {
  static const HelpIndex index(ReadHelpPages(DefaultsFolder() / kHelpFolder));
  static const char* const words[] = {"correggere", "esportato", "scaricare",   "incollare",
                                      "probabilità", "numero copie", "stampa", "sviluppo"};
  const QString typed = QString::fromUtf8(words[bs.range(0)]);
  for (auto _ : bs) benchmark::DoNotOptimize(index.Rank(typed).size());
  bs.SetLabel(words[bs.range(0)]);
}
BENCHMARK(BM_HelpSearchOnTheIndex)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace
