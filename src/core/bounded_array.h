// Arrays with explicit bounds (a To b), indexed as the program's tables are
// written: numbers 1 to 55, positions 1 to 5, condition ids 0 to 200.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace kvt {

template <class T, int Lo, int Hi>
struct Bounded {
  static_assert(Hi >= Lo);
  static constexpr int kLo = Lo;
  static constexpr int kHi = Hi;
  static constexpr std::size_t kSize = static_cast<std::size_t>(Hi - Lo + 1);
  std::array<T, kSize> v{};

  static constexpr bool InRange(int i) { return i >= Lo && i <= Hi; }
  T& operator[](int i) {
    assert(InRange(i));
    return v[static_cast<std::size_t>(i - Lo)];
  }
  const T& operator[](int i) const {
    assert(InRange(i));
    return v[static_cast<std::size_t>(i - Lo)];
  }
  void Fill(const T& value) { v.fill(value); }
  T* begin() { return v.data(); }
  T* end() { return v.data() + kSize; }
  const T* begin() const { return v.data(); }
  const T* end() const { return v.data() + kSize; }
  friend bool operator==(const Bounded&, const Bounded&) = default;
};

template <class T, int Lo1, int Hi1, int Lo2, int Hi2>
struct Bounded2 {
  static_assert(Hi1 >= Lo1 && Hi2 >= Lo2);
  static constexpr int kLo1 = Lo1, kHi1 = Hi1, kLo2 = Lo2, kHi2 = Hi2;
  static constexpr std::size_t kCols = static_cast<std::size_t>(Hi2 - Lo2 + 1);
  static constexpr std::size_t kSize = static_cast<std::size_t>(Hi1 - Lo1 + 1) * kCols;
  std::array<T, kSize> v{};

  static constexpr bool InRange(int i, int j) { return i >= Lo1 && i <= Hi1 && j >= Lo2 && j <= Hi2; }
  T& operator()(int i, int j) {
    assert(InRange(i, j));
    return v[static_cast<std::size_t>(i - Lo1) * kCols + static_cast<std::size_t>(j - Lo2)];
  }
  const T& operator()(int i, int j) const {
    assert(InRange(i, j));
    return v[static_cast<std::size_t>(i - Lo1) * kCols + static_cast<std::size_t>(j - Lo2)];
  }
  void Fill(const T& value) { v.fill(value); }
  friend bool operator==(const Bounded2&, const Bounded2&) = default;
};

template <class T, int Lo1, int Hi1, int Lo2, int Hi2, int Lo3, int Hi3>
struct Bounded3 {
  static_assert(Hi1 >= Lo1 && Hi2 >= Lo2 && Hi3 >= Lo3);
  static constexpr int kLo1 = Lo1, kHi1 = Hi1, kLo2 = Lo2, kHi2 = Hi2, kLo3 = Lo3, kHi3 = Hi3;
  static constexpr std::size_t kDim3 = static_cast<std::size_t>(Hi3 - Lo3 + 1);
  static constexpr std::size_t kDim2 = static_cast<std::size_t>(Hi2 - Lo2 + 1);
  static constexpr std::size_t kSize = static_cast<std::size_t>(Hi1 - Lo1 + 1) * kDim2 * kDim3;
  std::array<T, kSize> v{};

  static constexpr bool InRange(int i, int j, int k) {
    return i >= Lo1 && i <= Hi1 && j >= Lo2 && j <= Hi2 && k >= Lo3 && k <= Hi3;
  }
  static constexpr std::size_t Index(int i, int j, int k) {
    return (static_cast<std::size_t>(i - Lo1) * kDim2 + static_cast<std::size_t>(j - Lo2)) * kDim3 +
           static_cast<std::size_t>(k - Lo3);
  }
  T& operator()(int i, int j, int k) {
    assert(InRange(i, j, k));
    return v[Index(i, j, k)];
  }
  const T& operator()(int i, int j, int k) const {
    assert(InRange(i, j, k));
    return v[Index(i, j, k)];
  }
  void Fill(const T& value) { v.fill(value); }
  friend bool operator==(const Bounded3&, const Bounded3&) = default;
};

}  // namespace kvt
