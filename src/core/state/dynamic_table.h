// A byte table whose bounds are set at run time (the filter columns, the
// quadri): re-dimensioning drops the contents and zeroes every element.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kvt {

class DynamicByteTable {
 public:
  DynamicByteTable() = default;
  DynamicByteTable(int rowLo, int rowHi, int colLo, int colHi) { Redim(rowLo, rowHi, colLo, colHi); }

  // (rowLo To rowHi, colLo To colHi), every element 0.
  void Redim(int rowLo, int rowHi, int colLo, int colHi) {
    assert(rowHi >= rowLo && colHi >= colLo);
    rowLo_ = rowLo;
    rowHi_ = rowHi;
    colLo_ = colLo;
    colHi_ = colHi;
    cells_.assign(static_cast<std::size_t>(rowHi - rowLo + 1) * Cols(), 0);
  }
  // Frees the table: no element left (an erased dynamic array).
  void Free() {
    cells_.clear();
    cells_.shrink_to_fit();
    rowLo_ = colLo_ = 0;
    rowHi_ = colHi_ = -1;
  }
  bool IsAllocated() const { return !cells_.empty(); }
  int RowLo() const { return rowLo_; }
  int RowHi() const { return rowHi_; }
  int ColLo() const { return colLo_; }
  int ColHi() const { return colHi_; }
  bool InRange(int r, int c) const { return r >= rowLo_ && r <= rowHi_ && c >= colLo_ && c <= colHi_; }

  std::uint8_t& operator()(int r, int c) {
    assert(InRange(r, c));
    return cells_[Index(r, c)];
  }
  std::uint8_t operator()(int r, int c) const {
    assert(InRange(r, c));
    return cells_[Index(r, c)];
  }
  // Reads outside the bounds as 0 (for readers that walk a fixed range).
  std::uint8_t At(int r, int c) const { return InRange(r, c) ? cells_[Index(r, c)] : 0; }
  // The cells c0..c1 of row r that lie within the bounds (none when row r
  // does not), side by side.
  std::span<const std::uint8_t> RowCells(int r, int c0, int c1) const {
    if (r < rowLo_ || r > rowHi_) return {};
    c0 = c0 < colLo_ ? colLo_ : c0;
    c1 = c1 > colHi_ ? colHi_ : c1;
    if (c0 > c1) return {};
    return {cells_.data() + Index(r, c0), static_cast<std::size_t>(c1 - c0 + 1)};
  }
  friend bool operator==(const DynamicByteTable&, const DynamicByteTable&) = default;

 private:
  std::size_t Cols() const { return static_cast<std::size_t>(colHi_ - colLo_ + 1); }
  std::size_t Index(int r, int c) const {
    return static_cast<std::size_t>(r - rowLo_) * Cols() + static_cast<std::size_t>(c - colLo_);
  }
  int rowLo_ = 0, rowHi_ = -1, colLo_ = 0, colHi_ = -1;
  std::vector<std::uint8_t> cells_;
};

}  // namespace kvt
