#pragma once
// A fresh sound engine without a device for each test; the mix is read with the pull call.
#include "kernel/aSound.h"

#include "support/SoundFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

class SoundEngineTest : public ::testing::Test {
protected:
  void SetUp() override { log.clear(); }

  static aSound::aFModEngine& engine() { return aSound::GetEngine(); }
  // Writes a sound file into the test folder and returns its path.
  std::string writeSound(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return dir.write(name, test::asString(bytes));
  }
  // A mono half-level WAV of the given length at the mixer's rate.
  std::string writeLevel(const std::string& name, std::int64_t frames) {
    return writeSound(name, test::makeLevelSound(aMixer::kSampleRate, 1, frames, 0.5f));
  }
  std::vector<float> pull(std::uint32_t frames) {
    std::vector<float> out(std::size_t{frames} * 2);
    engine().GetSystem()->render(out.data(), frames);
    return out;
  }
  int playingChannels() { return engine().GetSystem()->getPlayingChannels(); }

  test::SilentSoundEngine silentSound;
  test::TempDir dir;
  test::LogCapture log;
};
