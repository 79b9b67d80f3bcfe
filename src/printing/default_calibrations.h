// The calibrations a new installation starts from: the single-play and
// five-play slips and a universal slip as the calibration windows save them
// after "Impostazioni Originali" and "OK". tools/make_calibrations writes them
// into data/zemo, from where the start-up copies them into a new program
// folder.
#pragma once

namespace kvt {

struct ProgramState;

// Writes into the zemo folder of `state`'s program folder the print options,
// the two slip calibrations with their cell positions, and the universal
// calibration kDefaultUniversalCalibration (ten numbers a line, 55 numbers on
// one panel). `state`'s slip settings are changed as the windows change them.
// Returns the number of files not written.
int WriteDefaultCalibrations(ProgramState& state);

}  // namespace kvt
