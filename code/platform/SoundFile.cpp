/*
 * Decodes and encodes sound files through libsndfile without touching the disk: the library calls
 * the mem* functions, which treat a MemoryFile as a file with a size and a position. For decoding
 * it points at the caller's bytes, for encoding at a growing vector. SoundDecoder::open hands out
 * a decoder only once the library has accepted the data, so read and seek rely on a valid handle.
 * encodeSound runs the whole cycle in one call and returns either a complete file image or an
 * empty vector.
 */
#include "platform/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// A memory file for libsndfile's virtual I/O: reads are bounded by the size; writes grow
// the buffer (only the encoder writes).
struct MemoryFile {
  const std::uint8_t* data = nullptr;
  // Set only when encoding. The bytes are reached through the vector each time, because a resize
  // may move them.
  std::vector<std::uint8_t>* sink = nullptr;
  sf_count_t size = 0;
  sf_count_t position = 0;
};

sf_count_t memLength(void* user) { return static_cast<MemoryFile*>(user)->size; }

sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  sf_count_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->size : 0;
  sf_count_t target = base + offset;
  if (target < 0)
    return -1;
  // The target may lie past the end: memRead then finds nothing available, and a write there makes
  // resize fill the gap with zeros.
  file->position = target;
  return target;
}

sf_count_t memRead(void* out, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const std::uint8_t* source = file->sink ? file->sink->data() : file->data;
  sf_count_t available = std::max<sf_count_t>(0, file->size - file->position);
  sf_count_t n = std::clamp<sf_count_t>(count, 0, available);
  if (n > 0)
    std::memcpy(out, source + file->position, static_cast<std::size_t>(n));
  file->position += n;
  return n;
}

sf_count_t memWrite(const void* in, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  if (!file->sink || count <= 0)
    return 0;
  sf_count_t end = file->position + count;
  if (static_cast<sf_count_t>(file->sink->size()) < end)
    file->sink->resize(static_cast<std::size_t>(end));
  std::memcpy(file->sink->data() + file->position, in, static_cast<std::size_t>(count));
  file->position = end;
  // Encoders seek back to patch headers, so a write may end before the current end; the size must
  // not shrink then.
  file->size = std::max(file->size, end);
  return count;
}

sf_count_t memTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

SF_VIRTUAL_IO g_memoryIo = {memLength, memSeek, memRead, memWrite, memTell};

class SndfileDecoder final : public SoundDecoder {
public:
  SndfileDecoder(const void* data, std::size_t size) {
    m_file.data = static_cast<const std::uint8_t*>(data);
    m_file.size = static_cast<sf_count_t>(size);
    // libsndfile keeps the address of m_file and calls back through it until sf_close, so the
    // decoder must stay where it was built. For reading, the format field of m_sfInfo must be zero
    // beforehand.
    m_handle = sf_open_virtual(&g_memoryIo, SFM_READ, &m_sfInfo, &m_file);
    if (!m_handle)
      return;
    m_info.sampleRate = m_sfInfo.samplerate;
    m_info.channels = std::min(m_sfInfo.channels, 2);
    m_info.frames = m_sfInfo.frames;
  }
  ~SndfileDecoder() override {
    if (m_handle)
      sf_close(m_handle);
  }
  bool valid() const { return m_handle && m_sfInfo.samplerate > 0 && m_sfInfo.channels > 0; }

  const SoundInfo& info() const override { return m_info; }

  std::int64_t read(float* out, std::int64_t frames) override {
    if (frames <= 0)
      return 0;
    if (m_sfInfo.channels == m_info.channels)
      return sf_readf_float(m_handle, out, frames);
    // Wider files: keep the first two channels of every frame.
    std::int64_t done = 0;
    const int wide = m_sfInfo.channels;
    // Holds 256 wide frames, so memory stays bounded however many are asked for: with 6 channels
    // that is 1536 floats, and a request for 600 frames runs as 256, 256 and 88.
    m_wide.resize(static_cast<std::size_t>(256 * wide));
    while (done < frames) {
      sf_count_t got = sf_readf_float(m_handle, m_wide.data(), std::min<std::int64_t>(256, frames - done));
      if (got <= 0)
        break;
      for (sf_count_t i = 0; i < got; ++i) {
        // With 6 channels, frame 3 of the first block takes samples 18 and 19 into out[6] and
        // out[7].
        out[(done + i) * 2] = m_wide[static_cast<std::size_t>(i * wide)];
        out[(done + i) * 2 + 1] = m_wide[static_cast<std::size_t>(i * wide + 1)];
      }
      done += got;
    }
    return done;
  }

  bool seek(std::int64_t frame) override {
    frame = std::clamp<std::int64_t>(frame, 0, std::max<std::int64_t>(0, m_info.frames));
    return sf_seek(m_handle, frame, SEEK_SET) >= 0;
  }

private:
  MemoryFile m_file;
  SF_INFO m_sfInfo{};
  SNDFILE* m_handle = nullptr;
  SoundInfo m_info;
  std::vector<float> m_wide;
};

} // namespace

std::unique_ptr<SoundDecoder> SoundDecoder::open(const void* data, std::size_t size, std::string* error) {
  if (!data || size == 0) {
    if (error)
      *error = "empty sound data";
    return nullptr;
  }
  auto decoder = std::make_unique<SndfileDecoder>(data, size);
  if (!decoder->valid()) {
    // With a null handle sf_strerror tells why the last open failed, as there is no handle to ask.
    if (error)
      *error = sf_strerror(nullptr);
    return nullptr;
  }
  return decoder;
}

std::vector<std::uint8_t> encodeSound(const float* interleaved, std::int64_t frames, int sampleRate, int channels,
                                      SoundFileFormat format) {
  std::vector<std::uint8_t> bytes;
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  switch (format) {
  case SoundFileFormat::Wav:
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    break;
  case SoundFileFormat::OggVorbis:
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    break;
  case SoundFileFormat::Mp3:
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    break;
  }
  // Also rejects a sample rate or channel count that the format cannot hold.
  if (!sf_format_check(&info))
    return bytes;
  MemoryFile file;
  file.sink = &bytes;
  SNDFILE* handle = sf_open_virtual(&g_memoryIo, SFM_WRITE, &info, &file);
  if (!handle)
    return bytes;
  const bool written = sf_writef_float(handle, interleaved, frames) == frames;
  // Closing flushes the encoder's remaining data and completes the header through memWrite, so it
  // must come before bytes is returned and while file still exists.
  sf_close(handle);
  if (!written)
    bytes.clear();
  return bytes;
}

} // namespace platform
