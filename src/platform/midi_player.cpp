/*
 * Plays MIDI files through FluidSynth, or renders them to memory, along one shared path: open
 * settings, synthesizer and sound font, then start a player that advances as the synthesizer
 * produces samples. In live play an audio driver pulls those samples on its own thread; in
 * rendering a loop on the caller's thread does. The live objects sit in one engine, so stopping a
 * song means dropping the engine, which is torn down in the order driver, player, synthesizer,
 * settings.
 */
#include "platform/midi_player.h"

#include <fluidsynth.h>

#include <filesystem>
#include <mutex>

namespace kvt {

namespace {

// The library writes its complaints to the terminal; the callers report
// failures themselves.
void QuietLibrary() {
  static std::once_flag once;
  // The log functions are global to the library, so one replacement serves every synthesizer, even
  // when several threads open one at once.
  std::call_once(once, [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, nullptr, nullptr);
  });
}

const std::vector<std::string>& DesktopDrivers() {
  static const std::vector<std::string> drivers = {"pulseaudio", "pipewire", "alsa"};
  return drivers;
}

// Settings, synthesizer and sound font: what both playing and rendering need.
struct Synth {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  ~Synth() {
    // The synthesizer refers to its settings, so it goes first. Either may be null when Open
    // failed partway.
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
  bool Open(const std::string& soundFont, double sampleRate, std::string& error) {
    QuietLibrary();
    const std::string font = soundFont.empty() ? DefaultSoundFont() : soundFont;
    std::error_code ec;
    // The error_code overload makes a path that cannot be examined count as missing instead of
    // throwing.
    if (font.empty() || !std::filesystem::is_regular_file(font, ec)) {
      error = "sound font not found" + (font.empty() ? std::string() : ": " + font);
      return false;
    }
    settings = new_fluid_settings();
    if (!settings) return error = "no synthesizer settings", false;
    // The sample rate must be set before the synthesizer is created from these settings.
    fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    synth = new_fluid_synth(settings);
    if (!synth) return error = "no synthesizer", false;
    if (fluid_synth_sfload(synth, font.c_str(), 1) == FLUID_FAILED) {
      error = "sound font not readable: " + font;
      return false;
    }
    return true;
  }
};

fluid_player_t* StartFile(fluid_synth_t* synth, const std::string& midiPath, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(midiPath, ec) || !fluid_is_midifile(midiPath.c_str())) {
    error = "not a MIDI file: " + midiPath;
    return nullptr;
  }
  fluid_player_t* player = new_fluid_player(synth);
  if (!player) return error = "no MIDI player", nullptr;
  if (fluid_player_add(player, midiPath.c_str()) != FLUID_OK || fluid_player_play(player) != FLUID_OK) {
    delete_fluid_player(player);
    error = "not a MIDI file: " + midiPath;
    return nullptr;
  }
  return player;
}

}  // namespace

std::string DefaultSoundFont() {
  static const char* const kPaths[] = {
      "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/soundfonts/default.sf2",
      "/usr/share/sounds/sf2/TimGM6mb.sf2",   "/usr/share/sounds/sf2/FluidR3_GM.sf2",
      "/usr/share/soundfonts/FluidR3_GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3"};
  std::error_code ec;
  for (const char* p : kPaths)
    if (std::filesystem::is_regular_file(p, ec)) return p;
  return {};
}

struct MidiPlayer::Engine {
  Synth synth;
  fluid_audio_driver_t* driver = nullptr;
  fluid_player_t* player = nullptr;
  // This body runs before the synth member is destroyed, so the driver and the player never
  // outlive the synthesizer they use.
  ~Engine() {
    // The driver first: it stops the audio thread that drives the player.
    if (driver) delete_fluid_audio_driver(driver);
    if (player) {
      fluid_player_stop(player);
      delete_fluid_player(player);
    }
  }
};

MidiPlayer::MidiPlayer(MidiOutput output) : output_(std::move(output)) {}
MidiPlayer::~MidiPlayer() { Stop(); }

bool MidiPlayer::Play(const std::string& midiPath, std::string& error) {
  Stop();
  // The engine stays local until everything has started: each early return frees what was built so
  // far and leaves the player stopped, the previous song having ended already.
  auto engine = std::make_unique<Engine>();
  if (!engine->synth.Open(output_.soundFont, 44100.0, error)) return false;
  // Full volume maps to a gain of 0.6, so a volume of 0.5 gives 0.3.
  fluid_synth_set_gain(engine->synth.synth, static_cast<float>(volume_ * 0.6));
  engine->player = StartFile(engine->synth.synth, midiPath, error);
  if (!engine->player) return false;
  const std::vector<std::string>& drivers = output_.drivers.empty() ? DesktopDrivers() : output_.drivers;
  for (const std::string& name : drivers) {
    // A driver name the library rejects, or a driver that fails to open, passes the turn to the
    // next name.
    if (fluid_settings_setstr(engine->synth.settings, "audio.driver", name.c_str()) != FLUID_OK) continue;
    engine->driver = new_fluid_audio_driver(engine->synth.settings, engine->synth.synth);
    if (engine->driver) break;
  }
  if (!engine->driver) {
    error = "no audio output";
    return false;
  }
  engine_ = std::move(engine);
  return true;
}

void MidiPlayer::Stop() { engine_.reset(); }

bool MidiPlayer::IsPlaying() const {
  // A song that has run to its end reports false here, though its engine stays until the next Stop
  // or Play.
  return engine_ && engine_->player && fluid_player_get_status(engine_->player) == FLUID_PLAYER_PLAYING;
}

void MidiPlayer::SetVolume(double volume) {
  volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
  if (engine_) fluid_synth_set_gain(engine_->synth.synth, static_cast<float>(volume_ * 0.6));
}

bool RenderMidi(const std::string& midiPath, const std::string& soundFont, int sampleRate, double maxSeconds,
                std::vector<float>& samples, std::string& error) {
  samples.clear();
  Synth synth;
  if (!synth.Open(soundFont, sampleRate, error)) return false;
  fluid_player_t* player = StartFile(synth.synth, midiPath, error);
  if (!player) return false;
  // The player follows the synthesizer's sample clock, so writing blocks of
  // samples moves the song on.
  constexpr int kBlock = 512;
  std::vector<float> left(kBlock), right(kBlock);
  // The limit counts stereo frames, not floats: 2 seconds at 44100 Hz is 88200 frames, and each
  // block of 512 frames appends 1024 floats.
  const auto limit = static_cast<std::size_t>(maxSeconds * sampleRate);
  std::size_t frames = 0;
  while (frames < limit && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) {
    fluid_synth_write_float(synth.synth, kBlock, left.data(), 0, 1, right.data(), 0, 1);
    for (int i = 0; i < kBlock; ++i) {
      samples.push_back(left[static_cast<std::size_t>(i)]);
      samples.push_back(right[static_cast<std::size_t>(i)]);
    }
    frames += kBlock;
  }
  // The player is deleted by hand while the local synthesizer it is attached to still exists; that
  // one goes on return.
  fluid_player_stop(player);
  delete_fluid_player(player);
  return true;
}

}  // namespace kvt
