/*
 * Plays background sounds at random moments, driven by a state that the instance's public steps
 * check first, so a call out of order does nothing. CreateResLoadingLists turns ini sections into
 * entries and queues their files; once those are loaded, CreateSounds gives the entries their own
 * copies, Play draws the first waits and Update alternates waits and plays. Clear drops the copies
 * but leaves the samples loaded. A use count per file, shared by all systems, lets
 * ReleaseUnusedSounds unload them later.
 */
#include "kernel/aAmbientSoundSystem.h"

#include "kernel/aSound.h"
#include "kernel/aSoundManager.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "kernel/a_rand.h"
#include "util/aOptionsFile.h"
#include "util/aStringList.h"
#include "util/a_checked.h"
#include "util/a_string.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// File name -> entries of all systems that hold a copy of its sound.
std::map<std::string, std::int32_t>& useCounts() {
  static std::map<std::string, std::int32_t> counts;
  return counts;
}

} // namespace

// ---- ranges ----

float aAmbientSoundSystem::Range::Pick() const {
  if (pairs.empty())
    return defaultValue;
  const std::pair<float, float>& pair = pairs[static_cast<std::size_t>(a_rand()) % pairs.size()];
  // The 15-bit draw is scaled so that both ends can be reached: for 10/20 a draw of 0 gives 10 and
  // 32767 gives 20.
  return static_cast<float>(pair.first + a_rand() * (pair.second - pair.first) / 32767.0);
}

void aAmbientSoundSystem::Range::Read(const std::vector<std::string>& pieces, const std::string& source,
                                      const std::string& key) {
  for (const std::string& piece : pieces) {
    // Read as doubles, so that a number beyond the float range is refused before it converts.
    double low = 0.0, high = 0.0;
    // "0.5/1.0" reads two numbers and "0.8" one; text that is no number reads none, leaves low at
    // 0 and adds no pair.
    const int read = std::sscanf(piece.c_str(), "%lf/%lf", &low, &high);
    const float first = a_finiteFloat(low, piece, 0.f, source, key);
    if (read == 2)
      pairs.emplace_back(first, a_finiteFloat(high, piece, 0.f, source, key));
    else if (read == 1)
      pairs.emplace_back(first, first);
  }
}

// ---- configuration ----

aAmbientSoundSystem::~aAmbientSoundSystem() { Clear(); }

// The result points into the caller's lines, so it is good only while that list lives. The first
// matching line wins.
const std::string* aAmbientSoundSystem::findListLine(const std::vector<std::string>& lines, const std::string& name) {
  for (const std::string& line : lines) {
    const std::string file = aSoundManager::LineFileName(line);
    if (!file.empty() && a_iequals(aSoundManager::MakeKey(file, ""), name))
      return &line;
  }
  return nullptr;
}

void aAmbientSoundSystem::readEntryKeys(const aOptionsFile& ini, Entry& entry) {
  // A missing key leaves the range without pairs, so Pick falls back to the entry's default.
  const auto readRange = [&ini](const char* key, Range& range) {
    if (!ini.hasKey(key))
      return;
    std::vector<std::string> pieces;
    ini.getList(key, pieces);
    range.Read(pieces, ini.getName() + " [" + ini.getSectionName() + "]", key);
  };
  readRange("volume", entry.volume);
  readRange("pan", entry.pan);
  readRange("pause", entry.pause);
  readRange("delay", entry.delay);
  entry.loop = ini.getInt("loop", 0) != 0;
  if (entry.loop) {
    readRange("playtime", entry.playtime);
    entry.fade = ini.getFloat("fade", 0.1f);
  }
}

void aAmbientSoundSystem::CreateResLoadingLists(const std::string& iniFile, const std::string& soundListFile,
                                                aSoundManager* soundManager) {
  if (m_State != kEmpty || !soundManager)
    return;
  m_SoundManager = soundManager;
  const std::string folder = file_getDirectory(soundListFile);
  aOptionsFile ini(iniFile);
  const aStringList list(soundListFile);
  for (ini.firstSection(); !ini.isSectionEnd(); ini.nextSection()) {
    Entry entry;
    entry.name = ini.getSectionName();
    const std::string* line = findListLine(list.getLines(), entry.name);
    if (!line) {
      a_log("aAmbientSoundSystem::CreateResLoadingLists(). Sound '%s' not exist!", entry.name.c_str());
      continue;
    }
    entry.file = aSoundManager::LineFileName(*line);
    // Two checks, because a file still waiting in the queue does not yet exist as a sound;
    // together they keep systems that share a sound from queueing it twice.
    if (!soundManager->IsSoundExist(entry.name, kListName) && !soundManager->IsFileQueued(folder + entry.file))
      soundManager->AddFileToTask(folder, *line, kListName, kListName);
    readEntryKeys(ini, entry);
    m_Entries.push_back(std::move(entry));
  }
  m_State = kConfigured;
}

void aAmbientSoundSystem::CreateSounds() {
  if (m_State != kConfigured)
    return;
  for (Entry& entry : m_Entries) {
    if (const aSound* shared = m_SoundManager->GetSound(entry.name, kListName)) {
      entry.sound = std::make_unique<aSound>(*shared);
      // Only entries that got a copy are counted, which matches the decrement in Clear. A new file
      // starts from 0.
      ++useCounts()[entry.file];
    }
  }
  m_State = kSoundsCreated;
}

// ---- playing ----

void aAmbientSoundSystem::Play() {
  if (m_State != kSoundsCreated)
    return;
  for (Entry& entry : m_Entries) {
    if (entry.sound)
      entry.sound->Stop();
    entry.playing = 0;
    entry.duration = entry.delay.Pick();
    entry.elapsed = 0.f;
  }
  m_State = kPlaying;
}

// A looped play: fade in, play time at full volume, fade out, then stop.
void aAmbientSoundSystem::updateLoop(Entry& entry) {
  // With fade 0.5 and play time 5 the volume rises until 0.5, holds until 5.5, falls to half at
  // 5.75 and the sound stops at 6. The end test comes first, so a zero fade never reaches a
  // division. The negative (endless) play time must be tested before the fade out, whose start it
  // would otherwise place in the past.
  const float fadeEnd = entry.duration + 2.f * entry.fade;
  if (entry.duration >= 0.f && entry.elapsed >= fadeEnd)
    entry.sound->Stop();
  else if (entry.elapsed < entry.fade)
    entry.sound->SetVolume(entry.playVolume * entry.elapsed / entry.fade);
  else if (entry.duration < 0.f)
    entry.sound->SetVolume(entry.playVolume);
  else if (entry.elapsed >= entry.duration + entry.fade)
    entry.sound->SetVolume(entry.playVolume * (fadeEnd - entry.elapsed) / entry.fade);
  else
    entry.sound->SetVolume(entry.playVolume);
}

void aAmbientSoundSystem::Update(float dt) {
  if (m_State != kPlaying)
    return;
  for (Entry& entry : m_Entries) {
    entry.elapsed += dt;
    if (!entry.sound)
      continue;
    // While waiting, duration is the delay or pause. A looped play reuses both timers for its play
    // time; a play without loop leaves them alone and ends when the sound itself does.
    if (!entry.playing && entry.elapsed >= entry.duration) {
      entry.playing = 1;
      // A volume is 0..1; a drawn value beyond that (NaN as 0) is kept within it, so that the
      // fades scale the volume itself rather than running into the mixer's limit.
      const float drawn = entry.volume.Pick();
      entry.playVolume = drawn > 0.f ? std::min(drawn, 1.f) : 0.f;
      entry.sound->SetVolume(entry.playVolume);
      entry.sound->SetPan(entry.pan.Pick());
      entry.sound->Play(entry.loop != 0, false);
      if (entry.loop) {
        entry.duration = entry.playtime.Pick();
        entry.elapsed = 0.f;
      }
    }
    if (entry.playing && entry.loop)
      updateLoop(entry);
    // Both kinds of play end here, including a loop that updateLoop has just stopped. The start
    // test is further up, so even a zero pause lasts until the next Update.
    if (entry.playing && !entry.sound->IsPlaying()) {
      entry.playing = 0;
      entry.duration = entry.pause.Pick();
      entry.elapsed = 0.f;
    }
  }
}

void aAmbientSoundSystem::Stop() {
  if (m_State != kPlaying)
    return;
  for (Entry& entry : m_Entries) {
    if (entry.sound)
      entry.sound->Stop();
    entry.playing = 0;
  }
  m_State = kSoundsCreated;
}

void aAmbientSoundSystem::Clear() {
  // Brings a playing system down to kSoundsCreated, the one state the check below lets through.
  Stop();
  if (m_State != kSoundsCreated)
    return;
  for (Entry& entry : m_Entries) {
    if (entry.sound) {
      entry.sound.reset();
      // The count may reach 0 but stays in the map, marking the file for ReleaseUnusedSounds.
      --useCounts()[entry.file];
    }
  }
  m_Entries.clear();
  m_State = kEmpty;
}

// ---- shared samples ----

void aAmbientSoundSystem::ReleaseUnusedSounds(aSoundManager& soundManager) {
  // Call this after the next system's CreateSounds: a sound that system found already loaded is
  // not counted until then, and would be unloaded before it could be copied.
  auto& counts = useCounts();
  for (auto it = counts.begin(); it != counts.end();) {
    if (it->second == 0) {
      soundManager.UnloadFile(it->first, kListName);
      it = counts.erase(it);
    } else {
      ++it;
    }
  }
}

void aAmbientSoundSystem::SetVolume(float volume) {
  // The volume is not stored here, so a call made before the group exists has no later effect.
  if (aSound::aFmodMainChannelsGroup* group = aSound::GetMainChannelsGroup(kListName))
    group->SetVolume(volume);
}

std::int32_t aAmbientSoundSystem::GetUseCount(const std::string& file) {
  const auto& counts = useCounts();
  // Uses find because operator[] would insert a 0, which ReleaseUnusedSounds takes as a file to
  // unload. A result of 0 means copies existed and the file awaits release.
  const auto found = counts.find(file);
  return found == counts.end() ? -1 : found->second;
}
