#include "kernel/aMusicManager.h"

#include "kernel/aApplication.h"
#include "kernel/aSound.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace {

std::atomic<aMusicManager::PausedQuery> g_applicationPaused{nullptr};

// Without an installed query, the application object's own pause flag decides.
bool isApplicationPaused() {
  if (const aMusicManager::PausedQuery query = g_applicationPaused.load())
    return query();
  return g_application && g_application->isPaused();
}

// The track name of a file name: the part before its last ".", all of it without one.
std::string trackName(const std::string& fileName) { return fileName.substr(0, fileName.rfind('.')); }

} // namespace

void aMusicManager::SetApplicationPausedQuery(PausedQuery query) { g_applicationPaused.store(query); }

aMusicManager::aMusicManager() { m_Thread = std::thread(&aMusicManager::ThreadProc, this); }

aMusicManager::~aMusicManager() {
  {
    std::lock_guard<std::mutex> wake(m_WakeMutex);
    m_StopFlag = true;
  }
  m_Wake.notify_all();
  // However long the worker's step takes, it ends before the tracks it steps go.
  if (m_Thread.joinable())
    m_Thread.join();
  aScopedLock lock(*this);
  while (!m_Tracks.empty())
    m_Tracks.pop_back();
}

void aMusicManager::ThreadProc() {
  std::unique_lock<std::mutex> wake(m_WakeMutex);
  // The tick is real time, not the platform clock's: a fade lasts one second of real time,
  // and a faked clock (whose sleep returns at once) would make the worker spin. Waiting on
  // the stop flag instead of sleeping lets the destructor end the thread without delay.
  while (!m_Wake.wait_for(wake, std::chrono::milliseconds(kStepMilliseconds), [this] { return m_StopFlag; })) {
    wake.unlock();
    if (!isApplicationPaused())
      Update(kStepSeconds);
    wake.lock();
  }
}

aMusicManager::Track* aMusicManager::trackAt(std::int16_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < m_Tracks.size() ? &m_Tracks[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

aMusicManager::Track* aMusicManager::currentTrack() { return trackAt(m_Current); }

std::int16_t aMusicManager::FindTrack(const std::string& name, const std::string& listName) {
  aScopedLock lock(*this);
  for (std::size_t i = 0; i < m_Tracks.size(); ++i)
    if (m_Tracks[i].name == name && m_Tracks[i].listName == listName)
      return static_cast<std::int16_t>(i);
  return -1;
}

void aMusicManager::Play(const std::string& name, float volume, bool fadeOutCurrent, bool fadeIn,
                         const std::string& listName) {
  aScopedLock lock(*this);
  if (const Track* current = currentTrack()) {
    if (current->name == name && current->listName == listName)
      return;
    Stop(fadeOutCurrent);
  }
  SetTrackVolume(name, volume, listName);
  PlayTrack(name, listName, fadeIn, true);
}

bool aMusicManager::PlayTrack(const std::string& name, const std::string& listName, bool fadeIn, bool loop) {
  aScopedLock lock(*this);
  const std::int16_t index = FindTrack(name, listName);
  Track* track = trackAt(index);
  if (!track)
    return false;
  if (track->state == kPlaying || track->state == kFadingIn)
    return true;
  const bool fadingOut = track->state == kFadingToStop || track->state == kFadingToPause;
  if (!fadeIn)
    track->sound->SetVolume(track->volume);
  else if (!fadingOut) {
    track->fade = 0.f;
    track->sound->SetVolume(0.f);
  } // else the fade-out turns back from where it is
  if (track->state == kStopped)
    track->sound->Play(loop, false);
  else if (track->state == kPaused)
    track->sound->SetPaused(false);
  track->state = fadeIn ? kFadingIn : kPlaying;
  m_Current = index;
  return true;
}

bool aMusicManager::Stop(bool fade) {
  aScopedLock lock(*this);
  Track* track = currentTrack();
  if (!track)
    return false;
  if (fade && track->state != kPaused) {
    if (track->state == kFadingToStop)
      return true;
    if (track->state == kPlaying)
      track->fade = 1.f;
    track->state = kFadingToStop;
  } else {
    track->state = kStopped;
    track->sound->Stop();
  }
  m_Current = -1;
  return true;
}

bool aMusicManager::Pause(bool fade) {
  aScopedLock lock(*this);
  Track* track = currentTrack();
  if (!track || track->state == kFadingToStop)
    return false;
  if (track->state == kPaused || (fade && track->state == kFadingToPause))
    return true;
  if (fade) {
    if (track->state == kPlaying)
      track->fade = 1.f;
    track->state = kFadingToPause;
  } else {
    track->state = kPaused;
    track->sound->SetPaused(true);
  }
  return true;
}

void aMusicManager::applyVolume(Track& track, float volume) {
  // A volume is 0..1. One from a damaged profile is kept within that (NaN as 0), so that a
  // fade scales the volume itself rather than running into the mixer's limit.
  volume = volume > 0.f ? std::min(volume, 1.f) : 0.f;
  const bool fading = track.state == kFadingIn || track.state == kFadingToStop;
  if (!fading || volume < track.volume)
    track.sound->SetVolume(volume);
  track.volume = volume;
}

void aMusicManager::SetVolume(float volume) {
  aScopedLock lock(*this);
  for (Track& track : m_Tracks)
    applyVolume(track, volume);
}

bool aMusicManager::SetTrackVolume(const std::string& name, float volume, const std::string& listName) {
  aScopedLock lock(*this);
  Track* track = trackAt(FindTrack(name, listName));
  if (!track)
    return false;
  applyVolume(*track, volume);
  return true;
}

std::string aMusicManager::GetCurrentTrack(std::string& listName) {
  aScopedLock lock(*this);
  const Track* track = currentTrack();
  listName = track ? track->listName : "";
  return track ? track->name : "";
}

void aMusicManager::AddFileToTaskLocked(const std::string& folder, const std::string& line,
                                        const std::string& listName) {
  aScopedLock lock(*this);
  AddFileToTask(folder, line, listName, "");
}

void aMusicManager::PrefetchPlaylist(const std::string& listFile) {
  ForEachListedLineQuietly(listFile,
                           [](const std::string& folder, const std::string& line) { aSound::prefetch(folder + line); });
}

void aMusicManager::LoadFile(const std::string& folder, const std::string& line, const std::string& listName) {
  AddTrack(folder + line, listName);
  CallProgress(line);
}

bool aMusicManager::AddTrack(const std::string& path, const std::string& listName) {
  // Loaded before taking the lock: reading a file must not hold up the fades of the others.
  auto sound = std::make_unique<aSound>();
  sound->Load(path, kMainGroup, true);
  sound->SetVolume(1.f);
  sound->SetPriority(kTrackPriority);
  if (!sound->IsLoaded()) {
    a_log("aMusicManager. Music with name \"%s\" is invalid!", path.c_str());
    return false;
  }
  aScopedLock lock(*this);
  Track track;
  track.sound = std::move(sound);
  track.name = trackName(GetFileName(path));
  track.listName = listName;
  m_Tracks.push_back(std::move(track));
  return true;
}

bool aMusicManager::UnloadFile(const std::string& name, const std::string& listName) {
  aScopedLock lock(*this);
  // A list line names the track by its file; a track name is taken as it stands first.
  std::int16_t index = FindTrack(name, listName);
  if (index < 0)
    index = FindTrack(trackName(GetFileName(name)), listName);
  if (!trackAt(index))
    return false;
  m_Tracks.erase(m_Tracks.begin() + index);
  // The current index keeps naming the same track, or none when that one went.
  if (m_Current == index)
    m_Current = -1;
  else if (m_Current > index)
    --m_Current;
  return true;
}

std::string aMusicManager::GetFileName(const std::string& line) { return file_getName(line); }

void aMusicManager::stepTrack(Track& track, float dt) {
  switch (track.state) {
  case kFadingToStop:
  case kFadingToPause:
    track.fade -= dt;
    if (track.fade <= 0.f) {
      track.fade = 0.f;
      if (track.state == kFadingToStop) {
        track.state = kStopped;
        track.sound->Stop();
      } else {
        track.state = kPaused;
        track.sound->SetPaused(true);
      }
    }
    track.sound->SetVolume(track.volume * track.fade);
    break;
  case kFadingIn:
    track.fade += dt;
    if (track.fade >= 1.f) {
      track.fade = 1.f;
      track.state = kPlaying;
    }
    track.sound->SetVolume(track.volume * track.fade);
    break;
  case kPlaying:
    if (!track.sound->IsPlaying() && !track.sound->IsPaused())
      track.state = kStopped;
    break;
  default: break;
  }
}

void aMusicManager::Update(float dt) {
  aScopedLock lock(*this);
  if (aSound::GetEngine().GetGlobalPause())
    return;
  for (Track& track : m_Tracks)
    stepTrack(track, dt);
}

std::int32_t aMusicManager::GetTrackState(std::int16_t index) {
  aScopedLock lock(*this);
  const Track* track = trackAt(index);
  return track ? track->state : -1;
}

float aMusicManager::GetTrackFade(std::int16_t index) {
  aScopedLock lock(*this);
  const Track* track = trackAt(index);
  return track ? track->fade : 0.f;
}
