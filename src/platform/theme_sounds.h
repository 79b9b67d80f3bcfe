// The program's notices (the Windows sounds "Notify.wav", "Ding.wav" and
// "Recycle.wav") taken from the freedesktop sound theme and played on the
// desktop's audio output without waiting for them to end.
#pragma once

#include <string>

namespace kvt {

// The theme event that stands for a Windows sound name: "complete" for
// Notify, "bell" for Ding, "trash-empty" for Recycle; empty for others.
std::string ThemeSoundEvent(const std::string& windowsSound);
// The theme's file of that event; empty when the theme is not installed.
std::string ThemeSoundFile(const std::string& windowsSound);
// Starts the sound and returns at once; false when it cannot be played (no
// theme file or no audio output).
bool PlayThemeSound(const std::string& windowsSound);

}  // namespace kvt
