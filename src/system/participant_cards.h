// The participant cards of the lottery-shop tools: for each saved system
// (kvt\<name>.sse) or crossword scheme (andor\<name>.sck) the players who
// take part in it, kept beside it in kvt\<name>.par or andor\<name>.par,
// four lines per participant (name, phone, address, notes). The
// participants window shows and edits them; the systems manager asks about
// a system's card when it deletes the system.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/safe_file.h"

namespace kvt {

struct ProgramState;

// One row of the participants database or of a card. Cards keep the last
// four fields; the database keeps the row number too.
struct ParticipantRow {
  std::string RowNumber;
  std::string FullName;
  std::string Phone;
  std::string Address;
  std::string Notes;
  bool SameFields(const ParticipantRow& o) const {
    return FullName == o.FullName && Phone == o.Phone && Address == o.Address && Notes == o.Notes;
  }
};

// Reads `fieldsPerRow` (4: card, 5: database) whole lines per row, every
// line one field as it stands (commas, quotes and blanks kept). Rows
// without a name are skipped. A missing file reads as no rows.
// The rule by which such a file reads whole: its lines are whole rows of
// `fieldsPerRow` lines, the last one ended (an empty file is whole), and in
// the database every row number is plain digits or empty (a number cell
// emptied with Delete). A file that does not gives no rows at all, so that
// no field is shown or saved in another's place; `damage` gets why, in
// words (empty when it read whole).
std::vector<ParticipantRow> ReadParticipantLines(const std::filesystem::path& path, int fieldsPerRow,
                                                 std::string* damage = nullptr);

// The card file's bytes: every row, a nameless one too, four lines each.
std::string CardBytes(const std::vector<ParticipantRow>& rows);

// The entries of the card list: the lower-case system files of kvt
// ("name.sse"), then the crossword schemes of andor ("name.sck"), each in
// alphabetical order; the current system's entry is found without regard to
// case, or added last in its own case when it has not been saved.
struct CardList {
  std::vector<std::string> entries;
  int selected = -1;
};
CardList FillCardList(const ProgramState& s, const std::string& currentSystemName);

// The card of an entry: its name and its path relative to the program
// folder. None for an entry that ends neither in "sse" nor in "sck", or whose
// name is not a plain file name (the card stays inside kvt or andor).
struct CardLocation {
  std::string CardName;
  std::string CardPath;  // "kvt\name.par" or "andor\name.par"
};
std::optional<CardLocation> CardOfEntry(std::string_view entry);

// Shows a card: creates its file empty when it is missing (as showing a card
// always did), then reads it.
// `refused` gets what stood in the card's place when it was neither there nor
// made (a link out, a pipe, a folder): the card is then shown empty.
// `damage` gets why the card does not read whole (ReadParticipantLines).
std::vector<ParticipantRow> LoadCard(const ProgramState& s, const CardLocation& card,
                                     ProgramFileStatus* refused = nullptr, std::string* damage = nullptr);
WriteResult SaveCard(const ProgramState& s, const CardLocation& card, const std::vector<ParticipantRow>& rows);

// The card of a saved system kvt\<name>.par, as the systems manager sees it.
enum class ParticipantCard { Missing, Empty, Filled };
ParticipantCard ParticipantCardOf(const ProgramState& s, const std::string& name);
void DeleteParticipantCard(const ProgramState& s, const std::string& name);

}  // namespace kvt
