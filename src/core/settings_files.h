// The settings files under zemo, the saved window positions, the current
// system's default name and captions, the slip calibrations read at start-up,
// the slip text file, the background picture's path and the program's own
// temporary files. Every reader takes the file as outside input: a damaged or
// short file keeps what it cannot supply; every writer replaces a file only
// once the new one is whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bounded_array.h"
#include "core/numeric.h"
#include "core/safe_file.h"

namespace kvt {

struct ProgramState;
struct SettingsState;
struct PositionsState;

inline constexpr const char* kWindowPositionsFile = "zemo\\quadri.csv";
inline constexpr const char* kPrinterChoiceFile = "zemo\\stampante.csv";
inline constexpr const char* kThreeSettingsFile = "zemo\\couscit2.txt";
inline constexpr const char* kShopDataFile = "zemo\\cedolina.txt";
inline constexpr const char* kMiscSettingsFile = "zemo\\varie.csv";
inline constexpr const char* kBackgroundPictureFile = "zemo\\foto.txt";
inline constexpr const char* kSlipTextFile = "giocate\\cedolina.txt";
inline constexpr const char* kOverflowFile = "kvt\\kvt.kvt";
inline constexpr const char* kSingleSlipPositionsFile = "zemo\\stampaver.txt";
inline constexpr const char* kFiveSlipPositionsFile = "zemo\\stampaver2.txt";

// The panels of a universal slip: at most 12 across and 8 down (96 panels);
// a stored 0 stands for 1. A calibration file holding other counts is damaged.
inline constexpr std::int32_t kMaxPanelsAcross = 12;
inline constexpr std::int32_t kMaxPanelsDown = 8;
inline constexpr bool PanelCountsAllowed(long long across, long long down) {
  return across >= 0 && across <= kMaxPanelsAcross && down >= 0 && down <= kMaxPanelsDown;
}

// --- Damaged files: the readers note them, the start-up tells them once.

struct SettingsFileBytes {
  std::string bytes;      // cut before the first overlong line
  bool overlong = false;  // a line was longer than kMaxSettingsLine
};
// A settings file's bytes; nullopt when missing. A folder, a pipe or a
// device in its place reads as a missing file and is noted as damaged.
std::optional<SettingsFileBytes> ReadSettingsFile(ProgramState& state, std::string_view relativePath);
// Notes a file found damaged and what was kept of it (once per file).
void NoteDamagedFile(ProgramState& state, std::string_view relativePath, std::string_view kept);
// One message listing every file noted since the last report, then forgets
// them; nothing when none was noted. Before it, the shipped files a full
// disk kept from being installed, told as such.
void ReportDamagedFiles(ProgramState& state);

// --- The four files of window positions, printers, comparison window, shop.

// Each parser reads what it can from the file's bytes into `s` and leaves the
// rest as it was; a value that is not a number where one is expected ends
// that file's reading. False when the data was cut short or damaged.
bool ParseWindowPositions(const std::string& bytes, PositionsState& s);
bool ParsePrinterChoice(const std::string& bytes, ProgramState& state);
bool ParseThreeSettings(const std::string& bytes, SettingsState& s);
bool ParseShopData(const std::string& bytes, SettingsState& s);

std::string WindowPositionsBytes(const PositionsState& s);
std::string PrinterChoiceBytes(const ProgramState& state);
std::string ThreeSettingsBytes(const SettingsState& s);
std::string ShopDataBytes(const SettingsState& s);

// Reads quadri.csv, stampante.csv, couscit2.txt and cedolina.txt in this
// order; a missing file keeps the values; ReachableOnly := slot 22.
void ReadSettingsFiles(ProgramState& state);
// The start-up's reading: the odd/even pattern defaults, then the four files.
void LoadSettingsFiles(ProgramState& state);
// Slot 22 := ReachableOnly, then writes the same four files. Returns each
// file that could not be written, with why.
struct SettingsFileNotSaved {
  std::string file;
  WriteResult result;
};
std::vector<SettingsFileNotSaved> SaveSettingsFiles(ProgramState& state);

// --- varie.csv, the miscellaneous settings.

enum class MiscLoadResult {
  Loaded,  // read (also when short): the price applied, the contest to show
  Failed,  // missing, empty or damaged: the documented resets applied
};
// Each value that is missing or damaged takes its default (a value without
// one keeps what it was); `damaged` gets the name of each damaged value.
MiscLoadResult ParseMiscSettings(const std::string& bytes, ProgramState& state,
                                 std::vector<std::string>* damaged = nullptr);
MiscLoadResult LoadMiscSettings(ProgramState& state);
// The eighteen lines; `contestText` replaces line 6 when given (the
// development settings window writes the contest number as typed).
std::string MiscSettingsBytes(const ProgramState& state, const std::string* contestText = nullptr);
// `why` gets the write's result.
[[nodiscard]] bool SaveMiscSettings(ProgramState& state, const std::string* contestText = nullptr, WriteResult* why = nullptr);

// Tells the user that the choices written to `relativePath` could not be
// kept on disk (they stay in use until the program closes). With `why`,
// "Disco pieno" only when the disk is full; without it, either cause.
void ReportSettingsNotSaved(ProgramState& state, std::string_view relativePath,
                            std::optional<WriteResult> why = std::nullopt);

// Tells the user that a file was not written: `what` says which and what did
// not happen ("L'archivio in uso ( zemo\archivio.cna ) non e stato
// cambiato:"), `then` what stays instead. Under "Disco pieno:" when the disk
// is full, else "Avviso:".
void ReportFileNotWritten(ProgramState& state, WriteResult why, const std::string& what, const std::string& then);

// The price as written to varie.csv: comma before the decimals, no thousands
// separator, no trailing zeros ("0,5", "1,25", "2").
std::string PriceText(Currency price);
// The price read back; the comma (or a point) before the decimals; nullopt-
// like 0 for a text that is not a price.
Currency ParsePriceText(std::string_view text);

// --- Window positions.

// A saved (left, top) is used, and a window's place stored, only while it
// lies well inside the screen: W - 1500 > left and H - 2000 > top (twips).
bool PositionFits(double left, double top, double screenWidth, double screenHeight);

// --- Current system name and captions.

// The first "kvt<n>" (n = 0, 1, …) without a system file kvt\kvt<n>.sse.
std::string CeilFileSi(const std::filesystem::path& home);
std::string MainWindowCaption(std::string_view systemName);
std::string PredictionBoardCaption(std::string_view systemName);
// True when kvt\<name>.sse can be opened (the overwrite question is due).
bool SystemFileExists(const std::filesystem::path& home, std::string_view systemName);
// Deletes kvt\kvt.kvt; a missing file is fine.
void DeleteOverflowFile(const std::filesystem::path& home);

// --- Columns store allocation at start-up.

inline constexpr std::int32_t kFirstStoreCapacity = 3480000;
inline constexpr std::int32_t kStoreCapacityFloor = 2120000;
struct StoreAllocation {
  std::int32_t capacity = -1;  // the capacity allocated; -1 when none was
  bool enough = false;         // false: "Poca memoria:" and the program ends
};
// Tries `allocate` with 3,480,000 columns, then lower by 1,000,000 while
// above 1,000,000 and by 100,000 from there, until one succeeds or the
// capacity falls below zero.
StoreAllocation ColumnBufferAllocation(const std::function<bool(std::int32_t)>& allocate);

// --- Slip calibrations and the slip text.

// The panel of the universal calibration (zemo\<name>.txr), as far as its
// records go. A file that does not read whole (PanelShapeDamage) is noted
// and nothing of it is taken. False when it was not read (missing, or
// noted as damaged).
bool ReadPanelShape(ProgramState& state);
// Why a panel shape file does not read whole, empty when it does: line 1 the
// highest column and row (0..16), then records of a cell's number (0..55, or
// 200 blocked) and its blocked state (0 or 200), then, after the 256
// records, the count (0..55), the orientation and the direction (0 or 1).
// A file that stops, its last line ended, after fewer records (or an empty
// one) reads as far as they go; a missing, cut, garbage or out-of-bounds
// line, more lines, or a two-byte text is damage.
std::string PanelShapeDamage(std::string_view bytes);
// The slip cell positions: zemo\stampaver.txt (cells 1..60, then boxes
// 1..15, X before Y) and zemo\stampaver2.txt (ten play distances skipped,
// then cells 0..60 of plays 1..5, then the boxes). A missing file or a bad
// value ends that file's reading; what was read stays. False unless whole.
bool ReadSinglePlayPositions(ProgramState& state);
bool ReadFivePlayPositions(ProgramState& state);
// The universal calibration of a program folder that names none (shipped in
// data/zemo; the calibration panel opens on it too). The start-up readers of
// the panel shape and of the calibrations name it when no name is kept.
inline constexpr const char* kDefaultUniversalCalibration = "Prova";
void NameDefaultUniversalCalibration(SettingsState& s);

// zemo\<name>.txx (kDefaultUniversalCalibration when no name is kept),
// zemo\stampaver.txt and zemo\stampaver2.txt, each on its own: a failure in
// one keeps what it read and the next is still read. True when all three
// were read whole.
bool TaratStampa(ProgramState& state);

struct SlipTextData {
  const Bounded<std::int32_t, 0, 55>* prediction = nullptr;  // 0 out, 1 in, 2 fixed
  std::string systemTitle;
  std::string costText;
  std::string dateText;  // the platform's short date
  std::string timeText;
  long long storedColumnCount = 0;
  long long quotaCount = 0;
  // Line 7, fields 4 and 6: a ready-made table's guarantee hits and the play
  // number; a system without a table keeps 55 and 0 (no reader uses the hits).
  long long hits = 55;
  long long playNumber = 0;
};
std::string SlipTextBytes(const SlipTextData& d);
// Writes giocate\cedolina.txt whole and sets SystemOriginTag to "Cedolina".
// When it cannot be written (`why` gets the write's result), the slip text of
// before is removed, so that no receipt prints another system's data.
[[nodiscard]] bool WriteSlipText(ProgramState& state, const SlipTextData& d, WriteResult* why = nullptr);
// Empties giocate\cedolina.txt (no slip text), or removes it when it cannot
// be written. False when the old slip text is still there.
[[nodiscard]] bool ClearSlipText(ProgramState& state);
// "Il file giocate\cedolina.txt non si puo scrivere: la ricevuta non avra i
// dati del sistema.", under "Disco pieno:" when the disk is full.
void ReportSlipTextNotWritten(ProgramState& state, WriteResult why);

// --- Background picture path (zemo\foto.txt): one line, empty for none.

std::string ReadBackgroundPath(const std::filesystem::path& home);
[[nodiscard]] bool WriteBackgroundPath(const std::filesystem::path& home, std::string_view path);

// --- The program's own temporary files (print-preview pages and the like):
// kept in a folder of their own, named with a leading "~".

std::filesystem::path TemporaryFilesFolder(const std::filesystem::path& home);
// Deletes the "~" files directly in that folder; never anything elsewhere
// (nothing when a link takes the folder out of the program folder). Returns
// how many were deleted; `left` gets, for the user, what was left and why
// (empty when nothing was).
int DeleteLeftoverFiles(const std::filesystem::path& home, std::string* left = nullptr);

// --- About box.

// "Versione " with major.minor.revision of this build.
std::string AboutVersionText();
std::string AboutVersionText(int major, int minor, int revision);

}  // namespace kvt
