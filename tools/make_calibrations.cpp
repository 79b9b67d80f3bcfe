// Writes the calibrations a new installation starts from into a zemo folder
// (data/zemo of the sources by default). Run by hand after a change of the
// built-in calibration values; a core test checks that data/zemo holds
// exactly what this writes.
//
//   kvt_make_calibrations [PROGRAM_FOLDER]   (default: data of the sources)
#include <cstdio>
#include <filesystem>

#include "core/program_folder.h"
#include "core/program_state.h"
#include "printing/default_calibrations.h"

int main(int argc, char** argv) {
  kvt::ProgramState state;
  state.home = argc > 1 ? std::filesystem::path(argv[1]) : kvt::DefaultsFolder();
  std::error_code ec;
  std::filesystem::create_directories(state.home / "zemo", ec);
  const int failed = kvt::WriteDefaultCalibrations(state);
  if (failed > 0) std::fprintf(stderr, "%d files not written\n", failed);
  return failed > 0 ? 1 : 0;
}
