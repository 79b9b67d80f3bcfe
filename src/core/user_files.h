// The files the user keeps or the program reads back, each with the rule by
// which it reads whole. A reader of one of these kinds goes by its rule: a
// file that does not read whole is told before anything of it is used, what
// was open stays as it was, and the file is never replaced without the
// user's "Sì" to "Sostituire il file?" (No leaves it byte for byte).
//
// The catalogue below names, for each kind, its files, what "whole" means,
// the function that applies the rule and the words a refusal says; the
// table test of the readers walks it, so a kind added here needs a case
// there. It is complete by construction: every writer of the program
// (safe_file) looks up the kind of the file it writes inside the program
// folder, and a file of no kind is refused in the tests, so that every test
// that saves anything checks the list.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

struct ProgramState;

enum class UserFileKind {
  SavedSystem,           // kvt\<name>.sse + kvt\<name>.cna
  PersonalReducedTable,  // ridotti\<name>.rid
  DrawArchive,           // zemo\archivio.cna, arch1300.cna, arch2030.cna
  PersonalArchive,       // zemo\<name>.cna
  FilterMatrix,          // andor\*.cac, andor\*.car
  ReceiptColours,        // piramide\ colour files
  PyramidScheme,         // piramide\<name>.psc
  CrosswordScheme,       // andor\<name>.sck
  ParticipantsDatabase,  // zemo\Clienti.txt
  ParticipantCard,       // kvt\<name>.par, andor\<name>.par
  SlipSettings,          // zemo\generic.txt, generic5.txt, variestampa.txt ...
  PictureChoice,         // immagini\[<category>\]cartac.txt, cartpir.txt, nomefoto.txt
  SettingsFile,          // zemo\varie.csv, quadri.csv, stampante.csv ...
  ConditionSheet,        // giocate\<name>.cne
  SearchSettings,        // zemo\Ricerca.txt
  CrosswordNumberPool,   // andor\casual.txt
  PrizePoster,           // zemo\montepremi.txt
  PrintOptions,          // zemo\variestampa.txt
  DrawChoice,            // zemo\orastampa.txt
  UniversalCalibration,  // zemo\<name>.txx, zemo\<name>.txr
  ViewerCount,           // zemo\DistInVert.txt
  WinningColumn,         // zemo\colonnavincente.txt
  QuadriBackup,          // andor\AndOr.txt
  ReducedStatistics,     // ridotti\RidStat.txt
  VersionFile,           // zemo\versione.cgg
  // Files the program keeps for itself (some not read back).
  ProgramDataFile,       // the other files of the program's own forms
  ShippedFile,           // copies of the files shipped with the program
  ProgramRecord,         // journals of saves, records of temporaries and of installed files
  // Outside the program folder: a file the user chose (an export, a copy to
  // a medium, a PDF print). Never read back unasked.
  ChosenFile,
  PicchettoTables,       // picchetto\picchetto.txt
  CrosswordIndex,        // andor\nomecruc.s2k
  PicchettoPanelFile,    // picchetto\<name>.txt (after the picchetto tables and the panel backup)
};

// How the program uses a kind's files.
enum class ReadBack {
  Yes,  // read back: its reader goes by the kind's rule
  No,   // written only (logs, exports, pages for printing), or read only by the process that wrote it
};

struct UserFileRule {
  UserFileKind kind;
  // Where the files of the kind lie, relative to the program folder, as
  // names that the kind's files match without regard to letter case:
  // "zemo\\<nome>.cna, arch1300.cna" (entries split by ", "; an entry without
  // a folder keeps the one before; "<...>" or "*" stands for any run of
  // characters of one name, a folder "**" for any folders, none included).
  const char* files;
  const char* whole;    // what reading whole means for it
  const char* rule;     // the function that applies the rule
  const char* refusal;  // the caption a refusal (or notice) says
  ReadBack readBack = ReadBack::Yes;
};

// Every kind, in the order of the enumeration.
std::span<const UserFileRule> UserFileRules();
const UserFileRule& UserFileRuleOf(UserFileKind kind);

// The kind of the file `path` names: by its name relative to the program
// folder (SetProgramFolder), ChosenFile outside it, nullopt for a file of
// the program folder that no kind names. With no program folder set (a test
// in a folder of its own), a path whose folders hold one named as a folder
// of the program ("zemo", "kvt", ...) is taken as the program folder's,
// relative to the folder above the first such one.
std::optional<UserFileKind> UserFileKindOf(const std::filesystem::path& path);
// The same against the program folder `home` (empty: as with none set).
std::optional<UserFileKind> UserFileKindIn(const std::filesystem::path& home, const std::filesystem::path& path);
// True when `relative` (a program path, "\\" or "/" between its names)
// matches an entry of `files` (the form of UserFileRule::files).
bool FileNamesMatch(std::string_view files, std::string_view relative);

// A file's lines as a rule reads them: every line (UTF-8, without its end),
// whether the last one was ended, and whether any held a NUL byte (a text
// saved in a two-byte form).
struct WholeLinesRead {
  bool opened = false;
  std::vector<std::string> lines;
  bool lastEnded = true;
  bool nul = false;
  bool twoByte = false;  // and the NULs are those of a two-byte text (IsTwoByteText)
};
WholeLinesRead ReadWholeLines(const std::filesystem::path& path);

// A text saved in a two-byte form (UTF-16, as an editor's "Unicode" save
// makes it): its byte-order mark, or its first characters each beside a
// NUL. Every kind tells such a file and never writes over it.
bool IsTwoByteText(std::string_view bytes);
// Its mark alone, for a kind whose own lines may hold NUL bytes.
bool HasTwoByteMark(std::string_view bytes);
// The same for a file, by its first bytes; false when it does not open.
bool FileIsTwoByteText(const std::filesystem::path& path);
inline constexpr const char* kTwoByteText = "è un testo salvato in due byte per carattere (UTF-16)";
// The words for a file that holds NUL bytes: the two-byte form named as
// such, "non è un testo" for any other; empty for a file that holds none.
std::string NulBytesDamage(std::string_view bytes);
std::string NulBytesDamage(const WholeLinesRead& read);

// The damage words shared by the rules: "3 righe invece di 330", "la riga
// 170 non è ...", "l'ultima riga è interrotta".
std::string LineCountDamage(std::size_t present, std::size_t expected);
// A line of a two-byte text is told by its form, never quoted.
std::string LineDamage(std::size_t line, std::string_view what, std::string_view text);
inline constexpr const char* kLastLineCut = "l'ultima riga è interrotta";

// Tells that `file` (a program path) did not read whole: `damage` says why,
// and the box says that it will not be replaced unasked.
void TellFileDamaged(ProgramState& state, const std::string& caption, const std::string& file,
                     const std::string& damage);
// Asks before `file`, which did not read whole, is replaced by
// `replacement`: true only on "Sì".
bool MayReplaceDamagedFile(ProgramState& state, const std::string& caption, const std::string& file,
                           const std::string& replacement = "sarà riscritto con ciò che la finestra mostra.");

}  // namespace kvt
