#pragma once
// Sounds the tests make themselves: constant levels (exact after 16-bit WAV decoding) and
// tones, encoded in memory as WAV, Ogg Vorbis or MP3.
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

} // namespace test
