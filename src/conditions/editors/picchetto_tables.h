// The ten picchetti: tables giving each number 1..55 a value in hundredths,
// kept in PicchettoTable and in the file picchetto\picchetto.txt (six lines
// per picchetto: numbers 1-10, 11-20, ..., 41-50, then 51-55, each value as a
// number item " 745 "). Besides the file: the cell texts of the window
// (7,45 for 745), the compaction that moves the empty picchetti to the end,
// and the values a picchetto can be filled with from the working archive.
#pragma once

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/safe_file.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ConditionsState;
struct ProgramState;
struct ValueStat;

inline constexpr int kPicchettoCount = 10;
inline constexpr const char* kPicchettoFileName = "picchetto\\picchetto.txt";
inline constexpr const char* kPicchettiCaption = "Picchetti:";

// Reads the file into the table: numbers in order, separated by blanks,
// commas or line ends, line breaks not having to match. The file reads whole
// when it holds the 550 values its writer gives, each a whole number, its
// last line ended; then the ten picchetti are taken. Otherwise nothing of it
// is taken and the words say why (the file is never replaced unasked). A
// missing file leaves the table as it was and says nothing.
std::string ReadPicchetti(const std::filesystem::path& path, ConditionsState& c);
// The sixty lines of picchetti 1 to 10, CR LF.
std::string PicchettiFileBytes(const ConditionsState& c);
// Replaces the file only once the new one is whole.
WriteResult WritePicchetti(const std::filesystem::path& path, const ConditionsState& c);

// No value above 0.
bool IsPicchettoEmpty(const ConditionsState& c, int picchetto);

// Moves the non-empty picchetti to the front in their order, the empty ones
// to the end. Returns, at index p - 1, the place where what stood at place p
// is now; an empty picchetto's place is the first empty place after the move.
std::array<int, kPicchettoCount> CompactPicchetti(ConditionsState& c);
// The picchetto-sum entries follow their picchetti to their new places, so
// that no entry sums by another table than the one it named.
void FollowMovedPicchetti(ConditionsState& c, const std::array<int, kPicchettoCount>& moved);

// The cell text of a value: 745 "7,45", 1200 "12", 50 "0,5", 0 "0".
std::string PicchettoValueText(Long hundredths);
// A cell text back in hundredths ("," as decimal mark).
Long PicchettoTextValue(std::string_view text);

// What "Generazione del picchetto:" fills with.
enum class PicchettoGeneration { Usciti = 0, Frequenza = 1, Ritardo = 2, RitardoMassimo = 3, Ciclo = 4 };
// The 55 cell texts (numbers 1..55) from the numbers' statistics.
std::array<std::string, 55> PicchettoTextsOf(std::span<const ValueStat> numberStats, PicchettoGeneration mode);
// The statistics of numbers 1..55 over the first ArchiveDrawCount lines of
// the working archive, a damaged line counting as a draw without numbers;
// `notice` gets what the reading found wrong, in words for the user. False
// when the file cannot be read.
bool PicchettoArchiveStatistics(const ProgramState& state, std::vector<ValueStat>& out, std::string& notice);

}  // namespace kvt
