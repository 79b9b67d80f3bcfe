// Personal archives: a chosen subset of the draws of an archive file kept as
// zemo\<name>.cna; the rows with their parity figures, the parity
// conditions that mark rows, and saving and deleting such files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr std::int64_t kPersonalArchiveMaxRows = 10000000;

// One row of the draws grid. A line that holds no draw, by the rule every
// reader of the archive follows (`DrawNumbersOfLine`), keeps its row, so
// that rows and lines keep one number, but shows no figure of a draw and is
// never marked nor saved; its "Colonna" cell reads `kNoDrawRowText`.
struct PersonalArchiveRow {
  std::string anno;     // "Anno": characters 22-31 of the line
  std::string colonna;  // "Colonna": the numbers rebuilt
  std::string cinque;   // "5+": characters 16-20
  int pari = 0, disp = 0, inte = 0;
  bool draw = true;
};
PersonalArchiveRow ParsePersonalArchiveLine(std::string_view line);
// The line saved for a row: numbers, four blanks, "5+" and "Anno" trimmed
// and joined by a hyphen.
std::string PersonalArchiveLine(const PersonalArchiveRow& row);

// "zemo\<name>.cna", as the notices name it.
std::string PersonalArchiveShownName(const std::string& name);
// Reads zemo\<name>.cna; false (rows untouched) when it cannot be opened.
// `notice` gets the words for the user when a line holds no draw or the
// file could not be read to its end (empty when it read whole); a text
// saved in two bytes a character is told by its form.
bool LoadPersonalArchiveRows(const ProgramState& s, const std::string& name, std::vector<PersonalArchiveRow>& rows,
                             std::string* notice = nullptr);

// The rule for a route that takes the file whole (made the working
// archive): empty when every line is a draw with a real date, else the
// words for the user; `twoByte` when it is a text saved in two bytes a
// character, which is never taken.
std::string PersonalArchiveDamage(const ProgramState& s, const std::string& name, bool* twoByte = nullptr);

// The names of the program's own archives, which a personal archive may
// neither replace nor delete: archivio, archivio2, arch1300, arch2030.
bool IsProtectedArchiveName(std::string_view name);
// The file of a personal archive, or empty when `name` cannot be one.
bool PersonalArchiveExists(const ProgramState& s, const std::string& name);

// Writes the marked rows to zemo\<name>.cna, replacing it once whole.
[[nodiscard]] bool SavePersonalArchive(const ProgramState& s, const std::string& name,
                         const std::vector<PersonalArchiveRow>& rows, const std::vector<bool>& marked);
bool DeletePersonalArchive(const ProgramState& s, const std::string& name);

// The parity conditions: rows "Segni Pari", "Segni Dispari", "Interruzioni"
// by value 0..5. A row is marked when any selected cell matches it.
using ParityConditionTable = std::array<std::array<int, 6>, 3>;
std::vector<bool> MarkRowsByParityConditions(const std::vector<PersonalArchiveRow>& rows,
                                             const ParityConditionTable& state);

}  // namespace kvt
