/*
 * Feeds mixed stereo float frames to one of two sinks behind the same interface. The SDL one hands
 * its object to the device as callback data, and SDL's audio thread then calls the pull function
 * whenever it needs a buffer. The other has no thread: each pump turns elapsed clock time into a
 * frame count, pulls that many into a scratch buffer and drops them, so the sound source advances
 * at the same pace.
 */
#include "platform/AudioOutput.h"

#include "platform/Clock.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

constexpr std::uint16_t kDeviceBufferFrames = 1024;

class SdlAudioOutput final : public AudioOutput {
public:
  explicit SdlAudioOutput(AudioPullFunction pull) : m_pull(std::move(pull)) {}
  ~SdlAudioOutput() override {
    // The device closes first, since its callback uses this object and m_pull until
    // SDL_CloseAudioDevice returns. Both checks let a half-finished open be undone here.
    if (m_device != 0)
      SDL_CloseAudioDevice(m_device);
    if (m_subsystemStarted)
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool open(int sampleRate, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      if (error)
        *error = SDL_GetError();
      return false;
    }
    m_subsystemStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceBufferFrames;
    wanted.callback = &SdlAudioOutput::callback;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware wants.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &m_obtained, 0);
    if (m_device == 0) {
      if (error)
        *error = SDL_GetError();
      return false;
    }
    m_rate = sampleRate;
    // SDL opens devices paused; the callback starts running from here on.
    SDL_PauseAudioDevice(m_device, 0);
    return true;
  }

  int sampleRate() const override { return m_rate; }
  bool isDevice() const override { return true; }
  void pump() override {}

private:
  static void callback(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlAudioOutput*>(user);
    // A frame is two 4-byte floats, so 8192 bytes make 1024 frames.
    const auto frames = static_cast<std::uint32_t>(bytes / static_cast<int>(2 * sizeof(float)));
    self->m_pull(reinterpret_cast<float*>(stream), frames);
  }

  AudioPullFunction m_pull;
  SDL_AudioDeviceID m_device = 0;
  SDL_AudioSpec m_obtained{};
  bool m_subsystemStarted = false;
  int m_rate = 0;
};

class NoDeviceOutput final : public AudioOutput {
public:
  NoDeviceOutput(int sampleRate, AudioPullFunction pull)
      : m_pull(std::move(pull)), m_rate(sampleRate), m_startNs(clock().nowNanoseconds()),
        m_scratch(static_cast<std::size_t>(kChunkFrames) * 2) {}

  int sampleRate() const override { return m_rate; }
  bool isDevice() const override { return false; }

  void pump() override {
    const std::uint64_t elapsedNs = clock().nowNanoseconds() - m_startNs;
    // Counted from the start rather than from the last call, so rounding never builds up. At 48000
    // Hz, 20 ms gives 20000 * 48000 / 1000000 = 960 frames.
    const std::uint64_t dueFrames = elapsedNs / 1000 * static_cast<std::uint64_t>(m_rate) / 1000000;
    // The min keeps the unsigned subtraction from wrapping below zero.
    std::uint64_t pending = dueFrames - std::min(dueFrames, m_pulledFrames);
    const std::uint64_t limit = static_cast<std::uint64_t>(m_rate) * kMaxPumpSeconds;
    if (pending > limit) {
      // Skip what lies beyond the bound rather than stall the caller.
      m_pulledFrames += pending - limit;
      pending = limit;
    }
    while (pending > 0) {
      const auto chunk = static_cast<std::uint32_t>(std::min<std::uint64_t>(pending, kChunkFrames));
      m_pull(m_scratch.data(), chunk);
      m_pulledFrames += chunk;
      pending -= chunk;
    }
  }

private:
  static constexpr std::uint32_t kChunkFrames = 1024;
  static constexpr std::uint64_t kMaxPumpSeconds = 10;

  AudioPullFunction m_pull;
  int m_rate;
  std::uint64_t m_startNs;
  std::uint64_t m_pulledFrames = 0;
  std::vector<float> m_scratch;
};

} // namespace

std::unique_ptr<AudioOutput> openAudioDevice(int sampleRate, AudioPullFunction pull, std::string* error) {
  auto output = std::make_unique<SdlAudioOutput>(std::move(pull));
  // On failure the destructor releases whatever open had started; the error text is already copied
  // by then.
  if (!output->open(sampleRate, error))
    return nullptr;
  return output;
}

std::unique_ptr<AudioOutput> openNoDeviceOutput(int sampleRate, AudioPullFunction pull) {
  return std::make_unique<NoDeviceOutput>(sampleRate, std::move(pull));
}

} // namespace platform
