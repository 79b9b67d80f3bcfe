// The shop's participants database zemo\Clienti.txt (five lines per
// participant: row number, name, phone, address, notes) and the printout of
// the database or of a participant card.
#pragma once

#include <string>
#include <vector>

#include "core/safe_file.h"
#include "system/participant_cards.h"

namespace kvt {

class EasyPrint;
struct ProgramState;

inline constexpr const char* kParticipantsFile = "zemo\\Clienti.txt";

// Participants without a name are skipped; a missing file has none; a file
// that does not read whole (ReadParticipantLines) gives none, `damage`
// saying why.
std::vector<ParticipantRow> ReadParticipants(const ProgramState& s, std::string* damage = nullptr);
// Only rows with a name are written, five lines each, in grid order.
std::string ParticipantsBytes(const std::vector<ParticipantRow>& rows);
WriteResult WriteParticipants(const ProgramState& s, const std::vector<ParticipantRow>& rows);

// One printed row, 81 characters: 4 blanks, the name in 29, the phone in
// 19, the address in 29 (cut or padded). Notes are never printed.
std::string ParticipantPrintLine(const std::string& name, const std::string& phone, const std::string& address);
std::string DatabasePrintTitle();                          // 21 blanks, "Database Partecipanti"
std::string CardPrintTitle(const std::string& cardEntry);  // 11 blanks, "Scheda Partecipanti al Sistema = " entry

// Prints the list on the device as one flow of lines from the top left of
// the printable area, in Courier New: a blank line and the title at 14 pt
// bold, then at 10 pt bold the date after 4 blanks, a blank line, the
// headings' line and a blank line, then one 10 pt line per row. A full page
// goes on at the top of the next one; the document is then ended.
void PrintParticipantList(EasyPrint& doc, const std::string& title, const std::string& date,
                          const std::vector<ParticipantRow>& rows);

}  // namespace kvt
