/*
 * Reads, selects and writes personal archives, files of draw lines kept under zemo. A line that is
 * no draw still gets a row, flagged, so that rows and file lines keep the same positions.
 * MarkRowsByParityConditions turns the counts of those rows into marks by position, the form
 * SavePersonalArchive takes. Names are checked before the disk is touched, and saving and deleting
 * also refuse the program's own archives.
 */
#include "archive/personal_archives.h"

#include <cctype>
#include <filesystem>

#include "archive/draw_line.h"
#include "archive/line_source.h"
#include "archive/statistics_archive.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "core/user_names.h"

namespace fs = std::filesystem;

namespace kvt {

namespace {

std::string Sub(std::string_view s, std::size_t start, std::size_t len) {
  return start >= s.size() ? std::string() : std::string(s.substr(start, len));
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

fs::path FileOf(const ProgramState& s, const std::string& name) { return s.Path("zemo\\" + name + ".cna"); }

}  // namespace

PersonalArchiveRow ParsePersonalArchiveLine(std::string_view line) {
  PersonalArchiveRow r;
  // A row is a draw by the rule of the archive's readers that tell dates:
  // five numbers and a real date (the row shows its date, and a line cut
  // inside it is no draw).
  std::array<std::uint8_t, 5> numbers{};
  if (!DrawNumbersOfLine(line, numbers) || !DrawLineDateReads(line, ParseDrawLine(line))) {
    r.draw = false;
    r.colonna = kNoDrawRowText;
    return r;
  }
  // For "03-17-22-41-55    12-05-2021" anno becomes "05-2021" and cinque the day with three blanks
  // before it; PersonalArchiveLine trims and joins them back into the same date.
  r.anno = Sub(line, 21, 10);
  r.cinque = Sub(line, 15, 5);
  std::string rebuilt;
  // -1 means no number yet, so the first one counts no change. 03-17-22-41-55 adds 4 to disp, 1 to
  // pari and 2 to inte, for the changes 17 to 22 and 22 to 41.
  int previousParity = -1;
  for (std::size_t k = 0; k < 5; ++k) {
    const std::string f = Sub(line, 3 * k, 2);
    const long long v = RoundHalfEven(Val(f));
    if (v < 1 || v > 90) continue;
    const int parity = static_cast<int>(v % 2);
    if (parity) ++r.disp; else ++r.pari;
    if (previousParity >= 0 && parity != previousParity) ++r.inte;
    previousParity = parity;
    rebuilt += f + "-";
  }
  // Five pairs with their dashes make 15 characters; the cut drops the last dash.
  r.colonna = rebuilt.substr(0, 14);
  return r;
}

std::string PersonalArchiveLine(const PersonalArchiveRow& row) {
  return row.colonna + "    " + Trim(row.cinque) + "-" + Trim(row.anno);
}

std::string PersonalArchiveShownName(const std::string& name) { return "zemo\\" + name + ".cna"; }

// Fills a local list and hands it over at the end, so a false return leaves rows as it was. A read
// error midway still returns true with the rows read so far, and only notice tells of it.
bool LoadPersonalArchiveRows(const ProgramState& s, const std::string& name, std::vector<PersonalArchiveRow>& rows,
                             std::string* notice) {
  if (notice) notice->clear();
  if (!IsValidUserFileName(name)) return false;
  LineSource in(FileOf(s, name));
  if (!in.IsOpen()) return false;
  std::vector<PersonalArchiveRow> out;
  std::string_view line;
  std::string firstNoDraw;
  long long noDraw = 0, firstNoDrawLine = 0;
  while (static_cast<std::int64_t>(out.size()) < kPersonalArchiveMaxRows && in.Next(line)) {
    out.push_back(ParsePersonalArchiveLine(line));
    // Every such line is counted but only the first is kept, as a copy, because the view is valid
    // only until the next call of Next.
    if (!out.back().draw && noDraw++ == 0) {
      firstNoDrawLine = static_cast<long long>(out.size());
      firstNoDraw.assign(line);
    }
  }
  if (notice) {
    const std::string shown = PersonalArchiveShownName(name);
    if (in.Failed())
      *notice = "Errore di lettura dell'archivio " + shown + ": sono mostrate solo le righe lette prima dell'errore.";
    else if (noDraw > 0 && FileIsTwoByteText(FileOf(s, name)))
      // Its lines quoted would show as garbage: the form says why none is a draw.
      *notice = "L'archivio " + shown + " " + kTwoByteText + ": le sue righe non sono estrazioni.";
    else if (noDraw > 0)
      *notice = DamagedArchiveLineNotice(shown, firstNoDrawLine, firstNoDraw, DamagedLineEffect::NotShownAsDraw, noDraw);
  }
  rows = std::move(out);
  return true;
}

// An empty answer covers three cases: no bad line among those read, a name that is not valid, or a
// file that cannot be opened. The line limit is the one loading uses.
std::string PersonalArchiveDamage(const ProgramState& s, const std::string& name, bool* twoByte) {
  if (twoByte) *twoByte = false;
  const std::string shown = PersonalArchiveShownName(name);
  if (!IsValidUserFileName(name)) return {};
  if (FileIsTwoByteText(FileOf(s, name))) {
    if (twoByte) *twoByte = true;
    return "L'archivio " + shown + " " + kTwoByteText + ": non si legge come archivio.";
  }
  LineSource in(FileOf(s, name));
  if (!in.IsOpen()) return {};
  std::string_view line;
  std::string firstNoDraw;
  long long lines = 0, noDraw = 0, firstNoDrawLine = 0;
  while (lines < kPersonalArchiveMaxRows && in.Next(line)) {
    ++lines;
    if (!ParsePersonalArchiveLine(line).draw && noDraw++ == 0) {
      firstNoDrawLine = lines;
      firstNoDraw.assign(line);
    }
  }
  if (in.Failed()) return "Errore di lettura dell'archivio " + shown + ".";
  if (noDraw == 0) return {};
  return DamagedArchiveLineNotice(shown, firstNoDrawLine, firstNoDraw, DamagedLineEffect::WordsOnly, noDraw);
}

// Blanks around the name and capitals make no difference, so " Arch1300 " is held too.
bool IsProtectedArchiveName(std::string_view name) {
  const std::string n = Lower(Trim(name));
  return n == "archivio" || n == "archivio2" || n == "arch1300" || n == "arch2030";
}

bool PersonalArchiveExists(const ProgramState& s, const std::string& name) {
  std::error_code ec;
  return IsValidUserFileName(name) && fs::exists(FileOf(s, name), ec);
}

bool SavePersonalArchive(const ProgramState& s, const std::string& name,
                         const std::vector<PersonalArchiveRow>& rows, const std::vector<bool>& marked) {
  if (!IsValidUserFileName(name) || IsProtectedArchiveName(name)) return false;
  std::string out;
  // A marks list shorter than rows leaves the rest unmarked. A row that is no draw is passed over
  // even when marked, since its colonna holds kNoDrawRowText and not numbers.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (i < marked.size() && marked[i] && rows[i].draw) out += PersonalArchiveLine(rows[i]) + "\r\n";
  return WriteFileReplacing(FileOf(s, name), out) == WriteResult::Ok;
}

bool DeletePersonalArchive(const ProgramState& s, const std::string& name) {
  if (!IsValidUserFileName(name) || IsProtectedArchiveName(name)) return false;
  return RemoveProgramFile(s.home, FileOf(s, name)) == ProgramFileStatus::Ok;
}

std::vector<bool> MarkRowsByParityConditions(const std::vector<PersonalArchiveRow>& rows,
                                             const ParityConditionTable& state) {
  std::vector<bool> marks(rows.size(), false);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].draw) continue;  // "le colonne con pronostico mancante non verranno selezionate"
    // This order is the first index of state, and one hit is enough: with 1, 4 and 2 the row is
    // marked if state[0][1], state[1][4] or state[2][2] is set.
    const int values[3] = {rows[i].pari, rows[i].disp, rows[i].inte};
    for (int c = 0; c < 3 && !marks[i]; ++c)
      if (values[c] >= 0 && values[c] <= 5 && state[static_cast<std::size_t>(c)][static_cast<std::size_t>(values[c])])
        marks[i] = true;
  }
  return marks;
}

}  // namespace kvt
