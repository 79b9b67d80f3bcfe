// zemo\varie.csv as the system settings dialog writes it: eighteen lines,
// the contest number as the user left it in its box.
#pragma once

#include <string>

namespace kvt {

struct ProgramState;

inline constexpr const char* kMiscSettingsSpecPath = "zemo\\varie.csv";

// The file's bytes (Windows-1252, CR LF).
std::string SettingsDialogMiscBytes(const ProgramState& s, const std::string& contestText);
// Replaces zemo\varie.csv whole; false (file unchanged) when it cannot.
bool WriteSettingsDialogMisc(const ProgramState& s, const std::string& contestText);

// The price as line 1 holds it: " 1", " 1.3", " .5".
std::string PriceLineText(const ProgramState& s);

}  // namespace kvt
