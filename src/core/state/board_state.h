// What the prediction board shares with the rest of the program beyond the
// system itself: the music panel's file and mixer result, and the sort
// directions of the number-frequency panel.
#pragma once

#include <cstdint>
#include <string>

#include "core/bounded_array.h"

namespace kvt {

struct BoardState {
  std::string MusicFileName;   // "midi\<name>.mid"
  std::int32_t MixerResult = 0;  // not 0: the mixer could not be opened
  // Per column 0..6 of "Frequenza Numeri:": 0 sorts descending next, 1 ascending.
  Bounded<std::int32_t, 0, 6> FrequencySortState;
};

}  // namespace kvt
