/*
 * Mixes decoded sounds into interleaved stereo floats at 44100 Hz. playSound binds a Sound to a
 * Channel slot; each output pull reaches render, which has mixChannel walk the channel's group
 * chain, fetch frames through Sound::spanAt and add them with mixRun. Samples lie whole in memory,
 * while streams decode into a small window during mixing. One mutex guards channels, groups and
 * playing sounds; the private helpers expect it held and do not take it. init must succeed before
 * anything plays, and close stops the output before it clears that state.
 */
#include "kernel/sound/aMixer.h"

#include "platform/AudioOutput.h"
#include "platform/SoundFile.h"

#include <algorithm>
#include <cmath>

namespace {

// Both the size of a stream's window and the block size in which decodeWhole reads samples.
constexpr std::int64_t kStreamWindowFrames = 4096;
// Slot 0 of m_groups is the master group. New channels and groups point at it by default, and each
// walk up the tree stops on reaching it.
constexpr std::uint32_t kMasterIndex = 0;
constexpr float kMaxPitch = 8.f;
constexpr int kMaxSampleSeconds = 600;
// Upper bound on what decodeWhole reserves up front: 4194304 frames, about 95 seconds at 44100 Hz.
// Longer samples grow the vector as they decode.
constexpr std::int64_t kSampleReserveFrames = std::int64_t{1} << 22;

// Values from data files are kept in range, NaN included: volumes 0..1, pan -1..1,
// pitch 0..kMaxPitch (NaN pitch plays at 1).
float unitVolume(float volume) { return volume > 0.f ? std::min(volume, 1.f) : 0.f; }
// std::clamp hands NaN back unchanged because its comparisons are false, hence the separate test
// here and in validPitch.
float unitPan(float pan) { return std::isnan(pan) ? 0.f : std::clamp(pan, -1.f, 1.f); }
float validPitch(float pitch) { return std::isnan(pitch) ? 1.f : std::clamp(pitch, 0.f, kMaxPitch); }
// The check for fields that accept every value, so that bools can go through the same group access
// macro as volume and pitch.
template <typename T>
T asIs(T value) {
  return value;
}

// Channel positions are fixed point, so that a block of frames steps through a sound with
// integer arithmetic and one multiply finds where the block ends.
constexpr int kFrameBits = 32;
// A position holds the whole frame in its upper 32 bits and the fraction in its lower 32: frame
// 1.5 is kFrameOne + kFrameOne / 2.
constexpr std::uint64_t kFrameOne = std::uint64_t{1} << kFrameBits;
constexpr std::uint64_t kFrameFraction = kFrameOne - 1;

double framesOf(std::uint64_t position) { return static_cast<double>(position) / static_cast<double>(kFrameOne); }
// Zero, negative and NaN inputs give position 0, because the comparison fails for them; converting
// a negative double to an unsigned integer would be undefined.
std::uint64_t fixedOf(double frames) {
  return frames > 0 ? static_cast<std::uint64_t>(frames * static_cast<double>(kFrameOne)) : 0;
}
// A float cannot hold all 32 fraction bits, so a fraction just below one can round to 1.f;
// interpolation then yields exactly the next frame.
float fractionOf(std::uint64_t position) {
  return static_cast<float>(position & kFrameFraction) * (1.f / static_cast<float>(kFrameOne));
}

// Factors for each output side, with volume, mute and pan already folded in by mixChannel.
struct Gains {
  float left, right;
};

// Adds run output frames (interleaved stereo) of a sound with Channels channels, read
// from data at the fixed-point position from onwards, each frame interpolated with the
// next one; last: the position is the sound's last frame, which has no next one. A step
// of exactly one frame keeps the fraction fixed, so that loop reads the data in order and
// the compiler vectorises it.
template <int Channels>
void mixRun(const float* data, std::uint64_t from, std::uint64_t step, std::uint32_t run, bool last,
            const Gains& gains, float* out) {
  // For mono data the side is ignored, so both outputs read the same sample.
  const auto sampleAt = [data](std::uint64_t frame, int side) {
    return data[frame * Channels + (Channels > 1 ? static_cast<std::uint64_t>(side) : 0)];
  };
  // Writes exactly one output frame whatever run says, and skips interpolation because reading
  // frame + 1 would pass the end of the data.
  if (last) {
    out[0] += sampleAt(from >> kFrameBits, 0) * gains.left;
    out[1] += sampleAt(from >> kFrameBits, 1) * gains.right;
    return;
  }
  if (step == kFrameOne) {
    const float frac = fractionOf(from);
    const float* first = data + (from >> kFrameBits) * Channels;
    // Reads up to first[run], one frame beyond those it steps on. mixChannel limits run so that
    // this frame is still in the span.
    for (std::size_t j = 0; j < run; ++j) {
      const float left = first[j * Channels] + (first[(j + 1) * Channels] - first[j * Channels]) * frac;
      const float right =
          Channels > 1 ? first[j * Channels + 1] + (first[(j + 1) * Channels + 1] - first[j * Channels + 1]) * frac
                       : left;
      out[2 * j] += left * gains.left;
      out[2 * j + 1] += right * gains.right;
    }
    return;
  }
  // from is a by-value copy; the channel's own position is advanced by mixChannel after the run.
  for (std::uint32_t j = 0; j < run; ++j, from += step) {
    const std::uint64_t frame = from >> kFrameBits;
    const float frac = fractionOf(from);
    const float left0 = sampleAt(frame, 0), right0 = sampleAt(frame, 1);
    out[2 * j] += (left0 + (sampleAt(frame + 1, 0) - left0) * frac) * gains.left;
    out[2 * j + 1] += (right0 + (sampleAt(frame + 1, 1) - right0) * frac) * gains.right;
  }
}

} // namespace

// One playable sound, shared through SoundPtr by its users and by the channels playing it. It is
// either a sample with all its frames in pcm, or a stream that carries a decoder and a window.
// Once a sound can be played, its changing fields are touched only under the mixer's lock.
struct aMixer::Sound {
  bool stream = false;
  int rate = 0;
  int channels = 0;
  // Frames known; a stream whose decoder ends early shrinks it when it gets there.
  std::int64_t frames = 0;
  // Samples only: frames * channels interleaved floats. It stays empty for a stream, and for a
  // deferred sample until decodeSample fills it.
  std::vector<float> pcm;
  // A sample whose frames wait for decodeSample (with its decoder and owner meanwhile), and
  // the length its file declares.
  bool deferred = false;
  // Used for the length while deferred is set; frames stays 0 meanwhile, so mixing would find
  // nothing to play.
  std::int64_t declaredFrames = 0;
  // Streams: the decoder over memory kept alive by the owner, a window of decoded frames,
  // and the one channel it plays on.
  std::shared_ptr<const void> owner;
  std::unique_ptr<platform::SoundDecoder> decoder;
  std::vector<float> window;
  // The window holds sound frames windowStart up to windowStart + windowFrames, and decoderFrame
  // is the frame the decoder reads next. After each refill decoderFrame equals windowStart +
  // windowFrames, which is how refill recognises reading on.
  std::int64_t windowStart = 0;
  std::int64_t windowFrames = 0;
  std::int64_t decoderFrame = 0;
  // Set for streams alone: the channel that owns the decoder's position, so that playSound can end
  // it before starting the stream elsewhere.
  ChannelHandle playingOn;

  // Frames [first, end) of the sound, interleaved, lying at data (frame first).
  struct Span {
    const float* data = nullptr;
    std::int64_t first = 0;
    std::int64_t end = 0;
  };

  // The frames in memory around frame i: i itself, and i + 1 too unless i is the last
  // frame. False when i cannot be had (a stream whose decoder ended early).
  bool spanAt(std::int64_t i, Span& span) {
    // frames can shrink while a stream plays, so an index that was valid one block ago may fail
    // here.
    if (i < 0 || i >= frames)
      return false;
    if (!stream) {
      // A sample's span covers the whole sound, so its position relative to the span equals its
      // absolute position.
      span = {pcm.data(), 0, frames};
      return true;
    }
    // After channelSetPosition or a loop wrap the index usually lies outside the window, and
    // refill then seeks to it.
    if ((i < windowStart || i >= windowStart + windowFrames) && !refill(i))
      return false;
    // Reading on keeps frame i at the front of the next window.
    if (i + 1 < frames && i + 1 >= windowStart + windowFrames)
      refill(i + 1);
    // A refill for i + 1 that finds no data needs no handling: it has cut frames to i + 1, which
    // makes i the last frame, and i was kept at the front of the window.
    span = {window.data(), windowStart, windowStart + windowFrames};
    return true;
  }

  // Makes frame first available, with up to kStreamWindowFrames frames in the window. Reading on
  // from a full window 0..4095, refill(4096) moves frame 4095 to the front and reads up to 4095
  // more, so the window becomes 4095..8190. Returns false, and shortens the sound, when the
  // decoder gives nothing.
  bool refill(std::int64_t first) {
    const int width = channels;
    std::int64_t kept = 0;
    if (first == decoderFrame && windowFrames > 0) {
      // Reading on: keep the last decoded frame, which interpolation still needs.
      std::copy_n(window.begin() + (windowFrames - 1) * width, width, window.begin());
      kept = 1;
    } else if (first != decoderFrame) {
      // A jump: nothing of the old window borders on first, so no frame is kept and the decoder is
      // moved.
      decoder->seek(first);
      decoderFrame = first;
    }
    windowStart = first - kept;
    // The kept frame takes one place, so the read starts behind it and asks for one frame less. A
    // negative result counts as no frames.
    const std::int64_t got =
        std::max<std::int64_t>(0, decoder->read(window.data() + kept * width, kStreamWindowFrames - kept));
    decoderFrame += got;
    windowFrames = kept + got;
    if (got == 0) {
      // The file declared more frames than it holds: its end is here.
      frames = std::min(frames, first);
      return false;
    }
    return true;
  }
};

// A slot in m_channels. Slots are never added or removed between init and close, so an index stays
// meaningful; the generation tells which play of the slot a handle means.
struct aMixer::Channel {
  // Raised by each playSound on this slot and left alone when the channel ends. The first play
  // gives 1, so the default handle's 0 matches no active channel.
  std::uint32_t generation = 0;
  // The generation that lost this slot to another sound, told apart from one that ended.
  std::uint32_t stolenGeneration = 0;
  // While this is set, sound is not null; mixChannel and the position calls dereference it on that
  // basis.
  bool active = false;
  SoundPtr sound;
  // Kept as a bare index without a generation. That holds because releaseGroup moves the channels
  // of a released group to the master group.
  std::uint32_t group = kMasterIndex;
  std::uint64_t position = 0; // in frames of the sound, fixed point (kFrameOne is one frame)
  float volume = 1.f;
  float pan = 0.f;
  // Pause stops the position; mute lets it run on in silence.
  bool paused = false;
  bool mute = false;
  bool loop = false;
  std::uint8_t priority = 128;
  // Start order over the whole mixer; among equal priorities allocateChannel takes the smallest,
  // that is the oldest.
  std::uint64_t serial = 0;
};

// A node of the group tree, stored flat in m_groups and linked upwards by parent alone. Finding
// what lies below a group therefore means walking up from each candidate.
struct aMixer::Group {
  std::uint32_t generation = 0;
  // False marks a released slot, which createGroup may hand out again under a higher generation.
  bool used = false;
  std::string name;
  // Following parents always ends at kMasterIndex, because addGroup refuses cycles and
  // releaseGroup re-parents children. The tree walks have no other stop condition.
  std::uint32_t parent = kMasterIndex;
  float volume = 1.f;
  float pitch = 1.f;
  bool paused = false;
  bool mute = false;
};

const char* aMixer::errorString(Result result) {
  // Indexed by the value of Result, so the order of the texts must match the enum in the header.
  static const char* const kTexts[] = {
      "No errors.",
      "Every channel is busy with more important sounds.",
      "The channel was taken for another sound.",
      "An invalid object handle was used.",
      "An invalid parameter was passed.",
      "The data is not a sound format that can be decoded.",
      "The sound system has not been initialised.",
      "The output device could not be initialised.",
  };
  // A negative value becomes a huge index in the unsigned cast, so one comparison catches both
  // ends.
  const auto index = static_cast<std::size_t>(result);
  return index < std::size(kTexts) ? kTexts[index] : "Unknown error.";
}

aMixer::aMixer() = default;

// The output's callback holds this, so the output has to stop before any member is destroyed.
aMixer::~aMixer() { close(); }

// Starts over when already open: close ends the old output and its channels first. On a device
// failure it returns with the mixer still closed.
aMixer::Result aMixer::init(int channelCount, Output output) {
  close();
  std::unique_ptr<platform::AudioOutput> opened;
  // If a pull arrives before the state below is set, render sees m_initialised false and delivers
  // silence.
  auto pull = [this](float* frames, std::uint32_t count) { render(frames, count); };
  if (output == Output::Device) {
    std::string reason;
    opened = platform::openAudioDevice(kSampleRate, pull, &reason);
    if (!opened)
      return RESULT_OUTPUT_INIT;
  } else {
    opened = platform::openNoDeviceOutput(kSampleRate, pull);
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Out-of-range counts are adjusted instead of refused: 0 gives one channel, 100 gives
    // kMaxChannels.
    m_channels.assign(static_cast<std::size_t>(std::clamp(channelCount, 1, kMaxChannels)), Channel{});
    m_groups.assign(1, Group{});
    m_groups[kMasterIndex].used = true;
    // Starts at 1 because a handle with generation 0 tests as false.
    m_groups[kMasterIndex].generation = 1;
    m_groups[kMasterIndex].name = "master";
    m_masterVolume = 1.f;
    m_initialised = true;
    m_outputKind = output;
  }
  // The device may pull from here on; the state it reads is complete.
  m_output = std::move(opened);
  return RESULT_OK;
}

void aMixer::close() {
  // The device's thread takes the lock in render, so it is stopped outside the lock.
  m_output.reset();
  // Swapping the channels out leaves only a cheap exchange under the lock; freeing sample memory
  // and decoders can take longer.
  std::vector<Channel> channels;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    channels.swap(m_channels);
    m_groups.clear();
    m_initialised = false;
  }
  // Sounds the channels held are released here, outside the lock.
}

bool aMixer::isInitialised() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_initialised;
}

aMixer::Output aMixer::output() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_outputKind;
}

// Does not take the lock: render locks the non-recursive mutex itself, so a pump that calls it on
// this thread would deadlock.
void aMixer::update() {
  if (m_output)
    m_output->pump();
}

void aMixer::render(float* stereoFrames, std::uint32_t frameCount) {
  // Cleared before the closed check, since the channels add to the buffer and a closed mixer must
  // still hand back silence.
  std::fill(stereoFrames, stereoFrames + std::size_t{frameCount} * 2, 0.f);
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_initialised)
    return;
  for (Channel& channel : m_channels)
    if (channel.active)
      mixChannel(channel, stereoFrames, frameCount);
  // Clipping comes after all channels are summed, so loud parts may cancel first. Two channels at
  // 0.8 sum to 1.6 and come out as 1.
  for (std::size_t i = 0; i < std::size_t{frameCount} * 2; ++i)
    stereoFrames[i] = std::clamp(stereoFrames[i], -1.f, 1.f);
}

// Adds one channel's next frameCount frames to out, working in runs that need no bounds check
// inside the loop. Each pass wraps or ends the position, gets a span, works out how many output
// frames it can serve and advances by them.
void aMixer::mixChannel(Channel& channel, float* out, std::uint32_t frameCount) {
  // The group chain multiplies volume and pitch; mute or pause anywhere on it holds.
  float volume = channel.volume * m_masterVolume;
  float pitch = 1.f;
  bool paused = channel.paused;
  bool mute = channel.mute;
  // Starts at the channel's own group and includes the master group. A channel at 0.5 in a group
  // at 0.5 plays at 0.25 when the master volumes are 1.
  for (std::uint32_t g = channel.group;; g = m_groups[g].parent) {
    const Group& group = m_groups[g];
    volume *= group.volume;
    pitch *= group.pitch;
    paused = paused || group.paused;
    mute = mute || group.mute;
    if (g == kMasterIndex)
      break;
  }
  // Returns before the position moves, so that the sound resumes where it stopped.
  if (paused)
    return;
  Sound& sound = *channel.sound;
  // Zero gain instead of a return: the position still advances, so a muted sound ends or loops on
  // time.
  if (mute)
    volume = 0.f;
  // Pan lowers only the far side: at 0.5 the left factor is 0.5 and the right stays 1; at 0 both
  // are 1.
  const Gains gains{volume * std::min(1.f, 1.f - channel.pan), volume * std::min(1.f, 1.f + channel.pan)};
  // Sound frames per output frame, in fixed point. A 22050 Hz sound at pitch 1 steps half a frame,
  // kFrameOne / 2; pitch 0 gives step 0 and holds the position.
  const auto step = static_cast<std::uint64_t>(std::llround(static_cast<double>(sound.rate) / kSampleRate * pitch *
                                                            static_cast<double>(kFrameOne)));
  const auto soundEnd = static_cast<std::uint64_t>(sound.frames) << kFrameBits;

  for (std::uint32_t k = 0; k < frameCount;) {
    if (channel.position >= soundEnd) {
      // The frames test also guards the modulo below against a zero divisor when a looping sound
      // is empty.
      if (!channel.loop || sound.frames <= 0) {
        endChannel(channel);
        return;
      }
      // The remainder keeps the fraction, so loops do not drift: in a 100-frame sound, position
      // 100.5 continues at 0.5.
      channel.position %= soundEnd;
    }
    const auto index = static_cast<std::int64_t>(channel.position >> kFrameBits);
    Sound::Span span;
    if (!sound.spanAt(index, span)) {
      ++k; // a stream that ended early: the next frame ends or loops it
      continue;
    }
    // Frames whose next frame lies in the span too go in one run; the sound's last frame,
    // which has no next frame, goes alone.
    const std::uint64_t runEnd = static_cast<std::uint64_t>(std::min(span.end, sound.frames) - 1) << kFrameBits;
    // mixRun indexes from the start of the span, so the window's first frame is subtracted; for
    // samples it is 0.
    const std::uint64_t from = channel.position - (static_cast<std::uint64_t>(span.first) << kFrameBits);
    // The run is the count of steps that start before runEnd, rounded up. With runEnd at 99,
    // position 98 and step 0.5 it is 2, for 98 and 98.5; with step 1.5 it is 1. A step of 0 never
    // reaches runEnd and takes the rest of the block.
    std::uint32_t run = frameCount - k;
    if (channel.position >= runEnd)
      run = 1;
    else if (step > 0)
      run = static_cast<std::uint32_t>(std::min<std::uint64_t>(run, (runEnd - channel.position + step - 1) / step));
    const bool last = channel.position >= runEnd;
    if (sound.channels > 1)
      mixRun<2>(span.data, from, step, run, last, gains, out + 2 * std::size_t{k});
    else
      mixRun<1>(span.data, from, step, run, last, gains, out + 2 * std::size_t{k});
    // May land beyond runEnd, or beyond the sound's end when pitched up; the next pass sorts that
    // out.
    channel.position += step * run;
    k += run;
  }
  // A sound that reached its end in this block is over now, not one block later.
  if (!channel.loop && channel.position >= soundEnd)
    endChannel(channel);
}

// Frees the slot and drops its reference to the sound, which may destroy it. The generation stays,
// and active being false is what makes old handles fail. Expects the lock held.
void aMixer::endChannel(Channel& channel) {
  // Clears the stream's link only when it names this slot, found by its offset in m_channels.
  if (channel.sound && channel.sound->playingOn.index == static_cast<std::uint32_t>(&channel - m_channels.data()))
    channel.sound->playingOn = ChannelHandle{};
  channel.active = false;
  channel.sound.reset();
}

namespace {

// Every frame the decoder gives, into pcm; the number of frames. The declared length is not
// trusted for the allocation: decoded block by block, up to ten minutes (longer sounds are
// meant to be streams).
std::int64_t decodeWhole(platform::SoundDecoder& decoder, std::vector<float>& pcm) {
  const int channels = decoder.info().channels;
  // Counted in the sound's own frames: 600 seconds at 44100 Hz are 26460000 frames.
  const std::int64_t limit = std::int64_t{kMaxSampleSeconds} * decoder.info().sampleRate;
  const std::int64_t declared = std::clamp<std::int64_t>(decoder.info().frames, 0, limit);
  pcm.reserve(static_cast<std::size_t>(std::min(declared, kSampleReserveFrames) * channels));
  std::vector<float> block(static_cast<std::size_t>(kStreamWindowFrames * channels));
  std::int64_t decoded = 0;
  while (decoded < limit) {
    // The last read is cut to what is left, so the result never exceeds limit.
    const std::int64_t got = decoder.read(block.data(), std::min(kStreamWindowFrames, limit - decoded));
    if (got <= 0)
      break;
    // Only the frames actually read are copied; a short read leaves old data in the rest of block.
    pcm.insert(pcm.end(), block.begin(), block.begin() + got * channels);
    decoded += got;
  }
  return decoded;
}

// A sound with the decoder's rate and channels; null without a decoder.
aMixer::SoundPtr soundOf(const std::unique_ptr<platform::SoundDecoder>& decoder) {
  if (!decoder)
    return nullptr;
  auto created = std::make_shared<aMixer::Sound>();
  created->rate = decoder->info().sampleRate;
  created->channels = decoder->info().channels;
  return created;
}

// A sound over a decoder opened on the data; null when the data is not a sound.
aMixer::SoundPtr openSound(const void* data, std::size_t size, std::unique_ptr<platform::SoundDecoder>& decoder) {
  decoder = platform::SoundDecoder::open(data, size, nullptr);
  return soundOf(decoder);
}

} // namespace

// Decodes on the calling thread without the lock, as nobody else can hold the new sound yet.
// *sound is written only on success.
aMixer::Result aMixer::createSample(const void* data, std::size_t size, SoundPtr* sound) {
  std::unique_ptr<platform::SoundDecoder> decoder;
  SoundPtr created = openSound(data, size, decoder);
  if (!created)
    return RESULT_FORMAT;
  created->frames = decodeWhole(*decoder, created->pcm);
  *sound = std::move(created);
  return RESULT_OK;
}

aMixer::Result aMixer::createDeferredSample(std::shared_ptr<const void> owner, const void* data, std::size_t size,
                                            SoundPtr* sound) {
  return createDeferredSample(std::move(owner), platform::SoundDecoder::open(data, size, nullptr), sound);
}

aMixer::Result aMixer::createDeferredSample(std::shared_ptr<const void> owner,
                                            std::unique_ptr<platform::SoundDecoder> decoder, SoundPtr* sound) {
  SoundPtr created = soundOf(decoder);
  if (!created)
    return RESULT_FORMAT;
  // No frames until decoded: nothing of it can be played before. Its length is the declared
  // one meanwhile.
  created->deferred = true;
  // Clamped to the same limit as decodeWhole, so the reported length does not exceed what can be
  // decoded.
  created->declaredFrames =
      std::clamp<std::int64_t>(decoder->info().frames, 0, std::int64_t{kMaxSampleSeconds} * created->rate);
  created->owner = std::move(owner);
  created->decoder = std::move(decoder);
  *sound = std::move(created);
  return RESULT_OK;
}

// Takes the lock twice, around a decode that runs without it. Callers must not hold the lock,
// which is not recursive.
void aMixer::decodeSample(const SoundPtr& sound) const {
  std::unique_ptr<platform::SoundDecoder> decoder;
  std::shared_ptr<const void> owner;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!sound || !sound->deferred)
      return;
    // Cleared in the same locked section that takes the decoder, so of several threads calling at
    // once just one decodes.
    sound->deferred = false;
    decoder = std::move(sound->decoder);
    owner = std::move(sound->owner);
  }
  // Outside the lock: the device's thread mixes on meanwhile.
  std::vector<float> pcm;
  const std::int64_t frames = decodeWhole(*decoder, pcm);
  std::lock_guard<std::mutex> lock(m_mutex);
  // Data and frame count change under one lock, so that spanAt cannot see the new count with the
  // old, empty pcm.
  sound->pcm = std::move(pcm);
  sound->frames = frames;
}

aMixer::Result aMixer::createStream(std::shared_ptr<const void> owner, const void* data, std::size_t size,
                                    SoundPtr* sound) {
  return createStream(std::move(owner), platform::SoundDecoder::open(data, size, nullptr), sound);
}

aMixer::Result aMixer::createStream(std::shared_ptr<const void> owner, std::unique_ptr<platform::SoundDecoder> decoder,
                                    SoundPtr* sound) {
  SoundPtr created = soundOf(decoder);
  if (!created)
    return RESULT_FORMAT;
  created->stream = true;
  // The declared length, taken as it stands apart from negative values; refill shortens it if the
  // decoder runs dry earlier.
  created->frames = std::max<std::int64_t>(0, decoder->info().frames);
  // The window is allocated once here, so refill never allocates while the device's thread mixes.
  // Stereo needs 4096 * 2 floats.
  created->window.resize(static_cast<std::size_t>(kStreamWindowFrames * created->channels));
  created->owner = std::move(owner);
  created->decoder = std::move(decoder);
  *sound = std::move(created);
  return RESULT_OK;
}

aMixer::Result aMixer::releaseSound(const SoundPtr& sound) {
  if (!sound)
    return RESULT_INVALID_PARAM;
  // Ends every channel on this sound, as a sample may play on several at once. The caller's own
  // pointer keeps the memory until it is dropped.
  std::lock_guard<std::mutex> lock(m_mutex);
  for (Channel& channel : m_channels)
    if (channel.active && channel.sound == sound)
      endChannel(channel);
  return RESULT_OK;
}

aMixer::Result aMixer::getSoundLengthMs(const SoundPtr& sound, std::uint32_t* ms) const {
  if (!sound)
    return RESULT_INVALID_PARAM;
  std::lock_guard<std::mutex> lock(m_mutex);
  // Multiplied before dividing to keep the milliseconds: 66150 frames at 44100 Hz give 1500.
  const std::int64_t frames = sound->deferred ? sound->declaredFrames : sound->frames;
  *ms = sound->rate > 0 ? static_cast<std::uint32_t>(frames * 1000 / sound->rate) : 0;
  return RESULT_OK;
}

aMixer::Result aMixer::setMasterVolume(float volume) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_initialised)
    return RESULT_NOT_INITIALISED;
  // Separate from the master group's volume; mixChannel multiplies by both. init sets it back to
  // 1.
  m_masterVolume = unitVolume(volume);
  return RESULT_OK;
}

aMixer::Result aMixer::getMasterVolume(float* volume) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_initialised)
    return RESULT_NOT_INITIALISED;
  *volume = m_masterVolume;
  return RESULT_OK;
}

// ---- groups ----

aMixer::Group* aMixer::findGroup(GroupHandle handle) {
  // The index is checked before the generation is read; after close m_groups is empty, so no
  // handle is found.
  if (handle.index >= m_groups.size())
    return nullptr;
  Group& group = m_groups[handle.index];
  return group.used && group.generation == handle.generation ? &group : nullptr;
}

const aMixer::Group* aMixer::findGroup(GroupHandle handle) const {
  // Shares the lookup with the non-const version, which changes nothing itself.
  return const_cast<aMixer*>(this)->findGroup(handle);
}

// Expects an index inside m_groups; callers pass the master, a fresh slot or a channel's group.
aMixer::GroupHandle aMixer::handleOf(std::uint32_t groupIndex) const {
  return GroupHandle{groupIndex, m_groups[groupIndex].generation};
}

// A group counts as below itself, which stopGroupTree and the cycle check in addGroup both rely
// on.
bool aMixer::isBelow(std::uint32_t groupIndex, std::uint32_t ancestorIndex) const {
  for (std::uint32_t g = groupIndex;; g = m_groups[g].parent) {
    if (g == ancestorIndex)
      return true;
    if (g == kMasterIndex)
      return false;
  }
}

aMixer::GroupHandle aMixer::masterGroup() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_initialised ? handleOf(kMasterIndex) : GroupHandle{};
}

aMixer::Result aMixer::createGroup(const std::string& name, GroupHandle* group) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_initialised)
    return RESULT_NOT_INITIALISED;
  // The search starts behind the master group, whose slot is never given away.
  auto slot = std::find_if(m_groups.begin() + 1, m_groups.end(), [](const Group& g) { return !g.used; });
  if (slot == m_groups.end())
    slot = m_groups.insert(m_groups.end(), Group{});
  // Read before the reset below wipes it. Raising it makes handles to the slot's former group
  // fail.
  const std::uint32_t generation = slot->generation + 1;
  *slot = Group{};
  slot->generation = generation;
  slot->used = true;
  slot->name = name;
  *group = handleOf(static_cast<std::uint32_t>(slot - m_groups.begin()));
  return RESULT_OK;
}

aMixer::Result aMixer::addGroup(GroupHandle parent, GroupHandle child) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!findGroup(parent) || !findGroup(child))
    return RESULT_INVALID_HANDLE;
  // Refuses what would close a loop: with B under A, moving A below B is rejected, and so is
  // moving a group below itself. Such a loop would make mixChannel and isBelow run forever under
  // the lock.
  if (child.index == kMasterIndex || isBelow(parent.index, child.index))
    return RESULT_INVALID_PARAM;
  m_groups[child.index].parent = parent.index;
  return RESULT_OK;
}

aMixer::Result aMixer::releaseGroup(GroupHandle group) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!findGroup(group))
    return RESULT_INVALID_HANDLE;
  if (group.index == kMasterIndex)
    return RESULT_INVALID_PARAM;
  // Indices are redirected before the slot is freed; otherwise these channels would follow
  // whichever group takes the slot next.
  for (Channel& channel : m_channels)
    if (channel.active && channel.group == group.index)
      channel.group = kMasterIndex;
  for (Group& other : m_groups)
    if (other.used && other.parent == group.index)
      other.parent = kMasterIndex;
  // The generation is left as it is: used being false rejects the old handle now, and createGroup
  // raises the generation on reuse.
  m_groups[group.index].used = false;
  m_groups[group.index].name.clear();
  return RESULT_OK;
}

// Checks each active channel's group against the ancestor, so channels in nested groups end too.
// Expects the lock held.
void aMixer::stopGroupTree(std::uint32_t groupIndex) {
  for (Channel& channel : m_channels)
    if (channel.active && isBelow(channel.group, groupIndex))
      endChannel(channel);
}

aMixer::Result aMixer::groupStop(GroupHandle group) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!findGroup(group))
    return RESULT_INVALID_HANDLE;
  stopGroupTree(group.index);
  return RESULT_OK;
}

namespace {

// Applies op to the object a handle finds under the mixer's lock; RESULT_INVALID_HANDLE
// when it finds none.
template <typename Find, typename Op>
aMixer::Result withLocked(std::mutex& mutex, Find find, Op op) {
  // The lookup runs after locking and op before unlocking, so the pointer cannot go stale between
  // them.
  std::lock_guard<std::mutex> lock(mutex);
  auto* object = find();
  if (!object)
    return aMixer::RESULT_INVALID_HANDLE;
  op(*object);
  return aMixer::RESULT_OK;
}

} // namespace

// Generates a setter that passes the value through check and a getter that leaves *value untouched
// when the handle fails. mixChannel reads these fields afresh in each block, so a change is heard
// from the next one.
#define A_MIXER_GROUP_ACCESS(Name, Type, field, check)                                                              \
  aMixer::Result aMixer::groupSet##Name(GroupHandle group, Type value) {                                           \
    return withLocked(m_mutex, [&] { return findGroup(group); }, [&](Group& g) { g.field = check(value); });       \
  }                                                                                                                 \
  aMixer::Result aMixer::groupGet##Name(GroupHandle group, Type* value) const {                                     \
    return withLocked(m_mutex, [&] { return findGroup(group); },                                      \
                                    [&](const Group& g) { *value = g.field; });                                     \
  }

A_MIXER_GROUP_ACCESS(Paused, bool, paused, asIs)
A_MIXER_GROUP_ACCESS(Mute, bool, mute, asIs)
A_MIXER_GROUP_ACCESS(Volume, float, volume, unitVolume)
A_MIXER_GROUP_ACCESS(Pitch, float, pitch, validPitch)
#undef A_MIXER_GROUP_ACCESS

aMixer::Result aMixer::groupGetName(GroupHandle group, std::string* name) const {
  return withLocked(m_mutex, [&] { return findGroup(group); },
                                  [&](const Group& g) { *name = g.name; });
}

aMixer::Result aMixer::groupGetNumChannels(GroupHandle group, int* count) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!findGroup(group))
    return RESULT_INVALID_HANDLE;
  *count = static_cast<int>(std::count_if(m_channels.begin(), m_channels.end(), [&](const Channel& channel) {
    // Compares indices directly, unlike groupStop, which also reaches nested groups.
    return channel.active && channel.group == group.index;
  }));
  return RESULT_OK;
}

// ---- channels ----

aMixer::Channel* aMixer::findChannel(ChannelHandle handle, Result* result) {
  if (!m_initialised) {
    *result = RESULT_NOT_INITIALISED;
    return nullptr;
  }
  // Looks the handle up and tells an ended channel from a stolen one. The pointer is good only
  // while the lock is held.
  if (handle.index < m_channels.size()) {
    Channel& channel = m_channels[handle.index];
    if (channel.active && channel.generation == handle.generation) {
      *result = RESULT_OK;
      return &channel;
    }
    // Only the latest theft of a slot is remembered: if generation 5 is stolen and then 6 as well,
    // handle 5 changes from stolen to invalid. The zero test keeps the default handle from
    // matching a slot that was never stolen.
    if (handle.generation != 0 && channel.stolenGeneration == handle.generation) {
      *result = RESULT_CHANNEL_STOLEN;
      return nullptr;
    }
  }
  *result = RESULT_INVALID_HANDLE;
  return nullptr;
}

const aMixer::Channel* aMixer::findChannel(ChannelHandle handle, Result* result) const {
  return const_cast<aMixer*>(this)->findChannel(handle, result);
}

// Returns the first free slot, or ends the least important sound and returns its slot, or -1.
// Expects the lock held.
int aMixer::allocateChannel(std::uint8_t priority) {
  int victim = -1;
  for (std::size_t i = 0; i < m_channels.size(); ++i) {
    const Channel& channel = m_channels[i];
    if (!channel.active)
      return static_cast<int>(i);
    if (victim < 0)
      victim = static_cast<int>(i);
    const Channel& worst = m_channels[static_cast<std::size_t>(victim)];
    if (channel.priority > worst.priority || (channel.priority == worst.priority && channel.serial < worst.serial))
      victim = static_cast<int>(i);
  }
  // A smaller number is more important, and equality allows stealing: a request at 128 takes a
  // victim at 128 but is refused when the victim is at 100.
  if (victim < 0 || m_channels[static_cast<std::size_t>(victim)].priority < priority)
    return -1;
  Channel& stolen = m_channels[static_cast<std::size_t>(victim)];
  // Recorded so that findChannel can report the theft to the old handle's holder.
  stolen.stolenGeneration = stolen.generation;
  endChannel(stolen);
  return victim;
}

aMixer::Result aMixer::playSound(ChannelMode mode, const SoundPtr& sound, bool paused, std::uint8_t priority,
                                 ChannelHandle* channel) {
  if (!sound || !channel)
    return RESULT_INVALID_PARAM;
  // Comes before the lock because decodeSample locks the same mutex. The first play of a deferred
  // sample therefore waits for its decoding.
  decodeSample(sound);
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_initialised)
    return RESULT_NOT_INITIALISED;
  int slot = -1;
  Result ignored;
  // A channel ended here is not marked as stolen; the caller's handle is simply replaced by the
  // new one.
  if (mode == ChannelMode::Reuse) {
    if (Channel* reused = findChannel(*channel, &ignored)) {
      endChannel(*reused);
      slot = static_cast<int>(channel->index);
    }
  }
  if (slot < 0)
    slot = allocateChannel(priority);
  if (slot < 0)
    return RESULT_CHANNEL_ALLOC;
  // A stream has one decoder: it leaves any other channel and starts from its beginning.
  if (sound->stream) {
    // Done after a slot is secured, so a refused play leaves the stream running where it was. If
    // the chosen slot was the stream's own, endChannel has already cleared playingOn.
    if (Channel* previous = findChannel(sound->playingOn, &ignored))
      endChannel(*previous);
    // An empty window at frame 0 with the decoder there too: the first refill then reads on
    // without seeking and keeps no old frame.
    sound->windowStart = 0;
    sound->windowFrames = 0;
    sound->decoder->seek(0);
    sound->decoderFrame = 0;
  }
  Channel& target = m_channels[static_cast<std::size_t>(slot)];
  // Both generations are carried across the reset; without them old handles could match the new
  // sound, or lose their stolen result.
  const std::uint32_t generation = target.generation + 1;
  const std::uint32_t stolenGeneration = target.stolenGeneration;
  target = Channel{};
  target.generation = generation;
  target.stolenGeneration = stolenGeneration;
  target.active = true;
  target.sound = sound;
  target.paused = paused;
  target.priority = priority;
  // Taken under the lock, so serials are unique and follow the order in which sounds started.
  target.serial = ++m_playSerial;
  *channel = ChannelHandle{static_cast<std::uint32_t>(slot), generation};
  if (sound->stream)
    sound->playingOn = *channel;
  return RESULT_OK;
}

aMixer::Result aMixer::channelStop(ChannelHandle channel) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Result result;
  if (Channel* found = findChannel(channel, &result))
    endChannel(*found);
  return result;
}

// A paused channel counts as playing. For an ended one *playing is false and the result also says
// why.
aMixer::Result aMixer::channelIsPlaying(ChannelHandle channel, bool* playing) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  Result result;
  *playing = findChannel(channel, &result) != nullptr;
  return result;
}

// Channel setters and getters: the same lookup under the lock, then one field.
#define A_MIXER_CHANNEL_SET(Name, Type, body)                                                                       \
  aMixer::Result aMixer::channelSet##Name(ChannelHandle channel, Type value) {                                     \
    std::lock_guard<std::mutex> lock(m_mutex);                                                                      \
    Result result;                                                                                                  \
    if (Channel* c = findChannel(channel, &result)) {                                                               \
      body;                                                                                                         \
    }                                                                                                               \
    return result;                                                                                                  \
  }
// On a failed lookup *value is left untouched, so callers must check the result before using it.
#define A_MIXER_CHANNEL_GET(Name, Type, expression)                                                                 \
  aMixer::Result aMixer::channelGet##Name(ChannelHandle channel, Type* value) const {                              \
    std::lock_guard<std::mutex> lock(m_mutex);                                                                      \
    Result result;                                                                                                  \
    if (const Channel* c = findChannel(channel, &result))                                                           \
      *value = expression;                                                                                          \
    return result;                                                                                                  \
  }

// The body or expression argument is expanded where c is the channel found and value the
// parameter. The position getter divides by at least 1, so a rate of 0 cannot divide by zero;
// frame 22050 at 44100 Hz reads as 500 ms.
A_MIXER_CHANNEL_SET(Paused, bool, c->paused = value)
A_MIXER_CHANNEL_GET(Paused, bool, c->paused)
A_MIXER_CHANNEL_SET(Mute, bool, c->mute = value)
A_MIXER_CHANNEL_GET(Mute, bool, c->mute)
A_MIXER_CHANNEL_SET(Volume, float, c->volume = unitVolume(value))
A_MIXER_CHANNEL_SET(Pan, float, c->pan = unitPan(value))
A_MIXER_CHANNEL_SET(Priority, std::uint8_t, c->priority = value)
A_MIXER_CHANNEL_SET(Loop, bool, c->loop = value)
A_MIXER_CHANNEL_GET(Position, std::uint32_t,
                    static_cast<std::uint32_t>(framesOf(c->position) * 1000.0 / std::max(1, c->sound->rate)))
A_MIXER_CHANNEL_GET(Group, GroupHandle, handleOf(c->group))
#undef A_MIXER_CHANNEL_SET
#undef A_MIXER_CHANNEL_GET

aMixer::Result aMixer::channelSetPosition(ChannelHandle channel, std::uint32_t ms) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Result result;
  Channel* found = findChannel(channel, &result);
  if (!found)
    return result;
  const Sound& sound = *found->sound;
  // Milliseconds to sound frames: 1500 ms at 44100 Hz is frame 66150. Only the position changes
  // here; a stream's decoder is moved by spanAt at the next mix.
  const double frame = static_cast<double>(ms) * sound.rate / 1000.0;
  // Past the end: a looping channel wraps, another ends at its next mix.
  found->position = fixedOf(found->loop && sound.frames > 0 ? std::fmod(frame, static_cast<double>(sound.frames))
                                                            : std::min(frame, static_cast<double>(sound.frames)));
  return RESULT_OK;
}

aMixer::Result aMixer::channelSetGroup(ChannelHandle channel, GroupHandle group) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Result result;
  Channel* found = findChannel(channel, &result);
  if (!found)
    return result;
  // The channel is checked first, so a stolen channel is reported as such even when the group
  // handle is bad too.
  if (!findGroup(group))
    return RESULT_INVALID_HANDLE;
  found->group = group.index;
  return RESULT_OK;
}

int aMixer::getPlayingChannels() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return static_cast<int>(
      std::count_if(m_channels.begin(), m_channels.end(), [](const Channel& channel) { return channel.active; }));
}
