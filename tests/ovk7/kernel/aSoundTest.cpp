/*
 * Loads small generated files through aSound and judges the result mostly by pulling mixed frames
 * from the engine by hand, so that playback moves on by a known amount. Sample values show how
 * volume, pan and groups multiply; positions, channel counts and the log show the rest. Loading
 * can put decoding off or take an opening that aSound::prefetch made ahead, and both keep state
 * shared by all sounds, so the tests that use them leave it empty. The last tests close the engine
 * under a live sound and drive it from three threads at once.
 */
#include "kernel/aSound.h"

#include "SoundTestFixture.h"
#include "kernel/aDeferredDecoding.h"
#include "support/WorkerGate.h"

#include <atomic>
#include <cstdlib>
#include <thread>

using platform::SoundFileFormat;

namespace {

// Samples loaded while one lives are decoded later.
struct DecodingPutOff {
  DecodingPutOff() { aDeferredDecoding::setDeferring(true); }
  ~DecodingPutOff() { aDeferredDecoding::setDeferring(false); }
  // A copy's destructor would switch deferring off while the first object still lives.
  DecodingPutOff(const DecodingPutOff&) = delete;
  DecodingPutOff& operator=(const DecodingPutOff&) = delete;
};

} // namespace

TEST_F(SoundEngineTest, LoadRefusesMissingEmptyAndForeignFiles) {
  aSound sound;
  EXPECT_FALSE(sound.Load(dir.str() + "missing.wav", "~SFX~", false));
  EXPECT_FALSE(sound.Load(dir.write("empty.wav", ""), "~SFX~", false));
  // Clears what the first two refusals may have logged, so the error code checked next belongs to
  // the foreign file.
  log.clear();
  EXPECT_FALSE(sound.Load(dir.write("text.ogg", "not a sound at all, just some words"), "~SFX~", true));
  EXPECT_TRUE(log.contains("aFModEngine: aSound::Load(). Error code: "));
  EXPECT_FALSE(sound.IsLoaded());
  // Unloaded sounds do nothing and read as stopped.
  sound.Play(true, false);
  EXPECT_FALSE(sound.IsPlaying());
  // The loop flag given to Play is kept although nothing was loaded to play.
  EXPECT_TRUE(sound.IsLooped());
  EXPECT_EQ(sound.GetLength(), 0u);
  EXPECT_EQ(sound.GetPosition(), 0u);
}

TEST_F(SoundEngineTest, CompressedFormatsLoadAsSamplesAndStreams) {
  for (SoundFileFormat format : {SoundFileFormat::OggVorbis, SoundFileFormat::Mp3}) {
    const std::string path = writeSound("tone", test::makeToneSound(22050, 2, 22050, 440.f, 0.5f, format));
    for (bool stream : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(format)) + (stream ? " stream" : " sample"));
      aSound sound;
      ASSERT_TRUE(sound.Load(path, "~SFX~", stream));
      // 22050 frames at 22050 Hz are 1000 ms. The margin is wide because MP3 encoding pads a sound
      // with extra frames.
      EXPECT_NEAR(sound.GetLength(), 1000.0, 80.0);
      sound.Play(false, false);
      // The mixer runs at 44100 frames a second, so 4410 frames are the 100 ms expected of the
      // position below.
      auto out = pull(4410);
      float peak = 0.f;
      for (float v : out)
        peak = std::max(peak, std::abs(v));
      // The tone's amplitude is 0.5, but lossy formats do not give back exact samples, so the peak
      // only has to be clearly above silence.
      EXPECT_GT(peak, 0.3f);
      EXPECT_NEAR(sound.GetPosition(), 100.0, 2.0);
    }
  }
}

TEST_F(SoundEngineTest, SamplesLoadedWhileDecodingIsPutOffWaitTheirTurnAndPlayAsUsual) {
  const std::string first = writeSound("first", test::makeToneSound(22050, 2, 22050, 440.f, 0.5f, SoundFileFormat::OggVorbis));
  const std::string second = writeSound("second", test::makeToneSound(22050, 1, 11025, 330.f, 0.5f, SoundFileFormat::OggVorbis));
  aSound a, b, stream, gone;
  {
    // Deferring ends with this block, before any check, yet the samples loaded inside it go on
    // waiting: the flag matters at the load, not later.
    const DecodingPutOff deferring;
    ASSERT_TRUE(a.Load(first, "~SFX~", false));
    ASSERT_TRUE(b.Load(second, "~SFX~", false));
    ASSERT_TRUE(stream.Load(first, "~Music~", true));
    ASSERT_TRUE(gone.Load(second, "~SFX~", false));
  }
  // Shares its file with b, so the single entry left for that path shows that unloading removes
  // one sound's entry and not every entry of the file.
  gone.Unload();
  using Kind = aDeferredDecoding::Kind;
  EXPECT_EQ(aDeferredDecoding::waiting(),
            (std::vector<std::pair<Kind, std::string>>{{Kind::Sound, first}, {Kind::Sound, second}}))
      << "samples only, in turn; an unloaded one leaves";
  EXPECT_NEAR(a.GetLength(), 1000.0, 1.0) << "known before decoding";
  // Takes the head of the queue, which is a's sample, and leaves b's for the play below.
  EXPECT_TRUE(aDeferredDecoding::decodeNext());
  // The second is decoded by its first play.
  b.Play(false, false);
  // Nothing but b's Play ran since the last decoding, so an empty queue means that Play took its
  // own entry out instead of leaving it to be decoded a second time.
  EXPECT_TRUE(aDeferredDecoding::empty());
  float peak = 0.f;
  for (float v : pull(2205))
    peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 0.3f);
}

// Opened before any sound loads them (the start-up's sounds, while the window is made): taken
// by the streams and the put-off samples that load the same files, and only for the bytes the
// file still holds.
TEST_F(SoundEngineTest, SoundsOpenedBeforeTheirLoadAreTakenOnlyForTheFilesBytesAsTheyAre) {
  // The frame count tells versions of a file apart by length: 22050 frames read as 1000 ms, 11025
  // as 500 ms.
  const auto tone = [](int frames) {
    return test::makeToneSound(22050, 2, frames, 440.f, 0.5f, SoundFileFormat::OggVorbis);
  };
  const std::string kept = writeSound("kept.ogg", tone(22050));
  const std::string changed = writeSound("changed.ogg", tone(22050));
  const std::string text = dir.write("text.ogg", "not a sound at all, just some words");
  const std::string late = dir.str() + "late.ogg";
  log.clear();
  // Five requests for four paths, as kept comes twice. The late file does not exist yet, but its
  // request counts as well.
  for (const std::string& file : {kept, changed, text, late, kept})
    aSound::prefetch(file);
  EXPECT_EQ(aSound::prefetchedCount(), 4u) << "one opening a file";
  // The openings must be over before the files are rewritten below. One still running could read
  // the new bytes, and the case of an outdated opening would not be tested.
  test::waitForDecodingPool();
  EXPECT_TRUE(log.lines().empty()) << "what is not a sound is reported by its load, not here";

  // One file shrinks to half its length after it was opened, and the other appears only now, after
  // its opening found nothing.
  writeSound("changed.ogg", tone(11025));
  writeSound("late.ogg", tone(22050));
  aSound keptSound, changedStream, lateSound, textSound;
  {
    const DecodingPutOff deferring;
    ASSERT_TRUE(keptSound.Load(kept, "~SFX~", false));
    ASSERT_TRUE(changedStream.Load(changed, "~Music~", true));
    ASSERT_TRUE(lateSound.Load(late, "~SFX~", false));
    EXPECT_FALSE(textSound.Load(text, "~SFX~", false));
  }
  // Each load used up its file's entry, including those whose opening was outdated, had failed or
  // held no sound.
  EXPECT_EQ(aSound::prefetchedCount(), 0u);
  EXPECT_NEAR(keptSound.GetLength(), 1000.0, 1.0);
  EXPECT_NEAR(changedStream.GetLength(), 500.0, 1.0) << "the file as it is";
  EXPECT_NEAR(lateSound.GetLength(), 1000.0, 1.0);
  EXPECT_EQ(log.lines().size(), 1u) << "the foreign file, once";
  // One of these came from an opening made ahead and the other from a file that changed after it.
  // Stopping each after its turn keeps its tone out of the next one's peak.
  for (aSound* sound : {&keptSound, &changedStream}) {
    sound->Play(false, false);
    float peak = 0.f;
    for (float v : pull(2205))
      peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.3f);
    sound->Stop();
  }

  // A sample decoded at once leaves the opening made ahead.
  aSound::prefetch(kept);
  aSound eager;
  ASSERT_TRUE(eager.Load(kept, "~SFX~", false));
  EXPECT_EQ(aSound::prefetchedCount(), 1u);
  aSound::dropPrefetched();
  EXPECT_EQ(aSound::prefetchedCount(), 0u);
  // Decodes what still waits, such as the late sample that was never played, while the sounds are
  // alive.
  while (aDeferredDecoding::decodeNext()) {
  }
}

TEST_F(SoundEngineTest, SingleChannelRestartsMultiChannelOverlaps) {
  aSound sound;
  ASSERT_TRUE(sound.Load(writeLevel("click.wav", 44100), "~SFX~", false));
  // The second argument of Play asks for a channel of its own. Without it the second call restarts
  // the channel the sound already has.
  sound.Play(false, false);
  sound.Play(false, false);
  EXPECT_EQ(playingChannels(), 1);
  sound.Play(false, true);
  EXPECT_EQ(playingChannels(), 2);
  // Two channels at the file's level of 0.5 add up to 1.
  EXPECT_FLOAT_EQ(pull(1)[0], 1.f);
  // Stop reaches only the channel the sound controls now.
  sound.Stop();
  // The channel left over is the earlier one, which the sound let go of when the overlapping play
  // gave it a new one.
  EXPECT_EQ(playingChannels(), 1);
  EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(SoundEngineTest, StreamsRefuseMultiChannel) {
  aSound music;
  ASSERT_TRUE(music.Load(writeLevel("music.wav", 44100), "~Music~", true));
  music.Play(true, false);
  // Moves the stream to 100 ms first; otherwise a position of 0 after the next Play would not
  // prove a restart.
  pull(4410);
  music.Play(true, true);
  EXPECT_TRUE(log.contains("aSound::Play(). Warning, don't play stream sound in multi channel mode!"));
  EXPECT_EQ(playingChannels(), 1);
  EXPECT_EQ(music.GetPosition(), 0u); // restarted
}

TEST_F(SoundEngineTest, SoundEndingByItselfReadsAsStoppedWithoutLog) {
  aSound sound;
  ASSERT_TRUE(sound.Load(writeLevel("short.wav", 441), "~SFX~", false));
  sound.Play(false, false);
  EXPECT_TRUE(sound.IsPlaying());
  // The file has 441 frames, 10 ms, so 1000 frames run past its end.
  pull(1000);
  log.clear();
  EXPECT_FALSE(sound.IsPlaying());
  EXPECT_EQ(sound.GetPosition(), 0u);
  EXPECT_FALSE(sound.IsPaused());
  sound.SetPosition(5); // nothing to move
  sound.Stop();
  EXPECT_TRUE(log.lines().empty());

  // A channel taken for a more important sound reads the same way.
  aSound busy;
  ASSERT_TRUE(busy.Load(writeLevel("busy.wav", 44100), "~SFX~", false));
  // A higher number is less important: 255 gives way to busy, which keeps the default of 128.
  sound.SetPriority(255);
  sound.Play(true, false);
  ASSERT_TRUE(sound.IsPlaying());
  // With one channel held by the looping sound, the last of these plays finds none free and has to
  // take that one.
  for (int i = 0; i < aMixer::kMaxChannels; ++i)
    busy.Play(false, true);
  EXPECT_EQ(playingChannels(), aMixer::kMaxChannels);
  EXPECT_FALSE(sound.IsPlaying());
  EXPECT_EQ(sound.GetPosition(), 0u);
  // The sound's old channel now plays busy. Neither call may reach it, which the unchanged channel
  // count after them confirms.
  sound.SetVolume(0.5f);
  sound.Stop();
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(playingChannels(), aMixer::kMaxChannels);
}

TEST_F(SoundEngineTest, VolumePanAndGroupsReachTheSamples) {
  aSound sound;
  ASSERT_TRUE(sound.Load(writeLevel("click.wav", 44100), "~SFX~", false));
  sound.SetSubGroup("ui");
  sound.SetVolume(0.5f);
  sound.SetPan(1.f);
  sound.Play(true, false);
  // Output is interleaved, left at 0 and right at 1. Panned fully right, the right side reads 0.5
  // of the file x 0.5 volume = 0.25.
  EXPECT_FLOAT_EQ(pull(1)[1], 0.25f);
  EXPECT_FLOAT_EQ(pull(1)[0], 0.f);

  sound.SetPan(0.f); // while playing: at once
  aChannelsGroup* sfx = aSound::GetMainChannelsGroup("~SFX~");
  aChannelsGroup* ui = sound.GetChannelsGroup();
  ASSERT_TRUE(sfx && ui);
  sfx->SetVolume(0.5f);
  ui->SetVolume(0.5f);
  engine().SetMasterVolume(0.5f);
  // The five halves are the file's level, the sound's volume, the main group, the sub-group and
  // the master volume, 0.03125 in all.
  EXPECT_FLOAT_EQ(pull(1)[0], 0.5f * 0.5f * 0.5f * 0.5f * 0.5f);
  EXPECT_FLOAT_EQ(engine().GetMasterVolume(), 0.5f);

  // Mute and pause of the main group hold for its sub-groups; the sound's own state stays.
  sfx->SetMute(true);
  EXPECT_FLOAT_EQ(pull(1)[0], 0.f);
  EXPECT_FALSE(sound.IsMute());
  sfx->SetMute(false);
  engine().SetGlobalPause(true);
  EXPECT_TRUE(engine().GetGlobalPause());
  const std::uint32_t position = sound.GetPosition();
  // Without the global pause these frames would move the position by 100 ms.
  pull(4410);
  EXPECT_EQ(sound.GetPosition(), position);
  engine().SetGlobalPause(false);
  engine().Stop();
  EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(SoundEngineTest, SubGroupIsDroppedWhenItsLastSoundLeaves) {
  aSound a, b;
  const std::string path = writeLevel("click.wav", 44100);
  ASSERT_TRUE(a.Load(path, "~SFX~", false));
  ASSERT_TRUE(b.Load(path, "~SFX~", false));
  a.SetSubGroup("ui");
  b.SetSubGroup("ui");
  a.Play(true, false);
  b.Play(true, false);
  aSound::aFmodMainChannelsGroup* sfx = aSound::GetMainChannelsGroup("~SFX~");
  ASSERT_TRUE(sfx);
  a.SetSubGroup("fx");
  EXPECT_TRUE(sfx->GetGroup("ui")); // b still plays there
  b.SetSubGroup("fx");
  EXPECT_FALSE(sfx->GetGroup("ui"));
  ASSERT_TRUE(sfx->GetGroup("fx"));
  sfx->GetGroup("fx")->SetVolume(0.5f);
  // Two looping channels at 0.5 sum to 1, halved by the group's volume. A channel left behind in
  // "ui" would make it 0.75, so both moved while playing.
  EXPECT_FLOAT_EQ(pull(1)[0], 0.5f);
  // Names are cut to 128 characters.
  a.SetSubGroup(std::string(200, 'g'));
  EXPECT_EQ(a.GetSubGroup().size(), aSound::kMaxGroupName);
}

TEST_F(SoundEngineTest, StreamCopyPlaysIndependently) {
  aSound original;
  ASSERT_TRUE(original.Load(writeLevel("loop.wav", 44100), "~Ambients~", true));
  original.SetVolume(0.5f);
  aSound copy(original);
  ASSERT_TRUE(copy.IsLoaded());
  EXPECT_FLOAT_EQ(copy.GetVolume(), 0.5f);
  original.Play(false, false);
  pull(4410);
  copy.Play(false, false);
  // Both streams advance here, so the original has played 8820 frames, 200 ms, and the copy 4410,
  // 100 ms. A shared read position could not give both numbers.
  pull(4410);
  EXPECT_TRUE(original.IsPlaying());
  EXPECT_TRUE(copy.IsPlaying());
  EXPECT_NEAR(original.GetPosition(), 200.0, 1.0);
  EXPECT_NEAR(copy.GetPosition(), 100.0, 1.0);
  copy.Stop();
  EXPECT_TRUE(original.IsPlaying());
  // A sample copy shares the decoded sound: it plays while the original is gone.
  aSound sample;
  ASSERT_TRUE(sample.Load(writeLevel("click.wav", 4410), "~SFX~", false));
  auto shared = std::make_unique<aSound>(sample);
  // Unloads the source before the copy has ever played, so the copy cannot lean on a channel that
  // was already running.
  sample.Unload();
  shared->Play(false, false);
  EXPECT_TRUE(shared->IsPlaying());
}

TEST_F(SoundEngineTest, MissingDeviceForcesNoSound) {
  // The engine is closed so that it initialises again with the output chosen next.
  engine().Close();
  engine().SetOutput(aMixer::Output::Device);
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  // Copied into a string because the pointer from getenv may not survive the setenv below.
  const std::string previous = saved ? saved : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  log.clear();
  aSound sound; // initialises the engine
  // Put back before the first assertion that could end the test early, so later tests find the
  // variable as it was.
  if (saved)
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  EXPECT_TRUE(log.contains("aFModEngine: aSound::aFModEngine::Init(). Error code: "));
  EXPECT_TRUE(log.contains("aFModEngine. Initialization failed, forcing no sound!"));
  ASSERT_TRUE(engine().GetSystem());
  EXPECT_EQ(engine().GetSystem()->output(), aMixer::Output::NoDevice);
  ASSERT_TRUE(sound.Load(writeLevel("click.wav", 4410), "~SFX~", false));
  sound.Play(false, false);
  // Without a device the engine still mixes and keeps channels, so game code sees a playing sound.
  EXPECT_TRUE(sound.IsPlaying());
}

TEST_F(SoundEngineTest, SoundsOutliveTheEngineSafely) {
  // Held by pointer so that its destructor can run at a chosen point, after the engine has closed.
  auto sound = std::make_unique<aSound>();
  ASSERT_TRUE(sound->Load(writeLevel("click.wav", 4410), "~SFX~", false));
  sound->Play(true, false);
  engine().Close();
  EXPECT_FALSE(sound->IsPlaying());
  EXPECT_EQ(aSound::GetMainChannelsGroup("~SFX~"), nullptr);
  EXPECT_FLOAT_EQ(engine().GetMasterVolume(), 0.f);
  // With the engine closed there is no channel or group left to reach; this call and the
  // destructor must both cope with that.
  sound->SetVolume(0.2f);
  sound.reset();
}

// The music worker plays its own streams in "~Music~" while the main thread plays effects
// and moves them between sub-groups, and the device's thread mixes.
TEST_F(SoundEngineTest, MusicThreadAndMainThreadShareTheEngine) {
  const std::string path = writeLevel("click.wav", 4410);
  aSound music;
  ASSERT_TRUE(music.Load(writeLevel("music.wav", 44100), "~Music~", true));
  std::atomic<bool> done{false};
  std::thread mixing([&] {
    while (!done)
      pull(256);
  });
  // Restarts, regroups and now and then stops the one stream, so its sub-groups keep being dropped
  // and made again while the other two threads use the engine.
  std::thread worker([&] {
    for (int i = 0; i < 300; ++i) {
      music.SetSubGroup(i % 2 ? "a" : "b");
      music.Play(true, false);
      music.SetVolume(0.5f);
      music.IsPlaying();
      if (i % 7 == 0)
        music.Stop();
    }
  });
  std::vector<aSound> effects(4);
  for (aSound& effect : effects)
    ASSERT_TRUE(effect.Load(path, "~SFX~", false));
  for (int i = 0; i < 300; ++i) {
    // Four effects take turns, so an even i is also an even effect: effects 0 and 2 overlap
    // themselves on each play, 1 and 3 restart.
    aSound& effect = effects[static_cast<std::size_t>(i) % effects.size()];
    effect.SetSubGroup(i % 3 ? "ui" : "fx");
    effect.Play(false, i % 2 == 0);
    aSound::GetMainChannelsGroup("~SFX~")->SetVolume(0.9f);
  }
  // The worker is joined before the flag is set, so mixing goes on for as long as either of the
  // other threads changes sounds.
  worker.join();
  done = true;
  mixing.join();
  // How the threads interleave differs from run to run, so only the upper bound on channels is
  // certain.
  EXPECT_LE(playingChannels(), aMixer::kMaxChannels);
  EXPECT_TRUE(aSound::GetMainChannelsGroup("~Music~"));
}
