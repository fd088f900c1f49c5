/*
 * Fills float sample buffers and lets platform::encodeSound turn them into file bytes, so a test
 * gets a whole encoded sound without touching the disk. The engine fixture works on the engine
 * that aSound::GetEngine returns: its constructor closes it, chooses no device and starts it
 * again, and its destructor leaves it closed.
 */
#include "support/SoundFixtures.h"

#include "kernel/aSound.h"

#include <cmath>
#include <numbers>

namespace test {

std::vector<std::uint8_t> makeLevelSound(int sampleRate, int channels, std::int64_t frames, float level,
                                         platform::SoundFileFormat format) {
  std::vector<float> pcm(static_cast<std::size_t>(frames * channels), level);
  return platform::encodeSound(pcm.data(), frames, sampleRate, channels, format);
}

std::vector<std::uint8_t> makeToneSound(int sampleRate, int channels, std::int64_t frames, float hz,
                                        float amplitude, platform::SoundFileFormat format) {
  std::vector<float> pcm(static_cast<std::size_t>(frames * channels));
  // Samples are interleaved, so channel 1 of frame 3 in stereo lands at 3 * 2 + 1 = 7. The
  // channels of a frame get the same value.
  for (std::int64_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      pcm[static_cast<std::size_t>(i * channels + c)] = amplitude * static_cast<float>(std::sin(
          2.0 * std::numbers::pi * hz * static_cast<double>(i) / sampleRate));
  return platform::encodeSound(pcm.data(), frames, sampleRate, channels, format);
}

std::string asString(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

SilentSoundEngine::SilentSoundEngine() {
  aSound::aFModEngine& engine = aSound::GetEngine();
  engine.Close();
  engine.SetOutput(aMixer::Output::NoDevice);
  engine.Init();
}

// A test that asked for the device in between leaves the tests' default behind it.
SilentSoundEngine::~SilentSoundEngine() {
  aSound::GetEngine().Close();
  aSound::GetEngine().SetOutput(aMixer::Output::NoDevice);
}

} // namespace test
