// The archive download without the transfer: the backups taken when the
// download window opens, the merge of the server's draw files into the two
// archives, and the version file. The window fetches the files and hands
// them over as they arrived.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/safe_file.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kArchive1300Backup = "zemo\\arch1300.txt";
inline constexpr const char* kArchive2030Backup = "zemo\\arch2030.txt";
inline constexpr const char* kArchiveInUseBackup = "zemo\\archivio.txt";
inline constexpr const char* kDownloaded2030 = "zemo\\cambiasn.cgg";
inline constexpr const char* kDownloaded1300 = "zemo\\cambiasn13.cgg";
inline constexpr const char* kMerged2030 = "zemo\\arch2030.cnn";
inline constexpr const char* kVersionFile = "zemo\\versione.cgg";

inline constexpr const char* kServer2030Path = "/archivi/tarvoneli/arch2030.txt";
inline constexpr const char* kServer1300Path = "/archivi/tarvoneli/arch1300.txt";
inline constexpr const char* kServerVersionPath = "/archivi/tarvoneli/versione.txt";
inline constexpr const char* kServerUpdateVersionPath = "/archivi/tarvoneli/version2.txt";

// The server's 20:30 file holds the archive from this line on (+1); the
// export leaves out as many lines of the 13:00 archive.
inline constexpr int kDownloadKeptLines2030 = 2155;
inline constexpr int kDownloadKeptLines1300 = 290;
inline constexpr std::size_t kMergeKeyLength = 15;

// Makes zemo\arch2030.cna exist and returns the first 15 characters of its
// last line (empty when it has none).
// `refused` gets what stood in the archive's place when it was neither there
// nor made (a link out, a pipe, a folder): the key is then empty.
std::string ReadMergeKey(ProgramState& s, ProgramFileStatus* refused = nullptr);
// Byte copies of the three archives to their backups; false when one failed.
bool BackupArchivesBeforeDownload(ProgramState& s);
// Puts the backups back (13:00, 20:30, archive in use, in this order);
// stops at the first that fails.
bool RestoreArchiveBackups(ProgramState& s);
// Deletes the downloaded files, the backups and the merge scratch file.
void DeleteDownloadScratch(ProgramState& s);

// The lines of a text (CR LF or LF; a last line without its end counts).
std::vector<std::string> SplitLines(std::string_view bytes);
// Every line is a well-formed draw line ("NN-NN-NN-NN-NN    dd-mm-yyyy" of a
// real draw) and there is at least one.
bool IsDrawFile(std::string_view bytes);

// True when the downloaded 20:30 file ends with another draw than the key.
bool IsDownloadNewer(std::string_view downloaded2030, std::string_view mergeKey);
// The same over the downloaded file as it lies in the program folder;
// nothing when it cannot be read.
std::optional<bool> ReadDownloadIsNewer(const ProgramState& s, std::string_view mergeKey);

enum class DownloadMergeOutcome {
  Merged,          // the three archives were replaced
  NotADrawFile,    // a downloaded file is not a whole draw file
  NoKeyLine,       // the 20:30 file does not hold the local last draw
  WriteFailed,     // an archive could not be written; the backups went back
  LocalTwoByte,    // a local archive is a text saved in two bytes a character: nothing replaced
};
// Merges the downloaded files (zemo\cambiasn.cgg, zemo\cambiasn13.cgg): the
// first 2155 lines of the 20:30 archive followed by the whole server file,
// the 13:00 archive replaced whole, and the archive in use made again from
// the archive that ArchiveChoice names. Nothing is replaced unless both
// files check out; every file is replaced only once whole.
DownloadMergeOutcome MergeDownloadedArchive(ProgramState& s, std::string_view mergeKey);

// The version file: the version number, a second value, and the
// information text (trimmed); missing items are empty.
struct VersionFileItems {
  std::string version, second, info;
};
VersionFileItems ParseVersionFile(std::string bytes);
VersionFileItems ReadVersionFile(const std::filesystem::path& path);

// The program version as the server writes it: major, minor and revision
// joined ("1235" for 1.2.35).
std::string ProgramVersionNumber(int major, int minor, int revision);
// Whether the published version differs from the program's: no when the
// text is not strictly a number, or is below 1, or equals the program's.
bool IsUpdateAvailable(std::string_view published, std::string_view programNumber);

// The hidden export of the archive editor: the server's files written to
// `folder`: arch2030.txt (the 20:30 archive from line 2156), arch1300.txt
// (the 13:00 archive from line 291) and versione.txt (version, lines of the
// 20:30 archive, `info`, `today`), as one set: all three replaced or none.
// False, with the file (or, for a failed write, the folder) in `why`, when
// a file could not be read or written.
bool ExportDownloadFiles(const ProgramState& s, const std::filesystem::path& folder, const std::string& info,
                         const std::string& today, std::string* why);

}  // namespace kvt
