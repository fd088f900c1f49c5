/*
 * Decodes sounds held in memory and checks the rate, channel count, length and samples that come
 * back. WAV samples are compared by value, while lossy formats are judged by length and energy,
 * since their samples do not return exactly. Where a test decodes, the encoded bytes are declared
 * before the decoder and so outlive it.
 */
#include "platform/SoundFile.h"

#include "support/SoundFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::SoundDecoder;
using platform::SoundFileFormat;

namespace {

// Reads blocks of up to 1024 frames until read gives 0. It counts frames, not floats, so each
// block adds got * channels values: 500 stereo frames become 1000 floats. The block has room for
// two channels, the most the decoder hands out even for wider files.
std::vector<float> decodeAll(SoundDecoder& decoder) {
  std::vector<float> pcm;
  std::vector<float> block(1024 * 2);
  while (std::int64_t got = decoder.read(block.data(), 1024))
    pcm.insert(pcm.end(), block.begin(), block.begin() + got * decoder.info().channels);
  return pcm;
}

// Takes the samples of all channels together; no samples give 0 instead of a division by zero.
double rms(const std::vector<float>& pcm) {
  double sum = 0;
  for (float v : pcm)
    sum += double{v} * v;
  return pcm.empty() ? 0 : std::sqrt(sum / static_cast<double>(pcm.size()));
}

} // namespace

TEST(SoundFile, WavDecodesExactly) {
  auto bytes = test::makeLevelSound(22050, 2, 500, 0.5f);
  auto decoder = SoundDecoder::open(bytes.data(), bytes.size(), nullptr);
  ASSERT_TRUE(decoder);
  EXPECT_EQ(decoder->info().sampleRate, 22050);
  EXPECT_EQ(decoder->info().channels, 2);
  EXPECT_EQ(decoder->info().frames, 500);
  auto pcm = decodeAll(*decoder);
  ASSERT_EQ(pcm.size(), 1000u);
  for (float v : pcm)
    ASSERT_FLOAT_EQ(v, 0.5f);
}

// Lossy formats: the tone comes back at its rate with about its energy (a sine of
// amplitude 0.5 has an RMS of 0.354).
TEST(SoundFile, CompressedFormatsRoundTrip) {
  for (SoundFileFormat format : {SoundFileFormat::OggVorbis, SoundFileFormat::Mp3}) {
    SCOPED_TRACE(static_cast<int>(format));
    auto bytes = test::makeToneSound(44100, 1, 44100, 440.f, 0.5f, format);
    ASSERT_FALSE(bytes.empty());
    auto decoder = SoundDecoder::open(bytes.data(), bytes.size(), nullptr);
    ASSERT_TRUE(decoder);
    EXPECT_EQ(decoder->info().sampleRate, 44100);
    EXPECT_EQ(decoder->info().channels, 1);
    auto pcm = decodeAll(*decoder);
    // Lossy coding works in blocks and may add or drop some frames at the ends; 3000 frames are
    // about 68 ms at this rate.
    EXPECT_NEAR(static_cast<double>(pcm.size()), 44100.0, 3000.0);
    EXPECT_NEAR(rms(pcm), 0.354, 0.05);
  }
}

TEST(SoundFile, RejectsWhatIsNotASound) {
  std::string error;
  const std::string text = "this is not a sound file at all, only some text";
  EXPECT_FALSE(SoundDecoder::open(text.data(), text.size(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(SoundDecoder::open(nullptr, 0, &error));
}

// A file cut short decodes what it holds and then ends, never reading past the memory.
// (Ogg Vorbis is left out: libsndfile refuses a cut Ogg file and leaks inside libvorbis.)
TEST(SoundFile, TruncatedFilesEndEarly) {
  for (SoundFileFormat format : {SoundFileFormat::Wav, SoundFileFormat::Mp3}) {
    SCOPED_TRACE(static_cast<int>(format));
    auto bytes = test::makeToneSound(44100, 2, 44100, 300.f, 0.5f, format);
    bytes.resize(bytes.size() / 2);
    auto decoder = SoundDecoder::open(bytes.data(), bytes.size(), nullptr);
    ASSERT_TRUE(decoder);
    auto pcm = decodeAll(*decoder);
    // With two channels, size / 2 is the number of frames. Half of 44100 is about 22050, and the
    // bounds leave room for headers and for a block broken by the cut.
    EXPECT_GT(pcm.size() / 2, 10000u);
    EXPECT_LT(pcm.size() / 2, 30000u);
  }
}

TEST(SoundFile, WideFilesKeepTheirFirstTwoChannels) {
  std::vector<float> pcm;
  for (int i = 0; i < 100; ++i)
    pcm.insert(pcm.end(), {0.25f, -0.5f, 0.75f, 0.125f});
  auto bytes = platform::encodeSound(pcm.data(), 100, 8000, 4, SoundFileFormat::Wav);
  auto decoder = SoundDecoder::open(bytes.data(), bytes.size(), nullptr);
  ASSERT_TRUE(decoder);
  EXPECT_EQ(decoder->info().channels, 2);
  auto decoded = decodeAll(*decoder);
  ASSERT_EQ(decoded.size(), 200u);
  // Samples 198 and 199 are the last frame, number 99. Had the four channels been read as plain
  // pairs, sample 198 would be the third channel of a frame, 0.75.
  EXPECT_FLOAT_EQ(decoded[198], 0.25f);
  EXPECT_FLOAT_EQ(decoded[199], -0.5f);
}

TEST(SoundFile, SeekMovesTheReadPosition) {
  std::vector<float> ramp(1000);
  // Each frame has a value of its own, so one sample tells where the decoder stands. Neighbours
  // differ by about 0.001, ten times the tolerance below, and the highest value, 999 / 1024, stays
  // under full scale.
  for (int i = 0; i < 1000; ++i)
    ramp[static_cast<std::size_t>(i)] = static_cast<float>(i) / 1024.f;
  auto bytes = platform::encodeSound(ramp.data(), 1000, 8000, 1, SoundFileFormat::Wav);
  auto decoder = SoundDecoder::open(bytes.data(), bytes.size(), nullptr);
  ASSERT_TRUE(decoder);
  ASSERT_TRUE(decoder->seek(600));
  float value = 0;
  ASSERT_EQ(decoder->read(&value, 1), 1);
  EXPECT_NEAR(value, 600.f / 1024.f, 1e-4f); // 16-bit steps
}
