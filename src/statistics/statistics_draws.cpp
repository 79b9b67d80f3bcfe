/*
 * Reads draws from an archive file, line by line, into memory. ReadStatisticsDraws checks the file
 * first, passes each line to ReadLine and collects the results in a queue that can drop its oldest
 * entry. The queue is moved to the result only at the end, so every early return carries an error
 * and no draws.
 */
#include "statistics/statistics_draws.h"

#include <deque>
#include <system_error>

#include "archive/line_source.h"
#include "archive/statistics_archive.h"
#include "core/text_file.h"
#include "core/user_files.h"

namespace kvt {

namespace {

bool ReadLine(std::string_view line, bool acceptShifted, StatDraw& out) {
  std::array<std::uint8_t, 5> numbers{};
  std::size_t dateAt = 18;
  if (!DrawNumbersOfLine(line, numbers)) {
    // Shifted only where the first field holds no number at all.
    if (!acceptShifted || line.size() <= 3 || ParseDrawLine(line).numbers[0] != 0 ||
        !DrawNumbersOfLine(line.substr(3), numbers))
      return false;
    dateAt = 21;
  }
  for (std::size_t k = 0; k < 5; ++k) out.numbers[k] = numbers[k];
  // Offset 18 is character 19; behind a three-character prefix it becomes 21. The size test is
  // needed because substr throws when it starts past the end; a short line gives an empty date.
  out.date = line.size() > dateAt ? std::string(line.substr(dateAt, 10)) : std::string();
  return true;
}

}  // namespace

StatDrawRead ReadStatisticsDraws(const std::filesystem::path& path, const std::string& shownName,
                                 const StatDrawReadOptions& o) {
  StatDrawRead r;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    r.error = "Archivio non trovato: " + shownName;
    return r;
  }
  LineSource in(path);
  if (!in.IsOpen()) {
    r.error = "Impossibile leggere l'archivio: " + shownName;
    return r;
  }
  if (FileIsTwoByteText(path)) {
    r.error = "L'archivio " + shownName + " " + kTwoByteText + ": non si legge come archivio.";
    return r;
  }
  std::deque<StatDraw> kept;
  std::string_view line;
  std::int64_t leftOut = 0, firstLeftOut = 0;
  std::string firstLeftOutText;
  while ((o.maxLines < 0 || r.linesInFile < o.maxLines) && in.Next(line)) {
    // Counted before the line is parsed, so the number is 1-based and includes damaged lines:
    // maxLines limits lines, not draws.
    ++r.linesInFile;
    StatDraw d;
    if (!ReadLine(line, o.acceptShifted, d)) {
      if (o.leaveOutDamaged) {
        if (leftOut++ == 0) {
          firstLeftOut = r.linesInFile;
          firstLeftOutText.assign(line);
        }
        continue;
      }
      r.error = "Riga " + std::to_string(r.linesInFile) + " dell'archivio " + shownName +
                " non valida:\n\"" + Cp1252ToUtf8(line.substr(0, 40)) + "\"";
      return r;
    }
    kept.push_back(std::move(d));
    if (o.keepLast >= 0 && static_cast<std::int64_t>(kept.size()) > o.keepLast) kept.pop_front();
  }
  // A loop cut short by a read error must not pass for a complete file.
  if (in.Failed()) {
    r.error = "Errore di lettura dell'archivio: " + shownName;
    return r;
  }
  r.draws.assign(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
  if (leftOut > 0)
    r.notice = DamagedArchiveLineNotice(shownName, firstLeftOut, firstLeftOutText, DamagedLineEffect::LeftOut, leftOut);
  return r;
}

}  // namespace kvt
