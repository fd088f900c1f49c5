/*
 * Plays sounds through one shared mixer, which the first sound constructed brings up. Load reads a
 * file, turns it into a stream, a decoded sample or a sample decoded later, and registers the main
 * channel group; Play starts a paused channel, puts it in its sub-group, applies the stored
 * settings and lets it run. The engine lock guards the mixer pointer and the group maps, while
 * callers work on their own shared_ptr to the mixer, so a Close on another thread cannot destroy
 * it during a call. Files can be opened ahead on the decoding pool and are claimed by Load under
 * the same file name.
 */
#include "kernel/aSound.h"

#include "kernel/aDecodingPool.h"
#include "kernel/aDeferredDecoding.h"
#include "kernel/aFile.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "platform/SoundFile.h"

#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

constexpr int kEngineChannels = 64;

// Closes the engine with the static objects. The engine itself is never destroyed, so
// objects that go after this one still find it (closed: their calls do nothing).
// A sound made after that initialises without a device, so no device thread starts at exit.
struct EngineCloser {
  ~EngineCloser() {
    aSound::GetEngine().Close();
    aSound::GetEngine().SetOutput(aMixer::Output::NoDevice);
  }
} g_engineCloser;

// A sound file read and opened on the decoding pool before its sound loads it.
class OpenAhead final : public aDecodingPool::Job {
public:
  explicit OpenAhead(std::string expandedPath) : m_expandedPath(std::move(expandedPath)) {}

  // Once run: the bytes, when they equal these, and the decoder opened on them.
  bool takeFor(const aFile& bytes, std::shared_ptr<aFile>& data, std::unique_ptr<platform::SoundDecoder>& decoder) {
    // Comes before the members are read, because run fills them and may do so on a pool thread.
    finish();
    // A decoder exists only when run also set m_file, so testing it first guards the uses of
    // m_file after it. The byte comparison refuses an opening whose file has changed since it was
    // read ahead.
    if (!m_decoder || m_file->getSize() != bytes.getSize() || !bytes.getData() ||
        std::memcmp(m_file->getData(), bytes.getData(), bytes.getSize()) != 0)
      return false;
    // The caller gets this buffer in place of its equal one, since the decoder was opened on this
    // one and goes on reading it.
    data = m_file;
    decoder = std::move(m_decoder);
    return true;
  }

private:
  void run() noexcept override {
    // An exception leaving a noexcept function ends the program, so running out of memory is
    // caught here. It leaves no decoder, takeFor then returns false, and Load opens the sound from
    // its own bytes.
    try {
      std::size_t size = 0;
      bool failed = false;
      std::unique_ptr<char[]> bytes = file_readExpanded(m_expandedPath, size, failed);
      m_file = std::make_shared<aFile>(std::move(bytes), size);
      if (m_file->getData())
        m_decoder = platform::SoundDecoder::open(m_file->getData(), m_file->getSize(), nullptr);
    } catch (const std::bad_alloc&) {
      m_decoder.reset();
    }
  }

  const std::string m_expandedPath;
  std::shared_ptr<aFile> m_file;
  std::unique_ptr<platform::SoundDecoder> m_decoder;
};

// The openings aSound::prefetch started, by file name, until a sound takes one. Locked: the
// music worker loads sounds too.
struct Prefetched {
  std::mutex mutex;
  // The key is the name as passed to prefetch, not the expanded path, so Load must be given the
  // same spelling to find the opening.
  std::unordered_map<std::string, std::shared_ptr<OpenAhead>> byFile;
};

Prefetched& prefetched() {
  static Prefetched openings;
  return openings;
}

// The opening made ahead for the file, when it was opened from the bytes in data; data then
// holds the opening's bytes, which the decoder reads.
bool takePrefetched(const std::string& file, std::shared_ptr<aFile>& data,
                    std::unique_ptr<platform::SoundDecoder>& decoder) {
  std::shared_ptr<OpenAhead> opening;
  {
    // The lock covers just the lookup and removal. Finishing the job and comparing the bytes
    // happen after it is released, so other threads can prefetch or load meanwhile.
    std::lock_guard<std::mutex> lock(prefetched().mutex);
    const auto found = prefetched().byFile.find(file);
    if (found == prefetched().byFile.end())
      return false;
    opening = std::move(found->second);
    // Removed even if takeFor then refuses it, so an opening is tried by one sound at most.
    prefetched().byFile.erase(found);
  }
  // A second owner keeps the caller's bytes alive while takeFor, which holds a reference to them,
  // replaces data.
  const std::shared_ptr<const aFile> read = data;
  return opening->takeFor(*read, data, decoder);
}

} // namespace

void a_logSoundError(const char* function, aMixer::Result result) {
  a_log("aFModEngine: %s(). Error code: %d, %s", function, static_cast<int>(result), aMixer::errorString(result));
}

// ---- engine ----

aSound::aFModEngine& aSound::GetEngine() {
  static aFModEngine* const engine = new aFModEngine();
  return *engine;
}

// Runs for each sound constructed and returns at once while a mixer exists. After Close the
// pointer is null again, so the next sound constructed makes a new mixer.
void aSound::aFModEngine::Init() {
  aScopedLock lock(m_Lock);
  if (m_System)
    return;
  auto system = std::make_shared<aMixer>();
  aMixer::Result result = system->init(kEngineChannels, m_Output);
  if (result != aMixer::RESULT_OK) {
    a_logSoundError("aSound::aFModEngine::Init", result);
    // Only a failure to open the output is retried, this time without a device, so that the rest
    // of the program can use the mixer silently.
    if (result == aMixer::RESULT_OUTPUT_INIT) {
      a_log("aFModEngine. Initialization failed, forcing no sound!");
      result = system->init(kEngineChannels, aMixer::Output::NoDevice);
      if (result != aMixer::RESULT_OK)
        a_logSoundError("aSound::aFModEngine::Init", result);
    }
  }
  // Stored whatever the result was, so a failed initialisation is not repeated and logged again by
  // every later sound.
  m_System = std::move(system);
}

void aSound::aFModEngine::Update() {
  if (std::shared_ptr<aMixer> system = GetSystem())
    system->update();
}

void aSound::aFModEngine::SetMasterVolume(float volume) {
  if (std::shared_ptr<aMixer> system = GetSystem())
    if (aMixer::Result result = system->setMasterVolume(volume))
      a_logSoundError("aSound::aFModEngine::SetMasterVolume", result);
}

// Gives 0 when there is no mixer.
float aSound::aFModEngine::GetMasterVolume() {
  float volume = 0.f;
  if (std::shared_ptr<aMixer> system = GetSystem())
    if (aMixer::Result result = system->getMasterVolume(&volume))
      a_logSoundError("aSound::aFModEngine::GetMasterVolume", result);
  return volume;
}

// Pauses the master group, under which Load creates the main groups. The music manager reads the
// same flag and holds its fades while it is set.
void aSound::aFModEngine::SetGlobalPause(bool paused) {
  if (std::shared_ptr<aMixer> system = GetSystem())
    if (aMixer::Result result = system->groupSetPaused(system->masterGroup(), paused))
      a_logSoundError("aSound::aFModEngine::SetGlobalPause", result);
}

bool aSound::aFModEngine::GetGlobalPause() {
  bool paused = false;
  if (std::shared_ptr<aMixer> system = GetSystem())
    if (aMixer::Result result = system->groupGetPaused(system->masterGroup(), &paused))
      a_logSoundError("aSound::aFModEngine::GetGlobalPause", result);
  return paused;
}

void aSound::aFModEngine::Stop() {
  if (std::shared_ptr<aMixer> system = GetSystem())
    if (aMixer::Result result = system->groupStop(system->masterGroup()))
      a_logSoundError("aSound::aFModEngine::Stop", result);
}

// Only remembered here: a mixer already running keeps its output, and the new one counts from the
// next Init that makes a mixer, which means after a Close.
void aSound::aFModEngine::SetOutput(aMixer::Output output) {
  aScopedLock lock(m_Lock);
  m_Output = output;
}

void aSound::aFModEngine::Close() {
  std::shared_ptr<aMixer> system;
  {
    aScopedLock lock(m_Lock);
    // Cleared while m_System still owns the mixer, because a group's destructor releases its
    // handle through a weak pointer to it.
    m_MainGroups.clear();
    // Taken out under the lock but closed after it, so that threads asking for the engine
    // meanwhile find no mixer instead of waiting for the close.
    system.swap(m_System);
  }
  if (system)
    system->close();
}

std::shared_ptr<aMixer> aSound::aFModEngine::GetSystem() {
  aScopedLock lock(m_Lock);
  return m_System;
}

// ---- groups ----

aSound::aFmodChannelsGroup::~aFmodChannelsGroup() {
  // The weak pointer yields nothing once the mixer is gone, and then there is no handle left to
  // release.
  if (std::shared_ptr<aMixer> system = m_System.lock())
    system->releaseGroup(m_Group);
}

bool aSound::aFmodChannelsGroup::Create(const std::shared_ptr<aMixer>& system, const std::string& name,
                                        aMixer::GroupHandle parent) {
  aMixer::GroupHandle group;
  aMixer::Result result = system->createGroup(name, &group);
  if (result == aMixer::RESULT_OK) {
    // Kept before the group is attached to its parent, so that the destructor releases it even
    // when attaching fails.
    m_System = system;
    m_Group = group;
    result = system->addGroup(parent, group);
  }
  if (result != aMixer::RESULT_OK)
    a_logSoundError("aSound::aFmodChannelsGroup::CreateGroup", result);
  return result == aMixer::RESULT_OK;
}

void aSound::aFmodChannelsGroup::Stop() {
  if (std::shared_ptr<aMixer> system = m_System.lock())
    system->groupStop(m_Group);
}

// Setters forward to the mixer group; getters give the neutral value when it has none.
#define A_GROUP_PROPERTY(Name, Type, neutral)                                                                      \
  void aSound::aFmodChannelsGroup::Set##Name(Type value) {                                                         \
    if (std::shared_ptr<aMixer> system = m_System.lock())                                                          \
      system->groupSet##Name(m_Group, value);                                                                      \
  }                                                                                                                \
  Type aSound::aFmodChannelsGroup::Get##Name() {                                                                   \
    Type value = neutral;                                                                                          \
    if (std::shared_ptr<aMixer> system = m_System.lock())                                                          \
      system->groupGet##Name(m_Group, &value);                                                                     \
    return value;                                                                                                  \
  }

// Each line makes one pair: Paused gives SetPaused and GetPaused over the mixer's groupSetPaused
// and groupGetPaused, so the name has to match the mixer's. The neutral pitch is 1, since a factor
// of 1 changes nothing.
A_GROUP_PROPERTY(Paused, bool, false)
A_GROUP_PROPERTY(Mute, bool, false)
A_GROUP_PROPERTY(Volume, float, 0.f)
A_GROUP_PROPERTY(Pitch, float, 1.f)
#undef A_GROUP_PROPERTY

aSound::aFmodChannelsGroup* aSound::aFmodMainChannelsGroup::GetGroup(const std::string& name) {
  // The pointer returned reaches into the map and outlasts the lock. It dangles once joinSubGroup
  // drops that sub-group or Close clears the main groups, so fetch it anew for each use rather
  // than storing it.
  aScopedLock lock(GetEngine().m_Lock);
  auto found = m_SubGroups.find(name);
  return found == m_SubGroups.end() ? nullptr : &found->second;
}

aSound::aFmodMainChannelsGroup* aSound::GetMainChannelsGroup(const std::string& name) {
  aFModEngine& engine = GetEngine();
  aScopedLock lock(engine.m_Lock);
  auto found = engine.m_MainGroups.find(name);
  return found == engine.m_MainGroups.end() ? nullptr : &found->second;
}

// The entry holds a bare pointer to this sample, both as its key and in its callback, so it has to
// be removed before the sample goes; DecodeNow and the destructor do that.
void aSound::aFModSample::DeferDecoding(const std::string& file) {
  m_Waiting = true;
  aDeferredDecoding::add({this, aDeferredDecoding::Kind::Sound, file, [this] { DecodeNow(); }});
}

void aSound::aFModSample::DecodeNow() {
  if (!m_Waiting)
    return;
  // Cleared before decoding, so that of Play and the queue's callback whichever comes second does
  // nothing.
  m_Waiting = false;
  aDeferredDecoding::remove(this);
  if (std::shared_ptr<aMixer> system = m_System.lock())
    system->decodeSample(m_Sound);
}

aSound::aFModSample::~aFModSample() {
  // First of all, so that the queue cannot call back into a sample being destroyed.
  aDeferredDecoding::remove(this);
  if (std::shared_ptr<aMixer> system = m_System.lock())
    if (aMixer::Result result = system->releaseSound(m_Sound))
      a_logSoundError("aSound::aFModSample::~aFModSample", result);
}

// ---- sound ----

aSound::aSound() { GetEngine().Init(); }

// Copies of a decoded sample share it. A stream is opened again over the same file bytes, so that
// original and copy can play independently. The channel is not taken over, so the copy starts
// silent.
aSound::aSound(const aSound& other) : aSoundBase(other), m_Sample(other.m_Sample), m_FileData(other.m_FileData) {
  GetEngine().Init();
  if (!other.m_Stream || !other.m_Sample || !m_FileData)
    return;
  // Dropped before the new stream is tried: if that fails, the copy is left without a sample and
  // does not fall back on the original's stream.
  m_Sample.reset();
  std::shared_ptr<aMixer> system = GetEngine().GetSystem();
  aMixer::SoundPtr stream;
  aMixer::Result result = system ? system->createStream(m_FileData, m_FileData->getData(), m_FileData->getSize(),
                                                        &stream)
                                 : aMixer::RESULT_NOT_INITIALISED;
  if (result != aMixer::RESULT_OK) {
    a_logSoundError("aSound::aSound", result);
    return;
  }
  m_Sample = std::make_shared<aFModSample>(system, std::move(stream));
}

// Unlike the copy constructor, this shares a stream instead of opening a second one, and takes
// over the channel as well.
aSound& aSound::operator=(const aSound& other) {
  if (this != &other) {
    aSoundBase::operator=(other);
    m_Sample = other.m_Sample;
    m_FileData = other.m_FileData;
    m_Channel = other.m_Channel;
  }
  return *this;
}

aSound::~aSound() { Unload(); }

void aSound::prefetch(const std::string& file) {
  if (file.empty())
    return;
  // The path is expanded here on the calling thread; the job only reads and opens the file.
  const auto opening = std::make_shared<OpenAhead>(file_expandPath(file));
  {
    std::lock_guard<std::mutex> lock(prefetched().mutex);
    // A file already waiting is not opened twice: emplace leaves the first opening in place, and
    // the new job is never submitted.
    if (!prefetched().byFile.emplace(file, opening).second)
      return;
  }
  aDecodingPool::submit(opening);
}

// An opening that no sound took would otherwise stay in the map and hold its file's bytes in
// memory.
void aSound::dropPrefetched() {
  std::lock_guard<std::mutex> lock(prefetched().mutex);
  prefetched().byFile.clear();
}

std::size_t aSound::prefetchedCount() {
  std::lock_guard<std::mutex> lock(prefetched().mutex);
  return prefetched().byFile.size();
}

bool aSound::Load(const std::string& file, const std::string& mainGroup, bool stream) {
  std::shared_ptr<aMixer> system = GetEngine().GetSystem();
  // Tested before Unload, so without a mixer a sound keeps what it had loaded. From Unload on, a
  // failure leaves it empty.
  if (!system)
    return false;
  Unload();
  m_Stream = stream;
  auto data = std::make_shared<aFile>(file);
  if (!data->getData() || data->getSize() == 0)
    return false;
  aMixer::SoundPtr sound;
  // Only samples can be put off; a stream is decoded as it plays.
  const bool deferred = !stream && aDeferredDecoding::isDeferring();
  std::unique_ptr<platform::SoundDecoder> opened;
  aMixer::Result result;
  // The file is read again even when it was prefetched, because the opening is accepted only
  // against the current bytes; what is saved is opening the decoder. A sample decoded at once does
  // not look for an opening.
  if ((stream || deferred) && takePrefetched(file, data, opened))
    result = stream ? system->createStream(data, std::move(opened), &sound)
                    : system->createDeferredSample(data, std::move(opened), &sound);
  else
    result = stream     ? system->createStream(data, data->getData(), data->getSize(), &sound)
             : deferred ? system->createDeferredSample(data, data->getData(), data->getSize(), &sound)
                        : system->createSample(data->getData(), data->getSize(), &sound);
  if (result != aMixer::RESULT_OK) {
    a_logSoundError("aSound::Load", result);
    return false;
  }
  // Kept so that the copy constructor can open another stream on the same bytes. For a sample,
  // this function's hold on them ends with the call: a deferred one was given shared ownership,
  // and one decoded at once needs them no longer.
  if (stream)
    m_FileData = std::move(data);
  m_Sample = std::make_shared<aFModSample>(system, std::move(sound));
  if (deferred)
    m_Sample->DeferDecoding(file);

  aFModEngine& engine = GetEngine();
  aScopedLock lock(engine.m_Lock);
  const aMixer::GroupHandle master = system->masterGroup();
  // The sound itself is loaded by now, so a missing master group is logged but does not fail the
  // load.
  if (!master) {
    a_logSoundError("aSound::aFmodChannelsGroup::CreateGroup", aMixer::RESULT_NOT_INITIALISED);
    return true;
  }
  m_MainGroupName = mainGroup;
  aFmodMainChannelsGroup& group = engine.m_MainGroups.try_emplace(mainGroup).first->second;
  // The entry may come from an earlier sound of the same group, in which case its mixer group is
  // reused. If creating it failed then, it is tried again here.
  if (!group.IsCreated())
    group.Create(system, mainGroup, master);
  return true;
}

void aSound::Unload() {
  // Has to come before the sample is dropped: Stop reaches the channel only while the sound counts
  // as loaded, so in the other order the channel would not be stopped.
  Stop();
  m_Sample.reset();
  m_FileData.reset();
}

void aSound::Play(bool loop, bool multiChannel) {
  // Set even when nothing is loaded; the channel receives it further down.
  m_Loop = loop;
  if (!IsLoaded())
    return;
  std::shared_ptr<aMixer> system = GetEngine().GetSystem();
  if (!system)
    return;
  if (multiChannel && m_Stream) {
    a_log("aSound::Play(). Warning, don't play stream sound in multi channel mode!");
    multiChannel = false;
  }
  // A sample whose decoding was put off is decoded now, and waits no longer.
  m_Sample->DecodeNow();
  aMixer::Result result;
  // In multi-channel mode earlier channels play on, but m_Channel names just the newest. After
  // three such calls, Stop or SetVolume reaches the third and the first two run to their end.
  // Otherwise the previous channel is stopped first, so one sounds at a time.
  if (multiChannel) {
    aMixer::ChannelHandle channel;
    result = system->playSound(aMixer::ChannelMode::Free, m_Sample->GetSound(), true, m_Priority, &channel);
    m_Channel = channel;
  } else {
    Stop();
    result = system->playSound(aMixer::ChannelMode::Reuse, m_Sample->GetSound(), true, m_Priority, &m_Channel);
  }
  if (result != aMixer::RESULT_OK) {
    a_logSoundError("aSound::Play", result);
    // An empty handle makes later calls such as SetVolume or Stop pass the mixer by.
    m_Channel = aMixer::ChannelHandle{};
    return;
  }
  // The channel was started paused and is released by the last call below, so nothing is heard
  // before its group, volume, loop and pan are in place.
  joinSubGroup();
  system->channelSetPriority(m_Channel, m_Priority);
  system->channelSetVolume(m_Channel, m_Volume);
  system->channelSetLoop(m_Channel, m_Loop);
  system->channelSetPan(m_Channel, m_Pan);
  system->channelSetPaused(m_Channel, false);
}

// Called by Play and by SetSubGroup. The lock is held throughout, since the references taken into
// the group maps must survive until the end.
void aSound::joinSubGroup() {
  aFModEngine& engine = GetEngine();
  aScopedLock lock(engine.m_Lock);
  std::shared_ptr<aMixer> system = engine.m_System;
  auto main = engine.m_MainGroups.find(m_MainGroupName);
  if (!system || main == engine.m_MainGroups.end())
    return;
  auto& subGroups = main->second.m_SubGroups;
  // Made even when no channel plays, so a loaded sound's sub-group can be found and adjusted
  // before its first Play.
  aFmodChannelsGroup& sub = subGroups.try_emplace(m_SubGroupName).first->second;
  if (!sub.IsCreated())
    sub.Create(system, m_SubGroupName, main->second.GetHandle());
  if (!m_Channel)
    return;
  aMixer::GroupHandle old;
  // A channel already in the right sub-group stays there, and that sub-group is not considered for
  // removal.
  if (system->channelGetGroup(m_Channel, &old) != aMixer::RESULT_OK || old == sub.GetHandle())
    return;
  system->channelSetGroup(m_Channel, sub.GetHandle());
  // The sub-group it left is dropped once no channel plays in it.
  for (auto it = subGroups.begin(); it != subGroups.end(); ++it) {
    int count = 0;
    // If the only channel of "a" moves to "b", "a" now counts 0 and is erased, which releases its
    // mixer group; with a second channel still in "a" the count is 1 and it stays. Settings made
    // on a dropped sub-group go with it, and a later join under that name makes a fresh one. An
    // old group that is not among these sub-groups is left alone.
    if (it->second.GetHandle() == old && system->groupGetNumChannels(old, &count) == aMixer::RESULT_OK &&
        count == 0) {
      subGroups.erase(it);
      // The erase invalidated the iterator, so the loop must not go on.
      break;
    }
  }
}

bool aSound::IsPlaying() {
  if (!IsLoaded() || !m_Channel)
    return false;
  std::shared_ptr<aMixer> system = GetEngine().GetSystem();
  if (!system)
    return false;
  bool playing = false;
  const aMixer::Result result = system->channelIsPlaying(m_Channel, &playing);
  // Losing the channel to another sound, or holding a handle that is no longer valid, is an
  // ordinary end of playing and is not logged.
  if (result == aMixer::RESULT_CHANNEL_STOLEN || result == aMixer::RESULT_INVALID_HANDLE)
    return false;
  if (result != aMixer::RESULT_OK) {
    a_logSoundError("aSound::IsPlaying", result);
    return false;
  }
  return playing;
}

// The gate for calls that touch the channel: null unless it is playing. A paused channel has to
// count as playing in the mixer, or SetPaused(false) could not reach it.
std::shared_ptr<aMixer> aSound::playingSystem() { return IsPlaying() ? GetEngine().GetSystem() : nullptr; }

void aSound::Stop() {
  if (std::shared_ptr<aMixer> system = playingSystem())
    system->channelStop(m_Channel);
  // Cleared whether or not it was still playing, so that a finished channel's handle is not kept.
  m_Channel = aMixer::ChannelHandle{};
}

// Not remembered: without a playing channel it does nothing, and the next Play starts unpaused.
// SetMute likewise acts on the current channel alone.
void aSound::SetPaused(bool paused) {
  if (std::shared_ptr<aMixer> system = playingSystem())
    system->channelSetPaused(m_Channel, paused);
}

bool aSound::IsPaused() {
  bool paused = false;
  if (std::shared_ptr<aMixer> system = playingSystem())
    system->channelGetPaused(m_Channel, &paused);
  return paused;
}

void aSound::SetMute(bool mute) {
  if (std::shared_ptr<aMixer> system = playingSystem())
    system->channelSetMute(m_Channel, mute);
}

bool aSound::IsMute() {
  bool mute = false;
  if (std::shared_ptr<aMixer> system = playingSystem())
    system->channelGetMute(m_Channel, &mute);
  return mute;
}

void aSound::SetPan(float pan) {
  // Stored first, so that a value set while silent is applied by the next Play. Volume and
  // priority work the same way.
  m_Pan = pan;
  if (std::shared_ptr<aMixer> system = playingSystem())
    system->channelSetPan(m_Channel, pan);
}

void aSound::SetVolume(float volume) {
  m_Volume = volume;
  if (std::shared_ptr<aMixer> system = playingSystem())
    system->channelSetVolume(m_Channel, volume);
}

void aSound::SetPriority(std::uint8_t priority) {
  m_Priority = priority;
  if (std::shared_ptr<aMixer> system = playingSystem())
    system->channelSetPriority(m_Channel, priority);
}

// Asks for the length of the loaded sound, so unlike the position it is known without playing.
// Gives 0 when nothing is loaded or there is no mixer.
std::uint32_t aSound::GetLength() {
  std::uint32_t ms = 0;
  if (IsLoaded())
    if (std::shared_ptr<aMixer> system = GetEngine().GetSystem())
      system->getSoundLengthMs(m_Sample->GetSound(), &ms);
  return ms;
}

void aSound::SetPosition(std::uint32_t ms) {
  if (std::shared_ptr<aMixer> system = playingSystem())
    system->channelSetPosition(m_Channel, ms);
}

// Gives 0 when not playing, which cannot be told apart from the very start.
std::uint32_t aSound::GetPosition() {
  std::uint32_t ms = 0;
  if (std::shared_ptr<aMixer> system = playingSystem())
    system->channelGetPosition(m_Channel, &ms);
  return ms;
}

void aSound::SetSubGroup(const std::string& name) {
  // Cut before the comparison, so passing the same overlong name again changes nothing. Names that
  // agree in their first kMaxGroupName characters share one sub-group.
  const std::string cut = name.substr(0, kMaxGroupName);
  if (cut == m_SubGroupName)
    return;
  m_SubGroupName = cut;
  joinSubGroup();
}

// Null until Load has registered the main group and Play or SetSubGroup has made the sub-group.
// The pointer has the short life described at GetGroup.
aChannelsGroup* aSound::GetChannelsGroup() {
  aFmodMainChannelsGroup* main = GetMainChannelsGroup(m_MainGroupName);
  return main ? main->GetGroup(m_SubGroupName) : nullptr;
}
