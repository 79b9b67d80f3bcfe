// The draw archive as the rest of the program sees it: which archive is in
// use, the search settings of the working archive, and the figures of the
// working archive computed at start-up and after every change of it.
#pragma once

#include <cstdint>

#include "core/bounded_array.h"
#include "core/numeric.h"

namespace kvt {

// Which draws of the archive in use make the working archive.
struct SearchSettings {
  SearchSettings() {
    MonthOn.Fill(true);
    DayOn.Fill(true);
    WeekdayOn.Fill(true);
  }
  Bounded<bool, 1, 12> MonthOn;    // January 1 .. December 12
  Bounded<bool, 1, 31> DayOn;      // the draw's ordinal within its month
  Bounded<bool, 1, 7> WeekdayOn;   // Monday 1 .. Sunday 7
  bool AllDrawsChosen = false;     // "Tutti i concorsi in Archivio"
  bool SelectionChosen = false;    // "Selezione dei concorsi"
  std::int32_t FirstDraw = 0;      // "Da:", a line number of zemo\archivio.cna
  std::int32_t LastDraw = 0;       // "A:"
  friend bool operator==(const SearchSettings&, const SearchSettings&) = default;
};

// The last draws of the working archive that the start-up figures cover.
inline constexpr int kStatisticsWindow = 5000;

struct ArchiveState {
  std::int16_t ArchiveChoice = 0;     // 1 the 13:00 archive, 2 the 20:30 archive
  std::int32_t ArchiveDrawCount = 0;  // lines of the working archive

  SearchSettings Search;

  // Over the last kStatisticsWindow draws of the working archive (the window).
  // A system file brings back the CurrentDelays of its time when loaded.
  Bounded<std::int32_t, 0, 55> CurrentDelays;   // draws since the number came out
  Bounded<std::int32_t, 0, 5555> PairDelays;    // 100 * smaller + larger
  Bounded<std::int32_t, 1, 55> NumberDrawnCount;
  Bounded<Currency, 1, 55> NumberFrequency;     // two decimals
  Bounded<std::int32_t, 1, 55> NumberDelay;
  Bounded<std::int32_t, 1, 55> NumberMaxDelay;
  Bounded<Currency, 1, 55> NumberCycle;         // two decimals
  Bounded<Currency, 1, 55> NumberOutPercent;    // two decimals

  // Like CurrentDelays, over every draw of the working archive.
  Bounded<std::int32_t, 0, 55> RecomputedDelays;
};

}  // namespace kvt
