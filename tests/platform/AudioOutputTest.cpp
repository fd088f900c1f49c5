#include "platform/AudioOutput.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <atomic>

using platform::AudioOutput;

// Without a device the output pulls exactly the frames the clock says are due, and
// bounds the work after a long stall.
TEST(AudioOutput, NoDeviceFollowsTheClock) {
  platform::FakeClock clock;
  platform::ScopedClock scoped(clock);
  std::uint64_t pulled = 0;
  auto output = platform::openNoDeviceOutput(44100, [&](float* frames, std::uint32_t count) {
    frames[0] = frames[2 * count - 1] = 0.f; // the buffer holds count stereo frames
    pulled += count;
  });
  EXPECT_FALSE(output->isDevice());
  output->pump();
  EXPECT_EQ(pulled, 0u);
  clock.advanceMilliseconds(100);
  output->pump();
  EXPECT_EQ(pulled, 4410u);
  clock.advanceSeconds(60);
  output->pump();
  EXPECT_EQ(pulled, 4410u + 441000u);
  clock.advanceMilliseconds(10);
  output->pump();
  EXPECT_EQ(pulled, 4410u + 441000u + 441u);
}

// The test environment's dummy driver still runs a device thread that pulls frames.
TEST(AudioOutput, DeviceThreadPullsUntilClosed) {
  std::atomic<std::uint64_t> pulled{0};
  std::string error;
  auto output = platform::openAudioDevice(
      44100, [&](float* frames, std::uint32_t count) {
        std::fill(frames, frames + 2 * count, 0.f);
        pulled += count;
      },
      &error);
  if (!output)
    GTEST_SKIP() << "no audio device here: " << error;
  EXPECT_TRUE(output->isDevice());
  EXPECT_EQ(output->sampleRate(), 44100);
  for (int i = 0; i < 6000 && pulled == 0; ++i) // up to a minute: only a dead thread takes that long
    platform::clock().sleepMilliseconds(10);
  EXPECT_GT(pulled.load(), 0u);
  output.reset();
  const std::uint64_t afterClose = pulled.load();
  platform::clock().sleepMilliseconds(50);
  EXPECT_EQ(pulled.load(), afterClose);
}
