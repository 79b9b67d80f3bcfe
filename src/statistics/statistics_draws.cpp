#include "statistics/statistics_draws.h"

#include <deque>
#include <system_error>

#include "archive/line_source.h"
#include "core/text_file.h"

namespace kvt {

namespace {

bool ReadLine(std::string_view line, bool acceptShifted, StatDraw& out) {
  Draw d = ParseDrawLine(line);
  std::size_t dateAt = 18;
  if (!HasDrawNumbers(d) && acceptShifted && line.size() > 3) {
    const Draw shifted = ParseDrawLine(line.substr(3));
    if (d.numbers[0] == 0 && HasDrawNumbers(shifted)) {
      d = shifted;
      dateAt = 21;
    }
  }
  if (!HasDrawNumbers(d)) return false;
  out.numbers = d.numbers;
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
  std::deque<StatDraw> kept;
  std::string_view line;
  while ((o.maxLines < 0 || r.linesInFile < o.maxLines) && in.Next(line)) {
    ++r.linesInFile;
    StatDraw d;
    if (!ReadLine(line, o.acceptShifted, d)) {
      r.error = "Riga " + std::to_string(r.linesInFile) + " dell'archivio " + shownName +
                " non valida:\n\"" + Cp1252ToUtf8(line.substr(0, 40)) + "\"";
      return r;
    }
    kept.push_back(std::move(d));
    if (o.keepLast >= 0 && static_cast<std::int64_t>(kept.size()) > o.keepLast) kept.pop_front();
  }
  if (in.Failed()) {
    r.error = "Errore di lettura dell'archivio: " + shownName;
    return r;
  }
  r.draws.assign(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
  return r;
}

}  // namespace kvt
