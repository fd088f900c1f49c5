// Opens the sounds made by soundgen with libsndfile, as the mixer will.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Sound {
  SF_INFO info{};
  std::vector<float> samples; // interleaved
};

bool readSound(const std::string& path, Sound& sound) {
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &sound.info);
  if (!file)
    return false;
  sound.samples.resize(static_cast<size_t>(sound.info.frames * sound.info.channels));
  sf_count_t read = sf_readf_float(file, sound.samples.data(), sound.info.frames);
  sf_close(file);
  return read == sound.info.frames;
}

float peak(const Sound& sound, int channel) {
  float result = 0;
  for (size_t i = static_cast<size_t>(channel); i < sound.samples.size(); i += static_cast<size_t>(sound.info.channels))
    result = std::max(result, std::fabs(sound.samples[i]));
  return result;
}

std::string fixture(const char* name) { return std::string(OVK_TOOLS_FIXTURES) + "/" + name; }

TEST(soundgen, WavToneHasItsLengthPitchVolumeAndEnvelope) {
  Sound sound;
  ASSERT_TRUE(readSound(fixture("tone.wav"), sound));
  EXPECT_EQ(sound.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(sound.info.samplerate, 22050);
  EXPECT_EQ(sound.info.channels, 1);
  EXPECT_EQ(sound.info.frames, 6615); // --duration 0.3 at 22050 Hz
  EXPECT_NEAR(peak(sound, 0), 0.5f, 0.01f);
  // The attack starts from silence and the release has ended before the file does.
  EXPECT_LT(std::fabs(sound.samples.front()), 0.01f);
  EXPECT_LT(std::fabs(sound.samples.back()), 0.01f);
  // A4: 440 rising zero crossings a second over the held 0.25 s.
  int crossings = 0;
  for (size_t i = 1; i < static_cast<size_t>(0.25 * 22050); ++i)
    crossings += sound.samples[i - 1] < 0 && sound.samples[i] >= 0;
  EXPECT_NEAR(crossings, 110, 2);
}

TEST(soundgen, OggVorbisChordHasItsLengthAndPan) {
  Sound sound;
  ASSERT_TRUE(readSound(fixture("chord.ogg"), sound));
  EXPECT_EQ(sound.info.format, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
  EXPECT_EQ(sound.info.samplerate, 44100);
  EXPECT_EQ(sound.info.channels, 2);
  EXPECT_EQ(sound.info.frames, 22050);
  // Panned well to the right: the right channel carries most of it.
  EXPECT_GT(peak(sound, 1), 0.3f);
  EXPECT_GT(peak(sound, 1), 2 * peak(sound, 0));
}

TEST(make_music, LoopLastsExactlyItsBarsAndIsNormalised) {
  Sound sound;
  ASSERT_TRUE(readSound(fixture("music.ogg"), sound));
  EXPECT_EQ(sound.info.channels, 2);
  EXPECT_EQ(sound.info.frames, 2 * 4 * 11025); // two bars of four beats at 120 beats a minute
  EXPECT_NEAR(std::max(peak(sound, 0), peak(sound, 1)), 0.8f, 0.08f);
}

} // namespace
