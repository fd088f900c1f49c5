#pragma once
// The engine's software mixer: the sound system the sound classes drive. It plays decoded
// samples and memory streams on a fixed number of channels, inside a tree of named
// channel groups whose volume, mute, pause and pitch multiply down the tree, and sends the
// mix to an audio device or, without one, lets time pass on the platform clock.
//
// Thread safety: every public operation takes the mixer's lock, so the main thread, the
// music worker and the device's thread may call it at once. Nothing here logs; callers
// log the results.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {
class AudioOutput;
class SoundDecoder;
}

class aMixer {
public:
  enum Result : int {
    RESULT_OK = 0,
    RESULT_CHANNEL_ALLOC,   // every channel busy with more important sounds
    RESULT_CHANNEL_STOLEN,  // the handle's channel was taken for another sound
    RESULT_INVALID_HANDLE,  // the channel ended, was stopped or never existed
    RESULT_INVALID_PARAM,   // a null sound, the master group where it is not allowed, a cycle
    RESULT_FORMAT,          // the data is not a sound the decoder reads
    RESULT_NOT_INITIALISED, // init has not succeeded
    RESULT_OUTPUT_INIT,     // no output device could be opened
  };
  static const char* errorString(Result result);

  enum class Output { Device, NoDevice };
  enum class ChannelMode { Free, Reuse };

  static constexpr int kMaxChannels = 64;
  static constexpr int kSampleRate = 44100;

  // A channel or group handle: a slot and the generation it was issued for, so that a
  // handle to a channel that ended or was stolen is detected instead of acting on the
  // slot's next user. The default handle is never valid.
  struct ChannelHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const ChannelHandle&) const = default;
  };
  struct GroupHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const GroupHandle&) const = default;
  };

  struct Sound;
  using SoundPtr = std::shared_ptr<Sound>;

  aMixer();
  ~aMixer();
  aMixer(const aMixer&) = delete;
  aMixer& operator=(const aMixer&) = delete;

  // Opens the output and the master group with channelCount channels (at most
  // kMaxChannels). RESULT_OUTPUT_INIT when the device cannot be opened; the mixer then
  // stays closed and init may be called again with another output.
  Result init(int channelCount, Output output);
  // Stops the output (waiting for the device's thread) and every channel; releases groups.
  void close();
  bool isInitialised() const;
  // The output actually open: Device or NoDevice.
  Output output() const;
  // Once per frame of the main loop: the no-device output lets the time passed play out.
  void update();
  // The pull call: mixes the next frames (interleaved stereo floats, clipped to -1..1)
  // and advances every playing channel by them. Silence when closed.
  void render(float* stereoFrames, std::uint32_t frameCount);

  // A sample decoded into memory at once; the data may go after the call.
  Result createSample(const void* data, std::size_t size, SoundPtr* sound);
  // A sample whose data is checked now but decoded by decodeSample, which its first play
  // asks for (its length is the declared one until then); owner keeps the data alive.
  Result createDeferredSample(std::shared_ptr<const void> owner, const void* data, std::size_t size, SoundPtr* sound);
  // Decodes a deferred sample (nothing for any other sound), outside the lock so that the
  // device's thread mixes on meanwhile.
  void decodeSample(const SoundPtr& sound) const;
  // A stream decoded while it plays; owner keeps data alive as long as the sound lives.
  // One stream plays on one channel at a time: playing it again takes it from the other.
  Result createStream(std::shared_ptr<const void> owner, const void* data, std::size_t size, SoundPtr* sound);
  // The two above over a decoder already opened on the owner's data (one opened ahead of the
  // load on another thread): no open here, and no failure but a missing decoder.
  Result createDeferredSample(std::shared_ptr<const void> owner, std::unique_ptr<platform::SoundDecoder> decoder,
                              SoundPtr* sound);
  Result createStream(std::shared_ptr<const void> owner, std::unique_ptr<platform::SoundDecoder> decoder,
                      SoundPtr* sound);
  // Stops the channels that play the sound; the sound's memory goes with its last owner.
  Result releaseSound(const SoundPtr& sound);
  Result getSoundLengthMs(const SoundPtr& sound, std::uint32_t* ms) const;

  Result setMasterVolume(float volume);
  Result getMasterVolume(float* volume) const;

  // The root of the group tree; it cannot be released.
  GroupHandle masterGroup() const;
  // A new group, named, placed under the master group.
  Result createGroup(const std::string& name, GroupHandle* group);
  // Moves child (and everything under it) below parent.
  Result addGroup(GroupHandle parent, GroupHandle child);
  // Its channels and sub-groups move to the master group.
  Result releaseGroup(GroupHandle group);
  // Stops the channels of the group and of every group below it.
  Result groupStop(GroupHandle group);
  Result groupSetPaused(GroupHandle group, bool paused);
  Result groupGetPaused(GroupHandle group, bool* paused) const;
  Result groupSetMute(GroupHandle group, bool mute);
  Result groupGetMute(GroupHandle group, bool* mute) const;
  Result groupSetVolume(GroupHandle group, float volume);
  Result groupGetVolume(GroupHandle group, float* volume) const;
  Result groupSetPitch(GroupHandle group, float pitch);
  Result groupGetPitch(GroupHandle group, float* pitch) const;
  Result groupGetName(GroupHandle group, std::string* name) const;
  // The channels playing directly in this group (not in groups below it).
  Result groupGetNumChannels(GroupHandle group, int* count) const;

  // Starts the sound on a channel of the master group. Free: a free channel, or else the
  // channel of the least important sound (highest priority number, the oldest among
  // equals) unless every playing sound is more important than this one. Reuse: the
  // channel *channel names when that one is still valid, otherwise as Free. The new
  // handle is written to *channel.
  Result playSound(ChannelMode mode, const SoundPtr& sound, bool paused, std::uint8_t priority,
                   ChannelHandle* channel);
  Result channelStop(ChannelHandle channel);
  Result channelIsPlaying(ChannelHandle channel, bool* playing) const;
  Result channelSetPaused(ChannelHandle channel, bool paused);
  Result channelGetPaused(ChannelHandle channel, bool* paused) const;
  Result channelSetMute(ChannelHandle channel, bool mute);
  Result channelGetMute(ChannelHandle channel, bool* mute) const;
  Result channelSetVolume(ChannelHandle channel, float volume);
  // Volumes are kept within 0..1 and pans within -1..1 (NaN reads as 0), pitches within 0..8.
  // -1 full left .. 1 full right; the other side is attenuated, the near side kept whole.
  Result channelSetPan(ChannelHandle channel, float pan);
  // 0 is the most important, 255 the least.
  Result channelSetPriority(ChannelHandle channel, std::uint8_t priority);
  Result channelSetLoop(ChannelHandle channel, bool loop);
  Result channelSetPosition(ChannelHandle channel, std::uint32_t ms);
  Result channelGetPosition(ChannelHandle channel, std::uint32_t* ms) const;
  Result channelSetGroup(ChannelHandle channel, GroupHandle group);
  Result channelGetGroup(ChannelHandle channel, GroupHandle* group) const;

  // Channels now playing (paused ones included).
  int getPlayingChannels() const;

private:
  struct Channel;
  struct Group;

  Channel* findChannel(ChannelHandle handle, Result* result);
  const Channel* findChannel(ChannelHandle handle, Result* result) const;
  Group* findGroup(GroupHandle handle);
  const Group* findGroup(GroupHandle handle) const;
  GroupHandle handleOf(std::uint32_t groupIndex) const;
  bool isBelow(std::uint32_t groupIndex, std::uint32_t ancestorIndex) const;
  int allocateChannel(std::uint8_t priority);
  void endChannel(Channel& channel);
  void stopGroupTree(std::uint32_t groupIndex);
  void mixChannel(Channel& channel, float* out, std::uint32_t frameCount);

  mutable std::mutex m_mutex;
  std::unique_ptr<platform::AudioOutput> m_output;
  std::vector<Channel> m_channels;
  std::vector<Group> m_groups;
  float m_masterVolume = 1.f;
  std::uint64_t m_playSerial = 0;
  bool m_initialised = false;
  Output m_outputKind = Output::NoDevice;
};
