// The development of a crossword: every run of five or more usable cells of
// the walked lines becomes one line system (integral, reduced or
// orthogonal), developed into the columns store one after the other, while
// the index file andor\nomecruc.s2k records where each line's columns end.
//
// The run works on a worker thread: it writes only the columns store, its
// stored count and the reduced lookup's state, reports through atomics and
// hands back the message boxes to show once it returned.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/shell_hooks.h"
#include "core/state/basic_types.h"
#include "core/state/columns_store.h"
#include "core/state/crossword_state.h"
#include "core/state/reduced_state.h"
#include "reduced/position_mapper.h"

namespace kvt {

inline constexpr const char* kCrosswordIndexRelPath = "andor\\nomecruc.s2k";
inline constexpr int kTypeTextWidth = 45;

// The type text of a guarantee code 0..6, padded to 45 characters; the
// text of code 0 for any other code.
std::string LineSystemTypeText(int code);

// The key a line system of `inPlay` plain and `fixed` fixed numbers asks
// the tables for under guarantee `k` (4, 3, 2): "R5N12F0G35" (reduced, the
// lookup completes it) or "O4N12F0G33V01" (orthogonal); the no-table key
// when the system has five numbers only or its fixed numbers reach k.
std::string LineSystemKey(bool orthogonal, int inPlay, int fixed, int k);

// The guarantee code of a system of `inPlay` + `fixed` numbers in family
// element `familyElement` (2 vertical, 1 horizontal, 3, 4 diagonals):
// Globale the element 5, Normale the family's, Avanzata the advanced table
// by length and fixed count (integral beyond it); -1 for another mode.
int LineSystemCode(const CrosswordState& crossword, int familyElement, int inPlay, int fixed);

// The description of one developed system in a line's index text.
std::string LineSystemDescription(int code, int cells, int fixedCells);

// What the window watches while the run goes on.
struct CrosswordRunProgress {
  std::atomic<int> systems{0};
  std::atomic<Long> stored{0};
  std::atomic<Long> removed{0};
  std::atomic<long> barTwips{-1};  // -1 while no integral bar is shown
};

enum class CrosswordRunEnd {
  Completed,
  Stopped,       // the user's stop
  MissingTable,  // no table, a tampered table or an incompatible one
  StoreFull,
  IndexUnwritable,
};

struct CrosswordRunResult {
  CrosswordRunEnd end = CrosswordRunEnd::Completed;
  int systems = 0;
  Long removed = 0;
  // 1 for every number that was a plain number of a run handed over.
  std::array<std::uint8_t, 56> played{};
  // ReductionFactor as the last reduced system set it; 0 when none did.
  Long reductionFactor = 0;
  std::string indexBytes;  // what was written to the index file
  // Boxes to show after the run: the program's message boxes, then (when
  // set) the platform box of a missing table.
  std::vector<MessageRequest> messages;
  std::string missingTableText;
  bool Stopped() const { return end != CrosswordRunEnd::Completed; }
};

struct CrosswordRunInput {
  const CrosswordState& crossword;
  std::filesystem::path home;       // the program folder (table files)
  std::filesystem::path indexPath;  // andor\nomecruc.s2k resolved
};

// The whole run: walks the families, develops every line system into
// `columns` (after the columns already stored) and writes the index file.
// `stop` is read at every unusable cell, at the end of each line and at the
// integral bar updates.
CrosswordRunResult RunCrosswordDevelopment(const CrosswordRunInput& input, ColumnsState& columns,
                                           ReducedState& reduced, const std::atomic<bool>& stop,
                                           CrosswordRunProgress& progress);

// The notice of too many columns for the store.
MessageRequest CrosswordMemoryMessage(long long total, Long capacity);

}  // namespace kvt
