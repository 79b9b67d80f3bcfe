#include "archive/archive_files.h"

#include "core/numeric.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"

namespace kvt {

void CountWorkingDraws(ProgramState& s) {
  s.archive.ArchiveDrawCount = static_cast<std::int32_t>(CountFileLines(s.Path(kWorkingArchive)));
}

void ReadArchiveChoice(ProgramState& s) {
  TextReader r;
  if (r.Open(s.Path(kArchiveChoiceFile))) {
    double v = 0;
    if (r.ReadNumber(v) && v >= -32768.5 && v < 32767.5) {
      s.archive.ArchiveChoice = static_cast<std::int16_t>(RoundHalfEven(v));
    }
  }
  if (s.archive.ArchiveChoice != 1 && s.archive.ArchiveChoice != 2) s.archive.ArchiveChoice = 2;
}

bool SaveArchiveChoice(ProgramState& s) {
  TextWriter w;
  w.Number(s.archive.ArchiveChoice).EndLine();
  return WriteFileReplacing(s.Path(kArchiveChoiceFile), w.Bytes()) == WriteResult::Ok;
}

}  // namespace kvt
