/*
 * Works out which kind of file a path names, and gives the checks and messages for files that do
 * not read whole. UserFileKindOf supplies the program folder, UserFileKindIn has PartsBelow cut
 * the path down to its parts below it, and FileNamesMatch tries these against the patterns of
 * kRules from top to bottom. For contents, ReadWholeLines loads a file together with facts that
 * splitting into lines would lose, IsTwoByteText recognises text of two bytes a character, and the
 * Damage functions put a finding into Italian words. TellFileDamaged and MayReplaceDamagedFile
 * take the matter to the user.
 */
#include "core/user_files.h"

#include <unistd.h>

#include <algorithm>
#include <array>

#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/shell_hooks.h"
#include "core/text_file.h"

namespace kvt {

namespace {

// The second field of a rule is matched by code, not just read by people: entries are separated by
// a comma and one blank, an entry without a folder takes that of the entry before it, and stars
// and bracketed names are wildcards. The order counts as well, since the first rule that fits
// wins: the rule of picchetto.txt must stand before the one for any .txt in that folder, or the
// tables would be taken for a panel file.
constexpr std::array kRules{
    UserFileRule{UserFileKind::SavedSystem, "kvt\\<nome>.sse, <nome>.cna",
                 "the system file reads whole and the columns file holds the columns it states, each a column",
                 "SavedSystemReadsWhole", "Sistema non elaborato:"},
    UserFileRule{UserFileKind::PersonalReducedTable, "ridotti\\<nome>.rid",
                 "a head of the column count, numbers in play, fixed numbers and guarantee, the \"*\" line, then "
                 "the stated columns and no more; a table of no column is none for the board",
                 "LoadPersonalReduced (editor and lists), LoadPersonalReducedSystem (board)", "Ridotto inesistente:"},
    UserFileRule{UserFileKind::DrawArchive, "zemo\\archivio.cna, arch1300.cna, arch2030.cna, archivio2.cna",
                 "every line a draw: five numbers 1..55 and a real date; the others told at the start",
                 "ReadDrawNumbers (start, statistics), ArchiveEditorDamage (archive editor)", "Avviso:"},
    UserFileRule{UserFileKind::PersonalArchive, "zemo\\<nome>.cna",
                 "every line a draw with a real date; a line that is none is told and shown as no draw",
                 "LoadPersonalArchiveRows (list), PersonalArchiveDamage (Aprimi questo Archivio)", "Avviso:"},
    UserFileRule{UserFileKind::FilterMatrix, "andor\\<nome>.cac, <nome>.car",
                 "two ended lines a filter column, its numbers 1..55 and its record as a save writes it",
                 "LoadFilterMatrix", "Matrice manomessa:"},
    UserFileRule{UserFileKind::ReceiptColours, "piramide\\cedolac.txt, cedolag.txt, cedolap.txt",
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
    UserFileRule{UserFileKind::SlipSettings, "zemo\\generic.txt, generic5.txt, stampaver.txt, stampaver2.txt",
                 "every number of the layout in its bounds; a damaged file is told at the start and the slips "
                 "print with the original values",
                 "NoteDamagedPrintSettings (start), ReadSlipCalibrationFiles (calibration window)", "Avviso:"},
    UserFileRule{UserFileKind::PictureChoice, "immagini\\<categoria>\\cartac.txt, cartpir.txt, nomefoto.txt, "
                 "immagini\\cartac.txt, cartpir.txt, nomefoto.txt, Cartella.txt",
                 "155 ended lines: the kept picture 0..150 and the mode 0 or 1, three lines of four numbers, "
                 "the 151 entries",
                 "ReadPictureChoice", "Avviso:"},
    UserFileRule{UserFileKind::SettingsFile, "zemo\\varie.csv, quadri.csv, stampante.csv, couscit2.txt, foto.txt, "
                 "cedolina.txt, internet.txt, qualearch.txt, andor\\caratt.txt",
                 "every value in its bounds; a damaged file is told at the start, the rest of it the default",
                 "ReadSettingsFiles", "Avviso:"},
    UserFileRule{UserFileKind::ConditionSheet, "giocate\\<nome>.cne",
                 "40 ended lines, each one whole number 0..255 (a group's flag)", "ConditionSheetDamage",
                 "Scheda non leggibile:"},
    UserFileRule{UserFileKind::SearchSettings, "zemo\\Ricerca.txt",
                 "54 ended lines (or the 50 of the filters alone, an older form): every filter 0 or 1, each "
                 "choice -1, 0 or 1, the range's draws 0 or more",
                 "SearchSettingsDamage", "Impostazioni di ricerca:"},
    UserFileRule{UserFileKind::CrosswordNumberPool, "andor\\casual.txt",
                 "62 ended lines: 60 pool states 0..255, the three slider counts and the shares lent, then the "
                 "crossword's shares",
                 "RandomFileDamage", "Scelte del cruciverba:"},
    UserFileRule{UserFileKind::PrizePoster, "zemo\\montepremi.txt",
                 "twelve ended lines, each one text between double quotes", "PrizePosterDamage",
                 "Montepremi:"},
    UserFileRule{UserFileKind::PrintOptions, "zemo\\variestampa.txt",
                 "line 1 four numbers and no more, the print mode among them 0..2; line 2 (twenty zeros) "
                 "is read by no one",
                 "ParsePrintOptions (start and slip window)", "Avviso:"},
    UserFileRule{UserFileKind::DrawChoice, "zemo\\orastampa.txt", "one ended line, the draw's index 0..3",
                 "ParseDrawChoice (start and slip window)", "Avviso:"},
    UserFileRule{UserFileKind::UniversalCalibration, "zemo\\<nome>.txx, <nome>.txr",
                 "the calibration's two lines: eight numbers, then the gaps and the panel counts a slip can "
                 "hold; the panel shape its head, cells and last line, each in its bounds, read as far as its "
                 "records go when it stops, ended, before its last line",
                 "ReadUniversalCalibration, PanelShapeDamage (start and calibration panel)", "Taratura non leggibile:"},
    UserFileRule{UserFileKind::ViewerCount, "zemo\\DistInVert.txt",
                 "empty (made so at the editor's opening), or one ended line holding a whole number; a number "
                 "out of the viewer's bounds is brought into them",
                 "ViewerCountDamage", "Avviso:"},
    UserFileRule{UserFileKind::WinningColumn, "zemo\\colonnavincente.txt",
                 "up to 55 ended lines, each a whole number (a mark outside 1..55 reads as 0); a shorter file "
                 "reads as far as it goes",
                 "WinningMarksDamage", "Colonna vincente:"},
    UserFileRule{UserFileKind::QuadriBackup, "andor\\AndOr.txt",
                 "one quadri block, written at the quadri editor's opening; the editor puts back the tables it "
                 "kept, never this file's",
                 "", "Avviso:", ReadBack::No},
    UserFileRule{UserFileKind::ReducedStatistics, "ridotti\\RidStat.txt",
                 "shipped with the program and only read: a copy cut short is put back at the start", "",
                 "Avviso:", ReadBack::No},
    UserFileRule{UserFileKind::VersionFile, "zemo\\versione.cgg",
                 "the bytes the server sent, fetched again before each check; its first items read as text", "",
                 "Avviso:", ReadBack::No},
    UserFileRule{UserFileKind::ProgramDataFile,
                 "zemo\\archivio.cnn, arch2030.cnn, archivio.txt, arch1300.txt, arch2030.txt, cambiasn.cgg, "
                 "cambiasn13.cgg, colonnadebug.txt, nomir.rid, kvt\\kvt.kvt, kvt2.kvt, andor\\Salv.txt, "
                 "giocate\\cedolina.txt, c<contest>.cna, picchetto\\salvpicchetto.txt, "
                 "ridotti\\<nome>.cna",
                 "files the program writes and reads back within one piece of work, or in forms that other "
                 "kinds' readers check (an archive's copy, a column overflow). The archive editor's new archive "
                 "(archivio.cnn) and the merge's (arch2030.cnn) are copied in the same save and never read; the "
                 "backups archivio.txt, arch1300.txt, arch2030.txt are made as the download window opens, put "
                 "back by its closing and removed; the store's overflow kvt.kvt is emptied by every development "
                 "and removed at the shut-down, the percentage reduction's spill kvt2.kvt emptied as it starts "
                 "and read back as it ends; the backups Salv.txt and salvpicchetto.txt are written as their "
                 "editor opens and read by its own closing without OK; a played-systems record c<contest>.cna is "
                 "only added to, never read",
                 "", "Avviso:", ReadBack::No},
    UserFileRule{UserFileKind::ShippedFile, "help\\**\\<nome>, midi\\<nome>.mid, immagini\\**\\<nome>.gif, "
                 "zemo\\<nome>.gif",
                 "the copy of a file shipped with the program, put back at the start when it is not whole", "",
                 "Avviso:", ReadBack::No},
    UserFileRule{UserFileKind::ProgramRecord, "**\\.kvt-set-<n>, .kvt-out-<n>, .installati",
                 "records of the program's own saves: a journal not ended is dropped whole", "", "Avviso:",
                 ReadBack::No},
    UserFileRule{UserFileKind::ChosenFile, "<nome>",
                 "a file the user chose outside the program folder, or directly in it (the program keeps its own "
                 "files in its folders): the program writes it and never reads it "
                 "back unasked",
                 "", "Avviso:", ReadBack::No},
    UserFileRule{UserFileKind::PicchettoTables, "picchetto\\picchetto.txt",
                 "the ten picchetti's 550 values (six lines each), every one a whole number, the last line ended",
                 "ReadPicchetti (picchetto window, picchetto-sum editor)", "Picchetti:"},
    UserFileRule{UserFileKind::CrosswordIndex, "andor\\nomecruc.s2k",
                 "every line ended: records of two whole numbers, a family marker (1000 and more) or a line's "
                 "number and boundary followed by the text of its systems; read only against the columns its "
                 "development left in the store (boundaries growing to the stored count), and written again by "
                 "every development, never by its reader",
                 "CrosswordIndexDamage, CrosswordIndexFits (crossword scrutiny)", "Spoglio Cruciverba:"},
    UserFileRule{UserFileKind::PicchettoPanelFile, "picchetto\\<nome>.txt",
                 "the count of sums and the activation, then every sum's bounds and levels, numbers and mode, "
                 "each value a number in its bounds",
                 "ReadPanelFile", "Quadro picchetto:"},
};

// The folders of the program folder, as its paths name them.
constexpr std::array<std::string_view, 10> kProgramFolders{"zemo",     "kvt",      "andor",   "ridotti", "piramide",
                                                           "giocate",  "immagini", "help",    "midi",    "picchetto"};

// Folds A to Z and leaves every other byte alone, so the result does not depend on the locale, and
// accented letters match only in the same case: É and é stay different.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Lets a program folder be recognised however it is written: Zemo and ZEMO both pass for zemo.
bool SameName(std::string_view a, std::string_view b) {
  // Settling the lengths first keeps b[i] within bounds in the loop.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// One name against one part of a pattern: "*" or "<...>" any run of
// characters, the rest letter for letter without regard to case.
bool NameMatches(std::string_view pattern, std::string_view name) {
  // A used-up pattern fits only a used-up name, so a match covers the name to its end: the pattern
  // kvt.kvt does not fit kvt.kvt2.
  if (pattern.empty()) return name.empty();
  if (pattern.front() == '*' || pattern.front() == '<') {
    // Without a closing bracket find gives npos, and npos + 1 wraps to 0. No other case yields 0,
    // so the next line can use it as the sign of a broken pattern.
    const std::size_t skip = pattern.front() == '*' ? 1 : pattern.find('>') + 1;
    if (skip == 0) return false;  // "<" never closed
    const std::string_view rest = pattern.substr(skip);
    // Tries each length for the run, the empty one included, and lets the rest of the pattern
    // decide. Against Prova.SSE the rest ".sse" fails for k = 0 to 4 and fits at k = 5. Stopping
    // at the first place where the rest begins to fit would be wrong: in a.cna.cna the rest ".cna"
    // fits up to the name's end only at k = 5, not at k = 1.
    for (std::size_t k = 0; k <= name.size(); ++k)
      if (NameMatches(rest, name.substr(k))) return true;
    return false;
  }
  return !name.empty() && Lower(pattern.front()) == Lower(name.front()) &&
         NameMatches(pattern.substr(1), name.substr(1));
}

// Splits at either slash and drops empty parts, so a doubled, leading or trailing separator
// changes nothing. The parts are views into `path`: the text behind it must outlive the vector.
std::vector<std::string_view> Parts(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  // After a trailing separator `at` equals the size; substr accepts that position and gives an
  // empty part, which is dropped.
  while (at <= path.size()) {
    const std::size_t end = path.find_first_of("\\/", at);
    const std::string_view part = path.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (!part.empty()) parts.push_back(part);
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return parts;
}

// Compares one part with one part, so a wildcard inside a name never crosses into another folder;
// "**" alone spans folders.
bool PartsMatch(std::span<const std::string_view> pattern, std::span<const std::string_view> name) {
  if (pattern.empty()) return name.empty();
  // Has to come before NameMatches, which would take the stars as a run within a single name. With
  // the name parts a, b, x.gif, k goes through 0, 1 and 2: no folder, one or two are skipped, and
  // x.gif is still there for the rest of the pattern.
  if (pattern.front() == "**") {
    for (std::size_t k = 0; k + 1 <= name.size(); ++k)  // the file's own name is never a folder
      if (PartsMatch(pattern.subspan(1), name.subspan(k))) return true;
    return false;
  }
  return !name.empty() && NameMatches(pattern.front(), name.front()) && PartsMatch(pattern.subspan(1), name.subspan(1));
}

// The parts of `path` below the program folder `home`, or nullopt when it
// lies outside (an empty `home`: below the folder above the first folder
// named as one of the program's).
std::optional<std::vector<std::string>> PartsBelow(const std::filesystem::path& home, const std::filesystem::path& path) {
  std::error_code ec;
  // The path is normalised as text: "." and ".." are folded away, symbolic links are not followed.
  // Should absolute fail, it gives an empty path, which has no parts and ends as nullopt in both
  // branches below, so `ec` goes unread.
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec).lexically_normal();
  std::vector<std::string> parts;
  for (const auto& p : absolute) parts.push_back(p.string());
  std::size_t from = 0;
  if (!home.empty()) {
    std::vector<std::string> root;
    for (const auto& p : std::filesystem::absolute(home, ec).lexically_normal()) root.push_back(p.string());
    // A home written with a final slash has an empty last part, which would be compared with the
    // first folder below it and never be equal.
    if (!root.empty() && root.back().empty()) root.pop_back();  // "a/b/"
    // The length test must come first: it keeps std::equal inside `parts`, and it makes the home
    // folder itself count as outside. The comparison here is exact in case, unlike that of the
    // patterns.
    if (root.size() >= parts.size() || !std::equal(root.begin(), root.end(), parts.begin())) return std::nullopt;
    from = root.size();
  } else {
    // parts.size() stands for "not found". The search leaves out the last part, the file's own
    // name, so a file called help is not mistaken for the folder help.
    from = parts.size();
    for (std::size_t k = 0; k + 1 < parts.size(); ++k)
      if (std::any_of(kProgramFolders.begin(), kProgramFolders.end(), [&](std::string_view f) { return SameName(f, parts[k]); })) {
        // The folder found stays in the result, because the patterns begin with it:
        // /srv/app/zemo/Ricerca.txt gives zemo and Ricerca.txt.
        from = k;
        break;
      }
    if (from == parts.size()) return std::nullopt;
  }
  return std::vector<std::string>(parts.begin() + static_cast<std::ptrdiff_t>(from), parts.end());
}

}  // namespace

// `files` is the pattern list of one rule, `relative` a path below the program folder, with either
// slash between its parts.
bool FileNamesMatch(std::string_view files, std::string_view relative) {
  const std::vector<std::string_view> name = Parts(relative);
  std::vector<std::string_view> folder;
  std::size_t at = 0;
  while (at < files.size()) {
    std::size_t end = files.find(", ", at);
    // The last entry has no separator after it; `at` then becomes size + 2 and the loop ends.
    if (end == std::string_view::npos) end = files.size();
    std::vector<std::string_view> entry = Parts(files.substr(at, end - at));
    at = end + 2;
    if (entry.empty()) continue;
    // In "zemo\archivio.cna, arch1300.cna" the second entry has one part and becomes
    // zemo\arch1300.cna. A first entry without a folder stays as it is, `folder` being still
    // empty, and so fits only a name of one part.
    if (entry.size() == 1) entry.insert(entry.begin(), folder.begin(), folder.end());
    // The folder is handed on with its wildcards: in the ProgramRecord list it is "**", so
    // .installati too is found at any depth.
    folder.assign(entry.begin(), entry.end() - 1);
    if (PartsMatch(entry, name)) return true;
  }
  return false;
}

// The two special results differ: ChosenFile for a path outside `home`, nullopt for one inside it
// that no rule names. A file lying directly in `home` can also come out as ChosenFile, through
// that rule's pattern of a single part.
std::optional<UserFileKind> UserFileKindIn(const std::filesystem::path& home, const std::filesystem::path& path) {
  const auto below = PartsBelow(home, path);
  if (!below) return UserFileKind::ChosenFile;
  std::string relative;
  for (const std::string& p : *below) relative += (relative.empty() ? "" : "\\") + p;
  // The first kind that names it: the list goes from the particular to the
  // general ("zemo\\archivio.cna" before "zemo\\<nome>.cna").
  for (const UserFileRule& r : kRules)
    if (FileNamesMatch(r.files, relative)) return r.kind;
  return std::nullopt;
}

// An empty program folder still works: PartsBelow then looks in the path itself for a folder name
// it knows.
std::optional<UserFileKind> UserFileKindOf(const std::filesystem::path& path) {
  return UserFileKindIn(CurrentProgramFolder(), path);
}

// The span points at the constant table, which lasts as long as the program, so it may be kept.
std::span<const UserFileRule> UserFileRules() { return kRules; }

const UserFileRule& UserFileRuleOf(UserFileKind kind) {
  for (const UserFileRule& r : kRules)
    if (r.kind == kind) return r;
  // Reached only by a kind that has no rule; the first rule then serves, so that the reference has
  // an object behind it.
  return kRules.front();
}

// When the file does not open, the function returns at once with nothing else filled in, so
// `opened` is to be looked at before the other members.
WholeLinesRead ReadWholeLines(const std::filesystem::path& path) {
  WholeLinesRead r;
  TextReader in;
  r.opened = in.Open(path);
  if (!r.opened) return r;
  const std::string& bytes = in.Bytes();
  // The checks look at the raw bytes, because ReadLine converts the text and takes off the line
  // ends.
  r.twoByte = IsTwoByteText(bytes);
  // A two-byte mark sets `nul` even where no NUL byte occurs, so testing `nul` alone catches both
  // cases.
  r.nul = r.twoByte || bytes.find('\0') != std::string::npos;
  // ReadLine hands out a last line whether it was ended or not, so the difference is noted here:
  // "a", CR LF, "b" gives two lines and lastEnded false. An empty file leaves no line open and
  // counts as ended.
  r.lastEnded = bytes.empty() || bytes.back() == '\n';
  std::string line;
  while (in.ReadLine(line)) r.lines.push_back(line);
  return r;
}

bool HasTwoByteMark(std::string_view bytes) {
  // These are the UTF-16 byte order marks, low byte first and high byte first. The comparison uses
  // char literals because a plain char may be signed and would then never equal the number 0xFF.
  return bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
}

bool IsTwoByteText(std::string_view bytes) {
  if (HasTwoByteMark(bytes)) return true;
  // Without its mark: a NUL beside every Latin letter, on one side or the
  // other, where a stray NUL in a line of text is a single byte and a run
  // of NULs is no character at all.
  constexpr std::size_t kLooked = 512;
  // Looking at the beginning alone keeps the cost the same for a file of any size.
  const std::size_t n = std::min(bytes.size(), kLooked);
  std::size_t pairs = 0, nulAfter = 0, nulBefore = 0;
  // Steps by two from the start, so that a pair is one character; an odd last byte is left out.
  for (std::size_t i = 0; i + 1 < n; i += 2) {
    ++pairs;
    // A pair of two NULs adds to `pairs` but to neither side, so a run of NULs lowers the share
    // instead of raising it.
    const bool first = bytes[i] == '\0', second = bytes[i + 1] == '\0';
    if (!first && second) ++nulAfter;
    if (first && !second) ++nulBefore;
  }
  // Three quarters of the pairs need their NUL on the same side, which leaves room for some
  // characters that are not Latin. "Ciao" as 43 00 69 00 61 00 6F 00 gives 4 pairs and nulAfter 4,
  // and 16 >= 12 holds; one stray NUL in 256 pairs gives 4 >= 768, which does not. A single pair
  // is too little to judge by.
  return pairs >= 2 && std::max(nulAfter, nulBefore) * 4 >= pairs * 3;
}

bool FileIsTwoByteText(const std::filesystem::path& path) {
  // A two-byte text shows itself in its first characters: the mark, or the
  // NUL beside each Latin letter.
  constexpr std::size_t kHead = 512;
  // Whatever does not open as a regular file answers false, just like ordinary text, so false does
  // not say that the file can be read.
  const int fd = OpenFileToRead(path);
  if (fd < 0) return false;
  // The buffer is as long as the stretch IsTwoByteText examines; reading more could not change the
  // answer.
  char head[kHead];
  std::size_t got = 0;
  // read may deliver less than was asked, hence the loop. The end of the file and an error both
  // stop it, and the bytes that arrived are judged.
  while (got < kHead) {
    const ssize_t n = ::read(fd, head + got, kHead - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return IsTwoByteText(std::string_view(head, got));
}

// An empty result means that no NUL was found and there is nothing to tell.
std::string NulBytesDamage(std::string_view bytes) {
  if (bytes.find('\0') == std::string_view::npos) return {};
  return IsTwoByteText(bytes) ? kTwoByteText : "non è un testo";
}

// Gives the same words from the flags ReadWholeLines has set, without going through the bytes
// again.
std::string NulBytesDamage(const WholeLinesRead& read) {
  if (!read.nul) return {};
  return read.twoByte ? kTwoByteText : "non è un testo";
}

// The singular is for exactly one line: "1 riga invece di 55", but "0 righe invece di 55".
std::string LineCountDamage(std::size_t present, std::size_t expected) {
  return std::to_string(present) + (present == 1 ? " riga" : " righe") + " invece di " + std::to_string(expected);
}

// `line` is printed as it comes, so the caller passes the number the user should see, and `what`
// continues the sentence after it.
std::string LineDamage(std::size_t line, std::string_view what, std::string_view text) {
  // A line of a two-byte text quoted would show as garbage: the form says why.
  if (IsTwoByteText(text)) return kTwoByteText;
  return "la riga " + std::to_string(line) + " " + std::string(what) + ": \"" + std::string(text.substr(0, 40)) +
         "\"";
}

// `damage` comes without a full stop, as the functions above build it, since one is added here.
// The closing sentence is a promise to the user: code that later saves over this file has to ask
// first, as MayReplaceDamagedFile does.
void TellFileDamaged(ProgramState& state, const std::string& caption, const std::string& file,
                     const std::string& damage) {
  state.Message(113, caption, "Il file " + file, "non si è potuto leggere per intero:", damage + ".",
                "Non sarà sostituito senza chiedervelo prima.");
}

// True only when the user answers yes. Nothing is written here; replacing the file is left to the
// caller, and `replacement` is shown on its own line just before the question.
bool MayReplaceDamagedFile(ProgramState& state, const std::string& caption, const std::string& file,
                           const std::string& replacement) {
  return IsYes(state.Message(103, caption, "Il file " + file, "non si è potuto leggere per intero:", replacement,
                             "Sostituire il file?"));
}

}  // namespace kvt
