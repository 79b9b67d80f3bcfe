#include "app/sounds.h"

#include <QApplication>
#include <algorithm>

#include "core/program_state.h"
#include "platform/theme_sounds.h"

namespace kvt {

namespace {

SoundPlayer& Player() {
  static SoundPlayer player;
  return player;
}

void Play(const std::string& name) {
  if (Player()) {
    Player()(name);
    return;
  }
  // The theme sound plays on its own; without one the beep still tells.
  if (!PlayThemeSound(name)) QApplication::beep();
}

}  // namespace

SoundPlayer SetSoundPlayer(SoundPlayer player) {
  SoundPlayer previous = Player();
  Player() = std::move(player);
  return previous;
}

std::string NotifySoundName(const ProgramState& state) {
  return state.system.NotifySound == 1 ? "Notify.wav" : "Ding.wav";
}

void PlayNotifySound(const ProgramState& state) { Play(NotifySoundName(state)); }

void PlayRecycleSound() { Play("Recycle.wav"); }

bool GetMixerVolumeControl(ProgramState& state, MixerControl& control) {
  control.id = 1;
  control.minimum = 0;
  control.maximum = 65535;
  state.settings.MixerResult = 0;
  return true;
}

bool SetMixerVolume(ProgramState& state, const MixerControl& control, std::uint32_t value) {
  state.settings.MixerVolume = std::clamp(value, control.minimum, control.maximum);
  state.settings.MixerResult = 0;
  return true;
}

}  // namespace kvt
