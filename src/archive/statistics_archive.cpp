#include "archive/statistics_archive.h"

#include <system_error>

#include "archive/draw_line.h"
#include "archive/line_source.h"
#include "core/shell_hooks.h"
#include "core/text_file.h"

namespace kvt {

namespace {

std::string LineWords(std::string_view shownName, long long lineNumber, std::string_view line) {
  return "La riga " + std::to_string(lineNumber) + " dell'archivio " + std::string(shownName) +
         " non contiene un'estrazione valida: \"" + Cp1252ToUtf8(line.substr(0, kDrawLineLength)) + "\".";
}

}  // namespace

StatisticsArchiveRead ReadStatisticsArchive(const std::filesystem::path& path, std::string_view shownName,
                                            std::int64_t maxLines) {
  StatisticsArchiveRead r;
  const std::string name(shownName);
  if (maxLines == 0) return r;  // nothing asked for: the file is not looked at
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
  std::string firstLine;
  std::string_view line;
  while ((maxLines < 0 || static_cast<std::int64_t>(r.lines.size()) < maxLines) && in.Next(line)) {
    StatisticsArchiveLine l;
    l.line.assign(line);
    const Draw d = ParseDrawLine(line);
    if (HasDrawNumbers(d)) {
      for (std::size_t k = 0; k < 5; ++k) l.numbers[k] = static_cast<std::uint8_t>(d.numbers[k]);
    } else {
      l.damaged = true;
      if (r.damagedLines++ == 0) {
        r.firstDamagedLine = static_cast<long long>(r.lines.size()) + 1;
        firstLine.assign(line);
      }
    }
    r.lines.push_back(std::move(l));
  }
  if (in.Failed()) {
    r.readable = false;
    r.lines.clear();
    r.damagedLines = r.firstDamagedLine = 0;
    r.notice = "Errore di lettura dell'archivio delle estrazioni " + name + ": le statistiche restano vuote.";
    return r;
  }
  if (r.damagedLines == 1)
    r.notice = DamagedArchiveLineNotice(name, r.firstDamagedLine, firstLine, DamagedLineEffect::CountedWithoutNumbers);
  if (r.damagedLines > 1)
    r.notice = LineWords(name, r.firstDamagedLine, firstLine) + " Le righe non valide sono " +
               std::to_string(r.damagedLines) + ". Le statistiche le contano come estrazioni senza numeri.";
  return r;
}

std::string DamagedArchiveLineNotice(std::string_view shownName, long long lineNumber, std::string_view line,
                                     DamagedLineEffect effect) {
  return LineWords(shownName, lineNumber, line) +
         (effect == DamagedLineEffect::CountedWithoutNumbers
              ? " Le statistiche la contano come un'estrazione senza numeri."
              : " Le statistiche si fermano a questa riga.");
}

void TellStatisticsArchiveNotice(ShellHooks& hooks, const std::string& notice, std::string& told) {
  if (notice.empty() || notice == told) return;
  told = notice;
  constexpr int kExclamationOk = 48;
  hooks.ShowPlatformMessage(kExclamationOk, kStatisticsArchiveTitle, notice);
}

}  // namespace kvt
