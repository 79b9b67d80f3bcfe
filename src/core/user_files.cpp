#include "core/user_files.h"

#include <unistd.h>

#include <algorithm>
#include <array>

#include "core/program_state.h"
#include "core/shell_hooks.h"
#include "core/text_file.h"

namespace kvt {

namespace {

constexpr std::array kRules{
    UserFileRule{UserFileKind::SavedSystem, "kvt\\<nome>.sse, kvt\\<nome>.cna",
                 "the system file reads whole and the columns file holds the columns it states, each a column",
                 "SavedSystemReadsWhole", "Sistema non elaborato:"},
    UserFileRule{UserFileKind::PersonalReducedTable, "ridotti\\<nome>.rid",
                 "a head of the column count, numbers in play, fixed numbers and guarantee, the \"*\" line, then "
                 "the stated columns and no more; a table of no column is none for the board",
                 "LoadPersonalReduced (editor and lists), LoadPersonalReducedSystem (board)", "Ridotto inesistente:"},
    UserFileRule{UserFileKind::DrawArchive, "zemo\\archivio.cna, zemo\\arch1300.cna, zemo\\arch2030.cna",
                 "every line a draw: five numbers 1..55 and a real date; the others told at the start",
                 "ReadDrawNumbers", "Avviso:"},
    UserFileRule{UserFileKind::PersonalArchive, "zemo\\<nome>.cna",
                 "every line a draw with a real date; a line that is none is told and shown as no draw",
                 "LoadPersonalArchiveRows", "Avviso:"},
    UserFileRule{UserFileKind::FilterMatrix, "andor\\*.cac, andor\\*.car (quadri)",
                 "two ended lines a filter column, its numbers 1..55 and its record as a save writes it",
                 "LoadFilterMatrix", "Matrice manomessa:"},
    UserFileRule{UserFileKind::ReceiptColours, "piramide\\ colour files",
                 "the form's count of lines, each ended, every colour line a colour number", "ReadColourFile",
                 "Colori della ricevuta:"},
    UserFileRule{UserFileKind::PyramidScheme, "piramide\\<nome>.psc",
                 "330 lines, each ended; counts of line 1 agreeing with the states; every value in its bounds",
                 "PyramidSchemeDamage", "Schema manomesso:"},
    UserFileRule{UserFileKind::CrosswordScheme, "andor\\<nome>.sck",
                 "the writer's lines (size, guarantees, cells and mode, options, pool, sliders, shares), every "
                 "value a number in its bounds, the last line ended",
                 "CrosswordSchemeDamage", "Schema non leggibile:"},
    UserFileRule{UserFileKind::ParticipantsDatabase, "zemo\\Clienti.txt",
                 "five lines a participant, each ended; a row number in plain digits", "ParticipantLinesDamage",
                 "Database non leggibile:"},
    UserFileRule{UserFileKind::ParticipantCard, "kvt\\<nome>.par, andor\\<nome>.par",
                 "four lines a participant, each ended", "ParticipantLinesDamage", "Scheda non leggibile:"},
    UserFileRule{UserFileKind::SlipSettings, "zemo\\generic.txt, generic5.txt, variestampa.txt, stampaver*.txt",
                 "every number of the layout in its bounds; a damaged file is told at the start and the slips "
                 "print with the original values",
                 "NoteDamagedPrintSettings (start), ReadSlipCalibrationFiles (calibration window)", "Avviso:"},
    UserFileRule{UserFileKind::PictureChoice, "immagini\\<categoria>\\cartac.txt, cartpir.txt, nomefoto.txt",
                 "155 ended lines: the kept picture 0..150 and the mode 0 or 1, three lines of four numbers, "
                 "the 151 entries",
                 "ReadPictureChoice", "Avviso:"},
    UserFileRule{UserFileKind::SettingsFile, "zemo\\varie.csv, quadri.csv, stampante.csv, couscit2.txt, foto.txt",
                 "every value in its bounds; a damaged file is told at the start, the rest of it the default",
                 "ReadSettingsFiles", "Avviso:"},
};

}  // namespace

std::span<const UserFileRule> UserFileRules() { return kRules; }

const UserFileRule& UserFileRuleOf(UserFileKind kind) {
  for (const UserFileRule& r : kRules)
    if (r.kind == kind) return r;
  return kRules.front();
}

WholeLinesRead ReadWholeLines(const std::filesystem::path& path) {
  WholeLinesRead r;
  TextReader in;
  r.opened = in.Open(path);
  if (!r.opened) return r;
  const std::string& bytes = in.Bytes();
  r.twoByte = IsTwoByteText(bytes);
  r.nul = r.twoByte || bytes.find('\0') != std::string::npos;
  r.lastEnded = bytes.empty() || bytes.back() == '\n';
  std::string line;
  while (in.ReadLine(line)) r.lines.push_back(line);
  return r;
}

bool HasTwoByteMark(std::string_view bytes) {
  return bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
}

bool IsTwoByteText(std::string_view bytes) {
  if (HasTwoByteMark(bytes)) return true;
  // Without its mark: a NUL beside every Latin letter, on one side or the
  // other, where a stray NUL in a line of text is a single byte.
  constexpr std::size_t kLooked = 512;
  const std::size_t n = std::min(bytes.size(), kLooked);
  std::size_t nulAt[2] = {0, 0};
  for (std::size_t i = 0; i < n; ++i)
    if (bytes[i] == '\0') ++nulAt[i % 2];
  return n >= 4 && std::max(nulAt[0], nulAt[1]) * 4 >= n;
}

bool FileIsTwoByteText(const std::filesystem::path& path) {
  // A two-byte text shows itself in its first characters: the mark, or the
  // NUL beside each Latin letter.
  constexpr std::size_t kHead = 512;
  const int fd = OpenFileToRead(path);
  if (fd < 0) return false;
  char head[kHead];
  std::size_t got = 0;
  while (got < kHead) {
    const ssize_t n = ::read(fd, head + got, kHead - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return IsTwoByteText(std::string_view(head, got));
}

std::string LineCountDamage(std::size_t present, std::size_t expected) {
  return std::to_string(present) + (present == 1 ? " riga" : " righe") + " invece di " + std::to_string(expected);
}

std::string LineDamage(std::size_t line, std::string_view what, std::string_view text) {
  // A line of a two-byte text quoted would show as garbage: the form says why.
  if (IsTwoByteText(text)) return kTwoByteText;
  return "la riga " + std::to_string(line) + " " + std::string(what) + ": \"" + std::string(text.substr(0, 40)) +
         "\"";
}

void TellFileDamaged(ProgramState& state, const std::string& caption, const std::string& file,
                     const std::string& damage) {
  state.Message(113, caption, "Il file " + file, "non si è potuto leggere per intero:", damage + ".",
                "Non sarà sostituito senza chiederlo prima.");
}

bool MayReplaceDamagedFile(ProgramState& state, const std::string& caption, const std::string& file,
                           const std::string& replacement) {
  return IsYes(state.Message(103, caption, "Il file " + file, "non si è potuto leggere per intero:", replacement,
                             "Sostituire il file?"));
}

}  // namespace kvt
