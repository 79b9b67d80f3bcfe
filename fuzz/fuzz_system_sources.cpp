// What the systems manager reads of saved systems besides the system load:
// the two sources of a system merge and of a set operation (their system
// files and columns files) and the participant cards (.par). A run never
// changes its sources and leaves no temporary behind; the new system is
// there only when the run completed, and its header counts the lines of its
// columns file. A card read, written and read again writes the same bytes.
// A saved system copied to another volume and back is the same two files.
#include <atomic>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "core/text_file.h"
#include "fuzz_support.h"
#include "system/participant_cards.h"
#include "system/set_operations.h"
#include "system/system_merge.h"
#include "system/system_transfer.h"

using namespace kvt;
using namespace kvt::fuzz;

namespace {

// kvt\uno and kvt\due from the input: system file, columns file, each.
void PutSources(const std::vector<std::string>& parts) {
  ClearHome();
  const char* files[] = {"kvt/uno.sse", "kvt/uno.cna", "kvt/due.sse", "kvt/due.cna"};
  for (std::size_t k = 0; k < 4; ++k)
    if (!parts[k].empty()) Put(Home() / files[k], parts[k]);
}

// Nothing but the sources and, when `made`, the two files of `dest`.
void CheckFolder(const std::vector<std::pair<std::string, std::string>>& before, const std::string& dest,
                 bool made) {
  auto after = Snapshot();
  const std::string cna = "kvt/" + dest + ".cna", sse = "kvt/" + dest + ".sse";
  const bool haveCna = std::erase_if(after, [&](const auto& f) { return f.first == cna; }) == 1;
  const bool haveSse = std::erase_if(after, [&](const auto& f) { return f.first == sse; }) == 1;
  FUZZ_CHECK(after == before);  // sources untouched, no temporary left
  FUZZ_CHECK(haveCna == made && haveSse == made);
}

// The new system's header names as many columns as its columns file holds.
void CheckWritten(const std::string& dest, Long columns) {
  Long counted = -1;
  FUZZ_CHECK(ReadSystemColumnCount(Home() / ("kvt/" + dest + ".sse"), counted) != SystemCountRead::Failed);
  FUZZ_CHECK(counted == columns || (columns == 0 && counted <= 0));
  FUZZ_CHECK(CountFileLines(Home() / ("kvt/" + dest + ".cna")) == columns);
}

void Transfer();

void Merge(const std::string& bytes, unsigned char pick) {
  PutSources(Split(bytes, 4));
  const auto before = Snapshot();
  MergeRequest r;
  r.FirstSystemName = "uno";
  r.SecondSystemName = "due";
  r.MergedSystemName = "unito";
  r.EliminateEqual = pick % 2;
  r.MergeOption = 1 + (pick / 2) % 4;
  const std::atomic<bool> stop{false};
  MergeCounters counters;
  // The result's type name is left to the compiler: only its fields matter.
  const auto result = MergeSystems(Home(), r, stop, counters);
  const bool done = result.outcome == MergeOutcome::MergeCompleted;
  CheckFolder(before, "unito", done);
  if (done) CheckWritten("unito", result.ColumnsWritten);
  Transfer();
}

// The first source copied to another volume and back as it is: its system
// file, and its columns file when there is one.
void Transfer() {
  const auto volume = Home() / "volume";
  std::error_code ec;
  std::filesystem::remove_all(volume, ec);
  std::filesystem::create_directories(volume);
  const std::string sse = Get(Home() / "kvt/uno.sse"), cna = Get(Home() / "kvt/uno.cna");
  const bool there = std::filesystem::exists(Home() / "kvt/uno.sse");
  const bool columns = std::filesystem::exists(Home() / "kvt/uno.cna");
  const TransferRow row{kTransferSystemKind, "uno"};
  FUZZ_CHECK((TransferFiles(Home(), volume, true, row) == TransferOutcome::Copied) == there);
  if (!there) return;
  FUZZ_CHECK(Get(volume / "uno.sse") == sse && std::filesystem::exists(volume / "uno.cna") == columns);
  FUZZ_CHECK(Get(volume / "uno.cna") == cna);
  FUZZ_CHECK(TransferFiles(Home(), volume, false, row) == TransferOutcome::Copied);
  FUZZ_CHECK(Get(Home() / "kvt/uno.sse") == sse && Get(Home() / "kvt/uno.cna") == cna);
}

void SetOperation(const std::string& bytes, unsigned char pick, unsigned char bounds) {
  PutSources(Split(bytes, 4));
  const auto before = Snapshot();
  SetOperationRequest r;
  r.SetOperation = std::string(kSetOperationNames[pick % kSetOperationNames.size()]);
  r.FirstSystemName = "uno";
  r.SecondSystemName = "due";
  r.DestinationName = "terzo";
  r.SingleSystemOperation = IsSingleSystemOperation(r.SetOperation) ? 1 : 0;
  r.StoreCapacity = 3000;
  r.PointsMax.fill(1000000);
  r.PointsMin[bounds % 6] = bounds / 6 % 3;
  r.RangeFrom = 1 + bounds % 7;
  r.RangeTo = r.RangeFrom + bounds / 7;
  r.ReplaceFrom = 1 + bounds % 5;
  r.ReplaceTo = r.ReplaceFrom + bounds / 5;
  for (int k = 1; k <= 5; ++k) {
    r.ReplacedNumber[static_cast<std::size_t>(k)] = (bounds * k) % 56;
    r.ReplacingNumber[static_cast<std::size_t>(k)] = (bounds + 7 * k) % 56;
  }
  double seed = 0.25;
  r.random = [seed]() mutable {
    seed = seed * 3.7 * (1 - seed);  // deterministic, in (0, 1)
    return seed;
  };
  SetOperationRun run(Home(), r);
  const std::atomic<bool> stop{false};
  SetOperationCounters counters;
  bool done = false;
  if (run.Open() == SetOperationOutcome::Completed) {
    const SetOperationResult result = run.Run(stop, counters);
    done = result.outcome == SetOperationOutcome::Completed;
    if (done) {
      CheckFolder(before, "terzo", true);
      CheckWritten("terzo", result.ResultColumnCount);
      return;
    }
  }
  CheckFolder(before, "terzo", done);
}

void Card(const std::string& bytes, bool crossword) {
  ClearHome();
  std::filesystem::create_directories(Home() / "andor");
  ProgramState s;
  s.home = Home();
  const auto card = CardOfEntry(crossword ? "prova.sck" : "prova.sse");
  FUZZ_CHECK(card.has_value());
  Put(s.Path(card->CardPath), bytes);
  std::string damage;
  const std::vector<ParticipantRow> once = LoadCard(s, *card, nullptr, &damage);
  FUZZ_CHECK(Get(s.Path(card->CardPath)) == bytes);
  FUZZ_CHECK(damage.empty() || once.empty());
  for (const ParticipantRow& row : once) FUZZ_CHECK(!row.FullName.empty());
  FUZZ_CHECK(SaveCard(s, *card, once) == WriteResult::Ok);
  const std::string written = Get(s.Path(card->CardPath));
  FUZZ_CHECK(written == CardBytes(once));
  FUZZ_CHECK(CardBytes(LoadCard(s, *card, nullptr, &damage)) == written);
  FUZZ_CHECK(damage.empty());
  FUZZ_CHECK(ParticipantCardOf(s, "prova") ==
             (crossword ? ParticipantCard::Missing
                        : (written.empty() ? ParticipantCard::Empty : ParticipantCard::Filled)));
}

// A card's name comes from a file listing: it stays a plain name inside kvt
// or andor.
void CardName(const std::string& bytes) {
  const auto card = CardOfEntry(bytes);
  if (!card) return;
  FUZZ_CHECK(card->CardName.find_first_of("/\\") == std::string::npos);
  FUZZ_CHECK(card->CardName != "." && card->CardName != "..");
  FUZZ_CHECK(card->CardPath == "kvt\\" + card->CardName + ".par" ||
             card->CardPath == "andor\\" + card->CardName + ".par");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3 || size > 40000) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 3, size - 3);
  switch (data[0] % 5) {
    case 0: Merge(bytes, data[1]); break;
    case 1: SetOperation(bytes, data[1], data[2]); break;
    case 2: Card(bytes, false); break;
    case 3: Card(bytes, true); break;
    default: CardName(bytes); break;
  }
  return 0;
}
