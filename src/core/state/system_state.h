// The current system: prediction, names, development settings, the options of
// zemo\varie.csv, and the flags that say whether it was changed or developed.
#pragma once

#include <string>

#include "core/bounded_array.h"
#include "core/numeric.h"
#include "core/state/basic_types.h"

namespace kvt {

struct SystemState {
  // --- prediction ---
  Bounded<Long, 0, 55> Prediction;  // per number: 0 out, 1 in play, 2 fixed
  Long PredictionFixedCount = 0;
  Bounded<Integer, 0, 10> EuroNumberChoice;  // extra values 1..10, 1 = chosen

  // --- drawn column of the scrutiny (shared with the column viewer) ---
  // Per number 1..55: 1 drawn, 2 fixed (shown, never a hit), 0 otherwise.
  Bounded<Long, 0, 55> WinningMarks;
  Long WinningMarkZero = 0;
  Byte ScrutinyPointsCap = 0;  // upper bound of the random column's size

  // --- names ---
  std::string CurrentSystemName;  // base name of kvt\<name>.sse and .cna
  std::string SystemTitle;        // description; holds no comma
  std::string SystemOriginTag;    // "1x" after a ready-made reduced system
  std::string SystemCostText;     // formatted cost shown beside "Lire, Euro"

  // --- state of the system ---
  Long SystemModified = 0;      // 1 when changed since it was saved
  Integer DevelopmentDone = 0;  // -1 once the columns come from the current conditions
  // 0 ordinary; 1 the loaded columnar system is re-filtered by the next
  // development; 10 conditions-only load over loaded columns.
  Byte RecomputeRequest = 0;
  Long OpenPreviousVersion = 0;  // 5 while opening a previous-version system
  Long QuotaCount = 0;           // shares the cost is divided into
  // Progressive number of the last play of the contest (0 none); the
  // receipts take it from the receipt data.
  Long LastPlayNumber = 0;

  // --- development settings ---
  Long GuaranteeSetting = 0;   // above 20: 20 + a column difference
  Long ReductionFactor = 1;    // 1 integral, 2..5 reduced, 0 column difference
  Long OrthogonalChoice = 0;   // 0 ordinary, 1..9 orthogonal guarantee
  Single ReductionPercent = 100.0f;  // 100 = no percentage reduction
  Long ColumnDifference = 0;
  Long ColumnDifferenceOn = 0;

  // --- options kept in zemo\varie.csv ---
  Currency ColumnPrice;
  Long StatisticsSwitch = 0;       // 1 view on, 2 immediate recount on, 3 both
  Long SaveColumnsWithSystem = 1;  // "Salva le Colonne insieme al sistema:"
  Byte NotifyAtEnd = 0;
  Byte NotifySound = 0;            // 1 Notify.wav, 0 Ding.wav
  Long ContestNumber = 0;
  Byte ShuffleColumns = 0;
  Byte RecalcMode = 1;             // 0 only after varie.csv could not be read
  Byte ImmediateRecount = 0;       // 1 = every change re-develops at once
  Long DrawsToPlay = 1;

  // --- the print job, emptied by a new system ---
  std::string PrintJobName;
  Long PrintStop = 0;
};

}  // namespace kvt
