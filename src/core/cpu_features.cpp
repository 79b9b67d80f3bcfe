#include "core/cpu_features.h"

#include <cstdlib>

namespace kvt {

bool ProcessorHasAvx2() {
  static const bool has = [] {
    if (std::getenv("KVT_NO_AVX2") != nullptr) return false;
#if KVT_HAS_AVX2_BUILD
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
#else
    return false;
#endif
  }();
  return has;
}

}  // namespace kvt
