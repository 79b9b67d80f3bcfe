// Where the marks of the two betting slips land: the calibrated cell and box
// positions of the single-play and five-play slips (slip page units, the top-
// left corner of each mark), copied from the on-screen slip model and kept in
// zemo\stampaver.txt and zemo\stampaver2.txt, one number a line. The start-up
// reads both files back (TaratStampa).
#pragma once

#include <array>
#include <string>

#include "core/safe_file.h"

namespace kvt {

struct ProgramState;
struct SettingsState;

// The ten play distances of the five-play window, kept at the head of its file.
using PlayDistances = std::array<long long, 10>;  // entries 0..9 are distances 1..10

// The two files, whole: 150 and 650 lines in the line writer's number form.
std::string SinglePlayPositionsBytes(const SettingsState& s);
std::string FivePlayPositionsBytes(const SettingsState& s, const PlayDistances& distances);

// Writes a file whole (replacing the old one only once the new one is on
// disk). A failure is told to the user; the positions stay in memory.
[[nodiscard]] bool SaveSinglePlayPositions(ProgramState& state);
[[nodiscard]] bool SaveFivePlayPositions(ProgramState& state, const PlayDistances& distances);

// The five-play window's reading: the first ten values of zemo\stampaver2.txt;
// a value that cannot be read leaves its entry as it was.
void ReadPlayDistances(const ProgramState& state, PlayDistances& distances);

// A mark of the on-screen slip model: its left and top edges, in slip units.
struct ModelMark {
  double left = 0;
  double top = 0;
};
// The model of a slip: cells 1..60 of each play and boxes 1..15 (index 0 unused).
struct SinglePlayModel {
  std::array<ModelMark, 61> cells{};
  std::array<ModelMark, 16> boxes{};
};
struct FivePlayModel {
  std::array<std::array<ModelMark, 61>, 6> cells{};  // [play 1..5][cell 1..60]
  std::array<ModelMark, 16> boxes{};
};

// A model edge as a stored position: the nearest whole number (a half to the
// even neighbour), held within the 16-bit range of the stored positions.
std::int16_t StoredPosition(double edge);

// Copies the model into the saved positions. Single-play: X = left, Y = top
// − 150, for cells and boxes. Five-play: cells X = left, Y = top; boxes
// X = left, Y = top − 200. Cell 0 of the five-play plays is left as it is.
void StoreCellPositions(SettingsState& s, const SinglePlayModel& model);
void StoreCellPositions(SettingsState& s, const FivePlayModel& model);

}  // namespace kvt
