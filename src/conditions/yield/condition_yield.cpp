#include "conditions/yield/condition_yield.h"

#include <algorithm>
#include <vector>

#include "archive/archive_files.h"
#include "archive/draw_line.h"
#include "archive/line_source.h"
#include "archive/statistics_archive.h"
#include "conditions/engine/condition_inputs.h"
#include "conditions/yield/yield_blocks.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "core/worker_pool.h"

namespace kvt {

namespace {

// Draws fewer than this are judged on the calling thread alone.
constexpr std::size_t kDrawsPerWorker = 512;

// The draw loop's reading: the first ArchiveDrawCount lines, each a valid
// draw. A bad line ends the run with a message naming it.
bool ReadYieldDraws(const ConditionYieldInput& in, std::vector<ColumnNumbers>& draws, std::string& message) {
  LineSource source(in.workingArchive);
  if (!source.IsOpen()) {
    message = std::string("Impossibile leggere l'archivio delle estrazioni ") + kWorkingArchive + ".";
    return false;
  }
  std::string_view line;
  Long lineNumber = 0;
  while (lineNumber < in.ArchiveDrawCount && source.Next(line)) {
    ++lineNumber;
    ColumnNumbers c{};
    if (!DrawNumbersOfLine(line, c)) {
      message = std::string("La riga ") + std::to_string(lineNumber) + " dell'archivio " + kWorkingArchive +
                " non contiene un'estrazione valida: \"" + Cp1252ToUtf8(line.substr(0, kDrawLineLength)) +
                "\". Il calcolo è stato interrotto.";
      return false;
    }
    draws.push_back(c);
  }
  if (source.Failed()) {
    message = std::string("Errore di lettura dell'archivio delle estrazioni ") + kWorkingArchive + ".";
    return false;
  }
  return true;
}

// How often each number of hits of the prediction came out, how long ago,
// and the longest wait that ended with it; in draw order.
void CountPredictionHits(const std::vector<ColumnNumbers>& draws, const Bounded<Long, 0, 55>& prediction,
                         Long archiveDrawCount, ConditionYieldCounts& out) {
  Bounded<Long, 0, 5> run;
  Long drawsLeft = archiveDrawCount;
  for (const ColumnNumbers& c : draws) {
    int h = 0;
    for (const std::uint8_t n : c) h += prediction[n] != 0 ? 1 : 0;
    ++out.PredictionHitCount[h];
    --drawsLeft;
    out.PredictionHitDelay[h] = drawsLeft;
    for (int k = 0; k <= 5; ++k)
      if (k != h) ++run[k];
    out.PredictionHitMaxDelay[h] = std::max(out.PredictionHitMaxDelay[h], run[h]);
    run[h] = 0;
  }
}

}  // namespace

ConditionYieldInput TakeConditionYieldInput(const ProgramState& s) {
  ConditionYieldInput in;
  RunSnapshot& snap = in.snapshot;
  snap.conditions = s.conditions;
  snap.filters = s.filters;
  ApplyQuadriNoLimit(snap.filters);
  snap.rules = s.rules;
  snap.system = s.system;
  snap.tables = s.tables;
  snap.inputs = FillConditionInputs(s);
  in.workingArchive = s.Path(kWorkingArchive);
  in.ArchiveDrawCount = s.archive.ArchiveDrawCount;
  return in;
}

ConditionYieldCounts ComputeConditionYield(const ConditionYieldInput& input, const std::atomic<bool>& quadriStop,
                                           const YieldProgress& progress) {
  ConditionYieldCounts out;
  // The set-up clears the unused rules: on a copy, so the input can serve
  // again.
  RunSnapshot in = input.snapshot;
  const YieldSetUp setUp = TakeYieldSetUp(in);
  out.LevelCellCount = setUp.counts.LevelCellsInUse;
  out.HighestLevelInUse = setUp.counts.HighestLevelInUse;
  out.HighestMixedGroup = setUp.counts.HighestMixedGroup;
  out.LinksInUseCount = setUp.counts.LinksInUseCount;
  out.PointQuadriInUseCount = setUp.counts.PointQuadriInUseCount;
  out.ActiveQuadriList = setUp.activeQuadri;
  out.ConditionActive = in.conditions.ConditionActive;
  out.PredictionFixedCount = in.system.PredictionFixedCount;
  for (int group = 1; group <= 40; ++group)
    for (int level = 1; level <= 40 && out.MixedGroupHasLevels[group] == 0; ++level)
      if (in.rules.MixedLevelMatrix(level, group) == 1) out.MixedGroupHasLevels[group] = 1;
  out.ArchiveDrawCount = input.ArchiveDrawCount;

  std::vector<ColumnNumbers> draws;
  draws.reserve(static_cast<std::size_t>(std::clamp<Long>(input.ArchiveDrawCount, 0, 1 << 20)));
  if (!ReadYieldDraws(input, draws, out.message)) {
    out.outcome = ConditionYieldCounts::Outcome::Failed;
    return out;
  }
  CountPredictionHits(draws, in.system.Prediction, input.ArchiveDrawCount, out);

  const YieldDrawJudge judge(in, setUp, quadriStop);
  const Long total = static_cast<Long>(draws.size());
  const int workers = static_cast<int>(
      std::clamp<std::size_t>(draws.size() / kDrawsPerWorker, 1, static_cast<std::size_t>(EngineThreadCount())));
  std::vector<YieldTally> tallies(static_cast<std::size_t>(workers));
  std::atomic<Long> done{0};
  const auto judgeRange = [&](int w) {
    const std::size_t from = draws.size() * static_cast<std::size_t>(w) / static_cast<std::size_t>(workers);
    const std::size_t to = draws.size() * static_cast<std::size_t>(w + 1) / static_cast<std::size_t>(workers);
    YieldTally& tally = tallies[static_cast<std::size_t>(w)];
    YieldDrawJudge::Scratch scratch = judge.MakeScratch();
    for (std::size_t i = from; i < to; ++i) {
      judge.Judge(draws[i], tally, scratch);
      if ((i - from) % 256 == 255) {
        const Long now = done.fetch_add(256) + 256;
        if (w == 0 && progress) progress(now, total);
      }
    }
  };
  if (workers == 1) {
    judgeRange(0);
  } else {
    WorkerPool::Shared().Run(workers, judgeRange);
  }
  if (progress) progress(total, total);

  // Sums of counts: the same whatever the split.
  YieldTally all;
  for (const YieldTally& t : tallies) all.Add(t);
  out.YieldWrongCount = all.YieldWrongCount;
  out.YieldRuleWrongCount = all.YieldRuleWrongCount;
  out.LevelWrongCount = all.LevelWrongCount;
  out.MixedLevelWrongCount = all.MixedLevelWrongCount;
  out.YieldDrawCount = all.YieldDrawCount;
  out.YieldPassedCount = all.YieldPassedCount;
  return out;
}

ConditionYieldCounts ComputeConditionYield(const ProgramState& state) {
  const std::atomic<bool> quadriStop{false};
  return ComputeConditionYield(TakeConditionYieldInput(state), quadriStop);
}

}  // namespace kvt
