// Code built twice, for plain x86-64 and for processors with AVX2, the
// version chosen once at load. A function marked KVT_AVX2_TARGET is compiled
// for AVX2 (and the popcount instruction); its caller checks ProcessorHasAvx2()
// first. Both GCC and Clang build these: no function is multiversioned.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#define KVT_AVX2_TARGET __attribute__((target("avx2,popcnt")))
#define KVT_HAS_AVX2_BUILD 1
#else
#define KVT_AVX2_TARGET
#define KVT_HAS_AVX2_BUILD 0
#endif

#define KVT_ALWAYS_INLINE inline __attribute__((always_inline))

namespace kvt {

// Whether the processor runs the AVX2 builds; KVT_NO_AVX2 in the environment
// (tests, comparisons) keeps the plain ones.
bool ProcessorHasAvx2();

}  // namespace kvt
