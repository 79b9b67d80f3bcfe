/*
 * Turns the lines of a draw archive into records for statistics and words the Italian notices
 * about lines that hold no draw. ReadStatisticsArchive keeps one record for each line it reads,
 * damaged or not, so a record's index plus 1 is its line number. DrawLinesFrom works on that
 * result and returns pointers into it for the usable records. Both take their wording from
 * DamagedArchiveLineNotice, and TellStatisticsArchiveNotice keeps the same words from being shown
 * twice in a row.
 */
#include "archive/statistics_archive.h"

#include <system_error>

#include "archive/draw_line.h"
#include "archive/line_source.h"
#include "core/shell_hooks.h"
#include "core/text_file.h"
#include "core/user_files.h"

namespace kvt {

namespace {

std::string LineWords(std::string_view shownName, long long lineNumber, std::string_view line) {
  // Quoted, a line of a two-byte text would show as garbage.
  if (IsTwoByteText(line)) return "L'archivio " + std::string(shownName) + " " + kTwoByteText + ".";
  // The cut comes before the conversion, so an overlong line cannot swell the message; substr(0,
  // n) also takes a shorter or empty line.
  return "La riga " + std::to_string(lineNumber) + " dell'archivio " + std::string(shownName) +
         " non contiene un'estrazione valida: \"" + Cp1252ToUtf8(line.substr(0, kDrawLineLength)) + "\".";
}

}  // namespace

bool DrawNumbersOfLine(std::string_view line, std::array<std::uint8_t, 5>& numbers) {
  // Cleared first, so a false return leaves zeros whatever the caller passed in.
  numbers = {};
  const Draw d = ParseDrawLine(line);
  if (!HasDrawNumbers(d)) return false;
  for (std::size_t k = 0; k < 5; ++k) numbers[k] = static_cast<std::uint8_t>(d.numbers[k]);
  return true;
}

StatisticsArchiveRead ReadStatisticsArchive(const std::filesystem::path& path, std::string_view shownName,
                                            std::int64_t maxLines) {
  StatisticsArchiveRead r;
  const std::string name(shownName);
  // The result still counts as readable and Whole(), even for a path that does not exist.
  if (maxLines == 0) return r;  // nothing asked for: the file is not looked at
  // With an error_code exists() does not throw; a query that fails gives false and is told as a
  // missing file.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    r.readable = false;
    r.notice = "L'archivio delle estrazioni " + name + " non esiste: le statistiche restano vuote.";
    return r;
  }
  LineSource in(path);
  if (!in.IsOpen()) {
    r.readable = false;
    r.notice = "Impossibile leggere l'archivio delle estrazioni " + name + ": le statistiche restano vuote.";
    return r;
  }
  if (FileIsTwoByteText(path)) {
    r.readable = false;
    r.notice = "L'archivio delle estrazioni " + name + " " + kTwoByteText + ": le statistiche restano vuote.";
    return r;
  }
  std::string firstLine;
  std::string_view line;
  // The limit is tested before Next, so no line past it is taken from the file. A negative
  // maxLines sets no limit.
  while ((maxLines < 0 || static_cast<std::int64_t>(r.lines.size()) < maxLines) && in.Next(line)) {
    StatisticsArchiveLine l;
    l.line.assign(line);
    if (!DrawNumbersOfLine(line, l.numbers)) {
      l.damaged = true;
      if (r.damagedLines++ == 0) {
        r.firstDamagedLine = static_cast<long long>(r.lines.size()) + 1;
        firstLine.assign(line);
      }
    }
    r.lines.push_back(std::move(l));
  }
  // Lines read before the error are dropped, so that part of an archive is never counted as the
  // whole.
  if (in.Failed()) {
    r.readable = false;
    r.lines.clear();
    r.damagedLines = r.firstDamagedLine = 0;
    r.notice = "Errore di lettura dell'archivio delle estrazioni " + name + ": le statistiche restano vuote.";
    return r;
  }
  if (r.damagedLines > 0)
    r.notice = DamagedArchiveLineNotice(name, r.firstDamagedLine, firstLine, DamagedLineEffect::CountedWithoutNumbers,
                                        r.damagedLines);
  return r;
}

// The pointers lead into read.lines: they hold only while `read` lives and its vector is not
// changed.
std::vector<const StatisticsArchiveLine*> DrawLinesFrom(const StatisticsArchiveRead& read, std::size_t first,
                                                        std::string_view shownName, std::string& notice) {
  notice.clear();
  std::vector<const StatisticsArchiveLine*> out;
  // This also guards the unsigned subtraction below, which would wrap round for a `first` past the
  // end.
  if (first >= read.lines.size()) return out;
  out.reserve(read.lines.size() - first);
  std::size_t firstLeftOut = 0;
  long long leftOut = 0;
  for (std::size_t i = first; i < read.lines.size(); ++i) {
    if (!read.lines[i].damaged) {
      out.push_back(&read.lines[i]);
    } else if (leftOut++ == 0) {
      firstLeftOut = i;
    }
  }
  if (leftOut > 0)
    notice = DamagedArchiveLineNotice(shownName, static_cast<long long>(firstLeftOut) + 1,
                                      read.lines[firstLeftOut].line, DamagedLineEffect::LeftOut, leftOut);
  return out;
}

std::string DamagedArchiveLineNotice(std::string_view shownName, long long lineNumber, std::string_view line,
                                     DamagedLineEffect effect, long long count) {
  std::string words = LineWords(shownName, lineNumber, line);
  if (count > 1) words += " Le righe non valide sono " + std::to_string(count) + ".";
  switch (effect) {
    case DamagedLineEffect::CountedWithoutNumbers:
      return words + (count > 1 ? " Le statistiche le contano come estrazioni senza numeri."
                                : " Le statistiche la contano come un'estrazione senza numeri.");
    case DamagedLineEffect::LeftOut:
      return words + (count > 1 ? " Le statistiche le lasciano fuori e usano le altre estrazioni."
                                : " Le statistiche la lasciano fuori e usano le altre estrazioni.");
    case DamagedLineEffect::NotShownAsDraw:
      return words + (count > 1 ? " Le righe sono mostrate come \"" + std::string(kNoDrawRowText) +
                                      "\": non si possono selezionare né salvare in un archivio personale."
                                : " La riga è mostrata come \"" + std::string(kNoDrawRowText) +
                                      "\": non si può selezionare né salvare in un archivio personale.");
    case DamagedLineEffect::WordsOnly: return words;
    // Falls out to the closing return, which so serves this effect alone.
    case DamagedLineEffect::EndsTheStatistics: break;
  }
  return words + " Le statistiche si fermano a questa riga.";
}

void TellStatisticsArchiveNotice(ShellHooks& hooks, const std::string& notice, std::string& told) {
  // An empty notice leaves `told` as it is: A, empty, A shows A once, while A, B, A shows three
  // messages.
  if (notice.empty() || notice == told) return;
  told = notice;
  constexpr int kExclamationOk = 48;
  hooks.ShowPlatformMessage(kExclamationOk, kStatisticsArchiveTitle, notice);
}

}  // namespace kvt
