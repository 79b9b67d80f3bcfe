// MIDI files played through a General MIDI sound font (libfluidsynth) on the
// desktop's audio output. Playing runs on the synthesizer's own audio thread,
// so it never blocks the windows; without a sound font or an audio device a
// player simply refuses to start.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kvt {

// The text a music panel shows when nothing can be played.
inline constexpr const char* kAudioUnavailable = "Audio non disponibile";

struct MidiOutput {
  // A General MIDI sound font; empty: the first of the standard paths.
  std::string soundFont;
  // Audio drivers tried in order; empty: the desktop's usual outputs.
  std::vector<std::string> drivers;
};

// The first sound font found at the standard places (the distribution's
// default General MIDI font first); empty when none is installed.
std::string DefaultSoundFont();

class MidiPlayer {
 public:
  explicit MidiPlayer(MidiOutput output = {});
  ~MidiPlayer();
  MidiPlayer(const MidiPlayer&) = delete;
  MidiPlayer& operator=(const MidiPlayer&) = delete;

  // Stops what plays and starts the file; false (with the cause in `error`)
  // when the file, the sound font or the audio output is not usable.
  bool Play(const std::string& midiPath, std::string& error);
  void Stop();
  bool IsPlaying() const;
  // 0 silent .. 1 full; kept for the next file too.
  void SetVolume(double volume);
  double Volume() const { return volume_; }

 private:
  struct Engine;
  MidiOutput output_;
  std::unique_ptr<Engine> engine_;
  double volume_ = 1.0;
};

// Renders a MIDI file into memory (no audio output): interleaved stereo
// samples at `sampleRate`, at most `maxSeconds` long. False with the cause
// when the file or the sound font cannot be read.
bool RenderMidi(const std::string& midiPath, const std::string& soundFont, int sampleRate, double maxSeconds,
                std::vector<float>& samples, std::string& error);

}  // namespace kvt
