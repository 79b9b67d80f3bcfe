// The on-screen model of a betting slip in the two calibration windows: one
// rectangle on every place the printer can mark (the cells of each play's
// grid of six rows by ten and the fifteen extra boxes), moved by the
// window's calibration values in slip page units. One model serves both
// slips; the five-play slip adds its plays and their distances.
#pragma once

#include <array>
#include <cstdint>

#include "printing/slip_positions.h"

namespace kvt {

class MarkMatrix;
struct SettingsState;

// The window values the model reads (slip page units).
struct SlipModelValues {
  long long PrintOriginX = 0;
  long long PrintOriginY = 0;
  long long RowDistance = 0;
  long long ColumnDistance = 0;
  long long MarkerWidth = 0;
  long long MarkerHeight = 0;
  int PrinterDiscrepancy = 0;
  // Five-play only: the scroll bars Scro11(1..10); 0 and 11 unused.
  std::array<int, 12> PlayOffsets{};
};

// One rectangle: edges kept in single precision, as the picture holds them.
struct ModelRect {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
  bool visible = false;
  std::uint32_t colour = 0;
};

class SlipModel {
 public:
  explicit SlipModel(bool fivePlay);

  bool FivePlay() const { return fivePlay_; }
  int Plays() const { return fivePlay_ ? 5 : 1; }
  // Cell 1..60 of play 1..Plays(); box 1..15.
  const ModelRect& Cell(int play, int cell) const { return cells_[Index(play)][Index(cell)]; }
  const ModelRect& Box(int box) const { return boxes_[Index(box)]; }
  // Whether the slip has a place for the box (the others stay at 0, 0, hidden).
  bool BoxLaidOut(int box) const;

  // Left edges from PrintOriginX, ColumnDistance and the across distances;
  // then the slant when PrinterDiscrepancy is not 0.
  void LayoutSlipColumns(const SlipModelValues& v);
  // Top edges from PrintOriginY, RowDistance and the down distances.
  void LayoutSlipRows(const SlipModelValues& v);
  void SizeMarkers(const SlipModelValues& v);
  // Fill colour by the ink slider: 1 black, 2 grey, 3 light grey; another
  // value changes nothing.
  void ShadeMarkers(int inkLevel);
  // "Tutti" (false) / "Metta" (true) on the picture: the single-play choice
  // and the five-play one, each with its own pattern.
  void ShowSampleMarks(bool metta);

  // The saved positions from the model (SlipCell*/SlipBox* or Slip5*).
  void StoreCellPositions(SettingsState& s) const;

 private:
  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
  void ApplyPrinterDiscrepancy(int discrepancy);
  ModelRect& CellAt(int play, int cell) { return cells_[Index(play)][Index(cell)]; }

  bool fivePlay_;
  std::array<std::array<ModelRect, 61>, 6> cells_{};  // [play 1..5][cell 1..60]
  std::array<ModelRect, 16> boxes_{};                 // [box 1..15]
};

// The marks of a calibration test print: "Tutti" or "Metta" (see the
// windows), extra boxes in row 0, play p in row p.
MarkMatrix TestMarks(bool fivePlay, bool metta);

}  // namespace kvt
