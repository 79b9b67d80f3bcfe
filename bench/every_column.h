// Every column of five numbers out of 55, in the order of the development.
#pragma once

#include <cstdint>

#include "conditions/engine/column_values.h"

namespace kvt::bench {

template <class Visit>
void ForEveryColumnOf55(Visit&& visit) {
  ColumnNumbers c{};
  for (int a = 1; a <= 51; ++a) {
    c[0] = static_cast<std::uint8_t>(a);
    for (int b = a + 1; b <= 52; ++b) {
      c[1] = static_cast<std::uint8_t>(b);
      for (int d = b + 1; d <= 53; ++d) {
        c[2] = static_cast<std::uint8_t>(d);
        for (int e = d + 1; e <= 54; ++e) {
          c[3] = static_cast<std::uint8_t>(e);
          for (int f = e + 1; f <= 55; ++f) {
            c[4] = static_cast<std::uint8_t>(f);
            visit(c);
          }
        }
      }
    }
  }
}

}  // namespace kvt::bench
