/*
 * Drives a mixer without a sound device, so that the tests decide when output is made and can
 * compare single samples with worked-out levels. The fixture turns encoded bytes into samples or
 * streams, starts them on channels and renders frames on demand. A sound advances with the frames
 * rendered, or with update() where a fake clock is set. Channels and groups are reached by
 * handles, and several cases check what a handle reports after its channel has ended, been reused
 * or been stolen.
 */
#include "kernel/sound/aMixer.h"

#include "platform/Clock.h"
#include "support/SoundFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>

using Handle = aMixer::ChannelHandle;
using Group = aMixer::GroupHandle;
using platform::SoundFileFormat;

namespace {

class MixerTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(mixer.init(aMixer::kMaxChannels, aMixer::Output::NoDevice), aMixer::RESULT_OK); }

  // Several tests pass a temporary here and play the sound afterwards, so they count on
  // createSample having no more need of the bytes once it returns.
  aMixer::SoundPtr sample(const std::vector<std::uint8_t>& bytes) {
    aMixer::SoundPtr sound;
    EXPECT_EQ(mixer.createSample(bytes.data(), bytes.size(), &sound), aMixer::RESULT_OK);
    return sound;
  }
  aMixer::SoundPtr stream(const std::vector<std::uint8_t>& bytes) {
    // The bytes are copied into a shared owner, which goes to the mixer along with the raw pointer
    // into it, because a stream still reads them after this function has returned.
    auto owner = std::make_shared<std::vector<std::uint8_t>>(bytes);
    aMixer::SoundPtr sound;
    EXPECT_EQ(mixer.createStream(owner, owner->data(), owner->size(), &sound), aMixer::RESULT_OK);
    return sound;
  }
  Handle play(const aMixer::SoundPtr& sound, std::uint8_t priority = 128) {
    Handle channel;
    EXPECT_EQ(mixer.playSound(aMixer::ChannelMode::Free, sound, false, priority, &channel), aMixer::RESULT_OK);
    return channel;
  }
  // Renders frames and returns them (interleaved stereo).
  std::vector<float> pull(std::uint32_t frames) {
    std::vector<float> out(std::size_t{frames} * 2);
    mixer.render(out.data(), frames);
    return out;
  }
  bool playing(Handle channel) {
    bool result = false;
    mixer.channelIsPlaying(channel, &result);
    return result;
  }
  Group group(const std::string& name, Group parent) {
    Group created;
    EXPECT_EQ(mixer.createGroup(name, &created), aMixer::RESULT_OK);
    EXPECT_EQ(mixer.addGroup(parent, created), aMixer::RESULT_OK);
    return created;
  }

  aMixer mixer;
  // Half level, mono, at the output rate: every output frame is 0.5 x the gains.
  std::vector<std::uint8_t> level = test::makeLevelSound(aMixer::kSampleRate, 1, 4410, 0.5f);
};

} // namespace

TEST_F(MixerTest, GroupVolumesMultiplyDownTheTree) {
  Group music = group("music", mixer.masterGroup());
  Group ui = group("ui", music);
  mixer.groupSetVolume(music, 0.5f);
  mixer.groupSetVolume(ui, 0.8f);
  mixer.setMasterVolume(0.5f);
  Handle channel = play(sample(level));
  mixer.channelSetGroup(channel, ui);
  mixer.channelSetVolume(channel, 0.5f);
  auto out = pull(16);
  // The factors are the sound's level, music, ui, master and channel, 0.05 in all. Index 31,
  // checked next, is the right side of the sixteenth and last frame.
  EXPECT_FLOAT_EQ(out[0], 0.5f * 0.5f * 0.8f * 0.5f * 0.5f);
  EXPECT_FLOAT_EQ(out[31], out[0]);

  // Mute and pause of a parent hold for the channels below it; pause keeps the position.
  mixer.groupSetMute(music, true);
  EXPECT_FLOAT_EQ(pull(4)[0], 0.f);
  mixer.groupSetMute(music, false);
  std::uint32_t before = 0, after = 0;
  mixer.channelGetPosition(channel, &before);
  mixer.groupSetPaused(music, true);
  // 4410 frames are as long as the whole sound, so if the pause let it run on, it would have ended
  // and the checks below would fail.
  EXPECT_FLOAT_EQ(pull(4410)[0], 0.f);
  mixer.channelGetPosition(channel, &after);
  EXPECT_EQ(before, after);
  EXPECT_TRUE(playing(channel));

  // Pitches multiply too: twice as fast through the sound.
  mixer.groupSetPaused(music, false);
  mixer.groupSetPitch(music, 4.f);
  mixer.groupSetPitch(ui, 0.5f);
  // 441 frames are 10 ms of output. At the combined pitch of 4 x 0.5 = 2 they take 20 ms from the
  // sound.
  pull(441);
  mixer.channelGetPosition(channel, &after);
  EXPECT_EQ(after, before + 20);
}

TEST_F(MixerTest, PanAndVolumeReachTheSamples) {
  // Pan lowers the far side and leaves the near one alone: 0.5 halves the left to 0.25 while the
  // right stays at 0.5. NAN for both settings must come out silent.
  struct Case {
    float pan, volume, left, right;
  } cases[] = {
      {0.f, 1.f, 0.5f, 0.5f}, {-1.f, 1.f, 0.5f, 0.f}, {1.f, 0.5f, 0.f, 0.25f}, {0.5f, 1.f, 0.25f, 0.5f},
      // Out of range: clamped.
      {-3.f, 1.f, 0.5f, 0.f}, {0.f, 7.f, 0.5f, 0.5f}, {0.f, -1.f, 0.f, 0.f}, {NAN, NAN, 0.f, 0.f},
  };
  auto sound = sample(level);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pan);
    Handle channel = play(sound);
    mixer.channelSetPan(channel, c.pan);
    mixer.channelSetVolume(channel, c.volume);
    auto out = pull(2);
    EXPECT_FLOAT_EQ(out[0], c.left);
    EXPECT_FLOAT_EQ(out[1], c.right);
    mixer.channelStop(channel);
  }
  // A stereo sound keeps its sides apart.
  std::vector<float> pcm(200);
  for (std::size_t i = 0; i < pcm.size(); i += 2)
    pcm[i] = 0.25f, pcm[i + 1] = -0.5f;
  auto stereo = platform::encodeSound(pcm.data(), 100, aMixer::kSampleRate, 2, SoundFileFormat::Wav);
  play(sample(stereo));
  auto out = pull(2);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[1], -0.5f);
}

TEST_F(MixerTest, SoundEndingNaturallyFreesItsChannel) {
  auto sound = sample(test::makeLevelSound(aMixer::kSampleRate, 1, 100, 0.5f));
  Handle channel = play(sound);
  auto out = pull(150);
  // Output is interleaved, so frame n starts at index 2 * n: frame 99 is the sound's last, frame
  // 100 the first silent one.
  EXPECT_FLOAT_EQ(out[2 * 99], 0.5f);
  EXPECT_FLOAT_EQ(out[2 * 100], 0.f);
  bool isPlaying = true;
  EXPECT_EQ(mixer.channelIsPlaying(channel, &isPlaying), aMixer::RESULT_INVALID_HANDLE);
  EXPECT_FALSE(isPlaying);
  EXPECT_EQ(mixer.getPlayingChannels(), 0);

  // The stale handle never reaches the slot's next user.
  Handle next = play(sound);
  // Both handles name the same slot, so the index alone cannot tell them apart; the old one must
  // still be refused.
  EXPECT_EQ(next.index, channel.index);
  EXPECT_EQ(mixer.channelSetVolume(channel, 0.f), aMixer::RESULT_INVALID_HANDLE);
  EXPECT_FLOAT_EQ(pull(1)[0], 0.5f);
}

TEST_F(MixerTest, LoopingWrapsAndPositionFollowsTheSoundsRate) {
  // 22050 Hz: every output frame advances half a sound frame.
  auto sound = sample(test::makeLevelSound(22050, 1, 2205, 0.5f)); // 100 ms
  Handle channel = play(sound);
  mixer.channelSetLoop(channel, true);
  pull(aMixer::kSampleRate / 4); // 250 ms
  std::uint32_t ms = 0;
  ASSERT_EQ(mixer.channelGetPosition(channel, &ms), aMixer::RESULT_OK);
  EXPECT_NEAR(ms, 50u, 1u);
  mixer.channelSetPosition(channel, 350); // wraps to 50 ms
  mixer.channelGetPosition(channel, &ms);
  EXPECT_NEAR(ms, 50u, 1u);
  std::uint32_t length = 0;
  mixer.getSoundLengthMs(sound, &length);
  EXPECT_EQ(length, 100u);
}

TEST_F(MixerTest, ReuseTakesTheSameChannelFreeTakesAnother) {
  auto sound = sample(level);
  Handle first = play(sound);
  // In Reuse mode the handle is read as well as written: it goes in naming the channel to take
  // over and comes back as a new handle to the same slot, while the old copy in first goes stale.
  Handle reused = first;
  ASSERT_EQ(mixer.playSound(aMixer::ChannelMode::Reuse, sound, false, 128, &reused), aMixer::RESULT_OK);
  EXPECT_EQ(reused.index, first.index);
  EXPECT_FALSE(playing(first));
  EXPECT_EQ(mixer.getPlayingChannels(), 1);
  Handle second = play(sound);
  EXPECT_NE(second.index, reused.index);
  EXPECT_EQ(mixer.getPlayingChannels(), 2);
  EXPECT_FLOAT_EQ(pull(1)[0], 1.f); // two copies of 0.5
}

TEST_F(MixerTest, SixtyFifthChannelStealsTheLeastImportant) {
  auto sound = sample(level);
  std::vector<Handle> channels;
  // A higher number means less important. Channel 10 alone has 200, which makes it the one to be
  // taken when every slot is full.
  for (int i = 0; i < aMixer::kMaxChannels; ++i)
    channels.push_back(play(sound, i == 10 ? 200 : 100));
  // Less important than everything playing: refused.
  Handle refused;
  EXPECT_EQ(mixer.playSound(aMixer::ChannelMode::Free, sound, false, 201, &refused), aMixer::RESULT_CHANNEL_ALLOC);
  Handle stealer = play(sound, 100);
  EXPECT_EQ(stealer.index, channels[10].index);
  bool isPlaying = true;
  // A stolen channel reports its own code, unlike one whose sound ran out, which gives
  // RESULT_INVALID_HANDLE.
  EXPECT_EQ(mixer.channelIsPlaying(channels[10], &isPlaying), aMixer::RESULT_CHANNEL_STOLEN);
  // Among equals the oldest goes.
  Handle next = play(sound, 100);
  // Channel 10 now holds the newest sound and all slots have priority 100, so the choice falls on
  // the first one started.
  EXPECT_EQ(next.index, channels[0].index);
  EXPECT_EQ(mixer.getPlayingChannels(), aMixer::kMaxChannels);
}

TEST_F(MixerTest, ReleasingAGroupHandsItsChannelsToTheMaster) {
  Group sfx = group("sfx", mixer.masterGroup());
  Group sub = group("sub", sfx);
  mixer.groupSetVolume(sub, 0.5f);
  Handle channel = play(sample(level));
  mixer.channelSetGroup(channel, sub);
  int count = 0;
  mixer.groupGetNumChannels(sub, &count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(mixer.addGroup(sub, sfx), aMixer::RESULT_INVALID_PARAM); // no cycles
  EXPECT_EQ(mixer.releaseGroup(sub), aMixer::RESULT_OK);
  EXPECT_EQ(mixer.groupSetVolume(sub, 1.f), aMixer::RESULT_INVALID_HANDLE);
  EXPECT_EQ(mixer.releaseGroup(mixer.masterGroup()), aMixer::RESULT_INVALID_PARAM);
  Group now;
  mixer.channelGetGroup(channel, &now);
  EXPECT_EQ(now, mixer.masterGroup());
  // With sub gone its volume of 0.5 no longer counts; otherwise the output would be 0.25.
  EXPECT_FLOAT_EQ(pull(1)[0], 0.5f);
  // Stopping a group stops what plays below it.
  mixer.channelSetGroup(channel, sfx);
  mixer.groupStop(mixer.masterGroup());
  EXPECT_FALSE(playing(channel));
}

TEST_F(MixerTest, StreamsDecodeWhilePlayingAndLoop) {
  auto sound = stream(test::makeLevelSound(aMixer::kSampleRate, 1, 10000, 0.5f));
  Handle channel = play(sound);
  mixer.channelSetLoop(channel, true);
  auto out = pull(25000); // through two ends of the file and its windows
  // 25000 frames are two rounds of 10000 and half of a third. The samples checked are the last of
  // round one, the first of round two and the last rendered; a gap at the first wrap would show at
  // 10000.
  EXPECT_FLOAT_EQ(out[2 * 9999], 0.5f);
  EXPECT_FLOAT_EQ(out[2 * 10000], 0.5f);
  EXPECT_FLOAT_EQ(out[2 * 24999], 0.5f);
  std::uint32_t ms = 0;
  mixer.channelGetPosition(channel, &ms);
  EXPECT_EQ(ms, 5000u * 1000 / aMixer::kSampleRate);
  // Playing the stream again takes it from its channel and starts over.
  Handle again = play(sound);
  EXPECT_FALSE(playing(channel));
  mixer.channelGetPosition(again, &ms);
  EXPECT_EQ(ms, 0u);
}

// A stream is decoded in windows of a few thousand frames; mixing blocks end anywhere in
// them. Every output frame must still be its two sound frames interpolated, as for a sample.
TEST_F(MixerTest, StreamWindowsEndingInsideBlocksInterpolateLikeTheSample) {
  struct Case {
    const char* name;
    int rate, channels;
    std::uint32_t startMs, blockFrames;
  } cases[] = {
      {"half speed, mono", aMixer::kSampleRate / 2, 1, 0, 1000},
      {"one frame per frame, stereo, between frames", aMixer::kSampleRate, 2, 1, 700},
  };
  constexpr std::int64_t kFrames = 10000;
  for (const Case& c : cases) {
    // A ramp per side that 16-bit WAV keeps exactly.
    std::vector<float> pcm(static_cast<std::size_t>(kFrames * c.channels));
    // Neighbouring frames mostly differ by 1/32768 or 2/32768, at least 0.00003, far more than the
    // 0.000001 allowed below, so a frame skipped or repeated at a window's edge is caught.
    for (std::size_t i = 0; i < pcm.size(); ++i)
      pcm[i] = static_cast<float>(static_cast<int>(i % 4001) - 2000) / 32768.f;
    const auto bytes = platform::encodeSound(pcm.data(), kFrames, c.rate, c.channels, SoundFileFormat::Wav);
    const double step = static_cast<double>(c.rate) / aMixer::kSampleRate;
    const double start = c.startMs * c.rate / 1000.0;
    // In the stereo case 1 ms is 44.1 frames, so each output frame falls about 0.1 past a sound
    // frame, and 9955 whole frames are left to render. At half speed the fraction switches between
    // 0 and 0.5, and 20000 frames come out.
    const auto outFrames = static_cast<std::uint32_t>((kFrames - start) / step);
    for (int streamed = 0; streamed < 2; ++streamed) {
      SCOPED_TRACE(std::string(c.name) + (streamed ? ", stream" : ", sample"));
      Handle channel = play(streamed ? stream(bytes) : sample(bytes));
      mixer.channelSetPosition(channel, c.startMs);
      std::vector<float> out;
      for (std::uint32_t done = 0; done < outFrames; done += c.blockFrames) {
        const auto block = pull(std::min(c.blockFrames, outFrames - done));
        out.insert(out.end(), block.begin(), block.end());
      }
      int wrong = 0;
      for (std::uint32_t k = 0; k < outFrames && wrong < 3; ++k) {
        const double position = start + k * step;
        const auto frame = static_cast<std::int64_t>(position);
        const auto frac = static_cast<float>(position - static_cast<double>(frame));
        for (int side = 0; side < 2; ++side) {
          const auto at = [&](std::int64_t f) {
            // A mono sound has one value per frame, so min gives channel 0 for both sides.
            return pcm[static_cast<std::size_t>(f * c.channels + std::min(side, c.channels - 1))];
          };
          // The last frame has no successor and is held: at half speed the final output frame, at
          // 9999.5, equals frame 9999.
          const float next = frame + 1 < kFrames ? at(frame + 1) : at(frame);
          const float expected = at(frame) + (next - at(frame)) * frac;
          if (std::abs(out[2 * k + side] - expected) > 1e-6f) {
            ADD_FAILURE() << "output frame " << k << " side " << side << ": " << out[2 * k + side] << " not "
                          << expected;
            ++wrong;
          }
        }
      }
      // The stereo case stands at about 9999.1 after its last block, still inside the sound, so a
      // little more must be rendered to pass the end. A channel left over would also add to the
      // next round's output.
      pull(2);
      EXPECT_FALSE(playing(channel)) << "the sound played to its end";
    }
  }
}

TEST_F(MixerTest, OggStreamMatchesItsSample) {
  auto bytes = test::makeToneSound(aMixer::kSampleRate, 2, 20000, 220.f, 0.4f, SoundFileFormat::OggVorbis);
  std::vector<float> mixes[2];
  for (int streamed = 0; streamed < 2; ++streamed) {
    Handle channel = play(streamed ? stream(bytes) : sample(bytes));
    mixer.channelSetPosition(channel, 100); // the stream seeks
    // From 100 ms, which is frame 4410, 15000 frames reach to 19410 of 20000, so neither version
    // runs out during the comparison.
    mixes[streamed] = pull(15000);
    mixer.channelStop(channel);
  }
  float worst = 0.f;
  for (std::size_t i = 0; i < mixes[0].size(); ++i)
    worst = std::max(worst, std::abs(mixes[0][i] - mixes[1][i]));
  EXPECT_LT(worst, 1e-4f);
}

TEST_F(MixerTest, DeferredSampleDecodesOnItsFirstPlayAndMixesAsTheSample) {
  const auto bytes = test::makeToneSound(aMixer::kSampleRate, 2, 20000, 220.f, 0.4f, SoundFileFormat::OggVorbis);
  const auto owner = std::make_shared<std::vector<std::uint8_t>>(bytes);
  aMixer::SoundPtr eager = sample(bytes), deferred, decodedEarly;
  ASSERT_EQ(mixer.createDeferredSample(owner, owner->data(), owner->size(), &deferred), aMixer::RESULT_OK);
  ASSERT_EQ(mixer.createDeferredSample(owner, owner->data(), owner->size(), &decodedEarly), aMixer::RESULT_OK);
  std::uint32_t eagerMs = 0, deferredMs = 0;
  mixer.getSoundLengthMs(eager, &eagerMs);
  mixer.getSoundLengthMs(deferred, &deferredMs);
  EXPECT_EQ(deferredMs, eagerMs) << "the declared length before decoding";
  // One of the two deferred samples is decoded ahead of its play and the other is left to its
  // first play, so both ways are compared with the plain sample.
  mixer.decodeSample(decodedEarly);
  mixer.decodeSample(eager); // nothing to do
  std::vector<float> mixes[3];
  int index = 0;
  for (const aMixer::SoundPtr& sound : {eager, deferred, decodedEarly}) {
    Handle channel = play(sound);
    mixes[index++] = pull(15000);
    mixer.channelStop(channel);
  }
  // Exact equality, without the tolerance given to the Ogg stream: the moment of decoding must not
  // change a single value.
  EXPECT_EQ(mixes[1], mixes[0]);
  EXPECT_EQ(mixes[2], mixes[0]);
  const std::string junk = "RIFF....WAVEjunk";
  aMixer::SoundPtr bad;
  // Putting off the decoding does not put off the format check: junk is refused on creation.
  EXPECT_EQ(mixer.createDeferredSample(nullptr, junk.data(), junk.size(), &bad), aMixer::RESULT_FORMAT);
}

TEST_F(MixerTest, NoDeviceUpdateLetsTimePass) {
  platform::FakeClock clock;
  platform::ScopedClock scoped(clock);
  ASSERT_EQ(mixer.init(aMixer::kMaxChannels, aMixer::Output::NoDevice), aMixer::RESULT_OK); // on the fake clock
  EXPECT_EQ(mixer.output(), aMixer::Output::NoDevice);
  Handle channel = play(sample(level)); // 100 ms
  clock.advanceMilliseconds(60);
  mixer.update();
  std::uint32_t ms = 0;
  mixer.channelGetPosition(channel, &ms);
  EXPECT_NEAR(ms, 60u, 1u);
  clock.advanceMilliseconds(60);
  mixer.update();
  EXPECT_FALSE(playing(channel));
}

TEST_F(MixerTest, ClosedMixerRendersSilenceAndRefuses) {
  auto sound = sample(level);
  Handle channel = play(sound);
  mixer.close();
  EXPECT_FLOAT_EQ(pull(4)[0], 0.f);
  EXPECT_EQ(mixer.playSound(aMixer::ChannelMode::Free, sound, false, 128, &channel), aMixer::RESULT_NOT_INITIALISED);
  EXPECT_EQ(mixer.channelStop(channel), aMixer::RESULT_NOT_INITIALISED);
  const std::string junk = "RIFF....WAVEjunk";
  aMixer::SoundPtr bad;
  // Creating a sample is not refused because the mixer is closed: the bytes are still examined and
  // the format error comes back.
  EXPECT_EQ(mixer.createSample(junk.data(), junk.size(), &bad), aMixer::RESULT_FORMAT);
}

// The music worker and the device's thread call in while the main thread plays and stops.
TEST_F(MixerTest, CallsFromSeveralThreadsAreSafe) {
  auto sound = sample(level);
  auto streamed = stream(level);
  std::atomic<bool> done{false};
  std::thread renderer([&] {
    std::vector<float> out(512 * 2);
    while (!done)
      mixer.render(out.data(), 512);
  });
  std::thread worker([&] {
    Handle channel;
    for (int i = 0; i < 2000; ++i) {
      // Passing the handle back in lets each play take over the worker's last channel. Priority 0
      // ranks it above the main thread's sounds at 128.
      mixer.playSound(aMixer::ChannelMode::Reuse, streamed, false, 0, &channel);
      mixer.channelSetVolume(channel, 0.5f);
      mixer.channelSetPosition(channel, static_cast<std::uint32_t>(i % 90));
    }
  });
  for (int i = 0; i < 2000; ++i) {
    Handle channel = play(sound);
    mixer.channelSetPan(channel, 0.5f);
    // Two of three channels are left running, to end by themselves or be stolen once the slots are
    // full.
    if (i % 3 == 0)
      mixer.channelStop(channel);
  }
  worker.join();
  done = true;
  renderer.join();
  EXPECT_LE(mixer.getPlayingChannels(), aMixer::kMaxChannels);
}
