// What the windows hand each other: the message-box protocol, the string
// argument of the next window, the last file picked, the platform message
// box route.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvt {

// A file a reader found damaged, and what was kept or defaulted.
struct DamagedFileNote {
  std::string file;  // the program path ("zemo\\varie.csv")
  std::string kept;
};

struct ShellState {
  // Message box: style code in, answer out (1..3, +10 when the box "Non
  // visualizzare questo messaggio" was ticked).
  std::int32_t MessageCode = 0;
  // The platform's own message box route.
  std::string MsgText;
  std::int32_t MsgStyle = 0;
  std::string MsgTitle;
  std::int32_t MsgAnswer = 0;
  // A string handed to the window about to open ("Ok", "Blocca", …).
  std::string FormArgument;
  // The full path picked in the last file dialog; empty after a cancel.
  std::string ChosenFileName;
  // Handed to the condition editor about to open: the first id it shows, or
  // a kind for the value-table editors.
  std::int32_t CurrentConditionId = 0;
  // The family shown by a shared activation popup: item k is id base + k.
  std::int32_t PopupBaseId = 0;
  // Files found damaged since the start-up's report (told once, then cleared).
  std::vector<DamagedFileNote> DamagedFiles;
  // Shipped files a full disk kept the start-up from installing (told with
  // the damaged files).
  std::vector<std::string> NotInstalledForRoom;
  // What the shipped defaults lack (MissingDefaults), found when they filled
  // a new program folder, and the folder they were read from (told once
  // with the damaged files, then cleared).
  std::vector<std::string> DefaultsMissing;
  std::string DefaultsMissingFrom;
};

}  // namespace kvt
