// Music and notices: a short MIDI file rendered through the synthesizer into
// memory (no audio output needed), the failures a user can meet, and the
// theme sounds that stand for the Windows notices.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/midi_player.h"
#include "platform/theme_sounds.h"

using namespace kvt;

namespace {

// One track, two half-second notes on the piano at 120 beats a minute.
std::string WriteShortMidi(const QTemporaryDir& dir) {
  const unsigned char bytes[] = {
      'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,                 // format 0, 96 ticks a beat
      'M', 'T', 'r', 'k', 0, 0, 0, 20,                                    // track of 20 bytes
      0x00, 0xC0, 0x00,                                                   // piano
      0x00, 0x90, 60, 100, 0x60, 0x80, 60, 64,                            // C4 for a beat
      0x00, 0x90, 64, 100, 0x60, 0x80, 64, 64,                            // E4 for a beat
      0x00, 0xFF, 0x2F, 0x00};                                            // end of track
  const std::string path = dir.filePath("breve.mid").toStdString();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
  return path;
}

}  // namespace

TEST(MidiPlayer, RendersAShortFileIntoAudibleSamples) {
  ASSERT_FALSE(DefaultSoundFont().empty()) << "a General MIDI sound font is installed with the program";
  QTemporaryDir dir;
  std::vector<float> samples;
  std::string error;
  ASSERT_TRUE(RenderMidi(WriteShortMidi(dir), "", 22050, 20.0, samples, error)) << error;
  const double seconds = static_cast<double>(samples.size()) / 2 / 22050;
  EXPECT_GT(seconds, 0.9);
  EXPECT_LT(seconds, 10);  // the song's end stops the rendering, not the limit
  float peak = 0;
  double energy = 0;
  for (float s : samples) {
    peak = std::max(peak, std::fabs(s));
    energy += static_cast<double>(s) * s;
  }
  EXPECT_GT(peak, 0.01f);
  EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())), 0.001);
}

TEST(MidiPlayer, MissingSoundFontDeviceOrFileRefusesWithoutCrashing) {
  QTemporaryDir dir;
  const std::string midi = WriteShortMidi(dir);
  std::string error;
  std::vector<float> samples;
  EXPECT_FALSE(RenderMidi(midi, dir.filePath("nessuno.sf2").toStdString(), 22050, 1, samples, error));
  EXPECT_NE(error.find("sound font"), std::string::npos);

  {
    MidiPlayer player(MidiOutput{dir.filePath("nessuno.sf2").toStdString(), {}});
    error.clear();
    EXPECT_FALSE(player.Play(midi, error));
    EXPECT_FALSE(player.IsPlaying());
  }
  {
    MidiPlayer player(MidiOutput{"", {"kvt-no-such-output"}});
    error.clear();
    EXPECT_FALSE(player.Play(midi, error));
    EXPECT_EQ(error, "no audio output");
    EXPECT_FALSE(player.IsPlaying());
    player.Stop();  // stopping what never started is harmless
  }
  {
    std::ofstream(dir.filePath("rotto.mid").toStdString()) << "not a song";
    MidiPlayer player(MidiOutput{"", {"kvt-no-such-output"}});
    error.clear();
    EXPECT_FALSE(player.Play(dir.filePath("rotto.mid").toStdString(), error));
    EXPECT_NE(error.find("not a MIDI file"), std::string::npos);
  }
}

TEST(ThemeSounds, WindowsNoticesMapToTheFreedesktopTheme) {
  struct Case {
    const char* windows;
    const char* file;
  };
  const Case cases[] = {{"Notify.wav", "complete.oga"}, {"Ding.wav", "bell.oga"}, {"Recycle.wav", "trash-empty.oga"},
                        {"RECYCLE.WAV", "trash-empty.oga"}};
  for (const Case& c : cases) {
    const std::string file = ThemeSoundFile(c.windows);
    ASSERT_FALSE(file.empty()) << c.windows;
    EXPECT_EQ(file.substr(file.rfind('/') + 1), c.file);
  }
  EXPECT_TRUE(ThemeSoundFile("Tada.wav").empty());
  EXPECT_FALSE(PlayThemeSound("Tada.wav"));
  // With or without an audio output, playing returns at once and never throws.
  PlayThemeSound("Ding.wav");
}
