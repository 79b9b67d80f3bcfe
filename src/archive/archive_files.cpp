/*
 * Counts the draws of the working archive and carries the archive choice between its settings file
 * and the program state, where a choice read is always left as 1 or 2.
 */
#include "archive/archive_files.h"

#include "core/numeric.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/settings_files.h"
#include "core/text_file.h"

namespace kvt {

void CountWorkingDraws(ProgramState& s) {
  s.archive.ArchiveDrawCount = static_cast<std::int32_t>(CountFileLines(s.Path(kWorkingArchive)));
}

void ReadArchiveChoice(ProgramState& s) {
  if (auto file = ReadSettingsFile(s, kArchiveChoiceFile)) {
    TextReader r(std::move(file->bytes));
    double v = 0;
    // The bounds are those of a 16-bit value after rounding half to even: -32768.5 still rounds to
    // -32768, while 32767.5 would round to 32768 and overflow the cast.
    bool ok = !file->overlong && r.ReadNumber(v) && v >= -32768.5 && v < 32767.5;
    if (ok) s.archive.ArchiveChoice = static_cast<std::int16_t>(RoundHalfEven(v));
    if (!ok || (s.archive.ArchiveChoice != 1 && s.archive.ArchiveChoice != 2))
      NoteDamagedFile(s, kArchiveChoiceFile, "scelta dell'archivio non valida: si usa l'archivio delle 20:30");
  }
  if (s.archive.ArchiveChoice != 1 && s.archive.ArchiveChoice != 2) s.archive.ArchiveChoice = 2;
}

bool SaveArchiveChoice(ProgramState& s) {
  TextWriter w;
  w.Number(s.archive.ArchiveChoice).EndLine();
  return WriteFileReplacing(s.Path(kArchiveChoiceFile), w.Bytes()) == WriteResult::Ok;
}

}  // namespace kvt
