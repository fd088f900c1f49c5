// Mixing 64 channels, eight of them Ogg Vorbis streams decoded while they play, against the
// floor: decoding the same eight streams directly with the decoder and summing them.
// Each iteration produces one second of audio, so the time per iteration is the share of
// real time the mix costs (it must stay a small fraction of one second).
#include "BenchPairs.h"
#include "kernel/sound/aMixer.h"
#include "platform/SoundFile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

constexpr int kStreams = 8;
constexpr std::uint32_t kBlockFrames = 1024;

std::vector<std::uint8_t> tone(float hz, double seconds, platform::SoundFileFormat format) {
  const auto frames = static_cast<std::int64_t>(seconds * aMixer::kSampleRate);
  std::vector<float> pcm(static_cast<std::size_t>(frames * 2));
  for (std::int64_t i = 0; i < frames; ++i) {
    const auto value =
        static_cast<float>(0.1 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / aMixer::kSampleRate));
    pcm[static_cast<std::size_t>(2 * i)] = value;
    pcm[static_cast<std::size_t>(2 * i + 1)] = -value;
  }
  return platform::encodeSound(pcm.data(), frames, aMixer::kSampleRate, 2, format);
}

// Eight 3-second Ogg Vorbis files and one short WAV, made once.
struct BenchSounds {
  std::vector<std::shared_ptr<std::vector<std::uint8_t>>> oggs;
  std::vector<std::uint8_t> wav = tone(1000.f, 0.5, platform::SoundFileFormat::Wav);
  BenchSounds() {
    for (int i = 0; i < kStreams; ++i)
      oggs.push_back(std::make_shared<std::vector<std::uint8_t>>(
          tone(200.f + 50.f * static_cast<float>(i), 3.0, platform::SoundFileFormat::OggVorbis)));
  }
};

const BenchSounds& sounds() {
  static const BenchSounds made;
  return made;
}

void BM_Mix64ChannelsWithOggStreams(benchmark::State& state) {
  aMixer mixer;
  mixer.init(aMixer::kMaxChannels, aMixer::Output::NoDevice);
  aMixer::GroupHandle group;
  mixer.createGroup("~SFX~", &group);
  std::vector<aMixer::SoundPtr> playing;
  for (int i = 0; i < aMixer::kMaxChannels; ++i) {
    aMixer::SoundPtr sound;
    if (i < kStreams) {
      const auto& ogg = sounds().oggs[static_cast<std::size_t>(i)];
      mixer.createStream(ogg, ogg->data(), ogg->size(), &sound);
    } else {
      mixer.createSample(sounds().wav.data(), sounds().wav.size(), &sound);
    }
    aMixer::ChannelHandle channel;
    mixer.playSound(aMixer::ChannelMode::Free, sound, false, 128, &channel);
    mixer.channelSetLoop(channel, true);
    mixer.channelSetPan(channel, static_cast<float>(i % 5) / 2.f - 1.f);
    mixer.channelSetVolume(channel, 0.3f);
    mixer.channelSetGroup(channel, group);
    playing.push_back(std::move(sound));
  }
  std::vector<float> out(kBlockFrames * 2);
  std::uint32_t mixedFrames = 0;
  for (auto _ : state) {
    mixedFrames = 0;
    for (; mixedFrames < aMixer::kSampleRate; mixedFrames += kBlockFrames)
      mixer.render(out.data(), kBlockFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["playing"] = mixer.getPlayingChannels();
  state.counters["audio_seconds"] = static_cast<double>(mixedFrames) / aMixer::kSampleRate;
}
BENCHMARK(BM_Mix64ChannelsWithOggStreams)->Unit(benchmark::kMillisecond);

void BM_FloorDecodeOggStreamsDirectly(benchmark::State& state) {
  std::vector<std::unique_ptr<platform::SoundDecoder>> decoders;
  for (const auto& ogg : sounds().oggs)
    decoders.push_back(platform::SoundDecoder::open(ogg->data(), ogg->size(), nullptr));
  std::vector<float> block(kBlockFrames * 2);
  std::vector<float> out(kBlockFrames * 2);
  for (auto _ : state) {
    for (std::uint32_t done = 0; done < aMixer::kSampleRate; done += kBlockFrames) {
      std::fill(out.begin(), out.end(), 0.f);
      for (auto& decoder : decoders) {
        if (decoder->read(block.data(), kBlockFrames) < kBlockFrames)
          decoder->seek(0);
        for (std::size_t k = 0; k < out.size(); ++k)
          out[k] += block[k] * 0.3f;
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_FloorDecodeOggStreamsDirectly)->Unit(benchmark::kMillisecond);

// The goal is absolute; the floor above shows how much of it decoding alone takes.
const bool kPairs = bench::addPair({"mixing: CPU seconds per second of audio",
                                    {"BM_Mix64ChannelsWithOggStreams"},
                                    {},
                                    0.02,
                                    bench::Clock::Cpu,
                                    "audio_seconds"});

} // namespace
