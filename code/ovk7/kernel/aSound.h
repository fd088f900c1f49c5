#pragma once
// Sounds, channel groups and the sound engine, on the engine's own mixer (sound/aMixer.h).
//
// Every sound belongs to a main channel group named when it is loaded ("~SFX~", "~Music~",
// "~Ambients~") and to a sub-group inside it, so that volume, pause and mute can be set per
// group. Main groups live until the engine closes; a sub-group lives while sounds move
// through it and is dropped when the last channel leaves it for another sub-group.
//
// Threads: the main thread and the music worker both call sounds (each its own objects);
// the engine's group maps are locked, the mixer locks itself. A group pointer handed out
// stays valid while its group exists: main groups until the engine closes, sub-groups until
// they are dropped.
#include "kernel/a_types.h"
#include "kernel/sound/aMixer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class aFile;

// The sound system: one global object.
class aSoundEngine {
public:
  virtual ~aSoundEngine() = default;
  virtual void Init() = 0;
  virtual void Update() = 0;
  virtual void SetMasterVolume(float volume) = 0;
  virtual float GetMasterVolume() = 0;
  virtual void SetGlobalPause(bool paused) = 0;
  virtual bool GetGlobalPause() = 0;
  virtual void Stop() = 0;
};

// A named channel group: what its operations set applies to every channel in it and in the
// groups below it (volumes and pitches multiply, mute and pause hold for all).
class aChannelsGroup {
public:
  virtual ~aChannelsGroup() = default;
  virtual void Stop() = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual bool GetPaused() = 0;
  virtual void SetMute(bool mute) = 0;
  virtual bool GetMute() = 0;
  virtual void SetVolume(float volume) = 0;
  virtual float GetVolume() = 0;
  virtual void SetPitch(float pitch) = 0;
  virtual float GetPitch() = 0;
};

// A sample or a stream played on one channel at a time.
class aSoundBase {
public:
  virtual ~aSoundBase() = default;
  virtual bool Load(const std::string& file, const std::string& mainGroup, bool stream) = 0;
  virtual void Unload() = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Play(bool loop, bool multiChannel) = 0;
  virtual bool IsPlaying() = 0;
  virtual void Stop() = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual bool IsPaused() = 0;
  virtual void SetMute(bool mute) = 0;
  virtual bool IsMute() = 0;
  // The loop flag of the last Play.
  virtual bool IsLooped() const { return m_Loop; }
  virtual void SetPan(float pan) = 0;
  virtual float GetPan() const { return m_Pan; }
  virtual void SetVolume(float volume) = 0;
  virtual float GetVolume() const { return m_Volume; }
  // 0 is the most important sound, 255 the least; stealing takes the least important.
  virtual void SetPriority(std::uint8_t priority) = 0;
  virtual std::uint8_t GetPriority() const { return m_Priority; }
  virtual std::uint32_t GetLength() = 0;
  virtual void SetPosition(std::uint32_t ms) = 0;
  virtual std::uint32_t GetPosition() = 0;
  virtual void SetSubGroup(const std::string& name) { m_SubGroupName = name; }
  virtual std::string GetSubGroup() const { return m_SubGroupName; }
  virtual aChannelsGroup* GetChannelsGroup() = 0;

protected:
  std::string m_MainGroupName;
  std::string m_SubGroupName;
  float m_Volume = 1.f;
  float m_Pan = 0.f;
  std::uint8_t m_Priority = 128;
  std::uint8_t m_Loop = false;
  std::uint8_t m_Stream = false;
};

class aSound : public aSoundBase {
public:
  class aFModEngine;
  class aFmodChannelsGroup;
  class aFmodMainChannelsGroup;
  class aFModSample;

  // Sub-group names are cut to this many characters.
  static constexpr std::size_t kMaxGroupName = 128;

  // Initialises the engine when it has no system yet.
  aSound();
  // Shares the other's sample (or, for a loaded stream, opens a new stream on the same file
  // data, since one stream cannot play twice at once) and settings, but not its channel.
  aSound(const aSound& other);
  // Copies everything, the channel included: both objects then control one channel.
  aSound& operator=(const aSound& other);
  ~aSound() override;

  // Reads the whole file, decodes it (sample; while aDeferredDecoding defers, only checks it
  // and decodes it when first played or measured) or keeps it for playing (stream), and makes
  // sure the main group exists. False without a system, for an empty or missing file, or
  // data that is not a sound.
  bool Load(const std::string& file, const std::string& mainGroup, bool stream) override;
  void Unload() override;
  bool IsLoaded() const override { return m_Sample != nullptr; }
  // Single channel: restarts on this sound's own channel. Multi-channel (samples only): a
  // further copy on a new channel, which becomes the one this sound controls. Volume, pan,
  // priority, loop and group are applied before the sound is heard.
  void Play(bool loop, bool multiChannel) override;
  // False once the channel ended or was taken for another sound (nothing is logged then).
  bool IsPlaying() override;
  void Stop() override;
  void SetPaused(bool paused) override;
  bool IsPaused() override;
  void SetMute(bool mute) override;
  bool IsMute() override;
  void SetPan(float pan) override;
  void SetVolume(float volume) override;
  void SetPriority(std::uint8_t priority) override;
  std::uint32_t GetLength() override;
  void SetPosition(std::uint32_t ms) override;
  std::uint32_t GetPosition() override;
  void SetSubGroup(const std::string& name) override;
  aChannelsGroup* GetChannelsGroup() override;

  // Reads the file and opens its sound (its headers parsed, a Vorbis decoder's tables built) on
  // the decoding pool before any sound loads it, for the start-up's sounds and music, while the
  // program still makes its window. A stream, or a sample loaded while decoding is put off,
  // that later loads the same file name takes that opening instead of making its own, where
  // the file still holds the bytes opened. Quiet: what cannot be read or opened is logged when
  // a sound loads it. Main thread.
  static void prefetch(const std::string& file);
  // Lets go of the openings no sound took.
  static void dropPrefetched();
  // The openings made ahead that no sound has taken yet.
  static std::size_t prefetchedCount();

  // The global engine. It is never destroyed; it is closed when the static objects go.
  static aFModEngine& GetEngine();
  // The main group of that name, or null.
  static aFmodMainChannelsGroup* GetMainChannelsGroup(const std::string& name);

private:
  // Makes sure the sub-group exists and moves the current channel into it.
  void joinSubGroup();
  // The mixer while there is one, and the channel is valid there; null otherwise.
  std::shared_ptr<aMixer> playingSystem();

  std::shared_ptr<aFModSample> m_Sample;
  std::shared_ptr<aFile> m_FileData;
  aMixer::ChannelHandle m_Channel;
};

// One mixer sound; when its last owner lets go the sound is released (its channels stop).
class aSound::aFModSample {
public:
  aFModSample(std::weak_ptr<aMixer> system, aMixer::SoundPtr sound)
      : m_System(std::move(system)), m_Sound(std::move(sound)) {}
  ~aFModSample();
  aFModSample(const aFModSample&) = delete;
  aFModSample& operator=(const aFModSample&) = delete;
  const aMixer::SoundPtr& GetSound() const { return m_Sound; }
  // Enters a deferred sample's decoding in aDeferredDecoding.
  void DeferDecoding(const std::string& file);
  // Decodes a sample still waiting in aDeferredDecoding, and takes it out of there.
  void DecodeNow();

private:
  std::weak_ptr<aMixer> m_System;
  aMixer::SoundPtr m_Sound;
  bool m_Waiting = false;
};

// A mixer group. Groups are owned in place by the engine's maps and never copied (a copy
// would release the same mixer group twice).
class aSound::aFmodChannelsGroup : public aChannelsGroup {
public:
  aFmodChannelsGroup() = default;
  ~aFmodChannelsGroup() override;
  aFmodChannelsGroup(const aFmodChannelsGroup&) = delete;
  aFmodChannelsGroup& operator=(const aFmodChannelsGroup&) = delete;

  void Stop() override;
  void SetPaused(bool paused) override;
  bool GetPaused() override;
  void SetMute(bool mute) override;
  bool GetMute() override;
  void SetVolume(float volume) override;
  float GetVolume() override;
  void SetPitch(float pitch) override;
  float GetPitch() override;

  bool IsCreated() const { return static_cast<bool>(m_Group); }
  aMixer::GroupHandle GetHandle() const { return m_Group; }
  // Creates the mixer group under parent; a failure is logged.
  bool Create(const std::shared_ptr<aMixer>& system, const std::string& name, aMixer::GroupHandle parent);

private:
  std::weak_ptr<aMixer> m_System;
  aMixer::GroupHandle m_Group;
};

class aSound::aFmodMainChannelsGroup : public aSound::aFmodChannelsGroup {
public:
  // The sub-group of that name, or null.
  aFmodChannelsGroup* GetGroup(const std::string& name);

private:
  friend class aSound;
  std::map<std::string, aFmodChannelsGroup> m_SubGroups;
};

class aSound::aFModEngine : public aSoundEngine {
public:
  aFModEngine() = default;
  ~aFModEngine() override { Close(); }
  aFModEngine(const aFModEngine&) = delete;
  aFModEngine& operator=(const aFModEngine&) = delete;

  // Opens the mixer with 64 channels on the chosen output; when no device can be opened,
  // logs and goes on without one. Does nothing when a system exists.
  void Init() override;
  // Once per frame: without a device, lets the time passed play out.
  void Update() override;
  void SetMasterVolume(float volume) override;
  float GetMasterVolume() override;
  // Pauses every channel (the application does so when it loses the focus).
  void SetGlobalPause(bool paused) override;
  bool GetGlobalPause() override;
  void Stop() override;

  // The output the next Init asks for (a device unless told otherwise).
  void SetOutput(aMixer::Output output);
  // Stops all sound, drops the main groups and the system; the next aSound initialises
  // again. Sounds still alive then read as stopped.
  void Close();
  // The mixer, or null when there is no system.
  std::shared_ptr<aMixer> GetSystem();

private:
  friend class aSound;
  // The lock of the group maps and of the system pointer.
  aCriticalSection m_Lock;
  std::shared_ptr<aMixer> m_System;
  std::map<std::string, aFmodMainChannelsGroup> m_MainGroups;
  aMixer::Output m_Output = aMixer::Output::Device;
};

// Logs "aFModEngine: %s(). Error code: %d, %s" for a failed mixer call.
void a_logSoundError(const char* function, aMixer::Result result);
