#pragma once
// Sound files held in memory: decoding WAV, Ogg Vorbis and MP3, and encoding them
// (the tests and the data scripts make their own sounds this way).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct SoundInfo {
  int sampleRate = 0;
  // 1 or 2: files with more channels are read as their first two.
  int channels = 0;
  // Frames the file declares; a decoder may reach its end earlier.
  std::int64_t frames = 0;
};

// Reads one sound file from memory, frame by frame. Not thread safe: one user at a time.
class SoundDecoder {
public:
  // Recognises the format from the content. The memory must outlive the decoder.
  // Null (and the library's reason in error) when the content is not a sound it reads.
  static std::unique_ptr<SoundDecoder> open(const void* data, std::size_t size, std::string* error);

  virtual ~SoundDecoder() = default;
  virtual const SoundInfo& info() const = 0;
  // Decodes up to frames frames of interleaved floats (-1..1) into out, which holds
  // frames * info().channels values. Returns the frames decoded; 0 at the end.
  virtual std::int64_t read(float* out, std::int64_t frames) = 0;
  // Moves the read position to this frame (clamped to the length). False when the
  // format cannot seek there; the position is then undefined until the next seek.
  virtual bool seek(std::int64_t frame) = 0;
};

enum class SoundFileFormat { Wav, OggVorbis, Mp3 };

// Encodes interleaved float frames (1 or 2 channels) into a file image in memory.
// Empty when the library cannot write that format.
std::vector<std::uint8_t> encodeSound(const float* interleaved, std::int64_t frames, int sampleRate, int channels,
                                      SoundFileFormat format);

} // namespace platform
