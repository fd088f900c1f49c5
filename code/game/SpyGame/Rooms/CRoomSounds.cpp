/*
 * Plays a room's sound series, one per place, with random pauses between the sounds. The owner's
 * frame update drives each series, which alternates between counting down a pause and waiting for
 * its current sound to end. A change of place stops all series and starts one, but is held back as
 * pending while a sound is still audible. Saving writes only the timing state; the sounds
 * themselves come from the options, so the series must be built before a load.
 */
#include "game/SpyGame/Rooms/CRoomSounds.h"

#include "game/SaveLoadEntity.h"
#include "kernel/aSoundManager.h"
#include "kernel/a_log.h"
#include "kernel/a_rand.h"
#include "util/aOptionsFile.h"

#include <cmath>

namespace {

const std::string kRoomSoundsSection = "RoomSounds";
const std::string kPlaceKeyPrefix = "room";
const std::string kFirstPauseKey = "waitBeforeFirstPlay";
const std::string kPauseMinKey = "waitDownRange";
const std::string kPauseMaxKey = "waitUpRange";
constexpr float kFallbackPauseSeconds = 1.f;

std::int32_t readWholeSeconds(const aOptionsFile& options, const std::string& key) {
  // A missing key reads as 0.
  return static_cast<std::int32_t>(options.getUInt(key, 0));
}

} // namespace

CRoomSound::CRoomSound(const aOptionsFile& options, aSoundManager& sounds, const std::string& roomName,
                       const std::string& key) {
  std::vector<std::string> names;
  options.getList(key, names);
  for (const std::string& name : names) {
    if (sounds.IsSoundExist(name, roomName))
      m_Sounds.push_back(sounds.GetSound(name, roomName));
  }
  m_PauseMin = readWholeSeconds(options, kPauseMinKey);
  m_PauseMax = readWholeSeconds(options, kPauseMaxKey);
  m_FirstPause = readWholeSeconds(options, kFirstPauseKey);
  // Leaving out both keys ends here too, since 0 is not below 0. RandomPause then gives 1 s
  // between the sounds.
  if (m_PauseMin >= m_PauseMax) {
    a_log("waitDownRange should be smaller then waitUpRange");
    m_PauseMin = 0;
    m_PauseMax = 0;
  }
}

// The 64-bit arguments keep the subtraction from overflowing. With 2 and 6 the range is 4, so the
// result is 2, 3, 4 or 5.
float CRoomSound::RandomPause(std::int64_t minimum, std::int64_t maximum) {
  const std::int64_t range = maximum - minimum;
  // An empty range must be handled apart, as a modulo by zero is undefined.
  if (range == 0)
    return minimum > 0 ? static_cast<float>(minimum) : kFallbackPauseSeconds;
  return static_cast<float>(minimum + a_rand() % range);
}

void CRoomSound::Start() {
  Stop();
  m_Stopped = false;
  // 1 + (draw mod (first pause - 1)): a first pause of 0 gives 1 s, and so does 1, whose
  // range is empty.
  m_Countdown = RandomPause(1, m_FirstPause);
}

void CRoomSound::Stop() {
  m_Stopped = true;
  // The upper bound matters as well: PlayNext steps one past the last sound before it calls this.
  if (m_Current >= 0 && static_cast<std::size_t>(m_Current) < m_Sounds.size() && m_Sounds[m_Current]->IsPlaying())
    m_Sounds[m_Current]->Stop();
  m_Current = -1;
}

bool CRoomSound::IsPlaying() const {
  for (aSound* sound : m_Sounds) {
    if (sound->IsPlaying())
      return true;
  }
  return false;
}

void CRoomSound::PlayNext() {
  ++m_Current;
  if (static_cast<std::size_t>(m_Current) >= m_Sounds.size()) {
    Stop();
    return;
  }
  aSound* sound = m_Sounds[m_Current];
  // A sound may still be running when its turn comes, for example when it is shared with another
  // series; it is stopped so that it starts from the beginning.
  if (sound->IsPlaying())
    sound->Stop();
  sound->Play(false, false);
}

void CRoomSound::Update(float dt) {
  if (m_Stopped)
    return;
  // A countdown above 0 means a pause is running. Exactly 0 means the current sound was started
  // and its end is awaited, which is why the countdown is set to 0 below.
  if (m_Countdown > 0.f) {
    m_Countdown -= dt;
    if (m_Countdown <= 0.f) {
      m_Countdown = 0.f;
      PlayNext();
    }
    return;
  }
  if (m_Current != -1 && !m_Sounds[m_Current]->IsPlaying())
    m_Countdown = RandomPause(m_PauseMin, m_PauseMax);
}

void CRoomSound::Save(SaveWriter& out) const {
  out.writeFloat(m_Countdown);
  out.writeBool(m_Stopped);
  out.writeInt32(m_Current);
}

void CRoomSound::Load(SaveReader& in) {
  const float countdown = in.readFloat();
  const bool stopped = in.readBool();
  const std::int32_t current = in.readInt32();
  // The index is checked against the sounds this series has now, because Update uses it without a
  // check.
  if (!std::isfinite(countdown) || current < -1 || current >= static_cast<std::int64_t>(m_Sounds.size()))
    in.fail();
  if (in.failed())
    return;
  // A series that was running with no pause left finds its sound silent at the next Update, and
  // goes on with the pause before the next one.
  m_Countdown = countdown;
  m_Stopped = stopped;
  m_Current = current;
}

CRoomSounds::CRoomSounds(const std::string& roomName, const aOptionsFile& options, aSoundManager& sounds) {
  // The section is selected in a copy, so the caller's options keep their own selection.
  aOptionsFile section = options;
  if (!section.selectSection(kRoomSoundsSection))
    return;
  for (int place = kFirstPlace; place <= kLastPlace; ++place) {
    const std::string key = kPlaceKeyPrefix + std::to_string(place);
    if (section.hasKey(key))
      m_Series[place] = std::make_unique<CRoomSound>(section, sounds, roomName, key);
  }
}

void CRoomSounds::SwitchToRoom(std::int32_t place) {
  if (IsAnyPlaying()) {
    // A later request replaces an earlier one, so only the latest place is remembered.
    m_PendingPlace = place;
    return;
  }
  StopAll();
  const auto series = m_Series.find(place);
  if (series != m_Series.end())
    series->second->Start();
}

void CRoomSounds::Update(float dt) {
  for (auto& [place, series] : m_Series)
    series->Update(dt);
  // A series between two sounds is not playing, so the switch happens in its pause instead of
  // waiting for the whole series.
  if (m_PendingPlace != 0 && !IsAnyPlaying()) {
    StopAll();
    SwitchToRoom(m_PendingPlace);
    m_PendingPlace = 0;
  }
}

bool CRoomSounds::IsAnyPlaying() const {
  for (const auto& [place, series] : m_Series) {
    if (series->IsPlaying())
      return true;
  }
  return false;
}

void CRoomSounds::StopAll() {
  for (auto& [place, series] : m_Series)
    series->Stop();
}

void CRoomSounds::Save(SaveWriter& out) const {
  out.writeInt32(m_PendingPlace);
  // The parts carry no place numbers and no count, so a load needs the same places in the options
  // to read each part into its own series.
  for (const auto& [place, series] : m_Series)
    series->Save(out);
}

void CRoomSounds::Load(SaveReader& in) {
  const std::int32_t pending = in.readInt32();
  if (in.failed())
    return;
  m_PendingPlace = pending;
  for (auto& [place, series] : m_Series)
    series->Load(in);
}

const CRoomSound* CRoomSounds::GetSeries(std::int32_t place) const {
  const auto series = m_Series.find(place);
  return series == m_Series.end() ? nullptr : series->second.get();
}
