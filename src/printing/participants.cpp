/*
 * Reads and writes the participants file and prints a list of participants as fixed-width text
 * lines. The columns line up because each field is cut or padded to a set number of characters and
 * the list is printed in a fixed-pitch font.
 */
#include "printing/participants.h"

#include "core/program_state.h"
#include "core/text_file.h"
#include "printing/easy_print.h"

namespace kvt {

std::vector<ParticipantRow> ReadParticipants(const ProgramState& s, std::string* damage) {
  return ReadParticipantLines(s.Path(kParticipantsFile), 5, damage);
}

std::string ParticipantsBytes(const std::vector<ParticipantRow>& rows) {
  TextWriter out;
  for (const ParticipantRow& r : rows)
    if (!r.FullName.empty()) out.Line(r.RowNumber).Line(r.FullName).Line(r.Phone).Line(r.Address).Line(r.Notes);
  return out.Bytes();
}

WriteResult WriteParticipants(const ProgramState& s, const std::vector<ParticipantRow>& rows) {
  return WriteFileReplacing(s.Path(kParticipantsFile), ParticipantsBytes(rows));
}

namespace {

// A field of `width` characters (single-byte, as printed), cut or padded.
std::string Field(const std::string& utf8, std::size_t width) {
  // In the single-byte code page one byte is one character, so resize cannot cut a character in
  // half as it could in UTF-8.
  std::string bytes = Utf8ToCp1252(utf8);
  bytes.resize(width, ' ');
  return Cp1252ToUtf8(bytes);
}

}  // namespace

std::string ParticipantPrintLine(const std::string& name, const std::string& phone, const std::string& address) {
  return "    " + Field(name, 29) + Field(phone, 19) + Field(address, 29);
}

std::string DatabasePrintTitle() { return std::string(21, ' ') + "Database Partecipanti"; }

std::string CardPrintTitle(const std::string& cardEntry) {
  return std::string(11, ' ') + "Scheda Partecipanti al Sistema = " + cardEntry;
}

void PrintParticipantList(EasyPrint& doc, const std::string& title, const std::string& date,
                          const std::vector<ParticipantRow>& rows) {
  doc.SetFontName("Courier New");
  float y = 0;
  auto line = [&](const std::string& text, int size, bool bold) {
    doc.SetFontSize(size);
    doc.SetFontBold(bold);
    // Measured after the font is set, and on a fixed letter, so a blank line moves down as far as
    // a full one.
    const float h = doc.TextHeight("X");
    // The test for y > 0 keeps a line taller than the page from starting a new page when it is
    // already at the top.
    if (y > 0 && y + h > doc.PageHeight()) {
      doc.NewPage();
      y = 0;
    }
    doc.PrintLeft(0, y, text);
    y += h;
  };
  line("", 14, true);
  line(title, 14, true);
  line("    " + date, 10, true);
  line("", 10, true);
  line(ParticipantPrintLine("Nome e Cognome", "Telefono", "Indirizzo"), 10, true);
  line("", 10, true);
  for (const ParticipantRow& r : rows) line(ParticipantPrintLine(r.FullName, r.Phone, r.Address), 10, false);
  doc.EndDoc();
}

}  // namespace kvt
