// The program's one generator of uniform random values for the windows.
// Restarted from a fixed seed it gives the same sequence at every start.
#pragma once

#include <cstdint>
#include <random>

namespace kvt {

class ProgramRandom {
 public:
  static constexpr std::uint32_t kFixedSeed = 20061;

  ProgramRandom() { SeedFromClock(); }
  void Seed(std::uint32_t seed) { gen_.seed(seed); }
  void SeedFixed() { Seed(kFixedSeed); }
  void SeedFromClock();
  // A value in [0, 1).
  double Uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }
  // A whole number from lo to hi, both included.
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }

 private:
  std::mt19937 gen_;
};

}  // namespace kvt
