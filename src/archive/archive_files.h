// The archive files and the choice of the archive in use.
#pragma once

namespace kvt {

struct ProgramState;

inline constexpr const char* kArchive1300 = "zemo\\arch1300.cna";
inline constexpr const char* kArchive2030 = "zemo\\arch2030.cna";
inline constexpr const char* kArchiveInUse = "zemo\\archivio.cna";
inline constexpr const char* kArchiveScratch = "zemo\\archivio.cnn";
inline constexpr const char* kWorkingArchive = "zemo\\archivio2.cna";
inline constexpr const char* kArchiveChoiceFile = "zemo\\qualearch.txt";

// ArchiveDrawCount := the number of lines of the working archive (0 when it
// is missing).
void CountWorkingDraws(ProgramState& s);
// ArchiveChoice from zemo\qualearch.txt; anything but 1 or 2 gives 2.
void ReadArchiveChoice(ProgramState& s);
// Writes ArchiveChoice to zemo\qualearch.txt; false when it could not.
[[nodiscard]] bool SaveArchiveChoice(ProgramState& s);

}  // namespace kvt
