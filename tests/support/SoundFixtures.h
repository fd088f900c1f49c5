#pragma once
// Sounds the tests make themselves: constant levels (exact after 16-bit WAV decoding) and
// tones, encoded in memory as WAV, Ogg Vorbis or MP3; and the sound engine a test plays them on.
#include "platform/SoundFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace test {

// frames frames of one constant level per channel (0.5 decodes exactly from 16 bits).
std::vector<std::uint8_t> makeLevelSound(int sampleRate, int channels, std::int64_t frames, float level,
                                         platform::SoundFileFormat format = platform::SoundFileFormat::Wav);
// A sine of the given frequency and amplitude.
std::vector<std::uint8_t> makeToneSound(int sampleRate, int channels, std::int64_t frames, float hz,
                                        float amplitude, platform::SoundFileFormat format);
// The bytes as a string, for TempDir::write.
std::string asString(const std::vector<std::uint8_t>& bytes);

// The sound engine made anew, without an output device, for as long as the object lives (and
// closed after it). No sound of an earlier test plays on, and a sound's time passes only as the
// test pulls the mix or updates the engine on the platform clock: with a fake clock installed
// before this object, a sound started in a test plays as long as the test says, however slow
// the machine. Every test binary starts its engine without a device (HeadlessDrivers.cpp);
// a test of the device output sets it itself and sets it back.
class SilentSoundEngine {
public:
  SilentSoundEngine();
  ~SilentSoundEngine();
  SilentSoundEngine(const SilentSoundEngine&) = delete;
  SilentSoundEngine& operator=(const SilentSoundEngine&) = delete;
};

} // namespace test
