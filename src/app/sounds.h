// The program's sounds and volume. The Windows notices are played from the
// freedesktop sound theme (platform/theme_sounds.h) without waiting for them;
// the system mixer is not the program's: the volume control keeps the value
// it is given for the program's own player.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kvt {

struct ProgramState;

// The sound a development ends with: "Notify.wav" when NotifySound is 1,
// else "Ding.wav".
std::string NotifySoundName(const ProgramState& state);
void PlayNotifySound(const ProgramState& state);
void PlayRecycleSound();

// Receives the name of each sound in place of the player (tests); returns
// the previous receiver.
using SoundPlayer = std::function<void(const std::string& name)>;
SoundPlayer SetSoundPlayer(SoundPlayer player);

// The volume control handed back to the caller: its id and range.
struct MixerControl {
  std::uint32_t id = 0;
  std::uint32_t minimum = 0;
  std::uint32_t maximum = 0;
};
// Fills the control of the speakers' volume; MixerResult 0.
bool GetMixerVolumeControl(ProgramState& state, MixerControl& control);
// Keeps the value (limited to the control's range) as the volume.
bool SetMixerVolume(ProgramState& state, const MixerControl& control, std::uint32_t value);

}  // namespace kvt
